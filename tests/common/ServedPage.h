#pragma once

// A page bound to a session that talks over TCP loopback to the simulator's device served
// in-process on a free port, so a test can act on either side and watch the other.

#include "DeviceSession.h"
#include "SimServer.h"

#include <QSize>
#include <QWidget>

#include <cstdint>
#include <memory>

template<typename Page>
struct ServedPage
{
    std::unique_ptr<SimServer> server;
    DeviceSession session;
    std::unique_ptr<Page> page;

    // `size`, when given, is set before the device's load, so rows are laid out as it arrives.
    bool start(int code, QSize size = QSize())
    {
        SimServerOptions options;
        options.port = 0;
        options.code = code;
        server = std::make_unique<SimServer>(options);
        if (!server->start())
            return false;
        page = std::make_unique<Page>(session);
        if (size.isValid())
            page->resize(size);
        session.applyConnectionSettings({ctTCP, QString(), 10000, server->tcpPort(), "127.0.0.1"});
        return true;
    }
    void stop()
    {
        page.reset();
        server.reset();
    }
    // The device's own value of an element, -1 for one it does not have.
    int device(int var, const TVarArrayGetIndex &indexes = {}) const
    {
        std::uint16_t v = 0;
        return server->device().value(var, indexes, v) ? v : -1;
    }
    QWidget *find(const QString &name) const { return page->template findChild<QWidget *>(name); }
};
