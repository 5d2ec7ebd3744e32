/*
 * Pure decisions for the two layer grids: each function works out its answer from its arguments,
 * constant tables and, for layouts and inputs, the model's capabilities, and keeps no state
 * between calls. Names and items are looked up through the selector table, while a layout starts
 * from the creation captions and is then adjusted for mode and model. For the pointer, CellAt
 * turns a point into a column and row, and HoverOf builds the frame from them through CellRect.
 */
#include "LayerGridLogic.h"

#include "Page_ImageLogic.h"

#include "DeviceModel.h"

namespace LayerGridLogic {

namespace {
// Indexed by the Selector value, so entries must stay in enum order. Logo1 and Pip3 share row 5
// and layer 5.
const std::array<SelectorInfo, SelectorCount> SelectorTable = {{
    {"BackGroundFrame", 0, 0, false},
    {"Frame1", 1, 0, true},
    {"Background", 2, 2, false},
    {"Pip1", 3, 3, false},
    {"Pip2", 4, 4, false},
    {"Logo1", 5, 5, false},
    {"Pip3", 5, 5, false},
    {"Logo2", 6, 6, false},
    {"MaskFrame", 7, 7, false},
}};
const char *const MaskRows[7] = {"BackGroundFrame", "Frame1", "Background", "Pip1", "Pip2", "Logo1", "Logo2"};

QString suffix(Grid grid)
{
    return grid == Current ? QStringLiteral("_Current") : QStringLiteral("_Next");
}
} // namespace

const SelectorInfo &InfoOf(Selector s)
{
    // No range check: SelectorCount or beyond would read past the table.
    return SelectorTable[std::size_t(s)];
}

QString SelectorName(Selector s, Grid grid)
{
    // Pip1 in the next grid gives "SmartItems_LAYERLIVE_Pip1_Next".
    return QStringLiteral("SmartItems_LAYERLIVE_") + QLatin1String(InfoOf(s).name) + suffix(grid);
}

QString MaskName(int row, Grid grid)
{
    // Row 7 has a name of its own and no entry in MaskRows, so it must be answered before the
    // array is indexed.
    if (row == 7)
        return QStringLiteral("Panel_CacheTemppo") + suffix(grid);
    if (row < 0 || row > 7)
        return {};
    return QStringLiteral("Panel_Mask_LAYERLIVE_") + QLatin1String(MaskRows[row]) + suffix(grid);
}

bool InputItemsHiddenAtCreation(Selector s)
{
    return s == BackGroundFrame || s == Logo1 || s == Logo2 || s == MaskFrame;
}

bool LiveSelector(Selector s)
{
    return s == Background || s == Pip1 || s == Pip2 || s == Pip3;
}

int ItemOfSource(Selector s, int source)
{
    if (!InfoOf(s).frameList)
        return source;
    // Item 0 stands for no picture, and frames start at item 9: source 3 gives item 11.
    return source == 0 ? 0 : source + 8;
}

std::array<QString, RowCount> RowLabelsAtCreation()
{
    return {QStringLiteral("Background Frame"), QStringLiteral("Background Frame"), QStringLiteral("Background Live"),
            QStringLiteral("Pip1"),             QStringLiteral("Pip2"),             QStringLiteral("Pip3"),
            QStringLiteral("Logo1"),            QStringLiteral("Logo2")};
}

std::optional<GridLayout> LayoutOfGrid(int switcherMode, int dev)
{
    if (switcherMode < 0 || switcherMode > 3)
        return std::nullopt;
    GridLayout g;
    g.labels = RowLabelsAtCreation();
    // Only the live rows are worked with here; pictures and logos have their own page.
    for (int row : {0, 1, 5, 6, 7})
        g.covered[std::size_t(row)] = true;
    using namespace DeviceModel;
    // Returns before the capability tests, so row 3 stays uncovered here whatever the model
    // reports for Pip1.
    if (switcherMode == 1) {
        // Each output is one live layer of the next preset.
        g.labels[2] = QStringLiteral("Output 1");
        g.labels[3] = QStringLiteral("Output 2");
        g.covered[4] = true;
        return g;
    }
    g.covered[3] = Capability(Cap::LayerPip1, dev) == 0;
    g.covered[4] = Capability(Cap::LayerPip2, dev) == 0;
    if (switcherMode == 2 && (dev == 85 || dev == 86 || dev == 93)) {
        g.labels[2] = QStringLiteral("W1");
        g.labels[3] = QStringLiteral("W2");
        g.labels[4] = QStringLiteral("W3");
        g.labels[5] = QStringLiteral("W4");
    } else if (switcherMode == 3 && (dev == 94 || dev == 95)) {
        g.labels[2] = QStringLiteral("Background Live/Pip1");
        g.labels[3] = QStringLiteral("Pip2");
        g.labels[4] = QStringLiteral("Pip3");
    }
    return g;
}

bool InputOffered(int input, int dev)
{
    // The range test comes first because the input number is added to a capability identifier:
    // input 1 asks for AnalogInput1, input 14 for the thirteenth after it.
    return input >= 1 && input <= InputCount && DeviceModel::Capability(DeviceModel::Cap::AnalogInput1 + input - 1, dev) != 0;
}

std::optional<PreviewChoice> ChoiceOf(Selector s, int switcherMode)
{
    switch (s) {
    case Background: return PreviewChoice{2, 2};
    // In the matrix mode the next preset window shows output 1, whose live layer is 2.
    case Pip1: return PreviewChoice{3, switcherMode == 1 ? 2 : 3};
    case Pip2: return PreviewChoice{4, 4};
    default: return std::nullopt;
    }
}

QList<Mark> OnAirMarks(int switcherMode, int p, const Sources &s)
{
    QList<Mark> marks;
    const auto &slot = s[std::size_t(p)];
    // Mode 3 matches neither branch and gives an empty list.
    if (switcherMode == 0 || switcherMode == 2) {
        for (int layer : {0, 2, 3, 4, 5, 6, 7})
            marks << Mark{Mark::Layer, layer, slot[std::size_t(layer)] != 0};
        // The same usage the image page follows.
        const ImageLogic::TInputUse usage = ImageLogic::scanInputUse(
            [&s](int preset, int layer) { return s[std::size_t(preset)][std::size_t(layer)]; });
        for (int n = 1; n <= InputCount; ++n) {
            const ImageLogic::TInputActif &a = usage.actif[std::size_t(n - 1)];
            // The shift binds before the mask, so this tests bit p of Preset: a value of 2 marks
            // the next window (p = 1) and not the current one.
            marks << Mark{Mark::Input, n, a.AllActif && (a.Preset >> p & 1) != 0};
        }
    } else if (switcherMode == 1) {
        // One source per window; the window works its source-button marks out of it and
        // of its own selected layer.
        const int source = p == 0 ? s[0][1] : s[1][3];
        for (int n = 1; n <= 12; ++n)
            marks << Mark{Mark::Input, n, source == n};
        marks << Mark{Mark::Input, 0, source == 0};
    }
    return marks;
}

PickFlags AfterSourceReport(PickFlags f)
{
    // Both flags end up as JusteMe && ValSelected: a pick survives only if both were set, and
    // Valpreset passes through unchanged.
    if (!f.JusteMe)
        f.ValSelected = false;
    f.JusteMe = f.ValSelected;
    return f;
}

QRect CellRect(int column, int row)
{
    return {column * ColumnPitch, row * RowPitch, ColumnWidth, RowHeight};
}

std::optional<std::pair<int, int>> CellAt(const QPoint &p)
{
    // Integer division truncates toward zero, so without this test x = -5 would land in column 0.
    if (p.x() < 0 || p.y() < 0)
        return std::nullopt;
    const int column = p.x() / ColumnPitch;
    const int row = p.y() / RowPitch;
    // The grid line after a cell counts as part of it: x = 140 is still column 0, 141 starts
    // column 1 and 282 is outside.
    if (column > 1 || row >= RowCount)
        return std::nullopt;
    return std::pair{column, row};
}

Hover HoverOf(Grid grid, int column, int row, int source)
{
    Hover h;
    // A 140 by 24 cell leaves a frame of 138 by 22.
    h.frame = CellRect(column, row).adjusted(1, 1, -1, -1);
    // An empty cell keeps its frame but leaves the colour invalid and both flags false.
    if (source == 0)
        return h;
    h.hand = true;
    // Red for what is on air, green for what is being prepared.
    h.colour = grid == Current ? QColor(255, 0, 0) : QColor(0, 128, 0);
    h.setsValpreset = grid == Next;
    return h;
}

} // namespace LayerGridLogic
