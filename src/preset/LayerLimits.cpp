#include "LayerLimits.h"

#include "ComDriverIndexed.h"
#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int FirstFrameLayer = 0, LastFrameLayer = 1;
constexpr int FirstLiveLayer = 2, LastLiveLayer = 5;
constexpr int FirstLogoLayer = 6, LastLogoLayer = 7;
constexpr int PicturesPerKind = 8;

// A toolkit scroll bar's small step is at most 32767.
constexpr int MaxScrollStep = 32767;
// Edits show whole pixels in a signed 16-bit range.
constexpr int EditLow = -32768, EditHigh = 32767;
// Edits of a device value span 0..32767 whatever the variable's range.
constexpr int EditSpan = 32767;

bool isFrame(int layer) { return layer >= FirstFrameLayer && layer <= LastFrameLayer; }
bool isLive(int layer) { return layer >= FirstLiveLayer && layer <= LastLiveLayer; }
bool isLogo(int layer) { return layer >= FirstLogoLayer && layer <= LastLogoLayer; }

int defaultOf(int var) { return OrviaDictionary[var].Default; }
int maxOf(int var) { return OrviaDictionary[var].Max; }
int minOf(int var) { return OrviaDictionary[var].Min; }

// RoundHalfEven for either sign: the half-even rule is symmetric around 0. den > 0.
long long roundDiv(long long num, long long den)
{
    return num < 0 ? -RoundHalfEven(-num, den) : RoundHalfEven(num, den);
}

bool inDeviceRange(qint64 value) { return value >= 0 && value <= 65535; }

void appendIfInRange(QList<LayerLimits::Write> &writes, int var, int preset, int layer, qint64 value)
{
    if (inDeviceRange(value))
        writes.append({var, preset, layer, quint16(value)});
}

struct PairVars
{
    int h, v;
};

PairVars varsOf(LayerLimits::LockPair pair)
{
    switch (pair) {
    case LayerLimits::LockPair::Size:
        return {Var::PE_SIZE_H, Var::PE_SIZE_V};
    case LayerLimits::LockPair::Zoom:
        return {Var::PE_CROP_WIN_SIZE_H, Var::PE_CROP_WIN_SIZE_V};
    case LayerLimits::LockPair::BorderSize:
        break;
    }
    return {Var::PE_BORDER_SIZE_H, Var::PE_BORDER_SIZE_V};
}

} // namespace

LayerLimits::Input LayerLimits::Input::fromMirror(const MirrorRead &read, int preset, int layer, int output)
{
    Input in;
    in.preset = preset;
    in.layer = layer;

    const int mode = read(Var::SWITCHER_MODE, 0, 0);
    const int outputH = read(Var::OUTIL_H, output, 0), outputV = read(Var::OUTIL_V, output, 0);
    const int softedgeH = read(Var::OSCREEN_UTIL_H, 0, 0), softedgeV = read(Var::OSCREEN_UTIL_V, 0, 0);
    // The ranges follow the soft-edge screen only in its own mode, the templates the output
    // only in the matrix mode; the device reports both screens alike in the other modes.
    const bool limitsOnSoftedge = mode == 3;
    const bool templatesOnOutput = mode == 1;
    in.screenH = limitsOnSoftedge ? softedgeH : outputH;
    in.screenV = limitsOnSoftedge ? softedgeV : outputV;
    in.templateScreenH = templatesOnOutput ? outputH : softedgeH;
    in.templateScreenV = templatesOnOutput ? outputV : softedgeV;

    in.peSizeH = read(Var::PE_SIZE_H, preset, layer);
    in.peSizeV = read(Var::PE_SIZE_V, preset, layer);
    in.posH = read(Var::PE_POS_H, preset, layer);
    in.posV = read(Var::PE_POS_V, preset, layer);
    in.cropWinSizeH = read(Var::PE_CROP_WIN_SIZE_H, preset, layer);
    in.cropWinSizeV = read(Var::PE_CROP_WIN_SIZE_V, preset, layer);

    if (isLive(layer)) {
        in.sizeH = in.peSizeH;
        in.sizeV = in.peSizeV;
    } else if (isFrame(layer) || isLogo(layer)) {
        // A picture is drawn at its stored size; the layer's own size does not apply to it.
        const int picture = PictureNumber(layer, read(Var::PE_INPUTNUM, preset, layer));
        in.sizeH = read(Var::PSTATUS_WIDTH, picture, 0);
        in.sizeV = read(Var::PSTATUS_HEIGHT, picture, 0);
    }
    return in;
}

