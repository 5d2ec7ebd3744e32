/*
 * Drives the window that edits one preset slot: its layer and source buttons, the sliding "Preset"
 * and "Layer" pages, and the canvas where layers are dragged. Operator actions write to the device
 * through the session inside a named gesture, and the display is then drawn from the driver's
 * mirrored values. Device reports enter through elementReported or variableRefreshed and are
 * dispatched by the Reactions table to refresh methods. The selected slot, layer and mode
 * (FDIM_PRESET, FDIM_LAYER, FSWITCHER_MODE) are shared by nearly all of this, so the setters store
 * them first and refresh afterwards.
 */
#include "Form_Preset.h"

#include "GestionSlide.h"

#include "BindingWidgets.h"
#include "CadreLayer_Orvia.h"
#include "DeviceModel.h"
#include "LayerAttributes.h"
#include "SmartItems.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Binding;
namespace Rows = PresetButtonRows;

TForm_Preset::TForm_Preset(DeviceSession &session, QWidget *parent)
    : QWidget(parent)
    , fSession(session)
    , fDriver(session.driver())
{
    setObjectName(QStringLiteral("Form_Preset"));
    setWindowTitle(QStringLiteral("Preset"));
    setFixedSize(DesignWidth, DesignHeight);
    // The bindings and the canvas controller are created before the pages because buildLayerPage
    // hands both to the layer page by reference.
    fBindings = new TPageBindings(session, this);
    // The controller gets functions rather than values, so it reads the slot, layer and output
    // current at the time of each call and need not be told when the selection changes.
    fCanvas = new CanvasController(session,
                                   {[this] { return FDIM_PRESET; }, [this] { return FDIM_LAYER; },
                                    [this] { return FOUTPUT; }},
                                   this);

    CadreLayer1 = new tCadreLayer_Orvia(this);
    CadreLayer1->setObjectName(QStringLiteral("CadreLayer1"));
    CadreLayer1->setGeometry(0, 0, tCadreLayer_Orvia::DesignWidth, tCadreLayer_Orvia::DesignHeight);
    connect(CadreLayer1, &tCadreLayer_Orvia::ONNotifyPE_POS_HEvent, this, &TForm_Preset::ONNotifyPE_POS_HEvent);
    connect(CadreLayer1, &tCadreLayer_Orvia::ONNotifyPE_POS_VEvent, this, &TForm_Preset::ONNotifyPE_POS_VEvent);
    connect(CadreLayer1, &tCadreLayer_Orvia::ONNotifyPE_SIZE_HEvent, this, &TForm_Preset::ONNotifyPE_SIZE_HEvent);
    connect(CadreLayer1, &tCadreLayer_Orvia::ONNotifyPE_SIZE_VEvent, this, &TForm_Preset::ONNotifyPE_SIZE_VEvent);
    connect(CadreLayer1, &tCadreLayer_Orvia::OnDIMLAYERMouseDown, this, &TForm_Preset::OnDIMLAYERMouseDown);
    connect(CadreLayer1, &tCadreLayer_Orvia::dragReleased, fCanvas, &CanvasController::release);

    fCligno = new QTimer(this);
    fCligno->setObjectName(QStringLiteral("FCligno"));
    fCligno->setInterval(ClignoInterval);
    connect(fCligno, &QTimer::timeout, this, &TForm_Preset::ClignoChange);
    // Inputs are in use until the device says otherwise, as the variable's default says.
    FIN_USED.fill(true);

    // The button rows come first: this call also creates PageControl_Preset_Layer, GestionSlide1
    // and the freeze button, which buildLayerPage uses. The Gestion calls that follow need the
    // widgets of all the build steps.
    buildButtonRows();
    buildPresetPage();
    buildLayerPage();
    buildOutputPictures();
    GestionSWITCHERMODE();
    GestionAffichageTabSheet();
    GestionAffichageReglage();
    listenToReports();

    GestionEnabledForm_Preset();
}

TForm_Preset::~TForm_Preset() = default;

// The variables whose reports the window shows beyond its bound rows.
const TForm_Preset::Reaction TForm_Preset::Reactions[] = {
    {Var::PE_INPUTNUM, &TForm_Preset::sourcesReported},
    {Var::PE_SIZE_H, &TForm_Preset::sizeReported},
    {Var::PE_SIZE_V, &TForm_Preset::sizeReported},
    {Var::PE_POS_H, &TForm_Preset::geometryReported},
    {Var::PE_POS_V, &TForm_Preset::geometryReported},
    {Var::PE_CROP_WIN_POS_H, &TForm_Preset::geometryReported},
    {Var::PE_CROP_WIN_POS_V, &TForm_Preset::geometryReported},
    {Var::PE_CROP_WIN_SIZE_H, &TForm_Preset::geometryReported},
    {Var::PE_CROP_WIN_SIZE_V, &TForm_Preset::geometryReported},
    {Var::PE_ALPHA, &TForm_Preset::geometryReported},
    {Var::PE_FLIP, &TForm_Preset::geometryReported},
    // The frame and logo layers offer the stored pictures.
    {Var::PFRAMES_VALID, &TForm_Preset::picturesReported},
    {Var::PLOGOS_VALID, &TForm_Preset::picturesReported},
    // The sizes shown and the canvas's rectangles scale against these.
    {Var::OUTIL_H, &TForm_Preset::screenReported},
    {Var::OUTIL_V, &TForm_Preset::screenReported},
    {Var::OSCREEN_UTIL_H, &TForm_Preset::screenReported},
    {Var::OSCREEN_UTIL_V, &TForm_Preset::screenReported},
    {Var::PSTATUS_WIDTH, &TForm_Preset::screenReported},
    {Var::PSTATUS_HEIGHT, &TForm_Preset::screenReported},
};

