// ostrel-cli diff: two configuration files, and a file against a device (the real ostrel-sim).

#include "ComDriverOrvia.h"
#include "ShowGroups.h"
#include "SimProtocol.h"
#include "common/SimProcess.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// Runs ostrel-cli through runCli() and checks the exit code, output and error text of its diff
// command, and of the --only option that diff shares with load-config. Inputs are mostly files
// that write() builds from the driver's dictionary in one temporary folder, so a case names just
// the elements that depart from their defaults. Each _data() function prepares files and rows, and
// QtTest runs the function of the same name once per row. The codes expected are 0 for no
// difference, 1 for differences, 2 for wrong arguments, 3 for no device and 5 for a refused file.
// The simulator cases carry device state from one command to the next, so their steps must keep
// their order.
class TstCliDiff : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void files_data();
    void files();
    void refused_data();
    void refused();
    void labels();
    void usage_data();
    void usage();
    void refusedFileIsCheckedBeforeConnecting();
    void noDevice();
    void againstTheSimulator();
    void onlyUsage_data();
    void onlyUsage();
    void loadOnlyAudio();

private:
    // A file with every element of the dictionary at its default, `changes` applied
    // ("NAME[i]" -> value), lines joined with `eol`.
    QString write(const QString &name, const QMap<QString, QString> &changes = {}, const QByteArray &eol = "\r\n",
                  bool lowerShuffled = false);
    // One folder serves the whole run and is removed with its files when the test object goes.
    // Names are shared between the test functions: writing a name again replaces the earlier file.
    QTemporaryDir fDir;
};

void TstCliDiff::initTestCase()
{
    // A failure here keeps QtTest from running the other functions, which would have nowhere to
    // put their files.
    QVERIFY(fDir.isValid());
}

QString TstCliDiff::write(const QString &name, const QMap<QString, QString> &changes, const QByteArray &eol,
                          bool lowerShuffled)
{
    QByteArrayList lines{"Orvia_VERSION_INI_FILE=3"};
    // The driver is never opened; it only supplies the variables, their element counts and their
    // indexes.
    TComDriverOrvia d;
    for (int n = 0; n < d.VarCount(); ++n) {
        const TVariable &v = d.GetVarData(n);
        for (int e = 0; e < v.ElementCount(); ++e) {
            const QString key = ElementName(v, v.IndexesOf(e));
            // changes is only looked up by the keys the dictionary yields, so a misspelt name in a
            // row is ignored without notice and the file keeps its default there.
            const QString value = changes.value(key, QString::number(OrviaDictionary[n].Default));
            lines << (lowerShuffled ? key.toLower() : key).toLatin1() + '=' + value.toLatin1();
        }
    }
    // The fixed seed gives the same order on each run. The version line is shuffled with the
    // others and can land anywhere, but it keeps its mixed case, since only the element keys are
    // put in lower case.
    if (lowerShuffled) {
        QRandomGenerator rng(16);
        std::shuffle(lines.begin(), lines.end(), rng);
    }
    const QString path = fDir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    // The last line gets an end of line too, so that a line appended later starts on its own. The
    // file is flushed and closed when f goes out of scope, before a caller can hand the path to
    // the program.
    f.write(lines.join(eol) + eol);
    return path;
}

