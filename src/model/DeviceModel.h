#pragma once

#include "ComDriverTypesIndexed.h"

#include <QString>

// What the device is: the models this console drives, what each model offers, and the
// names of its models and switcher modes. The windows, the simulator and the
// command-line client read it; nothing here needs a window or a link.
namespace DeviceModel {

// The supported models: only these two are driven by this console.
bool ReturnDevValid(int code);
// "Ostrel300" / "Ostrel200", or empty when the model keeps the caption unchanged.
QString ModelName(int code);
// "Mixer", "Matrix", "Tessaview", "Embedded Softedge"; empty above 3.
QString ModeName(int mode);

// One small number per feature and model, read as Capability(row, code).
namespace Cap {
enum Row {
    SyncLossNone = 0,
    AnalogInput1 = 1, // rows 1..8: analog inputs 1..8
    DviInput1 = 9,    // rows 9, 10
    SdiInput1 = 11,   // rows 11..14
    LogoLayers = 15,
    LogoLayerCount = 16,
    LogoMemories = 17,
    FrameMemories = 18,
    AnalogAudioInputs = 20,
    DviAudioInputs = 21,
    SdiAudioInputs = 22,
    SecondOutput = 23,
    VideoOutputOption = 24,
    AudioOutputs = 26,
    MixerMode = 27,
    MatrixMode = 28,
    TessaviewMode = 29,
    EmbeddedSoftedgeMode = 30,
    PresetOptionsFirst = 31, // 31..38
    PresetOption41 = 41,
    LayerPip1 = 42,
    LayerPip2 = 43,
    PresetExtraButton = 44,
    KeyingLevel = 47,
    KeyingLuma = 48,
    KeyingShadow = 49,
    PresetMemories = 50,
    FrontPanelTbar = 51,
    DynamicFit = 52,
    TransparentBackground = 53,
    PresetOption54 = 54,
    MosaicMode = 56,
    CopyCommands = 57,
    RowCount = 58,
};
} // namespace Cap
inline constexpr int FirstModelCode = 74;
inline constexpr int LastModelCode = 95;
quint16 Capability(int row, int code);

// The Mode page is offered when more than one switcher mode is.
bool ModePageShown(int code);
// The Video Out page exists for a model with the option, when the device has it (OPT bit 2).
bool VideoOutShown(int code, quint16 opt);
bool LogoFramePageShown(int code);

// Whether the index list names an element of the variable: as many indexes as it has
// dimensions, each within its length. The one check every layer uses before it reads,
// stores or sends an element.
using ::AddressesElement;

} // namespace DeviceModel
