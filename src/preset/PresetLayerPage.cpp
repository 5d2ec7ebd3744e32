/*
 * Builds the tabbed page that edits one layer of one preset, and keeps what it shows in step with
 * the layer, the mode and the model. The constructor turns the control tables into bound rows held
 * in fLayerPage, and the later methods find those widgets again by name, so the rows must be built
 * before anything else runs. The preset and layer are asked from fContext at each use, which lets
 * one set of widgets serve whichever layer is selected. Values come from the driver through
 * mirror(), while drags, limits and aspect locks are the canvas's business. Show and hide
 * decisions are taken by PresetButtonRows and LayerAttributes and only applied here.
 */
#include "PresetLayerPage.h"

#include "BindingWidgets.h"
#include "CanvasController.h"
#include "DeviceModel.h"
#include "EditUpDown.h"
#include "LayerAttributes.h"
#include "PresetButtonBar.h"
#include "PresetButtonRows.h"
#include "SmartItems.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Binding;
using namespace PageTable;
namespace Rows = PresetButtonRows;

namespace {

// Areas for the rows of LayerTable. The build() calls over that table pass three grids, one per
// value here, and all three are the same grid because each call fills a single page.
enum { PositionArea, ZoomArea, AlphaArea };

// The selected layer's geometry; the index is [DIM_PRESET][DIM_LAYER].
const TControl LayerTable[] = {
    {.name = "PE_POS_H", .caption = "Position H", .area = PositionArea, .place = pSlider, .variable = Var::PE_POS_H,
     .kind = kSlider, .transform = TTransform::Centred, .shownMin = -32768, .shownMax = 32767, .suffix = "px"},
    {.name = "PE_POS_V", .caption = "Position V", .area = PositionArea, .place = pSlider, .variable = Var::PE_POS_V,
     .kind = kSlider, .transform = TTransform::Centred, .shownMin = -32768, .shownMax = 32767, .suffix = "px"},
    {.name = "PE_SIZE_H", .caption = "Size H", .area = PositionArea, .place = pSlider, .variable = Var::PE_SIZE_H,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 32767, .suffix = "px"},
    {.name = "PE_SIZE_V", .caption = "Size V", .area = PositionArea, .place = pSlider, .variable = Var::PE_SIZE_V,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 32767, .suffix = "px"},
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
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 100, .suffix = "%"},
};

// The selected layer's border; the index is [DIM_PRESET][DIM_LAYER].
const TControl BorderTable[] = {
    {.name = "SmartItems_BORDERSTYLE", .caption = "Style", .variable = Var::PE_BORDER_STYLE, .kind = kCombo,
     .list = &Labels::Tab_BorderStyle},
    {.name = "PE_BORDER_COLOR", .caption = "Color", .place = pSlider, .variable = Var::PE_BORDER_COLOR,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 544},
    {.name = "PE_BORDER_ALPHA", .caption = "Opacity", .place = pSlider, .variable = Var::PE_BORDER_ALPHA,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 100, .suffix = "%"},
    {.name = "PE_BORDER_SIZE_H", .caption = "Size H", .place = pSlider, .variable = Var::PE_BORDER_SIZE_H,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 127},
    {.name = "PE_BORDER_SIZE_V", .caption = "Size V", .place = pSlider, .variable = Var::PE_BORDER_SIZE_V,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 127},
    {.name = "SmartItems_PE_BORDER_SHADOW_POS", .caption = "Shadow", .captionName = "Label_PE_BORDER_SHADOW_POS",
     .variable = Var::PE_BORDER_SHADOW_POS, .kind = kCombo, .list = &Labels::Tab_ShadowPos},
};

// The selected layer's transitions in and out.
const TControl TransitionTable[] = {
    {.name = "SmartItems_PE_OPENING_TRANSITION", .caption = "In", .variable = Var::PE_OPENING_TRANSITION,
     .kind = kCombo, .list = &Labels::Tab_Transition},
    {.name = "SmartItems_PE_OPENING_TRANSITION_WAY", .caption = "Way", .captionName = "Label_PE_OPENING_TRANSITION_WAY",
     .variable = Var::PE_OPENING_TRANSITION_WAY, .kind = kCombo, .list = &Labels::Tab_OpeningWay},
    {.name = "PE_OPENING_DURATION", .caption = "Duration", .place = pSlider, .variable = Var::PE_OPENING_DURATION,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 25.5, .rounding = _Float, .suffix = "s"},
    {.name = "SmartItems_PE_CLOSING_TRANSITION", .caption = "Out", .variable = Var::PE_CLOSING_TRANSITION,
     .kind = kCombo, .list = &Labels::Tab_Transition},
    {.name = "SmartItems_PE_CLOSING_TRANSITION_WAY", .caption = "Way", .captionName = "Label_PE_CLOSING_TRANSITION_WAY",
     .variable = Var::PE_CLOSING_TRANSITION_WAY, .kind = kCombo, .list = &Labels::Tab_ClosingWay},
    {.name = "PE_CLOSING_DURATION", .caption = "Duration", .place = pSlider, .variable = Var::PE_CLOSING_DURATION,
     .kind = kSlider, .transform = TTransform::Scaled, .shownMin = 0, .shownMax = 25.5, .rounding = _Float, .suffix = "s"},
};

