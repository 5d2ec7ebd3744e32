// Speed of the device link, beside the figures it has to reach:
//   BM_CodecDump     a full dump through the receive path, in report lines per second;
//   BM_SplitFloor    the same bytes only cut into lines, the floor no parser can beat;
//   BM_SimConnect    Open to the end of the dump against a running ostrel-sim over TCP
//                    loopback, beside the time the same dump takes on a 9600-baud line.
// A summary with the targets follows the table. Nothing here fails: a missing simulator
// only skips its benchmark. Meaningful only in a Release build.

#include "ComDriverOrvia.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#ifndef OSTREL_BENCH_BUILD_TYPE
#define OSTREL_BENCH_BUILD_TYPE ""
#endif
#ifndef OSTREL_SIM_DEFAULT
#define OSTREL_SIM_DEFAULT ""
#endif

namespace {

// The codec passes only above this rate, which leaves about 333 ns for each line.
constexpr double TargetLinesPerSecond = 3e6;
constexpr double TargetSplitRatio = 8.0;
constexpr double TargetWirePercent = 1.0;
// Wire time is worked out at ten bits a byte (start, eight data, stop), so this rate carries 960
// bytes a second.
constexpr double WireBaud = 9600.0;
// Chunks are cut by size and not at line ends, so a line can begin in one chunk and finish in the
// next, and the receive path has to join the halves.
constexpr qsizetype ChunkSize = 8192;

// ---------------------------------------------------------------------------------------
// The dump as the device sends it after "1#".

struct Dump
{
    QByteArray text;
    std::vector<QByteArray> chunks;
    std::int64_t lines = 0;
};

// Built once, on the first call, and shared afterwards, so the codec, the bare split and the
// summary all work from the same bytes and the same line count.
const Dump &theDump()
{
    static const Dump dump = [] {
        Dump d;
        // Writes the mnemonic, each index with a comma after it, then the value and CR LF: indexes
        // 0 and 3 with value 5 give the mnemonic followed by "0,3,5". It also keeps the line count
        // that BM_CodecDump checks against.
        const auto line = [&d](const char *answer, const TVarArrayGetIndex &indexes, quint16 value) {
            d.text += answer;
            for (int i : indexes)
                d.text += QByteArray::number(i) + ',';
            d.text += QByteArray::number(value) + "\r\n";
            ++d.lines;
        };
        line(OrviaDictionary[Var::DIESE].Answer, {}, 1);
        for (int n = 0; n < OrviaVarCount; ++n) {
            const TVarDescriptor &desc = OrviaDictionary[n];
            if (std::strcmp(desc.Answer, NoAnswerMnemonic) == 0)
                continue;
            // Needed only for its shape: ElementCount() gives the number of lines to write and
            // IndexesOf() turns each flat position into the indexes of its line.
            const TVariable var(desc);
            // The device reads "#" as 1 for as long as the dump runs; a 0 there would end
            // the console's wait half-way.
            quint16 value = n == Var::DIESE ? 1 : desc.Default;
            // A default outside the variable's own Min to Max is sent as 0 instead.
            if (value < desc.Min || value > desc.Max)
                value = 0;
            for (int flat = 0; flat < var.ElementCount(); ++flat)
                line(desc.Answer, var.IndexesOf(flat), value);
        }
        line(OrviaDictionary[Var::DIESE].Answer, {}, 0);
        // mid() stops at the end of the text, so the last chunk may be short: 20,000 bytes make
        // chunks of 8192, 8192 and 3616.
        for (qsizetype at = 0; at < d.text.size(); at += ChunkSize)
            d.chunks.push_back(d.text.mid(at, ChunkSize));
        return d;
    }();
    return dump;
}

class FedDriver : public TComDriverOrvia
{
public:
    FedDriver() { SetConType(ctRS232); } // no port: nothing is opened
    // Returns once the chunk's reports have been handled, so the timed loop in BM_CodecDump holds
    // the whole cost of parsing and none is left for later.
    void feed(const QByteArray &chunk)
    {
        RS232RcvCallBack(chunk);
        HandleAllReceived(); // no event loop here to take the rest at its next turn
    }
};

// The session's way of hearing every report: a direct call, no signal.
struct CountingSink : ReportSink
{
    // Runs on over all iterations of one benchmark call, which is why it is compared with the
    // dump's lines times the iterations.
    std::int64_t received = 0;
    void reportReceived(int, int, const TVarArrayGetIndex &, quint16) override { ++received; }
};

// Times only the feeding of the chunks. Making and destroying the driver happen with the timer
// paused, and the sink is declared outside the loop so that it outlives each driver that points to
// it.
void BM_CodecDump(benchmark::State &state)
{
    const Dump &dump = theDump();
    CountingSink sink;
    std::int64_t &received = sink.received;
    for (auto _ : state) {
        // A console meets a dump with a fresh mirror, right after connecting.
        state.PauseTiming();
        auto d = std::make_unique<FedDriver>();
        // Attached before the first chunk; reports handled earlier would be missing from the count
        // and fail the check after the loop.
        d->SetReportSink(&sink);
        state.ResumeTiming();
        for (const QByteArray &chunk : dump.chunks)
            d->feed(chunk);
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    // Lines the codec refused would make the figure meaningless.
    if (received != dump.lines * std::int64_t(state.iterations()))
        state.SkipWithError("the codec did not store every line of the dump");
    state.SetItemsProcessed(dump.lines * std::int64_t(state.iterations()));
    state.SetBytesProcessed(std::int64_t(dump.text.size()) * std::int64_t(state.iterations()));
}
BENCHMARK(BM_CodecDump)->Unit(benchmark::kMicrosecond);

void BM_SplitFloor(benchmark::State &state)
{
    const Dump &dump = theDump();
    for (auto _ : state) {
        std::int64_t lines = 0;
        for (const QByteArray &chunk : dump.chunks) {
            const char *p = chunk.constData();
            const char *const end = p + chunk.size();
            // Only LF is looked for, so a line split over two chunks still counts once, in the
            // chunk that holds its end. When a chunk ends on LF the remaining length is 0, memchr
            // finds nothing and the loop stops.
            while (const void *lf = std::memchr(p, '\n', std::size_t(end - p))) {
                ++lines;
                p = static_cast<const char *>(lf) + 1;
            }
        }
        // The count is used nowhere else, so without this the compiler could drop the whole scan.
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(dump.lines * std::int64_t(state.iterations()));
    state.SetBytesProcessed(std::int64_t(dump.text.size()) * std::int64_t(state.iterations()));
}
BENCHMARK(BM_SplitFloor)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------
// Against the simulator.

struct Simulator
{
    // Null when no executable was found. It stays set after a failed start or announcement, so
    // stopSimulator() can still end a process that runs but never became ready.
    std::unique_ptr<QProcess> process;
    quint16 port = 0;
    // Empty means the simulator is ready and port is valid; BM_SimConnect tests this before
    // connecting.
    QString error;
};

// The environment variable wins over the path given at build time, and that over a path relative
// to the program. The last one needs the QCoreApplication to exist already.
QString simulatorPath()
{
    const QString fromEnv = qEnvironmentVariable("OSTREL_SIM");
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString built = QStringLiteral(OSTREL_SIM_DEFAULT);
    if (!built.isEmpty())
        return built;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../sim/ostrel-sim");
}

// Stays null until simulator() is first called, so stopping does not start a simulator just to end
// it.
Simulator *gStartedSimulator = nullptr;

// Starts the process on the first call and waits for its announcement. The outcome is kept,
// failure included: later calls return the same error without another try.
Simulator &simulator()
{
    static Simulator sim = [] {
        Simulator s;
        const QString path = simulatorPath();
        if (!QFileInfo(path).isExecutable()) {
            s.error = QStringLiteral("no simulator at %1 (set OSTREL_SIM)").arg(path);
            return s;
        }
        s.process = std::make_unique<QProcess>();
        // Only the error output is passed through; standard output stays piped because the port
        // and "ready" are read from it.
        s.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        s.process->start(path, {QStringLiteral("--port"), QStringLiteral("0")});
        if (!s.process->waitForStarted(5000)) {
            s.error = QStringLiteral("%1 did not start: %2").arg(path, s.process->errorString());
            return s;
        }
        // One budget of 10 s covers the whole announcement, not each line: after 4 s, the next
        // wait lasts at most 6 s.
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            while (!s.process->canReadLine()) {
                // The elapsed time is tested first because Qt takes a wait of -1 as no limit. The
                // wait also fails when the process exits early, so that case does not use up the
                // 10 s.
                if (waited.elapsed() > 10000 || !s.process->waitForReadyRead(int(10000 - waited.elapsed()))) {
                    s.error = QStringLiteral("%1 never printed \"ready\"").arg(path);
                    return s;
                }
            }
            const QByteArray line = s.process->readLine().trimmed();
            if (line.startsWith("tcp 127.0.0.1:"))
                s.port = quint16(line.mid(14).toUInt());
            // Reading ends here, so the port has to be announced before this line.
            if (line == "ready")
                break;
        }
        if (s.port == 0)
            s.error = QStringLiteral("%1 announced no TCP endpoint on 127.0.0.1").arg(path);
        return s;
    }();
    gStartedSimulator = &sim;
    return sim;
}

// Called from main while the application object still exists. It asks the process to end, allows 3
// s, then kills it; the last wait collects a killed process and returns at once if it had already
// finished.
void stopSimulator()
{
    if (!gStartedSimulator || !gStartedSimulator->process)
        return;
    QProcess &p = *gStartedSimulator->process;
    if (p.state() != QProcess::NotRunning) {
        p.terminate();
        if (!p.waitForFinished(3000))
            p.kill();
        p.waitForFinished(1000);
    }
}

// Counts only time this thread spends running, so waiting for the socket and the simulator's own
// work are left out.
std::int64_t threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The times are filled in together at the end of the dump and mean something only when error is
// empty. totalS is the sum of handshakeS and dumpS.
struct ConnectRun
{
    double totalS = 0;      // Open() to the end of the dump
    double handshakeS = 0;  // Open() to Connected() (the request for the dump sent)
    double dumpS = 0;       // request for the dump sent to its last line received
    double dumpCpuS = 0;    // this thread's processor time over the same span
    std::int64_t lines = 0; // dump lines received, both "#" lines included
    std::int64_t bytes = 0;
    QString error;
};

// One connection on the driver's own pacing: it asks as the link comes up and asks the
// dump as the answer arrives, so no supervision tick is waited for.
ConnectRun connectOnce(quint16 port)
{
    ConnectRun r;
    TComDriverOrvia d;
    d.SetIPRemoteAddress(QStringLiteral("127.0.0.1"));
    d.SetIPRemotePort(port);
    d.SetConType(ctTCP);
    // Looked up among the driver's children, only to hear when the connection comes up.
    auto *socket = d.findChild<QTcpSocket *>();
    if (!socket) {
        r.error = QStringLiteral("the driver has no TCP socket");
        return r;
    }

    // The handlers below use the phase to ignore events that come too early or too late. The
    // timeout message indexes its names by this value, so both lists must keep the same order.
    enum Phase { Connecting, WaitingForDevice, Dumping, Done } phase = Connecting;
    bool dumpStarted = false;
    QElapsedTimer clock;
    std::int64_t askedNs = 0, cpuStartNs = 0;
    // Declared after everything the handlers capture and used as their context, so it is destroyed
    // first and takes the connections and the timeout with it before those variables go.
    QEventLoop loop;

    // The driver asks "?" as the socket connects, and "1#" as the device's answer arrives.
    QObject::connect(socket, &QTcpSocket::connected, &loop, [&] { phase = WaitingForDevice; });
    QObject::connect(&d, &TClassComDriverIndexed::OnConnectedChange, &loop, [&] {
        if (phase != WaitingForDevice || !d.Connected())
            return;
        phase = Dumping;
        askedNs = clock.nsecsElapsed();
        cpuStartNs = threadCpuNs();
    });
    QObject::connect(&d, &TClassComDriverIndexed::OnRecString, &loop, [&] {
        if (phase == Dumping) {
            ++r.lines;
            // The 2 stands for the CR LF of each line, so that the total can be set against wire
            // time.
            r.bytes += d.ReceivedBytes().size() + 2;
        }
    });
    QObject::connect(&d, &TClassComDriverIndexed::OnVarReceived, &loop,
                     [&](int n, int, const TVarArrayGetIndex &, quint16 value) {
                         // The dump ends at a "#" report other than 1, but only after a 1 has been
                         // seen and the driver agrees that its query is done. A 0 left from before
                         // the dump therefore cannot end the run.
                         if (phase == Dumping && n == Var::DIESE) {
                             if (value == 1) {
                                 dumpStarted = true;
                             } else if (dumpStarted && d.QueryAllVarsDone()) {
                                 // Read before anything else, so the CPU clock call and the sums
                                 // below are not timed.
                                 const std::int64_t end = clock.nsecsElapsed();
                                 r.dumpCpuS = double(threadCpuNs() - cpuStartNs) * 1e-9;
                                 r.totalS = double(end) * 1e-9;
                                 r.handshakeS = double(askedNs) * 1e-9;
                                 r.dumpS = double(end - askedNs) * 1e-9;
                                 phase = Done;
                                 loop.quit();
                             }
                         }
                     });
    QTimer::singleShot(20000, &loop, [&] {
        static const char *const names[] = {"connecting", "waiting for the device", "dumping", "done"};
        r.error = QStringLiteral("no end of dump after 20 s (%1)").arg(QLatin1String(names[phase]));
        loop.quit();
    });

    clock.start();
    d.Open();
    loop.exec();
    return r;
}

// Each iteration makes a new driver and connection, and the time reported is the one measured
// inside connectOnce(). The first failed connection ends the benchmark with its message.
void BM_SimConnect(benchmark::State &state)
{
    Simulator &sim = simulator();
    if (!sim.error.isEmpty()) {
        state.SkipWithError(sim.error.toStdString().c_str());
        return;
    }
    double handshake = 0, dump = 0, cpu = 0;
    std::int64_t lines = 0, bytes = 0;
    for (auto _ : state) {
        const ConnectRun r = connectOnce(sim.port);
        if (!r.error.isEmpty()) {
            state.SkipWithError(r.error.toStdString().c_str());
            return;
        }
        state.SetIterationTime(r.totalS);
        handshake += r.handshakeS;
        dump += r.dumpS;
        cpu += r.dumpCpuS;
        // Lines and bytes are those of the last connection, while the times are summed and
        // averaged below.
        lines = r.lines;
        bytes = r.bytes;
    }
    const double n = double(state.iterations());
    // Ten bits a byte: 9,600 bytes would take 10 s.
    const double wireS = double(bytes) * 10.0 / WireBaud;
    state.counters["handshake_ms"] = handshake / n * 1e3;
    state.counters["dump_ms"] = dump / n * 1e3;
    state.counters["dump_cpu_ms"] = cpu / n * 1e3;
    state.counters["dump_lines"] = double(lines);
    state.counters["dump_bytes"] = double(bytes);
    state.counters["wire_9600_s"] = wireS;
    // Mean dump time as a percentage of wire time: 50 ms against 10 s gives 0.5. The guard avoids
    // dividing by zero when no bytes were counted.
    state.counters["dump_pct_of_wire"] = wireS > 0 ? dump / n / wireS * 100.0 : 0.0;
    state.counters["cpu_pct_of_wire"] = wireS > 0 ? cpu / n / wireS * 100.0 : 0.0;
}
BENCHMARK(BM_SimConnect)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------
// The summary against the targets.

class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    // Colour is used only on a terminal, so output sent to a file or pipe holds no escape codes.
    SummaryReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    {
    }

    // Keeps each result for the summary, then lets the base class print the usual table. The key
    // is the bare function name, without suffixes such as the iteration count, so find() can use
    // the plain name; a later run replaces an earlier one.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred) {
                errors[run.run_name.function_name] = run.error_message;
                continue;
            }
            // With repetitions, the median stands for the family.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            results[run.run_name.function_name] = run;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printSummary() const
    {
        // Builds the dump here if a filter left out the benchmarks that would have done so.
        const Dump &dump = theDump();
        const double wireS = double(dump.text.size()) * 10.0 / WireBaud;
        std::printf("\nBuild type: %s%s\n", OSTREL_BENCH_BUILD_TYPE,
                    std::string(OSTREL_BENCH_BUILD_TYPE) == "Release" ? "" : "  (figures only meaningful in Release)");
        std::printf("Full dump: %lld lines, %lld bytes, %.1f s on a %g-baud line\n\n", (long long)dump.lines,
                    (long long)dump.text.size(), wireS, WireBaud);
        std::printf("%-34s %16s   %s\n", "measure", "figure", "target");

        const auto seconds = [](const Run &r) {
            // The library gives time per iteration in the benchmark's own unit, and the multiplier
            // is that unit's count in a second: 2,500 us becomes 0.0025 s.
            return r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        };
        const auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
        const Run *codec = find("BM_CodecDump");
        const Run *split = find("BM_SplitFloor");
        const Run *sim = find("BM_SimConnect");
        if (codec) {
            const double lps = double(dump.lines) / seconds(*codec);
            std::printf("%-34s %12.2f M/s   > %.0f M lines/s: %s\n", "codec, report lines per second", lps / 1e6,
                        TargetLinesPerSecond / 1e6, verdict(lps > TargetLinesPerSecond));
            // The ratio needs both benchmarks, so it is left out when the split was filtered away.
            if (split) {
                const double ratio = seconds(*codec) / seconds(*split);
                std::printf("%-34s %14.1f x   <= %.0f x: %s   (split: %.1f us a dump, %.0f M lines/s)\n",
                            "codec / bare split into lines", ratio, TargetSplitRatio, verdict(ratio <= TargetSplitRatio),
                            seconds(*split) * 1e6, double(dump.lines) / seconds(*split) / 1e6);
            }
        }
        if (sim) {
            const auto c = [&](const char *name) {
                const auto it = sim->counters.find(name);
                return it == sim->counters.end() ? 0.0 : double(it->second);
            };
            std::printf("%-34s %13.2f ms\n", "simulator: Open to end of dump", seconds(*sim) * 1e3);
            std::printf("%-34s %13.2f ms\n", "  of which handshake (to 1#)", c("handshake_ms"));
            std::printf("%-34s %13.2f ms   (%.0f lines, %.0f bytes received)\n", "  of which dump (1# to #0)",
                        c("dump_ms"), c("dump_lines"), c("dump_bytes"));
            std::printf("%-34s %13.2f ms\n", "  console thread CPU in the dump", c("dump_cpu_ms"));
            std::printf("%-34s %14.1f s\n", "same dump at 9600 baud", c("wire_9600_s"));
            std::printf("%-34s %14.3f %%   < %.0f %%: %s   (console CPU only: %.3f %%)\n",
                        "dump processing / wire time", c("dump_pct_of_wire"), TargetWirePercent,
                        verdict(c("dump_pct_of_wire") < TargetWirePercent), c("cpu_pct_of_wire"));
            // The codec figures use the dump built here and the simulator figures the one
            // received; a different line count means that the two do not describe the same work.
            if (std::int64_t(c("dump_lines")) != dump.lines)
                std::printf("  note: the simulator's dump has %.0f lines, the one built here %lld\n", c("dump_lines"),
                            (long long)dump.lines);
        }
        for (const auto &[name, message] : errors)
            std::printf("%-34s skipped: %s\n", name.c_str(), message.c_str());
    }

private:
    // Null when the benchmark was filtered out or ended in error, and the summary then leaves out
    // its rows. The pointer refers into results and holds while that entry stays in the map.
    const Run *find(const std::string &name) const
    {
        const auto it = results.find(name);
        return it == results.end() ? nullptr : &it->second;
    }

    std::map<std::string, Run> results;
    std::map<std::string, std::string> errors;
};

} // namespace

int main(int argc, char **argv)
{
    // Takes the library's own options out of argv, so whatever remains is refused by the next
    // check, before the application object is made.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Has to exist before the benchmarks run, since the simulator's process, the sockets and the
    // event loop depend on it.
    QCoreApplication app(argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    stopSimulator();
    benchmark::Shutdown();
    return 0;
}
