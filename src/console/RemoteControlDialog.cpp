/*
 * Lets the user edit the OSC settings and runs the server that obeys them. Settings travel from
 * the file or the running server into the dialog's widgets, back out when OK is pressed, and then
 * to OscServer through apply(). RemoteArea keeps what is to be saved in fStored, apart from what
 * the server is running with, so the two can differ during a run. start() has to come first, since
 * it supplies both the file path and the stored settings. Signals from the remote surface and the
 * server feed the traffic window and the status bar.
 */
#include "RemoteControlDialog.h"

#include "CustomMessageDialog.h"
#include "Form_Traffic.h"
#include "OscServer.h"
#include "RemoteControl.h"
#include "RemoteSettingsFile.h"
#include "StatusArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

RemoteControlDialog::RemoteControlDialog(QWidget *parent)
    : QDialog(parent)
    , CheckBox_Enabled(new QCheckBox(QStringLiteral("Obey OSC commands"), this))
    , SpinBox_Port(new QSpinBox(this))
    , ComboBox_Listen(new QComboBox(this))
    , Edit_AllowList(new QLineEdit(this))
    , Label_Status(new QLabel(this))
{
    setObjectName(QStringLiteral("Form_RemoteControl"));
    setWindowTitle(QStringLiteral("Remote control"));
    CheckBox_Enabled->setObjectName(QStringLiteral("CheckBox_Enabled"));
    SpinBox_Port->setObjectName(QStringLiteral("SpinBox_Port"));
    // Port 0 is left out because binding to it lets the system choose a port. The upper limit
    // makes the cast to quint16 in settings() lossless.
    SpinBox_Port->setRange(1, 65535);
    ComboBox_Listen->setObjectName(QStringLiteral("ComboBox_Listen"));
    // The order is relied on elsewhere: index 1 means all interfaces in setSettings(), settings()
    // and followChoices().
    ComboBox_Listen->addItems({QStringLiteral("This computer only (127.0.0.1)"), QStringLiteral("All interfaces")});
    Edit_AllowList->setObjectName(QStringLiteral("Edit_AllowList"));
    Edit_AllowList->setPlaceholderText(QStringLiteral("192.0.2.10, 192.0.2.11"));
    Edit_AllowList->setToolTip(QStringLiteral("OSC has no password: on all interfaces, only these senders are obeyed"));
    Label_Status->setObjectName(QStringLiteral("Label_Status"));
    Label_Status->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(CheckBox_Enabled);
    form->addRow(QStringLiteral("UDP port:"), SpinBox_Port);
    form->addRow(QStringLiteral("Listen on:"), ComboBox_Listen);
    form->addRow(QStringLiteral("Obey only:"), Edit_AllowList);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Label_Status);
    layout->addWidget(buttons);
    connect(CheckBox_Enabled, &QCheckBox::toggled, this, &RemoteControlDialog::followChoices);
    connect(ComboBox_Listen, &QComboBox::currentIndexChanged, this, &RemoteControlDialog::followChoices);
    // Runs last because it writes to all the input widgets; it gives them the default settings and
    // the matching enabled state.
    setSettings({});
}

void RemoteControlDialog::setSettings(const RemoteSettings &s)
{
    CheckBox_Enabled->setChecked(s.enabled);
    SpinBox_Port->setValue(s.port);
    ComboBox_Listen->setCurrentIndex(s.allInterfaces ? 1 : 0);
    Edit_AllowList->setText(RemoteSettings::AllowListText(s.allowList));
    // Called directly because the widgets signal only real changes: unchecking a box that is
    // already unchecked emits nothing.
    followChoices();
}

// Disabled fields are read as well, so the port and the allow list are kept when the surface is
// switched off.
RemoteSettings RemoteControlDialog::settings() const
{
    RemoteSettings s;
    s.enabled = CheckBox_Enabled->isChecked();
    s.port = quint16(SpinBox_Port->value());
    s.allInterfaces = ComboBox_Listen->currentIndex() == 1;
    s.allowList = RemoteSettings::ParseAllowList(Edit_AllowList->text());
    return s;
}

