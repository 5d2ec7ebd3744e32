// The server in-process: what a client receives over TCP and UDP, with and without the
// fault options, compared with what the bare device model says for the same bytes.

#include "SimServer.h"

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

namespace {

enum class Transport { Tcp, Udp };

QByteArrayList completeLines(const QByteArray &bytes)
{
    QByteArrayList out = bytes.split('\n');
    out.removeLast(); // what follows the last LF is unfinished
    for (QByteArray &l : out) {
        if (l.endsWith('\r'))
            l.chop(1);
        else
            l = "<no CR before LF: " + l + ">";
    }
    return out;
}

} // namespace

class TestSimServer : public QObject
{
    Q_OBJECT
private slots:
    void clientReceives_data();
    void clientReceives();
    void reportsReachEveryTransport();
};

void TestSimServer::clientReceives_data()
{
    QTest::addColumn<Transport>("transport");
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("garbageEvery");
    QTest::addColumn<QByteArray>("sent");

    QTest::newRow("tcp query") << Transport::Tcp << 0 << 0 << 0 << QByteArray("?");
    QTest::newRow("udp query") << Transport::Udp << 0 << 0 << 0 << QByteArray("?");
    QTest::newRow("tcp delayed") << Transport::Tcp << 0 << 5 << 0 << QByteArray("3,2,1000pH3,2,pH?");
    QTest::newRow("tcp garbage") << Transport::Tcp << 0 << 0 << 2 << QByteArray("?????");
    QTest::newRow("udp garbage") << Transport::Udp << 0 << 0 << 1 << QByteArray("??");
    QTest::newRow("tcp dump") << Transport::Tcp << 0 << 0 << 0 << QByteArray("1#");
    // A dump spans several datagrams, each cut between lines.
    QTest::newRow("udp dump") << Transport::Udp << 0 << 0 << 0 << QByteArray("1#");
    // A fast line keeps the test short; what matters is that pacing loses and reorders nothing.
    QTest::newRow("tcp paced dump with garbage") << Transport::Tcp << 4'000'000 << 0 << 1000 << QByteArray("1#?");
    QTest::newRow("udp paced dump") << Transport::Udp << 4'000'000 << 0 << 0 << QByteArray("1#");
    QTest::newRow("tcp paced and delayed") << Transport::Tcp << 9600 << 5 << 0 << QByteArray("??");
}

void TestSimServer::clientReceives()
{
    QFETCH(Transport, transport);
    QFETCH(int, baud);
    QFETCH(int, delayMs);
    QFETCH(int, garbageEvery);
    QFETCH(QByteArray, sent);

    SimDevice reference;
    const auto ref = reference.addClient();
    if (transport == Transport::Udp)
        reference.receiveDatagram(ref, sent);
    else
        reference.receive(ref, sent);
    QByteArrayList expected;
    int sinceGarbage = 0;
    for (const QByteArray &line : reference.takeAll(ref)) {
        expected.append(line.chopped(2));
        if (garbageEvery > 0 && ++sinceGarbage == garbageEvery) {
            expected.append("%garbage%");
            sinceGarbage = 0;
        }
    }

    SimServerOptions options;
    options.port = 0;
    options.baud = baud;
    options.delayMs = delayMs;
    options.garbageEvery = garbageEvery;
    SimServer server(options);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));

    QByteArray received;
    QTcpSocket tcp;
    QUdpSocket udp;
    if (transport == Transport::Tcp) {
        tcp.connectToHost(QHostAddress::LocalHost, server.tcpPort());
        QVERIFY(tcp.waitForConnected(5000));
        tcp.write(sent);
        connect(&tcp, &QTcpSocket::readyRead, this, [&] { received += tcp.readAll(); });
    } else {
        QVERIFY(udp.bind(QHostAddress::LocalHost, 0));
        udp.writeDatagram(sent, QHostAddress::LocalHost, server.udpPort());
        connect(&udp, &QUdpSocket::readyRead, this, [&] {
            while (udp.hasPendingDatagrams()) {
                const QByteArray d = udp.receiveDatagram().data();
                QVERIFY2(d.endsWith("\r\n") && d.size() <= SimServer::MaxDatagram, d.right(40).constData());
                received += d;
            }
        });
    }
    QTRY_VERIFY_WITH_TIMEOUT(completeLines(received).size() >= expected.size(), 20000);
    QCOMPARE(completeLines(received), expected);
}

void TestSimServer::reportsReachEveryTransport()
{
    SimServerOptions options;
    options.port = 0;
    SimServer server(options);
    QVERIFY(server.start());

    QUdpSocket udp;
    QVERIFY(udp.bind(QHostAddress::LocalHost, 0));
    QByteArray udpReceived;
    connect(&udp, &QUdpSocket::readyRead, this, [&] {
        while (udp.hasPendingDatagrams())
            udpReceived += udp.receiveDatagram().data();
    });
    QTcpSocket tcp1, tcp2;
    QByteArray tcp1Received, tcp2Received;
    connect(&tcp1, &QTcpSocket::readyRead, this, [&] { tcp1Received += tcp1.readAll(); });
    connect(&tcp2, &QTcpSocket::readyRead, this, [&] { tcp2Received += tcp2.readAll(); });
    tcp1.connectToHost(QHostAddress::LocalHost, server.tcpPort());
    tcp2.connectToHost(QHostAddress::LocalHost, server.tcpPort());
    QVERIFY(tcp1.waitForConnected(5000));
    QVERIFY(tcp2.waitForConnected(5000));

    // A UDP peer is a client once it has said something.
    udp.writeDatagram("?", QHostAddress::LocalHost, server.udpPort());
    QTRY_COMPARE_WITH_TIMEOUT(udpReceived, QByteArray("DEV74\r\n"), 5000);
    // Make sure the server has accepted the second connection before the set goes out.
    tcp2.write("TK");
    QTRY_COMPARE_WITH_TIMEOUT(tcp2Received, QByteArray("TK0\r\n"), 5000);

    tcp1.write("3,2,1000pH");
    QTRY_COMPARE_WITH_TIMEOUT(udpReceived, QByteArray("DEV74\r\npH3,2,1000\r\n"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(tcp2Received, QByteArray("TK0\r\npH3,2,1000\r\n"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(tcp1Received, QByteArray("pH3,2,1000\r\n"), 5000);
}

QTEST_GUILESS_MAIN(TestSimServer)
#include "tst_simserver.moc"
