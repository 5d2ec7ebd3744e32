// bench_serialdump: what a whole dump over a 9600-baud serial line costs the console.
// ostrel-sim serves its device on a pseudo-terminal and paces its output as such a line
// does (pieces of about 20 ms of line time); the console, every window built and shown,
// connects to it and takes the dump to its end. Printed: the console's processor time over
// the dump as a share of the dump's wire time (target ≤ 0.3 %), beside the same share for the
// loaded console left idle for a few seconds, which is what no dump can go below.
// Printed, never asserted. Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
//
//   build/bench/bench_serialdump [RUNS]     (about 50 s a run)

#include "BenchCommon.h"

#include "ComDriverOrvia.h"
#include "ContypeCfg.h"
#include "Form_Main.h"
#include "common/SimProcess.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>

#include <ctime>

#ifndef OSTREL_SIM_DEFAULT
#define OSTREL_SIM_DEFAULT ""
#endif

namespace {
constexpr int Baud = 9600;

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

bool writeSerialSettings(const QString &path, const QString &port)
{
    TComDriverOrvia driver; // never opened: only its settings are written
    driver.SetPort(port);
    driver.SetBaudRate(Baud);
    driver.SetConType(ctRS232);
    TContypeCfg settings(&driver);
    return settings.SaveConfig(path, [](const QString &) { return true; });
}

struct Share
{
    double cpuS = 0;
    double wallS = 0;
    double percent() const { return wallS > 0 ? 100.0 * cpuS / wallS : 0; }
};

void printShares(const char *what, std::vector<double> percents, const char *target)
{
    std::sort(percents.begin(), percents.end());
    std::printf("%-46s median %6.3f %%   worst %6.3f %%   (%zu runs; target %s)\n", what,
                percents[percents.size() / 2], percents.back(), percents.size(), target);
}
} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessTold();
    // The console's own settings stay out of the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    if (qEnvironmentVariableIsEmpty("OSTREL_SIM"))
        qputenv("OSTREL_SIM", OSTREL_SIM_DEFAULT);

    std::vector<double> dumps, idles;
    for (int run = 0; run < runs; ++run) {
        SimProcess sim;
        if (!sim.start({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--serial"),
                        QStringLiteral("--baud"), QString::number(Baud)})
            || sim.serial().isEmpty()) {
            std::fprintf(stderr, "bench_serialdump: no simulator with a pseudo-terminal (set OSTREL_SIM)\n");
            return 1;
        }
        QTemporaryDir dir;
        const QString ini = QDir(dir.path()).filePath(QStringLiteral("Ostrel300-serial.ini"));
        if (!writeSerialSettings(ini, sim.serial())) {
            std::fprintf(stderr, "bench_serialdump: cannot write the settings\n");
            return 1;
        }
        Share dump, idle;
        {
            TForm_Main w;
            w.show();
            idleFor(300); // the windows' first paint is not the dump's

            // Start builds what the windows need and opens the port: the dump begins there.
            w.Start(ini);
            QElapsedTimer wall;
            wall.start();
            const double cpu0 = cpuSeconds();
            // Waiting wakes the loop only on the console's own events: a quick wake-up
            // timer here would cost more than the dump does.
            QEventLoop wait;
            QTimer look;
            look.start(250);
            QObject::connect(&look, &QTimer::timeout, &wait, [&] {
                if (w.Session().deviceLoaded() || wall.elapsed() > 180'000)
                    wait.quit();
            });
            wait.exec();
            dump = {cpuSeconds() - cpu0, double(wall.nsecsElapsed()) / 1e9};
            if (!w.Session().deviceLoaded()) {
                std::fprintf(stderr, "bench_serialdump: the dump did not finish\n");
                return 1;
            }

            idleFor(500);
            wall.restart();
            const double cpu1 = cpuSeconds();
            idleFor(3000);
            idle = {cpuSeconds() - cpu1, double(wall.nsecsElapsed()) / 1e9};
        }
        std::printf("run %d: dump %.1f s of wire time, %.3f s of processor (%.3f %%); idle %.3f %%\n", run + 1,
                    dump.wallS, dump.cpuS, dump.percent(), idle.percent());
        std::fflush(stdout);
        dumps.push_back(dump.percent());
        idles.push_back(idle.percent());
    }
    printShares("console CPU / wire time, 9600-baud dump", dumps, "<= 0.3 %");
    printShares("console CPU / time, loaded and idle (floor)", idles, "reference");
    return 0;
}
