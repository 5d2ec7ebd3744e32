#include "ComDriverOrvia.h"
#include "common/LoopbackLink.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QUdpSocket>

// A device on loopback UDP that the test answers by hand.
struct UdpDevice
{
    QUdpSocket socket;
    // Port 0 lets the system pick a free port, so nothing depends on a fixed number.
    UdpDevice() { socket.bind(QHostAddress::LocalHost, 0); }
    quint16 port() const { return socket.localPort(); }
    // Joins all pending datagrams into one array, so a comparison against one request also fails
    // if a second was sent. It waits when none is pending, and returns empty on a timeout.
    QByteArray receive(int timeoutMs = 2000)
    {
        if (!socket.hasPendingDatagrams())
            socket.waitForReadyRead(timeoutMs);
        QByteArray all;
        while (socket.hasPendingDatagrams())
            all += socket.receiveDatagram().data();
        return all;
    }
};

// The socket closes on return, which frees the port for the driver to bind.
static quint16 freeUdpPort()
{
    QUdpSocket s;
    s.bind(QHostAddress::LocalHost, 0);
    return s.localPort();
}

// A driver on a UDP link to the test's device, with a clock the test moves.
struct UdpRig
{
    TComDriverOrvia driver;
    UdpDevice device;
    qint64 clock = 1000;
    UdpRig()
    {
        driver.SetClock([this] { return clock; });
        driver.SetIPRemoteAddress(QStringLiteral("127.0.0.1"));
        driver.SetIPRemotePort(device.port());
        driver.SetIPLocalPort(freeUdpPort());
        driver.SetConType(ctUDP);
    }
    bool open()
    {
        const bool ok = driver.Open();
        driver.SupervisionTimer().stop(); // the test ticks by hand
        return ok;
    }
    void answer(const QByteArray &text) { answerFrom(device.socket, text); }
    void answerFrom(QUdpSocket &from, const QByteArray &text)
    {
        from.writeDatagram(text, QHostAddress::LocalHost, quint16(driver.IPLocalPort()));
        QSignalSpy rec(&driver, &TClassComDriverIndexed::OnRecString);
        rec.wait(300);
    }
    void tick() { driver.ConnectionProcess(); }
    // The ? of the open, then DEV<code>: a code the console drives is taken at once, any
    // other at the next check.
    void handshake(int code)
    {
        QCOMPARE(device.receive(), QByteArray("?"));
        answer("DEV" + QByteArray::number(code) + "\r\n");
        if (!driver.Connected())
            tick();
    }
};

class TstTransport : public QObject
{
    Q_OBJECT
private slots:
    void serialWithoutPortRunsNoHandshake();
    void handshake_data();
    void handshake();
    void silentDeviceIsLost();
    void lateAnswerConnects_data();
    void lateAnswerConnects();
    void connectedDeviceMayAnswerLate_data();
    void connectedDeviceMayAnswerLate();
    void datagramFromAnotherPortIsIgnored();
    void settingChangeClosesReportsAndReopens();
    void keepsQuietWhileDeviceTalks();
    void dumpThatStopsIsALoss();
    void tcpLossIsReportedAtOnceAndReconnects();
    void openClearsPartialLine();
    void forceConnectionSkipsHandshake();
    void asksAtOnce_data();
    void asksAtOnce();
    void budgetSlicesKeepOrder_data();
    void budgetSlicesKeepOrder();
    void overBudgetLeavesDataInTheSocket();
};

void TstTransport::serialWithoutPortRunsNoHandshake()
{
    // What the loopback link of the tests stands on.
    TComDriverOrvia d;
    LoopbackLink link(d);
    QVERIFY(d.Open());
    QVERIFY(d.SupervisionTimer().isActive());
    QVERIFY(!d.Opened());
    d.ConnectionProcess();
    d.ConnectionProcess();
    QCOMPARE(link.sent, QStringList());
    QVERIFY(!d.Connected());
    QCOMPARE(d.TimeToReconnectMs(), 0); // a serial link is never retried by the timer
}

