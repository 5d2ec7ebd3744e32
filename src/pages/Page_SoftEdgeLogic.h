#pragma once

#include "ComDriverTypesIndexed.h"
#include "LabelLists.h"

#include <array>
#include <optional>

// What the soft-edge settings compute without a window: when the groups show, the pattern
// list a model offers, the element each border's black area lives in, the point fields'
// numbers, the averaged black level and the drag of the combined black slider.
namespace SoftEdgeLogic {

// The borders of a blend.
inline constexpr int BorderLeftTop = 0;
inline constexpr int BorderRightBottom = 1;

// Only the soft-edge models blend, and only in the embedded soft-edge mode.
bool SoftEdgeModel(int dev);
bool GroupsShown(int dev, int switcherMode);
// The soft-edge models add a centering pattern of their own.
const Labels::TLabelList &PatternList(int dev);

// The element of SOFTEDGE_BLACK_SIZE a border's black area is kept in; other borders have
// none.
std::optional<TVarArrayGetIndex> BlackSizeElement(int border);

// The point fields hold a position of PointFieldMin..PointFieldMax and show it as curve
// units: x -50..255, y 0..305. On the device a point's coordinate is its curve units plus
// PointCentre, for x and y alike.
enum TCoordinate { coX, coY };
inline constexpr int PointFieldMin = -32768;
inline constexpr int PointFieldMax = -32463;
inline constexpr int PointCentre = 32768;
inline constexpr int PointXShownMin = -50;
inline constexpr int PointXShownMax = 255;
inline constexpr int PointYShownMin = 0;
inline constexpr int PointYShownMax = 305;

int FieldOfRaw(int raw, TCoordinate coordinate);
int RawOfField(int position, TCoordinate coordinate);
// The number a field at this position shows, in curve units.
int UnitsOfField(int position, TCoordinate coordinate);
inline int RawOfUnits(int units)
{
    return units + PointCentre;
}

// The default blending curve: point 1 at (26, 129), point 2 at (128, 232), as the device
// elements [0][point][coordinate] take them, in the order they are sent.
struct TPointElement
{
    int point = 0;
    TCoordinate coordinate = coX;
    int raw = 0;
};
inline constexpr std::array<TPointElement, 4> DefaultCurve{{
    {0, coX, 32794},
    {0, coY, 32897},
    {1, coX, 32896},
    {1, coY, 33000},
}};

// A border's three black levels.
struct TLevels
{
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const TLevels &) const = default;
};

// What the combined black slider shows: the nearest of the three levels' mean.
int AverageLevel(const TLevels &levels);

// The combined black slider moves the three levels of a border together by its travel, each
// clamped to 0..max on its own, so their differences hold until one of them meets a bound.
// A drag is measured from where the thumb was taken, against the levels the border had
// then; an arrow or page step is a drag of one step. Nothing computed before the drag
// began, or for another border, ever goes out.
class TBlackLevelDrag
{
public:
    explicit TBlackLevelDrag(int maxLevel)
        : fMax(maxLevel)
    {
    }

    // The thumb was taken at position, the border's levels being these.
    void press(int position, const TLevels &levels);
    // The thumb is at position: the levels to send, none when no drag is in progress or
    // they are those just sent.
    std::optional<TLevels> move(int position);
    // The thumb was let go, or the device it was dragged for is gone.
    void release();
    // A step from one position to another outside a drag.
    TLevels step(int from, int to, const TLevels &levels) const;

    // While dragging, the combined slider stays under the operator's hand; idle, it shows
    // the averaged levels.
    bool dragging() const { return fDragging; }

private:
    TLevels shifted(const TLevels &levels, int by) const;

    int fMax;
    bool fDragging = false;
    int fStart = 0;
    TLevels fSaved;
    std::optional<TLevels> fSent;
};

} // namespace SoftEdgeLogic