QByteArray LayerLimits::Write::message() const
{
    return TComDriverIndexed::BuildSet(OrviaDictionary[var].Request, TVarArrayGetIndex{preset, layer}, value);
}

int LayerLimits::PictureNumber(int layer, int inputNum)
{
    if (inputNum < 1 || inputNum > PicturesPerKind)
        return 0;
    // Logos are pictures 1..8, frames 9..16.
    if (isLogo(layer))
        return inputNum;
    if (isFrame(layer))
        return PicturesPerKind + inputNum;
    return 0;
}

LayerLimits LayerLimits::RefreshLayerPosSizeMinMax(const Input &in, const LayerLimits &previous)
{
    LayerLimits l = previous;
    const int dH = defaultOf(Var::PE_POS_H), dV = defaultOf(Var::PE_POS_V);
    const long long zoomPosMaxH = maxOf(Var::PE_CROP_WIN_POS_H), zoomPosMaxV = maxOf(Var::PE_CROP_WIN_POS_V);

    // Audio layers have no geometry. The background live layer is bounded like the
    // windows, as the canvas bounds it: both must agree on how far off-screen it may go.
    if (in.layer >= FirstFrameLayer && in.layer <= LastLogoLayer) {
        l.FPE_POS_HMin = dH - in.sizeH;
        l.FPE_POS_VMin = dV - in.sizeV;
        // One step of the zoom moves the picture by about one of its pixels.
        if (in.sizeH != 0)
            l.FPE_Crop_StepSizeH = int(roundDiv(zoomPosMaxH, in.sizeH));
        if (in.sizeV != 0)
            l.FPE_Crop_StepSizeV = int(roundDiv(zoomPosMaxV, in.sizeV));
        if (in.sizeH != 0 && in.cropWinSizeH != 0)
            l.FPE_Crop_StepPosH = int(roundDiv(zoomPosMaxH * zoomPosMaxH, qint64(in.sizeH) * in.cropWinSizeH));
        if (in.sizeV != 0 && in.cropWinSizeV != 0)
            l.FPE_Crop_StepPosV = int(roundDiv(zoomPosMaxV * zoomPosMaxV, qint64(in.sizeV) * in.cropWinSizeV));
    }

    // A step the bar cannot take becomes the smallest one for the zoom, the largest one
    // for the zoom position.
    const auto guardSize = [](int &step, int barMax) {
        if (!(step > 0 && step < barMax && step < MaxScrollStep))
            step = 1;
    };
    guardSize(l.FPE_Crop_StepSizeH, maxOf(Var::PE_CROP_WIN_SIZE_H));
    guardSize(l.FPE_Crop_StepSizeV, maxOf(Var::PE_CROP_WIN_SIZE_V));
    const auto guardPos = [](int &step, int barMax) {
        if (step >= barMax || step > MaxScrollStep - 1)
            step = std::min(barMax, MaxScrollStep);
    };
    guardPos(l.FPE_Crop_StepPosH, int(zoomPosMaxH));
    guardPos(l.FPE_Crop_StepPosV, int(zoomPosMaxV));

    l.FPE_POS_HMax = dH + in.screenH;
    l.FPE_POS_VMax = dV + in.screenV;
    l.FPE_SIZE_HMin = 0;
    l.FPE_SIZE_VMin = 0;
    l.FPE_SIZE_HMax = in.screenH;
    l.FPE_SIZE_VMax = in.screenV;
    return l;
}

std::optional<LayerLimits::EditRange> LayerLimits::positionEditRange(Qt::Orientation o) const
{
    const bool h = o == Qt::Horizontal;
    const int d = defaultOf(h ? Var::PE_POS_H : Var::PE_POS_V);
    const int low = std::clamp((h ? FPE_POS_HMin : FPE_POS_VMin) - d, EditLow, EditHigh);
    const int high = std::clamp((h ? FPE_POS_HMax : FPE_POS_VMax) - d, EditLow, EditHigh);
    if (high <= 0)
        return std::nullopt;
    // The edit holds pixels from the screen's edge, so it shows what it holds.
    return EditRange{low, high, low, high};
}

