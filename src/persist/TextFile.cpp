#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TextFile {

QStringList SplitLines(const QString &text)
{
    // "a\r\nb\r\n" splits into "a\r", "b\r" and "", so the empty tail goes first and then each
    // trailing CR. Empty text gives no lines.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

namespace {

// Always returns false, so a caller can set the reason and fail in one statement; error may be
// null.
bool refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

constexpr qint64 ReadPiece = 64 * 1024;

QString tooLarge()
{
    return QStringLiteral("the file is larger than %1 MiB").arg(MaxFileSize / (1024 * 1024));
}

} // namespace

bool ReadLines(const QString &path, QStringList &lines, QString *error)
{
    // Opened without blocking and checked on the open descriptor: a FIFO would hold the
    // open until some writer came, and a path checked before opening can be swapped.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(error, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(error, QStringLiteral("not a regular file"));
    }
    if (st.st_size > MaxFileSize) {
        ::close(fd);
        return refuse(error, tooLarge());
    }
    QFile file;
    // From here file owns fd and closes it on every later return; only a failed open leaves
    // closing to this function.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(error, file.errorString());
    }
    // Bounded even when the size said otherwise (a file still growing, a /proc file). Read
    // in pieces: one read of MaxFileSize + 1 would allocate that much for every small file.
    QByteArray bytes;
    bytes.reserve(qsizetype(qMin<qint64>(st.st_size, MaxFileSize)) + 1);
    for (;;) {
        // The extra byte tells a file of exactly 16 MiB, which is accepted, from a larger one.
        const QByteArray piece = file.read(qMin<qint64>(ReadPiece, MaxFileSize + 1 - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
        if (bytes.size() > MaxFileSize)
            return refuse(error, tooLarge());
    }
    // An empty piece means either end of file or a failed read, so the error state decides. Until
    // this passes, lines keeps its old content.
    if (file.error() != QFileDevice::NoError)
        return refuse(error, file.errorString());
    lines = SplitLines(QString::fromUtf8(bytes));
    return true;
}

bool WriteLines(const QString &path, const QStringList &lines, QString *error)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists() && !QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot create the folder %1").arg(info.absolutePath());
        return false;
    }
    QSaveFile file(path);
    // Unbuffered: a buffered write only reaches the disk inside commit(), and a failure
    // there (a full disk) was not reported, so an empty file replaced the good one. Each
    // write now fails where it fails, and the old file stays.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QByteArray text;
    text.reserve(lines.size() * 24);
    for (const QString &line : lines)
        text.append(line.toUtf8()).append("\r\n");
    const bool written = file.write(text) == text.size() && file.flush() && file.error() == QFileDevice::NoError;
    if (!written || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

QString NameOf(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

QString ValueOf(const QString &line)
{
    // "A=b=c" gives "b=c", so a value may itself contain equals signs.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

} // namespace TextFile
