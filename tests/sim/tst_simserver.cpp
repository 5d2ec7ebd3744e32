// The server in-process: what a client receives over TCP and UDP, with and without the
// fault options, compared with what the bare device model says for the same bytes.

#include "SimServer.h"

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

#include <cerrno>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// What the bare device answers a client that sent `sent`, as lines without CR LF.
QByteArrayList referenceAnswers(const QByteArray &sent)
{
    SimDevice reference;
    const auto ref = reference.addClient();
    reference.receive(ref, sent);
    QByteArrayList lines;
    for (const QByteArray &line : reference.takeAll(ref))
        lines.append(line.chopped(2));
    return lines;
}

// A TCP client on a bare descriptor that writes without blocking and reads only when
// told, with a small receive buffer so that what it leaves unread piles up in the server
// rather than in the kernel.
struct RawClient
{
    int fd = -1;

    explicit RawClient(quint16 port, bool smallReceiveBuffer = true)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        if (smallReceiveBuffer)
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0) {
            ::close(fd);
            fd = -1;
            return;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    ~RawClient()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Bytes of `data` from `from` on that the kernel took now.
    qsizetype writeSome(const QByteArray &data, qsizetype from)
    {
        const ssize_t n = ::send(fd, data.constData() + from, std::size_t(data.size() - from), MSG_NOSIGNAL);
        return n > 0 ? qsizetype(n) : 0;
    }
    // Whatever has arrived; false once the server has closed the connection.
    bool readSome(QByteArray &into)
    {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                into.append(buffer, qsizetype(n));
                continue;
            }
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
        }
    }
};

} // namespace

class TestSimServer : public QObject
{
    Q_OBJECT
private slots:
    void clientReceives_data();
    void clientReceives();
    void reportsReachEveryTransport();
    void halfClosedClientGetsItsAnswers_data();
    void halfClosedClientGetsItsAnswers();
    void clientThatDoesNotReadIsHeldAtTheCap_data();
    void clientThatDoesNotReadIsHeldAtTheCap();
    void stalledClientBuriedInReportsIsLetGo();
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

void TestSimServer::halfClosedClientGetsItsAnswers_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("baud");
    QTest::addColumn<QByteArray>("sent");

    QTest::newRow("queries") << 0 << 0 << QByteArray("?3,2,pH");
    QTest::newRow("dump") << 0 << 0 << QByteArray("1#");
    QTest::newRow("delayed answers") << 50 << 0 << QByteArray("?TK");
    QTest::newRow("paced dump") << 0 << 4'000'000 << QByteArray("1#");
    // No answer is coming: the connection closes at once, as after a full close.
    QTest::newRow("nothing to answer") << 0 << 0 << QByteArray("\0\0", 2);
}

void TestSimServer::halfClosedClientGetsItsAnswers()
{
    QFETCH(int, delayMs);
    QFETCH(int, baud);
    QFETCH(QByteArray, sent);

    SimServerOptions options;
    options.port = 0;
    options.delayMs = delayMs;
    options.baud = baud;
    SimServer server(options);
    QVERIFY(server.start());

    RawClient client(server.tcpPort());
    QVERIFY(client.fd >= 0);
    QCOMPARE(client.writeSome(sent, 0), sent.size());
    QCOMPARE(::shutdown(client.fd, SHUT_WR), 0);

    QByteArray received;
    bool open = true;
    QTRY_VERIFY_WITH_TIMEOUT(!(open = open && client.readSome(received)), 10000);
    QCOMPARE(completeLines(received), referenceAnswers(sent));
    QTRY_VERIFY_WITH_TIMEOUT(server.device().clients().isEmpty(), 5000);
}

void TestSimServer::clientThatDoesNotReadIsHeldAtTheCap_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("baud");
    QTest::addColumn<QByteArray>("message");

    // Each answer is several times the message: a megabyte of them is several megabytes of output.
    QTest::newRow("queries") << 0 << 0 << QByteArray("?");
    QTest::newRow("queries answered late") << 30 << 0 << QByteArray("?");
    QTest::newRow("queries on a paced line") << 0 << 100'000'000 << QByteArray("?");
    QTest::newRow("sets reported to both") << 0 << 0 << QByteArray("3,2,1000pH");
}