// The mirror of the selected layer between the outputs; the index is [DIM_LAYER].
const TControl MatrixTable[] = {
    {.name = "SmartItems_MATRIX_MIRROR", .caption = "Mirror", .variable = Var::MATRIX_MIRROR, .kind = kCombo,
     .list = &Labels::Tab_MATRIX_MIRROR},
};

// The button belongs to parent but is not laid out: the caller adds it to a grid. Nothing is
// connected here either; lockClicked() handles a press and showLocks() restores the state for a
// layer.
QToolButton *lockButton(QWidget *parent, const QString &name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("Aspect"));
    b->setToolTip(QStringLiteral("Keep the aspect ratio"));
    b->setCheckable(true);
    b->setStyleSheet(downStateStyle());
    return b;
}

} // namespace

// The order of the steps matters: pages, then rows, then the lookups and connections that ask
// fLayerPage for widgets by name. A row renamed in a table must be renamed in these lookups too,
// since they are plain strings the compiler cannot check.
PresetLayerPage::PresetLayerPage(TPageBindings &bindings, CanvasController &canvas, Context context, QObject *parent)
    : QObject(parent)
    , fBindings(bindings)
    , fCanvas(canvas)
    , fContext(std::move(context))
{
    // Made without a parent, so it is not a child of this object; the widget it is later placed in
    // becomes its owner.
    TabSheet_Layer = new QWidget;
    TabSheet_Layer->setObjectName(QStringLiteral("TabSheet_Layer"));
    auto *outer = new QVBoxLayout(TabSheet_Layer);
    outer->setContentsMargins(2, 2, 2, 2);
    PageControl_Layer = new QTabWidget(TabSheet_Layer);
    PageControl_Layer->setObjectName(QStringLiteral("PageControl_Layer"));
    // Six tabs in the window's narrow page: compact ones, all in sight, none behind the
    // scroll arrows where an operator never finds it.
    PageControl_Layer->setUsesScrollButtons(false);
    // Tabs keep the width of their text instead of stretching to fill the bar.
    PageControl_Layer->tabBar()->setExpanding(false);
    PageControl_Layer->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 2px; margin: 0px; font-size: 8pt; }"));
    outer->addWidget(PageControl_Layer);

    // addTab() appends, so the order of the calls below fixes the tab indexes.
    // GestionAffichageTabSheet() uses a Rows::LayerPage value directly as a tab index:
    // pgSizeTemplates is 7 and must stay the eighth call. Column 0 keeps room for captions and
    // column 1 takes the spare width.
    auto page = [this](const QString &name, const QString &title) {
        auto *w = new QWidget;
        w->setObjectName(name);
        auto *g = new QGridLayout(w);
        g->setContentsMargins(4, 4, 4, 4);
        g->setVerticalSpacing(4);
        g->setColumnMinimumWidth(0, 64);
        g->setColumnStretch(1, 1);
        PageControl_Layer->addTab(w, title);
        return std::pair{w, g};
    };
    // In the order of Rows::LayerPage.
    auto [position, positionGrid] = page(QStringLiteral("TabSheet_PositionSize"), QStringLiteral("Position/Size"));
    auto [zoom, zoomGrid] = page(QStringLiteral("TabSheet_Zoom"), QStringLiteral("Zoom"));
    auto [border, borderGrid] = page(QStringLiteral("TabSheet_Border"), QStringLiteral("Border"));
    auto [transition, transitionGrid] = page(QStringLiteral("TabSheet_Transition"), QStringLiteral("Transition"));
    auto [other, otherGrid] = page(QStringLiteral("TabSheet_Other"), QStringLiteral("Other"));
    auto [layerLayout, layerLayoutGrid] = page(QStringLiteral("TabSheet_Layer_Layout"), QStringLiteral("Layout"));
    auto [matrix, matrixGrid] = page(QStringLiteral("TabSheet_Matrix"), QStringLiteral("Matrix"));
    auto [templatesPage, templatesGrid] = page(QStringLiteral("TabSheet_SizeTemplates"), QStringLiteral("Size Templates"));
    TStyle style;
    style.fieldWidth = 64;
    // A callback instead of a number: the scale is asked from the canvas when it is needed, not
    // fixed at construction.
    style.scaleMax = [this](int var) { return fCanvas.scaleMaxOf(var); };
    // The controls of a page are children of that page; every row edits [DIM_PRESET][DIM_LAYER].
    const TIndexSource edited = presetLayer(fContext.preset, fContext.layer);
    // LayerTable is cut by position: rows 0 and 1 are the position, 2 and 3 the size, 4 to 7 the
    // zoom, 8 the alpha. A row inserted in the table shifts these slices, so the offsets and
    // counts in the four calls must change with it.
    build(fBindings, std::span(LayerTable, 2), edited, QString(), position, {positionGrid, positionGrid, positionGrid},
          style, fLayerPage);
    // The heading goes between the position and size rows, which is why the two are built by
    // separate calls. rowCount() is one past the last row used, so each widget added this way
    // lands below what is already there.
    auto *sizeLabel = new QLabel(QStringLiteral("Size"), position);
    sizeLabel->setObjectName(QStringLiteral("Label_size"));
    positionGrid->addWidget(sizeLabel, positionGrid->rowCount(), 0, 1, 3);
    build(fBindings, std::span(LayerTable + 2, 2), edited, QString(), position,
          {positionGrid, positionGrid, positionGrid}, style, fLayerPage);
    build(fBindings, std::span(LayerTable + 4, 4), edited, QString(), zoom, {zoomGrid, zoomGrid, zoomGrid}, style,
          fLayerPage);
    build(fBindings, std::span(LayerTable + 8, 1), edited, QString(), other, {otherGrid, otherGrid, otherGrid}, style,
          fLayerPage);

    SpeedButton_PE_SIZE_ASP = lockButton(position, QStringLiteral("SpeedButton_PE_SIZE_ASP"));
    positionGrid->addWidget(SpeedButton_PE_SIZE_ASP, positionGrid->rowCount(), 0);
    // Gathered so that GestionAffichageReglage() can hide the whole size block at once. It calls
    // each entry without a null test, so every name looked up here must exist on the page.
    fSizeControls = {sizeLabel, SpeedButton_PE_SIZE_ASP};
    for (const char *name : {"PE_SIZE_H", "PE_SIZE_V"})
        for (const char *prefix : {"ScrollBar_", "EditUpDown_"})
            fSizeControls << fLayerPage.get<QWidget>(prefix, name);
    // The captions are searched by object name under the position page, so this has to follow the
    // build() call that makes the size rows.
    for (const char *caption : {"Label_PE_SIZE_H", "Label_PE_SIZE_V"})
        fSizeControls << position->findChild<QWidget *>(QLatin1String(caption));
    SpeedButton_PE_CROP_WIN_SIZE_ASP = lockButton(zoom, QStringLiteral("SpeedButton_PE_CROP_WIN_SIZE_ASP"));
    zoomGrid->addWidget(SpeedButton_PE_CROP_WIN_SIZE_ASP, zoomGrid->rowCount(), 0);

    // Two buttons per row: the third template, i = 2, goes to row 1, column 0 and is named
    // SpeedButton_SizeTemplate3. The sizeTemplates list keeps the order of
    // LayerLimits::SizeTemplates, so a button's place in it is also its template's index.
    for (std::size_t i = 0; i < LayerLimits::SizeTemplates.size(); ++i) {
        auto *b = new QToolButton(templatesPage);
        b->setObjectName(QStringLiteral("SpeedButton_SizeTemplate%1").arg(i + 1));
        b->setText(QLatin1String(LayerLimits::SizeTemplates[i].caption));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        templatesGrid->addWidget(b, int(i) / 2, int(i) % 2);
        sizeTemplates << b;
    }

    // These tables name no area, so a single grid is enough for each.
    build(fBindings, std::span(BorderTable), edited, QString(), border, {borderGrid}, style, fLayerPage);
    build(fBindings, std::span(TransitionTable), edited, QString(), transition, {transitionGrid}, style, fLayerPage);
    // The mirror has one index, the layer, and no preset, unlike the rows above; hence a different
    // index source.
    build(fBindings, std::span(MatrixTable), currentIndex(fContext.layer), QString(), matrix, {matrixGrid}, style,
          fLayerPage);
    // A scaled field stands for 0..32767 whatever it shows: a press of its buttons or arrow
    // keys steps one shown unit, not one part in 32767 that the device would round away.
    for (const std::span<const TControl> table : {std::span<const TControl>(LayerTable), std::span<const TControl>(BorderTable),
                              std::span<const TControl>(TransitionTable)})
        for (const TControl &c : table)
            if (c.kind == kSlider && c.transform == TTransform::Scaled)
                fLayerPage.get<TEditUpDown>("EditUpDown_", c.name)->SetIncrementAuto(true);
    // A whole second is a long way for a transition: durations step a tenth.
    for (const char *name : {"PE_OPENING_DURATION", "PE_CLOSING_DURATION"})
        fLayerPage.get<TEditUpDown>("EditUpDown_", name)->SetShownStep(0.1);
    // Kept as members because their items are shown and hidden again on changes of model, and for
    // the transitions on changes of layer.
    SmartItems_BORDERSTYLE = fLayerPage.get<TSmartItems>("SmartItems_BORDERSTYLE");
    SmartItems_PE_OPENING_TRANSITION = fLayerPage.get<TSmartItems>("SmartItems_PE_OPENING_TRANSITION");
    SmartItems_PE_CLOSING_TRANSITION = fLayerPage.get<TSmartItems>("SmartItems_PE_CLOSING_TRANSITION");
    SpeedButton_PE_BORDER_SIZE = lockButton(border, QStringLiteral("SpeedButton_PE_BORDER_SIZE"));
    borderGrid->addWidget(SpeedButton_PE_BORDER_SIZE, borderGrid->rowCount(), 0);
    SpeedButton_PE_SMOOTH_MOVE = new QToolButton(transition);
    SpeedButton_PE_SMOOTH_MOVE->setObjectName(QStringLiteral("SpeedButton_PE_SMOOTH_MOVE"));
    SpeedButton_PE_SMOOTH_MOVE->setText(QStringLiteral("Smooth Move"));
    SpeedButton_PE_SMOOTH_MOVE->setCheckable(true);
    transitionGrid->addWidget(SpeedButton_PE_SMOOTH_MOVE, transitionGrid->rowCount(), 0, 1, 2);
    LMDCheckBox_PE_FLIPH = new QCheckBox(QStringLiteral("Flip H"), other);
    LMDCheckBox_PE_FLIPH->setObjectName(QStringLiteral("LMDCheckBox_PE_FLIPH"));
    LMDCheckBox_PE_FLIPV = new QCheckBox(QStringLiteral("Flip V"), other);
    LMDCheckBox_PE_FLIPV->setObjectName(QStringLiteral("LMDCheckBox_PE_FLIPV"));
    otherGrid->addWidget(LMDCheckBox_PE_FLIPH, otherGrid->rowCount(), 0, 1, 2);
    otherGrid->addWidget(LMDCheckBox_PE_FLIPV, otherGrid->rowCount(), 0, 1, 2);
    // No index is given, so a style report for another layer runs this too. That only repeats the
    // same answer, because the method reads the style of the edited layer and sends nothing to the
    // device.
    fBindings.addRule({Var::PE_BORDER_STYLE}, [this] { GestionAffichageFctPE_BORDER_STYLE(); });
    // Only the edited layer's transitions change what the way lists offer, and each run
    // asks the device for that layer's ways: a report of every layer (a reset, a loaded
    // configuration) must not send a query per report.
    fBindings.addRule({Var::PE_OPENING_TRANSITION, Var::PE_CLOSING_TRANSITION}, presetLayer(fContext.preset, fContext.layer),
                      [this] { GestionEnabledTransitionWay(); });

    // The layer's own layouts are never offered; the page is kept for its names.
    const char *const layerLayouts[] = {"Full",
                                        "Top Left Inside",
                                        "Top Left Outside",
                                        "Top Right Inside",
                                        "Top Right Outside",
                                        "Bottom Left Inside",
                                        "Bottom left Outside",
                                        "Bottom Right Inside",
                                        "Bottom Right Outside"};
    // Names and Tags count from 1 while the captions count from 0: i = 8, the last, is
    // SpeedButton_Layer_Layout9 with Tag 9, alone on row 4.
    for (int i = 0; i < 9; ++i) {
        auto *b = new QToolButton(layerLayout);
        b->setObjectName(QStringLiteral("SpeedButton_Layer_Layout%1").arg(i + 1));
        b->setText(QLatin1String(layerLayouts[i]));
        b->setProperty("Tag", i + 1);
        layerLayoutGrid->addWidget(b, i / 2, i % 2);
    }
    // The empty row after the last one takes the spare height, so the controls stay packed at the
    // top. It must come after every widget is added: a row appended later would land in the
    // stretched one.
    for (QGridLayout *g : {positionGrid, zoomGrid, borderGrid, transitionGrid, otherGrid, layerLayoutGrid, matrixGrid,
                           templatesGrid})
        g->setRowStretch(g->rowCount(), 1);

    // A position or size set from its bar or field ends any drag still being sent for it.
    for (const char *name : {"PE_POS_H", "PE_POS_V", "PE_SIZE_H", "PE_SIZE_V"}) {
        // The variable is read from the bound row, not repeated here, so the table stays the one
        // place that ties a name to a variable.
        const int var = fBindings.row(fLayerPage.row(name)).variable;
        auto discard = [this, var] { fCanvas.discard(var); };
        // valueChanged also fires when code moves the bar, not just the operator. Code that
        // changes a bar without meaning to end a drag has to block its signals, as
        // resetBarRanges() and applyLimits() do.
        connect(fLayerPage.get<QScrollBar>("ScrollBar_", name), &QScrollBar::valueChanged, this, discard);
        connect(fLayerPage.get<TEditUpDown>("EditUpDown_", name), &TEditUpDown::OnUserChange, this, discard);
    }

    // A size or zoom the operator changes takes its locked partner with it.
    for (const char *name :
         {"PE_SIZE_H", "PE_SIZE_V", "PE_CROP_WIN_SIZE_H", "PE_CROP_WIN_SIZE_V", "PE_BORDER_SIZE_H", "PE_BORDER_SIZE_V"}) {
        const int row = fLayerPage.row(name);
        const int var = fBindings.row(row).variable;
        // Takes device units. The bar's value is already in them and is passed straight on; the
        // field's value has to be converted first.
        auto follow = [this, var](int deviceValue) { fCanvas.followLock(var, deviceValue); };
        connect(fLayerPage.get<QScrollBar>("ScrollBar_", name), &QScrollBar::valueChanged, this, follow);
        // A typed size goes out as the lock holds it; the partner follows that value.
        fBindings.setOutgoing(row, [this, var](int deviceValue) { return fCanvas.boundByLock(var, deviceValue); });
        // These fields are scaled: the value the field stands for, in device units.
        connect(fLayerPage.get<TEditUpDown>("EditUpDown_", name), &TEditUpDown::OnUserChange, this,
                [this, var, follow](int value, TUDBtnType) {
                    // OnUserChange hands over the field's own value, before the bound that
                    // setOutgoing() applies to what is sent. The same bound is applied here after
                    // the conversion, or the partner would be worked out from a size that differs
                    // from the one sent.
                    follow(fCanvas.boundByLock(var, fieldToDevice(TTransform::Scaled, value, 0, fCanvas.scaleMaxOf(var))));
                });
    }
}

