#pragma once

#include "ComDriverTypesIndexed.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// What the simulated device makes of one message from a console.
struct SimMessage
{
    int varNumber = -1;
    TVarArrayGetIndex indexes;
    bool isSet = false;       // false: a query
    std::uint64_t value = 0;  // only for a set; may exceed 65535 (the device refuses it)
};

// Cuts a console's byte stream into messages. Messages carry no terminator, so the only
// place a message can end is right after a send mnemonic; the numbers before it say
// whether it is a set or a query. Bytes that cannot begin or continue a message are
// dropped so that one stray byte costs at most the message it lands in.
class SimMessageSplitter
{
public:
    // Longest number accepted; a longer digit run is garbage (and keeps the buffer small).
    static constexpr int MaxDigits = 10;
    // Dimensions a device variable can have.
    static constexpr int MaxIndexes = 3;
    // Nothing valid waits longer than this for its end; anything longer is garbage.
    static constexpr qsizetype MaxPending = 64;

    void append(QByteArrayView bytes);
    // Takes the next complete message; false when the buffer holds none (yet).
    bool next(SimMessage &message);
    // Forgets an unfinished message, e.g. at the end of a datagram.
    void discardPending();

    qsizetype pendingSize() const { return fBuffer.size() - fPos; }
    // Bytes dropped as garbage since construction.
    qsizetype skippedBytes() const { return fSkipped; }

private:
    enum class Step { Message, Incomplete, Failed };
    Step parseAt(qsizetype start, SimMessage &message, qsizetype &end) const;
    void compact();

    QByteArray fBuffer;
    qsizetype fPos = 0;
    qsizetype fSkipped = 0;
};

// The variable whose send mnemonic starts data; -1 if none. With `incomplete`, data is
// also reported as incomplete when it is a proper beginning of some mnemonic.
int SimMatchRequest(QByteArrayView data, qsizetype &length, bool &incomplete);

// Whether a message can begin with this byte: a digit or the first byte of a send mnemonic.
bool SimCanStartMessage(char byte);
// The first position from `from` on whose byte can begin a message; data.size() if none.
qsizetype SimNextMessageStart(QByteArrayView data, qsizetype from);

// The message as a console sends it: "index," per index, the value of a set, the send
// mnemonic ("3,2,1000pH").
QByteArray SimMessageText(const SimMessage &message);

// A report line as the device sends it: answer mnemonic, "index," per index, value, CR LF.
QByteArray SimReportLine(const TVarDescriptor &descriptor, const TVarArrayGetIndex &indexes, std::uint16_t value);
