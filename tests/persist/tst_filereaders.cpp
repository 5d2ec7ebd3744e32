// What every program that reads a settings or configuration file refuses, and what
// they all accept: the console's settings load, the configuration load shared by the
// console and the command-line client, and the simulator's preload.

#include "ConfigTotal.h"
#include "ContypeCfg.h"
#include "SimDevice.h"
#include "SimPreload.h"
#include "TextFile.h"
#include "common/LoopbackLink.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(TIniLoadResult::Outcome)

namespace {

// A file of `size` bytes that takes no room on disk.
bool sparseFile(const QString &path, qint64 size)
{
    QFile f(path);
    // resize grows the file without writing data, so even a file over the limit is quick to make.
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

// A whole configuration, every value 0, saved by the console's own writer.
bool savedConfiguration(const QString &path)
{
    TComDriverOrvia driver;
    LoopbackLink link(driver);
    TConfigTotalSequencer seq;
    seq.SetDriver(&driver);
    return seq.RunSave(path, true).outcome == TConfigTotalResult::crOk;
}

} // namespace

// Data rows name a kind of file and make() sets it up, so the same kinds go to TextFile::ReadLines
// directly and to the readers built for the console, the configuration load and the simulator. The
// tests share fDir, so make() has to cope with what an earlier one left there.
class TstFileReaders : public QObject
{
    Q_OBJECT
private slots:
    void readLines_data();
    void readLines();
    void everyReaderRefuses_data();
    void everyReaderRefuses();
    void refusedSettingsFileIsNotOverwrittenUnasked();
    void versionLineReadAlike_data();
    void versionLineReadAlike();

private:
    // Makes the file a row names in fDir; empty for a row that cannot be set up here.
    QString make(const QString &kind);

    QTemporaryDir fDir;
};

QString TstFileReaders::make(const QString &kind)
{
    const QString path = fDir.filePath(kind);
    // mkfifo fails if the name exists, and two tests ask for "fifo". A folder is not removed by
    // this call, but mkpath accepts one that is already there.
    QFile::remove(path);
    if (kind == "small") {
        return TextFile::WriteLines(path, {"a=1", "b=2"}) ? path : QString();
    } else if (kind == "at the limit") {
        // The limit itself is still accepted; one byte more is refused.
        return sparseFile(path, TextFile::MaxFileSize) ? path : QString();
    } else if (kind == "over the limit") {
        return sparseFile(path, TextFile::MaxFileSize + 1) ? path : QString();
    } else if (kind == "folder") {
        return QDir(fDir.path()).mkpath(kind) ? path : QString();
    } else if (kind == "fifo") {
        // Opening a FIFO for reading normally waits for a writer, and here none comes.
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    } else if (kind == "device") {
        // Its size is reported as 0 while reading it has no end, so a size limit alone would not
        // stop a reader.
        return QStringLiteral("/dev/zero");
    } else if (kind == "missing") {
        return path;
    }
    // An unknown kind looks like a failed setup, and the caller's QVERIFY on the path catches it.
    return QString();
}

void TstFileReaders::readLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error"); // empty: read
    QTest::newRow("small") << "small" << "";
    QTest::newRow("at the limit") << "at the limit" << "";
    QTest::newRow("over the limit") << "over the limit" << "the file is larger than 16 MiB";
    QTest::newRow("folder") << "folder" << "not a regular file";
    QTest::newRow("fifo without a writer") << "fifo" << "not a regular file";
    QTest::newRow("endless device") << "device" << "not a regular file";
    QTest::newRow("missing") << "missing" << "No such file or directory";
}

void TstFileReaders::readLines()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    const QString path = make(kind);
    QVERIFY(!path.isEmpty());
    QStringList lines{"stale"};
    QString why;
    // A FIFO or a device waited on would never come back: the test's time limit is the
    // check. How long each kind takes, bench_filereaders says.
    const bool ok = TextFile::ReadLines(path, lines, &why);
    QCOMPARE(ok, error.isEmpty());
    QCOMPARE(why, error);
    if (kind == "small")
        QCOMPARE(lines, (QStringList{"a=1", "b=2"}));
    else if (!ok)
        QCOMPARE(lines, QStringList{"stale"});
}

void TstFileReaders::everyReaderRefuses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("over the limit") << "over the limit" << "larger than 16 MiB";
    QTest::newRow("fifo") << "fifo" << "not a regular file";
    QTest::newRow("endless device") << "device" << "not a regular file";
    QTest::newRow("folder") << "folder" << "not a regular file";
}

