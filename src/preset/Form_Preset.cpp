#include "Form_Preset.h"

#include "BindingWidgets.h"
#include "CadreLayer_Orvia.h"
#include "DeviceModel.h"
#include "EditUpDown.h"
#include "SmartItems.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Binding;
using namespace PageTable;

namespace {

// The pictures a frame layer or a logo layer can show, with the texts of the picture list:
// its "No picture" and its frames or logos. PE_INPUTNUM holds the picture's number among
// its kind, 1..8, where the picture list counts frames after logos.
Labels::TLabelList pictureList(const char *name, int first)
{
    const Labels::TLabelList &all = Labels::Tab_PCAPTURE_INDEX;
    Labels::TLabelList l{name, {all.labels[0]}, {0}};
    for (int n = 1; n <= 8; ++n) {
        l.labels << all.labels[first + n - 1];
        l.values << n;
    }
    return l;
}

// Made on first use: the picture list is itself built when the program starts.
const Labels::TLabelList &frameList()
{
    static const Labels::TLabelList list = pictureList("FrameList", 9);
    return list;
}

const Labels::TLabelList &logoList()
{
    static const Labels::TLabelList list = pictureList("LogoList", 1);
    return list;
}

enum { PositionArea, ZoomArea, AlphaArea };

// The selected layer's geometry; the index is [DIM_PRESET][DIM_LAYER].
const TControl LayerTable[] = {
    {.name = "PE_POS_H", .caption = "Position H", .area = PositionArea, .place = pSlider, .variable = Var::PE_POS_H,
     .kind = kSlider, .transform = TTransform::Centred, .shownMin = -32768, .shownMax = 32767},
    {.name = "PE_POS_V", .caption = "Position V", .area = PositionArea, .place = pSlider, .variable = Var::PE_POS_V,
     .kind = kSlider, .transform = TTransform::Centred, .shownMin = -32768, .shownMax = 32767},
    {.name = "PE_SIZE_H", .caption = "Size H", .area = PositionArea, .place = pSlider, .variable = Var::PE_SIZE_H,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 32767},
    {.name = "PE_SIZE_V", .caption = "Size V", .area = PositionArea, .place = pSlider, .variable = Var::PE_SIZE_V,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 32767},
    {.name = "PE_CROP_WIN_POS_H", .caption = "Position H", .area = ZoomArea, .place = pSlider,
     .variable = Var::PE_CROP_WIN_POS_H, .kind = kSlider, .transform = TTransform::Centred, .shownMin = 0,
     .shownMax = 100, .rounding = _Float},
    {.name = "PE_CROP_WIN_POS_V", .caption = "Position V", .area = ZoomArea, .place = pSlider,
     .variable = Var::PE_CROP_WIN_POS_V, .kind = kSlider, .transform = TTransform::Centred, .shownMin = 0,
     .shownMax = 100, .rounding = _Float},
    {.name = "PE_CROP_WIN_SIZE_H", .caption = "Zoom H", .area = ZoomArea, .place = pSlider,
     .variable = Var::PE_CROP_WIN_SIZE_H, .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 100,
     .shownMax = 1000},
    {.name = "PE_CROP_WIN_SIZE_V", .caption = "Zoom V", .area = ZoomArea, .place = pSlider,
     .variable = Var::PE_CROP_WIN_SIZE_V, .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 100,
     .shownMax = 1000},
    {.name = "PE_ALPHA", .caption = "Alpha", .area = AlphaArea, .place = pSlider, .variable = Var::PE_ALPHA,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 100},
};

const char *const LayerButtonCaptions[] = {"BkF", "Bkg", "PiP1", "PiP2", "W4", "Logo1", "Logo2"};
const char *const LayerButtonNames[] = {"SpeedButton_Layer_BkgndFRAME1", "SpeedButton_LAYER_BkgndLive",
                                        "SpeedButton_LAYER_PiP1",        "SpeedButton_LAYER_PiP2",
                                        "SpeedButton_LAYER_W4",          "SpeedButton_LAYER_Logo1",
                                        "SpeedButton_LAYER_Logo2"};

} // namespace

const std::array<TForm_Preset::LayoutButton, 14> TForm_Preset::LayoutButtons = {{
    {9, "    Background + PiP"},
    {10, "    Split Screen         "},
    {14, "Background + TL PIP"},
    {15, "Background + TR PIP"},
    {16, "Background + BL PIP"},
    {17, "Background + BR PIP"},
    {18, "2 PIP H split"},
    {19, "2 PIP V split"},
    {20, "1 Left + 2 H split"},
    {21, "1 Right + 2 H split"},
    {22, "1 Top + 2 V split"},
    {23, "1 Bottom + 2 V split"},
    {24, "3 H PIP"},
    {25, "3 Diag. PIP"},
}};

