#pragma once

// The simulator's device served in-process on a free loopback port (or a given one), for a
// console to connect to over TCP. Unlike the ostrel-sim program it is stopped, silenced
// and looked into from the test, at once and without waiting on any clock.

#include "ComDriverIndexed.h"
#include "Dictionary.h"
#include "SimProtocol.h"
#include "SimServer.h"

#include <QStringList>

#include <cstdint>
#include <memory>

struct ServedDevice
{
    std::unique_ptr<SimServer> server;
    // Every whole message a client sent, as the device read it, in order.
    QStringList trace;

    // Starts serving; `options.port` 0 (the default here) picks a free port.
    bool start(SimServerOptions options = portZero())
    {
        server = std::make_unique<SimServer>(options);
        QObject::connect(&server->device(), &SimDevice::messageReceived, server.get(),
                         [this](SimDevice::ClientId, const SimMessage &m) {
                             trace << QString::fromLatin1(SimMessageText(m));
                         });
        fOther = 0;
        return server->start();
    }
    static SimServerOptions portZero()
    {
        SimServerOptions o;
        o.port = 0;
        return o;
    }
    static SimServerOptions withCode(int code)
    {
        SimServerOptions o = portZero();
        o.code = code;
        return o;
    }
    // The device is gone: every connection closed, the port no longer listened on.
    void stop() { server.reset(); }
    bool running() const { return server != nullptr; }
    quint16 port() const { return server ? server->tcpPort() : 0; }
    SimDevice &device() { return server->device(); }
    // It stops answering anything and drops what it had not sent yet; the connections stay.
    void setSilent(bool silent) { server->setSilent(silent); }

    // A set from another client of the device, as ostrel-cli would make it: the device acts
    // on it as on any console's, and reports it to every client.
    void set(int var, const TVarArrayGetIndex &indexes, std::uint16_t value)
    {
        SimDevice &d = device();
        if (fOther == 0 || !d.hasClient(fOther))
            fOther = d.addClient();
        d.receive(fOther, TComDriverIndexed::BuildSet(OrviaDictionary[var].Request, indexes, value));
        d.takeAll(fOther); // that client does not read
    }
    void set(int var, std::uint16_t value) { set(var, {}, value); }
    // The device's own value of an element, -1 for one it does not have.
    int value(int var, const TVarArrayGetIndex &indexes = {})
    {
        std::uint16_t v = 0;
        return device().value(var, indexes, v) ? v : -1;
    }

private:
    SimDevice::ClientId fOther = 0;
};
