/*
 * Checks the arithmetic behind the layer canvas without a widget: how layer values become frames,
 * which layers lie under a point, and which new values the mouse or the keyboard proposes. Many
 * expected numbers rest on the scene built by setUpShow(), whose half scale keeps them whole. A
 * gesture starts with press(), which settles the selected layer and what is held, goes on with
 * drag() and ends with release(). drag(), nudge() and centre() answer with events, which
 * describe() turns into text for comparison with the tables. A layer's stored values are written
 * through setValue() and SetPE_INPUT().
 */
#include "CadreLayerGeometry.h"

#include <QtTest>

// Lets the enum travel in a QTest data column and come back through QFETCH. The macro has to stand
// at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(CadreZone)

namespace {

constexpr int ScreenW = 1024;
constexpr int ScreenH = 768;

// Gives a layer what the preset window gives it: limits from the screen and the layer's
// own size, then position, source and size. x, y, w, h in output pixels.
void feed(CadreLayerGeometry &g, int layer, int input, int x, int y, int w, int h)
{
    // The allowed range includes places just off the screen: for w = 400 the lowest horizontal
    // position is 32768 - 400 = 32368, where the layer's right edge touches the screen's left
    // edge.
    g.setValue(layer, CadreValue::PE_POS_HMin, 32768 - w);
    g.setValue(layer, CadreValue::PE_POS_VMin, 32768 - h);
    g.setValue(layer, CadreValue::PE_POS_HMax, 32768 + ScreenW);
    g.setValue(layer, CadreValue::PE_POS_VMax, 32768 + ScreenH);
    g.setValue(layer, CadreValue::PE_SIZE_HMin, 0);
    g.setValue(layer, CadreValue::PE_SIZE_VMin, 0);
    g.setValue(layer, CadreValue::PE_SIZE_HMax, ScreenW);
    g.setValue(layer, CadreValue::PE_SIZE_VMax, ScreenH);
    g.setValue(layer, CadreValue::PE_POS_H, 32768 + x);
    g.setValue(layer, CadreValue::PE_POS_V, 32768 + y);
    g.SetPE_INPUT(layer, input);
    g.setValue(layer, CadreValue::PE_SIZE_H, w);
    g.setValue(layer, CadreValue::PE_SIZE_V, h);
}

// A 514 x 386 canvas showing 1024 x 768: the screen is drawn at half scale from (0, 1), so
// one canvas pixel is two output pixels. Frames, as (left, top, right, bottom):
//   0, 2  full screen        (0, 1, 512, 385)
//   3     pip 400 x 300       (100, 51, 300, 201)
//   4     pip over 3          (200, 151, 400, 301)
//   5     full screen, empty  never drawn, never hit
//   6     logo                (400, 301, 480, 361)
//   7     logo across 3's top (120, 41, 160, 71)
void setUpShow(CadreLayerGeometry &g)
{
    g.setClientSize(514, 386);
    g.SetOSCREEN_UTIL_H(ScreenW);
    g.SetOSCREEN_UTIL_V(ScreenH);
    feed(g, 0, 1, 0, 0, ScreenW, ScreenH);
    g.SetSIZEABLE(0, true); // even so the background frame is never taken by the mouse
    feed(g, 2, 1, 0, 0, ScreenW, ScreenH);
    feed(g, 3, 2, 200, 100, 400, 300);
    feed(g, 4, 3, 400, 300, 400, 300);
    feed(g, 5, 0, 0, 0, ScreenW, ScreenH);
    g.SetSIZEABLE(5, true);
    feed(g, 6, 1, 800, 600, 160, 120);
    feed(g, 7, 2, 240, 80, 80, 60);
    // The mixer lets the mouse take the logos.
    g.SetSIZEABLE(6, true);
    g.SetSIZEABLE(7, true);
}

// The enum's number picks the name, so the table has to follow the order of the drag variables,
// starting at 0; a reordered enum would mislabel the events. An empty list gives an empty string,
// which the tables use where nothing may be proposed.
QString describe(const QList<CadreDragEvent> &events)
{
    static const char *const names[] = {"PE_POS_H", "PE_POS_V", "PE_SIZE_H", "PE_SIZE_V"};
    QStringList out;
    for (const CadreDragEvent &e : events)
        out << QStringLiteral("%1[%2]=%3").arg(QLatin1String(names[int(e.variable)])).arg(e.layer).arg(e.value);
    return out.join(QLatin1Char(' '));
}

} // namespace

// Each test makes its own CadreLayerGeometry, so a test can be added, moved or run alone without
// regard to the others.
class TstCadreLayerGeometry : public QObject
{
    Q_OBJECT

private slots:
    void drawingArea_data();
    void drawingArea();
    void frame_data();
    void frame();
    void perMilleOfAnEmptyRangeIsZero();
    void blinkNeverHidesAHoveredOrHeldLayer_data();
    void blinkNeverHidesAHoveredOrHeldLayer();
    void nudgeMovesTheSelectedLayer_data();
    void nudgeMovesTheSelectedLayer();
    void centreBringsALayerBack();
    void captionsOfLayersSharingACentreDoNotMeet();
    void hitZones_data();
    void hitZones();
    void popupOffersFixedLayersButNeverEmptyOnes();
    void pressSelectsAndCatches_data();
    void pressSelectsAndCatches();
    void drag_data();
    void drag();
    void dragOptions_data();
    void dragOptions();
    void releaseEndsTheDrag();
    void zeroDrawingSizeRaisesNothing_data();
    void zeroDrawingSizeRaisesNothing();
    void sourceText_data();
    void sourceText();
    void textsNameTheLayersTopmostFirst();
};

