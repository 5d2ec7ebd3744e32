/*
 * Builds the console's main window and joins its areas, with little logic of its own. The
 * constructor makes the page host and the status area, then the live areas, the menus and the
 * connection area, in an order that matters because later ones are given pointers to earlier ones.
 * Start() then connects the driver's signals, loads the settings and, if asked, opens a show
 * offline. Menu clicks and changes of device variables arrive at slots here, which mostly pass
 * them to the area concerned. closeEvent() saves the settings and closes the driver before the
 * window goes.
 */
#include "Form_Main.h"

#include "AccessibleNames.h"

#include "ConTypeCfgForm_Merak.h"
#include "ConnectionArea.h"
#include "ContypeCfg.h"
#include "ControlMenu.h"
#include "CustomMessageDialog.h"
#include "EditMenu.h"
#include "Form_About.h"
#include "Form_COPPROGRESS_fct_COPKIND.h"
#include "Form_MessageProjector.h"
#include "Form_Preset.h"
#include "Form_SavePreset.h"
#include "Form_SaveLoadConfigTotal.h"
#include "Form_Traffic.h"
#include "GestionSlide.h"
#include "LayerGrid.h"
#include "LiveArea.h"
#include "LiveShortcuts.h"
#include "ModeArea.h"
#include "OfflineArea.h"
#include "ShowCompareDialog.h"
#include "OrviaProgressWindow.h"
#include "PageHost.h"
#include "Page_Control.h"
#include "Page_Input.h"
#include "PresetArea.h"
#include "RemoteControlDialog.h"
#include "ShortcutsDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>

namespace {
// A title bar, a menu bar and borders of an ordinary desktop, for platforms that do not
// tell the frame's size: the designed window then measures 1024 x 746 outside.
constexpr int DecorationWidth = 8;
constexpr int DecorationHeight = 51;
} // namespace

