#pragma once

#include <QString>
#include <QStringList>

class SimDevice;

// Starts the simulated device from a saved configuration file, so that a show can be
// prepared and checked without the real device. Every element the file names is set
// within the dictionary's limits; DEV stays the code the simulator was started with.
// The output sizes then follow the loaded formats and mode, except elements the file names.
// False (with the reason) for a file that ConfigTotal::ReadFile refuses: one that cannot
// be read, is not a regular file, is too large or is of another version;
// `skipped` lists the lines that were not applied and why.
bool PreloadConfiguration(SimDevice &device, const QString &path, QString *error, QStringList *skipped);
