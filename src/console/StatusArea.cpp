/*
 * Shows the state of the device around the pages of the main window: status bar panels, alarm
 * window, banner, update row and the version fields of the About window. The constructor builds
 * the widgets, and later calls only change their text and visibility; the remote mark alone is
 * made on first use. The Change handlers take no value: they read the driver again, so calling one
 * twice shows the current state. Both alarm handlers store their text and meet in
 * GestionInfoSlide. The connection panel carries two texts, the connection's and the offline
 * show's, and setPanel decides which one is seen.
 */
#include "StatusArea.h"

#include "ConsoleCore.h"
#include "ControlServices.h"
#include "EditUpDown.h"
#include "Form_About.h"
#include "Form_Fan_Temp.h"
#include "Form_Traffic.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace {
// Pixels, in the order of the Panel enum. The array is sized by PanelCount, so a panel added to
// the enum without a width here compiles and gets a design width of 0.
constexpr int PanelWidths[StatusArea::PanelCount] = {16, 147, 190, 166, 150, 160};
} // namespace

namespace {
// A panel of the designed width, wider when its text needs it; on a window narrower than
// the design (a small screen, a large scale factor) it gives up width rather than lie
// over its neighbours.
class PanelLabel : public QLabel
{
public:
    PanelLabel(int designWidth, QWidget *parent) : QLabel(parent), fDesignWidth(designWidth) {}
    QSize sizeHint() const override
    {
        // With a design width of 147, a text 90 wide gives 147 and one 200 wide gives 200. The
        // height is the text's own.
        const QSize text = QLabel::sizeHint();
        return {qMax(fDesignWidth, text.width()), text.height()};
    }
    // At most 40 pixels are insisted on, and the panel designed for 16 asks for 16. The label's
    // own minimum width would be that of its whole text, so a long device line could force the
    // window wider.
    QSize minimumSizeHint() const override { return {qMin(fDesignWidth, 40), QLabel::minimumSizeHint().height()}; }

private:
    int fDesignWidth;
};
} // namespace

// session, about and traffic are kept as references and must outlive this object. fDriver is taken
// from the parameter, not from fSession: members are initialised in the order the class declares
// them, and fSession comes later.
StatusArea::StatusArea(DeviceSession &session, QStatusBar *bar, QWidget *body, QWidget *window, TForm_About &about,
                       TForm_Traffic &traffic, QObject *parent)
    : QObject(parent)
    , fDriver(session.driver())
    , fForm_About(about)
    , fForm_Traffic(traffic)
    , fBar(bar)
    , fSession(session)
{
    buildBanner(body);
    buildUpdateNotice(window);

    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(StatusBarHeight);
    for (int p = 0; p < PanelCount; ++p) {
        auto *label = new PanelLabel(PanelWidths[p], bar);
        // A panel shows device lines and file names: never as markup.
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("StatusPanel_%1").arg(p));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        bar->addWidget(label);
        fPanels[std::size_t(p)] = label;
    }
    // Only after the loop, as setPanel uses the label in fPanels without a check. It also fills
    // fConnectionText, so leaving offline mode has a text to restore before any connection report
    // came.
    setPanel(spDeviceConnected, QStringLiteral("Device not connected"));

    EditUpDown_Info = new TEditUpDown(bar);
    EditUpDown_Info->setObjectName(QStringLiteral("EditUpDown_Info"));
    EditUpDown_Info->SetAffichageUpDown(false);
    EditUpDown_Info->SetReadOnly(true);
    EditUpDown_Info->SetCaption_AutoSlide(true);
    EditUpDown_Info->SetCaption_AffichageUpDownFalse(QStringLiteral("..."));
    // Stretch 1 against the panels' 0: the alarm caption takes the width they leave.
    bar->addWidget(EditUpDown_Info, 1);
    fForm_Fan_Temp = new TForm_Fan_Temp(window);

    fMirrorNotice = new QLabel(bar);
    fMirrorNotice->setObjectName(QStringLiteral("Label_MirrorMayDiffer"));
    fMirrorNotice->setTextFormat(Qt::PlainText);
    fMirrorNotice->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    fRefreshFromDevice = new QPushButton(QStringLiteral("Refresh from device"), bar);
    fRefreshFromDevice->setObjectName(QStringLiteral("Button_RefreshFromDevice"));
    fRefreshFromDevice->setToolTip(QStringLiteral("Read every value of the device again"));
    // Permanent widgets stand at the right and stay visible while the status bar shows a temporary
    // message, which would cover ordinary ones.
    bar->addPermanentWidget(fMirrorNotice);
    bar->addPermanentWidget(fRefreshFromDevice);
    fMirrorNotice->hide();
    fRefreshFromDevice->hide();
    // The device is let go and taken again: the fresh handshake asks its whole dump, and the
    // load replaces every guessed value.
    connect(fRefreshFromDevice, &QPushButton::clicked, this, [this] { fDriver.GiveUpDevice(); });
    // The notice depends on deviceLoaded() as well as on the count, so it has to be judged again
    // when the connection changes, even if the count did not.
    connect(&session, &DeviceSession::connectionPhaseChanged, this, &StatusArea::followValuesStoredAsZero);
}

