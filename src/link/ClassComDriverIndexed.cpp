#include "ClassComDriverIndexed.h"

#include "ComPort2.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>

Q_DECLARE_LOGGING_CATEGORY(lcLink)

QString TClassComDriverIndexed::FactoryDeviceAddress()
{
    // Only a default: nothing connects anywhere until the operator chooses a link.
    return QStringLiteral("192.168.0.50");
}

TClassComDriverIndexed::TClassComDriverIndexed(const TVarDescriptor *dictionary, int count, QObject *parent)
    : QObject(parent)
    , UDP(new QUdpSocket(this))
    , TCP(new QTcpSocket(this))
    , RS232(new TComPort2(this))
    , fIpRemoteAddress(FactoryDeviceAddress())
{
    Vars.reserve(std::size_t(count));
    for (int n = 0; n < count; ++n)
        Vars.emplace_back(dictionary[n]);

    fMonotonic.start();
    // Never 0: 0 means "no reconnection pending".
    fClock = [this] { return fMonotonic.elapsed() + 1; };

    Timer.setInterval(TimerInterval);
    connect(&Timer, &QTimer::timeout, this, [this] {
        if (!fManualTicks)
            ConnectionProcess();
    });
    fConnectTimer.setSingleShot(true);
    fConnectTimer.setInterval(TcpConnectTimeout);
    connect(&fConnectTimer, &QTimer::timeout, this, [this] {
        // Linux would wait minutes for a host that never answers.
        TCP->abort();
        TCPErrorCallBack();
    });

    fBudgetMonotonic.start();
    SetBudgetClock({});
    fSliceTimer.setSingleShot(true);
    fSliceTimer.setInterval(0);
    connect(&fSliceTimer, &QTimer::timeout, this, &TClassComDriverIndexed::continueReceived);
    TCP->setReadBufferSize(ReadAheadBytes);

    RS232->SetReceiveMode(rmRAW);
    connect(RS232, &TComPort2::ReceiveCallBack, this, &TClassComDriverIndexed::RS232RcvCallBack);
    connect(UDP, &QUdpSocket::readyRead, this, &TClassComDriverIndexed::UDPRcvCallBack);
    connect(TCP, &QTcpSocket::readyRead, this, &TClassComDriverIndexed::TCPRcvCallBack);
    connect(TCP, &QTcpSocket::connected, this, &TClassComDriverIndexed::TCPConnectCallBack);
    connect(TCP, &QTcpSocket::errorOccurred, this, &TClassComDriverIndexed::TCPErrorCallBack);
    connect(TCP, &QTcpSocket::disconnected, this, &TClassComDriverIndexed::TCPErrorCallBack);
}

TClassComDriverIndexed::~TClassComDriverIndexed()
{
    Timer.stop();
    fConnectTimer.stop();
    // Closing must not call back into a half-destroyed driver.
    TCP->disconnect(this);
    CloseRS();
    CloseUDP();
    CloseTCP();
}

bool TClassComDriverIndexed::Opened() const
{
    // For UDP this only says that the local port is bound; whether the device answers is told by
    // fConnected.
    switch (fConType) {
    case ctRS232: return RS232->Opened();
    case ctUDP: return UDP->state() == QAbstractSocket::BoundState;
    case ctTCP: return TCP->state() == QAbstractSocket::ConnectedState;
    case ctNONE: break;
    }
    return false;
}

bool TClassComDriverIndexed::linkActive() const
{
    // A running Timer counts too, so that changeSetting also reopens a link that is only waiting
    // for its next retry.
    return Opened() || Timer.isActive() || TCPConnecting;
}

bool TClassComDriverIndexed::Open()
{
    if (fConnectionState != csSEND) {
        fPreviousConnected = false;
        fConnectionState = csSEND;
    }
    fRequestSent = 0;
    // A partial line of an earlier link must not be glued to the first line of this one.
    keepReceivedLine();
    recBuf.clear();
    dropBacklog();
    fLastOpenError.clear();
    bool ok = false;
    switch (fConType) {
    case ctRS232:
        ok = OpenRS();
        break;
    case ctUDP:
        ok = OpenUDP();
        break;
    case ctTCP:
        return OpenTCP(); // the timer starts with the connect or error callback
    case ctNONE:
        Close();
        return false;
    }
    if (ok)
        Timer.start();
    else
        Timer.stop();
    if (ok && Opened()) {
        emit OnLinkOpened();
        askAtOnce();
    }
    return ok;
}

