// bench_flood: an operator's click while the device floods the console with reports.
// The simulator's device is served on TCP loopback from a thread of its own and, once the
// console has loaded it, another client of it sets preset geometry elements at a steady
// rate (36,000 a second by default), each of which the device reports to the console.
// Meanwhile the Take button is clicked (a mouse press and release posted to it, as the
// window system delivers them) every 700 ms. Printed: the time from each click to its set
// leaving the console (target: within 100 ms) and to the device reading it, the rate the
// device offered and the rate the console took, and how long the console needed after the
// flood to catch up.
// Printed, never asserted. The device's thread needs a core of its own: pin this to two
// (taskset -c A,B). Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
//
//   build/bench/bench_flood [LINES_PER_SECOND] [SECONDS]

#include "BenchCommon.h"

#include "ComDriverIndexed.h"
#include "Dictionary.h"
#include "Form_Main.h"
#include "LiveArea.h"
#include "SimServer.h"
#include "common/SettingsFile.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

#include <atomic>

namespace {

// The device and its flooding client, living on the device's thread.
class FloodingDevice : public QObject
{
public:
    std::atomic<quint16> port{0};
    std::atomic<bool> flooding{false};
    std::atomic<qint64> offered{0};
    std::atomic<qint64> queued{0}; // output waiting for the console, in bytes
    std::atomic<qint64> takeReadAt{-1}; // when the device last read a Take set, on `clock`
    const QElapsedTimer *clock = nullptr;

    void begin(int linesPerSecond)
    {
        fRate = linesPerSecond;
        SimServerOptions options;
        options.port = 0;
        fServer = new SimServer(options, nullptr, this);
        connect(&fServer->device(), &SimDevice::messageReceived, this,
                [this](SimDevice::ClientId, const SimMessage &m) {
                    if (m.isSet && m.varNumber == Var::TAKE && clock)
                        takeReadAt = clock->nsecsElapsed();
                });
        if (!fServer->start()) {
            port = 1; // refused: the main thread gives up
            return;
        }
        fTick = new QTimer(this);
        fTick->setTimerType(Qt::PreciseTimer);
        fTick->setInterval(1);
        connect(fTick, &QTimer::timeout, this, [this] { tick(); });
        fTick->start();
        port = fServer->tcpPort();
    }

private:
    void tick()
    {
        qint64 waiting = 0;
        for (const SimDevice::ClientId c : fServer->device().clients())
            if (c != fOther)
                waiting = std::max<qint64>(waiting, fServer->queuedOutput(c));
        queued = waiting;
        if (!flooding) {
            fClock.invalidate();
            return;
        }
        if (!fClock.isValid()) {
            fClock.start();
            fSent = 0;
            if (fOther == 0)
                fOther = fServer->device().addClient();
        }
        const qint64 due = fClock.nsecsElapsed() * fRate / 1'000'000'000LL;
        SimDevice &d = fServer->device();
        const TVarDescriptor &pos = OrviaDictionary[Var::PE_POS_H];
        for (; fSent < due; ++fSent) {
            // Every slot and layer in turn, each with a value of its own each time round.
            const int slot = int(fSent % 11), layer = int((fSent / 11) % 10);
            const quint16 value = quint16(pos.Min + (fSent / 110) % 200);
            d.receive(fOther, TComDriverIndexed::BuildSet(pos.Request, {slot, layer}, value));
            d.takeAll(fOther); // that client does not read
            ++offered;
        }
    }

