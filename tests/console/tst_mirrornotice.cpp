// Values the device reports above 65535 are stored as 0, as the device expects; the
// operator must then see that the console's picture may differ from the device, and be able
// to read the device again.

#include "StatusArea.h"
#include "common/OfflineConsole.h"

#include <QPushButton>
#include <QtTest>

class TstMirrorNotice : public QObject
{
    Q_OBJECT
private slots:
    void notice_data();
    void notice();
    void refreshReadsTheDeviceAgain();
};

void TstMirrorNotice::notice_data()
{
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QString>("shown"); // empty: no notice
    QTest::newRow("values in range") << QStringList{"Sg0,200", "Sg1,65535"} << QString();
    QTest::newRow("one above") << QStringList{"Sg0,70000"} << QStringLiteral("1 values out of range");
    QTest::newRow("two above, one in range between")
        << QStringList{"Sg0,70000", "Sg0,12", "Sg1,99999"} << QStringLiteral("2 values out of range");
}

void TstMirrorNotice::notice()
{
    QFETCH(QStringList, reports);
    QFETCH(QString, shown);
    OfflineConsole c;
    QVERIFY(c.connectFedDevice());
    auto *status = c.w.findChild<StatusArea *>();
    QVERIFY(status);
    for (const QString &r : reports)
        c.receive(r);
    QCOMPARE(status->MirrorNoticeShown(), !shown.isEmpty());
    QCOMPARE(!status->RefreshFromDeviceButton()->isHidden(), !shown.isEmpty());
    if (!shown.isEmpty())
        QVERIFY2(status->MirrorNoticeText().startsWith(shown), qPrintable(status->MirrorNoticeText()));
}

void TstMirrorNotice::refreshReadsTheDeviceAgain()
{
    OfflineConsole c;
    QVERIFY(c.connectFedDevice());
    auto *status = c.w.findChild<StatusArea *>();
    c.receive(QStringLiteral("Sg0,70000"));
    QVERIFY(status->MirrorNoticeShown());
    c.take();
    QTest::mouseClick(status->RefreshFromDeviceButton(), Qt::LeftButton);
    // The device is let go; the notice goes with it, and the next handshake asks the dump.
    QVERIFY(!c.w.Driver().Connected());
    QVERIFY(!status->MirrorNoticeShown());
    QVERIFY(c.connectFedDevice());
    QCOMPARE(c.w.Driver().ValuesStoredAsZero(), 0);
    QVERIFY(!status->MirrorNoticeShown());
}

QTEST_MAIN(TstMirrorNotice)
#include "tst_mirrornotice.moc"
