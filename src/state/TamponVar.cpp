#include "TamponVar.h"

#include "Rounding.h"

#include <algorithm>

namespace {

// The write index wraps once it would pass this, and the read index is reset from it.
constexpr int LastIndex = TTamponVar::RingSize - 1; // 65535

// k/den of d, rounded to the nearest integer with halves to even (a half of an odd backlog
// must go to the even neighbour every time).
int fractionOf(TTamponVar::TPointerInBuff speed, int d)
{
    int num = d;
    int den = 2;
    switch (speed) {
    case TTamponVar::_1TiersDuBuffer: num = d; den = 3; break;
    case TTamponVar::_1DemiDuBuffer: num = d; den = 2; break;
    case TTamponVar::_2TiersDuBuffer: num = 2 * d; den = 3; break;
    }
    return int(RoundHalfEven(num, den));
}

} // namespace

TTamponVar::TTamponVar(QObject *parent)
    : QObject(parent)
{
}

void TTamponVar::SetJovWrite(int value)
{
    if (FpointeurWrite > LastIndex - 1) {
        FMAX_pointeur_Write = FpointeurWrite;
        emit ONMAX_Pointeur_Writechange();
        FpointeurWrite = 1;
    } else {
        ++FpointeurWrite;
    }
    fValues.push_back(value);
    ++fWriteCount;
    // The ring never holds more than 65535 distinct values either; a backlog that nobody
    // reads (no echo, link down) must not grow without bound.
    if (fWriteCount - fFirstHeld > LastIndex) {
        fValues.pop_front();
        ++fFirstHeld;
    }
    emit ONPointeur_Writechange();
    FJovTableauVider = false;
    emit ONTableauViderchange();
}

int TTamponVar::GetJovWrite() const
{
    return fValues.empty() ? 0 : fValues.back();
}

int TTamponVar::GetJovRead()
{
    emit ONPointeur_Readchange();
    if (fWriteCount > 0 && FpointeurWrite == FpointeurRead + 1) {
        FJovTableauVider = true;
        emit ONTableauViderchange();
    }
    if (FpointeurRead < LastIndex) {
        if (FpointeurRead < FpointeurWrite)
            FpointeurRead += fractionOf(FPointerInBuff, FpointeurWrite - FpointeurRead);
        else // the writer has wrapped and the reader is still in the previous round
            FpointeurRead = fractionOf(FPointerInBuff, FpointeurWrite);
    } else {
        FMAX_pointeur_Read = FpointeurRead;
        emit ONMAX_Pointeur_Readchange();
        FpointeurRead = 0;
    }
    const int value = valueAt(FpointeurRead);
    const std::int64_t at = writeNumberOf(FpointeurRead);
    dropBefore(at >= 0 ? std::min(at, fWriteCount - 1) : fWriteCount - 1);
    return value;
}

void TTamponVar::GetLastJovRead()
{
    if (fWriteCount == 0)
        return;
    FpointeurRead = FpointeurWrite - 1;
    GetJovRead();
}

void TTamponVar::Clear()
{
    if (fWriteCount > 0) {
        dropBefore(fWriteCount - 1);
        if (FpointeurRead != FpointeurWrite - 1) {
            FpointeurRead = FpointeurWrite - 1;
            emit ONPointeur_Readchange();
        }
    }
    if (!FJovTableauVider) {
        FJovTableauVider = true;
        emit ONTableauViderchange();
    }
}

std::int64_t TTamponVar::writeNumberOf(int index) const
{
    const std::int64_t roundStart = fWriteCount - FpointeurWrite;
    if (index >= 0 && index < FpointeurWrite)
        return roundStart + index;
    // Slots above the write index still hold the previous round, if there was one; the
    // last slot of the ring is never written at all. The slot at the write index itself is
    // where a reader stands once it has caught up, so it counts as holding nothing (it
    // could only be the previous round if 65535 values were pending).
    if (index > FpointeurWrite && index < LastIndex && roundStart >= LastIndex)
        return roundStart - LastIndex + index;
    return -1;
}

std::int32_t TTamponVar::valueAt(int index) const
{
    const std::int64_t n = writeNumberOf(index);
    if (n < 0)
        return 0; // past the newest value (a read that sets Vide) or a slot never written
    if (n >= fFirstHeld && n < fWriteCount)
        return fValues[std::size_t(n - fFirstHeld)];
    // Only reachable by reading a buffer that already reported Vide at two thirds: the read
    // index then falls back over positions the reader has passed. Replaying those would
    // drag the device back to where the control was a while ago, so the newest position
    // is the answer instead.
    return fValues.back();
}

void TTamponVar::dropBefore(std::int64_t writeNumber)
{
    while (fFirstHeld < writeNumber && !fValues.empty()) {
        fValues.pop_front();
        ++fFirstHeld;
    }
}
