// Fuzz target of the remote surface's dispatcher: a datagram as it arrives on the OSC
// port, decoded by liblo and mapped to a command against the dictionary.
//
// Checked on every input:
//   - no crash, no undefined behaviour, no memory error (the sanitizers);
//   - a packet refused by the decoder says why (the error reply needs a text);
//   - a decoded message of the types the console reads (i h f d s S) encodes again and
//     decodes to the same message;
//   - the mapping gives a command or an error text, never both nor neither;
//   - a command's element is one the variable has, and a set's value is within its limits;
//   - a T-bar position is within 0.0..1.0.

#include "FuzzCheck.h"
#include "ComDriverOrvia.h"
#include "OscMessage.h"
#include "RemoteCommand.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static TComDriverOrvia driver;
    const QByteArray packet(reinterpret_cast<const char *>(data), qsizetype(size));
    QString why;
    const std::optional<OscMessage> m = Osc::Decode(packet, &why);
    if (!m) {
        FUZZ_CHECK(!why.isEmpty());
        return 0;
    }
    bool readable = true;
    for (const OscArg &a : m->args)
        readable = readable && (a.isNumber() || a.isText());
    if (readable) {
        const QByteArray again = Osc::Encode(*m);
        FUZZ_CHECK(!again.isEmpty());
        const std::optional<OscMessage> back = Osc::Decode(again);
        FUZZ_CHECK(back && Osc::Text(*back) == Osc::Text(*m));
    }

    const RemoteParse p = Remote::ParseCommand(*m, driver);
    FUZZ_CHECK(p.command.has_value() != !p.error.isEmpty());
    if (!p.command)
        return 0;
    const RemoteCommand &c = *p.command;
    if (c.kind == RemoteCommand::Set || c.kind == RemoteCommand::Get) {
        FUZZ_CHECK(c.var >= 0 && c.var < driver.VarCount());
        const TVariable &v = driver.GetVarData(c.var);
        FUZZ_CHECK(AddressesElement(v, c.indexes));
        if (c.kind == RemoteCommand::Set)
            FUZZ_CHECK(c.value >= v.Min() && c.value <= v.Max());
    }
    if (c.kind == RemoteCommand::Tbar)
        FUZZ_CHECK(c.f >= 0.0 && c.f <= 1.0);
    return 0;
}