void TClassComDriverIndexed::Close()
{
    fConnectionState = csSEND;
    fPreviousConnected = false;
    fConnected = false;
    TimeToReconnect = 0;
    fRequestSent = 0;
    dropBacklog();
    emit OnConnectedChange();
    switch (fConType) {
    case ctRS232: CloseRS(); break;
    case ctUDP: CloseUDP(); break;
    case ctTCP: CloseTCP(); break;
    case ctNONE:
        CloseRS();
        CloseUDP();
        CloseTCP();
        break;
    }
    Timer.stop();
}

bool TClassComDriverIndexed::OpenRS()
{
    if (fComPort.isEmpty())
        return true;
    RS232->SetPort(fComPort);
    RS232->SetBaud(fBaudRate);
    if (!RS232->Open()) {
        fLastOpenError = RS232->SystemErrorText();
        qCInfo(lcLink).noquote() << RS232->ErrorString();
        return false;
    }
    RS232->ClearComm();
    return true;
}

bool TClassComDriverIndexed::OpenUDP()
{
    CloseUDP();
    // Any local IPv4 address: the host name's own address is a loopback alias on some
    // systems and an arbitrary interface on others.
    if (!UDP->bind(QHostAddress::AnyIPv4, quint16(fIpLocalPort))) {
        fLastOpenError = UDP->errorString();
        UDP->close();
        return false;
    }
    // A dump comes as thousands of small datagrams, each costing the kernel far more than its
    // text: a default-sized buffer overflows, and drops lines, whenever the console is slow to
    // read for a moment. The system caps this at what it allows.
    UDP->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
    return true;
}

bool TClassComDriverIndexed::OpenTCP()
{
    if (TCP->state() == QAbstractSocket::ConnectedState || TCPConnecting)
        return true;
    // Set before connectToHost so that an error raised inside that call can clear it through
    // TCPErrorCallBack. Set afterwards, it would mark a failed attempt as still running, and
    // ConnectionProcess schedules no retry while it is true.
    TCPConnecting = true;
    TCP->abort();
    TCP->connectToHost(fIpRemoteAddress, quint16(fIpRemotePort));
    if (TCP->state() == QAbstractSocket::UnconnectedState) {
        // A failure to start is reported by the error callback, which schedules a retry.
        return TCPConnecting;
    }
    fConnectTimer.start();
    return true;
}

void TClassComDriverIndexed::CloseRS()
{
    RS232->ClearComm();
    RS232->Close();
}

void TClassComDriverIndexed::CloseUDP()
{
    UDP->close();
}

void TClassComDriverIndexed::CloseTCP()
{
    TCPConnecting = false;
    // A timeout left running would end in TCPErrorCallBack and schedule a retry for a link that
    // was closed on purpose.
    fConnectTimer.stop();
    const QSignalBlocker blocker(TCP); // a close we asked for is not an error
    TCP->abort();
}

void TClassComDriverIndexed::TCPConnectCallBack()
{
    TCPConnecting = false;
    fConnectTimer.stop();
    // Every message is a few bytes that should leave now: held back for the acknowledgement
    // of the one before, a set waits out the device's delayed acknowledgement.
    TCP->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    TimeToReconnect = 0;
    // A new connection may reach another device, or one that restarted: ask again.
    fConnectionState = csSEND;
    fRequestSent = 0;
    Timer.start();
    emit OnLinkOpened();
    askAtOnce();
}

