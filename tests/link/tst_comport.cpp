/*
 * Drives the serial port class over a pseudo-terminal pair, so opening, framing, baud changes and
 * closing run against a real terminal device without hardware. Tests that need a device build
 * their own Pty, give its slave path to a fresh port, and then play the far end through Pty::write
 * and Pty::read. What the port sends is polled from the master; what the port receives arrives
 * through the event loop, so tests wait with a signal spy or a QTRY macro after writing. The
 * terminator test needs no device and works on the port's settings alone.
 */
#include "ComPort2.h"

#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

// A pseudo-terminal: the port under test opens the slave, the test plays the device
// on the master.
struct Pty
{
    int master = -1;
    int keepSlave = -1;
    QString slavePath;
    Pty()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        slavePath = QString::fromLocal8Bit(ptsname(master));
        // Held open so the line stays raw and the master never reads EIO in between.
        keepSlave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
        termios t{};
        tcgetattr(keepSlave, &t);
        // Raw mode switches off echo and CR/LF translation. Without it the terminal would send the
        // test's own bytes back to the master and could turn a CR into an LF before the port reads
        // it.
        cfmakeraw(&t);
        tcsetattr(keepSlave, TCSANOW, &t);
    }
    ~Pty()
    {
        ::close(keepSlave);
        ::close(master);
    }
    void write(const QByteArray &data) { QCOMPARE(::write(master, data.constData(), size_t(data.size())), ssize_t(data.size())); }
    // Polls in 10 ms steps and returns the first chunk found, at most 256 bytes, not all that was
    // ever sent. Empty means timeout. qWait keeps the event loop running, so a port in the same
    // thread goes on working meanwhile.
    QByteArray read(int timeoutMs = 2000)
    {
        QByteArray got;
        for (int waited = 0; waited < timeoutMs; waited += 10) {
            char buf[256];
            // Without O_NONBLOCK a read on a silent master would hang and the timeout would never
            // be reached.
            fcntl(master, F_SETFL, O_NONBLOCK);
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                return QByteArray(buf, n);
            QTest::qWait(10);
        }
        return got;
    }
};

class TstComPort : public QObject
{
    Q_OBJECT
private slots:
    void opensPseudoTerminalAndTalks();
    void missingPortGivesReason();
    void termModeDeliversEveryLine();
    void baudChangeWhileOpen();
    void sendOnClosedPortDoesNothing();
    void terminatorText_data();
    void terminatorText();
};

void TstComPort::opensPseudoTerminalAndTalks()
{
    Pty pty;
    TComPort2 port;
    port.SetPort(pty.slavePath);
    port.SetReceiveMode(rmRAW);
    QSignalSpy opened(&port, &TComPort2::OnPortOpen);
    QVERIFY2(port.Open(), qPrintable(port.ErrorString()));
    QCOMPARE(opened.count(), 1);
    port.ClearComm(); // DTR and RTS are refused by a pseudo-terminal; the port stays open
    QVERIFY(port.Opened());
    port.Send("1#");
    QCOMPARE(pty.read(), QByteArray("1#"));
    QSignalSpy rx(&port, &TComPort2::ReceiveCallBack);
    pty.write("DEV74\r\n");
    QVERIFY(rx.wait(2000));
    QCOMPARE(rx.at(0).at(0).toByteArray(), QByteArray("DEV74\r\n"));
    QSignalSpy closed(&port, &TComPort2::OnPortClose);
    port.Close();
    QCOMPARE(closed.count(), 1);
}

void TstComPort::missingPortGivesReason()
{
    TComPort2 port;
    port.SetPort(QStringLiteral("/dev/ostrel-no-such-port"));
    QVERIFY(!port.Open());
    QVERIFY(port.ErrorString().startsWith(QStringLiteral("TCOMPORT : cannot open /dev/ostrel-no-such-port\r\n")));
    QVERIFY(!port.SystemErrorText().isEmpty());
    QVERIFY(!port.Opened());
}

void TstComPort::termModeDeliversEveryLine()
{
    Pty pty;
    TComPort2 port;
    port.SetPort(pty.slavePath);
    QCOMPARE(port.ReceiveMode(), rmTERM);
    QVERIFY(port.Open());
    QList<QByteArray> lines;
    connect(&port, &TComPort2::ReceiveCallBack, this, [&](const QByteArray &d) { lines << d; });
    // Two whole lines and the start of a third in one write: the first two must come out
    // separately with their CR LF, while pH3 is held until the next write completes it as pH3,2,5.
    pty.write("TK1\r\n#0\r\npH3");
    QTRY_COMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QByteArray("TK1\r\n"));
    QCOMPARE(lines[1], QByteArray("#0\r\n"));
    pty.write(",2,5\r\n");
    QTRY_COMPARE(lines.size(), 3);
    QCOMPARE(lines[2], QByteArray("pH3,2,5\r\n"));
}

void TstComPort::baudChangeWhileOpen()
{
    Pty pty;
    TComPort2 port;
    port.SetPort(pty.slavePath);
    QVERIFY(port.Open());
    port.SetBaud(19200);
    QVERIFY(port.Opened());
    termios t{};
    // Terminal settings belong to the slave device, not to one descriptor, so the test's own
    // descriptor shows the speed the port has set.
    tcgetattr(pty.keepSlave, &t);
    QCOMPARE(cfgetospeed(&t), speed_t(B19200));
    port.Send("x");
    QCOMPARE(pty.read(), QByteArray("x"));
}

void TstComPort::sendOnClosedPortDoesNothing()
{
    Pty pty;
    TComPort2 port;
    port.SetPort(pty.slavePath);
    port.Send("1#");
    // Nothing is expected, so the full timeout is spent here; hence 100 ms instead of the default
    // 2000.
    QVERIFY(pty.read(100).isEmpty());
}

void TstComPort::terminatorText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("CR LF") << "#13#10" << true << QByteArray("\r\n") << QString();
    QTest::newRow("single") << "#3" << true << QByteArray("\x03") << QString();
    QTest::newRow("not a number") << "#13#x" << false << QByteArray("\r\n")
                                  << "Illegal terminator String.\rformat : #<asciicode>#<asciicode>#<...>\rexample: #13#10";
    QTest::newRow("empty") << "#" << false << QByteArray() << "Terminator String cannot be empty!";
}

void TstComPort::terminatorText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    TComPort2 port;
    // Starts from a plain LF, so a refused text can be seen to replace it as well: "#13#x" must
    // leave CR LF and "#" must leave no bytes.
    port.SetTerminator(QStringLiteral("#10"));
    QString why;
    QCOMPARE(port.SetTerminator(text, &why), ok);
    QCOMPARE(port.TerminatorBytes(), bytes);
    QCOMPARE(why, error);
    if (ok)
        QCOMPARE(port.Terminator(), text);
}

QTEST_GUILESS_MAIN(TstComPort)
#include "tst_comport.moc"
