#include "Form_Main.h"

#include "ConTypeCfgForm_Merak.h"
#include "ConfigTotal.h"
#include "ContypeCfg.h"
#include "ControlServices.h"
#include "CustomMessageDialog.h"
#include "EditUpDown.h"
#include "Form_About.h"
#include "Form_Fan_Temp.h"
#include "Form_MessageProjector.h"
#include "Form_SaveLoadConfigTotal.h"
#include "Form_Traffic.h"
#include "GestionSlide.h"
#include "OrviaProgressWindow.h"
#include "Page_Audio.h"
#include "Page_Image.h"
#include "Page_LogoFrame.h"
#include "Form_COPPROGRESS_fct_COPKIND.h"
#include "Page_Control.h"
#include "Page_Input.h"
#include "Page_Keying.h"
#include "Page_Output.h"
#include "Page_SoftEdge.h"
#include "Page_VideoOut.h"
#include "Form_Preset.h"
#include "Form_SavePreset.h"
#include "LiveArea.h"
#include "ModeArea.h"
#include "LayerGrid.h"
#include "PresetArea.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char *const PageNames[TForm_Main::PageCount] = {"TabSheet_RS232", "TabSheet_Mode",     "TabSheet_Input",
                                                      "TabSheet_Output", "TabSheet_VideoOut", "TabSheet_Image",
                                                      "TabSheet_LogoFrame", "TabSheet_Keying", "TabSheet_Audio",
                                                      "TabSheet_Control"};
const char *const PageCaptions[TForm_Main::PageCount] = {"Connection", "Mode",         "Input",  "Output", "Video Out",
                                                         "Image",      "Logos/Frames", "Keying", "Audio",  "Control"};
constexpr int SlideWidth = 1008;
constexpr int SlideHeight = 29;
constexpr int PanelWidths[TForm_Main::PanelCount] = {16, 147, 190, 166, 150, 160};
// A title bar, a menu bar and borders of an ordinary desktop, for platforms that do not
// tell the frame's size: the designed window then measures 1024 x 746 outside.
constexpr int DecorationWidth = 8;
constexpr int DecorationHeight = 51;
} // namespace

TForm_Main::TForm_Main(QWidget *parent)
    : QMainWindow(parent)
    , fSession(new DeviceSession(this))
    , Fdriver_Orvia(&fSession->driver())
    , fOrviaVariables1(&fSession->variables())
    , fConTypeCfgForm_Merak(new TConTypeCfgForm_Merak)
    , fForm_About(new TForm_About(this))
    , fForm_Traffic(new TForm_Traffic(this))
    , fForm_SaveLoadConfigTotal(new TForm_SaveLoadConfigTotal(this))
    , fProgressWindow(nullptr)
{
    setObjectName(QStringLiteral("Form_Main"));
    setWindowTitle(QStringLiteral("Ostrel series"));
    fProgressWindow = new TOrviaProgressWindow(*fOrviaVariables1, this);
    buildWindow();
    // Children of the body, as the pages are, so that enabling the body's children
    // reaches them; the page stack covers them while a page is open.
    fPresetArea = new PresetArea(*fSession, fBody, this);
    for (TForm_Preset *w : {fPresetArea->Form_Preset(), fPresetArea->Form_Preset_Next()})
        w->ConfigurationLoading = [this] {
            TConfigTotalSequencer &q = fForm_SaveLoadConfigTotal->Sequencer();
            return q.LoadStep() != 0 || q.VarsLoader().IsRunning();
        };
    fLayerGrid = new LayerGrid(*fSession, *fPresetArea, this);
    fLayerGrid->GestionInitStringGridLayerSmartItems();
    fLiveArea = new LiveArea(*fSession, *fPresetArea, fBody, this, this);
    fLiveArea->PageOpen = [this] { return OpenPageIndex() >= 0; };
    auto *modePage = new QWidget;
    modePage->setObjectName(QStringLiteral("Page_Mode"));
    modePage->setMinimumSize(DesignWidth - 40, 600);
    fModeArea = new ModeArea(*fSession, modePage, fBody, this);
    hostPage(pgMode, modePage);
    raiseOpenPage();
    buildMenu();
    buildStatusBar();
    setMaximumSize(MaxWidth, MaxHeight);
    resize(DesignWidth, DesignHeight + menuBar()->sizeHint().height());
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

TForm_Main::~TForm_Main()
{
    // The session's signals must not reach a half-destroyed window.
    Fdriver_Orvia->disconnect(this);
    fOrviaVariables1->disconnect(this);
}

QWidget *TForm_Main::makePage(int page, const QString &caption)
{
    auto *sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(PageNames[page]));
    // An open page hides the live column and the preset windows under it entirely.
    sheet->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(sheet);
    auto *top = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("<b>%1</b>").arg(caption), sheet);
    top->addWidget(title);
    top->addStretch();
    // The close picture of every page closes the open page.
    auto *close = new QToolButton(sheet);
    close->setObjectName(page == 0 ? QStringLiteral("Image_Close") : QStringLiteral("Image_Close_%1").arg(page));
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(QStringLiteral("Exit"));
    close->setAccessibleName(QStringLiteral("Exit"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &TForm_Main::Image_CloseClick);
    top->addWidget(close);
    if (page == 0)
        Image_Close = close;
    layout->addLayout(top);
    return sheet;
}