// C++ initialises members in the order of their declaration, so fSession has to be declared ahead
// of Fdriver_Orvia and fOrviaVariables1, which are read from it. The body depends on order as
// well: buildWindow() makes the fBody and fPageHost that the areas are given, and buildMenu()
// makes objects that the hooks after it use.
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
    AccessibleNames::install();
    setWindowTitle(QStringLiteral("Ostrel series"));
    fProgressWindow = new TOrviaProgressWindow(*fOrviaVariables1, this);
    // The pair is the number of elements reported so far and the total: with 500 elements, 120 of
    // them unreported, it is (380, 500). It is worked out anew at each call.
    fProgressWindow->DumpCount = [this] {
        const ReportedElements &r = fSession->reportedElements();
        return std::pair<qint64, qint64>(r.elementCount() - r.unreportedCount(), r.elementCount());
    };
    buildWindow();
    // Children of the body, as the pages are, so that enabling the body's children
    // reaches them; the page stack covers them while a page is open.
    fPresetArea = new PresetArea(*fSession, fBody, this);
    // The layer grid and the live area both take a reference to the preset area, so that one has
    // to exist first.
    fLayerGrid = new LayerGrid(*fSession, *fPresetArea, this);
    fLayerGrid->GestionInitStringGridLayerSmartItems();
    fLiveArea = new LiveArea(*fSession, *fPresetArea, fBody, this, this);
    // Asked at the moment of the call; a negative index means that no page is open.
    fLiveArea->PageOpen = [this] { return OpenPageIndex() >= 0; };
    fLiveArea->ShotKeepsClearOf = fPageHost->GestionSlide_Main;
    auto *modePage = new QWidget;
    modePage->setObjectName(QStringLiteral("Page_Mode"));
    modePage->setMinimumSize(DesignWidth - 40, 600);
    fModeArea = new ModeArea(*fSession, modePage, fBody, this);
    fPageHost->hostPage(pgMode, modePage);
    // Qt stacks a new child above its older siblings, and buildWindow() has already opened the
    // Connection page. The open page is therefore raised again once the areas have been built on
    // the body.
    fPageHost->raiseOpenPage();
    buildMenu();
    // Both preset windows get the same hook. It uses fConfigurationFiles, which buildMenu() has
    // just made.
    for (TForm_Preset *w : {fPresetArea->Form_Preset(), fPresetArea->Form_Preset_Next()})
        w->ConfigurationLoading = [this] { return fConfigurationFiles->Loading(); };
    // The pointers are copied as they stand at this moment, so whatever the connection area works
    // with has to be made above this line; an area made later would be handed over unset.
    fConnectionArea = new ConnectionArea(*fSession,
                                         {this, fBody, fConTypeCfgForm_Merak, fPageHost, fStatusArea, fControlMenu,
                                          fPresetArea, fLiveArea, fModeArea, fLayerGrid},
                                         this);
    // A link applied on the Connection page while offline is the way back online.
    fConnectionArea->BeforeApply = [this](const ConnectionSettings &settings) {
        return fOfflineArea->leaveForLink(settings);
    };
    // A change of link made by the offline area is read back into the connection dialog. Until
    // Start() has called SetStarted(true) this is skipped, and Start() loads the dialog itself at
    // its end.
    fOfflineArea->LinkChanged = [this] {
        if (fConnectionArea->Started())
            fConnectionArea->loadDialogFromDriver();
    };
    // Gives the saved link while the console is offline. An empty optional, the answer while it is
    // online, means that there is no such link to show in place of the driver's.
    fConnectionArea->ShownLink = [this]() -> std::optional<ConnectionSettings> {
        if (fOfflineArea && fOfflineArea->offline())
            return fOfflineArea->savedLink();
        return std::nullopt;
    };
    fPageHost->PageOpenChanged = [this](bool open) {
        if (open)
            fLiveArea->PageOpened();
        else
            fLiveArea->PageClosed();
    };
    fPageHost->LeavingPage = [this] { GestionLeaveConnectionPage(); };
    fPageHost->ConnectionPageOpened = [this] {
        if (fConnectionArea->Started())
            fConnectionArea->loadDialogFromDriver();
    };
    fPageHost->LayerBlock = [this] { return GroupBox_LayersInput_Image(); };
    fLiveShortcuts = new LiveShortcuts(*fSession, *fLiveArea, *fPageHost, this, this);
    // The check mark is read at each call, so switching the shortcuts on or off in the menu works
    // without telling LiveShortcuts.
    fLiveShortcuts->ShortcutsOn = [this] { return fControlMenu->KeyboardShortcuts1->isChecked(); };
    // The projector message window records Escape as a code to send, and has a Cancel.
    fLiveShortcuts->closeOnEscape(fLiveArea->Form_SavePreset, [this] { fLiveArea->Form_SavePreset->close(); });
    setMaximumSize(MaxWidth, MaxHeight);
    // The window is laid out for one size: maximised it would only grow empty margins.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // DesignHeight leaves the menu bar out, but a QMainWindow's height includes it, so the bar's
    // height is added.
    QSize size(DesignWidth, DesignHeight + menuBar()->sizeHint().height());
    if (const QScreen *s = screen()) {
        // A screen smaller than the design (a laptop, a large scale factor) gets a window
        // that fits it, title bar and all; the scroll bars reach the rest.
        const QRect free = s->availableGeometry();
        // resize() sets the size without the frame, so the decoration is taken off the free area
        // first: 1024 x 728 allows at most 1016 x 677.
        size = size.boundedTo(free.size() - QSize(DecorationWidth, DecorationHeight));
        resize(size);
        // rect() must already have the new size, so resize() comes first. With a free area of 1024
        // x 728 at (0, 0) and a window of 1016 x 677, the centres are (511, 363) and (507, 338),
        // which puts the window at (4, 25). The lower bounds on the next line keep the top left
        // corner inside the free area when the difference would fall outside it.
        const QPoint centred = free.center() - rect().center();
        move(qMax(free.left(), centred.x()), qMax(free.top(), centred.y()));
    } else {
        resize(size);
    }
}

// This body runs before the base class destructors, in which Qt deletes the window's children.
// disconnect(this) drops the connections that have this window as receiver or as the context of a
// lambda, so a signal sent during that deletion finds no handler here.
TForm_Main::~TForm_Main()
{
    // The session's signals must not reach a half-destroyed window.
    Fdriver_Orvia->disconnect(this);
    fOrviaVariables1->disconnect(this);
}