// After the bound rows, so a report is shown in them before the window recomputes from it;
// the canvas's echoes first, so a drag's next value is on its way before the canvas redraws.
void TForm_Preset::listenToReports()
{
    fCanvas->listen();
    // The same table subscribes here and dispatches in presetReport, so a new variable needs one
    // entry in Reactions and nothing else.
    for (const Reaction &r : Reactions)
        fSession.listen(r.var, this, this);
    connect(&fDriver, &TClassComDriverIndexed::receiveBatchEnded, this, &TForm_Preset::sourcesBatchEnded);
}

void TForm_Preset::elementReported(int var, const TVarArrayGetIndex &indexes, quint16)
{
    // Two indexes mean slot then layer. With another number of indexes both become -1, which
    // presetReport takes as concerning the whole window.
    const int slot = indexes.size() == 2 ? indexes[0] : -1;
    if (var == Var::PE_INPUTNUM && slot == FDIM_PRESET) {
        // A dump or a copy reports every layer of the slot in a row, and the refresh reads
        // them all from the mirror: once at the batch's end shows the same.
        fSourcesDirty = true;
        return;
    }
    presetReport(var, slot, slot >= 0 ? indexes[1] : -1);
}

// Runs at the end of each received batch and does nothing unless a source of this slot was
// reported in it. The flag is lowered before the refresh, so a source report arriving during the
// refresh would still count for the next batch.
void TForm_Preset::sourcesBatchEnded()
{
    if (!fSourcesDirty)
        return;
    fSourcesDirty = false;
    sourcesReported(true);
}

// With -1 for both slot and layer the report passes the slot filter and also refreshes the bound
// rows.
void TForm_Preset::variableRefreshed(int var)
{
    presetReport(var, -1, -1);
}

// A report of var, of the preset slot given (-1: a variable without slots, or a replay
// that may have touched any of them). Reports of the other slots do not concern the
// window, and a device's dump holds eleven slots.
void TForm_Preset::presetReport(int var, int slot, int layer)
{
    if (slot >= 0 && slot != FDIM_PRESET)
        return;
    // rows: not for another layer's report, which would overwrite what the operator is typing.
    const bool rows = layer < 0 || layer == FDIM_LAYER;
    for (const Reaction &r : Reactions)
        if (r.var == var)
            (this->*r.run)(rows);
}

void TForm_Preset::sourcesReported(bool)
{
    if (!loaded())
        return;
    // Counts the source refreshes that really ran, that is, those past the loaded() test.
    ++fSourcesRefreshes;
    // Sources decide which layers can be chosen, which source button is down, the strip's caption
    // and, for the picture layers, the size drawn on the canvas, so all four are redone. The first
    // call may also close the layer page when the last source is gone.
    GestionActiveItemInBoxLayer();
    GestionEnabledButtonInterfacePreset();
    GestionGestionSlideString();
    GestionComposantCadrageLayer();
}

void TForm_Preset::sizeReported(bool rows)
{
    RefreshFctDIMPRESETDIMLAYER(rows);
    RefreshLayerPosSizeMinMax();
}

void TForm_Preset::geometryReported(bool rows)
{
    RefreshFctDIMPRESETDIMLAYER(rows);
}

void TForm_Preset::picturesReported(bool)
{
    GestionEnabledButtonInterfacePreset();
}

void TForm_Preset::screenReported(bool)
{
    RefreshFctDIMPRESETDIMLAYER();
}

// ---- construction

PresetButtonBar::GlyphContext TForm_Preset::glyphContext()
{
    // The selected layer's source is passed twice, from slot 1 and then from slot 0, whichever
    // slot this window edits. The context is rebuilt at each call, so glyphs do not keep an
    // earlier selection.
    return {FSWITCHER_MODE, FDIM_PRESET, mirror(Var::PE_INPUTNUM, 1, FDIM_LAYER), mirror(Var::PE_INPUTNUM, 0, FDIM_LAYER),
            deviceModel()};
}

void TForm_Preset::buildButtonRows()
{
    fRows = new PresetButtonBar(this, DesignWidth);
    SpeedButton_Black = fRows->black();
    SpeedButton_Freeze_InputActif = fRows->freezeAll();
    Image_CadreBpsOutput = fRows->frame(0);
    Image_CadreBpsMain = fRows->frame(1);
    Image_CadreBpsPreview = fRows->frame(2);
    connect(fRows->sources(), &QButtonGroup::idClicked, this, &TForm_Preset::SpeedButton_InputClick);
    connect(fRows->layers(), &QButtonGroup::idClicked, this, &TForm_Preset::SpeedButton_LayerClick);

    // "Preset" and "Layer" slide in from behind the strip on the left; the strip takes the
    // pages once both are built.
    PageControl_Preset_Layer = new QTabWidget(this);
    PageControl_Preset_Layer->setObjectName(QStringLiteral("PageControl_Preset_Layer"));
    PageControl_Preset_Layer->setGeometry(StripWidth, PagesTop, DesignWidth - StripWidth, DesignHeight - PagesTop);
    GestionSlide1 = new TGestionSlide(this);
    GestionSlide1->setObjectName(QStringLiteral("GestionSlide1"));
    GestionSlide1->setGeometry(0, PagesTop, StripWidth, DesignHeight - PagesTop);
    GestionSlide1->SetSpeed(4);
    GestionSlide1->SetPosition(TGestionSlide::_Vertical);
}

