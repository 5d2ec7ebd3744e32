#pragma once

// Runs the real ostrel-sim and ostrel-cli programs for end-to-end tests. Paths come from
// OSTREL_SIM and OSTREL_CLI, which the test registration sets.

#include <QByteArrayList>
#include <QMap>
#include <QProcess>
#include <QUdpSocket>
#include <QtTest>

// The destructor stops the simulator, so a test that returns early from a failed QVERIFY leaves
// none running.
struct SimProcess
{
    QProcess process;
    QMap<QByteArray, QByteArray> endpoints; // "tcp" -> "127.0.0.1:N", "serial" -> path

    // Starts the simulator (OSTREL_SIM unless a program is given) and waits for its
    // "ready"; false if it never says it.
    bool start(const QStringList &args, const QString &program = QString())
    {
        // Errors go straight to the test's own stderr, which leaves only stdout to be read for
        // lines.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program.isEmpty() ? qEnvironmentVariable("OSTREL_SIM") : program, args);
        if (!process.waitForStarted(10000))
            return false;
        for (;;) {
            while (process.canReadLine()) {
                const QByteArray line = process.readLine().trimmed();
                if (line == "ready")
                    return true;
                const qsizetype space = line.indexOf(' ');
                if (space > 0)
                    endpoints.insert(line.left(space), line.mid(space + 1));
            }
            // The 10 s apply to each wait for more output, not to the whole start.
            if (!process.waitForReadyRead(10000))
                return false;
        }
    }
    int port() const { return endpoints.value("tcp").split(':').value(1).toInt(); }
    QString tcp() const { return QString::fromLatin1(endpoints.value("tcp")); }
    QString udp() const { return QString::fromLatin1(endpoints.value("udp")); }
    QString serial() const { return QString::fromLatin1(endpoints.value("serial")); }
    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        // Asks first and kills after 5 s; the last wait lets a killed process end before the
        // QProcess is destroyed.
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }
    ~SimProcess() { stop(); }
};

struct CliResult
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

inline quint16 freeUdpPort()
{
    QUdpSocket s;
    s.bind(QHostAddress::LocalHost, 0);
    return s.localPort();
}

inline CliResult runCli(const QStringList &args, int waitMs = 60000)
{
    QProcess p;
    p.start(qEnvironmentVariable("OSTREL_CLI"), args);
    CliResult r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(waitMs)) {
        p.kill();
        p.waitForFinished();
        r.err = "did not finish";
        return r;
    }
    // A crash gives -1, so it cannot pass for one of the client's own exit codes.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// The value ostrel-cli reads of one element of the simulator, or -1.
inline int cliGet(const SimProcess &sim, const QString &element)
{
    const CliResult r = runCli({QStringLiteral("--tcp"), sim.tcp(), QStringLiteral("get"), element});
    if (r.code != 0)
        return -1;
    const QByteArray out = r.out.trimmed();
    bool ok = false;
    const int value = out.mid(out.lastIndexOf('=') + 1).trimmed().toInt(&ok);
    return ok ? value : -1;
}
