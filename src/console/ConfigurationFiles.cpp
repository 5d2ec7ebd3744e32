/*
 * Runs the File menu's choice of configuration files and the reading and writing of the console's
 * settings file. A menu click picks a path through one shared chooser, then hands it to the
 * save/load form together with whether the device is loaded. The settings object is created by
 * loadSettings, and until then the folder memory, the preset animation flag and saveSettings fall
 * back to defaults or do nothing. The path given to loadSettings is kept, so saveSettings writes
 * back to that file.
 */
#include "ConfigurationFiles.h"

#include "ConfigTotal.h"
#include "ContypeCfg.h"
#include "CustomMessageDialog.h"
#include "Form_SaveLoadConfigTotal.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>

ConfigurationFiles::ConfigurationFiles(DeviceSession &session, TForm_SaveLoadConfigTotal &saveLoad, QMenuBar *bar,
                                       QWidget *window, QObject *parent)
    : QObject(parent)
    , fSession(session)
    , fSaveLoad(saveLoad)
    , fWindow(window)
{
    QMenu *file = File1 = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    SaveConfig1 = file->addAction(QStringLiteral("&Save Config"));
    SaveConfig1->setObjectName(QStringLiteral("SaveConfig1"));
    LoadConfig1 = file->addAction(QStringLiteral("&Load Config"));
    LoadConfig1->setObjectName(QStringLiteral("LoadConfig1"));
    ExitSeparator = file->addSeparator();
    Exit1 = file->addAction(QStringLiteral("E&xit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
}

// A load counts as running while the sequencer is on a non-zero step or its variables loader is
// still busy, so either one alone is enough.
bool ConfigurationFiles::Loading() const
{
    TConfigTotalSequencer &q = fSaveLoad.Sequencer();
    return q.LoadStep() != 0 || q.VarsLoader().IsRunning();
}

// The remembered folder is checked on disk at each call. The home folder is the last resort, when
// the platform reports no documents location.
QString ConfigurationFiles::startFolder() const
{
    const QString last = fContypeCfg ? fContypeCfg->ConfigFolder() : QString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

// A cancelled dialog gives an empty name and leaves the remembered folder alone. Only the
// directory is kept: /shows/a.orvia is stored as /shows.
void ConfigurationFiles::rememberFolder(const QString &file)
{
    if (fContypeCfg && !file.isEmpty())
        fContypeCfg->SetConfigFolder(QFileInfo(file).absolutePath());
}

QString ConfigurationFiles::chooseConfigFile(bool save)
{
    QString file;
    // An injected chooser replaces the dialog only; its answer still goes through rememberFolder
    // below.
    if (fFileChooser)
        file = fFileChooser(save);
    else {
        // The folder the operator went to last time, not wherever the console was started.
        QFileDialog dialog(fWindow, save ? QStringLiteral("Save Orvia Configuration") : QStringLiteral("Load Orvia Configuration"),
                           startFolder(), QStringLiteral("Orvia Configuration (*.orvia)"));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (!save)
            dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("orvia"));
        dialog.selectFile(QStringLiteral("MyOrviaConfig"));
        // On cancel the name stays empty, which both callers take as nothing to do.
        if (dialog.exec() == QDialog::Accepted)
            file = dialog.selectedFiles().value(0);
    }
    rememberFolder(file);
    return file;
}

void ConfigurationFiles::SaveConfig1Click()
{
    // Asked before the file: a dump cut short leaves values the device never sent.
    if (fSession.deviceLoaded()
        && !TForm_SaveLoadConfigTotal::ConfirmUnreported(fSession.unreportedConfigurationValues(), fWindow))
        return;
    const QString file = chooseConfigFile(true);
    if (!file.isEmpty())
        fSaveLoad.StartSave(file, fSession.deviceLoaded());
}

void ConfigurationFiles::LoadConfig1Click()
{
    const QString file = chooseConfigFile(false);
    if (!file.isEmpty())
        fSaveLoad.StartLoad(file, fSession.deviceLoaded());
}

void ConfigurationFiles::loadSettings(const QString &path, const QStringList &ports, bool openLink)
{
    fSettingsPath = path;
    fContypeCfg = new TContypeCfg(&fSession.driver(), this);
    // Set before LoadConfig, because reading the settings opens the link. The replacement opener
    // only notes that an open was wanted and reports the link as not opened, for openHeldLink to
    // act on later.
    if (!openLink)
        fContypeCfg->SetOpener([this](TComDriverOrvia &) {
            fLinkHeld = true;
            return false;
        });
    const TIniLoadResult r = fContypeCfg->LoadConfig(path, ports);
    for (const QString &text : r.messages)
        CustomMessageDialog(text, mtWarning, mbOK, fWindow);
}

void ConfigurationFiles::openHeldLink()
{
    if (fLinkHeld)
        fSession.driver().Open();
    // Cleared so that a second call does not open the link again.
    fLinkHeld = false;
}

bool ConfigurationFiles::PresetCadreLayerModeAnimation() const
{
    return fContypeCfg && fContypeCfg->PresetCadreLayerModeAnimation();
}

QString ConfigurationFiles::saveSettings(bool presetCadreLayerModeAnimation, bool ask)
{
    if (!fContypeCfg)
        return {};
    fContypeCfg->SetPresetCadreLayerModeAnimation(presetCadreLayerModeAnimation);
    bool declined = false;
    QString error;
    // With ask false the question is never shown and counts as declined, so the existing file is
    // kept.
    const bool saved = fContypeCfg->SaveConfig(fSettingsPath, [this, ask, &declined](const QString &question) {
        // Nobody to answer (a signal ends the console): a file damaged or repaired by hand
        // is left as it is rather than the console hanging on the question.
        declined = !ask || CustomMessageDialog(question, mtConfirmation, mbOK | mbCancel, fWindow) != mrOk;
        return !declined;
    }, &error);
    // A refusal also makes SaveConfig return false, so declined separates the operator's choice
    // from a real write error.
    if (saved || declined)
        return {};
    return QStringLiteral("The settings could not be saved to %1 (%2).").arg(fSettingsPath, error);
}
