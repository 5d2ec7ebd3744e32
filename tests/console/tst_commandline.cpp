// ostrel300's command line and the desktop's view of its windows: --help and --version
// answer and exit without a window or a link, --osc-port is checked as before, titles
// are shown whole and the main window cannot be maximised.

#include "CommandLine.h"
#include "Form_Main.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Checks the command line at two levels: CommandLine::Parse called directly on argument lists,
// then the built console run as a child process to see that it answers and ends. The remaining two
// tests look at the application name and the main window's flags inside the test process. Each
// slot ending in _data fills a table, and Qt Test runs the slot of the same name once per row. The
// parsing tests share no state, but windowTitlesHaveNoSuffix leaves the application name changed
// for whatever runs after it.
class TstCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void parseOffline_data();
    void parseOffline();
    void helpExitsWithoutALink_data();
    void helpExitsWithoutALink();
    void windowTitlesHaveNoSuffix();
    void mainWindowCannotBeMaximised();
};

// Each row gives the arguments without the program name, then the fields expected in the parsed
// request. Only the start of the output is given, so the help text can be reworded after its usage
// line without touching the rows.
void TstCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("run");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outStart");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("oscPort"); // -1: none

    const QString oscError = QStringLiteral("ostrel300: --osc-port takes a UDP port, 1 to 65535\n");
    QTest::newRow("nothing") << QStringList{} << true << 0 << QString() << QString() << -1;
    QTest::newRow("--help") << QStringList{"--help"} << false << 0 << QStringLiteral("Usage: ostrel300 [options]") << QString() << -1;
    QTest::newRow("-h") << QStringList{"-h"} << false << 0 << QStringLiteral("Usage: ostrel300 [options]") << QString() << -1;
    // Help wins over a valid option before it: the request neither runs nor carries port 9000,
    // hence the -1.
    QTest::newRow("--help among others") << QStringList{"--osc-port", "9000", "--help"} << false << 0
                                         << QStringLiteral("Usage: ostrel300 [options]") << QString() << -1;
    // The number here must match the version that parse() hands to Parse.
    QTest::newRow("--version") << QStringList{"--version"} << false << 0 << QStringLiteral("ostrel300 1.2.3\n") << QString() << -1;
    QTest::newRow("--osc-port") << QStringList{"--osc-port", "9000"} << true << 0 << QString() << QString() << 9000;
    // The last value given wins, so 9001 replaces 9000.
    QTest::newRow("--osc-port twice") << QStringList{"--osc-port", "9000", "--osc-port", "9001"} << true << 0 << QString() << QString()
                                      << 9001;
    // 0 and 65536 lie one step outside the two ends of the accepted range. A word and a missing
    // value below are refused with the same message and the same exit code, 2.
    QTest::newRow("--osc-port 0") << QStringList{"--osc-port", "0"} << false << 2 << QString() << oscError << -1;
    QTest::newRow("--osc-port 65536") << QStringList{"--osc-port", "65536"} << false << 2 << QString() << oscError << -1;
    QTest::newRow("--osc-port word") << QStringList{"--osc-port", "udp"} << false << 2 << QString() << oscError << -1;
    QTest::newRow("--osc-port alone") << QStringList{"--osc-port"} << false << 2 << QString() << oscError << -1;
    // Qt's own options go to the application object; none of their letters is -h.
    QTest::newRow("Qt's options") << QStringList{"-platform", "offscreen", "-reverse", "-style", "Fusion"} << true << 0
                                  << QString() << QString() << -1;
}

void TstCommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(bool, run);
    QFETCH(int, exitCode);
    QFETCH(QString, outStart);
    QFETCH(QString, err);
    QFETCH(int, oscPort);
    // Parse expects the program name first, as in argv, so it is put before the row's arguments.
    // The fixed version keeps the result independent of the one the program is built with.
    const CommandLine::Request r = CommandLine::Parse(QStringList{"ostrel300"} + args, QStringLiteral("1.2.3"));
    QCOMPARE(r.run, run);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.out.startsWith(outStart), qPrintable(r.out));
    // Only the help rows have an outStart beginning with "Usage", so the option list is looked for
    // in those alone. A new option that must appear in the help belongs in this list.
    if (outStart.startsWith(QLatin1String("Usage")))
        for (const char *option : {"--help", "--version", "--osc-port <P>", "--offline [FILE]", "--model <CODE>"})
            QVERIFY2(r.out.contains(QLatin1String(option)), option);
    QCOMPARE(r.err, err);
    // -1 can stand for "no port" because a real one is at least 1. The port is converted to int so
    // that both branches compare with the int column.
    QCOMPARE(r.oscPort ? int(*r.oscPort) : -1, oscPort);
}

