#pragma once

#include <QColor>
#include <QList>
#include <QPoint>

// The zone of a level or balance control under the mouse.
enum TReturnZone { Wr_Empty, Wr_ArrowLeft, Wr_Centre, Wr_ArrowRight };

// What the level and balance controls compute without a window: the zones of their
// 237 x 55 picture, the position a press in the bar area stands for, and the colour of each
// bar column for a position. Both controls share the picture's geometry, so a column sits at
// the same x in either.
namespace AudioControlsLogic {

constexpr int Width = 237;
constexpr int Height = 55;
constexpr int ColumnCount = 99;
// Columns are drawn from their top down to this line, which is left to the picture's frame.
constexpr int ColumnBottom = 52;
// The marker starts under the caption strip, just inside the bar area.
constexpr int MarkerTop = 19;

// The first zone whose inclusive rectangle holds p: left arrow, bar area, right arrow.
TReturnZone zoneAt(QPoint p);

// The position a press at x in the bar area stands for, clamped to min..max: x 20 is min and
// x 217 is max, the bar's first and last pixels.
int positionFromX(int x, int min, int max);

// The drawn fill in per cent of the range. An empty or upside-down range draws 0 %, so that
// a control whose limits are not set yet still paints.
int percentOf(int position, int min, int max);

// x and top y of column i; 99 and 100 stand past the last column, where a full balance puts
// its marker.
int columnX(int i);
int levelColumnTop(int i);
int balanceColumnTop(int i);

// The balance marker's x for a fill of p per cent.
int markerX(int percent);

// Column colours for a fill: the level ramps from black to full up to the fill and is white
// beyond it; the balance fades from white to left towards the marker, is black just left of
// it and fades from right back to white.
QList<QColor> levelColumnColors(int percent, const QColor &full);
QList<QColor> balanceColumnColors(int percent, const QColor &left, const QColor &right);

} // namespace AudioControlsLogic
