/*
 * Paints the curve from two stored points and turns mouse input into signals. Press, move and
 * release go to FDrag, and the events that move and release return are emitted one by one by
 * raiseEvents. The mouse path never writes FPoint1 or FPoint2, so a handle stays put until a
 * setter is called, which also schedules the repaint.
 */
#include "Merak_Softedge.h"

#include "AccessibleControls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace MerakSoftedgeLogic;

TMerak_Softedge::TMerak_Softedge(QWidget *parent)
    : QWidget(parent)
{
    AccessibleControls::ensureInstalled();
    // Moves without a button change the cursor over a handle.
    setMouseTracking(true);
    // Qt no longer erases the background before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(tr("Blending curve: drag point 1 or 2"));
    setAccessibleName(tr("Blending curve"));
}

void TMerak_Softedge::SetX1(int x)
{
    setPoint(FPoint1, {x, FPoint1.y});
}

void TMerak_Softedge::SetY1(int y)
{
    setPoint(FPoint1, {FPoint1.x, y});
}

void TMerak_Softedge::SetX2(int x)
{
    setPoint(FPoint2, {x, FPoint2.y});
}

void TMerak_Softedge::SetY2(int y)
{
    setPoint(FPoint2, {FPoint2.x, y});
}

void TMerak_Softedge::setPoint(TUnits &point, TUnits value)
{
    // Setting the same value again costs no repaint. Nothing is clamped here: a value outside the
    // curve's range is stored and drawn where it falls.
    if (point == value)
        return;
    point = value;
    update();
}

QPoint TMerak_Softedge::PointPixel(int point) const
{
    return pixelOf(point == 1 ? FPoint1 : FPoint2, size());
}

void TMerak_Softedge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor silver(192, 192, 192);
    const QPoint corner = squareCorner(size());
    p.fillRect(rect(), QColor::fromRgb(BackgroundColor));
    p.setPen(silver);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // At 285 by 285 pixels the corner is (47, 47), since 50 * 285 / 305 is 46.7. Filling after the
    // frame covers the frame's right and bottom edges within the square.
    p.fillRect(QRect(corner, QPoint(width(), height())), Qt::white);
    p.drawLine(corner, QPoint(corner.x(), 0));
    p.drawLine(corner, QPoint(0, corner.y()));

    const QPoint one = PointPixel(1);
    const QPoint two = PointPixel(2);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath curve(curveStart(size()));
    curve.cubicTo(one, two, curveEnd(size()));
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.setRenderHint(QPainter::Antialiasing, false);

    p.setPen(Qt::red);
    const int reach = HandleReach;
    for (const auto &[pixel, label] : {std::pair{one, QStringLiteral("1")}, std::pair{two, QStringLiteral("2")}}) {
        p.drawRoundedRect(QRect(pixel.x() - reach, pixel.y() - reach, 2 * reach, 2 * reach), 2, 2);
        p.drawText(QRect(pixel.x() - 3, pixel.y() - 6, 2 * reach, 2 * reach), Qt::AlignLeft | Qt::AlignTop, label);
    }
}

void TMerak_Softedge::mousePressEvent(QMouseEvent *event)
{
    // Only notes which handles were hit. The drag starts with the first move while the left button
    // is held, so a click without a move raises nothing on release.
    FDrag.press(event->position().toPoint(), size(), FPoint1, FPoint2);
}

void TMerak_Softedge::mouseMoveEvent(QMouseEvent *event)
{
    const std::vector<TPointEvent> events = FDrag.move(event->position().toPoint(), size(), FPoint1, FPoint2,
                                                       event->buttons().testFlag(Qt::LeftButton));
    if (FDrag.overHandle())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // FDrag is up to date before the first signal goes out, so a slot may set the points; the next
    // move then tests the handles at their new places.
    raiseEvents(events);
}

void TMerak_Softedge::mouseReleaseEvent(QMouseEvent *event)
{
    // The final values go out where the button comes up, inside the control or not: waiting
    // for a later move inside it would lose the edit of a release outside.
    if (event->button() == Qt::LeftButton)
        raiseEvents(FDrag.release());
}

// Goes around FDrag, so the ValueOf properties keep the last drag's coordinates. An x of 300 goes
// out as 255, and a point other than 2 counts as 1.
void TMerak_Softedge::ProposeCoordinate(int point, bool x, int value)
{
    const int v = x ? std::clamp(value, XMin, XMax) : std::clamp(value, YMin, YMax);
    raiseEvents({TPointEvent{point == 2 ? 2 : 1, x ? cX : cY, v, false}});
}

void TMerak_Softedge::raiseEvents(const std::vector<TPointEvent> &events)
{
    for (const TPointEvent &e : events) {
        if (e.point == 1 && e.coordinate == cX)
            emit OnValueOfX1change(e.value, e.moving);
        else if (e.point == 1)
            emit OnValueOfY1change(e.value, e.moving);
        else if (e.coordinate == cX)
            emit OnValueOfX2change(e.value, e.moving);
        else
            emit OnValueOfY2change(e.value, e.moving);
    }
}