// fZeroedShown is the count the notice displays, 0 while it is hidden. If the count goes from 0 to
// 3 and then 5 on a loaded device, the 3 sets the label and logs a line, and the 5 only rewrites
// the label. Once the notice is hidden the field returns to 0, so the next notice is logged again.
void StatusArea::followValuesStoredAsZero()
{
    const int zeroed = fDriver.ValuesStoredAsZero();
    const bool shown = zeroed > 0 && fSession.deviceLoaded();
    if (shown && zeroed != fZeroedShown) {
        const QString text = QStringLiteral("%1 values out of range were stored as 0: the console's picture may "
                                            "differ from the device")
                                 .arg(zeroed);
        fMirrorNotice->setText(text);
        // The traffic log keeps one line per notice, not one per zeroed value on top of the
        // warnings it already shows.
        if (fZeroedShown == 0)
            fForm_Traffic.AddWarning(text);
    }
    fZeroedShown = shown ? zeroed : 0;
    fMirrorNotice->setVisible(shown);
    fRefreshFromDevice->setVisible(shown);
}

bool StatusArea::MirrorNoticeShown() const
{
    // isHidden() tells only whether this widget itself was hidden. isVisible() would also be false
    // while the main window is not on screen. The other queries of this kind rely on the same
    // difference.
    return !fMirrorNotice->isHidden();
}

QString StatusArea::MirrorNoticeText() const
{
    // Keeps the last notice after it is hidden, so ask MirrorNoticeShown() whether it still holds.
    return fMirrorNotice->text();
}

void StatusArea::setRemoteIndicator(bool running, const QString &tip)
{
    if (!fRemoteIndicator) {
        // A stop before the first start builds nothing. Later stops only hide the label, and the
        // next start reuses it.
        if (!running)
            return;
        fRemoteIndicator = new QLabel(QStringLiteral("OSC"), fBar);
        fRemoteIndicator->setObjectName(QStringLiteral("Label_OSC"));
        fRemoteIndicator->setFrameShape(QFrame::StyledPanel);
        fRemoteIndicator->setFrameShadow(QFrame::Sunken);
        fBar->addPermanentWidget(fRemoteIndicator);
    }
    fRemoteIndicator->setToolTip(tip);
    // A tool tip needs a mouse; the accessible name gives a screen reader the same text in place
    // of the bare "OSC".
    fRemoteIndicator->setAccessibleName(tip);
    fRemoteIndicator->setVisible(running);
}

bool StatusArea::RemoteIndicatorShown() const
{
    return fRemoteIndicator && !fRemoteIndicator->isHidden();
}

