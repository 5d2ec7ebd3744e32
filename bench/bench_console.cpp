// bench_console: figures of the console window, printed, never asserted.
//   - start-up: from the application object to a shown main window, and the resident
//     memory with every window of the console created (targets: < 0.5 s, < 80 MB);
//   - element reports: every element of the dictionary reported once by the device to a
//     loaded window, as a full dump would report it: how many views each report reaches
//     (most and mean), the worst batch of 128 reports (one replay tick's worth; target
//     half a frame, 8 ms) and the whole;
//   - page strip: from a press on a page's button to the page painted in place, worst of
//     every page of the main window (target two slide ticks, 32 ms), and how many ticks a
//     preset window's strip (speed 4) takes to bring its "Layer" page in;
//   - connection: from Open to the end of the replay of the dump against ostrel-sim over
//     TCP loopback with the real timers and every window built (target 150 ms), beside one
//     query's round trip to the same simulator, and the worst event-loop gap meanwhile and
//     at the load's end (target 8 ms);
//   - the replay's ticks timed one by one with every page bound (target 8 ms).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "Binding.h"
#include "Form_Main.h"
#include "Form_Preset.h"
#include "GestionSlide.h"
#include "common/SettingsFile.h"
#include "common/SimProcess.h"
#include "BenchCommon.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

#ifndef OSTREL_SIM_DEFAULT
#define OSTREL_SIM_DEFAULT ""
#endif