void TstCadreLayerGeometry::drawingArea_data()
{
    QTest::addColumn<int>("clientW");
    QTest::addColumn<int>("clientH");
    QTest::addColumn<int>("screenH");
    QTest::addColumn<int>("screenV");
    // ox, oy is the top left corner of the drawn screen and mx, my its size. The screen is fitted
    // into the canvas less two pixels. Fitted to the height, 329 x 1024 / 768 = 438.67 gives 439;
    // a screen relatively wider than the canvas is fitted to the width instead.
    QTest::addColumn<int>("ox");
    QTest::addColumn<int>("oy");
    QTest::addColumn<int>("mx");
    QTest::addColumn<int>("my");

    // ox = (442 - 439) / 2 = 1.5 goes to 2.
    QTest::newRow("4:3 on the window's canvas: bars left and right") << 442 << 331 << 1024 << 768 << 2 << 0 << 439 << 329;
    // (444 - 439) / 2 = 2.5 goes down to 2, while 1.5 in the row above goes up to 2: halves go to
    // the even number.
    QTest::newRow("half a pixel of bar goes to the even side") << 444 << 331 << 1024 << 768 << 2 << 0 << 439 << 329;
    // my = 440 x 1080 / 1920 = 247.5 goes to 248, oy = 83 / 2 = 41.5 goes to 42.
    QTest::newRow("wide screen: bars above and below") << 442 << 331 << 1920 << 1080 << 0 << 42 << 440 << 248;
    QTest::newRow("portrait screen: wide bars left and right") << 442 << 331 << 1080 << 1920 << 128 << 0 << 185 << 329;
    // Same proportion as the canvas: fitted to the height (the width fit would give
    // 398 x 298 at (0, 1)).
    QTest::newRow("same proportion as the canvas") << 400 << 300 << 1024 << 768 << 2 << 0 << 397 << 298;
    // With a height of 0 there is no proportion to keep, so the area takes the full 440 x 329, and
    // (442 - 440) / 2 = 1 pixel stays free on the left.
    QTest::newRow("no screen height yet: the canvas less its border") << 442 << 331 << 1024 << 0 << 1 << 0 << 440 << 329;
}

void TstCadreLayerGeometry::drawingArea()
{
    QFETCH(int, clientW);
    QFETCH(int, clientH);
    QFETCH(int, screenH);
    QFETCH(int, screenV);
    QFETCH(int, ox);
    QFETCH(int, oy);
    QFETCH(int, mx);
    QFETCH(int, my);

    CadreLayerGeometry g;
    g.SetOSCREEN_UTIL_H(screenH);
    g.SetOSCREEN_UTIL_V(screenV);
    // The screen is set first and the canvas last, the reverse of setUpShow(): the area has to
    // come out right in either order.
    g.setClientSize(clientW, clientH);
    const tCadre_LAYER expected{ox, oy, mx, my};
    QCOMPARE(g.TabCadreLayer(), expected);
}

void TstCadreLayerGeometry::frame_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QRect>("frame"); // left, top, right, bottom packed as QRect(QPoint, QPoint)

    // The window's 442 x 331 canvas on 1024 x 768: area (2, 0) 439 x 329.
    QTest::newRow("full screen fills the area") << 0 << 0 << 1024 << 768 << QRect(QPoint(2, 0), QPoint(441, 329));
    // 512 x 439 / 1024 = 219.5 goes to 220, 384 x 329 / 768 = 164.5 goes to 164.
    QTest::newRow("centred quarter, half pixels to even")
        << 256 << 192 << 512 << 384 << QRect(QPoint(112, 82), QPoint(332, 246));
    // 512 output pixels are 219.5 and so 220 canvas pixels: 2 - 220 = -218 on the left, and the
    // right edge lands on 2, where the area begins.
    QTest::newRow("lowest position: just outside the top left")
        << -512 << -384 << 512 << 384 << QRect(QPoint(-218, -164), QPoint(2, 0));
    QTest::newRow("highest position: just outside the bottom right")
        << 1024 << 768 << 512 << 384 << QRect(QPoint(441, 329), QPoint(661, 493));
}

void TstCadreLayerGeometry::frame()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QRect, frame);

    CadreLayerGeometry g;
    g.setClientSize(442, 331);
    g.SetOSCREEN_UTIL_H(ScreenW);
    g.SetOSCREEN_UTIL_V(ScreenH);
    feed(g, 3, 1, x, y, w, h);
    const CadreRect r = g.CalculHeightWidhtPixelDePourcentage(3).TabDesignLayer;
    // The QRect is only a carrier for four numbers. Its own width() would be one more than the
    // frame's, as QRect counts its right and bottom as inside.
    QCOMPARE(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), frame);
}

