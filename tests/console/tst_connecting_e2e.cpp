// A console reading a device over a slow line, against the simulator's device: the
// progress window counts the elements with thousands separators, Cancel gives the link up
// for good, and Apply takes the new settings in the middle of the dump.

#include "ConTypeCfgForm_Merak.h"
#include "CustomMessageDialog.h"
#include "OrviaProgressWindow.h"
#include "common/FastConsole.h"
#include "common/ServedDevice.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

class TstConnectingE2e : public QObject
{
    Q_OBJECT
private slots:
    void init() { SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrCancel; }); }
    void cleanup() { SetMessageResponder(nullptr); }
    void cancelGivesUpASlowDump();
    void applyTakesAnotherDeviceMidDump();
};

namespace {

// A full dump takes seconds at this rate: long enough to act in, short enough to wait for.
SimServerOptions slowLine()
{
    SimServerOptions o = ServedDevice::portZero();
    o.baud = 57600;
    return o;
}

bool connecting(FastConsole &c)
{
    return c.w.OrviaVariables1().READ_INFO_STATUS_Connection() == TOrviaVariables::_DeviceConnecting;
}

// The first figure of "1,240 of 4,588".
int reportedOf(const QString &count)
{
    return QString(count.section(QLatin1Char(' '), 0, 0)).remove(QLatin1Char(',')).toInt();
}

} // namespace

void TstConnectingE2e::cancelGivesUpASlowDump()
{
    ServedDevice sim;
    QVERIFY(sim.start(slowLine()));
    FastConsole c;
    QVERIFY(c.start(sim.port()));
    QVERIFY(FastConsole::waitFor([&] { return connecting(c); }, 10000));
    TOrviaProgressWindow &progress = c.w.ProgressWindow();
    QVERIFY(FastConsole::waitFor([&] { return reportedOf(progress.CountText()) >= 1000; }, 10000));
    QVERIFY(connecting(c));
    const QRegularExpression grouped(QStringLiteral("^\\d,\\d{3} of \\d,\\d{3}$"));
    QVERIFY2(grouped.match(progress.CountText()).hasMatch(), qPrintable(progress.CountText()));

    const int asked = sim.trace.count(QStringLiteral("?"));
    QTest::mouseClick(c.w.ConTypeCfgForm_Merak().CancelButton(), Qt::LeftButton);
    QCOMPARE(c.w.OrviaVariables1().READ_INFO_STATUS_Connection(), TOrviaVariables::_DeviceNotConnected);
    QVERIFY(!progress.isVisible());
    QCOMPARE(c.w.PanelText(TForm_Main::spDeviceConnected), QStringLiteral("Device not connected"));
    // Past the time a reconnection would take, nobody asked the device again.
    c.skip(15000);
    c.tick();
    QTest::qWait(200);
    QCOMPARE(sim.trace.count(QStringLiteral("?")), asked);
    QVERIFY(!c.w.Driver().Connected());
    QTRY_VERIFY(sim.device().clients().isEmpty());
}

void TstConnectingE2e::applyTakesAnotherDeviceMidDump()
{
    ServedDevice slow;
    QVERIFY(slow.start(slowLine()));
    ServedDevice quick;
    QVERIFY(quick.start());
    FastConsole c;
    QVERIFY(c.start(slow.port()));
    QVERIFY(FastConsole::waitFor([&] { return connecting(c); }, 10000));
    TConTypeCfgForm_Merak &d = c.w.ConTypeCfgForm_Merak();
    QVERIFY(d.ApplyButton()->isEnabled());
    d.SetIpRemotePort(quick.port());
    QTest::mouseClick(d.ApplyButton(), Qt::LeftButton);
    QVERIFY(c.waitLoaded(10000));
    QCOMPARE(c.w.Driver().IPRemotePort(), int(quick.port()));
    QVERIFY(!quick.device().clients().isEmpty());
    QTRY_VERIFY(slow.device().clients().isEmpty());
}

QTEST_MAIN(TstConnectingE2e)
#include "tst_connecting_e2e.moc"
