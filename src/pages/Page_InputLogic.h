#pragma once

#include <QList>
#include <QString>

#include <array>

// What the Input page computes without a window: which controls a row offers for its kind
// of input and signal type, which formats an input accepts, and the status texts.
namespace InputPage {

inline constexpr int InputCount = 14;
inline constexpr int FormatMaskCount = 6;
// Highest value of the format list; the masks carry 48 bits, the last five mean nothing.
inline constexpr int HighestFormat = 42;
inline constexpr int EdidCount = 5;

enum class TRowKind { Analog, Dvi, Sdi };
TRowKind rowKindOf(int input);

// The seven flags a signal type gives to the Input and Image pages.
struct TSignalType
{
    bool sdStandard;   // A: the SD standard list is offered
    bool vcr;          // B: the VCR box is offered
    bool underOver;    // C: under/over-scan instead of phase, clock and centring
    bool colourGains;  // D
    bool optimize;     // E: phase and clock
    bool blankingF;    // F, G: either hides the blanking group
    bool blankingG;
};
inline constexpr int SignalTypeCount = 18;
// Flags of an IN_TYPE value; a value the device does not define offers nothing.
TSignalType signalTypeOf(int inType);

// Which controls of a row are offered. typeItems is by position in the type list.
struct TRowLayout
{
    QList<bool> typeItems;
    bool typeList = false;
    bool syncLoad = false;
    bool sdStandard = false;
    bool vcr = false;
    bool synchronized = false;
    bool hdcp = false;
};
TRowLayout rowLayout(int input, int inType);

// Visibility of each format item (by value 0..HighestFormat) from an input's six masks.
QList<bool> formatItemsVisible(const std::array<int, FormatMaskCount> &masks);
// The list is offered when the input accepts at least one format.
bool formatListVisible(const std::array<int, FormatMaskCount> &masks);

// The three parts of an input's status text.
QString formatText(int detectedFormat);
QString rateText(int freqField);
QString hdcpText(int sigHdcp);
QString statusText(const QString &format, const QString &rate, const QString &hdcp);

// Object names and captions.
QString rowCaption(int input);           // "Input 1:" ... "DVI 1:" ... "SDI 4:"
QString rowFrameName(int input);         // "FrameInput0" ...
QString statusFieldName(int input);      // "Edit_Status_Format_Input1_PlugAna" ...
// The input whose row carries EDID button e, and the button's name.
int edidInputOf(int edid);
int edidOfInput(int input);              // -1 when the row has no EDID button
QString edidButtonName(int edid);
QString edidCaption(int edid);           // "Edid - Input 1"

} // namespace InputPage