void TForm_Preset::buildLayerPage()
{
    PresetLayerPage::Context context;
    context.preset = [this] { return FDIM_PRESET; };
    context.layer = [this] { return FDIM_LAYER; };
    context.mode = [this] { return FSWITCHER_MODE; };
    // Queries are held back until the window is loaded and while ConfigurationLoading answers
    // true. When that callback is not set, no loading is assumed.
    context.mayQueryWays = [this] { return loaded() && !(ConfigurationLoading && ConfigurationLoading()); };
    fLayer = new PresetLayerPage(*fBindings, *fCanvas, std::move(context), this);
    // These fields point to the layer page's own widgets, so the rest of the window can use them
    // directly. They are valid only once fLayer exists.
    TabSheet_Layer = fLayer->TabSheet_Layer;
    PageControl_Layer = fLayer->PageControl_Layer;
    SpeedButton_PE_SIZE_ASP = fLayer->SpeedButton_PE_SIZE_ASP;
    SpeedButton_PE_CROP_WIN_SIZE_ASP = fLayer->SpeedButton_PE_CROP_WIN_SIZE_ASP;
    SpeedButton_PE_BORDER_SIZE = fLayer->SpeedButton_PE_BORDER_SIZE;
    SpeedButton_PE_SMOOTH_MOVE = fLayer->SpeedButton_PE_SMOOTH_MOVE;
    LMDCheckBox_PE_FLIPH = fLayer->LMDCheckBox_PE_FLIPH;
    LMDCheckBox_PE_FLIPV = fLayer->LMDCheckBox_PE_FLIPV;
    SmartItems_BORDERSTYLE = fLayer->SmartItems_BORDERSTYLE;
    SmartItems_PE_OPENING_TRANSITION = fLayer->SmartItems_PE_OPENING_TRANSITION;
    SmartItems_PE_CLOSING_TRANSITION = fLayer->SmartItems_PE_CLOSING_TRANSITION;
    connect(SpeedButton_PE_SIZE_ASP, &QToolButton::clicked, this, &TForm_Preset::SpeedButton_PE_SIZE_ASPClick);
    connect(SpeedButton_PE_CROP_WIN_SIZE_ASP, &QToolButton::clicked, this,
            &TForm_Preset::SpeedButton_PE_CROP_WIN_SIZE_ASPClick);
    connect(SpeedButton_PE_BORDER_SIZE, &QToolButton::clicked, this, &TForm_Preset::SpeedButton_PE_BORDER_SIZEClick);
    connect(SpeedButton_PE_SMOOTH_MOVE, &QToolButton::clicked, this, &TForm_Preset::SpeedButton_PE_SMOOTH_MOVEClick);
    for (QCheckBox *flip : {LMDCheckBox_PE_FLIPH, LMDCheckBox_PE_FLIPV})
        connect(flip, &QCheckBox::clicked, this, &TForm_Preset::LMDCheckBox_PE_FLIPClick);
    // The index is captured by value and used by SizeTemplateClick in LayerLimits::SizeTemplates,
    // so the buttons must stand in the same order as that table.
    for (int i = 0; i < int(fLayer->sizeTemplates.size()); ++i)
        connect(fLayer->sizeTemplates[i], &QToolButton::clicked, this, [this, i] { SizeTemplateClick(i); });
    fBindings->addRule({Var::PE_SMOOTH_MOVE, Var::PE_FLIP, Var::PE_AUDIO_AUX_MUTE}, [this] { GestionToggles(); });
    fBindings->addRule({Var::SET_FREEZE, Var::PE_INPUTNUM}, [this] { GestionFreeze(); });
    connect(SpeedButton_Freeze_InputActif, &QToolButton::clicked, this, &TForm_Preset::SpeedButton_Freeze_InputActifClick);

    PageControl_Preset_Layer->addTab(TabSheet_Layer, QStringLiteral("Layer"));
    GestionSlide1->SetPageControl(PageControl_Preset_Layer);
    // This has to follow SetPageControl, since OpenPage works through the strip and the pages it
    // controls.
    OpenPage(0);
}

// ---- properties

void TForm_Preset::SetDIM_PRESET(int slot)
{
    // Stored before anything is refreshed: every call below reads the slot from this field,
    // directly or through the functions given to the canvas and the layer page. The last call is
    // needed because the button rows and the canvas options also depend on the slot.
    FDIM_PRESET = slot;
    GestionFreezePanels();
    RefreshFctDIMPRESETDIMLAYER();
    fBindings->refreshRows();
    GestionSWITCHERMODE();
}

void TForm_Preset::SetSWITCHER_MODE(int mode)
{
    FSWITCHER_MODE = mode;
    // The blink timer runs only in mode 1, the one mode in which ClignoChange does anything.
    if (mode == 1)
        fCligno->start();
    else
        fCligno->stop();
    // The source buttons lose their down state here and get it back from GestionDownButtons, which
    // GestionAffichageFctDEV reaches through GestionEnabledButtonInterfacePreset when the model is
    // known.
    fRows->uncheckSources();
    GestionAffichageFctDEV();
    GestionAffichageTabSheet();
    GestionSWITCHERMODE();
    GestionGestionSlideString();
    // The background box may stand for another layer now.
    fBindings->refreshRows();
}

void TForm_Preset::SetOSCREEN_UTIL_H(int v)
{
    FOSCREEN_UTIL_H = v;
    CadreLayer1->SetOSCREEN_UTIL_H(v);
    RefreshFctDIMPRESETDIMLAYER();
}

void TForm_Preset::SetOSCREEN_UTIL_V(int v)
{
    FOSCREEN_UTIL_V = v;
    CadreLayer1->SetOSCREEN_UTIL_V(v);
    RefreshFctDIMPRESETDIMLAYER();
}

void TForm_Preset::SetIN_USED(int input, bool used)
{
    if (input < 0 || input >= int(FIN_USED.size()))
        return;
    // Recorded before the model is checked, so a state received while the model is still unknown
    // is kept and used by the next GestionEnabledButtonInterfacePreset.
    FIN_USED[std::size_t(input)] = used;
    const int dev = deviceModel();
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    // An input not in use, or not on this model, is not offered to the live layers.
    const bool offered = used && Rows::Offers(DeviceModel::Cap::AnalogInput1 + input, dev);
    // Inputs count from 0 and combo items from 1 for inputs, so input 0 sets item 1 and input 13
    // sets item 14. Item 0 is left alone.
    for (int layer : {2, 3, 4, 5})
        fLiveCombos[std::size_t(layer)]->SetItemEnabled(input + 1, offered);
    GestionEnabledButtonInterfacePreset();
}

