// Fuzz target of the simulator's message splitter (SimMessageSplitter), which cuts a
// console's byte stream into messages.
//
// Input layout (so the fuzzer controls the cuts as well as the bytes):
//   byte 0      the number of cuts K (0..15, low four bits)
//   2*K bytes   the lengths of the first K pieces, little-endian 16-bit, each clipped to
//               what is left
//   the rest    the stream; what the K pieces leave is the last piece
//
// Checked on every input:
//   - no crash, no undefined behaviour, no memory error (the sanitizers);
//   - every message names a variable, has at most MaxIndexes indexes, and a set's value
//     has at most MaxDigits digits;
//   - what waits in the buffer never exceeds MaxPending;
//   - however the stream is cut, the same messages come out, the same bytes are dropped
//     and the same unfinished tail waits: pieces, one piece, and byte by byte;
//   - a message written out again as a console sends it (indexes, value, mnemonic) is
//     split into the same message.

#include "FuzzCheck.h"
#include "SimProtocol.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

bool same(const SimMessage &a, const SimMessage &b)
{
    return a.varNumber == b.varNumber && a.indexes == b.indexes && a.isSet == b.isSet && a.value == b.value;
}

struct Outcome
{
    std::vector<SimMessage> messages;
    qsizetype skipped = 0;
    qsizetype pending = 0;
};

Outcome run(const std::vector<QByteArrayView> &pieces)
{
    Outcome out;
    SimMessageSplitter splitter;
    for (QByteArrayView piece : pieces) {
        splitter.append(piece);
        SimMessage m;
        while (splitter.next(m)) {
            FUZZ_CHECK(m.varNumber >= 0 && m.varNumber < OrviaVarCount);
            FUZZ_CHECK(m.indexes.size() <= SimMessageSplitter::MaxIndexes);
            FUZZ_CHECK(!m.isSet || m.value < 10'000'000'000ULL);
            out.messages.push_back(m);
        }
        FUZZ_CHECK(splitter.pendingSize() <= SimMessageSplitter::MaxPending);
    }
    out.skipped = splitter.skippedBytes();
    out.pending = splitter.pendingSize();
    return out;
}

bool same(const Outcome &a, const Outcome &b)
{
    return a.skipped == b.skipped && a.pending == b.pending && a.messages.size() == b.messages.size()
           && std::equal(a.messages.begin(), a.messages.end(), b.messages.begin(),
                         [](const SimMessage &x, const SimMessage &y) { return same(x, y); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::size_t pos = 1;
    const std::vector<std::size_t> lengths = FuzzCheck::readCuts(data, size, data[0] & 15u, pos);

    const char *stream = reinterpret_cast<const char *>(data + pos);
    const std::size_t total = size - pos;
    std::vector<QByteArrayView> pieces;
    std::size_t at = 0;
    for (std::size_t len : lengths) {
        len = std::min(len, total - at);
        pieces.emplace_back(stream + at, qsizetype(len));
        at += len;
    }
    pieces.emplace_back(stream + at, qsizetype(total - at));

    const Outcome cut = run(pieces);
    const Outcome whole = run({QByteArrayView(stream, qsizetype(total))});
    FUZZ_CHECK(same(cut, whole));
    std::vector<QByteArrayView> bytes;
    for (std::size_t i = 0; i < total; ++i)
        bytes.emplace_back(stream + i, 1);
    FUZZ_CHECK(same(run(bytes), whole));

    for (const SimMessage &m : whole.messages) {
        // An index beyond an int was clipped on the way in: it cannot be written back.
        if (std::any_of(m.indexes.begin(), m.indexes.end(), [](int i) { return i == std::numeric_limits<int>::max(); }))
            continue;
        const Outcome again = run({QByteArrayView(SimMessageText(m))});
        FUZZ_CHECK(again.messages.size() == 1 && same(again.messages.front(), m));
        FUZZ_CHECK(again.skipped == 0 && again.pending == 0);
    }
    return 0;
}