namespace {
// Live reports timed together, as a burst of one turn would bring them.
constexpr int LiveBatch = 128;

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

QString simulatorPath()
{
    const QString env = qEnvironmentVariable("OSTREL_SIM");
    return env.isEmpty() ? QStringLiteral(OSTREL_SIM_DEFAULT) : env;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QTemporaryDir dir;

    // Start-up, with no settings file: nothing to connect to.
    auto *window = new TForm_Main;
    window->Start(dir.filePath(QStringLiteral("none.ini")));
    window->show();
    const bool exposed = QTest::qWaitForWindowExposed(window, 5000);
    const double startupMs = clock.nsecsElapsed() / 1e6;
    QApplication::processEvents();
    const double rss = residentMegabytes();
    std::printf("measure                                   figure   target\n");
    std::printf("start-up to a shown main window        %8.1f ms   < 500 ms: %s%s\n", startupMs,
                startupMs < 500 ? "met" : "MISSED", exposed ? "" : " (the window was never exposed)");
    std::printf("resident memory, every window created  %8.1f MB   < 80 MB: %s\n", rss, rss < 80 ? "met" : "MISSED");

    // A press on each page's button, the page painted where it opens.
    {
        TGestionSlide *strip = window->GestionSlide_Main();
        double worst = 0;
        for (int page = 0; page < TForm_Main::PageCount; ++page) {
            if (!strip->ItemVisible(page) || page == window->OpenPageIndex())
                continue;
            QElapsedTimer press;
            press.start();
            strip->Button(page)->click();
            while (strip->Running())
                strip->SlideTimer();
            strip->GetTabForm(page)->repaint();
            worst = std::max(worst, press.nsecsElapsed() / 1e6);
        }
        const double target = 2 * TGestionSlide::TickInterval;
        std::printf("page button to the page shown, worst   %8.1f ms   < %.0f ms: %s\n", worst, target,
                    worst < target ? "met" : "MISSED");
        TGestionSlide *preset = window->Form_Preset_Next()->GestionSlide1;
        preset->CompleteSlide();
        const int other = preset->ItemIndex() == 1 ? 0 : 1;
        preset->SetItemEnabled(other, true);
        preset->Button(other)->click();
        int ticks = 0;
        while (preset->Running() && ticks < 1000) {
            preset->SlideTimer();
            ++ticks;
        }
        std::printf("preset strip slide, speed %d            %8d ticks (%d ms)\n", preset->Speed(), ticks,
                    ticks * TGestionSlide::TickInterval);
    }
    delete window;

    // The connection, against the simulator.
    SimProcess sim;
    if (!sim.start({QStringLiteral("--port"), QStringLiteral("0")}, simulatorPath())) {
        std::printf("connection: no simulator at '%s' (set OSTREL_SIM)\n", qPrintable(simulatorPath()));
        return 0;
    }
    const int port = sim.port();

    // The reference: one query's round trip to the same simulator, on a bare driver.
    double roundTrip = 0;
    {
        TComDriverOrvia driver;
        driver.SetForceConnection(true); // no handshake: only the query
        driver.SetIPRemoteAddress(QStringLiteral("127.0.0.1"));
        driver.SetIPRemotePort(port);
        driver.SetConType(ctTCP);
        driver.Open();
        until([&] { return driver.Opened(); });
        int answers = 0;
        QObject::connect(&driver, &TClassComDriverIndexed::OnVarReceived, &driver,
                         [&](int n, int, const TVarArrayGetIndex &, quint16) { answers += n == Var::TAKE; });
        std::vector<double> trips;
        for (int i = 0; i < 21; ++i) {
            const int before = answers;
            QElapsedTimer t;
            t.start();
            driver.QueryVar(Var::TAKE);
            if (!until([&] { return answers > before; }, 2000))
                break;
            trips.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(trips.begin(), trips.end());
        roundTrip = trips.empty() ? 0 : trips[trips.size() / 2];
        driver.Close();
    }

    // Open to ready with every window of the console built, on the real timers; the worst
    // gap between two turns of a 1 ms timer meanwhile, and at the load's end.
    {
        QTemporaryDir cfg;
        const QString ini = cfg.filePath(QStringLiteral("Ostrel300.ini"));
        WriteTcpSettings(ini, port);
        TForm_Main main;
        main.show();
        QTest::qWaitForWindowExposed(&main, 5000);
        TOrviaVariables &ov = main.OrviaVariables1();
        QElapsedTimer clock;
        qint64 lastTurn = 0, worstGap = 0, loadedAt = -1, ingAt = -1;
        qint64 gapAtEnd = 0;
        QTimer turn;
        turn.setInterval(1);
        QObject::connect(&turn, &QTimer::timeout, &main, [&] {
            const qint64 now = clock.nsecsElapsed();
            worstGap = std::max(worstGap, now - lastTurn);
            if (loadedAt >= 0 && gapAtEnd == 0)
                gapAtEnd = now - lastTurn; // the turn that held the load's end
            lastTurn = now;
        });
        qint64 openedAt = -1;
        QObject::connect(&main.Driver(), &TClassComDriverIndexed::OnLinkOpened, &main,
                         [&] { openedAt = clock.nsecsElapsed(); });
        QObject::connect(&ov, &TOrviaVariables::CONNECTION_ConnectING, &main, [&] { ingAt = clock.nsecsElapsed(); });
        QObject::connect(&ov, &TOrviaVariables::CONNECTION_RCSoftwareLoadFinish, &main,
                         [&] { loadedAt = clock.nsecsElapsed(); });
        clock.start();
        turn.start();
        main.Start(ini);
        // Start itself (settings, the link opened) is one turn of start-up, not the link's.
        worstGap = 0;
        lastTurn = clock.nsecsElapsed();
        until([&] { return loadedAt >= 0; }, 30000);
        until([&] { return gapAtEnd != 0; }, 1000);
        turn.stop();
        const double ms = (loadedAt - openedAt) / 1e6;
        std::printf("Open to ready, every window built       %8.1f ms   <= 150 ms: %s%s\n", ms,
                    loadedAt >= 0 && ms <= 150 ? "met" : "MISSED", loadedAt >= 0 ? "" : " (never loaded)");
        std::printf("  reference: one query's round trip     %8.3f ms\n", roundTrip);
        std::printf("  settings read and link opened (Start) %8.1f ms\n", openedAt / 1e6);
        std::printf("  link open to the dump begun (ING)     %8.1f ms\n", (ingAt - openedAt) / 1e6);
        std::printf("  worst event-loop gap after Start      %8.2f ms   <= 8 ms: %s\n", worstGap / 1e6,
                    worstGap <= 8'000'000 ? "met" : "MISSED");
        std::printf("  gap of the turn of the load's end     %8.2f ms   <= 8 ms: %s\n", gapAtEnd / 1e6,
                    gapAtEnd <= 8'000'000 ? "met" : "MISSED");
    }

    // The same dump replayed through the console window and every bound control of its
    // pages: each replay tick is timed on its own.
    {
        QTemporaryDir cfg;
        const QString ini = cfg.filePath(QStringLiteral("Ostrel300.ini"));
        WriteTcpSettings(ini, port);
        TForm_Main main;
        main.show();
        TOrviaVariables &ov = main.OrviaVariables1();
        bool dumped = false;
        // The ticks are run and timed below: the timer only says one is due.
        ov.SetManualReplay(true);
        QObject::connect(&ov, &TOrviaVariables::CONNECTION_ConnectED, &ov, [&] { dumped = true; });
        main.Start(ini);
        until([&] { return dumped; }, 30000);
        // The window's first layout and paint are start-up, not replay.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        double worst = 0, total = 0;
        int ticks = 0, worstTick = -1;
        while (dumped && ov.READ_INFO_STATUS_Connection() != TOrviaVariables::_RemoteControlSoftware_LoadFinish
               && ticks < 1000) {
            QElapsedTimer tick;
            tick.start();
            ov.ReplayTick();
            QCoreApplication::processEvents(); // the repaints the tick asked for
            const double ms = tick.nsecsElapsed() / 1e6;
            if (ms > worst) {
                worst = ms;
                worstTick = ticks;
            }
            total += ms;
            ++ticks;
        }
        std::printf("replay through the window and its pages: %d ticks, total %.1f ms\n", ticks, total);
        std::printf("  worst replay tick (#%d)               %8.2f ms   <= 8 ms: %s\n", worstTick, worst,
                    worst <= 8 ? "met" : "MISSED");

        // Every element reported once more, now as live reports, in dump order.
        TComDriverOrvia &driver = main.Driver();
        quint64 most = 0, reports = 0, reached = 0;
        QString mostAt;
        double batchWorst = 0, whole = 0, batch = 0;
        QElapsedTimer t;
        for (int v = 0; v < driver.VarCount(); ++v) {
            TVariable &var = driver.GetVarData(v);
            for (int e = 0; e < var.ElementCount(); ++e) {
                const TVarArrayGetIndex indexes = var.DimensionCount() ? var.IndexesOf(e) : TVarArrayGetIndex();
                const quint16 value = var.ElementAt(e);
                const quint64 before = TPageBindings::viewsTouched();
                t.start();
                driver.UpdateVariable(true, v, value, indexes, {});
                const double ms = t.nsecsElapsed() / 1e6;
                const quint64 n = TPageBindings::viewsTouched() - before;
                reached += n;
                if (n > most) {
                    most = n;
                    mostAt = ElementName(var, indexes);
                }
                whole += ms;
                batch += ms;
                if (++reports % LiveBatch == 0) {
                    QElapsedTimer paint;
                    paint.start();
                    QCoreApplication::processEvents();
                    batch += paint.nsecsElapsed() / 1e6;
                    batchWorst = std::max(batchWorst, batch);
                    whole += paint.nsecsElapsed() / 1e6;
                    batch = 0;
                }
            }
        }
        std::printf("element reports to the loaded window     %llu, total %.1f ms\n", (unsigned long long)reports, whole);
        std::printf("  views touched per report, most         %8llu (%s)\n", (unsigned long long)most,
                    qPrintable(mostAt));
        std::printf("  views touched per report, mean         %8.2f\n", reports ? double(reached) / reports : 0.0);
        std::printf("  worst batch of %d reports              %8.2f ms   <= 8 ms: %s\n",
                    LiveBatch, batchWorst, batchWorst <= 8 ? "met" : "MISSED");
    }
    return 0;
}
