// Fuzz target of the report codec, fed through the transport's receive path the way a
// serial link delivers text: in pieces, cut wherever the line happens to be.
//
// Input layout (so the fuzzer controls the cuts as well as the text):
//   byte 0      bits 0-1: number of cuts K (0..3)
//               bits 2-7: R, how many extra times the last piece is fed again (0..63);
//               repeating is what lets a short input grow past the receive buffer's limit
//   2*K bytes   the lengths of the first K pieces, little-endian 16-bit, each clipped to
//               what is left
//   the rest    the received text; what the K pieces leave is the last piece
//
// Checked on every input:
//   - no crash, no undefined behaviour, no memory error (the sanitizers);
//   - a reported line never contains CR LF, and no complete line is left in the buffer;
//   - the receive buffer never holds more than its limit plus the piece being received;
//   - every value the driver says it stored (OnVarReceived) is within the variable's
//     limits, at indexes inside its dimensions, and really is in the mirror;
//   - the mnemonic announced before a change is the start of the line, and names the
//     variable found (or none);
//   - the mirror holds exactly what was announced: every element never announced is 0;
//   - cutting the text differently changes nothing: the same text given in one piece
//     gives the same lines, the same mirror and the same unfinished tail (unless too much
//     text without a line end was discarded, which depends on where the cuts fall).

#include "FuzzCheck.h"
#include "ComDriverOrvia.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class FedDriver : public TComDriverOrvia
{
public:
    FedDriver() { SetConType(ctRS232); } // no port: nothing is opened
    void feed(const QByteArray &piece) { RS232RcvCallBack(piece); }
    const QByteArray &pending() const { return recBuf; }
};

// Position of an element in first-index-slowest order, or -1 when the indexes do not
// address one.
int flatOf(const TVariable &var, const TVarArrayGetIndex &idx)
{
    if (var.DimensionCount() == 0)
        return idx.isEmpty() ? 0 : -1;
    if (idx.size() != var.DimensionCount())
        return -1;
    int flat = 0;
    for (int d = 0; d < var.DimensionCount(); ++d) {
        if (idx[d] < 0 || idx[d] >= var.DimensionLength(d))
            return -1;
        flat = flat * var.DimensionLength(d) + idx[d];
    }
    return flat;
}

// Where each variable's elements start in one flat list of every element.
const std::vector<int> &elementOffsets()
{
    static const std::vector<int> offsets = [] {
        std::vector<int> o{0};
        for (int n = 0; n < OrviaVarCount; ++n)
            o.push_back(o.back() + TVariable(OrviaDictionary[n]).ElementCount());
        return o;
    }();
    return offsets;
}

struct Outcome
{
    std::vector<QByteArray> lines;
    std::vector<int> announced = std::vector<int>(std::size_t(elementOffsets().back()), -1); // last value, -1: none
    QByteArray tail;
    bool discarded = false;
};

Outcome run(const std::vector<QByteArray> &pieces)
{
    Outcome out;
    FedDriver d;
    qsizetype pieceSize = 0;

    QObject::connect(&d, &TClassComDriverIndexed::OnRecString, [&] {
        const QByteArray line = d.ReceivedBytes();
        FUZZ_CHECK(!line.contains("\r\n"));
        FUZZ_CHECK(d.pending().size() <= TClassComDriverIndexed::MaxPendingText + pieceSize);
        out.lines.push_back(line);
    });
    QObject::connect(&d, &TClassComDriverIndexed::OnVarReceived,
                     [&](int n, int nIdx, const TVarArrayGetIndex &idx, quint16 value) {
                         FUZZ_CHECK(n >= 0 && n < d.VarCount());
                         const TVariable &var = d.GetVarData(n);
                         FUZZ_CHECK(nIdx == idx.size());
                         const int flat = flatOf(var, idx);
                         FUZZ_CHECK(flat >= 0);
                         FUZZ_CHECK(value >= var.Min() && value <= var.Max());
                         FUZZ_CHECK(var.ElementAt(flat) == value);
                         out.announced[std::size_t(elementOffsets()[std::size_t(n)] + flat)] = value;
                     });
    // Connected so that the texts it carries are built (from views into the line) and checked.
    QObject::connect(&d, &TClassComDriverIndexed::OnBeforeVarChange,
                     [&](int n, const QString &name, const QString &received, int, const TVarArrayGetIndex &, quint16,
                         bool found, bool, bool) {
                         FUZZ_CHECK(!received.isEmpty() && d.ReceivedBytes().startsWith(received.toLatin1()));
                         if (found)
                             FUZZ_CHECK(n >= 0 && n < d.VarCount() && name == QLatin1String(d.GetVarData(n).Name()));
                         else
                             FUZZ_CHECK(n == d.VarCount() && name.isEmpty());
                     });
    QObject::connect(&d, &TClassComDriverIndexed::OnLinkWarning, [&](TLinkWarning kind, const QString &) {
        if (kind == lwOverlongLine)
            out.discarded = true;
    });

    for (const QByteArray &piece : pieces) {
        pieceSize = piece.size();
        d.feed(piece);
        FUZZ_CHECK(d.pending().size() <= TClassComDriverIndexed::MaxPendingText + pieceSize);
        FUZZ_CHECK(!d.pending().contains("\r\n"));
    }

    for (int n = 0; n < d.VarCount(); ++n) {
        const TVariable &var = d.GetVarData(n);
        for (int flat = 0; flat < var.ElementCount(); ++flat) {
            const quint16 v = var.ElementAt(flat);
            FUZZ_CHECK(v == 0 || (v >= var.Min() && v <= var.Max()));
            const int announced = out.announced[std::size_t(elementOffsets()[std::size_t(n)] + flat)];
            FUZZ_CHECK(announced < 0 ? v == 0 : v == announced);
        }
    }
    out.tail = d.pending();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    FuzzCheck::ensureApplication();

    const int repeats = data[0] >> 2;
    std::size_t pos = 1;
    const std::vector<std::size_t> lengths = FuzzCheck::readCuts(data, size, data[0] & 3u, pos);

    const char *text = reinterpret_cast<const char *>(data + pos);
    std::size_t left = size - pos;
    std::vector<QByteArray> pieces;
    QByteArray whole;
    for (std::size_t len : lengths) {
        len = std::min(len, left);
        pieces.emplace_back(text, qsizetype(len));
        text += len;
        left -= len;
    }
    const QByteArray last(text, qsizetype(left));
    for (int r = 0; r <= repeats; ++r)
        pieces.push_back(last);
    for (const QByteArray &p : pieces)
        whole += p;

    const Outcome cut = run(pieces);
    if (pieces.size() == 1)
        return 0;
    const Outcome once = run({whole});
    if (!cut.discarded && !once.discarded) {
        FUZZ_CHECK(cut.lines == once.lines);
        FUZZ_CHECK(cut.announced == once.announced);
        FUZZ_CHECK(cut.tail == once.tail);
    }
    return 0;
}
