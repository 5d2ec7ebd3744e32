#pragma once

#include "ConsoleCore.h"
#include "DeviceModel.h"
#include "DeviceSession.h"
#include "LiveSwitching.h"

#include <QMainWindow>
#include <QVector>

#include <array>
#include <functional>

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QToolButton;
class TConTypeCfgForm_Merak;
class TContypeCfg;
class TForm_About;
class TForm_SaveLoadConfigTotal;
class TForm_Traffic;
class TOrviaProgressWindow;
class TPage_Input;
class TPage_Output;
class TPage_VideoOut;
class TPage_Audio;
class TPage_Image;
class TPage_Keying;
class TPage_LogoFrame;
class TForm_COPPROGRESS_fct_COPKIND;
class TForm_Preset;
class LiveArea;
class ModeArea;
class PresetArea;
class LayerGrid;
class QGroupBox;
class TPage_Control;
class TForm_MessageProjector;
class TForm_Fan_Temp;
class TEditUpDown;
class QActionGroup;

// The console's main window: it shows the device session (driver and state component),
// the connection as the state component follows it, adapts its tabs to the device model,
// and hosts the pages of device settings. The session does the work that needs no window.
class TForm_Main : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 1016;
    static constexpr int DesignHeight = 695;
    static constexpr int MaxWidth = 1016;
    static constexpr int MaxHeight = 748;
    static constexpr int StatusBarHeight = 22;

    enum Page {
        pgConnection, pgMode, pgInput, pgOutput, pgVideoOut, pgImage, pgLogoFrame, pgKeying, pgAudio, pgControl,
        PageCount
    };
    // The status bar's panels, left to right.
    enum Panel { spIcon, spDeviceConnected, spInfoComm, spVersionSoftware, spVersionDevice, spDeviceState, PanelCount };

    explicit TForm_Main(QWidget *parent = nullptr);
    ~TForm_Main() override;

    // Wires the driver, sets the window up and loads the settings file, which opens the
    // connection it names.
    void Start(const QString &settingsPath);

    DeviceSession &Session() { return *fSession; }
    TComDriverOrvia &Driver() { return *Fdriver_Orvia; }
    TOrviaVariables &OrviaVariables1() { return *fOrviaVariables1; }
    TConTypeCfgForm_Merak &ConTypeCfgForm_Merak() { return *fConTypeCfgForm_Merak; }
    TForm_About &Form_About() { return *fForm_About; }
    TForm_Traffic &Form_Traffic() { return *fForm_Traffic; }
    TForm_SaveLoadConfigTotal &Form_SaveLoadConfigTotal() { return *fForm_SaveLoadConfigTotal; }
    TOrviaProgressWindow &ProgressWindow() { return *fProgressWindow; }
    // The device settings pages; they exist once Start has run.
    TPage_Input *Page_Input() const { return fPage_Input; }
    TPage_Output *Page_Output() const { return fPage_Output; }
    TPage_VideoOut *Page_VideoOut() const { return fPage_VideoOut; }
    TPage_Audio *Page_Audio() const { return fPage_Audio; }
    TPage_Image *Page_Image() const { return fPage_Image; }
    TPage_Keying *Page_Keying() const { return fPage_Keying; }
    TPage_LogoFrame *Page_LogoFrame() const { return fPage_LogoFrame; }
    // The device operation window ("Wait..."), over the window while the device is busy.
    TForm_COPPROGRESS_fct_COPKIND *Form_COPPROGRESS_fct_COPKIND() const { return fForm_COPPROGRESS_fct_COPKIND; }
    TPage_Control *Page_Control() const { return fPage_Control; }
    // The Control menu's windows: the projector messages and the alarms.
    TForm_MessageProjector &Form_MessageProjector() { return *fForm_MessageProjector; }
    TForm_Fan_Temp &Form_Fan_Temp() { return *fForm_Fan_Temp; }
    // The alarm texts: the fan's, then the temperature's.
    QString InfoTxtSlide(int i) const { return FInfoTxtSlide[std::size_t(i)]; }
    // The two preset windows: the current preset and the next one.
    PresetArea &Presets() { return *fPresetArea; }
    // The live column (presets, Take, T-bar, copies) and the Mode page.
    LiveArea &Live() { return *fLiveArea; }
    ModeArea &Modes() { return *fModeArea; }
    // The layer status block; the Image page takes its box.
    LayerGrid &Grid() { return *fLayerGrid; }
    QGroupBox *GroupBox_LayersInput_Image() const;
    // The grids' frame and logo items follow the pictures the device holds.
    void GestionCommuneEnableFrameLogo();
    TForm_Preset *Form_Preset() const;
    TForm_Preset *Form_Preset_Next() const;

    // Pages: one open at a time, or none.
    void OpenPage(int page);
    void ClosePage();
    int OpenPageIndex() const { return fOpenPage; }
    bool PageTabVisible(int page) const;
    QString PanelText(int panel) const;
    bool NotCompatibleShown() const;
    bool UpdateNoticeShown() const;
    QString UpdateNoticeText() const;

    bool GetAdvancedUser() const { return fAdvancedUser; }
    void SetAdvancedUser(bool on);

    // Enables or disables the window's own controls, except the key lock and the T-bar.
    void SelfEnabled(bool enabled);
    void GestionAffichageStatusBar(QObject *source);
    void GestionAffichageFctDEV();
    void GestionAffichageFctOPT();
    void GestionCaptionMain();
    void GestionAffichageEcran();

    // The file dialogs of "Save Config" and "Load Config"; tests answer them.
    using FileChooser = std::function<QString(bool save)>;
    void SetFileChooser(FileChooser chooser) { fFileChooser = std::move(chooser); }
    void SaveConfig1Click();
    void LoadConfig1Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildWindow();
    void buildMenu();
    void buildStatusBar();
    QWidget *makePage(int page, const QString &caption);
    void GestionInitDriver();
    void GestionInitComposant();
    void hostPage(int page, QWidget *content);
    void GestionInitImagePage();
    void GestionIniConTypeCfgForm_Merak();
    void GetVersionSoftPc();
    void subscribeHandlers();
    void tabClicked(int page);
    void setPanel(int panel, const QString &text);
    bool deviceLoaded() const;
    QString chooseConfigFile(bool save);

    // State component.
    void OrviaVariables1CONNECTION_NOTConnectED();
    void OrviaVariables1CONNECTION_ConnectING();
    void OrviaVariables1CONNECTION_ConnectED();
    void OrviaVariables1CONNECTION_RCSoftwareLoadING();
    void OrviaVariables1CONNECTION_RCSoftwareLoadFinish();

    // Device notices.
    void OrviaVariables1VERVChange();
    void OrviaVariables1VERUPDChange();
    void OrviaVariables1VERI1Change();
    void OrviaVariables1VERI2Change();
    void OrviaVariables1VERI3Change();
    void OrviaVariables1VERI4Change();
    void OrviaVariables1VERKChange();
    void OrviaVariables1OPTChange();
    void OrviaVariables1REVChange();
    void OrviaVariables1DOLLARChange();
