// Undo against ostrel-sim, read back with ostrel-cli: a page slider's change and then
// Ctrl+Z leave the device at the value it had before; a change by another client since is
// shown on the item rather than overwritten silently.

#include "EditMenu.h"
#include "Form_Main.h"
#include "Page_Keying.h"
#include "common/LoadedConsole.h"

#include <QAction>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

class TstUndoEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void sliderChangeUndoneOnTheDevice();
};

void TstUndoEndToEnd::sliderChangeUndoneOnTheDevice()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0"}));
    QTemporaryDir dir;
    TForm_Main w;
    QVERIFY(StartLoaded(w, sim, dir.path()));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.OpenPage(TForm_Main::pgKeying);
    TPage_Keying *page = w.Page_Keying();
    // The input the page keys, whichever it is.
    const QString element = QStringLiteral("IN_KEYING_R_LEVEL[%1]").arg(page->GetTabSheet_Keying_DIM_INPUT());
    const int before = cliGet(sim, element);
    QVERIFY(before >= 0);
    QVERIFY(before != 77);

    auto *red = page->findChild<QScrollBar *>(QStringLiteral("ScrollBar_P_KEYING_R_LEVEL_FTabSheet_Keying_DIM_INPUT"));
    QVERIFY(red);
    red->setValue(77);
    QTRY_COMPARE(cliGet(sim, element), 77);
    EditMenu *edit = w.findChild<EditMenu *>();
    QVERIFY(edit);
    // Once the device's echo is in, the step holds cleanly.
    QTRY_VERIFY(edit->history().canUndoCleanly());
    edit->refresh();
    QVERIFY(edit->Undo1->isEnabled());
    QVERIFY(edit->Undo1->text().startsWith("&Undo "));

    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(cliGet(sim, element), before);
    QTRY_COMPARE(red->value(), before);

    // Redo, then another client moves the value: the undo item says so.
    QTRY_VERIFY(edit->history().canRedoCleanly());
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(cliGet(sim, element), 77);
    QCOMPARE(runCli({"--tcp", sim.tcp(), "set", element, "12"}).code, 0);
    QTRY_COMPARE(red->value(), 12);
    edit->refresh();
    QVERIFY2(edit->Undo1->text().endsWith("(changed on the device since)"), qPrintable(edit->Undo1->text()));
}

QTEST_MAIN(TstUndoEndToEnd)
#include "tst_undo_e2e.moc"
