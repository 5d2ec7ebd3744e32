#pragma once

#include "ConfigTotal.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

// The "Wait..." window of a configuration save or load: one step every 500 ms with a
// progress bar, and "Abort". The work is the sequencer's; this window shows it.
class TForm_SaveLoadConfigTotal : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_SaveLoadConfigTotal(QWidget *owner = nullptr);

    TConfigTotalSequencer &Sequencer() { return fSequencer; }
    // Start the sequence and show the window modally (without blocking the caller);
    // a refused start shows its reason and leaves the window hidden.
    bool StartSave(const QString &fileName, bool deviceLoaded);
    bool StartLoad(const QString &fileName, bool deviceLoaded);

    // Before a save: `unreported` values were never received from the device and would be
    // saved as whatever the console holds. Asks the operator; anything but "Yes" is No.
    // True (without asking) when there are none.
    static bool ConfirmUnreported(int unreported, QWidget *parent);
    static QString UnreportedQuestion(int unreported);

    // The text that a load cut short by a lost device leaves the device holding only part of
    // the configuration. Said without a dialog: nothing may block while the console
    // reconnects.
    static QString InterruptedText();

signals:
    void OnFinished(const TConfigTotalResult &result);
    void OnInterrupted(const QString &text);

private:
    bool start(const TConfigTotalResult &started, const QString &caption);
    void ended(const TConfigTotalResult &result);

    TConfigTotalSequencer fSequencer;
    QProgressBar *ProgressBar_ConfigTotal;
    QPushButton *BitBtn_Pabort;
};