void TstCliDiff::files_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("only");
    // The common first file of most rows. With it on the left, the number before the arrow is the
    // default and the one after it is the row's change.
    const QString base = write("base.orvia");
    QTest::newRow("two equal files") << base << write("equal.orvia") << 0 << QByteArray() << QString();
    QTest::newRow("one preset element") << base << write("pe.orvia", {{"PE_POS_H[3][2]", "14"}}) << 1
                                        << QByteArray("PE_POS_H[3][2]: 32768 -> 14\n") << QString();
    // The third audio output is left alone by a load, so it is not compared either; nor
    // are the device and firmware versions.
    QTest::newRow("not loaded, not compared")
        << base << write("mute.orvia", {{"AUDIO_MUTE[2]", "1"}, {"DEV", "80"}, {"VERV", "43"}, {"VERK[3]", "2"}})
        << 0 << QByteArray() << QString();
    QTest::newRow("lower-case, shuffled, LF") << base << write("mixed.orvia", {}, "\n", true) << 0 << QByteArray() << QString();
    // In the order of the first file's lines (which a save writes in its layout order).
    QTest::newRow("file order") << base
                                << write("two.orvia", {{"QUIET", "1"}, {"PE_POS_V[0][0]", "7"}, {"PE_ALPHA[0][0]", "5"}})
                                << 1 << QByteArray("QUIET: 0 -> 1\nPE_POS_V[0][0]: 32768 -> 7\nPE_ALPHA[0][0]: 255 -> 5\n") << QString();
    const QString changed = write("changed.orvia", {{"QUIET", "1"}, {"PE_POS_V[0][0]", "7"}});
    const QString mixedChanged = write("mixed-changed.orvia", {{"QUIET", "1"}, {"PE_POS_V[0][0]", "7"}}, "\n", true);
    {
        QFile f(mixedChanged);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The newline put in front lets a key on the very first line be found by the same "\nkey="
        // search as the rest, and that search cannot hit the tail of a longer key.
        const QByteArray text = "\n" + f.readAll();
        const QByteArray quiet("QUIET: 1 -> 0\n"), pos("PE_POS_V[0][0]: 7 -> 32768\n");
        // The expected text is worked out from where the shuffle really put the two keys, so the
        // row holds for whatever order comes out. The changed file is on the left here, hence 1 ->
        // 0, and the names print in the dictionary's spelling although the file has them in lower
        // case.
        QTest::newRow("a shuffled first file gives its own order")
            << mixedChanged << base << 1
            << (text.indexOf("\nquiet=") < text.indexOf("\npe_pos_v[0][0]=") ? quiet + pos : pos + quiet) << QString();
    }
    // A key given twice: the first line counts, as for a load.
    {
        QFile f(changed);
        QVERIFY(f.open(QIODevice::Append));
        // The file now holds QUIET=1 and, at its end, QUIET=0. If the last line counted, QUIET
        // would equal the base and the row that uses this file would lose its first output line.
        f.write("QUIET=0\r\n");
    }
    // Only the groups asked for are compared.
    const QString twoAreas = write("two-areas.orvia", {{"QUIET", "1"}, {"AUDIO_LEVEL[2]", "7"}, {"PE_POS_V[4][1]", "9"}});
    // twoAreas differs from the base in three elements, but the audio group holds only one of
    // them.
    QTest::newRow("--only audio") << base << twoAreas << 1 << QByteArray("AUDIO_LEVEL[2]: 45 -> 7\n") << "audio";
    // The groups come as one comma-separated list. AUDIO_LEVEL[2] differs as well but lies in
    // neither group, so it must not be printed.
    QTest::newRow("--only two groups") << base << twoAreas << 1
                                       << QByteArray("QUIET: 0 -> 1\nPE_POS_V[4][1]: 32768 -> 9\n") << "Memory2,control";
    // The exit code follows the groups compared and not the whole files: the two differ, yet the
    // result is 0.
    QTest::newRow("--only a group that does not differ") << base << twoAreas << 0 << QByteArray() << "outputs";
    QTest::newRow("first line of a key") << base << changed << 1
                                         << QByteArray("QUIET: 0 -> 1\nPE_POS_V[0][0]: 32768 -> 7\n") << QString();
}

void TstCliDiff::files()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QString, only);
    // Global options go before the command word. An empty only stands for leaving the option out.
    const CliResult r = runCli((only.isEmpty() ? QStringList() : QStringList{"--only", only}) + QStringList{"diff", a, b});
    // Checked first, so that a failing run shows the program's own message and not just a mismatch
    // in the output.
    QVERIFY2(r.err.isEmpty(), r.err.constData());
    QCOMPARE(r.out, out);
    QCOMPARE(r.code, code);
}

