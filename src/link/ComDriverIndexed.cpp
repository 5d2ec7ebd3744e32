#include "ComDriverIndexed.h"

#include <QLoggingCategory>
#include <QMetaMethod>

#include <climits>
#include <cstring>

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
    msg.append(QByteArray::number(value)).append(request);
    return msg;
}

QByteArray TComDriverIndexed::BuildQuery(const char *request, const TVarArrayGetIndex &indexes)
{
    QByteArray msg;
    for (int i : indexes)
        msg.append(QByteArray::number(i)).append(',');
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
    SendVar(varNumber, TVarArrayGetIndex(), value);
}

void TComDriverIndexed::SendVar(int varNumber, const TVarArrayGetIndex &indexes, quint16 value)
{
    if (ConMode() != cmVAR || varNumber < 0 || varNumber >= VarCount())
        return;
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

// A signed decimal field. Anything else (empty, stray characters, more digits than any
// device value could have) does not convert.
bool toNumber(std::string_view field, long long &out)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    if (i == field.size() || field.size() - i > 10)
        return false;
    long long v = 0;
    for (; i < field.size(); ++i) {
        if (!isDigit(field[i]))
            return false;
        v = v * 10 + (field[i] - '0');
    }
    out = negative ? -v : v;
    return true;
}
} // namespace

TReportLine TComDriverIndexed::ParseLine(std::string_view line) const
{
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
    const auto it = fByAnswer.find(r.mnemonic);
    const bool found = it != fByAnswer.end() && m < line.size() && isDigit(line[m]);
    r.varNumber = found ? it->second : VarCount();

    std::string_view rest = line.substr(m);
    long long number = 0;
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view field = rest.substr(0, comma);
        if (!toNumber(field, number)) {
            r.kind = TReportLine::rlRejected;
            return r;
        }
        if (comma == std::string_view::npos)
            break;
        if (r.indexes.size() == MaxIndexes || number < INT_MIN || number > INT_MAX) {
            r.kind = TReportLine::rlRejected;
            return r;
        }
        r.indexes.append(int(number));
        rest = rest.substr(comma + 1);
    }
    r.rawValue = number;
    if (number < 0) {
        r.kind = TReportLine::rlRejected;
        return r;
    }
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
    // Handlers may touch the receive buffer (a reconnection clears it), so the line is
    // parsed from a copy of its own.
    fRecString = QByteArray(line.data(), qsizetype(line.size()));
    const QByteArray own = fRecString;
    emit OnRecString();
    const TReportLine r = ParseLine(std::string_view(own.constData(), std::size_t(own.size())));
    switch (r.kind) {
    case TReportLine::rlEmpty:
        return;
    case TReportLine::rlRejected:
        emit OnLinkWarning(lwRejectedLine, QStringLiteral("Rejected line: %1").arg(QString::fromLatin1(fRecString)));
        return;
    case TReportLine::rlFound:
        if (r.valueAboveLimit)
            emit OnLinkWarning(lwValueAboveLimit, QStringLiteral("Received %1 -> Out of limited %2..%3, Adjustment to %4")
                                                      .arg(r.rawValue).arg(0).arg(65535).arg(0));
        UpdateVariable(true, r.varNumber, r.value, r.indexes, r.mnemonic);
        return;
    case TReportLine::rlUnknown:
        UpdateVariable(false, r.varNumber, r.value, r.indexes, r.mnemonic);
        return;
    }
}

void TComDriverIndexed::AnalyseRec()
{
    const char *const begin = recBuf.constData();
    const qsizetype size = recBuf.size();
    qsizetype start = 0;
    qsizetype search = 0;
    while (search < size) {
        const void *lf = std::memchr(begin + search, '\n', std::size_t(size - search));
        if (!lf)
            break;
        const qsizetype pos = static_cast<const char *>(lf) - begin;
        search = pos + 1;
        if (pos == start || begin[pos - 1] != '\r')
            continue; // a bare LF is part of the line, not its end
        handleLine(std::string_view(begin + start, std::size_t(pos - 1 - start)));
        start = pos + 1;
        if (recBuf.constData() != begin || recBuf.size() != size)
            return; // a handler closed or reopened the link and reset the buffer
    }
    if (start > 0)
        recBuf.remove(0, start);
    if (recBuf.size() > MaxPendingText) {
        recBuf.clear();
        emit OnLinkWarning(lwOverlongLine, QStringLiteral("More than %1 bytes received without a line end: discarded")
                                               .arg(MaxPendingText));
    }
    // Any line at all shows the device is alive: the next check can wait a full period.
    if (start > 0)
        ResetPingTimer();
}

namespace {
const QMetaMethod &beforeChangeSignal()
{
    static const QMetaMethod m = QMetaMethod::fromSignal(&TClassComDriverIndexed::OnBeforeVarChange);
    return m;
}
} // namespace

void TComDriverIndexed::UpdateVariable(bool found, int varNumber, quint16 value, const TVarArrayGetIndex &indexes,
                                       std::string_view mnemonic)
{
    const int nIdx = int(indexes.size());
    if (!found) {
        if (isSignalConnected(beforeChangeSignal()))
            emit OnBeforeVarChange(varNumber, QString(), QString::fromLatin1(mnemonic.data(), qsizetype(mnemonic.size())),
                                   nIdx, indexes, value, false, true, true);
        return;
    }
    TVariable &var = Vars[std::size_t(varNumber)];
    const quint16 current = var.GetValue(nIdx, indexes.constData());
    const bool changed = current != value;
    const bool tabOut = var.InfoOutOfLimited();
    if (isSignalConnected(beforeChangeSignal()))
        emit OnBeforeVarChange(varNumber, QString::fromLatin1(var.Name()),
                               QString::fromLatin1(mnemonic.data(), qsizetype(mnemonic.size())), nIdx, indexes, value,
                               true, tabOut, value < var.Min() || value > var.Max());
    var.SetValue(nIdx, indexes.constData(), value);
    if (var.InfoOutOfLimited())
        return;
    emit OnVarReceived(varNumber, nIdx, indexes, value);
    if (changed)
        emit OnAfterVarChange(varNumber, nIdx, indexes, value);
}
