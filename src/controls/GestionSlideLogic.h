#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

// What the slide tab strip decides without a window: where a sliding page goes on each
// tick, where the buttons sit along the strip, what a press on a page button does, and
// which presses wait for a running slide to end.
namespace GestionSlideLogic {

enum TSens { _Gauche, _Droite };

// A speed of 0 would never move: it counts as 1.
quint8 StoredSpeed(int speed);

// The next left edge of a window sliding from left towards target: it covers
// round(distance / speed + 0.5) pixels, so it slows down on its way and never stalls a
// pixel short; it never overshoots. With speed 1 it is there in one step.
int SlideStep(int left, int target, int speed);

// Along a strip of length pixels shared by count buttons: each button's length, and where
// the k-th (from 0) starts.
int ButtonLength(int length, int count);
int ButtonOffset(int length, int count, int k);
// One pixel from pos towards target (pos itself when there).
int MoveOnePixel(int pos, int target);

// A button's caption laid out for width pixels, as widthOf measures a text: each of its
// lines ("\r\n" or "\n" apart) goes on with its next word only while it fits, and a word
// wider than the button alone is cut at its right with an ellipsis. A button centres its
// text, so a line too wide would lose both its ends. Without a width it is left as it is.
QString FitCaption(const QString &caption, int width, const std::function<int(const QString &)> &widthOf);

// Presses received while a slide runs, performed in order once it has ended. A press
// equal to the last one still waiting adds nothing: a double click is one wish.
class ClickQueue
{
public:
    bool push(int tag);
    // The oldest waiting press.
    std::optional<int> take();
    bool isEmpty() const { return fRead == fWrite; }
    void clear() { fRead = fWrite = 0; }

private:
    static quint8 next(quint8 p) { return p >= 254 ? 0 : quint8(p + 1); }
    std::array<int, 256> fRing{};
    quint8 fRead = 0;
    quint8 fWrite = 0;
};

// What one press on a page button asks for.
struct ClickOutcome
{
    bool slide = false; // false: the press changes nothing on the screen
    int closing = -1;   // the page sliding out, -1 none
    int opening = -1;   // the page sliding in, -1 none
    TSens sens = _Droite;
    int bold = -1; // the button shown in bold afterwards, -1 none
    bool operator==(const ClickOutcome &) const = default;
};

// The press rules: which page opens, which closes, which way the windows go.
class ClickRules
{
public:
    bool WithClose() const { return fWithClose; }
    bool WithSensThereforeNotWithClose() const { return fWithSens; }
    // The two ways of the strip exclude each other: setting one clears the other.
    void SetWithClose(bool on);
    void SetWithSensThereforeNotWithClose(bool on);

    int ItemIndex() const { return fItemIndex; }
    int BoldTag() const { return fBold; }

    // A press on the button of page tag, no slide running.
    ClickOutcome click(int tag);
    // The open page is closed without a press (its close picture, a lost device).
    ClickOutcome close();

private:
    bool fWithClose = false;
    bool fWithSens = false;
    int fItemIndex = -1;
    int fOldSpeedButton = -1;
    int fBold = -1;
};

// The two windows of one slide. Lefts are in the strip owner's coordinates.
class SlideMotion
{
public:
    struct Window
    {
        bool present = false;
        int left = 0;
        int width = 0;
    };

    // stripLeft: where pages hide behind the strip; target: where the open page sits.
    // In a right-going slide the opening page comes from behind the strip; in a left-going
    // one it follows the closing page out from its right edge.
    void start(TSens sens, int stripLeft, int target, int speed, Window opening, Window closing);
    // One tick; false when neither window had to move.
    bool step();

    const Window &opening() const { return fOpen; }
    const Window &closing() const { return fClose; }
    // Where a page waits, out of sight behind the strip.
    static int HiddenLeft(int stripLeft, int width) { return stripLeft - width - 4; }

private:
    bool closingAway() const;
    TSens fSens = _Droite;
    int fStripLeft = 0;
    int fTarget = 0;
    int fSpeed = 1;
    Window fOpen;
    Window fClose;
};

} // namespace GestionSlideLogic
