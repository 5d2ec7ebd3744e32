#pragma once

// `ostrel-cli monitor` against a device that sends numbered lines faster than anyone reads
// the monitor's output: the device of the tests' own, the pipe the monitor writes into,
// and a reader that reads it slowly and checks what arrives. Shared by the test that
// nothing is lost or reordered and the benchmark that prints the monitor's memory.

#include "FakeDevice.h"
#include "common/RawClients.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

struct MonitorFlood
{
    FakeDevice device;
    QTimer flood;
    QProcess cli;
    int readEnd = -1;
    qint64 next = 0;
    // Filled by run().
    qint64 startKiB = 0, peakKiB = 0;
    int seen = 0;
    QByteArray wrongLine; // the first line out of order or not a report, if any

    // Numbered noise lines, for ever, as fast as the link takes them, from 300 ms after
    // the monitor connects.
    bool start(const QString &cliProgram)
    {
        device.afterHandshake = true;
        flood.setInterval(0);
        QObject::connect(&flood, &QTimer::timeout, &device, [this] {
            if (!device.client || device.client->bytesToWrite() > 256 * 1024)
                return;
            QByteArray text;
            for (int i = 0; i < 1000; ++i)
                text += 'n' + QByteArray::number(next++) + "\r\n";
            device.client->write(text);
        });
        QObject::connect(&device.server, &QTcpServer::newConnection, &flood,
                         [this] { QTimer::singleShot(300, &flood, qOverload<>(&QTimer::start)); });
        // A pipe of our own, so that nobody reads it until we do.
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        readEnd = fds[0];
        const int writeEnd = fds[1];
        ::fcntl(readEnd, F_SETFL, O_NONBLOCK);
        cli.setStandardErrorFile(QProcess::nullDevice());
        cli.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
        cli.start(cliProgram, {QStringLiteral("--tcp"), device.tcp(), QStringLiteral("monitor")});
        const bool started = cli.waitForStarted();
        ::close(writeEnd);
        return started;
    }

    // Nobody reads for `unreadMs`; then `chunk` bytes at a time until `lines` lines came,
    // each checked to follow the one before. The monitor's memory is sampled throughout.
    void run(int unreadMs, int chunk, int lines)
    {
        const qint64 pid = cli.processId();
        QTest::qWait(200);
        startKiB = peakKiB = residentKiB(pid);
        QElapsedTimer unread;
        unread.start();
        while (unread.elapsed() < unreadMs) {
            QTest::qWait(50);
            peakKiB = std::max(peakKiB, residentKiB(pid));
        }
        QByteArray out;
        qint64 expected = -1;
        QByteArray buffer(chunk, '\0');
        while (seen < lines && wrongLine.isEmpty() && cli.state() == QProcess::Running) {
            QCoreApplication::processEvents();
            const ssize_t n = ::read(readEnd, buffer.data(), std::size_t(chunk));
            if (n > 0)
                out.append(buffer.constData(), n);
            const qsizetype end = out.lastIndexOf('\n');
            if (end >= 0) {
                for (const QByteArray &line : out.left(end).split('\n')) {
                    const qint64 k = line.mid(3).toLongLong();
                    if (!line.startsWith("? n") || (expected >= 0 && k != expected)) {
                        wrongLine = line;
                        break;
                    }
                    expected = k + 1;
                    ++seen;
                }
                out.remove(0, end + 1);
            }
            if (seen % 1000 == 0)
                peakKiB = std::max(peakKiB, residentKiB(pid));
        }
    }

    ~MonitorFlood()
    {
        if (readEnd >= 0)
            ::close(readEnd);
        flood.stop();
        cli.kill();
        cli.waitForFinished();
    }
};
