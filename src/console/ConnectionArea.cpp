#include "ConnectionArea.h"

#include "ConTypeCfgForm_Merak.h"
#include "ConsoleCore.h"
#include "ControlMenu.h"
#include "CustomMessageDialog.h"
#include "DeviceModel.h"
#include "Form_SavePreset.h"
#include "GestionSlide.h"
#include "LayerGrid.h"
#include "LiveArea.h"
#include "MainWindowLogic.h"
#include "ModeArea.h"
#include "PageHost.h"
#include "Page_Audio.h"
#include "Page_Control.h"
#include "Page_Image.h"
#include "Page_Keying.h"
#include "Page_LogoFrame.h"
#include "Page_Output.h"
#include "Page_SoftEdge.h"
#include "Page_VideoOut.h"
#include "PresetArea.h"
#include "StatusArea.h"

#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

using namespace MainWindowLogic;

ConnectionArea::ConnectionArea(DeviceSession &session, const Parts &parts, QObject *parent)
    : QObject(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fVariables(session.variables())
    , f(parts)
{
}

// ---- connection life cycle

void ConnectionArea::SelfEnabled(bool enabled)
{
    TGestionSlide *strip = f.pages->GestionSlide_Main;
    QWidget *connectionPage = strip->GetTabForm(pgConnection);
    for (QObject *child : f.body->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->objectName() == QLatin1String("SpeedButton_Lock") || w->inherits("QSlider"))
            continue;
        // A slow dump must not take the link out of the operator's hands: the Connection
        // page and its button stay, to abandon the link or to choose another.
        if (!enabled && (w == strip || w == connectionPage))
            continue;
        w->setEnabled(enabled);
    }
    if (!enabled && !fStripHeld) {
        fStripHeld = true;
        for (int p = 0; p < PageCount; ++p) {
            fStripEnabled[std::size_t(p)] = strip->ItemEnabled(p);
            if (p != pgConnection)
                strip->SetItemEnabled(p, false);
        }
    } else if (enabled && fStripHeld) {
        fStripHeld = false;
        for (int p = 0; p < PageCount; ++p)
            strip->SetItemEnabled(p, fStripEnabled[std::size_t(p)]);
    }
    if (enabled)
        OrviaVariables1SWITCHER_MODEChange();
}

bool ConnectionArea::Connecting() const
{
    switch (fSession.connectionPhase()) {
    case TOrviaVariables::_DeviceConnecting:
    case TOrviaVariables::_Device_connected:
    case TOrviaVariables::_RemoteControlSoftware_LoadING:
        return true;
    default:
        return false;
    }
}

void ConnectionArea::OrviaVariables1CONNECTION_NOTConnectED()
{
    f.presets->lost();
    f.live->lost();
    SelfEnabled(true);
    f.dialog->CancelButton()->setEnabled(false);
    f.pages->Image_Close()->hide();
    if (f.pages->OpenPageIndex() != pgConnection)
        f.pages->OpenPage(pgConnection);
    // Above the page just opened.
    if (fSession.refused())
        f.status->showNotCompatible();
    f.menu->lost();
    // The link is already down here. DIESE still at 1 from it means it dropped in the
    // middle of the dump, which the device is still finishing: the operator is told to
    // wait. A failed attempt afterwards is no drop and says no more. Apply stays usable:
    // a dead link never reports the DIESE that would give it back.
    const bool droppedInDump = fLinkUp && !fAbandoned && fDriver.GetVar(Var::DIESE) == 1;
    fAbandoned = false;
    fLinkUp = false;
    f.status->setPanel(StatusArea::spDeviceConnected, NotConnectedText(droppedInDump));
    f.dialog->ApplyButton()->setEnabled(true);
    // Nothing answers the live controls now.
    f.live->noDevice();
    f.modes->setDevicePresent(false);
}

void ConnectionArea::OrviaVariables1CONNECTION_ConnectING()
{
    // A device has answered and begun its dump.
    fLinkUp = true;
    f.dialog->CancelButton()->setEnabled(true);
    f.pages->Image_Close()->show();
    f.status->hideNotCompatible();
    f.status->setPanel(StatusArea::spDeviceConnected, QStringLiteral("Connecting....."));
    SelfEnabled(false);
}