void TstCadreLayerGeometry::perMilleOfAnEmptyRangeIsZero()
{
    // (150 - 100) / (200 - 100) is one half, so 500 per mille. An empty range would divide by
    // zero; it and a reversed one give 0 instead.
    QCOMPARE(CadreLayerGeometry::ratio(150, 100, 200), 500.0);
    QCOMPARE(CadreLayerGeometry::ratio(150, 100, 100), 0.0);
    QCOMPARE(CadreLayerGeometry::ratio(150, 200, 100), 0.0);
}

void TstCadreLayerGeometry::hitZones_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("selected");
    // -1 means that no layer is switched off. The test hands it to the setter as it is, and
    // likewise for the fixed column, so the setters have to ignore it.
    QTest::addColumn<int>("unused");
    QTest::addColumn<int>("fixed");
    QTest::addColumn<QList<int>>("layers");
    QTest::addColumn<CadreZone>("zone");

    using Z = CadreZone;
    using L = QList<int>;
    // Layer 0 and the empty layer 5 lie under every point of the screen and are never hit.
    QTest::newRow("background only") << QPoint(50, 30) << int(C_None) << 2 << -1 << -1 << L{2} << Z::Move;
    // Layer 2 is taken out of use, which leaves layer 0 as the only layer with a source under the
    // point. It is selected and sizeable, and still not hit.
    QTest::newRow("background frame alone") << QPoint(50, 30) << int(C_None) << 0 << 2 << -1 << L{} << Z::None;
    QTest::newRow("pip over the background") << QPoint(150, 120) << int(C_None) << 2 << -1 << -1 << L{3, 2} << Z::Move;
    // Layer 5 is selected but not hit, so the zone comes from layer 4, the topmost. The point is
    // well inside its frame (200, 151, 400, 301).
    QTest::newRow("overlap: topmost first, zone of the topmost")
        << QPoint(295, 195) << int(C_None) << 5 << -1 << -1 << L{4, 3, 2} << Z::Move;
    // The point is 5 pixels inside layer 3's right edge and 6 inside its bottom edge. The selected
    // layer decides the zone even though layer 4 covers that corner; otherwise a covered grip
    // could not be reached.
    QTest::newRow("overlap: zone of the selected layer below")
        << QPoint(295, 195) << int(C_None) << 3 << -1 << -1 << L{4, 3, 2} << Z::Corner;
    QTest::newRow("right grip") << QPoint(295, 120) << int(C_None) << 3 << -1 << -1 << L{3, 2} << Z::RightStrip;
    QTest::newRow("bottom grip") << QPoint(150, 195) << int(C_None) << 3 << -1 << -1 << L{3, 2} << Z::BottomStrip;
    // 7 pixels from the right edge at 512 and 5 from the bottom edge at 385 still count as the
    // grip.
    QTest::newRow("grip of the background at the screen's corner")
        << QPoint(505, 380) << int(C_None) << 2 << -1 << -1 << L{2} << Z::Corner;
    QTest::newRow("logo over the pip") << QPoint(140, 60) << int(C_None) << 7 << -1 << -1 << L{7, 3, 2} << Z::Move;
    // This is the last point inside the frame, where a pip would offer its corner grip. A logo
    // offers only a move.
    QTest::newRow("a logo's corner is inside it, no grip")
        << QPoint(159, 70) << int(C_None) << 7 << -1 << -1 << L{7, 3, 2} << Z::Move;
    // right and bottom are exclusive, so (160, 71) misses the logo. The selected layer is then not
    // among those hit, and the zone falls to pip 3.
    QTest::newRow("a logo's edge is not in it") << QPoint(160, 71) << int(C_None) << 7 << -1 << -1 << L{3, 2} << Z::Move;
    QTest::newRow("on the screen's edge, outside every inside")
        << QPoint(0, 0) << int(C_None) << 2 << -1 << -1 << L{} << Z::None;
    QTest::newRow("unused layer is not hit") << QPoint(295, 195) << int(C_None) << 3 << 4 << -1 << L{3, 2} << Z::Corner;
    QTest::newRow("layer not sizeable is not hit") << QPoint(150, 120) << int(C_None) << 2 << -1 << 3 << L{2} << Z::Move;
    // 295 lies within layer 3's frame, yet the layer drops out of the list: the grip strip is not
    // part of the inside, and only insides count while a position is held.
    QTest::newRow("position held: grips are not tested")
        << QPoint(295, 120) << int(C_CatchPos) << 3 << -1 << -1 << L{2} << Z::Move;
    QTest::newRow("size held: insides are not tested")
        << QPoint(150, 120) << int(C_CatchSize_H) << 3 << -1 << -1 << L{} << Z::None;
    QTest::newRow("size held: grips still are")
        << QPoint(295, 120) << int(C_CatchSize_H) << 3 << -1 << -1 << L{3} << Z::RightStrip;
}

