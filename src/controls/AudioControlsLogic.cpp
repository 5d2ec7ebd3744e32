/*
 * Holds the stateless arithmetic that ties mouse positions, percentages, bar columns and colours
 * together. percentOf turns a position into a percentage, which the balance also uses as a column
 * index, so indexes up to 100 must work although there are 99 columns. The colour lists have one
 * entry per column.
 */
#include "AudioControlsLogic.h"

#include "EditUpDownLogic.h"

#include <QRect>

#include <array>

namespace AudioControlsLogic {

namespace {

int nearest(double x)
{
    return int(EditUpDownLogic::roundHalfEven(x));
}

// Bar area: 18 + 2 pixels of bevel on the left, 4 on the right.
constexpr int BarFirstX = 20;
constexpr int BarSpan = 197;

// Group tops of the balance: tall at both ends, lowest in the middle.
constexpr std::array<int, 33> BalanceGroupTops{19, 23, 26, 28, 31, 33, 35, 38, 40, 42, 44, 46, 47, 48, 49, 50, 51,
                                               50, 49, 48, 47, 46, 44, 42, 40, 38, 35, 33, 31, 28, 26, 23, 19};

// For column 98 the fixed results equal the formulas. For 99 and 100 they are needed: 99 / 3 = 33
// lies outside BalanceGroupTops, where at() would throw.
bool pastLastColumn(int i)
{
    return i >= ColumnCount - 1;
}

} // namespace

TReturnZone zoneAt(QPoint p)
{
    // Inclusive edges: the bar area shares x 18 and 219 with the arrows, which are tested
    // first and so keep them.
    if (QRect(QPoint(1, 16), QPoint(18, 53)).contains(p))
        return Wr_ArrowLeft;
    if (QRect(QPoint(18, 16), QPoint(219, 53)).contains(p))
        return Wr_Centre;
    if (QRect(QPoint(219, 16), QPoint(236, 53)).contains(p))
        return Wr_ArrowRight;
    return Wr_Empty;
}

int positionFromX(int x, int min, int max)
{
    // Doubles avoid integer division and an overflow of max - min. With 0..100, x 19 gives -1,
    // which the clamp lifts to 0.
    const int v = min + nearest(double(x - BarFirstX) / BarSpan * (double(max) - min));
    return EditUpDownLogic::clampPosition(v, min, max);
}

int percentOf(int position, int min, int max)
{
    if (max <= min)
        return 0;
    const int v = EditUpDownLogic::clampPosition(position, min, max);
    return nearest(100.0 * (double(v) - min) / (double(max) - min));
}

int columnX(int i)
{
    if (pastLastColumn(i))
        return 215;
    // Three adjacent columns, then three pixels of gap: column 2 is at x 23, column 3 at x 27.
    return 6 * (i / 3) + 21 + i % 3;
}

int levelColumnTop(int i)
{
    if (pastLastColumn(i))
        return MarkerTop;
    return 51 - i / 3;
}

int balanceColumnTop(int i)
{
    if (pastLastColumn(i))
        return MarkerTop;
    return BalanceGroupTops.at(std::size_t(i / 3));
}

int markerX(int percent)
{
    return nearest(1.94 * percent) + 21;
}

QList<QColor> levelColumnColors(int percent, const QColor &full)
{
    QList<QColor> colors(ColumnCount, QColor(Qt::white));
    // At 50 % columns 0 to 48 are ramped, the last to 48/50 of full. At 0 % the loop is skipped,
    // so nothing is divided by zero.
    for (int i = 0; i < percent - 1 && i < ColumnCount; ++i) {
        const double f = double(i) / percent;
        colors[i] = QColor(nearest(f * full.red()), nearest(f * full.green()), nearest(f * full.blue()));
    }
    return colors;
}

QList<QColor> balanceColumnColors(int percent, const QColor &left, const QColor &right)
{
    QList<QColor> colors(ColumnCount, QColor(Qt::black));
    const auto towardsWhite = [](double f, int c) { return nearest(f * (255 - c)); };
    // At 50 % columns 0 to 47 fade, and 48 and 49 stay black. Below 3 % nothing runs, so the
    // divisor is at least 1.
    for (int j = 0; j <= percent - 3 && j < ColumnCount; ++j) {
        const double f = double(j) / (percent - 2);
        colors[j] = QColor(255 - towardsWhite(f, left.red()), 255 - towardsWhite(f, left.green()),
                           255 - towardsWhite(f, left.blue()));
    }
    // From 99 % no column is left, which also keeps the divisor above 0.
    for (int j = std::max(percent, 0); j < ColumnCount; ++j) {
        const double f = double(j - percent) / (ColumnCount - percent);
        colors[j] = QColor(right.red() + towardsWhite(f, right.red()), right.green() + towardsWhite(f, right.green()),
                           right.blue() + towardsWhite(f, right.blue()));
    }
    return colors;
}

} // namespace AudioControlsLogic