std::optional<LayerLimits::EditRange> LayerLimits::sizeEditRange(Qt::Orientation o) const
{
    const bool h = o == Qt::Horizontal;
    const int low = h ? FPE_SIZE_HMin : FPE_SIZE_VMin;
    const int high = h ? FPE_SIZE_HMax : FPE_SIZE_VMax;
    if (high <= 0)
        return std::nullopt;
    return EditRange{int(roundDiv(qint64(low) * EditSpan, high)), EditSpan, low, high};
}

int LayerLimits::LargeChange(int min, int max)
{
    if (max == min)
        return 1;
    return std::max(1, int(roundDiv(qint64(max) - min, 10)));
}

int LayerLimits::limitCanvasPosition(int var, int value) const
{
    if (var != Var::PE_POS_H && var != Var::PE_POS_V)
        return value;
    const int d = defaultOf(var);
    const int max = var == Var::PE_POS_H ? FPE_POS_HMax : FPE_POS_VMax;
    return std::min(value, d + std::clamp(max - d, EditLow, EditHigh));
}

std::optional<LayerLimits::LockPair> LayerLimits::PairOf(int var)
{
    for (const LockPair pair : {LockPair::Size, LockPair::Zoom, LockPair::BorderSize}) {
        const PairVars vars = varsOf(pair);
        if (var == vars.h || var == vars.v)
            return pair;
    }
    return std::nullopt;
}

int LayerLimits::LockRatio(quint16 h, quint16 v)
{
    if (v == 0)
        return 0;
    return int(roundDiv(qint64(h) * 100, v));
}

LayerLimits::LockedChange LayerLimits::ApplyAspectLock(int var, qint64 value, int ratio) const
{
    LockedChange c;
    c.var = var;
    c.value = value;
    const std::optional<LockPair> pair = PairOf(var);
    // A ratio of 0 would make every change of V write H := 0 and divide by zero on a change
    // of H: such a lock is off.
    if (!pair || ratio < 1)
        return c;

    const PairVars vars = varsOf(*pair);
    const bool changedH = var == vars.h;
    const int other = changedH ? vars.v : vars.h;

    // The changed dimension is held where the other one stays inside its range; the border
    // pair is held only by the other's own maximum.
    std::optional<std::pair<qint64, qint64>> otherRange;
    switch (*pair) {
    case LockPair::Size:
        otherRange = changedH ? std::pair<qint64, qint64>(FPE_SIZE_VMin, FPE_SIZE_VMax)
                              : std::pair<qint64, qint64>(FPE_SIZE_HMin, FPE_SIZE_HMax);
        break;
    case LockPair::Zoom:
        otherRange = std::pair<qint64, qint64>(minOf(other), maxOf(other));
        break;
    case LockPair::BorderSize:
        break;
    }

    const qint64 r = ratio;
    // H = V x R / 100.
    const auto otherOf = [&](qint64 v) { return changedH ? roundDiv(v * 100, r) : roundDiv(v * r, 100); };
    const auto backFrom = [&](qint64 o) { return changedH ? roundDiv(o * r, 100) : roundDiv(o * 100, r); };

    if (otherRange) {
        if (otherOf(c.value) < otherRange->first)
            c.value = backFrom(otherRange->first);
        if (otherOf(c.value) > otherRange->second)
            c.value = backFrom(otherRange->second);
    }
    c.followerVar = other;
    c.follower = std::min<qint64>(maxOf(other), otherOf(c.value));
    return c;
}

QList<LayerLimits::Write> LayerLimits::LockedChange::writes(int preset, int layer) const
{
    QList<Write> out;
    appendIfInRange(out, var, preset, layer, value);
    if (followerVar >= 0)
        appendIfInRange(out, followerVar, preset, layer, follower);
    return out;
}

