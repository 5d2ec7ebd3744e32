// ostrel-cli as scripts use it, against the real ostrel-sim: what each command asks of the
// device, a reader that closes the pipe, a refused connection, usage errors, JSON lines and
// "-" for standard input and output.

#include "ComDriverOrvia.h"
#include "common/SimProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QtTest>

#include <csignal>

// Runs the command-line client against a simulator and checks its exit status, its output, its
// error text and the messages that reach the device. initTestCase starts the simulator that the
// tests share; link() turns a connection kind into the options that lead to it, and a row of a
// _data function feeds the test of the same name. Values set by one test stay in that simulator
// for the later ones, and its trace piles up until traced() drains it. The expected exit statuses
// are 0 for success, 1 for differences or unwritable output, 2 for usage, 3 for the connection and
// 5 for a refused configuration.
class TstCliScript : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { fSim.stop(); }
    void dumpOnlyWhenNeeded_data();
    void dumpOnlyWhenNeeded();
    void closedOutput_data();
    void closedOutput();
    void refusedConnection_data();
    void refusedConnection();
    void usageErrors_data();
    void usageErrors();
    void namesInAnyCase_data();
    void namesInAnyCase();
    void jsonLines_data();
    void jsonLines();
    void jsonDump();
    void standardStreams();

private:
    QStringList link(const QString &kind) const;
    // The messages the simulator received since the last call, as --trace prints them,
    // once `until` is among them (at once when it is empty).
    QByteArrayList traced(const QByteArray &until);
    QString write(const QString &name, const QByteArray &text);
    // A file a load takes: every element at its default but the changes.
    static QByteArray fullFile(const QMap<QString, int> &changes);
    SimProcess fSim;
    // Trace text read so far by the current traced() call. It outlives a single read because a
    // read may end in the middle of a line.
    QByteArray fTrace;
    QTemporaryDir fDir;
    // Sum of the element counts of all the driver's variables, which is the number of lines
    // jsonDump expects.
    int fElementCount = 0;
};

void TstCliScript::initTestCase()
{
    // The serial link and the trace are both needed here: link("serial") relies on the first,
    // traced() on the second.
    QVERIFY(fSim.start({"--port", "0", "--serial", "--trace"}));
    TComDriverOrvia d;
    for (int n = 0; n < d.VarCount(); ++n)
        fElementCount += d.GetVarData(n).ElementCount();
}

QStringList TstCliScript::link(const QString &kind) const
{
    // Each UDP run asks for a free local port of its own, so that runs do not depend on one fixed
    // port. A kind that is neither "udp" nor "serial" ends up as TCP.
    if (kind == QLatin1String("udp"))
        return {"--udp", fSim.udp(), "--local-port", QString::number(freeUdpPort())};
    if (kind == QLatin1String("serial"))
        return {"--serial", fSim.serial()};
    return {"--tcp", fSim.tcp()};
}

// Takes the third field of each trace line that has exactly four fields separated by spaces and
// starts with "rx"; other lines are skipped. When `until` never comes, the messages found so far
// are returned, so the caller has to check for it.
QByteArrayList TstCliScript::traced(const QByteArray &until)
{
    // The trace is flushed as the simulator acts, which may be a little after the client
    // has ended: wait for the message the command must have sent.
    QByteArrayList messages;
    // At most 50 waits of 100 ms, so about 5 seconds before giving up.
    for (int attempt = 0; attempt < 50; ++attempt) {
        fTrace += fSim.process.readAllStandardOutput();
        // The whole of fTrace is parsed again on each attempt, so the list starts empty; otherwise
        // messages seen on an earlier attempt would be listed twice.
        messages.clear();
        for (const QByteArray &line : fTrace.split('\n')) {
            const QByteArrayList fields = line.split(' ');
            if (fields.size() == 4 && fields[0] == "rx")
                messages << fields[2];
        }
        if (until.isEmpty() || messages.contains(until))
            break;
        fSim.process.waitForReadyRead(100);
    }
    // The next call must report only what arrives after this one.
    fTrace.clear();
    return messages;
}

