// The OSC surface of the console against ostrel-sim: what the device receives from a
// remote command is what the console's own control sends, subscribers hear the device's
// report, senders off the allow-list and malformed packets are counted and obeyed in
// nothing, and a T-bar flood keeps one value on its way.

#include "Form_Main.h"
#include "Form_SavePreset.h"
#include "Form_Traffic.h"
#include "LiveArea.h"
#include "LiveNotices.h"
#include "OscMessage.h"
#include "OscServer.h"
#include "RemoteControl.h"
#include "RemoteControlDialog.h"
#include "common/LoadedConsole.h"

#include <QLabel>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUdpSocket>
#include <QtTest>

namespace {

// What the simulator traced since the last call: the console's messages, in order.
struct Trace
{
    explicit Trace(SimProcess &s)
        : sim(s)
    {
    }
    SimProcess &sim;
    QByteArray pending;
    QByteArrayList take()
    {
        QByteArrayList out;
        sim.process.waitForReadyRead(50);
        pending += sim.process.readAllStandardOutput();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> f = pending.left(end).split(' ');
            pending.remove(0, end + 1);
            if (f.size() == 4 && f[0] == "rx")
                out.append(f[2]);
        }
        return out;
    }
};

// An OSC peer of the console's surface, on a loopback address of its own.
struct OscClient
{
    QUdpSocket socket;
    quint16 to;
    explicit OscClient(quint16 serverPort, const QHostAddress &from = QHostAddress::LocalHost)
        : to(serverPort)
    {
        socket.bind(from, 0);
    }
    void send(const OscMessage &m) { socket.writeDatagram(Osc::Encode(m), QHostAddress::LocalHost, to); }
    void sendRaw(const QByteArray &packet) { socket.writeDatagram(packet, QHostAddress::LocalHost, to); }
    // Everything received so far.
    QList<OscMessage> received()
    {
        QList<OscMessage> out;
        while (socket.hasPendingDatagrams())
            if (const auto m = Osc::Decode(socket.receiveDatagram().data()))
                out.append(*m);
        return out;
    }
};

OscMessage msg(const char *path, std::vector<OscArg> args = {})
{
    return {QByteArray(path), std::move(args)};
}

// Every element of the PE_ variables in one slot, from the simulator's own dump.
QMap<QString, QString> dumpedSlot(const SimProcess &sim, int slot)
{
    QMap<QString, QString> out;
    const CliResult r = runCli({"--tcp", sim.tcp(), "dump"});
    const QString prefix = QStringLiteral("[%1][").arg(slot);
    for (const QByteArray &line : r.out.split('\n')) {
        const QString l = QString::fromLatin1(line).trimmed();
        const qsizetype at = l.indexOf(prefix);
        if (l.startsWith(QLatin1String("PE_")) && !l.startsWith(QLatin1String("PE_WAS_SETTED")) && at > 0)
            out.insert(QString(l.left(at) + l.mid(at + prefix.size() - 1)).section(QLatin1Char('='), 0, 0),
                       l.section(QLatin1Char('='), 1).trimmed());
    }
    return out;
}

struct Console
{
    QTemporaryDir dir;
    TForm_Main w;
    quint16 oscPort = freeUdpPort();

    bool start(const SimProcess &sim)
    {
        w.SetOscPortForThisRun(oscPort);
        const bool loaded = StartLoaded(w, sim, dir.path());
        w.ClosePage();
        return loaded && w.Remote().server().running();
    }
    bool idle() { return w.Driver().GetVar(Var::COPY_CTRL) == 0 && w.Driver().GetVar(Var::TAKE) == 0; }
};

} // namespace

class TstRemoteEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void memoryLoadAndTakeAsTheButtons();
    void allowListAndMalformedPackets();
    void guardsOfTheControls();
    void tbarFloodKeepsOneOnItsWay();
};

