#include "ContypeCfg.h"

#include "TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStandardPaths>

namespace {

// First line of that name, names compared without regard to case; `found` tells a
// missing line from an empty value.
QString valueOf(const QStringList &lines, const char *key, bool *found = nullptr)
{
    const QLatin1String name(key);
    for (const QString &line : lines) {
        if (TextFile::NameOf(line).compare(name, Qt::CaseInsensitive) == 0) {
            if (found)
                *found = true;
            return TextFile::ValueOf(line);
        }
    }
    if (found)
        *found = false;
    return QString();
}

bool toBoolText(const QString &text, bool &value)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    // A number is Boolean text as well: 0 is false, anything else true.
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (ok)
        value = n != 0;
    return ok;
}

QString devicePath(const QString &port)
{
    return port.startsWith(QLatin1Char('/')) ? port : QStringLiteral("/dev/") + port;
}

} // namespace

TContypeCfg::TContypeCfg(TComDriverOrvia *driver, QObject *parent)
    : QObject(parent)
    , fDriver(driver)
    , fCheckSum(this)
{
    fCheckSum.setObjectName(QStringLiteral("CheckSum_Paldrin"));
}

QString TContypeCfg::DefaultPath()
{
    // The same folder as AppConfigLocation for a program named Ostrel300 without an
    // organisation, but not tied to the name the running executable happens to have
    // (the simulator and the command-line client read the console's file too).
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QLatin1Char('/') + QLatin1String(ApplicationName) + QLatin1Char('/')
           + QLatin1String(ApplicationName) + QLatin1String(".ini");
}

QStringList TContypeCfg::EnumPorts(const QString &configuredPort)
{
    QStringList ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        if (!ports.contains(info.portName()))
            ports.append(info.portName());
    }
    if (!configuredPort.isEmpty() && !ports.contains(configuredPort)
        && QFileInfo::exists(devicePath(configuredPort)))
        ports.append(configuredPort);
    return ports;
}

QString TContypeCfg::PortNamedIn(const QString &path)
{
    QStringList lines;
    if (!TextFile::ReadLines(path, lines))
        return QString();
    return valueOf(lines, PortKey);
}

QString TContypeCfg::ConTypeText(TConnectionType type)
{
    switch (type) {
    case ctNONE: return QStringLiteral("ctNONE");
    case ctRS232: return QStringLiteral("ctRS232");
    case ctUDP: return QStringLiteral("ctUDP");
    case ctTCP: return QStringLiteral("ctTCP");
    }
    return QStringLiteral("ctNONE");
}

QString TContypeCfg::ConModeText(TConnectionMode mode)
{
    return mode == cmRAW ? QStringLiteral("cmRAW") : QStringLiteral("cmVAR");
}

bool TContypeCfg::open()
{
    return fOpener ? fOpener(*fDriver) : fDriver->Open();
}