void StatusArea::buildBanner(QWidget *body)
{
    // At the foot of the body: the operator is on the Connection page then, whose lower part
    // is empty, and the strip above must stay clickable.
    Panel_Not_Compatible = new QFrame(body);
    Panel_Not_Compatible->setObjectName(QStringLiteral("Panel_Not_Compatible"));
    // Placed once, from the height the body has now, so the body needs its size before the
    // constructor runs. A body 600 high puts the top at 600 - 29 - 2 = 569.
    Panel_Not_Compatible->setGeometry(0, body->height() - BannerHeight - 2, 1005, BannerHeight);
    // A plain frame paints no background, and the page below would show through the text.
    Panel_Not_Compatible->setAutoFillBackground(true);
    Panel_Not_Compatible->setFrameShape(QFrame::Box);
    auto *bannerRow = new QHBoxLayout(Panel_Not_Compatible);
    bannerRow->setContentsMargins(6, 0, 6, 0);
    auto warnIcon = [this] {
        auto *l = new QLabel(Panel_Not_Compatible);
        l->setPixmap(Panel_Not_Compatible->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(20, 20));
        return l;
    };
    bannerRow->addWidget(warnIcon());
    fNotCompatibleLabel = new QLabel(
        QStringLiteral("This Remote control software is not compatible with this Norwyn device."), Panel_Not_Compatible);
    fNotCompatibleLabel->setObjectName(QStringLiteral("Label_Not_Compatible"));
    fNotCompatibleLabel->setAlignment(Qt::AlignCenter);
    QFont bold = fNotCompatibleLabel->font();
    bold.setBold(true);
    fNotCompatibleLabel->setFont(bold);
    bannerRow->addWidget(fNotCompatibleLabel, 1);
    bannerRow->addWidget(warnIcon());
    Panel_Not_Compatible->hide();
    fBlink = new QTimer(this);
    fBlink->setInterval(500);
    connect(fBlink, &QTimer::timeout, this, [this] {
        fBlinkOn = !fBlinkOn;
        fNotCompatibleLabel->setStyleSheet(fBlinkOn ? QStringLiteral("color: red") : QStringLiteral("color: #7a0000"));
    });
    // Matches fBlinkOn starting as true, so the first tick, 500 ms after the start, turns the text
    // dark. A full blink takes one second.
    fNotCompatibleLabel->setStyleSheet(QStringLiteral("color: red"));
}

void StatusArea::buildUpdateNotice(QWidget *window)
{
    // A row of its own between the pages and the status bar, the window growing by it while
    // it shows: over the body it would hide the lower rows of the preset windows.
    fUpdaterRow = new QToolBar(window);
    fUpdaterRow->setObjectName(QStringLiteral("ToolBar_updater"));
    fUpdaterRow->setMovable(false);
    fUpdaterRow->setFloatable(false);
    // The main window lists this action in its tool bar context menu. Toggling the row from there
    // would bypass setUpdateNoticeShown and leave the window height unadjusted.
    fUpdaterRow->toggleViewAction()->setVisible(false);
    fUpdaterRow->setFixedHeight(UpdateNoticeHeight);
    // In another kind of window the row stays a plain child. Either way its parent is the window,
    // which setUpdateNoticeShown finds through parentWidget().
    if (auto *main = qobject_cast<QMainWindow *>(window))
        main->addToolBar(Qt::BottomToolBarArea, fUpdaterRow);
    Panel_updater = new QFrame(fUpdaterRow);
    Panel_updater->setObjectName(QStringLiteral("Panel_updater"));
    auto *updRow = new QHBoxLayout(Panel_updater);
    updRow->setContentsMargins(6, 0, 6, 0);
    auto *updIcon = new QLabel(Panel_updater);
    updIcon->setObjectName(QStringLiteral("Image_updater"));
    updIcon->setPixmap(Panel_updater->style()->standardIcon(QStyle::SP_BrowserReload).pixmap(20, 20));
    updRow->addWidget(updIcon);
    fUpdaterText = new QLabel(Panel_updater);
    fUpdaterText->setObjectName(QStringLiteral("Label_updater"));
    fUpdaterText->setTextFormat(Qt::PlainText);
    updRow->addWidget(fUpdaterText, 1);
    Button_ok_updater = new QPushButton(QStringLiteral("Ok"), Panel_updater);
    Button_ok_updater->setObjectName(QStringLiteral("Button_ok_updater"));
    Button_ok_updater->setFixedHeight(UpdateNoticeHeight - 6);
    updRow->addWidget(Button_ok_updater);
    fUpdaterRow->addWidget(Panel_updater);
    fUpdaterRow->hide();
}