void TstCliDiff::refused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("named");
    const QByteArray full = [&] {
        QFile f(write("full.orvia"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Guards the rows below: had the file not been read, the edits would work on an empty array
    // and the refusals would prove nothing about the changed lines.
    QVERIFY(full.size() > 10000);
    QByteArray otherVersion = full;
    otherVersion.replace("Orvia_VERSION_INI_FILE=3", "Orvia_VERSION_INI_FILE=2");
    QTest::newRow("another version") << otherVersion << QByteArray("Orvia_VERSION_INI_FILE");
    // Cut in the middle of the preset elements (written in variable-number order): the
    // first element the load's order needs and the file lacks is named.
    const qsizetype cut = full.indexOf("PE_POS_H[4][0]=");
    // cut is the position of the key's first character, so the kept text ends with a complete
    // line, and it is the missing key that is refused, not a broken line.
    QTest::newRow("truncated") << full.left(cut) << QByteArray("the key PE_POS_V[0][0] is missing");
    QByteArray binary(4096, '\0');
    // Makes a repeatable byte pattern. The factor is odd, so each run of 256 bytes holds every
    // byte value once: 0, 239, 222 and so on, control characters and bytes above 127 included.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) & 0xff);
    QTest::newRow("binary") << binary << QByteArray("Orvia_VERSION_INI_FILE");
    QByteArray badValue = full;
    badValue.replace("LOCK=0", "LOCK=x");
    QTest::newRow("not a number") << badValue << QByteArray("LOCK");
    QByteArray tooBig = full;
    // 65536 is one more than 16 bits hold; cut down to 16 bits it would turn into 0 and pass as a
    // valid value.
    tooBig.replace("PE_ALPHA[2][1]=255", "PE_ALPHA[2][1]=65536");
    QTest::newRow("above 65535") << tooBig << QByteArray("PE_ALPHA[2][1]");
}

void TstCliDiff::refused()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, named);
    const QString good = write("good.orvia");
    const QString bad = fDir.filePath("refused.orvia");
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    // f stays in scope during the runs below, so it must be closed by hand for the program to see
    // the content.
    f.close();
    // Either side: the refused one is named.
    for (const QStringList &args : {QStringList{"diff", bad, good}, QStringList{"diff", good, bad}}) {
        const CliResult r = runCli(args);
        QCOMPARE(r.code, 5);
        // Nothing may be printed even when the good file comes first: both files have to be
        // accepted before any difference is written.
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains("refused.orvia") && r.err.contains(named), r.err.constData());
    }
    const CliResult missing = runCli({"diff", good, fDir.filePath("missing.orvia")});
    QCOMPARE(missing.code, 5);
    QVERIFY2(missing.err.contains("missing.orvia"), missing.err.constData());
}

void TstCliDiff::labels()
{
    const QString a = write("label-a.orvia", {{"OFORMAT[0]", "12"}, {"PE_POS_H[0][0]", "3"}});
    const QString b = write("label-b.orvia");
    const CliResult r = runCli({"--labels", "diff", a, b});
    QCOMPARE(r.code, 1);
    // Trimming drops the final newline, which would otherwise give a third, empty entry. The size
    // check comes next because the lines are then read by index.
    const QByteArrayList lines = r.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    // A value with a list shows its text; one without, bare.
    QVERIFY2(lines[0] == "PE_POS_H[0][0]: 3 -> 32768", r.out.constData());
    // The text for 12 is fixed here, while for 0 it is enough that some text is shown.
    QVERIFY2(QRegularExpression(R"(^OFORMAT\[0\]: 12 \(1024x768 4/3\) -> 0 \(.+\)$)")
                 .match(QString::fromLatin1(lines[1]))
                 .hasMatch(),
             r.out.constData());
}

void TstCliDiff::usage_data()
{
    QTest::addColumn<QStringList>("args");
    const QString a = write("usage.orvia");
    QTest::newRow("one file, no connection") << QStringList{"diff", a};
    QTest::newRow("three files") << QStringList{"diff", a, a, a};
    // A wrong number of files is a usage error, code 2, even with a connection given; code 3 would
    // mean that a connection was tried first.
    QTest::newRow("two files and a connection") << QStringList{"--tcp", "127.0.0.1:1", "diff", a, a};
    QTest::newRow("no file, a connection") << QStringList{"--tcp", "127.0.0.1:1", "diff"};
}

