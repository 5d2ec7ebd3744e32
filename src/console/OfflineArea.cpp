/*
 * Runs the console on a show instead of the device: it opens a show, points the session's link at
 * it, and later puts the old link back. workOffline is the way in; goOnline, leaveForLink and
 * closeRequested are the ways out, and showMayClose can stop them while changes are unsaved,
 * unless closeRequested is told not to ask. fLoaded tells whether the show's device has finished
 * loading since the show was opened; the menu items that save or compare stay disabled until then,
 * because both read the driver's values and not the file. After each move between show and device,
 * showMarks and refresh bring the title, the panel and the menu into line.
 */
#include "OfflineArea.h"

#include "CustomMessageDialog.h"
#include "DeviceModel.h"
#include "StatusArea.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {
const QString ShowFilter = QStringLiteral("Orvia Configuration (*.orvia)");

// The choice of a show: a file, or a new one in a model's factory state. A file does not
// say which model it was made on, so the model is asked for both.
class OfflineShowDialog : public QDialog
{
public:
    explicit OfflineShowDialog(QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("OfflineShowDialog"));
        setWindowTitle(QStringLiteral("Work offline"));
        auto *fromFile = new QRadioButton(QStringLiteral("Show &file:"));
        fromFile->setObjectName(QStringLiteral("RadioButton_ShowFile"));
        auto *newShow = new QRadioButton(QStringLiteral("&New show (factory state)"));
        newShow->setObjectName(QStringLiteral("RadioButton_NewShow"));
        fFile = new QLineEdit;
        fFile->setObjectName(QStringLiteral("Edit_ShowFile"));
        auto *browse = new QPushButton(QStringLiteral("&Browse…"));
        browse->setObjectName(QStringLiteral("Button_BrowseShow"));
        fModel = new QComboBox;
        fModel->setObjectName(QStringLiteral("ComboBox_ShowModel"));
        // The item's data carries the model code, which choice() reads back, so the text can
        // change freely. The codes must stay the ones OfflineShow::ModelOffered accepts, or
        // workOffline refuses the choice.
        for (int code : {74, 75})
            fModel->addItem(QStringLiteral("%1 (%2)").arg(DeviceModel::ModelName(code)).arg(code), code);
        auto *group = new QButtonGroup(this);
        group->addButton(fromFile);
        group->addButton(newShow);
        fromFile->setChecked(true);
        fNew = newShow;

        auto *fileRow = new QHBoxLayout;
        fileRow->addWidget(fromFile);
        fileRow->addWidget(fFile, 1);
        fileRow->addWidget(browse);
        auto *model = new QFormLayout;
        auto *modelLabel = new QLabel(QStringLiteral("&Model:"));
        modelLabel->setBuddy(fModel);
        model->addRow(modelLabel, fModel);
        fProblem = new QLabel;
        fProblem->setObjectName(QStringLiteral("Label_ShowProblem"));
        fProblem->setWordWrap(true);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        fOk = buttons->button(QDialogButtonBox::Ok);
        // The widgets above are made without a parent; they pass to the dialog, which then deletes
        // them, as their layouts are added to this one.
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(fileRow);
        layout->addWidget(fProblem);
        layout->addWidget(newShow);
        layout->addLayout(model);
        layout->addWidget(buttons);

        // One connection serves both radio buttons: they exclude each other, so newShow toggles
        // whichever of them is clicked. The file field is only disabled, so its text is still
        // there when the operator switches back.
        connect(newShow, &QRadioButton::toggled, this, [this, browse](bool on) {
            fFile->setEnabled(!on);
            browse->setEnabled(!on);
            check();
        });
        connect(fFile, &QLineEdit::textChanged, this, &OfflineShowDialog::check);
        connect(browse, &QPushButton::clicked, this, [this] {
            const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Open Show"), fFile->text(), ShowFilter);
            // An empty name means the file dialog was cancelled; the field keeps what it had.
            // Setting the text runs check() through textChanged.
            if (!file.isEmpty())
                fFile->setText(file);
        });
        // Checked once more at OK, since the file may have been removed or renamed after the last
        // keystroke.
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            if (check())
                accept();
        });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // Nothing has been typed yet, so this first check disables OK and shows the reason from
        // the start.
        check();
        fFile->setFocus();
    }
    // An empty file stands for a new show, as workOffline expects. The name is trimmed just as
    // check() trims it, so the path opened is the path that was checked.
    OfflineArea::ShowChoice choice() const
    {
        return {fNew->isChecked() ? QString() : fFile->text().trimmed(), fModel->currentData().toInt()};
    }