void ConnectionArea::OrviaVariables1CONNECTION_ConnectED()
{
    fLinkUp = true;
    f.presets->connected();
    f.dialog->CancelButton()->setEnabled(true);
    f.pages->Image_Close()->show();
    f.status->hideNotCompatible();
    f.status->setPanel(StatusArea::spDeviceConnected, QStringLiteral("Device connected"));
    SelfEnabled(true);
    f.modes->setDevicePresent(true);
    GestionAffichageFctDEV();
}

void ConnectionArea::OrviaVariables1CONNECTION_RCSoftwareLoadING()
{
    // The session has already closed the link to a model this console cannot drive; the
    // operator is taken to where the link can be set up again.
    if (!fSession.refused())
        return;
    if (f.pages->OpenPageIndex() != pgConnection)
        f.pages->OpenPage(pgConnection);
    f.status->showNotCompatible();
}

void ConnectionArea::OrviaVariables1CONNECTION_RCSoftwareLoadFinish()
{
    // The Input page has shown the use of the inputs through the session already.
    f.presets->loadFinished();
    // The mode reported during the load was replayed before the load was over: the Lock
    // shows now what the main preset window just took.
    f.live->LockMain();
    // The sources and the previewed layer reported during the load were held back.
    OrviaVariables1PE_INPUTNUMChange();
    f.presets->OrviaVariables1PREVIEWED_LAYERChange();
}

// ---- connection settings

void ConnectionArea::GestionAffichageStatusBar(QObject *source)
{
    const bool fromDialog = source == f.dialog;
    const TConnectionType type = fromDialog ? f.dialog->ConType() : fDriver.ConType();
    const QString port = fromDialog ? f.dialog->ComPort() : fDriver.Port();
    QString text = ConsoleCore::CommunicationText(type, port);
    if (!fDriver.LastOpenError().isEmpty())
        text += QStringLiteral(" - ") + fDriver.LastOpenError();
    f.status->setPanel(StatusArea::spInfoComm, text);
}

void ConnectionArea::loadDialogFromDriver()
{
    // Offline, the driver is on the show's own device: the page shows the link the
    // console goes back to, which is what Apply would go to.
    if (ShownLink) {
        if (const std::optional<ConnectionSettings> shown = ShownLink()) {
            loadDialog(*shown);
            return;
        }
    }
    loadDialog({fDriver.ConType(), fDriver.Port(), fDriver.IPLocalPort(), fDriver.IPRemotePort(),
                fDriver.IPRemoteAddress()});
}

void ConnectionArea::loadDialog(const ConnectionSettings &s)
{
    TConTypeCfgForm_Merak &d = *f.dialog;
    d.SetConType(s.conType);
    d.SetComPort(s.port);
    d.SetIpLocalPort(s.ipLocalPort);
    d.SetIpRemotePort(s.ipRemotePort);
    d.SetIpRemoteAddress(s.ipRemoteAddress);
    d.MemoState();
}

ConnectionSettings ConnectionArea::dialogSettings() const
{
    const TConTypeCfgForm_Merak &d = *f.dialog;
    return {d.ConType(), d.ComPort(), d.IpLocalPort(), d.IpRemotePort(), d.IpRemoteAddress()};
}

void ConnectionArea::GestionLeaveConnectionPage()
{
    TConTypeCfgForm_Merak &d = *f.dialog;
    if (f.pages->OpenPageIndex() != pgConnection || !fStarted)
        return;
    // A port typed and not applied is as much an edit as another type chosen: leaving
    // the page without a word would drop it.
    const bool typed = d.FieldsEdited();
    if (!typed && !(d.ParametersModified() && fSession.differsFromLink(dialogSettings())))
        return;
    if (CustomMessageDialog(QStringLiteral("Connection Settings has been changed. Apply new settings ?"),
                            mtConfirmation, mbOK | mbCancel, f.window)
            != mrOk
        || !d.AcceptFields())
        return;
    if (!GestionConnexion())
        return;
    GestionAffichageStatusBar(f.dialog);
    d.MemoState();
}

