/*
 * Checks the window that follows a long operation of the device, by feeding it report lines and
 * reading its state. A "CK" line gives the kind of operation and "CP" its percentage; together
 * they drive the caption, the bar, the abort button and whether the main window is usable. The
 * window reaches its surroundings through two callbacks, MainEnabled and Notice, which the Fixture
 * records. Silence is tested by calling WatchdogTick by hand: the first tick queries the device,
 * and a second with no report in between gives up. The last test repeats the main steps on the
 * real main window.
 */
#include "Form_COPPROGRESS_fct_COPKIND.h"

#include "ComDriverOrvia.h"
#include "DeviceSession.h"
#include "Form_Main.h"
#include "common/LoopbackLink.h"
#include "common/OfflineConsole.h"

#include <QProgressBar>
#include <QPushButton>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The window over a stand-in main window, on a loopback link: what it sends is captured,
// reports are fed in as received lines.
struct Fixture
{
    DeviceSession session;
    TComDriverOrvia &driver = session.driver();
    LoopbackLink link{driver, &session.variables()};
    QWidget main;
    // Declared after its parent widget, so it is destroyed first. In the other order the parent
    // would delete the window as its child, and this pointer would delete it again.
    std::unique_ptr<TForm_COPPROGRESS_fct_COPKIND> window;
    QStringList notices;
    bool mainEnabled = true;

    Fixture()
    {
        main.resize(1016, 695);
        main.show();
        window = std::make_unique<TForm_COPPROGRESS_fct_COPKIND>(session, &main);
        // Both callbacks keep a pointer to this Fixture, so it has to stay where it was built.
        window->MainEnabled = [this](bool enabled) { mainEnabled = enabled; };
        window->Notice = [this](const QString &text) { notices << text; };
    }
    void receive(const QString &lines) { link.receiveText(lines + QStringLiteral("\r\n")); }
    QStringList take() { return link.take(); }
    // Asks about the button relative to its window, so a hidden window does not by itself make the
    // answer false.
    bool abortShown() const { return window->BitBtn_Pabort->isVisibleTo(window.get()); }
};

} // namespace

class TstCopProgress : public QObject
{
    Q_OBJECT
private slots:
    void followsReports_data();
    void followsReports();
    void clientArea();
    void abortSends();
    void disconnectionGivesTheWindowBack();
    void silentDevice_data();
    void silentDevice();
    void overTheMainWindow();
};

void TstCopProgress::followsReports_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("abort");
    QTest::addColumn<int>("bar");

    QTest::newRow("storing") << "CK4" << "Wait... Storing..." << true << true << 0;
    QTest::newRow("storing at 40") << "CK4\r\nCP40" << "Wait... Storing... 40%" << true << true << 40;
    // "CK0" ends the operation and hides the window, but the bar keeps its last value, 100.
    QTest::newRow("storing done") << "CK4\r\nCP100\r\nCK0" << "Wait... None" << false << false << 100;
    // Only storing can be aborted.
    QTest::newRow("auto centering") << "CK1\r\nCP10" << "Wait... Auto Centering 10%" << true << false << 10;
    QTest::newRow("setting reset") << "CK6" << "Wait... Setting Reset" << true << false << 0;
    // The new kind drops the percentage from the caption, since no progress has come for it yet.
    // The bar stays at 40 until the next "CP".
    QTest::newRow("kind changes") << "CK4\r\nCP40\r\nCK5" << "Wait... Factory Reset" << true << false << 40;
    // A percentage that comes ahead of its kind moves the bar to 30 but is left out of the
    // caption.
    QTest::newRow("progress before kind") << "CP30\r\nCK4" << "Wait... Storing..." << true << true << 30;
}

void TstCopProgress::followsReports()
{
    QFETCH(QString, reports);
    QFETCH(QString, caption);
    QFETCH(bool, shown);
    QFETCH(bool, abort);
    QFETCH(int, bar);
    Fixture f;
    f.receive(reports);
    QCOMPARE(f.window->Caption(), caption);
    QCOMPARE(f.window->windowTitle(), caption);
    QCOMPARE(f.window->isVisible(), shown);
    // The main window is blocked exactly while this one is shown, and the watchdog below runs for
    // the same time.
    QCOMPARE(f.mainEnabled, !shown);
    QCOMPARE(f.abortShown(), abort);
    // Whenever it is offered, it can be pressed.
    if (abort)
        QVERIFY(f.window->BitBtn_Pabort->isEnabled());
    QCOMPARE(f.window->ProgressBar_COPPROGRESS->value(), bar);
    QCOMPARE(f.window->Watchdog().isActive(), shown);
    // Following the reports is passive: nothing is sent to the device.
    QCOMPARE(f.take(), QStringList{});
}