private:
    // What keeps the choice from being opened, told under the field as it is typed: an
    // OK that does nothing, or a refusal only after the dialog has gone, says nothing of
    // what to mend. True when nothing does.
    bool check()
    {
        QString problem;
        if (!fNew->isChecked()) {
            const QString file = fFile->text().trimmed();
            // Asks the file system again at each change of the text. Only existence and kind are
            // tested here; the contents are read later, by workOffline.
            const QFileInfo info(file);
            if (file.isEmpty())
                problem = QStringLiteral("Name a show file, or choose a new show.");
            else if (!info.exists())
                problem = QStringLiteral("There is no file %1.").arg(info.fileName());
            else if (info.isDir())
                problem = QStringLiteral("%1 is a folder, not a show file.").arg(info.fileName());
        }
        fProblem->setText(problem);
        fProblem->setVisible(!problem.isEmpty());
        fOk->setEnabled(problem.isEmpty());
        return problem.isEmpty();
    }

    QLineEdit *fFile;
    QComboBox *fModel;
    QRadioButton *fNew;
    QLabel *fProblem;
    QPushButton *fOk;
};
} // namespace

// Builds the menu items and ties them to the show. The session's phases, the window's title and
// the show's changed state each arrive as a signal, so the marks and the enabled items follow
// without polling.
OfflineArea::OfflineArea(DeviceSession &session, StatusArea &status, QMenu *menu, QAction *before, QWidget *window,
                         QObject *parent)
    : QObject(parent)
    , fSession(session)
    , fStatus(status)
    , fWindow(window)
{
    // Each item goes in directly above `before`, so the items appear in the order of the calls
    // below.
    const auto item = [&](const char *name, const QString &text) {
        auto *action = new QAction(text, menu);
        action->setObjectName(QLatin1String(name));
        menu->insertAction(before, action);
        return action;
    };
    WorkOffline1 = item("WorkOffline1", QStringLiteral("Work &offline…"));
    SaveShow1 = item("SaveShow1", QStringLiteral("Save s&how"));
    SaveShow1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveShowAs1 = item("SaveShowAs1", QStringLiteral("Save show &as…"));
    CompareWithDevice1 = item("CompareWithDevice1", QStringLiteral("&Compare with device…"));
    SendShowToDevice1 = item("SendShowToDevice1", QStringLiteral("Sen&d show to device…"));
    GoOnline1 = item("GoOnline1", QStringLiteral("&Go online"));
    // Placed above the first item, this sets the whole block apart from what the menu already
    // holds.
    menu->insertSeparator(WorkOffline1);

    connect(WorkOffline1, &QAction::triggered, this, &OfflineArea::WorkOffline1Click);
    connect(SaveShow1, &QAction::triggered, this, &OfflineArea::saveShow);
    connect(SaveShowAs1, &QAction::triggered, this, &OfflineArea::saveShowAs);
    connect(GoOnline1, &QAction::triggered, this, &OfflineArea::goOnline);
    for (QAction *action : {CompareWithDevice1, SendShowToDevice1}) {
        // Whether to send is fixed for each item when it is connected: false for the comparison,
        // true for the sending. One handler then serves both.
        connect(action, &QAction::triggered, this, [this, send = action == SendShowToDevice1] {
            std::vector<ConfigTotal::TLoadElement> elements;
            int model = 0;
            QString error;
            if (!fCompare)
                return;
            if (!currentShow(elements, model, &error)) {
                warn(error);
                return;
            }
            fCompare(std::move(elements), model, send);
        });
    }
    // Phases are ignored unless a show is open, so loading the real device never touches the
    // show's state. Only the first finished load after opening clears the change count; a later
    // one, after a reconnect for example, must leave it alone, or unsaved edits would pass for
    // saved.
    connect(&fSession, &DeviceSession::connectionPhaseChanged, this, [this](TOrviaVariables::TReadInfoStatusConnection phase) {
        if (!offline())
            return;
        // What the console set while it took the device over is part of the load.
        if (phase == TOrviaVariables::_RemoteControlSoftware_LoadFinish && !fLoaded) {
            fLoaded = true;
            fShow.markUnchanged();
        }
        refresh();
    });
    connect(window, &QWidget::windowTitleChanged, this, &OfflineArea::followTitle);
    connect(&fShow, &OfflineShow::changedChanged, this, &OfflineArea::showMarks);
    refresh();
}