const std::array<LayerLimits::SizeTemplate, 6> LayerLimits::SizeTemplates = {{
    {"Full Screen", 1.0},
    {"3/4 Full Screen", 0.75},
    {"2/3 Full Screen", 2.0 / 3.0},
    {"1/2 Full Screen", 0.5},
    {"1/3 Full Screen", 1.0 / 3.0},
    {"1/4 Full Screen", 0.25},
}};

QList<LayerLimits::Write> LayerLimits::ResizePipCentered(double factor, const Input &in)
{
    // Templates keep their own cut, x + 0.5 truncated toward zero, not the half-even rounding
    // used elsewhere, so a template lands on the same pixels as it always has.
    const auto cut = [](double x) { return qint64(std::trunc(x + 0.5)); };
    const qint64 w = cut(in.templateScreenH * factor);
    const qint64 h = cut(in.templateScreenV * factor);
    qint64 x, y;
    if (factor == 1.0) {
        x = defaultOf(Var::PE_POS_H);
        y = defaultOf(Var::PE_POS_V);
    } else {
        x = std::max<qint64>(0, cut(in.peSizeH / 2.0 - w / 2.0) + in.posH);
        y = std::max<qint64>(0, cut(in.peSizeV / 2.0 - h / 2.0) + in.posV);
    }
    QList<Write> out;
    appendIfInRange(out, Var::PE_POS_H, in.preset, in.layer, x);
    appendIfInRange(out, Var::PE_POS_V, in.preset, in.layer, y);
    appendIfInRange(out, Var::PE_SIZE_H, in.preset, in.layer, w);
    appendIfInRange(out, Var::PE_SIZE_V, in.preset, in.layer, h);
    return out;
}

QList<LayerLimits::Write> LayerLimits::FitInsideScreen(const Input &in)
{
    QList<Write> out;
    if (!isLive(in.layer) || in.screenH < 1 || in.screenV < 1 || in.peSizeH < 1 || in.peSizeV < 1)
        return out;
    if (in.peSizeH <= in.screenH && in.peSizeV <= in.screenV)
        return out;
    // The tighter of the two axes scales both.
    qint64 w = in.screenH, h = in.screenV;
    if (qint64(in.peSizeH) * in.screenV >= qint64(in.peSizeV) * in.screenH)
        h = std::max<qint64>(1, roundDiv(qint64(in.peSizeV) * in.screenH, in.peSizeH));
    else
        w = std::max<qint64>(1, roundDiv(qint64(in.peSizeH) * in.screenV, in.peSizeV));
    const int dH = defaultOf(Var::PE_POS_H), dV = defaultOf(Var::PE_POS_V);
    const qint64 x = std::clamp<qint64>(in.posH, dH, dH + in.screenH - w);
    const qint64 y = std::clamp<qint64>(in.posV, dV, dV + in.screenV - h);
    if (x != in.posH)
        appendIfInRange(out, Var::PE_POS_H, in.preset, in.layer, x);
    if (y != in.posV)
        appendIfInRange(out, Var::PE_POS_V, in.preset, in.layer, y);
    if (w != in.peSizeH)
        appendIfInRange(out, Var::PE_SIZE_H, in.preset, in.layer, w);
    if (h != in.peSizeV)
        appendIfInRange(out, Var::PE_SIZE_V, in.preset, in.layer, h);
    return out;
}

bool AspectLocks::press(LayerLimits::LockPair pair, int layer, quint16 h, quint16 v)
{
    if (!valid(layer))
        return false;
    const int p = int(pair);
    const int r = LayerLimits::LockRatio(h, v);
    fDown[p][layer] = r >= 1;
    if (fDown[p][layer])
        fRatio[p][layer] = r;
    return fDown[p][layer];
}

void AspectLocks::release(LayerLimits::LockPair pair, int layer)
{
    if (valid(layer))
        fDown[int(pair)][layer] = false;
}

bool AspectLocks::isDown(LayerLimits::LockPair pair, int layer) const
{
    return valid(layer) && fDown[int(pair)][layer];
}

int AspectLocks::ratio(LayerLimits::LockPair pair, int layer) const
{
    return isDown(pair, layer) ? fRatio[int(pair)][layer] : 0;
}
