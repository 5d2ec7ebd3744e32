// bench_osc: an OSC command to the console's surface against a direct ostrel-cli set, in
// the same run against the same ostrel-sim. Figures only; it never fails.
//
//   OSC set -> value sent to the device   the console's own part: datagram read, decoded,
//                                         checked and handed to the link
//   OSC set -> device's report            that, plus the loopback round trip and the
//                                         simulator's turn: the device has set the value
//   ostrel-cli set                        a whole client run: start, connect, set, report
//   report -> subscriber's tally          a main-preset source report reaching the console
//                                         to the tally datagram read by a subscriber

#include "OscMessage.h"
#include "BenchCommon.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#ifndef OSTREL_CLI_DEFAULT
#define OSTREL_CLI_DEFAULT ""
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("OSTREL_CLI"))
        qputenv("OSTREL_CLI", OSTREL_CLI_DEFAULT);
    LoadedBench bench(argc, argv);
    const quint16 port = freeUdpPort();
    bench.w.SetOscPortForThisRun(port);
    if (!bench.start())
        return 1;
    TForm_Main &w = bench.w;
    w.ClosePage();
    QTest::qWait(200);

    QUdpSocket osc;
    osc.bind(QHostAddress::LocalHost, 0);
    QElapsedTimer t;
    qint64 sentAt = -1;
    QObject::connect(&w.Session().changes(), &OperatorChanges::valueSent, [&](int var) {
        if (var == Var::TBAR)
            sentAt = t.nsecsElapsed();
    });
    std::vector<double> toLink, toReport;
    for (int i = 1; i <= 300; ++i) {
        const int v = (i * 37) % 10001;
        if (v == w.Driver().GetVar(Var::TBAR))
            continue;
        const OscMessage m{"/ostrel/set", {OscArg::text("TBAR"), OscArg::integer(v)}};
        sentAt = -1;
        t.start();
        osc.writeDatagram(Osc::Encode(m), QHostAddress::LocalHost, port);
        if (!until([&] { return w.Driver().GetVar(Var::TBAR) == v; }))
            break;
        toReport.push_back(t.nsecsElapsed() / 1e6);
        if (sentAt >= 0)
            toLink.push_back(sentAt / 1e6);
    }
    print("OSC set -> value sent to the device", toLink, "< 1 ms");
    print("OSC set -> device's report", toReport, "< 16.7 ms");

    std::vector<double> cli;
    for (int i = 1; i <= 20; ++i) {
        t.start();
        const CliResult r = runCli({QStringLiteral("--tcp"), bench.sim.tcp(), QStringLiteral("set"), QStringLiteral("TBAR"),
                                    QString::number((i * 53) % 10001)});
        if (r.code != 0)
            break;
        cli.push_back(t.nsecsElapsed() / 1e6);
    }
    print("ostrel-cli set (whole run)", cli, "none, for comparison");

    QUdpSocket subscriber;
    subscriber.bind(QHostAddress::LocalHost, 0);
    subscriber.writeDatagram(Osc::Encode({"/ostrel/subscribe", {OscArg::text("/ostrel/tally/*")}}), QHostAddress::LocalHost, port);
    until([&] { return subscriber.hasPendingDatagrams(); });
    QTest::qWait(100);
    while (subscriber.hasPendingDatagrams())
        subscriber.receiveDatagram();
    qint64 reportAt = -1;
    QObject::connect(&w.Driver(), &TClassComDriverIndexed::OnVarReceived, [&](int var) {
        if (var == Var::PE_INPUTNUM && reportAt < 0)
            reportAt = t.nsecsElapsed();
    });
    std::vector<double> tally;
    for (int i = 0; i < 100; ++i) {
        reportAt = -1;
        t.start();
        w.Driver().SetVarDim2(0, 2, Var::PE_INPUTNUM, quint16(i % 2 ? 3 : 4));
        if (!until([&] { return subscriber.hasPendingDatagrams(); }))
            break;
        const qint64 readAt = t.nsecsElapsed();
        QTest::qWait(5);
        while (subscriber.hasPendingDatagrams())
            subscriber.receiveDatagram();
        if (reportAt >= 0)
            tally.push_back((readAt - reportAt) / 1e6);
    }
    print("report -> subscriber's tally", tally, "< 16.7 ms (one frame)");
    return 0;
}
