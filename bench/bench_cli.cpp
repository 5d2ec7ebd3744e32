// bench_cli: one `ostrel-cli get` and one `set` over the simulator's pseudo-terminal at
// 9600 baud, the program started and ended each time, as a script runs it. They need only
// the handshake and their own messages (a full dump at that rate takes about 47 s).
// Target: well under a second each.
//
//   build/bench/bench_cli [RUNS]
// The programs are found through OSTREL_SIM and OSTREL_CLI, else those of this build tree.

#include "BenchCommon.h"

#include <QProcess>

#include <cstdio>

#ifndef OSTREL_SIM_DEFAULT
#define OSTREL_SIM_DEFAULT ""
#endif
#ifndef OSTREL_CLI_DEFAULT
#define OSTREL_CLI_DEFAULT ""
#endif

namespace {
QString program(const char *variable, const char *fallback)
{
    const QString told = qEnvironmentVariable(variable);
    return told.isEmpty() ? QString::fromUtf8(fallback) : told;
}

// Milliseconds from start to end of one client run, or a negative number if it failed.
double timedRun(const QString &cli, const QStringList &args)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(cli, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "bench_cli: %s failed: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                     p.readAllStandardError().constData());
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 10;
    const QString cli = program("OSTREL_CLI", OSTREL_CLI_DEFAULT);

    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(program("OSTREL_SIM", OSTREL_SIM_DEFAULT),
              {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--serial"), QStringLiteral("--baud"),
               QStringLiteral("9600")});
    QString serial;
    while (sim.waitForReadyRead(10000)) {
        bool ready = false;
        while (sim.canReadLine()) {
            const QByteArray line = sim.readLine().trimmed();
            if (line.startsWith("serial "))
                serial = QString::fromLatin1(line.mid(7));
            ready = ready || line == "ready";
        }
        if (ready)
            break;
    }
    if (serial.isEmpty()) {
        std::fprintf(stderr, "bench_cli: the simulator gave no pseudo-terminal\n");
        return 1;
    }

    std::vector<double> get, set;
    for (int i = 0; i < runs; ++i) {
        const double g = timedRun(cli, {QStringLiteral("--serial"), serial, QStringLiteral("get"),
                                        QStringLiteral("PE_POS_H[3][2]")});
        const double s = timedRun(cli, {QStringLiteral("--serial"), serial, QStringLiteral("set"),
                                        QStringLiteral("PE_POS_H[3][2]"), QString::number(32000 + i)});
        if (g < 0 || s < 0)
            return 1;
        get.push_back(g);
        set.push_back(s);
    }
    print("ostrel-cli get over 9600 baud (whole run)", get, "well under 1 s");
    print("ostrel-cli set over 9600 baud (whole run)", set, "well under 1 s");
    sim.terminate();
    sim.waitForFinished(5000);
    return 0;
}
