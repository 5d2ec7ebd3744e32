#pragma once

#include "SimDevice.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <map>
#include <memory>

class QSocketNotifier;
class QUdpSocket;
class SimTcpListener;

struct SimServerOptions
{
    quint16 port = 10500;          // 0: any free port
    int code = SimDevice::DefaultCode;
    bool serial = false;           // also serve a pseudo-terminal
    int delayMs = 0;               // every answer comes this much later
    int baud = 0;                  // pace each client's output like a serial line; 0: as fast as possible
    int garbageEvery = 0;          // one garbage line after every this many lines; 0: never
};

// Serves a SimDevice on 127.0.0.1 over TCP (a client per connection), UDP (a client per
// peer address and port) and optionally a pseudo-terminal (one client), with the faults
// a console must survive: late answers, a slow line, a device that goes quiet, noise.
// Like a real device it holds only so much output for a client that does not read: past
// MaxQueuedOutput it stops reading that client (TCP's own flow control then stalls the
// sender) until the client has taken enough; other clients are served meanwhile.
class SimServer : public QObject
{
    Q_OBJECT
public:
    // Lines after which a UDP reply datagram is cut.
    static constexpr qsizetype MaxDatagram = 8000;
    static constexpr int MaxUdpPeers = 64;
    static constexpr char GarbageLine[] = "%garbage%\r\n";
    // Output kept for a pseudo-terminal no one reads; beyond it lines are dropped.
    static constexpr qsizetype MaxSerialBacklog = 256 * 1024;
    // Output waiting for a TCP client beyond which the server stops reading from it.
    static constexpr qsizetype MaxQueuedOutput = 1024 * 1024;
    // A client's own messages cannot take it this far past the cap; only reports of other
    // clients' sets piling up behind a window that never opens can, and then it is let go.
    static constexpr qsizetype MaxStalledOutput = 4 * MaxQueuedOutput;
    // Bytes read from one TCP client per read, and reads per turn of the event loop, so
    // that a client sending without pause cannot hold the loop.
    static constexpr qsizetype ReadChunk = 16 * 1024;
    static constexpr int ReadsPerTurn = 4;

    // The server owns `device` if given (a device with behaviours of its own); otherwise it
    // makes a plain one with the options' code.
    explicit SimServer(const SimServerOptions &options, SimDevice *device = nullptr, QObject *parent = nullptr);
    ~SimServer() override;

    // Opens every endpoint; false with a reason if one cannot be opened.
    bool start(QString *error = nullptr);

    quint16 tcpPort() const;
    quint16 udpPort() const;
    QString serialPath() const { return fSerialPath; }
    // "tcp 127.0.0.1:N", "udp 127.0.0.1:N" and, with a pseudo-terminal, "serial /dev/pts/K".
    QStringList endpointLines() const;
    bool silent() const { return fSilent; }
    // A device that stops answering anything, output not yet handed to a socket included;
    // sockets stay open and input is read and dropped. Off again, it answers what comes next.
    void setSilent(bool silent);
    // Output waiting for a client: in the server's buffer, in the device's queue, and what
    // its delayed messages are expected to make (the cap counts all three); 0 for none.
    qsizetype queuedOutput(SimDevice::ClientId client) const;

    SimDevice &device() { return *fDevice; }

private:
    enum class Kind { Tcp, Udp, Serial };
    // A TCP connection on its bare descriptor: QTcpSocket reads without limit and closes
    // both ways when the peer stops sending, while a device must stop reading a client
    // that does not read, and still answer one that has only finished sending.
    struct TcpLink
    {
        int fd = -1;
        QSocketNotifier *readNotifier = nullptr;
        QSocketNotifier *writeNotifier = nullptr;
        QByteArray out;           // accepted for the client, not yet taken by the kernel
        qsizetype outPos = 0;     // bytes of `out` already sent
        bool inputEnded = false;  // the peer will send nothing more
        bool broken = false;      // the connection failed; the endpoint is being removed

        TcpLink() = default;
        TcpLink(const TcpLink &) = delete;
        TcpLink &operator=(const TcpLink &) = delete;
        ~TcpLink();
        qsizetype unsent() const { return out.size() - outPos; }
    };
    struct Endpoint
    {
        Kind kind = Kind::Tcp;
        std::unique_ptr<TcpLink> tcp;
        qsizetype delayedInput = 0; // bytes received and held back by --delay
        QHostAddress peer;
        quint16 peerPort = 0;
        qint64 lastHeardMs = 0;
        QByteArray carry;         // a line pulled that did not fit the last chunk
        int linesSinceGarbage = 0;
        std::unique_ptr<QTimer> paceTimer;
        double lineFreeAtMs = 0;  // when the paced line has sent its last chunk
        bool flushQueued = false;
    };
    struct PendingInput
    {
        qint64 dueMs;
        SimDevice::ClientId client;
        QByteArray bytes;
        bool datagram;
    };

    bool openTcpUdp(QString *error);
    bool openSerial(QString *error);
    void closeSerial();

    void acceptTcp(qintptr descriptor);
    void readTcp(SimDevice::ClientId client);
    void writeTcp(SimDevice::ClientId client);
    void sendTcp(SimDevice::ClientId client, TcpLink &link);
    void settleTcp(SimDevice::ClientId client);
    void dropLater(SimDevice::ClientId client);
    qsizetype backlog(SimDevice::ClientId client, const Endpoint &ep) const;
    void readUdp();
    void readSerial();
    void writeSerialBacklog();
    SimDevice::ClientId addEndpoint(Endpoint endpoint);
    void removeEndpoint(SimDevice::ClientId client);
    void dropOldestUdpPeer();

    void deliver(SimDevice::ClientId client, QByteArray bytes, bool datagram);
    void feed(const PendingInput &input);
    void runInputQueue();

    void scheduleFlush(SimDevice::ClientId client);
    void flush(SimDevice::ClientId client);
    void sendPaced(SimDevice::ClientId client);
    QByteArray pullLine(SimDevice::ClientId client, Endpoint &ep);
    QByteArray pullChunk(SimDevice::ClientId client, Endpoint &ep, qsizetype limit);
    void writeRaw(Endpoint &ep, const QByteArray &bytes);
    double nowMs() const;

    SimServerOptions fOptions;
    SimDevice *fDevice;
    SimTcpListener *fTcp = nullptr;
    QUdpSocket *fUdp = nullptr;
    std::map<SimDevice::ClientId, Endpoint> fEndpoints;

    int fMasterFd = -1;
    int fSlaveFd = -1; // held open so the master never reads EIO while no one has the line open
    QString fSerialPath;
    QSocketNotifier *fSerialRead = nullptr;
    QSocketNotifier *fSerialWrite = nullptr;
    QByteArray fSerialBacklog;
    SimDevice::ClientId fSerialClient = 0;

    QElapsedTimer fClock;
    std::deque<PendingInput> fInput;
    QTimer fInputTimer;
    bool fSilent = false;
};
