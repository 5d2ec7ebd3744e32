// The Control menu, the projector message window and the alarms on the main window, on a
// link that is never opened: what each item sends, and what the window shows of reports.

#include "ControlServices.h"
#include "CustomMessageDialog.h"
#include "EditUpDown.h"
#include "Form_Fan_Temp.h"
#include "Form_Main.h"
#include "Form_MessageProjector.h"
#include "Page_Control.h"
#include "common/OfflineConsole.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace ControlServices;

namespace {

// The window as it starts, with its handlers, on a loopback link.
struct Fixture : OfflineConsole
{
    // Looks the action up by object name. An unknown name ends the whole test program through
    // qFatal, so callers can use the pointer without a check.
    QAction *item(const QString &name)
    {
        auto *a = w.findChild<QAction *>(name);
        if (!a)
            qFatal("no menu item %s", qPrintable(name));
        return a;
    }
    // Collects the texts of the checked actions in menu order, so a comparison with a one-element
    // list also proves that no second item is marked. The ampersand that marks a shortcut letter
    // is taken out of the copy that text() returns, so the menu keeps its own.
    QStringList marked(const QString &menu)
    {
        QStringList m;
        for (QAction *a : w.findChild<QMenu *>(menu)->actions())
            if (a->isChecked())
                m << a->text().remove(QLatin1Char('&'));
        return m;
    }
    TForm_MessageProjector &projector() { return w.Form_MessageProjector(); }
    QLineEdit *edit(const char *name) { return projector().findChild<QLineEdit *>(QLatin1String(name)); }
    // Sends the keys straight to the message field. Qt::Key_A is 0x41 and goes out as the
    // character 'A', while Qt::Key_Return is far above 0x100 and has to go through the overload
    // that takes a key.
    void type(const QList<int> &keys)
    {
        // A printable key as its character, so that a letter is typed as its capital.
        for (int k : keys)
            if (k < 0x100)
                QTest::keyClick(edit("Edit_Message"), char(k));
            else
                QTest::keyClick(edit("Edit_Message"), Qt::Key(k));
    }
    QString statusField() { return w.findChild<TEditUpDown *>(QStringLiteral("EditUpDown_Info"))->StrValue(); }
};

// Rows of messages as the device sends them, one element a line.
QString elements(const char *mnemonic, const QList<int> &codes)
{
    // Codes 72 and 73 under "wN" become "wN0,72" and "wN1,73", joined by a line break with none
    // after the last. The index comes from the position in the list, so a report made here starts
    // at element 0.
    QStringList lines;
    for (int i = 0; i < codes.size(); ++i)
        lines << QStringLiteral("%1%2,%3").arg(QLatin1String(mnemonic)).arg(i).arg(codes[i]);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// Every test builds its own Fixture, so no menu mark or stored message passes from one to the
// next. The message responder is outside the Fixture, which is why cleanup() resets it. A slot
// with a _data partner runs once for each row.
class TstControlMenu : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test, also when a failed check returned early. The responder set in
    // eraseItemAsksFirst refers to a local list, so it must not outlive that test.
    void cleanup() { SetMessageResponder(nullptr); }
    void itemsAsCreated();
    void standBy_data();
    void standBy();
    void baudRate_data();
    void baudRate();
    void eraseItemAsksFirst();
    void spelledLine_data();
    void spelledLine();
    void okSendsTheCodesAndAZero();
    void fiftiethCodeIsRefused();
    void reportedMessageOnShow();
    void reportFillsOnlyTheKindShown();
    void clearAsksTheDeviceAndShowsTheStoredMessage();
    void linkLossClosesTheMessageWindow();
    void alarms_data();
    void alarms();
    void alarmWindowReopensAtEveryReport();
    void controlPageFollowsTheMode_data();
    void controlPageFollowsTheMode();
};

void TstControlMenu::itemsAsCreated()
{
    Fixture f;
    QCOMPARE(f.marked("Standby1"), QStringList{"Stand By"});
    QStringList rates;
    for (QAction *a : f.w.findChild<QMenu *>("BaudRate1")->actions())
        rates << a->text().remove(QLatin1Char('&'));
    // The runs of spaces belong to the item texts, and baudRate_data repeats them exactly.
    QCOMPARE(rates, (QStringList{"19200 bauds", "9600   bauds", "2400   bauds", "1200   bauds"}));
    QCOMPARE(f.marked("BaudRate1"), QStringList{"19200 bauds"});
    QVERIFY(!f.item("Erasememories1")->isVisible());
    // The items that were there before stay.
    for (const char *name : {"SaveConfig1", "LoadConfig1", "Exit1", "Traffic1", "About1"})
        QVERIFY2(f.item(name)->isVisible(), name);
    QCOMPARE(f.projector().size(), QSize(840, 146));
    QCOMPARE(f.projector().windowTitle(), QStringLiteral("Message projector"));
    QCOMPARE(f.w.Form_Fan_Temp().size(), QSize(488, 99));
    QCOMPARE(f.statusField(), QStringLiteral("..."));
    // Two steps prove the nesting: the button lies inside the control page, and the page inside
    // its tab sheet.
    QVERIFY(f.w.Page_Control()->isAncestorOf(f.w.findChild<QWidget *>("SpeedButton_AUTO_TAKE")));
    QVERIFY(f.w.findChild<QWidget *>("TabSheet_Control")->isAncestorOf(f.w.Page_Control()));
}

void TstControlMenu::standBy_data()
{
    QTest::addColumn<QString>("dev");
    QTest::addColumn<QString>("item");
    // What the item sends depends on the device reported first: the 74 and 75 rows expect one
    // line, the 85 and 94 rows expect none.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("stand by on 74") << "DEV74" << "MenuItem_STDBY_REQUEST_StandBy" << QStringList{"1wQ"};
    QTest::newRow("wake up on 75") << "DEV75" << "MenuItem_STDBY_REQUEST_WakeUp" << QStringList{"0wQ"};
    QTest::newRow("stand by on 85") << "DEV85" << "MenuItem_STDBY_REQUEST_StandBy" << QStringList{};
    QTest::newRow("wake up on 94") << "DEV94" << "MenuItem_STDBY_REQUEST_WakeUp" << QStringList{};
}

void TstControlMenu::standBy()
{
    QFETCH(QString, dev);
    QFETCH(QString, item);
    QFETCH(QStringList, expected);
    Fixture f;
    f.receive(dev);
    // Drops whatever the device line caused to be sent, so that the next take() holds the item's
    // own output alone.
    f.take();
    f.item(item)->trigger();
    QCOMPARE(f.take(), expected);
    // The mark is the device's until it reports.
    QCOMPARE(f.marked("Standby1"), QStringList{"Stand By"});
    // In a report the value follows the mnemonic, in a command it comes before: "1wQ" asks for
    // stand by and "wQ1" confirms it. These checks also run for the rows that send nothing, so the
    // mark has to follow the report there too.
    f.receive("wQ0");
    QCOMPARE(f.marked("Standby1"), QStringList{"Wake Up"});
    f.receive("wQ1");
    QCOMPARE(f.marked("Standby1"), QStringList{"Stand By"});
}

void TstControlMenu::baudRate_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("marked");