void TstCliDiff::usage()
{
    QFETCH(QStringList, args);
    const CliResult r = runCli(args);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains("'diff' takes two files, or one file and a connection"), r.err.constData());
}

void TstCliDiff::refusedFileIsCheckedBeforeConnecting()
{
    // Nothing listens there: a refused file is said at once, not after a wait for a device.
    const QString bad = fDir.filePath("v2.orvia");
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Orvia_VERSION_INI_FILE=2\r\n");
    f.close();
    const CliResult r = runCli({"--tcp", "127.0.0.1:1", "--timeout", "30", "diff", bad}, 20000);
    // The same address gives code 3 in noDevice(), where the file is acceptable, so 5 shows that
    // the file was judged first.
    QCOMPARE(r.code, 5);
    QVERIFY2(r.err.contains("v2.orvia"), r.err.constData());
}

void TstCliDiff::noDevice()
{
    const CliResult r = runCli({"--tcp", "127.0.0.1:1", "--timeout", "1", "diff", write("nodevice.orvia")});
    QCOMPARE(r.code, 3);
    QVERIFY(r.out.isEmpty());
}

void TstCliDiff::againstTheSimulator()
{
    // A file saved from one device, started into another.
    SimProcess source;
    QVERIFY(source.start({"--port", "0"}));
    const QString a = fDir.filePath("A.orvia");
    CliResult r = runCli({"--tcp", source.tcp(), "save-config", a});
    QVERIFY2(r.code == 0, r.err.constData());
    source.stop();

    SimProcess sim;
    // The second simulator starts from the saved file, so an empty diff needs each compared value
    // to survive the save, the load and the dump.
    QVERIFY(sim.start({"--port", "0", "--load", a}));
    r = runCli({"--tcp", sim.tcp(), "diff", a});
    QVERIFY2(r.code == 0, r.err.constData());
    QCOMPARE(r.out, QByteArray());

    r = runCli({"--tcp", sim.tcp(), "set", "PE_POS_H[3][2]", "33001"});
    QVERIFY2(r.code == 0, r.err.constData());
    r = runCli({"--tcp", sim.tcp(), "diff", a});
    QCOMPARE(r.code, 1);
    // The file is the left side and the device the right one, so the value just set stands after
    // the arrow. The value before it is whatever the first simulator saved.
    QVERIFY2(QRegularExpression(R"(^PE_POS_H\[3\]\[2\]: \d+ -> 33001\n$)").match(QString::fromLatin1(r.out)).hasMatch(),
             r.out.constData());

    // The device's own elements a load leaves alone do not count.
    r = runCli({"--tcp", sim.tcp(), "set", "AUDIO_MUTE[2]", "1"});
    QVERIFY2(r.code == 0, r.err.constData());
    r = runCli({"--tcp", sim.tcp(), "diff", a});
    QCOMPARE(r.code, 1);
    // PE_POS_H[3][2] was not set back, so its line remains and the code is still 1; a second line
    // could only come from AUDIO_MUTE[2].
    QCOMPARE(r.out.count('\n'), 1);
}

void TstCliDiff::onlyUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    const QString a = write("only-usage.orvia");
    // Said before any connection is tried: nothing listens on port 1.
    QTest::newRow("unknown group") << QStringList{"--tcp", "127.0.0.1:1", "--only", "audio,sound", "load-config", a}
                                   << QByteArray("unknown group 'sound'");
    QTest::newRow("unknown group, diff") << QStringList{"--only", "memory9", "diff", a, a}
                                         << QByteArray("unknown group 'memory9'");
    QTest::newRow("no group") << QStringList{"--only", "", "diff", a, a} << QByteArray("unknown group ''");
    QTest::newRow("another command") << QStringList{"--tcp", "127.0.0.1:1", "--only", "audio", "save-config", a}
                                     << QByteArray("--only applies to load-config and diff");
}

