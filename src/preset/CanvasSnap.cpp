#include "CanvasSnap.h"

#include <cstdlib>

namespace CanvasSnap {

namespace {

struct Axis
{
    int offset = 0;
    std::optional<int> guide;
};

// The move along one axis: candidates are the dragged near edge, centre and far edge,
// targets are listed screen first so that it wins a tie.
Axis snapAxis(int nearEdge, int farEdge, const QList<int> &targets, int threshold)
{
    const int candidates[] = {nearEdge, (nearEdge + farEdge) / 2, farEdge};
    Axis best;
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

} // namespace

Result snap(const CadreRect &dragged, const QList<CadreRect> &others, const CadreRect &screen, int threshold,
            bool enabled)
{
    Result r{dragged, std::nullopt, std::nullopt};
    if (!enabled || threshold < 0)
        return r;
    QList<int> xs{screen.left, (screen.left + screen.right) / 2, screen.right};
    QList<int> ys{screen.top, (screen.top + screen.bottom) / 2, screen.bottom};
    for (const CadreRect &o : others) {
        xs << o.left << o.right;
        ys << o.top << o.bottom;
    }
    const Axis h = snapAxis(dragged.left, dragged.right, xs, threshold);
    const Axis v = snapAxis(dragged.top, dragged.bottom, ys, threshold);
    r.rect.left += h.offset;
    r.rect.right += h.offset;
    r.rect.top += v.offset;
    r.rect.bottom += v.offset;
    r.guideX = h.guide;
    r.guideY = v.guide;
    return r;
}

QString readout(int x, int y, int width, int height)
{
    return QStringLiteral("x %1  y %2\n%3 \u00D7 %4").arg(x).arg(y).arg(width).arg(height);
}

} // namespace CanvasSnap
