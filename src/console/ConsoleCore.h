#pragma once

#include "ClassComDriverIndexed.h"

#include <QString>

// What the console window computes without a window: version texts, status texts, the
// device capability table and the screen-size rule. The windows only show the results.
namespace ConsoleCore {

// The program's own version, from the build.
struct TVersion
{
    int major = 0, minor = 0, release = 0, build = 0;
    bool found = false;
};
TVersion GetApplicationVersion();
QString ProductName();
QString FileDescription();
// "4.00.00.04": the major as is, the others on two digits.
QString VersionDigits(const TVersion &v);
// "Software Version : 4.00.00.04"; empty when the build gave no version.
QString SoftwareVersionText(const TVersion &v);

// The device's firmware version from VERUPD: "1.05 Beta" (bits 8..14, bits 0..7 on two
// digits, " Beta" when bit 15 is set).
QString DeviceVersionDigits(quint16 verupd);
inline QString AboutDeviceVersionText(quint16 verupd) { return QStringLiteral("Version : ") + DeviceVersionDigits(verupd); }
inline QString StatusDeviceVersionText(quint16 verupd) { return QStringLiteral("Device Version : ") + DeviceVersionDigits(verupd); }

// The update notice for a device reporting VERV against the version this console was
// made for (the dictionary default); empty when they match.
QString UpdateNoticeText(quint16 verv, quint16 expected);

// "Communication : NONE", "Communication : RS-232 (ttyUSB0)", "... : UDP", "... : TCP-IP".
QString CommunicationText(TConnectionType type, const QString &port);

// "I1 = 00AF"-like labels: the value on four hexadecimal digits.
QString Hex4(quint16 value);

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

// The window needs scroll bars: the desktop or the window is smaller than the design.
bool IsSmallScreen(int desktopWidth, int desktopHeight, int windowWidth, int windowHeight);

} // namespace ConsoleCore
