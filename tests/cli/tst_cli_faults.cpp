// ostrel-cli against devices that misbehave: a dump cut short or never ending, reports
// a terminal must not receive raw, values the device will not take, and the arguments
// and paths a script can get wrong.

#include "ComDriverOrvia.h"
#include "FakeDevice.h"
#include "MonitorFlood.h"
#include "common/SimProcess.h"

#include <QTemporaryDir>
#include <QElapsedTimer>

#include <fcntl.h>
#include <unistd.h>
#include <QtTest>

class TstCliFaults : public QObject
{
    Q_OBJECT
private slots:
    void incompleteDumpSavesNothing_data();
    void incompleteDumpSavesNothing();
    void endlessDumpIsBounded_data();
    void endlessDumpIsBounded();
    void deviceTextIsEscaped_data();
    void deviceTextIsEscaped();
    void slowReaderLosesNothing_data();
    void slowReaderLosesNothing();
    void refusedLoadIsListed_data();
    void refusedLoadIsListed();
    void badArguments_data();
    void badArguments();
};

namespace {
// The line a device reports an element with, at the value the fake's full dump gives it.
QByteArray reportOf(const QString &element)
{
    // A fresh driver serves only as a table of variables here. The line is the variable's answer
    // prefix, each index followed by a comma, then the minimum, so PE_POS_H[3][2] ends in "3,2,"
    // and its lowest value. It has to match the fake's dump byte for byte, since without() and
    // replaced() look it up by equality.
    TComDriverOrvia d;
    int n = -1;
    TVarArrayGetIndex idx;
    ParseElementName(element, n, idx);
    const TVariable &v = d.GetVarData(n);
    QByteArray line = v.Answer();
    for (int i : idx)
        line += QByteArray::number(i) + ',';
    return line + QByteArray::number(v.Min());
}

QByteArrayList without(QByteArrayList lines, const QByteArray &line)
{
    lines.removeOne(line);
    return lines;
}

QByteArrayList replaced(QByteArrayList lines, const QByteArray &line, const QByteArray &by)
{
    // The line must be in the list, as the index found is used unchecked.
    lines[lines.indexOf(line)] = by;
    return lines;
}
} // namespace

void TstCliFaults::incompleteDumpSavesNothing_data()
{
    QTest::addColumn<QByteArrayList>("dump");
    QTest::addColumn<QByteArrayList>("late"); // the rest of the dump, after its "#0"
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("err");
    const QByteArrayList full = FakeDevice::fullDump();
    const QByteArrayList ten = full.mid(0, 10);
    QTest::newRow("whole dump, dump") << full << QByteArrayList() << "dump" << 0 << QByteArray();
    QTest::newRow("whole dump, save-config") << full << QByteArrayList() << "save-config" << 0 << QByteArray();
    QTest::newRow("one element missing, dump")
        << without(full, reportOf("PE_POS_H[3][2]")) << QByteArrayList() << "dump" << 3
        << QByteArray("incomplete dump: 1 elements not reported, first PE_POS_H[3][2]\n");
    QTest::newRow("one element missing, save-config")
        << without(full, reportOf("PE_POS_H[3][2]")) << QByteArrayList() << "save-config" << 3
        << QByteArray("incomplete dump: 1 elements not reported, first PE_POS_H[3][2]\n");
    // Neither a second report of another element nor one of an element the variable
    // lacks stands in for the missing one.
    QTest::newRow("one element missing, its neighbour twice")
        << replaced(full, reportOf("PE_POS_H[3][2]"), reportOf("PE_POS_H[3][1]")) << QByteArrayList() << "dump" << 3
        << QByteArray("incomplete dump: 1 elements not reported, first PE_POS_H[3][2]\n");
    QTest::newRow("one element missing, one outside the variable instead")
        << replaced(full, reportOf("PE_POS_H[3][2]"), reportOf("PE_POS_H[3][2]").replace("3,2,", "3,99,"))
        << QByteArrayList() << "save-config" << 3
        << QByteArray("incomplete dump: 1 elements not reported, first PE_POS_H[3][2]\n");
    QTest::newRow("ten lines between #1 and #0")
        << ten << QByteArrayList() << "save-config" << 3
        // DIESE and the handshake's DEV came too.
        << QByteArray("incomplete dump: " + QByteArray::number(full.size() + 1 - 12)
                      + " elements not reported, first RSBDBG\n");
    // Another client setting DIESE to 0 halfway: the device goes on, the client stops.
    QTest::newRow("#0 halfway") << full.mid(0, full.size() / 2) << full.mid(full.size() / 2) << "save-config" << 3
                                << QByteArray("incomplete dump: " + QByteArray::number(full.size() - full.size() / 2)
                                              + " elements not reported, first ");
    // Outside its limits the value is not kept: the mirror still lacks it.
    QTest::newRow("value outside the limits")
        << replaced(full, reportOf("LCDBRIGHTNESS"), "YB0") << QByteArrayList() << "save-config" << 3
        << QByteArray("incomplete dump: 1 elements not reported, first LCDBRIGHTNESS\n");
}

