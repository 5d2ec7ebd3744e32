#pragma once

#include <QObject>

#include <cstdint>
#include <deque>

// Paces the values of a continuously moved control (a scroll bar, a layer dragged on the
// preset canvas) so that only one request is outstanding at the device. The window writes
// every new position, sends only while the buffer is empty, and on each echo reads again:
// a read jumps part of the way towards the newest position, so the device follows the
// drag closely without being flooded.
//
// The indexes behave as if the values lived in a ring of 65536 slots (the write index
// wraps after 65535 values, the read index after reaching 65535), because the windows and
// the status displays reason in those numbers. The values themselves are only kept from
// the read index onwards: several hundred buffers exist at once, and a full ring each
// would cost a quarter of a megabyte per buffer for a backlog that is rarely longer than
// a few dozen positions.
class TTamponVar : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Ajout READ GetJovWrite WRITE SetJovWrite NOTIFY ONPointeur_Writechange)
    Q_PROPERTY(bool Vide READ Vide NOTIFY ONTableauViderchange)
    Q_PROPERTY(TPointerInBuff Speed READ Speed WRITE SetSpeed)
    Q_PROPERTY(int Pointeur_Read READ Pointeur_Read NOTIFY ONPointeur_Readchange)
    Q_PROPERTY(int Pointeur_Write READ Pointeur_Write NOTIFY ONPointeur_Writechange)
    Q_PROPERTY(int MAX_pointeur_Read READ MAX_pointeur_Read NOTIFY ONMAX_Pointeur_Readchange)
    Q_PROPERTY(int MAX_pointeur_Write READ MAX_pointeur_Write NOTIFY ONMAX_Pointeur_Writechange)
    // ExtraitReadOnly is deliberately not a Q_PROPERTY: reading it consumes the backlog,
    // and anything that walks an object's properties (a debugger, a property dump) would
    // silently drain the buffer.

public:
    // How far one read jumps towards the newest value.
    enum TPointerInBuff { _1TiersDuBuffer, _1DemiDuBuffer, _2TiersDuBuffer };
    Q_ENUM(TPointerInBuff)

    // One slot more than the write index ever reaches, as in the ring the indexes describe.
    static constexpr int RingSize = 65536;

    explicit TTamponVar(QObject *parent = nullptr);

    // Ajout := v: queue a new control position.
    void SetJovWrite(int value);
    // The newest position written; 0 while nothing has been written yet, so that a window
    // comparing a fresh position with it never reads garbage.
    int GetJovWrite() const;
    // ExtraitReadOnly: the next position to send. Sets Vide when the previous read had
    // already reached the newest position; the value returned by that read means nothing,
    // so test Vide before using it.
    int GetJovRead();
    int ExtraitReadOnly() { return GetJovRead(); }
    // Skips to the newest position and marks the buffer empty (end of a drag). Does nothing
    // on a buffer that was never written: there is nothing to skip to.
    void GetLastJovRead();
    // Forgets the backlog, e.g. when the link drops: Vide is true and nothing is pending,
    // but the newest position stays readable through Ajout.
    void Clear();

    int Ajout() const { return GetJovWrite(); }
    bool Vide() const { return FJovTableauVider; }
    TPointerInBuff Speed() const { return FPointerInBuff; }
    void SetSpeed(TPointerInBuff speed) { FPointerInBuff = speed; }
    int Pointeur_Read() const { return FpointeurRead; }
    int Pointeur_Write() const { return FpointeurWrite; }
    int MAX_pointeur_Read() const { return FMAX_pointeur_Read; }
    int MAX_pointeur_Write() const { return FMAX_pointeur_Write; }

    // How many values are held in memory (for tests and diagnostics).
    int HeldCount() const { return int(fValues.size()); }

signals:
    void ONTableauViderchange();
    void ONPointeur_Readchange();
    void ONPointeur_Writechange();
    void ONMAX_Pointeur_Readchange();
    void ONMAX_Pointeur_Writechange();

private:
    // Writes are numbered from 0 over the buffer's life; a slot index maps to the number of
    // the write that last filled it, which is how the trimmed store answers for the ring.
    std::int64_t writeNumberOf(int index) const;
    std::int32_t valueAt(int index) const;
    void dropBefore(std::int64_t writeNumber);

    bool FJovTableauVider = true;
    TPointerInBuff FPointerInBuff = _2TiersDuBuffer;
    int FpointeurRead = 0;
    int FpointeurWrite = 0;
    int FMAX_pointeur_Read = 0;
    int FMAX_pointeur_Write = 0;

    std::int64_t fWriteCount = 0;   // writes since construction
    std::int64_t fFirstHeld = 0;    // write number of fValues.front()
    std::deque<std::int32_t> fValues;
};
