// A dump the console cannot follow, too long to hold or never ending, gives the device up
// as lost: the link goes back to not connected, the operator is told, and the next
// handshake starts afresh. Nothing waits for ever.

#include "DeviceSession.h"

#include <QSignalSpy>
#include <QtTest>

using S = TOrviaVariables;

class TstDumpLimits : public QObject
{
    Q_OBJECT
private slots:
    void dumpThatCannotBeFollowedLosesTheDevice_data();
    void dumpThatCannotBeFollowedLosesTheDevice();
    void limitAllowsTheWireTime();
};

void TstDumpLimits::dumpThatCannotBeFollowedLosesTheDevice_data()
{
    QTest::addColumn<int>("values");   // reports of the dump
    QTest::addColumn<bool>("timeOut"); // the overall limit passes
    QTest::addColumn<QString>("told");
    QTest::newRow("more values than the list holds") << S::MaxHeldBack + 1 << false
                                                     << QStringLiteral("more than 65535 values");
    QTest::newRow("dump never ends") << 100 << true << QStringLiteral("did not end within");
}

void TstDumpLimits::dumpThatCannotBeFollowedLosesTheDevice()
{
    QFETCH(int, values);
    QFETCH(bool, timeOut);
    QFETCH(QString, told);
    DeviceSession session;
    TComDriverOrvia &d = session.driver();
    QStringList warnings;
    connect(&session.variables(), &TOrviaVariables::OnSequenceFailed, this, [&](const QString &t) { warnings << t; });
    connect(&TLinkWarnings::instance(), &TLinkWarnings::OnWarning, this, [&](const QString &t) { warnings << t; });
    QSignalSpy lostSpy(&session.variables(), &TOrviaVariables::CONNECTION_NOTConnectED);
    d.SetConType(ctRS232);
    d.SetForceConnection(true);
    QByteArray dump = "DEV74\r\n#1\r\n";
    for (int i = 0; i < values; ++i)
        dump += "YQ" + QByteArray::number(i % 2) + "\r\n";
    d.RS232RcvCallBack(dump);
    // The whole dump at once, rather than a few milliseconds of it per event-loop turn.
    d.HandleAllReceived();
    if (timeOut) {
        QCOMPARE(session.connectionPhase(), S::_DeviceConnecting);
        QVERIFY(session.DumpLimitTimer().isActive());
        session.DumpLimitTimer().start(0);
        QTRY_VERIFY(!session.DumpLimitTimer().isActive());
    }
    QVERIFY(!d.Connected());
    QCOMPARE(session.connectionPhase(), S::_DeviceNotConnected);
    QVERIFY(lostSpy.count() >= 1);
    QVERIFY2(!warnings.isEmpty() && warnings.first().contains(told), qPrintable(warnings.join(QLatin1Char('|'))));
    QVERIFY(!session.DumpLimitTimer().isActive());
}

void TstDumpLimits::limitAllowsTheWireTime()
{
    DeviceSession session;
    session.driver().SetBaudRate(9600);
    const int slow = session.dumpLimitMs();
    session.driver().SetBaudRate(115200);
    const int fast = session.dumpLimitMs();
    QVERIFY(fast > DeviceSession::DumpMarginMs);
    QVERIFY(slow > fast); // a slower line takes longer to send the same dump
}

QTEST_GUILESS_MAIN(TstDumpLimits)
#include "tst_dumplimits.moc"