// Both indexes are taken from the context at the moment of the call, so the answer follows the
// selection. The result is unsigned 16 bits: a stored -1 would read as 65535, so a signed variable
// needs a cast at the caller.
quint16 PresetLayerPage::mirror(int var)
{
    return fBindings.driver().GetVarDim2(fContext.preset(), fContext.layer(), var);
}

// Gives the bars of the LayerTable rows the full range of the dictionary, undoing the narrower
// position and size ranges set by applyLimits(). Single steps and the ranges of the fields are
// left as they are.
void PresetLayerPage::resetBarRanges()
{
    for (const TControl &c : LayerTable) {
        if (auto *bar = fLayerPage.get<QScrollBar>("ScrollBar_", c.name)) {
            const int min = OrviaDictionary[c.variable].Min;
            const int max = OrviaDictionary[c.variable].Max;
            // Narrowing a range can move the bar's value, which would emit valueChanged.
            // Unblocked, that would discard a drag and drag the locked partner along, as if the
            // operator had moved the bar.
            const QSignalBlocker block(bar);
            bar->setRange(min, max);
            bar->setPageStep(LayerLimits::LargeChange(min, max));
        }
    }
}

// Fits the controls to the limits worked out for a layer. Position and size get new ranges on both
// bar and field; the zoom bars keep their range and only change their step.
void PresetLayerPage::applyLimits(const LayerLimits &limits)
{
    struct Range
    {
        const char *bar;
        int min, max;
    };
    const Range ranges[] = {
        {"ScrollBar_PE_POS_H", limits.FPE_POS_HMin, limits.FPE_POS_HMax},
        {"ScrollBar_PE_POS_V", limits.FPE_POS_VMin, limits.FPE_POS_VMax},
        {"ScrollBar_PE_SIZE_H", limits.FPE_SIZE_HMin, limits.FPE_SIZE_HMax},
        {"ScrollBar_PE_SIZE_V", limits.FPE_SIZE_VMin, limits.FPE_SIZE_VMax},
    };
    for (const Range &r : ranges)
        if (auto *bar = fLayerPage.get<QScrollBar>(r.bar)) {
            const QSignalBlocker block(bar);
            // A maximum below the minimum leaves a single allowed value: limits of 100 and 40 give
            // the range 100..100, and the bar cannot move.
            bar->setRange(r.min, std::max(r.min, r.max));
            bar->setPageStep(LayerLimits::LargeChange(r.min, r.max));
        }
    // A step of 0 or less means there is none to apply, and the bar keeps the one it has. Setting
    // 0 would leave its arrows without effect.
    if (limits.FPE_Crop_StepSizeH > 0)
        fLayerPage.get<QScrollBar>("ScrollBar_PE_CROP_WIN_SIZE_H")->setSingleStep(limits.FPE_Crop_StepSizeH);
    if (limits.FPE_Crop_StepSizeV > 0)
        fLayerPage.get<QScrollBar>("ScrollBar_PE_CROP_WIN_SIZE_V")->setSingleStep(limits.FPE_Crop_StepSizeV);
    if (limits.FPE_Crop_StepPosH > 0)
        fLayerPage.get<QScrollBar>("ScrollBar_PE_CROP_WIN_POS_H")->setSingleStep(limits.FPE_Crop_StepPosH);
    if (limits.FPE_Crop_StepPosV > 0)
        fLayerPage.get<QScrollBar>("ScrollBar_PE_CROP_WIN_POS_V")->setSingleStep(limits.FPE_Crop_StepPosV);
    const struct
    {
        const char *field;
        std::optional<LayerLimits::EditRange> range;
    } edits[] = {
        {"EditUpDown_PE_POS_H", limits.positionEditRange(Qt::Horizontal)},
        {"EditUpDown_PE_POS_V", limits.positionEditRange(Qt::Vertical)},
        {"EditUpDown_PE_SIZE_H", limits.sizeEditRange(Qt::Horizontal)},
        {"EditUpDown_PE_SIZE_V", limits.sizeEditRange(Qt::Vertical)},
    };
    // An empty range leaves that field's bounds untouched, independently of the other three.
    for (const auto &e : edits) {
        auto *field = fLayerPage.get<TEditUpDown>(e.field);
        if (!field || !e.range)
            continue;
        // The four bounds belong together, so signals stay blocked until the last is set and no
        // listener sees the field with a mix of old and new ones.
        const QSignalBlocker block(field);
        field->SetMin(e.range->Min);
        field->SetMax(e.range->Max);
        field->SetAffichageMin(e.range->AffichageMin);
        field->SetAffichageMax(e.range->AffichageMax);
    }
}

