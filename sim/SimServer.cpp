#include "SimServer.h"

#include <QNetworkDatagram>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QUdpSocket>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

// Hands over each accepted connection's descriptor instead of wrapping it in a QTcpSocket.
class SimTcpListener : public QTcpServer
{
public:
    using QTcpServer::QTcpServer;
    std::function<void(qintptr)> onConnection;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (onConnection)
            onConnection(descriptor);
        else
            ::close(int(descriptor));
    }
};

namespace {

// The most answer bytes one received byte can make ("?" makes "DEV65535\r\n"), so that
// input held back by --delay counts against the cap before it is acted on.
constexpr qsizetype AnswerBytesPerInputByte = 10;

// Output pulled from the device for a TCP client in one go.
constexpr qsizetype TcpPullChunk = 64 * 1024;

} // namespace

SimServer::TcpLink::~TcpLink()
{
    // The notifiers may be the very senders whose signal is being handled.
    for (QSocketNotifier *n : {readNotifier, writeNotifier}) {
        if (n) {
            n->setEnabled(false);
            n->deleteLater();
        }
    }
    if (fd >= 0)
        ::close(fd);
}

SimServer::SimServer(const SimServerOptions &options, SimDevice *device, QObject *parent)
    : QObject(parent)
    , fOptions(options)
    , fDevice(device ? device : new SimDevice(options.code))
{
    fDevice->setParent(this);
    fClock.start();
    connect(fDevice, &SimDevice::outputReady, this, &SimServer::scheduleFlush);
    fInputTimer.setSingleShot(true);
    connect(&fInputTimer, &QTimer::timeout, this, &SimServer::runInputQueue);
}

SimServer::~SimServer()
{
    closeSerial();
}

bool SimServer::start(QString *error)
{
    if (!openTcpUdp(error))
        return false;
    if (fOptions.serial && !openSerial(error))
        return false;
    return true;
}

quint16 SimServer::tcpPort() const
{
    return fTcp ? fTcp->serverPort() : 0;
}

quint16 SimServer::udpPort() const
{
    return fUdp ? fUdp->localPort() : 0;
}

QStringList SimServer::endpointLines() const
{
    QStringList lines{QStringLiteral("tcp 127.0.0.1:%1").arg(tcpPort()),
                      QStringLiteral("udp 127.0.0.1:%1").arg(udpPort())};
    if (!fSerialPath.isEmpty())
        lines.append(QStringLiteral("serial ") + fSerialPath);
    return lines;
}

double SimServer::nowMs() const
{
    return double(fClock.nsecsElapsed()) / 1e6;
}

// ---- endpoints -------------------------------------------------------------------------

bool SimServer::openTcpUdp(QString *error)
{
    fTcp = new SimTcpListener(this);
    fUdp = new QUdpSocket(this);
    const QHostAddress local(QHostAddress::LocalHost);
    // Without exclusive binding a UDP port already used by someone else would be shared.
    const auto udpMode = QAbstractSocket::DontShareAddress;

    bool ok = false;
    if (fOptions.port != 0) {
        if (!fTcp->listen(local, fOptions.port)) {
            if (error)
                *error = QStringLiteral("cannot listen on tcp 127.0.0.1:%1: %2").arg(fOptions.port).arg(fTcp->errorString());
            return false;
        }
        if (!fUdp->bind(local, fOptions.port, udpMode)) {
            if (error)
                *error = QStringLiteral("cannot bind udp 127.0.0.1:%1: %2").arg(fOptions.port).arg(fUdp->errorString());
            return false;
        }
        ok = true;
    } else {
        // One number for both is friendlier to whoever reads the startup lines, but a free
        // TCP port may be taken for UDP; a few tries, then any UDP port will do.
        for (int attempt = 0; attempt < 8 && !ok; ++attempt) {
            if (!fTcp->listen(local, 0))
                break;
            if (fUdp->bind(local, fTcp->serverPort(), udpMode))
                ok = true;
            else
                fTcp->close();
        }
        if (!ok) {
            if (!fTcp->isListening() && !fTcp->listen(local, 0)) {
                if (error)
                    *error = QStringLiteral("cannot listen on tcp: %1").arg(fTcp->errorString());
                return false;
            }
            if (!fUdp->bind(local, 0, udpMode)) {
                if (error)
                    *error = QStringLiteral("cannot bind udp: %1").arg(fUdp->errorString());
                return false;
            }
        }
    }
    fTcp->onConnection = [this](qintptr descriptor) { acceptTcp(descriptor); };
    connect(fUdp, &QUdpSocket::readyRead, this, &SimServer::readUdp);
    return true;
}