TForm_Preset::TForm_Preset(DeviceSession &session, QWidget *parent)
    : QWidget(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fBuffers([this](int var, int slot, int layer, int value) { write(var, slot, layer, value); })
{
    setObjectName(QStringLiteral("Form_Preset"));
    setWindowTitle(QStringLiteral("Preset"));
    setFixedSize(DesignWidth, DesignHeight);
    fBindings = new TPageBindings(session, this);

    CadreLayer1 = new tCadreLayer_Orvia(this);
    CadreLayer1->setObjectName(QStringLiteral("CadreLayer1"));
    CadreLayer1->setGeometry(0, 0, tCadreLayer_Orvia::DesignWidth, tCadreLayer_Orvia::DesignHeight);
    connect(CadreLayer1, &tCadreLayer_Orvia::ONNotifyPE_POS_HEvent, this, &TForm_Preset::ONNotifyPE_POS_HEvent);
    connect(CadreLayer1, &tCadreLayer_Orvia::ONNotifyPE_POS_VEvent, this, &TForm_Preset::ONNotifyPE_POS_VEvent);
    connect(CadreLayer1, &tCadreLayer_Orvia::ONNotifyPE_SIZE_HEvent, this, &TForm_Preset::ONNotifyPE_SIZE_HEvent);
    connect(CadreLayer1, &tCadreLayer_Orvia::ONNotifyPE_SIZE_VEvent, this, &TForm_Preset::ONNotifyPE_SIZE_VEvent);
    connect(CadreLayer1, &tCadreLayer_Orvia::OnDIMLAYERMouseDown, this, &TForm_Preset::OnDIMLAYERMouseDown);

    fTimeBuffer = new QTimer(this);
    fTimeBuffer->setInterval(CanvasBuffers::TickInterval);
    connect(fTimeBuffer, &QTimer::timeout, this, &TForm_Preset::OnTimeBufferEvent);

    buildButtonRows();
    buildPresetPage();
    buildLayerPage();

    // The window follows its own preset: the layer shown, the layers that have a source,
    // and the echoes its buffered drags wait for. Reports of the other slots do not concern
    // it, and a device's dump holds eleven slots.
    connect(&session, &DeviceSession::elementReported, this,
            [this](int var, const TVarArrayGetIndex &indexes, quint16) {
                const int slot = indexes.size() == 2 ? indexes[0] : -1;
                if (slot >= 0
                    && (var == Var::PE_POS_H || var == Var::PE_POS_V || var == Var::PE_SIZE_H || var == Var::PE_SIZE_V))
                    reported(var, slot, indexes[1]);
                presetReport(var, slot, slot >= 0 ? indexes[1] : -1);
            });
    connect(&session, &DeviceSession::variableRefreshed, this, [this](int var) { presetReport(var, -1, -1); });

    GestionEnabledForm_Preset();
}

TForm_Preset::~TForm_Preset() = default;

// A report of var, of the preset slot given (-1: a variable without slots, or a replay
// that may have touched any of them).
void TForm_Preset::presetReport(int var, int slot, int layer)
{
    if (slot >= 0 && slot != FDIM_PRESET)
        return;
    const bool rows = layer < 0 || layer == FDIM_LAYER;
    switch (var) {
    case Var::PE_INPUTNUM:
        if (FReadInfoStatusConnection != TOrviaVariables::_RemoteControlSoftware_LoadFinish)
            break;
        GestionActiveItemInBoxLayer();
        GestionEnabledButtonInterfacePreset();
        GestionGestionSlideString();
        GestionComposantCadrageLayer();
        break;
    case Var::PE_SIZE_H:
    case Var::PE_SIZE_V:
        RefreshFctDIMPRESETDIMLAYER(rows);
        RefreshLayerPosSizeMinMax();
        break;
    case Var::PE_POS_H:
    case Var::PE_POS_V:
    case Var::PE_CROP_WIN_POS_H:
    case Var::PE_CROP_WIN_POS_V:
    case Var::PE_CROP_WIN_SIZE_H:
    case Var::PE_CROP_WIN_SIZE_V:
    case Var::PE_ALPHA:
    case Var::PE_FLIP:
        RefreshFctDIMPRESETDIMLAYER(rows);
        break;
    case Var::OUTIL_H:
    case Var::OUTIL_V:
    case Var::OSCREEN_UTIL_H:
    case Var::OSCREEN_UTIL_V:
    case Var::PSTATUS_WIDTH:
    case Var::PSTATUS_HEIGHT:
        // The sizes shown and the canvas's rectangles scale against these.
        RefreshFctDIMPRESETDIMLAYER();
        break;
    default:
        break;
    }
}

// ---- construction

void TForm_Preset::buildButtonRows()
{
    auto *sources = new QButtonGroup(this);
    sources->setExclusive(false);
    for (int tag = 0; tag <= 14; ++tag) {
        auto *b = new QToolButton(this);
        b->setObjectName(tag == 0 ? QStringLiteral("SpeedButton_Black") : QStringLiteral("SpeedButton_Input%1").arg(tag));
        b->setText(tag == 0 ? QStringLiteral("Bk") : QString::number(tag));
        b->setToolTip(tag == 0 ? QStringLiteral("Black") : Labels::Tab_Source.labels[tag]);
        b->setAccessibleName(b->toolTip());
        b->setCheckable(true);
        b->setProperty("Tag", tag);
        // Black comes last on the row, after the fourteen inputs.
        const int place = tag == 0 ? 14 : tag - 1;
        b->setGeometry(1 + place * 29, SourceRowTop, 28, 30);
        sources->addButton(b, tag);
        fSourceButtons[std::size_t(tag)] = b;
    }
    SpeedButton_Black = fSourceButtons[0];
    connect(sources, &QButtonGroup::idClicked, this, &TForm_Preset::SpeedButton_InputClick);

    auto *layers = new QButtonGroup(this);
    layers->setExclusive(false);
    for (std::size_t i = 0; i < LayerButtonTags.size(); ++i) {
        const int tag = LayerButtonTags[i];
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(LayerButtonNames[i]));
        b->setText(QLatin1String(LayerButtonCaptions[i]));
        b->setToolTip(Labels::Tab_LayerName.labels[tag]);
        b->setCheckable(true);
        b->setProperty("Tag", tag);
        b->setGeometry(1 + int(i) * 48, LayerRowTop, 46, 28);
        layers->addButton(b, tag);
        fLayerButtons[std::size_t(tag)] = b;
    }
    // Only the four-window mode has a fourth window.
    fLayerButtons[5]->setVisible(false);
    connect(layers, &QButtonGroup::idClicked, this, &TForm_Preset::SpeedButton_LayerClick);
    SpeedButton_Freeze_InputActif = new QToolButton(this);
    SpeedButton_Freeze_InputActif->setObjectName(QStringLiteral("SpeedButton_Freeze_InputActif"));
    SpeedButton_Freeze_InputActif->setText(QStringLiteral("Freeze all"));
    SpeedButton_Freeze_InputActif->setGeometry(DesignWidth - 90, LayerRowTop, 88, 28);

    // "Preset" and "Layer" sit behind a plain two-button strip.
    for (int page = 0; page < 2; ++page) {
        auto *b = new QToolButton(this);
        b->setObjectName(page == 0 ? QStringLiteral("GestionSlide1_Preset") : QStringLiteral("GestionSlide1_Layer"));
        b->setText(page == 0 ? QStringLiteral("Preset") : QStringLiteral("Layer"));
        b->setCheckable(true);
        b->setGeometry(1, PagesTop + page * 60, 95, 58);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, [this, page] { OpenPage(page); });
        fStrip[std::size_t(page)] = b;
    }
    PageControl_Preset_Layer = new QStackedWidget(this);
    PageControl_Preset_Layer->setObjectName(QStringLiteral("PageControl_Preset_Layer"));
    PageControl_Preset_Layer->setGeometry(98, PagesTop, DesignWidth - 98, DesignHeight - PagesTop);
}

