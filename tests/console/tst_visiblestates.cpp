// States the operator must be able to see, and notices that hide nothing: the Lock
// picture, the take status beside the Main caption, a refused device's banner and the
// progress window, the update notice, the Mode page and the alarm window.

#include "ControlServices.h"
#include "CustomMessageDialog.h"
#include "Form_Fan_Temp.h"
#include "Form_Main.h"
#include "Form_Preset.h"
#include "GestionSlide.h"
#include "LiveArea.h"
#include "OrviaProgressWindow.h"
#include "common/OfflineConsole.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

class TstVisibleStates : public QObject
{
    Q_OBJECT
private slots:
    // Every message is answered with mrCancel, so none can hold a test up waiting for a click.
    // cleanup() takes the responder away after each test.
    void init() { SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrCancel; }); }
    void cleanup() { SetMessageResponder(nullptr); }
    void lockShowsItsState();
    void lockFollowsTheLoadedMode_data();
    void lockFollowsTheLoadedMode();
    void takeStatusClearOfTheMainCaption_data();
    void takeStatusClearOfTheMainCaption();
    void refusedDeviceLeavesTheStripAndNoBar();
    void updateNoticeCoversNoPresetControl();
    void modePageFitsWithoutScrollBar();
    void alarmWindow_data();
    void alarmWindow();
};

namespace {

// geometry() is relative to a widget's own parent, so widgets with different parents can be
// compared only once mapped to a common window. w has to be a descendant of window, as mapTo()
// requires.
QRect inWindow(const QWidget *w, const QWidget *window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// The controls a window shows, its own frames and labels left out.
QList<QWidget *> shownControls(QWidget *root, const QWidget *window)
{
    // The choice goes by focus policy, so whatever takes no focus is passed over. isVisibleTo()
    // leaves out what is hidden within the window, and works even while the window itself is not
    // shown.
    QList<QWidget *> controls;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (w->isVisibleTo(window) && w->focusPolicy() != Qt::NoFocus)
            controls << w;
    return controls;
}

} // namespace

// The button is disabled without a device, yet its checked state must still be seen: it is drawn
// once in each state and the two pictures must differ.
void TstVisibleStates::lockShowsItsState()
{
    OfflineConsole c;
    QToolButton *lock = c.w.Live().SpeedButton_Lock;
    QVERIFY(!lock->isEnabled());
    lock->setChecked(true);
    const QImage locked = lock->grab().toImage();
    lock->setChecked(false);
    const QImage unlocked = lock->grab().toImage();
    QVERIFY(locked != unlocked);
}

void TstVisibleStates::lockFollowsTheLoadedMode_data()
{
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<bool>("locked");
    // A device reporting CM0 has to leave the Lock button checked, and one reporting CM1
    // unchecked.
    QTest::newRow("Mixer") << QByteArray("CM0\r\n") << true;
    QTest::newRow("Matrix") << QByteArray("CM1\r\n") << false;
}

void TstVisibleStates::lockFollowsTheLoadedMode()
{
    QFETCH(QByteArray, dump);
    QFETCH(bool, locked);
    OfflineConsole c;
    QVERIFY(c.connectFedDevice(dump));
    QCOMPARE(c.w.Live().SpeedButton_Lock->isChecked(), locked);
}

void TstVisibleStates::takeStatusClearOfTheMainCaption_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::newRow("enabled") << QByteArray("TI0\r\n");
    QTest::newRow("disabled") << QByteArray("TI1\r\n");
    QTest::newRow("disabled while shot") << QByteArray("TI2\r\n");
}

// For each report the label must have a text, lie inside its parent, be wide enough for the whole
// text and keep off both preset forms. The last check compares geometry() directly, which means
// something only while the label and the forms share a parent.
void TstVisibleStates::takeStatusClearOfTheMainCaption()
{
    QFETCH(QByteArray, report);
    OfflineConsole c;
    QVERIFY(c.connectFedDevice(report));
    TForm_Main &w = c.w;
    QLabel *info = w.Live().Label_TAKEINFO;
    QVERIFY(!info->text().isEmpty());
    QWidget *body = info->parentWidget();
    QVERIFY(body->rect().contains(info->geometry()));
    QVERIFY(info->fontMetrics().horizontalAdvance(info->text()) <= info->contentsRect().width());
    for (TForm_Preset *preset : {w.Form_Preset(), w.Form_Preset_Next()})
        QVERIFY2(!info->geometry().intersects(preset->geometry()), qPrintable(preset->objectName()));
}

void TstVisibleStates::refusedDeviceLeavesTheStripAndNoBar()
{
    OfflineConsole c;
    TForm_Main &w = c.w;
    w.show();
    // The connection has to fail here, and the refusal may show only as the banner: no progress
    // window is left, and the strip is not covered.
    QVERIFY(!c.connectFedDevice(QByteArray(), 80));
    QVERIFY(w.NotCompatibleShown());
    QVERIFY(!w.ProgressWindow().isVisible());
    QWidget *banner = w.findChild<QWidget *>(QStringLiteral("Panel_Not_Compatible"));
    QWidget *body = banner->parentWidget();
    QVERIFY(body->rect().contains(banner->geometry()));
    QVERIFY(!banner->geometry().intersects(w.GestionSlide_Main()->geometry()));
    QTRY_COMPARE(w.OpenPageIndex(), int(TForm_Main::pgConnection));
    // Above the Connection page, not under it.
    QWidget *top = body->childAt(banner->geometry().center());
    // childAt() gives the innermost child at the point, so something lying on the banner counts as
    // the banner. The check follows the opening of the Connection page, because a page opened
    // later could cover it.
    QVERIFY(top == banner || banner->isAncestorOf(top));
}