void TForm_Main::buildWindow()
{
    fScroll = new QScrollArea(this);
    fScroll->setObjectName(QStringLiteral("ScrollBox_Main"));
    fScroll->setFrameShape(QFrame::NoFrame);
    fBody = new QWidget;
    fBody->setObjectName(QStringLiteral("Body_Main"));
    fBody->setFixedSize(DesignWidth, DesignHeight - StatusBarHeight);
    fScroll->setWidget(fBody);
    setCentralWidget(fScroll);

    // The pages, behind the strip that opens them one at a time under itself.
    PageControl_Main = new QTabWidget(fBody);
    PageControl_Main->setObjectName(QStringLiteral("PageControl_Main"));
    PageControl_Main->setGeometry(0, SlideHeight, SlideWidth, fBody->height() - SlideHeight);
    for (int p = 0; p < PageCount; ++p) {
        QWidget *sheet = makePage(p, QString::fromLatin1(PageCaptions[p]));
        if (p == pgConnection) {
            auto *host = new QHBoxLayout;
            host->addWidget(fConTypeCfgForm_Merak);
            host->addStretch();
            static_cast<QVBoxLayout *>(sheet->layout())->addLayout(host);
        } else {
            auto *note = new QLabel(QStringLiteral("The %1 settings are not available in this version of the console.")
                                        .arg(QString::fromLatin1(PageCaptions[p])),
                                    sheet);
            note->setObjectName(QStringLiteral("Label_NotAvailable"));
            note->setEnabled(false);
            sheet->layout()->addWidget(note);
        }
        static_cast<QVBoxLayout *>(sheet->layout())->addStretch();
        fPages[std::size_t(p)] = sheet;
        PageControl_Main->addTab(sheet, QString::fromLatin1(PageCaptions[p]));
    }
    fGestionSlide_Main = new TGestionSlide(fBody);
    fGestionSlide_Main->setObjectName(QStringLiteral("GestionSlide_Main"));
    fGestionSlide_Main->setGeometry(0, 0, SlideWidth, SlideHeight);
    fGestionSlide_Main->SetSlideTop(SlideHeight);
    fGestionSlide_Main->SetSlideLeft(0);
    fGestionSlide_Main->SetSpeed(1);
    fGestionSlide_Main->SetWithClose(true);
    fGestionSlide_Main->SetLayer(TGestionSlide::_BringToFront);
    fGestionSlide_Main->SetPosition(TGestionSlide::_Horizontal);
    fGestionSlide_Main->SetPageControl(PageControl_Main);
    connect(fGestionSlide_Main, &TGestionSlide::OnChange, this, &TForm_Main::GestionSlide_MainChange);
    connect(fGestionSlide_Main, &TGestionSlide::OnMouseDown, this, &TForm_Main::GestionSlide_MainMouseDown);

    // The banner of a refused device, over the tabs.
    Panel_Not_Compatible = new QFrame(fBody);
    Panel_Not_Compatible->setObjectName(QStringLiteral("Panel_Not_Compatible"));
    Panel_Not_Compatible->setGeometry(0, 0, 1005, 29);
    Panel_Not_Compatible->setAutoFillBackground(true);
    Panel_Not_Compatible->setFrameShape(QFrame::Box);
    auto *bannerRow = new QHBoxLayout(Panel_Not_Compatible);
    bannerRow->setContentsMargins(6, 0, 6, 0);
    auto warnIcon = [this] {
        auto *l = new QLabel(Panel_Not_Compatible);
        l->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(20, 20));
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
    fNotCompatibleLabel->setStyleSheet(QStringLiteral("color: red"));

    // The update notice.
    Panel_updater = new QFrame(fBody);
    Panel_updater->setObjectName(QStringLiteral("Panel_updater"));
    Panel_updater->setFrameShape(QFrame::Panel);
    Panel_updater->setFrameShadow(QFrame::Raised);
    Panel_updater->setAutoFillBackground(true);
    Panel_updater->setGeometry((DesignWidth - 473) / 2, fBody->height() - 64 - 8, 473, 64);
    auto *updRow = new QHBoxLayout(Panel_updater);
    auto *updIcon = new QLabel(Panel_updater);
    updIcon->setObjectName(QStringLiteral("Image_updater"));
    updIcon->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    updRow->addWidget(updIcon);
    fUpdaterText = new QLabel(Panel_updater);
    fUpdaterText->setObjectName(QStringLiteral("Label_updater"));
    fUpdaterText->setWordWrap(true);
    updRow->addWidget(fUpdaterText, 1);
    Button_ok_updater = new QPushButton(QStringLiteral("Ok"), Panel_updater);
    Button_ok_updater->setObjectName(QStringLiteral("Button_ok_updater"));
    connect(Button_ok_updater, &QPushButton::clicked, this, &TForm_Main::Button_ok_updaterClick);
    updRow->addWidget(Button_ok_updater);
    Panel_updater->hide();

    connect(fConTypeCfgForm_Merak, &TConTypeCfgForm_Merak::OnConTypeCfgOk, this, &TForm_Main::PConTypeCfgOk_Merak);
    connect(fConTypeCfgForm_Merak, &TConTypeCfgForm_Merak::OnConTypeCfgCancel, this, &TForm_Main::PConTypeCfgCancel_Merak);
    // The strip stops short of the T-bar's column; an open page still covers all of it.
    for (int p = 0; p < PageCount; ++p) {
        QWidget *form = fGestionSlide_Main->GetTabForm(p);
        form->resize(fBody->width(), form->height());
    }
    OpenPage(pgConnection);
}

void TForm_Main::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Save Config"), this, &TForm_Main::SaveConfig1Click)->setObjectName(QStringLiteral("SaveConfig1"));
    file->addAction(QStringLiteral("Load Config"), this, &TForm_Main::LoadConfig1Click)->setObjectName(QStringLiteral("LoadConfig1"));
    file->addSeparator();
    file->addAction(QStringLiteral("Exit"), this, &QWidget::close)->setObjectName(QStringLiteral("Exit1"));

    QMenu *control = menuBar()->addMenu(QStringLiteral("&Control"));
    fRs232SetupAction = control->addAction(QStringLiteral("&RS232/LAN Setup"), this, &TForm_Main::RS232LANSetup1Click);
    fRs232SetupAction->setObjectName(QStringLiteral("RS232LANSetup1"));
    fRs232SetupAction->setVisible(false);
    fAdvancedUserAction = control->addAction(QStringLiteral("Advanced User"), this, [this] { SetAdvancedUser(!fAdvancedUser); });
    fAdvancedUserAction->setObjectName(QStringLiteral("AdvancedUser1"));
    fAdvancedUserAction->setVisible(false);
    control->addAction(QStringLiteral("Traffic"), this, [this] {
        fForm_Traffic->show();
        fForm_Traffic->raise();
    })->setObjectName(QStringLiteral("Traffic1"));

    QMenu *standBy = control->addMenu(QStringLiteral("&Stand by"));
    standBy->setObjectName(QStringLiteral("Standby1"));
    fStandByItems = new QActionGroup(this);
    MenuItem_STDBY_REQUEST_StandBy = standBy->addAction(QStringLiteral("Stand By"), this,
                                                        &TForm_Main::MenuItem_STDBY_REQUEST_StandByClick);
    MenuItem_STDBY_REQUEST_StandBy->setObjectName(QStringLiteral("MenuItem_STDBY_REQUEST_StandBy"));
    MenuItem_STDBY_REQUEST_WakeUp = standBy->addAction(QStringLiteral("Wake Up"), this,
                                                       &TForm_Main::MenuItem_STDBY_REQUEST_WakeUpClick);
    MenuItem_STDBY_REQUEST_WakeUp->setObjectName(QStringLiteral("MenuItem_STDBY_REQUEST_WakeUp"));
    for (QAction *item : {MenuItem_STDBY_REQUEST_StandBy, MenuItem_STDBY_REQUEST_WakeUp}) {
        item->setCheckable(true);
        fStandByItems->addAction(item);
    }
    fStandByMarked = MenuItem_STDBY_REQUEST_StandBy;
    fStandByMarked->setChecked(true);

    QMenu *rate = standBy->addMenu(QStringLiteral("Baud Rate"));
    rate->setObjectName(QStringLiteral("BaudRate1"));
    fRateItems = new QActionGroup(this);
    for (const ControlServices::TRateItem &r : ControlServices::RateItems) {
        QAction *item = rate->addAction(QString::fromLatin1(r.text), this, [this, tag = r.tag] { STDBY_PROJ_RATEClick(tag); });
        item->setObjectName(QStringLiteral("STDBY_PROJ_RATE%1").arg(r.tag));
        item->setData(r.tag);
        item->setCheckable(true);
        fRateItems->addAction(item);
    }
    fRateMarked = fRateItems->actions().value(ControlServices::RateItemOfValue(3));
    fRateMarked->setChecked(true);

    QMenu *codes = standBy->addMenu(QStringLiteral("Register codes to stand by projector"));
    codes->setObjectName(QStringLiteral("Registercodestostandbyprojector1"));
    codes->addAction(QStringLiteral("Message On"), this, &TForm_Main::MessageOn1Click)->setObjectName(QStringLiteral("MessageOn1"));
    codes->addAction(QStringLiteral("Message Off"), this, &TForm_Main::MessageOff1Click)->setObjectName(QStringLiteral("MessageOff1"));

    QAction *erase = control->addAction(QStringLiteral("&Erase memories"), this, [this] {
        if (fPage_Control)
            fPage_Control->Button_POSMEMORYRESETClick();
    });
    erase->setObjectName(QStringLiteral("Erasememories1"));
    erase->setVisible(false);

    fForm_MessageProjector = new TForm_MessageProjector(this);
    connect(fForm_MessageProjector, &TForm_MessageProjector::OnMSGOKChange, this, &TForm_Main::POnMSGOKChange);
    connect(fForm_MessageProjector, &TForm_MessageProjector::OnMSGClear, this, [this](int onOff) {
        Fdriver_Orvia->SetVar(Var::STDBYPROJ_CTRL, onOff == ControlServices::_ON ? 3 : 4);
    });

    QAction *about = menuBar()->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("About1"));
    connect(about, &QAction::triggered, this, &TForm_Main::About1Click);

    TOrviaVariables &ov = *fOrviaVariables1;
    ov.subscribe(Var::STDBYREQUEST, this, &TForm_Main::OrviaVariables1STDBYREQUESTChange);
    ov.subscribe(Var::STDBYPROJ_RATE, this, &TForm_Main::OrviaVariables1STDBYPROJ_RATEChange);
    ov.subscribe(Var::STDBYPROJ_ON, this, &TForm_Main::OrviaVariables1STDBYPROJ_ONChange);
    ov.subscribe(Var::STDBYPROJ_OFF, this, &TForm_Main::OrviaVariables1STDBYPROJ_OFFChange);
}

