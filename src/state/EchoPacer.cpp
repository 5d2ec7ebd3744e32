/*
 * Paces operator positions towards a device that answers each one, keeping one value per element
 * on its way and a backlog behind it. move() sends from rest through start() or else queues;
 * reported() then picks the next value through nextOf() or, under an AtTick rule, leaves that to
 * tick(), which also deals with overdue answers. The backlog sits in a TTamponVar or, under a
 * Recorded rule, in a plain vector, and the private helpers hide that difference. Public methods
 * that change a queue run updateTicker(), so the owner's ticks follow whether anything is queued.
 */
#include "EchoPacer.h"

#include <QElapsedTimer>

#include <algorithm>
#include <utility>

namespace {

// A record that ends keeps a small buffer for the next drag, but gives a long one back, so
// an element at rest holds next to nothing.
constexpr std::size_t KeptRecordCapacity = 1024;

} // namespace

PacingRule PacingRule::slider()
{
    return {};
}

PacingRule PacingRule::canvas()
{
    PacingRule r;
    r.speed = TTamponVar::_1DemiDuBuffer;
    r.sentValueStaysBuffered = false;
    // With AtTick a report only frees the element: the next value leaves from tick().
    r.release = Release::AtTick;
    r.overdue = Overdue::WaitForNewest;
    return r;
}

PacingRule PacingRule::newest()
{
    PacingRule r;
    r.backlog = Backlog::Newest;
    // start() empties the buffer as the value goes, so the answer finds a queue only if the
    // operator has moved again since.
    r.sentValueStaysBuffered = false;
    return r;
}

PacingRule PacingRule::record(int (*nextEntry)(quint64, int, int), int capacity)
{
    PacingRule r;
    r.backlog = Backlog::Recorded;
    r.nextEntry = nextEntry;
    // append() overwrites back() of a full record, which needs at least one entry, so a capacity
    // of 0 or less becomes 1.
    r.capacity = std::max(capacity, 1);
    return r;
}

EchoPacer::EchoPacer(PacingRule rule, Send send)
    : fRule(std::move(rule))
    , fSend(std::move(send))
{
    // nextOf() ends up calling nextEntry without a null test, so a Recorded rule that brings none
    // gets the plain successor: entry 0, then 1, then 2.
    if (fRule.backlog == PacingRule::Backlog::Recorded && !fRule.nextEntry)
        fRule.nextEntry = [](quint64, int r, int) { return r + 1; };
}

qint64 EchoPacer::now() const
{
    if (fClock)
        return fClock();
    // One monotonic clock for every pacer: a control with several pacers at rest should
    // not hold a timer each.
    static const QElapsedTimer monotonic = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return monotonic.elapsed();
}

EchoPacer::~EchoPacer() = default;

void EchoPacer::setTicker(Ticker ticker)
{
    fTicker = std::move(ticker);
    // A new ticker is taken as not ticking: it is called with true at once if something is queued,
    // and not called yet if nothing is.
    fTicking = false;
    updateTicker();
}

// Creates the element on first use, for move() only; the other methods look keys up and leave
// unknown ones alone. The reference stays valid while other keys are inserted, since unordered_map
// keeps its nodes in place.
EchoPacer::Element &EchoPacer::element(Key key)
{
    Element &e = fElements[key];
    if (fRule.backlog != PacingRule::Backlog::Recorded && !e.buffer) {
        e.buffer = std::make_unique<TTamponVar>();
        e.buffer->SetSpeed(fRule.speed);
    }
    return e;
}

const EchoPacer::Element *EchoPacer::find(Key key) const
{
    const auto it = fElements.find(key);
    return it == fElements.end() ? nullptr : &it->second;
}

// For a record this holds from its first entry until it ends, even when that entry has already
// been sent, so move() appends to a running record instead of starting another.
bool EchoPacer::hasQueue(const Element &e) const
{
    if (fRule.backlog == PacingRule::Backlog::Recorded)
        return !e.record.empty();
    return e.buffer && !e.buffer->Vide();
}

int EchoPacer::newestOf(const Element &e) const
{
    if (fRule.backlog == PacingRule::Backlog::Recorded)
        return e.record.empty() ? -1 : e.record.back();
    return e.buffer ? e.buffer->GetJovWrite() : -1;
}

void EchoPacer::append(Element &e, int value)
{
    if (fRule.backlog != PacingRule::Backlog::Recorded) {
        e.buffer->SetJovWrite(value);
        return;
    }
    // With a capacity of 3, the positions 10, 20, 30, 40 leave 10, 20, 40.
    if (e.record.size() < std::size_t(fRule.capacity))
        e.record.push_back(value);
    else
        e.record.back() = value;
}

