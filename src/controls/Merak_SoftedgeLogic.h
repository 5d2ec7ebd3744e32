#pragma once

#include <QPoint>
#include <QSize>

#include <array>
#include <vector>

// What the blending-curve control computes without a window: curve units and pixels, which
// handle the mouse is on, and the drag of one control point.
//
// Curve units: x runs from -50 at the left edge to 255 at the right edge, y from 0 at the
// bottom to 305 at the top. The blending square is x 0..255, y 0..255; the margins left of
// and above it let the operator pull a point past the square.
namespace MerakSoftedgeLogic {

constexpr int XMin = -50;
constexpr int XMax = 255;
constexpr int YMin = 0;
constexpr int YMax = 305;
// Both axes span the same number of units.
constexpr int Span = 305;
// A handle reaches this many pixels either side of its point.
constexpr int HandleReach = 7;

int pixelOfX(int x, int width);
int pixelOfY(int y, int height);
int xOfPixel(int px, int width);
int yOfPixel(int py, int height);

// A point in curve units.
struct TUnits
{
    int x = 0;
    int y = 0;
    bool operator==(const TUnits &) const = default;
};

QPoint pixelOf(TUnits units, QSize size);

// The top-left corner of the blending square, and the curve's fixed ends: (0, 0) at the
// bottom and (255, 255) at the right edge.
QPoint squareCorner(QSize size);
QPoint curveStart(QSize size);
QPoint curveEnd(QSize size);

// Whether the mouse is on the handle of a point drawn at pixel.
bool onHandle(QPoint mouse, QPoint pixel);

enum TCoordinate { cX, cY };

// One of the control's four events.
struct TPointEvent
{
    int point = 1; // 1 or 2
    TCoordinate coordinate = cX;
    int value = 0;
    bool moving = true;
    bool operator==(const TPointEvent &) const = default;
};

// The drag of a control point. A drag belongs to the point it started on until the button
// is released, even when the mouse passes over the other point; it never moves the points
// itself, it only reports where the mouse would put them.
class TDrag
{
public:
    // The mouse went down: which handles it is on.
    void press(QPoint mouse, QSize size, TUnits point1, TUnits point2);
    // The mouse moved, clamped to the control; with the left button held the dragged point
    // reports the coordinates that changed.
    std::vector<TPointEvent> move(QPoint mouse, QSize size, TUnits point1, TUnits point2, bool leftHeld);
    // The button came up: the dragged point reports its last coordinates once more, as final.
    std::vector<TPointEvent> release();
    // The drag is dropped without a word: what it proposed belonged to a device that is gone.
    void cancel();

    bool dragging(int point) const { return fHooked[std::size_t(point - 1)]; }
    // Whether the mouse is over a handle, for the cursor.
    bool overHandle() const { return fOver[0] || fOver[1]; }
    TUnits value(int point) const { return fValue[std::size_t(point - 1)]; }

private:
    std::vector<TPointEvent> finish(int point);

    std::array<bool, 2> fPressedOn{};   // the press was on the point's handle
    std::array<bool, 2> fOver{};        // the mouse is on the point's handle now
    std::array<bool, 2> fHooked{};      // the point is being dragged
    std::array<TUnits, 2> fValue{};     // the dragged coordinates
};

} // namespace MerakSoftedgeLogic