QAbstractButton *TForm_Preset::sourceButton(int tag) const
{
    return fRows->sourceButton(tag);
}

QAbstractButton *TForm_Preset::layerButton(int tag) const
{
    return fRows->layerButton(tag);
}

// ---- device access

quint16 TForm_Preset::mirror(int var, int slot, int layer)
{
    // The driver takes slot and layer before the variable, while callers here put the variable
    // first. All of them are integers, so a swapped argument would compile without a word.
    return fDriver.GetVarDim2(slot, layer, var);
}

int TForm_Preset::deviceModel()
{
    // Read afresh at each call, as the model can change. Callers test it with ReturnDevValid
    // before they look up capabilities.
    return fDriver.GetVar(Var::DEV);
}

// ---- pages

void TForm_Preset::OpenPage(int page)
{
    // A request for the layer page falls back to the preset page while the strip has that entry
    // disabled.
    if (page == 1 && !GestionSlide1->ItemEnabled(1))
        page = 0;
    // What the window opens by itself is shown in place, without the operator's slide.
    GestionSlide1->CompleteSlide();
    if (page != GestionSlide1->ItemIndex())
        GestionSlide1->GestionSlideCallNumber(page);
    // The first CompleteSlide finishes a slide that may be under way before the index is compared;
    // this one finishes the slide just started.
    GestionSlide1->CompleteSlide();
}

int TForm_Preset::OpenedPage() const
{
    return GestionSlide1->ItemIndex();
}

QToolButton *TForm_Preset::stripButton(int page) const
{
    return GestionSlide1->Button(page);
}

void TForm_Preset::GestionGestionSlideString()
{
    GestionSlide1->SetItemString(0, QStringLiteral("Preset"));
    if (FSWITCHER_MODE == 1) {
        GestionSlide1->SetItemString(1, QStringLiteral("Layer"));
        return;
    }
    // Outside mode 1 the entry shows the selected layer's name and, on a second line in brackets,
    // its source. The method therefore has to run again after a change of layer, source or mode.
    const int source = mirror(Var::PE_INPUTNUM, FDIM_PRESET, FDIM_LAYER);
    GestionSlide1->SetItemString(1, Labels::Tab_LayerName.labels.value(FDIM_LAYER) + QStringLiteral("\r\n[")
                       + Labels::Tab_Source.labels.value(source) + QLatin1Char(']'));
}

// ---- enabling

void TForm_Preset::SetPresetEnabled(bool cadrageEnabled, bool enabledPreset)
{
    // Both flags are stored first, because the two refreshes below return at once while both are
    // false. Either flag is enough to refresh the display, but only enabledPreset unlocks the
    // controls.
    FCadrageEnabled = cadrageEnabled;
    FEnabledPreset = enabledPreset;
    RefreshFctDIMPRESETDIMLAYER();
    RefreshLayerPosSizeMinMax();
    GestionEnabledForm_Preset();
}

void TForm_Preset::GestionEnabledForm_Preset()
{
    const bool on = FEnabledPreset;
    CadreLayer1->setEnabled(on);
    // The whole row is switched first and the source buttons are then set one by one. In the other
    // order this call would overwrite the individual states.
    fRows->setEnabled(on);
    // On a known model the inputs, frames and logos also need to be there.
    GestionEnabledButtonInterfacePreset();
    GestionSlide1->SetItemEnabled(0, on);
    // An enabled preset is not enough for the layer page: it also needs a source in some layer, as
    // GestionActiveItemInBoxLayer last found, or mode 1.
    GestionSlide1->SetItemEnabled(1, on && (fLayerOffered || FSWITCHER_MODE == 1));
    PageControlPreset->setEnabled(on);
    TabSheet_Layer->setEnabled(on);
    // The array is indexed by layer and may have empty places, hence the test.
    for (TSmartItems *items : fLiveCombos)
        if (items)
            items->SetAllEnabled(on);
    // A locked preset says so on its canvas.
    CadreLayer1->SetImage(on ? QPixmap() : tCadreLayer_Orvia::padlockPicture());
}

// ---- refresh

void TForm_Preset::firstShow()
{
    if (fprivate_Initialized)
        return;
    // Raised before SetDIMLayer, which calls RefreshFctDIMPRESETDIMLAYER and so comes back into
    // this method. If it were raised afterwards, the two would call each other without end.
    fprivate_Initialized = true;
    fCanvas->resetLimits();
    fLayer->resetBarRanges();
    SetDIMLayer(2);
}

// The common refresh after a change of slot, layer, screen or geometry. The limits are set first,
// so the rows take the new values within the new ranges and not those of the layer shown before.
// With rows false, only the limits and the canvas are updated.
void TForm_Preset::RefreshFctDIMPRESETDIMLAYER(bool rows)
{
    if (!FEnabledPreset && !FCadrageEnabled)
        return;
    firstShow();
    RefreshLayerPosSizeMinMax();
    if (rows)
        GestionPositionFctPresetLayer();
    GestionComposantCadrageLayer();
}

void TForm_Preset::GestionPositionFctPresetLayer()
{
    // The bound rows show the selected layer's values without sending anything.
    GestionMATRIX_MIRROR();
    fBindings->refreshRows();
    GestionAffichageFctPE_BORDER_STYLE();
    GestionToggles();
    fCanvas->resume();
}

void TForm_Preset::RefreshLayerPosSizeMinMax()
{
    if (!FEnabledPreset && !FCadrageEnabled)
        return;
    // The canvas controller works the limits out and the layer page only copies the result, so the
    // order matters: swapped, the rows would get the previous limits.
    fCanvas->refreshLimits();
    fLayer->applyLimits(fCanvas->limits());
}

