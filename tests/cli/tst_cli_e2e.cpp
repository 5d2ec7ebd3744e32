// ostrel-cli against the real ostrel-sim, over each of the three links.

#include "ComDriverOrvia.h"
#include "common/SimProcess.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>

class TstCliEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { fSim.stop(); }
    void dumpAndRoundTrip_data();
    void dumpAndRoundTrip();
    void outcomes_data();
    void outcomes();
    void monitorShowsReportsAndGarbage();
    void silentSimulatorIsNoDevice();
    void silenceDuringMonitorIsALoss();
    void lostTcpSimulatorIsReconnected();

private:
    QStringList link(const QString &kind);
    SimProcess fSim;
    int fElementCount = 0;
};

void TstCliEndToEnd::initTestCase()
{
    QVERIFY(fSim.start({"--port", "0", "--serial"}));
    TComDriverOrvia d;
    for (int n = 0; n < d.VarCount(); ++n)
        fElementCount += d.GetVarData(n).ElementCount();
}

QStringList TstCliEndToEnd::link(const QString &kind)
{
    if (kind == QLatin1String("tcp"))
        return {"--tcp", fSim.tcp()};
    if (kind == QLatin1String("udp"))
        return {"--udp", fSim.udp(), "--local-port", QString::number(freeUdpPort())};
    return {"--serial", fSim.serial()};
}

void TstCliEndToEnd::dumpAndRoundTrip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("value");
    QTest::newRow("tcp") << "tcp" << 33000;
    QTest::newRow("udp") << "udp" << 33001;
    QTest::newRow("serial") << "serial" << 33002;
}

void TstCliEndToEnd::dumpAndRoundTrip()
{
    QFETCH(QString, kind);
    QFETCH(int, value);
    const CliResult set = runCli(link(kind) + QStringList{"set", "PE_POS_H[3][2]", QString::number(value)});
    QVERIFY2(set.code == 0, set.err.constData());
    QCOMPARE(set.out, "PE_POS_H[3][2]=" + QByteArray::number(value) + "\n");

    const CliResult dump = runCli(link(kind) + QStringList{"dump"});
    QVERIFY2(dump.code == 0, dump.err.constData());
    const QByteArrayList lines = dump.out.trimmed().split('\n');
    QCOMPARE(lines.size(), fElementCount);
    QCOMPARE(lines.first(), QByteArray("CARDDBG=0"));
    QVERIFY(lines.contains("DEV=74"));
    QVERIFY(lines.contains("DIESE=0"));
    QVERIFY(lines.contains("DOLLAR=255")); // the device's default, reported in the dump
    QVERIFY(lines.contains("PE_POS_H[3][2]=" + QByteArray::number(value)));
    QCOMPARE(lines.last(), QByteArray("OSD_DISPLAYED_FIELDS=1"));
}

void TstCliEndToEnd::outcomes_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("get") << QStringList{"get", "DOLLAR"} << 0 << QByteArray("DOLLAR=255\n") << QByteArray();
    QTest::newRow("refused value") << QStringList{"set", "LCDBRIGHTNESS", "9"} << 4 << QByteArray("LCDBRIGHTNESS=8\n")
                                   << QByteArray("refused");
    QTest::newRow("never reported") << QStringList{"set", "AMX", "3"} << 0 << QByteArray() << QByteArray();
    QTest::newRow("unknown name") << QStringList{"get", "NO_SUCH"} << 2 << QByteArray() << QByteArray("unknown variable");
    QTest::newRow("index outside") << QStringList{"get", "IN_TYPE[14]"} << 2 << QByteArray() << QByteArray("IN_TYPE[0..13]");
    QTest::newRow("missing index") << QStringList{"get", "IN_TYPE"} << 2 << QByteArray() << QByteArray("IN_TYPE");
    QTest::newRow("value too big") << QStringList{"set", "TAKE", "65536"} << 2 << QByteArray() << QByteArray("65535");
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << QByteArray() << QByteArray("unknown command");
}

