/*
 * Turns canvas gestures and size edits into device writes that respect the layer's limits and
 * aspect locks. A move is limited, then passed through the lock, then either written at once in
 * turbo or handed to the buffers, which the timer and the device's echoes drain. Every value
 * leaves through write(), into the session's changes. The limits are stored, not worked out per
 * move, so refreshLimits() has to run when what they depend on changes. fHeld and fDragGesture are
 * kept apart because a gesture usually outlives the button, until the buffers are empty.
 */
#include "CanvasController.h"

#include "Dictionary.h"

#include <cstdlib>

namespace {

constexpr int DraggedVars[] = {Var::PE_POS_H, Var::PE_POS_V, Var::PE_SIZE_H, Var::PE_SIZE_V};

bool dragged(int var)
{
    return std::find(std::begin(DraggedVars), std::end(DraggedVars), var) != std::end(DraggedVars);
}

// The two variables of a lock pair, horizontal first.
std::pair<int, int> pairVariables(LayerLimits::LockPair pair)
{
    switch (pair) {
    case LayerLimits::LockPair::Size: return {Var::PE_SIZE_H, Var::PE_SIZE_V};
    case LayerLimits::LockPair::Zoom: return {Var::PE_CROP_WIN_SIZE_H, Var::PE_CROP_WIN_SIZE_V};
    case LayerLimits::LockPair::BorderSize: return {Var::PE_BORDER_SIZE_H, Var::PE_BORDER_SIZE_V};
    }
    return {-1, -1};
}

} // namespace

