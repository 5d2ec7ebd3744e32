// The show's compare and send window, offscreen, against the simulator's device served
// in-process on loopback.

#include "ShowCompareDialog.h"
#include "ShowTransfer.h"
#include "common/ServedDevice.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

using ConfigTotal::TLoadElement;

namespace {

// The show is the device's own present values with three of them changed, so a comparison finds
// three differences, one each in the outputs, audio and memory 1 groups. The server has to be
// running when this is called.
std::vector<TLoadElement> showOf(ServedDevice &served)
{
    std::vector<TLoadElement> show;
    for (int step = 2; step <= 15; ++step)
        for (const ConfigTotal::TConfigElement &e : ConfigTotal::Elements(ConfigTotal::LoadStep(step))) {
            quint16 v = quint16(served.value(e.var, e.indexes));
            if (e.var == Var::OFORMAT && e.indexes == TVarsIndexList{0})
                v = 21;
            else if (e.var == Var::AUDIO_LEVEL && e.indexes == TVarsIndexList{2})
                v = 9;
            else if (e.var == Var::PE_POS_V && e.indexes == TVarsIndexList{3, 2})
                v = 33111;
            show.push_back(TLoadElement{e, v});
        }
    return show;
}

ConnectionSettings tcpTo(quint16 port)
{
    ConnectionSettings s;
    s.conType = ctTCP;
    s.ipRemoteAddress = QStringLiteral("127.0.0.1");
    s.ipRemotePort = port;
    return s;
}

// The list as lines: a group's caption, then its rows indented; "[x]"/"[ ]" for a tick box.
QStringList lines(const QTreeWidget *list)
{
    // A caption gets a box only when its item is user checkable, so the same helper also shows
    // that a compare-only window has no tick boxes. A partly checked group would print as "[ ]".
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *g = list->topLevelItem(i);
        const QString box = !(g->flags() & Qt::ItemIsUserCheckable) ? QString()
                            : g->checkState(0) == Qt::Checked     ? QStringLiteral("[x] ")
                                                                   : QStringLiteral("[ ] ");
        out << box + g->text(0);
        for (int r = 0; r < g->childCount(); ++r)
            out << QStringLiteral("  ") + g->child(r)->text(0);
    }
    return out;
}

} // namespace

class TstShowCompareDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void compareShowsGroupsAndRows();
    void sendWithOneGroupUnticked();
    void modelMismatchOffersNoSend();
    void escapeAborts();

private:
    ServedDevice fServed;
};

void TstShowCompareDialog::init()
{
    // One test object serves all the test functions, so the device left running by the previous
    // one is stopped first. Each test reads the port after this start.
    fServed.stop();
    QVERIFY(fServed.start());
}

void TstShowCompareDialog::compareShowsGroupsAndRows()
{
    // The last argument, false, asks for a comparison without sending: the groups then come
    // without boxes and the Send button stays hidden.
    ShowCompareDialog dialog(tcpTo(fServed.port()), showOf(fServed), 74, false);
    dialog.show();
    auto *list = dialog.findChild<QTreeWidget *>("TreeWidget_Differences");
    auto *progress = dialog.findChild<QProgressBar *>("ProgressBar_Transfer");
    // The spy is connected before start(), so the signal can't be missed. The progress bar and the
    // Abort button are checked before the wait, while the transfer is still under way.
    QSignalSpy compared(&dialog.transfer(), &ShowTransfer::compared);
    dialog.start();
    QVERIFY(progress->isVisible());
    QVERIFY(dialog.findChild<QPushButton *>("Button_Abort")->isVisible());
    QVERIFY(compared.wait(10000));
    // The old format is read from the device rather than written here; the new one is how value 21
    // from showOf() reads. Captions count from one, so index 2 of the audio level is Input 3.
    const QString format = QString::fromUtf8("Output 1 format: %1 → 1280x720 16/9")
                               .arg(ShowCompare::ValueText(Var::OFORMAT, quint16(fServed.value(Var::OFORMAT, {0}))));
    QCOMPARE(lines(list), (QStringList{"Outputs (1)", "  " + format, "Audio (1)",
                                       QString::fromUtf8("  Input 3 audio level: 45 → 9"), "Memory 1 (1)",
                                       QString::fromUtf8("  Memory 1 Background Live position V: 32768 → 33111")}));
    QVERIFY(!progress->isVisible());
    QVERIFY(!dialog.findChild<QPushButton *>("Button_Send")->isVisible());
    // Read once: the link is let go while the operator reads the list.
    QVERIFY(!dialog.transfer().linkOpen());
}

