// ostrel-cli against the real ostrel-sim, over each of the three links.

#include "ComDriverOrvia.h"
#include "common/SimProcess.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>

// Runs ostrel-cli against ostrel-sim over TCP, UDP and a serial link, and finally drives
// TComDriverOrvia inside the test through the loss and return of a device. initTestCase() starts
// the shared simulator fSim, and link() builds the options that reach it. What a test sets there
// stays set for the tests after it, so cases that expect a starting value use elements that others
// leave alone. Tests that need special behaviour, or that end the simulator, start one of their
// own. A monitor runs as a separate process beside the commands that change values, so its output
// is polled until the expected line shows up.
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
    void labels_data();
    void labels();
    void signalEndsCleanly_data();
    void signalEndsCleanly();
    void silentSimulatorIsNoDevice();
    void silenceDuringMonitorIsALoss();
    void lostTcpSimulatorIsReconnected();

private:
    QStringList link(const QString &kind);
    static QByteArray watch(QProcess &monitor, const QString &tcp, const QStringList &set, const QByteArray &line);
    SimProcess fSim;
    // The elements of all the driver's variables added up, which is the number of lines a whole
    // dump has to print.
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
    // Each call asks for a free local port, so build the options anew for every run instead of
    // keeping the list.
    if (kind == QLatin1String("udp"))
        return {"--udp", fSim.udp(), "--local-port", QString::number(freeUdpPort())};
    // Whatever is neither tcp nor udp ends up here, a misspelt kind in a row included.
    return {"--serial", fSim.serial()};
}

void TstCliEndToEnd::dumpAndRoundTrip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("value");
    // The value differs per link because the three rows share one simulator: with a common value,
    // the dump over udp could show what the tcp row had left and hide a set that never arrived.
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
    // set prints the value the device reports back, so this line already confirms the journey both
    // ways.
    QCOMPARE(set.out, "PE_POS_H[3][2]=" + QByteArray::number(value) + "\n");

    const CliResult dump = runCli(link(kind) + QStringList{"dump"});
    QVERIFY2(dump.code == 0, dump.err.constData());
    const QByteArrayList lines = dump.out.trimmed().split('\n');
    // An exact count: a missing element fails the test, and so does one printed twice.
    QCOMPARE(lines.size(), fElementCount);
    QCOMPARE(lines.first(), QByteArray("CARDDBG=0"));
    QVERIFY(lines.contains("DEV=74"));
    QVERIFY(lines.contains("DIESE=0"));
    QVERIFY(lines.contains("DOLLAR=255")); // the device's default, reported in the dump
    QVERIFY(lines.contains("PE_POS_H[3][2]=" + QByteArray::number(value)));
    // Together with the first line this pins the order of the dump at both ends.
    QCOMPARE(lines.last(), QByteArray("OSD_DISPLAYED_FIELDS=1"));
}