QString TstCliScript::write(const QString &name, const QByteArray &text)
{
    const QString path = fDir.filePath(name);
    QFile f(path);
    // The text is flushed and the file closed when f goes out of scope, before a client is given
    // the path.
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    return path;
}

// Walks the driver's variables and their elements in order and writes one "name=value" line for
// each. With {"LCDBRIGHTNESS", 4} that line becomes "LCDBRIGHTNESS=4" and the others keep the
// dictionary's default. A key has to be spelt exactly as ElementName() gives it, indexes included,
// or it changes nothing.
QByteArray TstCliScript::fullFile(const QMap<QString, int> &changes)
{
    QByteArray text = "Orvia_VERSION_INI_FILE=3\r\n";
    TComDriverOrvia d;
    for (int n = 0; n < d.VarCount(); ++n) {
        const TVariable &v = d.GetVarData(n);
        for (int e = 0; e < v.ElementCount(); ++e) {
            const QString key = ElementName(v, v.IndexesOf(e));
            text += key.toLatin1() + '=' + QByteArray::number(changes.value(key, OrviaDictionary[n].Default)) + "\r\n";
        }
    }
    return text;
}

void TstCliScript::dumpOnlyWhenNeeded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QByteArray>("sent"); // a message the command sends, to wait for
    QTest::addColumn<bool>("dump");       // whether it asks for the full dump ("1#")
    // The device's messages put the indexes first, then the value if there is one, then the
    // variable's letters: reading PE_POS_H[3][2] sends "3,2,pH", and setting PE_POS_H[2][2] to
    // 33100 sends "2,2,33100pH".
    QTest::newRow("get, serial") << "serial" << QStringList{"get", "PE_POS_H[3][2]"} << QByteArray("3,2,pH") << false;
    QTest::newRow("get, tcp") << "tcp" << QStringList{"get", "PE_POS_V[1][1]"} << QByteArray("1,1,pV") << false;
    QTest::newRow("set, udp") << "udp" << QStringList{"set", "PE_POS_H[2][2]", "33100"} << QByteArray("2,2,33100pH")
                              << false;
    QTest::newRow("set, serial") << "serial" << QStringList{"set", "PE_POS_H[2][3]", "33101"}
                                 << QByteArray("2,3,33101pH") << false;
    QTest::newRow("dump") << "tcp" << QStringList{"dump"} << QByteArray("1#") << true;
    QTest::newRow("save-config") << "serial" << QStringList{"save-config", "-"} << QByteArray("1#") << true;
}

void TstCliScript::dumpOnlyWhenNeeded()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, command);
    QFETCH(QByteArray, sent);
    QFETCH(bool, dump);
    // Drops what earlier rows and tests left in the trace, so that a "1#" of theirs is not counted
    // against this command.
    traced("");
    const CliResult r = runCli(link(kind) + command);
    QVERIFY2(r.code == 0, r.err.constData());
    const QByteArrayList messages = traced(sent);
    QVERIFY2(messages.contains(sent), messages.join(' ').constData());
    QCOMPARE(messages.contains("1#"), dump);
}

void TstCliScript::closedOutput_data()
{
    QTest::addColumn<QString>("pipeline"); // CLI is the client with its link
    QTest::addColumn<int>("code");         // the client's own exit status
    QTest::addColumn<QByteArray>("err");
    // The supervision's handshake reports DEV every second, so a monitor always has lines.
    QTest::newRow("monitor into head") << "$CLI monitor | head -1 >/dev/null" << 0 << QByteArray();
    QTest::newRow("json monitor into head") << "$CLI --json monitor | head -1 >/dev/null" << 0 << QByteArray();
    QTest::newRow("dump into head") << "$CLI dump | head -3 >/dev/null" << 0 << QByteArray();
    // Writes to /dev/full fail with "no space left", unlike a closed pipe, so here the client has
    // to report an error.
    QTest::newRow("full disk") << "$CLI get DOLLAR >/dev/full" << 1 << QByteArray("cannot write the output");
}

