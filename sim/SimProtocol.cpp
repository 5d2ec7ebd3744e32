#include "SimProtocol.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

struct RequestTable
{
    QHash<QByteArray, int> full;  // mnemonic -> variable number
    QSet<QByteArray> beginnings;  // every proper beginning of a mnemonic
    qsizetype longest = 0;

    RequestTable()
    {
        for (int n = 0; n < OrviaVarCount; ++n) {
            const QByteArray m(OrviaDictionary[n].Request);
            full.insert(m, n);
            longest = std::max(longest, m.size());
            for (qsizetype len = 1; len < m.size(); ++len)
                beginnings.insert(m.left(len));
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
    // only possible one.
    const qsizetype upTo = std::min(t.longest, data.size());
    for (qsizetype len = 1; len <= upTo; ++len) {
        const auto it = t.full.constFind(data.first(len).toByteArray());
        if (it != t.full.constEnd()) {
            length = len;
            return it.value();
        }
    }
    if (data.size() < t.longest && !data.isEmpty())
        incomplete = t.beginnings.contains(data.toByteArray());
    return -1;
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
            const qsizetype drop = end > fPos ? end - fPos : 1;
            fSkipped += drop;
            fPos += drop;
            break;
        }
        }
    }
    return false;
}
