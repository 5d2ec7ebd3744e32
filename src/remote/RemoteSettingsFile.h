#pragma once

#include "RemoteAccess.h"

#include <QString>

// The remote surface's keys in the console's settings file, beside the connection's: the
// file's own reader ignores keys it does not know, and its checksum is stamped again
// over the whole file, so the connection settings and their check stay as they were.
namespace RemoteSettingsFile {

inline constexpr char EnabledKey[] = "OscEnabled";
inline constexpr char PortKey[] = "OscPort";
inline constexpr char AllInterfacesKey[] = "OscAllInterfaces";
inline constexpr char AllowListKey[] = "OscAllowList";

// What the file says; the defaults (off, 10700, loopback, nobody listed) for keys absent,
// unreadable values, or no file.
RemoteSettings Read(const QString &path);
// Puts the keys into the file (before its checksum line) and stamps it again. A file whose
// checksum does not verify is left alone: whether to overwrite it is the operator's call,
// asked when the console exits.
bool Write(const QString &path, const RemoteSettings &settings, QString *error = nullptr);

} // namespace RemoteSettingsFile