void TstCliEndToEnd::outcomes_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("get") << QStringList{"get", "DOLLAR"} << 0 << QByteArray("DOLLAR=255\n") << QByteArray();
    // The printed value is the device's and not the one asked for: 9 is sent, 8 is reported, and
    // the mismatch gives code 4.
    QTest::newRow("refused value") << QStringList{"set", "LCDBRIGHTNESS", "9"} << 4 << QByteArray("LCDBRIGHTNESS=8\n")
                                   << QByteArray("refused");
    // No report is not a failure: set ends with 0 and prints nothing, as there is no value to
    // show.
    QTest::newRow("never reported") << QStringList{"set", "AMX", "3"} << 0 << QByteArray() << QByteArray();
    QTest::newRow("unknown name") << QStringList{"get", "NO_SUCH"} << 2 << QByteArray() << QByteArray("unknown variable");
    // The variable has 14 elements, so 14 is the first index past the end. The message gives the
    // valid range.
    QTest::newRow("index outside") << QStringList{"get", "IN_TYPE[14]"} << 2 << QByteArray() << QByteArray("IN_TYPE[0..13]");
    // A missing index is an error and is not read as element 0.
    QTest::newRow("missing index") << QStringList{"get", "IN_TYPE"} << 2 << QByteArray() << QByteArray("IN_TYPE");
    QTest::newRow("value too big") << QStringList{"set", "TAKE", "65536"} << 2 << QByteArray() << QByteArray("65535");
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << QByteArray() << QByteArray("unknown command");
    // The text given is just the start of the label "1024x768 4/3". A part of a label is not
    // accepted, even where it would be clear to a reader.
    QTest::newRow("unknown label, texts listed")
        << QStringList{"set", "OFORMAT[0]", "1024x768"} << 2 << QByteArray()
        << QByteArray(R"("848x480 16/9", "1024x768 4/3", "1280x720 16/9")");
    // The text is a valid label for OFORMAT, as labels_data() shows, but a label is looked up only
    // in the list of the variable being set.
    QTest::newRow("label of another list") << QStringList{"set", "IN_TYPE[1]", "HDTV 1080i"} << 2 << QByteArray()
                                           << QByteArray(R"("computer HV/C", "DVI video RGB")");
    // Tab_PCAPTURE_ORIGIN has a third item, beyond what the variable holds.
    QTest::newRow("label out of the variable's range")
        << QStringList{"set", "PCAPTURE_ORIGIN", "Recording"} << 2 << QByteArray()
        << QByteArray("one of: \"Output 1\", \"Output 2\" (see");
    QTest::newRow("text for a plain number") << QStringList{"set", "PE_POS_H[1][1]", "high"} << 2 << QByteArray()
                                             << QByteArray("whole number");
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
    // A row with an empty err makes no claim about standard error, because an empty array is
    // contained in any text.
    QVERIFY2(r.err.contains(err), r.err.constData());
}

void TstCliEndToEnd::monitorShowsReportsAndGarbage()
{
    SimProcess noisy;
    // The shared simulator cannot serve here, since the noise is chosen when the process starts.
    QVERIFY(noisy.start({"--port", "0", "--garbage-every", "2"}));
    QProcess monitor;
    monitor.start(qEnvironmentVariable("OSTREL_CLI"), {"--tcp", noisy.tcp(), "monitor"});
    QVERIFY(monitor.waitForStarted());
    // Once the monitor's dump is done, a set from another client shows up in it.
    QByteArray seen;
    // The two lines may come in different rounds, so the output is collected over up to 20 sets.
    // The newline in each pattern keeps a line that was read only in part from counting.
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

// Sets an element from a second client until the monitor shows the line: a set made
// before the monitor's own dump has ended is not reported to it. Returns what it printed.
QByteArray TstCliEndToEnd::watch(QProcess &monitor, const QString &tcp, const QStringList &set, const QByteArray &line)
{
    QByteArray seen;
    // Compares complete lines, so that a longer value with the same beginning is no match: TAKE=10
    // does not pass for TAKE=1.
    for (int attempt = 0; attempt < 20 && !seen.split('\n').contains(line); ++attempt) {
        // A failed set ends the polling early. The caller then gets output without the line and
        // has to check for it.
        if (runCli(QStringList{"--tcp", tcp} + set).code != 0)
            break;
        monitor.waitForReadyRead(1000);
        seen += monitor.readAllStandardOutput();
    }
    return seen;
}

void TstCliEndToEnd::labels_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("text"); // given to set; none: what the simulator starts with
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("label"); // none: the value prints bare
    QTest::addColumn<QString>("read");     // the command run with --labels
    QTest::newRow("OFORMAT as the simulator holds it")
        << "OFORMAT[2]" << "" << 6 << QByteArray("HDTV 1080i") << "get";
    // 21 is the number the device holds for this format and not the item's place in the list, so a
    // lookup that returned the place would fail here.
    QTest::newRow("OFORMAT set by label, code unlike its item")
        << "OFORMAT[0]" << "1280x720 16/9" << 21 << QByteArray("1280x720 16/9") << "get";
    QTest::newRow("OFORMAT set by number, in a dump")
        << "OFORMAT[1]" << "11" << 11 << QByteArray("800x600 4/3") << "dump";
    QTest::newRow("IN_TYPE as the simulator holds it")
        << "IN_TYPE[10]" << "" << 12 << QByteArray("SDI") << "get";
    QTest::newRow("IN_TYPE set by label, in a monitor")
        << "IN_TYPE[2]" << "computer BW" << 7 << QByteArray("computer BW") << "monitor";
    // Case is ignored when the label is read, but the output uses the list's own spelling.
    QTest::newRow("IN_TYPE label with an ampersand, any case")
        << "IN_TYPE[9]" << "Computer h&v" << 13 << QByteArray("computer H&V") << "get";
    QTest::newRow("list whose first item is 1") << "TBAR_ENABLE" << "Off" << 0 << QByteArray("Off") << "get";
    // A number without an item is still accepted and printed alone, --labels or not.
    QTest::newRow("value no item stands for") << "OSETDETECTHDCP[0]" << "3" << 3 << QByteArray() << "get";
    QTest::newRow("variable without labels") << "PE_POS_H[1][1]" << "123" << 123 << QByteArray() << "get";
    QTest::newRow("variable without labels, in a dump") << "DOLLAR" << "" << 255 << QByteArray() << "dump";
}

