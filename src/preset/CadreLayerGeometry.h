#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

// The preset slots a canvas can show; only the next preset makes the selection blink.
enum tTypePRESET {
    TL_DIM_PRESET_Current,
    TL_DIM_PRESET_Next,
    TL_DIM_PRESET_Previous,
    TL_DIM_PRESET_Mem1,
    TL_DIM_PRESET_Mem2,
    TL_DIM_PRESET_Mem3,
    TL_DIM_PRESET_Mem4
};

// What the pressed mouse button holds, from the press until the release.
enum tCatch { C_None, C_CatchPos, C_CatchSize_H, C_CatchSize_V, C_CatchSize_HV };

// Where the output screen lies in the canvas: left and top offset, width and height, in
// canvas pixels. Before the first screen size is known the screen fills the canvas less a
// pixel on each side, one pixel in from the left.
struct tCadre_LAYER
{
    int ox = 1;
    int oy = 0;
    int mx = 0;
    int my = 0;
    friend bool operator==(const tCadre_LAYER &, const tCadre_LAYER &) = default;
};

// A layer's frame in canvas pixels. right and bottom lie one past the last pixel of the
// frame, so right - left is the drawn width.
struct CadreRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const CadreRect &, const CadreRect &) = default;
};

// A layer's size and position in canvas pixels before rounding, and the frame drawn for it.
struct CadreLayerPixels
{
    double FSize_H = 0;
    double FSize_V = 0;
    double FPos_H = 0;
    double FPos_V = 0;
    CadreRect TabDesignLayer;
};

// The part of a layer's frame a point is in. The grip zones are the ten pixels along the
// right and bottom edges; logos have none, they are only ever moved.
enum class CadreZone { None, Move, Corner, RightStrip, BottomStrip };

// The device values a layer is drawn from, one per canvas property.
enum class CadreValue {
    PE_POS_H,
    PE_POS_V,
    PE_SIZE_H,
    PE_SIZE_V,
    PE_POS_HMin,
    PE_POS_HMax,
    PE_POS_VMin,
    PE_POS_VMax,
    PE_SIZE_HMin,
    PE_SIZE_HMax,
    PE_SIZE_VMin,
    PE_SIZE_VMax
};

// One value a drag proposes for a layer, in device units. The canvas raises them in the
// order they come.
struct CadreDragEvent
{
    CadreValue variable = CadreValue::PE_POS_H; // only the four values, never a limit
    int value = 0;
    int layer = 0;
    friend bool operator==(const CadreDragEvent &, const CadreDragEvent &) = default;
};

// Everything the canvas knows of one layer: a copy of what its owner gave it.
struct CadreLayerState
{
    int PE_INPUT = 0; // 0: no source, the layer is neither drawn nor hit
    std::array<int, 12> values{}; // indexed by CadreValue
    bool USED = true;
    bool SIZEABLE = false; // may the mouse take it; for logos this means moving only
    QString TabText; // caption
    QString TabDynamicText; // the source, as the operator names it
    quint32 TabColorCadre = 0; // 24-bit, red in the low byte

    int value(CadreValue v) const { return values[size_t(v)]; }
};

// The geometry of the layer canvas without a window: where the screen lies in the canvas,
// where each layer's frame is, which layer and which part of it a point hits, and what a
// drag proposes in device units. The canvas widget draws from it and turns its mouse
// events into calls here; everything can be driven with points.
class CadreLayerGeometry
{
public:
    static constexpr int LayerCount = 8;
    // Width of the resize grips along the right and bottom edges.
    static constexpr int GripWidth = 10;
    // Canvas pixels of a dragged layer that always stay on the screen.
    static constexpr int KeepOnScreen = 16;
    static constexpr int LogoA = 6;
    static constexpr int LogoB = 7;

    CadreLayerGeometry();

    static bool isLayer(int layer) { return layer >= 0 && layer < LayerCount; }
    static bool isLogo(int layer) { return layer == LogoA || layer == LogoB; }
    // The frame colour a layer starts with, 24-bit with red in the low byte.
    static quint32 defaultColour(int layer);
    // Fill colour of the depth view: grey levels that lighten towards the top layers.
    static quint32 FColorFloodFill(int layer);
    // "DVI 1", "SDI 3", or the input number.
    static QString sourceText(int input);
    // (v - min) x 1000 / (max - min), 0 for an empty range.
    static double ratio(int v, int min, int max);