void TForm_Preset::GestionComposantCadrageLayer()
{
    if (!loaded())
        return;
    const int w = fCanvas->screenH();
    const int h = fCanvas->screenV();
    // The canvas component's current layer serves as a cursor while each layer is filled in, and
    // is put back to the selected one after the loop. Layer 1 is not drawn. An early exit from the
    // loop would leave the wrong layer selected on the canvas.
    for (int layer : {0, 2, 3, 4, 5, 6, 7}) {
        CadreLayer1->SetDIM_LAYER(layer);
        if (CadreLayer1->FNmbrLayerMax() <= 0) {
            const bool matrix = FSWITCHER_MODE == 1;
            CadreLayer1->SetCaption(matrix ? (FModeMatrix_MainPrev == MMMP_current ? QStringLiteral("Output 2")
                                                                                     : QStringLiteral("Output 1"))
                                           : (FDIM_PRESET == 0 ? QStringLiteral("MAIN ") : QStringLiteral("PREVIEW")));
        }
        CadreLayer1->SetDIM_PRESET(FDIM_PRESET == 0 ? TL_DIM_PRESET_Current : TL_DIM_PRESET_Next);
        int width = 0, height = 0;
        // Layers 2 to 5 have a size of their own in the preset. The others show a stored picture,
        // so their size is looked up from the picture their source designates.
        if (layer >= 2 && layer <= 5) {
            width = mirror(Var::PE_SIZE_H, FDIM_PRESET, layer);
            height = mirror(Var::PE_SIZE_V, FDIM_PRESET, layer);
        } else {
            const int picture = LayerLimits::PictureNumber(layer, mirror(Var::PE_INPUTNUM, FDIM_PRESET, layer));
            width = fDriver.GetVarDim1(picture, Var::PSTATUS_WIDTH);
            height = fDriver.GetVarDim1(picture, Var::PSTATUS_HEIGHT);
        }
        // The range reaches one layer size below 32768 and one screen size above it. A layer 640
        // wide on a screen 1920 wide may go from 32128 to 34688. It has to be computed per layer,
        // as the lower end depends on that layer's size.
        CadreLayer1->SetPE_POS_HMin(layer, 32768 - width);
        CadreLayer1->SetPE_POS_VMin(layer, 32768 - height);
        CadreLayer1->SetPE_POS_HMax(layer, 32768 + w);
        CadreLayer1->SetPE_POS_VMax(layer, 32768 + h);
        CadreLayer1->SetPE_SIZE_HMin(layer, 0);
        CadreLayer1->SetPE_SIZE_VMin(layer, 0);
        CadreLayer1->SetPE_SIZE_HMax(layer, w);
        CadreLayer1->SetPE_SIZE_VMax(layer, h);
        // The values follow the limits, so they are set against the ranges of this refresh.
        CadreLayer1->SetPE_POS_H(layer, mirror(Var::PE_POS_H, FDIM_PRESET, layer));
        CadreLayer1->SetPE_POS_V(layer, mirror(Var::PE_POS_V, FDIM_PRESET, layer));
        CadreLayer1->SetPE_INPUT(layer, mirror(Var::PE_INPUTNUM, FDIM_PRESET, layer));
        CadreLayer1->SetPE_SIZE_H(layer, width);
        CadreLayer1->SetPE_SIZE_V(layer, height);
    }
    CadreLayer1->SetDIM_LAYER(FDIM_LAYER);
}

void TForm_Preset::GestionActiveItemInBoxLayer()
{
    bool any = false;
    for (int layer = 0; layer < LayerCount; ++layer) {
        const bool has = mirror(Var::PE_INPUTNUM, FDIM_PRESET, layer) != 0;
        SmartItems_Layer->SetItemEnabled(layer, has);
        any = any || has;
    }
    // Without a source in any layer there is no layer to set up.
    const bool offered = any || FSWITCHER_MODE == 1;
    // Kept for GestionEnabledForm_Preset, which enables the same strip entry when the preset is
    // locked or unlocked and must reach the same answer.
    fLayerOffered = offered;
    GestionSlide1->SetItemEnabled(1, offered && FEnabledPreset);
    // If the last source disappears while the layer page is open, the window goes back to the
    // preset page, whose entry does not depend on sources.
    if (!offered && OpenedPage() == 1)
        OpenPage(0);
    GestionGestionSlideString();
}

void TForm_Preset::GestionEnabledButtonInterfacePreset()
{
    const int dev = deviceModel();
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    Rows::SourceRowInput in;
    in.layer = FDIM_LAYER;
    in.dev = dev;
    in.framesValid = fDriver.GetVar(Var::PFRAMES_VALID);
    in.logosValid = fDriver.GetVar(Var::PLOGOS_VALID);
    in.inUsed = FIN_USED;
    in.enabledPreset = FEnabledPreset;
    const auto row = Rows::SourceButtons(in);
    // Without a result the buttons keep the state they had.
    if (!row)
        return;
    QList<bool> visible;
    // Button tags run from 1 to 14 and the row from 0 to 13, so button 1 takes entry 0. Visibility
    // is collected first and applied in one call, since the place of a button depends on which
    // others are shown.
    for (int k = 1; k <= 14; ++k) {
        fRows->sourceButton(k)->setEnabled((*row)[std::size_t(k - 1)].enabled);
        visible << (*row)[std::size_t(k - 1)].visible;
    }
    fRows->placeSourceRow(visible);
    GestionDownButtons();
}

void TForm_Preset::GestionAffichageFormPresetXSpeedButton()
{
    const int dev = deviceModel();
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    const std::array<bool, 7> visible = Rows::LayerButtonsVisible(FSWITCHER_MODE, dev);
    fRows->placeLayerRow(QList<bool>(visible.begin(), visible.end()));
}

void TForm_Preset::GestionAffichageTabSheet()
{
    const int dev = deviceModel();
    if (DeviceModel::ReturnDevValid(dev))
        fLayer->GestionAffichageTabSheet(dev);
}

