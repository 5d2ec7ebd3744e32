// ostrel-cli's full dump over UDP from the real ostrel-sim, through a relay that loses some
// of the device's datagrams as a machine too busy to take them in time does: the client asks
// again for what is missing and ends with the whole dump, or, when an element never comes
// however often it is asked for, with the "incomplete" error instead of waiting for ever.

#include "ComDriverOrvia.h"
#include "FakeDevice.h"
#include "common/SimProcess.h"

#include <QUdpSocket>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// What passes of the device's datagrams, by their arrival number from 0; an empty result
// drops the datagram.
using Filter = std::function<QByteArray(const QByteArray &datagram, int n)>;

// Stands between the client and the simulator on loopback: every datagram of the client goes
// to the device, the device's go back through the filter.
struct LossyRelay
{
    QUdpSocket front; // the client's side
    QUdpSocket back;  // the device's side
    QHostAddress client;
    quint16 clientPort = 0;
    quint16 devicePort = 0;
    int fromDevice = 0;
    int spoilt = 0; // datagrams dropped or cut short
    Filter filter;

    LossyRelay(quint16 device, Filter f) : devicePort(device), filter(std::move(f))
    {
        front.bind(QHostAddress::LocalHost, 0);
        back.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&front, &QUdpSocket::readyRead, &front, [this] {
            while (front.hasPendingDatagrams()) {
                QByteArray data(int(front.pendingDatagramSize()), '\0');
                front.readDatagram(data.data(), data.size(), &client, &clientPort);
                back.writeDatagram(data, QHostAddress::LocalHost, devicePort);
            }
        });
        QObject::connect(&back, &QUdpSocket::readyRead, &back, [this] {
            while (back.hasPendingDatagrams()) {
                QByteArray data(int(back.pendingDatagramSize()), '\0');
                back.readDatagram(data.data(), data.size());
                const QByteArray passed = filter(data, fromDevice++);
                if (passed != data)
                    ++spoilt;
                if (!passed.isEmpty() && clientPort != 0)
                    front.writeDatagram(passed, client, clientPort);
            }
        });
    }
    QString udp() const { return QStringLiteral("127.0.0.1:%1").arg(front.localPort()); }
};

// The datagram without its lines that begin with prefix; empty when nothing else is left.
QByteArray withoutLines(const QByteArray &datagram, const QByteArray &prefix, int *removed = nullptr)
{
    QByteArrayList kept;
    for (const QByteArray &line : datagram.split('\n')) {
        if (line.startsWith(prefix)) {
            if (removed)
                ++*removed;
            continue;
        }
        kept << line;
    }
    const QByteArray out = kept.join('\n');
    return out.trimmed().isEmpty() ? QByteArray() : out;
}

QByteArray reportPrefix(int var, const QByteArray &indexes)
{
    TComDriverOrvia d;
    return QByteArray(d.GetVarData(var).Answer()) + indexes;
}

} // namespace

Q_DECLARE_METATYPE(Filter)

class TstCliUdpLossEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { fSim.stop(); }
    void dumpThroughALossyLink_data();
    void dumpThroughALossyLink();

private:
    SimProcess fSim;
    QByteArray fWholeDump;
};

void TstCliUdpLossEndToEnd::initTestCase()
{
    QVERIFY(fSim.start({"--port", "0"}));
    // What the device holds, over a link that loses nothing.
    const CliResult r = runCli({"--tcp", fSim.tcp(), "dump"});
    QVERIFY2(r.code == 0, r.err.constData());
    fWholeDump = r.out;
}

void TstCliUdpLossEndToEnd::dumpThroughALossyLink_data()
{
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("err");

    // The handshake's answer passes: the loss under test is the dump's.
    QTest::newRow("every third datagram lost")
        << Filter([](const QByteArray &d, int n) { return n > 0 && n % 3 == 2 ? QByteArray() : d; }) << 0
        << QByteArray();
    QTest::newRow("half of the datagrams lost")
        << Filter([](const QByteArray &d, int n) { return n > 0 && n % 2 == 1 ? QByteArray() : d; }) << 0
        << QByteArray();
    // The dump's start and end markers: the client must not wait for them.
    const auto markers = std::make_shared<int>(0);
    QTest::newRow("the dump's first and last lines lost once")
        << Filter([markers](const QByteArray &d, int) { return *markers >= 2 ? d : withoutLines(d, "#", markers.get()); })
        << 0 << QByteArray();
    const QByteArray element = reportPrefix(Var::PE_POS_H, "3,2,");
    QTest::newRow("one element never passes")
        << Filter([element](const QByteArray &d, int) { return withoutLines(d, element); }) << 3
        << QByteArray("incomplete dump: 1 elements not reported, first PE_POS_H[3][2]\n");
}

void TstCliUdpLossEndToEnd::dumpThroughALossyLink()
{
    QFETCH(Filter, filter);
    QFETCH(int, code);
    QFETCH(QByteArray, err);
    const quint16 device = quint16(fSim.udp().section(QLatin1Char(':'), 1).toUInt());
    QVERIFY(device != 0);
    LossyRelay relay(device, filter);
    qint64 elapsed = 0;
    const CliResult r =
        runCliAsync({"--udp", relay.udp(), "--local-port", QString::number(freeUdpPort()), "dump"}, &elapsed, 60000);
    qInfo("%d of %d datagrams lost or cut, %lld ms", relay.spoilt, relay.fromDevice, elapsed);
    QVERIFY(relay.spoilt > 0);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(err), r.err.constData());
    if (code == 0)
        QCOMPARE(r.out, fWholeDump);
    else
        QVERIFY(r.out.isEmpty());
}

QTEST_MAIN(TstCliUdpLossEndToEnd)
#include "tst_cli_udploss_e2e.moc"
