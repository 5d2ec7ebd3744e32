#pragma once

#include "EchoPacer.h"

#include <QtGlobal>

#include <functional>

// Paces the positions and sizes a layer dragged on the preset canvas produces: one value
// per mouse move would flood the link, so each element (variable, slot, layer) sends a
// value only when the device has answered the one before, and then jumps half-way to the
// newest position. Every element drains at the pace of its own echoes, whichever layer the
// window shows, so a drag always ends on its last position and an old position never
// arrives late over a newer layout.
class CanvasBuffers
{
public:
    // The window's send timer; an element is looked at once per tick.
    static constexpr int TickInterval = 40;
    // Without an answer for this long the newest value goes out, so a lost echo never
    // freezes a layer.
    static constexpr int EchoTimeout = EchoPacer::EchoTimeout;

    using Send = std::function<void(int variable, int slot, int layer, int value)>;

    explicit CanvasBuffers(Send send);
    ~CanvasBuffers();

    // Monotonic milliseconds; tests bring their own.
    void setClock(std::function<qint64()> clock) { fPacer.setClock(std::move(clock)); }

    // A value from the operator's drag: sent at once when nothing of this element is on its
    // way, else kept for the next tick after the answer.
    void move(int variable, int slot, int layer, int value);
    // The newest value given for the element, or -1 when none is kept.
    int newest(int variable, int slot, int layer) const;
    // The device reported this element: the value on its way has been answered.
    void reported(int variable, int slot, int layer, int value);
    // Sends the next value of every answered element that still holds some, and the newest
    // of every element whose answer is overdue.
    void tick();
    // Something is kept or on its way: the tick is still needed.
    bool waiting() const;
    // The link dropped: nothing kept is worth sending to the next device.
    void clear();
    // The operator set the element another way (a field, a template): the rest of a drag
    // must not come after it and undo it.
    void discard(int variable, int slot, int layer);

    // Values sent and not yet answered, per element (0 or 1 by construction).
    int unanswered(int variable, int slot, int layer) const;

private:
    using Key = EchoPacer::Key;
    static Key key(int variable, int slot, int layer);

    Send fSend;
    // Half-way on the tick after each answer; the window's own timer ticks it.
    EchoPacer fPacer;
};