void TstTransport::handshake_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("connected");
    // The codes sit at the edges of the two accepted ranges, 74 to 86 and 91 to 95; 87 and 90 are
    // the ends of the gap between them.
    QTest::newRow("74") << 74 << true;
    QTest::newRow("75") << 75 << true;
    QTest::newRow("86") << 86 << true;
    QTest::newRow("87") << 87 << false;
    QTest::newRow("90") << 90 << false;
    QTest::newRow("91") << 91 << true;
    QTest::newRow("95") << 95 << true;
}

void TstTransport::handshake()
{
    QFETCH(int, code);
    QFETCH(bool, connected);
    UdpRig rig;
    QVERIFY(rig.open());
    QSignalSpy changed(&rig.driver, &TClassComDriverIndexed::OnConnectedChange);
    rig.handshake(code);
    QCOMPARE(rig.driver.Connected(), connected);
    if (connected) {
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rig.device.receive(), QByteArray("1#"));
        QCOMPARE(rig.driver.ConnectionState(), csRETREIVING);
        rig.tick(); // before the device's echo: the dump has not begun, it is not over
        QCOMPARE(rig.driver.ConnectionState(), csRETREIVING);
        rig.answer("#1\r\nTK1\r\n");
        rig.tick();
        QCOMPARE(rig.driver.ConnectionState(), csRETREIVING); // dump still running
        rig.answer("#0\r\n");
        rig.tick();
        QCOMPARE(rig.driver.ConnectionState(), csSEND);
    } else {
        QCOMPARE(changed.count(), 0);
        QCOMPARE(rig.driver.ConnectionState(), csSEND);
    }
}

void TstTransport::silentDeviceIsLost()
{
    UdpRig rig;
    QVERIFY(rig.open());
    rig.handshake(74);
    rig.device.receive();
    rig.answer("#1\r\n#0\r\n");
    rig.tick(); // dump done
    QVERIFY(rig.driver.Connected());
    QSignalSpy changed(&rig.driver, &TClassComDriverIndexed::OnConnectedChange);
    rig.tick();
    QCOMPARE(rig.device.receive(), QByteArray("?"));
    // No answer yet: the earlier 74 does not count as one, yet the mirror keeps it for
    // the windows while the request is out.
    QCOMPARE(rig.driver.GetVar(Var::DEV), quint16(74));
    QVERIFY(!rig.driver.IsConnectionAcknowledged());
    rig.clock += TClassComDriverIndexed::LateAnswerLimit - 1;
    rig.tick();
    QVERIFY(rig.driver.Connected()); // late is not lost yet
    rig.clock += 1;
    rig.tick();
    QVERIFY(!rig.driver.Connected());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(rig.device.receive(), QByteArray("0?"));
}

void TstTransport::lateAnswerConnects_data()
{
    // Ticks that pass without an answer after the first request: each is one second,
    // so "1" is a device answering between one and two seconds late.
    QTest::addColumn<int>("silentTicks");
    QTest::newRow("within the period") << 0;
    QTest::newRow("after the first check") << 1;
    QTest::newRow("after the repeated request") << 2;
    QTest::newRow("after many periods") << 7;
}

void TstTransport::lateAnswerConnects()
{
    QFETCH(int, silentTicks);
    UdpRig rig;
    QVERIFY(rig.open());
    QSignalSpy changed(&rig.driver, &TClassComDriverIndexed::OnConnectedChange);
    QCOMPARE(rig.device.receive(), QByteArray("?")); // asked on the open
    QVERIFY(rig.driver.AwaitingConnectionAnswer());
    QByteArray asked = "?";
    for (int n = 0; n < silentTicks; ++n) {
        rig.clock += TClassComDriverIndexed::TimerInterval;
        rig.tick();
        asked += rig.device.receive(n % 2 ? 2000 : 50);
    }
    // Only repeated requests went out; no disconnection notice.
    QCOMPARE(asked, QByteArray("?").repeated(1 + silentTicks / 2));
    // However late, the answer connects at once and the dump is asked for.
    rig.answer("DEV74\r\n");
    QCOMPARE(rig.driver.ConnectionState(), csRETREIVING);
    QVERIFY(rig.driver.Connected());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(rig.device.receive(), QByteArray("1#"));
    QVERIFY(!rig.driver.AwaitingConnectionAnswer());
}