void TstCliEndToEnd::labels()
{
    QFETCH(QString, element);
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(QByteArray, label);
    QFETCH(QString, read);
    const QByteArray bare = element.toLatin1() + '=' + QByteArray::number(value);
    // For example OFORMAT[2]=6 with the label HDTV 1080i becomes "OFORMAT[2]=6 (HDTV 1080i)".
    const QByteArray shown = label.isEmpty() ? bare : bare + " (" + label + ')';
    const QStringList set{"set", element, text};

    if (!text.isEmpty()) {
        // The device reports the number the text stands for.
        const CliResult r = runCli(link("tcp") + set);
        QVERIFY2(r.code == 0, r.err.constData());
        // This run has no --labels, so the number is printed bare even when the value was given as
        // text.
        QCOMPARE(r.out, bare + '\n');
    }
    if (read == QLatin1String("monitor")) {
        QProcess monitor;
        monitor.start(qEnvironmentVariable("OSTREL_CLI"), link("tcp") + QStringList{"--labels", "monitor"});
        QVERIFY(monitor.waitForStarted());
        // The element already holds this value from the set above. The line appears all the same,
        // because the monitor prints reports and not changes. A monitor row therefore needs a text
        // to set.
        const QByteArray seen = watch(monitor, fSim.tcp(), set, shown);
        monitor.terminate();
        QVERIFY(monitor.waitForFinished(10000));
        QVERIFY2(seen.split('\n').contains(shown), seen.constData());
    } else if (read == QLatin1String("get")) {
        const CliResult r = runCli(link("tcp") + QStringList{"--labels", "get", element});
        QVERIFY2(r.code == 0, r.err.constData());
        QCOMPARE(r.out, shown + '\n');
    } else {
        const CliResult r = runCli(link("tcp") + QStringList{"--labels", read});
        QVERIFY2(r.code == 0, r.err.constData());
        QVERIFY2(r.out.split('\n').contains(shown), shown.constData());
    }
    // Without --labels the line is the number alone, as it always was.
    const CliResult plain = runCli(link("tcp") + QStringList{"get", element});
    QCOMPARE(plain.out, bare + '\n');
}

void TstCliEndToEnd::signalEndsCleanly_data()
{
    QTest::addColumn<bool>("monitor"); // else the simulator itself
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("simulator, SIGINT") << false << SIGINT;
    QTest::newRow("simulator, SIGTERM") << false << SIGTERM;
    QTest::newRow("monitor, SIGINT") << true << SIGINT;
    QTest::newRow("monitor, SIGTERM") << true << SIGTERM;
}

void TstCliEndToEnd::signalEndsCleanly()
{
    QFETCH(bool, monitor);
    QFETCH(int, signalNumber);
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0"}));
    QProcess cli;
    // For the simulator rows cli is never started, and the signal goes to the simulator's own
    // process.
    QProcess &target = monitor ? cli : sim.process;
    if (monitor) {
        cli.start(qEnvironmentVariable("OSTREL_CLI"), {"--tcp", sim.tcp(), "monitor"});
        QVERIFY(cli.waitForStarted());
        // Only a monitor past its dump is in the loop the signal is meant to end.
        const QByteArray seen = watch(cli, sim.tcp(), {"set", "TAKE", "1"}, "TAKE=1");
        QVERIFY2(seen.contains("TAKE=1\n"), seen.constData());
    }
    ::kill(pid_t(target.processId()), signalNumber);
    QVERIFY(target.waitForFinished(10000));
    // A process killed by a signal it does not handle is a CrashExit for QProcess, so NormalExit
    // shows that the program caught the signal and ended by itself.
    QCOMPARE(target.exitStatus(), QProcess::NormalExit);
    QCOMPARE(target.exitCode(), 0);
}

