/*
 * Checks a square editor whose curve is set by two draggable points, first its conversions between
 * units and pixels, then the control itself. The tables fix the conversions with literal numbers,
 * and the drag cases then use those functions to work out what they expect. Mouse events are sent
 * straight to a control from makeCurve(), and Events gathers its four signals into one list so
 * that their order can be compared. The rule behind most drag cases is that a drag only reports
 * proposed values: the points themselves change through the setters.
 */
#include "Merak_Softedge.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace MerakSoftedgeLogic;

namespace {

// Delivers straight to the widget, so a position outside it still arrives, as it does for a real
// drag while the widget holds the mouse. held is the state after the event, which is why a release
// passes no button.
void send(QWidget *w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, p, w->mapToGlobal(p), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A move with the left button held, which QTest::mouseMove cannot send.
void dragTo(QWidget *w, QPoint p)
{
    send(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
}

// The four events of a control, in the order they came, as (point, coordinate, value, moving).
struct Events
{
    std::vector<TPointEvent> got;

    // The connected lambdas keep this, so an Events must stay at its address, and the control must
    // send nothing more once it is gone.
    explicit Events(TMerak_Softedge &c)
    {
        const auto record = [this](int point, TCoordinate coordinate) {
            return [this, point, coordinate](int value, bool moving) {
                got.push_back({point, coordinate, value, moving});
            };
        };
        QObject::connect(&c, &TMerak_Softedge::OnValueOfX1change, &c, record(1, cX));
        QObject::connect(&c, &TMerak_Softedge::OnValueOfY1change, &c, record(1, cY));
        QObject::connect(&c, &TMerak_Softedge::OnValueOfX2change, &c, record(2, cX));
        QObject::connect(&c, &TMerak_Softedge::OnValueOfY2change, &c, record(2, cY));
    }
    // Hands the list over and leaves it empty, so the next comparison sees only what came since.
    std::vector<TPointEvent> take() { return std::exchange(got, {}); }
    // Keeps only the events that end a drag and, unlike take(), leaves the list as it is.
    std::vector<TPointEvent> finals() const
    {
        std::vector<TPointEvent> f;
        for (const TPointEvent &e : got)
            if (!e.moving)
                f.push_back(e);
        return f;
    }
};

// The designed control, with the default curve's points: 1 at (26, 129), 2 at (128, 232).
std::unique_ptr<TMerak_Softedge> makeCurve()
{
    auto c = std::make_unique<TMerak_Softedge>();
    // The control has no parent or layout to size it, and each 285 in the cases rests on this
    // size.
    c->resize(TMerak_Softedge::DesignSize, TMerak_Softedge::DesignSize);
    c->SetX1(26);
    c->SetY1(129);
    c->SetX2(128);
    c->SetY2(232);
    return c;
}

} // namespace

Q_DECLARE_METATYPE(TPointEvent)

class TstMerakSoftedge : public QObject
{
    Q_OBJECT
private slots:
    void unitsToPixels_data();
    void unitsToPixels();
    void pixelsToUnits_data();
    void pixelsToUnits();
    void handleHit_data();
    void handleHit();
    void dragReportsChangesThenFinalOnRelease_data();
    void dragReportsChangesThenFinalOnRelease();
    void dragKeepsItsPoint();
    void pointMovedByOwnerIsDraggedFromThere();
    void pressOffTheHandlesMovesNothing();
    void settingPointsRaisesNothing();
    void paintsSquareCurveAndHandles();
};

// The width stands for 305 units, from -50 to 255, and the height for 0 to 305 with 305 at the
// top. So x is (units + 50) x length / 305 and y is (305 - units) x length / 305, each rounded.
void TstMerakSoftedge::unitsToPixels_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("pixel");

    QTest::newRow("x -50 at the left edge") << true << -50 << 285 << 0;
    QTest::newRow("x 0 at the square's left") << true << 0 << 285 << 47;
    QTest::newRow("x 255 at the right edge") << true << 255 << 285 << 285;
    // (26 + 50) x 285 / 305 = 71.02.
    QTest::newRow("x 26 (default point 1)") << true << 26 << 285 << 71;
    // On 305 pixels a unit is exactly one pixel, so 0 lies 50 from the left.
    QTest::newRow("x 0 on 305 pixels") << true << 0 << 305 << 50;
    QTest::newRow("y 305 at the top") << false << 305 << 285 << 0;
    QTest::newRow("y 255 at the square's top") << false << 255 << 285 << 47;
    QTest::newRow("y 0 at the bottom") << false << 0 << 285 << 285;
    // (305 - 129) x 285 / 305 = 164.46.
    QTest::newRow("y 129 (default point 1)") << false << 129 << 285 << 164;
    // The conversion sets no limits: 305 - 400 = -95 lies above the control.
    QTest::newRow("y beyond the top") << false << 400 << 305 << -95;
}

void TstMerakSoftedge::unitsToPixels()
{
    QFETCH(bool, horizontal);
    QFETCH(int, units);
    QFETCH(int, length);
    QFETCH(int, pixel);
    QCOMPARE(horizontal ? pixelOfX(units, length) : pixelOfY(units, length), pixel);
}

// The way back from a mouse position. At 285 pixels there are fewer positions than units, so some
// values cannot be reached by dragging, and a value converted to a pixel and back may differ.
void TstMerakSoftedge::pixelsToUnits_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("units");