    SimServer *fServer = nullptr;
    QTimer *fTick = nullptr;
    QElapsedTimer fClock;
    SimDevice::ClientId fOther = 0;
    qint64 fSent = 0;
    qint64 fRate = 0;
};

void click(QWidget *button)
{
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessTold();
    // The console's own settings stay out of the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    const int rate = argc > 1 ? std::max(1, atoi(argv[1])) : 36000;
    const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 6;

    QElapsedTimer clock; // both threads read it
    clock.start();
    QThread deviceThread;
    FloodingDevice device;
    device.clock = &clock;
    device.moveToThread(&deviceThread);
    deviceThread.start();
    QMetaObject::invokeMethod(&device, [&] { device.begin(rate); });
    if (!until([&] { return device.port != 0; }) || device.port == 1) {
        std::fprintf(stderr, "bench_flood: no loopback port for the device\n");
        return 1;
    }

    int status = 0;
    {
        QTemporaryDir dir;
        const QString ini = QDir(dir.path()).filePath(QStringLiteral("Ostrel300-flood.ini"));
        TForm_Main w;
        if (!WriteTcpSettings(ini, device.port)) {
            std::fprintf(stderr, "bench_flood: cannot write the settings\n");
            return 1;
        }
        w.Start(ini);
        w.show();
        if (!until([&] { return w.Session().deviceLoaded(); }, 60000)) {
            std::fprintf(stderr, "bench_flood: the device's load did not finish\n");
            return 1;
        }
        idleFor(500);

        QToolButton *take = w.Live().SpeedButton_Take;
        qint64 clickedAt = -1;
        std::vector<double> delays, readDelays;
        const QMetaObject::Connection sent = QObject::connect(
            &w.Driver(), &TClassComDriverIndexed::OnSentString, [&](quint16 var, const QString &) {
                if (var == Var::TAKE && clickedAt >= 0) {
                    delays.push_back(double(clock.nsecsElapsed() - clickedAt) / 1e6);
                    clickedAt = -1;
                }
            });
        std::size_t missed = 0;
        qint64 taken = 0;
        const QMetaObject::Connection counting = QObject::connect(
            &w.Driver(), &TClassComDriverIndexed::OnVarReceived,
            [&](int var, int, const TVarArrayGetIndex &, quint16) { taken += var == Var::PE_POS_H; });

        device.flooding = true;
        idleFor(1000); // into the flood's steady state
        const qint64 offered0 = device.offered;
        const qint64 taken0 = taken;
        const qint64 floodStart = clock.nsecsElapsed();
        while (clock.nsecsElapsed() - floodStart < qint64(seconds) * 1'000'000'000LL) {
            device.takeReadAt = -1;
            const qint64 at = clock.nsecsElapsed();
            clickedAt = at;
            click(take);
            idleFor(700);
            if (clickedAt >= 0)
                ++missed; // its set never left in its 700 ms
            else if (device.takeReadAt >= 0)
                readDelays.push_back(double(device.takeReadAt - at) / 1e6);
        }
        clickedAt = -1;
        const double floodS = double(clock.nsecsElapsed() - floodStart) / 1e9;
        const qint64 offeredLines = device.offered - offered0;
        const qint64 takenLines = taken - taken0;
        device.flooding = false;
        const bool stillConnected = w.Session().deviceLoaded();

        // Caught up: nothing waits in the device for the console, nor in the console.
        QElapsedTimer drain;
        drain.start();
        const bool drained =
            until([&] { return device.queued == 0 && w.Driver().PendingReceivedBytes() == 0; }, 120000);
        const double drainMs = double(drain.nsecsElapsed()) / 1e6;
        QObject::disconnect(sent);
        QObject::disconnect(counting);

        print("click to its set on the wire, during the flood", delays, "<= 100 ms", 50);
        print("click to its set read by the device", readDelays, "<= 100 ms", 50);
        std::printf("%-50s %9.0f lines/s over %.1f s\n", "offered by the device", double(offeredLines) / floodS,
                    floodS);
        std::printf("%-50s %9.0f lines/s\n", "taken by the console meanwhile", double(takenLines) / floodS);
        std::printf("%-50s %zu\n", "clicks whose set did not leave within 700 ms", missed);
        std::printf("%-50s %9.1f ms%s\n", "console caught up after the flood", drainMs, drained ? "" : " (never)");
        std::printf("%-50s %s\n", "still connected after the flood", stillConnected ? "yes" : "no");
        if (!drained || !stillConnected)
            status = 1;
        w.Driver().Close();
    }
    QMetaObject::invokeMethod(&device, [&] { qDeleteAll(device.children()); }, Qt::BlockingQueuedConnection);
    deviceThread.quit();
    deviceThread.wait();
    return status;
}