void TstFileReaders::everyReaderRefuses()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString path = make(kind);
    QVERIFY(!path.isEmpty());

    // The console's settings: the reason shown, nothing applied, no link opened.
    TComDriverOrvia driver;
    TContypeCfg settings(&driver);
    int opens = 0;
    settings.SetOpener([&](TComDriverOrvia &) { ++opens; return true; });
    QSignalSpy shown(&settings, &TContypeCfg::OnMessage);
    const TIniLoadResult ini = settings.LoadConfig(path, {"ttyUSB1"});
    QCOMPARE(ini.outcome, TIniLoadResult::ilUnreadable);
    QCOMPARE(ini.messages.size(), 1);
    QVERIFY2(ini.messages.first().contains(reason) && ini.messages.first().contains(path), qPrintable(ini.messages.first()));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(opens, 0);
    QCOMPARE(driver.ConType(), ctNONE);

    // A configuration load (console and command-line client): an error, nothing sent.
    LoopbackLink link(driver);
    TConfigTotalSequencer seq;
    seq.SetDriver(&driver);
    const TConfigTotalResult r = seq.RunLoad(path, true);
    QCOMPARE(r.outcome, TConfigTotalResult::crError);
    QVERIFY2(r.text.contains(reason), qPrintable(r.text));
    QVERIFY(link.sent.isEmpty());
    QCOMPARE(seq.VarsLoader().Count(), 0);

    // The simulator: its preload refuses, and the program ends with its usage code.
    SimDevice device(74);
    QString error;
    QStringList skipped;
    QVERIFY(!PreloadConfiguration(device, path, &error, &skipped));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QProcess sim;
    sim.start(qEnvironmentVariable("OSTREL_SIM"), {"--port", "0", "--load", path});
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitCode(), 2);
    QVERIFY(sim.readAllStandardError().contains(reason.toUtf8()));
}

void TstFileReaders::refusedSettingsFileIsNotOverwrittenUnasked()
{
    const QString path = make("over the limit");
    QVERIFY(!path.isEmpty());
    TComDriverOrvia driver;
    TContypeCfg settings(&driver);
    settings.SetOpener([](TComDriverOrvia &) { return true; });
    // The refused file may still hold the operator's settings, so the save that follows has to
    // ask, as it does after a bad checksum.
    QCOMPARE(settings.LoadConfig(path, {}).outcome, TIniLoadResult::ilUnreadable);
    QStringList asked;
    QVERIFY(!settings.SaveConfig(path, [&](const QString &text) {
        asked << text;
        return false;
    }));
    QCOMPARE(asked, QStringList{TContypeCfg::SaveConfirmationMessage()});
    // An unchanged size shows that the file was not rewritten: a new settings file would be far
    // smaller.
    QCOMPARE(QFileInfo(path).size(), TextFile::MaxFileSize + 1);
}

void TstFileReaders::versionLineReadAlike_data()
{
    QTest::addColumn<QString>("line"); // replaces the version line; empty: no version line
    QTest::addColumn<bool>("read");
    QTest::newRow("as written") << "Orvia_VERSION_INI_FILE=3" << true;
    // Blanks around the name and the value are ignored, as is the case of the name, but the number
    // has to be 3.
    QTest::newRow("blank after =") << "Orvia_VERSION_INI_FILE= 3" << true;
    QTest::newRow("blank around") << "Orvia_VERSION_INI_FILE = 3 " << true;
    QTest::newRow("other case") << "orvia_version_ini_file=3" << true;
    QTest::newRow("other version") << "Orvia_VERSION_INI_FILE=2" << false;
    QTest::newRow("no version") << "" << false;
}

void TstFileReaders::versionLineReadAlike()
{
    QFETCH(QString, line);
    QFETCH(bool, read);
    const QString path = fDir.filePath(QStringLiteral("version.orvia"));
    QVERIFY(savedConfiguration(path));
    QStringList lines;
    QVERIFY(TextFile::ReadLines(path, lines));
    QCOMPARE(lines.first(), QStringLiteral("Orvia_VERSION_INI_FILE=3"));
    if (line.isEmpty())
        lines.removeFirst();
    else
        lines.first() = line;
    QVERIFY(TextFile::WriteLines(path, lines));

    ConfigTotal::TConfigValues values;
    QString error, badKey;
    QCOMPARE(ConfigTotal::ReadFile(path, values, error, badKey), read);
    QCOMPARE(badKey, read ? QString() : QStringLiteral("Orvia_VERSION_INI_FILE"));

    TComDriverOrvia driver;
    LoopbackLink link(driver);
    TConfigTotalSequencer seq;
    seq.SetDriver(&driver);
    QCOMPARE(seq.RunLoad(path, true).outcome, read ? TConfigTotalResult::crOk : TConfigTotalResult::crError);

    SimDevice device(74);
    QStringList skipped;
    QCOMPARE(PreloadConfiguration(device, path, &error, &skipped), read);
}

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include after it
// supplies the meta-object of a class declared in a source file.
QTEST_GUILESS_MAIN(TstFileReaders)
#include "tst_filereaders.moc"