// Runs before the live areas, the menus and the connection area exist. The two alarm handlers
// subscribed here need only the status area, which is made just before; handlers that need later
// areas are hooked up in buildMenu() and subscribeHandlers().
void TForm_Main::buildWindow()
{
    fScroll = new QScrollArea(this);
    fScroll->setObjectName(QStringLiteral("ScrollBox_Main"));
    // A click on a button that takes no focus would give it to the window's own scroll
    // area, which keeps the T-bar's keys for scrolling.
    fScroll->setFocusPolicy(Qt::NoFocus);
    fScroll->setFrameShape(QFrame::NoFrame);
    fBody = new QWidget;
    fBody->setObjectName(QStringLiteral("Body_Main"));
    // The status bar lies outside the scroll area, so its height is taken off. The fixed size
    // makes a small window scroll over the body instead of squeezing it.
    fBody->setFixedSize(DesignWidth, DesignHeight - StatusBarHeight);
    // The body was created without a parent; setWidget() makes the scroll area its owner.
    fScroll->setWidget(fBody);
    setCentralWidget(fScroll);

    fPageHost = new PageHost(*fSession, fBody, fConTypeCfgForm_Merak, this);
    TGestionSlide *slide = fPageHost->GestionSlide_Main;
    connect(slide, &TGestionSlide::OnChange, this, &TForm_Main::GestionSlide_MainChange);
    connect(slide, &TGestionSlide::OnMouseDown, this, &TForm_Main::GestionSlide_MainMouseDown);
    for (QToolButton *close : fPageHost->CloseButtons)
        connect(close, &QToolButton::clicked, this, &TForm_Main::Image_CloseClick);

    fStatusArea = new StatusArea(*fSession, statusBar(), fBody, this, *fForm_About, *fForm_Traffic, this);
    connect(fStatusArea->Button_ok_updater, &QPushButton::clicked, this, &TForm_Main::Button_ok_updaterClick);
    TOrviaVariables &ov = *fOrviaVariables1;
    ov.subscribe(Var::FAN_SPEED_ALERT, this, &TForm_Main::OrviaVariables1FAN_SPEED_ALERTChange);
    ov.subscribe(Var::TEMP_ALERT_GLOBAL, this, &TForm_Main::OrviaVariables1TEMP_ALERT_GLOBALChange);

    connect(fConTypeCfgForm_Merak, &TConTypeCfgForm_Merak::OnConTypeCfgOk, this, &TForm_Main::PConTypeCfgOk_Merak);
    connect(fConTypeCfgForm_Merak, &TConTypeCfgForm_Merak::OnConTypeCfgCancel, this, &TForm_Main::PConTypeCfgCancel_Merak);
    // The strip stops short of the T-bar's column; an open page still covers all of it.
    for (int p = 0; p < PageCount; ++p) {
        QWidget *form = slide->GetTabForm(p);
        // Only the width changes; each page form keeps the height it had.
        form->resize(fBody->width(), form->height());
    }
    // The connection area and the page host's hooks are not there yet, so this opens the page
    // without filling its dialog.
    OpenPage(pgConnection);
}

// Each object is made before its actions are connected. The offline area is given the File menu
// and its separator, so it has to come after the configuration files.
void TForm_Main::buildMenu()
{
    fConfigurationFiles = new ConfigurationFiles(*fSession, *fForm_SaveLoadConfigTotal, menuBar(), this, this);
    connect(fConfigurationFiles->SaveConfig1, &QAction::triggered, this, &TForm_Main::SaveConfig1Click);
    connect(fConfigurationFiles->LoadConfig1, &QAction::triggered, this, &TForm_Main::LoadConfig1Click);
    // Exit goes through close() and so through closeEvent(), with the same saving and questions as
    // the window's own close button.
    connect(fConfigurationFiles->Exit1, &QAction::triggered, this, &QWidget::close);
    fOfflineArea = new OfflineArea(*fSession, *fStatusArea, fConfigurationFiles->File1,
                                   fConfigurationFiles->ExitSeparator, this, this);
    // The comparison reads the saved connection's device on a link of its own: the console
    // itself stays on the show.
    fOfflineArea->SetCompareHook([this](std::vector<ConfigTotal::TLoadElement> show, int model, bool send) {
        // The hook gets the elements by value and moves them on into the dialog, which spares a
        // second copy of what may be a long list.
        ShowCompareDialog::run(this, fOfflineArea->savedLink(), std::move(show), model, send);
    });

    fEditMenu = new EditMenu(*fSession, menuBar(), this, this);
    fControlMenu = new ControlMenu(*fSession, menuBar(), this, this);
    ControlMenu &m = *fControlMenu;
    connect(m.RS232LANSetup1, &QAction::triggered, this, &TForm_Main::RS232LANSetup1Click);
    // The menu asks for the opposite of fAdvancedUser. That member holds the state, not the item's
    // check mark.
    connect(m.AdvancedUser1, &QAction::triggered, this, [this] { SetAdvancedUser(!fAdvancedUser); });
    connect(m.Traffic1, &QAction::triggered, this, [this] {
        fForm_Traffic->show();
        fForm_Traffic->raise();
    });
    connect(m.MenuItem_STDBY_REQUEST_StandBy, &QAction::triggered, this, &TForm_Main::MenuItem_STDBY_REQUEST_StandByClick);
    connect(m.MenuItem_STDBY_REQUEST_WakeUp, &QAction::triggered, this, &TForm_Main::MenuItem_STDBY_REQUEST_WakeUpClick);
    // The tag is read from the item when the connection is made, so each lambda keeps its own, and
    // a later change of the item's data has no effect on it.
    for (QAction *item : m.RateItems)
        connect(item, &QAction::triggered, this, [this, tag = item->data().toInt()] { STDBY_PROJ_RATEClick(tag); });
    connect(m.MessageOn1, &QAction::triggered, this, &TForm_Main::MessageOn1Click);
    connect(m.MessageOff1, &QAction::triggered, this, &TForm_Main::MessageOff1Click);
    connect(m.Erasememories1, &QAction::triggered, this, [this] {
        // The menu item runs the handler of the page's own button, so both ways do the same.
        // Without a Control page it does nothing.
        if (TPage_Control *page = Page_Control())
            page->Button_POSMEMORYRESETClick();
    });
    connect(&m.Form_MessageProjector(), &TForm_MessageProjector::OnMSGOKChange, this, &TForm_Main::POnMSGOKChange);
    connect(m.About1, &QAction::triggered, this, &TForm_Main::About1Click);
    connect(m.ShortcutsList1, &QAction::triggered, this, [this] {
        Form_Shortcuts().show();
        Form_Shortcuts().raise();
    });

    TOrviaVariables &ov = *fOrviaVariables1;
    // These handlers forward to the control menu, so they are subscribed only after it has been
    // made.
    ov.subscribe(Var::STDBYREQUEST, this, &TForm_Main::OrviaVariables1STDBYREQUESTChange);
    ov.subscribe(Var::STDBYPROJ_RATE, this, &TForm_Main::OrviaVariables1STDBYPROJ_RATEChange);
    ov.subscribe(Var::STDBYPROJ_ON, this, &TForm_Main::OrviaVariables1STDBYPROJ_ONChange);
    ov.subscribe(Var::STDBYPROJ_OFF, this, &TForm_Main::OrviaVariables1STDBYPROJ_OFFChange);
}