    QTest::newRow("left edge") << true << 0 << 285 << -50;
    // 47 x 305 / 285 - 50 = 0.3, so the square's left edge reads as 0 again.
    QTest::newRow("x pixel 47") << true << 47 << 285 << 0;
    QTest::newRow("right edge") << true << 285 << 285 << 255;
    // 1 / 2 x 305 - 50 = 102.5: the half goes to the even neighbour.
    QTest::newRow("x half down to even") << true << 1 << 2 << 102;
    // 3 / 4 x 305 - 50 = 178.75.
    QTest::newRow("x three quarters") << true << 3 << 4 << 179;
    QTest::newRow("top edge") << false << 0 << 285 << 305;
    QTest::newRow("y pixel 47") << false << 47 << 285 << 255;
    QTest::newRow("bottom edge") << false << 285 << 285 << 0;
    // 305 - 305 / 2 = 152.5.
    QTest::newRow("y half down to even") << false << 1 << 2 << 152;
    // A length of 0 gives the range's lower end instead of a division by zero.
    QTest::newRow("no width") << true << 10 << 0 << -50;
}

void TstMerakSoftedge::pixelsToUnits()
{
    QFETCH(bool, horizontal);
    QFETCH(int, pixel);
    QFETCH(int, length);
    QFETCH(int, units);
    QCOMPARE(horizontal ? xOfPixel(pixel, length) : yOfPixel(pixel, length), units);
}

// A handle reaches 7 pixels from its point each way, both ends included: 93 to 107 around 100. The
// corners count, so it is a square and not a circle.
void TstMerakSoftedge::handleHit_data()
{
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<bool>("on");

    QTest::newRow("centre") << QPoint(100, 100) << true;
    QTest::newRow("top-left corner") << QPoint(93, 93) << true;
    QTest::newRow("bottom-right corner") << QPoint(107, 107) << true;
    QTest::newRow("one left of it") << QPoint(92, 100) << false;
    QTest::newRow("one below it") << QPoint(100, 108) << false;
    QTest::newRow("one right, one up") << QPoint(108, 92) << false;
}

void TstMerakSoftedge::handleHit()
{
    QFETCH(QPoint, mouse);
    QFETCH(bool, on);
    QCOMPARE(onHandle(mouse, QPoint(100, 100)), on);
}

