#include "CadreLayerGeometry.h"

#include "CanvasSnap.h"

#include "Rounding.h"

#include <algorithm>

namespace {

// Nearest integer of num / den for any signs, a half going to the even neighbour. Pixel
// and device conversions are kept as exact fractions up to here, so a half pixel is a
// true half and rounds the same way on every machine.
qint64 roundRatio(qint64 num, qint64 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return num < 0 ? -RoundHalfEven(-num, den) : RoundHalfEven(num, den);
}

// One axis of a layer in canvas pixels: its size S = sizeNum / sizeDen and its position
// P = origin + posNum / posDen. The size is its share of the size range times the drawing
// extent; the position runs over the extent plus the size, so that the ends of the
// position range put the layer just outside either edge of the screen.
struct AxisFraction
{
    qint64 sizeNum = 0;
    qint64 sizeDen = 1;
    qint64 posNum = 0;
    qint64 posDen = 1;
};

AxisFraction axisOf(int pos, int posMin, int posMax, int size, int sizeMin, int sizeMax, int extent)
{
    AxisFraction a;
    const qint64 sizeRange = qint64(sizeMax) - sizeMin;
    if (sizeRange > 0) {
        a.sizeNum = (qint64(size) - sizeMin) * extent;
        a.sizeDen = sizeRange;
    }
    const qint64 posRange = qint64(posMax) - posMin;
    if (posRange > 0) {
        a.posNum = (qint64(pos) - posMin) * (a.sizeNum + qint64(extent) * a.sizeDen) - a.sizeNum * posRange;
        a.posDen = posRange * a.sizeDen;
    } else {
        a.posNum = -a.sizeNum;
        a.posDen = a.sizeDen;
    }
    return a;
}

// A negative value is no position or size at all and is not proposed; anything else is
// held inside the range the owner gave.
std::optional<int> bounded(qint64 v, int min, int max)
{
    if (v < 0)
        return std::nullopt;
    return int(std::clamp<qint64>(v, min, max));
}

constexpr std::array<quint32, CadreLayerGeometry::LayerCount> DefaultColours = {
    0x800080, // purple
    0x00FF00, // lime
    0x008000, // green
    0x0000FF, // red
    0x00FFFF, // yellow
    0x000000, // black
    0xF0CAA6, // sky blue
    0xFF0000, // blue
};

} // namespace

CadreLayerGeometry::CadreLayerGeometry()
{
    static const char *const captions[LayerCount] = {"F", "A", "B", "C", "D", "F", "L", "L"};
    for (int l = 0; l < LayerCount; ++l) {
        CadreLayerState &s = FLayers[size_t(l)];
        s.TabText = QString::fromLatin1(captions[l]);
        s.TabColorCadre = DefaultColours[size_t(l)];
        s.SIZEABLE = l >= 1 && l <= 4;
        s.TabDynamicText = sourceText(0);
    }
}

quint32 CadreLayerGeometry::defaultColour(int layer)
{
    return isLayer(layer) ? DefaultColours[size_t(layer)] : 0;
}

quint32 CadreLayerGeometry::FColorFloodFill(int layer)
{
    const quint32 b = layer <= 1 ? 128 : quint32(128 + 20 * (layer - 1));
    return b + b * 256 + b * 65536;
}

QString CadreLayerGeometry::sourceText(int input)
{
    switch (input) {
    case 9:
        return QStringLiteral("DVI 1");
    case 10:
        return QStringLiteral("DVI 2");
    case 11:
    case 12:
    case 13:
    case 14:
        return QStringLiteral("SDI %1").arg(input - 10);
    default:
        return QString::number(input);
    }
}

double CadreLayerGeometry::ratio(int v, int min, int max)
{
    if (max <= min)
        return 0;
    return (double(v) - min) * 1000.0 / (double(max) - min);
}

