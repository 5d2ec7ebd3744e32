#pragma once

#include <QString>

#include <array>
#include <functional>
#include <vector>

// What the border, transition, audio and freeze controls of a preset window decide without
// a window: which parts of a page a value leaves, what a toggle writes, which audio layer a
// window edits, and what "Freeze all" does to the inputs a preset shows.
namespace LayerAttributes {

// The parts of the "Border" page a border style keeps.
struct BorderLayout
{
    bool shadowPosition = true;
    bool colour = true;
    bool opacity = true;
    bool size = true; // the size labels, bars, fields and their lock
};
BorderLayout BorderLayoutOf(int style);

// The parts of one side of the "Transition" page a transition keeps, and the way items it
// offers; a circle names its one centred way otherwise.
struct TransitionWays
{
    bool wayList = true;
    bool duration = true;
    std::array<bool, 11> ways{};
    // The text of way 6 when it differs from the way list's own.
    QString way6;
};
TransitionWays TransitionWaysOf(int transition, bool opening);

// A toggle stored in a preset element: bit 0 inverted, a stray high bit dropped.
inline int ToggleWrite(int deviceValue)
{
    return (deviceValue & 127) ^ 1;
}

// The preset's audio source lives in layer 8; in the matrix mode the window editing the
// second output's PiP owns layer 9.
int AudioLayer(int switcherMode, int selectedLayer);

// The live layers "Freeze all" works on, in the order it writes them; none outside the
// four modes.
std::vector<int> FreezeLayers(int switcherMode);

// Whether anything shown by the main preset is still live: a used layer whose input is not
// frozen. inputOf(layer) is PE_INPUTNUM[0][layer]; frozen(input) is SET_FREEZE[input - 1].
bool AnyLive(int switcherMode, const std::function<int(int layer)> &inputOf,
             const std::function<bool(int input)> &frozen);

// One SET_FREEZE element "Freeze all" writes.
struct FreezeWrite
{
    int index; // input - 1
    int value;
    bool operator==(const FreezeWrite &) const = default;
};
// What "Freeze all" writes: everything live freezes when anything is live, else everything
// thaws.
std::vector<FreezeWrite> FreezeAll(int switcherMode, const std::function<int(int layer)> &inputOf,
                                   const std::function<bool(int input)> &frozen);

} // namespace LayerAttributes