    // The drawing area for a canvas of the given client size showing a screen of
    // screenH x screenV pixels. Without a screen height the area keeps its offsets and only
    // takes the canvas size.
    static tCadre_LAYER CalculASP(int clientWidth, int clientHeight, int screenH, int screenV,
                                  const tCadre_LAYER &previous = {});

    // --- Whole-canvas state
    void setClientSize(int width, int height);
    int clientWidth() const { return FClientWidth; }
    int clientHeight() const { return FClientHeight; }
    void SetOSCREEN_UTIL_H(int v);
    void SetOSCREEN_UTIL_V(int v);
    int OSCREEN_UTIL_H() const { return FOSCREEN_UTIL_H; }
    int OSCREEN_UTIL_V() const { return FOSCREEN_UTIL_V; }
    const tCadre_LAYER &TabCadreLayer() const { return FCadre; }
    double pASP() const { return FpASP; }
    double pASP_Container() const { return FpASP_Container; }
    // No width or no height to draw in: nothing can be dragged, since every conversion to
    // device units would divide by it.
    bool drawingAreaEmpty() const { return FCadre.mx <= 0 || FCadre.my <= 0; }

    void SetDIM_LAYER(int layer)
    {
        if (layer != FDIM_LAYER)
            forgetNudge();
        FDIM_LAYER = layer;
    }
    int DIM_LAYER() const { return FDIM_LAYER; }

    // --- Per-layer state; writes to a layer outside 0..7 are dropped
    const CadreLayerState &layer(int layer) const;
    // Each returns true when the value changed, that is when the canvas must redraw.
    bool SetPE_INPUT(int layer, int input);
    bool setValue(int layer, CadreValue which, int v);
    int value(int layer, CadreValue which) const { return this->layer(layer).value(which); }
    bool SetUSED(int layer, bool used);
    bool SetSIZEABLE(int layer, bool sizeable);
    bool setCaption(int layer, const QString &caption);
    bool setColour(int layer, quint32 colour);

    double PourCentPE_POS_H(int layer) const;
    double PourCentPE_POS_V(int layer) const;
    double PourCentPE_SIZE_H(int layer) const;
    double PourCentPE_SIZE_V(int layer) const;

    // The layer's size and position in canvas pixels and its frame.
    CadreLayerPixels CalculHeightWidhtPixelDePourcentage(int layer) const;
    // Drawn at all: used and with a source.
    bool isDrawn(int layer) const;
    // Taken by the mouse: drawn, sizeable and not the background frame (layer 0), which
    // lies under everything and would catch every click.
    bool isHittable(int layer) const;

    // The part of the layer's frame at p, given what the button holds: while a position is
    // held no grip is tested, while a size is held the inside is not.
    CadreZone zoneOf(int layer, QPoint p, tCatch held) const;

    // --- Mouse
    struct Hover
    {
        QList<int> layers; // topmost first
        QList<CadreZone> zones; // the zone of each of layers
        CadreZone zone = CadreZone::None; // of the layer a press would take
        int target = -1; // the layer a press would take, -1 for none
    };
    // The layers under the pointer; remembers them for the next press.
    Hover hover(QPoint p);
    int FNmbrLayerMax() const { return int(FCoucheLayer.size()); }
    const QList<int> &hoveredLayers() const { return FCoucheLayer; }
    void clearHover()
    {
        FCoucheLayer.clear();
        FCoucheZones.clear();
    }
    QPoint memo() const { return {FMemoX, FMemoY}; }

    // The layers the pop-up menu offers at p, topmost first: every drawn layer but the
    // background frame, sizeable or not, then those lying wholly off the screen.
    QList<int> popupLayers(QPoint p) const;
    // No pixel of the layer's frame lies on the screen.
    bool offScreen(int layer) const;

    // The selection after a press over the given layers (topmost first) and their zones:
    // the topmost is taken, unless the selected layer has its grip under the pointer. A
    // selected full-screen background keeping every press would leave the layers drawn
    // over it out of the mouse's reach.
    static int selectionAfterPress(const QList<int> &hovered, const QList<CadreZone> &zones, int selected);