void TstMerakSoftedge::dragReportsChangesThenFinalOnRelease_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("releasedAt");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("inside") << QPoint(140, 100) << QPoint(140, 100) << xOfPixel(140, 285) << yOfPixel(100, 285);
    // The values expected are those of the last move: where the button is let go does not matter,
    // only that it is.
    QTest::newRow("released outside") << QPoint(140, 100) << QPoint(400, -30) << xOfPixel(140, 285)
                                      << yOfPixel(100, 285);
    QTest::newRow("past the top left") << QPoint(-100, -100) << QPoint(-100, -100) << -50 << 305;
    QTest::newRow("past the bottom right") << QPoint(1000, 1000) << QPoint(1000, 1000) << 255 << 0;
    // Each axis is limited on its own, so y still follows the mouse while x is held at its end.
    QTest::newRow("past the left, inside vertically") << QPoint(-5, 150) << QPoint(-5, 150) << -50
                                                      << yOfPixel(150, 285);
}

void TstMerakSoftedge::dragReportsChangesThenFinalOnRelease()
{
    QFETCH(QPoint, to);
    QFETCH(QPoint, releasedAt);
    QFETCH(int, x);
    QFETCH(int, y);
    auto c = makeCurve();
    Events events(*c);
    QSignalSpy x1(c.get(), &TMerak_Softedge::OnValueOfX1change);
    const QPoint start = c->PointPixel(1);
    QTest::mousePress(c.get(), Qt::LeftButton, {}, start);
    dragTo(c.get(), to);
    // The control proposes; the point stays where the owner put it.
    QCOMPARE(c->X1(), 26);
    // A single move reports x before y, both marked as moving. For the first row, pixel (140, 100)
    // gives 140 x 305 / 285 - 50 = 99.8, so 100, and 305 - 100 x 305 / 285 = 198.
    QCOMPARE(events.take(), (std::vector<TPointEvent>{{1, cX, x, true}, {1, cY, y, true}}));
    // ValueOfX1() is what the drag proposes, while X1() above is what the owner last set.
    QCOMPARE(c->ValueOfX1(), x);
    QCOMPARE(c->ValueOfY1(), y);

    send(c.get(), QEvent::MouseButtonRelease, releasedAt, Qt::LeftButton, Qt::NoButton);
    // The release repeats the last values once with moving off, which tells the owner that the
    // edit is over.
    QCOMPARE(events.take(), (std::vector<TPointEvent>{{1, cX, x, false}, {1, cY, y, false}}));
    // Moves after the release, with or without the button, end nothing more.
    QTest::mouseMove(c.get(), QPoint(20, 20));
    dragTo(c.get(), QPoint(30, 30));
    QCOMPARE(events.take(), std::vector<TPointEvent>{});
    // One moving and one final event; the stray moves after the release added none.
    QCOMPARE(x1.count(), 2);
}

void TstMerakSoftedge::dragKeepsItsPoint()
{
    auto c = makeCurve();
    Events events(*c);
    const QPoint one = c->PointPixel(1);
    const QPoint two = c->PointPixel(2);
    QTest::mousePress(c.get(), Qt::LeftButton, {}, one);
    // The press picks the point for the whole drag, so crossing the handle of point 2 must not
    // switch to it.
    dragTo(c.get(), two);
    dragTo(c.get(), two + QPoint(20, 0));
    send(c.get(), QEvent::MouseButtonRelease, two + QPoint(20, 0), Qt::LeftButton, Qt::NoButton);
    for (const TPointEvent &e : events.got)
        QCOMPARE(e.point, 1);
    QCOMPARE(events.finals(), (std::vector<TPointEvent>{{1, cX, xOfPixel(two.x() + 20, 285), false},
                                                        {1, cY, yOfPixel(two.y(), 285), false}}));

    // Point 2 lies under both handles now; a press there that starts on point 2 takes point 2.
    events.take();
    QTest::mousePress(c.get(), Qt::LeftButton, {}, two);
    dragTo(c.get(), two + QPoint(0, 10));
    QVERIFY(!events.got.empty());
    for (const TPointEvent &e : events.got)
        QCOMPARE(e.point, 2);
}