void TForm_Main::Start(const QString &settingsPath)
{
    // Stored first because GestionInitDriver() looks in this file for the name of a port. The same
    // call fills fPortList, which loadSettings() is given further down, so these steps cannot
    // change places.
    fSettingsPath = settingsPath;
    GestionInitDriver();
    GestionInitComposant();
    LiveShortcuts::LetTabThrough(this);
    GestionAffichageEcran();
    GetVersionSoftPc();
    fForm_About->HideRfPage();
    // Applies the current value, so that the strip and the preset area are laid out for it before
    // the settings are loaded.
    SetAdvancedUser(fAdvancedUser);

    // The last argument is false when a show is to be opened at start. The link is then held, and
    // openHeldLink() further down is called if the show cannot be opened.
    fConfigurationFiles->loadSettings(settingsPath, fPortList, !fOfflineAtStart);
    fPresetArea->SetForm_PresetCadreLayerModeAnimation(fConfigurationFiles->PresetCadreLayerModeAnimation());
    if (TContypeCfg *settings = fConfigurationFiles->settings()) {
        // The check mark is set before the connection is made, so loading the setting does not
        // write it straight back. When settings() is null the item keeps its state and nothing
        // stores it.
        fControlMenu->KeyboardShortcuts1->setChecked(settings->LiveShortcuts());
        connect(fControlMenu->KeyboardShortcuts1, &QAction::toggled, settings, &TContypeCfg::SetLiveShortcuts);
    }
    GestionAffichageStatusBar(this);
    // From here on the hooks set in the constructor may load the connection dialog.
    fConnectionArea->SetStarted(true);
    // Made only here, so fRemoteArea is null in a window that was not started; closeEvent() tests
    // for that.
    fRemoteArea = new RemoteArea(*fSession, *fForm_Traffic, *fStatusArea, this, this);
    connect(fControlMenu->RemoteControl1, &QAction::triggered, fRemoteArea, &RemoteArea::openDialog);
    fRemoteArea->start(settingsPath, fOscPortForThisRun);
    // A show that cannot be opened leaves the console on the saved link, as without one.
    if (fOfflineAtStart && !fOfflineArea->workOffline(fOfflineAtStart->file, fOfflineAtStart->model))
        fConfigurationFiles->openHeldLink();
    // Until a device answers, the window shows the not-connected state. A warning box
    // above runs the event loop, though, and the device may have connected while it was
    // open: its handlers have shown that already, and it stands.
    if (fOrviaVariables1->READ_INFO_STATUS_Connection() == TOrviaVariables::_DeviceNotConnected)
        OrviaVariables1CONNECTION_NOTConnectED();
    // The Connection page was opened in buildWindow(), before the ConnectionPageOpened hook was
    // set, so its dialog has not been loaded that way. It is loaded here, unless another page is
    // open by now.
    if (OpenPageIndex() == pgConnection)
        fConnectionArea->loadDialogFromDriver();
}

