#pragma once

#include "CheckSum_Paldrin.h"
#include "ComDriverOrvia.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// How a start-up read of the settings file ended.
struct TIniLoadResult
{
    enum Outcome {
        ilLoaded,           // version 3, every line applied, the driver opened
        ilNoFileFirstPort,  // no file: the first serial port at 9600 baud, opened
        ilNoFileNoPort,     // no file and no serial port: unconnected
        ilWrongVersion,     // another version: nothing applied, the driver left closed
        ilConversionError,  // a line that does not convert: stopped there, driver closed
        ilUnreadable,       // a file that is there but refused (not a regular file, too
                            // large, not readable): nothing applied, the driver left closed
    };
    Outcome outcome = ilNoFileNoPort;
    // The checksum did not match. Loading went on; the window still shows the warning.
    bool invalidChecksum = false;
    // For ilConversionError: the line that stopped the load, and a readable message;
    // for ilUnreadable the message alone.
    QString badKey;
    QString errorText;
    // The texts to show the operator (the checksum warning, the conversion error).
    QStringList messages;
};

// The connection settings file: how the console reaches the device, the preset editor's
// layer animation preference, the live keys and the configuration files' folder. Read once at start-up, written at exit.
class TContypeCfg : public QObject
{
    Q_OBJECT
public:
    static constexpr char ApplicationName[] = "Ostrel300";
    static constexpr char VersionKey[] = "VERSION_INI_FILE";
    static constexpr char Version[] = "3";
    static constexpr char PortKey[] = "Port_Merak";
    static constexpr char IpLocalPortKey[] = "IpLocalPort_Merak";
    static constexpr char IpRemotePortKey[] = "IpRemotePort_Merak";
    static constexpr char IpRemoteAddressKey[] = "IpRemoteAddress_Merak";
    static constexpr char ConTypeKey[] = "ConType_Merak";
    static constexpr char ConModeKey[] = "ConMode_Merak";
    static constexpr char BaudRateKey[] = "BaudRate_Merak";
    static constexpr char LayerAnimationKey[] = "PresetCadreLayerModeAnimation";
    // The console's own preferences; a file without them gets the defaults.
    static constexpr char LiveShortcutsKey[] = "LiveShortcuts";
    static constexpr char ConfigFolderKey[] = "ConfigurationFolder";
    static constexpr int DefaultBaudRate = 9600;

    static QString SaveConfirmationMessage() { return QStringLiteral("ini File is not valide, do you want to save it?"); }

    explicit TContypeCfg(TComDriverOrvia *driver, QObject *parent = nullptr);

    // $XDG_CONFIG_HOME/Ostrel300/Ostrel300.ini, whatever name the running program has.
    static QString DefaultPath();

    // The serial ports of this computer, found without opening any of them, plus
    // `configuredPort` when its device exists: pseudo-terminals and /dev/serial/by-id
    // links are real ports that the system does not list.
    static QStringList EnumPorts(const QString &configuredPort = QString());
    // The port named in a settings file, empty when there is none.
    static QString PortNamedIn(const QString &path);

    // Start-up read: applies the file to the driver and opens it. `ports` is the port
    // list (EnumPorts in the program, a fixed list in tests).
    TIniLoadResult LoadConfig(const QString &path, const QStringList &ports);
    TIniLoadResult LoadConfig(const QString &path) { return LoadConfig(path, EnumPorts(PortNamedIn(path))); }

    // The lines that SaveConfig writes, checksum line included.
    QStringList BuildLines();
    // Exit write. When a damaged or refused file was read since start-up, `confirm` is asked with
    // SaveConfirmationMessage() and nothing is written unless it returns true. Returns
    // true when the file was written; `error` gets the reason of a failed write.
    bool SaveConfig(const QString &path, const std::function<bool(const QString &)> &confirm,
                    QString *error = nullptr);

    bool PresetCadreLayerModeAnimation() const { return fLayerAnimation; }
    void SetPresetCadreLayerModeAnimation(bool on) { fLayerAnimation = on; }
    // The main window's live keys (on unless the file says otherwise).
    bool LiveShortcuts() const { return fLiveShortcuts; }
    void SetLiveShortcuts(bool on) { fLiveShortcuts = on; }
    // The folder the configuration file dialogs opened last; empty before the first.
    QString ConfigFolder() const { return fConfigFolder; }
    void SetConfigFolder(const QString &folder) { fConfigFolder = folder; }

    TCheckSum_Paldrin &CheckSum() { return fCheckSum; }

    // Opening the driver is a step of the load; tests replace it to keep every real
    // link shut.
    void SetOpener(std::function<bool(TComDriverOrvia &)> opener) { fOpener = std::move(opener); }

    static QString ConTypeText(TConnectionType type);
    static QString ConModeText(TConnectionMode mode);

signals:
    // Raised for each text the operator must see (the checksum warning, a conversion
    // error), while loading goes on or after it stopped.
    void OnMessage(const QString &text);

private:
    bool open();

    TComDriverOrvia *fDriver;
    TCheckSum_Paldrin fCheckSum;
    bool fLayerAnimation = false;
    bool fLiveShortcuts = true;
    QString fConfigFolder;
    bool fReadRefused = false;
    std::function<bool(TComDriverOrvia &)> fOpener;
};
