#pragma once

#include <QtGlobal>

#include "TamponVar.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// How one caller of the pacer wants its backlog drained. Every caller shares the same
// rules of the road (one value of an element on its way, released only by that element's
// report, an answer timeout, an end of drag, a clear on link loss); what differs is which
// value goes next and when.
struct PacingRule
{
    enum class Backlog {
        // The positions are kept in a value buffer, and each answer jumps part of the way
        // towards the newest one (as far as the buffer's speed says).
        Stepped,
        // Each answer sends the newest position: nothing in between matters.
        Newest,
        // Every position is recorded, and each answer raises the entry a step function
        // picks from (last raised entry, entries recorded), the first answer stepping from
        // the entry that started the record; the record ends on the answer after its last
        // entry.
        Recorded,
    };
    // When an answered element sends its next value: at once, or at the owner's next tick
    // (a window that already ticks at its own pace and wants the answer and the next send
    // apart).
    enum class Release { AtReport, AtTick };
    // What an overdue answer does once the newest value is out: stop waiting (the device
    // may have dropped the request; the next move goes at once), or wait for the newest's
    // own answer.
    enum class Overdue { StopWaiting, WaitForNewest };

    Backlog backlog = Backlog::Stepped;
    TTamponVar::TPointerInBuff speed = TTamponVar::_2TiersDuBuffer; // Stepped only
    // Stepped: the value sent from rest is still in the buffer, so the next step counts from
    // before it (a report equal to it is then skipped over).
    bool sentValueStaysBuffered = true;
    // Recorded: the next entry to raise after raising entry r of n of the element's record
    // (null: the one after r). A plain function, so that a control with records at rest is
    // small.
    int (*nextEntry)(quint64 key, int r, int n) = nullptr;
    // Recorded: a full record overwrites its newest entry, so it still ends on the newest.
    int capacity = 65536;
    Release release = Release::AtReport;
    Overdue overdue = Overdue::StopWaiting;

    // Page sliders: two thirds of the way to the newest position on each answer.
    static PacingRule slider();
    // The preset canvas: half-way on each tick after the answer, and a timed-out newest value
    // is still one on its way.
    static PacingRule canvas();
    // The newest position on each answer.
    static PacingRule newest();
    // The framing control's records.
    static PacingRule record(int (*nextEntry)(quint64 key, int r, int n), int capacity);
};

// One value of each element on its way to the device at a time. An element is whatever the
// caller keys it by (a variable and its indexes); operator positions queue behind the value
// on its way, and only that element's own report lets the next one go, chosen by the
// caller's rule. A report that never comes is given up on after EchoTimeout: the newest
// position goes out, so a lost answer cannot freeze a control.
//
// Nothing here waits or owns a timer. The clock is injected, and the ticker is told when
// ticks are needed (something is queued) and when they are not; the owner calls tick(), so
// tests step time by hand.
class EchoPacer
{
public:
    using Key = quint64;
    using Send = std::function<void(Key key, int value)>;
    using Clock = std::function<qint64()>;
    // Called with true when ticks are needed and false when they are not (only on changes).
    using Ticker = std::function<void(bool needed)>;

    static constexpr int EchoTimeout = 500;

    explicit EchoPacer(PacingRule rule, Send send = {});
    ~EchoPacer();
    EchoPacer(const EchoPacer &) = delete;
    EchoPacer &operator=(const EchoPacer &) = delete;

    // Monotonic milliseconds; tests bring their own (null: the steady clock).
    void setClock(Clock clock) { fClock = std::move(clock); }
    void setTicker(Ticker ticker);
    const PacingRule &rule() const { return fRule; }

    // Each call that sends also returns the value it sent (for an owner that must do more
    // than send: set its own fields first, raise in its own order), after the pacer's state
    // already says it is on its way, so an owner answering from inside the send finds it so.

    // A position from the operator: sent at once when nothing of the element is on its way or
    // queued, else queued.
    std::optional<int> move(Key key, int value);
    // The element's report: releases the value on its way and may send the next one.
    std::optional<int> reported(Key key, int device);
    // The drag is over: the element's next report sends only its newest position, so the
    // device ends where the operator let go.
    void endOfDrag(Key key);
    // The owner measured the element's answer as overdue: its newest position goes out and
    // the element stops waiting.
    std::optional<int> expire(Key key);
    // Overdue answers by the clock, and the sends the rule holds for a tick.
    void tick();

    // The element is set another way: its queue is dropped, the value on its way stays so.
    void dropQueue(Key key);
    // The element stops waiting and forgets its queue (a record that ends).
    void end(Key key);
    // Link lost: nothing queued is worth sending, and nothing on its way will be answered.
    // The newest positions stay readable.
    void clear();
    // As clear(), and every element is forgotten.
    void forgetAll();

    bool onItsWay(Key key) const;
    // Something is queued behind the value on its way, for this element or any.
    bool queued(Key key) const;
    bool anyQueued() const;
    // The newest position the element was given, or -1 when none is kept.
    int newest(Key key) const;
    // Recorded: the entries of the element's record.
    int recordLength(Key key) const;
    // Stepped and Newest: the element's value buffer, nullptr before its first move.
    const TTamponVar *buffer(Key key) const;
    // Bytes the records hold on the heap.
    std::size_t recordBytes() const;

private:
    struct Element
    {
        std::unique_ptr<TTamponVar> buffer; // Stepped, Newest
        std::vector<int> record;            // Recorded
        int reception = 0;
        bool onItsWay = false;
        bool endOfDrag = false;
        qint64 sentAt = 0;
        int lastSent = -1;
    };

    Element &element(Key key);
    const Element *find(Key key) const;
    bool hasQueue(const Element &e) const;
    int newestOf(const Element &e) const;
    void append(Element &e, int value);
    void dropQueueOf(Element &e, bool releaseMemory);
    // From rest: the value goes and is the one on its way.
    int start(Key key, Element &e, int value);
    // The next value of the queue, or none when it is drained; skip: a value not worth sending.
    std::optional<int> nextOf(Key key, Element &e, int skip);
    int sendNext(Key key, Element &e, int value);
    void updateTicker();
    qint64 now() const;

    PacingRule fRule;
    Send fSend;
    Clock fClock;
    Ticker fTicker;
    bool fTicking = false;
    std::unordered_map<Key, Element> fElements;
};
