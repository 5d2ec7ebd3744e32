/*
 * Drives the save/load window through a whole save, a refused save and an aborted load, with no
 * real device attached. Each test gives the window's sequencer a driver on a loopback link,
 * advances it by calling TimerTick by hand, then checks the window, the collected messages and the
 * commands sent. The message responder is installed before each test and removed after it, so no
 * dialog has to be answered.
 */
#include "CustomMessageDialog.h"
#include "Form_SaveLoadConfigTotal.h"
#include "common/LoopbackLink.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// A driver on a loopback link: its mirror is filled by feeding report lines, and the test
// reads what it sent.
struct FedDriver : TComDriverOrvia
{
    LoopbackLink link{*this};
    // Bound to the link's own list, so link must stay declared above it.
    QStringList &sent = link.sent;
    void feed(const QByteArray &text) { link.receiveText(text); }
};

class TstSaveLoadWindow : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        fMessages.clear();
        SetMessageResponder([this](const QString &text, TMsgDlgType, TMsgDlgButtons) {
            fMessages << text;
            return mrOk;
        });
    }
    // The responder captures this, so it must not outlive the test object.
    void cleanup() { SetMessageResponder(nullptr); }
    void saveShowsStepsThenCloses();
    void refusedBeforeTheDeviceIsLoaded();
    void abortDuringLoadSendsNothingMore();

private:
    QStringList fMessages;
};

void TstSaveLoadWindow::saveShowsStepsThenCloses()
{
    QTemporaryDir dir;
    FedDriver d;
    d.feed("pH3,2,1000\r\n");
    TForm_SaveLoadConfigTotal w;
    w.Sequencer().SetDriver(&d);
    const QString file = dir.filePath(QStringLiteral("show.orvia"));
    QVERIFY(w.StartSave(file, true));
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("Please wait save configuration..."));
    auto *bar = w.findChild<QProgressBar *>(QStringLiteral("ProgressBar_ConfigTotal"));
    QSignalSpy finished(&w, &TForm_SaveLoadConfigTotal::OnFinished);
    QList<int> shown;
    // OnFinished is the only way out; the value is read after each tick, so 16 entries mean 16
    // ticks, the finishing one included.
    while (finished.isEmpty()) {
        w.Sequencer().TimerTick();
        shown << bar->value();
    }
    QCOMPARE(shown.first(), 1);
    QCOMPARE(shown.size(), 16);
    QVERIFY(!w.isVisible());
    QVERIFY(QFile::exists(file));
    QCOMPARE(d.sent.first(), QStringLiteral("0PM")); // PMODE back to normal first
    QVERIFY(fMessages.isEmpty());
}

void TstSaveLoadWindow::refusedBeforeTheDeviceIsLoaded()
{
    QTemporaryDir dir;
    FedDriver d;
    TForm_SaveLoadConfigTotal w;
    w.Sequencer().SetDriver(&d);
    // With false, a driver that was fed nothing is refused: one message, no window, nothing sent.
    QVERIFY(!w.StartSave(dir.filePath(QStringLiteral("x.orvia")), false));
    QVERIFY(!w.isVisible());
    QCOMPARE(fMessages.size(), 1);
    QVERIFY(d.sent.isEmpty());
}

void TstSaveLoadWindow::abortDuringLoadSendsNothingMore()
{
    QTemporaryDir dir;
    FedDriver source;
    TForm_SaveLoadConfigTotal saver;
    saver.Sequencer().SetDriver(&source);
    const QString file = dir.filePath(QStringLiteral("show.orvia"));
    // Passing true lets the save succeed although this driver was fed nothing either.
    QVERIFY(saver.Sequencer().RunSave(file, true).ok());

    FedDriver target;
    TForm_SaveLoadConfigTotal w;
    w.Sequencer().SetDriver(&target);
    QVERIFY(w.StartLoad(file, true));
    while (w.Sequencer().LoadStep() < 9)
        w.Sequencer().TimerTick();
    w.findChild<QPushButton *>(QStringLiteral("BitBtn_Pabort"))->click();
    QVERIFY(!w.isVisible());
    QVERIFY(!w.Sequencer().VarsLoader().IsRunning());
    // An extra tick after the abort must add nothing to the single 0PM already sent.
    w.Sequencer().VarsLoader().TimerTick();
    QCOMPARE(target.sent, QStringList{QStringLiteral("0PM")});
}

QTEST_MAIN(TstSaveLoadWindow)
#include "tst_saveloadwindow.moc"
