#pragma once

#include "Dictionary.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <qnamespace.h>

#include <array>
#include <functional>
#include <optional>

// Position, size and zoom ranges of the layer a preset window edits, the aspect lock of
// its size, zoom and border-size pairs, and the size templates. Nothing here touches a
// widget or sends anything: the window reads the mirror through a function, and all to
// send comes back as data, in the order it must go out.

// Reads one element of the mirror. Indexes beyond the variable's dimensions are passed
// as 0: (SWITCHER_MODE, 0, 0), (OUTIL_H, output, 0), (PE_SIZE_H, preset, layer).
using MirrorRead = std::function<quint16(int var, int i, int j)>;

class LayerLimits
{
public:
    // What the limits and the templates read of the mirror for one preset slot and layer.
    struct Input
    {
        int preset = 0;
        int layer = 2;
        // The screen the ranges are computed against.
        int screenH = 0, screenV = 0;
        // The screen the size templates fill.
        int templateScreenH = 0, templateScreenV = 0;
        // w x h: the layer's own size for live layers, its picture's for frames and logos.
        int sizeH = 0, sizeV = 0;
        // The layer's PE_SIZE_H/_V and PE_POS_H/_V, whatever its kind.
        int peSizeH = 0, peSizeV = 0;
        int posH = 0, posV = 0;
        int cropWinSizeH = 0, cropWinSizeV = 0;

        static Input fromMirror(const MirrorRead &read, int preset, int layer, int output);
    };

    // One set message for an element [preset][layer] of a PE_ variable.
    struct Write
    {
        int var = -1;
        int preset = 0;
        int layer = 0;
        quint16 value = 0;

        // The text the codec sends, e.g. "1,3,32768pH".
        QByteArray message() const;
        bool operator==(const Write &) const = default;
    };

    // The range of a numeric edit: stored Min..Max, shown AffichageMin..AffichageMax.
    struct EditRange
    {
        int Min = 0, Max = 0;
        int AffichageMin = 0, AffichageMax = 0;
        bool operator==(const EditRange &) const = default;
    };

    // Before the first recomputation the ranges are the variables' own.
    int FPE_POS_HMin = OrviaDictionary[Var::PE_POS_H].Min, FPE_POS_HMax = OrviaDictionary[Var::PE_POS_H].Max;
    int FPE_POS_VMin = OrviaDictionary[Var::PE_POS_V].Min, FPE_POS_VMax = OrviaDictionary[Var::PE_POS_V].Max;
    int FPE_SIZE_HMin = OrviaDictionary[Var::PE_SIZE_H].Min, FPE_SIZE_HMax = OrviaDictionary[Var::PE_SIZE_H].Max;
    int FPE_SIZE_VMin = OrviaDictionary[Var::PE_SIZE_V].Min, FPE_SIZE_VMax = OrviaDictionary[Var::PE_SIZE_V].Max;
    int FPE_Crop_StepSizeH = 0, FPE_Crop_StepSizeV = 0;
    int FPE_Crop_StepPosH = 0, FPE_Crop_StepPosV = 0;

    // The ranges and zoom steps for the layer described by in. Minimum positions and zoom
    // steps that cannot be computed (audio layers, zero sizes) keep their previous values.
    static LayerLimits RefreshLayerPosSizeMinMax(const Input &in, const LayerLimits &previous);

    // The range of the position edit in pixels; empty when the screen has no size, so the
    // edit keeps the range it had.
    std::optional<EditRange> positionEditRange(Qt::Orientation o) const;
    // The range of the size edit, shown in pixels; empty when the screen has no size.
    std::optional<EditRange> sizeEditRange(Qt::Orientation o) const;
    // The page step of a scroll bar over min..max.
    static int LargeChange(int min, int max);
    // A PE_POS_H/_V value dragged on the canvas, cut at the right or bottom edge of the
    // screen; other variables pass unchanged.
    int limitCanvasPosition(int var, int value) const;

    // The three pairs an aspect lock couples: (H, V) of the size, the zoom and the border.
    enum class LockPair { Size, Zoom, BorderSize };
    static constexpr int LockPairCount = 3;
    // The pair a PE_ variable belongs to, if any.
    static std::optional<LockPair> PairOf(int var);
    // round(H / V x 100), or 0 when V is 0.
    static int LockRatio(quint16 h, quint16 v);

    // A change of one dimension of a pair after the lock had its say.
    struct LockedChange
    {
        int var = -1;
        qint64 value = 0;     // the changed dimension, bounded; what a scroll bar shows
        int followerVar = -1; // -1: the lock is off, nothing follows
        qint64 follower = 0;

        // The set messages, the changed dimension first; a value outside 0..65535 is
        // left out.
        QList<Write> writes(int preset, int layer) const;
    };
    // ratio: the engaged ratio of the pair's lock for the layer, 0 when it is off.
    LockedChange ApplyAspectLock(int var, qint64 value, int ratio) const;

    // The size templates, in the order the window shows them.
    struct SizeTemplate
    {
        const char *caption;
        double factor;
    };
    static const std::array<SizeTemplate, 6> SizeTemplates;

    // Resizes the layer to factor of the screen around its centre ("Full Screen" fills it
    // from the top-left corner): PE_POS_H, PE_POS_V, PE_SIZE_H, PE_SIZE_V in that order,
    // values outside 0..65535 left out.
    static QList<Write> ResizePipCentered(double factor, const Input &in);

    // A live layer larger than the screen, brought inside it at its own aspect and moved
    // so that it lies within the screen: one write per element that changes, none when
    // the layer already fits or the screen has no size. A layer that came in with the
    // dictionary's default size would otherwise have its grip beyond the canvas.
    static QList<Write> FitInsideScreen(const Input &in);

    // The picture a frame or logo layer shows for its PE_INPUTNUM (PSTATUS_ index), 0 for
    // none and for layers that show no picture.
    static int PictureNumber(int layer, int inputNum);
};

// The aspect-lock buttons of a preset window: one per pair and layer, shared by the
// preset slots the window shows.
class AspectLocks
{
public:
    static constexpr int LayerCount = 10;

    // A press of the pair's button for the layer with the pair's current values. The
    // button stays down, with its ratio stored, only when that ratio is at least 1;
    // returns whether it stays down.
    bool press(LayerLimits::LockPair pair, int layer, quint16 h, quint16 v);
    void release(LayerLimits::LockPair pair, int layer);
    bool isDown(LayerLimits::LockPair pair, int layer) const;
    // The ratio to hand to ApplyAspectLock: the stored one while the button is down, else 0.
    int ratio(LayerLimits::LockPair pair, int layer) const;

private:
    static bool valid(int layer) { return layer >= 0 && layer < LayerCount; }

    std::array<std::array<bool, LayerCount>, LayerLimits::LockPairCount> fDown{};
    std::array<std::array<int, LayerCount>, LayerLimits::LockPairCount> fRatio{};
};