TIniLoadResult TContypeCfg::LoadConfig(const QString &path, const QStringList &ports)
{
    TIniLoadResult result;
    QStringList lines;
    QString readError;
    fReadRefused = false;
    const bool present = QFileInfo::exists(path);
    if (present && !TextFile::ReadLines(path, lines, &readError)) {
        // Something is there that is not a settings file (a device, a FIFO, a huge file)
        // or that cannot be read: connecting somewhere by default would hide that.
        fReadRefused = true;
        result.outcome = TIniLoadResult::ilUnreadable;
        result.errorText = QStringLiteral("Cannot read \"%1\": %2").arg(QDir::toNativeSeparators(path), readError);
        result.messages.append(result.errorText);
        emit OnMessage(result.errorText);
        return result;
    }
    if (!present) {
        if (ports.isEmpty()) {
            fDriver->SetConType(ctNONE);
            result.outcome = TIniLoadResult::ilNoFileNoPort;
            return result;
        }
        fDriver->SetPort(ports.first());
        fDriver->SetConType(ctRS232);
        fDriver->SetConMode(cmVAR);
        fDriver->SetBaudRate(DefaultBaudRate);
        open();
        result.outcome = TIniLoadResult::ilNoFileFirstPort;
        return result;
    }

    fCheckSum.SetRead_or_Write(_Read);
    if (!fCheckSum.SetStringlist_With_CheckSum(lines)) {
        result.invalidChecksum = true;
        result.messages.append(TCheckSum_Paldrin::InvalideFileMessage());
        emit OnMessage(TCheckSum_Paldrin::InvalideFileMessage());
    }

    if (valueOf(lines, VersionKey).trimmed() != QLatin1String(Version)) {
        result.outcome = TIniLoadResult::ilWrongVersion;
        return result;
    }

    // Preferences of the window, not of the link: a file from before them, or a value that
    // does not read, leaves the default rather than stopping the connection.
    bool shortcuts = true;
    if (toBoolText(valueOf(lines, LiveShortcutsKey), shortcuts))
        fLiveShortcuts = shortcuts;
    fConfigFolder = valueOf(lines, ConfigFolderKey).trimmed();

    auto fail = [&](const char *key) {
        // Settings before the bad line stay applied, and the link stays shut: a half
        // applied configuration must not reach out to some device.
        fDriver->Close();
        result.outcome = TIniLoadResult::ilConversionError;
        result.badKey = QLatin1String(key);
        result.errorText = QStringLiteral("\"%1\" is not a valid value for %2 in %3")
                               .arg(valueOf(lines, key), result.badKey, QDir::toNativeSeparators(path));
        result.messages.append(result.errorText);
        emit OnMessage(result.errorText);
        return result;
    };
    auto toPort = [&](const char *key, int &value) {
        // A number that does not fit a port is as wrong as one that is not a number:
        // cut to 16 bits it would silently name another port.
        bool ok = false;
        value = valueOf(lines, key).trimmed().toInt(&ok, 10);
        return ok && value >= 0 && value <= 65535;
    };

    if (!ports.isEmpty())
        fDriver->SetPort(valueOf(lines, PortKey));
    int number = 0;
    if (!toPort(IpLocalPortKey, number))
        return fail(IpLocalPortKey);
    fDriver->SetIPLocalPort(number);
    if (!toPort(IpRemotePortKey, number))
        return fail(IpRemotePortKey);
    fDriver->SetIPRemotePort(number);
    fDriver->SetIPRemoteAddress(valueOf(lines, IpRemoteAddressKey));

    const QString type = valueOf(lines, ConTypeKey).trimmed();
    if (type == ConTypeText(ctNONE))
        fDriver->SetConType(ctNONE);
    else if (type == ConTypeText(ctRS232)) {
        if (!ports.isEmpty())
            fDriver->SetConType(ctRS232);
    } else if (type == ConTypeText(ctUDP))
        fDriver->SetConType(ctUDP);
    else if (type == ConTypeText(ctTCP))
        fDriver->SetConType(ctTCP);

    const QString mode = valueOf(lines, ConModeKey).trimmed();
    if (mode == ConModeText(cmVAR))
        fDriver->SetConMode(cmVAR);
    else if (mode == ConModeText(cmRAW))
        fDriver->SetConMode(cmRAW);

    bool ok = false;
    const uint baud = valueOf(lines, BaudRateKey).trimmed().toUInt(&ok, 10);
    if (!ok)
        return fail(BaudRateKey);
    fDriver->SetBaudRate(baud);

    // Converted before the driver opens so that a bad value keeps the link shut like
    // any other bad line; applied after, as the preference has nothing to do with it.
    bool animation = false;
    if (!toBoolText(valueOf(lines, LayerAnimationKey), animation))
        return fail(LayerAnimationKey);
    open();
    fLayerAnimation = animation;
    result.outcome = TIniLoadResult::ilLoaded;
    return result;
}

QStringList TContypeCfg::BuildLines()
{
    auto line = [](const char *key, const QString &value) -> QString { return QLatin1String(key) + QLatin1Char('=') + value; };
    QStringList lines{
        line(VersionKey, QLatin1String(Version)),
        line(PortKey, fDriver->Port()),
        line(IpLocalPortKey, QString::number(fDriver->IPLocalPort())),
        line(IpRemotePortKey, QString::number(fDriver->IPRemotePort())),
        line(IpRemoteAddressKey, fDriver->IPRemoteAddress()),
        line(ConTypeKey, ConTypeText(fDriver->ConType())),
        line(ConModeKey, ConModeText(fDriver->ConMode())),
        line(BaudRateKey, QString::number(fDriver->BaudRate())),
        line(LayerAnimationKey, fLayerAnimation ? QStringLiteral("True") : QStringLiteral("False")),
        line(LiveShortcutsKey, fLiveShortcuts ? QStringLiteral("True") : QStringLiteral("False")),
        line(ConfigFolderKey, fConfigFolder),
    };
    fCheckSum.SetRead_or_Write(_Write);
    fCheckSum.SetStringlist_With_CheckSum(lines);
    return lines;
}

bool TContypeCfg::SaveConfig(const QString &path, const std::function<bool(const QString &)> &confirm, QString *error)
{
    const QStringList lines = BuildLines();
    // The operator may have repaired the file by hand, or damaged it on purpose to test:
    // either way, overwriting it is their call.
    if ((fCheckSum.InvalideFile() || fReadRefused) && !(confirm && confirm(SaveConfirmationMessage())))
        return false;
    return TextFile::WriteLines(path, lines, error);
}
