#pragma once

// Raw TCP clients of the simulator that a Qt socket cannot be: one that floods without
// reading, on a thread of its own, and the resident memory of a process, for the tests and
// the benchmark that load ostrel-sim.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>


// A blocking connection whose sends give up now and then, so that a sender held by flow
// control still notices when it is told to stop.
inline int connectTo(quint16 port, bool smallReceiveBuffer)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    if (smallReceiveBuffer) {
        // What it leaves unread then piles up in the simulator, not in this kernel buffer.
        const int small = 4096;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    }
    const timeval timeout{0, 50'000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends the same bytes over and over on a thread of its own, never reading.
class Sender
{
public:
    Sender(int fd, QByteArray chunk)
        : fFd(fd)
        , fThread([this, chunk] {
            while (!fStop) {
                const ssize_t n = ::send(fFd, chunk.constData(), std::size_t(chunk.size()), MSG_NOSIGNAL);
                if (n > 0)
                    fSent += n;
                else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                    return;
            }
        })
    {
    }
    ~Sender()
    {
        fStop = true;
        fThread.join();
        ::close(fFd);
    }
    qint64 sent() const { return fSent; }

private:
    int fFd;
    std::atomic<bool> fStop{false};
    std::atomic<qint64> fSent{0};
    std::thread fThread;
};

// Until the flooder is held (nothing more taken for 300 ms), or long enough (3 s) for a
// simulator without a cap to show its growth; pause(ms) waits between looks. Returns how
// long the flood ran.
template<typename Pause>
qint64 floodUntilHeld(const Sender &flooder, Pause pause)
{
    QElapsedTimer flooding;
    flooding.start();
    qint64 lastSent = -1;
    QElapsedTimer unchanged;
    unchanged.start();
    while (flooding.elapsed() < 3000 && unchanged.elapsed() < 300) {
        pause(50);
        if (flooder.sent() != lastSent) {
            lastSent = flooder.sent();
            unchanged.restart();
        }
    }
    return flooding.elapsed();
}

inline qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