bool SimServer::openSerial(QString *error)
{
    const auto fail = [&](const char *what) {
        if (error)
            *error = QStringLiteral("cannot open a pseudo-terminal (%1): %2")
                         .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        closeSerial();
        return false;
    };
    fMasterFd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fMasterFd < 0)
        return fail("posix_openpt");
    if (::grantpt(fMasterFd) != 0)
        return fail("grantpt");
    if (::unlockpt(fMasterFd) != 0)
        return fail("unlockpt");
    const char *name = ::ptsname(fMasterFd);
    if (!name)
        return fail("ptsname");
    fSerialPath = QString::fromLocal8Bit(name);
    fSlaveFd = ::open(name, O_RDWR | O_NOCTTY);
    if (fSlaveFd < 0)
        return fail("open");
    termios tio{};
    if (::tcgetattr(fSlaveFd, &tio) != 0)
        return fail("tcgetattr");
    // A device line echoes nothing and translates nothing.
    ::cfmakeraw(&tio);
    if (::tcsetattr(fSlaveFd, TCSANOW, &tio) != 0)
        return fail("tcsetattr");
    const int flags = ::fcntl(fMasterFd, F_GETFL);
    if (flags < 0 || ::fcntl(fMasterFd, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail("fcntl");

    fSerialRead = new QSocketNotifier(qintptr(fMasterFd), QSocketNotifier::Read, this);
    connect(fSerialRead, &QSocketNotifier::activated, this, &SimServer::readSerial);
    fSerialWrite = new QSocketNotifier(qintptr(fMasterFd), QSocketNotifier::Write, this);
    fSerialWrite->setEnabled(false);
    connect(fSerialWrite, &QSocketNotifier::activated, this, &SimServer::writeSerialBacklog);
    return true;
}

void SimServer::closeSerial()
{
    delete fSerialRead;
    fSerialRead = nullptr;
    delete fSerialWrite;
    fSerialWrite = nullptr;
    if (fSlaveFd >= 0)
        ::close(fSlaveFd);
    fSlaveFd = -1;
    if (fMasterFd >= 0)
        ::close(fMasterFd);
    fMasterFd = -1;
    fSerialPath.clear();
}

SimDevice::ClientId SimServer::addEndpoint(Endpoint endpoint)
{
    const SimDevice::ClientId id = fDevice->addClient();
    if (fOptions.baud > 0) {
        endpoint.paceTimer = std::make_unique<QTimer>();
        endpoint.paceTimer->setSingleShot(true);
        connect(endpoint.paceTimer.get(), &QTimer::timeout, this, [this, id] { sendPaced(id); });
    }
    fEndpoints.emplace(id, std::move(endpoint));
    return id;
}

void SimServer::removeEndpoint(SimDevice::ClientId client)
{
    fDevice->removeClient(client);
    std::erase_if(fInput, [client](const PendingInput &in) { return in.client == client; });
    fEndpoints.erase(client);
}

void SimServer::acceptTcp(qintptr descriptor)
{
    const int fd = int(descriptor);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        ::close(fd);
        return;
    }
    // A device answers at once: a report held back for the acknowledgement of the one
    // before it waits out the peer's delayed acknowledgement (40 ms on Linux).
    const int noDelay = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    Endpoint ep;
    ep.kind = Kind::Tcp;
    ep.tcp = std::make_unique<TcpLink>();
    TcpLink &link = *ep.tcp;
    link.fd = fd;
    const SimDevice::ClientId id = addEndpoint(std::move(ep));
    link.readNotifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(link.readNotifier, &QSocketNotifier::activated, this, [this, id] { readTcp(id); });
    link.writeNotifier = new QSocketNotifier(descriptor, QSocketNotifier::Write, this);
    link.writeNotifier->setEnabled(false);
    connect(link.writeNotifier, &QSocketNotifier::activated, this, [this, id] { writeTcp(id); });
}

qsizetype SimServer::backlog(SimDevice::ClientId client, const Endpoint &ep) const
{
    return fDevice->queuedBytes(client) + ep.carry.size() + (ep.tcp ? ep.tcp->unsent() : 0)
           + ep.delayedInput * AnswerBytesPerInputByte;
}