void RemoteControlDialog::setStatus(const QString &text)
{
    Label_Status->setText(text);
}

void RemoteControlDialog::followChoices()
{
    const bool on = CheckBox_Enabled->isChecked();
    SpinBox_Port->setEnabled(on);
    ComboBox_Listen->setEnabled(on);
    // The list can be edited only for all interfaces; with loopback its text stays but is greyed
    // out.
    Edit_AllowList->setEnabled(on && ComboBox_Listen->currentIndex() == 1);
}

// ---- the surface in the console

RemoteArea::RemoteArea(DeviceSession &session, TForm_Traffic &traffic, StatusArea &status, QWidget *window, QObject *parent)
    : QObject(parent)
    , fTraffic(traffic)
    , fStatus(status)
    , fWindow(window)
    , fRemote(new RemoteControl(session, this))
    , fServer(new OscServer(*fRemote, this))
    , fDialog(new RemoteControlDialog(window))
{
    connect(fRemote, &RemoteControl::traffic, this, [this](bool received, const OscPeer &peer, const QString &text) {
        fTraffic.AddOsc(received, peer.text(), text);
    });
    connect(fRemote, &RemoteControl::countsChanged, this, [this] {
        const RemoteControl::Counts &c = fRemote->counts();
        fTraffic.SetOscCounts(QStringLiteral("OSC: %1 received, %2 sent, %3 errors, %4 ignored")
                                  .arg(c.received)
                                  .arg(c.sent)
                                  .arg(c.errors)
                                  .arg(c.ignored));
    });
    connect(fServer, &OscServer::runningChanged, this, [this](bool running) {
        fStatus.setRemoteIndicator(running, statusText());
    });
}

// The file is read even when a port is given. With port 9000 the server runs on 9000 with defaults
// for the rest, while saveSettings() still writes back what the file held.
void RemoteArea::start(const QString &settingsPath, std::optional<quint16> portForThisRun)
{
    fSettingsPath = settingsPath;
    fStored = RemoteSettingsFile::Read(settingsPath);
    if (portForThisRun) {
        RemoteSettings run;
        run.enabled = true;
        run.port = *portForThisRun;
        apply(run);
    } else {
        apply(fStored);
    }
}

void RemoteArea::apply(const RemoteSettings &settings)
{
    if (!fServer->apply(settings))
        fTraffic.AddWarning(fServer->error());
    // Set here as well as on runningChanged, so the text is also renewed when the running state
    // stays the same, for example after a failed start.
    fStatus.setRemoteIndicator(fServer->running(), statusText());
}

QString RemoteArea::statusText() const
{
    if (fServer->running())
        return QStringLiteral("OSC on %1 port %2")
            .arg(fServer->settings().allInterfaces ? QStringLiteral("all interfaces") : QStringLiteral("127.0.0.1"))
            .arg(fServer->port());
    return fServer->error().isEmpty() ? QStringLiteral("OSC off") : fServer->error();
}

// Before start(), or when it was given an empty path, nothing is written.
void RemoteArea::saveSettings()
{
    if (!fSettingsPath.isEmpty())
        RemoteSettingsFile::Write(fSettingsPath, fStored);
}

void RemoteArea::openDialog()
{
    // A running server's own settings are shown, including a port given for this run only;
    // pressing OK then makes them the stored ones.
    fDialog->setSettings(fServer->running() ? fServer->settings() : fStored);
    fDialog->setStatus(statusText());
    if (fDialog->exec() != QDialog::Accepted)
        return;
    const RemoteSettings s = fDialog->settings();
    // This only warns: the settings are still stored and applied afterwards.
    if (s.enabled && s.allInterfaces && s.allowList.isEmpty())
        CustomMessageDialog(QStringLiteral("No sender is allowed: every OSC message will be ignored."), mtWarning, mbOK,
                            fWindow);
    // Stored before they are applied, so the choice is kept even if the server cannot start with
    // it.
    fStored = s;
    apply(s);
    if (!fServer->error().isEmpty())
        CustomMessageDialog(fServer->error(), mtWarning, mbOK, fWindow);
}
