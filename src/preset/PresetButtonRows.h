#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <utility>

// What a preset window offers for a model, a switcher mode and a selected layer: which
// source and layer buttons exist and where they sit, which glyph a button shows, which
// pages and list items the layer gets, which rows of the layer grid are masked. Nothing
// here touches a widget; the window applies the answers. Every rule that takes a model
// code expects one the console accepts (DeviceModel::ReturnDevValid).
namespace PresetButtonRows {

enum class LayerKind { Frame, Live, Logo, Audio, None };
// 0, 1 frames; 2..5 live pictures; 6, 7 logos; 8, 9 audio.
LayerKind KindOf(int layer);

// A feature flag of the model's capability table (its low byte), or the row's number.
bool Offers(int row, int dev);

// ---- Button rows

// A row of buttons that share their one-pixel edges, laid out left to right from 0.
struct RowLayout
{
    int width = 0;     // of every visible button
    QList<int> lefts;  // per button, -1 when hidden
    int end = 0;       // the shared edge after the last visible button
};
RowLayout LayoutRow(const QList<bool> &visible, int span);

// The source row spreads its visible buttons over this many pixels.
inline constexpr int SourceRowSpan = 406;

struct SourceButton
{
    bool visible = false;
    bool enabled = false;
};
struct SourceRowInput
{
    int layer = 2;
    int dev = 74;
    quint16 framesValid = 0; // PFRAMES_VALID: bit k-1 for frame picture k
    quint16 logosValid = 0;  // PLOGOS_VALID: bit k-1 for logo picture k
    std::array<bool, 14> inUsed{};
    bool enabledPreset = false;
};
// Buttons of inputs (or pictures) 1..14, [0] being button 1. Empty for the audio layers,
// whose row stays as it is.
std::optional<std::array<SourceButton, 14>> SourceButtons(const SourceRowInput &in);

// The layer buttons in their row order: frame, live, PiP1, PiP2, W4, Logo1, Logo2.
inline constexpr std::array<int, 7> LayerRowOrder = {0, 2, 3, 4, 5, 6, 7};
std::array<bool, 7> LayerButtonsVisible(int mode, int dev);

// "Freeze all" closes the layer row: beside the layer buttons, or the whole width when the
// matrix mode has no layer button to show.
struct Place
{
    int left = 0;
    int width = 0;
};
Place FreezeAllPlace(int mode);
inline constexpr int FreezeAllTop = 368;
inline constexpr int FreezeAllHeight = 33;

// ---- Glyphs

// Slots of the image lists: 0..11 inputs 1..12, 12 Black, 13 background frame, 14
// background live, 15 PiP1, 16 PiP2, 17 W4, 18 Logo1, 19 Logo2, 20, 21 inputs 13, 14.
inline constexpr int GlyphCount = 22;
int InputGlyph(int input); // 0 (none): Black
int LayerGlyph(int layer); // -1 for Frame2 and the audio layers

enum GlyphList { glNormal, glCurrent, glPreview };
enum GlyphSet { gsProject, gsFourWindow };
GlyphSet GlyphSetOf(int mode);

// A layer put on air or off air in the preset of slot.
GlyphList LayerGlyphList(int layer, bool onAir, int mode, int slot);

using GlyphChanges = QList<std::pair<int, GlyphList>>; // glyph slot, list; later entries win
// An input (0: none) put on air or off air. In the matrix mode the row shows where the
// edited layer's input is in each preset (next, current: PE_INPUTNUM of slots 1 and 0).
GlyphChanges InputGlyphs(int input, bool onAir, int mode, int slot, int next, int current, int dev);
// The matrix mode's blink: the next preset's input flashes over what it shows at rest.
GlyphChanges BlinkGlyphs(bool phaseOn, int next, int current);

// ---- Pages and items of the selected layer

enum LayerPage { pgPositionSize, pgZoom, pgBorder, pgTransition, pgOther, pgLayout, pgMatrix, pgSizeTemplates,
                 LayerPageCount };
std::array<bool, LayerPageCount> LayerPagesShown(int layer, int mode, int dev);
// The size controls of "Position/Size": a logo keeps its picture's size.
bool SizeControlsShown(int layer);
// Items of the opening and closing transition lists (0 "Cut" .. 6 "Stretch").
bool TransitionOffered(int transition, int layer, int dev);
// Items of the border style list (0 "None" .. 4 "Smooth Border").
bool BorderStyleOffered(int style, int dev);
struct Flips
{
    bool horizontal = false;
    bool vertical = false;
    bool operator==(const Flips &) const = default;
};
Flips FlipsOffered(int layer, int dev);

// ---- Mode presentation

// Rows of the "Layers Input" grid (one per layer 0..7) that the mode or the model lacks.
bool LayerRowMasked(int layer, int mode, int dev);
// The per-layer freeze buttons of the live layers 2..5.
std::array<bool, 4> FreezeButtonsShown(int mode);
// The text of grid row `row`; editedLayer is the layer the window edits in the matrix mode.
QString LayerRowCaption(int row, int mode, int editedLayer);

} // namespace PresetButtonRows