void TstTransport::connectedDeviceMayAnswerLate_data()
{
    QTest::addColumn<int>("answerAfterMs"); // -1: never
    QTest::addColumn<bool>("connected");
    QTest::newRow("1.1 s") << 1100 << true;
    QTest::newRow("4.9 s") << 4900 << true;
    QTest::newRow("silent") << -1 << false;
}

void TstTransport::connectedDeviceMayAnswerLate()
{
    QFETCH(int, answerAfterMs);
    QFETCH(bool, connected);
    UdpRig rig;
    QVERIFY(rig.open());
    rig.handshake(74);
    rig.device.receive();
    rig.answer("#1\r\n#0\r\n");
    rig.tick(); // dump done
    rig.tick(); // the periodic request
    QCOMPARE(rig.device.receive(), QByteArray("?"));
    const qint64 asked = rig.clock;
    const qint64 end = asked + (answerAfterMs < 0 ? TClassComDriverIndexed::LateAnswerLimit : answerAfterMs);
    while (rig.clock + TClassComDriverIndexed::TimerInterval < end) {
        rig.clock += TClassComDriverIndexed::TimerInterval;
        rig.tick();
        QVERIFY(rig.driver.Connected());
    }
    rig.clock = end;
    if (answerAfterMs >= 0)
        rig.answer("DEV74\r\n");
    rig.tick();
    QCOMPARE(rig.driver.Connected(), connected);
    QCOMPARE(rig.device.receive(100), connected ? QByteArray() : QByteArray("0?"));
}

void TstTransport::datagramFromAnotherPortIsIgnored()
{
    UdpRig rig;
    QVERIFY(rig.open());
    QUdpSocket stranger;
    stranger.bind(QHostAddress::LocalHost, 0);
    QSignalSpy rec(&rig.driver, &TClassComDriverIndexed::OnRecString);
    stranger.writeDatagram("TK1\r\n", QHostAddress::LocalHost, quint16(rig.driver.IPLocalPort()));
    // Sent second on purpose. Once this line has set QUIET, the stranger's datagram has had its
    // turn, so TAKE still being 0 means it was dropped and not merely late.
    rig.answer("YQ1\r\n"); // the device's own datagram comes after, as a marker
    QCOMPARE(rig.driver.GetVar(Var::QUIET), quint16(1));
    QCOMPARE(rig.driver.GetVar(Var::TAKE), quint16(0));
    QCOMPARE(rec.count(), 1);
}

void TstTransport::settingChangeClosesReportsAndReopens()
{
    UdpRig rig;
    QVERIFY(rig.open());
    rig.handshake(74);
    rig.device.receive();
    QVERIFY(rig.driver.Connected());
    UdpDevice other;
    QSignalSpy changed(&rig.driver, &TClassComDriverIndexed::OnConnectedChange);
    QSignalSpy portChanged(&rig.driver, &TClassComDriverIndexed::OnIPRemotePortChange);
    rig.driver.SetIPRemotePort(other.port());
    QVERIFY(changed.count() >= 1);
    QVERIFY(!rig.driver.Connected());
    QCOMPARE(portChanged.count(), 1);
    QVERIFY(rig.driver.Opened());
    // The new link asks at once.
    QCOMPARE(rig.driver.ConnectionState(), csWAIT);
    QCOMPARE(other.receive(), QByteArray("?"));
}

