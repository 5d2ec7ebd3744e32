#include "SimProtocol.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

struct RequestTable
{
    // Keys view the dictionary's own mnemonics, so looking a piece of input up costs no copy.
    std::unordered_map<std::string_view, int> full; // mnemonic -> variable number
    std::unordered_set<std::string_view> beginnings; // every proper beginning of a mnemonic
    std::array<bool, 256> starts{};                  // bytes a message can begin with
    qsizetype longest = 0;

    RequestTable()
    {
        for (char c = '0'; c <= '9'; ++c)
            starts[std::uint8_t(c)] = true;
        for (int n = 0; n < OrviaVarCount; ++n) {
            const std::string_view m(OrviaDictionary[n].Request);
            if (m.empty())
                continue;
            full.emplace(m, n);
            starts[std::uint8_t(m.front())] = true;
            longest = std::max(longest, qsizetype(m.size()));
            for (std::size_t len = 1; len < m.size(); ++len)
                beginnings.insert(m.substr(0, len));
        }
    }
};

const RequestTable &requests()
{
    static const RequestTable table;
    return table;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int SimMatchRequest(QByteArrayView data, qsizetype &length, bool &incomplete)
{
    const RequestTable &t = requests();
    incomplete = false;
    length = 0;
    // No mnemonic is the beginning of another, so the first length that matches is the
    // only possible one; and once the bytes so far begin no mnemonic, no longer run will
    // match either, which keeps garbage from costing a lookup per possible length.
    const qsizetype upTo = std::min(t.longest, data.size());
    for (qsizetype len = 1; len <= upTo; ++len) {
        const std::string_view piece(data.data(), std::size_t(len));
        const auto it = t.full.find(piece);
        if (it != t.full.end()) {
            length = len;
            return it->second;
        }
        if (!t.beginnings.contains(piece))
            return -1;
    }
    // Every byte so far begins a mnemonic: unfinished if the data ran out before the longest.
    incomplete = !data.isEmpty() && data.size() < t.longest;
    return -1;
}

bool SimCanStartMessage(char byte)
{
    return requests().starts[std::uint8_t(byte)];
}

qsizetype SimNextMessageStart(QByteArrayView data, qsizetype from)
{
    const auto &starts = requests().starts;
    const char *p = data.data();
    const qsizetype size = data.size();
    while (from < size && !starts[std::uint8_t(p[from])])
        ++from;
    return from;
}

QByteArray SimMessageText(const SimMessage &message)
{
    QByteArray text;
    for (int i : message.indexes)
        text += QByteArray::number(i) + ',';
    if (message.isSet)
        text += QByteArray::number(qulonglong(message.value));
    text += OrviaDictionary[message.varNumber].Request;
    return text;
}

QByteArray SimReportLine(const TVarDescriptor &descriptor, const TVarArrayGetIndex &indexes, std::uint16_t value)
{
    QByteArray line(descriptor.Answer);
    line.reserve(line.size() + indexes.size() * 4 + 7);
    for (int i : indexes) {
        line += QByteArray::number(i);
        line += ',';
    }
    line += QByteArray::number(value);
    line += "\r\n";
    return line;
}

void SimMessageSplitter::append(QByteArrayView bytes)
{
    compact();
    fBuffer.append(bytes);
}

void SimMessageSplitter::discardPending()
{
    fSkipped += pendingSize();
    fBuffer.clear();
    fPos = 0;
}

void SimMessageSplitter::compact()
{
    if (fPos > 0) {
        fBuffer.remove(0, fPos);
        fPos = 0;
    }
}

SimMessageSplitter::Step SimMessageSplitter::parseAt(qsizetype start, SimMessage &message, qsizetype &end) const
{
    const char *data = fBuffer.constData();
    const qsizetype size = fBuffer.size();
    message = SimMessage{};
    qsizetype p = start;
    for (;;) {
        const qsizetype digitsStart = p;
        std::uint64_t number = 0;
        while (p < size && isDigit(data[p])) {
            if (p - digitsStart == MaxDigits) {
                end = digitsStart;
                return Step::Failed;
            }
            number = number * 10 + std::uint64_t(data[p] - '0');
            ++p;
        }
        if (p == size)
            return Step::Incomplete;
        if (data[p] == ',') {
            // No mnemonic starts with a comma, so an empty number before one is garbage.
            if (p == digitsStart) {
                end = p;
                return Step::Failed;
            }
            if (message.indexes.size() == MaxIndexes) {
                end = digitsStart;
                return Step::Failed;
            }
            message.indexes.append(int(std::min<std::uint64_t>(number, std::numeric_limits<int>::max())));
            ++p;
            continue;
        }
        message.isSet = p > digitsStart;
        message.value = number;
        qsizetype length = 0;
        bool incomplete = false;
        const int var = SimMatchRequest(QByteArrayView(data + p, size - p), length, incomplete);
        if (var < 0) {
            if (incomplete)
                return Step::Incomplete;
            end = p;
            return Step::Failed;
        }
        message.varNumber = var;
        end = p + length;
        return Step::Message;
    }
}

bool SimMessageSplitter::next(SimMessage &message)
{
    while (fPos < fBuffer.size()) {
        qsizetype end = 0;
        switch (parseAt(fPos, message, end)) {
        case Step::Message:
            fPos = end;
            return true;
        case Step::Incomplete:
            if (pendingSize() > MaxPending)
                discardPending();
            return false;
        case Step::Failed: {
            // The byte where parsing broke may well start the next message, so only what
            // came before it is dropped; a message that breaks on its first byte loses
            // that byte alone.
            // Only a byte that can begin a message is worth parsing from: jumping over the
            // rest keeps a stream of noise linear instead of a parse attempt per byte.
            const qsizetype resume = SimNextMessageStart(fBuffer, end > fPos ? end : fPos + 1);
            fSkipped += resume - fPos;
            fPos = resume;
            break;
        }
        }
    }
    return false;
}
