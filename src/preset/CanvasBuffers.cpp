/*
 * Sends the values of a drag element by element, each one held until the echo of the one before. A
 * value enters through move() and either goes out at once or is kept in the element's buffer for
 * tick(); reported() clears the flag that holds it back. The caller has to run tick() from a timer
 * while waiting() is true, and has to expect the send callback from inside both move() and tick().
 */
#include "CanvasBuffers.h"

#include "TamponVar.h"

#include <QElapsedTimer>

#include <algorithm>

CanvasBuffers::CanvasBuffers(Send send)
    : fSend(std::move(send))
{
    auto monotonic = std::make_shared<QElapsedTimer>();
    monotonic->start();
    fClock = [monotonic] { return monotonic->elapsed(); };
}

CanvasBuffers::~CanvasBuffers() = default;

CanvasBuffers::Key CanvasBuffers::key(int variable, int slot, int layer)
{
    // Three 16-bit fields make one hash key: variable 5, slot 1 and layer 3 give 0x500010003, and
    // sendNow() takes it apart with the same shifts.
    return (Key(quint16(variable)) << 32) | (Key(quint16(slot)) << 16) | Key(quint16(layer));
}

void CanvasBuffers::sendNow(Key k, Element &e, int value)
{
    // The notes are made before the call. Should fSend bring the echo back at once, reported()
    // clears the flag; set afterwards, it would wait for an answer already given.
    e.onItsWay = true;
    e.sentAt = fClock();
    e.lastSent = value;
    fSend(int(k >> 32), int((k >> 16) & 0xFFFF), int(k & 0xFFFF), value);
}

void CanvasBuffers::move(int variable, int slot, int layer, int value)
{
    const Key k = key(variable, slot, layer);
    Element &e = fElements[k];
    if (!e.buffer) {
        e.buffer = std::make_unique<TTamponVar>();
        e.buffer->SetSpeed(TTamponVar::_1DemiDuBuffer);
    }
    const bool idle = !e.onItsWay && e.buffer->Vide();
    e.buffer->SetJovWrite(value);
    if (idle) {
        // The value just written is the one that goes: nothing is left behind it.
        e.buffer->GetLastJovRead();
        sendNow(k, e, value);
    }
}

int CanvasBuffers::newest(int variable, int slot, int layer) const
{
    const auto it = fElements.find(key(variable, slot, layer));
    return it == fElements.end() ? -1 : it->second.buffer->GetJovWrite();
}

void CanvasBuffers::reported(int variable, int slot, int layer, int)
{
    const auto it = fElements.find(key(variable, slot, layer));
    if (it != fElements.end())
        it->second.onItsWay = false;
}

void CanvasBuffers::tick()
{
    const qint64 now = fClock();
    for (auto &[k, e] : fElements) {
        if (e.onItsWay) {
            if (now - e.sentAt < EchoTimeout || e.buffer->Vide())
                continue;
            const int newest = e.buffer->GetJovWrite();
            e.buffer->GetLastJovRead();
            if (newest != e.lastSent)
                sendNow(k, e, newest);
            continue;
        }
        if (e.buffer->Vide())
            continue;
        int next = 0;
        do
            next = e.buffer->GetJovRead();
        while (!e.buffer->Vide() && next == e.lastSent);
        if (!e.buffer->Vide())
            sendNow(k, e, next);
    }
}

bool CanvasBuffers::waiting() const
{
    // Looks at kept values alone. A value on its way with nothing behind it needs no tick, since
    // tick() passes over such an element even after the timeout.
    return std::any_of(fElements.begin(), fElements.end(),
                       [](const auto &kv) { return !kv.second.buffer->Vide(); });
}

void CanvasBuffers::clear()
{
    fElements.clear();
}

void CanvasBuffers::discard(int variable, int slot, int layer)
{
    const auto it = fElements.find(key(variable, slot, layer));
    if (it != fElements.end())
        it->second.buffer->Clear();
}

int CanvasBuffers::unanswered(int variable, int slot, int layer) const
{
    const auto it = fElements.find(key(variable, slot, layer));
    return it != fElements.end() && it->second.onItsWay ? 1 : 0;
}