public:
    // The window follows the device's switcher mode; also run when the window is enabled
    // again after connecting.
    void OrviaVariables1SWITCHER_MODEChange();

private:
    void OrviaVariables1MATRIX_MIRRORChange();
    void InputUseChanged();
    // What a mode change asks of parts that come with later pages.
    void GestionModeSoftedgeGroups(int mode);
    void GestionModeControlPage(int mode);
    void GestionModeImagePage(int mode);
    void GestionModeAudioLabels(const LiveSwitching::ModeLayout &layout);
    void GestionModeLayerGrid(int mode);
    void OrviaVariables1PE_INPUTNUMChange();
    void OrviaVariables1PREVIEWED_LAYERChange();
    void Button_ok_updaterClick();
    void linkWarning(const QString &text);

    // The Control menu.
    void MenuItem_STDBY_REQUEST_StandByClick();
    void MenuItem_STDBY_REQUEST_WakeUpClick();
    void OrviaVariables1STDBYREQUESTChange();
    void STDBY_PROJ_RATEClick(int tag);
    void OrviaVariables1STDBYPROJ_RATEChange();
    void MessageOn1Click();
    void MessageOff1Click();
    void OrviaVariables1STDBYPROJ_ONChange();
    void OrviaVariables1STDBYPROJ_OFFChange();
    void POnMSGOKChange(QObject *sender, int onOff, int count, const QVector<int> &codes);
    void About1Click();
    // A radio item shows the device's state: an operator's choice goes back to it.
    void markMenuItem(QActionGroup *group, QAction *item);
    // The alarms.
    void OrviaVariables1FAN_SPEED_ALERTChange();
    void OrviaVariables1TEMP_ALERT_GLOBALChange();
    void GestionInfoSlide();

    // Connection settings.
    void PConTypeCfgOk_Merak();
    void PConTypeCfgCancel_Merak();
    void GestionConnexion();
    void RS232LANSetup1Click();
    void loadDialogFromDriver();
    ConnectionSettings dialogSettings() const;

    QString fSettingsPath;
    bool fAdvancedUser = true;
    bool fStarted = false;
    QStringList fPortList;
    QString FStr_Switchermode;
    ConsoleCore::TVersion fVersion;
    FileChooser fFileChooser;
    int fOpenPage = pgConnection;

    DeviceSession *fSession;
    TComDriverOrvia *Fdriver_Orvia;
    TOrviaVariables *fOrviaVariables1;
    TContypeCfg *fContypeCfg = nullptr;
    TConTypeCfgForm_Merak *fConTypeCfgForm_Merak;
    TForm_About *fForm_About;
    TForm_Traffic *fForm_Traffic;
    TForm_SaveLoadConfigTotal *fForm_SaveLoadConfigTotal;
    TOrviaProgressWindow *fProgressWindow;
    TPage_Input *fPage_Input = nullptr;
    TPage_Output *fPage_Output = nullptr;
    TPage_VideoOut *fPage_VideoOut = nullptr;
    TPage_Audio *fPage_Audio = nullptr;
    TPage_Image *fPage_Image = nullptr;
    TPage_Keying *fPage_Keying = nullptr;
    TPage_LogoFrame *fPage_LogoFrame = nullptr;
    TForm_COPPROGRESS_fct_COPKIND *fForm_COPPROGRESS_fct_COPKIND = nullptr;
    TPage_Control *fPage_Control = nullptr;
    TForm_MessageProjector *fForm_MessageProjector = nullptr;
    TForm_Fan_Temp *fForm_Fan_Temp = nullptr;
    TEditUpDown *EditUpDown_Info = nullptr;
    std::array<QString, 2> FInfoTxtSlide;
    QActionGroup *fStandByItems = nullptr;
    QAction *MenuItem_STDBY_REQUEST_StandBy = nullptr;
    QAction *MenuItem_STDBY_REQUEST_WakeUp = nullptr;
    QAction *fStandByMarked = nullptr;
    QActionGroup *fRateItems = nullptr;
    QAction *fRateMarked = nullptr;
    PresetArea *fPresetArea = nullptr;
    LiveArea *fLiveArea = nullptr;
    ModeArea *fModeArea = nullptr;
    LayerGrid *fLayerGrid = nullptr;

    QScrollArea *fScroll;
    QWidget *fBody;
    QWidget *GestionSlide_Main;
    QButtonGroup *fTabs;
    std::array<QToolButton *, PageCount> fTabButtons{};
    QStackedWidget *PageControl_Main;
    std::array<QWidget *, PageCount> fPages{};
    QFrame *Panel_Not_Compatible;
    QLabel *fNotCompatibleLabel;
    QTimer *fBlink;
    bool fBlinkOn = true; // the banner's text is in its bright phase
    QFrame *Panel_updater;
    QLabel *fUpdaterText;
    QPushButton *Button_ok_updater;
    std::array<QLabel *, PanelCount> fPanels{};
    QAction *fAdvancedUserAction = nullptr;
    QAction *fRs232SetupAction = nullptr;
};
