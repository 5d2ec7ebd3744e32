#pragma once

#include <QList>
#include <QPolygon>
#include <QRect>
#include <QString>

// Per item, which of its boxes is left out: none, the left one, the right one or both.
enum TCoterUnVisibleOnlyIndexVisible { _None, _Choice_for_Left, _Choice_for_Right, _Choice_For_All };

// What the double item list computes without a window: its heights, the one step of opening
// or closing, where each row, box and text sits, and what lies under the mouse.
namespace DoubleItemsLogic {

constexpr int TopLigne = 14;
constexpr int RowHeight = 10;
constexpr int RowGap = 2;
// Kept between the control and the bottom of its owner (under the status bar) while it
// stands open, so that it grows upwards and never leaves the window.
constexpr int BottomMargin = 28;

// Client height that shows rows rows under the title.
int wantedHeight(int rows);
// Rows of the collapsed control: one when both sides chose the same item.
int collapsedRows(int left, int right);

struct TGeometry
{
    int top = 0;
    int height = 0;
    bool operator==(const TGeometry &) const = default;
};

// The lowest bottom an open control may have inside an owner ownerHeight high.
int bottomLimit(int ownerHeight, int statusBarHeight);

// One step of opening or closing towards wanted, a tenth of the height at a time. Opening
// lifts the control when its bottom would pass bottom; closing lets it down again, but never
// below originalTop, where it stood before it opened. The step that changes nothing ends the
// movement.
TGeometry animationStep(TGeometry now, int wanted, bool collapsed, int originalTop, int bottom);

struct TItem
{
    QString Str;
    bool Enabled = true;
    bool Visibled = true;
    TCoterUnVisibleOnlyIndexVisible Coter = _None;
};

struct TRow
{
    int item = -1;
    bool enabled = true;
    QRect RectA; // left box
    QRect RectB; // right box
    bool drawA = true;
    bool drawB = true;
    QRect RectStr; // the text with two pixels on each side
    QPoint textAt; // top left of the text
};

// The rows shown, top to bottom: every visible item when open, only the chosen ones when
// collapsed. textWidths holds the width of each item's text in the control's font.
QList<TRow> rowLayout(const QList<TItem> &items, const QList<int> &textWidths, int width, bool collapsed, int left,
                      int right);

// The bottom of the last row, or the title's when no row is shown.
int rowsBottom(const QList<TRow> &rows);

enum TPart { PartNone, PartLeft, PartRight, PartCentre };
struct THit
{
    TPart part = PartNone;
    int item = -1;
    bool inText = false;
    bool operator==(const THit &) const = default;
};

// A press on a drawn box of an enabled row chooses it for that box's side.
THit pressAt(const QList<TRow> &rows, QPoint p);
// What the mouse hovers: a drawn box of an enabled row, or else the row itself (the centre)
// when every row can be chosen from, that is open, or collapsed on one shared choice.
THit hoverAt(const QList<TRow> &rows, QPoint p, bool collapsed, bool sharedChoice);

// The tick drawn in a chosen box whose top left corner is at corner.
QPolygon tick(QPoint corner);

} // namespace DoubleItemsLogic