void TstCliDiff::onlyUsage()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const CliResult r = runCli(args, 20000);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(message), r.err.constData());
    // The row about another command has a message without a list of groups, so it skips this
    // check.
    if (message.startsWith("unknown group")) {
        // The known groups are named, so the operator can correct the list.
        for (const QString &key : ShowGroups::Keys())
            QVERIFY2(r.err.contains(key.toLatin1()), r.err.constData());
    }
    // The help names every group too.
    const CliResult help = runCli({"--help"});
    // Only the first six characters of a key are sought, so keys that are alike that far are
    // covered by one mention in the help.
    for (const QString &key : ShowGroups::Keys())
        QVERIFY2(help.out.contains(key.left(6).toLatin1()), qPrintable(key));
}

void TstCliDiff::loadOnlyAudio()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--trace"}));
    const QString fresh = fDir.filePath("fresh.orvia");
    CliResult r = runCli({"--tcp", sim.tcp(), "save-config", fresh});
    QVERIFY2(r.code == 0, r.err.constData());
    QFile f(fresh);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    // The show differs from the device in audio and elsewhere.
    for (const auto &[from, to] : {std::pair{"\nAUDIO_LEVEL[3]=45", "\nAUDIO_LEVEL[3]=9"},
                                   std::pair{"\nAUDIO_MUTE[0]=0", "\nAUDIO_MUTE[0]=1"},
                                   std::pair{"\nQUIET=0", "\nQUIET=1"},
                                   std::pair{"\nPE_POS_H[4][3]=32768", "\nPE_POS_H[4][3]=32900"}}) {
        // Without this check a changed default would make the replace do nothing, and the test
        // would fail much later for no visible reason.
        QVERIFY2(text.contains(from), from);
        text.replace(from, to);
    }
    const QString show = fDir.filePath("show-audio.orvia");
    QFile out(show);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();
    // What the device read so far is the save's: only what the load sends counts.
    while (sim.process.waitForReadyRead(300))
        sim.process.readAllStandardOutput();
    // waitForReadyRead() answers for new data only, so bytes already buffered when it timed out
    // are taken here.
    sim.process.readAllStandardOutput();

    r = runCli({"--tcp", sim.tcp(), "--pace-ms", "1", "--only", "audio", "load-config", show});
    QVERIFY2(r.code == 0, r.err.constData());
    r = runCli({"--tcp", sim.tcp(), "diff", show});
    QCOMPARE(r.code, 1);
    // The two audio changes are missing because the load sent them; the two others still differ,
    // the file's value first.
    QCOMPARE(r.out, QByteArray("QUIET: 1 -> 0\nPE_POS_H[4][3]: 32900 -> 32768\n"));

    // The trace: every set the load made is of an audio element (besides the request for
    // the dump, and the capture mode a load always resets first).
    QByteArray trace;
    // Reads before it waits, since output may already be buffered and no further data need follow.
    // The trace counts as complete after 300 ms of quiet.
    do
        trace += sim.process.readAllStandardOutput();
    while (sim.process.waitForReadyRead(300));
    const QByteArrayList lines = trace.split('\n');
    // Counts the checked sets, because the loop would also pass if no trace line matched the
    // expected form.
    int sets = 0;
    for (const QByteArray &line : lines) {
        const QByteArrayList fields = line.split(' ');
        if (fields.size() != 4 || fields[0] != "rx")
            continue;
        // A new splitter for each line, so that an incomplete message cannot run into the next
        // one.
        SimMessageSplitter splitter;
        splitter.append(fields[2]);
        SimMessage m;
        QVERIFY2(splitter.next(m), line.constData());
        if (!m.isSet || m.varNumber == Var::PMODE || m.varNumber == Var::DIESE)
            continue;
        ++sets;
        const ConfigTotal::TConfigElement e{m.varNumber, m.indexes};
        QVERIFY2(ShowGroups::KeyOf(e) == QLatin1String("audio"), line.constData());
    }
    QVERIFY(sets > 50); // the whole audio group went out, not only what differs
}

QTEST_GUILESS_MAIN(TstCliDiff)
#include "tst_cli_diff.moc"
