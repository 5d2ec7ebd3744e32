#pragma once

#include <QString>

#include <array>
#include <functional>

// What the Image page computes without a window: which groups an input's signal offers,
// the input line, and which input the page follows when the layers' sources change.
namespace ImageLogic {

inline constexpr int InputCount = 14;
inline constexpr int PresetCount = 2;
inline constexpr int LayerCount = 8;

// SIG_FREQ_FIELD is in hundredths of a hertz; the 3/2 pull-down makes sense above 55 Hz.
inline constexpr int PullDown32MinField = 5500;

// Which parts of the page an input's signal offers.
struct TImageShown
{
    bool blanking = false;         // GroupBox_BlankingAdjust
    bool hue = false;              // the hue row of Colorimetry
    bool overScan = false;         // SmartItems_PE_OVER_SCAN
    bool optimize = false;         // GroupBox_Optimize
    bool optimizeControls = false; // phase, clock and "Auto centering" inside it
    bool advanced = false;         // GroupBox_Advanced and its gains
    bool motion = false;           // GroupBox_MotionCorrection
    bool pullDown22 = false;
    bool pullDown32 = false;
    bool force43 = false;
    bool operator==(const TImageShown &) const = default;
};

// inType: IN_TYPE; format: SIG_CURRENT_FORMAT; scanType: SIG_SCANTYPE; fieldRate:
// SIG_FREQ_FIELD, all of the input shown.
TImageShown shownFor(int inType, int format, int scanType, int fieldRate);

// " [Input 1],  [SDTV composite]": the input and its signal type.
QString inputLine(int input, int inType);

// How the layers use one input (index 0..13), or use none (index InputCount).
struct TInputActif
{
    bool AllActif = false;  // some layer of either preset takes it
    bool InputOnly = false; // a layer other than the frame takes it
    int Preset = 0;         // 1: used in the current preset, 2: in the next, 3: both
};

struct TInputUse
{
    std::array<TInputActif, InputCount + 1> actif{}; // the last one is "no source"
    bool FAllInputInactif = true;
    bool FAllOnlyInputInactif = true;
    bool used(int input) const { return input >= 0 && input < InputCount && actif[std::size_t(input)].AllActif; }
};

// source(preset, layer) is PE_INPUTNUM: 0 for no source, 1..14 for inputs 1..14.
TInputUse scanInputUse(const std::function<int(int preset, int layer)> &source);

// The input the page shows after the sources changed: the first used input from the
// source the device has just reported (lastReported, 0..13, or -1), else from the current
// input, cyclically. With no input used the current input stays: the page shows its
// cover then.
int chooseInput(int current, const TInputUse &use, int lastReported);

// The clock total's range for an input whose maximum clock is m: the dictionary's
// minimum lo to m, whichever is larger.
struct TRange
{
    int min = 0;
    int max = 0;
    bool operator==(const TRange &) const = default;
};
TRange clockRange(int lo, int m);

} // namespace ImageLogic