void TForm_Main::markMenuItem(QActionGroup *group, QAction *item)
{
    const QSignalBlocker block(group);
    if (item) {
        item->setChecked(true);
        return;
    }
    // A value no item stands for: none is marked.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QAction *a : group->actions())
        a->setChecked(false);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

void TForm_Main::MenuItem_STDBY_REQUEST_StandByClick()
{
    markMenuItem(fStandByItems, fStandByMarked);
    if (ControlServices::StandBySends(Fdriver_Orvia->GetVar(Var::DEV)))
        Fdriver_Orvia->SetVar(Var::STDBYREQUEST, 1);
}

void TForm_Main::MenuItem_STDBY_REQUEST_WakeUpClick()
{
    markMenuItem(fStandByItems, fStandByMarked);
    if (ControlServices::StandBySends(Fdriver_Orvia->GetVar(Var::DEV)))
        Fdriver_Orvia->SetVar(Var::STDBYREQUEST, 0);
}

void TForm_Main::OrviaVariables1STDBYREQUESTChange()
{
    switch (Fdriver_Orvia->GetVar(Var::STDBYREQUEST)) {
    case 0: fStandByMarked = MenuItem_STDBY_REQUEST_WakeUp; break;
    case 1: fStandByMarked = MenuItem_STDBY_REQUEST_StandBy; break;
    default: return;
    }
    markMenuItem(fStandByItems, fStandByMarked);
}

void TForm_Main::STDBY_PROJ_RATEClick(int tag)
{
    markMenuItem(fRateItems, fRateMarked);
    Fdriver_Orvia->SetVar(Var::STDBYPROJ_RATE, quint16(tag));
}

void TForm_Main::OrviaVariables1STDBYPROJ_RATEChange()
{
    const int item = ControlServices::RateItemOfValue(Fdriver_Orvia->GetVar(Var::STDBYPROJ_RATE));
    fRateMarked = item < 0 ? nullptr : fRateItems->actions().value(item);
    markMenuItem(fRateItems, fRateMarked);
}

void TForm_Main::MessageOn1Click()
{
    fForm_MessageProjector->SetOnOFF(ControlServices::_ON);
    // Already open on the other kind: the new kind's message replaces it at once.
    if (fForm_MessageProjector->isVisible())
        fForm_MessageProjector->GestionRefresh();
    fForm_MessageProjector->show();
    fForm_MessageProjector->raise();
}

void TForm_Main::MessageOff1Click()
{
    fForm_MessageProjector->SetOnOFF(ControlServices::_OFF);
    if (fForm_MessageProjector->isVisible())
        fForm_MessageProjector->GestionRefresh();
    fForm_MessageProjector->show();
    fForm_MessageProjector->raise();
}

void TForm_Main::OrviaVariables1STDBYPROJ_ONChange()
{
    const int length = Fdriver_Orvia->GetVarData(Var::STDBYPROJ_ON).DimensionLength(0);
    fForm_MessageProjector->SetEdit_Message_On(ControlServices::ReportedMessage(
        [this](int i) { return int(Fdriver_Orvia->GetVarDim1(i, Var::STDBYPROJ_ON)); }, length));
}

void TForm_Main::OrviaVariables1STDBYPROJ_OFFChange()
{
    const int length = Fdriver_Orvia->GetVarData(Var::STDBYPROJ_OFF).DimensionLength(0);
    fForm_MessageProjector->SetEdit_Message_Off(ControlServices::ReportedMessage(
        [this](int i) { return int(Fdriver_Orvia->GetVarDim1(i, Var::STDBYPROJ_OFF)); }, length));
}

void TForm_Main::POnMSGOKChange(QObject *, int onOff, int count, const QVector<int> &codes)
{
    const int var = onOff == ControlServices::_ON ? Var::STDBYPROJ_ON : Var::STDBYPROJ_OFF;
    // The codes and the 0 that ends them.
    for (int i = 0; i <= count && i < codes.size(); ++i)
        Fdriver_Orvia->SetVarDim1(i, var, quint16(codes[i]));
}

void TForm_Main::About1Click()
{
    fForm_About->show();
    fForm_About->raise();
}

void TForm_Main::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(StatusBarHeight);
    for (int p = 0; p < PanelCount; ++p) {
        auto *label = new QLabel(bar);
        label->setObjectName(QStringLiteral("StatusPanel_%1").arg(p));
        // At least the designed width; wider when a text needs it.
        label->setMinimumWidth(PanelWidths[p]);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        bar->addWidget(label);
        fPanels[std::size_t(p)] = label;
    }
    setPanel(spDeviceConnected, QStringLiteral("Device not connected"));

    EditUpDown_Info = new TEditUpDown(bar);
    EditUpDown_Info->setObjectName(QStringLiteral("EditUpDown_Info"));
    EditUpDown_Info->SetAffichageUpDown(false);
    EditUpDown_Info->SetReadOnly(true);
    EditUpDown_Info->SetCaption_AutoSlide(true);
    EditUpDown_Info->SetCaption_AffichageUpDownFalse(QStringLiteral("..."));
    bar->addWidget(EditUpDown_Info, 1);
    fForm_Fan_Temp = new TForm_Fan_Temp(this);
    TOrviaVariables &ov = *fOrviaVariables1;
    ov.subscribe(Var::FAN_SPEED_ALERT, this, &TForm_Main::OrviaVariables1FAN_SPEED_ALERTChange);
    ov.subscribe(Var::TEMP_ALERT_GLOBAL, this, &TForm_Main::OrviaVariables1TEMP_ALERT_GLOBALChange);
}

void TForm_Main::OrviaVariables1FAN_SPEED_ALERTChange()
{
    std::array<int, 4> fans{};
    for (int k = 0; k < int(fans.size()); ++k)
        fans[std::size_t(k)] = Fdriver_Orvia->GetVarDim1(k, Var::FAN_SPEED_ALERT);
    FInfoTxtSlide[0] = ControlServices::FanAlertText(fans);
    GestionInfoSlide();
}