void TstVisibleStates::updateNoticeCoversNoPresetControl()
{
    OfflineConsole c;
    TForm_Main &w = c.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(c.connectFedDevice());
    // Both sizes are noted before the notice comes, so that the test can tell afterwards that the
    // pages lost no height and that the window went back to its old size.
    const QSize before = w.size();
    auto *scroll = w.findChild<QScrollArea *>(QStringLiteral("ScrollBox_Main"));
    const int pagesHeight = scroll->height();
    c.receive(QStringLiteral("xV43"));
    QVERIFY(w.UpdateNoticeShown());
    // The layout has to settle before any rectangle is read.
    QApplication::processEvents();
    auto *notice = w.findChild<QWidget *>(QStringLiteral("Panel_updater"));
    QVERIFY(notice->isVisible());
    const QRect covered = inWindow(notice, &w);
    QVERIFY(w.rect().contains(covered));
    for (TForm_Preset *preset : {w.Form_Preset(), w.Form_Preset_Next()}) {
        const QList<QWidget *> controls = shownControls(preset, &w);
        // An empty list would let the loop below pass without checking anything.
        QVERIFY(!controls.isEmpty());
        for (QWidget *control : controls)
            QVERIFY2(!inWindow(control, &w).intersects(covered), qPrintable(control->objectName()));
    }
    // The body keeps its whole height: the window grew by the notice.
    QTRY_COMPARE(scroll->height(), pagesHeight);
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Button_ok_updater")), Qt::LeftButton);
    QVERIFY(!w.UpdateNoticeShown());
    QTRY_COMPARE(w.size(), before);
}

void TstVisibleStates::modePageFitsWithoutScrollBar()
{
    OfflineConsole c;
    TForm_Main &w = c.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(c.connectFedDevice());
    w.OpenPage(TForm_Main::pgMode);
    QTRY_COMPARE(w.OpenPageIndex(), int(TForm_Main::pgMode));
    auto *scroll = w.findChild<QScrollArea *>(QStringLiteral("TabSheet_Mode_Scroll"));
    QVERIFY(scroll);
    QApplication::processEvents();
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
    // Every control of the page inside its view.
    for (QWidget *control : shownControls(scroll->widget(), scroll->widget()))
        QVERIFY2(scroll->widget()->rect().contains(QRect(control->mapTo(scroll->widget(), QPoint(0, 0)), control->size())),
                 qPrintable(control->objectName()));
    // The loop shows that the controls lie within the page, and this line that the page is no
    // taller than the view. Both are needed: a tall page could hold all its controls and still
    // have to be scrolled.
    QVERIFY(scroll->widget()->height() <= scroll->viewport()->height());
}

void TstVisibleStates::alarmWindow_data()
{
    QTest::addColumn<bool>("fan");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<bool>("escape"); // closed by Escape, or by its button
    QTest::newRow("two alarms, Escape") << true << 1 << true;
    QTest::newRow("two alarms, acknowledged") << true << 1 << false;
    QTest::newRow("shutting down, acknowledged") << false << 2 << false;
    QTest::newRow("fan, Escape") << true << 0 << true;
}

void TstVisibleStates::alarmWindow()
{
    QFETCH(bool, fan);
    QFETCH(int, temperature);
    QFETCH(bool, escape);
    // owner is declared first so that it is destroyed last. The other way round it would delete
    // alarm, its child, which lives on the stack.
    QWidget owner;
    TForm_Fan_Temp alarm(&owner);
    const QString memo = ControlServices::AlarmMemo(fan ? ControlServices::FanAlertText({1, 1, 1, 1}) : QString(),
                                                    ControlServices::TempAlertText(temperature));
    alarm.SetMemo(memo);
    alarm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alarm));
    auto *text = alarm.findChild<QLabel *>(QStringLiteral("Memo_Fan"));
    QVERIFY(text);
    // Every line whole, nothing to scroll.
    QVERIFY(alarm.rect().contains(QRect(text->mapTo(&alarm, QPoint(0, 0)), text->size())));
    // For a label that wraps, heightForWidth() is the height its text needs at the present width;
    // a need above the actual height would mean lines cut off.
    QVERIFY(text->heightForWidth(text->width()) <= text->height());
    // The memo's lines end in \r\n and the window gives them back with \n. replace() changes the
    // string it is called on, hence the copy.
    QCOMPARE(alarm.MemoText(), QString(memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QVERIFY(alarm.rect().contains(QRect(alarm.AcknowledgeButton()->mapTo(&alarm, QPoint(0, 0)),
                                        alarm.AcknowledgeButton()->size())));
    // Escape and the button both have to close the window.
    if (escape)
        QTest::keyClick(&alarm, Qt::Key_Escape);
    else
        QTest::mouseClick(alarm.AcknowledgeButton(), Qt::LeftButton);
    QVERIFY(!alarm.isVisible());
}

QTEST_MAIN(TstVisibleStates)
#include "tst_visiblestates.moc"