// A page of the strip, filled by a tab control of its own.
QWidget *TForm_Preset::tabbedSheet(const QString &name, const QString &tabsName, QTabWidget *&tabs)
{
    auto *sheet = new QWidget;
    sheet->setObjectName(name);
    auto *outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(2, 2, 2, 2);
    tabs = new QTabWidget(sheet);
    tabs->setObjectName(tabsName);
    outer->addWidget(tabs);
    return sheet;
}

void TForm_Preset::buildPresetPage()
{
    TabSheet_Preset = tabbedSheet(QStringLiteral("TabSheet_Preset"), QStringLiteral("PageControlPreset"),
                                  PageControlPreset);

    // Layers Input: the layer grid, and the source of each layer.
    auto *inputs = new QWidget;
    inputs->setObjectName(QStringLiteral("TabSheet_LayersInput"));
    auto *grid = new QGridLayout(inputs);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setVerticalSpacing(2);
    StringGrid_Layer = new QTableWidget(8, 2, inputs);
    StringGrid_Layer->setObjectName(QStringLiteral("StringGrid_Layer"));
    StringGrid_Layer->horizontalHeader()->hide();
    StringGrid_Layer->verticalHeader()->hide();
    StringGrid_Layer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_Layer->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid_Layer->setMouseTracking(true);
    StringGrid_Layer->setFocusPolicy(Qt::NoFocus);
    StringGrid_Layer->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < 8; ++row) {
        StringGrid_Layer->setRowHeight(row, 23);
        StringGrid_Layer->setItem(row, 0, new QTableWidgetItem(Labels::Tab_LayerName.labels[row]));
        // Frame2 has no control in this window; Pip3 only in the four-window mode.
        StringGrid_Layer->setRowHidden(row, row == 1 || row == 5);
    }
    StringGrid_Layer->setColumnWidth(0, 130);
    StringGrid_Layer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid_Layer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid_Layer->setFixedHeight(7 * 23 + 2); // Pip3 shows in the four-window mode
    connect(StringGrid_Layer, &QTableWidget::cellClicked, this, [this](int row, int) { GridLayerClick(row); });
    connect(StringGrid_Layer, &QTableWidget::cellEntered, this, [this](int row, int) {
        // A layer with a source shows it can be picked.
        const bool pickable = mirror(Var::PE_INPUTNUM, FDIM_PRESET, row) != 0;
        StringGrid_Layer->setCursor(pickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        fHoverRow = pickable ? row : -1;
    });
    grid->addWidget(StringGrid_Layer, 0, 0, 1, 2);

    // Each row of the grid holds its layer's source.
    struct Combo
    {
        int layer;
        const char *name;
        const Labels::TLabelList *list;
    };
    const Combo combos[] = {
        {0, "SmartItems_LAYERLIVE_Frame1", &frameList()},   {2, "SmartItems_LAYERLIVE_Background", &Labels::Tab_Source},
        {3, "SmartItems_LAYERLIVE_Pip1", &Labels::Tab_Source}, {4, "SmartItems_LAYERLIVE_Pip2", &Labels::Tab_Source},
        {5, "SmartItems_LAYERLIVE_Pip3", &Labels::Tab_Source}, {6, "SmartItems_LAYERLIVE_Logo1", &logoList()},
        {7, "SmartItems_LAYERLIVE_Logo2", &logoList()},
    };
    for (const Combo &c : combos) {
        auto *items = new TSmartItems(inputs);
        items->setObjectName(QLatin1String(c.name));
        items->SetStyleType(_ComboBox);
        items->PutMenuArrayOfString(c.list->labels);
        const int layer = c.layer;
        const int row = fBindings->addRow({Var::PE_INPUTNUM, currentIndex([this] { return FDIM_PRESET; }) + fixedIndex({layer}),
                                           TPattern::ItemList, TTransform::Direct, c.list});
        // A choice is written, then the layer selected: the binding only shows.
        TItemListOptions options;
        options.sends = [](int) { return false; };
        new TItemListBinding(*fBindings, row, items, items, options);
        connect(items, &TSmartItems::OnSmartItemsClickChange, this,
                [this, layer, list = c.list](Qt::MouseButton, bool, int item, const QString &) {
                    if (item >= 0 && item < list->Count())
                        liveComboChosen(layer, Labels::ValueOfItem(*list, item));
                });
        fLiveCombos[std::size_t(layer)] = items;
        StringGrid_Layer->setCellWidget(layer, 1, items);
    }
    const int r = 1;
    // Pip3 exists only in the four-window mode.
    StringGrid_Layer->setRowHidden(5, true);
    SmartItems_Layer = new TSmartItems(inputs);
    SmartItems_Layer->setObjectName(QStringLiteral("SmartItems_Layer"));
    SmartItems_Layer->SetStyleType(_ComboBox);
    SmartItems_Layer->PutMenuArrayOfString(Labels::Tab_LayerName.labels.mid(0, LayerCount));
    SmartItems_Layer->setVisible(false);
    connect(SmartItems_Layer, &TSmartItems::OnSmartItemsClickChange, this,
            [this](Qt::MouseButton, bool, int item, const QString &) { SetDIMLayer(item); });
    BitBtn_Clear = new QToolButton(inputs);
    BitBtn_Clear->setObjectName(QStringLiteral("BitBtn_Clear"));
    BitBtn_Clear->setText(QStringLiteral("Clear"));
    BitBtn_Clear->setVisible(false);
    connect(BitBtn_Clear, &QToolButton::clicked, this, &TForm_Preset::BitBtn_ClearClick);
    grid->setRowStretch(r, 1);
    PageControlPreset->addTab(inputs, QStringLiteral("Layers Input"));

    // Layout: the device arranges the layers; the window learns the result from the reports.
    auto *layout = new QWidget;
    layout->setObjectName(QStringLiteral("TabSheet_Layout"));
    auto *buttons = new QGridLayout(layout);
    buttons->setSpacing(2);
    for (std::size_t i = 0; i < LayoutButtons.size(); ++i) {
        auto *b = new QToolButton(layout);
        b->setObjectName(QStringLiteral("SpeedButton_Layout%1").arg(LayoutButtons[i].value));
        b->setText(QLatin1String(LayoutButtons[i].caption));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const int value = LayoutButtons[i].value;
        connect(b, &QToolButton::clicked, this, [this, value] { LayoutButtonClick(value); });
        buttons->addWidget(b, int(i) / 2, int(i) % 2);
    }
    buttons->setRowStretch(int(LayoutButtons.size()) / 2, 1);
    PageControlPreset->addTab(layout, QStringLiteral("Layout"));
    PageControl_Preset_Layer->addWidget(TabSheet_Preset);
}

