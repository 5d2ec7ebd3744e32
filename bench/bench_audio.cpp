// bench_audio: figures of the Audio page, printed, never asserted.
//   - an AUDIO_LEVEL report to its row's control and field repainted (target: under one
//     60 Hz frame, 16.7 ms), over the 14 input rows in turn;
//   - a drag on a level control: each mouse move to the device's report of the position
//     shown and repainted (target: 16.7 ms);
//   - the worst replay tick of a full dump with the page bound (target: 16 ms).
// The device is the simulator's, served in-process on TCP loopback, so every figure holds
// a round trip and the simulator's turn. Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.

#include "Page_Audio.h"

#include "AudioLevel.h"
#include "DeviceSession.h"
#include "Dictionary.h"
#include "EditUpDown.h"
#include "OrviaVariables.h"
#include "SimServer.h"

#include "BenchCommon.h"

#include <QApplication>
#include <QMouseEvent>

int main(int argc, char **argv)
{
    useOffscreenUnlessTold();
    QApplication app(argc, argv);
    SimServerOptions options;
    options.port = 0;
    SimServer server(options);
    if (!server.start()) {
        std::fprintf(stderr, "no loopback port for the simulator\n");
        return 1;
    }
    DeviceSession session;
    TPage_Audio page(session);
    page.resize(1400, 1000);
    page.show();
    TOrviaVariables &ov = session.variables();
    bool dumped = false;
    // The ticks are run and timed below: the timer only says one is due.
    ov.SetManualReplay(true);
    QObject::connect(&ov, &TOrviaVariables::CONNECTION_ConnectED, &ov, [&] { dumped = true; });
    session.applyConnectionSettings({ctTCP, QString(), 10000, server.tcpPort(), "127.0.0.1"});
    if (!until([&] { return dumped; }, 30000)) {
        std::fprintf(stderr, "the simulator's dump did not arrive\n");
        return 1;
    }
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    double worst = 0;
    int ticks = 0;
    while (ov.READ_INFO_STATUS_Connection() != TOrviaVariables::_RemoteControlSoftware_LoadFinish && ticks < 1000) {
        QElapsedTimer tick;
        tick.start();
        ov.ReplayTick();
        QCoreApplication::processEvents(); // the repaints the tick asked for
        worst = std::max(worst, tick.nsecsElapsed() / 1e6);
        ++ticks;
    }
    std::printf("%-44s %7.3f ms over %d ticks (target 16 ms)\n", "worst replay tick with the page bound", worst,
                ticks);

    QElapsedTimer t;
    std::vector<double> report;
    for (int i = 0; i < 280; ++i) {
        const int input = i % 14;
        const auto name = QStringLiteral("EditUpDown_Audio_Level_Input_%1").arg(input + 1);
        auto *field = page.findChild<TEditUpDown *>(name);
        const int v = 1 + (i * 37) % 255;
        if (field->Position() == v)
            continue;
        t.start();
        server.device().deviceSet(Var::AUDIO_LEVEL, {input}, quint16(v));
        if (!until([&] { return field->Position() == v; }))
            break;
        page.repaint();
        report.push_back(t.nsecsElapsed() / 1e6);
    }
    const auto slowest = std::max_element(report.begin(), report.end());
    print("AUDIO_LEVEL report to repainted row", report, "< 16.7 ms");
    if (slowest != report.end())
        std::printf("  the slowest was report #%d\n", int(slowest - report.begin()));

    auto *level = page.findChild<TAudioLevel *>(QStringLiteral("AudioLevel_Audio_Level_Input_1"));
    std::vector<double> drag;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 40), level->mapToGlobal(QPointF(20, 40)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(level, &press);
    until([&] { return level->Position() == 0; });
    for (int x = 21; x <= 217; ++x) {
        const int before = level->Position();
        t.start();
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 40), level->mapToGlobal(QPointF(x, 40)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(level, &move);
        // Positions that round to the one shown send nothing and wait for nothing.
        if (!until([&] { return level->Position() != before; }, 2000))
            continue;
        level->repaint();
        drag.push_back(t.nsecsElapsed() / 1e6);
    }
    print("level drag move to repainted control", drag, "< 16.7 ms");
    return 0;
}
