/*
 * Wraps a QSerialPort and turns its byte stream into ReceiveCallBack signals, either raw chunks or
 * whole terminated lines. Settings are stored in fields and reach the port when Open() applies
 * them; a new baud rate also goes straight to an open port. FOpen gates sending, clearing and
 * receiving, so these do nothing until Open() has succeeded.
 */
#include "ComPort2.h"

#include <QSerialPort>
#include <QStringList>

TComPort2::TComPort2(QObject *parent)
    : QObject(parent)
    , fSerial(new QSerialPort(this))
{
    connect(fSerial, &QSerialPort::readyRead, this, &TComPort2::ReceiveNotify);
}

TComPort2::~TComPort2()
{
    // fSerial is a child object, deleted only later by the QObject base, so it is still valid
    // here.
    Close();
}

void TComPort2::SetBaud(quint32 baud)
{
    FBaud = baud;
    if (FOpen)
        fSerial->setBaudRate(qint32(FBaud)); // takes effect without closing the port
}

QString TComPort2::Terminator() const
{
    // The uchar cast keeps bytes above 127 positive: 200 gives "#200", which SetTerminator()
    // accepts back.
    QString text;
    for (char c : FTerminator)
        text += QLatin1Char('#') + QString::number(uchar(c));
    return text;
}

bool TComPort2::SetTerminator(const QString &text, QString *error)
{
    // The first character is expected to be '#' and is skipped; the rest is split at '#'.
    const QStringList parts = text.mid(1).split(QLatin1Char('#'), Qt::SkipEmptyParts);
    // "#13#10" loses its first '#', splits into "13" and "10" and becomes the bytes 13, 10.
    QByteArray result;
    for (const QString &part : parts) {
        bool ok = false;
        const int code = part.toInt(&ok);
        if (!ok || code < 0 || code > 255) {
            FTerminator = QByteArrayLiteral("\r\n");
            if (error)
                *error = QStringLiteral("Illegal terminator String.\rformat : #<asciicode>#<asciicode>#<...>\rexample: #13#10");
            return false;
        }
        result.append(char(code));
    }
    FTerminator = result;
    if (result.isEmpty()) {
        if (error)
            *error = QStringLiteral("Terminator String cannot be empty!");
        return false;
    }
    return true;
}

bool TComPort2::applyLineSettings()
{
    // Indexed by TParity, so the order must follow that enum; Qt's own parity values are not
    // consecutive.
    static const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                   QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                   QSerialPort::SpaceParity};
    static const QSerialPort::StopBits stops[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                  QSerialPort::TwoStop};
    bool ok = fSerial->setBaudRate(qint32(FBaud));
    // "&& ok" comes last so that each setter still runs after an earlier one has failed.
    ok = fSerial->setDataBits(QSerialPort::DataBits(FDataBits)) && ok;
    ok = fSerial->setParity(parities[FParity]) && ok;
    ok = fSerial->setStopBits(stops[FStopBits]) && ok;
    ok = fSerial->setFlowControl(QSerialPort::NoFlowControl) && ok;
    return ok;
}

bool TComPort2::Open()
{
    if (FOpen)
        return true;
    FErrorString.clear();
    FSystemError.clear();
    RxBuf.clear();
    fSerial->setPortName(FPortID);
    if (!fSerial->open(QIODevice::ReadWrite) || !applyLineSettings()) {
        // The port may be open with only a line setting refused, so it is closed here directly;
        // Close() would return early because FOpen is still false.
        FSystemError = fSerial->errorString();
        FErrorString = QStringLiteral("TCOMPORT : cannot open ") + FPortID + QStringLiteral("\r\n") + FSystemError;
        fSerial->close();
        return false;
    }
    fSerial->setReadBufferSize(0);
    FOpen = true;
    emit OnPortOpen();
    return true;
}

void TComPort2::Close()
{
    if (!FOpen)
        return;
    fSerial->close();
    FOpen = false;
    RxBuf.clear();
    emit OnPortClose();
}

void TComPort2::Send(const QByteArray &text)
{
    if (!FOpen)
        return;
    fSerial->write(text);
}

void TComPort2::Flush(int timeoutMs)
{
    // Each pass waits up to timeoutMs afresh, and the first wait that fails ends the loop.
    while (FOpen && fSerial->bytesToWrite() > 0 && fSerial->waitForBytesWritten(timeoutMs)) {
    }
}

void TComPort2::ClearComm()
{
    if (!FOpen)
        return;
    fSerial->clear(QSerialPort::AllDirections);
    // A pseudo-terminal has no modem lines: these fail there, and that is fine.
    fSerial->setDataTerminalReady(false);
    fSerial->setRequestToSend(false);
    fSerial->clearError();
}

void TComPort2::ReceiveNotify()
{
    const QByteArray data = fSerial->readAll();
    if (!FOpen || data.isEmpty())
        return;
    if (FReceiveMode == rmRAW) {
        emit ReceiveCallBack(data);
        return;
    }
    RxBuf.append(data);
    // An empty terminator would match at position 0 forever.
    if (FTerminator.isEmpty())
        return;
    // Every complete line goes out at once, terminator included.
    for (qsizetype end; (end = RxBuf.indexOf(FTerminator)) >= 0;) {
        // With CR LF and "AB\r\nC" buffered, end is 2 and cut is 4; "C" stays for the next call.
        const qsizetype cut = end + FTerminator.size();
        const QByteArray line = RxBuf.left(cut);
        // Removed before the signal, since a slot may call Close(), which clears RxBuf.
        RxBuf.remove(0, cut);
        emit ReceiveCallBack(line);
        if (!FOpen)
            return;
    }
}