    QTest::newRow("1200") << 0 << "wR0" << QStringList{"1200   bauds"};
    QTest::newRow("2400") << 1 << "wR1" << QStringList{"2400   bauds"};
    QTest::newRow("9600") << 2 << "wR2" << QStringList{"9600   bauds"};
    // This rate is already marked at the start, so "wR3" alone would prove nothing. "wR0" moves
    // the mark away first.
    QTest::newRow("19200") << 3 << "wR0\r\nwR3" << QStringList{"19200 bauds"};
}

void TstControlMenu::baudRate()
{
    QFETCH(int, tag);
    QFETCH(QString, report);
    QFETCH(QStringList, marked);
    Fixture f;
    // One number serves three times: tag 2 triggers STDBY_PROJ_RATE2, is sent as "2wR" and comes
    // back as "wR2".
    f.item(QStringLiteral("STDBY_PROJ_RATE%1").arg(tag))->trigger();
    QCOMPARE(f.take(), QStringList{QStringLiteral("%1wR").arg(tag)});
    // Sending alone must not move the mark. It is still on the starting rate until the report
    // below arrives.
    QCOMPARE(f.marked("BaudRate1"), QStringList{"19200 bauds"});
    f.receive(report);
    QCOMPARE(f.marked("BaudRate1"), marked);
}

