// bench_layergrid: figures of the layer status block, printed, never asserted.
//   - a PE_INPUTNUM report to the updated block and preset windows: the console's own
//     work, from the report's arrival to the end of its handlers, then both grids' box and
//     both preset windows repainted (target: under one 60 Hz frame, 16.7 ms);
//   - the same measured from the set that makes the simulator report, so an upper bound
//     that holds a loopback round trip and the simulator's turn.
// The block is on the Image page, open as the operator has it, and the page is repainted
// with it, its input following the reported source. The window is loaded from ostrel-sim
// over TCP loopback first. Runs on the offscreen platform unless QT_QPA_PLATFORM
// says otherwise.

#include "Form_Main.h"
#include "Form_Preset.h"
#include "Page_Image.h"
#include "LayerGrid.h"
#include "SmartItems.h"
#include "BenchCommon.h"

#include <QGroupBox>
#include <QTest>

int main(int argc, char **argv)
{
    LoadedBench bench(argc, argv);
    if (!bench.start())
        return 1;
    TForm_Main &w = bench.w;
    w.OpenPage(TForm_Main::pgImage);
    QTest::qWait(200);
    QWidget *page = w.Page_Image();

    TSmartItems *onAir = w.Grid().SmartItems(LayerGridLogic::Pip1, LayerGridLogic::Current);
    auto repaint = [&] {
        page->repaint();
        w.Form_Preset()->repaint();
        w.Form_Preset_Next()->repaint();
    };

    // The console's part: from the report's event to the end of its handlers.
    QElapsedTimer report;
    std::vector<double> handled;
    QObject::connect(&w.OrviaVariables1(), &TOrviaVariables::OnVarChange, &w, [&](int n) {
        if (n == Var::PE_INPUTNUM)
            report.start();
    });
    QObject::connect(&w.OrviaVariables1(), &TOrviaVariables::OnVarHandled, &w, [&](int n) {
        if (n != Var::PE_INPUTNUM)
            return;
        repaint();
        handled.push_back(report.nsecsElapsed() / 1e6);
    });

    QElapsedTimer t;
    std::vector<double> roundTrip;
    for (int i = 0; i < 200; ++i) {
        const int input = 1 + i % 10;
        t.start();
        w.Driver().SetVarDim2(0, 3, Var::PE_INPUTNUM, quint16(input));
        if (!until([&] { return onAir->ItemIndex() == input; }))
            break;
        repaint();
        roundTrip.push_back(t.nsecsElapsed() / 1e6);
    }
    print("PE_INPUTNUM report to repainted Image page, block and windows", handled, "< 16.7 ms", 48);
    print("PE_INPUTNUM set to repainted Image page, block and windows", roundTrip, "round trip", 48);
    return 0;
}
