#pragma once

#include "RemoteAccess.h"

#include <QDialog>
#include <QObject>

#include <optional>

class DeviceSession;
class OscServer;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class RemoteControl;
class StatusArea;
class TForm_Traffic;

// Control > Remote control...: the OSC surface on or off, its port, where it listens and
// whom it obeys when it listens beyond this computer.
class RemoteControlDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RemoteControlDialog(QWidget *parent = nullptr);

    void setSettings(const RemoteSettings &settings);
    RemoteSettings settings() const;
    // What the server says now: running on a port, or why it is not.
    void setStatus(const QString &text);

    QCheckBox *CheckBox_Enabled = nullptr;
    QSpinBox *SpinBox_Port = nullptr;
    QComboBox *ComboBox_Listen = nullptr;
    QLineEdit *Edit_AllowList = nullptr;
    QLabel *Label_Status = nullptr;

private:
    void followChoices();
};

// The remote surface in the console: the surface and its socket, the settings file's
// keys, the dialog, the status bar's indicator and the traffic window's OSC lines.
class RemoteArea : public QObject
{
    Q_OBJECT
public:
    RemoteArea(DeviceSession &session, TForm_Traffic &traffic, StatusArea &status, QWidget *window, QObject *parent = nullptr);

    // Reads the settings file's keys and starts the server if they say so, or, with a
    // port given (--osc-port), on that port on loopback for this run only.
    void start(const QString &settingsPath, std::optional<quint16> portForThisRun);
    // Writes the keys back (after the settings file itself was saved).
    void saveSettings();
    void openDialog();

    RemoteControl &remote() { return *fRemote; }
    OscServer &server() { return *fServer; }
    RemoteControlDialog &dialog() { return *fDialog; }

private:
    void apply(const RemoteSettings &settings);
    QString statusText() const;

    TForm_Traffic &fTraffic;
    StatusArea &fStatus;
    QWidget *fWindow;
    RemoteControl *fRemote;
    OscServer *fServer;
    RemoteControlDialog *fDialog;
    QString fSettingsPath;
    // What the settings file keeps, whatever this run does.
    RemoteSettings fStored;
};