void TForm_Preset::buildLayerPage()
{
    TabSheet_Layer = tabbedSheet(QStringLiteral("TabSheet_Layer"), QStringLiteral("PageControlLayer"),
                                 PageControlLayer);

    auto page = [this](const QString &name, const QString &title) {
        auto *w = new QWidget;
        w->setObjectName(name);
        auto *g = new QGridLayout(w);
        g->setContentsMargins(4, 4, 4, 4);
        g->setVerticalSpacing(4);
        g->setColumnMinimumWidth(0, 64);
        g->setColumnStretch(1, 1);
        PageControlLayer->addTab(w, title);
        return std::pair{w, g};
    };
    auto [position, positionGrid] = page(QStringLiteral("TabSheet_PositionSize"), QStringLiteral("Position/Size"));
    auto [zoom, zoomGrid] = page(QStringLiteral("TabSheet_Zoom"), QStringLiteral("Zoom"));
    auto [alpha, alphaGrid] = page(QStringLiteral("TabSheet_Alpha"), QStringLiteral("Transparency"));
    TStyle style;
    style.fieldWidth = 64;
    style.scaleMax = [this](int var) { return scaleMaxOf(var); };
    // The controls of a page are children of that page; every row edits [DIM_PRESET][DIM_LAYER].
    const TIndexSource edited = presetLayer([this] { return FDIM_PRESET; }, [this] { return FDIM_LAYER; });
    build(*fBindings, std::span(LayerTable, 4), edited, QString(), position,
          {positionGrid, positionGrid, positionGrid}, style, fLayerPage);
    build(*fBindings, std::span(LayerTable + 4, 4), edited, QString(), zoom, {zoomGrid, zoomGrid, zoomGrid}, style,
          fLayerPage);
    build(*fBindings, std::span(LayerTable + 8, 1), edited, QString(), alpha, {alphaGrid, alphaGrid, alphaGrid}, style,
          fLayerPage);
    alphaGrid->setRowStretch(alphaGrid->rowCount(), 1);

    auto lockButton = [](QWidget *parent, const QString &name) {
        auto *b = new QToolButton(parent);
        b->setObjectName(name);
        b->setText(QStringLiteral("Aspect"));
        b->setToolTip(QStringLiteral("Keep the aspect ratio"));
        b->setCheckable(true);
        return b;
    };
    SpeedButton_PE_SIZE_ASP = lockButton(position, QStringLiteral("SpeedButton_PE_SIZE_ASP"));
    positionGrid->addWidget(SpeedButton_PE_SIZE_ASP, positionGrid->rowCount(), 0);
    connect(SpeedButton_PE_SIZE_ASP, &QToolButton::clicked, this, &TForm_Preset::SpeedButton_PE_SIZE_ASPClick);
    auto *templates = new QGridLayout;
    templates->setSpacing(2);
    for (std::size_t i = 0; i < LayerLimits::SizeTemplates.size(); ++i) {
        auto *b = new QToolButton(position);
        b->setObjectName(QStringLiteral("SpeedButton_SizeTemplate%1").arg(i + 1));
        b->setText(QLatin1String(LayerLimits::SizeTemplates[i].caption));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(b, &QToolButton::clicked, this, [this, i] { SizeTemplateClick(int(i)); });
        templates->addWidget(b, int(i) / 3, int(i) % 3);
    }
    positionGrid->addLayout(templates, positionGrid->rowCount(), 0, 1, 3);
    positionGrid->setRowStretch(positionGrid->rowCount(), 1);
    SpeedButton_PE_CROP_WIN_SIZE_ASP = lockButton(zoom, QStringLiteral("SpeedButton_PE_CROP_WIN_SIZE_ASP"));
    zoomGrid->addWidget(SpeedButton_PE_CROP_WIN_SIZE_ASP, zoomGrid->rowCount(), 0);
    connect(SpeedButton_PE_CROP_WIN_SIZE_ASP, &QToolButton::clicked, this,
            &TForm_Preset::SpeedButton_PE_CROP_WIN_SIZE_ASPClick);
    zoomGrid->setRowStretch(zoomGrid->rowCount(), 1);

    // A position or size set from its bar or field ends any drag still being sent for it.
    for (const char *name : {"PE_POS_H", "PE_POS_V", "PE_SIZE_H", "PE_SIZE_V"}) {
        const int var = fBindings->row(fLayerPage.row(name)).variable;
        auto discard = [this, var] { fBuffers.discard(var, FDIM_PRESET, FDIM_LAYER); };
        connect(fLayerPage.get<QScrollBar>("ScrollBar_", name), &QScrollBar::valueChanged, this, discard);
        connect(fLayerPage.get<TEditUpDown>("EditUpDown_", name), &TEditUpDown::OnUserChange, this, discard);
    }

    // A size or zoom the operator changes takes its locked partner with it.
    for (const char *name : {"PE_SIZE_H", "PE_SIZE_V", "PE_CROP_WIN_SIZE_H", "PE_CROP_WIN_SIZE_V"}) {
        const int var = fBindings->row(fLayerPage.row(name)).variable;
        auto follow = [this, var](int deviceValue) {
            const auto pair = LayerLimits::PairOf(var);
            if (!pair)
                return;
            const int ratio = fLocks.ratio(*pair, FDIM_LAYER);
            const LayerLimits::LockedChange change = fLimits.ApplyAspectLock(var, deviceValue, ratio);
            // The binding sent what the operator chose; the lock may hold it to another
            // value, which goes before its partner.
            if (change.followerVar >= 0 && change.value != deviceValue)
                writeDirect(var, FDIM_PRESET, FDIM_LAYER, int(change.value));
            if (change.followerVar >= 0 && change.follower >= 0 && change.follower <= 65535)
                writeDirect(change.followerVar, FDIM_PRESET, FDIM_LAYER, int(change.follower));
        };
        auto *bar = fLayerPage.get<QScrollBar>("ScrollBar_", name);
        auto *field = fLayerPage.get<TEditUpDown>("EditUpDown_", name);
        connect(bar, &QScrollBar::valueChanged, this, follow);
        // These fields are scaled: the value the field stands for, in device units.
        connect(field, &TEditUpDown::OnUserChange, this, [this, var, follow](int value, TUDBtnType) {
            follow(fieldToDevice(TTransform::Scaled, value, 0, scaleMaxOf(var)));
        });
    }
    PageControl_Preset_Layer->addWidget(TabSheet_Layer);
    OpenPage(0);
}