// Connects the driver, the variables and the configuration window to their handlers. The
// connection handlers use fConnectionArea without a test, so this has to wait until the
// constructor has made it.
void TForm_Main::GestionInitDriver()
{
    // The traffic window is the context object of this connection and the next, so Qt drops both
    // when that window is destroyed.
    connect(Fdriver_Orvia, &TClassComDriverIndexed::OnSentString, fForm_Traffic,
            [this](quint16, const QString &s) { fForm_Traffic->AddSent(s); });
    connect(Fdriver_Orvia, &TClassComDriverIndexed::OnRecString, fForm_Traffic, [this] {
        // ReceivedString() is asked for only while the log is recording. Sent strings come along
        // with their signal and are passed on in either case.
        if (fForm_Traffic->Recording())
            fForm_Traffic->AddReceived(Fdriver_Orvia->ReceivedString());
    });
    // The text is shown for each kind of warning; a value above the limit also gets a follow-up in
    // the status area.
    connect(Fdriver_Orvia, &TClassComDriverIndexed::OnLinkWarning, this, [this](TLinkWarning kind, const QString &text) {
        linkWarning(text);
        if (kind == lwValueAboveLimit)
            fStatusArea->followValuesStoredAsZero();
    });
    // This is a shared instance apart from the driver, so its warnings need a connection of their
    // own.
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
    // The sequencer works on the same driver as the rest of the console, and an interrupted run is
    // reported like a link warning.
    fForm_SaveLoadConfigTotal->Sequencer().SetDriver(Fdriver_Orvia);
    connect(fForm_SaveLoadConfigTotal, &TForm_SaveLoadConfigTotal::OnInterrupted, this, &TForm_Main::linkWarning);
}

// The page host has to make its parts first: the progress overlay and the Input page are fetched
// from it right afterwards and used without a null test.
void TForm_Main::GestionInitComposant()
{
    fPageHost->GestionInitComposant(*fPresetArea, *fLayerGrid, this);
    TForm_COPPROGRESS_fct_COPKIND *cop = Form_COPPROGRESS_fct_COPKIND();
    // The window's body and menu, not the window: the progress window on it keeps its Abort.
    cop->MainEnabled = [this](bool enabled) {
        centralWidget()->setEnabled(enabled);
        menuBar()->setEnabled(enabled);
    };
    // The overlay calls this when its watchdog gives up on a silent device.
    cop->Notice = [this](const QString &text) { linkWarning(text); };
    connect(Page_Input(), &TPage_Input::InputUseChanged, this, &TForm_Main::InputUseChanged);
}

// Several of these handlers forward to the connection area, which the constructor makes after the
// menus. They are therefore subscribed from Start() and not in buildWindow().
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
    // The port named in the settings file is passed to the enumeration, and the result is kept
    // because loadSettings() needs it later. Clearing the dialog's list first keeps a second call
    // from adding the ports twice.
    fPortList = TContypeCfg::EnumPorts(TContypeCfg::PortNamedIn(fSettingsPath));
    fConTypeCfgForm_Merak->ClearComPortList();
    for (const QString &port : fPortList)
        fConTypeCfgForm_Merak->AddComPortList(port);
}

// The text goes to the status panel, the variables and the About window. If it is empty all three
// are left as they are.
void TForm_Main::GetVersionSoftPc()
{
    fVersion = ConsoleCore::GetApplicationVersion();
    const QString text = ConsoleCore::SoftwareVersionText(fVersion);
    if (text.isEmpty())
        return;
    fStatusArea->setPanel(spVersionSoftware, text);
    fOrviaVariables1->SetCaption_LabelVersion(text);
    fForm_About->SetSoftwareVersion(text);
}

// ---- the areas' parts, for the program and tests

