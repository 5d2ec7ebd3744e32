/*
 * Turns typed element names into dictionary entries, and builds error and JSON text, keeping no
 * state between calls. An unknown name goes from unknownVariable to nearestNames, which measures
 * it against the whole dictionary with editDistance. The JSON helpers return fragments, so the
 * caller supplies the braces and the commas that follow.
 */
#include "CliText.h"

#include "Dictionary.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <vector>

namespace CliText {

bool parseElement(const QString &text, int &var, TVarArrayGetIndex &indexes)
{
    // Every name of the dictionary is upper case, and the indexes have no letters.
    return ParseElementName(text.toUpper(), var, indexes);
}

namespace {
// Levenshtein distance in a single row: row[j] is the cost of turning the part of a read so far
// into the first j characters of b. PMDE against PMODE gives 1, for one inserted letter.
int editDistance(const QString &a, const QString &b)
{
    std::vector<int> row(std::size_t(b.size()) + 1);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // The old row[j] must be saved before it is overwritten: it is the next column's
            // diagonal.
            const int above = row[std::size_t(j)];
            row[std::size_t(j)] = std::min({above + 1, row[std::size_t(j - 1)] + 1,
                                            diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}
} // namespace

QStringList nearestNames(const QString &text)
{
    // Without a bracket indexOf gives -1 and left(-1) returns the whole text, so pmode and
    // pmode[2] both search for PMODE.
    const QString name = text.left(text.indexOf(QLatin1Char('['))).toUpper();
    if (name.isEmpty())
        return {};
    // A third of the name may be mistyped, and at least two letters of a short one.
    const int limit = std::max<int>(2, int(name.size() / 3));
    std::vector<std::pair<int, QString>> near;
    for (int n = 0; n < OrviaVarCount; ++n) {
        const QString candidate = QString::fromLatin1(OrviaDictionary[n].Name);
        const int d = editDistance(name, candidate);
        if (d <= limit)
            near.emplace_back(d, candidate);
    }
    // Stable, so names at equal distance stay in dictionary order when the list is cut to three.
    std::stable_sort(near.begin(), near.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    QStringList names;
    for (const auto &[d, candidate] : near) {
        if (names.size() == 3)
            break;
        names.append(candidate);
    }
    return names;
}

QString unknownVariable(const QString &text)
{
    const QString message = QStringLiteral("unknown variable '%1'").arg(text);
    const QStringList near = nearestNames(text);
    if (near.isEmpty())
        return message;
    QString names = near.first();
    if (near.size() > 1)
        names = QStringList(near.mid(0, near.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" or ")
                + near.last();
    return message + QStringLiteral("; did you mean %1?").arg(names);
}

QString jsonString(const QString &text)
{
    // Qt does the escaping on a one-element array; dropping the first and last byte removes its
    // brackets and leaves the literal.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString jsonElement(const char *name, const TVarArrayGetIndex &indexes)
{
    QString list;
    for (int i : indexes) {
        if (!list.isEmpty())
            list += QLatin1Char(',');
        list += QString::number(i);
    }
    return QStringLiteral("\"name\":%1,\"indexes\":[%2]").arg(jsonString(QString::fromLatin1(name)), list);
}

} // namespace CliText
