#pragma once

// The console window as it starts, with all its handlers, and then put on a loopback link:
// nothing real is ever opened, what the window sends is captured and device reports are
// fed in. The settings file it starts on names a loopback TCP port that no one listens on,
// so the start itself reaches no device, and no serial port of the machine is tried.

#include "Form_Main.h"
#include "common/LoopbackLink.h"
#include "common/SettingsFile.h"

#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

inline int unusedLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

struct OfflineConsole
{
    QTemporaryDir dir;
    TForm_Main w;
    std::unique_ptr<LoopbackLink> link;

    // `ini`: a settings file of the test's own instead.
    explicit OfflineConsole(const QString &ini = QString())
    {
        QString settings = ini;
        if (settings.isEmpty()) {
            settings = dir.filePath(QStringLiteral("Ostrel300.ini"));
            WriteTcpSettings(settings, unusedLoopbackPort());
        }
        w.Start(settings);
        link = std::make_unique<LoopbackLink>(w.Driver(), &w);
    }
    OfflineConsole(const OfflineConsole &) = delete;
    OfflineConsole &operator=(const OfflineConsole &) = delete;

    void receive(const QString &lines) { link->receive(lines); }
    void receiveText(const QByteArray &text) { link->receiveText(text); }
    QStringList take() { return link->take(); }

    // A device of the test's own: the connection taken as made, its identity and dump (report
    // lines, without DEV and the DIESE markers) fed in, and the load replayed without its
    // timer. True once the window says the load is over.
    bool connectFedDevice(const QByteArray &dump = QByteArray(), int code = 74)
    {
        w.Driver().SetForceConnection(true);
        // A dump reports DIESE among its elements too, before the closing #0.
        link->receiveText("DEV" + QByteArray::number(code) + "\r\n#1\r\n" + dump + "#1\r\n#0\r\n");
        TOrviaVariables &ov = w.OrviaVariables1();
        for (int ticks = 0; ov.ReplayTimer().isActive() && ticks < 100000; ++ticks)
            ov.ReplayTick();
        return ov.READ_INFO_STATUS_Connection() == TOrviaVariables::_RemoteControlSoftware_LoadFinish;
    }
};
