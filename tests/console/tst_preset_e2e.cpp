// The preview window dragging a layer on a simulator that answers 50 ms late: the link
// never carries two unanswered values for one element, the device ends where the mouse
// ended, and a change made on the device moves the rectangle and its field.

#include "CadreLayer_Orvia.h"
#include "EditUpDown.h"
#include "Form_Main.h"
#include "Form_Preset.h"
#include "common/SettingsFile.h"
#include "common/SimProcess.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Drives the preview window of a whole console against a simulator process that delays its
// answers. The drag tests compare what the canvas signalled, what the simulator's trace says it
// acted on, and what it holds in the end. Each test starts its own simulator and window, waits for
// the load and closes the open page before touching the preview, whose elements are slot 1, with
// PiP1 as layer 3. Reading the simulator's output empties it, so the load's lines are taken out
// before a drag, and the trace is read only once nothing waits or is unanswered.
class TstPresetEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void dragWaitsForEachEchoAndEndsOnTheMouse();
    void pressAfterTheLoadTakesThePipAndALockedCornerEndsWhereDropped();
    void sourceRowShowsTheReportedSourceOnASlowLink();
};

namespace {

// The set messages the simulator acted on since the last call, as "1,3,33024pH".
QStringList actedOn(SimProcess &sim)
{
    // From "rx 120 1,3,33024pH 7" it keeps "1,3,33024pH". Only messages with two indexes, a value
    // and a name of p plus one letter match; others, such as "3NC", are passed over.
    static const QRegularExpression rx(QStringLiteral("^rx \\S+ (\\d+,\\d+,\\d+p[A-Za-z])"));
    QStringList out;
    for (const QString &line : QString::fromLatin1(sim.process.readAllStandardOutput()).split('\n')) {
        const auto m = rx.match(line.trimmed());
        if (m.hasMatch())
            out << m.captured(1);
    }
    return out;
}

// A console on the simulator, its load shown and its pages closed.
bool startConsole(TForm_Main &w, SimProcess &sim, QTemporaryDir &dir)
{
    const QString ini = dir.filePath(QStringLiteral("Ostrel300.ini"));
    if (!WriteTcpSettings(ini, sim.port()))
        return false;
    // Returns without waiting for the load: the caller waits for deviceLoaded() and closes the
    // page itself.
    w.Start(ini);
    w.show();
    return true;
}

// Moves in equal steps from the press and releases exactly at from + by.
void drag(tCadreLayer_Orvia &canvas, QPoint from, QPoint by, int steps)
{
    QTest::mouseMove(&canvas, from);
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= steps; ++step) {
        // Multiplied before it is divided, so rounding does not add up: by (120, 60) in 40 steps
        // gives (3, 2), then (6, 3), and step 40 lands on (120, 60).
        QTest::mouseMove(&canvas, from + by * step / steps);
        // Runs the event loop, so send timers and echoes work during the drag; 40 steps last at
        // least 200 ms, several answers' worth.
        QTest::qWait(5);
    }
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, from + by);
}

} // namespace

