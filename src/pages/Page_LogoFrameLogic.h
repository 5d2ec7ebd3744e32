#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// What the Logos/Frames page and the device operation window compute without a window: the
// picture modes and their buttons, the memory list texts, what each mode shows, the unit
// conversions between the framing control and the capture variables, the grab point range,
// what Execute and the Freeze buttons write, and the operation window's texts and watchdog.
namespace LogoFrameLogic {

// PMODE values.
enum TPictureMode {
    pmNormal = 0,
    pmRecall = 1,
    pmSaveLogo = 2,
    pmSaveLogoAnim = 3,
    pmSaveFrame = 4,
    pmErase = 5,
    pmTransfert = 6,
};

// The mode buttons in the order of FTabSpeedButtonLogoFrame, and the mode each selects.
inline constexpr int ModeButtonCount = 7;
inline constexpr std::array<int, ModeButtonCount> ModeButtonTags = {0, 2, 3, 4, 5, 5, 6};
inline constexpr std::array<const char *, ModeButtonCount> ModeButtonNames = {
    "SpeedButton_PICTURE_MODE_Normal",    "SpeedButton_PICTURE_MODE_SaveLogo",
    "SpeedButton_PICTURE_MODE_SaveLogoAnim", "SpeedButton_PICTURE_MODE_SaveFrame",
    "SpeedButton_PICTURE_MODE_EraseLogo", "SpeedButton_PICTURE_MODE_EraseFrame",
    "SpeedButton_PICTURE_MODE_Transfert"};
inline constexpr std::array<const char *, ModeButtonCount> ModeButtonCaptions = {
    "Normal", "Record logo", "Record animated logo", "Record frame", "Erase logo && Frame", "Erase frame",
    "Transfer"};

// The mode Execute starts: Normal's, unless a button is down (the last one down wins).
int ModeOfButtons(const std::array<bool, ModeButtonCount> &down);
// The button a reported mode puts down, -1 for a mode without one.
int ButtonOfMode(int mode);
// The framing control's display mode (TmodeUtilLogoFrame ordinal) for a reported mode; none
// for a mode that leaves it as it is.
std::optional<int> DisplayModeOf(int mode);
// The modes in which the framing control follows the capture window.
bool FramingFollowsCapture(int mode);

// Memories: 1..8 logos, 9..16 frames (items of Tab_PCAPTURE_INDEX).
inline constexpr int MemoryCount = 16;
inline constexpr int LogoMemoryCount = 8;
inline constexpr int ValidFlagCount = 12;
using TValidFlags = std::array<bool, ValidFlagCount>;
TValidFlags FlagsOfValue(int value);
bool IsLogoMemory(int memory);
// "Logo 3" or "Logo 3 (Empty)".
QString MemoryItemText(int memory, const TValidFlags &logos, const TValidFlags &frames);

// What a mode shows. A mode that changes nothing (Normal, Recall) keeps everything as it is.
struct TItemState
{
    bool visible = false;
    bool enabled = false;
};
struct TModeLayout
{
    bool changes = false;
    std::array<TItemState, MemoryCount> memories{}; // memory k at [k - 1]
    bool indexList = false;
    bool posSize = false;
    bool keyingSheet = false;
    bool keyingControls = false; // the type list, "Open" and the keying controls by type
    bool recordingTime = false;
    bool execute = false;
};
// logoCount and frameCount: the model's memories (8 each when no accepted model is known).
TModeLayout ModeLayout(int mode, int logoCount, int frameCount, const TValidFlags &logos, const TValidFlags &frames);
// The model's memories, 8 each for a model this console does not drive.
std::pair<int, int> MemoryCounts(int dev);

// Which keying controls a capture type t and a grab choice g show.
struct TKeyingShown
{
    bool configKeying = false; // "Open"
    bool lumaAndCutColor = false; // the bevel, both luma groups and the "Cut color" row
    bool invertAndGrabEnable = false;
    bool rgbLevels = false;
    bool tolerance = false;
    bool grabPoint = false;   // the grab point rows and "Grab get"
};
TKeyingShown KeyingShown(int keyingType, int grabEnable);

// The keying sheet's two layouts of the "Open" button.
struct TKeyingSheetGeometry
{
    int pageHeight;
    int bevelHeight;
    int openTop;
};
inline constexpr TKeyingSheetGeometry KeyingCollapsed{248, 212, 191};
inline constexpr TKeyingSheetGeometry KeyingExpanded{517, 482, 463};

// Units: the framing control works in 1/255 of the output picture, the device in pixels
// (positions offset by 32768).
inline constexpr int CaptureOrigin = 32768;
int ControlToDevicePosition(int outputSize, int control);
int ControlToDeviceSize(int outputSize, int control);
// None when the output size is 0.
std::optional<int> DeviceToControlPosition(int outputSize, int device);
std::optional<int> DeviceToControlSize(int outputSize, int device);

// The grab point's range: the capture window in 1/65536 of the output, on the bar, and the
// same offset by 32768 on the field, whose 0..100 % then spans the window. None when the
// output size is 0.
struct TGrabRange
{
    int barMin = 0;
    int barMax = 0;
    int fieldMin = 0;
    int fieldMax = 0;
};
std::optional<TGrabRange> GrabRange(int outputSize, int capturePosition, int captureSize);

// One set message: variable, element index (-1 for a scalar), value.
struct TWrite
{
    int variable;
    int index;
    int value;
    bool operator==(const TWrite &) const = default;
};

// Execute writes the mode, the memory and the start, in that order. selected: the value of
// the memory list's item, -1 when none is chosen.
std::vector<TWrite> ExecuteWrites(int mode, int selected);
// A mode that records into or erases a memory needs one chosen: without it the device would
// be told memory 0.
bool ExecuteEnabled(int mode, int selected);

// Freeze buttons stand for layers 2..5 of preset 0; a source is 0 (none) or 1..14.
inline constexpr int FreezeLayerFirst = 2;
inline constexpr int FreezeButtonCount = 4;
using TSourceOf = std::function<int(int preset, int layer)>;
using TFrozen = std::function<bool(int input)>; // input 0..13
// What a click on the button of a layer writes: that layer's source toggled, and with
// "All freeze" down every used source set the same. A layer without a source writes nothing.
std::vector<TWrite> FreezeClickWrites(int layer, bool allFreeze, const TSourceOf &source, const TFrozen &frozen);
struct TFreezeButton
{
    bool enabled = false;
    bool down = false;
};
TFreezeButton FreezeButtonState(int layer, int switcherMode, const TSourceOf &source, const TFrozen &frozen);

// The device operation window: its caption, its bar and its Abort button follow COPKIND and
// COPPROGRESS. While it shows, a device that stays silent is asked once for COPKIND, and a
// device still silent after that gives the console back.
class TCopProgress
{
public:
    static constexpr int StorageKind = 4; // "Storing...": the one operation that can be aborted
    static constexpr int SilenceMs = 10000;

    enum TWatchdog { wdNothing, wdQuery, wdGiveUp };

    void SetCoKind(int kind);
    void SetCOPPROGRESS(int percent);
    // The link dropped: nothing the device was doing can be followed any more.
    void Lost();
    // One silence interval passed without a report.
    TWatchdog Silence();

    int CoKind() const { return fCoKind; }
    int COPPROGRESS() const { return fCOPPROGRESS; }
    bool Shown() const { return fShown; }
    bool AbortShown() const { return fShown && fCoKind == StorageKind; }
    QString Caption() const { return fCaption; }

private:
    int fCoKind = 0;
    int fCOPPROGRESS = 0;
    bool fShown = false;
    bool fQueried = false;
    QString fCaption = QStringLiteral("Wait...");
};

QString KindLabel(int kind);

} // namespace LogoFrameLogic