void TForm_Preset::GestionAffichageReglage()
{
    const int dev = deviceModel();
    if (DeviceModel::ReturnDevValid(dev))
        fLayer->GestionAffichageReglage(dev);
}

// The freeze buttons beside the live rows act on this window's preset: the panel of the
// current preset in the main window, of the next one otherwise (both windows in the
// matrix mode). Being on "Layers Input", they show only with that page.
void TForm_Preset::GestionFreezePanels()
{
    Panel_Preset_Current_Freeze->setVisible(FDIM_PRESET == 0);
    Panel_Preset_Next_Freeze->setVisible(FDIM_PRESET != 0);
}

void TForm_Preset::GestionAudioSourceButtons(int dev)
{
    using namespace DeviceModel::Cap;
    // The audio inputs the model has: analog 1..8, DVI 1..2, SDI 1..4.
    for (int tag = 1; tag <= 14; ++tag) {
        // Tag 9 is DVI number 1 and tag 12 is SDI number 2. A button shows when the model has at
        // least that many inputs of its kind, so tag 12 needs two SDI inputs.
        const int row = tag <= 8 ? AnalogAudioInputs : tag <= 10 ? DviAudioInputs : SdiAudioInputs;
        const int n = tag <= 8 ? tag : tag <= 10 ? tag - 8 : tag - 10;
        fAudioButtons[std::size_t(tag)]->setVisible(DeviceModel::Capability(row, dev) >= n);
    }
}

void TForm_Preset::GestionMATRIX_MIRROR()
{
    fLayer->GestionMATRIX_MIRROR();
}

void TForm_Preset::GestionAffichageFctDEV()
{
    const int dev = deviceModel();
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    GestionAudioSourceButtons(dev);
    fLayer->GestionAffichageFctDEV(dev);
    // The device arranges the layers of a preset only in the mixer mode.
    PageControlPreset->setTabVisible(PageControlPreset->indexOf(TabSheet_Layout), FSWITCHER_MODE == 0);
    // Every entry of LayoutButtons must have a widget on this page named SpeedButton_Layout
    // followed by its value, because the widget found is used directly.
    for (const LayoutButton &b : LayoutButtons)
        TabSheet_Layout->findChild<QWidget *>(QStringLiteral("SpeedButton_Layout%1").arg(b.value))
            ->setVisible(b.value >= 14);
    // The live layers are offered the model's inputs, the pictures its stored pictures.
    for (int layer : {2, 3, 4})
        for (int input = 1; input <= 14; ++input)
            fLiveCombos[std::size_t(layer)]->SetItemVisible(
                input, Rows::Offers(DeviceModel::Cap::AnalogInput1 + input - 1, dev));
    const int frames = DeviceModel::Capability(DeviceModel::Cap::FrameMemories, dev);
    const int logos = DeviceModel::Capability(DeviceModel::Cap::LogoMemories, dev);
    // A model with four frame memories shows items 1 to 4 of the layer 0 combo and hides 5 to 8.
    // The combos of layers 6 and 7 follow the logo memories in the same way.
    for (int n = 1; n <= 8; ++n) {
        fLiveCombos[0]->SetItemVisible(n, frames >= n);
        fLiveCombos[6]->SetItemVisible(n, logos >= n);
        fLiveCombos[7]->SetItemVisible(n, logos >= n);
    }
    GestionAffichageFormPresetXSpeedButton();
    GestionEnabledButtonInterfacePreset();
}

void TForm_Preset::GestionSWITCHERMODE()
{
    const int mode = FSWITCHER_MODE;
    const int dev = deviceModel();
    GestionGlyphs();
    // Only the hiding of rows needs a known model here; the captions, freeze buttons and canvas
    // options follow the mode in any case.
    if (DeviceModel::ReturnDevValid(dev))
        for (int layer = 0; layer < LayerCount; ++layer)
            StringGrid_Layer->setRowHidden(layer, Rows::LayerRowMasked(layer, mode, dev));
    const std::array<bool, 4> freezes = Rows::FreezeButtonsShown(mode);
    for (const auto &panel : fFreezeButtons)
        for (std::size_t i = 0; i < panel.size(); ++i)
            panel[i]->setVisible(freezes[i]);
    placeFreezeButtons();
    fRows->placeForMode(mode, FDIM_PRESET);
    GestionCanvasOptions();
    for (int row = 0; row < LayerCount; ++row)
        StringGrid_Layer->item(row, 0)->setText(Rows::LayerRowCaption(row, mode, FDIM_LAYER));
    GestionMatrixOutputRow();
    GestionAffichageFormPresetXSpeedButton();
}

// In the matrix mode the background row names the output this window edits.
void TForm_Preset::GestionMatrixOutputRow()
{
    const bool matrix = FSWITCHER_MODE == 1;
    // When another layer is selected in the matrix mode, the row is left as it is and goes on
    // naming the output last chosen.
    if (matrix && FDIM_LAYER != 2 && FDIM_LAYER != 3)
        return;
    if (matrix)
        StringGrid_Layer->item(2, 0)->setText(Rows::LayerRowCaption(2, FSWITCHER_MODE, FDIM_LAYER));
    Image_Output1->setVisible(matrix && FDIM_LAYER == 2);
    Image_Output2->setVisible(matrix && FDIM_LAYER == 3);
    // The picture sits two pixels from the cell's right edge, centred in height: in a cell 24 high
    // starting at 40, a picture 16 high is placed at 44.
    const QRect cell = StringGrid_Layer->visualRect(StringGrid_Layer->model()->index(2, 0));
    for (QLabel *picture : {Image_Output1, Image_Output2})
        picture->move(cell.right() - picture->width() - 2, cell.top() + (cell.height() - picture->height()) / 2);
}