void TClassComDriverIndexed::TCPErrorCallBack()
{
    if (fConType != ctTCP)
        return;
    fConnectTimer.stop();
    {
        // abort() on a connected socket emits disconnected, which is wired to this same method;
        // blocking the signals prevents re-entry.
        const QSignalBlocker blocker(TCP);
        TCP->abort();
    }
    TCPConnecting = false;
    if (TimeToReconnect != 0)
        return; // the same failure seen twice (an error, then the disconnection)
    if (fConnected || fPreviousConnected) {
        // The device is gone now; say so at once rather than after the next ticks.
        fConnected = false;
        fPreviousConnected = false;
        fConnectionState = csSEND;
        emit OnConnectedChange();
    }
    fConnectionState = csSEND;
    fRequestSent = 0;
    // The retry is made by ConnectionProcess once this time has passed, so Timer must run even if
    // the first connection attempt failed and nothing had started it yet.
    TimeToReconnect = now() + ReconnectDelay;
    Timer.start();
}

void TClassComDriverIndexed::Send(const QByteArray &text)
{
    if (!Opened())
        return;
    switch (fConType) {
    case ctRS232:
        RS232->Send(text);
        break;
    case ctUDP:
        // A failed send closes the whole link, and Close also stops Timer, so no retry follows by
        // itself.
        if (UDP->writeDatagram(text, QHostAddress(fIpRemoteAddress), quint16(fIpRemotePort)) < 0) {
            qCInfo(lcLink) << "UDP send failed:" << UDP->errorString();
            Close();
        }
        break;
    case ctTCP:
        // At most MaxDatagram bytes go out per call; a longer text is cut, not spread over several
        // writes.
        TCP->write(text.left(MaxDatagram));
        TCP->flush(); // out now, not at the next turn of the event loop
        break;
    case ctNONE:
        break;
    }
}

void TClassComDriverIndexed::Flush()
{
    if (!Opened())
        return;
    if (fConType == ctTCP) {
        // Each round waits up to one second and the loop goes on while data leaves, so the total
        // can exceed a second. A failed or timed-out wait ends it with bytes possibly still
        // queued.
        while (TCP->bytesToWrite() > 0 && TCP->waitForBytesWritten(1000)) {
        }
    } else if (fConType == ctRS232) {
        RS232->Flush(1000);
    }
}

// Applies a setting by closing the link with the old value, storing the new one, announcing it,
// and reopening only if the link was active. Equal values are not filtered out, so setting the
// same value again also restarts an active link. For example, SetConType(ctNONE) on a bound UDP
// link closes UDP, stores ctNONE, emits the change, and Open then closes all three transports.
template<typename T, typename Signal>
void TClassComDriverIndexed::changeSetting(T &field, const T &value, Signal changed)
{
    const bool wasActive = linkActive();
    if (wasActive)
        Close();
    field = value;
    if (changed)
        emit(this->*changed)();
    if (wasActive)
        Open();
}

void TClassComDriverIndexed::SetPort(const QString &port)
{
    // The template arguments are spelled out because a bare nullptr would be deduced as its own
    // type, which cannot be used as a member pointer in the emit expression.
    changeSetting<QString, void (TClassComDriverIndexed::*)()>(fComPort, port, nullptr);
}

void TClassComDriverIndexed::SetBaudRate(quint32 baud)
{
    changeSetting<quint32, void (TClassComDriverIndexed::*)()>(fBaudRate, baud, nullptr);
}

void TClassComDriverIndexed::SetConType(TConnectionType type)
{
    // Close the link of the old type before the type changes, or the wrong link is closed.
    changeSetting(fConType, type, &TClassComDriverIndexed::OnConTypeChange);
}

void TClassComDriverIndexed::SetIPLocalPort(int port)
{
    changeSetting(fIpLocalPort, port, &TClassComDriverIndexed::OnIPLocalPortChange);
}

void TClassComDriverIndexed::SetIPRemotePort(int port)
{
    changeSetting(fIpRemotePort, port, &TClassComDriverIndexed::OnIPRemotePortChange);
}

void TClassComDriverIndexed::SetIPRemoteAddress(const QString &address)
{
    changeSetting(fIpRemoteAddress, address, &TClassComDriverIndexed::OnIPRemoteAddressChange);
}

void TClassComDriverIndexed::SetConMode(TConnectionMode mode)
{
    fConMode = mode;
    emit OnConModeChange();
}

