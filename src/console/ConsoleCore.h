#pragma once

#include "ClassComDriverIndexed.h"

#include <QString>

// What the console window computes without a window: version texts, status texts, the
// device capability table and the screen-size rule. The windows only show the results.
namespace ConsoleCore {

// The program's own version, from the build.
struct TVersion
{
    int major = 0, minor = 0, release = 0, build = 0;
    bool found = false;
};
TVersion GetApplicationVersion();
QString ProductName();
QString FileDescription();
// "4.00.00.04": the major as is, the others on two digits.
QString VersionDigits(const TVersion &v);
// "Software Version : 4.00.00.04"; empty when the build gave no version.
QString SoftwareVersionText(const TVersion &v);

// The device's firmware version from VERUPD: "1.05 Beta" (bits 8..14, bits 0..7 on two
// digits, " Beta" when bit 15 is set).
QString DeviceVersionDigits(quint16 verupd);
inline QString AboutDeviceVersionText(quint16 verupd) { return QStringLiteral("Version : ") + DeviceVersionDigits(verupd); }
inline QString StatusDeviceVersionText(quint16 verupd) { return QStringLiteral("Device Version : ") + DeviceVersionDigits(verupd); }

// The update notice for a device reporting VERV against the version this console was
// made for (the dictionary default); empty when they match.
QString UpdateNoticeText(quint16 verv, quint16 expected);

// "Communication : NONE", "Communication : RS-232 (ttyUSB0)", "... : UDP", "... : TCP-IP".
QString CommunicationText(TConnectionType type, const QString &port);

// "I1 = 00AF"-like labels: the value on four hexadecimal digits.
QString Hex4(quint16 value);

// A tooltip that shows text from outside (a device's line, a file name) as it is. Qt
// renders a tooltip as rich text whenever it looks like markup, and markup from a device
// would then be obeyed: an <img> makes the UI thread read whatever file it names. Text
// that cannot be taken for markup stays as it is; the rest is escaped into a paragraph
// that keeps its spaces and lines.
QString PlainToolTip(const QString &text);

// The window needs scroll bars: the desktop or the window is smaller than the design.
bool IsSmallScreen(int desktopWidth, int desktopHeight, int windowWidth, int windowHeight);

} // namespace ConsoleCore