void TstCliScript::closedOutput()
{
    QFETCH(QString, pipeline);
    QFETCH(int, code);
    QFETCH(QByteArray, err);
    QProcess shell;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The pipelines use $CLI without quotes, so bash splits it at spaces into the program and its
    // options. The program's path must therefore contain no space.
    env.insert("CLI", qEnvironmentVariable("OSTREL_CLI") + QStringLiteral(" --tcp ") + fSim.tcp());
    shell.setProcessEnvironment(env);
    // Without this, bash would return the status of the last command, head. PIPESTATUS[0] is the
    // client's, also in the row that has no pipe.
    shell.start("bash", {"-c", pipeline + QStringLiteral("; exit ${PIPESTATUS[0]}")});
    QVERIFY(shell.waitForStarted());
    if (!shell.waitForFinished(20000)) {
        shell.kill();
        // Waits for the killed shell to end, so that the QProcess is not destroyed while its
        // process still runs.
        shell.waitForFinished();
        QFAIL("the client did not end with its output");
    }
    QCOMPARE(shell.exitCode(), code);
    const QByteArray shown = shell.readAllStandardError();
    // A row with an empty err sets no condition on the error text; it checks only the exit status.
    QVERIFY2(shown.contains(err), shown.constData());
}

void TstCliScript::refusedConnection_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::newRow("get") << QStringList{"get", "DOLLAR"};
    QTest::newRow("dump") << QStringList{"dump"};
    QTest::newRow("monitor") << QStringList{"monitor"};
}

void TstCliScript::refusedConnection()
{
    QFETCH(QStringList, command);
    quint16 port = 0;
    {
        // A port that was free a moment ago and that nothing listens on now.
        QTcpServer probe;
        // Port 0 lets the system choose. The port is released when probe goes out of scope, before
        // the client is started.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    // A client that waited for its --timeout would not finish within the test's wait.
    const CliResult r = runCli(QStringList{"--tcp", QStringLiteral("127.0.0.1:%1").arg(port), "--timeout", "60"} + command,
                               20000);
    QCOMPARE(r.code, 3);
    QVERIFY2(r.err.contains(QByteArray("cannot connect to 127.0.0.1:" + QByteArray::number(port) + ": Connection refused")),
             r.err.constData());
}

void TstCliScript::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("says");
    // Nothing has to listen at this address: a refused connection would end with 3, so the
    // expected 2 shows that the arguments were rejected first.
    const QStringList tcp{"--tcp", "127.0.0.1:1"};
    QTest::newRow("misspelt name") << tcp + QStringList{"get", "PE_POS_X[1][1]"}
                                   << QByteArray("unknown variable 'PE_POS_X[1][1]'; did you mean PE_POS_H or PE_POS_V?");
    QTest::newRow("misspelt name, lower case") << tcp + QStringList{"get", "oformatt[0]"}
                                               << QByteArray("did you mean OFORMAT?");
    // The "(see" right after the name shows that no suggestion was put between them.
    QTest::newRow("nothing near") << tcp + QStringList{"get", "QWERTYUIOP"}
                                  << QByteArray("unknown variable 'QWERTYUIOP' (see");
    QTest::newRow("unknown command") << tcp + QStringList{"frobnicate"} << QByteArray("unknown command 'frobnicate'");
    QTest::newRow("no connection") << QStringList{"get", "DEV"} << QByteArray("no connection given");
    QTest::newRow("unknown option") << tcp + QStringList{"--frob", "dump"} << QByteArray("unknown option --frob");
    QTest::newRow("json with a value") << tcp + QStringList{"--json=1", "dump"} << QByteArray("--json takes no value");
    QTest::newRow("json of a file command") << tcp + QStringList{"--json", "save-config", "x.orvia"}
                                            << QByteArray("--json applies to");
    QTest::newRow("standard input twice") << QStringList{"diff", "-", "-"} << QByteArray("only one of its files");
}

