/*
 * Shows the progress of a configuration save or load and reports how it ended. The sequencer is
 * started first, and the window opens only if it accepts. From then on its signals move the bar
 * and close the window, while the Abort button calls back into it. An interruption of the values'
 * loading is passed on as a signal with a fixed text, without a box.
 */
#include "Form_SaveLoadConfigTotal.h"

#include "CustomMessageDialog.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

TForm_SaveLoadConfigTotal::TForm_SaveLoadConfigTotal(QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ProgressBar_ConfigTotal(new QProgressBar(this))
    , BitBtn_Pabort(new QPushButton(QStringLiteral("Abort"), this))
{
    setObjectName(QStringLiteral("Form_SaveLoadConfigTotal"));
    setWindowTitle(QStringLiteral("Wait..."));
    setFixedSize(480, 41);
    setModal(true);
    ProgressBar_ConfigTotal->setObjectName(QStringLiteral("ProgressBar_ConfigTotal"));
    ProgressBar_ConfigTotal->setRange(TConfigTotalSequencer::ProgressMin, TConfigTotalSequencer::ProgressMax);
    ProgressBar_ConfigTotal->setTextVisible(false);
    ProgressBar_ConfigTotal->setFixedSize(404, 41);
    BitBtn_Pabort->setObjectName(QStringLiteral("BitBtn_Pabort"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(ProgressBar_ConfigTotal);
    row->addWidget(BitBtn_Pabort);

    connect(BitBtn_Pabort, &QPushButton::clicked, &fSequencer, &TConfigTotalSequencer::Abort);
    connect(&fSequencer, &TConfigTotalSequencer::OnProgress, ProgressBar_ConfigTotal, &QProgressBar::setValue);
    connect(&fSequencer, &TConfigTotalSequencer::OnEnd, this, &TForm_SaveLoadConfigTotal::ended);
    connect(&fSequencer.VarsLoader(), &TVarsLoader::OnInterrupted, this,
            [this] { emit OnInterrupted(InterruptedText()); });
}

QString TForm_SaveLoadConfigTotal::InterruptedText()
{
    return QStringLiteral("The configuration load was interrupted: the device was lost. "
                          "The device holds only part of the configuration.");
}

// The callers start the sequencer while building the first argument, so a good result means the
// sequence has already begun when the window opens.
bool TForm_SaveLoadConfigTotal::start(const TConfigTotalResult &started, const QString &caption)
{
    if (!started.ok()) {
        CustomMessageDialog(started.text, mtError, mbOK, parentWidget());
        return false;
    }
    setWindowTitle(caption);
    // The same window serves every run, so the bar is cleared of the previous run's progress.
    ProgressBar_ConfigTotal->reset();
    if (parentWidget() && parentWidget()->isVisible())
        move(parentWidget()->geometry().center() - rect().center());
    // open() makes the window modal but returns at once, so the caller carries on and the end
    // arrives through ended().
    open();
    return true;
}

bool TForm_SaveLoadConfigTotal::StartSave(const QString &fileName, bool deviceLoaded)
{
    return start(fSequencer.StartSave(fileName, deviceLoaded), QStringLiteral("Please wait save configuration..."));
}

QString TForm_SaveLoadConfigTotal::UnreportedQuestion(int unreported)
{
    return QStringLiteral("%1 values have not been received from the device. Save anyway?").arg(unreported);
}

bool TForm_SaveLoadConfigTotal::ConfirmUnreported(int unreported, QWidget *parent)
{
    // With nothing unreported there is no question to ask, and the save may go ahead.
    if (unreported <= 0)
        return true;
    // Loading such a file later would put those guesses on the device: only an explicit
    // Yes saves it.
    return CustomMessageDialog(UnreportedQuestion(unreported), mtConfirmation, mbYes | mbNo, parent, mbNo) == mrYes;
}

bool TForm_SaveLoadConfigTotal::StartLoad(const QString &fileName, bool deviceLoaded)
{
    return start(fSequencer.StartLoad(fileName, deviceLoaded), QStringLiteral("Please wait load configuration..."));
}

// Closes the wait window before an error box opens, so the two modal windows never overlap. An
// error closes with accept() just as a success does, so listeners must read the outcome in the
// result, not the dialog's code.
void TForm_SaveLoadConfigTotal::ended(const TConfigTotalResult &result)
{
    if (result.outcome == TConfigTotalResult::crAborted)
        reject();
    else
        accept();
    if (result.outcome == TConfigTotalResult::crError)
        CustomMessageDialog(result.text, mtError, mbOK, parentWidget());
    // Emitted last, for all outcomes, so after an error the listeners run once the box has been
    // answered.
    emit OnFinished(result);
}