void TstCliEndToEnd::outcomes()
{
    QFETCH(QStringList, command);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const CliResult r = runCli(link("tcp") + command);
    QCOMPARE(r.code, code);
    QCOMPARE(r.out, out);
    QVERIFY2(r.err.contains(err), r.err.constData());
}

void TstCliEndToEnd::monitorShowsReportsAndGarbage()
{
    SimProcess noisy;
    QVERIFY(noisy.start({"--port", "0", "--garbage-every", "2"}));
    QProcess monitor;
    monitor.start(qEnvironmentVariable("OSTREL_CLI"), {"--tcp", noisy.tcp(), "monitor"});
    QVERIFY(monitor.waitForStarted());
    // Once the monitor's dump is done, a set from another client shows up in it.
    QByteArray seen;
    for (int attempt = 0; attempt < 20 && !(seen.contains("TAKE=1\n") && seen.contains("? %garbage%\n")); ++attempt) {
        const CliResult set = runCli({"--tcp", noisy.tcp(), "set", "TAKE", "1"});
        QVERIFY2(set.code == 0, set.err.constData());
        monitor.waitForReadyRead(1000);
        seen += monitor.readAllStandardOutput();
    }
    QVERIFY2(seen.contains("TAKE=1\n"), seen.constData());
    QVERIFY2(seen.contains("? %garbage%\n"), seen.constData());
    ::kill(pid_t(monitor.processId()), SIGINT);
    QVERIFY(monitor.waitForFinished(10000));
    QCOMPARE(monitor.exitCode(), 0);
}

void TstCliEndToEnd::silentSimulatorIsNoDevice()
{
    SimProcess mute;
    QVERIFY(mute.start({"--port", "0", "--silent-after", "0"}));
    const CliResult r = runCli({"--tcp", mute.tcp(), "--timeout", "3", "dump"});
    QCOMPARE(r.code, 3);
    QVERIFY2(r.err.contains("no device answered"), r.err.constData());

    const CliResult port = runCli({"--serial", "/dev/ostrel-no-such-port", "dump"});
    QCOMPARE(port.code, 3);
    QVERIFY2(port.err.contains("cannot open /dev/ostrel-no-such-port"), port.err.constData());
}

void TstCliEndToEnd::silenceDuringMonitorIsALoss()
{
    SimProcess fading;
    QVERIFY(fading.start({"--port", "0", "--silent-after", "4"}));
    const CliResult r = runCli({"--tcp", fading.tcp(), "monitor"});
    QCOMPARE(r.code, 3);
    QVERIFY2(r.err.contains("lost"), r.err.constData());
}

void TstCliEndToEnd::lostTcpSimulatorIsReconnected()
{
    auto sim = std::make_unique<SimProcess>();
    QVERIFY(sim->start({"--port", "0"}));
    const int port = sim->port();

    TComDriverOrvia d;
    qint64 clock = 1000;
    d.SetClock([&] { return clock; });
    d.SetIPRemoteAddress("127.0.0.1");
    d.SetIPRemotePort(port);
    d.SetConType(ctTCP);
    QVERIFY(d.Open());
    // Ticks by hand: the test needs no real seconds.
    auto handshake = [&] {
        QTRY_VERIFY(d.Opened());
        d.SupervisionTimer().stop();
        d.ConnectionProcess();
        QTRY_COMPARE(d.GetVar(Var::DEV), quint16(74));
        d.ConnectionProcess();
        QVERIFY(d.Connected());
        QTRY_COMPARE(d.GetVar(Var::DIESE), quint16(0));
    };
    handshake();

    QSignalSpy changed(&d, &TClassComDriverIndexed::OnConnectedChange);
    sim.reset();
    QTRY_VERIFY(!d.Connected());
    QCOMPARE(changed.count(), 1);

    sim = std::make_unique<SimProcess>();
    QVERIFY(sim->start({"--port", QString::number(port)}));
    clock += TClassComDriverIndexed::ReconnectDelay;
    d.ConnectionProcess();
    handshake();
}

QTEST_GUILESS_MAIN(TstCliEndToEnd)
#include "tst_cli_e2e.moc"