// Only the next preset's canvas outside the matrix mode takes the main window's display
// options. While it shows them its state is theirs, so it is read back before the canvas
// goes plain: the options survive a trip through a plain mode however they were set.
void TForm_Preset::GestionCanvasOptions()
{
    // This flag still holds the answer of the previous call, so the canvas state is read only if
    // the canvas was showing the main window's options until now.
    if (fCanvasFollowsMain) {
        fMainAnimation = CadreLayer1->ModeAnimation();
        fMainDeep = CadreLayer1->Deep();
    }
    fCanvasFollowsMain = FDIM_PRESET == 1 && FSWITCHER_MODE != 1;
    CadreLayer1->SetModeAnimation(fCanvasFollowsMain && fMainAnimation);
    CadreLayer1->SetDeep(fCanvasFollowsMain && fMainDeep);
}

void TForm_Preset::SetCanvasOptions(bool animation, bool deep)
{
    fMainAnimation = animation;
    fMainDeep = deep;
    // Lowering the flag keeps GestionCanvasOptions from reading the canvas's old state back over
    // the two values just stored. That call then works the flag out again.
    fCanvasFollowsMain = false;
    GestionCanvasOptions();
}

// ---- glyphs

void TForm_Preset::GestionGlyphs()
{
    fRows->GestionGlyphs(glyphContext());
}

void TForm_Preset::SetLayerActif(int layer, bool onAir)
{
    fRows->setLayerActif(layer, onAir, glyphContext());
}

bool TForm_Preset::LayerActif(int layer) const
{
    return fRows->layerActif(layer);
}

void TForm_Preset::SetInputActif(int input, bool onAir)
{
    fRows->setInputActif(input, onAir, glyphContext());
}

bool TForm_Preset::InputActif(int input) const
{
    return fRows->inputActif(input);
}

void TForm_Preset::ClignoChange()
{
    if (FSWITCHER_MODE != 1)
        return;
    // The phase returned by the buttons is passed on, so the audio captions change in step with
    // them.
    const bool phase = fRows->blink(glyphContext());
    if ((FDIM_LAYER == 2 || FDIM_LAYER == 3) && ClignoAudioCaptions)
        ClignoAudioCaptions(phase, FDIM_LAYER == 2 ? 8 : 9);
}

void TForm_Preset::GestionDownButtons()
{
    // The button shown down comes from the mirrored source of the selected layer, not from what
    // was clicked.
    fRows->showDown(FSWITCHER_MODE, FDIM_LAYER, mirror(Var::PE_INPUTNUM, FDIM_PRESET, FDIM_LAYER));
}

// ---- layer selection

void TForm_Preset::SetDIMLayer(int layer)
{
    if (layer < 0 || layer >= LayerCount)
        return;
    // Stored before the calls below, which all read the selected layer from this field.
    FDIM_LAYER = layer;
    {
        // Blocks the list's signals for this block only, so setting its index from here is not
        // taken for a choice by the operator.
        const QSignalBlocker block(SmartItems_Layer);
        SmartItems_Layer->SetItemIndex(layer);
    }
    // The source is tested in slot 1 whichever slot this window edits. The callbacks are optional,
    // and without JusteMe nothing in this block runs.
    if (layer >= 2 && layer <= 5 && mirror(Var::PE_INPUTNUM, 1, layer) != 0 && JusteMe && JusteMe() == 1) {
        if (MarkSelected)
            MarkSelected(FDIM_PRESET);
        if (GestionPreSendIndexSmartItems_INPUTPLUG)
            GestionPreSendIndexSmartItems_INPUTPLUG(layer, FDIM_PRESET);
    }
    GestionGestionSlideString();
    RefreshFctDIMPRESETDIMLAYER();
    // RefreshFctDIMPRESETDIMLAYER does nothing while the preset is neither enabled nor open to
    // framing, so the rows are refreshed here as well to show the new layer in that state too.
    fBindings->refreshRows();
    GestionAffichageTabSheet();
    GestionAffichageReglage();
    GestionEnabledTransitionWay();
    GestionEnabledButtonInterfacePreset();
    // GestionEnabledButtonInterfacePreset ends with the same call but returns early on an unknown
    // model. This one shows the right source button in that case too.
    GestionDownButtons();
    GestionMatrixOutputRow();
    fLayer->showLocks(layer);
}

void TForm_Preset::writePreviewedLayer()
{
    // A callback that is set replaces the default write entirely. Without it the layer is sent
    // only when it differs from the mirrored one, so selecting the same layer again sends nothing.
    if (WritePreviewedLayer)
        WritePreviewedLayer(FDIM_LAYER);
    else if (fDriver.GetVar(Var::PREVIEWED_LAYER) != FDIM_LAYER)
        fSession.changes().send(Var::PREVIEWED_LAYER, quint16(FDIM_LAYER));
}

void TForm_Preset::SpeedButton_LayerClick(int tag)
{
    // The gesture lasts until the method returns, so what the selection and the preview write send
    // falls under one name.
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Select layer"));
    SetDIMLayer(tag);
    writePreviewedLayer();
}

void TForm_Preset::OnDIMLAYERMouseDown()
{
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Select layer"));
    // The canvas has already changed its own current layer by the time this runs, and the window
    // takes the selection from there.
    SetDIMLayer(CadreLayer1->DIM_LAYER());
    writePreviewedLayer();
}

void TForm_Preset::GridLayerClick(int layer)
{
    // A row without a source in this preset cannot be opened from the list.
    if (layer < 0 || layer >= LayerCount || mirror(Var::PE_INPUTNUM, FDIM_PRESET, layer) == 0)
        return;
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Select layer"));
    SetDIMLayer(layer);
    // Only the window of slot 1 moves the previewed layer from here.
    if (FDIM_PRESET == 1)
        writePreviewedLayer();
    OpenPage(1);
}

// ---- sources