    // A left-button press at p: selects, takes the grab offsets and the catch. Returns
    // true when the selection changed.
    bool press(QPoint p);
    // How a drag is taken. Snapping pulls a moved layer's edges and centre, or a resized
    // layer's far edges, onto the screen's edges and centre and onto the other drawn layers'
    // edges; one axis keeps a move or a corner resize on the axis the pointer has gone
    // furthest along since the press, the other at its value then.
    struct DragOptions
    {
        bool snap = false;
        bool oneAxis = false;
    };
    struct DragResult
    {
        QList<CadreDragEvent> events;
        std::optional<int> guideX; // the guide lines of a snap, in canvas pixels
        std::optional<int> guideY;
    };
    DragResult drag(QPoint p, DragOptions options) const;
    // What the held layer proposes with the pointer at p, in the order to raise it.
    QList<CadreDragEvent> drag(QPoint p) const { return drag(p, DragOptions{}).events; }
    // The frames of the drawn layers other than the given one, for snapping against.
    QList<CadreRect> otherFrames(int layer) const;
    void release() { FCatch = C_None; }
    tCatch catchState() const { return FCatch; }

    // Whether the blink's dark phase leaves out the layer's frame: only the selected layer
    // blinks, and never while the pointer is over it or the button holds it.
    bool blinkHides(int layer, bool darkPhase) const;

    // --- Keyboard
    // The selected layer moved by dx, dy output pixels from where the last nudge left it
    // (or from where the device holds it), kept on the screen as a drag keeps it.
    QList<CadreDragEvent> nudge(int dx, int dy);
    // The selected layer put in the middle of the screen.
    QList<CadreDragEvent> centre();
    // A press or another selection starts the nudges from the device's values again.
    void forgetNudge() { FNudgeLayer = -1; }

    // Where each drawn layer's caption goes, its top-left corner in canvas pixels (none for
    // layers not drawn): centred in its frame, moved down a line, or up once it would leave
    // the frame, until it meets no caption drawn before it. Layers sharing a centre would
    // otherwise write one caption over the other.
    std::array<std::optional<QPoint>, LayerCount> captionPlaces(const std::function<int(int layer)> &textWidth,
                                                                int lineHeight) const;

    // --- Texts
    QString layerLabel(int layer) const; // "Layer " + caption + source
    QString hint(const QList<int> &layers) const;
    QString runningText(const QString &title, const QList<int> &layers) const;

private:
    CadreLayerState *mutableLayer(int layer);
    // Stores v in the layer's field; false when the layer does not exist or already held v,
    // so the owner repaints only on a change.
    template<typename T> bool setField(int layer, T CadreLayerState::*field, const T &v);
    void recalculate();
    static bool isSizeCatch(tCatch c) { return c == C_CatchSize_H || c == C_CatchSize_V || c == C_CatchSize_HV; }
    static bool inMoveZone(const CadreRect &r, QPoint p, bool logo);
    static bool inCorner(const CadreRect &r, QPoint p);
    static bool inRightStrip(const CadreRect &r, QPoint p);
    static bool inBottomStrip(const CadreRect &r, QPoint p);
    tCatch catchAt(QPoint p) const;
    std::optional<int> moveValue(int layer, bool horizontal, int pointer) const;
    std::optional<int> sizeValue(int layer, bool horizontal, int pointer) const;

    std::array<CadreLayerState, LayerCount> FLayers;
    int FClientWidth = 0;
    int FClientHeight = 0;
    int FOSCREEN_UTIL_H = 0;
    int FOSCREEN_UTIL_V = 0;
    double FpASP = 1.333;
    double FpASP_Container = 1;
    tCadre_LAYER FCadre;
    int FDIM_LAYER = 0;
    tCatch FCatch = C_None;
    int FTempoX = 0;
    int FTempoY = 0;
    int FTempoRight = 0;
    int FTempoBottom = 0;
    QList<int> FCoucheLayer;
    QList<CadreZone> FCoucheZones;
    int FMemoX = 0;
    int FMemoY = 0;
    // Where the press was and the position and size the held layer had then, for one-axis
    // moves and resizes.
    QPoint FPressPoint;
    int FPressPosH = 0;
    int FPressPosV = 0;
    int FPressSizeH = 0;
    int FPressSizeV = 0;
    // Where the last nudge put the layer: keys repeat faster than the device answers.
    int FNudgeLayer = -1;
    int FNudgeH = 0;
    int FNudgeV = 0;
    // The positions a layer may take with KeepOnScreen canvas pixels of it on the screen.
    std::pair<int, int> keptRange(int layer, bool horizontal) const;
};