void EchoPacer::dropQueueOf(Element &e, bool releaseMemory)
{
    if (fRule.backlog != PacingRule::Backlog::Recorded) {
        if (e.buffer)
            e.buffer->Clear();
        return;
    }
    // Swapping with an empty vector gives the heap block back, which clear() on the vector does
    // not. A capacity of 1500 is released even without releaseMemory; one of 1024 is kept.
    if (releaseMemory || e.record.capacity() > KeptRecordCapacity)
        std::vector<int>().swap(e.record);
    else
        e.record.clear();
    e.reception = 0;
}

// The value is stored before it is sent, so that in a record it becomes entry 0, from which the
// step function counts.
int EchoPacer::start(Key key, Element &e, int value)
{
    append(e, value);
    if (fRule.backlog == PacingRule::Backlog::Recorded)
        e.reception = 0;
    else if (!fRule.sentValueStaysBuffered)
        e.buffer->GetLastJovRead(); // nothing is left behind the value that goes
    e.endOfDrag = false;
    return sendNext(key, e, value);
}

// skip matters to the buffered rules only: a record raises an entry even if it equals the value
// just reported.
std::optional<int> EchoPacer::nextOf(Key key, Element &e, int skip)
{
    if (fRule.backlog == PacingRule::Backlog::Recorded) {
        const int n = int(e.record.size());
        int r = e.reception;
        // Entry 0 went out when the record started: its answer moves on from it, so that
        // each answer brings one value and none goes twice.
        if (r == 0)
            r = fRule.nextEntry ? fRule.nextEntry(key, 0, n) : 1;
        if (r >= n)
            return std::nullopt;
        // reception holds the entry for the answer after this one. With a record of 10, 20, 30 and
        // the plain successor, the first answer sends 20 and stores 2, the second sends 30 and
        // stores 3, and the third finds 3 >= 3 and gets nothing.
        e.reception = fRule.nextEntry(key, r, n);
        return e.record[std::size_t(r)];
    }
    TTamponVar &b = *e.buffer;
    if (b.Vide())
        return std::nullopt;
    // With 12, 15 and 19 queued, 19 goes and the rest is discarded; if skip is 19, the queue is
    // emptied all the same and nothing goes.
    if (fRule.backlog == PacingRule::Backlog::Newest) {
        const int last = b.GetJovWrite();
        b.GetLastJovRead();
        return last != skip ? std::optional<int>(last) : std::nullopt;
    }
    int next = 0;
    do
        next = b.GetJovRead();
    while (!b.Vide() && next == skip);
    return b.Vide() ? std::nullopt : std::optional<int>(next);
}

// Keep e unused after fSend, here and in the callers: the callback may call forgetAll(), which
// destroys it.
int EchoPacer::sendNext(Key key, Element &e, int value)
{
    e.onItsWay = true;
    e.sentAt = now();
    e.lastSent = value;
    if (fSend)
        fSend(key, value);
    return value;
}

std::optional<int> EchoPacer::move(Key key, int value)
{
    Element &e = element(key);
    std::optional<int> sent;
    // Both tests are needed: under AtTick an answered element is no longer on its way but may
    // still have a queue, which a new position must not overtake.
    if (!e.onItsWay && !hasQueue(e))
        sent = start(key, e, value);
    else
        append(e, value);
    updateTicker();
    return sent;
}

std::optional<int> EchoPacer::reported(Key key, int device)
{
    const auto it = fElements.find(key);
    if (it == fElements.end() || !it->second.onItsWay)
        return std::nullopt;
    Element &e = it->second;
    std::optional<int> sent;
    // A record looks neither at the reported value nor at the end of a drag: it plays on, one
    // entry per answer.
    if (fRule.backlog == PacingRule::Backlog::Recorded) {
        // The record ends on the answer after its last entry.
        if (const std::optional<int> next = nextOf(key, e, -1))
            sent = sendNext(key, e, *next);
        else
            end(key);
    } else if (fRule.release == PacingRule::Release::AtTick) {
        e.onItsWay = false;
    } else if (e.endOfDrag) {
        // The drag is over: only its final position still matters.
        const int last = e.buffer->GetJovWrite();
        e.buffer->GetLastJovRead();
        e.endOfDrag = false;
        // With 80 as the newest position, a report of 80 leaves the element at rest, while a
        // report of 64 sends 80 and waits for one more report.
        if (last == device)
            e.onItsWay = false;
        else
            sent = start(key, e, last);
    } else if (const std::optional<int> next = nextOf(key, e, device)) {
        sent = sendNext(key, e, *next);
    } else {
        e.onItsWay = false;
    }
    updateTicker();
    return sent;
}

void EchoPacer::endOfDrag(Key key)
{
    const auto it = fElements.find(key);
    // With nothing queued there is no newer position to jump to, so the flag stays off.
    if (it != fElements.end() && it->second.onItsWay && hasQueue(it->second))
        it->second.endOfDrag = true;
}