bool ConnectionArea::GestionConnexion()
{
    const ConnectionSettings settings = dialogSettings();
    if (BeforeApply && !BeforeApply(settings))
        return false;
    f.status->hideNotCompatible();
    fSession.applyConnectionSettings(settings);
    return true;
}

void ConnectionArea::PConTypeCfgOk_Merak()
{
    if (!GestionConnexion())
        return;
    GestionAffichageStatusBar(f.dialog);
    f.dialog->MemoState();
    f.pages->ClosePage();
}

void ConnectionArea::PConTypeCfgCancel_Merak()
{
    // While a device is still being read, Cancel gives the link up: the operator may have
    // chosen a line that takes a minute to read, or the wrong device.
    if (Connecting()) {
        fAbandoned = true;
        fDriver.Close();
        f.dialog->ReCallState();
        return;
    }
    f.dialog->ReCallState();
    f.pages->ClosePage();
}

// ---- model adaptation

void ConnectionArea::GestionAffichageFctDEV()
{
    const int dev = fDriver.GetVar(Var::DEV);
    if (DeviceModel::ReturnDevValid(dev)) {
        f.pages->GestionSlide_Main->SetItemVisible(pgMode, DeviceModel::ModePageShown(dev));
        f.pages->GestionSlide_Main->SetItemVisible(pgLogoFrame, DeviceModel::LogoFramePageShown(dev));
        f.grid->GestionAffichageFctDEV(dev);
    }
    f.live->GestionAffichageFctDEV();
    f.modes->GestionAffichageFctDEV();
    GestionAffichageFctOPT();
    GestionCaptionMain();
    f.pages->closeHiddenPage();
}

void ConnectionArea::GestionAffichageFctOPT()
{
    const int dev = fDriver.GetVar(Var::DEV);
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    f.pages->GestionSlide_Main->SetItemVisible(pgVideoOut, DeviceModel::VideoOutShown(dev, fDriver.GetVar(Var::OPT)));
    f.pages->closeHiddenPage();
}

void ConnectionArea::GestionCaptionMain()
{
    const Caption c = CaptionOf(fDriver.GetVar(Var::DEV), fDriver.GetVar(Var::SWITCHER_MODE), FStr_Switchermode);
    FStr_Switchermode = c.modeName;
    if (!c.title.isEmpty())
        f.window->setWindowTitle(c.title);
}

void ConnectionArea::OrviaVariables1SWITCHER_MODEChange()
{
    const int mode = fDriver.GetVar(Var::SWITCHER_MODE);
    const int dev = fDriver.GetVar(Var::DEV);
    const bool supported = DeviceModel::ReturnDevValid(dev);
    PageHost &pages = *f.pages;
    // Before a device is connected the caption keeps the series' name.
    if (fStarted && fDriver.Connected())
        GestionCaptionMain();
    else
        FStr_Switchermode = ModeNameOrLast(mode, FStr_Switchermode);
    if (pages.Page_VideoOut())
        pages.Page_VideoOut()->GestionSmartItemsRECORDING_MODEChange(mode);
    f.live->LockMain();
    if (fDriver.Connected())
        f.live->SwitcherModeReported(mode);
    if (supported)
        pages.GestionSlide_Main->SetItemEnabled(pgLogoFrame, mode == 0 || mode == 2);
    pages.GestionSlide_Main->SetItemEnabled(pgKeying, dev != 84);
    f.presets->GestionAffichageFormPresetXSpeedButton();
    f.modes->ApplyMode(mode);
    GestionModeSoftedgeGroups(mode);
    GestionModeImagePage(mode);
    GestionModeControlPage(mode);
    f.live->Form_SavePreset->ShowOutputSelector(mode == 1);
    if (supported) {
        const bool copies = DeviceModel::Capability(DeviceModel::Cap::CopyCommands, dev) != 0;
        for (QWidget *w : {static_cast<QWidget *>(f.live->BitBtn_Clear), static_cast<QWidget *>(f.live->BitBtn_Reload),
                           static_cast<QWidget *>(f.live->SpeedButton_StepBack)})
            w->setEnabled(copies);
    }

    // A mode above the known ones keeps the windows as they are.
    if (const std::optional<LiveSwitching::ModeLayout> layout = LiveSwitching::LayoutOfMode(mode)) {
        f.presets->ApplyModeLayout(*layout, FStr_Switchermode);
        // The labels came to the front of the body; an open page stays above them.
        pages.raiseOpenPage();
        if (layout->tbarEnabled)
            f.live->ScrollBar_Tbar->setEnabled(true);
        GestionModeAudioLabels(*layout);
        if (pages.Page_VideoOut())
            pages.Page_VideoOut()->SetRecordingShown(layout->recordingShown);
        GestionModeLayerGrid(mode);
    }
    if (pages.Page_Output())
        pages.Page_Output()->SwitcherModeChanged();

    f.presets->SetSWITCHER_MODE(mode);
    f.presets->OrviaVariables1PREVIEWED_LAYERChange();
    f.modes->IdleTimer().start();
}

