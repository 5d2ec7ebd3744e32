// ostrel-sim: a stand-in for the video switcher, for trying the console and for tests.

#include "QuitOnSignal.h"
#include "SimPreload.h"
#include "SimServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace {

// An option that was not given leaves `out` alone and still succeeds, so whatever the caller put
// there beforehand is the default. A bad value prints its own message and also leaves `out`
// untouched; the caller only has to exit.
bool readNumber(const QCommandLineParser &parser, const QString &name, qint64 low, qint64 high, qint64 &out)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const qint64 v = parser.value(name).toLongLong(&ok);
    // `ok` has to be tested as well as the range: a failed conversion yields 0, which lies within
    // the range of every numeric option here. Without it `--port abc` would quietly mean port 0,
    // any free port.
    if (!ok || v < low || v > high) {
        std::fprintf(stderr, "ostrel-sim: --%s wants a whole number from %lld to %lld\n", qPrintable(name),
                     static_cast<long long>(low), static_cast<long long>(high));
        return false;
    }
    out = v;
    return true;
}

// Opening a FIFO waits for a writer and reading a device never ends, both before the event
// loop runs, where no signal can end the program; such a file is refused before it is opened.
bool isRegularFile(const QString &path, QString *why)
{
    struct stat st{};
    // stat follows symbolic links, so a link to a regular file passes and a link to a FIFO is
    // refused. A failed call leaves its reason in errno, which is read before anything else can
    // change it.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *why = QStringLiteral("not a regular file");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Trace times count from here, so that pacing can be read off the trace.
    QElapsedTimer sinceStart;
    sinceStart.start();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ostrel-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(OSTREL_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulates an Ostrel300 video switcher on 127.0.0.1 (TCP and UDP, optionally a pseudo-terminal).\n"
        "Prints one line per endpoint (\"tcp 127.0.0.1:N\", \"udp 127.0.0.1:N\", \"serial /dev/pts/K\"),\n"
        "then \"ready\". SIGINT or SIGTERM ends it."));
    parser.addHelpOption();
    parser.addVersionOption();
    // An option with a third string takes a value; the others are plain flags. The defaults quoted
    // in these texts are typed by hand, so they must be changed together with SimServerOptions and
    // the SimDevice constants that really set them.
    parser.addOptions({
        {QStringLiteral("port"), QStringLiteral("TCP and UDP port; 0 picks a free one (default 10500)."), QStringLiteral("N")},
        {QStringLiteral("code"), QStringLiteral("Device code answered to \"?\" (default 74)."), QStringLiteral("C")},
        {QStringLiteral("serial"), QStringLiteral("Also serve a pseudo-terminal.")},
        {QStringLiteral("delay"), QStringLiteral("Answer every message MS milliseconds late."), QStringLiteral("MS")},
        {QStringLiteral("silent-after"), QStringLiteral("Stop answering anything S seconds after start."), QStringLiteral("S")},
        {QStringLiteral("baud"), QStringLiteral("Pace every client's output like a serial line of B baud."), QStringLiteral("B")},
        {QStringLiteral("garbage-every"), QStringLiteral("Send a garbage line after every K lines to a client."), QStringLiteral("K")},
        {QStringLiteral("load"), QStringLiteral("Start with the values of a saved configuration file."), QStringLiteral("FILE")},
        {QStringLiteral("trace"), QStringLiteral("Print every message received, as \"rx <client> <message> <ms since start>\".")},
        {QStringLiteral("take-ms"), QStringLiteral("A take lasts MS milliseconds (default 500)."), QStringLiteral("MS")},
        {QStringLiteral("copy-ms"), QStringLiteral("A copy between presets lasts MS milliseconds (default 300)."), QStringLiteral("MS")},
        {QStringLiteral("op-ms"), QStringLiteral("Storing or erasing a picture, an auto-centering or a settings reset lasts MS milliseconds (default 2000)."), QStringLiteral("MS")},
        {QStringLiteral("moment-ms"), QStringLiteral("A factory reset or a stand-by change keeps the device busy MS milliseconds (default 500)."), QStringLiteral("MS")},
    });
    // parse() only reports, where process() would print and exit by itself. That keeps the
    // program's own prefix and exit code 2 for usage errors, but leaves help and version to be
    // handled here.
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "ostrel-sim: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    // showHelp and showVersion end the process and do not return. Both come before the values are
    // checked, so `--help --port abc` still prints the help.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    // There are no positional arguments, so a stray word is a mistake: in `--serial 5` the flag
    // takes no value and the 5 ends up here.
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "ostrel-sim: unexpected argument %s\n", qPrintable(parser.positionalArguments().first()));
        return 2;
    }

    SimServerOptions options;
    // These are qint64 because readNumber writes through a qint64 reference. Each starts at its
    // default, which stays if the option is absent.
    qint64 port = options.port, code = options.code, delay = 0, baud = 0, garbage = 0;
    // The chain stops at the first bad option, so one message is printed however many values are
    // wrong.
    if (!readNumber(parser, QStringLiteral("port"), 0, 65535, port)
        || !readNumber(parser, QStringLiteral("code"), 0, 65535, code)
        || !readNumber(parser, QStringLiteral("delay"), 0, 3600 * 1000, delay)
        || !readNumber(parser, QStringLiteral("baud"), 0, 100'000'000, baud)
        || !readNumber(parser, QStringLiteral("garbage-every"), 0, 1'000'000'000, garbage))
        return 2;
    qint64 takeMs = SimDevice::DefaultTakeMs, copyMs = SimDevice::DefaultCopyMs;
    qint64 opMs = SimDevice::DefaultOpMs, momentMs = SimDevice::DefaultMomentMs;
    if (!readNumber(parser, QStringLiteral("take-ms"), 0, 3600 * 1000, takeMs)
        || !readNumber(parser, QStringLiteral("copy-ms"), 0, 3600 * 1000, copyMs)
        || !readNumber(parser, QStringLiteral("op-ms"), 0, 3600 * 1000, opMs)
        || !readNumber(parser, QStringLiteral("moment-ms"), 0, 3600 * 1000, momentMs))
        return 2;
    // Below 0 means the option was not given, as 0 is a valid request: the timer then fires once
    // the event loop runs, after the endpoint lines are out. A value of 1.5 becomes lround(1500.0)
    // = 1500 ms.
    double silentAfterS = -1;
    if (parser.isSet(QStringLiteral("silent-after"))) {
        bool ok = false;
        const double s = parser.value(QStringLiteral("silent-after")).toDouble(&ok);
        if (!ok || s < 0) {
            std::fprintf(stderr, "ostrel-sim: --silent-after wants a number of seconds, 0 or more\n");
            return 2;
        }
        silentAfterS = s;
    }
    // The narrowing casts lose nothing because of the ranges checked above: a port is at most
    // 65535, and the largest of the others, 1,000,000,000, fits an int. A wider range there needs
    // another look here.
    options.port = quint16(port);
    options.code = int(code);
    options.serial = parser.isSet(QStringLiteral("serial"));
    options.delayMs = int(delay);
    options.baud = int(baud);
    options.garbageEvery = int(garbage);

    const QuitOnSignal *quit = QuitOnSignal::instance();
    if (!quit) {
        std::perror("ostrel-sim: signal handling");
        return 1;
    }
    // A signal becomes an ordinary quit of the event loop, so exec() returns and the server is
    // destroyed on the way out of main, before `app`, which was declared earlier.
    QObject::connect(quit, &QuitOnSignal::received, &app, &QCoreApplication::quit);

    SimServer server(options);
    // Durations, trace and preloaded values are all set up before start() opens the endpoints, so
    // even the first client meets the device fully configured.
    server.device().setTakeMs(int(takeMs));
    server.device().setCopyMs(int(copyMs));
    server.device().setOpMs(int(opMs));
    server.device().setMomentMs(int(momentMs));
    QString error;
    if (parser.isSet(QStringLiteral("trace"))) {
        // The lambda holds `sinceStart` by reference, which is sound because it is declared before
        // the server and so outlives the device that emits the signal.
        QObject::connect(&server.device(), &SimDevice::messageReceived, &app,
                         [&sinceStart](SimDevice::ClientId client, const SimMessage &m) {
                             std::printf("rx %d %s %lld\n", client, SimMessageText(m).constData(),
                                         static_cast<long long>(sinceStart.elapsed()));
                             // Output to a pipe is buffered in blocks; without the flush a program
                             // following the trace would see messages late.
                             std::fflush(stdout);
                         });
    }
    if (parser.isSet(QStringLiteral("load"))) {
        const QString path = parser.value(QStringLiteral("load"));
        QString why;
        if (!isRegularFile(path, &why)) {
            std::fprintf(stderr, "ostrel-sim: cannot read \"%s\": %s\n", qPrintable(path), qPrintable(why));
            return 2;
        }
        QStringList skipped;
        // Only a false return ends the program. Lines that could not be loaded are listed on
        // stderr and the simulator starts with the rest.
        if (!PreloadConfiguration(server.device(), path, &error, &skipped)) {
            std::fprintf(stderr, "ostrel-sim: %s\n", qPrintable(error));
            return 2;
        }
        for (const QString &line : skipped)
            std::fprintf(stderr, "ostrel-sim: not loaded: %s\n", qPrintable(line));
    }
    // Failing to open an endpoint exits with 1, while bad arguments and an unusable --load file
    // exit with 2, so a script can tell them apart.
    if (!server.start(&error)) {
        std::fprintf(stderr, "ostrel-sim: %s\n", qPrintable(error));
        return 1;
    }
    // The server itself only has a switch; the wall clock is this program's.
    if (silentAfterS >= 0)
        QTimer::singleShot(int(std::lround(silentAfterS * 1000.0)), &server, [&server] { server.setSilent(true); });
    // Whoever started us waits for these lines to learn where to connect.
    for (const QString &line : server.endpointLines())
        std::printf("%s\n", qPrintable(line));
    // The number of endpoint lines depends on --serial, so a reader should read up to this word
    // rather than count lines. The flush below matters when stdout is a pipe: the lines would
    // otherwise sit in the buffer while the event loop runs.
    std::printf("ready\n");
    std::fflush(stdout);

    return app.exec();
}