void TstTransport::keepsQuietWhileDeviceTalks()
{
    UdpRig rig;
    QVERIFY(rig.open());
    // A long period, so the restart is plain to see without racing the clock.
    rig.driver.SupervisionTimer().setTimerType(Qt::PreciseTimer);
    rig.driver.SupervisionTimer().setInterval(60000);
    rig.driver.SupervisionTimer().start();
    QTest::qWait(50);
    // After 50 ms about 59950 ms are left; a received line restarts the period, so the rest climbs
    // back towards 60000. A coarse timer may be off by 5 percent, which is 3 s here and would hide
    // that.
    const int before = rig.driver.SupervisionTimer().remainingTime();
    rig.answer("TK1\r\n");
    QVERIFY(rig.driver.SupervisionTimer().remainingTime() > before);
}

void TstTransport::dumpThatStopsIsALoss()
{
    UdpRig rig;
    QVERIFY(rig.open());
    rig.handshake(74);
    rig.device.receive();
    rig.answer("#1\r\nTK1\r\n");
    QSignalSpy changed(&rig.driver, &TClassComDriverIndexed::OnConnectedChange);
    // The clock has stood still since the handshake, so this is 29 s after the last dump line and
    // still in time. The next second makes 30 and ends the connection, although the dump never
    // reached #0.
    rig.clock += 29000;
    rig.tick();
    QVERIFY(rig.driver.Connected());
    rig.clock += 1000;
    rig.tick();
    QVERIFY(!rig.driver.Connected());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(rig.driver.ConnectionState(), csSEND);
}

void TstTransport::tcpLossIsReportedAtOnceAndReconnects()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    TComDriverOrvia d;
    qint64 clock = 1000;
    d.SetClock([&] { return clock; });
    d.SetIPRemoteAddress(QStringLiteral("127.0.0.1"));
    d.SetIPRemotePort(server.serverPort());
    d.SetConType(ctTCP);
    QVERIFY(d.Open());
    QVERIFY(server.waitForNewConnection(2000));
    QTcpSocket *peer = server.nextPendingConnection();
    QTRY_VERIFY(d.Opened());
    d.SupervisionTimer().stop();
    // Asked as soon as connected, and connected as soon as answered.
    QByteArray got;
    const auto take = [&](QTcpSocket *s) { return got += s->readAll(); };
    QTRY_COMPARE(take(peer), QByteArray("?"));
    got.clear();
    peer->write("DEV74\r\n");
    peer->flush();
    QTRY_VERIFY(d.Connected());
    QTRY_COMPARE(take(peer), QByteArray("1#"));

    QSignalSpy changed(&d, &TClassComDriverIndexed::OnConnectedChange);
    peer->close();
    QTRY_VERIFY(!d.Connected());
    QCOMPARE(changed.count(), 1);
    QVERIFY(d.TimeToReconnectMs() != 0);

    // Nothing before the delay, a new connection after it, and a fresh handshake.
    d.ConnectionProcess();
    QVERIFY(!server.waitForNewConnection(100));
    clock += TClassComDriverIndexed::ReconnectDelay;
    d.ConnectionProcess();
    QVERIFY(server.waitForNewConnection(2000));
    QTcpSocket *again = server.nextPendingConnection();
    QTRY_VERIFY(d.Opened());
    QCOMPARE(d.ConnectionState(), csWAIT);
    got.clear();
    QTRY_COMPARE(take(again), QByteArray("?"));
}

void TstTransport::openClearsPartialLine()
{
    UdpRig rig;
    QVERIFY(rig.open());
    // A line without its end. If it survived the reopening, the next text would be read as
    // pH3,2,TK1 and TAKE would not be set.
    rig.answer("pH3,2,");
    rig.driver.Close();
    QVERIFY(rig.open());
    rig.answer("TK1\r\n");
    QCOMPARE(rig.driver.GetVar(Var::TAKE), quint16(1));
    QCOMPARE(rig.driver.ReceivedBytes(), QByteArray("TK1"));
}