void TstControlMenu::eraseItemAsksFirst()
{
    Fixture f;
    QStringList asked;
    // Answers the question in place of a message box, which would otherwise wait for an operator.
    // The text is kept so that the wording and the number of questions can be checked.
    SetMessageResponder([&](const QString &text, TMsgDlgType, TMsgDlgButtons) {
        asked << text;
        return mrYes;
    });
    // The item is hidden on a new window, as itemsAsCreated checks. Triggering the action itself
    // needs no open menu.
    f.item("Erasememories1")->trigger();
    QCOMPARE(asked, QStringList{"All image settings will be erased. Are you sure?"});
    QCOMPARE(f.take(), QStringList{"1YE"});
}

void TstControlMenu::spelledLine_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("spelled");
    QTest::addColumn<QString>("field");

    // Return counts as a code but leaves no character in the field when typed. A reported code 13
    // is different: reportedMessageOnShow expects it in the field as a carriage return.
    QTest::newRow("A B Enter") << QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_Return} << "A+B+Carriage return" << "AB";
    // A backspace still erases from the field, and is a code of its own.
    QTest::newRow("backspace") << QList<int>{Qt::Key_A, Qt::Key_Backspace} << "A+Backspace" << "";
    QTest::newRow("space and tab") << QList<int>{Qt::Key_Space, Qt::Key_1} << "Space+1" << " 1";
    // An arrow has no text: it moves the cursor and is no code.
    QTest::newRow("arrow") << QList<int>{Qt::Key_A, Qt::Key_Left, Qt::Key_B} << "A+B" << "BA";
    // Escape is taken as a code like the others, so it must not close the window; spelledLine
    // checks that after typing.
    QTest::newRow("escape") << QList<int>{Qt::Key_Escape} << "Escape" << "";
}

void TstControlMenu::spelledLine()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, spelled);
    QFETCH(QString, field);
    Fixture f;
    f.item("MessageOn1")->trigger();
    QVERIFY(f.projector().isVisible());
    f.type(keys);
    QCOMPARE(f.edit("Edit_InfoMessage")->text(), spelled);
    QCOMPARE(f.edit("Edit_Message")->text(), field);
    QVERIFY(f.projector().isVisible());
    // Typing only builds the message. Nothing goes to the device before the OK button is pressed.
    QCOMPARE(f.take(), QStringList{});
}

void TstControlMenu::okSendsTheCodesAndAZero()
{
    Fixture f;
    f.item("MessageOn1")->trigger();
    f.type({Qt::Key_A, Qt::Key_B, Qt::Key_Return});
    f.projector().findChild<QPushButton *>("Button_ok")->click();
    // Each code goes out as "index,code" before the mnemonic: A is 65, B is 66 and Return is 13.
    // The 0 after them, here at index 3, ends the message.
    QCOMPARE(f.take(), (QStringList{"0,65wN", "1,66wN", "2,13wN", "3,0wN"}));
    QVERIFY(!f.projector().isVisible());

    // "Cancel" sends nothing; "Message Off" writes the other variable.
    f.item("MessageOn1")->trigger();
    f.type({Qt::Key_C});
    f.projector().findChild<QPushButton *>("Button_cancel")->click();
    QCOMPARE(f.take(), QStringList{});
    f.item("MessageOff1")->trigger();
    f.type({Qt::Key_D});
    f.projector().findChild<QPushButton *>("Button_ok")->click();
    // D is 68. The C typed before Cancel must not turn up here, so the window has to start from
    // the stored message each time it is opened.
    QCOMPARE(f.take(), (QStringList{"0,68wF", "1,0wF"}));
}

