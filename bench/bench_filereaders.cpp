// How long each reader of settings and configuration files takes to read, or to refuse,
// each kind of file: a small one, one at the size limit, one over it, a folder, a FIFO
// without a writer, an endless device and a missing file. Figures only.
//
// Target: every refusal within milliseconds; above all a FIFO or a device is never waited
// on (a reader that waited would not come back at all).

#include "BenchCommon.h"
#include "ConfigTotal.h"
#include "SimDevice.h"
#include "SimPreload.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

QString make(const QTemporaryDir &dir, const QString &kind)
{
    const QString path = dir.filePath(kind);
    QFile::remove(path);
    QFile f(path);
    if (kind == "small")
        return TextFile::WriteLines(path, {"a=1", "b=2"}) ? path : QString();
    if (kind == "at the limit")
        return f.open(QIODevice::WriteOnly) && f.resize(TextFile::MaxFileSize) ? path : QString();
    if (kind == "over the limit")
        return f.open(QIODevice::WriteOnly) && f.resize(TextFile::MaxFileSize + 1) ? path : QString();
    if (kind == "folder")
        return QDir(dir.path()).mkpath(kind) ? path : QString();
    if (kind == "fifo")
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    if (kind == "device")
        return QStringLiteral("/dev/zero");
    return path; // missing
}

template<typename F> std::vector<double> timed(F read, int runs)
{
    std::vector<double> ms;
    for (int k = 0; k < runs; ++k) {
        QElapsedTimer t;
        t.start();
        read();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("File readers, per kind of file\n");
    for (const char *kind : {"small", "at the limit", "over the limit", "folder", "fifo", "device", "missing"}) {
        const QString path = make(dir, QString::fromLatin1(kind));
        if (path.isEmpty()) {
            std::printf("%s: cannot be made here\n", kind);
            continue;
        }
        const int runs = QByteArray(kind) == "at the limit" ? 5 : 50;
        const QByteArray lines = QByteArray("ReadLines, ") + kind;
        print(lines.constData(), timed([&] {
                  QStringList out;
                  TextFile::ReadLines(path, out);
              }, runs),
              "< 5000 ms");
        const QByteArray config = QByteArray("configuration read, ") + kind;
        print(config.constData(), timed([&] {
                  ConfigTotal::TConfigValues values;
                  QString error, badKey;
                  ConfigTotal::ReadFile(path, values, error, badKey);
              }, runs),
              "< 5000 ms");
        const QByteArray preload = QByteArray("simulator preload, ") + kind;
        print(preload.constData(), timed([&] {
                  SimDevice device(74);
                  QString error;
                  QStringList skipped;
                  PreloadConfiguration(device, path, &error, &skipped);
              }, runs),
              "< 5000 ms");
    }
    return 0;
}
