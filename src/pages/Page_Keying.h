#pragma once

#include "Binding.h"
#include "DeviceSession.h"
#include "PageTable.h"
#include "Page_KeyingLogic.h"

#include <QWidget>

#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QToolButton;
class TSmartItems;

// The key colour as a round swatch. It only shows: it takes no input.
class KeyColourCircle : public QWidget
{
    Q_OBJECT
public:
    explicit KeyColourCircle(QWidget *parent = nullptr);

    QColor colour() const { return fColour; }
    void setColour(const QColor &colour);

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor fColour;
};

// How the device cuts out the picture of an input shown in a layer: no key, a luminance
// key, a chroma key, either with titling, and a grabber that picks the key colour from a
// point of the picture. The settings belong to the input feeding the layer previewed in
// the next preset.
class TPage_Keying : public QWidget, public SessionPage
{
    Q_OBJECT
public:
    // The left of the page is kept for the next preset's layer grid, which the window
    // brings here while the page is open; the page's own controls start right of it.
    static constexpr int LayerBlockWidth = 298;
    static constexpr int ControlsLeft = LayerBlockWidth + 8;
    static constexpr int ControlsWidth = 440;

    explicit TPage_Keying(DeviceSession &session, QWidget *parent = nullptr);

    // Finds the keyed input from the previewed layer, shows its keying type and the rest of
    // the page. The main window calls it when the previewed layer, a source of the next
    // preset or the use of an input changes; the page itself on its keying variables.
    void GestionKEYING();
    // Shows, hides and fills the page for the keyed input.
    void GestionAffichageKeying();
    // Adapts the page to the connected model: the keys it offers.
    void GestionAffichageFctDEV(int dev);

    int GetTabSheet_Keying_DIM_INPUT() const { return FTabSheet_Keying_DIM_INPUT; }
    // Empty, at the left edge of the page: the place of the layer grid.
    QWidget *LayerBlockArea() const { return fLayerBlock; }

    // "Get": takes the colour at the grab point and switches the grabber off.
    void SpeedButton_IN_KEYING_GRAB_GETClick();

    // The model capability table the adaptation reads; tests bring a model of their own.
    OutputLogic::TCapability Capability = OutputLogic::ModelCapability();

    TPageBindings &bindings() { return fBindings; }

    void sessionConnected(int dev) override { GestionAffichageFctDEV(dev); }
    void sessionLoadFinished() override { GestionKEYING(); }
    void clearBuffers() override { fBindings.ClearAll(); }

private:
    int previewedLayer();
    int previewedSource();
    void setSliderShown(const char *name, bool shown);
    void GestionInfoInputPlug();
    void OrviaVariables1IN_KEYING_GRAB_ENABLEChange();
    void OrviaVariables1IN_KEYING_GRAB_GETChange();

    TComDriverOrvia &fDriver;
    OperatorChanges &fChanges;
    TPageBindings fBindings;
    PageTable::TBuilt fBuilt;
    std::vector<int> fKeyedRows; // rows of the keyed input's elements
    int FTabSheet_Keying_DIM_INPUT = 0;
    int fDev = -1;

    QWidget *fLayerBlock = nullptr;
    QFrame *Panel_Keying_Input = nullptr;
    QGroupBox *Panel_Grabber = nullptr;
    QLabel *Label_Info_InputPlugBis = nullptr;
    QLabel *Label_Position = nullptr;
    TSmartItems *fType = nullptr;
    KeyColourCircle *Shape_Keying = nullptr;
    QLabel *Image_Keying = nullptr;
    QToolButton *fInvert = nullptr;
    QToolButton *SpeedButton_IN_KEYING_GRAB_ENABLE = nullptr;
    QToolButton *SpeedButton_IN_KEYING_GRAB_GET = nullptr;
};