void TClassComDriverIndexed::SetForceConnection(bool force)
{
    // Forcing reports the device as connected at once and makes ConnectionProcess skip its
    // requests. Switching it off leaves fConnected as it is here; the periodic checks take over
    // again.
    fForceConnection = force;
    if (force) {
        fConnected = true;
        emit OnConnectedChange();
    }
}

void TClassComDriverIndexed::ResetPingTimer()
{
    // Starting a running timer begins its interval anew, which puts off the next check. The test
    // keeps this call from waking the timer of a closed link.
    if (Timer.isActive())
        Timer.start();
}

void TClassComDriverIndexed::reportLostDevice(bool notifyDevice)
{
    fConnected = false;
    fPreviousConnected = false;
    // The next device's dump replaces whatever was zeroed.
    fValuesStoredAsZero = 0;
    if (notifyDevice)
        NotifyDisconnection();
    fConnectionState = csSEND;
    fRequestSent = 0;
    emit OnConnectedChange();
}

bool TClassComDriverIndexed::AwaitingConnectionAnswer() const
{
    // fRequestSent returns to 0 once an answer is acknowledged, so a nonzero value means a request
    // is still open; the other tests limit this to a first, unforced connection.
    return fRequestSent != 0 && !fPreviousConnected && !fForceConnection && Opened();
}

void TClassComDriverIndexed::askAtOnce()
{
    // A link that just came up has a device behind it now: waiting a supervision period
    // before the first question only delays the console being ready.
    if (fForceConnection || !Opened() || fConnectionState != csSEND || fRequestSent != 0 || TimeToReconnect != 0)
        return;
    SendConnectionRequest();
    fRequestSent = now();
    fConnectionState = csWAIT;
    ResetPingTimer(); // the answer gets a full period
}

void TClassComDriverIndexed::connectionAnswerArrived()
{
    if (!AwaitingConnectionAnswer())
        return;
    // Between two requests the state says "send"; the answer already came, so the check
    // need not wait for another question.
    if (fConnectionState == csSEND)
        fConnectionState = csWAIT;
    // A code this console drives is taken at once, and the dump asked for straight away;
    // any other answer is left to the supervision's next check, as it always was.
    if (fConnectionState == csWAIT && IsConnectionAcknowledged()) {
        checkConnectionAnswer(now());
        ResetPingTimer();
    }
}

void TClassComDriverIndexed::checkConnectionAnswer(qint64 t)
{
    const bool c = IsConnectionAcknowledged();
    if (c)
        fRequestSent = 0;
    else if (fPreviousConnected && t - qMax(fRequestSent, fLastReceived) < LateAnswerLimit)
        return; // a slow answer is not a lost device; only silence is
    fConnected = c;
    if (c != fPreviousConnected) {
        fPreviousConnected = c;
        if (c) {
            // A new connection brings a new dump: what was wrongly zeroed is asked again.
            fValuesStoredAsZero = 0;
            if (fQueryAllVarsOnConnect) {
                fLastReceived = t;
                QueryAllVars();
                fConnectionState = csRETREIVING;
            } else {
                fConnectionState = csSEND;
            }
        } else {
            NotifyDisconnection();
            fConnectionState = csSEND;
            fRequestSent = 0;
        }
        emit OnConnectedChange();
    } else {
        fConnectionState = csSEND;
    }
}