void TstControlMenu::fiftiethCodeIsRefused()
{
    Fixture f;
    f.item("MessageOn1")->trigger();
    // Fills the message to its limit with X, whose code is 88.
    QList<int> keys(TProjectorMessage::MaxCodes, Qt::Key_X);
    f.type(keys);
    QCOMPARE(f.projector().Message().count(), 49);
    // With the message full, a printable key and Return are both refused. The field must refuse
    // them as well, or its text would no longer match the codes.
    f.type({Qt::Key_Y, Qt::Key_Return});
    QCOMPARE(f.projector().Message().count(), 49);
    QCOMPARE(f.edit("Edit_Message")->text(), QString(49, QLatin1Char('X')));
    f.projector().findChild<QPushButton *>("Button_ok")->click();
    const QStringList sent = f.take();
    // The 49 codes take indexes 0 to 48 and the closing 0 takes index 49, which makes 50 lines.
    QCOMPARE(sent.size(), 50);
    QCOMPARE(sent.first(), QStringLiteral("0,88wN"));
    QCOMPARE(sent.last(), QStringLiteral("49,0wN"));
}

void TstControlMenu::reportedMessageOnShow()
{
    Fixture f;
    // The report arrives before the window is opened, so the message has to be kept and filled in
    // when the item shows it.
    f.receive(elements("wF", {65, 66, 67, 13}));
    f.item("MessageOff1")->trigger();
    QCOMPARE(f.projector().findChild<QLabel *>("Label_Message")->text(), QStringLiteral("Message Off"));
    QCOMPARE(f.edit("Edit_Message")->text(), QStringLiteral("ABC\r"));
    QCOMPARE(f.edit("Edit_InfoMessage")->text(), QStringLiteral("A+B+C+Carriage return"));
    // A full message of 50 elements, no 0 among them, is taken up to 49 codes.
    f.projector().close();
    // The elements run from index 0 to 49. The last one is dropped, because a message holds 49
    // codes and needs its last place for the closing 0.
    f.receive(elements("wF", QList<int>(50, 'z')));
    f.item("MessageOff1")->trigger();
    QCOMPARE(f.projector().Message().count(), 49);
    QCOMPARE(f.edit("Edit_Message")->text(), QString(49, QLatin1Char('z')));
}

void TstControlMenu::reportFillsOnlyTheKindShown()
{
    Fixture f;
    f.item("MessageOff1")->trigger();
    // The window shows the "Message Off" text, so this "wN" report must leave the field alone. It
    // is stored all the same, and "HI" appears once the other item is chosen.
    f.receive(elements("wN", {72, 73}));
    QCOMPARE(f.edit("Edit_Message")->text(), QString());
    // 79 is the letter O, and the 0 ends the message there, so neither line shows anything for it.
    f.receive(elements("wF", {79, 0}));
    QCOMPARE(f.edit("Edit_Message")->text(), QStringLiteral("O"));
    QCOMPARE(f.edit("Edit_InfoMessage")->text(), QStringLiteral("O"));
    // Chosen while the window is still open: the item switches the window to the other message
    // without a close in between.
    f.item("MessageOn1")->trigger();
    QCOMPARE(f.edit("Edit_Message")->text(), QStringLiteral("HI"));
}

void TstControlMenu::clearAsksTheDeviceAndShowsTheStoredMessage()
{
    Fixture f;
    f.receive(elements("wN", {72, 73}));
    f.item("MessageOn1")->trigger();
    f.type({Qt::Key_Q});
    f.projector().findChild<QPushButton *>("Button_Clear")->click();
    // Clear sends a request that depends on the message shown: "3wC" for "Message On", and "4wC"
    // for "Message Off" further down.
    QCOMPARE(f.take(), QStringList{"3wC"});
    // The typed Q is gone, but the field is not emptied either. It shows what the device last
    // reported until a new report says otherwise.
    QCOMPARE(f.edit("Edit_Message")->text(), QStringLiteral("HI"));
    QCOMPARE(f.edit("Edit_InfoMessage")->text(), QStringLiteral("H+I"));
    // The device empties it.
    f.receive(elements("wN", {0, 0}));
    QCOMPARE(f.edit("Edit_Message")->text(), QString());
    f.item("MessageOff1")->trigger();
    f.projector().findChild<QPushButton *>("Button_Clear")->click();
    QCOMPARE(f.take(), QStringList{"4wC"});
}

