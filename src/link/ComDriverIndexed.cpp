/*
 * Turns set and query calls into text messages and turns received bytes into stored variable
 * values. AnalyseRec cuts the receive buffer at each CR LF and hands the lines to handleLine,
 * which copies the line, has ParseLine take it apart and passes a well-formed report to
 * UpdateVariable to be stored and announced. Handlers run in the middle of this path and may reset
 * the buffer, so its state is checked again after each line. Lookups of the last mnemonic and of
 * connected signals are cached between lines.
 */
#include "ComDriverIndexed.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QMetaMethod>

#include <climits>
#include <cstring>

// The map keys are views of the Answer texts, not copies, so the dictionary must outlive the
// driver.
TComDriverIndexed::TComDriverIndexed(const TVarDescriptor *dictionary, int count, QObject *parent)
    : TClassComDriverIndexed(dictionary, count, parent)
{
    // The first variable wins when several share a receive mnemonic ("NULL").
    for (int n = 0; n < count; ++n)
        fByAnswer.emplace(dictionary[n].Answer, n);
}

QByteArray TComDriverIndexed::BuildSet(const char *request, const TVarArrayGetIndex &indexes, quint16 value)
{
    QByteArray msg;
    msg.reserve(32);
    for (int i : indexes)
        msg.append(QByteArray::number(i)).append(',');
    // The numbers go before the mnemonic, the reverse of a report: indexes 2 and 5 with value 10
    // and request "X" give "2,5,10X".
    msg.append(QByteArray::number(value)).append(request);
    return msg;
}

QByteArray TComDriverIndexed::BuildQuery(const char *request, const TVarArrayGetIndex &indexes)
{
    QByteArray msg;
    for (int i : indexes)
        msg.append(QByteArray::number(i)).append(',');
    // The comma after the last index stays: indexes 2 and 5 with request "X" give "2,5,X", and a
    // scalar gives just "X".
    msg.append(request);
    return msg;
}

void TComDriverIndexed::sendMessage(int varNumber, const QByteArray &message)
{
    fSentString = message;
    Send(message); // dropped by the transport while the link is closed
    emit OnSentString(quint16(varNumber), QString::fromLatin1(message));
}

void TComDriverIndexed::SendVar(int varNumber, quint16 value)
{
    // The empty index list names a scalar only; for an array variable the overload below refuses
    // it with a warning.
    SendVar(varNumber, TVarArrayGetIndex(), value);
}

void TComDriverIndexed::SendVar(int varNumber, const TVarArrayGetIndex &indexes, quint16 value)
{
    if (ConMode() != cmVAR || varNumber < 0 || varNumber >= VarCount())
        return;
    // A message for an element the variable lacks would set whatever the device makes of it.
    if (!AddressesElement(Vars[std::size_t(varNumber)], indexes)) {
        qWarning().noquote() << "Not sent:" << ElementName(Vars[std::size_t(varNumber)], indexes)
                             << "is not an element of the variable";
        return;
    }
    sendMessage(varNumber, BuildSet(Vars[std::size_t(varNumber)].Request(), indexes, value));
}

void TComDriverIndexed::QueryVar(int varNumber)
{
    QueryVar(varNumber, TVarArrayGetIndex());
}

void TComDriverIndexed::QueryVar(int varNumber, const TVarArrayGetIndex &indexes)
{
    if (ConMode() != cmVAR || varNumber < 0 || varNumber >= VarCount())
        return;
    sendMessage(varNumber, BuildQuery(Vars[std::size_t(varNumber)].Request(), indexes));
}