void TstCliFaults::incompleteDumpSavesNothing()
{
    QFETCH(QByteArrayList, dump);
    QFETCH(QByteArrayList, late);
    QFETCH(QString, command);
    QFETCH(int, code);
    QFETCH(QByteArray, err);
    QVERIFY(!dump.isEmpty());
    FakeDevice device;
    device.dump = dump;
    device.after = late;
    QTemporaryDir dir;
    const QString file = dir.filePath("show.orvia");
    QStringList args{"--tcp", device.tcp(), command};
    if (command == QLatin1String("save-config"))
        args << file;
    // The fake lives in this process, so the client is run with runCliAsync. runCli blocks the
    // thread until the client ends, and is kept for the simulator, which is a process of its own,
    // and for runs that reach no device.
    const CliResult r = runCliAsync(args);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(err), r.err.constData());
    // A failed save must leave no file at all, not even a partial one that could later be loaded
    // as a full configuration.
    QCOMPARE(QFile::exists(file), code == 0 && command == QLatin1String("save-config"));
    if (command == QLatin1String("dump"))
        QCOMPARE(r.out.isEmpty(), code != 0); // nothing a script could take for the device's state
    // Shows that the client got as far as asking, so a run that failed earlier cannot pass for an
    // incomplete dump.
    QVERIFY(device.received.contains("1#"));
}

void TstCliFaults::endlessDumpIsBounded_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("dump") << "dump";
    QTest::newRow("save-config") << "save-config";
}

void TstCliFaults::endlessDumpIsBounded()
{
    QFETCH(QString, command);
    FakeDevice device;
    device.endless = true;
    QTemporaryDir dir;
    const QString file = dir.filePath("show.orvia");
    // The two limits differ so that the message tells which one ended the run: 5 s for --timeout,
    // 1 s for the dump as a whole.
    QStringList args{"--tcp", device.tcp(), "--timeout", "5", "--dump-timeout", "1", command};
    if (command == QLatin1String("save-config"))
        args << file;
    const CliResult r = runCliAsync(args);
    QCOMPARE(r.code, 3);
    // The overall limit ended it, not a silence: the lines kept coming all along.
    QVERIFY2(r.err.contains("did not end within 1 s (--dump-timeout)"), r.err.constData());
    QVERIFY(!QFile::exists(file));
}