void TClassComDriverIndexed::ConnectionProcess()
{
    const qint64 t = now();
    if (TimeToReconnect != 0) {
        if (t < TimeToReconnect)
            return;
        TimeToReconnect = 0;
        fConnectionState = csSEND;
        fRequestSent = 0;
        if (fConType == ctUDP) {
            if (!OpenUDP())
                TimeToReconnect = t + ReconnectDelay;
        } else if (fConType == ctTCP) {
            OpenTCP();
        }
        return;
    }
    if (!Opened()) {
        if ((fConType == ctUDP || fConType == ctTCP) && !TCPConnecting)
            TimeToReconnect = t + ReconnectDelay;
        return;
    }
    if (fForceConnection)
        return;

    switch (fConnectionState) {
    case csSEND:
        // An unanswered request is repeated, not started afresh: starting afresh forgets
        // an answer still on its way, and a device that always answers a little later
        // than one period would never connect.
        if (fRequestSent == 0) {
            SendConnectionRequest();
            fRequestSent = t;
        } else {
            RepeatConnectionRequest();
        }
        fConnectionState = csWAIT;
        break;
    case csWAIT:
        checkConnectionAnswer(t);
        break;
    case csRETREIVING:
        if (QueryAllVarsDone())
            fConnectionState = csSEND;
        else if (t - fLastReceived >= RetrieveSilenceLimit)
            reportLostDevice(true); // the dump stopped half-way: the device is gone
        break;
    case csSECONDATTEMPT:
    case csTHIRDATTEMPT:
        break;
    }
}

void TClassComDriverIndexed::receiveText(const char *data, qsizetype size)
{
    if (size <= 0)
        return;
    fLastReceived = now();
    keepReceivedLine();
    recBuf.append(data, size);
    if (fConMode == cmVAR) {
        // Lines already waiting go first: the new text joins them at the next turn.
        if (!fBacklog)
            AnalyseRec();
    } else {
        fRecString = QByteArray(data, size);
        if (recBuf.size() > MaxPendingText)
            recBuf.remove(0, recBuf.size() - MaxPendingText);
        emit OnRecString();
    }
}

void TClassComDriverIndexed::SetBudgetClock(std::function<qint64()> clock)
{
    if (clock)
        fBudgetClock = std::move(clock);
    else
        fBudgetClock = [this] { return fBudgetMonotonic.nsecsElapsed(); };
}

void TClassComDriverIndexed::beginReceiveSlice()
{
    fSliceStart = fBudgetClock();
    fSliceLines = 0;
}

bool TClassComDriverIndexed::receiveBudgetSpent()
{
    // The clock is read every 16 lines: a line costs less than reading it.
    if (fUnbudgeted || (++fSliceLines & 15) != 0)
        return false;
    if (fBudgetClock() - fSliceStart < ReceiveBudgetNs)
        return false;
    fBacklog = true;
    fSliceTimer.start();
    return true;
}

void TClassComDriverIndexed::dropBacklog()
{
    fBacklog = false;
    fSliceTimer.stop();
}

void TClassComDriverIndexed::continueReceived()
{
    if (!fBacklog)
        return;
    fBacklog = false;
    beginReceiveSlice();
    if (fConMode == cmVAR)
        AnalyseRec();
    if (fBacklog)
        return;
    // The lines kept back are handled: now what waits at the link, in the same slice.
    if (fConType == ctTCP)
        pullTCP();
    else if (fConType == ctUDP)
        pullUDP();
}

void TClassComDriverIndexed::HandleAllReceived()
{
    fUnbudgeted = true;
    for (int k = 0; fBacklog && k < 1'000'000; ++k)
        continueReceived();
    fUnbudgeted = false;
}

qsizetype TClassComDriverIndexed::PendingReceivedBytes() const
{
    qsizetype pending = recBuf.size();
    if (fConType == ctTCP)
        pending += qsizetype(TCP->bytesAvailable());
    return pending;
}

void TClassComDriverIndexed::RS232RcvCallBack(const QByteArray &data)
{
    if (fConType != ctRS232)
        return;
    if (!fBacklog)
        beginReceiveSlice();
    receiveText(data.constData(), data.size());
}

void TClassComDriverIndexed::UDPRcvCallBack()
{
    if (!fBacklog)
        beginReceiveSlice();
    pullUDP();
}