void TstCopProgress::clientArea()
{
    Fixture f;
    QCOMPARE(f.window->findChild<QWidget *>("Panel_COPPROGRESS_Client")->size(), QSize(480, 41));
    QCOMPARE(f.window->ProgressBar_COPPROGRESS->minimum(), 0);
    QCOMPARE(f.window->ProgressBar_COPPROGRESS->maximum(), 100);
    QVERIFY(!f.window->BitBtn_Pabort->isEnabled());
    f.receive("CK4");
    // Centred over the main window.
    QCOMPARE(f.window->geometry().center(), f.main.rect().center());
}

void TstCopProgress::abortSends()
{
    Fixture f;
    f.receive("CK4\r\nCP20");
    QTest::mouseClick(f.window->BitBtn_Pabort, Qt::LeftButton);
    QCOMPARE(f.take(), QStringList{"1PA"});
    // The window stays until the device says the operation is over.
    QVERIFY(f.window->isVisible());
    f.receive("CK0");
    QVERIFY(!f.window->isVisible());
    QVERIFY(f.mainEnabled);
}

void TstCopProgress::disconnectionGivesTheWindowBack()
{
    Fixture f;
    f.receive("CK4\r\nCP40");
    QVERIFY(!f.mainEnabled);
    // Called directly, as the loopback link has no connection to lose. The operation never reports
    // its end here, so this call alone has to release the main window.
    f.window->sessionLost();
    QVERIFY(!f.window->isVisible());
    QVERIFY(f.mainEnabled);
    QVERIFY(!f.window->Watchdog().isActive());
}

void TstCopProgress::silentDevice_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("givesUp");

    QTest::newRow("silent") << QString() << true;
    // Any report is a sign of life: the silence starts over.
    QTest::newRow("progress after the query") << "CP50" << false;
    QTest::newRow("still storing") << "CK4" << false;
}

void TstCopProgress::silentDevice()
{
    QFETCH(QString, between);
    QFETCH(bool, givesUp);
    Fixture f;
    f.receive("CK4\r\nCP40");
    f.take();
    // Stands for one period of silence without waiting for the timer.
    f.window->WatchdogTick();
    const QStringList query = f.take();
    QCOMPARE(query.size(), 1);
    // The query has to ask for the kind of operation and must not be an abort.
    QVERIFY2(query[0].contains(QLatin1String("CK")) && !query[0].contains(QLatin1String("PA")), qPrintable(query[0]));
    QVERIFY(f.window->isVisible());
    QVERIFY(f.window->Watchdog().isActive());
    if (!between.isEmpty())
        f.receive(between);
    // The second tick gives up only if nothing came since the query. After "CP50" or a repeated
    // "CK4" it sends a new query and the window stays.
    f.window->WatchdogTick();
    QCOMPARE(f.window->isVisible(), !givesUp);
    QCOMPARE(f.mainEnabled, givesUp);
    QCOMPARE(f.notices.size(), givesUp ? 1 : 0);
    if (!givesUp)
        QCOMPARE(f.take().size(), 1); // asked again, not given up
}

void TstCopProgress::overTheMainWindow()
{
    OfflineConsole c;
    TForm_Main &w = c.w;
    const auto receive = [&c](const QByteArray &lines) { c.receiveText(lines + "\r\n"); };
    QVERIFY(c.connectFedDevice());
    w.show();
    TForm_COPPROGRESS_fct_COPKIND *window = w.Form_COPPROGRESS_fct_COPKIND();
    QVERIFY(window);
    QCOMPARE(window->parentWidget(), &w);
    receive("CK4\r\nCP10");
    QVERIFY(window->isVisible());
    // The central widget and the menu bar are disabled one by one. Disabling the main window
    // itself would also disable this window, which is its child, and with it the abort button.
    QVERIFY(!w.centralWidget()->isEnabled());
    QVERIFY(!w.menuBar()->isEnabled());
    // The window itself stays usable.
    QVERIFY(window->BitBtn_Pabort->isEnabled());
    QVERIFY(window->isEnabled());
    receive("CK0");
    QVERIFY(!window->isVisible());
    QVERIFY(w.centralWidget()->isEnabled());
    QVERIFY(w.menuBar()->isEnabled());
    // A silent device: the window gives the console back with a line in the status bar.
    receive("CK4");
    // Two ticks with no report between them: the query, then giving up.
    window->WatchdogTick();
    window->WatchdogTick();
    QVERIFY(!window->isVisible());
    QVERIFY(w.centralWidget()->isEnabled());
    QVERIFY(!w.PanelText(TForm_Main::spDeviceState).isEmpty());
}

QTEST_MAIN(TstCopProgress)
#include "tst_copprogress.moc"
