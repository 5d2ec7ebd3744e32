#pragma once

// A scripted device of the tests' own on loopback TCP, for what ostrel-sim will not do:
// a dump cut short, one that never ends, reports a real device should never send. It
// answers the handshake, runs its script when asked for the full dump and keeps what it
// received. It lives in the test's event loop, so the client runs as a separate process
// while the test waits with the loop spinning (runCliAsync).

#include "ComDriverOrvia.h"
#include "common/SimProcess.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

struct FakeDevice : QObject
{
    QTcpServer server;
    QPointer<QTcpSocket> client;
    QByteArray received;
    // Reports sent between "#1" and "#0" when the dump is asked for.
    QByteArrayList dump;
    // Instead: "#1", then a report every 100 ms for ever.
    bool endless = false;
    // Sent once the dump has ended (or the handshake, with afterHandshake: a client that
    // asks for no dump); then the device goes away.
    QByteArrayList after;
    bool afterHandshake = false;
    QTimer ticker;

    FakeDevice()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            client = server.nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, this, [this] { take(client->readAll()); });
        });
        ticker.setInterval(100);
        connect(&ticker, &QTimer::timeout, this, [this] { send({"DEV74"}); });
    }
    QString tcp() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

    void send(const QByteArrayList &lines)
    {
        if (client)
            client->write(lines.join("\r\n") + "\r\n");
    }

    void take(const QByteArray &data)
    {
        received += data;
        // Only the two messages of the handshake matter here: "?" asks for DEV, "1#" for
        // the full dump; everything else is kept and left unanswered.
        if (data.contains('?')) {
            send({"DEV74"});
            if (afterHandshake && !afterScheduled)
                scheduleAfter();
        }
        if (data.contains("1#")) {
            send(QByteArrayList{"#1"} + dump);
            if (endless) {
                ticker.start();
                return;
            }
            send({"#0"});
            if (!afterHandshake)
                scheduleAfter();
        }
    }
    bool afterScheduled = false;
    void scheduleAfter()
    {
        if (after.isEmpty())
            return;
        afterScheduled = true;
        // Later than the dump's end, so that they reach a monitor already watching,
        // and the loss later again, so that they are printed before it.
        QTimer::singleShot(100, client, [this] { send(after); });
        QTimer::singleShot(200, client, [c = client] { c->disconnectFromHost(); });
    }

    // Every element the device reports, as a full dump would, at the variable's minimum.
    static QByteArrayList fullDump()
    {
        TComDriverOrvia d;
        QByteArrayList lines;
        for (int n = 0; n < d.VarCount(); ++n) {
            const TVariable &v = d.GetVarData(n);
            if (qstrcmp(v.Answer(), NoAnswerMnemonic) == 0 || n == Var::DIESE)
                continue; // DIESE is the dump's own first and last line
            for (int e = 0; e < v.ElementCount(); ++e) {
                QByteArray line = v.Answer();
                for (int i : v.IndexesOf(e))
                    line += QByteArray::number(i) + ',';
                lines << line + QByteArray::number(v.Min());
            }
        }
        return lines;
    }
};

// ostrel-cli with the test's event loop running, so that an in-process device answers.
inline CliResult runCliAsync(const QStringList &args, qint64 *elapsedMs = nullptr, int waitMs = 20000)
{
    QProcess p;
    QSignalSpy finished(&p, &QProcess::finished);
    QElapsedTimer clock;
    clock.start();
    p.start(qEnvironmentVariable("OSTREL_CLI"), args);
    CliResult r;
    if (!p.waitForStarted(10000) || !finished.wait(waitMs)) {
        p.kill();
        p.waitForFinished();
        r.err = "did not finish";
        return r;
    }
    if (elapsedMs)
        *elapsedMs = clock.elapsed();
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}
