#pragma once

#include "ComDriverTypesIndexed.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <string_view>
#include <vector>

class QTcpSocket;
class QUdpSocket;
class TComPort2;

enum TConnectionType { ctNONE, ctRS232, ctUDP, ctTCP };
enum TConnectionMode { cmVAR, cmRAW };
// csSECONDATTEMPT and csTHIRDATTEMPT are never entered; they keep the ordinals of the others.
enum TConnectionState { csSEND, csSECONDATTEMPT, csTHIRDATTEMPT, csWAIT, csRETREIVING };

// Problems found in what the device sent. They never stop the parser: the console shows
// them as notices, the command-line client prints them.
enum TLinkWarning {
    lwValueAboveLimit, // a value above 65535, applied as 0
    lwRejectedLine,    // a field that is not a number, too many indexes, a negative value
    lwOverlongLine,    // too much text without a line end, discarded
};

// The transport of the device link: the three links (serial, UDP, TCP), the received
// text, the variable store and the one-second supervision that performs the handshake,
// notices a silent device and reconnects a lost network link. The message format is
// the codec's (TComDriverIndexed); the handshake's steps are the device driver's.
class TClassComDriverIndexed : public QObject
{
    Q_OBJECT
public:
    static constexpr int TimerInterval = 1000;
    static constexpr int ReconnectDelay = 10000;
    static constexpr int TcpConnectTimeout = 5000;
    static constexpr int RetrieveSilenceLimit = 30000;
    // How long a connected device may stay silent after a connection request before it
    // counts as lost. Answers a second or two late are ordinary over a VPN or a radio link.
    static constexpr int LateAnswerLimit = 5000;
    static constexpr int MaxDatagram = 8192;
    static constexpr qsizetype MaxPendingText = 64 * 1024;
    // UDP has no flow control: a datagram left in the socket while lines wait is one the
    // kernel may drop. Datagrams are taken into the receive buffer up to this much text, and
    // only past it left where they are.
    static constexpr qsizetype MaxHeldDatagramText = 4 * 1024 * 1024;
    // The received lines one turn of the event loop handles (3 ms); the rest wait for the next
    // turn, so a burst of reports never holds a click or a repaint back for long.
    static constexpr qint64 ReceiveBudgetNs = 3'000'000;
    // What the TCP socket takes from the system ahead of the lines being handled: past
    // it the data stays in the kernel, whose flow control holds the device back.
    static constexpr qint64 ReadAheadBytes = 16 * 1024;

    TClassComDriverIndexed(const TVarDescriptor *dictionary, int count, QObject *parent = nullptr);

    // The address a new device answers on out of the factory: only the default of the
    // connection settings.
    static QString FactoryDeviceAddress();
    ~TClassComDriverIndexed() override;

    bool Open();
    void Close();
    bool Opened() const;
    void Send(const QByteArray &text);
    // Waits (at most a second) until what was sent has left this program; for a client
    // that ends right after its last message.
    void Flush();

    // Settings. Changing one while the link is active closes it, reports the
    // disconnection and opens it again with the new value.
    QString Port() const { return fComPort; }
    void SetPort(const QString &port);
    quint32 BaudRate() const { return fBaudRate; }
    void SetBaudRate(quint32 baud);
    TConnectionType ConType() const { return fConType; }
    void SetConType(TConnectionType type);
    TConnectionMode ConMode() const { return fConMode; }
    void SetConMode(TConnectionMode mode);
    int IPLocalPort() const { return fIpLocalPort; }
    void SetIPLocalPort(int port);
    int IPRemotePort() const { return fIpRemotePort; }
    void SetIPRemotePort(int port);
    QString IPRemoteAddress() const { return fIpRemoteAddress; }
    void SetIPRemoteAddress(const QString &address);

    bool Connected() const { return fConnected; }
    bool ForceConnection() const { return fForceConnection; }
    void SetForceConnection(bool force);
    bool QueryAllVarsOnConnect() const { return fQueryAllVarsOnConnect; }
    void SetQueryAllVarsOnConnect(bool query) { fQueryAllVarsOnConnect = query; }
    TConnectionState ConnectionState() const { return fConnectionState; }
    // A connection request is out and no device has been accepted: an answer arriving
    // now, however late, is the one the handshake waits for.
    bool AwaitingConnectionAnswer() const;