// The layer is a parameter here, not read from the context. setChecked() emits toggled but not
// clicked, so showing a lock does not count as pressing it.
void PresetLayerPage::showLocks(int layer)
{
    SpeedButton_PE_SIZE_ASP->setChecked(fCanvas.lockDown(LayerLimits::LockPair::Size, layer));
    SpeedButton_PE_CROP_WIN_SIZE_ASP->setChecked(fCanvas.lockDown(LayerLimits::LockPair::Zoom, layer));
    SpeedButton_PE_BORDER_SIZE->setChecked(fCanvas.lockDown(LayerLimits::LockPair::BorderSize, layer));
}

// Expects one of the three lock buttons: anything that is neither the size nor the zoom lock is
// taken for the border size lock.
void PresetLayerPage::lockClicked(QToolButton *button)
{
    const LayerLimits::LockPair pair = button == SpeedButton_PE_SIZE_ASP ? LayerLimits::LockPair::Size
                                     : button == SpeedButton_PE_CROP_WIN_SIZE_ASP ? LayerLimits::LockPair::Zoom
                                                                                  : LayerLimits::LockPair::BorderSize;
    // The click has already toggled the button, so isChecked() is the state the operator asks for.
    // The button then takes the state setLock() returns, which keeps it true to the canvas when
    // the answer differs from the request.
    button->setChecked(fCanvas.setLock(pair, button->isChecked()));
}

