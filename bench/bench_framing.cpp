// The capture framing control, beside the figures it has to reach:
//   BM_ReportToRepaint  a drag of the capture window on a 4:3 output: each step moves the
//                       pointer one pixel each way, then the device's answers for the left
//                       and top edges arrive; timed from the first answer to the end of
//                       the control's next paint (target under one 60 Hz frame, 16.7 ms).
//                       Also counts the most values ever raised and unanswered for one
//                       edge (target 1).
//   BM_MemoryAtRest     the heap a new control takes, and what its records hold after a
//                       long drag has ended, beside the 3 MiB fixed records would take.
// A summary with the targets follows the table. Nothing here fails. Runs on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise; meaningful only in a Release build.

#include "CadrageDoubleLogo.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#ifndef OSTREL_BENCH_BUILD_TYPE
#define OSTREL_BENCH_BUILD_TYPE ""
#endif

// The control's own enumerator names read as they do in its description.
using enum TmodeUtilLogoFrame;
using enum TFORCEMismatchx;
using enum TLogo1OrLogo2;
using enum TCadrageDoubleLogoCode;

namespace {

constexpr double FrameMs = 1000.0 / 60.0;
// Twelve arrays of 65,536 32-bit values: four edges of the window, four of each logo.
constexpr double LiteralRecordBytes = 12.0 * 65536 * 4;

// Stamps the end of each paint.
class TimedCadrage : public TCadrageDoubleLogo
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        TCadrageDoubleLogo::paintEvent(event);
        ++paints;
    }
};

void sendMove(QWidget &w, QPoint p, Qt::MouseButtons buttons)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w.mapToGlobal(QPointF(p)), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

void sendButton(QWidget &w, QEvent::Type type, QPoint p)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, QPointF(p), w.mapToGlobal(QPointF(p)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

long heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return long(m.uordblks + m.hblkhd);
}

// CPU time of this thread: what the work itself costs, whatever else the machine runs.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

int mostUnanswered = 0;
std::vector<double> repaintMs;
std::vector<double> repaintCpuMs;

void BM_ReportToRepaint(benchmark::State &state)
{
    TimedCadrage c;
    c.SetOHSIZx(1024);
    c.SetOVSIZx(768);
    c.DISPLAY_LMODE(_EnregistrementLogoFixe);
    c.SetEnabledMouseUp(false);
    c.DISPLAY_LHPCAP(20);
    c.DISPLAY_LVPCAP(20);
    c.DISPLAY_LHSCAP(80);
    c.DISPLAY_LVSCAP(80);
    c.show();
    (void)QTest::qWaitForWindowExposed(&c);

    // The device: it takes each raised value and answers it, one answer per value.
    std::array<int, 2> unanswered{};
    std::array<std::vector<quint32>, 2> sent;
    QObject::connect(&c, &TCadrageDoubleLogo::OnFLHPCAPChange, &c, [&](TCadrageDoubleLogoCode) {
        sent[0].push_back(c.LHPCAP());
        mostUnanswered = std::max(mostUnanswered, ++unanswered[0]);
    });
    QObject::connect(&c, &TCadrageDoubleLogo::OnFLVPCAPChange, &c, [&](TCadrageDoubleLogoCode) {
        sent[1].push_back(c.LVPCAP());
        mostUnanswered = std::max(mostUnanswered, ++unanswered[1]);
    });

    // Pressed inside the window, then to and fro along its diagonal.
    QPoint p(40, 40);
    sendMove(c, p, Qt::NoButton);
    sendButton(c, QEvent::MouseButtonPress, p);
    int step = 1;
    for (auto _ : state) {
        p += QPoint(step, step);
        if (p.y() > 200 || p.y() < 40)
            step = -step;
        sendMove(c, p, Qt::LeftButton);

        // A step that raised nothing still gets a report, as the device's values come in
        // whether or not they changed: every report repaints.
        if (sent[0].empty() && sent[1].empty()) {
            sent[0].push_back(c.LHPCAP());
            ++unanswered[0];
        }
        const int paintsBefore = c.paints;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMs();
        // Every value waiting is answered: the answers run the pacing and repaint.
        for (int edge = 0; edge < 2; ++edge) {
            std::vector<quint32> answers;
            answers.swap(sent[edge]);
            for (quint32 v : answers) {
                --unanswered[size_t(edge)];
                edge == 0 ? c.DISPLAY_LHPCAP(v) : c.DISPLAY_LVPCAP(v);
            }
        }
        QElapsedTimer guard;
        guard.start();
        while (c.paints == paintsBefore && guard.elapsed() < 1000)
            QCoreApplication::processEvents();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        repaintMs.push_back(took.count() * 1e3);
        repaintCpuMs.push_back(threadCpuMs() - cpuStart);
    }
    sendButton(c, QEvent::MouseButtonRelease, p);
    state.counters["most_unanswered"] = mostUnanswered;
}
BENCHMARK(BM_ReportToRepaint)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_MemoryAtRest(benchmark::State &state)
{
    double created = 0;
    std::size_t afterDrag = 0, duringDrag = 0;
    for (auto _ : state) {
        // Many at once, so that the allocator's reuse of freed blocks averages out.
        constexpr int Many = 100;
        std::vector<std::unique_ptr<TCadrageDoubleLogo>> many;
        many.reserve(Many);
        const long before = heapInUse();
        for (int i = 0; i < Many; ++i)
            many.push_back(std::make_unique<TCadrageDoubleLogo>());
        created = double(heapInUse() - before) / Many;
        many.clear();
        auto c = std::make_unique<TCadrageDoubleLogo>();

        // A long drag that the device never answers, then the timeouts end the records.
        c->DISPLAY_LMODE(_EnregistrementLogoFixe);
        c->DISPLAY_LHSCAP(100);
        c->DISPLAY_LVSCAP(100);
        sendMove(*c, {10, 10}, Qt::NoButton);
        sendButton(*c, QEvent::MouseButtonPress, {10, 10});
        for (int i = 0; i < 20000; ++i)
            sendMove(*c, {10 + i % 100, 10 + i % 90}, Qt::LeftButton);
        duringDrag = c->logic().recordBytes();
        sendButton(*c, QEvent::MouseButtonRelease, {10, 10});
        for (int r = 0; r < 6; ++r)
            c->answerTimeout(CadrageRecord(r));
        afterDrag = c->logic().recordBytes();
    }
    state.counters["heap_bytes_new"] = created;
    state.counters["object_bytes"] = double(sizeof(TCadrageDoubleLogo));
    state.counters["record_bytes_drag"] = double(duringDrag);
    state.counters["record_bytes_rest"] = double(afterDrag);
}
BENCHMARK(BM_MemoryAtRest)->Iterations(5)->Unit(benchmark::kMillisecond);