void TstControlMenu::linkLossClosesTheMessageWindow()
{
    Fixture f;
    f.item("MessageOn1")->trigger();
    f.type({Qt::Key_A});
    // The link is never opened here, so its loss is signalled by hand.
    emit f.w.OrviaVariables1().CONNECTION_NOTConnectED();
    QVERIFY(!f.projector().isVisible());
    // The typed A is discarded with the window, and the check below shows that it is not sent on
    // the way out.
    QCOMPARE(f.projector().Message().count(), 0);
    QCOMPARE(f.take(), QStringList{});
}

void TstControlMenu::alarms_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("memo");

    // The number after the text adds up the failed fans, 1, 2, 4 and 8 for elements 0 to 3.
    // Elements 0 and 2 give 1 + 4 = 5, and element 3 alone gives 8.
    const QString fan = QStringLiteral("WARNING - A Fan is not working - Contact your reseller - Error #");
    const QString hot = TempAlertText(1);
    const QString off = TempAlertText(2);
    // With a fan alarm and no temperature alarm the memo still has a second, empty line. The
    // status field has the fan text alone.
    QTest::newRow("fans 1 and 3") << "Me0,1\r\nMe2,1" << fan + "5" << QStringList{fan + "5", ""};
    QTest::newRow("fan 4") << "Me3,1" << fan + "8" << QStringList{fan + "8", ""};
    // The status field joins both texts with nothing between them, while the memo puts them on
    // separate lines.
    QTest::newRow("fan and temperature") << "Me1,1\r\nMg1" << fan + "2" + hot << QStringList{fan + "2", hot};
    QTest::newRow("temperature alone") << "Mg2" << off << QStringList{off};
    // Each alarm is raised and then taken back, so the field must be empty again and the window
    // hidden.
    QTest::newRow("both back to 0") << "Me1,1\r\nMg1\r\nMe1,0\r\nMg0" << "" << QStringList{};
}

void TstControlMenu::alarms()
{
    QFETCH(QString, reports);
    QFETCH(QString, field);
    QFETCH(QStringList, memo);
    Fixture f;
    f.receive(reports);
    QCOMPARE(f.statusField(), field);
    TForm_Fan_Temp &alarm = f.w.Form_Fan_Temp();
    // An empty memo list stands for no alarm at all, in which case the window must not be visible
    // and its text is not compared.
    QCOMPARE(alarm.isVisible(), !memo.isEmpty());
    if (!memo.isEmpty())
        QCOMPARE(alarm.MemoText(), memo.join(QLatin1Char('\n')));
}

void TstControlMenu::alarmWindowReopensAtEveryReport()
{
    Fixture f;
    f.receive("Mg1");
    QVERIFY(f.w.Form_Fan_Temp().isVisible());
    f.w.Form_Fan_Temp().close();
    // Another alarm than the one the operator closed the window on. Closing it hides the window
    // only until the next alarm report.
    f.receive("Me0,1");
    QVERIFY(f.w.Form_Fan_Temp().isVisible());
}

void TstControlMenu::controlPageFollowsTheMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("previewIds");

    QTest::newRow("mixer") << "CM0" << true;
    QTest::newRow("matrix") << "CM1" << false;
    QTest::newRow("embedded softedge") << "CM3" << false;
}

void TstControlMenu::controlPageFollowsTheMode()
{
    QFETCH(QString, mode);
    QFETCH(bool, previewIds);
    Fixture f;
    TPage_Control *page = f.w.Page_Control();
    f.receive(QStringLiteral("DEV74\r\n") + mode);
    // Calls the handler for a mode change directly, after the mode line has been received, so the
    // page is laid out for that mode before it is checked.
    f.w.OrviaVariables1SWITCHER_MODEChange();
    // isVisibleTo() tells whether the button would show if the page did. The test therefore needs
    // neither a shown window nor a selected tab.
    QCOMPARE(page->findChild<QWidget *>("SpeedButton_DISABLE_ID")->isVisibleTo(page), previewIds);
    QVERIFY(!page->findChild<QWidget *>("GroupBox_OSD")->isVisibleTo(page));
    QVERIFY(!page->findChild<QWidget *>("SpeedButton_PREVIEWED_MOSAIC")->isVisibleTo(page));
}

// The .moc file is included after this because the class with Q_OBJECT is declared in a source
// file, not in a header.
QTEST_MAIN(TstControlMenu)
#include "tst_controlmenu.moc"