void TstCadreLayerGeometry::hitZones()
{
    QFETCH(QPoint, point);
    QFETCH(int, held);
    QFETCH(int, selected);
    QFETCH(int, unused);
    QFETCH(int, fixed);
    QFETCH(QList<int>, layers);
    QFETCH(CadreZone, zone);

    CadreLayerGeometry g;
    setUpShow(g);
    g.SetUSED(unused, false);
    g.SetSIZEABLE(fixed, false);
    g.SetDIM_LAYER(selected);
    if (held != C_None) {
        // Take the catch the way the mouse does: a press on layer 3 at the grip or inside.
        g.SetDIM_LAYER(3);
        g.press(held == C_CatchPos ? QPoint(150, 120) : QPoint(295, 120));
        QCOMPARE(int(g.catchState()), held);
    }

    const CadreLayerGeometry::Hover h = g.hover(point);
    QCOMPARE(h.layers, layers);
    QCOMPARE(h.zone, zone);
    QCOMPARE(g.FNmbrLayerMax(), int(layers.size()));
}

void TstCadreLayerGeometry::nudgeMovesTheSelectedLayer_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<QList<QPoint>>("presses"); // output pixels per key press
    QTest::addColumn<QString>("last"); // what the last press raised
    // Layer 3 at (200, 100), 400 x 300: PE_POS 32968, 32868.
    QTest::newRow("one pixel right") << 3 << QList<QPoint>{{1, 0}} << "PE_POS_H[3]=32969";
    // Keys repeat before the device answers: each press goes on from the last one.
    QTest::newRow("three left before any answer") << 3 << QList<QPoint>{{-1, 0}, {-1, 0}, {-1, 0}} << "PE_POS_H[3]=32965";
    // Two presses of 10 from 32868. If the second did not go on from the first, the result would
    // be 32878.
    QTest::newRow("shift: ten down") << 3 << QList<QPoint>{{0, 10}, {0, 10}} << "PE_POS_V[3]=32888";
    // 16 canvas pixels (32 output) stay on the screen.
    QTest::newRow("held at the left edge") << 3 << QList<QPoint>{{-1000, 0}} << "PE_POS_H[3]=32400";
    // The lowest top edge allowed is 768 - 32 = 736, so 32768 + 736 = 33504. On the left the limit
    // is 32 - 400 = -368, which gives 32400.
    QTest::newRow("held at the bottom") << 3 << QList<QPoint>{{0, 2000}} << "PE_POS_V[3]=33504";
    // 33008 + 10 and 32848 + 10. The rows above show that a key press raises only the axis it
    // moves, while a drag of the position raises both.
    QTest::newRow("a logo moves too") << 7 << QList<QPoint>{{10, 10}} << "PE_POS_H[7]=33018 PE_POS_V[7]=32858";
    QTest::newRow("the background frame never") << 0 << QList<QPoint>{{10, 10}} << "";
}

void TstCadreLayerGeometry::nudgeMovesTheSelectedLayer()
{
    QFETCH(int, layer);
    QFETCH(QList<QPoint>, presses);
    QFETCH(QString, last);
    CadreLayerGeometry g;
    setUpShow(g);
    g.SetDIM_LAYER(layer);
    QList<CadreDragEvent> events;
    for (const QPoint &d : std::as_const(presses))
        events = g.nudge(d.x(), d.y());
    QCOMPARE(describe(events), last);
}

void TstCadreLayerGeometry::centreBringsALayerBack()
{
    CadreLayerGeometry g;
    setUpShow(g);
    // centre() works on the selected layer, and the result rests on sizes, not on where the layer
    // was: (1024 - 400) / 2 = 312 gives 33080, and (768 - 300) / 2 = 234 gives 33002.
    g.SetDIM_LAYER(4);
    // Wholly off the right of the screen, as the device may hold it.
    g.setValue(4, CadreValue::PE_POS_H, 32768 + ScreenW);
    // 400 x 300 in the middle of 1024 x 768.
    QCOMPARE(describe(g.centre()), QStringLiteral("PE_POS_H[4]=33080 PE_POS_V[4]=33002"));
}

void TstCadreLayerGeometry::captionsOfLayersSharingACentreDoNotMeet()
{
    CadreLayerGeometry g;
    setUpShow(g);
    // Layer 4 centred on layer 3, and 2 on both (full screen over the same middle).
    feed(g, 4, 3, 250, 150, 300, 200);
    feed(g, 2, 1, 0, 0, ScreenW, ScreenH);
    // 312 + 400 / 2 = 512 and 234 + 300 / 2 = 384: this moves layer 3's centre to the middle of
    // the screen, where the full-screen layers 0 and 2 have theirs.
    g.setValue(3, CadreValue::PE_POS_H, 32768 + 312);
    g.setValue(3, CadreValue::PE_POS_V, 32768 + 234);
    // The lambda replaces the measuring of text: a caption is 30 wide and 14 high whatever the
    // layer, so no font is needed. The result is indexed by layer and holds the caption's top left
    // corner, or nothing for a layer that is not drawn.
    const auto places = g.captionPlaces([](int) { return 30; }, 14);
    QVERIFY(!places[5]); // not drawn
    QList<QRect> boxes;
    for (int l : {0, 2, 3, 4, 6, 7}) {
        QVERIFY(places[size_t(l)]);
        const QRect box(*places[size_t(l)], QSize(30, 14));
        for (const QRect &o : std::as_const(boxes))
            QVERIFY2(!box.intersects(o), qPrintable(QStringLiteral("layer %1").arg(l)));
        // Each stays in its own frame.
        const CadreRect r = g.CalculHeightWidhtPixelDePourcentage(l).TabDesignLayer;
        // QRect::bottom() is the last row inside the box, here top + 13, while r.bottom is the
        // first row outside the frame; hence the strict comparison at the bottom only.
        QVERIFY(box.top() >= r.top && box.bottom() < r.bottom);
        boxes << box;
    }
}

