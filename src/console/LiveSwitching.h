#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// What the live column and the Mode page decide without a window: the shot sequence of the
// T-bar, the copy notice's text, the take status colours, the mode buttons' glide and what
// each switcher mode makes of the main window and its two preset windows.
namespace LiveSwitching {

// Preset slots: the first index of every PE_ variable, and the values of COPY_FROM / COPY_TO.
enum Slot { SlotMain = 0, SlotPreview = 1, SlotPreviousMain = 2, FirstMemorySlot = 3, LastMemorySlot = 10 };

// What asks the device to copy one slot onto another, in the order it goes out: the source
// and the target first, then the order, which the device reports back while it copies.
struct CopyWrite
{
    int var;
    quint16 value;
};
std::array<CopyWrite, 3> CopyRequest(int copyFrom, int copyTo);

// "Reload main...", "Step Back.....", "Save from preview", ... for a copy between two slots;
// empty when no text fits the pair.
QString CopyText(int copyFrom, int copyTo);

// The take status label: its text for a TAKEINFO value, green when a take may be made,
// red otherwise.
QString TakeInfoText(int takeInfo);
QColor TakeInfoColour(int takeInfo);

enum TSeq_ShotAgain {
    _Shot_DebutTwoShot = 0,
    _Shot_TwoShot = 1,
    _Shot_Shot_AutoSequenced = 2,
    _Shot_ShotAgain = 3,
    _Shot_EndTwoShot = 4,
};

// Where the shot window goes beside the T-bar.
enum class ShotPlace {
    NearBottom, // its lower part level with the bar's bottom end
    AboveTop,   // just above the bar's top end
    Unmoved,
};

// What one step of the shot sequence asks of the window.
struct ShotAction
{
    enum Kind { None, Hide, Show } kind = None;
    QString hint;            // the T-bar's hint, and what the shot window stands for
    ShotPlace place = ShotPlace::Unmoved;
    bool operator==(const ShotAction &) const = default;
};

// The shot sequence of the T-bar: one step each time the operator's T-bar reaches an end.
// A take that needs two shots (TAKEINFO 1) or runs on its own (TAKEINFO 2) is announced
// beside the bar; "Shot Again" asks for the second shot at the opposite end.
class SequenceurShot
{
public:
    ShotAction step(int position, int min, int max, int takeInfo);

    TSeq_ShotAgain state() const { return FTSeq_ShotAgain; }
    // The take the sequence was about is over (taken, no longer two-shot, another mode, no
    // device): the next end of the bar starts afresh. `takeInfo` is what the device says now.
    void end(int takeInfo);
    int FStateTBAR = 0;     // the end the bar was at when the sequence recorded it
    int FInvStateTBAR = 0;  // the end opposite to it
    // The TAKEINFO the previous step saw: a change to 1 restarts the two-shot sequence once,
    // instead of at every end the bar reaches while it stays 1.
    std::uint16_t FOLDTakeInfo = 0;
    TSeq_ShotAgain FTSeq_ShotAgain = _Shot_DebutTwoShot;

private:
    void recordEnd(int position, int min, int max);
};

// The mode buttons glide to their side of the Mode page in halving steps. The next left
// edge of the Mixer button, or nothing when it has arrived (or the mode has no side).
std::optional<int> ModeButtonStep(int switcherMode, int left);
inline constexpr int ModeButtonsRight = 368;
inline constexpr int ModeButtonsLeft = 56;

// Layer flags of a preset canvas, bit n for layer n (0 FrameBack, 1 A, 2 B, 3 C, 4 D,
// 5 FrameMask, 6 LogoA, 7 LogoB).
using LayerMask = std::uint8_t;

// What a switcher mode makes of the main window and its two preset windows: "current" is
// the window of the main output, "next" the preview's.
struct ModeLayout
{
    int presetCurrent = 0, presetNext = 1;      // the slot each window edits
    int layerCurrent = -1, layerNext = -1;      // the layer each selects (-1: as it is)
    bool outputPictures = false;                // Output 1/2 pictures, else Main/Preview
    const char *labelCurrent = "Main";          // after the mode's name and " - "
    const char *labelNext = "Preview";
    QColor colourCurrent, colourNext;
    const char *captionCurrent = "Main", *captionNext = "Preview";
    LayerMask usedCurrent = 0xFF, usedNext = 0xFF;
    LayerMask sizeable = 0;
    bool tbarEnabled = false;                   // false: left as it is
    bool mosaicByModel = false;                 // the mosaic button as the model says, else hidden
    const char *audioMain = "Main (1)", *audioPrelist = "Prelist (2)";
    bool recordingShown = true;
};
// The layout of a mode 0..3; nothing for other values, which leave the window as it is.
std::optional<ModeLayout> LayoutOfMode(int switcherMode);

} // namespace LiveSwitching

class OperatorChanges;
class TComDriverOrvia;

// What the live column's and the Mode page's controls may do, for whoever else drives them
// (the remote surface) to obey the same rules.
namespace LiveSwitching {

// Clear: every layer of the preview without a source.
void ClearPreview(OperatorChanges &changes);
// The slot of preset memory 1..n on a model, nothing past the memories the model has.
std::optional<int> MemorySlot(int memory, int dev);
// The T-bar is the operator's only while no take needs it for a two-shot or runs alone.
inline bool TbarMovable(int takeInfo) { return takeInfo == 0; }
// Whether a model offers a switcher mode 0..3 (its button is shown).
bool ModeOffered(int mode, int dev);

} // namespace LiveSwitching