tCadre_LAYER CadreLayerGeometry::CalculASP(int clientWidth, int clientHeight, int screenH, int screenV,
                                           const tCadre_LAYER &previous)
{
    tCadre_LAYER c = previous;
    c.mx = std::max(0, clientWidth - 2);
    c.my = std::max(0, clientHeight - 2);
    if (screenV < 1 || c.mx == 0 || c.my == 0)
        return c;
    screenH = std::max(0, screenH);
    // screen aspect <= canvas aspect, compared without dividing: the screen is the
    // narrower, it takes the full height and bars fill the sides.
    if (qint64(screenH) * clientHeight <= qint64(clientWidth) * screenV) {
        c.mx = int(roundRatio(qint64(c.my) * screenH, screenV));
        c.oy = 0;
        c.ox = int(roundRatio(clientWidth - c.mx, 2));
    } else {
        c.ox = 0;
        c.my = int(roundRatio(qint64(c.mx) * screenV, screenH));
        c.oy = int(roundRatio(clientHeight - c.my, 2));
    }
    return c;
}

void CadreLayerGeometry::recalculate()
{
    FCadre = CalculASP(FClientWidth, FClientHeight, FOSCREEN_UTIL_H, FOSCREEN_UTIL_V, FCadre);
    if (FOSCREEN_UTIL_V >= 1) {
        FpASP = double(FOSCREEN_UTIL_H) / FOSCREEN_UTIL_V;
        FpASP_Container = FClientHeight < 1 ? 1.0 : double(FClientWidth) / FClientHeight;
    }
}

void CadreLayerGeometry::setClientSize(int width, int height)
{
    FClientWidth = width;
    FClientHeight = height;
    recalculate();
}

void CadreLayerGeometry::SetOSCREEN_UTIL_H(int v)
{
    FOSCREEN_UTIL_H = v;
    recalculate();
}

void CadreLayerGeometry::SetOSCREEN_UTIL_V(int v)
{
    FOSCREEN_UTIL_V = v;
    recalculate();
}

const CadreLayerState &CadreLayerGeometry::layer(int layer) const
{
    // Selections beyond the canvas (the audio layers) address a layer that has nothing.
    static const CadreLayerState none = [] {
        CadreLayerState s;
        s.USED = false;
        return s;
    }();
    return isLayer(layer) ? FLayers[size_t(layer)] : none;
}

CadreLayerState *CadreLayerGeometry::mutableLayer(int layer)
{
    return isLayer(layer) ? &FLayers[size_t(layer)] : nullptr;
}

template<typename T>
bool CadreLayerGeometry::setField(int layer, T CadreLayerState::*field, const T &v)
{
    CadreLayerState *s = mutableLayer(layer);
    if (!s || s->*field == v)
        return false;
    s->*field = v;
    return true;
}

bool CadreLayerGeometry::SetPE_INPUT(int layer, int input)
{
    CadreLayerState *s = mutableLayer(layer);
    if (!s || s->PE_INPUT == input)
        return false;
    s->PE_INPUT = input;
    s->TabDynamicText = sourceText(input);
    return true;
}

bool CadreLayerGeometry::setValue(int layer, CadreValue which, int v)
{
    CadreLayerState *s = mutableLayer(layer);
    if (!s || s->values[size_t(which)] == v)
        return false;
    s->values[size_t(which)] = v;
    return true;
}

bool CadreLayerGeometry::SetUSED(int layer, bool used)
{
    return setField(layer, &CadreLayerState::USED, bool(used));
}

bool CadreLayerGeometry::SetSIZEABLE(int layer, bool sizeable)
{
    return setField(layer, &CadreLayerState::SIZEABLE, bool(sizeable));
}

bool CadreLayerGeometry::setCaption(int layer, const QString &caption)
{
    return setField(layer, &CadreLayerState::TabText, QString(caption));
}

bool CadreLayerGeometry::setColour(int layer, quint32 colour)
{
    return setField(layer, &CadreLayerState::TabColorCadre, quint32(colour));
}

double CadreLayerGeometry::PourCentPE_POS_H(int l) const
{
    const CadreLayerState &s = layer(l);
    return ratio(s.value(CadreValue::PE_POS_H), s.value(CadreValue::PE_POS_HMin), s.value(CadreValue::PE_POS_HMax));
}

double CadreLayerGeometry::PourCentPE_POS_V(int l) const
{
    const CadreLayerState &s = layer(l);
    return ratio(s.value(CadreValue::PE_POS_V), s.value(CadreValue::PE_POS_VMin), s.value(CadreValue::PE_POS_VMax));
}

double CadreLayerGeometry::PourCentPE_SIZE_H(int l) const
{
    const CadreLayerState &s = layer(l);
    return ratio(s.value(CadreValue::PE_SIZE_H), s.value(CadreValue::PE_SIZE_HMin), s.value(CadreValue::PE_SIZE_HMax));
}

