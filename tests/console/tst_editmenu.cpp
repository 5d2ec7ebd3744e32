// The Edit menu on the main window, on a loopback link: its texts and enabled states, what
// Ctrl+Z and Ctrl+Shift+Z send, the question before overwriting a change of the device,
// and a text field keeping its own undo keys.

#include "ComDriverIndexed.h"
#include "CustomMessageDialog.h"
#include "EditMenu.h"
#include "common/OfflineConsole.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QtTest>

class TstEditMenu : public QObject
{
    Q_OBJECT
private slots:
    void placedBetweenFileAndControl();
    void keysAndItems_data();
    void keysAndItems();
};

namespace {
// The reports, the sends and the expected lines all use this index, so they concern the same
// element.
const TVarArrayGetIndex Element{2};

// Builds the expected line with the driver's own BuildSet, so the rows state values and do not
// depend on how a line is written.
QString wire(quint16 value)
{
    return QString::fromLatin1(
        TComDriverIndexed::BuildSet(OrviaDictionary[Var::SET_BRIGHTNESS].Request, Element, value));
}

// Plays a script of short words on the main window. run() can be called more than once: the
// questions asked add up, while the answer goes back to No at each call.
struct Fixture : OfflineConsole
{
    // Stays null unless the script has "field", and the test uses that to know whether to check
    // it. The central widget owns the field.
    QLineEdit *field = nullptr;
    QStringList asked;
    QAction *undo() { return w.findChild<QAction *>("Undo1"); }
    QAction *redo() { return w.findChild<QAction *>("Redo1"); }
    void report(quint16 value) { w.Driver().UpdateVariable(true, Var::SET_BRIGHTNESS, value, Element, {}); }

    // "drag" (40 reported, then 41..43 sent and 43 echoed), "echo N", "^Z", "^+Z",
    // "field" (a text field takes the focus), "yes" / "no" (the answer to a question).
    void run(const QStringList &script)
    {
        // The responder refers to this variable, so a later "yes" or "no" changes its answer
        // without installing it again. An unexpected question is answered No.
        TModalResult answer = mrNo;
        SetMessageResponder([this, &answer](const QString &text, TMsgDlgType, TMsgDlgButtons) {
            asked << text;
            return answer;
        });
        for (const QString &s : script) {
            if (s == "drag") {
                report(40);
                {
                    // The three sends share one gesture, which ends with this block. Undo then
                    // goes back to 40, the value before the drag, and not to 42.
                    OperatorChanges::Gesture g(w.Session().changes(), "Brightness");
                    for (quint16 v : {41, 42, 43})
                        w.Session().changes().send(Var::SET_BRIGHTNESS, Element, v);
                }
                report(43);
            } else if (s.startsWith("echo ")) {
                report(quint16(s.mid(5).toInt()));
            } else if (s == "^Z") {
                // Goes to the widget that has the focus, as a real key would. After "field" that
                // is the text field, otherwise the main window.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            } else if (s == "^+Z") {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            } else if (s == "field") {
                field = new QLineEdit(w.centralWidget());
                field->show();
                field->setFocus();
                // Gives the field an undo history of its own for Ctrl+Z to act on.
                QTest::keyClicks(field, "ab");
            } else if (s == "yes" || s == "no") {
                answer = s == "yes" ? mrYes : mrNo;
            }
        }
        // The responder refers to a local variable of this function, so it is removed before
        // returning.
        SetMessageResponder({});
    }
};
} // namespace

void TstEditMenu::placedBetweenFileAndControl()
{
    OfflineConsole f;
    QStringList menus;
    for (QAction *a : f.w.menuBar()->actions())
        menus << a->text().remove('&');
    QCOMPARE(menus.mid(menus.indexOf("File"), 3), (QStringList{"File", "Edit", "Control"}));
}

void TstEditMenu::keysAndItems_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("sent"); // after the drag
    QTest::addColumn<QString>("undo");     // the item's text, "-" ahead when disabled
    QTest::addColumn<QString>("redo");
    QTest::addColumn<int>("questions");

    QTest::newRow("nothing yet") << QStringList{} << QStringList{} << "-Undo" << "-Redo" << 0;
    QTest::newRow("after a drag") << QStringList{"drag"} << QStringList{} << "Undo Brightness" << "-Redo" << 0;
    QTest::newRow("Ctrl+Z sends the value before the drag")
        << QStringList{"drag", "^Z", "echo 40"} << QStringList{wire(40)} << "-Undo" << "Redo Brightness" << 0;
    QTest::newRow("Ctrl+Shift+Z sends the drag's last value")
        << QStringList{"drag", "^Z", "echo 40", "^+Z", "echo 43"} << QStringList{wire(40), wire(43)} << "Undo Brightness"
        << "-Redo" << 0;
    // The device now reports 50 and not the 43 sent last, so undoing would overwrite a newer
    // value. The item's text says so, and the operator is asked first.
    QTest::newRow("changed since: asked, and No sends nothing")
        << QStringList{"drag", "echo 50", "no", "^Z"} << QStringList{}
        << "Undo Brightness (changed on the device since)" << "-Redo" << 1;
    QTest::newRow("changed since: Yes overwrites it")
        << QStringList{"drag", "echo 50", "yes", "^Z", "echo 40"} << QStringList{wire(40)} << "-Undo"
        << "Redo Brightness" << 1;
    QTest::newRow("a text field keeps its own undo")
        << QStringList{"drag", "field", "^Z"} << QStringList{} << "Undo Brightness" << "-Redo" << 0;
}

void TstEditMenu::keysAndItems()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, sent);
    QFETCH(QString, undo);
    QFETCH(QString, redo);
    QFETCH(int, questions);
    Fixture f;
    QVERIFY(f.connectFedDevice());
    f.w.show();
    // The key steps need a focus widget, so the window must be active and hold the focus before
    // the script runs.
    QApplication::setActiveWindow(&f.w);
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    f.w.setFocus();
    // The first word is run apart and its output thrown away, so "sent" leaves out the lines of
    // the drag itself. With an empty script both parts are empty and nothing runs.
    f.run(script.mid(0, 1));
    f.take();
    f.run(script.mid(1));
    QCOMPARE(f.take(), sent);
    // Brings the item texts and enabled states up to date before they are read.
    f.w.findChild<EditMenu *>()->refresh();
    const auto shown = [](QAction *a) -> QString { return (a->isEnabled() ? QString() : QStringLiteral("-")) + a->text().remove(QLatin1Char('&')); };
    QCOMPARE(shown(f.undo()), undo);
    QCOMPARE(shown(f.redo()), redo);
    QCOMPARE(f.asked.size(), questions);
    // One Ctrl+Z has to take back the whole "ab", while the drag stays undoable in the menu.
    if (f.field)
        QVERIFY(f.field->text().isEmpty()); // the field took back what was typed in it
}

// Needs a platform on which a window can become active, as keysAndItems waits for that.
QTEST_MAIN(TstEditMenu)
#include "tst_editmenu.moc"
