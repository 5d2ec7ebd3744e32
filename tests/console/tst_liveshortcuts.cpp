// The whole console by keyboard, on a loopback link: each live key sends what its control
// sends and nothing when it must not act; every menu item has a key of its own in its menu;
// Tab stays out of what an open page covers; the file dialogs' folder is remembered in the
// settings file.

#include "ComDriverIndexed.h"
#include "ConfigurationFiles.h"
#include "ContypeCfg.h"
#include "ControlMenu.h"
#include "CustomMessageDialog.h"
#include "Form_Preset.h"
#include "Form_SavePreset.h"
#include "GestionSlide.h"
#include "LiveArea.h"
#include "LiveKeys.h"
#include "LiveShortcuts.h"
#include "Mnemonics.h"
#include "PageHost.h"
#include "ShortcutsDialog.h"
#include "common/OfflineConsole.h"

#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using LiveKeys::Focus;

namespace {

// Gives the text the console must send to set the T-bar to value. It is built by the driver's own
// BuildSet, so an expected row holds a position and not protocol text. The bytes become a QString
// because take() hands out strings.
QString tbarWire(quint16 value)
{
    return QString::fromLatin1(TComDriverIndexed::BuildSet(OrviaDictionary[Var::TBAR].Request, {}, value));
}

// A console brought to one known state for each test: window shown and active, no page open, focus
// on the window itself and the record of sent text emptied. What take() returns afterwards
// therefore comes from the test's own keys and clicks. Only one may live at a time, as the message
// responder is shared by the whole program and the destructor clears it.
struct Fixture : OfflineConsole
{
    QStringList asked;

    // loaded: a device fed in, its load over; the window shown and active either way.
    explicit Fixture(bool loaded = true)
    {
        // Each message is answered Yes at once, so no message box waits for a user in the middle
        // of a test. The responder holds this, which is why it has to go with the fixture.
        SetMessageResponder([this](const QString &text, TMsgDlgType, TMsgDlgButtons) {
            asked << text;
            return mrYes;
        });
        // As a real dump does, the device tells its take state, which frees the T-bar.
        if (loaded && !connectFedDevice("TA1\r\nTI0\r\n"))
            qFatal("the fed device did not load");
        w.show();
        QApplication::setActiveWindow(&w);
        if (!QTest::qWaitForWindowActive(&w))
            qFatal("the main window did not become active");
        // The Connection page, open while no device was there, closes.
        if (w.OpenPageIndex() >= 0) {
            // Closing a page slides it away. The index alone is not enough: keys pressed while the
            // strip still runs would meet a half-closed page, so both conditions are awaited here
            // and in openPage.
            w.ClosePage();
            if (!QTest::qWaitFor([this] { return w.OpenPageIndex() < 0 && !w.GestionSlide_Main()->Running(); }))
                qFatal("the open page did not close");
        }
        // The focus starts on the window, where no control keeps keys for itself. The take() after
        // it throws away what loading the device and closing the page have sent.
        w.setFocus();
        take();
    }
    ~Fixture() { SetMessageResponder(nullptr); }

