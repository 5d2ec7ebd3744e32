// A long take running on the simulator's device when the device goes away: the console
// lets go of Take and of its notice, as no report of the take's end will ever come.

#include "CustomMessageDialog.h"
#include "Form_Main.h"
#include "LiveArea.h"
#include "LiveNotices.h"
#include "common/FastConsole.h"
#include "common/ServedDevice.h"

#include <QToolButton>
#include <QtTest>

class TstLiveNoticesEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void init() { SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrCancel; }); }
    void cleanup() { SetMessageResponder(nullptr); }
    void takeEndsWithTheDevice_data();
    void takeEndsWithTheDevice();
};

void TstLiveNoticesEndToEnd::takeEndsWithTheDevice_data()
{
    QTest::addColumn<bool>("silent"); // the device stops answering instead of going away
    QTest::newRow("stopped") << false;
    QTest::newRow("silent") << true;
}

void TstLiveNoticesEndToEnd::takeEndsWithTheDevice()
{
    QFETCH(bool, silent);
    ServedDevice sim;
    QVERIFY(sim.start());
    sim.device().setTakeMs(600000);
    FastConsole c;
    QVERIFY(c.startLoaded(sim.port()));
    c.w.ClosePage();
    LiveArea &live = c.w.Live();
    live.SpeedButton_Take->click();
    QVERIFY(FastConsole::waitFor([&] { return live.SpeedButton_Take->isChecked(); }, 5000));
    QVERIFY(!live.Form_Take->isHidden());
    if (silent)
        sim.setSilent(true);
    else
        sim.stop();
    c.fast = true;
    QVERIFY(c.hurry([&] { return !c.w.Driver().Connected(); }, 10000));
    QVERIFY(!live.SpeedButton_Take->isChecked());
    QVERIFY(live.Form_Take->isHidden());
}

QTEST_MAIN(TstLiveNoticesEndToEnd)
#include "tst_livenotices_e2e.moc"
