#pragma once

#include "Page_OutputLogic.h"

#include <QString>

#include <array>

// What the Keying page computes without a window: which input it keys, which of its
// controls a model, a layer and a keying type leave on screen, its input text and its
// key colour.
namespace KeyingLogic {

inline constexpr int InputCount = 14;
// The layers of a preset that carry a live input: background and the three PiPs.
inline constexpr int FirstVideoLayer = 2;
inline constexpr int LastVideoLayer = 5;
// The preset slot the page keys for: the next preset, the one being prepared.
inline constexpr int KeyedSlot = 1;

// IN_KEYING_TYPE, item for item of Tab_KEYING_TYPE.
enum TKeyingType {
    ktNone = 0,
    ktLuma = 1,
    ktChroma = 2,
    ktLumaTitling = 3,
    ktChromaTitling = 4,
};
inline constexpr int KeyingTypeCount = 5;

// Whether the previewed layer is a video layer whose source in the next preset is an input.
bool LayerNamesInput(int previewedLayer, int source);
// The input keyed for the previewed layer and its source in the next preset (0 none, n
// input n): the input of a video layer, or the one keyed so far when the layer has none
// or is not a video layer (a logo layer's source names a picture memory, not an input).
int KeyedInput(int previewedLayer, int source, int current);

// What the model offers: the chroma key with its colour grabber, the luminance key and
// titling.
struct TKeyingCaps
{
    bool chroma = true;
    bool luma = true;
    bool titling = true;
};
// Read from the capability table for a model this console drives; any other code keeps
// everything offered, since such a device is refused anyway.
TKeyingCaps Caps(int dev, const OutputLogic::TCapability &cap = OutputLogic::ModelCapability());

// What the page leaves on screen.
struct TKeyingDisplay
{
    bool panel = false;   // Panel_Keying_Input
    bool grabber = false; // Panel_Grabber
    std::array<bool, KeyingTypeCount> typeItems{true, true, true, true, true};
    bool colour = false;    // the R, G and B rows, the colour circle and its picture
    bool tolerance = false;
    bool luma = false;      // the low and high level rows
    bool shadow = false;    // the "Shadow" row
    bool invert = false;
};
// previewedLayer: PREVIEWED_LAYER; source: the source of that layer in the next preset;
// inputUsed: IN_USED of the keyed input; keyingType: its IN_KEYING_TYPE.
TKeyingDisplay Display(int previewedLayer, int source, bool inputUsed, int keyingType, const TKeyingCaps &caps);

// " [Input 5],  [computer SOG]": the input of source `source` (1..14) and its signal type.
QString InfoText(int source, int inType);

// The key colour as 0xAARRGGBB, opaque, the form a QColor takes.
quint32 KeyColour(int r, int g, int b);

// A scroll bar's steps over a range given either way round: a tenth of it for a page, a
// two-hundredth for a line, never less than 1.
struct TScrollSteps
{
    int large = 1;
    int small = 1;
};
TScrollSteps ScrollSteps(int a, int b);

} // namespace KeyingLogic
