#pragma once

#include "DeviceSession.h"
#include "Page_LogoFrameLogic.h"

#include <QFrame>
#include <QTimer>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// What the device is busy with (storing a picture, centring an input, a reset) and how far
// it got, over the main window, which takes no input meanwhile. A child raised over the
// window rather than a window of its own, as the live notices are: not every desktop lets
// a program place a window or keep it on top.
class TForm_COPPROGRESS_fct_COPKIND : public QFrame, public SessionPage
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 480;
    static constexpr int ClientHeight = 41;
    static constexpr int CaptionHeight = 20;

    TForm_COPPROGRESS_fct_COPKIND(DeviceSession &session, QWidget *mainWindow);

    int CoKind() const { return fState.CoKind(); }
    void SetCoKind(int kind);
    int COPPROGRESS() const { return fState.COPPROGRESS(); }
    void SetCOPPROGRESS(int percent);
    QString Caption() const { return fState.Caption(); }

    QProgressBar *ProgressBar_COPPROGRESS = nullptr;
    QPushButton *BitBtn_Pabort = nullptr;
    QTimer &Watchdog() { return fWatchdog; }

    // Enables or disables the rest of the main window while an operation runs.
    std::function<void(bool enabled)> MainEnabled;
    // A line for the status bar when the window gives up on a silent device.
    std::function<void(const QString &text)> Notice;

    void sessionLost() override;

public slots:
    void BitBtn_PabortClick();
    // The device stayed silent for one interval; the timer calls it.
    void WatchdogTick();

private:
    int fMainEnabledTold = -1; // what MainEnabled was last told; -1: nothing yet
    void OrviaVariables1COPKINDChange();
    void OrviaVariables1COPPROGRESSChange();
    void follow();

    TComDriverOrvia &fDriver;
    OperatorChanges &fChanges;
    LogoFrameLogic::TCopProgress fState;
    QLabel *fCaption = nullptr;
    QTimer fWatchdog;
};