void TstCadreLayerGeometry::blinkNeverHidesAHoveredOrHeldLayer_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("held"); // the button went down at the pointer
    QTest::addColumn<bool>("hidden");
    QTest::newRow("selected, pointer elsewhere") << 3 << QPoint(450, 40) << false << true;
    QTest::newRow("selected, pointer over it") << 3 << QPoint(150, 120) << false << false;
    QTest::newRow("selected, pointer over its grip under a pip") << 3 << QPoint(295, 195) << false << false;
    QTest::newRow("selected and dragged off it") << 3 << QPoint(150, 120) << true << false;
    QTest::newRow("not the selected layer") << 4 << QPoint(450, 40) << false << false;
}

void TstCadreLayerGeometry::blinkNeverHidesAHoveredOrHeldLayer()
{
    QFETCH(int, layer);
    QFETCH(QPoint, pointer);
    QFETCH(bool, held);
    QFETCH(bool, hidden);
    CadreLayerGeometry g;
    setUpShow(g);
    g.SetDIM_LAYER(3);
    if (held) {
        g.press(pointer);
        g.hover(QPoint(450, 40)); // the drag has left the layer behind the pointer
    } else {
        g.hover(pointer);
    }
    // The second argument is the blink phase. When it is true the selected layer disappears unless
    // it is hovered or held; when it is false, as in the next check, nothing is hidden.
    QCOMPARE(g.blinkHides(layer, true), hidden);
    QVERIFY(!g.blinkHides(layer, false));
}

void TstCadreLayerGeometry::popupOffersFixedLayersButNeverEmptyOnes()
{
    CadreLayerGeometry g;
    setUpShow(g);
    g.SetSIZEABLE(3, false);
    // Layer 3 cannot be hovered any more, but the menu still lets the operator pick it;
    // the empty layer 5 and the background frame stay out.
    QCOMPARE(g.popupLayers(QPoint(140, 60)), (QList<int>{7, 3, 2}));
    QCOMPARE(g.popupLayers(QPoint(0, 0)), QList<int>{});
    // Layer 4 put wholly beyond the right edge by the device: offered wherever the menu opens.
    g.setValue(4, CadreValue::PE_POS_H, 32768 + ScreenW);
    QVERIFY(g.offScreen(4));
    // Layers off the screen follow those under the pointer, so layer 4 comes after 2 here,
    // although hit layers are listed topmost first.
    QCOMPARE(g.popupLayers(QPoint(140, 60)), (QList<int>{7, 3, 2, 4}));
    QCOMPARE(g.popupLayers(QPoint(0, 0)), QList<int>{4});
}

void TstCadreLayerGeometry::pressSelectsAndCatches_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("unused");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<int>("held");

    QTest::newRow("inside the pip") << 3 << -1 << QPoint(150, 120) << 3 << int(C_CatchPos);
    // A grip of the selected layer wins over a layer drawn above it. Its inside does not, as the
    // row with the point (250, 170) shows.
    QTest::newRow("corner grip, selected below the pip on top")
        << 3 << -1 << QPoint(295, 195) << 3 << int(C_CatchSize_HV);
    QTest::newRow("right grip") << 3 << -1 << QPoint(295, 120) << 3 << int(C_CatchSize_H);
    QTest::newRow("bottom grip") << 3 << -1 << QPoint(150, 195) << 3 << int(C_CatchSize_V);
    QTest::newRow("a logo's corner only moves it") << 7 << -1 << QPoint(159, 70) << 7 << int(C_CatchPos);
    // Layer 2 is out of use here because it would otherwise lie under the point and be taken.
    QTest::newRow("a logo's edge is no grip") << 6 << 2 << QPoint(480, 361) << 6 << int(C_None);
    // The full-screen background is selected after every load: a press on the pip drawn
    // over it takes the pip.
    QTest::newRow("selected background under a pip: the pip is taken")
        << 2 << -1 << QPoint(150, 120) << 3 << int(C_CatchPos);
    QTest::newRow("selected background where it is the topmost stays selected")
        << 2 << -1 << QPoint(50, 300) << 2 << int(C_CatchPos);
    QTest::newRow("selected pip under another pip's inside: the one on top is taken")
        << 3 << -1 << QPoint(250, 170) << 4 << int(C_CatchPos);
    QTest::newRow("selected layer elsewhere: the topmost is taken")
        << 5 << -1 << QPoint(295, 195) << 4 << int(C_CatchPos);
    QTest::newRow("nothing hit: selection stays, nothing caught") << 3 << -1 << QPoint(0, 0) << 3 << int(C_None);
    QTest::newRow("background frame is never caught") << 0 << 2 << QPoint(50, 30) << 0 << int(C_None);
}

