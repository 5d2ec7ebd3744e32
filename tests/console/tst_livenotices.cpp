// The live column's notices over a show: what ends them. A lost device ends every one of
// them at once; the shot bubble ends with its sequence and never sits on the page strip.

#include "CustomMessageDialog.h"
#include "Form_COPPROGRESS_fct_COPKIND.h"
#include "Form_Main.h"
#include "GestionSlide.h"
#include "LiveArea.h"
#include "LiveNotices.h"
#include "common/OfflineConsole.h"

#include <QSlider>
#include <QToolButton>
#include <QMenuBar>
#include <QtTest>

#include <functional>

namespace {

struct Fixture : OfflineConsole
{
    LiveArea &live = w.Live();

    void receive(const QByteArray &lines) { receiveText(lines + "\r\n"); }
    // A two-shot take announced, the first shot at the top end, "Shot Again" up.
    void twoShots()
    {
        receive("TI1");
        QSlider *bar = live.ScrollBar_Tbar;
        bar->setValue(10000);
        bar->setValue(0);
    }
    bool bubbleUp() const { return !live.Form_ShotAgain->isHidden(); }
};

using Step = std::function<void(Fixture &)>;

} // namespace

Q_DECLARE_METATYPE(Step)

class TstLiveNotices : public QObject
{
    Q_OBJECT
private slots:
    void init() { SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrCancel; }); }
    void cleanup() { SetMessageResponder(nullptr); }
    void lostLinkEndsEveryNotice_data();
    void lostLinkEndsEveryNotice();
    void shotBubbleEndsWithItsSequence_data();
    void shotBubbleEndsWithItsSequence();
    void shotBubbleLeavesTheStripClickable();
};

void TstLiveNotices::lostLinkEndsEveryNotice_data()
{
    QTest::addColumn<Step>("running");
    QTest::newRow("a long take, Take pressed") << Step([](Fixture &f) {
        f.live.SpeedButton_Take->click();
        f.receive("TK1");
        QVERIFY(f.live.SpeedButton_Take->isChecked());
        QVERIFY(!f.live.Form_Take->isHidden());
    });
    QTest::newRow("a step back") << Step([](Fixture &f) {
        f.receive("Nf2\r\nNt1\r\nNc1");
        QVERIFY(f.live.SpeedButton_StepBack->isChecked());
        QVERIFY(!f.live.Form_StepBack->isHidden());
    });
    QTest::newRow("a copy to a memory") << Step([](Fixture &f) {
        f.receive("Nf1\r\nNt3\r\nNc1");
        QVERIFY(!f.live.Form_StepBack->isHidden());
    });
    QTest::newRow("a copy in progress") << Step([](Fixture &f) {
        f.receive("CK4\r\nCP10");
        QVERIFY(f.w.Form_COPPROGRESS_fct_COPKIND()->isVisible());
    });
    QTest::newRow("a two-shot take") << Step([](Fixture &f) {
        f.twoShots();
        QVERIFY(f.bubbleUp());
    });
    QTest::newRow("all at once") << Step([](Fixture &f) {
        f.twoShots();
        f.receive("TK1\r\nNf2\r\nNt1\r\nNc1\r\nCK4\r\nCP10");
    });
}

void TstLiveNotices::lostLinkEndsEveryNotice()
{
    QFETCH(Step, running);
    Fixture f;
    QVERIFY(f.connectFedDevice());
    f.w.show();
    f.w.ClosePage();
    running(f);
    if (QTest::currentTestFailed())
        return;
    f.w.Driver().Close();
    QCOMPARE(f.w.OrviaVariables1().READ_INFO_STATUS_Connection(), TOrviaVariables::_DeviceNotConnected);
    QVERIFY(!f.live.SpeedButton_Take->isChecked());
    QVERIFY(f.live.Form_Take->isHidden());
    QVERIFY(!f.live.SpeedButton_StepBack->isChecked());
    QVERIFY(f.live.Form_StepBack->isHidden());
    QVERIFY(!f.w.Form_COPPROGRESS_fct_COPKIND()->isVisible());
    QVERIFY(!f.bubbleUp());
    QCOMPARE(f.live.Form_ShotAgain->Tag, 0);
    // Nor does a closed page bring the bubble back.
    f.w.OpenPage(TForm_Main::pgInput);
    f.w.ClosePage();
    QVERIFY(!f.bubbleUp());
}

void TstLiveNotices::shotBubbleEndsWithItsSequence_data()
{
    QTest::addColumn<Step>("ending");
    QTest::newRow("the take is made") << Step([](Fixture &f) { f.receive("TK1\r\nTK0"); });
    QTest::newRow("no second shot needed any more") << Step([](Fixture &f) { f.receive("TI0"); });
    QTest::newRow("another mode") << Step([](Fixture &f) { f.receive("CM1"); });
    QTest::newRow("back to Mixer after a take status 0") << Step([](Fixture &f) { f.receive("CM1\r\nTI0\r\nCM0"); });
    QTest::newRow("the link lost") << Step([](Fixture &f) { f.w.Driver().Close(); });
}

void TstLiveNotices::shotBubbleEndsWithItsSequence()
{
    QFETCH(Step, ending);
    Fixture f;
    QVERIFY(f.connectFedDevice("CM0\r\nTI0\r\n"));
    f.w.show();
    f.w.ClosePage();
    f.twoShots();
    QVERIFY(f.bubbleUp());
    QCOMPARE(f.live.Form_ShotAgain->LabelText(), QStringLiteral("Shot Again"));
    ending(f);
    QVERIFY(!f.bubbleUp());
    QCOMPARE(f.live.Form_ShotAgain->Tag, 0);
    QCOMPARE(f.live.ScrollBar_Tbar->toolTip(), QString());
    f.w.OpenPage(TForm_Main::pgInput);
    f.w.ClosePage();
    QVERIFY(!f.bubbleUp());
}

void TstLiveNotices::shotBubbleLeavesTheStripClickable()
{
    Fixture f;
    QVERIFY(f.connectFedDevice("CM0\r\nTI0\r\n"));
    f.w.show();
    // The whole design in view, whatever the test screen's size: the click below is
    // aimed at the strip's far end.
    f.w.resize(TForm_Main::DesignWidth, TForm_Main::DesignHeight + f.w.menuBar()->height());
    f.w.ClosePage();
    TGestionSlide *strip = f.w.GestionSlide_Main();
    const QRect stripRect(strip->mapTo(&f.w, QPoint(0, 0)), strip->size());
    // "Two Shot" at the top end, then "Shot Again" at the bottom, then a new sequence.
    f.receive("TI1");
    QSlider *bar = f.live.ScrollBar_Tbar;
    for (int end : {10000, 0, 10000}) {
        bar->setValue(end);
        if (f.bubbleUp())
            QVERIFY2(!f.live.Form_ShotAgain->geometry().intersects(stripRect),
                     qPrintable(QStringLiteral("at %1").arg(end)));
    }
    // The strip's last button, Control, under the bubble's column, still takes the click.
    const QPoint control = stripRect.topRight() + QPoint(-5, stripRect.height() / 2);
    QWidget *under = f.w.childAt(control);
    QVERIFY(under);
    QVERIFY(under != f.live.Form_ShotAgain && !f.live.Form_ShotAgain->isAncestorOf(under));
}

QTEST_MAIN(TstLiveNotices)
#include "tst_livenotices.moc"
