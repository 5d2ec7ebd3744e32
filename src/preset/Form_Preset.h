#pragma once

#include "Binding.h"
#include "CadreLayerGeometry.h"
#include "CanvasController.h"
#include "DeviceSession.h"
#include "OrviaVariables.h"
#include "PresetButtonBar.h"
#include "PresetLayerPage.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QTableWidget;
class QTabWidget;
class TGestionSlide;
class QTimer;
class QToolButton;
class TSmartItems;
class tCadreLayer_Orvia;

// Which output a preset window stands for in the matrix mode.
enum TModeMatrix_MainPrev { MMMP_current, MMMP_next };

// One preset of the device: the composition of layers (background frame, background live
// picture, picture-in-picture windows, logos) on a canvas that shows the output screen, the
// source and layer buttons, and the pages of the preset and of the selected layer. The
// window keeps no copy of the preset: every action writes PE_ variables, every report is
// shown again from the mirror. It composes its parts: the canvas controller (limits, locks,
// drag pacing), the button rows and the Layer page; it builds the Preset page itself and
// listens to the reports of the variables it shows, per element.
class TForm_Preset : public QWidget, private ElementListener
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 442;
    static constexpr int DesignHeight = 624;
    static constexpr int SourceRowTop = PresetButtonBar::SourceRowTop;
    static constexpr int LayerRowTop = PresetButtonBar::LayerRowTop;
    static constexpr int PagesTop = 400;
    // The page strip on the left of the pages.
    static constexpr int StripWidth = 97;
    static constexpr int BlackWidth = PresetButtonBar::BlackWidth;
    static constexpr int ClignoInterval = 375;
    static constexpr int LayerCount = CanvasController::LayerCount;   // layers with buffers and canvas rectangles
    static constexpr int BufferSlots = CanvasController::BufferSlots; // slots whose positions are buffered

    // The layers a button of the layer row selects, left to right (the Tag of each).
    static constexpr std::array<int, 7> LayerButtonTags = PresetButtonBar::LayerButtonTags;
    // The captions of the preset layouts and the SET_QUAD_LAYOUT value of each.
    struct LayoutButton
    {
        int value;
        const char *caption;
    };
    static const std::array<LayoutButton, 14> LayoutButtons;

    explicit TForm_Preset(DeviceSession &session, QWidget *parent = nullptr);
    ~TForm_Preset() override;

    // --- Properties
    int DIM_PRESET() const { return FDIM_PRESET; }
    void SetDIM_PRESET(int slot);
    int DIM_LAYER() const { return FDIM_LAYER; }
    void SetDIM_LAYER(int layer) { SetDIMLayer(layer); }
    int DIM_OUTPUT() const { return FOUTPUT; }
    void SetDIM_OUTPUT(int output) { FOUTPUT = output; }
    int SWITCHER_MODE() const { return FSWITCHER_MODE; }
    void SetSWITCHER_MODE(int mode);
    int OSCREEN_UTIL_H() const { return FOSCREEN_UTIL_H; }
    void SetOSCREEN_UTIL_H(int v);
    int OSCREEN_UTIL_V() const { return FOSCREEN_UTIL_V; }
    void SetOSCREEN_UTIL_V(int v);
    int OPT() const { return FOPT; }
    void SetOPT(int opt) { FOPT = opt; }
    TModeMatrix_MainPrev ModeMatrix_MainPrev() const { return FModeMatrix_MainPrev; }
    void SetModeMatrix_MainPrev(TModeMatrix_MainPrev v) { FModeMatrix_MainPrev = v; }
    bool Turbo() const { return fCanvas->turbo(); }
    void SetTurbo(bool on) { fCanvas->setTurbo(on); }
    bool EnabledPreset() const { return FEnabledPreset; }
    bool CadrageEnabled() const { return FCadrageEnabled; }
    void SetIN_USED(int input, bool used);
    // The matrix mirror of a layer, as the main window last gave it.
    quint16 MATRIX_MIRROR(int layer) const { return layer >= 0 && layer < 10 ? FMATRIX_MIRROR[std::size_t(layer)] : 0; }
    void SetMATRIX_MIRROR(int layer, quint16 v)
    {
        if (layer >= 0 && layer < 10)
            FMATRIX_MIRROR[std::size_t(layer)] = v;
    }

    // On-air state given by the main window. SetLayerActif stands for the properties
    // LayerBkgndFRAMEActif (layer 0), LayerBkgndLIVEActif (2), LayerPiP_1Actif (3),
    // LayerPiP_2Actif (4), LayerPiP_3Actif (5), LayerLogo_1Actif (6) and LayerLogo_2Actif (7);
    // SetInputActif for Input1Actif .. Input14Actif (1..14) and InputNoneActif (0).
    void SetLayerActif(int layer, bool onAir);
    bool LayerActif(int layer) const;
    void SetInputActif(int input, bool onAir);
    bool InputActif(int input) const;
    // The main window's "Animation" and "Depth": the next preset's canvas takes them outside
    // the matrix mode, every other canvas stays plain.
    void SetCanvasOptions(bool animation, bool deep);

    // The connection phase, as the session's state component has it now.
    TOrviaVariables::TReadInfoStatusConnection ReadInfoStatusConnection() const
    {
        return fSession.variables().READ_INFO_STATUS_Connection();
    }
    // Kept for the main window, which places the window.
    int FixedTop = -1;
    int FixedLeft = -1;

    // What the window asks of the main window when a layer of the next preset is picked:
    // show that layer's input on the image page, and make it the previewed layer.
    std::function<void(int layer, int slot)> GestionPreSendIndexSmartItems_INPUTPLUG;
    // The main window's pick flags (JusteMe, ValSelected, Valpreset).
    std::function<int()> JusteMe;
    // Set on the current preset's window: in Matrix it edits output 2, whose background is
    // layer 3 of the next preset, so that is what its background box shows.
    bool MatrixBackgroundIsLayer3 = false;
    std::function<void(int slot)> MarkSelected;
    // Writes PREVIEWED_LAYER (null: straight to the driver when it differs).
    std::function<void(int layer)> WritePreviewedLayer;

    // --- Operations
    void SetPresetEnabled(bool cadrageEnabled, bool enabledPreset);
    // rows: re-show the selected layer's controls too (not for another layer's report,
    // which would overwrite what the operator is typing).
    void RefreshFctDIMPRESETDIMLAYER(bool rows = true);
    void RefreshLayerPosSizeMinMax();
    void GestionActiveItemInBoxLayer();
    void GestionEnabledButtonInterfacePreset();
    void GestionAffichageFormPresetXSpeedButton();
    void GestionAffichageTabSheet();
    void GestionAffichageReglage();
    void GestionAffichageFctDEV();
    void GestionSWITCHERMODE();
    // The matrix mode's blink, one phase per tick of FCligno.
    void ClignoChange();
    // The blink's other half: the Audio page's source captions follow the phase while a
    // background is selected (phaseOn, the audio layer 8 or 9).
    std::function<void(bool phaseOn, int audioLayer)> ClignoAudioCaptions;
    void ResizePipCentered(double factor);
    void SetDIMLayer(int layer);
    // A report of a dragged element: its value on its way has been answered.
    void reported(int var, int slot, int layer);
    // The link dropped: buffered positions are not sent to the next device.
    void clearBuffers();

    // --- Parts, for the main window and tests
    tCadreLayer_Orvia *CadreLayer1 = nullptr;
    QTableWidget *StringGrid_Layer = nullptr;
    TSmartItems *SmartItems_Layer = nullptr;
    QToolButton *SpeedButton_Black = nullptr;
    QToolButton *SpeedButton_Freeze_InputActif = nullptr;
    QToolButton *BitBtn_Clear = nullptr;
    QToolButton *SpeedButton_PE_SIZE_ASP = nullptr;
    QToolButton *SpeedButton_PE_CROP_WIN_SIZE_ASP = nullptr;
    QAbstractButton *sourceButton(int tag) const;
    QAbstractButton *layerButton(int tag) const;
    QTabWidget *PageControl_Preset_Layer = nullptr;
    TGestionSlide *GestionSlide1 = nullptr;
    QWidget *TabSheet_Preset = nullptr;
    QWidget *TabSheet_Layer = nullptr;
    QTabWidget *PageControlPreset = nullptr;
    QTabWidget *PageControl_Layer = nullptr;
    QToolButton *SpeedButton_PE_SMOOTH_MOVE = nullptr;
    QToolButton *SpeedButton_PE_BORDER_SIZE = nullptr;
    QToolButton *SpeedButton_PE_AUDIO_AUX_MUTE = nullptr;
    QToolButton *audioSourceButton(int tag) const
    {
        return tag >= 0 && tag < int(fAudioButtons.size()) ? fAudioButtons[std::size_t(tag)] : nullptr;
    }
    QCheckBox *LMDCheckBox_PE_FLIPH = nullptr;
    QCheckBox *LMDCheckBox_PE_FLIPV = nullptr;
    TSmartItems *SmartItems_BORDERSTYLE = nullptr;
    TSmartItems *SmartItems_PE_OPENING_TRANSITION = nullptr;
    TSmartItems *SmartItems_PE_CLOSING_TRANSITION = nullptr;
    QLabel *Image_CadreBpsOutput = nullptr;
    QLabel *Image_CadreBpsMain = nullptr;
    QLabel *Image_CadreBpsPreview = nullptr;
    QLabel *Image_Output1 = nullptr;
    QLabel *Image_Output2 = nullptr;
    QWidget *Panel_Preset_Current_Freeze = nullptr;
    QWidget *Panel_Preset_Next_Freeze = nullptr;
    // The button of a glyph slot (TabSpeedbutton), and the glyphs of the image lists.
    QToolButton *TabSpeedbutton(int glyph) const { return fRows->TabSpeedbutton(glyph); }
    const QIcon &Glyph(PresetButtonRows::GlyphSet set, PresetButtonRows::GlyphList list, int glyph) const
    {
        return fRows->Glyph(set, list, glyph);
    }
    const QIcon &ImageList_Freeze(int index) const { return fRows->ImageList_Freeze(index); }
    QTimer &FCligno() { return *fCligno; }
    QToolButton *stripButton(int page) const;
    TPageBindings &bindings() { return *fBindings; }
    const LayerLimits &limits() const { return fCanvas->limits(); }
    CanvasBuffers &buffers() { return fCanvas->buffers(); }
    QTimer &FTimeBuffer() { return fCanvas->timer(); }
    CanvasController &canvas() { return *fCanvas; }
    PresetButtonBar &buttonRows() { return *fRows; }
    PresetLayerPage &layerPage() { return *fLayer; }
    // Opens the "Preset" (0) or the "Layer" (1) page.
    void OpenPage(int page);
    int OpenedPage() const;

    // The operator's actions, also reached from tests.
    void SpeedButton_InputClick(int tag);
    void SpeedButton_LayerClick(int tag);
    void BitBtn_ClearClick();
    void LayoutButtonClick(int value);
    void SizeTemplateClick(int index);
    void GridLayerClick(int layer);
    void SpeedButton_PE_SIZE_ASPClick();
    void SpeedButton_PE_CROP_WIN_SIZE_ASPClick();
    void SpeedButton_PE_BORDER_SIZEClick();
    void SpeedButton_PE_SMOOTH_MOVEClick();
    void SpeedButton_PE_AUDIO_AUX_MUTEClick();
    void LMDCheckBox_PE_FLIPClick();
    void SpeedButton_AUDIO_SOURCEClick(int tag);
    void SpeedButton_Freeze_InputActifClick();
    // A per-layer freeze button: the layer's input in this window's preset frozen or thawed.
    void SpeedButton_Freeze_LayerClick(int layer);

    // The border page shows what its style uses; the transition ways what each transition
    // offers.
    void GestionAffichageFctPE_BORDER_STYLE();
    void GestionEnabledTransitionWay();
    void GestionToggles();
    void GestionFreezePanels();
    void GestionAudioSourceButtons(int dev);
    void GestionMATRIX_MIRROR();
    // "Freeze all" is down when everything the main preset shows is frozen.
    void GestionFreeze();
    bool FreezeStateOfPreset();
    // The preset's audio source, given by the main window; the audio layer this window edits.
    void SetAUDIO_SOURCE(int source);
    int AUDIO_SOURCE() const { return FAUDIO_SOURCE; }
    int AudioLayer() const;
    // The matrix blink colours an audio source's caption.
    void SetAudioCaptionColour(int tag, const QColor &colour);
    // Whether a configuration file is being sent to the device (null: never).
    std::function<bool()> ConfigurationLoading;

    // The canvas's events.
    void ONNotifyPE_POS_HEvent(int value, int layer) { canvasMove(Var::PE_POS_H, value, layer); }
    void ONNotifyPE_POS_VEvent(int value, int layer) { canvasMove(Var::PE_POS_V, value, layer); }
    void ONNotifyPE_SIZE_HEvent(int value, int layer) { canvasMove(Var::PE_SIZE_H, value, layer); }
    void ONNotifyPE_SIZE_VEvent(int value, int layer) { canvasMove(Var::PE_SIZE_V, value, layer); }
    void OnDIMLAYERMouseDown();

    // How often the parts that follow the layers' sources have been recomputed.
    int sourcesRefreshCount() const { return fSourcesRefreshes; }

