#pragma once

// A settings file that points the console at a simulator on loopback TCP, written by the
// console's own settings writer so it always has the format the console reads.

#include "ComDriverOrvia.h"
#include "ContypeCfg.h"

inline bool WriteTcpSettings(const QString &path, int port)
{
    TComDriverOrvia driver; // never opened: only its settings are written
    driver.SetIPRemoteAddress(QStringLiteral("127.0.0.1"));
    driver.SetIPRemotePort(port);
    driver.SetConType(ctTCP);
    TContypeCfg settings(&driver);
    return settings.SaveConfig(path, [](const QString &) { return true; });
}