// ---- properties

void TForm_Preset::SetDIM_PRESET(int slot)
{
    FDIM_PRESET = slot;
    RefreshFctDIMPRESETDIMLAYER();
    fBindings->refreshRows();
}

void TForm_Preset::SetSWITCHER_MODE(int mode)
{
    FSWITCHER_MODE = mode;
    for (QToolButton *b : fSourceButtons)
        b->setChecked(false);
    // The fourth window exists only in the four-window mode.
    fLayerButtons[5]->setVisible(mode == 2);
    StringGrid_Layer->setRowHidden(5, mode != 2);
    GestionAffichageFctDEV();
    GestionGestionSlideString();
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
    FIN_USED[std::size_t(input)] = used;
    if (!DeviceModel::ReturnDevValid(fDriver.GetVar(Var::DEV)))
        return;
    // An input not in use is not offered to the live layers.
    for (int layer : {2, 3, 4, 5})
        fLiveCombos[std::size_t(layer)]->SetItemEnabled(input + 1, used);
}

QAbstractButton *TForm_Preset::sourceButton(int tag) const
{
    return tag >= 0 && tag < int(fSourceButtons.size()) ? fSourceButtons[std::size_t(tag)] : nullptr;
}

QAbstractButton *TForm_Preset::layerButton(int tag) const
{
    return tag >= 0 && tag < int(fLayerButtons.size()) ? fLayerButtons[std::size_t(tag)] : nullptr;
}

// ---- device access

quint16 TForm_Preset::mirror(int var, int slot, int layer)
{
    return fDriver.GetVarDim2(slot, layer, var);
}

void TForm_Preset::writeDirect(int var, int slot, int layer, int value)
{
    if (var == Var::PE_POS_H || var == Var::PE_POS_V || var == Var::PE_SIZE_H || var == Var::PE_SIZE_V)
        fBuffers.discard(var, slot, layer);
    write(var, slot, layer, value);
}

void TForm_Preset::write(int var, int slot, int layer, int value)
{
    // A value the device cannot hold is not written, rather than written as something else.
    if (value < 0 || value > 65535)
        return;
    fDriver.SetVarDim2(slot, layer, var, quint16(value));
}

int TForm_Preset::screenH() const
{
    return FSWITCHER_MODE == 3 ? const_cast<TComDriverOrvia &>(fDriver).GetVar(Var::OSCREEN_UTIL_H)
                               : const_cast<TComDriverOrvia &>(fDriver).GetVarDim1(FOUTPUT, Var::OUTIL_H);
}

int TForm_Preset::screenV() const
{
    return FSWITCHER_MODE == 3 ? const_cast<TComDriverOrvia &>(fDriver).GetVar(Var::OSCREEN_UTIL_V)
                               : const_cast<TComDriverOrvia &>(fDriver).GetVarDim1(FOUTPUT, Var::OUTIL_V);
}

// ---- pages

void TForm_Preset::OpenPage(int page)
{
    if (page == 1 && !fStrip[1]->isEnabled())
        page = 0;
    PageControl_Preset_Layer->setCurrentIndex(page);
    for (int p = 0; p < 2; ++p)
        fStrip[std::size_t(p)]->setChecked(p == page);
}

