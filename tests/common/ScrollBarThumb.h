#pragma once

// Where a scroll bar's thumb is drawn, for a test that takes it with the mouse as an
// operator would.

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

inline QPoint ScrollBarThumbCentre(const QScrollBar *bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
}
