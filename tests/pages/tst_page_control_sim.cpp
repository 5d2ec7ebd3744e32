// The Control page against the simulator's device served in-process on loopback: every
// control's choice reaches the device, and what the device sets reaches the control.

#include "Page_Control.h"

#include "CustomMessageDialog.h"
#include "DeviceSession.h"
#include "Dictionary.h"
#include "EditUpDown.h"
#include "SimServer.h"
#include "SmartItems.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

// Click and Confirmed press the control in the same way. Confirmed marks a button that asks first
// and relies on the yes answer installed in initTestCase.
enum TAction { Click, ListItem, BarTo, Confirmed };

// The page is built on a reference to the session, so it is declared after it and destroyed before
// it.
struct Served
{
    std::unique_ptr<SimServer> server;
    DeviceSession session;
    std::unique_ptr<TPage_Control> page;

    bool start(int code)
    {
        SimServerOptions options;
        // Port 0 lets the system pick a free port, so parallel runs do not collide. The real
        // number is read back with tcpPort once the server has started.
        options.port = 0;
        options.code = code;
        server = std::make_unique<SimServer>(options);
        if (!server->start())
            return false;
        // The page exists before the connection is set up, so it can follow the session from the
        // beginning of the load.
        page = std::make_unique<TPage_Control>(session);
        session.applyConnectionSettings({ctTCP, QString(), 10000, server->tcpPort(), "127.0.0.1"});
        return true;
    }
    // Returns -1 when the variable cannot be read. Device values are unsigned 16-bit numbers, so
    // this cannot be mistaken for one of them.
    int device(int var) const
    {
        std::uint16_t v = 0;
        return server->device().value(var, {}, v) ? v : -1;
    }
    QWidget *find(const QString &name) const { return page->findChild<QWidget *>(name); }
    // What a control shows, as text: a button's tick, a list's item, a field's text.
    QString shown(const QString &name) const
    {
        // A missing control passes through the casts as null and ends as "?", which fails the text
        // comparison instead of crashing.
        QWidget *w = find(name);
        if (auto *field = qobject_cast<TEditUpDown *>(w))
            return field->StrValue();
        if (auto *items = qobject_cast<TSmartItems *>(w))
            return QString::number(items->ItemIndex());
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            return button->isChecked() ? QStringLiteral("down") : QStringLiteral("up");
        return QStringLiteral("?");
    }
};

} // namespace

class TstPageControlSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void roundTrip_data();
    void roundTrip();

private:
    Served fServed;
};

void TstPageControlSim::initTestCase()
{
    // Answers yes to any question, so the erase button cannot stop the run with an open box.
    SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrYes; });
    QVERIFY(fServed.start(74));
    QTRY_VERIFY_WITH_TIMEOUT(fServed.session.deviceLoaded(), 20000);
}

void TstPageControlSim::cleanupTestCase()
{
    SetMessageResponder(nullptr);
    // The page goes first, while the session and server it works with still exist.
    fServed.page.reset();
    fServed.server.reset();
}