// A slider row of the layer page: its caption, bar and field.
void PresetLayerPage::setSliderRowVisible(const char *name, bool shown)
{
    // Run for every border style report: the row's widgets are looked up the first time only.
    auto it = fSliderRows.find(name);
    if (it == fSliderRows.end()) {
        // QPointer turns null when its widget is destroyed, so the test in the loop below covers
        // both a deleted widget and one that was never found. A miss is remembered as well: the
        // first call for a name must come after its row is built.
        std::vector<QPointer<QWidget>> row;
        for (const char *prefix : {"ScrollBar_", "EditUpDown_"})
            row.emplace_back(fLayerPage.get<QWidget>(prefix, name));
        // The name does not tell which page the row is on, so the caption is searched under the
        // whole layer tab.
        row.emplace_back(TabSheet_Layer->findChild<QWidget *>(QStringLiteral("Label_") + QLatin1String(name)));
        it = fSliderRows.emplace(name, std::move(row)).first;
    }
    for (QWidget *w : it->second)
        if (w)
            w->setVisible(shown);
}

// Shows only the settings the edited layer's border style uses. The values of the hidden rows are
// not changed. The shadow position is a list with no bar or field, so it is handled by widget name
// and not as a slider row.
void PresetLayerPage::GestionAffichageFctPE_BORDER_STYLE()
{
    const LayerAttributes::BorderLayout b = LayerAttributes::BorderLayoutOf(mirror(Var::PE_BORDER_STYLE));
    setSliderRowVisible("PE_BORDER_COLOR", b.colour);
    setSliderRowVisible("PE_BORDER_ALPHA", b.opacity);
    setSliderRowVisible("PE_BORDER_SIZE_H", b.size);
    setSliderRowVisible("PE_BORDER_SIZE_V", b.size);
    SpeedButton_PE_BORDER_SIZE->setVisible(b.size);
    fLayerPage.widget("SmartItems_PE_BORDER_SHADOW_POS")->setVisible(b.shadowPosition);
    fLayerPage.widget("Label_PE_BORDER_SHADOW_POS")->setVisible(b.shadowPosition);
}

