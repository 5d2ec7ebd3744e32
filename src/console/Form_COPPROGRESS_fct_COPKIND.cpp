/*
 * Keeps a progress overlay in step with two device variables and a watchdog timer. Reports of
 * COPKIND and COPPROGRESS, and the loss of the session, first change fState; follow() then brings
 * the caption, the Abort button, the visibility, the timer and the main window's enabled state in
 * line with it. A new way of changing fState must therefore end in follow() too. When the timer
 * runs out, fState chooses between doing nothing, asking the device again and giving up.
 */
#include "Form_COPPROGRESS_fct_COPKIND.h"

#include "Dictionary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using LogoFrameLogic::TCopProgress;

// The widgets come first because the subscribed handlers and follow() use them. MainEnabled is
// still empty during the last call here, so fMainEnabledTold stays -1 and the first follow() after
// the hook is set passes the state on.
TForm_COPPROGRESS_fct_COPKIND::TForm_COPPROGRESS_fct_COPKIND(DeviceSession &session, QWidget *mainWindow)
    : QFrame(mainWindow)
    , fDriver(session.driver())
    , fChanges(session.changes())
{
    setObjectName(QStringLiteral("Form_COPPROGRESS_fct_COPKIND"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Drawn as a title bar: the overlay has no frame of its own to carry the caption.
    fCaption = new QLabel(this);
    fCaption->setObjectName(QStringLiteral("Label_COPPROGRESS_Caption"));
    fCaption->setFixedHeight(CaptionHeight);
    fCaption->setContentsMargins(6, 0, 6, 0);
    fCaption->setAutoFillBackground(true);
    QPalette title = fCaption->palette();
    title.setColor(QPalette::Window, title.color(QPalette::Highlight));
    title.setColor(QPalette::WindowText, title.color(QPalette::HighlightedText));
    fCaption->setPalette(title);
    QFont bold = fCaption->font();
    bold.setBold(true);
    fCaption->setFont(bold);
    layout->addWidget(fCaption);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Panel_COPPROGRESS_Client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    auto *row = new QHBoxLayout(client);
    row->setContentsMargins(8, 8, 8, 8);
    ProgressBar_COPPROGRESS = new QProgressBar(client);
    ProgressBar_COPPROGRESS->setObjectName(QStringLiteral("ProgressBar_COPPROGRESS"));
    ProgressBar_COPPROGRESS->setRange(0, 100);
    ProgressBar_COPPROGRESS->setTextVisible(false);
    ProgressBar_COPPROGRESS->setValue(0);
    row->addWidget(ProgressBar_COPPROGRESS, 1);
    BitBtn_Pabort = new QPushButton(tr("Abort"), client);
    BitBtn_Pabort->setObjectName(QStringLiteral("BitBtn_Pabort"));
    BitBtn_Pabort->setEnabled(false);
    BitBtn_Pabort->hide();
    connect(BitBtn_Pabort, &QPushButton::clicked, this, &TForm_COPPROGRESS_fct_COPKIND::BitBtn_PabortClick);
    row->addWidget(BitBtn_Pabort);
    layout->addWidget(client);
    // The frame is drawn inside the widget, so its width is added on both sides: a frame of 1
    // gives 482 x 63.
    setFixedSize(ClientWidth + 2 * frameWidth(), ClientHeight + CaptionHeight + 2 * frameWidth());

    fWatchdog.setSingleShot(true);
    fWatchdog.setInterval(TCopProgress::SilenceMs);
    connect(&fWatchdog, &QTimer::timeout, this, &TForm_COPPROGRESS_fct_COPKIND::WatchdogTick);

    TOrviaVariables &ov = session.variables();
    ov.subscribe(Var::COPKIND, this, &TForm_COPPROGRESS_fct_COPKIND::OrviaVariables1COPKINDChange);
    ov.subscribe(Var::COPPROGRESS, this, &TForm_COPPROGRESS_fct_COPKIND::OrviaVariables1COPPROGRESSChange);
    session.registerPage(this, this);
    follow();
}

void TForm_COPPROGRESS_fct_COPKIND::OrviaVariables1COPKINDChange()
{
    SetCoKind(fDriver.GetVar(Var::COPKIND));
}

void TForm_COPPROGRESS_fct_COPKIND::OrviaVariables1COPPROGRESSChange()
{
    SetCOPPROGRESS(fDriver.GetVar(Var::COPPROGRESS));
}

void TForm_COPPROGRESS_fct_COPKIND::SetCoKind(int kind)
{
    fState.SetCoKind(kind);
    follow();
}

void TForm_COPPROGRESS_fct_COPKIND::SetCOPPROGRESS(int percent)
{
    fState.SetCOPPROGRESS(percent);
    // QProgressBar ignores a value outside its range of 0 to 100, so 120 would leave the bar where
    // it stood, though fState still gets it.
    ProgressBar_COPPROGRESS->setValue(percent);
    follow();
}

void TForm_COPPROGRESS_fct_COPKIND::sessionLost()
{
    fState.Lost();
    follow();
}

void TForm_COPPROGRESS_fct_COPKIND::BitBtn_PabortClick()
{
    const OperatorChanges::Gesture gesture(fChanges, QStringLiteral("Abort"));
    fChanges.send(Var::PABORT, 1);
}

void TForm_COPPROGRESS_fct_COPKIND::WatchdogTick()
{
    switch (fState.Silence()) {
    case TCopProgress::wdNothing: break;
    case TCopProgress::wdQuery:
        fDriver.QueryVar(Var::COPKIND);
        // The timer is single-shot, so it is started again here; if the query stays unanswered
        // too, the next tick asks fState once more.
        fWatchdog.start();
        break;
    case TCopProgress::wdGiveUp:
        follow();
        if (Notice)
            Notice(tr("The device did not report the end of its operation"));
        break;
    }
}

void TForm_COPPROGRESS_fct_COPKIND::follow()
{
    // Told on every report of an operation: only what changed is touched, and enabling
    // the main window (a walk of every widget in it) happens only when it changes.
    if (fCaption->text() != fState.Caption()) {
        fCaption->setText(fState.Caption());
        setWindowTitle(fState.Caption());
    }
    const bool abort = fState.AbortShown();
    // isVisible() would be false whenever the overlay is hidden; isVisibleTo() tells whether the
    // button would show inside it.
    if (BitBtn_Pabort->isVisibleTo(this) != abort)
        BitBtn_Pabort->setVisible(abort);
    BitBtn_Pabort->setEnabled(abort);
    const bool shown = fState.Shown();
    if (shown) {
        // Centred only when it appears: 482 x 63 over a parent of 1016 x 695 goes to (267, 316).
        if (isHidden()) {
            if (QWidget *p = parentWidget())
                move((p->width() - width()) / 2, (p->height() - height()) / 2);
            show();
            raise();
        }
        // Every report starts the silence over.
        fWatchdog.start();
    } else {
        if (!isHidden())
            hide();
        fWatchdog.stop();
    }
    if (MainEnabled && fMainEnabledTold != int(!shown)) {
        // Stored before the call, so a follow() started from within the hook does not tell it
        // again.
        fMainEnabledTold = int(!shown);
        MainEnabled(!shown);
    }
}
