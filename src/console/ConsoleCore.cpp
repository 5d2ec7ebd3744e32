/*
 * Turns version numbers, connection settings and screen sizes into the short texts and the
 * yes-or-no answer the windows show. The functions keep no state and work only from their
 * arguments and the build's version macros. The version texts build on one another: a TVersion
 * goes through VersionDigits, which pads with twoDigits, while the device's packed word is taken
 * apart by DeviceVersionDigits.
 */
#include "ConsoleCore.h"

#include <QTextDocument>

#include <array>

#ifndef OSTREL_VERSION_MAJOR
// Only the major macro is tested, so a build that defines it must define all five. The zero in
// FOUND makes SoftwareVersionText return an empty text.
#define OSTREL_VERSION_MAJOR 0
#define OSTREL_VERSION_MINOR 0
#define OSTREL_VERSION_PATCH 0
#define OSTREL_VERSION_TWEAK 0
#define OSTREL_VERSION_FOUND 0
#endif

namespace ConsoleCore {

TVersion GetApplicationVersion()
{
    return {OSTREL_VERSION_MAJOR, OSTREL_VERSION_MINOR, OSTREL_VERSION_PATCH, OSTREL_VERSION_TWEAK,
            OSTREL_VERSION_FOUND != 0};
}

QString ProductName()
{
    return QStringLiteral("Ostrel300");
}

QString FileDescription()
{
    return QStringLiteral("Ostrel300 Remote Control");
}

namespace {
QString twoDigits(int n)
{
    // Two is a minimum width: 4 gives "04", while 123 stays "123".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

QString VersionDigits(const TVersion &v)
{
    return QString::number(v.major) + QLatin1Char('.') + twoDigits(v.minor) + QLatin1Char('.') + twoDigits(v.release)
           + QLatin1Char('.') + twoDigits(v.build);
}

QString SoftwareVersionText(const TVersion &v)
{
    if (!v.found)
        return QString();
    return QStringLiteral("Software Version : ") + VersionDigits(v);
}

QString DeviceVersionDigits(quint16 verupd)
{
    // 0x8105 gives major 1 once the mask drops bit 15, then minor 5 padded to "05", then the
    // suffix: "1.05 Beta".
    const int major = (verupd >> 8) & 0x7F;
    const int minor = verupd & 0xFF;
    QString text = QString::number(major) + QLatin1Char('.') + twoDigits(minor);
    if (verupd & 0x8000)
        text += QStringLiteral(" Beta");
    return text;
}

QString UpdateNoticeText(quint16 verv, quint16 expected)
{
    // A device newer than the console calls for new console software; an older one calls for new
    // firmware.
    if (verv > expected)
        return QString(7, QLatin1Char(' ')) + QStringLiteral("New ") + FileDescription()
               + QStringLiteral(" Software available, download update recommended !\r\n");
    if (verv < expected)
        return QString(8, QLatin1Char(' ')) + QStringLiteral("New ") + ProductName()
               + QStringLiteral(" Firmware available, download update recommended !");
    return QString();
}

QString CommunicationText(TConnectionType type, const QString &port)
{
    switch (type) {
    case ctNONE: break;
    case ctRS232: return QStringLiteral("Communication : RS-232 (") + port + QLatin1Char(')');
    case ctUDP: return QStringLiteral("Communication : UDP");
    case ctTCP: return QStringLiteral("Communication : TCP-IP");
    }
    return QStringLiteral("Communication : NONE");
}

QString Hex4(quint16 value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

QString PlainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

bool IsSmallScreen(int desktopWidth, int desktopHeight, int windowWidth, int windowHeight)
{
    // The limits themselves are large enough: exactly 1014 by 746 is not small.
    return desktopHeight < 746 || windowHeight < 746 || desktopWidth < 1014 || windowWidth < 1014;
}

} // namespace ConsoleCore