void TForm_Main::OrviaVariables1TEMP_ALERT_GLOBALChange()
{
    FInfoTxtSlide[1] = ControlServices::TempAlertText(Fdriver_Orvia->GetVar(Var::TEMP_ALERT_GLOBAL));
    GestionInfoSlide();
}

void TForm_Main::GestionInfoSlide()
{
    const QString &fan = FInfoTxtSlide[0];
    const QString &temp = FInfoTxtSlide[1];
    EditUpDown_Info->SetCaption_AffichageUpDownFalse(ControlServices::InfoCaption(fan, temp));
    if (fan.isEmpty() && temp.isEmpty()) {
        fForm_Fan_Temp->close();
        return;
    }
    // Again at every alarm report, also after the operator closed it.
    fForm_Fan_Temp->SetMemo(ControlServices::AlarmMemo(fan, temp));
    fForm_Fan_Temp->show();
    fForm_Fan_Temp->raise();
}

void TForm_Main::setPanel(int panel, const QString &text)
{
    QLabel *label = fPanels[std::size_t(panel)];
    label->setText(text);
    // A long text is cut by the panel; the whole of it is one hover away.
    label->setToolTip(text);
}

QString TForm_Main::PanelText(int panel) const
{
    return fPanels[std::size_t(panel)]->text();
}

void TForm_Main::Start(const QString &settingsPath)
{
    fSettingsPath = settingsPath;
    GestionInitDriver();
    GestionInitComposant();
    GestionAffichageEcran();
    GetVersionSoftPc();
    fForm_About->HideRfPage();
    SetAdvancedUser(fAdvancedUser);

    fContypeCfg = new TContypeCfg(Fdriver_Orvia, this);
    const TIniLoadResult r = fContypeCfg->LoadConfig(settingsPath, fPortList);
    for (const QString &text : r.messages)
        CustomMessageDialog(text, mtWarning, mbOK, this);
    fPresetArea->SetForm_PresetCadreLayerModeAnimation(fContypeCfg->PresetCadreLayerModeAnimation());
    GestionAffichageStatusBar(this);
    fStarted = true;
    // Until a device answers, the window shows the not-connected state. A warning box
    // above runs the event loop, though, and the device may have connected while it was
    // open: its handlers have shown that already, and it stands.
    if (fOrviaVariables1->READ_INFO_STATUS_Connection() == TOrviaVariables::_DeviceNotConnected)
        OrviaVariables1CONNECTION_NOTConnectED();
    if (OpenPageIndex() == pgConnection)
        loadDialogFromDriver();
}

void TForm_Main::GestionInitDriver()
{
    connect(Fdriver_Orvia, &TClassComDriverIndexed::OnSentString, fForm_Traffic,
            [this](quint16, const QString &s) { fForm_Traffic->AddSent(s); });
    connect(Fdriver_Orvia, &TClassComDriverIndexed::OnRecString, fForm_Traffic, [this] {
        if (fForm_Traffic->Recording())
            fForm_Traffic->AddReceived(Fdriver_Orvia->ReceivedString());
    });
    connect(Fdriver_Orvia, &TClassComDriverIndexed::OnLinkWarning, this,
            [this](TLinkWarning, const QString &text) { linkWarning(text); });
    connect(&TLinkWarnings::instance(), &TLinkWarnings::OnWarning, this, &TForm_Main::linkWarning);

    TOrviaVariables &ov = *fOrviaVariables1;
    connect(&ov, &TOrviaVariables::CONNECTION_NOTConnectED, this, &TForm_Main::OrviaVariables1CONNECTION_NOTConnectED);
    connect(&ov, &TOrviaVariables::CONNECTION_ConnectING, this, &TForm_Main::OrviaVariables1CONNECTION_ConnectING);
    connect(&ov, &TOrviaVariables::CONNECTION_ConnectED, this, &TForm_Main::OrviaVariables1CONNECTION_ConnectED);
    connect(&ov, &TOrviaVariables::CONNECTION_RCSoftwareLoadING, this, &TForm_Main::OrviaVariables1CONNECTION_RCSoftwareLoadING);
    connect(&ov, &TOrviaVariables::CONNECTION_RCSoftwareLoadFinish, this,
            &TForm_Main::OrviaVariables1CONNECTION_RCSoftwareLoadFinish);
    connect(&ov, &TOrviaVariables::OnSequenceFailed, this, &TForm_Main::linkWarning);
    subscribeHandlers();

    GestionIniConTypeCfgForm_Merak();
    fForm_SaveLoadConfigTotal->Sequencer().SetDriver(Fdriver_Orvia);
    connect(fForm_SaveLoadConfigTotal, &TForm_SaveLoadConfigTotal::OnInterrupted, this, &TForm_Main::linkWarning);
}