void OfflineArea::refresh()
{
    const bool on = offline();
    // All three are needed: a show is open, its first load has finished, and the session still has
    // the device loaded. fLoaded alone would stay true through a lost connection.
    const bool loaded = on && fLoaded && fSession.deviceLoaded();
    SaveShow1->setEnabled(loaded);
    SaveShowAs1->setEnabled(loaded);
    GoOnline1->setEnabled(on);
    CompareWithDevice1->setEnabled(loaded && fCompare != nullptr);
    SendShowToDevice1->setEnabled(loaded && fCompare != nullptr);
}

// Strips any mark the title already has before adding the wanted one, so marks never pile up. With
// a title of "Mixer - Offline *" the base is "Mixer"; once the show is saved the result is "Mixer
// - Offline", and back online it is "Mixer".
void OfflineArea::followTitle()
{
    const QString suffix = QLatin1String(TitleSuffix);
    const QString changedSuffix = suffix + QLatin1String(ChangedMark);
    const QString title = fWindow->windowTitle();
    QString base = title;
    if (base.endsWith(changedSuffix))
        base.chop(changedSuffix.size());
    else if (base.endsWith(suffix))
        base.chop(suffix.size());
    const QString wanted = !offline() ? base : base + (fShow.changed() ? changedSuffix : suffix);
    // Each title the console gives gets the mark while offline; the change made here
    // comes back once and finds it there.
    if (wanted != title)
        fWindow->setWindowTitle(wanted);
}

void OfflineArea::showMarks()
{
    if (offline())
        fStatus.setOffline(fShow.displayName() + (fShow.changed() ? QLatin1String(ChangedMark) : QLatin1String("")));
    else
        fStatus.setOffline(QString());
    followTitle();
}

void OfflineArea::SetCompareHook(CompareHook hook)
{
    // The hook may be given at any time, so the two items that depend on it are brought up to date
    // at once.
    fCompare = std::move(hook);
    refresh();
}

// Model is written before the elements are made, so a caller must go by the return value and not
// by model. On failure the elements passed in stay as they were.
bool OfflineArea::currentShow(std::vector<ConfigTotal::TLoadElement> &elements, int &model, QString *error)
{
    if (!offline() || !fSession.deviceLoaded()) {
        if (error)
            *error = QStringLiteral("No show is loaded: choose File > Work offline first.");
        return false;
    }
    model = fShow.model();
    return OfflineShow::LoadElements(fSession.driver(), elements, error);
}

void OfflineArea::warn(const QString &text)
{
    CustomMessageDialog(text, mtWarning, mbOK, fWindow);
}

