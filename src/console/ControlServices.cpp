/*
 * Works out the values and texts behind the stand-by commands, projector messages and alarms.
 * KeyCode gives the code of a key, and TProjectorMessage records codes while spelling them with
 * CodeName; ReportedMessage goes the other way, from device elements to text. Apart from the
 * message object and the constant tables, nothing is kept between calls.
 */
#include "ControlServices.h"

#include "DeviceModel.h"
#include "LabelLists.h"

namespace ControlServices {

bool StandBySends(int dev)
{
    return DeviceModel::ReturnDevValid(dev);
}

int RateItemOfValue(int value)
{
    for (std::size_t i = 0; i < RateItems.size(); ++i)
        if (RateItems[i].tag == value)
            return int(i);
    return -1;
}

// "End of test" and "Data link espace" stay as operators have always read them on this console.
static const char *const ControlCodeNames[] = {
    "Null", "Start of heading", "Start of text", "End of test", "End of transmission", "Enquiry", "Acknowledge",
    "Bell", "Backspace", "Horizontal tabulation", "Line feed", "Vertical tabulation", "Form feed",
    "Carriage return", "Shift out", "Shift in", "Data link espace", "Device control 1", "Device control 2",
    "Device control 3", "Device control 4", "Negative acknowledge", "Synchronous idle", "End of block", "Cancel",
    "End of medium", "Substitute", "Escape", "File separator", "Group separator", "Record separator",
    "Unit separator", "Space",
};

// A name's position is its code, so "Space" must stay at index 32. The list is filled during
// program start, so a static initializer in another source file must not rely on it.
const QStringList Tab_ControlCodeName = [] {
    QStringList names;
    for (const char *name : ControlCodeNames)
        names << QLatin1String(name);
    return names;
}();

QString CodeName(int code)
{
    if (code >= 0 && code < Tab_ControlCodeName.size())
        return Tab_ControlCodeName[code];
    return QString(QChar(code));
}

int KeyCode(const QString &keyText)
{
    if (keyText.isEmpty())
        return -1;
    return keyText.at(0).unicode();
}

void TProjectorMessage::clear()
{
    fTableOfChar.fill(0);
    fCount = 0;
    fSpelled.clear();
}

bool TProjectorMessage::add(int code)
{
    if (fCount >= MaxCodes)
        return false;
    // The codes 65, 13, 66 read as "A+Carriage return+B".
    if (!fSpelled.isEmpty())
        fSpelled += QLatin1Char('+');
    fSpelled += CodeName(code);
    fTableOfChar[fCount] = code;
    ++fCount;
    return true;
}

QString ReportedMessage(const std::function<int(int)> &element, int length)
{
    QString text;
    for (int i = 0; i < TProjectorMessage::TableSize; ++i) {
        // element is not called at or past length, so the caller's reader gets valid indexes only.
        // Elements 72, 105, 0 give "Hi".
        const int c = i < length ? element(i) : 0;
        if (c == 0)
            break;
        text += QChar(c);
    }
    return text;
}

QString FanAlertText(const std::array<int, 4> &fans)
{
    int n = 0;
    // Each fan has its own power of two: flags {1, 0, 1, 0} add 1 and 4 and end as "Error #5". The
    // number names one set of fans only while each flag is 0 or 1.
    for (std::size_t k = 0; k < fans.size(); ++k)
        n += fans[k] * (1 << k);
    if (n == 0)
        return {};
    return QStringLiteral("WARNING - A Fan is not working - Contact your reseller - Error #") + QString::number(n);
}

QString TempAlertText(int level)
{
    if (level < 0 || level >= Labels::Tab_TempAlert.Count())
        return {};
    return Labels::Tab_TempAlert.labels[level];
}

QString InfoCaption(const QString &fan, const QString &temp)
{
    return fan + temp;
}

QString AlarmMemo(const QString &fan, const QString &temp)
{
    // Without a fan text the line break is left out, so the memo does not start with a blank line.
    return fan.isEmpty() ? temp : fan + QStringLiteral("\r\n") + temp;
}

} // namespace ControlServices