    // Finds a control by its object name. A missing one ends the whole program through qFatal, so
    // callers use the result without a null check; renaming a control in the window means renaming
    // it in the rows below too.
    template <typename T> T *child(const QString &name)
    {
        auto *c = w.findChild<T *>(name);
        if (!c)
            qFatal("no %s", qPrintable(name));
        return c;
    }
    QSlider *tbar() { return w.Live().ScrollBar_Tbar; }
    // Sends the key where a real keyboard would, to the widget with the focus, and to the main
    // window when there is none. A key the focused widget keeps for itself is thus kept in the
    // test too.
    void press(QKeyCombination key)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }
    // Returns true only once the page is the open one and the slide has come to rest; false when
    // the wait runs out.
    bool openPage(int page)
    {
        w.OpenPage(page);
        return QTest::qWaitFor([&] { return w.OpenPageIndex() == page && !w.GestionSlide_Main()->Running(); });
    }
    // "tbar mid": the device reports the T-bar half-way; "page N": page N is open.
    bool prepare(const QString &step)
    {
        // The position comes in as a device report, not as a user's move, so the bar stands at
        // 5000 of 10000 before the key is pressed.
        if (step == QLatin1String("tbar mid"))
            w.Driver().UpdateVariable(true, Var::TBAR, 5000, {}, {});
        else if (step.startsWith(QLatin1String("page ")) && !openPage(step.mid(5).toInt()))
            return false;
        // Drops what opening the page has sent, so that only the key or the gesture is left to
        // compare. An empty step does nothing but this.
        take();
        return true;
    }
    // The gesture with the mouse that the key stands for.
    bool gesture(const QString &g)
    {
        // The first word picks the kind of gesture and the others are its arguments: "memory 2
        // save" clicks SpeedButton_Preset2, then the copy from preview in the window that opens.
        // False means that a page did not open or close in time.
        const QStringList words = g.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("click"))
            child<QAbstractButton>(words[1])->click();
        else if (words[0] == QLatin1String("memory")) {
            // The memory's button opens its window, where the copy is chosen.
            child<QAbstractButton>(QStringLiteral("SpeedButton_Preset") + words[1])->click();
            // The memory buttons share this one window, so the button must be clicked first: it
            // decides which memory the copy is for.
            TForm_SavePreset *memo = w.Live().Form_SavePreset;
            (words[2] == QLatin1String("load") ? memo->BitBtn_COPY_TO_Preview : memo->BitBtn_COPY_FROM_Preview)->click();
        } else if (words[0] == QLatin1String("tbar"))
            tbar()->triggerAction(QAbstractSlider::SliderAction(words[1].toInt()));
        else if (words[0] == QLatin1String("page")) {
            // triggerAction moves the slider as a user's page step or jump to an end does,
            // signalling the action before the value changes, which a plain setValue would not do.
            if (!openPage(words[1].toInt()))
                return false;
        } else if (words[0] == QLatin1String("close")) {
            w.Image_CloseClick();
            return QTest::qWaitFor([&] { return w.OpenPageIndex() < 0 && !w.GestionSlide_Main()->Running(); });
        }
        return true;
    }
};

} // namespace

// The tests go from the inside out. The rule and the focus kinds are checked as plain functions,
// then keys are pressed in a real window and the sent text is compared. Qt Test calls the slots in
// the order declared, once for each row of the matching _data slot; tests that need a console
// build their own, so none relies on what an earlier one left behind.
class TstLiveShortcuts : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void focusKinds();
    void keySendsWhatItsControlSends_data();
    void keySendsWhatItsControlSends();
    void keyDoesNothing_data();
    void keyDoesNothing();
    void tbarKeysAfterAClickOnAButton();
    void settingSavedWithTheConsole();
    void listTipsAndEscape();
    void pageButtonsNameTheirKey_data();
    void pageButtonsNameTheirKey();
    void mnemonicsUniquePerMenu();
    void assignMnemonics_data();
    void assignMnemonics();
    void tabSkipsWhatThePageCovers_data();
    void tabSkipsWhatThePageCovers();
    void fileDialogFolderRemembered();
};

// The first row is the case where everything allows the keys, and each later row changes one
// condition of it. Ctrl+Space and Up part ways in one row only: a focused list needs its arrows
// for stepping, but has no use for Ctrl+Space.
void TstLiveShortcuts::rule_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("device");
    QTest::addColumn<bool>("take");  // Ctrl+Space acts
    QTest::addColumn<bool>("arrow"); // Up acts
    QTest::newRow("nothing focused") << true << Focus::None << false << true << true << true << true;
    QTest::newRow("a button focused") << true << Focus::Plain << false << true << true << true << true;
    QTest::newRow("a list keeps its arrows") << true << Focus::Navigating << false << true << true << true << false;
    QTest::newRow("a text field keeps every key") << true << Focus::Text << false << true << true << false << false;
    QTest::newRow("window not active") << false << Focus::None << false << true << true << false << false;
    QTest::newRow("question open") << true << Focus::None << true << true << true << false << false;
    QTest::newRow("setting off") << true << Focus::None << false << false << true << false << false;
    QTest::newRow("no device") << true << Focus::None << false << true << false << false << false;
}