void TstCliScript::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, says);
    const CliResult r = runCli(args);
    QCOMPARE(r.code, 2);
    QVERIFY(r.out.isEmpty());
    // The whole message has to fit on one line, from the program's name to the pointer to --help,
    // with the row's text in between.
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY2(r.err.startsWith("ostrel-cli: "), r.err.constData());
    QVERIFY2(r.err.contains(says), r.err.constData());
    QVERIFY2(r.err.endsWith("(see ostrel-cli --help)\n"), r.err.constData());
}

void TstCliScript::namesInAnyCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("printed");
    // The name is printed in the dictionary's spelling, not as it was typed.
    QTest::newRow("lower case") << "dollar" << QByteArray("DOLLAR=");
    QTest::newRow("mixed case, indexes") << "Pe_Pos_H[0][1]" << QByteArray("PE_POS_H[0][1]=");
}

void TstCliScript::namesInAnyCase()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, printed);
    const CliResult r = runCli(link("tcp") + QStringList{"get", typed});
    QVERIFY2(r.code == 0, r.err.constData());
    QVERIFY2(r.out.startsWith(printed), r.out.constData());
}

void TstCliScript::jsonLines_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    // The two files differ in exactly two elements, so the diff row expects two lines. They are
    // written to fDir, which lasts as long as the test object, so they still exist when the row
    // runs.
    const QString fa = write("json-a.orvia", fullFile({{"OFORMAT[0]", 12}, {"LCDBRIGHTNESS", 4}}));
    const QString fb = write("json-b.orvia", fullFile({{"OFORMAT[0]", 11}, {"LCDBRIGHTNESS", 5}}));
    // The rows that read use elements which no test sets on the shared simulator, so the expected
    // values do not depend on the order of the tests.
    QTest::newRow("get, scalar") << QStringList{"get", "DOLLAR"} << 0
                                 << QByteArray(R"({"name":"DOLLAR","indexes":[],"value":255})" "\n");
    QTest::newRow("get, labels") << QStringList{"--labels", "get", "OFORMAT[2]"} << 0
                                 << QByteArray(R"({"name":"OFORMAT","indexes":[2],"value":6,"label":"HDTV 1080i"})" "\n");
    QTest::newRow("set") << QStringList{"set", "PE_POS_V[3][1]", "32001"} << 0
                         << QByteArray(R"({"name":"PE_POS_V","indexes":[3,1],"value":32001})" "\n");
    // Differences give exit status 1. Even with --labels, an element without named values, such as
    // LCDBRIGHTNESS, gets no label fields.
    QTest::newRow("diff of two files, labels")
        << QStringList{"--labels", "diff", fa, fb} << 1
        << QByteArray(R"({"name":"LCDBRIGHTNESS","indexes":[],"value":4,"other":5})" "\n"
                      R"({"name":"OFORMAT","indexes":[0],"value":12,"label":"1024x768 4/3","other":11,"other_label":"800x600 4/3"})"
                      "\n");
}

void TstCliScript::jsonLines()
{
    QFETCH(QStringList, command);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    // The diff row compares two files and is run without any connection option.
    const bool connected = command.contains("get") || command.contains("set");
    const CliResult r = runCli((connected ? link("tcp") : QStringList()) + QStringList{"--json"} + command);
    QCOMPARE(r.code, code);
    // Compared byte for byte, so the order of the fields, the spacing and the final newline are
    // all part of what scripts may rely on.
    QCOMPARE(r.out, out);
}

