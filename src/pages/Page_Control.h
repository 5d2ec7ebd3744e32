#pragma once

#include "Binding.h"
#include "DeviceSession.h"
#include "PageTable.h"
#include "Page_ControlLogic.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QGroupBox;

// The device-wide switches that belong to no picture: front-panel locking and brightness,
// the front-panel T-bar, automatic take and preset toggling, background and identification
// options, the alternative input on sync loss, the mosaic preview, the on-screen display
// fields and the two resets.
class TPage_Control : public QWidget, public SessionPage
{
    Q_OBJECT
public:
    explicit TPage_Control(DeviceSession &session, QWidget *parent = nullptr);

    // Adapts the page to the connected model: Dynamic Fit, the transparent background,
    // the front-panel T-bar, the mosaic preview and the alternative inputs it offers.
    void GestionAffichageFctDEV(int dev);
    // A switcher mode was applied. mosaicByModel: whether the mode shows the mosaic preview
    // where the model has one; nothing for a mode the console does not know, which leaves
    // the mosaic controls as they are.
    void GestionModeControlPage(int mode, std::optional<bool> mosaicByModel);

    // The resets, each after the operator's confirmation; the menu's erase item runs the
    // first one too.
    void Button_POSMEMORYRESETClick();
    void BitBtn_FACTORYRESETClick();

    // The model capability table the adaptation reads; tests bring a model of their own.
    OutputLogic::TCapability Capability = OutputLogic::ModelCapability();

    TPageBindings &bindings() { return fBindings; }
    void RefreshAll() { fBindings.refresh(); }

    void sessionConnected(int dev) override;
    void clearBuffers() override { fBindings.ClearAll(); }
    // A reset question still open when the link drops is closed unanswered: the device it
    // was about is gone, and the box would hold the window until someone answered it.
    void sessionLost() override;

private:
    // The open reset questions close unanswered: the device they were about is gone.
    void closeQuestions();
    void confirmAndSend(const QString &question, const QString &label, int variable);
    void LMDCheckBox_OSD_ENABLEClick();
    void LMDCheckGroup_OSD_DISPLAYED_FIELDSClick(int item);
    void applyMosaic();

    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    TPageBindings fBindings;
    PageTable::TBuilt fBuilt;
    QWidget *fMosaicButton = nullptr;
    QGroupBox *fMosaicRefresh = nullptr;
    QGroupBox *fOsd = nullptr;
    QCheckBox *fOsdFields[ControlLogic::OsdFieldCount] = {};
    int fDev = -1;
    // Counts the devices coming and going, so that a question outlived by its device
    // sends nothing.
    int fSessionChanges = 0;
    bool fModeShowsMosaic = false;
};