void TstTransport::forceConnectionSkipsHandshake()
{
    UdpRig rig;
    QVERIFY(rig.open());
    rig.device.receive(); // the open's question, before the operator forced the connection
    rig.driver.SetForceConnection(true);
    QVERIFY(rig.driver.Connected());
    rig.tick();
    QVERIFY(rig.device.receive(100).isEmpty());
}

void TstTransport::asksAtOnce_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("connected");
    for (const auto &[name, type] : {std::pair{"UDP", ctUDP}, std::pair{"TCP", ctTCP}}) {
        QTest::addRow("%s, a model it drives", name) << int(type) << 74 << true;
        QTest::addRow("%s, a model it does not drive", name) << int(type) << 87 << false;
    }
}

// The handshake's messages and their order are the supervision's; only nobody waits for
// a tick: "?" when the link comes up, "1#" as soon as a code this console drives is back.
void TstTransport::asksAtOnce()
{
    QFETCH(int, type);
    QFETCH(int, code);
    QFETCH(bool, connected);
    QUdpSocket udpPeer;
    QVERIFY(udpPeer.bind(QHostAddress::LocalHost, 0));
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    TComDriverOrvia d;
    qint64 clock = 1000;
    d.SetClock([&] { return clock; });
    d.SetManualTicks(true);
    d.SetIPRemoteAddress(QStringLiteral("127.0.0.1"));
    const bool tcp = type == ctTCP;
    d.SetIPRemotePort(tcp ? server.serverPort() : udpPeer.localPort());
    d.SetIPLocalPort(freeUdpPort());
    d.SetConType(TConnectionType(type));
    QTcpSocket *tcpPeer = nullptr;
    QByteArray got;
    const auto take = [&] {
        if (tcp)
            got += tcpPeer->readAll();
        while (udpPeer.hasPendingDatagrams())
            got += udpPeer.receiveDatagram().data();
        return got;
    };
    const auto answer = [&](const QByteArray &text) {
        if (tcp) {
            tcpPeer->write(text);
            tcpPeer->flush();
        } else {
            udpPeer.writeDatagram(text, QHostAddress::LocalHost, quint16(d.IPLocalPort()));
        }
    };
    QVERIFY(d.Open());
    if (tcp) {
        QVERIFY(server.waitForNewConnection(2000));
        tcpPeer = server.nextPendingConnection();
    }
    // No tick has run: the question went out on the open.
    QTRY_COMPARE(take(), QByteArray("?"));
    QCOMPARE(d.ConnectionState(), csWAIT);
    got.clear();
    answer("DEV" + QByteArray::number(code) + "\r\n");
    QTRY_COMPARE(d.GetVar(Var::DEV), quint16(code));
    QCOMPARE(d.Connected(), connected);
    if (connected) {
        QTRY_COMPARE(take(), QByteArray("1#"));
        QCOMPARE(d.ConnectionState(), csRETREIVING);
        return;
    }
    // Another model waits for the supervision as it always did: the check, then the question.
    QTest::qWait(50);
    QCOMPARE(take(), QByteArray());
    d.ConnectionProcess();
    QCOMPARE(d.ConnectionState(), csSEND);
    d.ConnectionProcess();
    QTRY_COMPARE(take(), QByteArray("?"));
    QVERIFY(!d.Connected());
}

// A driver on a serial line without a port, whose budget clock moves by a fixed cost for
// every line handled: a few lines fill a turn's budget.
struct BudgetRig
{
    TComDriverOrvia d;
    qint64 ns = 0;
    qint64 costNs = 0;
    QList<int> values;
    explicit BudgetRig(qint64 cost)
        : costNs(cost)
    {
        d.SetConType(ctRS232);
        d.SetBudgetClock([this] { return ns; });
        QObject::connect(&d, &TClassComDriverIndexed::OnVarReceived, &d,
                         [this](int var, int, const TVarArrayGetIndex &, quint16 v) {
                             if (var == Var::ADDRDBG)
                                 values << v;
                             ns += costNs;
                         });
    }
    static QByteArray lines(int from, int count)
    {
        QByteArray text;
        for (int v = from; v < from + count; ++v)
            text += "ADBG" + QByteArray::number(v) + "\r\n";
        return text;
    }
};

