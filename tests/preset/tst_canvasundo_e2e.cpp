// Ctrl+Z pressed on the preview's canvas after a mouse drag of a PiP: the device gets the
// PiP's position from before the drag back, and Ctrl+Shift+Z takes it to the drop again.
// The keys go to the canvas, which took the keyboard with the press: its own keys (arrows,
// Home) must not swallow the window's shortcuts.

#include "CadreLayer_Orvia.h"
#include "Form_Main.h"
#include "Form_Preset.h"
#include "common/FastConsole.h"
#include "common/ServedDevice.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr int Layer = 3; // PiP1
const TVarArrayGetIndex Element{1, Layer};

struct Keys
{
    Qt::KeyboardModifiers modifiers;
    bool backToStart; // where the device ends: before the drag, or at the drop
};

} // namespace

Q_DECLARE_METATYPE(QList<Keys>)

class TstCanvasUndoEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void ctrlZOnTheCanvasUndoesTheDrag_data();
    void ctrlZOnTheCanvasUndoesTheDrag();
};

void TstCanvasUndoEndToEnd::ctrlZOnTheCanvasUndoesTheDrag_data()
{
    QTest::addColumn<QList<Keys>>("keys");
    QTest::newRow("Ctrl+Z") << QList<Keys>{{Qt::ControlModifier, true}};
    QTest::newRow("Ctrl+Z, then Ctrl+Shift+Z")
        << QList<Keys>{{Qt::ControlModifier, true}, {Qt::ControlModifier | Qt::ShiftModifier, false}};
}

void TstCanvasUndoEndToEnd::ctrlZOnTheCanvasUndoesTheDrag()
{
    QFETCH(QList<Keys>, keys);
    SimServerOptions options = ServedDevice::portZero();
    options.delayMs = 50;
    ServedDevice sim;
    QVERIFY(sim.start(options));
    FastConsole c;
    QVERIFY(c.startLoaded(sim.port()));
    c.w.ClosePage();
    c.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&c.w));
    TForm_Preset &preview = *c.w.Form_Preset_Next();
    tCadreLayer_Orvia &canvas = *preview.CadreLayer1;
    const int startH = sim.value(Var::PE_POS_H, Element);
    const int startV = sim.value(Var::PE_POS_V, Element);
    QTRY_COMPARE(canvas.PE_POS_H(Layer), startH);

    // Pressed at the PiP's centre and dragged +120/+60 canvas pixels.
    QSignalSpy movedH(&canvas, &tCadreLayer_Orvia::ONNotifyPE_POS_HEvent);
    QSignalSpy movedV(&canvas, &tCadreLayer_Orvia::ONNotifyPE_POS_VEvent);
    const CadreRect r = canvas.Geometry().CalculHeightWidhtPixelDePourcentage(Layer).TabDesignLayer;
    QPoint p((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QTest::mouseMove(&canvas, p);
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, p);
    for (int step = 0; step < 30; ++step) {
        p += QPoint(4, 2);
        QTest::mouseMove(&canvas, p);
        QTest::qWait(5);
    }
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, p);
    QCOMPARE(preview.DIM_LAYER(), Layer);
    QVERIFY(!movedH.isEmpty() && !movedV.isEmpty());
    const int droppedH = movedH.last().at(0).toInt();
    const int droppedV = movedV.last().at(0).toInt();
    QVERIFY(droppedH != startH && droppedV != startV);
    const auto deviceAt = [&](int h, int v) {
        return FastConsole::waitFor(
            [&] { return sim.value(Var::PE_POS_H, Element) == h && sim.value(Var::PE_POS_V, Element) == v; }, 5000);
    };
    QVERIFY(deviceAt(droppedH, droppedV));
    // Its echoes back too, so the history's step is the device's.
    QVERIFY(FastConsole::waitFor([&] { return !preview.buffers().waiting(); }, 5000));
    QVERIFY(canvas.hasFocus());

    for (const Keys &k : keys) {
        QTest::keyClick(&canvas, Qt::Key_Z, k.modifiers);
        const int h = k.backToStart ? startH : droppedH;
        const int v = k.backToStart ? startV : droppedV;
        QVERIFY2(deviceAt(h, v), qPrintable(QStringLiteral("device at %1, %2 instead of %3, %4")
                                                .arg(sim.value(Var::PE_POS_H, Element))
                                                .arg(sim.value(Var::PE_POS_V, Element))
                                                .arg(h)
                                                .arg(v)));
        QVERIFY(FastConsole::waitFor([&] { return int(canvas.PE_POS_H(Layer)) == h; }, 5000));
    }
}

QTEST_MAIN(TstCanvasUndoEndToEnd)
#include "tst_canvasundo_e2e.moc"