void TstPresetEndToEnd::dragWaitsForEachEchoAndEndsOnTheMouse()
{
    SimProcess sim;
    // Port 0 leaves the choice of a free port to the system; sim.port() then tells which one it
    // was.
    QVERIFY(sim.start({"--port", "0", "--delay", "50", "--trace"}));
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Ostrel300.ini"));
    QVERIFY(WriteTcpSettings(ini, sim.port()));
    TForm_Main w;
    w.Start(ini);
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(w.Session().deviceLoaded(), 60000);
    w.ClosePage();
    TForm_Preset &preview = *w.Form_Preset_Next();
    // Selected beforehand, so the press below only drags; the next test leaves the selection to
    // the press.
    preview.SetDIMLayer(3);
    tCadreLayer_Orvia &canvas = *preview.CadreLayer1;
    // Positions are offset by 32768: a 512 wide layer centred on 1024 starts at 256, hence 33024.
    // Reaching it shows that the load has come to the canvas.
    QTRY_COMPARE(canvas.PE_POS_H(3), 33024);
    sim.process.readAllStandardOutput(); // the load's traffic

    // PiP1 dragged right and down, a step every 5 ms.
    QSignalSpy movedH(&canvas, &tCadreLayer_Orvia::ONNotifyPE_POS_HEvent);
    const CadreRect r = canvas.Geometry().CalculHeightWidhtPixelDePourcentage(3).TabDesignLayer;
    // The centre, away from the corners, so that the press moves the layer and does not resize it.
    QPoint p((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QTest::mouseMove(&canvas, p);
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, p);
    for (int step = 0; step < 40; ++step) {
        // 40 steps of (2, 1) make 80 right and 40 down in all.
        p += QPoint(2, 1);
        QTest::mouseMove(&canvas, p);
        QTest::qWait(5);
    }
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, p);
    // Enough moves in a short time that some must wait for an echo; with only a few, the pacing
    // would not be tried.
    QVERIFY(movedH.count() > 10);
    const int lastH = movedH.last().at(0).toInt();
    // Until this holds the last value may still be on its way, and the trace would end too early.
    QTRY_VERIFY_WITH_TIMEOUT(!preview.buffers().waiting()
                                 && preview.buffers().unanswered(Var::PE_POS_H, 1, 3) == 0
                                 && preview.buffers().unanswered(Var::PE_POS_V, 1, 3) == 0,
                             10000);

    // What the device acted on, and when: one value per element in each 50 ms.
    const QStringList trace = QString::fromLatin1(sim.process.readAllStandardOutput()).split('\n');
    // Captures the value, the element's name and the time in ms of each position message for slot
    // 1, layer 3.
    static const QRegularExpression rx(QStringLiteral("^rx \\S+ 1,3,(\\d+)(pH|pV) (\\d+)$"));
    QMap<QString, QList<int>> times;
    int lastSentH = -1;
    for (const QString &line : trace) {
        const auto m = rx.match(line.trimmed());
        if (!m.hasMatch())
            continue;
        // Kept apart by element: a pH and a pV may come close together, two pH may not.
        times[m.captured(2)] << m.captured(3).toInt();
        if (m.captured(2) == "pH")
            lastSentH = m.captured(1).toInt();
    }
    // With a single time there is no gap to measure, and the loop below would pass without
    // checking anything.
    QVERIFY(times.value("pH").size() > 1);
    // The times are whole numbers, so one millisecond less than the delay is allowed: 100 and 149
    // pass, 100 and 148 fail.
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        for (int k = 1; k < it.value().size(); ++k)
            QVERIFY2(it.value()[k] - it.value()[k - 1] >= 49,
                     qPrintable(QStringLiteral("%1 acted on at %2 and %3 ms").arg(it.key()).arg(it.value()[k - 1]).arg(it.value()[k])));
    // Values between may be dropped by the pacing, but the last one signalled must also be the
    // last one sent.
    QCOMPARE(lastSentH, lastH);
    // Asked by a separate client, so the answer is the device's own value and not the console's
    // copy.
    const CliResult get = runCli({"--tcp", sim.tcp(), "get", "PE_POS_H[1][3]"});
    QCOMPARE(get.code, 0);
    QCOMPARE(get.out.trimmed(), QByteArray("PE_POS_H[1][3]=") + QByteArray::number(lastH));

    // The device moves the layer: the rectangle and the field follow.
    QCOMPARE(runCli({"--tcp", sim.tcp(), "set", "PE_POS_H[1][3]", "33500"}).code, 0);
    QTRY_COMPARE(canvas.PE_POS_H(3), 33500);
    // The field shows the offset without the 32768 base, 732 here, while the scroll bar holds the
    // raw 33500.
    QTRY_COMPARE(preview.findChild<TEditUpDown *>("EditUpDown_PE_POS_H")->Position(), 33500 - 32768);
    QCOMPARE(preview.findChild<QScrollBar *>("ScrollBar_PE_POS_H")->value(), 33500);
}

