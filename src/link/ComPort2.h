#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;

enum TParity { ptNONE, ptODD, ptEVEN, ptMARK, ptSPACE };
enum TStopBit { sbONE, sbONE5, snTWO };
enum TReceiveMode { rmRAW, rmTERM };

// Serial port of the device link. Received bytes arrive on the thread of the event
// loop (QSerialPort's notifier), so the link's buffers need no lock.
class TComPort2 : public QObject
{
    Q_OBJECT
public:
    explicit TComPort2(QObject *parent = nullptr);
    ~TComPort2() override;

    QString Port() const { return FPortID; }
    void SetPort(const QString &port) { FPortID = port; }
    quint32 Baud() const { return FBaud; }
    void SetBaud(quint32 baud);
    quint8 DataBits() const { return FDataBits; }
    void SetDataBits(quint8 bits) { FDataBits = bits; }
    TParity Parity() const { return FParity; }
    void SetParity(TParity parity) { FParity = parity; }
    TStopBit StopBits() const { return FStopBits; }
    void SetStopBits(TStopBit stopBits) { FStopBits = stopBits; }
    TReceiveMode ReceiveMode() const { return FReceiveMode; }
    void SetReceiveMode(TReceiveMode mode) { FReceiveMode = mode; }
    quint32 WinQSizeIn() const { return FWinQSizeIn; }
    void SetWinQSizeIn(quint32 size) { FWinQSizeIn = size; }
    quint32 WinQSizeOut() const { return FWinQSizeOut; }
    void SetWinQSizeOut(quint32 size) { FWinQSizeOut = size; }

    // The terminator as text: "#13#10" is CR LF. On a malformed text the terminator is
    // reset (or left empty) as the error says, and false is returned with the reason.
    QString Terminator() const;
    bool SetTerminator(const QString &text, QString *error = nullptr);
    QByteArray TerminatorBytes() const { return FTerminator; }

    bool Opened() const { return FOpen; }
    // Opens the port with its line settings. On failure returns false and ErrorString()
    // says "TCOMPORT : cannot open <port>" with the system's reason on the next line.
    bool Open();
    void Close();
    void Send(const QByteArray &text);
    // Waits up to timeoutMs until the bytes written so far are handed to the system.
    void Flush(int timeoutMs);
    // Drops whatever waits in both directions and lowers DTR and RTS. A port without
    // modem lines (a pseudo-terminal) refuses DTR and RTS; that is not an error.
    void ClearComm();
    QString ErrorString() const { return FErrorString; }

    // The reason the last open failed, without the prefix (for status texts).
    QString SystemErrorText() const { return FSystemError; }

signals:
    void ReceiveCallBack(const QByteArray &data);
    void OnPortOpen();
    void OnPortClose();
    void OnError();
    // Modem-line changes. QSerialPort has no notification for them, so they are not
    // raised; nothing in the console depends on them.
    void OnCTSChanged(bool status);
    void OnDSRChanged(bool status);
    void OnRingChanged(bool status);
    void OnRLSDChanged(bool status);

private:
    void ReceiveNotify();
    bool applyLineSettings();

    QSerialPort *fSerial = nullptr;
    QString FPortID;
    quint32 FBaud = 9600;
    quint8 FDataBits = 8;
    TParity FParity = ptNONE;
    TStopBit FStopBits = sbONE;
    TReceiveMode FReceiveMode = rmTERM;
    quint32 FWinQSizeIn = 8192;
    quint32 FWinQSizeOut = 8192;
    QByteArray FTerminator = QByteArrayLiteral("\r\n");
    QByteArray RxBuf;
    bool FOpen = false;
    QString FErrorString;
    QString FSystemError;
};