void TstRemoteEndToEnd::memoryLoadAndTakeAsTheButtons()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--trace", "--take-ms", "100", "--copy-ms", "100"}));
    Console c;
    QVERIFY(c.start(sim));
    QVERIFY(c.w.Remote().dialog().isHidden());
    QVERIFY(c.w.findChild<QLabel *>(QStringLiteral("Label_OSC"))->isVisibleTo(&c.w));
    Trace trace{sim};
    OscClient osc(c.oscPort);
    LiveArea &live = c.w.Live();
    TComDriverOrvia &d = c.w.Driver();

    // Memory 2 made to hold input 7 on the background, the main output input 5.
    d.SetVarDim2(1, 2, Var::PE_INPUTNUM, 7);
    d.SetVarDim2(0, 2, Var::PE_INPUTNUM, 5);
    QTRY_VERIFY(d.GetVarDim2(1, 2, Var::PE_INPUTNUM) == 7 && d.GetVarDim2(0, 2, Var::PE_INPUTNUM) == 5);
    osc.send(msg("/ostrel/memory/save", {OscArg::integer(2)}));
    QTRY_VERIFY(d.GetVar(Var::COPY_CTRL) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(c.idle(), 5000);
    d.SetVarDim2(1, 2, Var::PE_INPUTNUM, 9);
    QTRY_COMPARE(d.GetVarDim2(1, 2, Var::PE_INPUTNUM), quint16(9));

    // The buttons: Preset 2, "Load to preview", then Take.
    trace.take();
    live.SpeedButton_Preset[1]->click();
    live.Form_SavePreset->BitBtn_COPY_TO_Preview->click();
    QTRY_VERIFY(d.GetVar(Var::COPY_CTRL) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(c.idle(), 5000);
    live.SpeedButton_Take->click();
    QTRY_VERIFY(d.GetVar(Var::TAKE) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(c.idle(), 5000);
    const QByteArrayList byButtons = trace.take();
    QVERIFY(!byButtons.isEmpty());

    // Back as it was, and a subscriber listening to the tally.
    d.SetVarDim2(1, 2, Var::PE_INPUTNUM, 9);
    d.SetVarDim2(0, 2, Var::PE_INPUTNUM, 5);
    QTRY_VERIFY(d.GetVarDim2(1, 2, Var::PE_INPUTNUM) == 9 && d.GetVarDim2(0, 2, Var::PE_INPUTNUM) == 5);
    osc.send(msg("/ostrel/subscribe", {OscArg::text("/ostrel/tally/*/[579]")}));
    QList<OscMessage> heard;
    QTRY_COMPARE((heard += osc.received()).size(), 3);
    QCOMPARE(Osc::Text(heard[0]), QStringLiteral("/ostrel/tally/input/5 \"program\""));
    QCOMPARE(Osc::Text(heard[2]), QStringLiteral("/ostrel/tally/input/9 \"preview\""));
    heard.clear();

    // The same by OSC, as gestures of the remote.
    QSignalSpy gestures(&c.w.Session().changes(), &OperatorChanges::gestureBegun);
    trace.take();
    osc.send(msg("/ostrel/memory/load", {OscArg::integer(2)}));
    QTRY_VERIFY(d.GetVar(Var::COPY_CTRL) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(c.idle(), 5000);
    // The report of the new preview reached the subscriber in the same turn as the windows.
    heard += osc.received();
    QTRY_VERIFY((heard += osc.received()).size() >= 2);
    osc.send(msg("/ostrel/take"));
    QTRY_VERIFY(d.GetVar(Var::TAKE) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(c.idle(), 5000);
    QCOMPARE(trace.take(), byButtons);
    QCOMPARE(gestures.size(), 2);
    QCOMPARE(gestures[0][0].toString(), QStringLiteral("Remote: load memory 2"));
    QCOMPARE(gestures[1][0].toString(), QStringLiteral("Remote: take"));

    // The device's main preset is memory 2.
    const QMap<QString, QString> main = dumpedSlot(sim, 0), memory = dumpedSlot(sim, 4);
    QVERIFY(!memory.isEmpty());
    QCOMPARE(main, memory);
    QCOMPARE(main.value(QStringLiteral("PE_INPUTNUM[2]")), QStringLiteral("7"));

    // The last word of the tally on each input is the device's.
    auto tallyFollowed = [&] {
        heard += osc.received();
        QMap<QString, QString> last;
        for (const OscMessage &m : heard)
            last[QString::fromLatin1(m.path)] = QString::fromUtf8(m.args.at(0).s);
        return last.value(QStringLiteral("/ostrel/tally/input/7")) == QLatin1String("program")
               && last.value(QStringLiteral("/ostrel/tally/input/5")) == QLatin1String("off");
    };
    QTRY_VERIFY(tallyFollowed());
    c.w.Form_Traffic().show();
    osc.send(msg("/ostrel/get", {OscArg::text("TAKE")}));
    QTRY_VERIFY(c.w.Form_Traffic().Text().contains(QLatin1String("OSC< 127.0.0.1:")));
    QTRY_VERIFY(c.w.Form_Traffic().Text().contains(QLatin1String("/ostrel/value \"TAKE\" 0")));
}

void TstRemoteEndToEnd::allowListAndMalformedPackets()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--trace"}));
    Console c;
    QVERIFY(c.start(sim));
    // "All interfaces", kept on loopback for the test, obeying 127.0.0.1 only.
    OscServer &server = c.w.Remote().server();
    server.setAllInterfacesAddress(QHostAddress::LocalHost);
    RemoteSettings s;
    s.enabled = true;
    s.port = c.oscPort;
    s.allInterfaces = true;
    s.allowList = {QHostAddress(QStringLiteral("127.0.0.1"))};
    QVERIFY(server.apply(s));
    Trace trace{sim};
    trace.take();
    const RemoteControl &remote = c.w.Remote().remote();

    OscClient stranger(c.oscPort, QHostAddress(QStringLiteral("127.0.0.2")));
    QVERIFY(stranger.socket.state() == QAbstractSocket::BoundState);
    stranger.send(msg("/ostrel/take"));
    stranger.send(msg("/ostrel/get", {OscArg::text("TAKE")}));
    QTRY_COMPARE(remote.counts().ignored, 2);
    OscClient friendly(c.oscPort);
    friendly.sendRaw(QByteArray("/ostrel/take\0\0\0\0,i\0\0\0\0", 20)); // the integer cut short
    friendly.sendRaw(QByteArray(5000, '\xff'));
    friendly.send(msg("/ostrel/nowhere"));
    friendly.send(msg("/ostrel/take", {OscArg::text("now")}));
    QList<OscMessage> replies;
    QTRY_COMPARE((replies += friendly.received()).size(), 4);
    for (const OscMessage &m : replies)
        QCOMPARE(m.path, QByteArray("/ostrel/error"));
    QCOMPARE(remote.counts().errors, 4);
    QVERIFY(stranger.received().isEmpty());
    QVERIFY(c.w.Form_Traffic().OscCounts().contains(QLatin1String("4 errors, 2 ignored")));
    // Nothing reached the device.
    QTest::qWait(100);
    QCOMPARE(trace.take(), QByteArrayList{});
    QVERIFY(c.w.Session().deviceLoaded());
}

void TstRemoteEndToEnd::guardsOfTheControls()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--trace"}));
    Console c;
    QVERIFY(c.start(sim));
    TComDriverOrvia &d = c.w.Driver();
    Trace trace{sim};
    OscClient osc(c.oscPort);
    auto I = [](int v) { return OscArg::integer(v); };
    // Model 74: four memories, the mixer and matrix modes, no SDI inputs 3 and 4.
    const struct
    {
        OscMessage m;
        const char *refusal; // nullptr: obeyed, something reaches the device
    } cases[] = {
        {msg("/ostrel/memory/load", {I(5)}), "no memory 5 on this model"},
        {msg("/ostrel/memory/save", {I(0)}), "no memory 0 on this model"},
        {msg("/ostrel/mode", {I(2)}), "mode 2 is not offered by this model"},
        {msg("/ostrel/preview/source", {I(1), I(7)}), "layer 1 has no source selector"},
        {msg("/ostrel/preview/source", {I(2), I(13)}), "no input 13 on this model"},
        {msg("/ostrel/preview/source", {I(4), I(0)}), nullptr},
        {msg("/ostrel/memory/load", {I(4)}), nullptr},
    };
    for (const auto &k : cases) {
        trace.take();
        osc.send(k.m);
        QList<OscMessage> replies;
        if (k.refusal) {
            QTRY_COMPARE((replies += osc.received()).size(), 1);
            const QString text = Osc::Text(replies[0]);
            QVERIFY2(text.startsWith(QStringLiteral("/ostrel/error \"/ostrel/") + QLatin1String(k.refusal)), qPrintable(text));
            QTest::qWait(50);
            QCOMPARE(trace.take(), QByteArrayList{});
        } else {
            QByteArrayList got;
            QTRY_VERIFY(!(got += trace.take()).isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(c.idle(), 5000);
            QVERIFY(osc.received().isEmpty());
        }
    }
    QCOMPARE(d.GetVarDim2(1, 4, Var::PE_INPUTNUM), quint16(0));

    // While a take needs the T-bar for its shots, the bar is not the remote's either.
    d.SetVar(Var::TAKEINFO, 1);
    QTRY_COMPARE(d.GetVar(Var::TAKEINFO), quint16(1));
    QVERIFY(!c.w.Live().ScrollBar_Tbar->isEnabled());
    osc.send(msg("/ostrel/tbar", {OscArg::real(0.5)}));
    QList<OscMessage> replies;
    QTRY_COMPARE((replies += osc.received()).size(), 1);
    QVERIFY(Osc::Text(replies[0]).contains(QLatin1String("the T-bar is not free")));
}

void TstRemoteEndToEnd::tbarFloodKeepsOneOnItsWay()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--delay", "50"}));
    Console c;
    QVERIFY(c.start(sim));
    TComDriverOrvia &d = c.w.Driver();
    // On its way: sent by the surface and not yet reported by the device.
    int onItsWay = 0, most = 0, sent = 0;
    connect(&c.w.Session().changes(), &OperatorChanges::valueSent, this, [&](int var) {
        if (var == Var::TBAR) {
            most = std::max(most, ++onItsWay);
            ++sent;
        }
    });
    // Told before the session hands the report on, so before the next value can go.
    connect(&d, &TClassComDriverIndexed::OnBeforeVarChange, this, [&](int var) {
        if (var == Var::TBAR)
            onItsWay = std::max(0, onItsWay - 1);
    });
    OscClient osc(c.oscPort);
    QElapsedTimer t;
    t.start();
    int k = 0;
    double last = 0;
    while (t.elapsed() < 2000) {
        if (k < t.elapsed()) {
            last = (k * 7 % 1001) / 1000.0;
            osc.send(msg("/ostrel/tbar", {OscArg::real(last)}));
            ++k;
        }
        QCoreApplication::processEvents();
    }
    const int wanted = c.w.Remote().remote().tbarValue(last);
    QTRY_COMPARE_WITH_TIMEOUT(int(d.GetVar(Var::TBAR)), wanted, 3000);
    QTest::qWait(200); // nothing more on its way
    QCOMPARE(most, 1);
    QVERIFY2(sent > 5 && sent < k / 10, qPrintable(QStringLiteral("%1 sent of %2").arg(sent).arg(k)));
    const CliResult r = runCli({"--tcp", sim.tcp(), "get", "TBAR"});
    QCOMPARE(r.out.trimmed().split('=').last().trimmed().toInt(), wanted);
}

QTEST_MAIN(TstRemoteEndToEnd)
#include "tst_remote_e2e.moc"
