/*
 * Translates between OSC datagrams and plain message values, with liblo handling the wire format
 * both ways. Decoding copies the path, tags and argument values out of liblo's message before
 * freeing it, and encoding fills a temporary liblo message that is freed once serialised, so no
 * liblo pointer outlives a call. An argument's tag decides which of its value fields is filled or
 * read.
 */
#include "OscMessage.h"

#include <lo/lo.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Osc {

namespace {
template<typename T> T read(const void *at)
{
    // No byte swapping is needed here: liblo has already put the numbers into host order while
    // deserialising.
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
} // namespace

std::optional<OscMessage> Decode(const QByteArray &packet, QString *error)
{
    auto fail = [error](const QString &why) -> std::optional<OscMessage> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (packet.startsWith("#bundle"))
        return fail(QStringLiteral("bundles are not obeyed"));
    if (packet.isEmpty() || packet[0] != '/')
        return fail(QStringLiteral("not an OSC message"));
    // liblo reads from a mutable buffer; the packet stays the caller's.
    QByteArray data = packet;
    int result = 0;
    lo_message m = lo_message_deserialise(data.data(), size_t(data.size()), &result);
    if (!m)
        return fail(QStringLiteral("malformed OSC message (liblo error %1)").arg(result));
    OscMessage out;
    // The path opens the packet, and it is read only now because a successful deserialise has
    // proved that it ends inside the buffer.
    out.path = QByteArray(lo_get_path(data.data(), data.size()));
    const int argc = lo_message_get_argc(m);
    const char *types = lo_message_get_types(m);
    lo_arg **argv = lo_message_get_argv(m);
    for (int n = 0; n < argc; ++n) {
        OscArg a;
        a.type = types[n];
        // liblo's arguments sit at 4-byte boundaries inside the message, and its union
        // wants 8: read them through memcpy, never through the union's members.
        const void *at = argv[n];
        switch (types[n]) {
        case LO_INT32: a.i = read<qint32>(at); break;
        case LO_INT64: a.i = read<qint64>(at); break;
        case LO_FLOAT: a.f = read<float>(at); break;
        case LO_DOUBLE: a.f = read<double>(at); break;
        case LO_STRING:
        case LO_SYMBOL: a.s = QByteArray(static_cast<const char *>(at)); break;
        // Any other tag keeps just its letter, with i, f and s at their defaults, so the argument
        // still counts and later ones keep their positions.
        default: break;
        }
        out.args.push_back(a);
    }
    // types and argv point into m, so this must follow the last read of either.
    lo_message_free(m);
    return out;
}

QByteArray Encode(const OscMessage &message)
{
    lo_message m = lo_message_new();
    for (const OscArg &a : message.args) {
        switch (a.type) {
        case 'h': lo_message_add_int64(m, a.i); break;
        case 'f': lo_message_add_float(m, float(a.f)); break;
        case 'd': lo_message_add_double(m, a.f); break;
        case 's': lo_message_add_string(m, a.s.constData()); break;
        case 'S': lo_message_add_symbol(m, a.s.constData()); break;
        // The cast keeps the low 32 bits, so a larger value must carry the tag 'h' to survive.
        default: lo_message_add_int32(m, qint32(a.i)); break;
        }
    }
    size_t size = 0;
    void *data = lo_message_serialise(m, message.path.constData(), nullptr, &size);
    QByteArray out;
    if (data) {
        out = QByteArray(static_cast<const char *>(data), qsizetype(size));
        // Given no target buffer, liblo allocates one with malloc and hands it over; the
        // QByteArray above holds its own copy.
        std::free(data);
    }
    lo_message_free(m);
    return out;
}

QString Text(const OscMessage &message)
{
    QString text = QString::fromLatin1(message.path);
    for (const OscArg &a : message.args) {
        text += QLatin1Char(' ');
        if (a.isInteger())
            text += QString::number(a.i);
        else if (a.type == 'f' || a.type == 'd')
            text += QString::number(a.f, 'g', 6);
        else if (a.isText())
            text += QLatin1Char('"') + QString::fromUtf8(a.s) + QLatin1Char('"');
        else
            text += QLatin1Char('<') + QLatin1Char(a.type) + QLatin1Char('>');
    }
    return text;
}

bool Matches(const QByteArray &address, const QByteArray &pattern)
{
    return lo_pattern_match(address.constData(), pattern.constData()) != 0;
}

} // namespace Osc