// Runs the rule on a bare Context, with no window. Find's result is used directly, so both
// combinations must stay in the table of live keys. QTEST compares the result with the row's
// column of the given name.
void TstLiveShortcuts::rule()
{
    QFETCH(bool, active);
    QFETCH(Focus, focus);
    QFETCH(bool, modal);
    QFETCH(bool, on);
    QFETCH(bool, device);
    const LiveKeys::Context c{active, focus, modal, on, device};
    QTEST(LiveKeys::Acts(c, *LiveKeys::Find(QKeyCombination(Qt::ControlModifier, Qt::Key_Space))), "take");
    QTEST(LiveKeys::Acts(c, *LiveKeys::Find(QKeyCombination(Qt::Key_Up))), "arrow");
}

// The window is never shown and nothing here has the real focus: FocusOf judges the widget it is
// handed. The T-bar is passed along because it is a slider too. Focused, it counts as Plain, so
// the live keys still act, while any other slider counts as Navigating and keeps its arrows. An
// editable combo box counts as Text, a fixed one as Navigating.
void TstLiveShortcuts::focusKinds()
{
    // What keeps which keys: typed text, stepping through a list or a group, or nothing.
    QWidget window;
    QSlider tbar(&window);
    QSlider other(&window);
    QLineEdit field(&window);
    QComboBox list(&window);
    QComboBox editable(&window);
    editable.setEditable(true);
    QRadioButton radio(&window);
    QPushButton button(&window);
    QCOMPARE(LiveShortcuts::FocusOf(nullptr, &tbar), Focus::None);
    QCOMPARE(LiveShortcuts::FocusOf(&tbar, &tbar), Focus::Plain);
    QCOMPARE(LiveShortcuts::FocusOf(&button, &tbar), Focus::Plain);
    QCOMPARE(LiveShortcuts::FocusOf(&field, &tbar), Focus::Text);
    QCOMPARE(LiveShortcuts::FocusOf(&editable, &tbar), Focus::Text);
    QCOMPARE(LiveShortcuts::FocusOf(&list, &tbar), Focus::Navigating);
    QCOMPARE(LiveShortcuts::FocusOf(&other, &tbar), Focus::Navigating);
    QCOMPARE(LiveShortcuts::FocusOf(&radio, &tbar), Focus::Navigating);
}

