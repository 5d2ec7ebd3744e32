#pragma once

// What the console's benchmarks share: the platform they run on, how a figure is printed,
// and waiting on the event loop for what the device reports.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Offscreen unless the caller chose a platform; before the application object exists.
inline void useOffscreenUnlessTold()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Median and worst of a series of times, against its target.
inline void print(const char *what, std::vector<double> ms, const char *target, int width = 44)
{
    if (ms.empty()) {
        std::printf("%-*s no runs\n", width, what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-*s median %7.3f ms   worst %7.3f ms   (%zu runs; target %s)\n", width, what, ms[ms.size() / 2],
                ms.back(), ms.size(), target);
}

// Runs the event loop until `done`; false if it took more than `timeoutMs`. The loop sleeps
// until the next event (a 5 ms timer makes sure it wakes to look), so the wait costs no
// processor time and adds nothing to a figure but the event's own delay.
inline bool until(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QElapsedTimer t;
    t.start();
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Runs the event loop for `ms`, sleeping between events.
inline void idleFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The application and the console window loaded from ostrel-sim over TCP loopback, for the
// benchmarks that link the console; the others see only the part above.
#if __has_include("Form_Main.h") && __has_include("common/LoadedConsole.h")

#include "Form_Main.h"
#include "common/LoadedConsole.h"

#include <QApplication>
#include <QTemporaryDir>

#ifndef OSTREL_SIM_DEFAULT
#define OSTREL_SIM_DEFAULT ""
#endif

struct LoadedBench
{
    struct Platform
    {
        Platform() { useOffscreenUnlessTold(); }
    } platform; // first: the platform is chosen before the application exists
    QApplication app;
    SimProcess sim;
    QTemporaryDir dir;
    TForm_Main w;

    LoadedBench(int &argc, char **argv)
        : app(argc, argv)
    {
    }
    // Says on stderr what went wrong when it returns false.
    bool start()
    {
        if (qEnvironmentVariableIsEmpty("OSTREL_SIM"))
            qputenv("OSTREL_SIM", OSTREL_SIM_DEFAULT);
        if (!sim.start({QStringLiteral("--port"), QStringLiteral("0")})) {
            std::fprintf(stderr, "no simulator (set OSTREL_SIM)\n");
            return false;
        }
        if (!StartLoaded(w, sim, dir.path())) {
            std::fprintf(stderr, "the simulator's load did not finish\n");
            return false;
        }
        return true;
    }
};

#endif