TPage_Input *TForm_Main::Page_Input() const { return fPageHost->Page_Input(); }
// These accessors ask the owning area at each call and keep no copy here, so they are of use only
// once that area and the part in it have been made.
TPage_Output *TForm_Main::Page_Output() const { return fPageHost->Page_Output(); }
TPage_VideoOut *TForm_Main::Page_VideoOut() const { return fPageHost->Page_VideoOut(); }
TPage_Audio *TForm_Main::Page_Audio() const { return fPageHost->Page_Audio(); }
TPage_Image *TForm_Main::Page_Image() const { return fPageHost->Page_Image(); }
TPage_Keying *TForm_Main::Page_Keying() const { return fPageHost->Page_Keying(); }
TPage_LogoFrame *TForm_Main::Page_LogoFrame() const { return fPageHost->Page_LogoFrame(); }
TPage_Control *TForm_Main::Page_Control() const { return fPageHost->Page_Control(); }
TForm_COPPROGRESS_fct_COPKIND *TForm_Main::Form_COPPROGRESS_fct_COPKIND() const
{
    return fPageHost->Form_COPPROGRESS_fct_COPKIND();
}
TForm_MessageProjector &TForm_Main::Form_MessageProjector() { return fControlMenu->Form_MessageProjector(); }
TGestionSlide *TForm_Main::GestionSlide_Main() const { return fPageHost->GestionSlide_Main; }
TForm_Preset *TForm_Main::Form_Preset() const { return fPresetArea->Form_Preset(); }
TForm_Preset *TForm_Main::Form_Preset_Next() const { return fPresetArea->Form_Preset_Next(); }
QGroupBox *TForm_Main::GroupBox_LayersInput_Image() const { return fLayerGrid->GroupBox_LayersInput_Image(); }
void TForm_Main::GestionCommuneEnableFrameLogo() { fLayerGrid->GestionCommuneEnableFrameLogo(); }

// ---- the Control menu

void TForm_Main::MenuItem_STDBY_REQUEST_StandByClick() { fControlMenu->MenuItem_STDBY_REQUEST_StandByClick(); }
// The Control menu's slots use fControlMenu without a test: buildMenu() makes it before it
// connects or subscribes them.
void TForm_Main::MenuItem_STDBY_REQUEST_WakeUpClick() { fControlMenu->MenuItem_STDBY_REQUEST_WakeUpClick(); }
void TForm_Main::OrviaVariables1STDBYREQUESTChange() { fControlMenu->OrviaVariables1STDBYREQUESTChange(); }
void TForm_Main::STDBY_PROJ_RATEClick(int tag) { fControlMenu->STDBY_PROJ_RATEClick(tag); }
void TForm_Main::OrviaVariables1STDBYPROJ_RATEChange() { fControlMenu->OrviaVariables1STDBYPROJ_RATEChange(); }
void TForm_Main::MessageOn1Click() { fControlMenu->MessageOn1Click(); }
void TForm_Main::MessageOff1Click() { fControlMenu->MessageOff1Click(); }
void TForm_Main::OrviaVariables1STDBYPROJ_ONChange() { fControlMenu->OrviaVariables1STDBYPROJ_ONChange(); }
void TForm_Main::OrviaVariables1STDBYPROJ_OFFChange() { fControlMenu->OrviaVariables1STDBYPROJ_OFFChange(); }
void TForm_Main::POnMSGOKChange(QObject *sender, int onOff, int count, const QVector<int> &codes)
{
    fControlMenu->POnMSGOKChange(sender, onOff, count, codes);
}

void TForm_Main::About1Click()
{
    fForm_About->show();
    fForm_About->raise();
}

// Made on first use and kept, so later calls return the same dialog, in whatever state it was
// left.
ShortcutsDialog &TForm_Main::Form_Shortcuts()
{
    if (!fShortcutsDialog)
        fShortcutsDialog = new ShortcutsDialog(this);
    return *fShortcutsDialog;
}

void TForm_Main::RS232LANSetup1Click()
{
    OpenPage(pgConnection);
}

// The menu calls this to switch, and Start() calls it with the current value to apply it. Hiding
// the strip does not change its geometry, so the bottom edge is valid in both cases. QRect counts
// bottom() as top + height - 1: a strip at 0 that is 120 high gives 119.
void TForm_Main::SetAdvancedUser(bool on)
{
    fAdvancedUser = on;
    TGestionSlide *slide = GestionSlide_Main();
    slide->setVisible(on);
    fPresetArea->GestionDesignAdvanceUser(on, slide->geometry().bottom());
}

// ---- status bar, alarms and notices