void TstPageControlSim::roundTrip_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("variable");
    QTest::addColumn<int>("expected"); // the device's value after the action (-1: the other one of 0 and 1)
    QTest::addColumn<int>("set");      // what the device then sets by itself
    QTest::addColumn<QString>("shownIn");
    QTest::addColumn<QString>("shown");

    // The control name doubles as the row name and as the place to look for the result. The -1
    // leaves the expected value to roundTrip, so a row need not know the device's starting state.
    const auto toggle = [](const char *name, int variable, int set, const char *shown) {
        QTest::newRow(name) << int(Click) << QString::fromLatin1(name) << 0 << variable << -1 << set
                            << QString::fromLatin1(name) << QString::fromLatin1(shown);
    };
    toggle("SpeedButton_PREVIEWED_MOSAIC", Var::PREVIEWED_MOSAIC, 1, "down");
    // This button is down at 0, unlike the other toggles, so the device setting 0 must press it.
    toggle("SpeedButton_BLACK_FILL", Var::BLACK_FILL, 0, "down");
    toggle("SpeedButton_DISABLE_ID", Var::DISABLE_ID, 1, "down");
    toggle("SpeedButton_TRANSPARENT_BACKGROUND", Var::TRANSPARENT_BACKGROUND, 0, "up");
    toggle("SpeedButton_AUTO_LOCK", Var::AUTO_LOCK, 1, "down");
    toggle("SpeedButton_AUTO_TAKE", Var::AUTO_TAKE, 0, "up");
    toggle("SpeedButton_AUTO_STEPBACK", Var::AUTO_STEPBACK, 1, "down");
    // From here on the device sets something other than what the action left, so a control that
    // kept the operator's choice would fail.
    QTest::newRow("key locking") << int(ListItem) << "SmartItems_LOCK" << 2 << int(Var::LOCK) << 2 << 1
                                 << "SmartItems_LOCK" << "1";
    // Inverted list: item 1 must bring the device to 0, and the device's 1 must select item 0.
    QTest::newRow("front panel T-bar") << int(ListItem) << "SmartItems_TBAR_ENABLE" << 1 << int(Var::TBAR_ENABLE)
                                       << 0 << 1 << "SmartItems_TBAR_ENABLE" << "0";
    QTest::newRow("alternative input") << int(ListItem) << "SmartItems_SYNC_LOSS" << 5 << int(Var::FRAME_ALERT)
                                       << 5 << 11 << "SmartItems_SYNC_LOSS" << "11";
    // Device value 6 reads "5" because the field shows a truncated scale: (6 - 1) * 8 / 7 is 5
    // without its fraction.
    QTest::newRow("LCD brightness") << int(BarTo) << "ScrollBar_LCDBRIGHTNESS" << 3 << int(Var::LCDBRIGHTNESS) << 3
                                    << 6 << "EditUpDown_LCDBRIGHTNESS" << "5";
    QTest::newRow("key brightness") << int(BarTo) << "ScrollBar_KEYBRIGHTNESS" << 55 << int(Var::KEYBRIGHTNESS)
                                    << 55 << 100 << "EditUpDown_KEYBRIGHTNESS" << "100%";
    // Clicks one radio and watches the other: Current brings the variable to 0, then the device's
    // 1 must check All.
    QTest::newRow("mosaic refresh") << int(Click) << "RadioButton_Mosaic_RefreshCurrent" << 0
                                    << int(Var::PREVIEWED_REFRESH_ALL) << 0 << 1 << "RadioButton_Mosaic_RefreshAll"
                                    << "down";
    // No control displays this variable, so the empty name ends the row after the device check and
    // the 0 to set is not used.
    QTest::newRow("erase memory") << int(Confirmed) << "Button_POSMEMORYRESET" << 0 << int(Var::POSMEMORYRESET) << 1
                                  << 0 << "" << "";
}

void TstPageControlSim::roundTrip()
{
    QFETCH(int, action);
    QFETCH(QString, control);
    QFETCH(int, argument);
    QFETCH(int, variable);
    QFETCH(int, expected);
    QFETCH(int, set);
    QFETCH(QString, shownIn);
    QFETCH(QString, shown);
    // Worked out before the action, while the device still holds the old value: 0 expects 1, and
    // anything else expects 0.
    if (expected < 0)
        expected = fServed.device(variable) == 0 ? 1 : 0;
    QWidget *w = fServed.find(control);
    QVERIFY(w);
    switch (TAction(action)) {
    case Click:
    case Confirmed: static_cast<QAbstractButton *>(w)->click(); break;
    case ListItem: static_cast<TSmartItems *>(w)->CallEventItemIndex(argument); break;
    case BarTo: {
        auto *bar = static_cast<QScrollBar *>(w);
        // Pressing and releasing the slider around the change makes it look like a drag by the
        // operator.
        bar->setSliderDown(true);
        bar->setValue(argument);
        bar->setSliderDown(false);
        break;
    }
    }
    // The command travels over the loopback connection, so the device's value is polled until it
    // arrives.
    QTRY_COMPARE_WITH_TIMEOUT(fServed.device(variable), expected, 5000);
    if (shownIn.isEmpty())
        return;
    // The second half goes the other way: the device changes by itself, and the control must
    // follow without any operator action.
    QVERIFY(fServed.server->device().deviceSet(variable, {}, std::uint16_t(set)));
    QTRY_COMPARE_WITH_TIMEOUT(fServed.shown(shownIn), shown, 5000);
}

QTEST_MAIN(TstPageControlSim)
#include "tst_page_control_sim.moc"
