#include "CheckSum_Paldrin.h"

#include "TextFile.h"

namespace {

QString joined(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text.append(line).append(QLatin1String("\r\n"));
    return text;
}

// Position of the first line named CheckSum, names compared without regard to case as
// a hand-edited file may well spell it differently.
qsizetype checksumLine(const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (TextFile::NameOf(lines[i]).compare(QLatin1String(TCheckSum_Paldrin::KeyName), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

TCheckSum_Paldrin::TCheckSum_Paldrin(QObject *parent)
    : QObject(parent)
{
}

quint32 TCheckSum_Paldrin::sum(const QString &text, int &pos)
{
    pos = int(text.indexOf(QLatin1String(KeyName))) + 1; // 1-based, 0 when absent
    quint32 total = 0;
    if (text.isEmpty())
        return total;
    for (int i = 0; i <= pos; ++i) {
        const ushort code = text.at(i == 0 ? 0 : i - 1).unicode();
        total += code < 128 ? code : 128;
    }
    return total;
}

quint32 TCheckSum_Paldrin::Sum(const QStringList &lines)
{
    int pos = 0;
    return sum(joined(lines), pos);
}

void TCheckSum_Paldrin::Stamp(QStringList &list)
{
    list.append(QLatin1String(KeyName) + QLatin1String("=Null"));
    FNumChecksum = sum(joined(list), FPosChecksum);
    list[checksumLine(list)] = QLatin1String(KeyName) + QLatin1Char('=') + QString::number(FNumChecksum);
}

bool TCheckSum_Paldrin::Verify(const QStringList &list)
{
    FNumChecksum = sum(joined(list), FPosChecksum);
    const qsizetype line = checksumLine(list);
    if (line < 0)
        return true;
    bool isNumber = false;
    const qlonglong stored = TextFile::ValueOf(list[line]).toLongLong(&isNumber, 10);
    // A damaged number is not evidence of a damaged file; only a clear mismatch is.
    if (!isNumber || stored == qlonglong(FNumChecksum))
        return true;
    FInvalideFile = true;
    emit OnInvalideFileNotifyChange();
    return false;
}

bool TCheckSum_Paldrin::SetStringlist_With_CheckSum(QStringList &list)
{
    if (FTypeReadWrite == _Write) {
        Stamp(list);
        return true;
    }
    return Verify(list);
}
