#pragma once

#include "CadreLayerGeometry.h"

#include <QList>
#include <QString>

#include <optional>

// Where a dragged layer settles against the screen and the other layers, and what the canvas
// says about it while it moves. Canvas pixels throughout, right and bottom one past the last
// pixel as frames are kept.
namespace CanvasSnap {

// Canvas pixels within which an edge or a centre is pulled onto its target.
constexpr int Threshold = 8;

struct Result
{
    CadreRect rect;             // the dragged rectangle after snapping
    std::optional<int> guideX;  // a vertical guide line at this x, when it snapped across
    std::optional<int> guideY;  // a horizontal guide line at this y, when it snapped up or down
    friend bool operator==(const Result &, const Result &) = default;
};

// The dragged rectangle moved, on each axis apart, by the least distance that puts its near
// edge, centre or far edge on the screen's edges or centre or on another layer's edges, when
// that distance is at most threshold; the screen wins a tie. Off, it comes back as it went.
Result snap(const CadreRect &dragged, const QList<CadreRect> &others, const CadreRect &screen, int threshold,
            bool enabled = true);

// A resize's far edges (the right one, the bottom one, or both at a corner) pulled onto the
// same targets as a move's, each apart, when at most threshold away; the near edges stay where
// they are, as the grip moves only the far ones.
Result snapFarEdges(const CadreRect &resized, bool right, bool bottom, const QList<CadreRect> &others,
                    const CadreRect &screen, int threshold, bool enabled = true);

// A drag's read-out in output pixels: "x 120  y -40" over "640 × 360".
QString readout(int x, int y, int width, int height);

} // namespace CanvasSnap
