#include "TerminalText.h"

#include <QChar>

namespace TerminalText {

QString Printable(QStringView text, qsizetype maxChars)
{
    const qsizetype shown = maxChars < 0 ? text.size() : qMin(maxChars, text.size());
    QString out;
    out.reserve(shown + 16);
    for (qsizetype i = 0; i < shown; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < shown && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (c == U'\\') {
            out += QLatin1String("\\\\");
        } else if (c < 0x100) {
            // Device text is Latin-1: one character per byte, so the escape names the byte.
            if ((c >= 0x20 && c < 0x7F) || c >= 0xA0)
                out += QChar(c);
            else
                out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        } else if (QChar::isPrint(c)) {
            out += QString::fromUcs4(&c, 1);
        } else {
            // Format characters such as a direction override would reorder what follows.
            out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        }
    }
    if (shown < text.size())
        out += QStringLiteral("... (%1 more characters)").arg(text.size() - shown);
    return out;
}

} // namespace TerminalText
