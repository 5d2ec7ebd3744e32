#pragma once

#include "ConsoleCore.h"
#include "DeviceModel.h"
#include "DeviceSession.h"
#include "ConfigurationFiles.h"
#include "LiveSwitching.h"
#include "MainWindowLogic.h"
#include "StatusArea.h"

#include <QMainWindow>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

class QScrollArea;
class TGestionSlide;
class TConTypeCfgForm_Merak;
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
class RemoteArea;
class LayerGrid;
class QGroupBox;
class TPage_Control;
class TForm_MessageProjector;
class TForm_Fan_Temp;
class ControlMenu;
class EditMenu;
class ConnectionArea;
class PageHost;
class LiveShortcuts;
class ShortcutsDialog;
class OfflineArea;

// The console's main window: it shows the device session (driver and state component) and
// composes the areas that do the work: the pages behind their strip, the connection and
// the adaptation to the model, the status bar with its alarms and notices, the Control
// menu, the configuration files, the live column, the mode buttons, the preset windows
// and the layer grids. Its handlers are thin slots that call into those areas; the
// session and the widget-free libraries do what needs no window.
class TForm_Main : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 1016;
    static constexpr int DesignHeight = 695;
    static constexpr int MaxWidth = 1016;
    static constexpr int MaxHeight = 748;
    static constexpr int StatusBarHeight = StatusArea::StatusBarHeight;

    enum Page {
        pgConnection = MainWindowLogic::pgConnection, pgMode = MainWindowLogic::pgMode,
        pgInput = MainWindowLogic::pgInput, pgOutput = MainWindowLogic::pgOutput,
        pgVideoOut = MainWindowLogic::pgVideoOut, pgImage = MainWindowLogic::pgImage,
        pgLogoFrame = MainWindowLogic::pgLogoFrame, pgKeying = MainWindowLogic::pgKeying,
        pgAudio = MainWindowLogic::pgAudio, pgControl = MainWindowLogic::pgControl,
        PageCount = MainWindowLogic::PageCount
    };
    // The status bar's panels, left to right.
    enum Panel {
        spIcon = StatusArea::spIcon, spDeviceConnected = StatusArea::spDeviceConnected,
        spInfoComm = StatusArea::spInfoComm, spVersionSoftware = StatusArea::spVersionSoftware,
        spVersionDevice = StatusArea::spVersionDevice, spDeviceState = StatusArea::spDeviceState,
        PanelCount = StatusArea::PanelCount
    };

    explicit TForm_Main(QWidget *parent = nullptr);
    ~TForm_Main() override;

    // Wires the driver, sets the window up and loads the settings file, which opens the
    // connection it names.
    void Start(const QString &settingsPath);
    // Before Start: the OSC surface on this port, on loopback, for this run only.
    void SetOscPortForThisRun(quint16 port) { fOscPortForThisRun = port; }
    RemoteArea &Remote() { return *fRemoteArea; }
    // Before Start: the console starts on a show instead of the saved link (`file` empty:
    // a new show of `model`); the saved link is not opened.
    void SetOfflineAtStart(const QString &file, int model) { fOfflineAtStart = OfflineStart{file, model}; }
    // File > "Work offline…" and the show's items.
    OfflineArea &Offline() { return *fOfflineArea; }

    DeviceSession &Session() { return *fSession; }
    TComDriverOrvia &Driver() { return *Fdriver_Orvia; }
    TOrviaVariables &OrviaVariables1() { return *fOrviaVariables1; }
    TConTypeCfgForm_Merak &ConTypeCfgForm_Merak() { return *fConTypeCfgForm_Merak; }
    TForm_About &Form_About() { return *fForm_About; }
    TForm_Traffic &Form_Traffic() { return *fForm_Traffic; }
    TForm_SaveLoadConfigTotal &Form_SaveLoadConfigTotal() { return *fForm_SaveLoadConfigTotal; }
    TOrviaProgressWindow &ProgressWindow() { return *fProgressWindow; }
    // The device settings pages; they exist once Start has run.
    TPage_Input *Page_Input() const;
    TPage_Output *Page_Output() const;
    TPage_VideoOut *Page_VideoOut() const;
    TPage_Audio *Page_Audio() const;
    TPage_Image *Page_Image() const;
    TPage_Keying *Page_Keying() const;
    TPage_LogoFrame *Page_LogoFrame() const;
    // The device operation window ("Wait..."), over the window while the device is busy.
    TForm_COPPROGRESS_fct_COPKIND *Form_COPPROGRESS_fct_COPKIND() const;
    TPage_Control *Page_Control() const;
    // The Control menu's windows: the projector messages and the alarms.
    TForm_MessageProjector &Form_MessageProjector();
    TForm_Fan_Temp &Form_Fan_Temp() { return fStatusArea->Form_Fan_Temp(); }
    // The alarm texts: the fan's, then the temperature's.
    QString InfoTxtSlide(int i) const { return fStatusArea->InfoTxtSlide(i); }
    // The two preset windows: the current preset and the next one.
    PresetArea &Presets() { return *fPresetArea; }
    // The live column (presets, Take, T-bar, copies) and the Mode page.
    LiveArea &Live() { return *fLiveArea; }
    ModeArea &Modes() { return *fModeArea; }
    // The layer status block; the Image page takes its box.
    LayerGrid &Grid() { return *fLayerGrid; }
    // The live keys, and Help > Keyboard shortcuts.
    LiveShortcuts &Shortcuts() { return *fLiveShortcuts; }
    ShortcutsDialog &Form_Shortcuts();
    QGroupBox *GroupBox_LayersInput_Image() const;
    // The grids' frame and logo items follow the pictures the device holds.
    void GestionCommuneEnableFrameLogo();
    TForm_Preset *Form_Preset() const;
    TForm_Preset *Form_Preset_Next() const;

    // Pages: one open at a time, or none. A program's way to the strip's buttons: opening
    // the open page again leaves it open.
    void OpenPage(int page);
    void ClosePage();
    int OpenPageIndex() const;
    bool PageTabVisible(int page) const;
    TGestionSlide *GestionSlide_Main() const;
    void Image_CloseClick();
    void GestionCloseGestionSlide();
    QString PanelText(int panel) const { return fStatusArea->PanelText(panel); }
    bool NotCompatibleShown() const { return fStatusArea->NotCompatibleShown(); }
    bool UpdateNoticeShown() const { return fStatusArea->UpdateNoticeShown(); }
    QString UpdateNoticeText() const { return fStatusArea->UpdateNoticeText(); }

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
    using FileChooser = ConfigurationFiles::FileChooser;
    void SetFileChooser(FileChooser chooser) { fConfigurationFiles->SetFileChooser(std::move(chooser)); }
    void SaveConfig1Click();
    void LoadConfig1Click();

    // SIGTERM or SIGINT: closes as File > Exit does, settings saved, but asks nothing
    // (nobody may be there to answer) and ends every event loop, an open box's too.
    void closeOnSignal();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool fClosingOnSignal = false;
    void buildWindow();
    void buildMenu();
    void GestionInitDriver();
    void GestionInitComposant();
    void GestionIniConTypeCfgForm_Merak();
    void GetVersionSoftPc();
    void subscribeHandlers();
    void GestionSlide_MainMouseDown(QObject *sender, Qt::MouseButton button, int index, Qt::KeyboardModifiers shift,
                                    int x, int y);
    void GestionSlide_MainChange(QObject *sender);
    void GestionMoveLayerBlock(int page);
    void GestionLeaveConnectionPage();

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
    // The alarms.
    void OrviaVariables1FAN_SPEED_ALERTChange();
    void OrviaVariables1TEMP_ALERT_GLOBALChange();
    void GestionInfoSlide();

    // Connection settings.
    void PConTypeCfgOk_Merak();
    void PConTypeCfgCancel_Merak();
    bool GestionConnexion();
    void RS232LANSetup1Click();

    QString fSettingsPath;
    bool fAdvancedUser = true;
    QStringList fPortList;
    ConsoleCore::TVersion fVersion;

    DeviceSession *fSession;
    TComDriverOrvia *Fdriver_Orvia;
    TOrviaVariables *fOrviaVariables1;
    TConTypeCfgForm_Merak *fConTypeCfgForm_Merak;
    TForm_About *fForm_About;
    TForm_Traffic *fForm_Traffic;
    TForm_SaveLoadConfigTotal *fForm_SaveLoadConfigTotal;
    TOrviaProgressWindow *fProgressWindow;
    PageHost *fPageHost = nullptr;
    StatusArea *fStatusArea = nullptr;
    EditMenu *fEditMenu = nullptr;
    ControlMenu *fControlMenu = nullptr;
    ConfigurationFiles *fConfigurationFiles = nullptr;
    ConnectionArea *fConnectionArea = nullptr;
    PresetArea *fPresetArea = nullptr;
    LiveArea *fLiveArea = nullptr;
    ModeArea *fModeArea = nullptr;
    LayerGrid *fLayerGrid = nullptr;
    RemoteArea *fRemoteArea = nullptr;
    LiveShortcuts *fLiveShortcuts = nullptr;
    ShortcutsDialog *fShortcutsDialog = nullptr;
    std::optional<quint16> fOscPortForThisRun;
    OfflineArea *fOfflineArea = nullptr;
    struct OfflineStart
    {
        QString file;
        int model;
    };
    std::optional<OfflineStart> fOfflineAtStart;

    QScrollArea *fScroll;
    QWidget *fBody;
};