void TstPresetEndToEnd::pressAfterTheLoadTakesThePipAndALockedCornerEndsWhereDropped()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--delay", "50", "--trace"}));
    QTemporaryDir dir;
    TForm_Main w;
    QVERIFY(startConsole(w, sim, dir));
    QTRY_VERIFY_WITH_TIMEOUT(w.Session().deviceLoaded(), 60000);
    w.ClosePage();
    TForm_Preset &preview = *w.Form_Preset_Next();
    tCadreLayer_Orvia &canvas = *preview.CadreLayer1;
    // The full-screen background is what the load selects.
    QTRY_COMPARE(canvas.PE_POS_H(3), 33024);
    // Layer 2 is selected before the press, so the change to 3 below can only come from the press
    // itself.
    QCOMPARE(preview.DIM_LAYER(), 2);
    // Called for its side effect: it throws away the load's messages, which would fail the check
    // on the drag's own.
    actedOn(sim);

    // Pressed at PiP1's centre and dragged +120/+60 canvas pixels.
    QSignalSpy movedH(&canvas, &tCadreLayer_Orvia::ONNotifyPE_POS_HEvent);
    QSignalSpy movedV(&canvas, &tCadreLayer_Orvia::ONNotifyPE_POS_VEvent);
    CadreRect r = canvas.Geometry().CalculHeightWidhtPixelDePourcentage(3).TabDesignLayer;
    drag(canvas, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2), QPoint(120, 60), 40);
    QCOMPARE(preview.DIM_LAYER(), 3);
    QVERIFY(!movedH.isEmpty() && !movedV.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!preview.buffers().waiting()
                                 && preview.buffers().unanswered(Var::PE_POS_H, 1, 3) == 0
                                 && preview.buffers().unanswered(Var::PE_POS_V, 1, 3) == 0,
                             10000);
    // Two more delays' time, so that a late stray message would still get into the trace.
    QTest::qWait(100);
    const QStringList moved = actedOn(sim);
    // While PiP1 is dragged nothing else may be set: a position for layer 2, or a size, fails
    // here.
    static const QRegularExpression pip1Position(QStringLiteral("^1,3,\\d+p[HV]$"));
    QVERIFY(!moved.isEmpty());
    for (const QString &m : moved)
        QVERIFY2(pip1Position.match(m).hasMatch(), qPrintable(m));
    QCOMPARE(moved.filter("pH").last(), QStringLiteral("1,3,%1pH").arg(movedH.last().at(0).toInt()));
    QCOMPARE(moved.filter("pV").last(), QStringLiteral("1,3,%1pV").arg(movedV.last().at(0).toInt()));
    QTRY_COMPARE(canvas.PE_POS_H(3), movedH.last().at(0).toInt());

    // The aspect lock on, the corner taken and dropped mostly to the right.
    auto *lock = preview.findChild<QAbstractButton *>("SpeedButton_PE_SIZE_ASP");
    lock->click();
    QVERIFY(lock->isChecked());
    // The ratio in whole hundredths: 133.33 becomes 133. The height expected below uses this
    // rounded figure, not exact 4:3.
    const int ratio = qRound(512.0 * 100 / 384);
    QSignalSpy sizedH(&canvas, &tCadreLayer_Orvia::ONNotifyPE_SIZE_HEvent);
    // Read again because the first drag has moved the layer.
    r = canvas.Geometry().CalculHeightWidhtPixelDePourcentage(3).TabDesignLayer;
    // Pressed 3 pixels inside the corner to take it. The movement is mostly sideways, so the width
    // leads and the lock sets the height.
    drag(canvas, QPoint(r.right - 3, r.bottom - 3), QPoint(60, 8), 20);
    QVERIFY(!sizedH.isEmpty());
    const int droppedH = sizedH.last().at(0).toInt();
    QTRY_VERIFY_WITH_TIMEOUT(!preview.buffers().waiting()
                                 && preview.buffers().unanswered(Var::PE_SIZE_H, 1, 3) == 0
                                 && preview.buffers().unanswered(Var::PE_SIZE_V, 1, 3) == 0,
                             10000);
    QTRY_COMPARE(int(w.Session().driver().GetVarDim2(1, 3, Var::PE_SIZE_H)), droppedH);
    // Derived from the dropped width: 600 would give 60000 / 133 = 451, where exact 4:3 would give
    // 450.
    QCOMPARE(int(w.Session().driver().GetVarDim2(1, 3, Var::PE_SIZE_V)), qRound(droppedH * 100.0 / ratio));
    QCOMPARE(runCli({"--tcp", sim.tcp(), "get", "PE_SIZE_H[1][3]"}).out.trimmed(),
             QByteArray("PE_SIZE_H[1][3]=") + QByteArray::number(droppedH));
}

void TstPresetEndToEnd::sourceRowShowsTheReportedSourceOnASlowLink()
{
    SimProcess sim;
    // Slow enough that a button showing the click instead of the report would stand out from the
    // device's state; no trace is needed.
    QVERIFY(sim.start({"--port", "0", "--delay", "300"}));
    QTemporaryDir dir;
    TForm_Main w;
    QVERIFY(startConsole(w, sim, dir));
    QTRY_VERIFY_WITH_TIMEOUT(w.Session().deviceLoaded(), 60000);
    w.ClosePage();
    TForm_Preset &preview = *w.Form_Preset_Next();
    // The source buttons act on the selected layer, so PiP1 has to be selected before the first
    // click.
    preview.layerButton(3)->click();
    TComDriverOrvia &driver = w.Session().driver();
    // Neighbours differ, so every click asks for a change, and inputs 1 to 4 come back later to
    // catch a button left checked from an earlier round.
    const QList<int> clicks = {1, 2, 3, 4, 2, 5, 1, 3, 4, 2};
    for (int i = 0; i < clicks.size(); ++i) {
        const int tag = clicks[i];
        QVERIFY(preview.sourceButton(tag)->isEnabled());
        preview.sourceButton(tag)->click();
        // Waits for the value in the console's own variables, which the buttons are then compared
        // with.
        QTRY_COMPARE_WITH_TIMEOUT(int(driver.GetVarDim2(1, 3, Var::PE_INPUTNUM)), tag, 5000);
        QTest::qWait(20); // whatever the report sets off has run
        // All 14 buttons are looked at: exactly the one of the reported input may be checked.
        for (int k = 1; k <= 14; ++k)
            QVERIFY2(preview.sourceButton(k)->isChecked() == (k == tag),
                     qPrintable(QStringLiteral("click %1 (input %2): button %3").arg(i).arg(tag).arg(k)));
    }
}

QTEST_MAIN(TstPresetEndToEnd)
#include "tst_preset_e2e.moc"