void TstLiveShortcuts::keySendsWhatItsControlSends_data()
{
    // A row may give a gesture, a wire text or both. With a gesture, key and control are compared
    // with each other; with a wire text, the key is held to exact values. A row with neither would
    // only prove that the key sends something.
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("before");  // what is so before either
    QTest::addColumn<QString>("gesture"); // the control's gesture, in a console of its own
    QTest::addColumn<QStringList>("wire"); // when set, what both send

    const QStringList none;
    QTest::newRow("take") << QKeyCombination(Qt::ControlModifier, Qt::Key_Space) << "" << "click SpeedButton_Take" << none;
    QTest::newRow("take, keypad Enter") << QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter) << ""
                                        << "click SpeedButton_Take" << none;
    QTest::newRow("step back") << QKeyCombination(Qt::ControlModifier, Qt::Key_Backspace) << ""
                               << "click SpeedButton_StepBack" << none;
    QTest::newRow("load memory 1") << QKeyCombination(Qt::Key_F1) << "" << "memory 1 load" << none;
    QTest::newRow("load memory 4") << QKeyCombination(Qt::Key_F4) << "" << "memory 4 load" << none;
    QTest::newRow("save preview to memory 2") << QKeyCombination(Qt::ShiftModifier, Qt::Key_F2) << ""
                                              << "memory 2 save" << none;
    QTest::newRow("clear") << QKeyCombination(Qt::ControlModifier, Qt::Key_Delete) << "" << "click BitBtn_Clear" << none;
    // The bar stands at 0 in a fresh console and a page step is a tenth of its 10000, so a single
    // set to 1000 is expected.
    QTest::newRow("T-bar up a tenth") << QKeyCombination(Qt::Key_PageUp) << ""
                                      << QStringLiteral("tbar %1").arg(QAbstractSlider::SliderPageStepAdd)
                                      << QStringList{tbarWire(1000)};
    // Starts from the middle, since a bar at 0 has no way down: 5000 less 1000 gives 4000.
    QTest::newRow("T-bar down a tenth") << QKeyCombination(Qt::Key_PageDown) << "tbar mid"
                                        << QStringLiteral("tbar %1").arg(QAbstractSlider::SliderPageStepSub)
                                        << QStringList{tbarWire(4000)};
    // The arrows move by 100, a hundredth of the travel: 0 to 100 here, 5000 to 4900 in the next
    // row. No gesture is given for them, so the wire text alone decides.
    QTest::newRow("T-bar up a hundredth") << QKeyCombination(Qt::Key_Up) << "" << "" << QStringList{tbarWire(100)};
    QTest::newRow("T-bar down a hundredth") << QKeyCombination(Qt::Key_Down) << "tbar mid" << ""
                                            << QStringList{tbarWire(4900)};
    QTest::newRow("T-bar to its top") << QKeyCombination(Qt::Key_End) << ""
                                      << QStringLiteral("tbar %1").arg(QAbstractSlider::SliderToMaximum) << none;
    QTest::newRow("T-bar to its bottom") << QKeyCombination(Qt::Key_Home) << "tbar mid"
                                         << QStringLiteral("tbar %1").arg(QAbstractSlider::SliderToMinimum) << none;
    QTest::newRow("open the Logos/Frames page") << QKeyCombination(Qt::ControlModifier, Qt::Key_7) << ""
                                                << QStringLiteral("page %1").arg(MainWindowLogic::pgLogoFrame) << none;
    QTest::newRow("Escape closes the Keying page") << QKeyCombination(Qt::Key_Escape)
                                                   << QStringLiteral("page %1").arg(MainWindowLogic::pgKeying)
                                                   << "close" << none;
}

// Presses the key in one console and makes the gesture in a second, both prepared alike, then
// compares all that each has sent. Two consoles are needed because the first action changes the
// state the second would start from.
void TstLiveShortcuts::keySendsWhatItsControlSends()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, before);
    QFETCH(QString, gesture);
    QFETCH(QStringList, wire);
    // Outlives the inner block on purpose. The first console must be destroyed before the second
    // is built, or its destructor would clear the responder the second has just set.
    QStringList byKey;
    {
        Fixture f;
        QVERIFY(f.prepare(before));
        f.press(key);
        // Opening and closing a page go on after the key press returns. The waits let them finish,
        // so that text sent on the way is in byKey as well.
        if (key.key() == Qt::Key_7)
            QVERIFY(QTest::qWaitFor([&] { return f.w.OpenPageIndex() == MainWindowLogic::pgLogoFrame; }));
        if (key.key() == Qt::Key_Escape)
            QVERIFY(QTest::qWaitFor([&] { return f.w.OpenPageIndex() < 0; }));
        QTRY_VERIFY(!f.w.GestionSlide_Main()->Running());
        byKey = f.take();
    }
    // Without this, a dead key would pass against a gesture that sends nothing, as two empty lists
    // are equal.
    QVERIFY(!byKey.isEmpty());
    if (!wire.isEmpty())
        QCOMPARE(byKey, wire);
    if (gesture.isEmpty())
        return;
    Fixture f;
    QVERIFY(f.prepare(before));
    QVERIFY(f.gesture(gesture));
    QCOMPARE(byKey, f.take());
}