    // The last received line (in raw mode, the last piece of text).
    QString ReceivedString() const { return QString::fromLatin1(ReceivedBytes()); }
    QByteArray ReceivedBytes() const
    {
        return fRecLineLive ? QByteArray(fRecLine.data(), qsizetype(fRecLine.size())) : fRecString;
    }
    QString SentString() const { return QString::fromLatin1(fSentString); }
    // Why the last attempt to open the link failed (the system's words), empty if it did not.
    QString LastOpenError() const { return fLastOpenError; }

    // The variable store, position = variable number.
    int VarCount() const { return int(Vars.size()); }
    TVariable &GetVarData(int n) { return Vars[std::size_t(n)]; }
    const TVariable &GetVarData(int n) const { return Vars[std::size_t(n)]; }

    quint16 GetVar(int n);
    quint16 GetVarDim1(int i, int n);
    quint16 GetVarDim2(int i, int j, int n);
    quint16 GetVarDim3(int i, int j, int k, int n);
    void SetVar(int n, quint16 value);
    void SetVarDim1(int i, int n, quint16 value);
    void SetVarDim2(int i, int j, int n, quint16 value);
    void SetVarDim3(int i, int j, int k, int n, quint16 value);
    void ReadVarDim1(int i, int n);
    void ReadVarDim2(int i, int j, int n);
    virtual quint16 GetVarMin(int n) const;
    virtual quint16 GetVarMax(int n) const;
    virtual quint16 GetVarDefault(int n) const;

    // The codec's operations.
    virtual void AnalyseRec() = 0;
    virtual void SendVar(int varNumber, quint16 value) = 0;
    virtual void SendVar(int varNumber, const TVarArrayGetIndex &indexes, quint16 value) = 0;
    virtual void QueryVar(int varNumber) = 0;
    virtual void QueryVar(int varNumber, const TVarArrayGetIndex &indexes) = 0;

    // The handshake's steps, filled in by the device driver.
    virtual bool DevSupported(int code) const { return false; }
    virtual void SendConnectionRequest() {}
    // The same request again while the first is unanswered; an answer to either counts.
    virtual void RepeatConnectionRequest() { SendConnectionRequest(); }
    virtual bool IsConnectionAcknowledged() { return false; }
    virtual void NotifyDisconnection() {}
    virtual void QueryAllVars() {}
    virtual bool QueryAllVarsDone() { return true; }

    // The device is dropped as lost (told so, the next tick starts a fresh handshake):
    // for a dump that cannot be followed, too long or never ending.
    void GiveUpDevice()
    {
        if (fConnected)
            reportLostDevice(true);
    }

    // The supervision timer's tick. Public so that tests drive it without waiting.
    void ConnectionProcess();
    // Postpones the next supervision tick by a full period.
    void ResetPingTimer();
    // Monotonic milliseconds used for reconnection and silence; tests inject their own.
    void SetClock(std::function<qint64()> clock) { fClock = std::move(clock); }
    QTimer &SupervisionTimer() { return Timer; }
    // Tests tick the supervision themselves (ConnectionProcess) at a pace of their own:
    // the timer still starts and stops as the link goes, so SupervisionTimer().isActive()
    // says whether a tick is due, but its timeouts no longer run a tick.
    void SetManualTicks(bool manual) { fManualTicks = manual; }
    qint64 TimeToReconnectMs() const { return TimeToReconnect; }

    // Nanoseconds of a monotonic clock that the receive budget is measured on; tests
    // inject their own.
    void SetBudgetClock(std::function<qint64()> clock);
    // Received lines wait for a later turn of the event loop (the last turn used its budget).
    bool ReceiveBacklog() const { return fBacklog; }
    // Handles every received line now, whatever it costs, and whatever waits at the link.
    void HandleAllReceived();
    // Received text not handled yet: the receive buffer and what the link's socket holds.
    qsizetype PendingReceivedBytes() const;

    // At most this many received TCP bytes wait in the link's buffer (0: no limit). A reader
    // that is itself held up (a client whose output is read slowly) then leaves the rest to
    // the peer's flow control instead of piling it up here.
    void SetReadBufferLimit(qint64 bytes);

    // Values above 65535 that were stored as 0 since the device last connected: each one
    // leaves the mirror holding 0 where the device holds something else.
    int ValuesStoredAsZero() const { return fValuesStoredAsZero; }