qsizetype SimServer::queuedOutput(SimDevice::ClientId client) const
{
    const auto it = fEndpoints.find(client);
    return it == fEndpoints.end() ? 0 : backlog(client, it->second);
}

void SimServer::readTcp(SimDevice::ClientId client)
{
    for (int turn = 0; turn < ReadsPerTurn; ++turn) {
        // Looked up again each time: what a message sets off may change the endpoints.
        const auto it = fEndpoints.find(client);
        if (it == fEndpoints.end() || !it->second.tcp)
            return;
        Endpoint &ep = it->second;
        TcpLink &link = *ep.tcp;
        if (link.inputEnded || link.broken)
            return;
        if (backlog(client, ep) >= MaxQueuedOutput) {
            // What the client keeps sending waits in the kernel, and then in the client.
            link.readNotifier->setEnabled(false);
            return;
        }
        char buffer[ReadChunk];
        const ssize_t n = ::recv(link.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            deliver(client, QByteArray(buffer, qsizetype(n)), false);
            continue;
        }
        if (n == 0) {
            // A client that has finished sending may still be reading: it gets whatever its
            // messages make before the connection is closed.
            link.inputEnded = true;
            link.readNotifier->setEnabled(false);
            settleTcp(client);
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            dropLater(client);
        return;
    }
}

void SimServer::sendTcp(SimDevice::ClientId client, TcpLink &link)
{
    while (!link.broken && link.unsent() > 0) {
        const ssize_t n = ::send(link.fd, link.out.constData() + link.outPos, std::size_t(link.unsent()), MSG_NOSIGNAL);
        if (n > 0) {
            link.outPos += qsizetype(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        dropLater(client);
    }
    if (link.unsent() == 0) {
        link.out.clear();
        link.outPos = 0;
    } else if (link.outPos >= TcpPullChunk && link.outPos * 2 >= link.out.size()) {
        link.out.remove(0, link.outPos);
        link.outPos = 0;
    }
    link.writeNotifier->setEnabled(!link.broken && link.unsent() > 0);
}

void SimServer::writeTcp(SimDevice::ClientId client)
{
    const auto it = fEndpoints.find(client);
    if (it == fEndpoints.end() || !it->second.tcp)
        return;
    sendTcp(client, *it->second.tcp);
    // Room in the kernel: take more from the device, and perhaps read again.
    flush(client);
}

void SimServer::settleTcp(SimDevice::ClientId client)
{
    const auto it = fEndpoints.find(client);
    if (it == fEndpoints.end() || !it->second.tcp)
        return;
    Endpoint &ep = it->second;
    TcpLink &link = *ep.tcp;
    if (link.broken)
        return;
    const qsizetype queued = backlog(client, ep);
    if (queued > MaxStalledOutput) {
        dropLater(client);
        return;
    }
    if (!link.inputEnded) {
        if (!link.readNotifier->isEnabled() && queued < MaxQueuedOutput)
            link.readNotifier->setEnabled(true);
        return;
    }
    const bool pacing = ep.paceTimer && ep.paceTimer->isActive();
    if (queued == 0 && !pacing && !fDevice->hasOutput(client))
        removeEndpoint(client);
}

void SimServer::dropLater(SimDevice::ClientId client)
{
    const auto it = fEndpoints.find(client);
    if (it == fEndpoints.end())
        return;
    if (TcpLink *link = it->second.tcp.get()) {
        if (link->broken)
            return;
        link->broken = true;
        link->readNotifier->setEnabled(false);
        link->writeNotifier->setEnabled(false);
    }
    // Not now: the caller may still be working on this endpoint.
    QMetaObject::invokeMethod(this, [this, client] { removeEndpoint(client); }, Qt::QueuedConnection);
}

void SimServer::readUdp()
{
    while (fUdp->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = fUdp->receiveDatagram();
        if (!datagram.isValid())
            continue;
        const QHostAddress peer = datagram.senderAddress();
        const quint16 port = quint16(datagram.senderPort());
        SimDevice::ClientId id = 0;
        for (auto &[clientId, ep] : fEndpoints) {
            if (ep.kind == Kind::Udp && ep.peerPort == port && ep.peer.isEqual(peer)) {
                id = clientId;
                break;
            }
        }
        if (id == 0) {
            // A console reopening its socket comes from a new port each time; the peers it
            // left behind are forgotten, oldest first.
            const auto udpCount = std::count_if(fEndpoints.begin(), fEndpoints.end(),
                                                [](const auto &entry) { return entry.second.kind == Kind::Udp; });
            if (udpCount >= MaxUdpPeers)
                dropOldestUdpPeer();
            Endpoint ep;
            ep.kind = Kind::Udp;
            ep.peer = peer;
            ep.peerPort = port;
            id = addEndpoint(std::move(ep));
        }
        fEndpoints.at(id).lastHeardMs = fClock.elapsed();
        deliver(id, datagram.data(), true);
    }
}

void SimServer::dropOldestUdpPeer()
{
    SimDevice::ClientId oldest = 0;
    qint64 oldestMs = 0;
    for (const auto &[id, ep] : fEndpoints) {
        if (ep.kind == Kind::Udp && (oldest == 0 || ep.lastHeardMs < oldestMs)) {
            oldest = id;
            oldestMs = ep.lastHeardMs;
        }
    }
    if (oldest != 0)
        removeEndpoint(oldest);
}

void SimServer::readSerial()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fMasterFd, buffer, sizeof buffer);
        if (n <= 0)
            break; // EAGAIN; never EIO since the slave side stays open
        // The line becomes a client once someone speaks on it: before that, reports would
        // only pile up in the terminal for whoever opens it next.
        if (fSerialClient == 0) {
            Endpoint ep;
            ep.kind = Kind::Serial;
            fSerialClient = addEndpoint(std::move(ep));
        }
        deliver(fSerialClient, QByteArray(buffer, qsizetype(n)), false);
    }
}