std::optional<OfflineArea::ShowChoice> OfflineArea::chooseShow()
{
    // A chooser set from outside replaces the dialog entirely; its nullopt counts as a cancel,
    // just like the dialog's.
    if (fShowChooser)
        return fShowChooser();
    OfflineShowDialog dialog(fWindow);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

QString OfflineArea::chooseSaveFile()
{
    if (fSaveChooser)
        return fSaveChooser();
    QFileDialog dialog(fWindow, QStringLiteral("Save Show"), QFileInfo(fShow.file()).absolutePath(), ShowFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added to a name typed without an ending: "Evening" becomes "Evening.orvia".
    dialog.setDefaultSuffix(QStringLiteral("orvia"));
    dialog.selectFile(fShow.file().isEmpty() ? QStringLiteral("Show") : QFileInfo(fShow.file()).fileName());
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void OfflineArea::WorkOffline1Click()
{
    if (const std::optional<ShowChoice> choice = chooseShow())
        workOffline(choice->file, choice->model);
}

// The dialog's class is local to this file, so this is how other code gets one.
QDialog *OfflineArea::makeShowDialog(QWidget *parent)
{
    return new OfflineShowDialog(parent);
}

QMessageBox *OfflineArea::makeSaveQuestion(const QString &showName, int model, QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Question, DeviceModel::ModelName(model),
                                QStringLiteral("Save changes to %1?").arg(showName),
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box->setObjectName(QStringLiteral("SaveShowQuestion"));
    box->setDefaultButton(QMessageBox::Save);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

// Cancel and a save that fails both return false, so the caller stops and the show stays open. For
// a new show, Save leads on to the choice of a file, and cancelling that also keeps the show open.
bool OfflineArea::showMayClose()
{
    if (!offline() || !fShow.changed())
        return true;
    const QString text = QStringLiteral("Save changes to %1?").arg(fShow.displayName());
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    if (fSaveQuestion) {
        answer = fSaveQuestion(text);
    } else {
        // The window is the box's parent, but the box is deleted here, or one would stay with the
        // window after each question.
        std::unique_ptr<QMessageBox> box(makeSaveQuestion(fShow.displayName(), fShow.model(), fWindow));
        answer = QMessageBox::StandardButton(box->exec());
    }
    if (answer == QMessageBox::Save)
        return saveShow();
    return answer == QMessageBox::Discard;
}

// Everything that can refuse the request without harm comes first: reading the file, then the
// model, then the question about unsaved changes. Only after that is the driver's link or the open
// show touched.
bool OfflineArea::workOffline(const QString &file, int model)
{
    // The file is checked before the show open now is let go.
    if (!file.isEmpty()) {
        ConfigTotal::TConfigValues values;
        QString error;
        QString badKey;
        if (!ConfigTotal::ReadFile(file, values, error, badKey)) {
            warn(error);
            return false;
        }
        // A saved show names the model it was made on; opened as another one, it would be
        // saved back as that other model's.
        quint16 saved = 0;
        // The file's own model wins over the one asked for: a file with DEV 75 opened as 74 runs
        // as 75. Zero counts as no model named. The result still has to pass ModelOffered below.
        if (ConfigTotal::ParseValue(values.value(QStringLiteral("DEV")).trimmed(), saved) && saved != 0)
            model = saved;
    }
    if (!OfflineShow::ModelOffered(model)) {
        warn(QStringLiteral("A show is prepared for an Ostrel300 (74) or an Ostrel200 (75)."));
        return false;
    }
    if (!showMayClose())
        return false;
    TComDriverOrvia &driver = fSession.driver();
    const bool wasOffline = offline();
    // The link is recorded only when coming from the device. When going from one show to another
    // the driver holds the old show's loopback link, and recording that would lose the way back.
    if (!wasOffline)
        fShow.setSavedLink(OfflineShow::LinkOf(driver));
    else
        driver.Close(); // the old show's device goes with it
    const OfflineShow::SavedLink saved = fShow.savedLink();
    QString error;
    // open() closes the old show before it tries the new one. If it fails and the console came
    // from the device, the driver has not been touched yet, so nothing needs putting back.
    if (!fShow.open(file, model, &error)) {
        warn(error);
        // The old show is gone: back to the device.
        if (wasOffline)
            leaveShow(saved);
        return false;
    }
    // Cleared before the link is applied, so that the load which follows counts as this show's
    // first and resets its changes.
    fLoaded = false;
    // A freshly opened show has no changes and sends no changed signal, so the marks are set here.
    showMarks();
    fSession.applyConnectionSettings(fShow.linkSettings());
    refresh();
    if (LinkChanged)
        LinkChanged();
    // Skipped settings do not make the opening fail; the show is in use by now and the operator is
    // only told how many were left out, with the first as a sample.
    if (!fShow.skipped().isEmpty())
        warn(QStringLiteral("%1 settings of %2 could not be set on the %3 and were left out (first: %4).")
                 .arg(fShow.skipped().size())
                 .arg(fShow.displayName(), DeviceModel::ModelName(fShow.model()), fShow.skipped().first()));
    return true;
}

bool OfflineArea::goOnline()
{
    if (!offline())
        return true;
    if (!showMayClose())
        return false;
    leaveShow(fShow.savedLink());
    return true;
}

bool OfflineArea::leaveForLink(const ConnectionSettings &settings)
{
    if (!offline())
        return true;
    if (!showMayClose())
        return false;
    // Only the settings are replaced; connection mode and baud rate still come from the link saved
    // before the show.
    OfflineShow::SavedLink link = fShow.savedLink();
    link.settings = settings;
    leaveShow(link);
    return true;
}

// `saved` may refer to the link kept inside fShow. That works because OfflineShow::close leaves
// its saved link alone.
void OfflineArea::leaveShow(const OfflineShow::SavedLink &saved)
{
    fSession.applyConnectionSettings(saved.settings);
    TComDriverOrvia &driver = fSession.driver();
    // Each setter reopens an active link, so mode and rate are set only when they differ, which
    // spares a needless reconnect.
    if (driver.ConMode() != saved.conMode)
        driver.SetConMode(saved.conMode);
    if (driver.BaudRate() != saved.baudRate)
        driver.SetBaudRate(saved.baudRate);
    // The show's device is stopped only after the driver has been given the other link.
    fShow.close();
    fLoaded = false;
    showMarks();
    refresh();
    if (LinkChanged)
        LinkChanged();
}

bool OfflineArea::saveShow()
{
    if (!offline())
        return false;
    if (fShow.file().isEmpty())
        return saveShowAs();
    // What is saved comes from the driver, so before the load is complete the file would be
    // overwritten with values that are not the show's.
    if (!fSession.deviceLoaded()) {
        warn(QStringLiteral("The show's device is not loaded yet; nothing was saved."));
        return false;
    }
    QString error;
    if (!fShow.save(fSession.driver(), fShow.file(), &error)) {
        warn(error);
        return false;
    }
    return true;
}

bool OfflineArea::saveShowAs()
{
    if (!offline())
        return false;
    if (!fSession.deviceLoaded()) {
        warn(QStringLiteral("The show's device is not loaded yet; nothing was saved."));
        return false;
    }
    // The file is asked for only once saving is possible, so the operator does not pick a name in
    // vain.
    const QString file = chooseSaveFile();
    if (file.isEmpty())
        return false;
    QString error;
    if (!fShow.save(fSession.driver(), file, &error)) {
        warn(error);
        return false;
    }
    // The show may have a new name while its changed state stays the same, in which case no signal
    // comes; the panel would keep the old name without this call.
    showMarks();
    return true;
}

bool OfflineArea::closeRequested(bool ask)
{
    if (!offline())
        return true;
    // With ask false the question is skipped and the show closes whatever its state.
    if (ask && !showMayClose())
        return false;
    // The settings file is written from the driver: it must name the saved link again.
    OfflineShow::PutLink(fSession.driver(), fShow.savedLink());
    fShow.close();
    fLoaded = false;
    showMarks();
    refresh();
    return true;
}
