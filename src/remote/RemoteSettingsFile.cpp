/*
 * Reads and writes the four OSC keys as key=value lines in a settings file shared with other keys.
 * Read() starts from the defaults and overrides what it can parse. Write() keeps the other lines
 * in their order, puts its own keys after them and stamps the checksum over the result.
 */
#include "RemoteSettingsFile.h"

#include "CheckSum_Paldrin.h"
#include "TextFile.h"

#include <QFileInfo>

namespace RemoteSettingsFile {

namespace {

// Splits at the first equals sign, so a value may itself contain one. A line without it has an
// empty key, which matches none of ours, and Write() therefore keeps it.
QString keyOf(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

bool isOurs(const QString &key)
{
    for (const char *k : {EnabledKey, PortKey, AllInterfacesKey, AllowListKey})
        if (key == QLatin1String(k))
            return true;
    return false;
}

} // namespace

RemoteSettings Read(const QString &path)
{
    RemoteSettings s;
    QStringList lines;
    if (!QFileInfo::exists(path) || !TextFile::ReadLines(path, lines))
        return s;
    for (const QString &line : lines) {
        const QString key = keyOf(line);
        const QString value = line.mid(key.isEmpty() ? 0 : line.indexOf(QLatin1Char('=')) + 1).trimmed();
        if (key == QLatin1String(EnabledKey))
            s.enabled = value == QLatin1String("True");
        else if (key == QLatin1String(AllInterfacesKey))
            s.allInterfaces = value == QLatin1String("True");
        else if (key == QLatin1String(PortKey)) {
            bool ok = false;
            const uint port = value.toUInt(&ok);
            // A port such as 0, 70000 or abc is passed over, leaving s.port as it was.
            if (ok && port >= 1 && port <= 65535)
                s.port = quint16(port);
        } else if (key == QLatin1String(AllowListKey)) {
            s.allowList = RemoteSettings::ParseAllowList(value);
        }
    }
    return s;
}

bool Write(const QString &path, const RemoteSettings &s, QString *error)
{
    QStringList lines;
    if (QFileInfo::exists(path)) {
        if (!TextFile::ReadLines(path, lines, error))
            return false;
        TCheckSum_Paldrin check;
        // Checked before anything changes, since a fresh stamp would make a damaged file pass as
        // valid.
        if (!check.Verify(lines)) {
            if (error)
                *error = TCheckSum_Paldrin::InvalideFileMessage();
            return false;
        }
    }
    QStringList out;
    for (const QString &line : lines) {
        const QString key = keyOf(line);
        // The old checksum line goes too, as it was made for the old contents.
        if (!isOurs(key) && key != QLatin1String(TCheckSum_Paldrin::KeyName))
            out.append(line);
    }
    auto line = [](const char *key, const QString &value) -> QString { return QLatin1String(key) + QLatin1Char('=') + value; };
    auto boolText = [](bool on) -> QString { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    out.append(line(EnabledKey, boolText(s.enabled)));
    out.append(line(PortKey, QString::number(s.port)));
    out.append(line(AllInterfacesKey, boolText(s.allInterfaces)));
    out.append(line(AllowListKey, RemoteSettings::AllowListText(s.allowList)));
    TCheckSum_Paldrin stamp;
    // Stamped last, because a line changed afterwards would no longer match the checksum.
    stamp.Stamp(out);
    return TextFile::WriteLines(path, out, error);
}

} // namespace RemoteSettingsFile
