#pragma once

#include "LayerLimits.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

// The picture on a preset memory button: the composition the memory holds, drawn from the
// mirror as the preset canvas would draw it, scaled down to the button. An operator about to
// load a memory onto the preview sees what it brings before the copy, and sees at once
// which memories hold nothing.
namespace MemoryMiniature {

// The canvas layers a memory's picture is drawn from, lowest first (as the preset window
// lays them on its canvas; layer 1 never has a frame of its own there).
inline constexpr int DrawnLayers[] = {0, 2, 3, 4, 5, 6, 7};
// Elements [slot][layer] of these change the picture of the memory in that slot, and
// element [slot] of PE_WAS_SETTED whether it holds anything.
inline constexpr int LayerVariables[] = {Var::PE_INPUTNUM, Var::PE_POS_H, Var::PE_POS_V, Var::PE_SIZE_H,
                                         Var::PE_SIZE_V};
// These change the picture of every memory: the screen the layers lie on, and the sizes of
// the stored pictures that frames and logos are drawn at.
inline constexpr int ScreenVariables[] = {Var::SWITCHER_MODE, Var::OUTIL_H, Var::OUTIL_V, Var::OSCREEN_UTIL_H,
                                          Var::OSCREEN_UTIL_V, Var::PSTATUS_WIDTH, Var::PSTATUS_HEIGHT};

struct Layer
{
    int layer = 0;
    QRect frame;        // in the picture's pixels
    QColor frameColour; // the layer's colour on the canvas
    QColor fill;        // the canvas's depth shade of the layer
    QString source;     // its caption on the canvas: "C3" (layer C, input 3), "LSDI1", "F2"
};

struct Composition
{
    bool empty = true;  // the memory holds no preset
    QRect screen;       // the output screen, in the picture's pixels
    std::vector<Layer> layers;
};

// What the memory in `slot` (3..10) holds, laid out on a picture of `size`.
Composition Compose(const MirrorRead &read, int slot, QSize size);

// Where a layer's caption is written on the picture.
struct Caption
{
    int layer = 0;
    QRect box; // the text's box, in the picture's pixels
    QString text;
};
// The captions written on the picture in `font`, the top layer's placed first: each inside
// its own frame, at one of its corners, clear of the captions placed before it and, where a
// corner allows it, of the frames above its layer (a caption under another frame reads as
// that one's). A caption with no such corner is left out: two run together into a third name.
std::vector<Caption> PlaceCaptions(const Composition &composition, const QFont &font);

struct Look
{
    QColor panel = QColor(0xEF, 0xEF, 0xEF); // the screen, as the canvas's panel
    QColor text = Qt::black;                 // "Empty"
    bool sources = true;                     // the source of each layer written in it
};

// The picture, `size` in device-independent pixels at `ratio` device pixels each.
QImage Draw(const Composition &composition, QSize size, qreal ratio = 1.0, const Look &look = Look());
inline QImage DrawMemoryMiniature(const MirrorRead &read, int slot, QSize size, qreal ratio = 1.0,
                                  const Look &look = Look())
{
    return Draw(Compose(read, slot, size), size, ratio, look);
}

// "Preset memory 2: empty" / "Preset memory 2: 3 layers (B2, C5, L1)", for the button's
// tooltip and accessible description.
QString Describe(const Composition &composition, int memory);

} // namespace MemoryMiniature
