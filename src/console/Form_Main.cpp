#include "Form_Main.h"

#include "ConTypeCfgForm_Merak.h"
#include "ConfigTotal.h"
#include "ContypeCfg.h"
#include "CustomMessageDialog.h"
#include "Form_About.h"
#include "Form_SaveLoadConfigTotal.h"
#include "Form_Traffic.h"
#include "GestionSlide.h"
#include "OrviaProgressWindow.h"
#include "Page_Audio.h"
#include "Page_Input.h"
#include "Page_Output.h"
#include "Page_VideoOut.h"
#include "Form_Preset.h"
#include "Form_SavePreset.h"
#include "LiveArea.h"
#include "ModeArea.h"
#include "PresetArea.h"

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

    QAction *about = menuBar()->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("About1"));
    connect(about, &QAction::triggered, this, [this] {
        fForm_About->show();
        fForm_About->raise();
    });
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
    fPage_Output->OutputSizeChanged = [this](int o, int w, int h) { fPresetArea->OutputSizeChanged(o, w, h); };
    connect(fPage_Input, &TPage_Input::InputUseChanged, this, &TForm_Main::InputUseChanged);
    fPage_Output->ScreenSizeChanged = [this](int w, int h) { fPresetArea->ScreenSizeChanged(w, h); };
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
    ov.subscribe(Var::PMODE, this, &TForm_Main::OrviaVariables1PMODEChange);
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
    if (!fSharedLayerBlock)
        return;
    // Left of the page's own controls, as on the Image page; the block's owner arranges
    // what is inside it for each page.
    fSharedLayerBlock->setParent(fPages[std::size_t(page)]);
    fSharedLayerBlock->move(0, 40);
    fSharedLayerBlock->show();
    fSharedLayerBlock->raise();
}

void TForm_Main::OrviaVariables1PMODEChange()
{
    // The device back in its normal mode ends the logo recording the page stood for.
    if (Fdriver_Orvia->GetVar(Var::PMODE) == 0 && OpenPageIndex() == pgLogoFrame)
        GestionCloseGestionSlide();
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
    fPresetArea->connectionState(fOrviaVariables1->READ_INFO_STATUS_Connection());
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
    // DIESE still at 1 means the device is in the middle of its dump; a dead link's
    // DIESE says nothing and must not keep the operator from reconnecting.
    const bool dumping = fSession->deviceDumping();
    setPanel(spDeviceConnected, dumping ? QStringLiteral("Please wait device deconnection...")
                                        : QStringLiteral("Device not connected"));
    fConTypeCfgForm_Merak->ApplyButton()->setEnabled(!dumping);
}

void TForm_Main::OrviaVariables1CONNECTION_ConnectING()
{
    fPresetArea->connectionState(fOrviaVariables1->READ_INFO_STATUS_Connection());
    fConTypeCfgForm_Merak->CancelButton()->setEnabled(true);
    Image_Close->show();
    fBlink->stop();
    Panel_Not_Compatible->hide();
    setPanel(spDeviceConnected, QStringLiteral("Connecting....."));
    SelfEnabled(false);
}

void TForm_Main::OrviaVariables1CONNECTION_ConnectED()
{
    fPresetArea->connectionState(fOrviaVariables1->READ_INFO_STATUS_Connection());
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
    fPresetArea->connectionState(fOrviaVariables1->READ_INFO_STATUS_Connection());
    // The session has already closed the link to a model this console cannot drive; the
    // operator is taken to where the link can be set up again.
    if (fSession->refused() && OpenPageIndex() != pgConnection)
        OpenPage(pgConnection);
}

void TForm_Main::OrviaVariables1CONNECTION_RCSoftwareLoadFinish()
{
    fPresetArea->connectionState(fOrviaVariables1->READ_INFO_STATUS_Connection());
    // The Input page has shown the use of the inputs through the session already.
    fPresetArea->loadFinished();
}

void TForm_Main::OrviaVariables1PE_INPUTNUMChange()
{
    fPresetArea->OrviaVariables1PE_INPUTNUMChange();
}

void TForm_Main::OrviaVariables1PREVIEWED_LAYERChange()
{
    fPresetArea->OrviaVariables1PREVIEWED_LAYERChange();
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

// The soft-edge groups of the Mode page come with the soft-edge settings.
void TForm_Main::GestionModeSoftedgeGroups(int) {}
// SpeedButton_PICTURE_MODE_SaveLogo and Label_Selection come with the Image and Logos pages.
void TForm_Main::GestionModeImagePage(int) {}
// GroupBox_OSD, SpeedButton_DISABLE_ID and the mosaic button come with the Control page.
void TForm_Main::GestionModeControlPage(int) {}
void TForm_Main::GestionModeAudioLabels(const LiveSwitching::ModeLayout &layout)
{
    if (fPage_Audio)
        fPage_Audio->SetOutputLabels(QLatin1String(layout.audioMain), QLatin1String(layout.audioPrelist));
}
// The layer grid's masks, selectors, row labels and captions, and the windows' freeze
// panels, come with the layer status grid.
void TForm_Main::GestionModeLayerGrid(int) {}

void TForm_Main::OrviaVariables1MATRIX_MIRRORChange()
{
    fPresetArea->OrviaVariables1MATRIX_MIRRORChange();
}

void TForm_Main::InputUseChanged()
{
    // The preset windows offer only the inputs in use to their live layers.
    for (int input = 0; input < 14; ++input)
        fPresetArea->SetIN_USED(input, Fdriver_Orvia->GetVarDim1(input, Var::IN_USED) != 0);
    fPresetArea->GestionEnabledButtonInterfacePreset();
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