    // Entry points of received data, as the links deliver it.
    void RS232RcvCallBack(const QByteArray &data);
    void UDPRcvCallBack();
    void TCPRcvCallBack();

signals:
    void OnRecString();
    void OnSentString(quint16 varNumber, const QString &Str);
    void OnBeforeVarChange(int varNumOfVar, const QString &NAME, const QString &VarStringReceived,
                           int VarNmbrArrayIndex, const TVarArrayGetIndex &VarArrayGetIndex, quint16 value,
                           bool VarFound, bool TabOutOfLimited, bool ValOutOfLimited);
    void OnVarReceived(int varNumOfVar, int VarNmbrArrayIndex, const TVarArrayGetIndex &VarArrayGetIndex,
                       quint16 value);
    void OnAfterVarChange(int varNumOfVar, int VarNmbrArrayIndex, const TVarArrayGetIndex &VarArrayGetIndex,
                          quint16 value);
    void OnConnectedChange();
    // The link itself is up (port open, socket bound or connected); the handshake follows.
    void OnLinkOpened();
    void OnConTypeChange();
    void OnConModeChange();
    void OnIPLocalPortChange();
    void OnIPRemotePortChange();
    void OnIPRemoteAddressChange();
    void OnLinkWarning(TLinkWarning kind, const QString &text);
    // The received lines of one batch (a read of the link, or this turn's share of it) are
    // handled: a view that recomputes a whole area from the mirror does it here once,
    // rather than for every element of a burst.
    void receiveBatchEnded();

protected:
    qint64 now() const { return fClock(); }
    void receiveText(const char *data, qsizetype size);
    void reportLostDevice(bool notifyDevice);
    // Counts a handled line; true once this turn's receive budget is spent (the caller
    // keeps the rest of the buffer for the next turn, which is then scheduled).
    bool receiveBudgetSpent();
    // The device driver saw the answer to its connection request: a code it drives is
    // taken at once (the dump is asked for now), any other one at the next check.
    void connectionAnswerArrived();

    // The line being handled is only looked at where it lies in the receive buffer; it is
    // copied out once the buffer is about to change (a dump is thousands of lines, and
    // almost no one asks for one).
    void setReceivedLine(std::string_view line)
    {
        fRecLine = line;
        fRecLineLive = true;
    }
    void keepReceivedLine()
    {
        if (!fRecLineLive)
            return;
        fRecString = QByteArray(fRecLine.data(), qsizetype(fRecLine.size()));
        fRecLineLive = false;
    }
    // The line in its own copy if keeping it has made one, else where it lies.
    std::string_view receivedLine() const
    {
        return fRecLineLive ? fRecLine : std::string_view(fRecString.constData(), std::size_t(fRecString.size()));
    }

    int fValuesStoredAsZero = 0;
    std::vector<TVariable> Vars;
    QByteArray recBuf; // changed only after keepReceivedLine()
    QByteArray fRecString;
    std::string_view fRecLine;
    bool fRecLineLive = false;
    QByteArray fSentString;

private:
    bool OpenRS();
    bool OpenUDP();
    bool OpenTCP();
    void CloseRS();
    void CloseUDP();
    void CloseTCP();
    void TCPConnectCallBack();
    // The link is up: the identity question goes out now, not at the next tick.
    void askAtOnce();
    // The supervision's check of the answer to the connection request.
    void checkConnectionAnswer(qint64 t);
    void TCPErrorCallBack();
    bool linkActive() const;
    void beginReceiveSlice();
    void continueReceived();
    void pullTCP();
    void pullUDP();
    void dropBacklog();
    template<typename T, typename Signal> void changeSetting(T &field, const T &value, Signal changed);

    QUdpSocket *UDP;
    QTcpSocket *TCP;
    TComPort2 *RS232;
    QTimer Timer;
    QTimer fConnectTimer;
    TConnectionState fConnectionState = csSEND;
    bool TCPConnecting = false;
    QString fComPort;
    quint32 fBaudRate = 9600;
    TConnectionType fConType = ctNONE;
    TConnectionMode fConMode = cmVAR;
    int fIpLocalPort = 10000;
    int fIpRemotePort = 10500;
    QString fIpRemoteAddress;
    bool fPreviousConnected = false;
    bool fConnected = false;
    bool fForceConnection = false;
    bool fQueryAllVarsOnConnect = true;
    qint64 TimeToReconnect = 0; // 0: no reconnection pending
    qint64 fLastReceived = 0;
    qint64 fRequestSent = 0; // the first unanswered connection request; 0: none out
    QString fLastOpenError;
    QElapsedTimer fMonotonic;
    std::function<qint64()> fClock;
    bool fManualTicks = false;
    std::function<qint64()> fBudgetClock;
    QElapsedTimer fBudgetMonotonic;
    QTimer fSliceTimer;
    qint64 fSliceStart = 0;
    int fSliceLines = 0;
    bool fBacklog = false;
    bool fUnbudgeted = false;
};