void TstCliFaults::deviceTextIsEscaped_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("out"); // what the monitor prints
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("retitle and bell") << QByteArray("\x1b]0;owned\x07") << QByteArray("? \\x1b]0;owned\\x07\n")
                                      << QByteArray();
    QTest::newRow("NUL inside") << QByteArray("AB\0CD", 5) << QByteArray("? AB\\x00CD\n") << QByteArray();
    QTest::newRow("C1 control and backslash") << QByteArray("a\x9b" "2J\\x1b") << QByteArray("? a\\x9b2J\\\\x1b\n")
                                              << QByteArray();
    QTest::newRow("rejected line, in the warning")
        << QByteArray("DEV7\x1b[2J") << QByteArray("? DEV7\\x1b[2J\n")
        << QByteArray("warning: Rejected line: DEV7\\x1b[2J\n");
    QTest::newRow("long rejected line, quoted in part")
        << QByteArray("DEV7;" + QByteArray(1000, 'A'))
        << QByteArray("? DEV7;" + QByteArray(200 - 5, 'A') + "... (805 more characters)\n")
        << QByteArray("warning: Rejected line: DEV7;" + QByteArray(200 - 20, 'A') + "... (820 more characters)\n");
    // Escaped, noise comes out four times longer than it came: the cut is what bounds it.
    QTest::newRow("long line of controls, cut") << QByteArray(1000, '\x1b')
                                                << QByteArray("? " + QByteArray("\\x1b").repeated(200)
                                                              + "... (800 more characters)\n")
                                                << QByteArray();
}

void TstCliFaults::deviceTextIsEscaped()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    FakeDevice device;
    device.after = {line};
    device.afterHandshake = true; // a monitor asks for no dump
    const CliResult r = runCliAsync({"--tcp", device.tcp(), "monitor"});
    QCOMPARE(r.code, 3); // the device went away
    QVERIFY2(r.out.contains(out), r.out.constData());
    QVERIFY2(r.err.contains(err), r.err.constData());
    for (const QByteArray &shown : {r.out, r.err}) {
        for (const char c : shown)
            QVERIFY2(uchar(c) >= 0x20 || c == '\n', shown.constData());
        QVERIFY(!shown.contains("\xc2\x9b"));
    }
}

void TstCliFaults::slowReaderLosesNothing_data()
{
    QTest::addColumn<int>("unreadMs");    // first, nobody reads the output at all
    QTest::addColumn<int>("chunk");       // then it is read this many bytes at a time,
    QTest::addColumn<int>("lines");       // until this many lines came
    QTest::newRow("unread, then read whole") << 1500 << 65536 << 100000;
    QTest::newRow("read a little at a time") << 0 << 2000 << 150000;
}

// A device that sends faster than the monitor's output is read: the monitor reads no
// faster than its output goes, and nothing is lost or reordered on the way.
void TstCliFaults::slowReaderLosesNothing()
{
    QFETCH(int, unreadMs);
    QFETCH(int, chunk);
    QFETCH(int, lines);
    // How much memory that takes is bench_climonitor's figure; here, what arrives.
    MonitorFlood f;
    QVERIFY(f.start(qEnvironmentVariable("OSTREL_CLI")));
    f.run(unreadMs, chunk, lines);
    QVERIFY2(f.wrongLine.isEmpty(), f.wrongLine.constData());
    QVERIFY2(f.seen >= lines, qPrintable(QStringLiteral("%1 lines of %2").arg(f.seen).arg(lines)));
}

void TstCliFaults::refusedLoadIsListed_data()
{
    QTest::addColumn<QByteArrayList>("changes"); // lines replaced in a file the device saved
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArrayList>("listed");
    QTest::addColumn<QByteArray>("held"); // what the device then reports, as ostrel-cli get prints it
    QTest::newRow("taken") << QByteArrayList{"LCDBRIGHTNESS=3"} << 0 << QByteArrayList{}
                           << QByteArray("LCDBRIGHTNESS=3\n");
    QTest::newRow("above and below")
        << QByteArrayList{"LCDBRIGHTNESS=12", "KEYBRIGHTNESS=5"} << 4
        << QByteArrayList{"refused LCDBRIGHTNESS=12 and reports 8\n", "refused KEYBRIGHTNESS=5 and reports 100\n",
                          "2 value(s) other than"}
        << QByteArray("LCDBRIGHTNESS=8\n");
}

