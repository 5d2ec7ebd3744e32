#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// What the Control menu, the projector message window and the alarm windows decide without
// a window: which stand-by commands go out, the baud rate items, the codes of a projector
// message and how they are spelled, and the alarm texts.
namespace ControlServices {

// Stand-by is asked only of a model this console drives.
bool StandBySends(int dev);

// The rate items of the "Baud Rate" menu, top to bottom; the tag is the value sent.
struct TRateItem
{
    const char *text;
    int tag;
};
inline constexpr std::array<TRateItem, 4> RateItems{{
    {"19200 bauds", 3},
    {"9600   bauds", 2},
    {"2400   bauds", 1},
    {"1200   bauds", 0},
}};
// The item a reported rate marks; -1 for a value no item stands for.
int RateItemOfValue(int value);

// ---- projector messages

enum TOnOFF { _ON = 0, _OFF = 1 };

// The names shown for the control codes 0 to 32.
extern const QStringList Tab_ControlCodeName;

// How one code reads in the spelled line: the character itself above 32, else its name.
QString CodeName(int code);

// The code a key press stands for: the first character of the key's text; -1 for a key
// that has no text (arrows, shift), which is no code.
int KeyCode(const QString &keyText);

// The codes typed for one message and the line that spells them.
class TProjectorMessage
{
public:
    // The device keeps 50 elements and "Ok" writes a 0 after the last code, so 49 codes
    // fill it exactly.
    static constexpr int MaxCodes = 49;
    static constexpr int TableSize = 256;

    void clear();
    // Records a code; false (nothing recorded) once the message is full.
    bool add(int code);
    int count() const { return fCount; }
    const std::array<int, TableSize> &codes() const { return fTableOfChar; }
    QString spelled() const { return fSpelled; }

private:
    std::array<int, TableSize> fTableOfChar{};
    quint8 fCount = 0;
    QString fSpelled;
};

// The message a device variable holds: its elements from 0 upward until a 0, as
// characters. element(i) reads element i; an index past length reads as 0.
QString ReportedMessage(const std::function<int(int)> &element, int length);

// ---- alarms

// The fan text for the four fan flags (element k: fan k + 1 stopped); empty when all run.
QString FanAlertText(const std::array<int, 4> &fans);
// The temperature text for TEMP_ALERT_GLOBAL; empty at 0 or for an unknown level.
QString TempAlertText(int level);
// The status bar field: both texts run together.
QString InfoCaption(const QString &fan, const QString &temp);
// The alarm window's memo: one text per line, or the temperature text alone.
QString AlarmMemo(const QString &fan, const QString &temp);

} // namespace ControlServices