int TForm_Preset::OpenedPage() const
{
    return PageControl_Preset_Layer->currentIndex();
}

void TForm_Preset::GestionGestionSlideString()
{
    if (FSWITCHER_MODE == 1) {
        fStrip[1]->setText(QStringLiteral("Layer"));
        return;
    }
    const int source = mirror(Var::PE_INPUTNUM, FDIM_PRESET, FDIM_LAYER);
    fStrip[1]->setText(Labels::Tab_LayerName.labels.value(FDIM_LAYER) + QStringLiteral("\r\n[")
                       + Labels::Tab_Source.labels.value(source) + QLatin1Char(']'));
}

// ---- enabling

void TForm_Preset::SetPresetEnabled(bool cadrageEnabled, bool enabledPreset)
{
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
    for (QToolButton *b : fSourceButtons)
        b->setEnabled(on);
    for (QToolButton *b : fLayerButtons)
        if (b)
            b->setEnabled(on);
    for (QToolButton *b : fStrip)
        b->setEnabled(on && (b != fStrip[1] || fStrip[1]->property("offered").toBool() || FSWITCHER_MODE == 1));
    PageControlPreset->setEnabled(on);
    TabSheet_Layer->setEnabled(on);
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
    fprivate_Initialized = true;
    fLimits = LayerLimits();
    for (const TControl &c : LayerTable) {
        if (auto *bar = fLayerPage.get<QScrollBar>("ScrollBar_", c.name)) {
            const int min = OrviaDictionary[c.variable].Min;
            const int max = OrviaDictionary[c.variable].Max;
            const QSignalBlocker block(bar);
            bar->setRange(min, max);
            bar->setPageStep(LayerLimits::LargeChange(min, max));
        }
    }
    SetDIMLayer(2);
}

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
    fBindings->refreshRows();
    if (!FTurbo && fBuffers.waiting())
        startTimeBuffer();
}

// What the limits and the templates read of the mirror for the edited layer.
LayerLimits::Input TForm_Preset::layerInput()
{
    const MirrorRead read = [this](int var, int i, int j) {
        switch (fDriver.GetVarData(var).DimensionCount()) {
        case 0: return fDriver.GetVar(var);
        case 1: return fDriver.GetVarDim1(i, var);
        default: return fDriver.GetVarDim2(i, j, var);
        }
    };
    return LayerLimits::Input::fromMirror(read, FDIM_PRESET, FDIM_LAYER, FOUTPUT);
}

// The maximum a scaled field of the layer page stands for: sizes are shown against the
// largest size the layer may take on this screen, the others against their variable.
int TForm_Preset::scaleMaxOf(int var) const
{
    return var == Var::PE_SIZE_H   ? fLimits.FPE_SIZE_HMax
         : var == Var::PE_SIZE_V ? fLimits.FPE_SIZE_VMax
                                 : int(OrviaDictionary[var].Max);
}

void TForm_Preset::RefreshLayerPosSizeMinMax()
{
    if (!FEnabledPreset && !FCadrageEnabled)
        return;
    fLimits = LayerLimits::RefreshLayerPosSizeMinMax(layerInput(), fLimits);
    applyLimitsToControls();
}

void TForm_Preset::applyLimitsToControls()
{
    struct Range
    {
        const char *bar;
        int min, max;
    };
    const Range ranges[] = {
        {"ScrollBar_PE_POS_H", fLimits.FPE_POS_HMin, fLimits.FPE_POS_HMax},
        {"ScrollBar_PE_POS_V", fLimits.FPE_POS_VMin, fLimits.FPE_POS_VMax},
        {"ScrollBar_PE_SIZE_H", fLimits.FPE_SIZE_HMin, fLimits.FPE_SIZE_HMax},
        {"ScrollBar_PE_SIZE_V", fLimits.FPE_SIZE_VMin, fLimits.FPE_SIZE_VMax},
    };
    for (const Range &r : ranges)
        if (auto *bar = fLayerPage.get<QScrollBar>(r.bar)) {
            const QSignalBlocker block(bar);
            bar->setRange(r.min, std::max(r.min, r.max));
            bar->setPageStep(LayerLimits::LargeChange(r.min, r.max));
        }
    if (fLimits.FPE_Crop_StepSizeH > 0)
        fLayerPage.get<QScrollBar>("ScrollBar_PE_CROP_WIN_SIZE_H")->setSingleStep(fLimits.FPE_Crop_StepSizeH);
    if (fLimits.FPE_Crop_StepSizeV > 0)
        fLayerPage.get<QScrollBar>("ScrollBar_PE_CROP_WIN_SIZE_V")->setSingleStep(fLimits.FPE_Crop_StepSizeV);
    if (fLimits.FPE_Crop_StepPosH > 0)
        fLayerPage.get<QScrollBar>("ScrollBar_PE_CROP_WIN_POS_H")->setSingleStep(fLimits.FPE_Crop_StepPosH);
    if (fLimits.FPE_Crop_StepPosV > 0)
        fLayerPage.get<QScrollBar>("ScrollBar_PE_CROP_WIN_POS_V")->setSingleStep(fLimits.FPE_Crop_StepPosV);
    const struct
    {
        const char *field;
        std::optional<LayerLimits::EditRange> range;
    } edits[] = {
        {"EditUpDown_PE_POS_H", fLimits.positionEditRange(Qt::Horizontal)},
        {"EditUpDown_PE_POS_V", fLimits.positionEditRange(Qt::Vertical)},
        {"EditUpDown_PE_SIZE_H", fLimits.sizeEditRange(Qt::Horizontal)},
        {"EditUpDown_PE_SIZE_V", fLimits.sizeEditRange(Qt::Vertical)},
    };
    for (const auto &e : edits) {
        auto *field = fLayerPage.get<TEditUpDown>(e.field);
        if (!field || !e.range)
            continue;
        const QSignalBlocker block(field);
        field->SetMin(e.range->Min);
        field->SetMax(e.range->Max);
        field->SetAffichageMin(e.range->AffichageMin);
        field->SetAffichageMax(e.range->AffichageMax);
    }
}

