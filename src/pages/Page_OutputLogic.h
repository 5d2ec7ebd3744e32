#pragma once

#include "LabelLists.h"

#include <QString>

#include <functional>

// What the Output and Video Out pages compute without a window: which rates and analog
// signal types a format allows, which formats an output offers, the genlock status texts
// and the output-dependent item rules. The pages only apply these.
namespace OutputLogic {

// Element indexes of every per-output variable.
inline constexpr int Out1 = 0;
inline constexpr int Out2 = 1;
inline constexpr int VideoOut = 2;

inline constexpr int RateCount = 11;     // items of Tab_ORATE
inline constexpr int AnalogTypeCount = 4; // items of Tab_OSIGTYPEANALOG
// The analog type whose separate H and V syncs have a polarity to choose.
inline constexpr int AnalogTypeHV = 2;
// The format whose fast rates the video output carries as 3G.
inline constexpr int Format1080p = 7;

// Formats 0..3 are the standard-definition ones; outputs 1 and 2 take them only through the
// device's own menus, so a choice of them from those outputs' lists is never sent.
bool FormatSends(int oformat);

// Item r (= rate value) of a rate list is enabled for an output running this format.
// Values outside 0..37 enable nothing.
bool RateEnabled(int oformat, int rate);
// Item t (= type value) of an analog type list is enabled for an output running this format.
bool AnalogTypeEnabled(int oformat, int type);

// Formats a list offers: outputs 1 and 2 the HD and computer ones, the video output the
// TV ones.
bool FormatOffered(int output, int oformat);

// The rate labels an output shows for its format: the video output names its fast 1080p
// rates 3G.
const Labels::TLabelList &RateList(int output, int oformat);

// The reference frequency text of a genlocked output: the measured frequency in whole Hz,
// or the warning when nothing usable is measured; an output on its own clock shows its rate.
QString RefFreqText(int refmode, int reffreq, int orate);
QString RefLockStatusText(int lockStatus);
QString HdcpStatusText(int isHdcp);
QString WrongRefSyncText();

// The connection items of the video output offered in a switcher mode.
bool RecordingModeVisible(int recordingMode, int switcherMode);

// Model rules of these pages, read from a capability table (row, model code); the
// console's own table unless a caller brings another. Refused models give false.
using TCapability = std::function<quint16(int row, int code)>;
const TCapability &ModelCapability();
bool SecondOutputShown(int dev, const TCapability &cap = ModelCapability());
bool SyncPolOut2Allowed(int dev, const TCapability &cap = ModelCapability());
// Items of the reference ("Follow") lists: inputs the model has, both outputs, and the
// video output when the model has it and the device reports the option (bit 2 of OPT).
bool RefRequestItemVisible(int item, int dev, quint16 opt, const TCapability &cap = ModelCapability());

// A logo capture axis follows the size of output 1: the position bar runs from its
// dictionary minimum to that minimum plus the size (the position is kept offset by the
// centre value), the size bar from its minimum to the size, and both numeric fields to
// the size.
struct TCaptureAxis
{
    int positionBarMin = 0;
    int positionBarMax = 0;
    int sizeBarMin = 0;
    int sizeBarMax = 0;
    int fieldMax = 0;
};
TCaptureAxis CaptureAxis(int outputSize, int positionVarMin, int sizeVarMin);

} // namespace OutputLogic
