/*
 * Turns device values into what a page should show, and operator actions into lists of TWrite,
 * without touching a widget or sending anything. The free functions keep no state, so the caller
 * passes in the flags, memory counts and source lookups. FlagsOfValue and MemoryCounts produce
 * what ModeLayout takes to decide which memories appear, and ExecuteWrites and FreezeClickWrites
 * return messages in sending order. TCopProgress alone remembers something between calls: the
 * operation reported last and whether the silent device was already queried.
 */
#include "Page_LogoFrameLogic.h"

#include "DeviceModel.h"
#include "Dictionary.h"
#include "LabelLists.h"
#include "Rounding.h"

namespace LogoFrameLogic {

namespace {

// Nearest of num / den for any sign of num (den > 0), halves to even.
long long nearest(long long num, long long den)
{
    // A capture edge before CaptureOrigin gives a negative num; rounding its magnitude and
    // restoring the sign treats both sides of zero alike.
    return num >= 0 ? RoundHalfEven(num, den) : -RoundHalfEven(-num, den);
}

} // namespace

int ModeOfButtons(const std::array<bool, ModeButtonCount> &down)
{
    int mode = ModeButtonTags[0];
    for (int b = 0; b < ModeButtonCount; ++b)
        if (down[std::size_t(b)])
            mode = ModeButtonTags[std::size_t(b)];
    return mode;
}

int ButtonOfMode(int mode)
{
    // Tag 5 belongs to buttons 4 and 5, so this is not a plain inverse of ModeButtonTags. pmRecall
    // has no button and gives -1.
    switch (mode) {
    case pmNormal: return 0;
    case pmSaveLogo: return 1;
    case pmSaveLogoAnim: return 2;
    case pmSaveFrame: return 3;
    case pmErase: return 4; // "Erase logo && Frame": the other erase button never shows
    case pmTransfert: return 6;
    default: return -1;
    }
}

std::optional<int> DisplayModeOf(int mode)
{
    switch (mode) {
    case pmNormal: return 0;
    case pmSaveLogo: return 1;
    case pmSaveLogoAnim: return 2;
    case pmSaveFrame: return 3;
    case pmErase: return 4;
    case pmTransfert: return 0;
    default: return std::nullopt;
    }
}

bool FramingFollowsCapture(int mode)
{
    return mode == pmSaveLogo || mode == pmSaveLogoAnim;
}

TValidFlags FlagsOfValue(int value)
{
    TValidFlags flags{};
    // Bit k fills entry k: value 5 marks memories 1 and 3. Bits from ValidFlagCount up are
    // ignored.
    for (int k = 0; k < ValidFlagCount; ++k)
        flags[std::size_t(k)] = (value >> k) & 1;
    return flags;
}

bool IsLogoMemory(int memory)
{
    return memory >= 1 && memory <= LogoMemoryCount;
}

namespace {

bool validOf(int memory, const TValidFlags &logos, const TValidFlags &frames)
{
    // Must precede the lookup, whose index would be negative for memory 0.
    if (memory < 1 || memory > MemoryCount)
        return false;
    return IsLogoMemory(memory) ? logos[std::size_t(memory - 1)] : frames[std::size_t(memory - LogoMemoryCount - 1)];
}

} // namespace

QString MemoryItemText(int memory, const TValidFlags &logos, const TValidFlags &frames)
{
    const QString label = Labels::LabelOfValue(Labels::Tab_PCAPTURE_INDEX, memory);
    return validOf(memory, logos, frames) ? label : label + QStringLiteral(" (Empty)");
}

TModeLayout ModeLayout(int mode, int logoCount, int frameCount, const TValidFlags &logos, const TValidFlags &frames)
{
    TModeLayout l;
    if (mode < pmSaveLogo || mode > pmTransfert)
        return l;
    l.changes = true;
    l.execute = true;
    for (int m = 1; m <= MemoryCount; ++m) {
        const bool logo = IsLogoMemory(m);
        // The number within its own kind: memory 11 is frame 3, so it exists only with a
        // frameCount of 3 or more.
        const int k = logo ? m : m - LogoMemoryCount;
        const bool exists = k <= (logo ? logoCount : frameCount);
        TItemState &s = l.memories[std::size_t(m - 1)];
        switch (mode) {
        case pmSaveLogo: s = {logo && exists, logo}; break;
        // The animated logo always goes to the last logo memory.
        case pmSaveLogoAnim: s = {logo && k == LogoMemoryCount && exists, logo && k == LogoMemoryCount}; break;
        case pmSaveFrame: s = {!logo && exists, !logo}; break;
        // Only a memory that holds a picture can be chosen for erasing.
        case pmErase: s = {exists, validOf(m, logos, frames)}; break;
        case pmTransfert: s = {exists, true}; break;
        }
    }
    l.indexList = mode != pmTransfert;
    l.posSize = mode == pmSaveLogo || mode == pmSaveLogoAnim;
    // Recording a frame shows the sheet too, but without the keying controls.
    l.keyingSheet = mode == pmSaveLogo || mode == pmSaveLogoAnim || mode == pmSaveFrame;
    l.keyingControls = mode == pmSaveLogo || mode == pmSaveLogoAnim;
    l.recordingTime = mode == pmSaveLogoAnim;
    return l;
}

std::pair<int, int> MemoryCounts(int dev)
{
    if (!DeviceModel::ReturnDevValid(dev))
        return {LogoMemoryCount, LogoMemoryCount};
    return {DeviceModel::Capability(DeviceModel::Cap::LogoMemories, dev),
            DeviceModel::Capability(DeviceModel::Cap::FrameMemories, dev)};
}

TKeyingShown KeyingShown(int t, int g)
{
    TKeyingShown k;
    k.configKeying = t == 2;
    k.lumaAndCutColor = t == 1 || t == 2;
    k.invertAndGrabEnable = t == 2;
    k.rgbLevels = t == 2 && g == 0;
    k.tolerance = t == 2;
    k.grabPoint = t == 2 && g == 1;
    return k;
}

int ControlToDevicePosition(int outputSize, int control)
{
    return ControlToDeviceSize(outputSize, control) + CaptureOrigin;
}

// The product is taken in 64 bits before dividing. With an output of 1920, control 51 gives 384
// pixels, and as a position 33152.
int ControlToDeviceSize(int outputSize, int control)
{
    return int(nearest(qint64(outputSize) * control, 255));
}

std::optional<int> DeviceToControlPosition(int outputSize, int device)
{
    return DeviceToControlSize(outputSize, device - CaptureOrigin);
}

std::optional<int> DeviceToControlSize(int outputSize, int device)
{
    if (outputSize == 0)
        return std::nullopt;
    return int(nearest(qint64(device) * 255, outputSize));
}

std::optional<TGrabRange> GrabRange(int outputSize, int capturePosition, int captureSize)
{
    if (outputSize == 0)
        return std::nullopt;
    TGrabRange r;
    r.barMin = int(nearest(qint64(capturePosition - CaptureOrigin) * 65536, outputSize));
    // The far edge is rounded from its own position, not as barMin plus a rounded width, so the
    // errors don't add up. Output 1920, position 33248 and size 960 give a bar of 16384..49152 and
    // a field of -16384..16384.
    r.barMax = int(nearest(qint64(capturePosition + captureSize - CaptureOrigin) * 65536, outputSize));
    r.fieldMin = r.barMin - CaptureOrigin;
    r.fieldMax = r.barMax - CaptureOrigin;
    return r;
}

std::vector<TWrite> ExecuteWrites(int mode, int selected)
{
    // The animated logo ignores the selection and goes to memory 8, the one item ModeLayout
    // enables; this is why ExecuteEnabled asks for no choice there.
    const int memory = mode == pmSaveLogoAnim ? LogoMemoryCount : (selected < 0 ? 0 : selected);
    return {{Var::PMODE, -1, mode}, {Var::PCAPTURE_INDEX, -1, memory}, {Var::PEXECUTE, -1, 1}};
}

bool ExecuteEnabled(int mode, int selected)
{
    if (mode == pmSaveLogo || mode == pmSaveFrame || mode == pmErase)
        return selected >= 1 && selected <= MemoryCount;
    return true;
}

std::vector<TWrite> FreezeClickWrites(int layer, bool allFreeze, const TSourceOf &source, const TFrozen &frozen)
{
    const int s = source(0, layer);
    if (s == 0)
        return {};
    // Sources count from 1 but freeze inputs from 0, hence s - 1. The clicked source alone decides
    // v, so the others end up equal to it even if they were mixed before.
    const int v = frozen(s - 1) ? 0 : 1;
    std::vector<TWrite> writes{{Var::SET_FREEZE, s - 1, v}};
    // Repeats are not filtered out: sources 3, 0, 3, 5 with layer 2 clicked write inputs 2, 2, 2,
    // 4, all with the same v.
    if (allFreeze)
        for (int l = FreezeLayerFirst; l < FreezeLayerFirst + FreezeButtonCount; ++l)
            if (const int other = source(0, l); other != 0)
                writes.push_back({Var::SET_FREEZE, other - 1, v});
    return writes;
}

TFreezeButton FreezeButtonState(int layer, int switcherMode, const TSourceOf &source, const TFrozen &frozen)
{
    TFreezeButton b;
    int s = source(0, layer);
    // Settled before s may be replaced, because a click needs the layer's own source in preset 0.
    b.enabled = s != 0;
    // In the matrix mode the background stands for the other output's picture.
    if (layer == FreezeLayerFirst && switcherMode == 1)
        if (const int other = source(1, 3); other != 0)
            s = other;
    b.down = s != 0 && frozen(s - 1);
    return b;
}

QString KindLabel(int kind)
{
    return Labels::LabelOfValue(Labels::Tab_DeviceState, kind);
}

void TCopProgress::SetCoKind(int kind)
{
    fCoKind = kind;
    fQueried = false;
    fCaption = QStringLiteral("Wait... ") + KindLabel(kind);
    fShown = kind != 0;
}

void TCopProgress::SetCOPPROGRESS(int percent)
{
    // Leaves fShown alone: progress arriving after the window closed doesn't reopen it, only a
    // non-zero kind does.
    fCOPPROGRESS = percent;
    fQueried = false;
    fCaption = QStringLiteral("Wait... ") + KindLabel(fCoKind) + QLatin1Char(' ') + QString::number(percent)
               + QLatin1Char('%');
}

void TCopProgress::Lost()
{
    fShown = false;
    fQueried = false;
}

// The first silent interval returns wdQuery, the second in a row wdGiveUp. A kind or progress
// report in between clears fQueried, so the count starts again.
TCopProgress::TWatchdog TCopProgress::Silence()
{
    if (!fShown)
        return wdNothing;
    if (!fQueried) {
        fQueried = true;
        return wdQuery;
    }
    fShown = false;
    fQueried = false;
    return wdGiveUp;
}

} // namespace LogoFrameLogic