void TClassComDriverIndexed::pullUDP()
{
    const QHostAddress remote(fIpRemoteAddress);
    // Lines waiting for a later turn do not stop the taking of datagrams (see
    // MaxHeldDatagramText); receiveText leaves them for that turn.
    while ((!fBacklog || recBuf.size() < MaxHeldDatagramText) && UDP->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = UDP->receiveDatagram(MaxDatagram);
        if (fConType != ctUDP)
            continue;
        // Only the device's own address and port: anything else on this port is noise.
        if (datagram.senderPort() != fIpRemotePort
            || !datagram.senderAddress().isEqual(remote, QHostAddress::ConvertV4MappedToIPv4))
            continue;
        const QByteArray payload = datagram.data();
        const qsizetype zero = payload.indexOf('\0');
        receiveText(payload.constData(), zero < 0 ? payload.size() : zero);
    }
}

void TClassComDriverIndexed::SetReadBufferLimit(qint64 bytes)
{
    TCP->setReadBufferSize(bytes);
}

void TClassComDriverIndexed::TCPRcvCallBack()
{
    if (fConType != ctTCP) {
        TCP->readAll();
        return;
    }
    if (fBacklog)
        return; // left in the socket until the lines waiting are handled
    beginReceiveSlice();
    pullTCP();
}

void TClassComDriverIndexed::pullTCP()
{
    char buffer[MaxDatagram];
    while (!fBacklog && fConType == ctTCP) {
        const qint64 n = TCP->read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        receiveText(buffer, n);
    }
}

namespace {
// Guards the indexing of Vars. Callers return 0 for a bad number, which looks like a genuine 0, so
// the warning is the only trace.
bool validVar(int n, int count)
{
    if (n >= 0 && n < count)
        return true;
    qCWarning(lcLink) << "no variable number" << n;
    return false;
}
} // namespace

quint16 TClassComDriverIndexed::GetVar(int n)
{
    // The arguments are the number of indexes and the indexes themselves; a plain variable has
    // none. The value comes from Vars, without asking the device.
    return validVar(n, VarCount()) ? Vars[std::size_t(n)].GetValue(0, nullptr) : 0;
}

quint16 TClassComDriverIndexed::GetVarDim1(int i, int n)
{
    const int idx[] = {i};
    return validVar(n, VarCount()) ? Vars[std::size_t(n)].GetValue(1, idx) : 0;
}

quint16 TClassComDriverIndexed::GetVarDim2(int i, int j, int n)
{
    const int idx[] = {i, j};
    return validVar(n, VarCount()) ? Vars[std::size_t(n)].GetValue(2, idx) : 0;
}

quint16 TClassComDriverIndexed::GetVarDim3(int i, int j, int k, int n)
{
    const int idx[] = {i, j, k};
    return validVar(n, VarCount()) ? Vars[std::size_t(n)].GetValue(3, idx) : 0;
}

void TClassComDriverIndexed::SetVar(int n, quint16 value)
{
    // Vars is not written here, so a read right after this call need not give the new value.
    SendVar(n, value);
}

void TClassComDriverIndexed::SetVarDim1(int i, int n, quint16 value)
{
    SendVar(n, TVarArrayGetIndex{i}, value);
}

void TClassComDriverIndexed::SetVarDim2(int i, int j, int n, quint16 value)
{
    SendVar(n, TVarArrayGetIndex{i, j}, value);
}

void TClassComDriverIndexed::SetVarDim3(int i, int j, int k, int n, quint16 value)
{
    SendVar(n, TVarArrayGetIndex{i, j, k}, value);
}

void TClassComDriverIndexed::ReadVarDim1(int i, int n)
{
    // Only issues the query and returns no value; GetVarDim1 with the same index reads what Vars
    // holds.
    QueryVar(n, TVarArrayGetIndex{i});
}

void TClassComDriverIndexed::ReadVarDim2(int i, int j, int n)
{
    QueryVar(n, TVarArrayGetIndex{i, j});
}

quint16 TClassComDriverIndexed::GetVarMin(int n) const
{
    return validVar(n, VarCount()) ? Vars[std::size_t(n)].Min() : 0;
}

quint16 TClassComDriverIndexed::GetVarMax(int n) const
{
    return validVar(n, VarCount()) ? Vars[std::size_t(n)].Max() : 0;
}

quint16 TClassComDriverIndexed::GetVarDefault(int n) const
{
    return validVar(n, VarCount()) ? Vars[std::size_t(n)].DefaultValue() : 0;
}