void TstMerakSoftedge::pointMovedByOwnerIsDraggedFromThere()
{
    auto c = makeCurve();
    Events events(*c);
    // A first drag leaves x at 100.
    QTest::mousePress(c.get(), Qt::LeftButton, {}, c->PointPixel(1));
    // x 100 lies at pixel 150 x 285 / 305 = 140, and that pixel reads back as 100, so this value
    // survives the way there and back.
    dragTo(c.get(), QPoint(pixelOfX(100, 285), c->PointPixel(1).y()));
    send(c.get(), QEvent::MouseButtonRelease, QPoint(pixelOfX(100, 285), c->PointPixel(1).y()), Qt::LeftButton,
         Qt::NoButton);
    QCOMPARE(c->ValueOfX1(), 100);
    events.take();
    // The device puts the point back at 26; dragging it to x 100 again is a change.
    QTest::mousePress(c.get(), Qt::LeftButton, {}, c->PointPixel(1));
    dragTo(c.get(), QPoint(pixelOfX(100, 285), c->PointPixel(1).y()));
    // The change is measured from the owner's 26, not from the 100 the first drag ended with, or
    // no event would come. The pixel of y still reads as 129, so y reports nothing.
    QCOMPARE(events.take(), (std::vector<TPointEvent>{{1, cX, 100, true}}));
}

void TstMerakSoftedge::pressOffTheHandlesMovesNothing()
{
    auto c = makeCurve();
    Events events(*c);
    // Eight pixels is the first distance outside a handle, which reaches seven.
    const QPoint beside = c->PointPixel(1) + QPoint(8, 0);
    QTest::mousePress(c.get(), Qt::LeftButton, {}, beside);
    // A drag that began beside the handles must not pick up a point it passes over.
    dragTo(c.get(), c->PointPixel(2));
    dragTo(c.get(), QPoint(10, 10));
    send(c.get(), QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(events.got, std::vector<TPointEvent>{});
    // A click on a handle without a move is no edit either.
    QTest::mouseClick(c.get(), Qt::LeftButton, {}, c->PointPixel(2));
    // Without a move there is not even a final event, so an owner never hears of an edit that
    // changed nothing.
    QCOMPARE(events.got, std::vector<TPointEvent>{});
}

// Setters are silent, so an owner can write values back, even at the ends of the range, without
// hearing them as edits.
void TstMerakSoftedge::settingPointsRaisesNothing()
{
    auto c = makeCurve();
    Events events(*c);
    c->SetX1(-50);
    c->SetY2(305);
    QCOMPARE(events.got, std::vector<TPointEvent>{});
    QCOMPARE(c->PointPixel(1), QPoint(0, pixelOfY(129, 285)));
    QCOMPARE(c->PointPixel(2), QPoint(pixelOfX(128, 285), 0));
}

void TstMerakSoftedge::paintsSquareCurveAndHandles()
{
    auto c = makeCurve();
    const QImage image = c->grab().toImage();
    const QPoint corner = squareCorner(c->size());
    // The same 47 as the rows for x 0 and y 255: the square runs from there to the right and
    // bottom edges.
    QCOMPARE(corner, QPoint(47, 47));
    // The margins keep the background, the blending square is white.
    QCOMPARE(image.pixel(20, 150), QColor::fromRgb(TMerak_Softedge::BackgroundColor).rgb());
    QCOMPARE(image.pixel(150, 20), QColor::fromRgb(TMerak_Softedge::BackgroundColor).rgb());
    QCOMPARE(image.pixel(250, 150), qRgb(255, 255, 255));
    // The square's edges run up and left from its corner in silver.
    QCOMPARE(image.pixel(47, 10), qRgb(192, 192, 192));
    QCOMPARE(image.pixel(10, 47), qRgb(192, 192, 192));
    // A red handle around each point.
    for (int point : {1, 2}) {
        const QPoint p = c->PointPixel(point);
        // Seven left of the point is the outermost column that still counts as a hit, so the drawn
        // handle shows where it can be grabbed.
        QCOMPARE(image.pixel(p.x() - 7, p.y()), qRgb(255, 0, 0));
    }
    // The curve passes through the middle of the square's diagonal area: some dark pixel on
    // the column half-way across.
    bool dark = false;
    for (int y = 47; y < 285 && !dark; ++y)
        dark = qGray(image.pixel(166, y)) < 100;
    QVERIFY(dark);
}

QTEST_MAIN(TstMerakSoftedge)
#include "tst_merak_softedge.moc"