void TForm_Preset::SpeedButton_InputClick(int tag)
{
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Source"));
    if (FDIM_LAYER >= 2 && FDIM_LAYER <= 5 && MarkSelected)
        MarkSelected(-1); // JusteMe := 1
    write(Var::PE_INPUTNUM, FDIM_PRESET, FDIM_LAYER, tag);
    // Source 0 empties the layer, which leaves nothing to fit.
    if (tag != 0)
        fCanvas->fitInsideScreen(FDIM_LAYER);
    // The row shows the device's answer, not the click: the click toggled the button it
    // hit, which may be the one down (the source on the device), or Black.
    GestionDownButtons();
    if (GestionPreSendIndexSmartItems_INPUTPLUG)
        GestionPreSendIndexSmartItems_INPUTPLUG(FDIM_LAYER, FDIM_PRESET);
}

void TForm_Preset::liveComboChosen(int layer, int value)
{
    // In the matrix mode the background combo writes whichever of the two backgrounds is
    // selected.
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Source"));
    if (layer == 2 && FSWITCHER_MODE == 1 && (FDIM_LAYER == 2 || FDIM_LAYER == 3))
        layer = FDIM_LAYER;
    write(Var::PE_INPUTNUM, FDIM_PRESET, layer, value);
    if (value != 0)
        fCanvas->fitInsideScreen(layer);
    // Selects the layer actually written, which in the matrix mode may be 3 although the combo
    // belongs to layer 2.
    SetDIMLayer(layer);
    if (FDIM_PRESET == 1)
        writePreviewedLayer();
}

void TForm_Preset::BitBtn_ClearClick()
{
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Clear"));
    // The background last, so the screen never goes black under layers still shown.
    for (int layer : {0, 1, 3, 4, 5, 6, 7, 2})
        write(Var::PE_INPUTNUM, FDIM_PRESET, layer, 0);
}

void TForm_Preset::LayoutButtonClick(int value)
{
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Layout"));
    fSession.changes().send(Var::SET_QUAD_LAYOUT, quint16(value));
}

void TForm_Preset::SizeTemplateClick(int index)
{
    // The index is checked before the table gives both the gesture's name and the factor.
    if (index < 0 || index >= int(LayerLimits::SizeTemplates.size()))
        return;
    const OperatorChanges::Gesture gesture(fSession.changes(),
                                           QLatin1String(LayerLimits::SizeTemplates[std::size_t(index)].caption));
    ResizePipCentered(LayerLimits::SizeTemplates[std::size_t(index)].factor);
}

void TForm_Preset::ResizePipCentered(double factor)
{
    fCanvas->resizePipCentered(factor);
}

void TForm_Preset::SpeedButton_PE_SIZE_ASPClick()
{
    fLayer->lockClicked(SpeedButton_PE_SIZE_ASP);
}

void TForm_Preset::SpeedButton_PE_BORDER_SIZEClick()
{
    fLayer->lockClicked(SpeedButton_PE_BORDER_SIZE);
}

// ---- border, transitions, toggles, audio and freeze

void TForm_Preset::GestionAffichageFctPE_BORDER_STYLE()
{
    fLayer->GestionAffichageFctPE_BORDER_STYLE();
}

void TForm_Preset::GestionEnabledTransitionWay()
{
    fLayer->GestionEnabledTransitionWay();
}

int TForm_Preset::AudioLayer() const
{
    // The layer whose sound is meant depends on the mode and may differ from the selected one. The
    // mute is read, shown and written through this method, so the three agree.
    return LayerAttributes::AudioLayer(FSWITCHER_MODE, FDIM_LAYER);
}

void TForm_Preset::GestionToggles()
{
    fLayer->showToggles();
    // Keeps the update from sending the button's own signals. The button shows the lowest bit of
    // the mirrored value.
    const QSignalBlocker blockMute(SpeedButton_PE_AUDIO_AUX_MUTE);
    SpeedButton_PE_AUDIO_AUX_MUTE->setChecked(mirror(Var::PE_AUDIO_AUX_MUTE, FDIM_PRESET, AudioLayer()) & 1);
}

void TForm_Preset::SpeedButton_PE_SMOOTH_MOVEClick()
{
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Smooth Move"));
    // The new value is derived from the mirrored one and not from the button, which the click may
    // already have toggled.
    write(Var::PE_SMOOTH_MOVE, FDIM_PRESET, FDIM_LAYER,
          LayerAttributes::ToggleWrite(mirror(Var::PE_SMOOTH_MOVE, FDIM_PRESET, FDIM_LAYER)));
    GestionToggles();
}

void TForm_Preset::SpeedButton_PE_AUDIO_AUX_MUTEClick()
{
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Aux Mute"));
    // As for the smooth move, the mirror decides what is written, and GestionToggles then sets the
    // button from the mirror again.
    write(Var::PE_AUDIO_AUX_MUTE, FDIM_PRESET, AudioLayer(),
          LayerAttributes::ToggleWrite(mirror(Var::PE_AUDIO_AUX_MUTE, FDIM_PRESET, AudioLayer())));
    GestionToggles();
}

void TForm_Preset::LMDCheckBox_PE_FLIPClick()
{
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Flip"));
    // Both check boxes share one variable, so a click on either writes the bits of the two
    // together.
    write(Var::PE_FLIP, FDIM_PRESET, FDIM_LAYER, fLayer->flipBits());
    GestionToggles();
}

void TForm_Preset::SpeedButton_PE_CROP_WIN_SIZE_ASPClick()
{
    fLayer->lockClicked(SpeedButton_PE_CROP_WIN_SIZE_ASP);
}

// ---- canvas drags

void TForm_Preset::reported(int var, int slot, int layer)
{
    fCanvas->reported(var, slot, layer);
}

void TForm_Preset::clearBuffers()
{
    // The canvas controller and the bound rows are cleared separately, so both calls are needed.
    fCanvas->clear();
    fBindings->ClearAll();
}
