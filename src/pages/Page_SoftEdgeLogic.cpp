/*
 * Holds the arithmetic and the choices of the blend settings as plain functions, with no window or
 * driver access. Both axes share one pair of inverse conversions between field positions and
 * device values, differing only in the value their minimum stands for. The black-level drag is the
 * one part with state: press records the start, move answers relative to it, release ends it.
 */
#include "Page_SoftEdgeLogic.h"

#include "Rounding.h"

#include <algorithm>

namespace SoftEdgeLogic {

bool SoftEdgeModel(int dev)
{
    return dev == 94 || dev == 95;
}

bool GroupsShown(int dev, int switcherMode)
{
    return SoftEdgeModel(dev) && switcherMode == 3;
}

const Labels::TLabelList &PatternList(int dev)
{
    return SoftEdgeModel(dev) ? Labels::Tab_OPATTERN_SoftEdge : Labels::Tab_OPATTERN;
}

std::optional<TVarArrayGetIndex> BlackSizeElement(int border)
{
    switch (border) {
    case BorderLeftTop: return TVarArrayGetIndex{1, 0};
    case BorderRightBottom: return TVarArrayGetIndex{0, 1};
    }
    return std::nullopt;
}

namespace {

// The raw value a field at its minimum stands for.
int rawAtFieldMin(TCoordinate coordinate)
{
    return coordinate == coX ? PointCentre + PointXShownMin : PointCentre + PointYShownMin;
}

} // namespace

int FieldOfRaw(int raw, TCoordinate coordinate)
{
    // Raw 32794 on x: the field's minimum stands for 32718, so the position is 32794 - 32718 -
    // 32768 = -32692, which shows as 26.
    return raw - rawAtFieldMin(coordinate) + PointFieldMin;
}

int RawOfField(int position, TCoordinate coordinate)
{
    return position - PointFieldMin + rawAtFieldMin(coordinate);
}

int UnitsOfField(int position, TCoordinate coordinate)
{
    return RawOfField(std::clamp(position, PointFieldMin, PointFieldMax), coordinate) - PointCentre;
}

int AverageLevel(const TLevels &levels)
{
    return int(RoundHalfEven(std::max(0, levels.r + levels.g + levels.b), 3));
}

void TBlackLevelDrag::press(int position, const TLevels &levels)
{
    fDragging = true;
    fStart = position;
    fSaved = levels;
    // Back where it was taken, the thumb asks for the levels the border already has.
    fSent = levels;
}

std::optional<TLevels> TBlackLevelDrag::move(int position)
{
    if (!fDragging)
        return std::nullopt;
    // Measured from the saved levels, not the last ones sent, so a level clamped on the way
    // regains its distance from the others when the thumb comes back.
    const TLevels levels = shifted(fSaved, position - fStart);
    if (fSent == levels)
        return std::nullopt;
    fSent = levels;
    return levels;
}

void TBlackLevelDrag::release()
{
    fDragging = false;
    fSent.reset();
}

TLevels TBlackLevelDrag::step(int from, int to, const TLevels &levels) const
{
    return shifted(levels, to - from);
}

TLevels TBlackLevelDrag::shifted(const TLevels &levels, int by) const
{
    const auto one = [this, by](int level) { return std::clamp(level + by, 0, fMax); };
    return {one(levels.r), one(levels.g), one(levels.b)};
}

} // namespace SoftEdgeLogic
