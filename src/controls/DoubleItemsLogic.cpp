/*
 * Does the list's arithmetic and keeps no state between calls. rowLayout() builds the rows;
 * pressAt() and hoverAt() test points against those same rectangles, and rowsBottom() measures
 * them. Row positions and wantedHeight() both build on TopLigne, RowHeight and RowGap, so their
 * formulas have to change together.
 */
#include "DoubleItemsLogic.h"

#include "EditUpDownLogic.h"

#include <algorithm>

namespace DoubleItemsLogic {

namespace {

int nearest(double x)
{
    return int(EditUpDownLogic::roundHalfEven(x));
}

// A tenth of the height, never nothing, so a small control still moves.
int tenth(int height)
{
    return std::max(1, nearest(height / 10.0));
}

bool boxHidden(TCoterUnVisibleOnlyIndexVisible coter, TCoterUnVisibleOnlyIndexVisible side, bool collapsed,
               bool chosenForSide)
{
    if (coter != side && coter != _Choice_For_All)
        return false;
    // Collapsed, only the row chosen for that side loses the box; a row shown for the other
    // side keeps it.
    return !collapsed || chosenForSide;
}

} // namespace

int wantedHeight(int rows)
{
    // Each row has a gap above it and the last one also a gap below: two rows give 14 + 20 + 6 =
    // 40.
    return TopLigne + rows * RowHeight + (rows + 1) * RowGap;
}

int collapsedRows(int left, int right)
{
    return left == right ? 1 : 2;
}

int bottomLimit(int ownerHeight, int statusBarHeight)
{
    return ownerHeight - statusBarHeight - BottomMargin;
}

TGeometry animationStep(TGeometry now, int wanted, bool collapsed, int originalTop, int bottom)
{
    TGeometry next = now;
    if (collapsed) {
        next.height = wanted < now.height ? std::max(wanted, now.height - tenth(now.height)) : wanted;
        // With bottom 252 and originalTop 200, a control 76 high at top 176 closing to 28 first
        // goes to height 68 and top 184, so its bottom stays at 252 until the top is back at 200.
        if (next.top < originalTop)
            next.top = std::min(originalTop, bottom - next.height);
    } else {
        next.height = now.height < wanted ? std::min(wanted, now.height + tenth(now.height)) : wanted;
        if (next.top + next.height > bottom)
            next.top = std::max(0, bottom - next.height);
    }
    return next;
}

QList<TRow> rowLayout(const QList<TItem> &items, const QList<int> &textWidths, int width, bool collapsed, int left,
                      int right)
{
    QList<TRow> rows;
    int y = TopLigne;
    for (int i = 0; i < items.size(); ++i) {
        const TItem &item = items.at(i);
        // A skipped item leaves y alone, so the rows close up, while row.item keeps the index in
        // items.
        if (!item.Visibled || (collapsed && i != left && i != right))
            continue;
        TRow row;
        row.item = i;
        row.enabled = item.Enabled;
        const int top = y + RowGap;
        y = top + RowHeight;
        row.RectA = QRect(3, top, RowHeight, RowHeight);
        row.RectB = QRect(width - 31, top, RowHeight, RowHeight);
        row.drawA = !boxHidden(item.Coter, _Choice_for_Left, collapsed, i == left);
        row.drawB = !boxHidden(item.Coter, _Choice_for_Right, collapsed, i == right);
        const int textWidth = textWidths.value(i);
        // Centres the text between the left box, which ends before 13, and the right one: width
        // 200 and text 56 give x = 13 + 50 = 63.
        const int x = 13 + nearest((width - 31 - 13 - textWidth) / 2.0);
        row.textAt = QPoint(x, top - RowGap);
        row.RectStr = QRect(x - 2, top, textWidth + 4, RowHeight);
        rows << row;
    }
    return rows;
}

int rowsBottom(const QList<TRow> &rows)
{
    return rows.isEmpty() ? TopLigne + 1 : rows.last().RectA.bottom() + 1;
}

THit pressAt(const QList<TRow> &rows, QPoint p)
{
    for (const TRow &row : rows) {
        if (!row.enabled)
            continue;
        if (row.drawA && row.RectA.contains(p))
            return {PartLeft, row.item, false};
        if (row.drawB && row.RectB.contains(p))
            return {PartRight, row.item, false};
    }
    return {};
}

THit hoverAt(const QList<TRow> &rows, QPoint p, bool collapsed, bool sharedChoice)
{
    const THit box = pressAt(rows, p);
    if (box.part != PartNone)
        return box;
    if (collapsed && !sharedChoice)
        return {};
    for (const TRow &row : rows) {
        // Only the height is tested, so the whole width of the row counts, while the gaps between
        // rows hover nothing.
        if (row.enabled && p.y() >= row.RectA.top() && p.y() <= row.RectA.bottom())
            return {PartCentre, row.item, row.RectStr.contains(p)};
    }
    return {};
}

QPolygon tick(QPoint c)
{
    const int x = c.x();
    const int y = c.y();
    // The lower edge repeats the upper one two pixels down, and the points stay inside the 10 x 10
    // box.
    return QPolygon({QPoint(x + 2, y + 4), QPoint(x + 4, y + 6), QPoint(x + 8, y + 2), QPoint(x + 8, y + 4),
                     QPoint(x + 4, y + 8), QPoint(x + 2, y + 6), QPoint(x + 2, y + 4)});
}

} // namespace DoubleItemsLogic
