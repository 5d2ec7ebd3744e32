/*
 * Checks how a dragged rectangle is pulled onto the edges and centre lines of the screen or the
 * edges of another layer, and how a position and size are written as text. Qt Test runs the check
 * once per table row, and the columns are fetched by name, so both sides must agree on names and
 * types. In each row the result keeps its 100 x 60 size: snapping moves a layer without resizing
 * it.
 */
#include "CanvasSnap.h"

#include <QtTest>

// Lets a CadreRect travel through the test table's columns.
Q_DECLARE_METATYPE(CadreRect)

namespace {

// A 400 x 300 screen drawn from (0, 0); another layer at (260, 40) .. (330, 110).
const CadreRect Screen{0, 0, 400, 300};
const QList<CadreRect> Others{{260, 40, 330, 110}};

} // namespace

class TstCanvasSnap : public QObject
{
    Q_OBJECT

private slots:
    void snap_data();
    void snap();
    void readout();
};

void TstCanvasSnap::snap_data()
{
    QTest::addColumn<CadreRect>("dragged");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<CadreRect>("snapped");
    // A guide is the coordinate of the line snapped to, so 0 is a real guide, at the screen's left
    // edge.
    QTest::addColumn<int>("guideX"); // -1: none
    QTest::addColumn<int>("guideY");

    // A 100 x 60 layer.
    QTest::newRow("left edge onto the screen's") << CadreRect{5, 200, 105, 260} << true << CadreRect{0, 200, 100, 260}
                                                 << 0 << -1;
    // With the next row this pins the reach as inclusive: a distance of 8 snaps, 9 does not.
    QTest::newRow("8 px away still snaps") << CadreRect{8, 200, 108, 260} << true << CadreRect{0, 200, 100, 260} << 0
                                           << -1;
    QTest::newRow("9 px away stays") << CadreRect{9, 200, 109, 260} << true << CadreRect{9, 200, 109, 260} << -1
                                     << -1;
    QTest::newRow("bottom edge onto the screen's") << CadreRect{10, 236, 110, 296} << true
                                                   << CadreRect{10, 240, 110, 300} << -1 << 300;
    // The axes snap independently: centre (196, 154) moves by +4 and -4 to (200, 150).
    QTest::newRow("centre onto the screen's centre, both ways")
        << CadreRect{146, 124, 246, 184} << true << CadreRect{150, 120, 250, 180} << 200 << 150;
    // The centre, 207, is also in reach of the screen's 200, but 7 away loses to the right edge's
    // 3.
    QTest::newRow("right edge onto another layer's left")
        << CadreRect{157, 200, 257, 260} << true << CadreRect{160, 200, 260, 260} << 260 << -1;
    QTest::newRow("top edge onto another layer's bottom")
        << CadreRect{20, 113, 120, 173} << true << CadreRect{20, 110, 120, 170} << -1 << 110;
    // Left 333 is 3 from the other layer's right, centre 383 is 17 from the screen's.
    QTest::newRow("the nearest target wins") << CadreRect{333, 60, 433, 120} << true
                                             << CadreRect{330, 60, 430, 120} << 330 << -1;
    // Left is 5 and bottom 4 from the screen's edges, both in reach if enabled.
    QTest::newRow("Alt: nothing snaps") << CadreRect{5, 236, 105, 296} << false << CadreRect{5, 236, 105, 296} << -1
                                        << -1;
}

void TstCanvasSnap::snap()
{
    QFETCH(CadreRect, dragged);
    QFETCH(bool, enabled);
    QFETCH(CadreRect, snapped);
    QFETCH(int, guideX);
    QFETCH(int, guideY);
    const CanvasSnap::Result r = CanvasSnap::snap(dragged, Others, Screen, CanvasSnap::Threshold, enabled);
    QCOMPARE(r.rect, snapped);
    QCOMPARE(r.guideX.value_or(-1), guideX);
    QCOMPARE(r.guideY.value_or(-1), guideY);
}

void TstCanvasSnap::readout()
{
    QCOMPARE(CanvasSnap::readout(120, -40, 640, 360), QStringLiteral("x 120  y -40\n640 \u00D7 360"));
}

QTEST_APPLESS_MAIN(TstCanvasSnap)
#include "tst_canvassnap.moc"
