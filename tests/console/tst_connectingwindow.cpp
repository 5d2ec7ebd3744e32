// The main window while a device is read and while there is none: the link stays in the
// operator's hands (Connection page, its button on the strip, Cancel and Apply), the
// progress window counts the dump and goes with the link, and the live controls are
// disabled whenever no device is there to answer them.

#include "ConTypeCfgForm_Merak.h"
#include "CustomMessageDialog.h"
#include "Form_Main.h"
#include "Form_Preset.h"
#include "GestionSlide.h"
#include "LiveArea.h"
#include "ModeArea.h"
#include "OrviaProgressWindow.h"
#include "common/OfflineConsole.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

class TstConnectingWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrCancel; }); }
    void cleanup() { SetMessageResponder(nullptr); }
    void connectionPageStaysUsableWhileConnecting();
    void cancelWhileConnectingGivesTheLinkUp();
    void cancelOnceLoadedKeepsTheLink();
    void progressWindowCountsTheDumpAndGoesWithTheLink();
    void liveControlsNeedADevice_data();
    void liveControlsNeedADevice();
};

namespace {

// Identity, the dump's first mark and two of its elements: the device is being read.
const QByteArray InTheDump = "DEV74\r\n#1\r\nTK0\r\nNT0\r\n";

QList<QWidget *> liveControls(TForm_Main &w)
{
    LiveArea &l = w.Live();
    QList<QWidget *> controls{l.SpeedButton_Take, l.Label_TAKEINFO, l.ScrollBar_Tbar, l.SpeedButton_StepBack,
                              l.BitBtn_Reload, l.BitBtn_Clear, w.Modes().BitBtn_Reset};
    for (QToolButton *b : l.SpeedButton_Preset)
        controls << b;
    return controls;
}

} // namespace

void TstConnectingWindow::connectionPageStaysUsableWhileConnecting()
{
    OfflineConsole c;
    TForm_Main &w = c.w;
    w.Driver().SetForceConnection(true);
    c.receiveText(InTheDump);
    QCOMPARE(w.OrviaVariables1().READ_INFO_STATUS_Connection(), TOrviaVariables::_DeviceConnecting);
    TGestionSlide *strip = w.GestionSlide_Main();
    QCOMPARE(w.OpenPageIndex(), int(TForm_Main::pgConnection));
    QVERIFY(strip->GetTabForm(TForm_Main::pgConnection)->isEnabled());
    QVERIFY(strip->isEnabled());
    TConTypeCfgForm_Merak &d = w.ConTypeCfgForm_Merak();
    QVERIFY(d.ApplyButton()->isEnabled());
    QVERIFY(d.CancelButton()->isEnabled());
    // The other pages wait for the device.
    for (int p = 0; p < TForm_Main::PageCount; ++p)
        QCOMPARE(strip->ItemEnabled(p), p == TForm_Main::pgConnection);
    QVERIFY(!w.Form_Preset()->isEnabled());

    // The strip's Connection button still closes and opens the page.
    w.ClosePage();
    QTRY_COMPARE(w.OpenPageIndex(), -1);
    w.OpenPage(TForm_Main::pgConnection);
    QTRY_COMPARE(w.OpenPageIndex(), int(TForm_Main::pgConnection));

    // Once read, every page the model offers is back.
    c.receiveText("#1\r\n#0\r\n");
    for (int ticks = 0; w.OrviaVariables1().ReplayTimer().isActive() && ticks < 1000; ++ticks)
        w.OrviaVariables1().ReplayTick();
    QCOMPARE(w.OrviaVariables1().READ_INFO_STATUS_Connection(), TOrviaVariables::_RemoteControlSoftware_LoadFinish);
    for (int p : {int(TForm_Main::pgMode), int(TForm_Main::pgInput), int(TForm_Main::pgControl)})
        QVERIFY2(strip->ItemEnabled(p), MainWindowLogic::PageCaptions[p]);
    QVERIFY(w.Form_Preset()->isEnabled());
}

