#pragma once

#include <functional>
#include <optional>

#include "DeviceSession.h"
#include "LiveSwitching.h"
#include "MainWindowLogic.h"

#include <QObject>
#include <QString>

#include <array>

class QWidget;
class ControlMenu;
class LayerGrid;
class LiveArea;
class ModeArea;
class PageHost;
class PresetArea;
class StatusArea;
class TConTypeCfgForm_Merak;

// The connection as the main window follows it, and the window's adaptation to the device
// that answers: what each connection state enables and shows, the connection dialog and
// its settings, and what the model, its options and the switcher mode ask of the pages,
// the strip and the live column.
class ConnectionArea : public QObject
{
    Q_OBJECT
public:
    // The parts of the main window this area reconfigures.
    struct Parts
    {
        QWidget *window;
        QWidget *body;
        TConTypeCfgForm_Merak *dialog;
        PageHost *pages;
        StatusArea *status;
        ControlMenu *menu;
        PresetArea *presets;
        LiveArea *live;
        ModeArea *modes;
        LayerGrid *grid;
    };
    ConnectionArea(DeviceSession &session, const Parts &parts, QObject *parent = nullptr);

    // Set once the settings file has been read: the dialog then stands for a link.
    void SetStarted(bool started) { fStarted = started; }
    bool Started() const { return fStarted; }

    // Connection life cycle.
    void OrviaVariables1CONNECTION_NOTConnectED();
    void OrviaVariables1CONNECTION_ConnectING();
    void OrviaVariables1CONNECTION_ConnectED();
    void OrviaVariables1CONNECTION_RCSoftwareLoadING();
    void OrviaVariables1CONNECTION_RCSoftwareLoadFinish();
    void SelfEnabled(bool enabled);
    // A device answered and its values are still being read.
    bool Connecting() const;

    // Connection settings.
    void GestionAffichageStatusBar(QObject *source);
    void loadDialogFromDriver();
    void loadDialog(const ConnectionSettings &settings);
    // Offers to apply the connection dialog's changes when the Connection page is left.
    void GestionLeaveConnectionPage();
    // False when the link was left as it is (the operator chose to stay where he is).
    bool GestionConnexion();
    // Asked before the dialog's settings are applied; false keeps the link as it is. The
    // offline show uses it: a link chosen while offline ends the show first.
    std::function<bool(const ConnectionSettings &)> BeforeApply;
    // The link the page shows instead of the driver's, when there is one (offline).
    std::function<std::optional<ConnectionSettings>()> ShownLink;
    void PConTypeCfgOk_Merak();
    void PConTypeCfgCancel_Merak();

    // Model adaptation.
    void GestionAffichageFctDEV();
    void GestionAffichageFctOPT();
    void GestionCaptionMain();
    void OrviaVariables1SWITCHER_MODEChange();
    void OrviaVariables1MATRIX_MIRRORChange();
    void OrviaVariables1OPTChange();
    void OrviaVariables1PE_INPUTNUMChange();
    void OrviaVariables1PREVIEWED_LAYERChange();
    void InputUseChanged();

private:
    // What a mode change asks of parts that come with later pages.
    void GestionModeSoftedgeGroups(int mode);
    void GestionModeControlPage(int mode);
    void GestionModeImagePage(int mode);
    void GestionModeAudioLabels(const LiveSwitching::ModeLayout &layout);
    void GestionModeLayerGrid(int mode);
    ConnectionSettings dialogSettings() const;

    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    TOrviaVariables &fVariables;
    Parts f;
    bool fStarted = false;
    // A device answered since the last loss: only the loss of that link is a drop.
    bool fLinkUp = false;
    // The operator gave the link up while it was being read: its loss is no drop.
    bool fAbandoned = false;
    // While connecting the strip offers only the Connection page; what it offered before.
    bool fStripHeld = false;
    std::array<bool, MainWindowLogic::PageCount> fStripEnabled{};
    QString FStr_Switchermode;
};
