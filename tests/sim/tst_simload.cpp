// The real ostrel-sim under hostile load: one client's dump while a second floods queries
// and never reads and a third streams NUL bytes. The dump must come whole and unchanged,
// and the simulator's memory stay bounded; how fast, bench_simload says.

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QtTest>

#include "common/RawClients.h"

class TestSimLoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dumpUnhurtByFloodAndNoise();
    void cleanupTestCase();

private:
    // A whole dump over `client`: its lines, and the milliseconds it took in `ms`.
    QByteArrayList dump(QTcpSocket &client, qint64 &ms);

    QProcess fSim;
    quint16 fPort = 0;
};

void TestSimLoad::initTestCase()
{
    const QString program = qEnvironmentVariable("OSTREL_SIM");
    QVERIFY2(!program.isEmpty(), "OSTREL_SIM names the ostrel-sim program");
    fSim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fSim.start(program, {QStringLiteral("--port"), QStringLiteral("0")});
    QVERIFY2(fSim.waitForStarted(10000), qPrintable(fSim.errorString()));
    for (;;) {
        if (!fSim.canReadLine())
            QVERIFY2(fSim.waitForReadyRead(10000), "ostrel-sim printed no \"ready\"");
        const QByteArray line = fSim.readLine().trimmed();
        if (line.startsWith("tcp 127.0.0.1:"))
            fPort = quint16(line.mid(14).toUInt());
        if (line == "ready")
            break;
    }
    QVERIFY(fPort != 0);
}

QByteArrayList TestSimLoad::dump(QTcpSocket &client, qint64 &ms)
{
    QElapsedTimer timer;
    timer.start();
    client.write("1#");
    QByteArray received;
    // Generous: a starved client takes far longer, a served one a few milliseconds.
    const QDeadlineTimer deadline(10000);
    while (!received.endsWith("#0\r\n") && !deadline.hasExpired()) {
        if (client.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            received += client.readAll();
    }
    ms = timer.elapsed();
    QByteArrayList lines = received.split('\n');
    lines.removeLast();
    return lines;
}

void TestSimLoad::dumpUnhurtByFloodAndNoise()
{
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, fPort);
    QVERIFY(client.waitForConnected(5000));

    qint64 quietMs = 0;
    const QByteArrayList quiet = dump(client, quietMs);
    QCOMPARE(quiet.size(), 4588);
    QCOMPARE(quiet.last(), QByteArray("#0\r"));

    const int flooderFd = connectTo(fPort, true);
    const int noiseFd = connectTo(fPort, false);
    QVERIFY(flooderFd >= 0 && noiseFd >= 0);
    Sender flooder(flooderFd, QByteArray(64 * 1024, '?'));
    Sender noise(noiseFd, QByteArray(64 * 1024, '\0'));

    floodUntilHeld(flooder, [](int ms) { QTest::qWait(ms); });

    QByteArrayList loaded;
    for (int round = 0; round < 3; ++round) {
        qint64 ms = 0;
        loaded = dump(client, ms);
        // A starved client gets no whole dump before dump() gives up.
        QCOMPARE(loaded, quiet);
    }
    // The noise was still flowing, so the dumps competed with it.
    const qint64 noiseBefore = noise.sent();
    QTRY_VERIFY(noise.sent() > noiseBefore);
    // What a flooder that is never read holds in the simulator is bench_simload's figure.
}

void TestSimLoad::cleanupTestCase()
{
    if (fSim.state() == QProcess::NotRunning)
        return;
    fSim.terminate();
    QVERIFY(fSim.waitForFinished(10000));
    QCOMPARE(fSim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(fSim.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestSimLoad)
#include "tst_simload.moc"
