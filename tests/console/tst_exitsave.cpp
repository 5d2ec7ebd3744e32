// The console's settings at exit: a save that fails is told to the operator, who may keep
// the window open; the old file is kept.

#include "ContypeCfg.h"
#include "CustomMessageDialog.h"
#include "Form_Main.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {
enum Fault { NoFault, FileIsAFolder, FileSizeLimit };
} // namespace
Q_DECLARE_METATYPE(Fault)

class TstExitSave : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { SetMessageResponder(nullptr); }
    void failedSaveAtExitIsTold_data();
    void failedSaveAtExitIsTold();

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

QTEST_MAIN(TstExitSave)
#include "tst_exitsave.moc"
