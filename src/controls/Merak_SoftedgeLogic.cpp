#include "Merak_SoftedgeLogic.h"

#include <algorithm>
#include <cstdlib>

namespace MerakSoftedgeLogic {

namespace {

// num / den to the nearest integer, a half going to the even neighbour; den > 0. Integer
// arithmetic keeps the halves exact, which a double of 47.5 would not always be.
long long nearest(long long num, long long den)
{
    const bool negative = num < 0;
    const long long n = negative ? -num : num;
    long long q = n / den;
    const long long twiceRest = 2 * (n % den);
    if (twiceRest > den || (twiceRest == den && (q & 1)))
        ++q;
    return negative ? -q : q;
}

} // namespace

int pixelOfX(int x, int width)
{
    return int(nearest((long long)(x - XMin) * width, Span));
}

int pixelOfY(int y, int height)
{
    return int(nearest((long long)(YMax - y) * height, Span));
}

int xOfPixel(int px, int width)
{
    if (width <= 0)
        return XMin;
    return int(nearest((long long)px * Span + (long long)XMin * width, width));
}

int yOfPixel(int py, int height)
{
    if (height <= 0)
        return YMax;
    return int(nearest((long long)YMax * height - (long long)py * Span, height));
}

QPoint pixelOf(TUnits units, QSize size)
{
    return {pixelOfX(units.x, size.width()), pixelOfY(units.y, size.height())};
}

QPoint squareCorner(QSize size)
{
    return pixelOf({0, 255}, size);
}

QPoint curveStart(QSize size)
{
    return {squareCorner(size).x(), size.height()};
}

QPoint curveEnd(QSize size)
{
    return {size.width(), squareCorner(size).y()};
}

bool onHandle(QPoint mouse, QPoint pixel)
{
    return std::abs(mouse.x() - pixel.x()) <= HandleReach && std::abs(mouse.y() - pixel.y()) <= HandleReach;
}

void TDrag::press(QPoint mouse, QSize size, TUnits point1, TUnits point2)
{
    fPressedOn = {onHandle(mouse, pixelOf(point1, size)), onHandle(mouse, pixelOf(point2, size))};
    // A drag reports what changed from where the point is now, not from where an earlier
    // drag left it: the device may have moved the point since.
    if (!fHooked[0] && !fHooked[1])
        fValue = {point1, point2};
}

void TDrag::cancel()
{
    fPressedOn = {};
    fHooked = {};
}

std::vector<TPointEvent> TDrag::move(QPoint mouse, QSize size, TUnits point1, TUnits point2, bool leftHeld)
{
    mouse.setX(std::clamp(mouse.x(), 0, size.width()));
    mouse.setY(std::clamp(mouse.y(), 0, size.height()));
    fOver = {onHandle(mouse, pixelOf(point1, size)), onHandle(mouse, pixelOf(point2, size))};

    std::vector<TPointEvent> events;
    for (int k = 0; k < 2; ++k) {
        const int other = 1 - k;
        if (!(fPressedOn[std::size_t(k)] || fHooked[std::size_t(k)]) || fHooked[std::size_t(other)])
            continue;
        if (!leftHeld) {
            // A move without the button after a drag: the release was not seen.
            const std::vector<TPointEvent> done = finish(k + 1);
            events.insert(events.end(), done.begin(), done.end());
            continue;
        }
        fHooked[std::size_t(k)] = true;
        TUnits &v = fValue[std::size_t(k)];
        const int x = xOfPixel(mouse.x(), size.width());
        const int y = yOfPixel(mouse.y(), size.height());
        if (x != v.x) {
            v.x = x;
            events.push_back({k + 1, cX, x, true});
        }
        if (y != v.y) {
            v.y = y;
            events.push_back({k + 1, cY, y, true});
        }
    }
    return events;
}

std::vector<TPointEvent> TDrag::release()
{
    std::vector<TPointEvent> events;
    for (int point : {1, 2}) {
        const std::vector<TPointEvent> done = finish(point);
        events.insert(events.end(), done.begin(), done.end());
    }
    fPressedOn = {false, false};
    return events;
}

std::vector<TPointEvent> TDrag::finish(int point)
{
    bool &hooked = fHooked[std::size_t(point - 1)];
    if (!hooked)
        return {};
    hooked = false;
    const TUnits v = fValue[std::size_t(point - 1)];
    return {{point, cX, v.x, false}, {point, cY, v.y, false}};
}

} // namespace MerakSoftedgeLogic
