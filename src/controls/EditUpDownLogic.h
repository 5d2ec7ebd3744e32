#pragma once

#include <QString>

#include <optional>

// How a display value is written, and how a typed one is read back.
enum TArronditOrFloat { _Superieur, _Inferieur, _Vers0, _Float, _Ceil, _Floor };
// Stored for the caption scrolling settings; the scrolling itself always goes left and back.
enum TSens { _ToLeftToRightToLeftToRight, _ToLeftToLeftToLeft };
// A marker the audio pages put on their fields; the control itself ignores it.
enum TSpecialAudio { _SAA_None, _SAA_Input, _SAA_Aux };
// Direction of a proposal: btNext increases, btPrev decreases.
enum TUDBtnType { btNext, btPrev };

// The arithmetic of the numeric edit, kept apart from the widget so that every mode can be
// checked as a table. Positions are the device's numbers; the display range is what the
// operator reads.
namespace EditUpDownLogic {

// The button pair works on 16-bit signed numbers; ranges outside it are pulled in.
constexpr int PositionLowest = -32768;
constexpr int PositionHighest = 32767;

// Half goes to the even neighbour, as everywhere units are converted in the console.
double roundHalfEven(double x);

// Clamps v to min..max. A range given upside down (min set before max) pins to min instead
// of asserting, because owners set the two limits one after the other.
int clampPosition(qint64 v, int min, int max);

struct TDisplayRange
{
    int Min = 0;
    int Max = 100;
    double AffichageMin = 0;
    double AffichageMax = 100;
    TArronditOrFloat ArronditOrFloat = _Inferieur;
    bool DelLastZeroIfFloat = true;
    QString Suffix;
};

// The display value of a position before it is written.
double displayValue(int position, const TDisplayRange &range);

// Writes a display value by the rounding mode, with decimalPoint as the separator of _Float
// (no group separators: the text must read back).
QString formatDisplayNumber(double d, TArronditOrFloat mode, bool delLastZeroIfFloat, const QString &decimalPoint);

// The text the edit shows for a position, suffix included.
QString displayText(int position, const TDisplayRange &range, const QString &decimalPoint);

// Reads a number the operator typed: the suffix, blanks and any other letters are dropped,
// "." and "," (and the locale's separator) are all read as the decimal separator. An empty
// text stands for the bottom of the display range. No value when what remains is not a
// number.
std::optional<double> parseTypedNumber(const QString &text, const TDisplayRange &range, const QString &decimalPoint);

struct TProposal
{
    int value = 0;
    TUDBtnType button = btNext;
};

// The position a typed text proposes, clamped to Min..Max, with its direction against the
// current position. No proposal for an unreadable text, or when the display range is empty
// (every position shows the same number, so a typed one names none of them).
std::optional<TProposal> positionOfTypedText(const QString &text, int currentPosition, const TDisplayRange &range,
                                             const QString &decimalPoint);

// The base increment of the buttons when IncrementAuto is set: about shownStep display
// units per click (one by default), never less than one position (a zero step would leave
// the buttons dead).
int autoIncrement(const TDisplayRange &range, double shownStep = 1.0);

// One step of the buttons or the arrow keys from the button pair's own position.
TProposal stepPosition(int from, int increment, bool up, int min, int max);

// What one notch of the wheel moves: a fiftieth of the range, at least one position so that
// a small range still answers the wheel.
int wheelStep(int min, int max);
// notches is signed; the direction follows the result, btNext when it did not move.
TProposal wheelPosition(int from, int notches, int min, int max);

// How much the increment grows at each acceleration tick while a button or key is held.
int accelerationGrowth(int min, int max);

// Widths of the edit and of the button pair inside a control of the given width.
struct TEditUpDownGeometry
{
    int editWidth;
    int buttonsLeft;
    int buttonsWidth;
};
TEditUpDownGeometry editUpDownGeometry(int width, bool buttonsShown);

// A caption too long for its box slides left one pixel per tick until its end shows, slides
// back and stops where it started.
struct TCaptionSlide
{
    int px = 0;        // horizontal offset of the text
    int signe = -1;    // direction of the next move
    int conteur = 1;   // pass counter; the slide may stop only when it is below 1
    bool running = false;

    // Whether a text of textWidth pixels needs to slide in a box boxWidth wide.
    static bool tooWide(int textWidth, int boxWidth) { return textWidth > boxWidth + 2; }
    void start(int passes = 1);
    // One tick: moves px, where the text is drawn until the next tick. Returns false when
    // the slide is over (the caller hides the text image and stops the timer).
    bool tick(int textWidth, int boxWidth);
};

} // namespace EditUpDownLogic
