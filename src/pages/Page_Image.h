#pragma once

#include "Binding.h"
#include "DeviceSession.h"
#include "PageTable.h"
#include "Page_ImageLogic.h"

#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class TSmartItems;

// The cover over the Image page's controls while no layer has been picked: it asks for a
// pick and points at the layer grids on its left.
class TPanel_Input_Black : public QFrame
{
    Q_OBJECT
public:
    static constexpr int ArrowInterval = 80;
    static constexpr int ArrowTravel = 40;

    explicit TPanel_Input_Black(QWidget *parent = nullptr);
    QLabel *Label_Selection = nullptr;
    int ArrowStep() const { return fStep; }

public slots:
    void ArrowTick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer *fArrowTimer;
    int fStep = 0;
};

// The Image page: how the input a layer takes is acquired and scaled (blanking, phase and
// clock, colorimetry, gains, motion correction, pull-down, aspect ratios, scan, cropping,
// Force 4/3). It shows one input at a time: the source of the layer picked in the layer
// grids or the preset windows, and follows the sources the device reports.
class TPage_Image : public QWidget, public SessionPage
{
    Q_OBJECT
public:
    // Left of this the layer grids sit; the cover and the controls are right of it.
    static constexpr int CoverLeft = 304;
    // Below the page's title row, so the block fits the window's height.
    static constexpr int LayerBlockTop = 4;

    explicit TPage_Image(DeviceSession &session, QWidget *parent = nullptr);
    ~TPage_Image() override;

    // The layer pick the layer grids and the preset windows share with this page.
    struct TPick
    {
        std::function<bool()> ValSelected = [] { return false; };
        std::function<void(bool)> SetValSelected = [](bool) {};
        std::function<int()> Valpreset = [] { return 0; };
        std::function<int()> DIM_LAYER = [] { return 0; };
        // The one way PREVIEWED_LAYER is written, shared with the preset windows.
        std::function<void(int layer)> WritePreviewedLayer = [](int) {};
    };
    TPick Pick;
    // Told after the input shown changed, for the freeze buttons that follow it.
    std::function<void()> InputShownChanged = [] {};

    int GetTabSheet_Image_DIM_INPUT() const { return FTabSheet_Image_DIM_INPUT; }
    int GetTabSheet_Image_DIM_PLUG() const { return FTabSheet_Image_DIM_PLUG; }
    void SetTabSheet_Image_DIM_INPUT(int input);
    void SetTabSheet_Image_DIM_PLUG(int plug);

    // Full refresh for the input shown; sends nothing.
    void GestionTabSheet_Image_DIM_INPUT();
    // A layer of a preset was picked (kind 1: the next preset, which it also previews).
    void GestionPreSendIndexSmartItems_INPUTPLUG(int layer, int kind);
    // A layer of the current preset was picked in a grid; a layer without source is ignored.
    void PickCurrentLayer(int layer);
    // After a signal type changed: the picked layer's input again, or the cover.
    void GestionRefreshStatusSmartItems_INPUTPLUG();
    // The input line, red for the current preset (kind 0), green for the next.
    void GestionSendIndexSmartItems_INPUTPLUG(int input, int plug, int kind);
    void GestionAffichageControl();
    void GestionActivationmenuImage(bool active);
    // On every PE_INPUTNUM change: which inputs the layers use, and the input to show.
    void GestionReturnInputActif();
    const ImageLogic::TInputUse &InputUse() const { return fInputUse; }

    // "Select." before the first mode report, "Select. Preview" after.
    void SetSelectionText(const QString &text);
    // Where the layer grids go: the page's left column, at (0, LayerBlockTop).
    QWidget *LayerBlockHost() const { return fLayerHost; }

    TPageBindings &bindings() { return fBindings; }
    TPanel_Input_Black *Panel_Input_Black() const { return fCover; }

    void sessionConnected(int) override { GestionTabSheet_Image_DIM_INPUT(); }
    void clearBuffers() override { fBindings.ClearAll(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int mirror(int variable) const;
    void OrviaVariables1SIG_HTOTAL_MAXIChange();
    void BitBtn_SET_RESET_SETTINGSClick();

    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    TPageBindings fBindings;
    PageTable::TBuilt fBuilt;
    int FTabSheet_Image_DIM_INPUT = 1;
    int FTabSheet_Image_DIM_PLUG = 1;
    ImageLogic::TInputUse fInputUse;
    TSmartItems *SmartItems_INPUTPLUG = nullptr;
    QLabel *Label_Info_InputPlug = nullptr;
    TPanel_Input_Black *fCover = nullptr;
    QWidget *fLayerHost = nullptr;
    QWidget *fControls = nullptr;
    // The controls GestionAffichageControl shows or hides, found once.
    QHash<QString, QPointer<QWidget>> fShownControls;
};
