#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What ostrel300's command line asks for, decided before any window system is touched, so
// that --help and --version answer on a machine without a display and never open a link.
namespace CommandLine {

struct Request
{
    bool run = true;       // false: print `out` (or `err`) and exit with `exitCode`
    int exitCode = 0;
    QString out;
    QString err;
    std::optional<quint16> oscPort;
    // --offline [FILE] [--model 74|75]: start on a show instead of the saved link;
    // offlineFile empty for a new show.
    bool offline = false;
    QString offlineFile;
    int offlineModel = 74;
};

// `arguments` as the process got them, the program first. Options the console does not
// know (Qt's own, such as -platform) are left to the application object.
Request Parse(const QStringList &arguments, const QString &version);

// The application's names for the desktop. Windows keep their own titles whole: no
// display name is set, which the window system would append to every title.
void SetApplicationIdentity(const QString &desktopFileName);

} // namespace CommandLine
