// The real ostrel-sim program: startup lines, one query per endpoint, the trace, the take, copy
// and operation durations, clean exit.

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <sys/stat.h>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

// Runs the program named by OSTREL_SIM as a child process and judges it by its replies over TCP,
// UDP and a serial device, by its standard output and error, and by its exit code. initTestCase
// starts one child with the serial endpoint and the trace on and fills the endpoint map from its
// startup lines; the endpoint and trace tests share that child until cleanupTestCase ends it. The
// tests of durations and refusals start a child of their own, as they need other command-line
// options. Qt Test runs the slots in the order declared, with a _data slot feeding rows to its
// namesake.
class TestSimProcess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answersOnEveryEndpoint();
    void traceLinesEndWithMillisecondsSinceStart();
    void loadRefusesWhatIsNoRegularFile_data();
    void loadRefusesWhatIsNoRegularFile();
    void takeEndsAfterTakeMs();
    void operationsEndAfterTheirTime_data();
    void operationsEndAfterTheirTime();
    void refusesBadDurations_data();
    void refusesBadDurations();
    void cleanupTestCase();

private:
    // Starts ostrel-sim on free ports with `options` and reads its lines up to "ready".
    static void launch(QProcess &sim, const QStringList &options, QByteArrayList &startup);
    // The time the trace gives for the message, read from the trace line
    // "rx <client> <message> <ms>"; -1 when no such line comes.
    qint64 tracedAt(QTcpSocket &tcp, const QByteArray &message);

    // The shared child. Its standard output is read by launch up to "ready" and by tracedAt after
    // that; a line read anywhere else would be lost to tracedAt.
    QProcess fSim;
    QElapsedTimer fSinceLaunch;
    QMap<QByteArray, QByteArray> fEndpoints; // "tcp" -> "127.0.0.1:N", ...
};

void TestSimProcess::initTestCase()
{
    const QString program = qEnvironmentVariable("OSTREL_SIM");
    QVERIFY2(!program.isEmpty(), "OSTREL_SIM names the ostrel-sim program");
    // Started before the process, so that the simulator's own zero cannot fall ahead of this one;
    // the trace test relies on that order.
    fSinceLaunch.start();
    QByteArrayList startup;
    launch(fSim, {QStringLiteral("--serial"), QStringLiteral("--trace")}, startup);
    // A QVERIFY that fails inside launch returns from launch alone, so the failure has to be asked
    // for here before the startup lines are used.
    if (QTest::currentTestFailed())
        return;
    for (const QByteArray &line : startup) {
        const qsizetype space = line.indexOf(' ');
        if (space > 0)
            fEndpoints.insert(line.left(space), line.mid(space + 1));
    }
    // Three endpoint lines and "ready", which has to come last; the order of the endpoints among
    // themselves is left open.
    QCOMPARE(startup.size(), 4);
    QCOMPARE(startup.last(), QByteArray("ready"));
    QVERIFY2(fEndpoints.value("tcp").startsWith("127.0.0.1:"), startup.join(" | ").constData());
    QVERIFY2(fEndpoints.value("udp").startsWith("127.0.0.1:"), startup.join(" | ").constData());
    QVERIFY2(fEndpoints.value("serial").startsWith("/dev/"), startup.join(" | ").constData());
}

// Expects `startup` to be empty, since a "ready" already in it would end the loop before anything
// is read. Callers must check QTest::currentTestFailed() afterwards.
void TestSimProcess::launch(QProcess &sim, const QStringList &options, QByteArrayList &startup)
{
    // Errors go straight to the test's own standard error, while standard output stays readable
    // through `sim`.
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(qEnvironmentVariable("OSTREL_SIM"), QStringList{QStringLiteral("--port"), QStringLiteral("0")} + options);
    QVERIFY2(sim.waitForStarted(10000), qPrintable(sim.errorString()));
    while (!startup.contains("ready")) {
        // Waits only when no whole line is buffered: waitForReadyRead wants new data and would
        // time out on lines that have already come. The ten seconds apply to each wait, not to the
        // whole start.
        if (!sim.canReadLine())
            QVERIFY2(sim.waitForReadyRead(10000), "ostrel-sim printed no \"ready\"");
        while (sim.canReadLine())
            startup.append(sim.readLine().trimmed());
    }
}