// For each direction, the current transition decides which ways are listed, whether the list
// appears at all and whether a duration applies. It then asks the device for both ways of the
// edited layer.
void PresetLayerPage::GestionEnabledTransitionWay()
{
    struct Side
    {
        int transition;
        const char *list, *label, *duration;
        const Labels::TLabelList &labels;
        bool opening;
    };
    const Side sides[] = {
        {Var::PE_OPENING_TRANSITION, "SmartItems_PE_OPENING_TRANSITION_WAY", "Label_PE_OPENING_TRANSITION_WAY",
         "PE_OPENING_DURATION", Labels::Tab_OpeningWay, true},
        {Var::PE_CLOSING_TRANSITION, "SmartItems_PE_CLOSING_TRANSITION_WAY", "Label_PE_CLOSING_TRANSITION_WAY",
         "PE_CLOSING_DURATION", Labels::Tab_ClosingWay, false},
    };
    for (const Side &side : sides) {
        const LayerAttributes::TransitionWays t = LayerAttributes::TransitionWaysOf(mirror(side.transition), side.opening);
        auto *ways = fLayerPage.get<TSmartItems>(side.list);
        // Stops at the shorter of the label table and the list, so neither is read past its end.
        for (int w = 0; w < side.labels.Count() && w < ways->count(); ++w) {
            // Way 6 can have a wording of its own for some transitions. The text is written on
            // every run, or the special wording would remain after a change to a transition that
            // uses the standard label.
            ways->SetItemString(w, w == 6 && !t.way6.isEmpty() ? t.way6 : side.labels.labels[w]);
            ways->SetItemVisible(w, t.ways[std::size_t(w)]);
        }
        ways->setVisible(t.wayList);
        fLayerPage.widget(side.label)->setVisible(t.wayList);
        setSliderRowVisible(side.duration, t.duration);
    }
    // The ways are asked again once everything is known, but not while a configuration file
    // is being sent, whose own values are still arriving.
    const int preset = fContext.preset(), layer = fContext.layer();
    // A negative layer means there is nothing to ask for. The answers are reports of the way
    // variables, while the rule that runs this method listens to the transitions, so a query does
    // not set off another run.
    if (fContext.mayQueryWays() && layer >= 0) {
        fBindings.driver().QueryVar(Var::PE_OPENING_TRANSITION_WAY, {preset, layer});
        fBindings.driver().QueryVar(Var::PE_CLOSING_TRANSITION_WAY, {preset, layer});
    }
}

