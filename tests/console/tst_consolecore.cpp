/*
 * Checks the text and screen-size helpers of ConsoleCore as plain functions, with no window, which
 * is why a GUI-less main is enough. The table-driven tests come in pairs: a _data() slot declares
 * columns and rows, and Qt Test calls the slot of the same base name once per row, where the
 * values are fetched by column name. Connection types travel through the table as int and are cast
 * back before the call.
 */
#include "ConsoleCore.h"

#include <QTest>

using namespace ConsoleCore;

class TstConsoleCore : public QObject
{
    Q_OBJECT
private slots:
    void softwareVersion();
    void deviceVersion_data();
    void deviceVersion();
    void updateNotice();
    void communication_data();
    void communication();
    void smallScreen_data();
    void smallScreen();
};

void TstConsoleCore::softwareVersion()
{
    QCOMPARE(SoftwareVersionText({4, 0, 0, 4, true}), QStringLiteral("Software Version : 4.00.00.04"));
    QCOMPARE(VersionDigits({12, 3, 45, 10, true}), QStringLiteral("12.03.45.10"));
    QCOMPARE(SoftwareVersionText({4, 0, 0, 4, false}), QString()); // no version: texts stay unset
    QCOMPARE(VersionDigits(GetApplicationVersion()), QStringLiteral("4.00.00.04")); // the build's own
}

void TstConsoleCore::deviceVersion_data()
{
    QTest::addColumn<int>("verupd");
    QTest::addColumn<QString>("text");
    // The top bit of the 16-bit value marks a beta, the next seven bits are the major number and
    // the low byte is the minor, in decimal with at least two digits: 0x8105 gives beta, 1 and 5,
    // while 0x010A gives 1 and 10.
    QTest::newRow("beta") << 0x8105 << "1.05 Beta";
    QTest::newRow("release") << 0x010A << "1.10";
    QTest::newRow("zero") << 0 << "0.00";
    QTest::newRow("top bits") << 0xFFFF << "127.255 Beta";
}

void TstConsoleCore::deviceVersion()
{
    QFETCH(int, verupd);
    QFETCH(QString, text);
    QCOMPARE(DeviceVersionDigits(quint16(verupd)), text);
    QCOMPARE(AboutDeviceVersionText(quint16(verupd)), QStringLiteral("Version : ") + text);
    QCOMPARE(StatusDeviceVersionText(quint16(verupd)), QStringLiteral("Device Version : ") + text);
}

void TstConsoleCore::updateNotice()
{
    QCOMPARE(UpdateNoticeText(42, 42), QString());
    // A first number above the second asks for new software, one below it for new firmware; equal
    // numbers give an empty text.
    QCOMPARE(UpdateNoticeText(43, 42),
             QStringLiteral("       New Ostrel300 Remote Control Software available, download update recommended !\r\n"));
    QCOMPARE(UpdateNoticeText(41, 42),
             QStringLiteral("        New Ostrel300 Firmware available, download update recommended !"));
}

void TstConsoleCore::communication_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << int(ctNONE) << "Communication : NONE";
    QTest::newRow("serial") << int(ctRS232) << "Communication : RS-232 (ttyUSB0)";
    QTest::newRow("udp") << int(ctUDP) << "Communication : UDP";
    QTest::newRow("tcp") << int(ctTCP) << "Communication : TCP-IP";
}

void TstConsoleCore::communication()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(CommunicationText(TConnectionType(type), QStringLiteral("ttyUSB0")), text);
}

void TstConsoleCore::smallScreen_data()
{
    QTest::addColumn<QList<int>>("sizes"); // desktop w, h, window w, h
    QTest::addColumn<bool>("small");
    QTest::newRow("1024x768, designed window") << QList<int>{1024, 768, 1024, 746} << false;
    QTest::newRow("desktop 1013 wide") << QList<int>{1013, 768, 1013, 746} << true;
    QTest::newRow("desktop 745 high") << QList<int>{1280, 745, 1024, 745} << true;
    // The desktop is large in this row, so the window's width of 900 alone makes the screen small.
    QTest::newRow("window shrunk") << QList<int>{1920, 1080, 900, 746} << true;
    QTest::newRow("large") << QList<int>{1920, 1080, 1024, 748} << false;
}

void TstConsoleCore::smallScreen()
{
    QFETCH(QList<int>, sizes);
    QFETCH(bool, small);
    QCOMPARE(IsSmallScreen(sizes[0], sizes[1], sizes[2], sizes[3]), small);
}

QTEST_GUILESS_MAIN(TstConsoleCore)
#include "tst_consolecore.moc"
