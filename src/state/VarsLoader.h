#pragma once

#include "ComDriverOrvia.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <optional>


// One queued set message. It owns a copy of its indexes: the configuration loader reuses
// one index list while it parses a file, and an element that shared it would be sent with
// whatever the list held last.
struct TVarsFifoElement
{
    quint16 VarNumber = 0;
    TVarsIndexList VarIndex; // first index first; empty for a scalar
    quint16 VarValue = 0;
};

// Sends a long list of set messages (a whole configuration) at a pace the device can
// follow: one message per tick, oldest first.
class TVarsLoader : public QObject
{
    Q_OBJECT
public:
    // A 1 ms timer really fires every millisecond here and would pour a configuration into
    // the device almost at once; 16 ms, about one display frame, keeps a steady pace.
    static constexpr int TickIntervalMs = 16;

    explicit TVarsLoader(QObject *parent = nullptr);

    TComDriverOrvia *Driver() const { return fDriver; }
    void SetDriver(TComDriverOrvia *driver);

    void VarsSetRequest(quint16 number, const TVarsIndexList &indexes, quint16 value);
    // Starts sending, if a driver is set; without one the queue is kept for later.
    void Start();
    void Stop();
    void Flush();
    bool IsRunning() const { return fTimer.isActive(); }
    std::optional<TVarsFifoElement> Pop();
    int Count() const { return int(fVarsFifo.size()); }

    QTimer &Timer() { return fTimer; }

public slots:
    // One message per tick; on an empty queue the loader stops and reports it has finished.
    void TimerTick();

signals:
    void OnFinished();
    // One message has just been handed to the driver.
    void OnElementSent(quint16 number, const TVarsIndexList &indexes, quint16 value);
    // The link dropped (or the driver went away) in the middle of a load: the rest of the
    // queue was thrown away, and the operator must be told the device is half loaded.
    void OnInterrupted();

private:
    void driverConnectedChange();
    void interrupt();

    std::deque<TVarsFifoElement> fVarsFifo;
    QTimer fTimer;
    QPointer<TComDriverOrvia> fDriver;
    QMetaObject::Connection fConnectedLink;
};
