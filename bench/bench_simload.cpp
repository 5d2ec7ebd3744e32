// ostrel-sim under hostile load: one client's dump, alone and while a second client floods
// queries and never reads and a third streams NUL bytes; how long the flooder takes to be
// held, how fast the noise flows, and the simulator's memory. Figures only.
//
// Targets: a dump under that load within 5 s (it takes milliseconds alone), the noise taken
// at more than 1 MiB/s (the dump really competed with it), under 64 MiB resident.

#include "BenchCommon.h"
#include "common/RawClients.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>

#include <cstdio>

#ifndef OSTREL_SIM_DEFAULT
#define OSTREL_SIM_DEFAULT ""
#endif

namespace {

// A whole dump over `client`, in milliseconds; -1 if it did not come whole within 10 s.
double timedDump(QTcpSocket &client, int expectedLines)
{
    QElapsedTimer timer;
    timer.start();
    client.write("1#");
    QByteArray received;
    const QDeadlineTimer deadline(10000);
    while (!received.endsWith("#0\r\n") && !deadline.hasExpired()) {
        if (client.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            received += client.readAll();
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return received.count('\n') == expectedLines ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString env = qEnvironmentVariable("OSTREL_SIM");
    const QString program = env.isEmpty() ? QStringLiteral(OSTREL_SIM_DEFAULT) : env;
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(program, {QStringLiteral("--port"), QStringLiteral("0")});
    quint16 port = 0;
    if (sim.waitForStarted(10000)) {
        for (;;) {
            if (!sim.canReadLine() && !sim.waitForReadyRead(10000))
                break;
            const QByteArray line = sim.readLine().trimmed();
            if (line.startsWith("tcp 127.0.0.1:"))
                port = quint16(line.mid(14).toUInt());
            if (line == "ready")
                break;
        }
    }
    if (port == 0) {
        std::printf("bench_simload: could not start %s\n", qPrintable(program));
        return 0;
    }

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    client.waitForConnected(5000);
    constexpr int DumpLines = 4588;
    std::vector<double> quiet;
    for (int round = 0; round < 5; ++round)
        quiet.push_back(timedDump(client, DumpLines));
    const qint64 quietKiB = residentKiB(sim.processId());

    const int flooderFd = connectTo(port, true);
    const int noiseFd = connectTo(port, false);
    if (flooderFd < 0 || noiseFd < 0) {
        std::printf("bench_simload: could not connect the loading clients\n");
        return 0;
    }
    std::vector<double> loaded;
    qint64 heldAfterMs = 0, floodKiB = 0, noisePerSecond = 0, loadedKiB = 0;
    {
        Sender flooder(flooderFd, QByteArray(64 * 1024, '?'));
        Sender noise(noiseFd, QByteArray(64 * 1024, '\0'));
        heldAfterMs = floodUntilHeld(flooder, [](int ms) { QThread::msleep(ms); });
        for (int round = 0; round < 5; ++round)
            loaded.push_back(timedDump(client, DumpLines));
        loadedKiB = residentKiB(sim.processId());
        const qint64 noiseBefore = noise.sent();
        QThread::msleep(200);
        noisePerSecond = (noise.sent() - noiseBefore) * 5;
        floodKiB = flooder.sent() / 1024;
    }

    std::printf("ostrel-sim under load (a dump of %d lines; -1: not whole within 10 s)\n", DumpLines);
    print("dump, alone", quiet, "a few ms");
    print("dump, flooded and under noise", loaded, "< 5000 ms");
    std::printf("%-44s %lld ms (%lld KiB taken)\n", "flooder held after", static_cast<long long>(heldAfterMs),
                static_cast<long long>(floodKiB));
    std::printf("%-44s %lld MiB/s   (target > 1 MiB/s)\n", "noise taken", static_cast<long long>(noisePerSecond >> 20));
    std::printf("%-44s %lld KiB alone, %lld KiB loaded   (target < 65536 KiB)\n", "simulator resident",
                static_cast<long long>(quietKiB), static_cast<long long>(loadedKiB));
    sim.terminate();
    sim.waitForFinished(10000);
    return 0;
}