void TstCadreLayerGeometry::pressSelectsAndCatches()
{
    QFETCH(int, selected);
    QFETCH(int, unused);
    QFETCH(QPoint, point);
    QFETCH(int, selectedAfter);
    QFETCH(int, held);

    CadreLayerGeometry g;
    setUpShow(g);
    g.SetUSED(unused, false);
    g.SetDIM_LAYER(selected);
    // press() returns true exactly when it changes the selection; pressing the layer already
    // selected, or nothing, gives false.
    QCOMPARE(g.press(point), selected != selectedAfter);
    QCOMPARE(g.DIM_LAYER(), selectedAfter);
    QCOMPARE(int(g.catchState()), held);
}

void TstCadreLayerGeometry::drag_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("unused");
    // A minimum above 0 changes the scale too. At 64 a width of 400 is drawn (400 - 64) / (1024 -
    // 64) x 512 = 179 pixels wide. A drag from 288 to 100 takes off 188 and leaves -9 pixels,
    // which stands for 64 - 9 x 960 / 512 = 47 and is raised to 64.
    QTest::addColumn<int>("sizeHMin");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("events");

    // One canvas pixel is two output pixels. Layer 3 sits at (200, 100), 400 x 300, so at
    // PE_POS 32968, 32868; layer 7 at (240, 80), 80 x 60.
    QTest::newRow("move") << 3 << -1 << 0 << QPoint(150, 120) << QPoint(160, 125)
                          << "PE_POS_H[3]=32988 PE_POS_V[3]=32878";
    QTest::newRow("right grip: width") << 3 << -1 << 0 << QPoint(295, 120) << QPoint(305, 120) << "PE_SIZE_H[3]=420";
    // The bottom edge ends at 191, close to the screen's middle line at 193, but drag() without
    // options does not snap, so the height is exactly 300 - 20.
    QTest::newRow("bottom grip: height") << 3 << -1 << 0 << QPoint(150, 195) << QPoint(150, 185) << "PE_SIZE_V[3]=280";
    QTest::newRow("corner: width then height")
        << 3 << -1 << 0 << QPoint(295, 195) << QPoint(315, 205) << "PE_SIZE_H[3]=440 PE_SIZE_V[3]=320";
    // The press settles which grip is held. The pointer ends near the corner, yet only its 2
    // pixels across count: 400 + 4 = 404.
    QTest::newRow("a width drag through the corner stays a width")
        << 3 << -1 << 0 << QPoint(295, 120) << QPoint(297, 198) << "PE_SIZE_H[3]=404";
    QTest::newRow("logo moves") << 7 << -1 << 0 << QPoint(140, 60) << QPoint(150, 65)
                                << "PE_POS_H[7]=33028 PE_POS_V[7]=32858";
    QTest::newRow("logo taken at its corner moves, never resizes")
        << 7 << -1 << 0 << QPoint(159, 70) << QPoint(169, 70) << "PE_POS_H[7]=33028 PE_POS_V[7]=32848";
    // 16 canvas pixels of the layer stay on the screen: 32 output pixels.
    QTest::newRow("move held with 16 px left on the screen's left")
        << 3 << -1 << 0 << QPoint(150, 120) << QPoint(-400, 120) << "PE_POS_H[3]=32400 PE_POS_V[3]=32868";
    QTest::newRow("move held with 16 px left above the screen's bottom")
        << 3 << -1 << 0 << QPoint(150, 120) << QPoint(150, 900) << "PE_POS_H[3]=32968 PE_POS_V[3]=33504";
    // 1024 - 32 = 992 gives 33760. The other axis has not moved but is still proposed, at its old
    // value.
    QTest::newRow("move held with 16 px left on the screen's right")
        << 3 << -1 << 0 << QPoint(150, 120) << QPoint(900, 120) << "PE_POS_H[3]=33760 PE_POS_V[3]=32868";
    QTest::newRow("move held with 16 px left below the screen's top")
        << 3 << -1 << 0 << QPoint(150, 120) << QPoint(150, -500) << "PE_POS_H[3]=32968 PE_POS_V[3]=32500";
    // The margin is the same for a small layer: 32 - 80 = -48 gives 32720, and 32 - 60 = -28 gives
    // 32740.
    QTest::newRow("a logo keeps 16 px in the top left corner")
        << 7 << -1 << 0 << QPoint(140, 60) << QPoint(-300, -300) << "PE_POS_H[7]=32720 PE_POS_V[7]=32740";
    QTest::newRow("width held at the screen width")
        << 3 << -1 << 0 << QPoint(295, 120) << QPoint(700, 120) << "PE_SIZE_H[3]=1024";
    // With a minimum of 64 the pip is drawn from 112 to 291; 47 is proposed and held.
    QTest::newRow("width held at the owner's minimum")
        << 3 << -1 << 64 << QPoint(288, 120) << QPoint(100, 120) << "PE_SIZE_H[3]=64";
    // 300 - 590 = -290 is dropped, not raised to the minimum of 0, while the width beside it is
    // still proposed.
    QTest::newRow("a negative height is not proposed")
        << 3 << -1 << 0 << QPoint(295, 195) << QPoint(315, -100) << "PE_SIZE_H[3]=440";
    QTest::newRow("the background frame is never dragged") << 0 << 2 << 0 << QPoint(50, 30) << QPoint(60, 40) << "";
    QTest::newRow("a press outside every layer drags nothing")
        << 3 << -1 << 0 << QPoint(0, 0) << QPoint(150, 120) << "";
}