// Rows without --model expect 74, the default. In the rows that are refused, only args and run
// matter, since parseOffline() returns before it compares the other columns.
void TstCommandLine::parseOffline_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("run");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("oscPort"); // -1: none

    QTest::newRow("new show") << QStringList{"--offline"} << true << true << QString() << 74 << -1;
    QTest::newRow("show file") << QStringList{"--offline", "show.orvia"} << true << true << "show.orvia" << 74 << -1;
    QTest::newRow("show file with =") << QStringList{"--offline=show.orvia"} << true << true << "show.orvia" << 74 << -1;
    QTest::newRow("model of a new show") << QStringList{"--offline", "--model", "75"} << true << true << QString() << 75 << -1;
    // The arguments arrive already split, so a file name with a space is one entry and needs no
    // quoting.
    QTest::newRow("file, model, options around")
        << QStringList{"-platform", "offscreen", "--offline", "a b.orvia", "--model", "75", "--osc-port", "9000"} << true
        << true << "a b.orvia" << 75 << 9000;
    // The file after --offline is optional: an argument that is itself an option must not be
    // swallowed as the file. Here the file stays empty and port 9000 is still read.
    QTest::newRow("an option is no file") << QStringList{"--offline", "--osc-port", "9000"} << true << true << QString() << 74
                                          << 9000;
    QTest::newRow("--model without --offline") << QStringList{"--model", "75"} << false << false << QString() << 74 << -1;
    QTest::newRow("--model 76") << QStringList{"--offline", "--model", "76"} << false << false << QString() << 74 << -1;
    QTest::newRow("--model alone") << QStringList{"--offline", "--model"} << false << false << QString() << 74 << -1;
}

void TstCommandLine::parseOffline()
{
    QFETCH(QStringList, args);
    QFETCH(bool, run);
    QFETCH(bool, offline);
    QFETCH(QString, file);
    QFETCH(int, model);
    QFETCH(int, oscPort);
    const CommandLine::Request r = CommandLine::Parse(QStringList{"ostrel300"} + args, QStringLiteral("1.2.3"));
    QCOMPARE(r.run, run);
    // The three refused rows share one message, whether --offline is missing, the code is unknown
    // or the code is left out.
    if (!run) {
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err, QStringLiteral("ostrel300: --model takes 74 (Ostrel300) or 75 (Ostrel200), with --offline\n"));
        return;
    }
    QCOMPARE(r.offline, offline);
    QCOMPARE(r.offlineFile, file);
    QCOMPARE(r.offlineModel, model);
    QCOMPARE(r.oscPort ? int(*r.oscPort) : -1, oscPort);
}

// Only arguments that make the program exit belong here; a row that starts the console would run
// into the time limit of the test.
void TstCommandLine::helpExitsWithoutALink_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("--help") << QStringList{"--help"} << 0;
    QTest::newRow("-h") << QStringList{"-h"} << 0;
    QTest::newRow("--version") << QStringList{"--version"} << 0;
    QTest::newRow("bad --osc-port") << QStringList{"--osc-port", "0"} << 2;
}

void TstCommandLine::helpExitsWithoutALink()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    // A settings folder of the test's own: a console that started would write its file there.
    QTemporaryDir config;
    QProcess console;
    // The child gets a copy of the whole environment with two entries replaced, so it keeps the
    // other variables it may need to start.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    console.setProcessEnvironment(env);
    console.start(QStringLiteral(OSTREL_CONSOLE), args);
    const bool ended = console.waitForFinished(5000);
    // The child is ended before the check below, because a failing QVERIFY2 leaves the function at
    // once.
    if (!ended) {
        console.kill();
        console.waitForFinished();
    }
    QVERIFY2(ended, "the console started instead of answering");
    // A crash also counts as finished, and the exit code means something only after a normal exit.
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    QCOMPARE(console.exitCode(), exitCode);
    QVERIFY(!console.readAllStandardOutput().isEmpty() || !console.readAllStandardError().isEmpty());
    // Hidden entries are listed too, so a dot file written by the console would also fail the
    // test.
    QCOMPARE(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TstCommandLine::windowTitlesHaveNoSuffix()
{
    CommandLine::SetApplicationIdentity(QStringLiteral("org.example.test"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Ostrel300"));
    // The display name follows the application name only while none is set of its own:
    // one set would be appended to every title ("Ostrel300 - Mixer — Ostrel300").
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    // Had SetApplicationIdentity set a display name, that name would come back here instead of
    // "probe".
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
}

void TstCommandLine::mainWindowCannotBeMaximised()
{
    TForm_Main w;
    const Qt::WindowFlags f = w.windowFlags();
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    // With CustomizeWindowHint Qt drops its default title bar hints, so the title, minimise and
    // close hints have to be set one by one. They are checked below for that reason.
    QVERIFY(f & Qt::CustomizeWindowHint);
    QVERIFY(f & Qt::WindowMinimizeButtonHint);
    QVERIFY(f & Qt::WindowCloseButtonHint);
    QVERIFY(f & Qt::WindowTitleHint);
}

QTEST_MAIN(TstCommandLine)
#include "tst_commandline.moc"
