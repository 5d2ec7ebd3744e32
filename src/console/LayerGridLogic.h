#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// What the layer status block decides without a window: the rows each switcher mode shows
// and how it names them, which item a source selector shows, what a Preview choice writes,
// which inputs the presets use, the on-air marks each preset window is given, the pick
// flags after a source report, and the frame that follows the pointer.
namespace LayerGridLogic {

inline constexpr int RowCount = 8;
inline constexpr int InputCount = 14;
// Grid geometry: a row of 24 pixels and its grid line, columns of 140.
inline constexpr int RowHeight = 24;
inline constexpr int RowPitch = 25;
inline constexpr int ColumnWidth = 140;
inline constexpr int ColumnPitch = 141;

// The two grids: the preset on air and the one being prepared (also the PE_ slot).
enum Grid { Current = 0, Next = 1 };

// The selectors of a grid, in creation order; row r shows layer r.
enum Selector { BackGroundFrame, Frame1, Background, Pip1, Pip2, Logo1, Pip3, Logo2, MaskFrame, SelectorCount };
struct SelectorInfo
{
    const char *name;   // between "SmartItems_LAYERLIVE_" and "_Current" / "_Next"
    int row;            // where it sits
    int layer;          // the PE_INPUTNUM layer it shows
    bool frameList;     // picture list (frame memories) rather than the input list
};
const SelectorInfo &InfoOf(Selector s);
QString SelectorName(Selector s, Grid grid);

// The row masks: one per row 0..6, and the one over row 7.
QString MaskName(int row, Grid grid);

// Inputs 1..12 are hidden at creation in the selectors that take pictures, not inputs.
bool InputItemsHiddenAtCreation(Selector s);
// Selectors whose input items follow the model's inputs and the inputs in use.
bool LiveSelector(Selector s);

// The item a selector shows for a source s: an input selector item s; a frame selector
// "No picture" for 0 and "Frame s" (item s + 8) otherwise. An item beyond the list leaves
// the selector as it was.
int ItemOfSource(Selector s, int source);

// The rows and captions one switcher mode gives the block.
struct GridLayout
{
    std::array<bool, RowCount> covered{};
    std::array<QString, RowCount> labels;
    QString captionMain = QStringLiteral("Main");
    QString captionPreview = QStringLiteral("Preview");
};
std::array<QString, RowCount> RowLabelsAtCreation();
// Nothing for a mode above the known ones, which leaves the block as it is.
std::optional<GridLayout> LayoutOfGrid(int switcherMode, int dev);

// A source picked in a Preview selector: the layer written and the layer then selected in
// the next preset window. Nothing for a selector the operator cannot use.
struct PreviewChoice
{
    int layer;
    int selectLayer;
};
std::optional<PreviewChoice> ChoiceOf(Selector s, int switcherMode);
// Whether an input 1..InputCount is one the model has (its item in the source selectors).
bool InputOffered(int input, int dev);

// PE_INPUTNUM of the current and next presets, [slot][layer].
using Sources = std::array<std::array<int, RowCount>, 2>;


// One call of a preset window's on-air setters: SetLayerActif(index, on) or
// SetInputActif(index, on), index 0 of the inputs being "none".
struct Mark
{
    enum Kind { Layer, Input } kind;
    int index;
    bool on;
    bool operator==(const Mark &) const = default;
};
// The marks of the window of slot p (0 current, 1 next), in the order they are given.
QList<Mark> OnAirMarks(int switcherMode, int p, const Sources &s);

// The pick flags the grids share with the preset windows and the image page.
struct PickFlags
{
    bool JusteMe = false;
    bool ValSelected = false;
    int Valpreset = 0;
};
// A source report keeps a pick only when it answers this window's own source choice.
PickFlags AfterSourceReport(PickFlags f);

// The frame around the cell under the pointer.
struct Hover
{
    QRect frame;          // one pixel inside the cell
    QColor colour;        // invalid: drawn in the face colour, so not seen
    bool hand = false;
    bool setsValpreset = false;
};
QRect CellRect(int column, int row);
// The cell at a point of the grid; nothing outside its cells.
std::optional<std::pair<int, int>> CellAt(const QPoint &p);
Hover HoverOf(Grid grid, int column, int row, int source);

} // namespace LayerGridLogic