void StatusArea::setUpdateNoticeShown(bool shown)
{
    // Without this, two notices in a row would grow the window twice while a single Ok shrinks it
    // once.
    if (shown == !fUpdaterRow->isHidden())
        return;
    // The pages keep their whole height: the window grows by the row, past its usual
    // largest size too. Grown before the row shows and shrunk after it hid, so the pages'
    // view is never squeezed, not even for a moment (it would keep scroll bars it no
    // longer needs).
    QWidget *window = fUpdaterRow->parentWidget();
    // The size of a maximized or full screen window is not ours to change; only its limit is
    // moved.
    const bool resizable = window && !window->isMaximized() && !window->isFullScreen();
    if (shown && window) {
        // The limit goes up first, since resize() is held to the maximum: a window at its largest
        // size of 700 needs a limit of 728 before it can grow to 728.
        window->setMaximumHeight(window->maximumHeight() + UpdateNoticeHeight);
        if (resizable)
            window->resize(window->width(), window->height() + UpdateNoticeHeight);
    }
    fUpdaterRow->setVisible(shown);
    if (!shown && window) {
        // The reverse order of growing. Lowering the limit first would make Qt shrink a window of
        // 728 to 700 by itself, and this resize would then take another 28.
        if (resizable)
            window->resize(window->width(), window->height() - UpdateNoticeHeight);
        window->setMaximumHeight(window->maximumHeight() - UpdateNoticeHeight);
    }
}

// panel must lie in 0..PanelCount-1; it is not checked. While offline, a new connection text is
// remembered and put in the tip, but the label keeps the show's name.
void StatusArea::setPanel(int panel, const QString &text)
{
    QLabel *label = fPanels[std::size_t(panel)];
    if (panel == spDeviceConnected) {
        fConnectionText = text;
        if (!fOfflineText.isEmpty()) {
            label->setToolTip(ConsoleCore::PlainToolTip(fOfflineText + QStringLiteral(" - ") + text));
            return;
        }
    }
    label->setText(text);
    // A long text is cut by the panel; the whole of it is one hover away.
    label->setToolTip(ConsoleCore::PlainToolTip(text));
}

void StatusArea::setOffline(const QString &showName)
{
    QLabel *label = fPanels[std::size_t(spDeviceConnected)];
    fOfflineText = showName.isEmpty() ? QString() : QStringLiteral("Offline: ") + showName;
    if (fOfflineText.isEmpty()) {
        label->setStyleSheet(QString());
        // fOfflineText is already empty here, so setPanel takes its ordinary path and puts the
        // remembered connection text back on the label.
        setPanel(spDeviceConnected, fConnectionText);
        return;
    }
    // Black on orange reads well in any theme, and nothing else in the bar is orange.
    label->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: black; font-weight: bold; }")
                             .arg(QLatin1String(OfflineColour)));
    // Set directly, because setPanel returns before touching the label while offline. The call
    // after it only renews the tip: for a show named Tour, "Offline: Tour - Device not connected".
    label->setText(fOfflineText);
    setPanel(spDeviceConnected, fConnectionText);
}

QString StatusArea::PanelText(int panel) const
{
    return fPanels[std::size_t(panel)]->text();
}

// ---- alarms

void StatusArea::OrviaVariables1FAN_SPEED_ALERTChange()
{
    // All four fans are read at each report, because the text is made from the whole set and not
    // from the fan that changed.
    std::array<int, 4> fans{};
    for (int k = 0; k < int(fans.size()); ++k)
        fans[std::size_t(k)] = fDriver.GetVarDim1(k, Var::FAN_SPEED_ALERT);
    FInfoTxtSlide[0] = ControlServices::FanAlertText(fans);
    GestionInfoSlide();
}

void StatusArea::OrviaVariables1TEMP_ALERT_GLOBALChange()
{
    // Slot 1 is the temperature's; the fan text in slot 0 stays as last stored, so the two alarms
    // can come and go independently.
    FInfoTxtSlide[1] = ControlServices::TempAlertText(fDriver.GetVar(Var::TEMP_ALERT_GLOBAL));
    GestionInfoSlide();
}

void StatusArea::GestionInfoSlide()
{
    const QString &fan = FInfoTxtSlide[0];
    const QString &temp = FInfoTxtSlide[1];
    // Before the test for no alarm, so that the caption is renewed when the last alarm clears too.
    EditUpDown_Info->SetCaption_AffichageUpDownFalse(ControlServices::InfoCaption(fan, temp));
    // An empty text counts as no alarm. If the fans recover while the temperature alarm stands,
    // the window remains and its memo is rewritten without them.
    if (fan.isEmpty() && temp.isEmpty()) {
        fForm_Fan_Temp->close();
        return;
    }
    // Again at every alarm report, also after the operator closed it.
    fForm_Fan_Temp->SetMemo(ControlServices::AlarmMemo(fan, temp));
    fForm_Fan_Temp->show();
    fForm_Fan_Temp->raise();
}

