/*
 * Draws the balance control: the percentage handed over by the base class picks the marker's place
 * and the colours of the two fades.
 */
#include "AudioBalance.h"

#include <QPainter>

using namespace AudioControlsLogic;

TAudioBalance::TAudioBalance(QWidget *owner)
    : AudioControlBase(owner, &balanceColumnTop)
{
}

void TAudioBalance::SetColorAskLeft(const QColor &c)
{
    FColorAskLeft = c.toRgb();
    update();
}

void TAudioBalance::SetColorAskRight(const QColor &c)
{
    FColorAskRight = c.toRgb();
    update();
}

void TAudioBalance::paintPosition(QPainter &painter, int percent) const
{
    const int x = markerX(percent);
    const int markerBottom = balanceColumnTop(percent);
    painter.setPen(Qt::black);
    // At 50 % the marker runs from y 19 to 50 at x 118; up to 2 % and from 98 % it has no height.
    if (markerBottom > MarkerTop)
        painter.drawLine(x, MarkerTop, x, markerBottom - 1);
    paintColumns(painter, balanceColumnColors(percent, FColorAskLeft, FColorAskRight));
}