void TstCadreLayerGeometry::drag()
{
    QFETCH(int, selected);
    QFETCH(int, unused);
    QFETCH(int, sizeHMin);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, events);

    CadreLayerGeometry g;
    setUpShow(g);
    g.SetUSED(unused, false);
    // The row's minimum replaces the 0 from setUpShow() before the press, since the frame and so
    // the place of its grip depend on it.
    g.setValue(3, CadreValue::PE_SIZE_HMin, sizeHMin);
    g.SetDIM_LAYER(selected);
    g.press(from);
    QCOMPARE(describe(g.drag(to)), events);
}

void TstCadreLayerGeometry::dragOptions_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<bool>("snap");
    QTest::addColumn<bool>("oneAxis");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("guideX"); // -1: none
    QTest::addColumn<int>("guideY");

    // Layer 3 is taken at (150, 120), 50 and 69 canvas pixels inside its frame
    // (100, 51, 300, 201); the screen is (0, 1, 512, 385), layer 4's top is at 151.
    QTest::newRow("left edge 5 px from the screen's snaps onto it")
        << QPoint(150, 120) << true << false << QPoint(55, 125) << "PE_POS_H[3]=32768 PE_POS_V[3]=32878" << 0 << -1;
    QTest::newRow("Alt: the same move goes where the pointer is")
        << QPoint(150, 120) << false << false << QPoint(55, 125) << "PE_POS_H[3]=32778 PE_POS_V[3]=32878" << -1 << -1;
    // The left edge comes to 11 and the centre to 111, which is 9 short of logo 7's left edge at
    // 120. Both are beyond the reach of 8 pixels; the centre snaps in the same way as an edge.
    QTest::newRow("11 px from the screen's edge, 9 from a logo's: no snap")
        << QPoint(150, 120) << true << false << QPoint(61, 125) << "PE_POS_H[3]=32790 PE_POS_V[3]=32878" << -1 << -1;
    // 20 across against 6 down: the larger movement picks the axis. The held one is proposed at
    // its old value.
    QTest::newRow("Shift: a mostly horizontal move keeps its height")
        << QPoint(150, 120) << false << true << QPoint(170, 126) << "PE_POS_H[3]=33008 PE_POS_V[3]=32868" << -1 << -1;
    QTest::newRow("Shift: a mostly vertical move keeps its place across")
        << QPoint(150, 120) << false << true << QPoint(156, 150) << "PE_POS_H[3]=32968 PE_POS_V[3]=32928" << -1 << -1;
    // The centre, 156, lands on layer 4's top; across nothing snaps, as it is held.
    QTest::newRow("Shift and snapping: the free axis snaps onto another layer")
        << QPoint(150, 120) << true << true << QPoint(160, 150) << "PE_POS_H[3]=32968 PE_POS_V[3]=32918" << -1 << 151;

    // Resizes move only the far edges, taken 5 px inside the right edge (300) and 6 px
    // inside the bottom one (201); a size is two output pixels per canvas pixel from the
    // near edge (100, 51). Layer 4's right is at 400, its bottom at 301.
    QTest::newRow("width: the right edge 4 px from another layer's snaps onto it")
        << QPoint(295, 120) << true << false << QPoint(391, 120) << "PE_SIZE_H[3]=600" << 400 << -1;
    QTest::newRow("Alt: the same width goes where the pointer is")
        << QPoint(295, 120) << false << false << QPoint(391, 120) << "PE_SIZE_H[3]=592" << -1 << -1;
    QTest::newRow("width with every edge more than 8 px away: no snap")
        << QPoint(295, 120) << true << false << QPoint(325, 120) << "PE_SIZE_H[3]=460" << -1 << -1;
    QTest::newRow("height: the bottom edge snaps onto another layer's")
        << QPoint(150, 195) << true << false << QPoint(150, 290) << "PE_SIZE_V[3]=500" << -1 << 301;
    QTest::newRow("corner: both far edges snap, each apart")
        << QPoint(295, 195) << true << false << QPoint(390, 297) << "PE_SIZE_H[3]=600 PE_SIZE_V[3]=500" << 400 << 301;
    QTest::newRow("Shift: a mostly horizontal corner keeps its height")
        << QPoint(295, 195) << false << true << QPoint(335, 200) << "PE_SIZE_H[3]=480 PE_SIZE_V[3]=300" << -1 << -1;
    // 5 across against 95 down holds the width at 400. The bottom edge comes to 296 and snaps to
    // 301, so the height is (301 - 51) x 2 = 500.
    QTest::newRow("Shift and snapping: a mostly vertical corner snaps its bottom, keeps its width")
        << QPoint(295, 195) << true << true << QPoint(300, 290) << "PE_SIZE_H[3]=400 PE_SIZE_V[3]=500" << -1 << 301;
    // A width grip has one axis already: Shift must not hold it because the pointer strays.
    QTest::newRow("Shift on a width grip still follows the pointer across")
        << QPoint(295, 120) << false << true << QPoint(305, 200) << "PE_SIZE_H[3]=420" << -1 << -1;
}