// The timing is the owner's, so EchoTimeout is not checked here. Whatever the overdue rule says,
// the element is left at rest, and the next move() goes at once.
std::optional<int> EchoPacer::expire(Key key)
{
    const auto it = fElements.find(key);
    if (it == fElements.end())
        return std::nullopt;
    Element &e = it->second;
    e.onItsWay = false;
    e.endOfDrag = false;
    if (!hasQueue(e)) {
        updateTicker();
        return std::nullopt;
    }
    // Read before the queue goes: newestOf() gives -1 for a dropped record.
    const int newest = newestOf(e);
    if (fRule.backlog == PacingRule::Backlog::Recorded)
        dropQueueOf(e, false);
    else
        e.buffer->GetLastJovRead();
    e.lastSent = newest;
    e.sentAt = now();
    updateTicker();
    if (fSend)
        fSend(key, newest);
    return newest;
}

void EchoPacer::tick()
{
    const qint64 t = now();
    // Sent after the walk: a send that comes back into the pacer must not find the elements
    // being walked.
    std::vector<std::pair<Key, int>> sends;
    for (auto &[key, e] : fElements) {
        if (e.onItsWay) {
            // An answer is overdue only while the queue holds something. A value sent at 1000 ms
            // is given up on at the first tick from 1500 ms on.
            if (!hasQueue(e) || t - e.sentAt < EchoTimeout)
                continue;
            const int newest = newestOf(e);
            e.endOfDrag = false;
            if (fRule.backlog == PacingRule::Backlog::Recorded)
                dropQueueOf(e, false);
            else
                e.buffer->GetLastJovRead();
            if (fRule.overdue == PacingRule::Overdue::WaitForNewest) {
                // The newest position is the very value still awaited, so it is not sent twice;
                // the element goes on waiting with its queue emptied.
                if (newest == e.lastSent)
                    continue;
            } else {
                e.onItsWay = false;
            }
            e.sentAt = t;
            e.lastSent = newest;
            sends.emplace_back(key, newest);
            continue;
        }
        if (fRule.release != PacingRule::Release::AtTick || !hasQueue(e))
            continue;
        // reported() does not keep the device's value under AtTick, so the last value sent stands
        // in as the one to skip.
        if (const std::optional<int> next = nextOf(key, e, e.lastSent)) {
            e.onItsWay = true;
            e.sentAt = t;
            e.lastSent = *next;
            sends.emplace_back(key, *next);
        }
    }
    // Settled before the callbacks, which may queue again and run updateTicker() themselves.
    updateTicker();
    if (fSend)
        for (const auto &[key, value] : sends)
            fSend(key, value);
}

void EchoPacer::dropQueue(Key key)
{
    const auto it = fElements.find(key);
    if (it != fElements.end()) {
        dropQueueOf(it->second, false);
        it->second.endOfDrag = false;
    }
    updateTicker();
}

void EchoPacer::end(Key key)
{
    const auto it = fElements.find(key);
    if (it != fElements.end()) {
        dropQueueOf(it->second, false);
        it->second.onItsWay = false;
        it->second.endOfDrag = false;
    }
    updateTicker();
}

// The elements and their buffers stay in the map; only the memory of the records is released.
void EchoPacer::clear()
{
    for (auto &[key, e] : fElements) {
        dropQueueOf(e, true);
        e.onItsWay = false;
        e.endOfDrag = false;
    }
    updateTicker();
}

void EchoPacer::forgetAll()
{
    fElements.clear();
    updateTicker();
}

bool EchoPacer::onItsWay(Key key) const
{
    const Element *e = find(key);
    return e && e->onItsWay;
}

bool EchoPacer::queued(Key key) const
{
    const Element *e = find(key);
    return e && hasQueue(*e);
}

bool EchoPacer::anyQueued() const
{
    return std::any_of(fElements.begin(), fElements.end(), [this](const auto &kv) { return hasQueue(kv.second); });
}

int EchoPacer::newest(Key key) const
{
    const Element *e = find(key);
    return e ? newestOf(*e) : -1;
}

int EchoPacer::recordLength(Key key) const
{
    const Element *e = find(key);
    return e ? int(e->record.size()) : 0;
}

const TTamponVar *EchoPacer::buffer(Key key) const
{
    const Element *e = find(key);
    return e ? e->buffer.get() : nullptr;
}

// Counts capacity, not size, because a cleared record may keep its block: one with room for 1024
// entries still counts as 4096 bytes.
std::size_t EchoPacer::recordBytes() const
{
    std::size_t n = 0;
    for (const auto &[key, e] : fElements)
        n += e.record.capacity();
    return n * sizeof(quint32);
}

void EchoPacer::updateTicker()
{
    if (!fTicker)
        return;
    const bool needed = anyQueued();
    if (needed != fTicking) {
        // Set before the call, so that a ticker coming back into the pacer is not called again for
        // the same change.
        fTicking = needed;
        fTicker(needed);
    }
}
