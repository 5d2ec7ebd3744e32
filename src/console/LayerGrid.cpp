/*
 * Shows the source of each layer in the current and the next preset, and turns the operator's
 * picks into device writes or calls to the hosting pages. build() lays selectors and masks over
 * two grids; the model, the mode and the valid-memory flags then decide which rows and items can
 * be used. Reports are read from the driver and copied to the selectors and the preset windows'
 * marks, while a selector click only sends a request. A Grid value serves both as array index and
 * as preset slot, 0 for Current and 1 for Next. The pick flags JusteMe, ValSelected and Valpreset
 * live in PresetArea and are shared with the preset windows.
 */
#include "LayerGrid.h"

#include "DeviceModel.h"
#include "Form_Preset.h"
#include "LabelLists.h"
#include "PresetArea.h"
#include "SmartItems.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using namespace LayerGridLogic;

// ---- one grid

LayerStringGrid::LayerStringGrid(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(Width, Height);
    // Without tracking, Qt delivers move events only while a button is held, and the frame would
    // not follow a plain hover.
    setMouseTracking(true);
}

QString LayerStringGrid::CellText(int column, int row) const
{
    if (column < 0 || column > 1 || row < 0 || row >= RowCount)
        return {};
    return fTexts[std::size_t(column)][std::size_t(row)];
}

void LayerStringGrid::SetCellText(int column, int row, const QString &text)
{
    // Cells outside the grid are ignored here and read as empty text in CellText(), so callers
    // need no range check of their own.
    if (column < 0 || column > 1 || row < 0 || row >= RowCount)
        return;
    fTexts[std::size_t(column)][std::size_t(row)] = text;
    update();
}

void LayerStringGrid::SetFrame(const QRect &frame, const QColor &colour)
{
    // Each pointer move clears the frame of both grids; this keeps the grid without the pointer
    // from repainting every time.
    if (frame == fFrame && colour == fFrameColour)
        return;
    fFrame = frame;
    fFrameColour = colour;
    update();
}

void LayerStringGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The grid lines are what shows between the cells.
    p.fillRect(rect(), palette().color(QPalette::Mid));
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < RowCount; ++row) {
            const QRect cell = CellRect(column, row);
            p.fillRect(cell, palette().color(QPalette::Base));
            const QString &text = fTexts[std::size_t(column)][std::size_t(row)];
            if (!text.isEmpty()) {
                p.setPen(palette().color(QPalette::Text));
                p.drawText(cell.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
            }
        }
    if (fFrameColour.isValid() && fFrame.isValid()) {
        p.setPen(fFrameColour);
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline drawn with drawRect() extends one pixel beyond the rectangle's width
        // and height, so both are reduced to stay inside the frame.
        p.drawRect(fFrame.adjusted(0, 0, -1, -1));
    }
}

void LayerStringGrid::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(event->position().toPoint());
}

void LayerStringGrid::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(event->position().toPoint());
}

void LayerStringGrid::leaveEvent(QEvent *)
{
    emit MouseLeft();
}

// ---- the block