void TstShowCompareDialog::sendWithOneGroupUnticked()
{
    ShowCompareDialog dialog(tcpTo(fServed.port()), showOf(fServed), 74, true);
    dialog.transfer().setPaceMs(1);
    dialog.show();
    auto *list = dialog.findChild<QTreeWidget *>("TreeWidget_Differences");
    auto *send = dialog.findChild<QPushButton *>("Button_Send");
    QSignalSpy compared(&dialog.transfer(), &ShowTransfer::compared);
    QSignalSpy sent(&dialog.transfer(), &ShowTransfer::sent);
    dialog.start();
    QVERIFY(compared.wait(10000));
    // Rows carry no box, so the filter counts groups alone: all three start ticked.
    QCOMPARE(lines(list).filter("[x] ").size(), 3);
    QVERIFY(send->isEnabled());
    QList<QTreeWidgetItem *> audio = list->findItems("Audio (1)", Qt::MatchExactly);
    QCOMPARE(audio.size(), 1);
    audio.first()->setCheckState(0, Qt::Unchecked);
    QCOMPARE(dialog.tickedGroups(), (QStringList{"outputs", "memory1"}));
    // Nothing ticked, nothing to send.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    QVERIFY(!send->isEnabled());
    // Items 0 and 2 are Outputs and Memory 1; item 1, Audio, stays unticked.
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    list->topLevelItem(2)->setCheckState(0, Qt::Checked);
    QVERIFY(send->isEnabled());

    QTest::mouseClick(send, Qt::LeftButton);
    QVERIFY(sent.wait(10000));
    // 21 and 33111 are the show's values. Audio keeps the 45 the device had, although the show
    // holds 9.
    QCOMPARE(fServed.value(Var::OFORMAT, {0}), 21);
    QCOMPARE(fServed.value(Var::PE_POS_V, {3, 2}), 33111);
    QCOMPARE(fServed.value(Var::AUDIO_LEVEL, {2}), 45);
    // The result takes the list's place: nothing still differs.
    QVERIFY(lines(list).isEmpty());
    QVERIFY2(dialog.findChild<QLabel *>("Label_Status")->text().startsWith("Sent: the device reports"),
             qPrintable(dialog.findChild<QLabel *>("Label_Status")->text()));
    QVERIFY(!send->isEnabled());
}

void TstShowCompareDialog::modelMismatchOffersNoSend()
{
    // The show is for model 75 and the device is a 74. The last argument allows sending, so it is
    // the mismatch that has to disable the button.
    ShowCompareDialog dialog(tcpTo(fServed.port()), showOf(fServed), 75, true);
    dialog.show();
    QSignalSpy compared(&dialog.transfer(), &ShowTransfer::compared);
    dialog.start();
    QVERIFY(compared.wait(10000));
    QVERIFY(!dialog.findChild<QPushButton *>("Button_Send")->isEnabled());
    QVERIFY2(dialog.findChild<QLabel *>("Label_Status")->text().contains("the device is an Ostrel300 (74)"),
             qPrintable(dialog.findChild<QLabel *>("Label_Status")->text()));
}

void TstShowCompareDialog::escapeAborts()
{
    SimServerOptions slow = ServedDevice::portZero();
    slow.baud = 460800; // the dump still on its way when Escape comes
    // port() is read only after this restart, since the new server need not have the old one's
    // port.
    fServed.stop();
    QVERIFY(fServed.start(slow));
    ShowCompareDialog dialog(tcpTo(fServed.port()), showOf(fServed), 74, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy failed(&dialog.transfer(), &ShowTransfer::failed);
    dialog.start();
    // Escape has to strike a live link, so the test first waits until the device counts one
    // client.
    QTRY_VERIFY_WITH_TIMEOUT(fServed.device().clients().size() == 1, 10000);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    // There is no wait here: the abort has to raise failed once, before keyClick() returns. The
    // device notices the closed link only as events run, hence the retrying check at the end.
    QCOMPARE(failed.count(), 1);
    QVERIFY(!dialog.transfer().linkOpen());
    QTRY_VERIFY(fServed.device().clients().isEmpty());
}

QTEST_MAIN(TstShowCompareDialog)
#include "tst_showcomparedialog.moc"
