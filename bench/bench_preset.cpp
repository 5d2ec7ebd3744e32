// bench_preset: a layer dragged on the preview canvas, printed, never asserted.
//   A device that echoes every set 20 ms later; 1,000 moves of PiP1, one every 4 ms.
//   - report to repaint: from an echo to the end of the canvas's next paint (target
//     under one 60 Hz frame, 16.7 ms);
//   - messages per second sent during the drag;
//   - the most values ever sent and not yet answered for one element (target 1).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "CadreLayer_Orvia.h"
#include "DeviceSession.h"
#include "Form_Preset.h"
#include "PresetArea.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Times the end of each paint of one widget.
class PaintWatch : public QObject
{
public:
    std::vector<qint64> paints;
    QElapsedTimer &clock;
    explicit PaintWatch(QElapsedTimer &c) : clock(c) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            paints.push_back(clock.nsecsElapsed());
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int EchoMs = 20;
    constexpr int Moves = 1000;
    constexpr int MoveEveryMs = 4;

    DeviceSession session;
    TComDriverOrvia &driver = session.driver();
    driver.SetConType(ctRS232); // never opened: what it would send is announced
    QWidget body;
    body.resize(1016, 673);
    PresetArea area(session, &body);
    TForm_Preset &preview = *area.Form_Preset_Next();
    body.show();
    (void)QTest::qWaitForWindowExposed(&body);

    // A loaded device 74 with a PiP1 in the next preset.
    auto report = [&](int var, int i, int j, int value) {
        TVarArrayGetIndex idx;
        if (i >= 0)
            idx.append(i);
        if (j >= 0)
            idx.append(j);
        driver.UpdateVariable(true, var, quint16(value), idx, {});
    };
    report(Var::DEV, -1, -1, 74);
    for (int o : {0, 1}) {
        report(Var::OUTIL_H, o, -1, 1024);
        report(Var::OUTIL_V, o, -1, 768);
    }
    report(Var::PE_INPUTNUM, 1, 2, 1);
    report(Var::PE_INPUTNUM, 1, 3, 2);
    report(Var::PE_SIZE_H, 1, 3, 512);
    report(Var::PE_SIZE_V, 1, 3, 384);
    report(Var::PE_POS_H, 1, 3, 33024);
    report(Var::PE_POS_V, 1, 3, 32960);
    for (int i = 0; i < 3; ++i) // the dump ends and the load is shown
        report(Var::DIESE, -1, -1, 1);
    session.variables().ReplayTick();
    area.loadFinished();
    preview.SetDIMLayer(3);
    QApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    PaintWatch watch(clock);
    preview.CadreLayer1->installEventFilter(&watch);

    // The device: every set comes back as a report EchoMs later.
    QHash<QString, int> unanswered;
    int most = 0, sent = 0;
    std::vector<qint64> echoes;
    QObject::connect(&driver, &TClassComDriverIndexed::OnSentString, &app, [&](quint16 var, const QString &text) {
        ++sent;
        const QStringList fields = text.left(text.size() - 2).split(QLatin1Char(','));
        if (fields.size() != 3)
            return;
        const int i = fields[0].toInt(), j = fields[1].toInt(), value = fields[2].toInt();
        const QString key = QStringLiteral("%1[%2][%3]").arg(var).arg(i).arg(j);
        most = std::max(most, ++unanswered[key]);
        QTimer::singleShot(EchoMs, Qt::PreciseTimer, &app, [&, var, i, j, value, key] {
            --unanswered[key];
            echoes.push_back(clock.nsecsElapsed());
            report(var, i, j, value);
        });
    });

    const qint64 dragStart = clock.nsecsElapsed();
    for (int m = 0; m < Moves; ++m) {
        preview.ONNotifyPE_POS_HEvent(33024 + m / 2, 3);
        preview.ONNotifyPE_POS_VEvent(32960 + m / 4, 3);
        QTest::qWait(MoveEveryMs);
    }
    const double dragMs = (clock.nsecsElapsed() - dragStart) / 1e6;
    // Until the last position has come back.
    QElapsedTimer settle;
    settle.start();
    while ((preview.buffers().waiting() || std::any_of(unanswered.begin(), unanswered.end(), [](int n) { return n > 0; }))
           && settle.elapsed() < 5000)
        QTest::qWait(5);
    QTest::qWait(50);

    std::vector<double> delays;
    for (qint64 e : echoes) {
        const auto next = std::lower_bound(watch.paints.begin(), watch.paints.end(), e);
        if (next != watch.paints.end())
            delays.push_back((*next - e) / 1e6);
    }
    std::sort(delays.begin(), delays.end());
    auto pct = [&delays](double p) { return delays.empty() ? 0.0 : delays[std::size_t(p * (delays.size() - 1))]; };
    std::printf("drag of %d moves, one every %d ms, echo after %d ms: %.0f ms\n", Moves, MoveEveryMs, EchoMs, dragMs);
    std::printf("report to repaint, median / 95th / worst   %6.2f / %6.2f / %6.2f ms   < 16.7 ms: %s\n", pct(0.5),
                pct(0.95), pct(1.0), pct(1.0) < 16.7 ? "met" : "MISSED");
    std::printf("messages sent                              %6d (%.0f per second)\n", sent, sent / (dragMs / 1000));
    std::printf("most unanswered values for one element     %6d   target 1: %s\n", most, most <= 1 ? "met" : "MISSED");
    std::printf("final position                             %6d, %d (last moved to %d, %d)\n",
                driver.GetVarDim2(1, 3, Var::PE_POS_H), driver.GetVarDim2(1, 3, Var::PE_POS_V), 33024 + (Moves - 1) / 2,
                32960 + (Moves - 1) / 4);
    return 0;
}