// Layer 3 is offered both items, layer 6 only item 2, and layer 0 neither. Items 0 and 1 are not
// touched.
void PresetLayerPage::GestionMATRIX_MIRROR()
{
    auto *items = fLayerPage.get<TSmartItems>("SmartItems_MATRIX_MIRROR");
    const int layer = fContext.layer();
    // "Position" moves a picture layer's copy, "Position and live" a live layer's.
    items->SetItemVisible(2, layer >= 2 && layer <= 7);
    items->SetItemVisible(3, layer >= 2 && layer <= 5);
}

void PresetLayerPage::GestionAffichageTabSheet(int dev)
{
    // Read before any tab is hidden, because hiding the current tab makes Qt select another one by
    // itself.
    const int active = PageControl_Layer->currentIndex();
    const auto shown = Rows::LayerPagesShown(fContext.layer(), fContext.mode(), dev);
    for (int page = 0; page < Rows::LayerPageCount; ++page)
        PageControl_Layer->setTabVisible(page, shown[std::size_t(page)]);
    // Goes to the first page shown when the active one has gone: if Zoom was active and is now
    // hidden while Position/Size is shown, the index becomes 0. With no page shown the index would
    // be 8, past the last tab, which the tab widget ignores.
    if (active >= 0 && !shown[std::size_t(active)]) {
        const auto first = std::find(shown.begin(), shown.end(), true);
        PageControl_Layer->setCurrentIndex(int(first - shown.begin()));
    }
    // isVisible() is true only if the parents are visible too, so a refresh made while this page
    // is out of sight does not move the keyboard focus.
    if (PageControl_Layer->currentIndex() == Rows::pgSizeTemplates && PageControl_Layer->isVisible())
        PageControl_Layer->currentWidget()->setFocus();
}

