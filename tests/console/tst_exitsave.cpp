// The console's settings at exit: a save that fails is told to the operator, who may keep
// the window open; the old file is kept.

#include "ContypeCfg.h"
#include "CustomMessageDialog.h"
#include "Form_Main.h"

#include <QTemporaryDir>
#include <QtTest>

#include <QProcess>

#include <csignal>
#include <sys/resource.h>

namespace {
enum Fault { NoFault, FileIsAFolder, FileSizeLimit };

// Whether the process has its handler for the signal installed yet.
bool catches(qint64 pid, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    }
    return false;
}
} // namespace
Q_DECLARE_METATYPE(Fault)

class TstExitSave : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { SetMessageResponder(nullptr); }
    void failedSaveAtExitIsTold_data();
    void failedSaveAtExitIsTold();
    void signalClosesLikeExit_data();
    void signalClosesLikeExit();

private:
    QTemporaryDir fDir;
};

void TstExitSave::failedSaveAtExitIsTold_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("saved") << NoFault << int(mrYes) << true;
    QTest::newRow("settings file is a folder, close anyway") << FileIsAFolder << int(mrYes) << true;
    QTest::newRow("settings file is a folder, stay open") << FileIsAFolder << int(mrNo) << false;
    QTest::newRow("settings file is a folder, box closed") << FileIsAFolder << int(mrCancel) << false;
    QTest::newRow("full disk, close anyway") << FileSizeLimit << int(mrYes) << true;
}

void TstExitSave::failedSaveAtExitIsTold()
{
    QFETCH(Fault, fault);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    const QString ini = fDir.filePath(QStringLiteral("Ostrel300/%1.ini").arg(QString::fromLatin1(QTest::currentDataTag())));
    {
        TComDriverOrvia driver; // settings that name no link, so nothing real is opened
        TContypeCfg settings(&driver);
        QVERIFY(settings.SaveConfig(ini, [](const QString &) { return true; }));
    }
    QFile before(ini);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    QStringList messages;
    SetMessageResponder([&](const QString &text, TMsgDlgType, TMsgDlgButtons) {
        messages << text;
        return TModalResult(answer);
    });
    TForm_Main w;
    w.Start(ini);
    w.show();
    rlimit oldLimit{};
    if (fault == FileIsAFolder) {
        QVERIFY(QFile::remove(ini));
        QVERIFY(QDir().mkpath(ini));
    } else if (fault == FileSizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(getrlimit(RLIMIT_FSIZE, &oldLimit) == 0);
        rlimit small = oldLimit;
        small.rlim_cur = 16;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
    const bool wasClosed = w.close();
    if (fault == FileSizeLimit)
        setrlimit(RLIMIT_FSIZE, &oldLimit);

    QCOMPARE(wasClosed, closed);
    QCOMPARE(w.isVisible(), !closed);
    if (fault == NoFault) {
        QVERIFY(messages.isEmpty());
        return;
    }
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(ini) && messages.first().contains(QStringLiteral("could not be saved")),
             qPrintable(messages.first()));
    if (fault == FileSizeLimit) {
        QFile after(ini);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), old);
    }
}

void TstExitSave::signalClosesLikeExit_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("damaged"); // the file's checksum broken by hand
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    // Overwriting a damaged file is a question, and nobody is there to answer it: the
    // console ends all the same and leaves the file as it is.
    QTest::newRow("SIGTERM, damaged file") << int(SIGTERM) << true;
}

void TstExitSave::signalClosesLikeExit()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, damaged);
    QTemporaryDir config;
    const QString ini = config.filePath(QStringLiteral("Ostrel300/Ostrel300.ini"));
    {
        TComDriverOrvia driver; // names no link
        TContypeCfg settings(&driver);
        QVERIFY(settings.SaveConfig(ini, [](const QString &) { return true; }));
    }
    if (damaged) {
        // One digit of a value changed, the checksum left as it was.
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray text = f.readAll();
        const qsizetype digit = text.indexOf("=1");
        QVERIFY(digit > 0);
        text[digit + 1] = '2';
        QVERIFY(f.seek(0) && f.write(text) == text.size());
    }
    // Dated long ago, so that the save at exit shows in its time.
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0));
    {
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    QProcess console;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    console.setProcessEnvironment(env);
    console.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    console.start(QStringLiteral(OSTREL_CONSOLE), {});
    QVERIFY(console.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(catches(console.processId(), signalNumber), 20000);
    ::kill(pid_t(console.processId()), signalNumber);
    QVERIFY(console.waitForFinished(20000));
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    QCOMPARE(console.exitCode(), 0);
    QCOMPARE(QFileInfo(ini).lastModified() > old.addDays(1), !damaged);
}

QTEST_MAIN(TstExitSave)
#include "tst_exitsave.moc"