void TstLiveShortcuts::keyDoesNothing_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QKeyCombination>("key");
    const QList<QPair<const char *, QKeyCombination>> keys{
        {"take", QKeyCombination(Qt::ControlModifier, Qt::Key_Space)},
        {"load memory 1", QKeyCombination(Qt::Key_F1)},
        {"T-bar", QKeyCombination(Qt::Key_PageUp)},
    };
    // Four situations by three keys make twelve rows, named like "no device, T-bar". The
    // situation's text is also what keyDoesNothing switches on, so the two must be spelled alike.
    for (const char *when : {"text field focused", "question open", "setting off", "no device"})
        for (const auto &[name, key] : keys)
            QTest::addRow("%s, %s", when, name) << QString::fromLatin1(when) << key;
}

void TstLiveShortcuts::keyDoesNothing()
{
    QFETCH(QString, when);
    QFETCH(QKeyCombination, key);
    // Only the "no device" rows leave the device out; the others are loaded, so that the situation
    // named is the sole reason for the key to be refused.
    Fixture f(when != QLatin1String("no device"));
    // Declared after the fixture, so it is destroyed first, while its parent window still exists.
    QDialog question(&f.w);
    if (when == QLatin1String("text field focused")) {
        auto *field = new QLineEdit(&f.w);
        field->show();
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
    } else if (when == QLatin1String("question open")) {
        // Shown with show() and not exec(), which would hold the test until the question was
        // answered.
        question.setModal(true);
        question.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &question);
    } else if (when == QLatin1String("setting off")) {
        // Unchecks the menu item itself, so the path from the menu to the rule is tested too, not
        // only the rule's flag.
        f.child<QAction>(QStringLiteral("KeyboardShortcuts1"))->setChecked(false);
    }
    // The position is kept because a refused key must not move the bar on screen either; an empty
    // record of sent text would not reveal that.
    const int tbar = f.tbar()->value();
    // At the main window, whatever has the focus: a question open would take the key itself.
    QTest::keyClick(QApplication::focusWidget() && QApplication::focusWidget()->window() == &f.w
                        ? QApplication::focusWidget() : static_cast<QWidget *>(&f.w),
                    key.key(), key.keyboardModifiers());
    QCOMPARE(f.take(), QStringList());
    QCOMPARE(f.tbar()->value(), tbar);
    // A refused F1 must not bring up the memory's window in place of the copy.
    QVERIFY(!f.w.Live().Form_SavePreset->isVisible());
}

// Turns the shortcuts off in one console and expects a second, started on the same settings file,
// to have them off.
void TstLiveShortcuts::settingSavedWithTheConsole()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Ostrel300.ini"));
    QVERIFY(WriteTcpSettings(ini, unusedLoopbackPort()));
    {
        OfflineConsole c(ini);
        QAction *item = c.w.findChild<QAction *>(QStringLiteral("KeyboardShortcuts1"));
        QVERIFY(item->isCheckable() && item->isChecked());
        // Triggering a checkable item flips it, and the line above has made sure it was on. The
        // console is then closed and destroyed before the next one reads the file.
        item->trigger();
        c.w.close();
    }
    OfflineConsole again(ini);
    QVERIFY(!again.w.findChild<QAction *>(QStringLiteral("KeyboardShortcuts1"))->isChecked());
}