void TForm_Main::OrviaVariables1FAN_SPEED_ALERTChange() { fStatusArea->OrviaVariables1FAN_SPEED_ALERTChange(); }
// The alarm handlers can run as soon as buildWindow() has subscribed them; the version and
// checksum handlers below wait for subscribeHandlers().
void TForm_Main::OrviaVariables1TEMP_ALERT_GLOBALChange() { fStatusArea->OrviaVariables1TEMP_ALERT_GLOBALChange(); }
void TForm_Main::GestionInfoSlide() { fStatusArea->GestionInfoSlide(); }
void TForm_Main::OrviaVariables1VERVChange() { fStatusArea->OrviaVariables1VERVChange(); }
void TForm_Main::Button_ok_updaterClick() { fStatusArea->Button_ok_updaterClick(); }
void TForm_Main::OrviaVariables1VERUPDChange() { fStatusArea->OrviaVariables1VERUPDChange(); }
void TForm_Main::OrviaVariables1VERI1Change() { fStatusArea->OrviaVariables1VERI1Change(); }
void TForm_Main::OrviaVariables1VERI2Change() { fStatusArea->OrviaVariables1VERI2Change(); }
void TForm_Main::OrviaVariables1VERI3Change() { fStatusArea->OrviaVariables1VERI3Change(); }
void TForm_Main::OrviaVariables1VERI4Change() { fStatusArea->OrviaVariables1VERI4Change(); }
void TForm_Main::OrviaVariables1VERKChange() { fStatusArea->OrviaVariables1VERKChange(); }
void TForm_Main::OrviaVariables1REVChange() { fStatusArea->OrviaVariables1REVChange(); }
void TForm_Main::OrviaVariables1DOLLARChange() { fStatusArea->OrviaVariables1DOLLARChange(); }
// Warnings from several sources end here: the driver, TLinkWarnings, failed sequences, interrupted
// configuration runs and the progress overlay. Some are connected to it directly, others call it
// from a lambda.
void TForm_Main::linkWarning(const QString &text) { fStatusArea->linkWarning(text); }

void TForm_Main::OrviaVariables1OPTChange()
{
    // The About window's cards first, then what the options change in the window.
    fStatusArea->OrviaVariables1OPTChange();
    fConnectionArea->OrviaVariables1OPTChange();
}

// ---- pages

void TForm_Main::OpenPage(int page) { fPageHost->OpenPage(page); }
void TForm_Main::ClosePage() { fPageHost->ClosePage(); }
int TForm_Main::OpenPageIndex() const { return fPageHost->OpenPageIndex(); }
bool TForm_Main::PageTabVisible(int page) const { return fPageHost->PageTabVisible(page); }
void TForm_Main::Image_CloseClick() { fPageHost->Image_CloseClick(); }
void TForm_Main::GestionCloseGestionSlide() { fPageHost->GestionCloseGestionSlide(); }
void TForm_Main::GestionSlide_MainMouseDown(QObject *sender, Qt::MouseButton button, int index,
                                            Qt::KeyboardModifiers shift, int x, int y)
{
    fPageHost->GestionSlide_MainMouseDown(sender, button, index, shift, x, y);
}
void TForm_Main::GestionSlide_MainChange(QObject *sender) { fPageHost->GestionSlide_MainChange(sender); }
void TForm_Main::GestionMoveLayerBlock(int page) { fPageHost->GestionMoveLayerBlock(page); }

void TForm_Main::GestionLeaveConnectionPage()
{
    // The connection area comes after the strip, which opens its first page before it.
    if (fConnectionArea)
        fConnectionArea->GestionLeaveConnectionPage();
}

// ---- connection

void TForm_Main::SelfEnabled(bool enabled) { fConnectionArea->SelfEnabled(enabled); }

// Start() also calls this directly when no device has connected yet, so it has to work without a
// signal from the variables.
void TForm_Main::OrviaVariables1CONNECTION_NOTConnectED()
{
    fConnectionArea->OrviaVariables1CONNECTION_NOTConnectED();
}

void TForm_Main::OrviaVariables1CONNECTION_ConnectING()
{
    fConnectionArea->OrviaVariables1CONNECTION_ConnectING();
}

void TForm_Main::OrviaVariables1CONNECTION_ConnectED()
{
    fConnectionArea->OrviaVariables1CONNECTION_ConnectED();
}

void TForm_Main::OrviaVariables1CONNECTION_RCSoftwareLoadING()
{
    fConnectionArea->OrviaVariables1CONNECTION_RCSoftwareLoadING();
}

void TForm_Main::OrviaVariables1CONNECTION_RCSoftwareLoadFinish()
{
    fConnectionArea->OrviaVariables1CONNECTION_RCSoftwareLoadFinish();
}

void TForm_Main::GestionAffichageStatusBar(QObject *source)
{
    fConnectionArea->GestionAffichageStatusBar(source);
}
bool TForm_Main::GestionConnexion() { return fConnectionArea->GestionConnexion(); }
void TForm_Main::PConTypeCfgOk_Merak() { fConnectionArea->PConTypeCfgOk_Merak(); }
void TForm_Main::PConTypeCfgCancel_Merak() { fConnectionArea->PConTypeCfgCancel_Merak(); }

