// A save that cannot be written whole says so and leaves the old file as it was: on a
// full filesystem, and against a file size limit.

#include "ComDriverOrvia.h"
#include "ContypeCfg.h"
#include "TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

enum Where { FullFilesystem, FileSizeLimit };

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

} // namespace

Q_DECLARE_METATYPE(Where)

class TstFullSave : public QObject
{
    Q_OBJECT
private slots:
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void cleanup();

private:
    // Makes writes in fDir fail from now on; false (with the reason) where it cannot.
    bool makeWritesFail(Where where, QString *why);

    QTemporaryDir fDir;
    QString fMount;
    rlimit fOldLimit{};
    bool fLimited = false;
};

bool TstFullSave::makeWritesFail(Where where, QString *why)
{
    if (where == FileSizeLimit) {
        // Past the limit a write fails with EFBIG instead of the signal.
        std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &fOldLimit) != 0)
            return *why = QStringLiteral("no file size limit here"), false;
        rlimit small = fOldLimit;
        small.rlim_cur = 16;
        if (setrlimit(RLIMIT_FSIZE, &small) != 0)
            return *why = QStringLiteral("the file size limit cannot be set"), false;
        fLimited = true;
        return true;
    }
    // Filled to the last byte, so that the next write has no room.
    QFile filler(fMount + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return *why = filler.errorString(), false;
    const QByteArray block(4096, 'x');
    for (int i = 0; i < 1024 && filler.write(block) == block.size(); ++i) {}
    for (int i = 0; i < 4096 && filler.write("x", 1) == 1; ++i) {}
    return true;
}

void TstFullSave::cleanup()
{
    if (fLimited)
        setrlimit(RLIMIT_FSIZE, &fOldLimit);
    fLimited = false;
    if (!fMount.isEmpty())
        ::umount(QFile::encodeName(fMount).constData());
    fMount.clear();
}

void TstFullSave::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<Where>("where");
    QTest::addColumn<bool>("settings"); // through the settings file's save, not a plain list of lines
    QTest::newRow("full filesystem, lines") << FullFilesystem << false;
    QTest::newRow("full filesystem, settings") << FullFilesystem << true;
    QTest::newRow("file size limit, lines") << FileSizeLimit << false;
    QTest::newRow("file size limit, settings") << FileSizeLimit << true;
}

void TstFullSave::failedWriteKeepsTheOldFile()
{
    QFETCH(Where, where);
    QFETCH(bool, settings);
    QString folder = fDir.filePath(QStringLiteral("files"));
    QVERIFY(QDir().mkpath(folder));
    if (where == FullFilesystem) {
        if (geteuid() != 0)
            QSKIP("a small filesystem needs root");
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no tmpfs can be mounted here");
        fMount = folder;
    }
    const QString path = folder + QStringLiteral("/Ostrel300.ini");
    TComDriverOrvia driver; // never opened
    driver.SetIPRemoteAddress(QStringLiteral("127.0.0.1"));
    driver.SetIPRemotePort(10500);
    driver.SetConType(ctTCP);
    TContypeCfg cfg(&driver);
    QVERIFY(cfg.SaveConfig(path, {}));
    const QByteArray old = contents(path);
    QVERIFY(!old.isEmpty());

    QString why;
    if (!makeWritesFail(where, &why))
        QSKIP(qPrintable(why));
    driver.SetIPRemotePort(10600);
    QString error;
    const bool saved = settings ? cfg.SaveConfig(path, {}, &error)
                                : TextFile::WriteLines(path, QStringList(100, QStringLiteral("a line")), &error);
    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());
    QCOMPARE(contents(path), old);
    // Nor is a half-written temporary file left beside it.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("Ostrel300*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Ostrel300.ini")});
}

QTEST_GUILESS_MAIN(TstFullSave)
#include "tst_fullsave.moc"
