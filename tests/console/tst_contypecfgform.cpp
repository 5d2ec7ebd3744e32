/*
 * Drives the connection settings form much as an operator would: it finds the form's child widgets
 * by object name, types or clicks, then reads the result through the form's getters, its signals
 * and the message boxes it raised. init() installs a responder that stands in for those boxes, so
 * nothing waits for a click, and collects their texts in fMessages for comparison; cleanup()
 * removes it. Widgets need a full application, hence QTEST_MAIN.
 */
#include "ConTypeCfgForm_Merak.h"
#include "CustomMessageDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

class TstConTypeCfgForm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { SetMessageResponder(nullptr); }
    void typingFilter_data();
    void typingFilter();
    void applyRefusesBadPorts_data();
    void applyRefusesBadPorts();
    void cancelRestoresRememberedState();
    void serialChoiceNeedsAPort();

private:
    QStringList fMessages;
};

void TstConTypeCfgForm::init()
{
    fMessages.clear();
    SetMessageResponder([this](const QString &text, TMsgDlgType kind, TMsgDlgButtons) {
        // Title and text are stored together, so an expected "Error: Remote Port ..." checks the
        // kind of box as well as its wording.
        fMessages << MessageDialogTitle(kind) + QStringLiteral(": ") + text;
        return mrOk;
    });
}

void TstConTypeCfgForm::typingFilter_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Keys arrive one at a time: 127.0 keeps its zero while that may be the whole group, and the
    // following 1 turns the group into 01, which is shortened to 1.
    QTest::newRow("leading zero of a group") << "Edit_TCP_RemoteAddress" << "" << "127.01" << "127.1";
    QTest::newRow("letters dropped") << "Edit_TCP_RemoteAddress" << "" << "1a2.b3" << "12.3";
    QTest::newRow("fourth dot restores") << "Edit_UDP_RemoteAddress" << "" << "1.2.3.4." << "1.2.3.4";
    QTest::newRow("port digits only") << "Edit_TCP_RemotePort" << "" << "10x500" << "10500";
}

void TstConTypeCfgForm::typingFilter()
{
    QFETCH(QString, edit);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TConTypeCfgForm_Merak form;
    form.SetConType(edit.contains(QLatin1String("UDP")) ? ctUDP : ctTCP);
    form.show();
    auto *e = form.findChild<QLineEdit *>(edit);
    QVERIFY(e);
    e->setText(start);
    e->setFocus();
    QTest::keyClicks(e, typed);
    QCOMPARE(e->text(), shown);
    if (edit == QLatin1String("Edit_TCP_RemoteAddress"))
        QCOMPARE(form.IpRemoteAddress(), shown); // the TCP address is taken at once
}

void TstConTypeCfgForm::applyRefusesBadPorts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("udp remote 70000") << int(ctUDP) << "70000" << "10000"
                                      << QStringList{"Error: Remote Port must be an integer between 0 and 65535."};
    // An empty text and a value above 65535 both fail, and both messages appear, remote first: the
    // check goes on after the first bad port.
    QTest::newRow("udp both bad") << int(ctUDP) << "" << "99999"
                                  << QStringList{"Error: Remote Port must be an integer between 0 and 65535.",
                                                 "Error: Local Port must be an integer between 0 and 65535."};
    QTest::newRow("tcp fine") << int(ctTCP) << "10500" << "" << QStringList{};
}

void TstConTypeCfgForm::applyRefusesBadPorts()
{
    QFETCH(int, type);
    QFETCH(QString, remote);
    QFETCH(QString, local);
    QFETCH(QStringList, messages);
    TConTypeCfgForm_Merak form;
    form.SetConType(TConnectionType(type));
    const QString prefix = type == ctUDP ? QStringLiteral("Edit_UDP_") : QStringLiteral("Edit_TCP_");
    form.findChild<QLineEdit *>(prefix + QStringLiteral("RemotePort"))->setText(remote);
    if (type == ctUDP)
        form.findChild<QLineEdit *>(QStringLiteral("Edit_UDP_LocalPort"))->setText(local);
    QSignalSpy ok(&form, &TConTypeCfgForm_Merak::OnConTypeCfgOk);
    form.ApplyButton()->click();
    QCOMPARE(fMessages, messages);
    // A refused Apply emits no Ok signal and leaves Exit() false; an accepted one emits it once
    // and makes Exit() true.
    QCOMPARE(ok.count(), messages.isEmpty() ? 1 : 0);
    QCOMPARE(form.Exit(), messages.isEmpty());
    if (messages.isEmpty())
        QCOMPARE(form.IpRemotePort(), remote.toInt());
}

void TstConTypeCfgForm::cancelRestoresRememberedState()
{
    TConTypeCfgForm_Merak form;
    form.SetConType(ctTCP);
    form.SetIpRemoteAddress(QStringLiteral("127.0.0.1"));
    form.SetIpRemotePort(4000);
    // MemoState() sets the baseline that ParametersModified() compares with and ReCallState()
    // returns to, so it comes after the setup values and before the edits.
    form.MemoState();
    QVERIFY(!form.ParametersModified());
    form.findChild<QRadioButton *>(QStringLiteral("RadioButton_UDP"))->click();
    form.SetIpRemotePort(5000);
    QVERIFY(form.ParametersModified());
    QSignalSpy cancel(&form, &TConTypeCfgForm_Merak::OnConTypeCfgCancel);
    form.CancelButton()->click();
    QCOMPARE(cancel.count(), 1);
    // The test calls ReCallState() itself after the Cancel signal; it brings the type back from
    // UDP to TCP and the port from 5000 to 4000.
    form.ReCallState();
    QCOMPARE(form.ConType(), ctTCP);
    QCOMPARE(form.IpRemotePort(), 4000);
    QVERIFY(!form.ParametersModified());
}

void TstConTypeCfgForm::serialChoiceNeedsAPort()
{
    TConTypeCfgForm_Merak form;
    auto *rs = form.findChild<QRadioButton *>(QStringLiteral("RadioButton_RS232"));
    // The serial choice follows the port list: disabled while it is empty, enabled once ports are
    // added and disabled again by ClearComPortList().
    QVERIFY(!rs->isEnabled());
    form.AddComPortList(QStringLiteral("ttyUSB0"));
    form.AddComPortList(QStringLiteral("/dev/pts/7"));
    QVERIFY(rs->isEnabled());
    form.SetComPort(QStringLiteral("ttyS9")); // not listed: the first port is taken
    QCOMPARE(form.ComPort(), QStringLiteral("ttyUSB0"));
    form.SetComPort(QStringLiteral("/dev/pts/7"));
    QCOMPARE(form.ComPort(), QStringLiteral("/dev/pts/7"));
    form.SetConType(ctRS232);
    QVERIFY(form.Apply());
    QCOMPARE(form.ComPort(), QStringLiteral("/dev/pts/7"));
    form.ClearComPortList();
    QVERIFY(!rs->isEnabled());
}

QTEST_MAIN(TstConTypeCfgForm)
#include "tst_contypecfgform.moc"