void TestSimServer::clientThatDoesNotReadIsHeldAtTheCap()
{
    QFETCH(int, delayMs);
    QFETCH(int, baud);
    QFETCH(QByteArray, message);

    SimServerOptions options;
    options.port = 0;
    options.delayMs = delayMs;
    options.baud = baud;
    SimServer server(options);
    QVERIFY(server.start());

    QTcpSocket bystander;
    QByteArray bystanderReceived;
    connect(&bystander, &QTcpSocket::readyRead, this, [&] { bystanderReceived += bystander.readAll(); });
    bystander.connectToHost(QHostAddress::LocalHost, server.tcpPort());
    QVERIFY(bystander.waitForConnected(5000));

    RawClient flooder(server.tcpPort());
    QVERIFY(flooder.fd >= 0);
    const qsizetype answerSize = referenceAnswers(message).value(0).size() + 2;
    const QByteArray flood = message.repeated(4 * SimServer::MaxQueuedOutput / answerSize + 1);
    const qsizetype floodAnswers = flood.size() / message.size() * answerSize;

    // The server's own slack: one read's answers and one pull from the device on top.
    const qsizetype bound = SimServer::MaxQueuedOutput + SimServer::ReadChunk * 10 + 64 * 1024;
    qsizetype written = 0, mostQueued = 0;
    const auto watch = [&] {
        for (const auto client : server.device().clients())
            mostQueued = std::max(mostQueued, server.queuedOutput(client));
    };
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && mostQueued < SimServer::MaxQueuedOutput) {
        if (written < flood.size())
            written += flooder.writeSome(flood, written);
        QCoreApplication::processEvents();
        watch();
    }
    QVERIFY2(mostQueued >= SimServer::MaxQueuedOutput, "the flood never reached the cap");

    // Held at the cap, the flooder does not stop the others being answered.
    bystander.write("TK");
    for (QDeadlineTimer quiet(300); !quiet.hasExpired();) {
        if (written < flood.size())
            written += flooder.writeSome(flood, written);
        QCoreApplication::processEvents();
        watch();
    }
    QTRY_VERIFY_WITH_TIMEOUT(bystanderReceived.contains("TK0\r\n"), 5000);
    QVERIFY2(mostQueued <= bound, qPrintable(QStringLiteral("%1 bytes queued").arg(mostQueued)));
    qInfo("flooder sent %lld of %lld bytes while held; at most %lld bytes queued for it",
          static_cast<long long>(written), static_cast<long long>(flood.size()), static_cast<long long>(mostQueued));

    // Flow control, not loss: once the client reads, every answer comes, and the rest of
    // the flood is read in its turn.
    QByteArray received;
    QDeadlineTimer drain(30000);
    while (!drain.hasExpired() && received.size() < floodAnswers) {
        if (written < flood.size())
            written += flooder.writeSome(flood, written);
        QVERIFY(flooder.readSome(received));
        QCoreApplication::processEvents();
        watch();
    }
    QCOMPARE(written, flood.size());
    QCOMPARE(received.size(), floodAnswers);
    const QByteArray expectedLine = referenceAnswers(message).value(0) + "\r\n";
    QCOMPARE(received, expectedLine.repeated(flood.size() / message.size()));
    QVERIFY2(mostQueued <= bound, qPrintable(QStringLiteral("%1 bytes queued").arg(mostQueued)));
}

void TestSimServer::stalledClientBuriedInReportsIsLetGo()
{
    SimServerOptions options;
    options.port = 0;
    SimServer server(options);
    QVERIFY(server.start());

    RawClient stalled(server.tcpPort());
    QVERIFY(stalled.fd >= 0);
    QTRY_COMPARE_WITH_TIMEOUT(server.device().clients().size(), 1, 5000);
    const auto stalledId = server.device().clients().first();

    // Another client's sets, read as they come, are reported to the stalled one too.
    RawClient setter(server.tcpPort(), false);
    QVERIFY(setter.fd >= 0);
    const QByteArray sets = QByteArray("3,2,1000pH").repeated(64 * 1024);
    qsizetype written = 0;
    QByteArray echoes;
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && server.device().hasClient(stalledId)) {
        written += setter.writeSome(sets, written);
        if (written == sets.size())
            written = 0;
        QVERIFY(setter.readSome(echoes));
        echoes.clear();
        QCoreApplication::processEvents();
        // Another client's turn or two of sets are acted on before the queue is looked at again.
        const qsizetype slack = SimServer::MaxQueuedOutput / 2;
        QVERIFY2(server.queuedOutput(stalledId) <= SimServer::MaxStalledOutput + slack,
                 qPrintable(QString::number(server.queuedOutput(stalledId))));
    }
    QVERIFY2(!server.device().hasClient(stalledId), "the stalled client was kept");
    QByteArray rest;
    QTRY_VERIFY_WITH_TIMEOUT(!stalled.readSome(rest), 10000);
    // The setter goes on being served.
    QVERIFY(server.device().clients().size() == 1);
}

QTEST_GUILESS_MAIN(TestSimServer)
#include "tst_simserver.moc"
