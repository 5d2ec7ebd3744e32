#pragma once

#include "ComDriverTypesIndexed.h"
#include "OscMessage.h"

#include <QString>

#include <optional>

class TClassComDriverIndexed;

// What an OSC message asks of the console, checked against the dictionary but not yet
// against the device's state (which the executor's guards read).
struct RemoteCommand
{
    enum Kind {
        Take,
        StepBack,
        ReloadMain,
        Clear,
        MemoryLoad,   // a: memory 1..n
        MemorySave,   // a: memory 1..n
        Tbar,         // f: 0.0..1.0
        PreviewSource, // a: layer, b: input
        Mode,         // a: switcher mode
        Set,          // var, indexes, value
        Get,          // var, indexes
        Subscribe,    // pattern (empty: everything)
        Unsubscribe,
    };
    Kind kind = Take;
    int a = 0;
    int b = 0;
    double f = 0;
    int var = -1;
    TVarArrayGetIndex indexes;
    int value = 0;
    QByteArray pattern;
};

// A command, or the text of the error reply.
struct RemoteParse
{
    std::optional<RemoteCommand> command;
    QString error;
};

namespace Remote {

inline constexpr char Prefix[] = "/ostrel/";

// The dispatcher's one rule: a decoded message to a command. driver: whose dictionary
// (names, dimensions, limits) /ostrel/set and /ostrel/get are checked against.
RemoteParse ParseCommand(const OscMessage &message, const TClassComDriverIndexed &driver);

} // namespace Remote