void TestSimProcess::answersOnEveryEndpoint()
{
    const auto port = [&](const char *kind) { return quint16(fEndpoints.value(kind).split(':').value(1).toUInt()); };
    QVERIFY(port("tcp") != 0);
    QVERIFY(port("udp") != 0);

    QTcpSocket tcp;
    tcp.connectToHost(QHostAddress::LocalHost, port("tcp"));
    QVERIFY(tcp.waitForConnected(5000));
    tcp.write("?");
    QByteArray tcpReply;
    // "DEV74" with CR LF is 7 bytes, and TCP may deliver them in pieces, so they are gathered
    // until all are there or nothing comes for five seconds.
    while (tcpReply.size() < 7 && tcp.waitForReadyRead(5000))
        tcpReply += tcp.readAll();
    QCOMPARE(tcpReply, QByteArray("DEV74\r\n"));

    QUdpSocket udp;
    // Port 0 lets the system choose the port that the answer comes back to.
    QVERIFY(udp.bind(QHostAddress::LocalHost, 0));
    udp.writeDatagram("?", QHostAddress::LocalHost, port("udp"));
    QVERIFY(udp.waitForReadyRead(5000));
    QCOMPARE(udp.receiveDatagram().data(), QByteArray("DEV74\r\n"));

    // O_NOCTTY keeps the device from becoming the controlling terminal of the test process.
    const int fd = ::open(fEndpoints.value("serial").constData(), O_RDWR | O_NOCTTY);
    QVERIFY2(fd >= 0, strerror(errno));
    termios tio{};
    // The current settings are read first and then made raw: in cooked mode the terminal could
    // turn CR into LF, hold input back or echo the reply.
    QCOMPARE(::tcgetattr(fd, &tio), 0);
    ::cfmakeraw(&tio);
    QCOMPARE(::tcsetattr(fd, TCSANOW, &tio), 0);
    QCOMPARE(::write(fd, "?", 1), ssize_t(1));
    QByteArray serialReply;
    // One deadline for the whole reply: poll gets only the time that is left, so bytes trickling
    // in cannot stretch the wait.
    const QDeadlineTimer deadline(5000);
    while (serialReply.size() < 7 && !deadline.hasExpired()) {
        pollfd p{fd, POLLIN, 0};
        // A timeout or an error ends the loop; the comparison below then shows what did arrive.
        if (::poll(&p, 1, int(deadline.remainingTime())) <= 0)
            break;
        char buf[64];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        serialReply.append(buf, n);
    }
    ::close(fd);
    QCOMPARE(serialReply, QByteArray("DEV74\r\n"));
}

// Discards lines that do not match, so they are gone for later calls. The message must hold no
// space, as the line is split at spaces: "rx 1 TK 1234" has four fields and returns 1234.
qint64 TestSimProcess::tracedAt(QTcpSocket &tcp, const QByteArray &message)
{
    tcp.write(message);
    // No event loop runs in here, so the bytes have to be pushed out before the wait on the other
    // process begins.
    tcp.waitForBytesWritten(5000);
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        while (fSim.canReadLine()) {
            const QByteArrayList fields = fSim.readLine().trimmed().split(' ');
            bool clientOk = false, msOk = false;
            if (fields.size() == 4 && fields[0] == "rx" && fields[2] == message) {
                fields[1].toInt(&clientOk);
                const qint64 ms = fields[3].toLongLong(&msOk);
                return clientOk && msOk ? ms : -1;
            }
        }
        // Short waits let the deadline be looked at again; silence in one of them is no failure
        // yet.
        fSim.waitForReadyRead(100);
    }
    return -1;
}

