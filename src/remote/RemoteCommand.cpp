/*
 * Turns a decoded OSC message into a typed command or an error text, without carrying anything
 * out. The address after the prefix picks the command, then the argument types are checked before
 * any value is read. Set and get also consult the driver's variable table to check the name, the
 * indexes and the value. Memory, layer, input and mode numbers get no range check here, so whoever
 * executes the command has to judge them.
 */
#include "RemoteCommand.h"

#include "ClassComDriverIndexed.h"

#include <algorithm>
#include <cmath>

namespace Remote {

namespace {

RemoteParse error(const QString &text)
{
    return {std::nullopt, text};
}

RemoteParse ok(RemoteCommand c)
{
    return {std::move(c), {}};
}

// The argument types a command takes: 'i' an integer, 'f' a number, 's' a text.
bool argsAre(const OscMessage &m, const char *types)
{
    std::size_t n = 0;
    for (; types[n]; ++n) {
        if (n >= m.args.size())
            return false;
        const OscArg &a = m.args[n];
        // 'i' accepts 32-bit and 64-bit integers, and 'f' accepts integers as well, so a T-bar
        // position sent as the integer 1 is as good as 1.0.
        const bool fits = types[n] == 'i' ? a.isInteger() : types[n] == 'f' ? a.isNumber() : a.isText();
        if (!fits)
            return false;
    }
    // The loop has caught missing arguments; this catches surplus ones.
    return n == m.args.size();
}

// A 32-bit integer argument as an int, out of range values pinned so no check wraps.
int intArg(const OscArg &a)
{
    // A plain cast would turn the 64-bit value 4294967297 into 1, a believable memory number;
    // pinned, it becomes 2147483647.
    return int(std::clamp<qint64>(a.i, -0x7FFFFFFF, 0x7FFFFFFF));
}

// NAME [i [j [k]]] [value]: the element, and the value when one is expected.
RemoteParse element(const OscMessage &m, RemoteCommand c, bool withValue, const TClassComDriverIndexed &driver)
{
    const QString usage = withValue ? QStringLiteral("/ostrel/set NAME [i [j [k]]] value")
                                    : QStringLiteral("/ostrel/get NAME [i [j [k]]]");
    if (m.args.empty() || !m.args[0].isText())
        return error(QStringLiteral("usage: ") + usage);
    const QString name = QString::fromUtf8(m.args[0].s);
    c.var = FindVarNumber(name);
    // The name lookup is not tied to this driver, so the number is checked against its variable
    // count before GetVarData uses it.
    if (c.var < 0 || c.var >= driver.VarCount())
        return error(QStringLiteral("unknown variable ") + name);
    // For a set with NAME 2 10000 there are three arguments, giving one index (2) and the value
    // 10000. With a name alone the unsigned subtraction wraps round, but the size test in the next
    // line comes first and rejects the message.
    const std::size_t indexCount = m.args.size() - 1 - (withValue ? 1 : 0);
    if (m.args.size() < (withValue ? 2u : 1u) || indexCount > 3)
        return error(QStringLiteral("usage: ") + usage);
    // Covers the indexes and the value alike, which lets the code below read the integer field
    // directly.
    for (std::size_t n = 1; n < m.args.size(); ++n)
        if (!m.args[n].isInteger())
            return error(QStringLiteral("usage: ") + usage + QStringLiteral(" (integers after the name)"));
    for (std::size_t n = 0; n < indexCount; ++n)
        c.indexes.append(intArg(m.args[n + 1]));
    const TVariable &v = driver.GetVarData(c.var);
    if (!AddressesElement(v, c.indexes))
        return error(QStringLiteral("no element ") + name + QStringLiteral(" with %1 index(es) given; it has %2")
                                                            .arg(c.indexes.size())
                                                            .arg(v.DimensionCount()));
    if (withValue) {
        // Compared at its full 64 bits rather than through intArg, so an oversized value is
        // refused instead of being pinned to something that might pass.
        const qint64 value = m.args.back().i;
        if (value < v.Min() || value > v.Max())
            return error(QStringLiteral("%1 is outside %2..%3 for %4").arg(value).arg(v.Min()).arg(v.Max()).arg(name));
        c.value = int(value);
    }
    return ok(std::move(c));
}

} // namespace

RemoteParse ParseCommand(const OscMessage &m, const TClassComDriverIndexed &driver)
{
    if (!m.path.startsWith(Prefix))
        return error(QStringLiteral("unknown address ") + QString::fromLatin1(m.path));
    // sizeof counts the prefix's closing NUL, hence the minus 1. The rest, such as tbar or
    // memory/load, must match a command name exactly, including case.
    const QByteArray what = m.path.mid(qsizetype(sizeof Prefix - 1));
    RemoteCommand c;
    // Shared by the commands without arguments; a stray argument is an error rather than ignored.
    auto plain = [&](RemoteCommand::Kind kind) {
        if (!m.args.empty())
            return error(QString::fromLatin1(m.path) + QStringLiteral(" takes no argument"));
        c.kind = kind;
        return ok(c);
    };
    if (what == "take")
        return plain(RemoteCommand::Take);
    if (what == "stepback")
        return plain(RemoteCommand::StepBack);
    if (what == "reloadmain")
        return plain(RemoteCommand::ReloadMain);
    if (what == "clear")
        return plain(RemoteCommand::Clear);
    if (what == "unsubscribe")
        return plain(RemoteCommand::Unsubscribe);
    if (what == "memory/load" || what == "memory/save") {
        if (!argsAre(m, "i"))
            return error(QString::fromLatin1(m.path) + QStringLiteral(" takes one integer (the memory, from 1)"));
        c.kind = what == "memory/load" ? RemoteCommand::MemoryLoad : RemoteCommand::MemorySave;
        c.a = intArg(m.args[0]);
        return ok(c);
    }
    if (what == "tbar") {
        if (!argsAre(m, "f"))
            return error(QStringLiteral("/ostrel/tbar takes one number, 0.0 to 1.0"));
        c.kind = RemoteCommand::Tbar;
        // number() reads whichever field the tag filled, so integers and both float widths arrive
        // as one double.
        c.f = m.args[0].number();
        if (!(c.f >= 0.0 && c.f <= 1.0)) // NaN too
            return error(QStringLiteral("/ostrel/tbar: %1 is outside 0.0..1.0").arg(c.f));
        return ok(c);
    }
    if (what == "preview/source") {
        if (!argsAre(m, "ii"))
            return error(QStringLiteral("/ostrel/preview/source takes two integers: layer, input"));
        c.kind = RemoteCommand::PreviewSource;
        c.a = intArg(m.args[0]);
        c.b = intArg(m.args[1]);
        return ok(c);
    }
    if (what == "mode") {
        if (!argsAre(m, "i"))
            return error(QStringLiteral("/ostrel/mode takes one integer (0 Mixer, 1 Matrix, 2 Tessaview, 3 Embedded Softedge)"));
        c.kind = RemoteCommand::Mode;
        c.a = intArg(m.args[0]);
        return ok(c);
    }
    if (what == "set") {
        c.kind = RemoteCommand::Set;
        return element(m, c, true, driver);
    }
    if (what == "get") {
        c.kind = RemoteCommand::Get;
        return element(m, c, false, driver);
    }
    if (what == "subscribe") {
        // Without an argument the pattern stays empty, which the subscriber list takes as every
        // state message.
        if (!m.args.empty() && !argsAre(m, "s"))
            return error(QStringLiteral("/ostrel/subscribe takes nothing or one address pattern"));
        c.kind = RemoteCommand::Subscribe;
        if (!m.args.empty())
            c.pattern = m.args[0].s;
        return ok(c);
    }
    return error(QStringLiteral("unknown address ") + QString::fromLatin1(m.path));
}

} // namespace Remote
