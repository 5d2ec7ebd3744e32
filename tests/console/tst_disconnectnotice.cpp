// What the status bar says when the link goes: a drop in the middle of the device's dump
// asks the operator to wait for the device, any other loss says it is not connected, and
// the connection settings can be applied again in every case.

#include "ConTypeCfgForm_Merak.h"
#include "CustomMessageDialog.h"
#include "Form_Main.h"
#include "common/OfflineConsole.h"

#include <QPushButton>
#include <QtTest>

class TstDisconnectNotice : public QObject
{
    Q_OBJECT
private slots:
    void init() { SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrCancel; }); }
    void cleanup() { SetMessageResponder(nullptr); }
    void lossText_data();
    void lossText();
};

void TstDisconnectNotice::lossText_data()
{
    QTest::addColumn<QByteArray>("before"); // what the device sent before the drop
    QTest::addColumn<int>("drops");        // the drop, then failed attempts that end the same way
    QTest::addColumn<QString>("shown");
    const QString wait = QStringLiteral("Please wait device deconnection...");
    const QString gone = QStringLiteral("Device not connected");
    QTest::newRow("in the dump") << QByteArray("DEV74\r\n#1\r\nTK0\r\nNT0\r\n") << 1 << wait;
    QTest::newRow("at the dump's first mark") << QByteArray("DEV74\r\n#1\r\n") << 1 << wait;
    QTest::newRow("after the dump") << QByteArray("DEV74\r\n#1\r\nTK0\r\n#1\r\n#0\r\n") << 1 << gone;
    QTest::newRow("before any dump") << QByteArray("DEV74\r\n") << 1 << gone;
    QTest::newRow("an attempt after a drop in the dump") << QByteArray("DEV74\r\n#1\r\nTK0\r\n") << 2 << gone;
}

void TstDisconnectNotice::lossText()
{
    QFETCH(QByteArray, before);
    QFETCH(int, drops);
    QFETCH(QString, shown);
    OfflineConsole c;
    c.w.Driver().SetForceConnection(true);
    c.receiveText(before);
    for (int k = 0; k < drops; ++k)
        c.w.Driver().Close();
    QCOMPARE(c.w.OrviaVariables1().READ_INFO_STATUS_Connection(), TOrviaVariables::_DeviceNotConnected);
    QCOMPARE(c.w.PanelText(TForm_Main::spDeviceConnected), shown);
    QVERIFY(c.w.ConTypeCfgForm_Merak().ApplyButton()->isEnabled());
}

QTEST_MAIN(TstDisconnectNotice)
#include "tst_disconnectnotice.moc"
