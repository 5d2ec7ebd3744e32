/*
 * Finds the mnemonic a menu text marks and gives one to the texts without, so that no added key
 * repeats one in use.
 */
#include "Mnemonics.h"

#include <QSet>

namespace Mnemonics {

QChar Of(const QString &text)
{
    // Stops one short of the end, so a trailing "&" marks nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

QStringList Assign(const QStringList &texts)
{
    // Marks already present are collected first, so a later text's own key is not given to an
    // earlier one.
    QSet<QChar> used;
    for (const QString &t : texts)
        if (const QChar c = Of(t); !c.isNull())
            used.insert(c);
    QStringList out;
    for (const QString &t : texts) {
        if (!Of(t).isNull()) {
            out << t;
            continue;
        }
        qsizetype at = -1;
        // After "&File", "Format" finds its F taken in the first pass and becomes "F&ormat" in the
        // second.
        for (int pass = 0; pass < 2 && at < 0; ++pass)
            for (qsizetype i = 0; i < t.size() && at < 0; ++i) {
                const bool wordStart = i == 0 || !t[i - 1].isLetterOrNumber();
                if (t[i].isLetterOrNumber() && (pass == 1 || wordStart) && !used.contains(t[i].toLower()))
                    at = i;
            }
        if (at < 0) {
            out << t;
            continue;
        }
        used.insert(t[at].toLower());
        QString marked = t;
        marked.insert(at, QLatin1Char('&'));
        out << marked;
    }
    return out;
}

} // namespace Mnemonics