void TstCliEndToEnd::silentSimulatorIsNoDevice()
{
    SimProcess mute;
    // The process runs and its address is valid, but it stays silent from the start, so the client
    // has to give up on its own timeout.
    QVERIFY(mute.start({"--port", "0", "--silent-after", "0"}));
    const CliResult r = runCli({"--tcp", mute.tcp(), "--timeout", "3", "dump"});
    QCOMPARE(r.code, 3);
    QVERIFY2(r.err.contains("no device answered"), r.err.constData());

    // A port that cannot be opened gives the same code 3 as a silent device; only the message
    // tells the two apart.
    const CliResult port = runCli({"--serial", "/dev/ostrel-no-such-port", "dump"});
    QCOMPARE(port.code, 3);
    QVERIFY2(port.err.contains("cannot open /dev/ostrel-no-such-port"), port.err.constData());
}

void TstCliEndToEnd::silenceDuringMonitorIsALoss()
{
    SimProcess fading;
    QVERIFY(fading.start({"--port", "0", "--silent-after", "4"}));
    // No signal is sent: the monitor has to notice the silence and end by itself while the
    // simulator process is still running.
    const CliResult r = runCli({"--tcp", fading.tcp(), "monitor"});
    QCOMPARE(r.code, 3);
    QVERIFY2(r.err.contains("lost"), r.err.constData());
}

void TstCliEndToEnd::lostTcpSimulatorIsReconnected()
{
    // Held by pointer so that the simulator can be ended in the middle of the test and a new one
    // put in its place.
    auto sim = std::make_unique<SimProcess>();
    QVERIFY(sim->start({"--port", "0"}));
    // Kept for the restart: the driver goes on using the port set below, and with --port 0 the
    // second simulator could come up on another one.
    const int port = sim->port();

    TComDriverOrvia d;
    qint64 clock = 1000;
    // The driver takes its time from this variable, so adding to clock moves its time forward
    // without waiting.
    d.SetClock([&] { return clock; });
    d.SetIPRemoteAddress("127.0.0.1");
    d.SetIPRemotePort(port);
    d.SetConType(ctTCP);
    QVERIFY(d.Open());
    // Ticks by hand: the test needs no real seconds.
    auto handshake = [&] {
        QTRY_VERIFY(d.Opened());
        // With the timer stopped, ConnectionProcess() runs only where the test calls it. This is
        // done in every handshake, the one after the reconnection included.
        d.SupervisionTimer().stop();
        d.ConnectionProcess();
        // The mirror may still hold the lost device's model: wait for this one's answer.
        QTRY_VERIFY(d.IsConnectionAcknowledged());
        QCOMPARE(d.GetVar(Var::DEV), quint16(74));
        // The second step turns the acknowledged connection into a connected one, so it must come
        // after the device's answer.
        d.ConnectionProcess();
        QVERIFY(d.Connected());
        // DIESE returns to 0 when the dump ends, so the handshake is over only once the whole
        // state has been read.
        QTRY_COMPARE(d.GetVar(Var::DIESE), quint16(0));
    };
    handshake();

    // Created after the first handshake, so it counts the change caused by the loss and not the
    // first connection.
    QSignalSpy changed(&d, &TClassComDriverIndexed::OnConnectedChange);
    sim.reset();
    // ConnectionProcess() is not called here: the driver has to learn of the loss from the closed
    // TCP connection while the event loop runs.
    QTRY_VERIFY(!d.Connected());
    QCOMPARE(changed.count(), 1);

    sim = std::make_unique<SimProcess>();
    QVERIFY(sim->start({"--port", QString::number(port)}));
    // Moves the time on by the full delay, so that the next step is due to try again. Open() is
    // not called a second time: the driver reopens the link itself.
    clock += TClassComDriverIndexed::ReconnectDelay;
    d.ConnectionProcess();
    handshake();
}

QTEST_GUILESS_MAIN(TstCliEndToEnd)
#include "tst_cli_e2e.moc"