void TestSimProcess::traceLinesEndWithMillisecondsSinceStart()
{
    QTcpSocket tcp;
    tcp.connectToHost(QHostAddress::LocalHost, quint16(fEndpoints.value("tcp").split(':').value(1).toUInt()));
    QVERIFY(tcp.waitForConnected(5000));

    // Runs from before the first message to after the second is traced, so it spans both stamps.
    QElapsedTimer between;
    between.start();
    const qint64 first = tracedAt(tcp, "3,2,pH");
    QVERIFY(first >= 0);
    // The stamps count from the simulator's own start: on this test's clock the zero they
    // count from falls after the launch began, where a clock counting from boot or from the
    // epoch would put it long before. An order of events, not a duration: a slow machine
    // only moves that zero later.
    const qint64 zeroAfterLaunch = fSinceLaunch.elapsed() - first;
    // With 900 ms on the test's clock and a stamp of 850, the zero lies 50 ms after the launch
    // began; a stamp of 5000000 would put it far before and fail.
    QVERIFY2(zeroAfterLaunch >= 0, qPrintable(QStringLiteral("stamp %1, zero %2 ms before the launch")
                                                 .arg(first)
                                                 .arg(-zeroAfterLaunch)));
    // The second message leaves 200 ms after the first was traced, so its time is at least
    // 200 ms later, and at most the time the test spent between the two.
    QTest::qWait(200);
    const qint64 second = tracedAt(tcp, "TK");
    const qint64 spent = between.elapsed();
    QVERIFY(second >= 0);
    // The extra 1 allows for whole milliseconds: moments 10.9 and 211.0 are stamped 10 and 211,
    // 201 apart, though only 200.1 passed.
    QVERIFY2(second - first >= 200 && second - first <= spent + 1,
             qPrintable(QStringLiteral("%1 then %2 within %3 ms").arg(first).arg(second).arg(spent)));
}

void TestSimProcess::loadRefusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    // A FIFO with no writer would block the start for ever, /dev/zero never ends.
    QTest::newRow("fifo") << QStringLiteral("fifo");
    QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("missing") << QStringLiteral("missing");
}

void TestSimProcess::loadRefusesWhatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A kind that matches no branch below is itself the path, as "/dev/zero" is.
    QString path = kind;
    if (kind == QLatin1String("fifo")) {
        path = dir.filePath(QStringLiteral("config.orvia"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        path = dir.path();
    } else if (kind == QLatin1String("missing")) {
        path = dir.filePath(QStringLiteral("none.orvia"));
    }
    QProcess sim;
    sim.start(qEnvironmentVariable("OSTREL_SIM"), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--load"), path});
    QVERIFY(sim.waitForStarted(10000));
    if (!sim.waitForFinished(5000)) {
        // Stuck: it must still end on SIGTERM, but the refusal should have come first.
        sim.terminate();
        // The row fails either way; this only tells a program that ignores SIGTERM from one that
        // merely loads too long.
        QVERIFY2(sim.waitForFinished(5000), "ostrel-sim ignored SIGTERM while loading");
        QFAIL("ostrel-sim did not refuse the file up front");
    }
    // Checked first because the exit code means something only after a normal exit.
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 2);
    QVERIFY(sim.readAllStandardOutput().isEmpty()); // never got as far as "ready"
    const QByteArray error = sim.readAllStandardError();
    QVERIFY2(error.contains(QFile::encodeName(path)), error.constData());
}

void TestSimProcess::takeEndsAfterTakeMs()
{
    QProcess sim;
    QByteArrayList startup;
    launch(sim, {QStringLiteral("--take-ms"), QStringLiteral("0")}, startup);
    if (QTest::currentTestFailed())
        return;
    quint16 port = 0;
    for (const QByteArray &line : startup) {
        if (line.startsWith("tcp 127.0.0.1:"))
            port = quint16(line.mid(14).toUInt());
    }
    QVERIFY(port != 0);

    QTcpSocket tcp;
    tcp.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(tcp.waitForConnected(5000));
    tcp.write("1TK");
    QByteArray reply;
    // Looks at the tail of all that has come so far, so it does not matter how the closing lines
    // are split between reads.
    while (!reply.endsWith("TK0\r\nTA1\r\n") && tcp.waitForReadyRead(10000))
        reply += tcp.readAll();
    QVERIFY2(reply.startsWith("TK1\r\nTA0\r\n"), reply.left(40).constData());
    QVERIFY2(reply.endsWith("TK0\r\nTA1\r\n"), reply.right(40).constData());
    // The show's next preset went on air.
    QVERIFY2(reply.contains("\r\nIN0,2,3\r\n"), reply.constData());

    sim.terminate();
    QVERIFY(sim.waitForFinished(10000));
}

void TestSimProcess::operationsEndAfterTheirTime_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("last"); // the lines that end the operation

    QTest::newRow("storing a logo") << QStringLiteral("--op-ms") << QByteArray("2PM2PX1PG")
                                    << QByteArray("CP100\r\nPw2,400\r\nPh2,300\r\nPZ3\r\nPG0\r\nCK0\r\n");
    QTest::newRow("stand-by") << QStringLiteral("--moment-ms") << QByteArray("1wQ") << QByteArray("CK3\r\nwS1\r\nCK0\r\n");
}