double CadreLayerGeometry::PourCentPE_SIZE_V(int l) const
{
    const CadreLayerState &s = layer(l);
    return ratio(s.value(CadreValue::PE_SIZE_V), s.value(CadreValue::PE_SIZE_VMin), s.value(CadreValue::PE_SIZE_VMax));
}

CadreLayerPixels CadreLayerGeometry::CalculHeightWidhtPixelDePourcentage(int l) const
{
    using V = CadreValue;
    const CadreLayerState &s = layer(l);
    const AxisFraction h = axisOf(s.value(V::PE_POS_H), s.value(V::PE_POS_HMin), s.value(V::PE_POS_HMax),
                                  s.value(V::PE_SIZE_H), s.value(V::PE_SIZE_HMin), s.value(V::PE_SIZE_HMax), FCadre.mx);
    const AxisFraction v = axisOf(s.value(V::PE_POS_V), s.value(V::PE_POS_VMin), s.value(V::PE_POS_VMax),
                                  s.value(V::PE_SIZE_V), s.value(V::PE_SIZE_VMin), s.value(V::PE_SIZE_VMax), FCadre.my);
    CadreLayerPixels px;
    px.FSize_H = double(h.sizeNum) / double(h.sizeDen);
    px.FSize_V = double(v.sizeNum) / double(v.sizeDen);
    px.FPos_H = FCadre.ox + double(h.posNum) / double(h.posDen);
    px.FPos_V = FCadre.oy + double(v.posNum) / double(v.posDen);
    CadreRect &r = px.TabDesignLayer;
    r.left = FCadre.ox + int(roundRatio(h.posNum, h.posDen));
    r.top = FCadre.oy + int(roundRatio(v.posNum, v.posDen));
    r.right = r.left + int(roundRatio(h.sizeNum, h.sizeDen));
    r.bottom = r.top + int(roundRatio(v.sizeNum, v.sizeDen));
    return px;
}

bool CadreLayerGeometry::isDrawn(int l) const
{
    const CadreLayerState &s = layer(l);
    return s.USED && s.PE_INPUT != 0;
}

bool CadreLayerGeometry::isHittable(int l) const
{
    return l >= 1 && isDrawn(l) && layer(l).SIZEABLE;
}

bool CadreLayerGeometry::inMoveZone(const CadreRect &r, QPoint p, bool logo)
{
    const int inset = logo ? 0 : GripWidth;
    return r.left < p.x() && p.x() < r.right - inset && r.top < p.y() && p.y() < r.bottom - inset;
}

bool CadreLayerGeometry::inCorner(const CadreRect &r, QPoint p)
{
    return r.right - GripWidth < p.x() && p.x() <= r.right && r.bottom - GripWidth < p.y() && p.y() <= r.bottom;
}

bool CadreLayerGeometry::inRightStrip(const CadreRect &r, QPoint p)
{
    return r.right - GripWidth < p.x() && p.x() <= r.right && r.top < p.y() && p.y() < r.bottom - GripWidth;
}

bool CadreLayerGeometry::inBottomStrip(const CadreRect &r, QPoint p)
{
    return r.left < p.x() && p.x() < r.right - GripWidth && r.bottom - GripWidth < p.y() && p.y() <= r.bottom;
}

CadreZone CadreLayerGeometry::zoneOf(int l, QPoint p, tCatch held) const
{
    if (!isLayer(l))
        return CadreZone::None;
    const CadreRect r = CalculHeightWidhtPixelDePourcentage(l).TabDesignLayer;
    const bool logo = isLogo(l);
    if (!isSizeCatch(held) && inMoveZone(r, p, logo))
        return CadreZone::Move;
    if (held == C_CatchPos || logo)
        return CadreZone::None;
    if (inCorner(r, p))
        return CadreZone::Corner;
    if (inRightStrip(r, p))
        return CadreZone::RightStrip;
    if (inBottomStrip(r, p))
        return CadreZone::BottomStrip;
    return CadreZone::None;
}