void TstLiveShortcuts::listTipsAndEscape()
{
    Fixture f;
    f.child<QAction>(QStringLiteral("ShortcutsList1"))->trigger();
    ShortcutsDialog &list = f.w.Form_Shortcuts();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QStringList rows;
    // Each row is joined as "action = keys", so one search checks that the keys stand beside the
    // right action and not merely somewhere in the table.
    for (int r = 0; r < list.Table_Shortcuts->rowCount(); ++r)
        rows << list.Table_Shortcuts->item(r, 0)->text() + QStringLiteral(" = ") + list.Table_Shortcuts->item(r, 1)->text();
    QVERIFY2(rows.contains(QStringLiteral("Take = Ctrl+Space, Enter (keypad)")), qPrintable(rows.join('\n')));
    QVERIFY(rows.contains(QStringLiteral("Load memory 1 to preview = F1")));
    QTest::keyClick(&list, Qt::Key_Escape);
    QVERIFY(!list.isVisible());

    // Each control names its keys; the T-bar keeps the tip of the shot sequence above them.
    LiveShortcuts &keys = f.w.Shortcuts();
    QVERIFY(keys.toolTipOf(f.w.Live().SpeedButton_Take).contains(QStringLiteral("Ctrl+Space")));
    // The array counts from 0, so index 2 is memory 3: F3 loads it and Shift+F3 saves to it.
    const QString memory = keys.toolTipOf(f.w.Live().SpeedButton_Preset[2]);
    QVERIFY2(memory.contains(QStringLiteral("F3")) && memory.contains(QStringLiteral("Shift+F3")), qPrintable(memory));
    // Stands for the tip set during a two-shot take. It must come first, on its own line, with the
    // key names after it.
    f.tbar()->setToolTip(QStringLiteral("Shot Again"));
    QVERIFY(keys.toolTipOf(f.tbar()).startsWith(QStringLiteral("Shot Again\n")));
    QVERIFY(keys.toolTipOf(f.tbar()).contains(QStringLiteral("PgUp")));

    // A memory's window, with no Cancel of its own, closes on Escape.
    f.w.Live().SpeedButton_Preset[0]->click();
    TForm_SavePreset *memo = f.w.Live().Form_SavePreset;
    QVERIFY(QTest::qWaitForWindowExposed(memo));
    QTest::keyClick(memo, Qt::Key_Escape);
    QVERIFY(!memo->isVisible());
    // Covers everything since the fixture was built: opening the list, reading tips and leaving a
    // memory's window by Escape must send nothing, so Escape is no copy.
    QCOMPARE(f.take(), QStringList());
}

void TstLiveShortcuts::pageButtonsNameTheirKey_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("key");
    // The first page, one further along and the last. The digits run from 1 and the last page
    // falls on 0, so a key worked out simply as page plus one would fail at that end.
    QTest::newRow("Connection, the first") << int(MainWindowLogic::pgConnection) << "Ctrl+1";
    QTest::newRow("Keying") << int(MainWindowLogic::pgKeying) << "Ctrl+8";
    QTest::newRow("Control, the last, on 0") << int(MainWindowLogic::pgControl) << "Ctrl+0";
}

// The strip's buttons are where a page is looked for: each names the key of its own page
// under its caption, and the tip shown on hovering is that one.
void TstLiveShortcuts::pageButtonsNameTheirKey()
{
    QFETCH(int, page);
    QFETCH(QString, key);
    Fixture f;
    QToolButton *button = f.w.GestionSlide_Main()->Button(page);
    QVERIFY(button);
    const QString tip = f.w.Shortcuts().toolTipOf(button);
    // The tip must be exactly two lines, the caption and the key, such as "Key: Ctrl+8" for the
    // Keying page. A caption holding a line break would fail here.
    const QStringList lines = tip.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QVERIFY2(!lines[0].isEmpty(), qPrintable(tip));
    QCOMPARE(lines[1], QStringLiteral("Key: ") + key);
    // And the key does open that page.
    QTest::keyClick(&f.w, QKeySequence(key)[0].key(), QKeySequence(key)[0].keyboardModifiers());
    QVERIFY(QTest::qWaitFor([&] { return f.w.OpenPageIndex() == page; }));
}

