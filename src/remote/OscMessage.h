#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// One OSC message, decoded: what the dispatcher reads and the feed writes. liblo does the
// wire format; nothing above this file sees its types, so the dispatcher's rules are tested
// and fuzzed on plain values.
struct OscArg
{
    // The OSC type tag: 'i' (32-bit), 'h' (64-bit), 'f', 'd', 's', 'S', or another tag whose
    // value this console never reads.
    char type = 'i';
    qint64 i = 0;
    double f = 0;
    QByteArray s;

    static OscArg integer(qint64 v) { return {'i', v, 0, {}}; }
    static OscArg real(double v) { return {'f', 0, v, {}}; }
    static OscArg text(const QByteArray &v) { return {'s', 0, 0, v}; }
    bool isInteger() const { return type == 'i' || type == 'h'; }
    bool isNumber() const { return isInteger() || type == 'f' || type == 'd'; }
    bool isText() const { return type == 's' || type == 'S'; }
    double number() const { return isInteger() ? double(i) : f; }
};

struct OscMessage
{
    QByteArray path;
    std::vector<OscArg> args;
};

namespace Osc {

// A datagram as one message; nothing (and why in error) for a packet that is not one.
std::optional<OscMessage> Decode(const QByteArray &packet, QString *error = nullptr);
// The datagram of a message; empty if liblo refuses it (a path that is not an OSC address).
QByteArray Encode(const OscMessage &message);
// "/ostrel/tbar 0.5", "/ostrel/value \"TBAR\" 10000": how the traffic window shows it.
QString Text(const OscMessage &message);
// Whether an OSC address pattern ("/ostrel/tally/*") matches an address.
bool Matches(const QByteArray &address, const QByteArray &pattern);

} // namespace Osc
