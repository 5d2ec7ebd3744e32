// bench_control: the console absorbing a factory reset, printed, never asserted.
// "Default values" is confirmed with the Control page open; the simulator then reports every
// element of its start state over TCP loopback. Printed: the worst event-loop stall while
// the reports come in (the longest gap between turns of a 1 ms timer; target: no stall over
// 100 ms), the number of reports, and the time from the click to the last report shown.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "CustomMessageDialog.h"
#include "Form_Main.h"
#include "Page_Control.h"
#include "BenchCommon.h"

#include <QTest>
#include <QTimer>

int main(int argc, char **argv)
{
    LoadedBench bench(argc, argv);
    if (!bench.start())
        return 1;
    TForm_Main &w = bench.w;
    w.OpenPage(TForm_Main::pgControl);
    idleFor(300);
    SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrYes; });

    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<double> stalls, totals;
    std::vector<int> counts;
    for (int run = 0; run < runs; ++run) {
        // Something for the reset to undo, so that the console has changes to show.
        w.Driver().SetVar(Var::AUTO_TAKE, 1);
        idleFor(300);

        QElapsedTimer clock;
        qint64 lastTurn = 0, worst = 0, lastReport = 0;
        int reports = 0;
        QTimer turn;
        turn.setInterval(1);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            worst = std::max(worst, now - lastTurn);
            lastTurn = now;
        });
        const QMetaObject::Connection counting =
            QObject::connect(&w.Driver(), &TClassComDriverIndexed::OnRecString, [&] {
                ++reports;
                lastReport = clock.nsecsElapsed();
            });
        clock.start();
        turn.start();
        w.Page_Control()->BitBtn_FACTORYRESETClick();
        // Done once the simulator has been quiet for half a second after its reset.
        until([&] { return reports > 100 && clock.nsecsElapsed() - lastReport > 500'000'000LL; }, 60'000);
        turn.stop();
        QObject::disconnect(counting);
        stalls.push_back(worst / 1e6);
        totals.push_back(lastReport / 1e6);
        counts.push_back(reports);
        std::printf("run %d: %6d reports, worst stall %8.3f ms, last report shown after %8.3f ms\n", run + 1,
                    reports, worst / 1e6, lastReport / 1e6);
    }
    std::sort(stalls.begin(), stalls.end());
    std::sort(totals.begin(), totals.end());
    std::printf("%-44s median %8.3f ms   worst %8.3f ms   (%d runs; target < 100 ms)\n",
                "event-loop stall during the reset's reports", stalls[stalls.size() / 2], stalls.back(), runs);
    std::printf("%-44s median %8.3f ms   worst %8.3f ms   (%d runs)\n", "click to the last report shown",
                totals[totals.size() / 2], totals.back(), runs);
    SetMessageResponder(nullptr);
    return 0;
}