void TstCliFaults::refusedLoadIsListed()
{
    QFETCH(QByteArrayList, changes);
    QFETCH(int, code);
    QFETCH(QByteArrayList, listed);
    QFETCH(QByteArray, held);
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0"}));
    const QStringList link{"--tcp", sim.tcp(), "--pace-ms", "0"};
    QTemporaryDir dir;
    const QString file = dir.filePath("load.orvia");
    // Starting from the simulator's own saved file keeps every other line acceptable, so only the
    // changed values can be refused.
    CliResult r = runCli(link + QStringList{"save-config", file});
    QVERIFY2(r.code == 0, r.err.constData());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Splitting at LF leaves a CR at the end of each line, which is why a replaced line gets one
    // too.
    QByteArrayList lines = f.readAll().split('\n');
    for (const QByteArray &change : changes) {
        // The key keeps its "=", so a longer name that begins the same way cannot match.
        const QByteArray key = change.left(change.indexOf('=') + 1);
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const QByteArray &l) { return l.startsWith(key); });
        QVERIFY(it != lines.end());
        *it = change + '\r';
    }
    // Emptying the file also moves the position back from the end, where readAll left it, so the
    // new text starts at byte 0 with no old tail after it.
    f.resize(0);
    f.write(lines.join('\n'));
    f.close();

    r = runCli(link + QStringList{"load-config", file});
    QCOMPARE(r.code, code);
    for (const QByteArray &text : listed)
        QVERIFY2(r.err.contains(text), r.err.constData());
    // One refusal per change when the load fails, none when it succeeds: 2 - 0 = 2 and 1 - 1 = 0.
    // A successful row must therefore have exactly one change.
    QCOMPARE(r.err.count("refused"), qsizetype(changes.size()) - (code == 0));
    QCOMPARE(runCli(link + QStringList{"get", "LCDBRIGHTNESS"}).out, held);
}

void TstCliFaults::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("err");
    // Port 1 on loopback: nothing listens, and none of these should get as far as trying.
    const QStringList tcp{"--tcp", "127.0.0.1:1"};
    // Number parsers accept nan, inf, -0 and 1e9, so these have to be turned down by their value;
    // only "soon" fails as text.
    for (const char *bad : {"nan", "-1", "0", "-0", "inf", "1e9", "soon"}) {
        QTest::addRow("--timeout %s", bad) << tcp + QStringList{"--timeout", bad, "dump"} << 2
                                           << QByteArray("--timeout wants seconds");
        QTest::addRow("--dump-timeout %s", bad) << tcp + QStringList{"--dump-timeout", bad, "dump"} << 2
                                                << QByteArray("--dump-timeout wants seconds");
    }
    QTest::newRow("--dump-timeout without a value") << tcp + QStringList{"dump", "--dump-timeout"} << 2
                                                    << QByteArray("--dump-timeout needs a value");
    // The temporary folder does not exist yet when the rows are built, so @DIR@ stands for it
    // until the test fills it in.
    QTest::newRow("save-config into a missing folder")
        << tcp + QStringList{"save-config", "@DIR@/no-such-folder/show.orvia"} << 1
        << QByteArray("the folder \"@DIR@/no-such-folder\" does not exist");
}

void TstCliFaults::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QByteArray, err);
    QTemporaryDir dir;
    args.replaceInStrings("@DIR@", dir.path());
    err.replace("@DIR@", dir.path().toUtf8());
    const CliResult r = runCli(args, 10000);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(err), r.err.constData());
    // The client must report the missing folder, not create it.
    QVERIFY(!QFileInfo::exists(dir.filePath("no-such-folder")));
}

QTEST_GUILESS_MAIN(TstCliFaults)
#include "tst_cli_faults.moc"