LayerGrid::LayerGrid(DeviceSession &session, PresetArea &presets, QObject *parent)
    : QObject(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fPresets(presets)
{
    build();
}

// fBox is a QPointer and turns null when a page destroys the box it took, so the box is not
// deleted a second time here.
LayerGrid::~LayerGrid()
{
    // A page that took the box owns it; otherwise it is still ours.
    if (fBox && !fBox->parent())
        delete fBox;
}

// The order of creation matters: sibling widgets made later lie on top. The bevel therefore comes
// first, the selectors are made after the grid whose second column they cover, and the masks come
// last so that they hide grid and selectors alike.
void LayerGrid::build()
{
    fBox = new QGroupBox;
    fBox->setObjectName(QStringLiteral("GroupBox_LayersInput_Image"));
    fBox->setFixedSize(Width, Height);

    const char *const bevels[2] = {"Bevel_Main", "Bevel_Preview"};
    const char *const captions[2] = {"Label_Image_Main_Output1", "Label_Image_Preview_Output2"};
    const char *const grids[2] = {"StringGrid_Layer_Current", "StringGrid_Layer_Next"};
    // The headings stand this far above the grid, the caption above them.
    constexpr int HeadingsAbove = 22;
    constexpr int CaptionAbove = 56;
    for (Grid g : {Current, Next}) {
        const int top = GridTop[g];
        auto *bevel = new QFrame(fBox);
        bevel->setObjectName(QLatin1String(bevels[g]));
        bevel->setFrameShape(QFrame::Panel);
        bevel->setFrameShadow(QFrame::Sunken);
        // With the grid at 80 the Main area starts at 16 and ends at 16 + 272 = 288, which is
        // where the Preview area starts (352 - 64).
        bevel->setGeometry(2, top - AreaAboveGrid, Width - 4, AreaHeight);

        auto *caption = new QLabel(g == Current ? QStringLiteral("Main") : QStringLiteral("Preview"), fBox);
        caption->setObjectName(QLatin1String(captions[g]));
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        caption->setGeometry(GridLeft + 4, top - CaptionAbove, 200, 18);
        (g == Current ? Label_Image_Main_Output1 : Label_Image_Preview_Output2) = caption;

        auto *layers = new QLabel(QStringLiteral("Layers:"), fBox);
        layers->setObjectName(g == Current ? QStringLiteral("Label_Layers_Current") : QStringLiteral("Label_Layers_Next"));
        layers->setGeometry(GridLeft, top - HeadingsAbove, 120, 18);
        auto *input = new QLabel(QStringLiteral("Input"), fBox);
        input->setObjectName(g == Current ? QStringLiteral("Label_Input_Current") : QStringLiteral("Label_Input_Next"));
        input->setGeometry(SelectorLeft + 2, top - HeadingsAbove, 120, 18);

        auto *grid = new LayerStringGrid(fBox);
        grid->setObjectName(QLatin1String(grids[g]));
        grid->move(GridLeft, top);
        fGrids[g] = grid;
        connect(grid, &LayerStringGrid::MouseMove, this, [this, g](const QPoint &pos) { mouseMove(g, pos); });
        connect(grid, &LayerStringGrid::MouseDown, this, [this, g](const QPoint &pos) { mouseDown(g, pos); });
        // Nothing repaints the grid when the pointer leaves it, so the frame goes here.
        connect(grid, &LayerStringGrid::MouseLeft, this, [grid] { grid->SetFrame(grid->Frame(), QColor()); });

        for (int i = 0; i < SelectorCount; ++i) {
            const auto s = Selector(i);
            auto *items = new TSmartItems(fBox);
            items->setObjectName(SelectorName(s, g));
            items->SetStyleType(_ComboBox);
            // The extra pixel and the row from InfoOf() line the selector up with its grid row.
            // The layer it shows comes from a separate field, used when sources are read.
            items->setGeometry(SelectorLeft, top + 1 + RowPitch * InfoOf(s).row, SelectorWidth, SelectorHeight);
            fSelectors[g][s] = items;
        }
        // The masks go over the rows a mode does not work with; rows 0, 1, 5, 6 and 7 are
        // covered in every mode the models offer.
        for (int row = 0; row < RowCount; ++row) {
            auto *mask = new QFrame(fBox);
            mask->setObjectName(MaskName(row, g));
            mask->setFrameShape(QFrame::NoFrame);
            mask->setAutoFillBackground(true);
            mask->setGeometry(GridLeft, top + RowPitch * row, MaskWidth, row == 7 ? 27 : 26);
            // Rows 2, 3 and 4 start uncovered; GestionModeLayerGrid() sets every mask again once
            // it finds a layout for the mode.
            mask->setVisible(row <= 1 || row >= 5);
            fMasks[g][std::size_t(row)] = mask;
        }
    }
    // The Current selectors only display what is on air, so none of them can be operated.
    for (int i = 0; i < SelectorCount; ++i)
        fSelectors[Current][std::size_t(i)]->SetAllEnabled(false);
    fSelectors[Next][MaskFrame]->SetAllEnabled(false);
    // Only these three Next selectors have a click handler here. The loop variable is captured by
    // value, so each connection keeps its own selector.
    for (Selector s : {Background, Pip1, Pip2})
        connect(fSelectors[Next][s], &TSmartItems::OnSmartItemsClickChange, this,
                [this, s](Qt::MouseButton, bool, int item, const QString &) { PreviewSelectorClick(s, item); });
}

// Fills the lists before setting item visibility, since the visibility calls address items by
// their place in the list. The model's real inputs and memories are applied later by
// GestionAffichageFctDEV().
void LayerGrid::GestionInitStringGridLayerSmartItems()
{
    const auto labels = RowLabelsAtCreation();
    for (Grid g : {Current, Next}) {
        for (int row = 0; row < RowCount; ++row)
            fGrids[g]->SetCellText(0, row, labels[std::size_t(row)]);
        for (int i = 0; i < SelectorCount; ++i) {
            const auto s = Selector(i);
            TSmartItems *items = fSelectors[g][s];
            if (InfoOf(s).frameList) {
                items->PutMenuArrayOfString(Labels::Tab_PCAPTURE_INDEX.labels);
                // In a frame list items 1 to 8 are hidden and items 9 to 16 shown, so frame memory
                // k is item 8 + k, the same offset the later calls use.
                for (int k = 1; k <= 8; ++k) {
                    items->SetItemVisible(k, false);
                    items->SetItemVisible(8 + k, true);
                }
                continue;
            }
            items->PutMenuArrayOfString(Labels::Tab_Source.labels);
            if (InputItemsHiddenAtCreation(s))
                for (int n = 1; n <= 12; ++n)
                    items->SetItemVisible(n, false);
        }
    }
}

void LayerGrid::GestionAffichageFctDEV(int dev)
{
    // An invalid model leaves the lists as they are.
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    using namespace DeviceModel;
    const int frames = Capability(Cap::FrameMemories, dev);
    const int logos = Capability(Cap::LogoMemories, dev);
    for (Grid g : {Current, Next}) {
        for (Selector s : {Background, Pip1, Pip2, Pip3})
            for (int n = 1; n <= InputCount; ++n)
                fSelectors[g][s]->SetItemVisible(n, InputOffered(n, dev));
        // Memories are shown up to the model's count: with 4 frame memories, items 9 to 12 are
        // shown and 13 to 16 hidden. A count of 0 hides all eight.
        for (int n = 1; n <= 8; ++n) {
            fSelectors[g][Frame1]->SetItemVisible(8 + n, frames >= n);
            fSelectors[g][Logo1]->SetItemVisible(n, logos >= n);
            fSelectors[g][Logo2]->SetItemVisible(n, logos >= n);
        }
    }
}

// The input is counted from 0 but its item from 1, so input 0 enables item 1. This sets whether an
// item is enabled; whether it is visible depends on the model and is set by
// GestionAffichageFctDEV().
void LayerGrid::SetIN_USED(int input, bool used)
{
    if (input < 0 || input >= InputCount)
        return;
    for (Grid g : {Current, Next})
        for (Selector s : {Background, Pip1, Pip2, Pip3})
            fSelectors[g][s]->SetItemEnabled(input + 1, used);
}

void LayerGrid::GestionModeLayerGrid(int mode)
{
    // The layout depends on both the mode and the connected model. When there is none for the
    // pair, the block and the freeze panels keep their previous state.
    const std::optional<GridLayout> layout = LayoutOfGrid(mode, fDriver.GetVar(Var::DEV));
    if (!layout)
        return;
    for (Grid g : {Current, Next})
        for (int row = 0; row < RowCount; ++row) {
            fMasks[g][std::size_t(row)]->setVisible(layout->covered[std::size_t(row)]);
            fGrids[g]->SetCellText(0, row, layout->labels[std::size_t(row)]);
        }
    Label_Image_Main_Output1->setText(layout->captionMain);
    Label_Image_Preview_Output2->setText(layout->captionPreview);
    // What is on air is only shown; the operator prepares the next preset.
    for (Selector s : {Background, Pip1}) {
        fSelectors[Next][s]->SetAllEnabled(true);
        fSelectors[Current][s]->SetAllEnabled(false);
    }
    // Each window's freeze buttons act on the preset it edits, which in the matrix mode is
    // the next one for both.
    fPresets.Form_Preset()->GestionFreezePanels();
    fPresets.Form_Preset_Next()->GestionFreezePanels();
}

// Both variables are bit masks in which bit k - 1 stands for memory k. A PFRAMES_VALID of 5
// (binary 101) enables frame items 9 and 11 and disables the other six; logo items use k without
// the offset of 8.
void LayerGrid::GestionCommuneEnableFrameLogo()
{
    const int frames = fDriver.GetVar(Var::PFRAMES_VALID);
    const int logos = fDriver.GetVar(Var::PLOGOS_VALID);
    for (Grid g : {Current, Next})
        for (int k = 1; k <= 8; ++k) {
            fSelectors[g][Frame1]->SetItemEnabled(8 + k, (frames >> (k - 1) & 1) != 0);
            fSelectors[g][Logo1]->SetItemEnabled(k, (logos >> (k - 1) & 1) != 0);
            fSelectors[g][Logo2]->SetItemEnabled(k, (logos >> (k - 1) & 1) != 0);
        }
}

int LayerGrid::source(int slot, int layer) const
{
    return fDriver.GetVarDim2(slot, layer, Var::PE_INPUTNUM);
}

// Collects all layers of both presets, because OnAirMarks() is given the two together for either
// window.
Sources LayerGrid::sources() const
{
    Sources s{};
    for (int p = 0; p < 2; ++p)
        for (int l = 0; l < RowCount; ++l)
            s[std::size_t(p)][std::size_t(l)] = source(p, l);
    return s;
}

// Brings the selectors in line with the driver's values. Each source is looked up by the
// selector's layer, and ItemOfSource() turns it into an item, since the lists do not all hold the
// same entries.
void LayerGrid::GestionLayerFctPE_INPUTNUM_P_PLUGNUM()
{
    for (Grid g : {Next, Current})
        for (int i = 0; i < SelectorCount; ++i) {
            const auto s = Selector(i);
            fSelectors[g][s]->SetItemIndex(ItemOfSource(s, source(g, InfoOf(s).layer)));
        }
    // The windows' own source boxes follow the mirror by themselves; their layer lists
    // are enabled from what the boxes now show.
    fPresets.Form_Preset_Next()->GestionActiveItemInBoxLayer();
    fPresets.Form_Preset()->GestionActiveItemInBoxLayer();
}

void LayerGrid::GestionReturnInputActif()
{
    if (fEntries.GestionReturnInputActif)
        fEntries.GestionReturnInputActif();
}

// Passes the marks worked out for each preset to its own window, slot 0 to Form_Preset and slot 1
// to Form_Preset_Next. Input marks go to the window alone; layer marks are also stored in
// FLayerActif for LayerActif(). A mark absent from the list keeps its earlier state.
void LayerGrid::GestionAffichageButtonPreset()
{
    const int mode = fDriver.GetVar(Var::SWITCHER_MODE);
    const Sources s = sources();
    for (int p = 0; p < 2; ++p) {
        TForm_Preset *w = p == 0 ? fPresets.Form_Preset() : fPresets.Form_Preset_Next();
        for (const Mark &m : OnAirMarks(mode, p, s)) {
            if (m.kind == Mark::Input) {
                w->SetInputActif(m.index, m.on);
                continue;
            }
            TLayerActif &a = FLayerActif[std::size_t(m.index)];
            (p == 0 ? a.Actif_Current : a.Actif_Next) = m.on;
            w->SetLayerActif(m.index, m.on);
        }
    }
}

void LayerGrid::GestionRefreshGestionLogo()
{
    if (fEntries.GestionRefreshGestionLogo)
        fEntries.GestionRefreshGestionLogo(0);
}

void LayerGrid::GestionFreeze()
{
    if (fEntries.GestionFreeze)
        fEntries.GestionFreeze();
    fPresets.Form_Preset()->GestionFreeze();
    fPresets.Form_Preset_Next()->GestionFreeze();
}

// Updates the pick flags after a source report. Valpreset goes in as an input to the decision but
// is not written back, so the chosen preset stays selected.
void LayerGrid::GestionPickBookkeeping()
{
    const PickFlags f = AfterSourceReport({fPresets.JusteMe != 0, fPresets.ValSelected, fPresets.Valpreset});
    fPresets.JusteMe = f.JusteMe ? 1 : 0;
    fPresets.ValSelected = f.ValSelected;
}

// Asks the device to give a layer of the next preset another source. The choice depends on the
// mode and holds two layers: the one written and the one then selected in the preset window, which
// need not be the same.
void LayerGrid::PreviewSelectorClick(Selector s, int item)
{
    const std::optional<PreviewChoice> choice = ChoiceOf(s, fDriver.GetVar(Var::SWITCHER_MODE));
    // A selector with no role in this mode, or an item outside the source list, stops here before
    // any flag changes.
    if (!choice || item < 0 || item > Labels::Tab_Source.High())
        return;
    // The flags are set before the write so that they are in place when the report arrives and
    // GestionPickBookkeeping() reads them.
    fPresets.JusteMe = 1;
    fPresets.ValSelected = true;
    fPresets.Valpreset = 1;
    TForm_Preset *next = fPresets.Form_Preset_Next();
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Source"));
    // The box keeps its text until the device reports the new source.
    fSession.changes().send(Var::PE_INPUTNUM, TVarArrayGetIndex{next->DIM_PRESET(), choice->layer},
                            quint16(Labels::ValueOfItem(Labels::Tab_Source, item)));
    next->SetDIMLayer(choice->selectLayer);
}

// Hides both frames by taking their colour away while keeping their rectangles. Clearing both
// grids also removes a frame left in the one the pointer came from.
void LayerGrid::GestionReInitStringGrid_LayerCadreInfo()
{
    fGrids[Current]->SetFrame(fOldRect_Current, QColor());
    fGrids[Next]->SetFrame(fOldRect_Next, QColor());
}

void LayerGrid::mouseMove(Grid grid, const QPoint &pos)
{
    // This comes before the cell test, so a pointer resting between cells leaves no frame behind.
    GestionReInitStringGrid_LayerCadreInfo();
    LayerStringGrid *view = fGrids[grid];
    const auto cell = CellAt(pos);
    if (!cell) {
        view->unsetCursor();
        return;
    }
    const auto [column, row] = *cell;
    const Hover h = HoverOf(grid, column, row, source(grid, row));
    // A hover can only turn Valpreset to 1, never back to 0; a press in either grid sets it
    // outright.
    if (h.setsValpreset)
        fPresets.Valpreset = 1;
    if (h.hand)
        view->setCursor(Qt::PointingHandCursor);
    else
        view->unsetCursor();
    (grid == Current ? fOldRect_Current : fOldRect_Next) = h.frame;
    // The same rectangle has just been kept in fOldRect, which the next clearing passes back to
    // SetFrame().
    view->SetFrame(h.frame, h.colour);
}

// Selects the pressed layer. A press in the Next grid goes to the preview pick and returns; a
// press in the Current grid only tells the image page which input to show.
void LayerGrid::mouseDown(Grid grid, const QPoint &pos)
{
    const auto cell = CellAt(pos);
    if (!cell)
        return;
    const int layer = cell->second;
    // Valpreset follows the press even on a layer without a source, but ValSelected and fDIM_LAYER
    // change only when the source is not 0.
    fPresets.Valpreset = grid;
    const int s = source(grid, layer);
    if (s == 0)
        return;
    fPresets.ValSelected = true;
    fPresets.fDIM_LAYER = layer;
    if (grid == Next) {
        // The gesture lasts until the return, so whatever either route sends belongs to one
        // operator change.
        const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Select layer"));
        if (fEntries.GestionPreSendIndexSmartItems_INPUTPLUG)
            fEntries.GestionPreSendIndexSmartItems_INPUTPLUG(layer, 1);
        else
            fPresets.GestionPreSendIndexSmartItems_INPUTPLUG(layer, 1);
        return;
    }
    // Sources count from 1 and the page's inputs from 0, so source 3 becomes input 2; source 0 has
    // already returned above.
    if (fEntries.SetTabSheet_Image_DIM_INPUT)
        fEntries.SetTabSheet_Image_DIM_INPUT(s - 1);
    // All three entries are needed, since the input and plug are read back from the page after the
    // input was set. Valpreset is 0 on this path, the kind for the current preset.
    if (fEntries.GestionSendIndexSmartItems_INPUTPLUG && fEntries.GetTabSheet_Image_DIM_INPUT
        && fEntries.GetTabSheet_Image_DIM_PLUG)
        fEntries.GestionSendIndexSmartItems_INPUTPLUG(fEntries.GetTabSheet_Image_DIM_INPUT(),
                                                      fEntries.GetTabSheet_Image_DIM_PLUG(), fPresets.Valpreset);
}
