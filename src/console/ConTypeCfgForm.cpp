/*
 * Filters what is typed into address and port edits and checks the settings on "Apply", working on
 * the values passed in and keeping no state of its own. The filter only removes characters or goes
 * back to an earlier text, so a filtered port can still be empty, too large or hold a dot;
 * maj_parameters catches that through ParsePortNumber. Accepted settings are handed back all
 * together or not at all.
 */
#include "ConTypeCfgForm.h"

namespace ConTypeCfg {

TRetraitResult ReturnRetraitTextOfString(const QString &text, TEditKind kind, const QString &lastAccepted)
{
    TRetraitResult result;
    // Dots are counted before any filtering, so a pasted 1.2.3.4.5 is refused whole instead of
    // being cut to four groups.
    if (text.count(QLatin1Char('.')) > 3) {
        result.rejected = true;
        result.text = kind == ekAddress ? lastAccepted : QString();
        result.nmbrPoint = int(result.text.count(QLatin1Char('.')));
        return result;
    }
    bool zeroDropped = false;
    int dots = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('0')) {
            // Only a zero that starts a group and has more digits after it is a leading
            // zero; a group that is just "0" (or not typed further yet) keeps it.
            const bool startsGroup = i == 0 || text.at(i - 1) == QLatin1Char('.');
            const bool followed = i + 1 < text.size() && text.at(i + 1) != QLatin1Char('.');
            if (startsGroup && followed) {
                // In 10.05 the 0 after the dot goes, leaving 10.5; in 10.0.5 and 10.50 every 0
                // stays.
                zeroDropped = true;
                continue;
            }
            result.text.append(c);
        } else if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) {
            result.text.append(c);
        } else if (c == QLatin1Char('.') && dots < 3) {
            ++dots;
            result.text.append(c);
        }
    }
    result.nmbrPoint = dots;
    if (zeroDropped && kind == ekAddress)
        result.caretDelta = -1;
    return result;
}

bool ParsePortNumber(const QString &text, int &port)
{
    const QString t = text.trimmed();
    // Five digits at most keep toInt far from overflow; 65536 to 99999 are left for the range
    // check below.
    if (t.isEmpty() || t.size() > 5)
        return false;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const int value = t.toInt();
    if (value > 65535)
        return false;
    port = value;
    return true;
}

QStringList maj_parameters(const TConTypeCfgInput &input, TConTypeCfgValues &values)
{
    QStringList errors;
    // Work on a copy: a good UDP remote port parsed before a bad local one must not reach
    // `values`.
    TConTypeCfgValues next = values;
    next.conType = input.conType;
    switch (input.conType) {
    case ctNONE:
        break;
    case ctRS232:
        if (input.comPort.isEmpty() || !input.comPortList.contains(input.comPort))
            errors.append(SerialPortNotValidMessage());
        else
            next.comPort = input.comPort;
        break;
    case ctUDP:
        next.ipRemoteAddress = input.udpAddress;
        if (!ParsePortNumber(input.udpRemotePort, next.ipRemotePort))
            errors.append(RemotePortNotValidMessage());
        if (!ParsePortNumber(input.udpLocalPort, next.ipLocalPort))
            errors.append(LocalPortNotValidMessage());
        break;
    case ctTCP:
        next.ipRemoteAddress = input.tcpAddress;
        if (!ParsePortNumber(input.tcpRemotePort, next.ipRemotePort))
            errors.append(RemotePortNotValidMessage());
        break;
    }
    if (errors.isEmpty())
        values = next;
    return errors;
}

QString SelectComPort(const QString &name, const QStringList &list)
{
    if (list.contains(name))
        return name;
    return list.isEmpty() ? QString() : list.first();
}

} // namespace ConTypeCfg