void TstCliScript::jsonDump()
{
    const CliResult r = runCli(link("tcp") + QStringList{"--json", "dump"});
    QVERIFY2(r.code == 0, r.err.constData());
    // Without trimmed(), the final newline would give an empty last piece and a count one too
    // high.
    const QByteArrayList lines = r.out.trimmed().split('\n');
    QCOMPARE(lines.size(), fElementCount);
    TComDriverOrvia d;
    for (const QByteArray &line : lines) {
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(line, &error).object();
        // After a parse error the object is empty, so this is checked before its fields are used.
        QVERIFY2(error.error == QJsonParseError::NoError, line.constData());
        const int var = FindVarNumber(o.value("name").toString());
        QVERIFY2(var >= 0, line.constData());
        QCOMPARE(o.value("indexes").toArray().size(), d.GetVarData(var).DimensionCount());
        QVERIFY2(o.value("value").isDouble(), line.constData());
    }
}

void TstCliScript::standardStreams()
{
    // A device of its own: a load's thousands of messages would fill the trace's pipe.
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0"}));
    // Hides the member link() within this test, so that each call leads to the local simulator
    // whatever kind is named.
    const auto link = [&](const QString &) { return QStringList{"--tcp", sim.tcp()}; };
    // save-config - writes the file itself: diffed against the device, nothing differs.
    CliResult r = runCli(link("tcp") + QStringList{"save-config", "-"});
    QVERIFY2(r.code == 0, r.err.constData());
    QVERIFY(r.out.startsWith("Orvia_VERSION_INI_FILE=3\r\n"));
    // Copied now because r is overwritten by the next run.
    QByteArray changed = r.out;
    const QString saved = write("saved.orvia", r.out);
    r = runCli(link("tcp") + QStringList{"diff", saved});
    QVERIFY2(r.code == 0, QByteArray(r.err + r.out).constData());

    const auto withInput = [](const QStringList &args, const QByteArray &input) {
        QProcess p;
        p.start(qEnvironmentVariable("OSTREL_CLI"), args);
        p.write(input);
        // Sends end of file; a client that reads standard input to its end would otherwise keep
        // waiting.
        p.closeWriteChannel();
        CliResult c;
        if (p.waitForFinished(30000)) {
            c.code = p.exitCode();
            c.out = p.readAllStandardOutput();
            c.err = p.readAllStandardError();
        }
        return c;
    };
    // The leading line break ties the match to the start of a line. The search for the end starts
    // at + 2, past that break, so the span replaced is the break, the name and the old value,
    // while the next line break stays.
    const qsizetype at = changed.indexOf("\r\nLCDBRIGHTNESS=");
    QVERIFY(at > 0);
    changed.replace(at, changed.indexOf("\r\n", at + 2) - at, "\r\nLCDBRIGHTNESS=3");

    // diff - B reads the first file from standard input.
    r = withInput({"diff", "-", saved}, changed);
    QCOMPARE(r.code, 1);
    // Standard input is the first file, so its 3 stands left of the arrow and the saved value on
    // the right.
    QVERIFY2(r.out.startsWith("LCDBRIGHTNESS: 3 -> "), r.out.constData());

    // load-config - loads it; a refused one names standard input, never a scratch file.
    r = withInput(link("tcp") + QStringList{"--pace-ms", "0", "load-config", "-"}, changed);
    QVERIFY2(r.code == 0, r.err.constData());
    // Read back over a new connection, which shows that the value reached the device and not just
    // that the client ended well.
    QCOMPARE(runCli(link("tcp") + QStringList{"get", "LCDBRIGHTNESS"}).out, QByteArray("LCDBRIGHTNESS=3\n"));
    r = withInput(link("tcp") + QStringList{"load-config", "-"}, "not a configuration\n");
    QCOMPARE(r.code, 5);
    QVERIFY2(r.err.contains("(standard input)") && !r.err.contains("standard-input.orvia"), r.err.constData());
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstCliScript)
#include "tst_cli_script.moc"
