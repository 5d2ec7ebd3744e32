// The real ostrel-sim under hostile load: one client's dump while a second floods queries
// and never reads and a third streams NUL bytes, and the simulator's memory meanwhile.
// The figures are printed; only bounds that catch starvation and unbounded growth are checked.

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A blocking connection whose sends give up now and then, so that a sender held by flow
// control still notices when it is told to stop.
int connectTo(quint16 port, bool smallReceiveBuffer)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    if (smallReceiveBuffer) {
        // What it leaves unread then piles up in the simulator, not in this kernel buffer.
        const int small = 4096;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    }
    const timeval timeout{0, 50'000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends the same bytes over and over on a thread of its own, never reading.
class Sender
{
public:
    Sender(int fd, QByteArray chunk)
        : fFd(fd)
        , fThread([this, chunk] {
            while (!fStop) {
                const ssize_t n = ::send(fFd, chunk.constData(), std::size_t(chunk.size()), MSG_NOSIGNAL);
                if (n > 0)
                    fSent += n;
                else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                    return;
            }
        })
    {
    }
    ~Sender()
    {
        fStop = true;
        fThread.join();
        ::close(fFd);
    }
    qint64 sent() const { return fSent; }

private:
    int fFd;
    std::atomic<bool> fStop{false};
    std::atomic<qint64> fSent{0};
    std::thread fThread;
};

qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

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
    const qint64 quietKiB = residentKiB(fSim.processId());

    const int flooderFd = connectTo(fPort, true);
    const int noiseFd = connectTo(fPort, false);
    QVERIFY(flooderFd >= 0 && noiseFd >= 0);
    Sender flooder(flooderFd, QByteArray(64 * 1024, '?'));
    Sender noise(noiseFd, QByteArray(64 * 1024, '\0'));

    // Until the flooder is held (nothing more taken for a while), or long enough for a
    // simulator without a cap to show its growth.
    QElapsedTimer flooding;
    flooding.start();
    qint64 lastSent = -1;
    QElapsedTimer unchanged;
    unchanged.start();
    while (flooding.elapsed() < 3000 && unchanged.elapsed() < 300) {
        QTest::qWait(50);
        if (flooder.sent() != lastSent) {
            lastSent = flooder.sent();
            unchanged.restart();
        }
    }
    const qint64 heldAfterMs = flooding.elapsed();

    qint64 loadedMs = 0;
    QByteArrayList loaded;
    for (int round = 0; round < 3; ++round) {
        qint64 ms = 0;
        loaded = dump(client, ms);
        loadedMs = std::max(loadedMs, ms);
    }
    const qint64 loadedKiB = residentKiB(fSim.processId());
    const qint64 noiseBefore = noise.sent();
    QTest::qWait(200);
    const qint64 noisePerSecond = (noise.sent() - noiseBefore) * 5;

    qInfo("dump: %lld ms quiet, at most %lld ms while flooded (flooder held after %lld ms, %lld KiB sent); "
          "noise %lld MiB/s; simulator resident %lld KiB quiet, %lld KiB loaded",
          static_cast<long long>(quietMs), static_cast<long long>(loadedMs), static_cast<long long>(heldAfterMs),
          static_cast<long long>(flooder.sent() / 1024), static_cast<long long>(noisePerSecond >> 20),
          static_cast<long long>(quietKiB), static_cast<long long>(loadedKiB));

    QCOMPARE(loaded, quiet);
    QVERIFY2(loadedMs < 5000, qPrintable(QStringLiteral("a dump took %1 ms under load").arg(loadedMs)));
    QVERIFY2(loadedKiB > 0 && loadedKiB < 64 * 1024, qPrintable(QStringLiteral("%1 KiB resident").arg(loadedKiB)));
    // The noise was really flowing, so the dump competed with it.
    QVERIFY2(noisePerSecond > 1024 * 1024, qPrintable(QStringLiteral("noise at %1 B/s").arg(noisePerSecond)));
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
