#pragma once

#include "CanvasBuffers.h"
#include "DeviceSession.h"
#include "LayerLimits.h"

#include <QObject>
#include <QTimer>

#include <functional>

// What the preset canvas does without a widget: the limits a layer of the edited preset
// may take on the screen it follows, the aspect locks of its pairs, and the pacing of its
// drags, one value of an element on its way at a time, released by that element's echo.
// It listens to the echoes of the dragged variables itself, for every slot: a drag of a
// preset the window no longer shows still has to drain to its last position.
class CanvasController : public QObject, public ElementListener
{
    Q_OBJECT
public:
    // The element the window edits now; read at every use.
    struct Edited
    {
        std::function<int()> preset;
        std::function<int()> layer;
        std::function<int()> output;
    };
    // Layers with buffers and canvas rectangles, and slots whose positions are buffered.
    static constexpr int LayerCount = 8;
    static constexpr int BufferSlots = 7;

    CanvasController(DeviceSession &session, Edited edited, QObject *parent = nullptr);
    ~CanvasController() override;

    // Starts taking the echoes; called once the window's own views of the same variables
    // listen, so they show a report before the next value of a drag goes out.
    void listen();

    bool turbo() const { return fTurbo; }
    void setTurbo(bool on) { fTurbo = on; }

    // --- Limits
    const LayerLimits &limits() const { return fLimits; }
    // Back to no limits, before the window is first shown.
    void resetLimits() { fLimits = LayerLimits(); }
    // The limits again from the mirror, for the edited layer.
    void refreshLimits();
    // What the limits and the templates read of the mirror for the edited layer.
    LayerLimits::Input layerInput() const;
    // The screen the limits follow, as the mirror gives it now.
    int screenH() const { return layerInput().screenH; }
    int screenV() const { return layerInput().screenV; }
    // The maximum a scaled field of the layer page stands for.
    int scaleMaxOf(int var) const;

    // --- Aspect locks of the edited layer
    // The operator pressed (down) or raised the pair's button; returns whether it stays down.
    bool setLock(LayerLimits::LockPair pair, bool down);
    bool lockDown(LayerLimits::LockPair pair, int layer) const { return fLocks.isDown(pair, layer); }
    // A size the operator set from a bar or a field (already sent): the lock may hold it to
    // another value, which goes before its partner.
    void followLock(int var, int deviceValue);
    // The size the operator set, as the lock holds it: what a field sends in its place, so
    // the device never sees the value the lock would take back.
    int boundByLock(int var, int deviceValue) const;
    // The edited layer resized around its centre to factor of the screen.
    void resizePipCentered(double factor);
    // A layer of the edited preset just given a source: brought inside the screen when it
    // is larger, so its grip is on the canvas.
    void fitInsideScreen(int layer);

    // --- Drags
    // The canvas moved the layer's position or size (canvas units are device units). The
    // first move of a drag begins its gesture; it ends once the button is up and the pacing
    // has sent the drag's last value, so the values it sends after the release stay with it.
    void move(int var, int value, int layer);
    // The canvas let go of the layer it held.
    void release();
    // The operator set the edited element another way: the rest of a drag must not undo it.
    void discard(int var);
    // A report of a dragged element: its value on its way has been answered.
    void reported(int var, int slot, int layer);
    // After the window showed its rows again: a drag still kept resumes its pacing.
    void resume();
    // The pacing timer's tick.
    void OnTimeBufferEvent();
    // The link dropped: nothing kept goes to the next device.
    void clear();
    CanvasBuffers &buffers() { return fBuffers; }
    QTimer &timer() { return fTimeBuffer; }

    // --- Writes
    // A value the device cannot hold is not written, rather than written as something else.
    void write(int var, int slot, int layer, int value);
    // A write that ends any drag still being sent for its element.
    void writeDirect(int var, int slot, int layer, int value);

    // From the session.
    void elementReported(int var, const TVarArrayGetIndex &indexes, quint16 value) override;
    void variableRefreshed(int) override {}

private:
    quint16 mirror(int var, int slot, int layer) const;
    void startTimer();
    // Ends the drag's gesture when nothing of it is left to send.
    void endDragWhenDrained();

    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    Edited fEdited;
    LayerLimits fLimits;
    AspectLocks fLocks;
    CanvasBuffers fBuffers;
    QTimer fTimeBuffer;
    bool fTurbo = false;
    // A drag's gesture is under way; the button still holds the layer.
    bool fDragGesture = false;
    bool fHeld = false;
    // A locked resize follows the axis the pointer moved most since the press, measured
    // against the size the layer had then: a corner proposes both sizes at every move,
    // and letting each pull its partner would make the pair swing between them.
    int fStartSizeH = 0, fStartSizeV = 0;
    int fProposedH = -1, fProposedV = -1;
};