void SimServer::writeSerialBacklog()
{
    while (!fSerialBacklog.isEmpty()) {
        const ssize_t n = ::write(fMasterFd, fSerialBacklog.constData(), std::size_t(fSerialBacklog.size()));
        if (n > 0) {
            fSerialBacklog.remove(0, qsizetype(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            fSerialWrite->setEnabled(true);
            return;
        }
        fSerialBacklog.clear();
    }
    fSerialWrite->setEnabled(false);
}

// ---- input ----------------------------------------------------------------------------

void SimServer::deliver(SimDevice::ClientId client, QByteArray bytes, bool datagram)
{
    if (fSilent || bytes.isEmpty())
        return;
    if (fOptions.delayMs <= 0) {
        feed(PendingInput{0, client, std::move(bytes), datagram});
        return;
    }
    // Delaying what the device hears delays every answer it gives by the same amount,
    // dumps and reports to other clients included, and keeps their order.
    if (const auto it = fEndpoints.find(client); it != fEndpoints.end())
        it->second.delayedInput += bytes.size();
    fInput.push_back(PendingInput{fClock.elapsed() + fOptions.delayMs, client, std::move(bytes), datagram});
    if (!fInputTimer.isActive())
        fInputTimer.start(fOptions.delayMs);
}

void SimServer::feed(const PendingInput &input)
{
    if (input.datagram)
        fDevice->receiveDatagram(input.client, input.bytes);
    else
        fDevice->receive(input.client, input.bytes);
}

void SimServer::runInputQueue()
{
    const qint64 now = fClock.elapsed();
    while (!fInput.empty() && fInput.front().dueMs <= now) {
        const PendingInput input = std::move(fInput.front());
        fInput.pop_front();
        if (const auto it = fEndpoints.find(input.client); it != fEndpoints.end())
            it->second.delayedInput -= input.bytes.size();
        feed(input);
        // A message may make no answer, and a half-closed client then has nothing more coming.
        settleTcp(input.client);
    }
    if (!fInput.empty())
        fInputTimer.start(int(std::max<qint64>(0, fInput.front().dueMs - now)));
}

void SimServer::setSilent(bool silent)
{
    fSilent = silent;
    if (!silent)
        return;
    fInput.clear();
    fInputTimer.stop();
    fSerialBacklog.clear();
    for (auto &[id, ep] : fEndpoints) {
        ep.carry.clear();
        if (ep.paceTimer)
            ep.paceTimer->stop();
        fDevice->takeAll(id);
    }
}

// ---- output ---------------------------------------------------------------------------

void SimServer::scheduleFlush(SimDevice::ClientId client)
{
    const auto it = fEndpoints.find(client);
    if (it == fEndpoints.end() || it->second.flushQueued)
        return;
    it->second.flushQueued = true;
    // Later, not now: the rest of the bytes just received are processed first, so that a
    // second dump request in the same chunk still finds the first dump under way.
    QMetaObject::invokeMethod(this, [this, client] { flush(client); }, Qt::QueuedConnection);
}

void SimServer::flush(SimDevice::ClientId client)
{
    const auto it = fEndpoints.find(client);
    if (it == fEndpoints.end())
        return;
    Endpoint &ep = it->second;
    ep.flushQueued = false;
    if (fSilent) {
        fDevice->takeAll(client);
        settleTcp(client);
        return;
    }
    if (fOptions.baud > 0) {
        if (!ep.paceTimer->isActive())
            sendPaced(client);
    } else if (ep.tcp) {
        // Lines stay in the device while the client is behind, so a dump is only read from
        // the variables as the client takes it.
        while (!ep.tcp->broken && ep.tcp->unsent() < MaxQueuedOutput) {
            const QByteArray chunk = pullChunk(client, ep, TcpPullChunk);
            if (chunk.isEmpty())
                break;
            writeRaw(ep, chunk);
        }
        sendTcp(client, *ep.tcp);
    } else {
        const qsizetype limit = ep.kind == Kind::Udp ? MaxDatagram : TcpPullChunk;
        for (QByteArray chunk = pullChunk(client, ep, limit); !chunk.isEmpty(); chunk = pullChunk(client, ep, limit))
            writeRaw(ep, chunk);
    }
    settleTcp(client);
}

void SimServer::sendPaced(SimDevice::ClientId client)
{
    const auto it = fEndpoints.find(client);
    if (it == fEndpoints.end() || fSilent)
        return;
    Endpoint &ep = it->second;
    // A client that does not read holds the line up; taking more would only pile it up here.
    if (ep.tcp && (ep.tcp->broken || ep.tcp->unsent() >= MaxQueuedOutput))
        return;
    // Chunks of about 20 ms of line time: close enough to a real line for a console's
    // timeouts, without a timer per byte. Lines are only pulled from the device when the
    // line is free, so a dump stays under way for as long as the line needs to carry it.
    const qsizetype budget = std::clamp<qsizetype>(fOptions.baud / 500, 1, MaxDatagram);
    const QByteArray chunk = pullChunk(client, ep, budget);
    if (chunk.isEmpty()) {
        settleTcp(client);
        return;
    }
    writeRaw(ep, chunk);
    if (ep.tcp)
        sendTcp(client, *ep.tcp);
    const double now = nowMs();
    // Ten bits a byte: start, eight data, stop.
    ep.lineFreeAtMs = std::max(now, ep.lineFreeAtMs) + double(chunk.size()) * 10000.0 / double(fOptions.baud);
    ep.paceTimer->start(int(std::ceil(ep.lineFreeAtMs - now)));
}

QByteArray SimServer::pullLine(SimDevice::ClientId client, Endpoint &ep)
{
    QByteArray line = fDevice->takeLine(client);
    if (line.isEmpty())
        return line;
    if (fOptions.garbageEvery > 0 && ++ep.linesSinceGarbage >= fOptions.garbageEvery) {
        ep.linesSinceGarbage = 0;
        line += GarbageLine;
    }
    return line;
}

QByteArray SimServer::pullChunk(SimDevice::ClientId client, Endpoint &ep, qsizetype limit)
{
    QByteArray chunk = std::move(ep.carry);
    ep.carry.clear();
    while (chunk.size() < limit) {
        QByteArray line = pullLine(client, ep);
        if (line.isEmpty())
            break;
        if (!chunk.isEmpty() && chunk.size() + line.size() > limit) {
            ep.carry = std::move(line);
            break;
        }
        chunk += line;
    }
    return chunk;
}

void SimServer::writeRaw(Endpoint &ep, const QByteArray &bytes)
{
    switch (ep.kind) {
    case Kind::Tcp:
        if (!ep.tcp->broken)
            ep.tcp->out += bytes;
        break;
    case Kind::Udp:
        fUdp->writeDatagram(bytes, ep.peer, ep.peerPort);
        break;
    case Kind::Serial:
        if (fMasterFd < 0 || fSerialBacklog.size() + bytes.size() > MaxSerialBacklog)
            return;
        fSerialBacklog += bytes;
        writeSerialBacklog();
        break;
    }
}