// The transition items and the flips the model and the selected layer's kind allow; one
// rule for the layer selection and the model adaptation, so neither undoes the other.
void PresetLayerPage::GestionLayerItems(int dev)
{
    const int layer = fContext.layer();
    // Both lists are filled from the same label table, so one index is the same transition in
    // each. Items are hidden, not removed, which keeps the indexes of the others unchanged.
    for (TSmartItems *items : {SmartItems_PE_OPENING_TRANSITION, SmartItems_PE_CLOSING_TRANSITION})
        for (int t = 0; t < Labels::Tab_Transition.Count(); ++t)
            items->SetItemVisible(t, Rows::TransitionOffered(t, layer, dev));
    const Rows::Flips flips = Rows::FlipsOffered(layer, dev);
    LMDCheckBox_PE_FLIPH->setVisible(flips.horizontal);
    LMDCheckBox_PE_FLIPV->setVisible(flips.vertical);
}

// The part that depends on the kind of the selected layer. It has to run again when the selection
// changes, as the size block and the transition items may both differ.
void PresetLayerPage::GestionAffichageReglage(int dev)
{
    for (QWidget *w : std::as_const(fSizeControls))
        w->setVisible(Rows::SizeControlsShown(fContext.layer()));
    GestionLayerItems(dev);
}

// The part that depends on the model. Border styles and Smooth Move follow the model alone, while
// the layer items need the model and the layer, hence the shared call.
void PresetLayerPage::GestionAffichageFctDEV(int dev)
{
    GestionLayerItems(dev);
    for (int style = 0; style < Labels::Tab_BorderStyle.Count(); ++style)
        SmartItems_BORDERSTYLE->SetItemVisible(style, Rows::BorderStyleOffered(style, dev));
    SpeedButton_PE_SMOOTH_MOVE->setVisible(Rows::Offers(DeviceModel::Cap::PresetOption41, dev));
}

// Copies the edited layer's values to the toggles with their signals blocked, so that showing a
// value is not mistaken for the operator changing it.
void PresetLayerPage::showToggles()
{
    const QSignalBlocker blockSmooth(SpeedButton_PE_SMOOTH_MOVE);
    SpeedButton_PE_SMOOTH_MOVE->setChecked(mirror(Var::PE_SMOOTH_MOVE) & 1);
    const int flip = mirror(Var::PE_FLIP);
    // Bit 0 of the flip value is horizontal and bit 1 vertical: a value of 2 clears Flip H and
    // checks Flip V. flipBits() uses the same bits, and the two must stay in agreement.
    for (auto [box, bit] : {std::pair{LMDCheckBox_PE_FLIPH, 1}, std::pair{LMDCheckBox_PE_FLIPV, 2}}) {
        const QSignalBlocker block(box);
        box->setChecked(flip & bit);
    }
}

// The reverse of showToggles(): both boxes checked give 3. The boxes count even while hidden, so a
// flip that was set before its box was hidden is still in the result.
int PresetLayerPage::flipBits() const
{
    return (LMDCheckBox_PE_FLIPH->isChecked() ? 1 : 0) | (LMDCheckBox_PE_FLIPV->isChecked() ? 2 : 0);
}