void ConnectionArea::GestionModeSoftedgeGroups(int mode)
{
    f.modes->SoftEdge->GestionModeSoftedgeGroups(mode);
}

void ConnectionArea::GestionModeImagePage(int)
{
    if (TPage_LogoFrame *logo = f.pages->Page_LogoFrame())
        if (auto *saveLogo = logo->findChild<QToolButton *>(QStringLiteral("SpeedButton_PICTURE_MODE_SaveLogo")))
            saveLogo->setEnabled(true);
    if (TPage_Image *image = f.pages->Page_Image())
        image->SetSelectionText(QStringLiteral("Select.") + QLatin1Char(' ') + QStringLiteral("Preview"));
}

void ConnectionArea::GestionModeControlPage(int mode)
{
    TPage_Control *control = f.pages->Page_Control();
    if (!control)
        return;
    const std::optional<LiveSwitching::ModeLayout> layout = LiveSwitching::LayoutOfMode(mode);
    control->GestionModeControlPage(mode, layout ? std::optional<bool>(layout->mosaicByModel) : std::nullopt);
}

void ConnectionArea::GestionModeAudioLabels(const LiveSwitching::ModeLayout &layout)
{
    if (TPage_Audio *audio = f.pages->Page_Audio())
        audio->SetOutputLabels(QLatin1String(layout.audioMain), QLatin1String(layout.audioPrelist));
}

void ConnectionArea::GestionModeLayerGrid(int mode)
{
    f.grid->GestionModeLayerGrid(mode);
    // The preset being keyed follows the mode.
    if (f.pages->OpenPageIndex() == pgKeying)
        f.pages->GestionMoveLayerBlock(pgKeying);
}

void ConnectionArea::OrviaVariables1MATRIX_MIRRORChange()
{
    f.presets->OrviaVariables1MATRIX_MIRRORChange();
}

void ConnectionArea::OrviaVariables1OPTChange()
{
    GestionAffichageFctOPT();
    f.presets->SetOPT(fDriver.GetVar(Var::OPT));
}

void ConnectionArea::InputUseChanged()
{
    // The preset windows offer only the inputs in use to their live layers.
    for (int input = 0; input < 14; ++input) {
        const bool used = fDriver.GetVarDim1(input, Var::IN_USED) != 0;
        f.presets->SetIN_USED(input, used);
        f.grid->SetIN_USED(input, used);
    }
    f.presets->GestionEnabledButtonInterfacePreset();
    f.pages->Page_Keying()->GestionKEYING();
}

void ConnectionArea::OrviaVariables1PE_INPUTNUMChange()
{
    // During the load the sources arrive one by one; the end of the load shows them all.
    if (fVariables.READ_INFO_STATUS_Connection() != TOrviaVariables::_RemoteControlSoftware_LoadFinish)
        return;
    LayerGrid &g = *f.grid;
    g.GestionLayerFctPE_INPUTNUM_P_PLUGNUM();
    g.GestionReturnInputActif();
    g.GestionAffichageButtonPreset();
    g.GestionRefreshGestionLogo();
    f.presets->GestionAudioSources();
    f.pages->Page_Keying()->GestionKEYING();
    g.GestionFreeze();
    g.GestionPickBookkeeping();
}

void ConnectionArea::OrviaVariables1PREVIEWED_LAYERChange()
{
    f.presets->OrviaVariables1PREVIEWED_LAYERChange();
    f.pages->Page_Keying()->GestionKEYING();
}