// Only the tail of the replies is compared. With the option at 0, the closing lines must come
// without a silence of ten seconds before them.
void TestSimProcess::operationsEndAfterTheirTime()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, last);

    QProcess sim;
    QByteArrayList startup;
    launch(sim, {option, QStringLiteral("0")}, startup);
    if (QTest::currentTestFailed())
        return;
    quint16 port = 0;
    for (const QByteArray &line : startup) {
        if (line.startsWith("tcp 127.0.0.1:"))
            port = quint16(line.mid(14).toUInt());
    }
    QVERIFY(port != 0);

    QTcpSocket tcp;
    tcp.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(tcp.waitForConnected(5000));
    tcp.write(sent);
    QByteArray reply;
    while (!reply.endsWith(last) && tcp.waitForReadyRead(10000))
        reply += tcp.readAll();
    QVERIFY2(reply.endsWith(last), reply.right(80).constData());

    sim.terminate();
    QVERIFY(sim.waitForFinished(10000));
}

void TestSimProcess::refusesBadDurations_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::newRow("negative take") << QStringLiteral("--take-ms") << QStringLiteral("-1");
    QTest::newRow("copy not a number") << QStringLiteral("--copy-ms") << QStringLiteral("soon");
    // One above the 3600000 ms of an hour.
    QTest::newRow("take beyond an hour") << QStringLiteral("--take-ms") << QStringLiteral("3600001");
    // Starts with a digit, so a parser that stopped at the first other character would take it for
    // 2.
    QTest::newRow("operation not a number") << QStringLiteral("--op-ms") << QStringLiteral("2s");
    QTest::newRow("negative moment") << QStringLiteral("--moment-ms") << QStringLiteral("-5");
}

void TestSimProcess::refusesBadDurations()
{
    QFETCH(QString, option);
    QFETCH(QString, value);
    QProcess sim;
    sim.start(qEnvironmentVariable("OSTREL_SIM"), {QStringLiteral("--port"), QStringLiteral("0"), option, value});
    QVERIFY(sim.waitForStarted(10000));
    // A program that accepted the value would go on serving and run into this timeout.
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 2);
    QVERIFY(sim.readAllStandardOutput().isEmpty());
    const QByteArray error = sim.readAllStandardError();
    QVERIFY2(error.contains(option.toLatin1()), error.constData());
}

void TestSimProcess::cleanupTestCase()
{
    // Also reached when initTestCase failed before starting the child, and then there is nothing
    // to end.
    if (fSim.state() == QProcess::NotRunning)
        return;
    fSim.terminate(); // SIGTERM
    QVERIFY(fSim.waitForFinished(10000));
    // Death by the signal itself would count as a crash exit, so the program has to handle SIGTERM
    // and return 0.
    QCOMPARE(fSim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(fSim.exitCode(), 0);
}

// Sets up a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestSimProcess)
#include "tst_simprocess.moc"