// Within one menu two items with the same mnemonic would make the key ambiguous, so each menu gets
// a fresh set of used keys. The same letter may come back in another menu. An item with no
// mnemonic fails as well.
void TstLiveShortcuts::mnemonicsUniquePerMenu()
{
    Fixture f;
    QList<QPair<QString, QList<QAction *>>> menus{{QStringLiteral("menu bar"), f.w.menuBar()->actions()}};
    // The list grows during the walk: each submenu found is appended and reached later, so
    // submenus of submenus are covered. That is why the loop goes by index and asks for the size
    // again on every turn.
    for (int m = 0; m < menus.size(); ++m) {
        QSet<QChar> keys;
        for (QAction *a : menus[m].second) {
            if (a->isSeparator())
                continue;
            const QChar key = Mnemonics::Of(a->text());
            QVERIFY2(!key.isNull(), qPrintable(menus[m].first + QStringLiteral(": ") + a->text()));
            QVERIFY2(!keys.contains(key), qPrintable(menus[m].first + QStringLiteral(": ") + a->text()));
            keys.insert(key);
            if (a->menu())
                menus.append({a->text(), a->menu()->actions()});
        }
    }
    // Guards the walk itself: if the submenus were not found, the checks above would pass on the
    // menu bar alone.
    QVERIFY(menus.size() >= 6); // the bar, File, Edit, Control and its submenus, Help
}

void TstLiveShortcuts::assignMnemonics_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("marked");
    // 1 and 9 go to the first two texts. In "1200 bauds" the 1 is taken, so the next word's start,
    // b, gets the mark.
    QTest::newRow("word starts first") << QStringList{"19200 bauds", "9600 bauds", "1200 bauds"}
                                       << QStringList{"&19200 bauds", "&9600 bauds", "1200 &bauds"};
    // The existing mark on S counts from the beginning, although "&Save" comes second: "Stand by"
    // may not take S and falls to b.
    QTest::newRow("a mark already there is kept") << QStringList{"Stand by", "&Save"}
                                                  << QStringList{"Stand &by", "&Save"};
    QTest::newRow("inside a word when the starts are taken") << QStringList{"ab", "ac"} << QStringList{"&ab", "a&c"};
    // The only letter is used up, so the second text comes back unmarked rather than sharing a
    // key.
    QTest::newRow("no free letter left") << QStringList{"a", "a"} << QStringList{"&a", "a"};
    QTest::newRow("a literal ampersand is no mark") << QStringList{"R&&D"} << QStringList{"&R&&D"};
}

void TstLiveShortcuts::assignMnemonics()
{
    QFETCH(QStringList, texts);
    QTEST(Mnemonics::Assign(texts), "marked");
}

void TstLiveShortcuts::tabSkipsWhatThePageCovers_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("no page open") << -1;
    QTest::newRow("Image page, with the layer block") << int(MainWindowLogic::pgImage);
    QTest::newRow("Input page") << int(MainWindowLogic::pgInput);
}

