// bench_live: figures of the live column and the switcher modes, printed, never asserted.
//   - a SWITCHER_MODE report to the window reconfigured and painted, both preset windows
//     included, Mixer and Matrix in turn (target: under 100 ms);
//   - a TBAR report to the T-bar moved and painted (target: under one 60 Hz frame, 16.7 ms).
// Both are measured from the set that makes the simulator report, so they are upper bounds.
// The window is loaded from ostrel-sim over TCP loopback first, so that every page and
// both canvases hold a device's values. Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.

#include "Form_Main.h"
#include "Form_Preset.h"
#include "LiveArea.h"
#include "BenchCommon.h"

#include <QSlider>
#include <QTest>

int main(int argc, char **argv)
{
    LoadedBench bench(argc, argv);
    if (!bench.start())
        return 1;
    TForm_Main &w = bench.w;
    w.ClosePage();
    QTest::qWait(200);

    // Each change is asked of the simulator, and the clock runs until the window shows
    // the device's report of it: the figure holds a loopback round trip and the
    // simulator's turn as well as the console's own work.
    QElapsedTimer t;
    std::vector<double> mode;
    for (int i = 0; i < 40; ++i) {
        const QString title = i % 2 ? QStringLiteral("Ostrel300 - Mixer") : QStringLiteral("Ostrel300 - Matrix");
        t.start();
        w.Driver().SetVar(Var::SWITCHER_MODE, i % 2 ? 0 : 1);
        if (!until([&] { return w.windowTitle() == title; }))
            break;
        w.repaint();
        mode.push_back(t.nsecsElapsed() / 1e6);
    }
    print("SWITCHER_MODE set to repainted window", mode, "< 100 ms");

    QSlider *bar = w.Live().ScrollBar_Tbar;
    std::vector<double> tbar;
    for (int i = 1; i <= 1000; ++i) {
        const int v = (i * 37) % 10001;
        if (v == bar->value())
            continue;
        t.start();
        w.Driver().SetVar(Var::TBAR, quint16(v));
        if (!until([&] { return bar->value() == v; }))
            break;
        bar->repaint();
        tbar.push_back(t.nsecsElapsed() / 1e6);
    }
    print("TBAR set to repainted T-bar", tbar, "< 16.7 ms");
    return 0;
}