// ---- model adaptation

void TForm_Main::GestionAffichageFctDEV() { fConnectionArea->GestionAffichageFctDEV(); }
void TForm_Main::GestionAffichageFctOPT() { fConnectionArea->GestionAffichageFctOPT(); }
void TForm_Main::GestionCaptionMain() { fConnectionArea->GestionCaptionMain(); }
void TForm_Main::OrviaVariables1SWITCHER_MODEChange() { fConnectionArea->OrviaVariables1SWITCHER_MODEChange(); }
void TForm_Main::OrviaVariables1MATRIX_MIRRORChange() { fConnectionArea->OrviaVariables1MATRIX_MIRRORChange(); }
// Connected to the Input page's own signal in GestionInitComposant(), unlike the handlers around
// it that are subscribed to device variables.
void TForm_Main::InputUseChanged() { fConnectionArea->InputUseChanged(); }
void TForm_Main::OrviaVariables1PE_INPUTNUMChange() { fConnectionArea->OrviaVariables1PE_INPUTNUMChange(); }
void TForm_Main::OrviaVariables1PREVIEWED_LAYERChange() { fConnectionArea->OrviaVariables1PREVIEWED_LAYERChange(); }

// ---- configuration files

void TForm_Main::SaveConfig1Click() { fConfigurationFiles->SaveConfig1Click(); }
void TForm_Main::LoadConfig1Click() { fConfigurationFiles->LoadConfig1Click(); }

// ---- window

void TForm_Main::GestionAffichageEcran()
{
    // This size is assumed when no screen is known. The whole screen is measured here, whereas the
    // constructor fits the window into the part left free by panels.
    QSize desktop(1024, 768);
    if (const QScreen *s = screen())
        desktop = s->geometry().size();
    // The outer size where the platform gives a frame, else the client plus an
    // ordinary title bar and borders.
    QSize outer = frameGeometry().size();
    // A frame as large as the window itself means the platform has not told its size.
    // DecorationHeight already counts a menu bar, so the real one is taken off first: a window of
    // 1016 x 720 with a menu bar of 25 gives 1024 x 746.
    if (outer == size())
        outer = QSize(width() + DecorationWidth, height() - menuBar()->height() + DecorationHeight);
    const bool small = ConsoleCore::IsSmallScreen(desktop.width(), desktop.height(), outer.width(), outer.height());
    // Both bars get the same policy, shown or hidden outright, in place of Qt's default of
    // appearing as needed.
    const Qt::ScrollBarPolicy policy = small ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    fScroll->setHorizontalScrollBarPolicy(policy);
    fScroll->setVerticalScrollBarPolicy(policy);
}

// The outer size is part of the small-screen test, so the bars are decided again at each resize.
// Their policy does not change the window's own size, so this does not call itself.
void TForm_Main::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    GestionAffichageEcran();
}

void TForm_Main::closeOnSignal()
{
    // close() runs closeEvent() before it returns, so the flag has to be set first. With it set,
    // settings that could not be saved go to the log and the operator is not asked whether to
    // close anyway.
    fClosingOnSignal = true;
    close();
    QCoreApplication::quit();
}

// The steps that can still refuse come first. Until the last early return the driver and the
// helper windows are untouched, so a refused close leaves the console on its link. Only after that
// is the link closed.
void TForm_Main::closeEvent(QCloseEvent *event)
{
    if (!fOfflineArea->closeRequested(!fClosingOnSignal)) {
        event->ignore();
        return;
    }
    // The result is the text of what went wrong; an empty one counts as saved.
    const QString unsaved =
        fConfigurationFiles->saveSettings(fPresetArea->Form_PresetCadreLayerModeAnimation(), !fClosingOnSignal);
    if (!unsaved.isEmpty() && fClosingOnSignal)
        qWarning("%s", qPrintable(unsaved));
    // The operator may want to free the disk or fix the folder and close again.
    else if (!unsaved.isEmpty()
        && CustomMessageDialog(unsaved + QStringLiteral(" Close anyway?"), mtError, mbYes | mbNo, this, mbNo) != mrYes) {
        // An answer other than Yes keeps the window open.
        event->ignore();
        return;
    }
    Fdriver_Orvia->Close();
    fForm_About->close();
    // After the settings file itself: its keys go in beside the connection's.
    if (fRemoteArea)
        fRemoteArea->saveSettings();
    fForm_Traffic->close();
    fProgressWindow->close();
    event->accept();
}