// Walks the whole Tab chain from the focused control until it comes round. With a page open, no
// stop may lie under the page; in every case each stop must be visible.
void TstLiveShortcuts::tabSkipsWhatThePageCovers()
{
    QFETCH(int, page);
    Fixture f;
    PageHost *host = f.w.findChild<PageHost *>();
    QVERIFY(host);
    QWidget *body = f.w.findChild<QWidget *>(QStringLiteral("Body_Main"));
    if (page >= 0) {
        // The live column had the focus: the page takes it as it opens.
        f.w.Live().SpeedButton_Take->setFocus();
        QVERIFY(f.openPage(page));
        QVERIFY(!f.w.Live().SpeedButton_Take->hasFocus());
    } else {
        f.w.Live().SpeedButton_Take->setFocus();
    }
    // This widget marks the end of the walk, so the test cannot go on without one.
    QWidget *start = QApplication::focusWidget();
    QVERIFY(start);
    // Covered means inside the window's body but neither in a page's form nor in the page strip.
    // The forms are asked first because a form may itself lie inside the body. Widgets outside the
    // body, such as the menu bar, do not count as covered.
    const auto covered = [&](QWidget *w) {
        for (int p = 0; p < MainWindowLogic::PageCount; ++p)
            if (QWidget *form = host->GestionSlide_Main->GetTabForm(p); form && form->isAncestorOf(w))
                return false;
        return body->isAncestorOf(w) && !host->GestionSlide_Main->isAncestorOf(w);
    };
    QStringList walked;
    bool back = false;
    // The bound ends a walk that never returns, for instance when two controls pass the focus
    // between them without reaching the start again.
    for (int i = 0; i < 3000 && !back; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        // The path of object names from the control up to the body; it only serves the failure
        // message, where a bare name might not tell which block the control is in.
        QString chain;
        for (QWidget *a = now; a && a != body; a = a->parentWidget())
            chain += a->objectName() + QLatin1Char('/');
        walked << chain;
        if (page >= 0)
            QVERIFY2(!covered(now), qPrintable(walked.join(QLatin1Char(' '))));
        QVERIFY2(now->isVisible(), qPrintable(walked.join(QLatin1Char(' '))));
        back = now == start;
    }
    // Round and back to where it started: no control keeps Tab to itself.
    QVERIFY2(back, qPrintable(walked.mid(walked.size() - 40).join(QLatin1Char(' '))));
    if (page >= 0) {
        f.w.ClosePage();
        QTRY_VERIFY(f.w.OpenPageIndex() < 0 && !f.w.GestionSlide_Main()->Running());
        // After the page closes, Take must be reachable by Tab again, and by Tab alone: a mouse
        // click on it still takes no focus.
        QCOMPARE(f.w.Live().SpeedButton_Take->focusPolicy(), Qt::TabFocus);
    }
}

// Follows the remembered folder through three consoles on one settings file: one that saves a
// configuration, one that must start in the same folder, and one started after the folder was
// deleted.
void TstLiveShortcuts::fileDialogFolderRemembered()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Ostrel300.ini"));
    QVERIFY(WriteTcpSettings(ini, unusedLoopbackPort()));
    const QString shows = dir.filePath(QStringLiteral("shows"));
    // The folder has to exist on disk, since a missing one makes the start folder fall back to the
    // documents.
    QVERIFY(QDir().mkpath(shows));
    {
        OfflineConsole c(ini);
        ConfigurationFiles *files = c.w.findChild<ConfigurationFiles *>();
        QVERIFY(files);
        QCOMPARE(files->startFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        // Answers the messages that saving may show. It is cleared again below, as there is no
        // Fixture here to do it.
        SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrOk; });
        // Takes the place of the file dialog and returns a full file path; what must be remembered
        // is its folder only.
        c.w.SetFileChooser([&](bool) -> QString { return shows + QStringLiteral("/tonight.orvia"); });
        c.w.SaveConfig1Click();
        QCOMPARE(files->startFolder(), shows);
        c.w.close();
        SetMessageResponder(nullptr);
    }
    {
        OfflineConsole again(ini);
        QCOMPARE(again.w.findChild<ConfigurationFiles *>()->startFolder(), shows);
    }
    // The folder gone since: the documents folder again.
    QVERIFY(QDir(shows).removeRecursively());
    OfflineConsole later(ini);
    QCOMPARE(later.w.findChild<ConfigurationFiles *>()->startFolder(),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

// Most of the window's buttons take no focus; a click on one must not leave the focus
// where the T-bar's keys are kept for scrolling.
void TstLiveShortcuts::tbarKeysAfterAClickOnAButton()
{
    Fixture f;
    // A real mouse click, not click(), because only a mouse press can move the focus.
    QTest::mouseClick(f.w.Form_Preset_Next()->layerButton(3), Qt::LeftButton);
    QVERIFY(LiveShortcuts::FocusOf(QApplication::focusWidget(), f.tbar()) != LiveKeys::Focus::Navigating);
    // Drops whatever the layer button has sent, so the comparison below sees the T-bar's step
    // alone: from 0 to 1000.
    f.take();
    f.press(QKeyCombination(Qt::Key_PageUp));
    QCOMPARE(f.take(), QStringList{tbarWire(1000)});
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TstLiveShortcuts)
#include "tst_liveshortcuts.moc"
