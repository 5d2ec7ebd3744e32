/*
 * Computes the pull of a moved or resized rectangle onto nearby lines, leaving its inputs
 * untouched. Both entry points collect the lines with targetsOf and run snapAxis once per axis,
 * then add the offset to the rectangle and pass on the target as the guide. With snapping off or a
 * negative threshold they return the rectangle unchanged and no guides.
 */
#include "CanvasSnap.h"

#include <cstdlib>
#include <initializer_list>

namespace CanvasSnap {

namespace {

struct Axis
{
    int offset = 0;
    std::optional<int> guide;
};

// The least move along one axis that puts one of the candidates on a target; targets are
// listed screen first so that it wins a tie.
Axis snapAxis(std::initializer_list<int> candidates, const QList<int> &targets, int threshold)
{
    Axis best;
    // Starting one above the threshold lets the strict comparison below accept a distance equal to
    // it: with 8, a distance of 8 beats 9 but 9 does not. An exact hit gives offset 0 and still
    // sets the guide.
    int bestDistance = threshold + 1;
    for (int target : targets)
        for (int c : candidates) {
            const int d = std::abs(target - c);
            if (d < bestDistance) {
                bestDistance = d;
                best.offset = target - c;
                best.guide = target;
            }
        }
    return best;
}

struct Targets
{
    QList<int> xs, ys;
};

Targets targetsOf(const QList<CadreRect> &others, const CadreRect &screen)
{
    // A screen from 0 to 1920 gives 0, 960 and 1920, ahead of the layers' edges appended below.
    Targets t{{screen.left, (screen.left + screen.right) / 2, screen.right},
              {screen.top, (screen.top + screen.bottom) / 2, screen.bottom}};
    for (const CadreRect &o : others) {
        t.xs << o.left << o.right;
        t.ys << o.top << o.bottom;
    }
    return t;
}

} // namespace

Result snap(const CadreRect &dragged, const QList<CadreRect> &others, const CadreRect &screen, int threshold,
            bool enabled)
{
    Result r{dragged, std::nullopt, std::nullopt};
    if (!enabled || threshold < 0)
        return r;
    const Targets t = targetsOf(others, screen);
    const Axis h = snapAxis({dragged.left, (dragged.left + dragged.right) / 2, dragged.right}, t.xs, threshold);
    const Axis v = snapAxis({dragged.top, (dragged.top + dragged.bottom) / 2, dragged.bottom}, t.ys, threshold);
    // Both edges take the same offset, so a move keeps the size.
    r.rect.left += h.offset;
    r.rect.right += h.offset;
    r.rect.top += v.offset;
    r.rect.bottom += v.offset;
    r.guideX = h.guide;
    r.guideY = v.guide;
    return r;
}

Result snapFarEdges(const CadreRect &resized, bool right, bool bottom, const QList<CadreRect> &others,
                    const CadreRect &screen, int threshold, bool enabled)
{
    Result r{resized, std::nullopt, std::nullopt};
    if (!enabled || threshold < 0)
        return r;
    const Targets t = targetsOf(others, screen);
    if (right) {
        const Axis h = snapAxis({resized.right}, t.xs, threshold);
        r.rect.right += h.offset;
        r.guideX = h.guide;
    }
    if (bottom) {
        const Axis v = snapAxis({resized.bottom}, t.ys, threshold);
        r.rect.bottom += v.offset;
        r.guideY = v.guide;
    }
    return r;
}

QString readout(int x, int y, int width, int height)
{
    return QStringLiteral("x %1  y %2\n%3 \u00D7 %4").arg(x).arg(y).arg(width).arg(height);
}

} // namespace CanvasSnap