void TForm_Preset::GestionComposantCadrageLayer()
{
    if (FReadInfoStatusConnection != TOrviaVariables::_RemoteControlSoftware_LoadFinish)
        return;
    const int w = screenH();
    const int h = screenV();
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
        if (layer >= 2 && layer <= 5) {
            width = mirror(Var::PE_SIZE_H, FDIM_PRESET, layer);
            height = mirror(Var::PE_SIZE_V, FDIM_PRESET, layer);
        } else {
            const int picture = LayerLimits::PictureNumber(layer, mirror(Var::PE_INPUTNUM, FDIM_PRESET, layer));
            width = fDriver.GetVarDim1(picture, Var::PSTATUS_WIDTH);
            height = fDriver.GetVarDim1(picture, Var::PSTATUS_HEIGHT);
        }
        CadreLayer1->SetPE_POS_HMin(layer, 32768 - width);
        CadreLayer1->SetPE_POS_VMin(layer, 32768 - height);
        CadreLayer1->SetPE_POS_HMax(layer, 32768 + w);
        CadreLayer1->SetPE_POS_VMax(layer, 32768 + h);
        CadreLayer1->SetPE_SIZE_HMin(layer, 0);
        CadreLayer1->SetPE_SIZE_VMin(layer, 0);
        CadreLayer1->SetPE_SIZE_HMax(layer, w);
        CadreLayer1->SetPE_SIZE_VMax(layer, h);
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
    fStrip[1]->setProperty("offered", offered);
    fStrip[1]->setEnabled(offered && FEnabledPreset);
    if (!offered && OpenedPage() == 1)
        OpenPage(0);
    GestionGestionSlideString();
}

void TForm_Preset::GestionEnabledButtonInterfacePreset()
{
    const int dev = fDriver.GetVar(Var::DEV);
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    // Sources of the live layers: the inputs the model has.
    const bool live = FDIM_LAYER >= 2 && FDIM_LAYER <= 5;
    for (int tag = 1; tag <= 14; ++tag)
        fSourceButtons[std::size_t(tag)]->setVisible(live && DeviceModel::Capability(DeviceModel::Cap::AnalogInput1 + tag - 1, dev) != 0);
    GestionDownButtons();
}

void TForm_Preset::GestionAffichageFctDEV()
{
    const int dev = fDriver.GetVar(Var::DEV);
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    fLayerButtons[3]->setVisible(DeviceModel::Capability(DeviceModel::Cap::LayerPip1, dev) != 0);
    fLayerButtons[4]->setVisible(DeviceModel::Capability(DeviceModel::Cap::LayerPip2, dev) != 0);
    GestionEnabledButtonInterfacePreset();
}

void TForm_Preset::GestionDownButtons()
{
    int down = FDIM_LAYER;
    if (FSWITCHER_MODE == 1)
        down = (FDIM_LAYER == 2 || FDIM_LAYER == 3) ? 2 : (FDIM_LAYER == 4 || FDIM_LAYER == 5) ? 3 : (FDIM_LAYER == 6 || FDIM_LAYER == 7) ? 6 : 0;
    for (int tag : LayerButtonTags)
        fLayerButtons[std::size_t(tag)]->setChecked(tag == down);
    const int source = mirror(Var::PE_INPUTNUM, FDIM_PRESET, FDIM_LAYER);
    for (int tag = 0; tag <= 14; ++tag)
        fSourceButtons[std::size_t(tag)]->setChecked(tag == source);
}

// ---- layer selection

void TForm_Preset::SetDIMLayer(int layer)
{
    if (layer < 0 || layer >= LayerCount)
        return;
    FDIM_LAYER = layer;
    {
        const QSignalBlocker block(SmartItems_Layer);
        SmartItems_Layer->SetItemIndex(layer);
    }
    if (layer >= 2 && layer <= 5 && mirror(Var::PE_INPUTNUM, 1, layer) != 0 && JusteMe && JusteMe() == 1) {
        if (MarkSelected)
            MarkSelected(FDIM_PRESET);
        if (GestionPreSendIndexSmartItems_INPUTPLUG)
            GestionPreSendIndexSmartItems_INPUTPLUG(layer, FDIM_PRESET);
    }
    GestionGestionSlideString();
    RefreshFctDIMPRESETDIMLAYER();
    fBindings->refreshRows();
    GestionEnabledButtonInterfacePreset();
    GestionDownButtons();
    SpeedButton_PE_SIZE_ASP->setChecked(fLocks.isDown(LayerLimits::LockPair::Size, layer));
    SpeedButton_PE_CROP_WIN_SIZE_ASP->setChecked(fLocks.isDown(LayerLimits::LockPair::Zoom, layer));
}

void TForm_Preset::writePreviewedLayer()
{
    if (WritePreviewedLayer)
        WritePreviewedLayer(FDIM_LAYER);
    else if (fDriver.GetVar(Var::PREVIEWED_LAYER) != FDIM_LAYER)
        fDriver.SetVar(Var::PREVIEWED_LAYER, quint16(FDIM_LAYER));
}

void TForm_Preset::SpeedButton_LayerClick(int tag)
{
    SetDIMLayer(tag);
    writePreviewedLayer();
}

void TForm_Preset::OnDIMLAYERMouseDown()
{
    SetDIMLayer(CadreLayer1->DIM_LAYER());
    writePreviewedLayer();
}