namespace {
inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

TReportLine TComDriverIndexed::ParseLine(std::string_view line) const
{
    // Starts as rlEmpty, which is what a line without a mnemonic returns.
    TReportLine r;
    // The mnemonic is the leading run of printable characters other than digits.
    std::size_t m = 0;
    while (m < line.size()) {
        const unsigned char c = static_cast<unsigned char>(line[m]);
        if (c < 32 || c > 126 || isDigit(char(c)))
            break;
        ++m;
    }
    if (m == 0)
        return r;
    r.mnemonic = line.substr(0, m);
    int var = -1;
    // The comparison is by text, so a run of reports for one variable skips the hash lookup. This
    // const method writes the cache, so it must not run on two threads at once.
    if (fLastVar >= 0 && r.mnemonic == fLastMnemonic) {
        var = fLastVar;
    } else if (const auto it = fByAnswer.find(r.mnemonic); it != fByAnswer.end()) {
        var = it->second;
        fLastMnemonic = it->first;
        fLastVar = var;
    }
    // A known name counts as found only when a digit follows it directly.
    const bool found = var >= 0 && m < line.size() && isDigit(line[m]);
    r.varNumber = found ? var : VarCount();

    // The fields after the mnemonic: indexes, each followed by a comma, then the value.
    // Each is a signed decimal of at most ten digits; anything else rejects the line.
    long long number = 0;
    const std::size_t n = line.size();
    for (std::size_t i = m;;) {
        bool negative = false;
        if (i < n && (line[i] == '-' || line[i] == '+'))
            negative = line[i++] == '-';
        const std::size_t digits = i;
        long long v = 0;
        // For "AB1,2,30" the passes read 1 and 2 as indexes and 30, which ends the line, as the
        // value. Ten digits always fit a long long; an eleventh is left unread and fails the comma
        // test below.
        while (i < n && isDigit(line[i]) && i - digits < 10)
            v = v * 10 + (line[i++] - '0');
        // Also catches a mnemonic with nothing after it and a line that ends in a comma.
        if (i == digits || (i < n && line[i] != ',')) {
            r.kind = TReportLine::rlRejected;
            return r;
        }
        number = negative ? -v : v;
        if (i == n)
            break;
        // A comma after a fourth number means too many indexes. The range test must come before
        // the cast to int.
        if (r.indexes.size() == MaxIndexes || number < INT_MIN || number > INT_MAX) {
            r.kind = TReportLine::rlRejected;
            return r;
        }
        r.indexes.append(int(number));
        ++i;
    }
    r.rawValue = number;
    if (number < 0) {
        r.kind = TReportLine::rlRejected;
        return r;
    }
    // With a known variable 70000 becomes value 0 with valueAboveLimit set, while rawValue keeps
    // 70000 for the warning; with an unknown mnemonic the line is rejected.
    if (number > 65535) {
        if (!found) {
            r.kind = TReportLine::rlRejected;
            return r;
        }
        r.valueAboveLimit = true;
        number = 0;
    }
    r.value = quint16(number);
    r.kind = found ? TReportLine::rlFound : TReportLine::rlUnknown;
    return r;
}

void TComDriverIndexed::handleLine(std::string_view line)
{
    if (fReceiversDirty)
        refreshReceivers();
    setReceivedLine(line);
    if (fWantRecString)
        emit OnRecString();
    // A handler may have touched the receive buffer (a reconnection clears it); the line
    // was copied out before that, and is parsed from its copy.
    const std::string_view parsed = receivedLine();
    // The mnemonic in r is a view into the copied line, so that copy must stay unchanged until
    // UpdateVariable has used it.
    const TReportLine r = ParseLine(parsed);
    switch (r.kind) {
    case TReportLine::rlEmpty:
        return;
    case TReportLine::rlRejected:
        emit OnLinkWarning(lwRejectedLine,
                           QStringLiteral("Rejected line: %1")
                               .arg(QString::fromLatin1(parsed.data(), qsizetype(parsed.size()))));
        return;
    case TReportLine::rlFound:
        if (r.valueAboveLimit) {
            ++fValuesStoredAsZero;
            emit OnLinkWarning(lwValueAboveLimit, QStringLiteral("Received %1 -> Out of limited %2..%3, Adjustment to %4")
                                                      .arg(r.rawValue).arg(0).arg(65535).arg(0));
        }
        UpdateVariable(true, r.varNumber, r.value, r.indexes, r.mnemonic);
        return;
    case TReportLine::rlUnknown:
        UpdateVariable(false, r.varNumber, r.value, r.indexes, r.mnemonic);
        return;
    }
}

void TComDriverIndexed::AnalyseRec()
{
    // This pointer and size also serve to notice, after each line, that a handler has replaced the
    // buffer.
    const char *const begin = recBuf.constData();
    const qsizetype size = recBuf.size();
    qsizetype start = 0;
    // search passes every LF, start only a real line end. In "A\nB1\r\n" the LF at 1 moves search
    // to 2 and leaves start at 0; the LF at 5 then yields the four characters "A\nB1".
    qsizetype search = 0;
    while (search < size) {
        const void *lf = std::memchr(begin + search, '\n', std::size_t(size - search));
        if (!lf)
            break;
        const qsizetype pos = static_cast<const char *>(lf) - begin;
        search = pos + 1;
        // The first test keeps the look back from reading before the buffer or into the previous
        // line's end.
        if (pos == start || begin[pos - 1] != '\r')
            continue; // a bare LF is part of the line, not its end
        handleLine(std::string_view(begin + start, std::size_t(pos - 1 - start)));
        start = pos + 1;
        // From here begin and start may describe bytes that are gone, so the removal below must be
        // skipped.
        if (recBuf.constData() != begin || recBuf.size() != size) {
            // A handler closed or reopened the link and reset the buffer.
            emit receiveBatchEnded();
            return;
        }
        if (search < size && receiveBudgetSpent())
            break; // the rest at the next turn of the event loop
    }
    keepReceivedLine();
    // One removal for the whole batch avoids shifting the remaining bytes after every line.
    if (start > 0)
        recBuf.remove(0, start);
    // Measured after the removal, so handled lines do not count. A backlog is exempt because it
    // may hold complete lines still waiting their turn.
    if (!ReceiveBacklog() && recBuf.size() > MaxPendingText) {
        recBuf.clear();
        emit OnLinkWarning(lwOverlongLine, QStringLiteral("More than %1 bytes received without a line end: discarded")
                                               .arg(MaxPendingText));
    }
    // Any line at all shows the device is alive: the next check can wait a full period.
    if (start > 0) {
        ResetPingTimer();
        emit receiveBatchEnded();
    }
}

void TComDriverIndexed::connectNotify(const QMetaMethod &)
{
    // Qt may hold its own lock here: only note that the answer must be asked again.
    fReceiversDirty = true;
}

void TComDriverIndexed::disconnectNotify(const QMetaMethod &)
{
    fReceiversDirty = true;
}

void TComDriverIndexed::refreshReceivers()
{
    fReceiversDirty = false;
    fWantRecString = isSignalConnected(QMetaMethod::fromSignal(&TClassComDriverIndexed::OnRecString));
    fWantBefore = isSignalConnected(QMetaMethod::fromSignal(&TClassComDriverIndexed::OnBeforeVarChange));
    fWantAfter = isSignalConnected(QMetaMethod::fromSignal(&TClassComDriverIndexed::OnAfterVarChange));
    fWantReceived = isSignalConnected(QMetaMethod::fromSignal(&TClassComDriverIndexed::OnVarReceived));
}

void TComDriverIndexed::UpdateVariable(bool found, int varNumber, quint16 value, const TVarArrayGetIndex &indexes,
                                       std::string_view mnemonic)
{
    const int nIdx = int(indexes.size());
    // Repeated here because this method is public and because an OnRecString handler may have
    // changed the connections since handleLine looked.
    if (fReceiversDirty)
        refreshReceivers();
    // Nothing is stored for an unknown mnemonic; OnBeforeVarChange alone tells of it, with an
    // empty variable name.
    if (!found) {
        if (fWantBefore)
            emit OnBeforeVarChange(varNumber, QString(), QString::fromLatin1(mnemonic.data(), qsizetype(mnemonic.size())),
                                   nIdx, indexes, value, false, true, true);
        return;
    }
    TVariable &var = Vars[std::size_t(varNumber)];
    bool changed = false;
    // Without listeners a single lookup stores and compares. With them the old value must be read
    // first, and the signal goes out while the variable still holds it.
    if (!fWantBefore) {
        if (!var.Store(nIdx, indexes.constData(), value, changed))
            return;
    } else {
        const quint16 current = var.GetValue(nIdx, indexes.constData());
        changed = current != value;
        const bool tabOut = var.InfoOutOfLimited();
        // The Min and Max result is only passed to the listeners; it does not hold back the store
        // that follows.
        emit OnBeforeVarChange(varNumber, QString::fromLatin1(var.Name()),
                               QString::fromLatin1(mnemonic.data(), qsizetype(mnemonic.size())), nIdx, indexes, value,
                               true, tabOut, value < var.Min() || value > var.Max());
        var.SetValue(nIdx, indexes.constData(), value);
        if (var.InfoOutOfLimited())
            return;
    }
    // Reached only when the value was stored. OnVarReceived follows for an unchanged value too,
    // OnAfterVarChange only for a different one, and reportStored comes last so that a subclass
    // acts after all receivers.
    if (fSink)
        fSink->reportReceived(varNumber, nIdx, indexes, value);
    if (fWantReceived)
        emit OnVarReceived(varNumber, nIdx, indexes, value);
    if (changed && fWantAfter)
        emit OnAfterVarChange(varNumber, nIdx, indexes, value);
    reportStored(varNumber);
}