private:
    PresetButtonBar::GlyphContext glyphContext();
    void buildButtonRows();
    void buildOutputPictures();
    void buildFreezePanels(QWidget *page);
    void GestionGlyphs();
    void GestionMatrixOutputRow();
    void GestionCanvasOptions();
    void placeFreezeButtons();
    void buildPresetPage();
    void buildLayerPage();
    void firstShow();
    void GestionPositionFctPresetLayer();
    void GestionComposantCadrageLayer();
    void GestionEnabledForm_Preset();
    void GestionGestionSlideString();
    void GestionDownButtons();
    void canvasMove(int var, int value, int layer) { fCanvas->move(var, value, layer); }
    void liveComboChosen(int layer, int item);
    void writePreviewedLayer();
    quint16 mirror(int var, int slot, int layer);
    // The connected device's model, steady across the link's own requests for it.
    int deviceModel();
    int mainPresetInput(int layer);
    bool inputFrozen(int input);
    void write(int var, int slot, int layer, int value) { fCanvas->write(var, slot, layer, value); }
    bool loaded() const { return ReadInfoStatusConnection() == TOrviaVariables::_RemoteControlSoftware_LoadFinish; }

    // What a report of each variable the window shows recomputes; a report of another slot
    // than the window's leaves it alone.
    void listenToReports();
    void elementReported(int var, const TVarArrayGetIndex &indexes, quint16 value) override;
    void variableRefreshed(int var) override;
    void presetReport(int var, int slot, int layer);
    void sourcesReported(bool rows);
    // The sources of a burst are shown once, when the driver ends its batch.
    void sourcesBatchEnded();
    bool fSourcesDirty = false;
    int fSourcesRefreshes = 0;
    void sizeReported(bool rows);
    void geometryReported(bool rows);
    void picturesReported(bool rows);
    void screenReported(bool rows);
    struct Reaction
    {
        int var;
        void (TForm_Preset::*run)(bool rows);
    };
    static const Reaction Reactions[];

    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    TPageBindings *fBindings = nullptr;
    CanvasController *fCanvas = nullptr;
    PresetButtonBar *fRows = nullptr;
    PresetLayerPage *fLayer = nullptr;
    bool fLayerOffered = false; // a layer of this preset has a source to set up
    std::array<TSmartItems *, 8> fLiveCombos{};     // by layer, 1 unused
    std::array<std::array<QToolButton *, 4>, 2> fFreezeButtons{}; // [current, next][layer - 2]
    QWidget *TabSheet_Layout = nullptr;
    QTimer *fCligno = nullptr;
    bool fMainAnimation = false;
    bool fMainDeep = false;
    bool fCanvasFollowsMain = false;

    bool fprivate_Initialized = false;
    int FDIM_PRESET = 0;
    int FDIM_LAYER = 2;
    int FOUTPUT = 0;
    std::array<bool, 14> FIN_USED{};
    std::array<quint16, 10> FMATRIX_MIRROR{};
    int FAUDIO_SOURCE = 0;
    std::array<QToolButton *, 15> fAudioButtons{}; // by Tag: 0 "None", 1..14 inputs
    int FSWITCHER_MODE = 0;
    int FOSCREEN_UTIL_H = 0;
    int FOSCREEN_UTIL_V = 0;
    int FOPT = 0;
    bool FEnabledPreset = false;
    bool FCadrageEnabled = false;
    TModeMatrix_MainPrev FModeMatrix_MainPrev = MMMP_current;
    int fHoverRow = -1;
};