CadreLayerGeometry::Hover CadreLayerGeometry::hover(QPoint p)
{
    FMemoX = p.x();
    FMemoY = p.y();
    Hover h;
    for (int l = LayerCount - 1; l >= 1; --l) {
        if (!isHittable(l))
            continue;
        const CadreZone z = zoneOf(l, p, FCatch);
        if (z == CadreZone::None)
            continue;
        h.layers.append(l);
        h.zones.append(z);
    }
    // The cursor promises what a press will take.
    h.target = h.layers.isEmpty() ? -1 : selectionAfterPress(h.layers, h.zones, FDIM_LAYER);
    if (h.target >= 0)
        h.zone = h.zones.value(h.layers.indexOf(h.target));
    FCoucheLayer = h.layers;
    FCoucheZones = h.zones;
    return h;
}

QList<int> CadreLayerGeometry::popupLayers(QPoint p) const
{
    QList<int> layers;
    for (int l = LayerCount - 1; l >= 1; --l) {
        if (!isDrawn(l))
            continue;
        const CadreRect r = CalculHeightWidhtPixelDePourcentage(l).TabDesignLayer;
        const bool logo = isLogo(l);
        bool hit = inMoveZone(r, p, logo);
        if (!hit && FCatch != C_CatchPos && !logo)
            hit = inCorner(r, p) || inRightStrip(r, p) || inBottomStrip(r, p);
        if (hit)
            layers.append(l);
    }
    // A layer the device holds wholly beyond the screen is under no pointer; the menu is
    // where it can still be picked, to be brought back.
    for (int l = LayerCount - 1; l >= 1; --l)
        if (isDrawn(l) && !layers.contains(l) && offScreen(l))
            layers.append(l);
    return layers;
}

bool CadreLayerGeometry::offScreen(int l) const
{
    const CadreRect r = CalculHeightWidhtPixelDePourcentage(l).TabDesignLayer;
    return r.right <= FCadre.ox || r.left >= FCadre.ox + FCadre.mx || r.bottom <= FCadre.oy
        || r.top >= FCadre.oy + FCadre.my;
}

int CadreLayerGeometry::selectionAfterPress(const QList<int> &hovered, const QList<CadreZone> &zones, int selected)
{
    if (hovered.isEmpty())
        return selected;
    const qsizetype i = hovered.indexOf(selected);
    if (i >= 0) {
        const CadreZone z = zones.value(i);
        if (i == 0 || z == CadreZone::Corner || z == CadreZone::RightStrip || z == CadreZone::BottomStrip)
            return selected;
    }
    return hovered.first();
}

tCatch CadreLayerGeometry::catchAt(QPoint p) const
{
    // A layer the mouse may not take (the background frame, an empty or fixed layer) is
    // never caught, even when it is the selected one and lies under the pointer.
    if (!isHittable(FDIM_LAYER))
        return C_None;
    const CadreRect r = CalculHeightWidhtPixelDePourcentage(FDIM_LAYER).TabDesignLayer;
    const bool logo = isLogo(FDIM_LAYER);
    if (inMoveZone(r, p, logo))
        return C_CatchPos;
    if (logo)
        return C_None;
    if (inCorner(r, p))
        return C_CatchSize_HV;
    if (inRightStrip(r, p))
        return C_CatchSize_H;
    if (inBottomStrip(r, p))
        return C_CatchSize_V;
    return C_None;
}

bool CadreLayerGeometry::press(QPoint p)
{
    // The press itself decides what is under the pointer, not the last move: a press can
    // come without any move before it.
    hover(p);
    forgetNudge();
    const int before = FDIM_LAYER;
    FDIM_LAYER = selectionAfterPress(FCoucheLayer, FCoucheZones, FDIM_LAYER);
    const CadreRect r = CalculHeightWidhtPixelDePourcentage(FDIM_LAYER).TabDesignLayer;
    FTempoX = p.x() - r.left;
    FTempoY = p.y() - r.top;
    FTempoRight = r.right - p.x();
    FTempoBottom = r.bottom - p.y();
    FPressPoint = p;
    FPressPosH = value(FDIM_LAYER, CadreValue::PE_POS_H);
    FPressPosV = value(FDIM_LAYER, CadreValue::PE_POS_V);
    FPressSizeH = value(FDIM_LAYER, CadreValue::PE_SIZE_H);
    FPressSizeV = value(FDIM_LAYER, CadreValue::PE_SIZE_V);
    // A press starts a new gesture: a catch left over from a release that never came (the
    // canvas disabled or hidden under a held button) must not steer it.
    FCatch = catchAt(p);
    return FDIM_LAYER != before;
}

