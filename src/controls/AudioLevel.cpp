/*
 * Draws the level fader by handing the base class one colour per column, ramped towards ColorAsk
 * for the percentage.
 */
#include "AudioLevel.h"

TAudioLevel::TAudioLevel(QWidget *owner)
    : AudioControlBase(owner, &AudioControlsLogic::levelColumnTop)
{
}

void TAudioLevel::SetColorAsk(const QColor &c)
{
    FColorAsk = c.toRgb();
    update();
}

void TAudioLevel::paintPosition(QPainter &painter, int percent) const
{
    paintColumns(painter, AudioControlsLogic::levelColumnColors(percent, FColorAsk));
}