void TstCadreLayerGeometry::dragOptions()
{
    QFETCH(QPoint, from);
    QFETCH(bool, snap);
    QFETCH(bool, oneAxis);
    QFETCH(QPoint, to);
    QFETCH(QString, events);
    QFETCH(int, guideX);
    QFETCH(int, guideY);

    CadreLayerGeometry g;
    setUpShow(g);
    g.SetDIM_LAYER(3);
    g.press(from);
    const CadreLayerGeometry::DragResult d = g.drag(to, {.snap = snap, .oneAxis = oneAxis});
    QCOMPARE(describe(d.events), events);
    // -1 can stand for no guide, but 0 could not: it is a real place, the screen's left edge.
    QCOMPARE(d.guideX.value_or(-1), guideX);
    QCOMPARE(d.guideY.value_or(-1), guideY);
}

void TstCadreLayerGeometry::releaseEndsTheDrag()
{
    CadreLayerGeometry g;
    setUpShow(g);
    g.SetDIM_LAYER(3);
    g.press(QPoint(150, 120));
    // Without this first drag the empty result after the release would prove nothing, as the press
    // might have caught nothing.
    QVERIFY(!g.drag(QPoint(160, 120)).isEmpty());
    g.release();
    QCOMPARE(g.catchState(), C_None);
    QVERIFY(g.drag(QPoint(170, 120)).isEmpty());
}

void TstCadreLayerGeometry::zeroDrawingSizeRaisesNothing_data()
{
    QTest::addColumn<int>("clientW");
    QTest::addColumn<int>("clientH");
    QTest::addColumn<int>("screenH");
    QTest::addColumn<int>("screenV");

    QTest::newRow("no screen width yet") << 514 << 386 << 0 << 768;
    QTest::newRow("canvas two pixels wide") << 2 << 386 << 1024 << 768;
    QTest::newRow("canvas one pixel high") << 514 << 1 << 1024 << 768;
    // 512 x 1 / 65535 rounds to 0 pixels of height, although neither screen dimension is 0.
    QTest::newRow("screen too wide for one pixel of height") << 514 << 386 << 65535 << 1;
}

void TstCadreLayerGeometry::zeroDrawingSizeRaisesNothing()
{
    QFETCH(int, clientW);
    QFETCH(int, clientH);
    QFETCH(int, screenH);
    QFETCH(int, screenV);

    CadreLayerGeometry g;
    setUpShow(g);
    g.setClientSize(clientW, clientH);
    g.SetOSCREEN_UTIL_H(screenH);
    g.SetOSCREEN_UTIL_V(screenV);
    QVERIFY(g.drawingAreaEmpty());

    // Frames collapse to lines, but their grips can still be taken: press everywhere and
    // drag, and make sure something was caught, so that "nothing raised" means something.
    int caught = 0;
    // Layers 0 and 5 are left out because a press does not catch them.
    for (int layer : {2, 3, 4, 6, 7}) {
        // The grid reaches 12 pixels beyond the canvas, as grips can lie outside it, and steps by
        // 3 so that it does not jump over them.
        for (int x = -12; x <= clientW + 12; x += 3) {
            for (int y = -12; y <= clientH + 12; y += 3) {
                g.SetDIM_LAYER(layer);
                g.press(QPoint(x, y));
                if (g.catchState() != C_None)
                    ++caught;
                QCOMPARE(describe(g.drag(QPoint(x + 7, y + 5))), QString());
                g.release();
            }
        }
    }
    QVERIFY(caught > 0);
}

void TstCadreLayerGeometry::sourceText_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("text");

    QTest::newRow("input 8") << 8 << "8";
    // 9 and 10 become DVI 1 and 2 (input - 8), and 11 to 14 become SDI 1 to 4 (input - 10). The
    // rows on either side, 8 and 15, stay plain numbers.
    QTest::newRow("DVI 1") << 9 << "DVI 1";
    QTest::newRow("DVI 2") << 10 << "DVI 2";
    QTest::newRow("SDI 1") << 11 << "SDI 1";
    QTest::newRow("SDI 4") << 14 << "SDI 4";
    QTest::newRow("beyond the inputs") << 15 << "15";
}

void TstCadreLayerGeometry::sourceText()
{
    QFETCH(int, input);
    QFETCH(QString, text);
    CadreLayerGeometry g;
    g.SetPE_INPUT(4, input);
    QCOMPARE(g.layer(4).TabDynamicText, text);
}

void TstCadreLayerGeometry::textsNameTheLayersTopmostFirst()
{
    CadreLayerGeometry g;
    setUpShow(g);
    // Input 12 reads SDI 2 and follows the layer's letter without a space, hence Layer DSDI 2
    // beside Layer C2.
    g.SetPE_INPUT(4, 12);
    const QList<int> layers = g.hover(QPoint(295, 195)).layers;
    QCOMPARE(g.hint(layers), QStringLiteral("Layer DSDI 2\nLayer C2\nLayer B1"));
    QCOMPARE(g.runningText(QStringLiteral("MAIN/OUT1"), layers),
             QStringLiteral("MAIN/OUT1:Layer DSDI 2, Layer C2, Layer B1."));
}

// The geometry needs no window system, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TstCadreLayerGeometry)
#include "tst_cadrelayergeometry.moc"