class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    SummaryReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    {
    }

    std::map<std::string, Run> results;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            results[run.run_name.function_name] = run;
        ConsoleReporter::ReportRuns(runs);
    }

    double counter(const char *bench, const char *name) const
    {
        const auto r = results.find(bench);
        if (r == results.end())
            return 0;
        const auto c = r->second.counters.find(name);
        return c == r->second.counters.end() ? 0.0 : double(c->second);
    }

    void printSummary() const
    {
        std::printf("\nBuild type: %s%s\n", OSTREL_BENCH_BUILD_TYPE,
                    std::string(OSTREL_BENCH_BUILD_TYPE) == "Release" ? "" : "  (figures only meaningful in Release)");
        std::printf("%-40s %22s   %s\n", "measure", "figure", "target");
        const auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
        if (!repaintMs.empty()) {
            std::vector<double> wall = repaintMs, cpu = repaintCpuMs;
            std::sort(wall.begin(), wall.end());
            std::sort(cpu.begin(), cpu.end());
            const auto pct = [](const std::vector<double> &d, double p) {
                return d[std::size_t(p * double(d.size() - 1))];
            };
            std::printf("%-40s %6.3f / %6.3f / %6.3f ms   < %.1f ms: %s\n", "report to repaint, median / 99th / worst",
                        pct(wall, 0.5), pct(wall, 0.99), pct(wall, 1.0), FrameMs, verdict(pct(wall, 1.0) < FrameMs));
            std::printf("%-40s %6.3f / %6.3f / %6.3f ms   < %.1f ms: %s\n", "  its CPU time, median / 99th / worst",
                        pct(cpu, 0.5), pct(cpu, 0.99), pct(cpu, 1.0), FrameMs, verdict(pct(cpu, 1.0) < FrameMs));
            const std::vector<double> &d = wall;
            std::printf("%-40s %22zu   (%zu over one frame)\n", "reports timed", d.size(),
                        std::size_t(std::count_if(d.begin(), d.end(), [](double ms) { return ms >= FrameMs; })));
            std::printf("%-40s %22.0f   1: %s\n", "most unanswered values for one edge",
                        counter("BM_ReportToRepaint", "most_unanswered"),
                        verdict(counter("BM_ReportToRepaint", "most_unanswered") <= 1));
        }
        if (results.count("BM_MemoryAtRest")) {
            std::printf("%-40s %16.0f bytes   (object and its widget data)\n", "new control: heap taken",
                        counter("BM_MemoryAtRest", "heap_bytes_new"));
            std::printf("%-40s %16.0f bytes\n", "  of which the object itself",
                        counter("BM_MemoryAtRest", "object_bytes"));
            std::printf("%-40s %16.0f bytes\n", "records during a 20,000-move drag",
                        counter("BM_MemoryAtRest", "record_bytes_drag"));
            std::printf("%-40s %16.0f bytes   fixed records: %.0f bytes (3 MiB)\n", "records at rest after it",
                        counter("BM_MemoryAtRest", "record_bytes_rest"), LiteralRecordBytes);
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
