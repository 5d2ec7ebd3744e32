/*
 * Holds the decisions behind takes, slot copies and switcher modes as functions that take plain
 * numbers and return what to send or show. Only SequenceurShot keeps state: step advances it by at
 * most one announcement per call, and end rearms it, so its result depends on the calls before.
 * ClearPreview is the one function here that sends anything, through the OperatorChanges it is
 * given. The others answer from their arguments, the fixed tables and the device model's
 * capabilities.
 */
#include "LiveSwitching.h"

#include "ComDriverOrvia.h"
#include "DeviceModel.h"
#include "LabelLists.h"
#include "OperatorChanges.h"

#include <cmath>
#include <cstdlib>

namespace LiveSwitching {

namespace {
bool isMemory(int slot)
{
    return slot >= FirstMemorySlot && slot <= LastMemorySlot;
}
} // namespace

std::array<CopyWrite, 3> CopyRequest(int copyFrom, int copyTo)
{
    // Loading memory 2 to the preview gives COPY_FROM 4, COPY_TO 1, COPY_CTRL 1. The slots are not
    // range-checked here.
    return {{{Var::COPY_FROM, quint16(copyFrom)}, {Var::COPY_TO, quint16(copyTo)}, {Var::COPY_CTRL, 1}}};
}

QString CopyText(int copyFrom, int copyTo)
{
    // First match wins: a memory slot is never main or preview, so the order matters only
    // for the two fixed copies.
    if (copyFrom == SlotMain && copyTo == SlotPreview)
        return QStringLiteral("Reload main...");
    if (copyFrom == SlotPreviousMain && copyTo == SlotPreview)
        return QStringLiteral("Step Back.....");
    if (copyFrom == SlotPreview && isMemory(copyTo))
        return QStringLiteral("Save from preview");
    if (copyFrom == SlotMain && isMemory(copyTo))
        return QStringLiteral("Save from main");
    if (copyTo == SlotPreview && isMemory(copyFrom))
        return QStringLiteral("Load to preview");
    if (copyTo == SlotMain && isMemory(copyFrom))
        return QStringLiteral("Load to main");
    // Reached, for example, by a copy from preview to main or from one memory to another.
    return {};
}

QString TakeInfoText(int takeInfo)
{
    return Labels::LabelOfValue(Labels::Tab_TAKEINFO, takeInfo);
}

QColor TakeInfoColour(int takeInfo)
{
    return takeInfo == 0 ? QColor(0, 128, 0) : QColor(255, 0, 0);
}

// ---- shot sequence

void SequenceurShot::recordEnd(int position, int min, int max)
{
    // At 255 on a bar of 0..255 this records 255 with 0 as its opposite. Between the ends only the
    // position changes, and the opposite keeps its earlier value.
    FStateTBAR = position;
    if (position <= min)
        FInvStateTBAR = max;
    else if (position >= max)
        FInvStateTBAR = min;
}

void SequenceurShot::end(int takeInfo)
{
    FTSeq_ShotAgain = _Shot_DebutTwoShot;
    // Storing the current value keeps a TAKEINFO that is still 1 from looking like a change to 1
    // in the next step, which would skip the fresh start.
    FOLDTakeInfo = std::uint16_t(takeInfo);
}

ShotAction SequenceurShot::step(int position, int min, int max, int takeInfo)
{
    const int p = position;
    // Where the window goes when it announces something at the bar's current end.
    const ShotPlace here = p <= max - 1 ? ShotPlace::NearBottom : p >= min + 1 ? ShotPlace::AboveTop : ShotPlace::Unmoved;
    auto show = [](const char *hint, ShotPlace place) {
        return ShotAction{ShotAction::Show, QString::fromLatin1(hint), place};
    };
    const ShotAction hide{ShotAction::Hide, {}, ShotPlace::Unmoved};

    // A change to 1 jumps to the two-shot state from any other; a 2 forces the automatic state at
    // every step, so "Auto Seq." is shown again each time.
    if (takeInfo == 1 && FOLDTakeInfo != 1)
        FTSeq_ShotAgain = _Shot_TwoShot;
    else if (takeInfo == 2)
        FTSeq_ShotAgain = _Shot_Shot_AutoSequenced;

    ShotAction action;
    // A two-shot take on a bar of 0..255: at 255 with TAKEINFO newly 1, "Two Shot" is shown above
    // the top and 0 is recorded as the opposite end. At 0 with TAKEINFO still 1, "Shot Again" is
    // shown near the bottom. The next step with TAKEINFO 0 hides the window.
    switch (FTSeq_ShotAgain) {
    case _Shot_DebutTwoShot:
        if (p <= min + 1 || p >= max - 1)
            action = hide;
        recordEnd(p, min, max);
        FTSeq_ShotAgain = _Shot_TwoShot;
        break;
    case _Shot_TwoShot:
        if (takeInfo == 1) {
            recordEnd(p, min, max);
            action = show("Two Shot", here);
            FTSeq_ShotAgain = _Shot_ShotAgain;
        } else {
            action = hide;
            FTSeq_ShotAgain = _Shot_Shot_AutoSequenced;
        }
        break;
    case _Shot_Shot_AutoSequenced:
        action = takeInfo == 2 ? show("Auto Seq.", here) : hide;
        FTSeq_ShotAgain = _Shot_ShotAgain;
        break;
    case _Shot_ShotAgain:
        if (takeInfo == 1 && p != FStateTBAR && p == FInvStateTBAR)
            // Placed at the end the operator has to go back to.
            action = show("Shot Again", FInvStateTBAR == min ? ShotPlace::NearBottom : ShotPlace::AboveTop);
        else
            action = hide;
        FTSeq_ShotAgain = _Shot_EndTwoShot;
        break;
    // While TAKEINFO is 0 the sequence rests here and goes on hiding. Any other value asks nothing
    // of the window and returns to the previous state for the next step.
    case _Shot_EndTwoShot:
        if (takeInfo == 0 && p >= min && p <= max)
            action = hide;
        else
            FTSeq_ShotAgain = _Shot_ShotAgain;
        break;
    }
    // Stored last, because the test at the top needs the value of the previous step.
    FOLDTakeInfo = std::uint16_t(takeInfo);
    return action;
}

// ---- mode buttons

std::optional<int> ModeButtonStep(int switcherMode, int left)
{
    int target;
    bool right;
    if (switcherMode == 0 || switcherMode == 1) {
        target = ModeButtonsRight;
        right = true;
    } else if (switcherMode == 2 || switcherMode == 3) {
        target = ModeButtonsLeft;
        right = false;
    } else {
        return std::nullopt;
    }
    if (right ? left >= target : left <= target)
        return std::nullopt;
    // Halves go to the even neighbour, as the glide's figures were made with.
    const int step = int(std::nearbyint(std::abs(target - left) / 2.0 + 1));
    return right ? left + step : left - step;
}

// ---- modes

namespace {
constexpr LayerMask bit(int layer)
{
    return LayerMask(1u << layer);
}
enum : int { FrameBack = 0, A = 1, B = 2, C = 3, D = 4, FrameMask = 5, LogoA = 6, LogoB = 7 };
const QColor MainColour(0x4C, 0x34, 0x31);
const QColor PreviewColour(0x31, 0x96, 0x31);
const QColor OutputColour(0x18, 0x5A, 0xCE);
} // namespace

std::optional<ModeLayout> LayoutOfMode(int switcherMode)
{
    // Starts from the defaults in ModeLayout; each case sets only what differs.
    ModeLayout m;
    m.colourCurrent = MainColour;
    m.colourNext = PreviewColour;
    switch (switcherMode) {
    case 0:
        m.sizeable = bit(A) | bit(B) | bit(C) | bit(D) | bit(LogoA) | bit(LogoB);
        m.mosaicByModel = true;
        // The recording output carries the main output only.
        m.recordingShown = false;
        return m;
    case 1:
        // presetNext is already 1 by default, so in this mode both windows edit the preview slot.
        m.presetCurrent = SlotPreview;
        m.layerCurrent = 3;
        m.layerNext = 2;
        m.outputPictures = true;
        m.labelCurrent = m.captionCurrent = "Output 2";
        m.labelNext = m.captionNext = "Output 1";
        m.colourCurrent = m.colourNext = OutputColour;
        // Each output is one background and one PiP of the same preset.
        m.usedCurrent = bit(A) | bit(C) | bit(FrameMask);
        m.usedNext = bit(B) | bit(D) | bit(FrameBack);
        m.sizeable = bit(B) | bit(C) | bit(D) | bit(FrameMask);
        m.tbarEnabled = true;
        m.audioMain = "Output 1";
        m.audioPrelist = "Output 2";
        return m;
    case 2:
    case 3:
        m.sizeable = bit(A) | bit(B) | bit(C) | bit(D) | bit(LogoA) | bit(LogoB) | bit(FrameMask);
        m.recordingShown = switcherMode == 2;
        return m;
    default:
        return std::nullopt;
    }
}

} // namespace LiveSwitching

namespace LiveSwitching {


void ClearPreview(OperatorChanges &changes)
{
    for (int layer = 0; layer < 8; ++layer)
        changes.send(Var::PE_INPUTNUM, TVarArrayGetIndex{SlotPreview, layer}, 0);
}

std::optional<int> MemorySlot(int memory, int dev)
{
    // The model is validated before its capability is read. Memory 1 gives slot 3, and on a model
    // with 8 memories memory 8 gives slot 10, while 9 gives nothing.
    if (!DeviceModel::ReturnDevValid(dev) || memory < 1
        || memory > DeviceModel::Capability(DeviceModel::Cap::PresetMemories, dev))
        return std::nullopt;
    return FirstMemorySlot + memory - 1;
}

bool ModeOffered(int mode, int dev)
{
    using namespace DeviceModel::Cap;
    // Indexed by the mode number, so the order must follow modes 0 to 3. The range check below
    // comes before the indexing.
    const Row rows[4] = {MixerMode, MatrixMode, TessaviewMode, EmbeddedSoftedgeMode};
    return mode >= 0 && mode < 4 && DeviceModel::ReturnDevValid(dev) && DeviceModel::Capability(rows[mode], dev) != 0;
}

} // namespace LiveSwitching
