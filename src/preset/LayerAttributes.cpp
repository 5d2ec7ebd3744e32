/*
 * Turns a border style, transition or switcher mode into the page parts and device writes that go
 * with it, keeping no state between calls. The freeze functions build on each other: FreezeLayers
 * picks the layers, AnyLive asks the callbacks about their inputs, and FreezeAll derives one value
 * from that answer. The writes are returned, not sent.
 */
#include "LayerAttributes.h"

namespace LayerAttributes {

BorderLayout BorderLayoutOf(int style)
{
    BorderLayout b;
    switch (style) {
    case 0: // None: only the style list is left to choose one
        return {false, false, false, false};
    case 2: // Smooth: no colour of its own
        b.shadowPosition = false;
        b.colour = false;
        return b;
    case 3: // Shadow
        return b;
    default: // Edge, Smooth Border
        b.shadowPosition = false;
        return b;
    }
}

TransitionWays TransitionWaysOf(int transition, bool opening)
{
    TransitionWays t;
    // The struct's ways start out false, so without this fill no transition would offer one.
    t.ways.fill(true);
    switch (transition) {
    case 0: // Cut
    case 1: // Clean Cut
        t.wayList = false;
        t.duration = false;
        break;
    case 2: // Fade
        t.wayList = false;
        break;
    case 3: // Slide: no centred ways
        t.ways[4] = t.ways[5] = t.ways[6] = false;
        break;
    case 5: // Circle: from or to the centre, or a corner
        for (int w = 0; w <= 5; ++w)
            t.ways[std::size_t(w)] = false;
        t.way6 = opening ? QStringLiteral("From Center") : QStringLiteral("To Center");
        break;
    case 6: // Stretch: no corners
        for (int w = 7; w <= 10; ++w)
            t.ways[std::size_t(w)] = false;
        break;
    default: // Wipe
        break;
    }
    return t;
}

int AudioLayer(int switcherMode, int selectedLayer)
{
    // Layer 3 in a mode other than 1 still gives 8.
    return switcherMode == 1 && selectedLayer == 3 ? 9 : 8;
}

std::vector<int> FreezeLayers(int switcherMode)
{
    switch (switcherMode) {
    case 0:
    case 3:
        return {2, 3, 4};
    case 1:
    case 2:
        return {2, 4, 3, 5};
    default:
        return {};
    }
}

bool AnyLive(int switcherMode, const std::function<int(int)> &inputOf, const std::function<bool(int)> &frozen)
{
    for (int layer : FreezeLayers(switcherMode)) {
        const int input = inputOf(layer);
        if (input != 0 && !frozen(input))
            return true;
    }
    return false;
}

std::vector<FreezeWrite> FreezeAll(int switcherMode, const std::function<int(int)> &inputOf,
                                   const std::function<bool(int)> &frozen)
{
    // Decided once before the loop, so a mix of frozen and live inputs ends all frozen. In mode 0
    // with inputs 3, 0, 5 and only 5 live, the writes are {2, 1} and {4, 1}.
    const int value = AnyLive(switcherMode, inputOf, frozen) ? 1 : 0;
    std::vector<FreezeWrite> writes;
    // Input 0 is skipped, as it would give index -1; an input on two layers is written twice with
    // the same value.
    for (int layer : FreezeLayers(switcherMode))
        if (const int input = inputOf(layer); input != 0)
            writes.push_back({input - 1, value});
    return writes;
}

} // namespace LayerAttributes