// ---- notices

void StatusArea::showNotCompatible()
{
    Panel_Not_Compatible->show();
    // Lifts the banner over widgets added to the body after it.
    Panel_Not_Compatible->raise();
    fBlink->start();
}

void StatusArea::hideNotCompatible()
{
    fBlink->stop();
    Panel_Not_Compatible->hide();
}

bool StatusArea::NotCompatibleShown() const
{
    return !Panel_Not_Compatible->isHidden();
}

void StatusArea::OrviaVariables1VERVChange()
{
    const QString text = ConsoleCore::UpdateNoticeText(fDriver.GetVar(Var::VERV), fDriver.GetVarDefault(Var::VERV));
    // An empty text also takes down a notice still showing. With a text while the row is already
    // up, only the words change and the window keeps its height.
    if (text.isEmpty()) {
        setUpdateNoticeShown(false);
        return;
    }
    fUpdaterText->setText(text.trimmed());
    fUpdaterText->setToolTip(text.trimmed());
    setUpdateNoticeShown(true);
}

void StatusArea::Button_ok_updaterClick()
{
    // The dismissal is not remembered: the next VERV report that yields a text shows the row
    // again.
    setUpdateNoticeShown(false);
}

bool StatusArea::UpdateNoticeShown() const
{
    return !fUpdaterRow->isHidden();
}

QString StatusArea::UpdateNoticeText() const
{
    return fUpdaterText->text();
}

// ---- versions

void StatusArea::OrviaVariables1VERUPDChange()
{
    const quint16 v = fDriver.GetVar(Var::VERUPD);
    fForm_About.SetDeviceVersion(ConsoleCore::AboutDeviceVersionText(v));
    setPanel(spVersionDevice, ConsoleCore::StatusDeviceVersionText(v));
}

void StatusArea::OrviaVariables1VERI1Change()
{
    fForm_About.SetVERI1(fDriver.GetVar(Var::VERI1));
}

void StatusArea::OrviaVariables1VERI2Change()
{
    fForm_About.SetVERI2(fDriver.GetVar(Var::VERI2));
}

void StatusArea::OrviaVariables1VERI3Change()
{
    fForm_About.SetVERI3(fDriver.GetVar(Var::VERI3));
}

void StatusArea::OrviaVariables1VERI4Change()
{
    fForm_About.SetVERI4(fDriver.GetVar(Var::VERI4));
}

void StatusArea::OrviaVariables1VERKChange()
{
    const TVariable &verk = fDriver.GetVarData(Var::VERK);
    // Bounded by the variable's first dimension and by the About window's cards, so neither is
    // indexed past its end.
    for (int card = 0; card < qMin(verk.DimensionLength(0), int(TForm_About::CardCount)); ++card)
        for (int component = 0; component < 8; ++component)
            fForm_About.SetVERK(card, component, fDriver.GetVarDim1(card, Var::VERK));
}

void StatusArea::OrviaVariables1OPTChange()
{
    const quint16 opt = fDriver.GetVar(Var::OPT);
    // OPT is one value for the whole device, so every card gets the same.
    for (int card = 0; card < TForm_About::CardCount; ++card)
        fForm_About.SetOPT(card, opt);
}

void StatusArea::OrviaVariables1REVChange()
{
    const quint16 rev = fDriver.GetVar(Var::REV);
    for (int card = 0; card < TForm_About::CardCount; ++card)
        fForm_About.SetREV(card, rev);
}

void StatusArea::OrviaVariables1DOLLARChange()
{
    // Each report adds a line, the value in decimal, where the version handlers set a field.
    fForm_About.AddStatusLine(QString::number(fDriver.GetVar(Var::DOLLAR)));
}

void StatusArea::linkWarning(const QString &text)
{
    // The panel holds only the latest warning, until something else is written to it; the traffic
    // log is handed each one.
    setPanel(spDeviceState, text);
    fForm_Traffic.AddWarning(text);
}
