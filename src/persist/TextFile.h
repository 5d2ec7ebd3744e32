#pragma once

#include <QString>
#include <QStringList>

// Line-oriented text files shared by the settings file and the configuration files.
namespace TextFile {

// Splits a file's text into lines. Files written here end their lines with CR LF, but a
// file edited by hand on this system usually has LF alone; both read the same. A final
// line end does not make an empty last line.
QStringList SplitLines(const QString &text);

// The largest file read: a whole configuration is under 100 KB, a settings file under
// 1 KB. Anything bigger is not one of them, and reading it whole could exhaust memory.
inline constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

// Reads the file's lines; false (with the reason) when it cannot be opened, is not a
// regular file (a device, a FIFO, a folder) or is larger than MaxFileSize. A FIFO is
// refused without waiting for a writer.
bool ReadLines(const QString &path, QStringList &lines, QString *error = nullptr);

// Writes the lines, each followed by CR LF, through QSaveFile: the old file is replaced
// only once the new one is complete, so a crash in the middle, or any write that fails (a
// full disk), leaves the old one intact. The folder is created when missing.
bool WriteLines(const QString &path, const QStringList &lines, QString *error = nullptr);

// "key=value" split at the first "=": the name part, and the value part (empty when the
// line has no "="). Both as written, without trimming.
QString NameOf(const QString &line);
QString ValueOf(const QString &line);

} // namespace TextFile
