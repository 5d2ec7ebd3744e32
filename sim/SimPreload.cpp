#include "SimPreload.h"

#include "ConfigTotal.h"
#include "SimDevice.h"

#include <vector>

bool PreloadConfiguration(SimDevice &device, const QString &path, QString *error, QStringList *skipped)
{
    // The console's and the command-line client's reader: a file one of them loads, the
    // simulator loads too, and what they refuse it refuses.
    ConfigTotal::TConfigValues values;
    QString badKey;
    if (!ConfigTotal::ReadFile(path, values, *error, badKey))
        return false;
    const QString versionKey = QString::fromLatin1(ConfigTotal::VersionKey).toUpper();
    struct Loaded { int var; TVarArrayGetIndex indexes; quint16 value; };
    std::vector<Loaded> loaded;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key() == versionKey)
            continue;
        int var = -1;
        TVarArrayGetIndex indexes;
        quint16 value = 0;
        if (!ParseElementName(it.key(), var, indexes)) {
            *skipped << QStringLiteral("%1: not a variable of the device").arg(it.key());
            continue;
        }
        if (var == Var::DEV)
            continue; // the model is the simulator's own
        if (!ConfigTotal::ParseValue(it.value(), value)) {
            *skipped << QStringLiteral("%1: \"%2\" is not a value").arg(it.key(), it.value());
            continue;
        }
        if (device.deviceSet(var, indexes, value))
            loaded.push_back({var, indexes, value});
        else
            *skipped << QStringLiteral("%1=%2: outside the variable").arg(it.key()).arg(value);
    }
    // The sizes follow a loaded format or mode as they follow a console's set, but an
    // element the file names itself keeps the file's value.
    device.followOutputFormats();
    for (const Loaded &l : loaded)
        device.deviceSet(l.var, l.indexes, l.value);
    return true;
}
