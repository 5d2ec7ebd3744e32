// bench_climonitor: `ostrel-cli monitor`'s memory while a device floods it faster than its
// output is read. Its reading follows its output, so the backlog stays in the device's
// and the kernel's hands: target, at most 8 MiB above what it took at the start.
//   bench_climonitor [path to ostrel-cli]

#include "cli/MonitorFlood.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString cli = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(OSTREL_CLI_DEFAULT);
    struct Case
    {
        const char *name;
        int unreadMs, chunk, lines;
    };
    const Case cases[] = {{"unread 1.5 s, then read whole", 1500, 65536, 100000},
                          {"read 2000 bytes at a time", 0, 2000, 150000}};
    std::printf("%-34s %12s %12s %10s\n", "monitor output", "start KiB", "peak KiB", "lines");
    for (const Case &c : cases) {
        MonitorFlood f;
        if (!f.start(cli)) {
            std::fprintf(stderr, "bench_climonitor: %s did not start\n", qPrintable(cli));
            return 1;
        }
        f.run(c.unreadMs, c.chunk, c.lines);
        std::printf("%-34s %12lld %12lld %10d%s\n", c.name, static_cast<long long>(f.startKiB),
                    static_cast<long long>(f.peakKiB), f.seen, f.wrongLine.isEmpty() ? "" : "  (a line out of order)");
    }
    std::printf("target: peak at most start + 8192 KiB\n");
    return 0;
}