std::optional<int> CadreLayerGeometry::moveValue(int l, bool horizontal, int pointer) const
{
    using V = CadreValue;
    const CadreLayerState &s = layer(l);
    const int posMin = s.value(horizontal ? V::PE_POS_HMin : V::PE_POS_VMin);
    const int posMax = s.value(horizontal ? V::PE_POS_HMax : V::PE_POS_VMax);
    if (posMax <= posMin)
        return std::nullopt;
    const int extent = horizontal ? FCadre.mx : FCadre.my;
    const int origin = horizontal ? FCadre.ox : FCadre.oy;
    const int tempo = horizontal ? FTempoX : FTempoY;
    const AxisFraction a =
        horizontal ? axisOf(s.value(V::PE_POS_H), posMin, posMax, s.value(V::PE_SIZE_H), s.value(V::PE_SIZE_HMin),
                            s.value(V::PE_SIZE_HMax), extent)
                   : axisOf(s.value(V::PE_POS_V), posMin, posMax, s.value(V::PE_SIZE_V), s.value(V::PE_SIZE_VMin),
                            s.value(V::PE_SIZE_VMax), extent);
    // The left edge over the extent plus the size, as the layer is drawn, scaled to the
    // position range.
    const qint64 den = qint64(extent) * a.sizeDen + a.sizeNum;
    if (den == 0)
        return std::nullopt;
    // A layer dropped wholly beyond an edge could never be taken again: some of it, its
    // whole width when it is narrower, stays on the screen. Kept in 1/sizeDen pixels.
    const qint64 keep = std::min<qint64>(qint64(KeepOnScreen) * a.sizeDen, a.sizeNum);
    const qint64 edge = std::clamp<qint64>((qint64(pointer) - tempo - origin) * a.sizeDen, keep - a.sizeNum,
                                           std::max<qint64>(keep - a.sizeNum, qint64(extent) * a.sizeDen - keep));
    const qint64 num = (edge + a.sizeNum) * (qint64(posMax) - posMin);
    return bounded(roundRatio(num, den) + posMin, posMin, posMax);
}

std::optional<int> CadreLayerGeometry::sizeValue(int l, bool horizontal, int pointer) const
{
    using V = CadreValue;
    const CadreLayerState &s = layer(l);
    const int sizeMin = s.value(horizontal ? V::PE_SIZE_HMin : V::PE_SIZE_VMin);
    const int sizeMax = s.value(horizontal ? V::PE_SIZE_HMax : V::PE_SIZE_VMax);
    const int extent = horizontal ? FCadre.mx : FCadre.my;
    if (sizeMax <= sizeMin || extent <= 0)
        return std::nullopt;
    const CadreRect r = CalculHeightWidhtPixelDePourcentage(l).TabDesignLayer;
    const int nearEdge = horizontal ? r.left : r.top;
    const int tempo = horizontal ? FTempoRight : FTempoBottom;
    const qint64 num = (qint64(pointer) + tempo - nearEdge) * (qint64(sizeMax) - sizeMin);
    return bounded(roundRatio(num, extent) + sizeMin, sizeMin, sizeMax);
}

QList<CadreRect> CadreLayerGeometry::otherFrames(int l) const
{
    QList<CadreRect> frames;
    for (int other = 0; other < LayerCount; ++other)
        if (other != l && isDrawn(other) && !offScreen(other))
            frames.append(CalculHeightWidhtPixelDePourcentage(other).TabDesignLayer);
    return frames;
}