// The buffers send through write() and not writeDirect(), which would discard what the same
// element still has queued. The timer is only set up here; it starts when a value is waiting.
CanvasController::CanvasController(DeviceSession &session, Edited edited, QObject *parent)
    : QObject(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fEdited(std::move(edited))
    , fBuffers([this](int var, int slot, int layer, int value) { write(var, slot, layer, value); })
{
    fTimeBuffer.setInterval(CanvasBuffers::TickInterval);
    connect(&fTimeBuffer, &QTimer::timeout, this, &CanvasController::OnTimeBufferEvent);
}

CanvasController::~CanvasController() = default;

void CanvasController::listen()
{
    for (int var : DraggedVars)
        fSession.listen(var, this, this);
}

quint16 CanvasController::mirror(int var, int slot, int layer) const
{
    return fDriver.GetVarDim2(slot, layer, var);
}

LayerLimits::Input CanvasController::layerInput() const
{
    // The variable's dimension count picks the getter: without dimensions both indexes are
    // ignored, with one only i is used.
    const MirrorRead read = [this](int var, int i, int j) -> quint16 {
        switch (fDriver.GetVarData(var).DimensionCount()) {
        case 0: return fDriver.GetVar(var);
        case 1: return fDriver.GetVarDim1(i, var);
        default: return fDriver.GetVarDim2(i, j, var);
        }
    };
    return LayerLimits::Input::fromMirror(read, fEdited.preset(), fEdited.layer(), fEdited.output());
}

void CanvasController::refreshLimits()
{
    fLimits = LayerLimits::RefreshLayerPosSizeMinMax(layerInput(), fLimits);
}

// Sizes are shown against the largest size the layer may take on this screen, the others
// against their variable.
int CanvasController::scaleMaxOf(int var) const
{
    return var == Var::PE_SIZE_H   ? fLimits.FPE_SIZE_HMax
         : var == Var::PE_SIZE_V ? fLimits.FPE_SIZE_VMax
                                 : int(OrviaDictionary[var].Max);
}

bool CanvasController::setLock(LayerLimits::LockPair pair, bool down)
{
    const int preset = fEdited.preset(), layer = fEdited.layer();
    const auto [h, v] = pairVariables(pair);
    // The mirrored pair is handed to the lock as it stands at the press. A press that is refused
    // falls into the release below, so it also drops a lock that was already down.
    const bool stays = down && fLocks.press(pair, layer, mirror(h, preset, layer), mirror(v, preset, layer));
    if (!stays)
        fLocks.release(pair, layer);
    return stays;
}

void CanvasController::followLock(int var, int deviceValue)
{
    const auto pair = LayerLimits::PairOf(var);
    if (!pair)
        return;
    const int preset = fEdited.preset(), layer = fEdited.layer();
    const LayerLimits::LockedChange change = fLimits.ApplyAspectLock(var, deviceValue, fLocks.ratio(*pair, layer));
    // No follower means no lock acts on this variable, and the value already sent stands.
    if (change.followerVar < 0)
        return;
    // The lock's corrections are one change; inside the size's own gesture (a bar held)
    // they join it.
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Keep aspect"));
    // The device already has deviceValue, so the variable is written again only when the lock
    // changed it.
    if (change.followerVar >= 0 && change.value != deviceValue)
        writeDirect(var, preset, layer, int(change.value));
    if (change.followerVar >= 0 && change.follower >= 0 && change.follower <= 65535)
        writeDirect(change.followerVar, preset, layer, int(change.follower));
}

int CanvasController::boundByLock(int var, int deviceValue) const
{
    const auto pair = LayerLimits::PairOf(var);
    if (!pair)
        return deviceValue;
    const int ratio = fLocks.ratio(*pair, fEdited.layer());
    // A ratio below 1 stands for no lock, so the value goes back unchanged.
    if (ratio < 1)
        return deviceValue;
    return int(fLimits.ApplyAspectLock(var, deviceValue, ratio).value);
}

void CanvasController::resizePipCentered(double factor)
{
    // The mirror is read once, before the first write, so all the writes come from the same
    // starting rectangle.
    for (const LayerLimits::Write &w : LayerLimits::ResizePipCentered(factor, layerInput()))
        writeDirect(w.var, w.preset, w.layer, w.value);
}

void CanvasController::fitInsideScreen(int layer)
{
    const MirrorRead read = [this](int var, int i, int j) -> quint16 {
        switch (fDriver.GetVarData(var).DimensionCount()) {
        case 0: return fDriver.GetVar(var);
        case 1: return fDriver.GetVarDim1(i, var);
        default: return fDriver.GetVarDim2(i, j, var);
        }
    };
    // Takes the layer passed in, which need not be the edited one, so layerInput() cannot serve
    // here.
    const LayerLimits::Input in = LayerLimits::Input::fromMirror(read, fEdited.preset(), layer, fEdited.output());
    for (const LayerLimits::Write &w : LayerLimits::FitInsideScreen(in))
        writeDirect(w.var, w.preset, w.layer, w.value);
}

void CanvasController::move(int var, int value, int layer)
{
    if (layer < 0 || layer >= LayerCount)
        return;
    if (!fHeld) {
        // A new drag while the last one still drains: what is left of that one goes out
        // with this one rather than holding two gestures open.
        if (fDragGesture)
            fSession.changes().endGesture();
        fSession.changes().beginGesture(var == Var::PE_POS_H || var == Var::PE_POS_V ? QStringLiteral("Move layer")
                                                                                     : QStringLiteral("Resize layer"));
        fDragGesture = true;
        fHeld = true;
        // The sizes at the first move are the reference for the whole drag. Reading the mirror
        // later would give sizes the drag itself has already changed.
        fStartSizeH = mirror(Var::PE_SIZE_H, fEdited.preset(), layer);
        fStartSizeV = mirror(Var::PE_SIZE_V, fEdited.preset(), layer);
        fProposedH = fProposedV = -1;
    }
    const int preset = fEdited.preset();
    int v = fLimits.limitCanvasPosition(var, value);
    const auto pair = LayerLimits::PairOf(var);
    const int ratio = pair ? fLocks.ratio(*pair, layer) : 0;
    if (ratio >= 1 && (var == Var::PE_SIZE_H || var == Var::PE_SIZE_V)) {
        (var == Var::PE_SIZE_H ? fProposedH : fProposedV) = v;
        // An axis with no proposal yet stands at its start size and so counts as unmoved. With
        // ratio 178, a start of 1920 x 1080 and proposals of 1900 and 1060, the width weighs 20 *
        // 100 = 2000 and the height 20 * 178 = 3560, so the height leads and the lock derives the
        // width from 1060. A tie goes to the width.
        const int h = fProposedH < 0 ? fStartSizeH : fProposedH;
        const int vv = fProposedV < 0 ? fStartSizeV : fProposedV;
        // Both moves in width units: a height change counts ratio / 100 times.
        const bool horizontal =
            qint64(std::abs(h - fStartSizeH)) * 100 >= qint64(std::abs(vv - fStartSizeV)) * ratio;
        var = horizontal ? Var::PE_SIZE_H : Var::PE_SIZE_V;
        v = horizontal ? h : vv;
    }
    const LayerLimits::LockedChange change =
        pair ? fLimits.ApplyAspectLock(var, v, ratio) : LayerLimits::LockedChange{var, v};
    // Turbo bypasses the pacing. The gesture still stays open through these writes because fHeld
    // is set; release() closes it.
    if (fTurbo) {
        for (const LayerLimits::Write &w : change.writes(preset, fEdited.layer()))
            writeDirect(w.var, w.preset, w.layer, w.value);
        return;
    }
    // Checked before the value is narrowed to int and queued; a preset outside the buffered slots
    // is dropped too.
    if (preset < 0 || preset >= BufferSlots || change.value < 0 || change.value > 65535)
        return;
    // A move that repeats the newest kept value is not queued again. newest() gives -1 when
    // nothing is kept, which no value that passed the range check can equal.
    if (change.value != fBuffers.newest(var, preset, layer))
        fBuffers.move(var, preset, layer, int(change.value));
    if (change.followerVar >= 0 && change.follower >= 0 && change.follower <= 65535
        && change.follower != fBuffers.newest(change.followerVar, preset, layer))
        fBuffers.move(change.followerVar, preset, layer, int(change.follower));
    if (fBuffers.waiting())
        startTimer();
}

void CanvasController::release()
{
    // fHeld must fall first, or endDragWhenDrained() would return at once. If values are still
    // waiting, a later tick or echo ends the gesture.
    fHeld = false;
    endDragWhenDrained();
}

void CanvasController::endDragWhenDrained()
{
    // waiting() also covers a value sent but not yet answered, so the gesture lasts until that is
    // settled as well.
    if (!fDragGesture || fHeld || fBuffers.waiting())
        return;
    fDragGesture = false;
    fSession.changes().endGesture();
}

void CanvasController::discard(int var)
{
    // Dropping the queue may remove the last thing the drag was waiting for, hence the check that
    // follows.
    fBuffers.discard(var, fEdited.preset(), fEdited.layer());
    endDragWhenDrained();
}

// Left running when it runs: restarting it at every mouse move would hold the next value
// back for as long as the drag lasts.
void CanvasController::startTimer()
{
    if (!fTimeBuffer.isActive())
        fTimeBuffer.start();
}

void CanvasController::reported(int var, int slot, int layer)
{
    fBuffers.reported(var, slot, layer, 0);
    if (fBuffers.waiting())
        startTimer();
    // This echo may have answered the drag's last value after the button went up.
    endDragWhenDrained();
}

void CanvasController::resume()
{
    if (!fTurbo && fBuffers.waiting())
        startTimer();
}

void CanvasController::OnTimeBufferEvent()
{
    // The tick comes before the test, so the timer stops only when nothing is left to send or to
    // be answered; stopping sooner would lose the timeout that covers a missing echo.
    fBuffers.tick();
    if (!fBuffers.waiting())
        fTimeBuffer.stop();
    endDragWhenDrained();
}

void CanvasController::clear()
{
    // Emptied without sending. endGesture() is deliberately not called, only the flags are reset.
    fBuffers.clear();
    fTimeBuffer.stop();
    // The session has abandoned the gesture with the link; a drag still held goes on as a
    // new one at its next move.
    fDragGesture = false;
    fHeld = false;
}

void CanvasController::write(int var, int slot, int layer, int value)
{
    // Without this check the quint16 cast would wrap: 65536 would be sent as 0 and -1 as 65535.
    if (value < 0 || value > 65535)
        return;
    fSession.changes().send(var, TVarArrayGetIndex{slot, layer}, quint16(value));
}

void CanvasController::writeDirect(int var, int slot, int layer, int value)
{
    // Discarded before the write, so no older drag value can follow the new one. Variables outside
    // DraggedVars, such as the zoom and border sizes, never enter the buffers.
    if (dragged(var))
        fBuffers.discard(var, slot, layer);
    write(var, slot, layer, value);
    endDragWhenDrained();
}

void CanvasController::elementReported(int var, const TVarArrayGetIndex &indexes, quint16)
{
    // Only two-index reports of the dragged variables matter here. The reported value is ignored:
    // the report itself releases the element.
    if (indexes.size() == 2 && dragged(var))
        reported(var, indexes[0], indexes[1]);
}