void TstTransport::budgetSlicesKeepOrder_data()
{
    QTest::addColumn<qint64>("costNs");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("firstTurn"); // lines handled before the event loop runs
    const qint64 budget = TClassComDriverIndexed::ReceiveBudgetNs;
    QTest::newRow("cheap lines: all at once") << qint64(1000) << 500 << 500;
    // The clock is looked at every 16 lines.
    QTest::newRow("a sixteenth of the budget each") << budget / 16 << 100 << 16;
    QTest::newRow("each over the budget") << 2 * budget << 40 << 16;
}

void TstTransport::budgetSlicesKeepOrder()
{
    QFETCH(qint64, costNs);
    QFETCH(int, lines);
    QFETCH(int, firstTurn);
    BudgetRig rig(costNs);
    rig.d.RS232RcvCallBack(BudgetRig::lines(0, lines / 2));
    // More text while lines still wait: it goes after them.
    rig.d.RS232RcvCallBack(BudgetRig::lines(lines / 2, lines - lines / 2));
    QCOMPARE(int(rig.values.size()), firstTurn);
    QCOMPARE(rig.d.ReceiveBacklog(), firstTurn < lines);
    QTRY_VERIFY(!rig.d.ReceiveBacklog());
    QList<int> expected;
    for (int v = 0; v < lines; ++v)
        expected << v;
    QCOMPARE(rig.values, expected);
}

// Reports faster than the console takes them stay in the kernel's socket buffer (its flow
// control then holds the device back) rather than piling up in the console.
void TstTransport::overBudgetLeavesDataInTheSocket()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    TComDriverOrvia d;
    d.SetManualTicks(true);
    d.SetForceConnection(true); // no handshake in the way
    qint64 ns = 0;
    int handled = 0, inOrder = 0;
    d.SetBudgetClock([&] { return ns; });
    QObject::connect(&d, &TClassComDriverIndexed::OnVarReceived, &d,
                     [&](int var, int, const TVarArrayGetIndex &, quint16 v) {
                         if (var != Var::ADDRDBG)
                             return;
                         if (v == quint16(handled))
                             ++inOrder;
                         ++handled;
                         ns += TClassComDriverIndexed::ReceiveBudgetNs; // every line spends a turn
                         QThread::usleep(25); // and a slow console's time
                     });
    d.SetIPRemoteAddress(QStringLiteral("127.0.0.1"));
    d.SetIPRemotePort(server.serverPort());
    d.SetConType(ctTCP);
    QVERIFY(d.Open());
    QVERIFY(server.waitForNewConnection(2000));
    QTcpSocket *peer = server.nextPendingConnection();
    QTRY_VERIFY(d.Opened());
    const int total = 60000;
    const QByteArray text = BudgetRig::lines(0, total);
    peer->write(text);
    peer->flush();
    QTest::qWait(200);
    QVERIFY(handled > 0);
    QVERIFY(handled < total / 2);
    // What the console holds stays bounded, whatever the device has sent.
    QVERIFY(d.PendingReceivedBytes() <= TClassComDriverIndexed::ReadAheadBytes + 2 * TClassComDriverIndexed::MaxDatagram);
    // At the console's full speed, everything arrives, in order.
    d.SetBudgetClock({});
    QObject::disconnect(&d, &TClassComDriverIndexed::OnVarReceived, nullptr, nullptr);
    QObject::connect(&d, &TClassComDriverIndexed::OnVarReceived, &d,
                     [&](int var, int, const TVarArrayGetIndex &, quint16 v) {
                         if (var == Var::ADDRDBG && v == quint16(handled++))
                             ++inOrder;
                     });
    QTRY_COMPARE_WITH_TIMEOUT(handled, total, 10000);
    QCOMPARE(inOrder, total);
}

QTEST_GUILESS_MAIN(TstTransport)
#include "tst_transport.moc"