void TstConnectingWindow::cancelWhileConnectingGivesTheLinkUp()
{
    OfflineConsole c;
    TForm_Main &w = c.w;
    w.Driver().SetForceConnection(true);
    c.receiveText(InTheDump);
    QCOMPARE(w.OrviaVariables1().READ_INFO_STATUS_Connection(), TOrviaVariables::_DeviceConnecting);
    QTest::mouseClick(w.ConTypeCfgForm_Merak().CancelButton(), Qt::LeftButton);
    QCOMPARE(w.OrviaVariables1().READ_INFO_STATUS_Connection(), TOrviaVariables::_DeviceNotConnected);
    QVERIFY(!w.Driver().Connected());
    // Given up, not dropped: no wait for a device that was left on purpose.
    QCOMPARE(w.PanelText(TForm_Main::spDeviceConnected), QStringLiteral("Device not connected"));
    QVERIFY(!w.Driver().SupervisionTimer().isActive());
    QVERIFY(!w.ConTypeCfgForm_Merak().CancelButton()->isEnabled());
    QVERIFY(w.ConTypeCfgForm_Merak().ApplyButton()->isEnabled());
    QCOMPARE(w.OpenPageIndex(), int(TForm_Main::pgConnection));
    QVERIFY(w.GestionSlide_Main()->ItemEnabled(TForm_Main::pgControl));
    QVERIFY(!w.ProgressWindow().isVisible());
}

void TstConnectingWindow::cancelOnceLoadedKeepsTheLink()
{
    OfflineConsole c;
    TForm_Main &w = c.w;
    QVERIFY(c.connectFedDevice());
    w.OpenPage(TForm_Main::pgConnection);
    QTRY_COMPARE(w.OpenPageIndex(), int(TForm_Main::pgConnection));
    QTest::mouseClick(w.ConTypeCfgForm_Merak().CancelButton(), Qt::LeftButton);
    QVERIFY(w.Driver().Connected());
    QTRY_COMPARE(w.OpenPageIndex(), -1);
}

void TstConnectingWindow::progressWindowCountsTheDumpAndGoesWithTheLink()
{
    OfflineConsole c;
    TForm_Main &w = c.w;
    w.Driver().SetForceConnection(true);
    c.receiveText(InTheDump);
    TOrviaProgressWindow &p = w.ProgressWindow();
    QVERIFY(p.isVisible());
    const qint64 asked = w.Session().reportedElements().elementCount();
    QVERIFY(asked > 4000);
    // DEV, DIESE, TK and NT so far.
    // The count moves with the bars' frame.
    QTRY_COMPARE(p.CountText(), MainWindowLogic::DumpCountText(4, asked));
    QVERIFY(p.CountText().endsWith(QStringLiteral(",%1").arg(asked % 1000, 3, 10, QLatin1Char('0'))));
    // The link drops in the dump: no bar stays over the window.
    w.Driver().Close();
    QVERIFY(!p.isVisible());
    // The next device's identity brings it back, counted afresh.
    c.receiveText("DEV74\r\n#1\r\n");
    QVERIFY(p.isVisible());
    QTRY_COMPARE(p.CountText(), MainWindowLogic::DumpCountText(2, asked));
}

void TstConnectingWindow::liveControlsNeedADevice_data()
{
    QTest::addColumn<QByteArray>("before"); // fed before the link goes, if it goes
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no device yet") << QByteArray() << false << false << false;
    QTest::newRow("being read") << InTheDump << false << false << false;
    QTest::newRow("loaded") << QByteArray("TA1\r\nTI0\r\n") << true << false << true;
    QTest::newRow("lost after the load") << QByteArray("TA1\r\nTI0\r\n") << true << true << false;
    QTest::newRow("lost in the dump") << InTheDump << false << true << false;
}

void TstConnectingWindow::liveControlsNeedADevice()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, loaded);
    QFETCH(bool, close);
    QFETCH(bool, enabled);
    OfflineConsole c;
    TForm_Main &w = c.w;
    if (loaded) {
        QVERIFY(c.connectFedDevice());
        c.receiveText(before);
    } else if (!before.isEmpty()) {
        w.Driver().SetForceConnection(true);
        c.receiveText(before);
    }
    if (close)
        w.Driver().Close();
    const QList<QWidget *> controls = liveControls(w);
    QStringList expected;
    // A model of four memories shows four of the eight.
    if (enabled)
        for (QWidget *control : controls)
            if (!control->isHidden())
                expected << control->objectName();
    QStringList shown;
    for (QWidget *control : controls)
        if (!control->isHidden() && control->isEnabled())
            shown << control->objectName();
    QCOMPARE(shown, expected);
}

QTEST_MAIN(TstConnectingWindow)
#include "tst_connectingwindow.moc"
