#pragma once

#include "DeviceSession.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TContypeCfg;
class TForm_SaveLoadConfigTotal;

// The files the console reads and writes: the File menu's configuration files, saved
// from and loaded into the device, and the console's own settings file, which names the
// link and is read at start and written at the end.
class ConfigurationFiles : public QObject
{
    Q_OBJECT
public:
    // bar: where the File menu goes; window: the parent of the dialogs.
    ConfigurationFiles(DeviceSession &session, TForm_SaveLoadConfigTotal &saveLoad, QMenuBar *bar, QWidget *window,
                       QObject *parent = nullptr);

    QMenu *File1 = nullptr;
    QAction *SaveConfig1 = nullptr;
    QAction *LoadConfig1 = nullptr;
    // Items of other areas go in above it, Exit staying last.
    QAction *ExitSeparator = nullptr;
    QAction *Exit1 = nullptr;

    // The file dialogs of "Save Config" and "Load Config"; tests answer them.
    using FileChooser = std::function<QString(bool save)>;
    void SetFileChooser(FileChooser chooser) { fFileChooser = std::move(chooser); }
    void SaveConfig1Click();
    void LoadConfig1Click();
    // Where the file dialogs open: the folder of the last file chosen, or the documents
    // folder until one was (or when that folder is gone).
    QString startFolder() const;
    // The settings file's contents, once read.
    TContypeCfg *settings() const { return fContypeCfg; }
    // A configuration file is on its way to the device.
    bool Loading() const;

    // Reads the settings file, which opens the link it names; warns of what it could not
    // read. ports: the serial ports the link may name. openLink false: the link is only
    // taken, not opened (the console starts on a show of its own).
    void loadSettings(const QString &path, const QStringList &ports, bool openLink = true);
    // Opens the link that loadSettings took without opening, if it would have opened one.
    void openHeldLink();
    bool PresetCadreLayerModeAnimation() const;
    // Writes the settings file read at start, if one was; asks before overwriting a
    // file it does not understand. Empty when the file was written or the operator chose
    // to keep the one there; else the text that tells the operator it could not be.
    QString saveSettings(bool presetCadreLayerModeAnimation, bool ask = true);

private:
    QString chooseConfigFile(bool save);
    void rememberFolder(const QString &file);

    DeviceSession &fSession;
    TForm_SaveLoadConfigTotal &fSaveLoad;
    QWidget *fWindow;
    FileChooser fFileChooser;
    QString fSettingsPath;
    TContypeCfg *fContypeCfg = nullptr;
    bool fLinkHeld = false;
};