CadreLayerGeometry::DragResult CadreLayerGeometry::drag(QPoint p, DragOptions options) const
{
    DragResult result;
    QList<CadreDragEvent> &events = result.events;
    // What the button took decides, not the zone the pointer has since wandered into: a
    // width drag that passes the corner stays a width drag.
    if (drawingAreaEmpty() || FCatch == C_None || !isHittable(FDIM_LAYER))
        return result;
    const int l = FDIM_LAYER;
    auto add = [&](CadreValue var, std::optional<int> v) {
        if (v)
            events.append({var, *v, l});
    };
    switch (FCatch) {
    case C_CatchPos: {
        const QPoint moved = p - FPressPoint;
        const bool alongH = std::abs(moved.x()) >= std::abs(moved.y());
        const bool freeH = !options.oneAxis || alongH;
        const bool freeV = !options.oneAxis || !alongH;
        QPoint at = p;
        if (options.snap) {
            const CadreRect r = CalculHeightWidhtPixelDePourcentage(l).TabDesignLayer;
            const int left = p.x() - FTempoX, top = p.y() - FTempoY;
            const CadreRect dragged{left, top, left + r.right - r.left, top + r.bottom - r.top};
            const CadreRect screen{FCadre.ox, FCadre.oy, FCadre.ox + FCadre.mx, FCadre.oy + FCadre.my};
            const CanvasSnap::Result s = CanvasSnap::snap(dragged, otherFrames(l), screen, CanvasSnap::Threshold);
            // The pointer is moved by what the rectangle moved, so the position follows.
            at += QPoint(s.rect.left - dragged.left, s.rect.top - dragged.top);
            if (freeH)
                result.guideX = s.guideX;
            if (freeV)
                result.guideY = s.guideY;
        }
        add(CadreValue::PE_POS_H, freeH ? moveValue(l, true, at.x()) : std::optional<int>(FPressPosH));
        add(CadreValue::PE_POS_V, freeV ? moveValue(l, false, at.y()) : std::optional<int>(FPressPosV));
        break;
    }
    case C_CatchSize_HV:
    case C_CatchSize_H:
    case C_CatchSize_V: {
        const bool h = FCatch != C_CatchSize_V;
        const bool v = FCatch != C_CatchSize_H;
        // Shift keeps a corner on the axis the pointer has gone furthest along, the other at
        // its size at the press, as it keeps a move on one axis.
        const QPoint moved = p - FPressPoint;
        const bool alongH = std::abs(moved.x()) >= std::abs(moved.y());
        const bool freeH = h && (!options.oneAxis || !v || alongH);
        const bool freeV = v && (!options.oneAxis || !h || !alongH);
        QPoint at = p;
        if (options.snap) {
            const CadreRect r = CalculHeightWidhtPixelDePourcentage(l).TabDesignLayer;
            const CadreRect resized{r.left, r.top, p.x() + FTempoRight, p.y() + FTempoBottom};
            const CadreRect screen{FCadre.ox, FCadre.oy, FCadre.ox + FCadre.mx, FCadre.oy + FCadre.my};
            const CanvasSnap::Result s =
                CanvasSnap::snapFarEdges(resized, freeH, freeV, otherFrames(l), screen, CanvasSnap::Threshold);
            at += QPoint(s.rect.right - resized.right, s.rect.bottom - resized.bottom);
            result.guideX = s.guideX;
            result.guideY = s.guideY;
        }
        if (h)
            add(CadreValue::PE_SIZE_H, freeH ? sizeValue(l, true, at.x()) : std::optional<int>(FPressSizeH));
        if (v)
            add(CadreValue::PE_SIZE_V, freeV ? sizeValue(l, false, at.y()) : std::optional<int>(FPressSizeV));
        break;
    }
    case C_None:
        break;
    }
    return result;
}

std::pair<int, int> CadreLayerGeometry::keptRange(int l, bool horizontal) const
{
    using V = CadreValue;
    const CadreLayerState &s = layer(l);
    const int posMin = s.value(horizontal ? V::PE_POS_HMin : V::PE_POS_VMin);
    const int posMax = s.value(horizontal ? V::PE_POS_HMax : V::PE_POS_VMax);
    const int size = s.value(horizontal ? V::PE_SIZE_H : V::PE_SIZE_V);
    const int screen = horizontal ? FOSCREEN_UTIL_H : FOSCREEN_UTIL_V;
    const int extent = horizontal ? FCadre.mx : FCadre.my;
    if (extent <= 0 || posMax <= posMin)
        return {posMin, posMax};
    const int keep = std::min<int>(size, int(roundRatio(qint64(KeepOnScreen) * screen, extent)));
    const int low = std::min(posMax, posMin + keep);
    return {low, std::max(low, posMax - keep)};
}