void TForm_Preset::GridLayerClick(int layer)
{
    if (layer < 0 || layer >= LayerCount || mirror(Var::PE_INPUTNUM, FDIM_PRESET, layer) == 0)
        return;
    SetDIMLayer(layer);
    if (FDIM_PRESET == 1)
        writePreviewedLayer();
    OpenPage(1);
}

// ---- sources

void TForm_Preset::SpeedButton_InputClick(int tag)
{
    if (FDIM_LAYER >= 2 && FDIM_LAYER <= 5 && MarkSelected)
        MarkSelected(-1); // JusteMe := 1
    write(Var::PE_INPUTNUM, FDIM_PRESET, FDIM_LAYER, tag);
    // The button shows the device's answer, not the click.
    if (tag != 0)
        fSourceButtons[std::size_t(tag)]->setChecked(false);
    else
        SpeedButton_Black->setChecked(true);
    if (GestionPreSendIndexSmartItems_INPUTPLUG)
        GestionPreSendIndexSmartItems_INPUTPLUG(FDIM_LAYER, FDIM_PRESET);
}

void TForm_Preset::liveComboChosen(int layer, int value)
{
    // In the matrix mode the background combo writes whichever of the two backgrounds is
    // selected.
    if (layer == 2 && FSWITCHER_MODE == 1 && (FDIM_LAYER == 2 || FDIM_LAYER == 3))
        layer = FDIM_LAYER;
    write(Var::PE_INPUTNUM, FDIM_PRESET, layer, value);
    SetDIMLayer(layer);
    if (FDIM_PRESET == 1)
        writePreviewedLayer();
}

void TForm_Preset::BitBtn_ClearClick()
{
    // The background last, so the screen never goes black under layers still shown.
    for (int layer : {0, 1, 3, 4, 5, 6, 7, 2})
        write(Var::PE_INPUTNUM, FDIM_PRESET, layer, 0);
}

void TForm_Preset::LayoutButtonClick(int value)
{
    fDriver.SetVar(Var::SET_QUAD_LAYOUT, quint16(value));
}

void TForm_Preset::SizeTemplateClick(int index)
{
    if (index < 0 || index >= int(LayerLimits::SizeTemplates.size()))
        return;
    ResizePipCentered(LayerLimits::SizeTemplates[std::size_t(index)].factor);
}

void TForm_Preset::ResizePipCentered(double factor)
{
    for (const LayerLimits::Write &w : LayerLimits::ResizePipCentered(factor, layerInput()))
        writeDirect(w.var, w.preset, w.layer, w.value);
}

void TForm_Preset::SpeedButton_PE_SIZE_ASPClick()
{
    const bool down = SpeedButton_PE_SIZE_ASP->isChecked()
                      && fLocks.press(LayerLimits::LockPair::Size, FDIM_LAYER, mirror(Var::PE_SIZE_H, FDIM_PRESET, FDIM_LAYER),
                                      mirror(Var::PE_SIZE_V, FDIM_PRESET, FDIM_LAYER));
    if (!down)
        fLocks.release(LayerLimits::LockPair::Size, FDIM_LAYER);
    SpeedButton_PE_SIZE_ASP->setChecked(down);
}

void TForm_Preset::SpeedButton_PE_CROP_WIN_SIZE_ASPClick()
{
    const bool down = SpeedButton_PE_CROP_WIN_SIZE_ASP->isChecked()
                      && fLocks.press(LayerLimits::LockPair::Zoom, FDIM_LAYER,
                                      mirror(Var::PE_CROP_WIN_SIZE_H, FDIM_PRESET, FDIM_LAYER),
                                      mirror(Var::PE_CROP_WIN_SIZE_V, FDIM_PRESET, FDIM_LAYER));
    if (!down)
        fLocks.release(LayerLimits::LockPair::Zoom, FDIM_LAYER);
    SpeedButton_PE_CROP_WIN_SIZE_ASP->setChecked(down);
}

// ---- canvas drags

void TForm_Preset::canvasMove(int var, int value, int layer)
{
    if (layer < 0 || layer >= LayerCount)
        return;
    const int v = fLimits.limitCanvasPosition(var, value);
    const auto pair = LayerLimits::PairOf(var);
    const LayerLimits::LockedChange change =
        pair ? fLimits.ApplyAspectLock(var, v, fLocks.ratio(*pair, layer)) : LayerLimits::LockedChange{var, v};
    if (FTurbo) {
        for (const LayerLimits::Write &w : change.writes(FDIM_PRESET, FDIM_LAYER))
            writeDirect(w.var, w.preset, w.layer, w.value);
        return;
    }
    if (FDIM_PRESET < 0 || FDIM_PRESET >= BufferSlots || change.value < 0 || change.value > 65535)
        return;
    fBuffers.move(var, FDIM_PRESET, layer, int(change.value));
    if (change.followerVar >= 0 && change.follower >= 0 && change.follower <= 65535
        && change.follower != fBuffers.newest(change.followerVar, FDIM_PRESET, layer))
        fBuffers.move(change.followerVar, FDIM_PRESET, layer, int(change.follower));
    if (fBuffers.waiting())
        startTimeBuffer();
}

// Left running when it runs: restarting it at every mouse move would hold the next
// value back for as long as the drag lasts.
void TForm_Preset::startTimeBuffer()
{
    if (!fTimeBuffer->isActive())
        fTimeBuffer->start();
}

void TForm_Preset::reported(int var, int slot, int layer)
{
    fBuffers.reported(var, slot, layer, 0);
    if (fBuffers.waiting())
        startTimeBuffer();
}

void TForm_Preset::OnTimeBufferEvent()
{
    fBuffers.tick();
    if (!fBuffers.waiting())
        fTimeBuffer->stop();
}

void TForm_Preset::clearBuffers()
{
    fBuffers.clear();
    fTimeBuffer->stop();
    fBindings->ClearAll();
}
