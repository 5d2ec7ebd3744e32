#pragma once

// The console window on a clock and a ticker of the test's own from its very first tick.
// Until the device is loaded, and while the test hurries, the link's supervision ticks
// twenty times a second instead of once a second, so the handshake, the silence of a
// device and the reconnection are seen at once; the load's replay runs to its end at a
// tick instead of 128 reports per 16 ms. A loaded console is ticked once a second of its
// clock, as its own timer would: it then pings the device no more often than it would for
// real. The clock is the wall clock plus what the test skipped (skip(), hurry()): a
// reconnection waits ten seconds and a silent dump thirty, which a test does not sit
// through. The production intervals are untouched; only who ticks changes.

#include "Form_Main.h"
#include "common/SettingsFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

struct FastConsole
{
    static constexpr int TickMs = 50;
    static constexpr int HurryTurnMs = 10;
    static constexpr int HurryStepMs = 500;

    QTemporaryDir dir;
    TForm_Main w;
    QElapsedTimer real;
    qint64 skipped = 0;
    QTimer ticker;
    // Ticks at the ticker's pace even when loaded (from a loss on, say).
    bool fast = false;

    FastConsole()
    {
        real.start();
        w.Driver().SetClock([this] { return now(); });
        w.Driver().SetManualTicks(true);
        w.OrviaVariables1().SetManualReplay(true);
        ticker.setInterval(TickMs);
        QObject::connect(&ticker, &QTimer::timeout, &w, [this] {
            if (fast || !loaded() || now() - fLastTick >= TClassComDriverIndexed::TimerInterval)
                tick();
        });
        ticker.start();
    }
    ~FastConsole() { ticker.stop(); }
    FastConsole(const FastConsole &) = delete;
    FastConsole &operator=(const FastConsole &) = delete;

    // Never 0: the driver reads 0 as "no reconnection pending".
    qint64 now() const { return real.elapsed() + skipped + 1; }
    void skip(qint64 ms) { skipped += ms; }

    // One turn of the console's own timers, as their timeouts would run them.
    // The replay first: a report held back since the dump is not to meet a ping of this
    // tick that the device has not answered yet.
    void tick()
    {
        fLastTick = now();
        replay();
        if (w.Driver().SupervisionTimer().isActive())
            w.Driver().ConnectionProcess();
    }
    void replay()
    {
        TOrviaVariables &ov = w.OrviaVariables1();
        for (int k = 0; ov.ReplayTimer().isActive() && k < 100000; ++k)
            ov.ReplayTick();
    }

    QString settingsFor(int port)
    {
        const QString ini = dir.filePath(QStringLiteral("Ostrel300-%1.ini").arg(port));
        return WriteTcpSettings(ini, port) ? ini : QString();
    }
    // Started on a settings file of its own that names a device on loopback TCP, and shown.
    bool start(int port)
    {
        const QString ini = settingsFor(port);
        if (ini.isEmpty())
            return false;
        w.Start(ini);
        w.show();
        return true;
    }
    bool loaded() { return w.OrviaVariables1().READ_INFO_STATUS_Connection() == TOrviaVariables::_RemoteControlSoftware_LoadFinish; }
    bool waitLoaded(int wallMs = 20000) { return waitFor([this] { return loaded(); }, wallMs); }
    bool startLoaded(int port, int wallMs = 20000) { return start(port) && waitLoaded(wallMs); }

    // Runs the event loop until `done` (false after `wallMs` of the wall clock).
    static bool waitFor(const std::function<bool()> &done, int wallMs = 20000)
    {
        QDeadlineTimer deadline(wallMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(5);
        }
        return true;
    }
    // Lets the console's time run fifty times faster than the wall clock until `done`, its
    // supervision ticking once a second of that time. Meanwhile `gesture` runs every turn:
    // the operator does not stop for a link.
    bool hurry(const std::function<bool()> &done, int wallMs, const std::function<void()> &gesture = {})
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.hasExpired(wallMs))
                return false;
            if (gesture)
                gesture();
            skipped += HurryStepMs;
            if (now() - fLastTick >= TClassComDriverIndexed::TimerInterval)
                tick();
            QTest::qWait(HurryTurnMs);
        }
        return true;
    }

private:
    qint64 fLastTick = 0;
};
