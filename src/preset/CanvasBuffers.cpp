/*
 * Packs each variable, slot and layer into one key and hands the pacing to an EchoPacer, unpacking
 * the key again when a value is due to be sent.
 */
#include "CanvasBuffers.h"

CanvasBuffers::CanvasBuffers(Send send)
    : fSend(std::move(send))
    , fPacer(PacingRule::canvas(), [this](Key k, int value) {
        fSend(int(k >> 32), int((k >> 16) & 0xFFFF), int(k & 0xFFFF), value);
    })
{
}

CanvasBuffers::~CanvasBuffers() = default;

CanvasBuffers::Key CanvasBuffers::key(int variable, int slot, int layer)
{
    // Each part takes 16 bits, so variable 5, slot 2, layer 3 gives 0x500020003. The quint16 casts
    // stop a negative index from spreading its sign bits over the other parts.
    return (Key(quint16(variable)) << 32) | (Key(quint16(slot)) << 16) | Key(quint16(layer));
}

void CanvasBuffers::move(int variable, int slot, int layer, int value)
{
    fPacer.move(key(variable, slot, layer), value);
}

int CanvasBuffers::newest(int variable, int slot, int layer) const
{
    return fPacer.newest(key(variable, slot, layer));
}

void CanvasBuffers::reported(int variable, int slot, int layer, int value)
{
    fPacer.reported(key(variable, slot, layer), value);
}

void CanvasBuffers::tick()
{
    fPacer.tick();
}

bool CanvasBuffers::waiting() const
{
    return fPacer.anyQueued();
}

void CanvasBuffers::clear()
{
    fPacer.forgetAll();
}

void CanvasBuffers::discard(int variable, int slot, int layer)
{
    fPacer.dropQueue(key(variable, slot, layer));
}

int CanvasBuffers::unanswered(int variable, int slot, int layer) const
{
    return fPacer.onItsWay(key(variable, slot, layer)) ? 1 : 0;
}
