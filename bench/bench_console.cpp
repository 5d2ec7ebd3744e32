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
//     TCP loopback with the real timers, beside the least the pacing allows (two
//     supervision ticks plus one 16 ms tick per 128 held-back events; target: within 10%).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "Binding.h"
#include "Form_Main.h"
#include "Form_Preset.h"
#include "GestionSlide.h"
#include "common/SettingsFile.h"
#include "common/SimProcess.h"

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
    TComDriverOrvia driver;
    TOrviaVariables state;
    QObject::connect(&driver, &TClassComDriverIndexed::OnVarReceived, &state,
                     [&](int n, int, const TVarArrayGetIndex &, quint16) { state.SET_VarNumber_Of_TComDriverxx(quint16(n)); });
    QObject::connect(&driver, &TClassComDriverIndexed::OnConnectedChange, &state,
                     [&] { state.SET_Connected_Of_TComDriverxx(driver.Connected()); });
    // Every variable has a window subscribed in the console; here one trivial handler each.
    int events = 0;
    QObject::connect(&state, &TOrviaVariables::OnVarChange, &state, [&](int) { ++events; });
    bool loaded = false;
    QObject::connect(&state, &TOrviaVariables::CONNECTION_RCSoftwareLoadFinish, &state, [&] { loaded = true; });
    driver.SetIPRemoteAddress(QStringLiteral("127.0.0.1"));
    driver.SetIPRemotePort(port);
    driver.SetConType(ctTCP);
    QElapsedTimer connect;
    connect.start();
    driver.Open();
    while (!loaded && connect.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double ms = connect.nsecsElapsed() / 1e6;
    const int held = 4587; // the dump's lines between its first and last DIESE report, both counted once
    const double least = 2 * TClassComDriverIndexed::TimerInterval
                         + ((held + TOrviaVariables::DefaultSpeedLoadingVar - 1) / TOrviaVariables::DefaultSpeedLoadingVar)
                               * TOrviaVariables::ReplayInterval;
    std::printf("Open to the end of the replay          %8.1f ms   %s\n", ms, loaded ? "" : "(never loaded)");
    std::printf("  least the pacing allows              %8.1f ms   within 10%%: %s (%+.1f%%)\n", least,
                ms <= least * 1.1 ? "met" : "MISSED", (ms / least - 1) * 100);
    std::printf("  variable events raised               %8d\n", events);
    driver.Close();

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
        QObject::connect(&ov, &TOrviaVariables::CONNECTION_ConnectED, &ov, [&] {
            dumped = true;
            ov.ReplayTimer().stop(); // the ticks are run and timed below
        });
        main.Start(ini);
        QElapsedTimer wait;
        wait.start();
        while (!dumped && wait.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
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
                if (++reports % TOrviaVariables::DefaultSpeedLoadingVar == 0) {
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
                    TOrviaVariables::DefaultSpeedLoadingVar, batchWorst, batchWorst <= 8 ? "met" : "MISSED");
    }
    return 0;
}