QList<CadreDragEvent> CadreLayerGeometry::nudge(int dx, int dy)
{
    QList<CadreDragEvent> events;
    const int l = FDIM_LAYER;
    if (drawingAreaEmpty() || !isHittable(l) || FCatch != C_None)
        return events;
    if (FNudgeLayer != l) {
        FNudgeLayer = l;
        FNudgeH = value(l, CadreValue::PE_POS_H);
        FNudgeV = value(l, CadreValue::PE_POS_V);
    }
    const auto [hLow, hHigh] = keptRange(l, true);
    const auto [vLow, vHigh] = keptRange(l, false);
    const int h = std::clamp(FNudgeH + dx, hLow, hHigh);
    const int v = std::clamp(FNudgeV + dy, vLow, vHigh);
    if (h != FNudgeH)
        events.append({CadreValue::PE_POS_H, h, l});
    if (v != FNudgeV)
        events.append({CadreValue::PE_POS_V, v, l});
    FNudgeH = h;
    FNudgeV = v;
    return events;
}

QList<CadreDragEvent> CadreLayerGeometry::centre()
{
    const int l = FDIM_LAYER;
    if (!isHittable(l) || FCatch != C_None)
        return {};
    // The position range runs from the layer just off the left edge to just off the right:
    // its middle puts the layer's centre on the screen's.
    const int h = int(roundRatio(qint64(value(l, CadreValue::PE_POS_HMin)) + value(l, CadreValue::PE_POS_HMax), 2));
    const int v = int(roundRatio(qint64(value(l, CadreValue::PE_POS_VMin)) + value(l, CadreValue::PE_POS_VMax), 2));
    FNudgeLayer = l;
    FNudgeH = h;
    FNudgeV = v;
    return {{CadreValue::PE_POS_H, h, l}, {CadreValue::PE_POS_V, v, l}};
}

std::array<std::optional<QPoint>, CadreLayerGeometry::LayerCount>
CadreLayerGeometry::captionPlaces(const std::function<int(int)> &textWidth, int lineHeight) const
{
    std::array<std::optional<QPoint>, LayerCount> places;
    struct Box
    {
        int left, top, right, bottom;
        bool meets(const Box &o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    };
    QList<Box> placed;
    lineHeight = std::max(1, lineHeight);
    for (int l = 0; l < LayerCount; ++l) {
        if (!isDrawn(l))
            continue;
        const CadreRect r = CalculHeightWidhtPixelDePourcentage(l).TabDesignLayer;
        const int w = textWidth(l);
        const int x = r.left + (r.right - r.left - w) / 2;
        const int centreY = r.top + (r.bottom - r.top - lineHeight) / 2;
        const auto freeAt = [&](int y) {
            const Box b{x, y, x + w, y + lineHeight};
            return std::none_of(placed.begin(), placed.end(), [&](const Box &o) { return b.meets(o); });
        };
        // Lines below the centre first, then above it, while inside the frame; past both the
        // centre is kept, and the caption drawn last wins.
        int y = centreY;
        for (int step = 1; !freeAt(y) && step < 64; ++step) {
            const int down = centreY + step * lineHeight, up = centreY - step * lineHeight;
            if (down + lineHeight <= r.bottom && freeAt(down)) {
                y = down;
                break;
            }
            if (up >= r.top && freeAt(up)) {
                y = up;
                break;
            }
            if (down + lineHeight > r.bottom && up < r.top)
                break;
        }
        places[size_t(l)] = QPoint(x, y);
        placed.append({x, y, x + w, y + lineHeight});
    }
    return places;
}

bool CadreLayerGeometry::blinkHides(int l, bool darkPhase) const
{
    return darkPhase && l == FDIM_LAYER && FCatch == C_None && !FCoucheLayer.contains(l);
}

QString CadreLayerGeometry::layerLabel(int l) const
{
    const CadreLayerState &s = layer(l);
    return QStringLiteral("Layer ") + s.TabText + s.TabDynamicText;
}

QString CadreLayerGeometry::hint(const QList<int> &layers) const
{
    QStringList lines;
    for (int l : layers)
        lines.append(layerLabel(l));
    return lines.join(QLatin1Char('\n'));
}

QString CadreLayerGeometry::runningText(const QString &title, const QList<int> &layers) const
{
    QStringList parts;
    for (int l : layers)
        parts.append(layerLabel(l));
    return title + QLatin1Char(':') + parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}