void TForm_Main::hostPage(int page, QWidget *content)
{
    QWidget *sheet = fPages[std::size_t(page)];
    delete sheet->findChild<QLabel *>(QStringLiteral("Label_NotAvailable"));
    auto *layout = static_cast<QVBoxLayout *>(sheet->layout());
    // In place of the stretch that closed the empty page.
    delete layout->takeAt(layout->count() - 1);
    // A page taller than the window scrolls rather than squeezing its controls.
    auto *scroll = new QScrollArea(sheet);
    scroll->setObjectName(sheet->objectName() + QStringLiteral("_Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
}

void TForm_Main::GestionInitComposant()
{
    fPage_Input = new TPage_Input(*fSession);
    hostPage(pgInput, fPage_Input);
    fPage_Output = new TPage_Output(*fSession);
    hostPage(pgOutput, fPage_Output);
    fPage_VideoOut = new TPage_VideoOut(*fSession);
    hostPage(pgVideoOut, fPage_VideoOut);
    fPage_Audio = new TPage_Audio(*fSession);
    hostPage(pgAudio, fPage_Audio);
    fPage_Image = new TPage_Image(*fSession);
    hostPage(pgImage, fPage_Image);
    GestionInitImagePage();
    fPage_Keying = new TPage_Keying(*fSession);
    hostPage(pgKeying, fPage_Keying);
    fPage_LogoFrame = new TPage_LogoFrame(*fSession);
    hostPage(pgLogoFrame, fPage_LogoFrame);
    connect(fPage_LogoFrame, &TPage_LogoFrame::ValidFlagsChanged, this, &TForm_Main::GestionCommuneEnableFrameLogo);
    // The device back in its normal mode ends the logo recording the page stood for.
    connect(fPage_LogoFrame, &TPage_LogoFrame::CloseRequested, this, [this] {
        if (OpenPageIndex() == pgLogoFrame)
            GestionCloseGestionSlide();
    });
    fPage_Output->GestionRefreshGestionLogo = [this] { fPage_LogoFrame->GestionRefreshGestionLogo(0); };
    fPage_Output->OutputSizeChanged = [this](int o, int w, int h) {
        fPresetArea->OutputSizeChanged(o, w, h);
        if (o == 0)
            fPage_LogoFrame->OutputSizeChanged(w, h);
    };
    fForm_COPPROGRESS_fct_COPKIND = new TForm_COPPROGRESS_fct_COPKIND(*fSession, this);
    // The window's body and menu, not the window: the progress window on it keeps its Abort.
    fForm_COPPROGRESS_fct_COPKIND->MainEnabled = [this](bool enabled) {
        centralWidget()->setEnabled(enabled);
        menuBar()->setEnabled(enabled);
    };
    fForm_COPPROGRESS_fct_COPKIND->Notice = [this](const QString &text) { linkWarning(text); };
    fPage_Control = new TPage_Control(*fSession);
    hostPage(pgControl, fPage_Control);
    connect(fPage_Input, &TPage_Input::InputUseChanged, this, &TForm_Main::InputUseChanged);
    fPage_Output->ScreenSizeChanged = [this](int w, int h) { fPresetArea->ScreenSizeChanged(w, h); };
}

void TForm_Main::GestionInitImagePage()
{
    TPage_Image::TPick &pick = fPage_Image->Pick;
    PresetArea *presets = fPresetArea;
    pick.ValSelected = [presets] { return presets->ValSelected; };
    pick.SetValSelected = [presets](bool on) { presets->ValSelected = on; };
    pick.Valpreset = [presets] { return presets->Valpreset; };
    pick.DIM_LAYER = [presets] { return presets->fDIM_LAYER; };
    pick.WritePreviewedLayer = [presets](int layer) { presets->WritePreviewedLayer(layer); };
    fPresetArea->ShowLayerInput = [this](int layer, int slot) {
        if (slot == 1)
            fPage_Image->GestionPreSendIndexSmartItems_INPUTPLUG(layer, 1);
        else
            fPage_Image->PickCurrentLayer(layer);
    };
    // The layer status block lives on the Image page and picks its input through it.
    GroupBox_LayersInput_Image()->setParent(fPage_Image->LayerBlockHost());
    GroupBox_LayersInput_Image()->move(0, 0);
    GroupBox_LayersInput_Image()->show();
    TPage_Image *page = fPage_Image;
    ImagePageEntries entries;
    entries.SetTabSheet_Image_DIM_INPUT = [page](int input) { page->SetTabSheet_Image_DIM_INPUT(input); };
    entries.GetTabSheet_Image_DIM_INPUT = [page] { return page->GetTabSheet_Image_DIM_INPUT(); };
    entries.GetTabSheet_Image_DIM_PLUG = [page] { return page->GetTabSheet_Image_DIM_PLUG(); };
    entries.GestionSendIndexSmartItems_INPUTPLUG = [page](int input, int plug, int kind) {
        page->GestionSendIndexSmartItems_INPUTPLUG(input, plug, kind);
    };
    entries.GestionPreSendIndexSmartItems_INPUTPLUG = [page](int layer, int kind) {
        page->GestionPreSendIndexSmartItems_INPUTPLUG(layer, kind);
    };
    entries.GestionReturnInputActif = [page] { page->GestionReturnInputActif(); };
    // The Logos/Frames page is made after this one.
    entries.GestionRefreshGestionLogo = [this](int part) {
        if (fPage_LogoFrame)
            fPage_LogoFrame->GestionRefreshGestionLogo(part);
    };
    entries.GestionFreeze = [this] {
        if (fPage_LogoFrame)
            fPage_LogoFrame->GestionFreeze();
    };
    fLayerGrid->SetImagePageEntries(entries);
    // A new signal type may change what the page offers, or take the picked layer's input.
    connect(fPage_Input, &TPage_Input::InputTypesChanged, fPage_Image, [this] {
        fPage_Image->GestionAffichageControl();
        fPage_Image->GestionRefreshStatusSmartItems_INPUTPLUG();
    });
}

void TForm_Main::subscribeHandlers()
{
    TOrviaVariables &ov = *fOrviaVariables1;
    ov.subscribe(Var::DOLLAR, this, &TForm_Main::OrviaVariables1DOLLARChange);
    ov.subscribe(Var::PE_INPUTNUM, this, &TForm_Main::OrviaVariables1PE_INPUTNUMChange);
    ov.subscribe(Var::PREVIEWED_LAYER, this, &TForm_Main::OrviaVariables1PREVIEWED_LAYERChange);
    ov.subscribe(Var::SWITCHER_MODE, this, &TForm_Main::OrviaVariables1SWITCHER_MODEChange);
    ov.subscribe(Var::MATRIX_MIRROR, this, &TForm_Main::OrviaVariables1MATRIX_MIRRORChange);
    ov.subscribe(Var::VERI1, this, &TForm_Main::OrviaVariables1VERI1Change);
    ov.subscribe(Var::VERI2, this, &TForm_Main::OrviaVariables1VERI2Change);
    ov.subscribe(Var::VERI3, this, &TForm_Main::OrviaVariables1VERI3Change);
    ov.subscribe(Var::VERI4, this, &TForm_Main::OrviaVariables1VERI4Change);
    ov.subscribe(Var::VERK, this, &TForm_Main::OrviaVariables1VERKChange);
    ov.subscribe(Var::VERV, this, &TForm_Main::OrviaVariables1VERVChange);
    ov.subscribe(Var::VERUPD, this, &TForm_Main::OrviaVariables1VERUPDChange);
    ov.subscribe(Var::OPT, this, &TForm_Main::OrviaVariables1OPTChange);
    ov.subscribe(Var::REV, this, &TForm_Main::OrviaVariables1REVChange);
}

void TForm_Main::GestionIniConTypeCfgForm_Merak()
{
    fPortList = TContypeCfg::EnumPorts(TContypeCfg::PortNamedIn(fSettingsPath));
    fConTypeCfgForm_Merak->ClearComPortList();
    for (const QString &port : fPortList)
        fConTypeCfgForm_Merak->AddComPortList(port);
}

void TForm_Main::GetVersionSoftPc()
{
    fVersion = ConsoleCore::GetApplicationVersion();
    const QString text = ConsoleCore::SoftwareVersionText(fVersion);
    if (text.isEmpty())
        return;
    setPanel(spVersionSoftware, text);
    fOrviaVariables1->SetCaption_LabelVersion(text);
    fForm_About->SetSoftwareVersion(text);
}

// ---- pages

void TForm_Main::OpenPage(int page)
{
    if (page < 0 || page >= PageCount || page == OpenPageIndex())
        return;
    GestionLeaveConnectionPage();
    fGestionSlide_Main->GestionSlideCallNumber(page);
}

void TForm_Main::ClosePage()
{
    GestionCloseGestionSlide();
}

int TForm_Main::OpenPageIndex() const
{
    return fGestionSlide_Main->ItemIndex();
}

bool TForm_Main::PageTabVisible(int page) const
{
    return fGestionSlide_Main->ItemVisible(page);
}

void TForm_Main::raiseOpenPage()
{
    if (QWidget *page = fGestionSlide_Main->GetTabForm(OpenPageIndex()))
        page->raise();
    fGestionSlide_Main->raise();
}

void TForm_Main::Image_CloseClick()
{
    GestionCloseGestionSlide();
}

void TForm_Main::GestionCloseGestionSlide()
{
    fGestionSlide_Main->SetWithClose(true);
    fGestionSlide_Main->GestionSlideCallNumber(fGestionSlide_Main->ItemIndex());
}

void TForm_Main::GestionSlide_MainMouseDown(QObject *, Qt::MouseButton, int index, Qt::KeyboardModifiers, int, int)
{
    // A press on the open page's button closes it; any other takes the strip's order.
    if (index == fGestionSlide_Main->ItemIndex() && !fGestionSlide_Main->Running())
        fGestionSlide_Main->SetWithClose(true);
    else
        fGestionSlide_Main->SetWithSensThereforeNotWithClose(true);
    GestionLeaveConnectionPage();
}

void TForm_Main::GestionLeaveConnectionPage()
{
    if (OpenPageIndex() != pgConnection || !fStarted || !fConTypeCfgForm_Merak->ParametersModified())
        return;
    if (fSession->differsFromLink(dialogSettings())
        && CustomMessageDialog(QStringLiteral("Connection Settings has been changed. Apply new settings ?"),
                               mtConfirmation, mbOK | mbCancel, this)
               == mrOk) {
        GestionConnexion();
        GestionAffichageStatusBar(fConTypeCfgForm_Merak);
    }
}

void TForm_Main::GestionSlide_MainChange(QObject *)
{
    const int open = OpenPageIndex();
    // Every page, the Connection page too, covers the T-bar the shot window stands by.
    if (fLiveArea) {
        if (open >= 0)
            fLiveArea->PageOpened();
        else
            fLiveArea->PageClosed();
    }
    // The device records a logo only while its page is on show.
    if (FOldTabSheet_LogoFrame && open != pgLogoFrame)
        Fdriver_Orvia->SetVar(Var::PMODE, 0);
    if (open == pgLogoFrame)
        Fdriver_Orvia->SetVar(Var::PMODE, 2);
    if (open == pgConnection) {
        if (fStarted)
            loadDialogFromDriver();
    } else if (open == pgImage || open == pgLogoFrame || open == pgKeying) {
        GestionMoveLayerBlock(open);
    }
    // The colour grabber works for the page that shows it, never left behind.
    if ((open == pgKeying) != FOldTabSheet_Keying)
        Fdriver_Orvia->SetVar(Var::IN_KEYING_GRAB_ENABLE, 0);
    FOldTabSheet_LogoFrame = open == pgLogoFrame;
    FOldTabSheet_RS232 = open == pgConnection;
    FOldTabSheet_Keying = open == pgKeying;
}

void TForm_Main::GestionMoveLayerBlock(int page)
{
    // The block goes to the place each page keeps for it, left of the page's own controls.
    QWidget *host = nullptr;
    if (page == pgImage)
        host = fPage_Image->LayerBlockHost();
    else if (page == pgKeying)
        host = fPage_Keying->LayerBlockArea();
    else if (page == pgLogoFrame)
        host = fPage_LogoFrame->LayerBlockArea();
    QWidget *block = GroupBox_LayersInput_Image();
    if (!host)
        return;
    if (block->parentWidget() != host) {
        block->setParent(host);
        block->show();
    }
    // Keying works on one preset, so only that preset's grid goes there: the current one
    // in Matrix, where each output keys its own preset, the next one otherwise. The page
    // keeps one area's height for it, and the other area stays out of sight.
    int top = 0;
    if (page == pgKeying) {
        host->setFixedHeight(LayerGrid::NextAreaTop);
        if (Fdriver_Orvia->GetVar(Var::SWITCHER_MODE) != 1)
            top = -LayerGrid::NextAreaTop;
    }
    block->move(0, top);
}

void TForm_Main::loadDialogFromDriver()
{
    TConTypeCfgForm_Merak &f = *fConTypeCfgForm_Merak;
    const TComDriverOrvia &d = *Fdriver_Orvia;
    f.SetConType(d.ConType());
    f.SetComPort(d.Port());
    f.SetIpLocalPort(d.IPLocalPort());
    f.SetIpRemotePort(d.IPRemotePort());
    f.SetIpRemoteAddress(d.IPRemoteAddress());
    f.MemoState();
}

void TForm_Main::RS232LANSetup1Click()
{
    OpenPage(pgConnection);
}

// ---- connection

void TForm_Main::SelfEnabled(bool enabled)
{
    for (QObject *child : fBody->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->objectName() == QLatin1String("SpeedButton_Lock") || w->inherits("QSlider"))
            continue;
        w->setEnabled(enabled);
    }
    if (enabled)
        OrviaVariables1SWITCHER_MODEChange();
}

TForm_Preset *TForm_Main::Form_Preset() const
{
    return fPresetArea->Form_Preset();
}

TForm_Preset *TForm_Main::Form_Preset_Next() const
{
    return fPresetArea->Form_Preset_Next();
}

void TForm_Main::OrviaVariables1CONNECTION_NOTConnectED()
{
    fPresetArea->lost();
    SelfEnabled(true);
    fConTypeCfgForm_Merak->CancelButton()->setEnabled(false);
    Image_Close->hide();
    if (fSession->refused()) {
        Panel_Not_Compatible->move(0, 0);
        Panel_Not_Compatible->show();
        Panel_Not_Compatible->raise();
        fBlink->start();
    }
    if (OpenPageIndex() != pgConnection)
        OpenPage(pgConnection);
    // Codes typed for a device that is gone would go nowhere; its messages come again
    // with the next load.
    if (fForm_MessageProjector->isVisible())
        fForm_MessageProjector->Button_cancelClick();
    // DIESE still at 1 means the device is in the middle of its dump; a dead link's
    // DIESE says nothing and must not keep the operator from reconnecting.
    const bool dumping = fSession->deviceDumping();
    setPanel(spDeviceConnected, dumping ? QStringLiteral("Please wait device deconnection...")
                                        : QStringLiteral("Device not connected"));
    fConTypeCfgForm_Merak->ApplyButton()->setEnabled(!dumping);
}

void TForm_Main::OrviaVariables1CONNECTION_ConnectING()
{
    fConTypeCfgForm_Merak->CancelButton()->setEnabled(true);
    Image_Close->show();
    fBlink->stop();
    Panel_Not_Compatible->hide();
    setPanel(spDeviceConnected, QStringLiteral("Connecting....."));
    SelfEnabled(false);
}

void TForm_Main::OrviaVariables1CONNECTION_ConnectED()
{
    fPresetArea->connected();
    fConTypeCfgForm_Merak->CancelButton()->setEnabled(true);
    Image_Close->show();
    fBlink->stop();
    Panel_Not_Compatible->hide();
    setPanel(spDeviceConnected, QStringLiteral("Device connected"));
    SelfEnabled(true);
    GestionAffichageFctDEV();
}

void TForm_Main::OrviaVariables1CONNECTION_RCSoftwareLoadING()
{
    // The session has already closed the link to a model this console cannot drive; the
    // operator is taken to where the link can be set up again.
    if (fSession->refused() && OpenPageIndex() != pgConnection)
        OpenPage(pgConnection);
}

void TForm_Main::OrviaVariables1CONNECTION_RCSoftwareLoadFinish()
{
    // The Input page has shown the use of the inputs through the session already.
    fPresetArea->loadFinished();
    // The sources and the previewed layer reported during the load were held back.
    OrviaVariables1PE_INPUTNUMChange();
    fPresetArea->OrviaVariables1PREVIEWED_LAYERChange();
}

QGroupBox *TForm_Main::GroupBox_LayersInput_Image() const
{
    return fLayerGrid->GroupBox_LayersInput_Image();
}

void TForm_Main::GestionCommuneEnableFrameLogo()
{
    fLayerGrid->GestionCommuneEnableFrameLogo();
}

void TForm_Main::OrviaVariables1PE_INPUTNUMChange()
{
    // During the load the sources arrive one by one; the end of the load shows them all.
    if (fOrviaVariables1->READ_INFO_STATUS_Connection() != TOrviaVariables::_RemoteControlSoftware_LoadFinish)
        return;
    LayerGrid &g = *fLayerGrid;
    g.GestionLayerFctPE_INPUTNUM_P_PLUGNUM();
    g.GestionReturnInputActif();
    g.GestionAffichageButtonPreset();
    g.GestionRefreshGestionLogo();
    fPresetArea->GestionAudioSources();
    fPage_Keying->GestionKEYING();
    g.GestionFreeze();
    g.GestionPickBookkeeping();
}

void TForm_Main::OrviaVariables1PREVIEWED_LAYERChange()
{
    fPresetArea->OrviaVariables1PREVIEWED_LAYERChange();
    fPage_Keying->GestionKEYING();
}

void TForm_Main::GestionAffichageStatusBar(QObject *source)
{
    const bool fromDialog = source == fConTypeCfgForm_Merak;
    const TConnectionType type = fromDialog ? fConTypeCfgForm_Merak->ConType() : Fdriver_Orvia->ConType();
    const QString port = fromDialog ? fConTypeCfgForm_Merak->ComPort() : Fdriver_Orvia->Port();
    QString text = ConsoleCore::CommunicationText(type, port);
    if (!Fdriver_Orvia->LastOpenError().isEmpty())
        text += QStringLiteral(" - ") + Fdriver_Orvia->LastOpenError();
    setPanel(spInfoComm, text);
}

ConnectionSettings TForm_Main::dialogSettings() const
{
    const TConTypeCfgForm_Merak &f = *fConTypeCfgForm_Merak;
    return {f.ConType(), f.ComPort(), f.IpLocalPort(), f.IpRemotePort(), f.IpRemoteAddress()};
}

void TForm_Main::GestionConnexion()
{
    fBlink->stop();
    Panel_Not_Compatible->hide();
    fSession->applyConnectionSettings(dialogSettings());
}

void TForm_Main::PConTypeCfgOk_Merak()
{
    GestionConnexion();
    GestionAffichageStatusBar(fConTypeCfgForm_Merak);
    fConTypeCfgForm_Merak->MemoState();
    ClosePage();
}

void TForm_Main::PConTypeCfgCancel_Merak()
{
    fConTypeCfgForm_Merak->ReCallState();
    ClosePage();
}

// ---- model adaptation

void TForm_Main::GestionAffichageFctDEV()
{
    const int dev = Fdriver_Orvia->GetVar(Var::DEV);
    if (DeviceModel::ReturnDevValid(dev)) {
        fGestionSlide_Main->SetItemVisible(pgMode, DeviceModel::ModePageShown(dev));
        fGestionSlide_Main->SetItemVisible(pgLogoFrame, DeviceModel::LogoFramePageShown(dev));
        fLayerGrid->GestionAffichageFctDEV(dev);
    }
    fLiveArea->GestionAffichageFctDEV();
    fModeArea->GestionAffichageFctDEV();
    GestionAffichageFctOPT();
    GestionCaptionMain();
    if (OpenPageIndex() >= 0 && !PageTabVisible(OpenPageIndex()))
        ClosePage();
}

void TForm_Main::GestionAffichageFctOPT()
{
    const int dev = Fdriver_Orvia->GetVar(Var::DEV);
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    fGestionSlide_Main->SetItemVisible(pgVideoOut, DeviceModel::VideoOutShown(dev, Fdriver_Orvia->GetVar(Var::OPT)));
    if (OpenPageIndex() >= 0 && !PageTabVisible(OpenPageIndex()))
        ClosePage();
}

void TForm_Main::GestionCaptionMain()
{
    const QString mode = DeviceModel::ModeName(Fdriver_Orvia->GetVar(Var::SWITCHER_MODE));
    if (!mode.isEmpty())
        FStr_Switchermode = mode;
    const QString model = DeviceModel::ModelName(Fdriver_Orvia->GetVar(Var::DEV));
    if (!model.isEmpty() && !FStr_Switchermode.isEmpty())
        setWindowTitle(model + QStringLiteral(" - ") + FStr_Switchermode);
}

void TForm_Main::OrviaVariables1SWITCHER_MODEChange()
{
    const int mode = Fdriver_Orvia->GetVar(Var::SWITCHER_MODE);
    const int dev = Fdriver_Orvia->GetVar(Var::DEV);
    const bool supported = DeviceModel::ReturnDevValid(dev);
    // Before a device is connected the caption keeps the series' name.
    if (fStarted && Fdriver_Orvia->Connected())
        GestionCaptionMain();
    else if (!DeviceModel::ModeName(mode).isEmpty())
        FStr_Switchermode = DeviceModel::ModeName(mode);
    if (fPage_VideoOut)
        fPage_VideoOut->GestionSmartItemsRECORDING_MODEChange(mode);
    fLiveArea->LockMain();
    if (supported)
        fGestionSlide_Main->SetItemEnabled(pgLogoFrame, mode == 0 || mode == 2);
    fGestionSlide_Main->SetItemEnabled(pgKeying, dev != 84);
    fPresetArea->GestionAffichageFormPresetXSpeedButton();
    fModeArea->ApplyMode(mode);
    GestionModeSoftedgeGroups(mode);
    GestionModeImagePage(mode);
    GestionModeControlPage(mode);
    fLiveArea->Form_SavePreset->ShowOutputSelector(mode == 1);
    if (supported) {
        const bool copies = DeviceModel::Capability(DeviceModel::Cap::CopyCommands, dev) != 0;
        for (QWidget *w : {static_cast<QWidget *>(fLiveArea->BitBtn_Clear), static_cast<QWidget *>(fLiveArea->BitBtn_Reload),
                           static_cast<QWidget *>(fLiveArea->SpeedButton_StepBack)})
            w->setEnabled(copies);
    }

    // A mode above the known ones keeps the windows as they are.
    if (const std::optional<LiveSwitching::ModeLayout> layout = LiveSwitching::LayoutOfMode(mode)) {
        fPresetArea->ApplyModeLayout(*layout, FStr_Switchermode);
        // The labels came to the front of the body; an open page stays above them.
        raiseOpenPage();
        if (layout->tbarEnabled)
            fLiveArea->ScrollBar_Tbar->setEnabled(true);
        GestionModeAudioLabels(*layout);
        if (fPage_VideoOut)
            fPage_VideoOut->SetRecordingShown(layout->recordingShown);
        GestionModeLayerGrid(mode);
    }
    if (fPage_Output)
        fPage_Output->SwitcherModeChanged();

    fPresetArea->SetSWITCHER_MODE(mode);
    fPresetArea->OrviaVariables1PREVIEWED_LAYERChange();
    fModeArea->IdleTimer().start();
}

void TForm_Main::GestionModeSoftedgeGroups(int mode)
{
    fModeArea->SoftEdge->GestionModeSoftedgeGroups(mode);
}
void TForm_Main::GestionModeImagePage(int)
{
    if (fPage_LogoFrame)
        if (auto *saveLogo = fPage_LogoFrame->findChild<QToolButton *>(QStringLiteral("SpeedButton_PICTURE_MODE_SaveLogo")))
            saveLogo->setEnabled(true);
    if (fPage_Image)
        fPage_Image->SetSelectionText(QStringLiteral("Select.") + QLatin1Char(' ') + QStringLiteral("Preview"));
}
void TForm_Main::GestionModeControlPage(int mode)
{
    if (!fPage_Control)
        return;
    const std::optional<LiveSwitching::ModeLayout> layout = LiveSwitching::LayoutOfMode(mode);
    fPage_Control->GestionModeControlPage(mode, layout ? std::optional<bool>(layout->mosaicByModel) : std::nullopt);
}
void TForm_Main::GestionModeAudioLabels(const LiveSwitching::ModeLayout &layout)
{
    if (fPage_Audio)
        fPage_Audio->SetOutputLabels(QLatin1String(layout.audioMain), QLatin1String(layout.audioPrelist));
}
void TForm_Main::GestionModeLayerGrid(int mode)
{
    fLayerGrid->GestionModeLayerGrid(mode);
    // The preset being keyed follows the mode.
    if (OpenPageIndex() == pgKeying)
        GestionMoveLayerBlock(pgKeying);
}

void TForm_Main::OrviaVariables1MATRIX_MIRRORChange()
{
    fPresetArea->OrviaVariables1MATRIX_MIRRORChange();
}

void TForm_Main::InputUseChanged()
{
    // The preset windows offer only the inputs in use to their live layers.
    for (int input = 0; input < 14; ++input) {
        const bool used = Fdriver_Orvia->GetVarDim1(input, Var::IN_USED) != 0;
        fPresetArea->SetIN_USED(input, used);
        fLayerGrid->SetIN_USED(input, used);
    }
    fPresetArea->GestionEnabledButtonInterfacePreset();
    fPage_Keying->GestionKEYING();
}

void TForm_Main::SetAdvancedUser(bool on)
{
    fAdvancedUser = on;
    fGestionSlide_Main->setVisible(on);
    fPresetArea->GestionDesignAdvanceUser(on, fGestionSlide_Main->geometry().bottom());
}

// ---- device notices

void TForm_Main::OrviaVariables1VERVChange()
{
    const QString text = ConsoleCore::UpdateNoticeText(Fdriver_Orvia->GetVar(Var::VERV),
                                                       Fdriver_Orvia->GetVarDefault(Var::VERV));
    if (text.isEmpty()) {
        Panel_updater->hide();
        return;
    }
    fUpdaterText->setText(text.trimmed());
    Panel_updater->raise();
    Panel_updater->show();
}

void TForm_Main::Button_ok_updaterClick()
{
    Panel_updater->hide();
}

bool TForm_Main::UpdateNoticeShown() const
{
    return !Panel_updater->isHidden();
}

QString TForm_Main::UpdateNoticeText() const
{
    return fUpdaterText->text();
}

bool TForm_Main::NotCompatibleShown() const
{
    return !Panel_Not_Compatible->isHidden();
}

void TForm_Main::OrviaVariables1VERUPDChange()
{
    const quint16 v = Fdriver_Orvia->GetVar(Var::VERUPD);
    fForm_About->SetDeviceVersion(ConsoleCore::AboutDeviceVersionText(v));
    setPanel(spVersionDevice, ConsoleCore::StatusDeviceVersionText(v));
}

void TForm_Main::OrviaVariables1VERI1Change()
{
    fForm_About->SetVERI1(Fdriver_Orvia->GetVar(Var::VERI1));
}

void TForm_Main::OrviaVariables1VERI2Change()
{
    fForm_About->SetVERI2(Fdriver_Orvia->GetVar(Var::VERI2));
}

void TForm_Main::OrviaVariables1VERI3Change()
{
    fForm_About->SetVERI3(Fdriver_Orvia->GetVar(Var::VERI3));
}

void TForm_Main::OrviaVariables1VERI4Change()
{
    fForm_About->SetVERI4(Fdriver_Orvia->GetVar(Var::VERI4));
}

void TForm_Main::OrviaVariables1VERKChange()
{
    const TVariable &verk = Fdriver_Orvia->GetVarData(Var::VERK);
    for (int card = 0; card < qMin(verk.DimensionLength(0), int(TForm_About::CardCount)); ++card)
        for (int component = 0; component < 8; ++component)
            fForm_About->SetVERK(card, component, Fdriver_Orvia->GetVarDim1(card, Var::VERK));
}

void TForm_Main::OrviaVariables1OPTChange()
{
    const quint16 opt = Fdriver_Orvia->GetVar(Var::OPT);
    for (int card = 0; card < TForm_About::CardCount; ++card)
        fForm_About->SetOPT(card, opt);
    GestionAffichageFctOPT();
    fPresetArea->SetOPT(opt);
}

void TForm_Main::OrviaVariables1REVChange()
{
    const quint16 rev = Fdriver_Orvia->GetVar(Var::REV);
    for (int card = 0; card < TForm_About::CardCount; ++card)
        fForm_About->SetREV(card, rev);
}

void TForm_Main::OrviaVariables1DOLLARChange()
{
    fForm_About->AddStatusLine(QString::number(Fdriver_Orvia->GetVar(Var::DOLLAR)));
}

void TForm_Main::linkWarning(const QString &text)
{
    setPanel(spDeviceState, text);
    fForm_Traffic->AddWarning(text);
}

// ---- configuration files

bool TForm_Main::deviceLoaded() const
{
    return fSession->deviceLoaded();
}

QString TForm_Main::chooseConfigFile(bool save)
{
    if (fFileChooser)
        return fFileChooser(save);
    QFileDialog dialog(this, save ? QStringLiteral("Save Orvia Configuration") : QStringLiteral("Load Orvia Configuration"),
                       QStringLiteral("."), QStringLiteral("Orvia Configuration (*.orvia)"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!save)
        dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("orvia"));
    dialog.selectFile(QStringLiteral("MyOrviaConfig"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void TForm_Main::SaveConfig1Click()
{
    // Asked before the file: a dump cut short leaves values the device never sent.
    if (deviceLoaded()
        && !TForm_SaveLoadConfigTotal::ConfirmUnreported(fSession->unreportedConfigurationValues(), this))
        return;
    const QString file = chooseConfigFile(true);
    if (!file.isEmpty())
        fForm_SaveLoadConfigTotal->StartSave(file, deviceLoaded());
}

void TForm_Main::LoadConfig1Click()
{
    const QString file = chooseConfigFile(false);
    if (!file.isEmpty())
        fForm_SaveLoadConfigTotal->StartLoad(file, deviceLoaded());
}

// ---- window

void TForm_Main::GestionAffichageEcran()
{
    QSize desktop(1024, 768);
    if (const QScreen *s = screen())
        desktop = s->geometry().size();
    // The outer size where the platform gives a frame, else the client plus an
    // ordinary title bar and borders.
    QSize outer = frameGeometry().size();
    if (outer == size())
        outer = QSize(width() + DecorationWidth, height() - menuBar()->height() + DecorationHeight);
    const bool small = ConsoleCore::IsSmallScreen(desktop.width(), desktop.height(), outer.width(), outer.height());
    const Qt::ScrollBarPolicy policy = small ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    fScroll->setHorizontalScrollBarPolicy(policy);
    fScroll->setVerticalScrollBarPolicy(policy);
}

void TForm_Main::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    GestionAffichageEcran();
}

void TForm_Main::closeEvent(QCloseEvent *event)
{
    if (fContypeCfg) {
        fContypeCfg->SetPresetCadreLayerModeAnimation(fPresetArea->Form_PresetCadreLayerModeAnimation());
        fContypeCfg->SaveConfig(fSettingsPath, [this](const QString &question) {
            return CustomMessageDialog(question, mtConfirmation, mbOK | mbCancel, this) == mrOk;
        });
    }
    Fdriver_Orvia->Close();
    fForm_About->close();
    fForm_Traffic->close();
    fProgressWindow->close();
    event->accept();
}
