/*
 * Turns a layer number, a switcher mode and a model code into plain answers about which buttons,
 * glyphs, pages and rows a window shows. Nothing is remembered between calls, so a caller asks
 * again when one of those inputs changes. KindOf sorts the layers and Offers reads the model's
 * capability table; the rules for rows, pages and transitions build on these two. Glyph answers
 * are ordered change lists in which a later entry overrides an earlier one for the same slot. Mode
 * 1 is the matrix mode and is often the exception.
 */
#include "PresetButtonRows.h"

#include "DeviceModel.h"
#include "LabelLists.h"
#include "Rounding.h"

#include <algorithm>

namespace PresetButtonRows {

namespace Cap = DeviceModel::Cap;

LayerKind KindOf(int layer)
{
    if (layer == 0 || layer == 1)
        return LayerKind::Frame;
    if (layer >= 2 && layer <= 5)
        return LayerKind::Live;
    if (layer == 6 || layer == 7)
        return LayerKind::Logo;
    if (layer == 8 || layer == 9)
        return LayerKind::Audio;
    return LayerKind::None;
}

bool Offers(int row, int dev)
{
    // Entries are 16-bit, but a feature's flag is only its low byte.
    return (DeviceModel::Capability(row, dev) & 0xFF) != 0;
}

namespace {

bool InputExists(int input, int dev)
{
    // The range test comes first because the inputs' capability rows are reached by offset from
    // the first one: input 14 reads row AnalogInput1 + 13, and a larger number would read the flag
    // of some other feature.
    return input >= 1 && input <= 14 && Offers(Cap::AnalogInput1 + input - 1, dev);
}

// Picture k of a bit set of valid pictures; the device describes twelve at most.
bool PictureValid(quint16 bits, int k, int lastBit)
{
    // Picture k lives in bit k - 1, so k = 3 tests bit 2 (value 4). Callers pass k from 1 up; 0
    // would shift by a negative amount.
    return k - 1 <= lastBit && (bits >> (k - 1) & 1) != 0;
}

} // namespace

RowLayout LayoutRow(const QList<bool> &visible, int span)
{
    RowLayout row;
    const int n = int(visible.count(true));
    // The added pixel is the edge shared with the next button, so buttons advance by width - 1.
    // With a span of 406 and 4 visible buttons, 101.5 rounds to 102: width 103, lefts 0, 102, 204,
    // 306, end 408. Rounding can thus put the end slightly off the span. With no visible button
    // the division is skipped and the width is 0.
    row.width = n == 0 ? 0 : int(RoundHalfEven(std::max(span, 0), n)) + 1;
    int left = 0;
    for (bool shown : visible) {
        row.lefts << (shown ? left : -1);
        if (shown)
            left += row.width - 1;
    }
    row.end = left;
    return row;
}

std::optional<std::array<SourceButton, 14>> SourceButtons(const SourceRowInput &in)
{
    const LayerKind kind = KindOf(in.layer);
    if (kind == LayerKind::Audio || kind == LayerKind::None)
        return std::nullopt;
    std::array<SourceButton, 14> row{};
    const int frames = DeviceModel::Capability(Cap::FrameMemories, in.dev);
    const int logos = DeviceModel::Capability(Cap::LogoMemories, in.dev);
    for (int k = 1; k <= 14; ++k) {
        SourceButton &b = row[std::size_t(k - 1)];
        switch (kind) {
        case LayerKind::Frame:
            // Visibility follows how many pictures the model can store, while enabling follows the
            // valid bits and the preset; a hidden button may therefore still be marked enabled.
            b.visible = k <= frames;
            b.enabled = PictureValid(in.framesValid, k, 11) && in.enabledPreset;
            break;
        case LayerKind::Live:
            b.visible = InputExists(k, in.dev);
            // Reads b.visible, so it must stay after the line that sets it.
            b.enabled = in.inUsed[std::size_t(k - 1)] && b.visible && in.enabledPreset;
            break;
        case LayerKind::Logo:
            b.visible = k <= logos;
            b.enabled = PictureValid(in.logosValid, k, 15) && in.enabledPreset;
            break;
        default: break;
        }
    }
    return row;
}

std::array<bool, 7> LayerButtonsVisible(int mode, int dev)
{
    // The entries below follow LayerRowOrder. In mode 1 every one is false, which is the case
    // where FreezeAllPlace takes the whole width.
    const bool layered = mode != 1;
    const int logoLayers = DeviceModel::Capability(Cap::LogoLayerCount, dev);
    return {layered && Offers(Cap::LogoLayers, dev), // the background frame's row
            layered,
            layered && Offers(Cap::LayerPip1, dev),
            layered && Offers(Cap::LayerPip2, dev),
            mode == 2,
            layered && logoLayers >= 1,
            layered && logoLayers >= 2};
}

Place FreezeAllPlace(int mode)
{
    return mode == 1 ? Place{0, 443} : Place{386, 56};
}

int InputGlyph(int input)
{
    if (input == 0)
        return 12;
    if (input >= 1 && input <= 12)
        return input - 1;
    // Slots 12 to 19 hold Black and the layers, so inputs 13 and 14 continue at 20 and 21.
    if (input == 13 || input == 14)
        return input + 7;
    return -1;
}

int LayerGlyph(int layer)
{
    if (layer == 0)
        return 13;
    if (layer >= 2 && layer <= 7)
        return layer + 12;
    return -1;
}

GlyphSet GlyphSetOf(int mode)
{
    return mode == 2 ? gsFourWindow : gsProject;
}

GlyphList LayerGlyphList(int layer, bool onAir, int mode, int slot)
{
    // The matrix mode shows no on-air state on its layer buttons, but the logos sit over
    // both outputs whatever the mode.
    if (!onAir || (mode == 1 && KindOf(layer) != LayerKind::Logo))
        return glNormal;
    return slot == 0 ? glCurrent : glPreview;
}

GlyphChanges InputGlyphs(int input, bool onAir, int mode, int slot, int next, int current, int dev)
{
    GlyphChanges changes;
    switch (mode) {
    case 0:
    case 2:
        // Input 0 needs its own test because InputGlyph maps it to Black's valid slot 12, not to
        // -1.
        if (InputGlyph(input) < 0 || input == 0)
            break;
        changes << std::pair{InputGlyph(input), !onAir ? glNormal : slot == 0 ? glCurrent : glPreview}
                << std::pair{InputGlyph(0), glNormal};
        break;
    case 1:
        // Both windows edit the next preset: the row shows where the edited layer's input
        // is in each output, whichever input was just reported.
        changes << std::pair{InputGlyph(0), glNormal};
        for (int k = 1; k <= 14; ++k)
            if (InputExists(k, dev))
                changes << std::pair{InputGlyph(k), glNormal};
        // The order matters: all to normal, then next, then current. If both are input 4, slot 3
        // receives normal, preview and current in turn and ends as current.
        if (InputGlyph(next) >= 0)
            changes << std::pair{InputGlyph(next), glPreview};
        if (InputGlyph(current) >= 0)
            changes << std::pair{InputGlyph(current), glCurrent};
        break;
    default: break;
    }
    return changes;
}

GlyphChanges BlinkGlyphs(bool phaseOn, int next, int current)
{
    if (InputGlyph(next) < 0)
        return {};
    // Matches what InputGlyphs leaves in the slot in matrix mode without the preview: current wins
    // when both presets use the same input, so the blink alternates preview with current instead
    // of normal.
    const GlyphList rest = next == current ? glCurrent : glNormal;
    return {{InputGlyph(next), phaseOn ? glPreview : rest}};
}

std::array<bool, LayerPageCount> LayerPagesShown(int layer, int mode, int dev)
{
    std::array<bool, LayerPageCount> shown{};
    const bool matrix = mode == 1;
    bool position = false, zoom = false, border = false, templates = false;
    switch (layer) {
    case 2:
        // In the matrix mode the background fills its output, except on the model whose
        // second output can take a sized background.
        position = matrix ? dev == 75 : true;
        zoom = true;
        border = templates = position;
        break;
    case 3:
        position = border = !matrix;
        zoom = true;
        templates = position;
        break;
    case 4:
    case 5: position = zoom = border = templates = true; break;
    case 6:
    case 7: position = true; break;
    case 8:
    case 9: position = zoom = border = templates = true; break;
    default: break;
    }
    shown[pgPositionSize] = position;
    shown[pgZoom] = zoom;
    shown[pgBorder] = border;
    shown[pgSizeTemplates] = templates;
    // These two pages are shown for every layer, even one the switch does not know.
    shown[pgTransition] = shown[pgOther] = true;
    shown[pgLayout] = false;
    shown[pgMatrix] = KindOf(layer) == LayerKind::Audio;
    return shown;
}

bool SizeControlsShown(int layer)
{
    return KindOf(layer) != LayerKind::Logo;
}

namespace {

// Pictures (frames, logos) have no edges to clean, no circle and no stretch.
bool IsPicture(int layer)
{
    return KindOf(layer) == LayerKind::Frame || KindOf(layer) == LayerKind::Logo;
}

} // namespace

bool TransitionOffered(int transition, int layer, int dev)
{
    if (transition < 0 || transition > 6)
        return false;
    if (IsPicture(layer) && (transition == 1 || transition == 5 || transition == 6))
        return false;
    // The first option row belongs to border style 3, see BorderStyleOffered, so transition 0
    // starts one row later and transition 6 reads the row at offset 7.
    return Offers(Cap::PresetOptionsFirst + 1 + transition, dev);
}

bool BorderStyleOffered(int style, int dev)
{
    // "Smooth" and "Smooth Border" are the device's own; this window never offers them.
    if (style == 0 || style == 1)
        return true;
    return style == 3 && Offers(Cap::PresetOptionsFirst, dev);
}

Flips FlipsOffered(int layer, int dev)
{
    if (IsPicture(layer))
        return {};
    // The low byte is a number here, not a yes/no flag: 1 gives horizontal, 2 vertical, 3 both,
    // and other values neither.
    const int flips = DeviceModel::Capability(Cap::PresetOption54, dev) & 0xFF;
    return {flips == 1 || flips == 3, flips == 2 || flips == 3};
}

bool LayerRowMasked(int layer, int mode, int dev)
{
    // The mode and the model mask independently, and either is enough. Layers 2 and 5 depend on
    // the mode alone; in matrix mode layer 2 is the one row from 0 to 7 left unmasked.
    bool byMode = false;
    switch (mode) {
    case 0: byMode = layer == 5; break;
    case 1: byMode = layer == 0 || (layer >= 3 && layer <= 7); break;
    case 3: byMode = layer == 4 || layer == 5 || layer == 7; break;
    default: break;
    }
    const int logoLayers = DeviceModel::Capability(Cap::LogoLayerCount, dev);
    switch (layer) {
    case 0: return byMode || !Offers(Cap::LogoLayers, dev);
    case 1: return true; // the second frame has no control in this window
    case 3: return byMode || !Offers(Cap::LayerPip1, dev);
    case 4: return byMode || !Offers(Cap::LayerPip2, dev);
    case 6: return byMode || logoLayers < 1;
    case 7: return byMode || logoLayers < 2;
    default: return byMode;
    }
}

std::array<bool, 4> FreezeButtonsShown(int mode)
{
    // Entry i is live layer i + 2. For modes 0 to 3 this agrees with the mode part of
    // LayerRowMasked, so a change to one needs the other; the model is not consulted here.
    switch (mode) {
    case 1: return {true, false, false, false};
    case 2: return {true, true, true, true};
    case 3: return {true, true, false, false};
    default: return {true, true, true, false};
    }
}

QString LayerRowCaption(int row, int mode, int editedLayer)
{
    if (mode == 2 && row >= 2 && row <= 5)
        return QStringLiteral("W%1").arg(row - 1);
    // The single live row left in matrix mode stands for whichever output is being edited, so its
    // text depends on the edited layer: 3 gives Output 2, others Output 1.
    if (mode == 1 && row == 2)
        return editedLayer == 3 ? QStringLiteral("Output 2") : QStringLiteral("Output 1");
    return Labels::Tab_LayerName.labels.value(row);
}

} // namespace PresetButtonRows
