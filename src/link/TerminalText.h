#pragma once

#include <QString>
#include <QStringView>

// Device text made safe to show to a person. Whatever a device sends ends up on the
// operator's terminal or in the Traffic window; an ESC or BEL passed through would let a
// device retitle or clear the terminal, and a NUL would cut the message short.
namespace TerminalText {

// How much of a device's line a warning quotes: enough to recognise the line, not so much
// that one bad line floods the screen.
inline constexpr qsizetype MaxQuoted = 200;

// The text with every character that is not printable shown as an escape: a byte of the
// device's (controls, DEL, the C1 range) as \xNN, any other as \uNNNN. A backslash is
// doubled, so an escape shown is never text the device sent. With maxChars >= 0, at most
// that many characters of the text are shown, followed by how many were left out.
QString Printable(QStringView text, qsizetype maxChars = -1);

} // namespace TerminalText
