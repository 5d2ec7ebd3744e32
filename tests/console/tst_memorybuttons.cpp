// The preset memory buttons on the main window: their pictures follow the reports of their
// own memory only, fit their buttons at the window's designed size, the questions before
// an empty load and a Clear let nothing go on the key an operator hits without reading,
// and the memory dialog goes away on Take.

#include "CustomMessageDialog.h"
#include "Form_Main.h"
#include "Form_SavePreset.h"
#include "LiveArea.h"
#include "common/AnswerBox.h"
#include "common/OfflineConsole.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Each test drives a real main window against a device that is played by strings: connectFedDevice
// loads it from a dump, receive feeds it one more report, and take hands back what the console has
// sent since the last call. Tests call take once before the action under test, so that the second
// call holds only what that action sent. Pictures are judged by icon keys, pixels or geometry, and
// questions are answered either by an installed responder or by a key pressed in the box itself.
// Each test or data row builds its own window, so no device state passes between them.
struct Fixture : OfflineConsole
{
    // Bound to the window of the base class, which is constructed before this member.
    LiveArea &live = w.Live();

    // Memories count from 1 as on the buttons, the array from 0. In device reports memory n is
    // slot n + 2, so memory 2 is slot 4.
    QToolButton *memory(int n) const { return live.SpeedButton_Preset[std::size_t(n - 1)]; }
    // A QIcon gets a new cache key when it is replaced, so comparing two of these lists tells
    // which buttons were redrawn, even where the new picture looks the same.
    QList<qint64> pictures() const
    {
        QList<qint64> keys;
        for (int n = 1; n <= 4; ++n)
            keys << memory(n)->icon().cacheKey();
        return keys;
    }

    QString answerWith(const std::function<void()> &action, Qt::Key key) { return AnswerWith(&w, action, key); }
};

using Action = std::function<void(Fixture &)>;

} // namespace

// Lets QtTest keep an Action in a data column; the macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Action)

class TstMemoryButtons : public QObject
{
    Q_OBJECT
private slots:
    // The responder installed by questionsAnswered captures that function's locals by reference.
    // It is removed here, which also runs after a failed check has returned early, so that no
    // later question reaches dead variables.
    void cleanup() { SetMessageResponder(nullptr); }
    void reportRedrawsItsMemory_data();
    void reportRedrawsItsMemory();
    void emptyMemoryIsMarked();
    void picturesFollowThePalette();
    void picturesFitTheirButtons_data();
    void picturesFitTheirButtons();
    void questionsAnswered_data();
    void questionsAnswered();
    void keysAnswerNo_data();
    void keysAnswerNo();
    void memoDialogClosesOnTake_data();
    void memoDialogClosesOnTake();
};

// The first number of a layer report is the slot and the second the layer: "pH4,3,33000" is slot
// 4, layer 3, hence memory 2 alone. Slot 1 is the preview and redraws nothing. The screen and
// stored picture sizes count for all four, because any memory may depend on them.
void TstMemoryButtons::reportRedrawsItsMemory_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QList<bool>>("redrawn"); // memories 1..4
    QTest::newRow("position in memory 2") << "pH4,3,33000" << QList<bool>{false, true, false, false};
    QTest::newRow("source in memory 3") << "IN5,6,2" << QList<bool>{false, false, true, false};
    QTest::newRow("memory 1 now held") << "bp3,1" << QList<bool>{true, false, false, false};
    QTest::newRow("size in memory 4") << "pS6,2,500" << QList<bool>{false, false, false, true};
    QTest::newRow("the output screen") << "OH0,1920" << QList<bool>{true, true, true, true};
    QTest::newRow("a stored picture's size") << "Pw3,400" << QList<bool>{true, true, true, true};
    QTest::newRow("the preview") << "pH1,3,33000" << QList<bool>{false, false, false, false};
    QTest::newRow("a layer the canvas does not draw") << "pH4,1,33000" << QList<bool>{false, false, false, false};
    QTest::newRow("an audio layer") << "IN4,8,2" << QList<bool>{false, false, false, false};
}

void TstMemoryButtons::reportRedrawsItsMemory()
{
    QFETCH(QString, report);
    QFETCH(QList<bool>, redrawn);
    Fixture f;
    QVERIFY(f.connectFedDevice());
    // Taken after the load, whose own redraws must not count.
    const QList<qint64> before = f.pictures();
    f.receive(report);
    const QList<qint64> after = f.pictures();
    for (int n = 0; n < 4; ++n)
        QVERIFY2((before[n] != after[n]) == redrawn[n], qPrintable(QStringLiteral("memory %1").arg(n + 1)));
}

void TstMemoryButtons::emptyMemoryIsMarked()
{
    Fixture f;
    // The dump marks slot 4 as held and puts source 5 in its layer 3, which the tooltip names C5.
    // Nothing marks slot 3 as held, so memory 1 is empty.
    QVERIFY(f.connectFedDevice("bp4,1\r\nIN4,3,5\r\n"));
    QCOMPARE(f.memory(1)->toolTip(), QStringLiteral("Preset memory 1: empty"));
    QCOMPARE(f.memory(2)->toolTip(), QStringLiteral("Preset memory 2: 1 layer (C5)"));
    QCOMPARE(f.memory(1)->property("MemoryEmpty").toBool(), true);
    QCOMPARE(f.memory(2)->property("MemoryEmpty").toBool(), false);
    // The device erases it: the button says so at once.
    f.receive("bp4,0");
    QCOMPARE(f.memory(2)->toolTip(), QStringLiteral("Preset memory 2: empty"));
    // An empty memory still carries a picture, its mark, rather than a bare button.
    QVERIFY(!f.memory(2)->icon().isNull());
}

void TstMemoryButtons::picturesFollowThePalette()
{
    Fixture f;
    QVERIFY(f.connectFedDevice("bp4,1\r\nIN4,3,5\r\n"));
    QPalette dark = f.memory(2)->palette();
    // Read before the colour is replaced below; it is the one that must vanish from the pictures.
    const QColor light = dark.color(QPalette::Window);
    dark.setColor(QPalette::Window, QColor(30, 30, 34));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    // One empty memory and one held, so both kinds of picture have to follow the palette.
    for (int n : {1, 2})
        f.memory(n)->setPalette(dark);
    // The screen of each picture takes the window colour: none of the former one is left.
    for (int n : {1, 2}) {
        const QImage picture = f.memory(n)->icon().pixmap(f.memory(n)->iconSize()).toImage();
        int darkPixels = 0, lightPixels = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // Only exact matches count; pixels blended with a layer's tint or an edge fall in
                // neither tally.
                darkPixels += c == QColor(30, 30, 34) ? 1 : 0;
                lightPixels += c == light ? 1 : 0;
            }
        QVERIFY2(darkPixels > 0, qPrintable(QStringLiteral("memory %1").arg(n)));
        QVERIFY2(lightPixels == 0, qPrintable(QStringLiteral("memory %1").arg(n)));
    }
}

void TstMemoryButtons::picturesFitTheirButtons_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("74") << 74;
    QTest::newRow("75") << 75;
}

void TstMemoryButtons::picturesFitTheirButtons()
{
    QFETCH(int, model);
    Fixture f;
    QVERIFY(f.connectFedDevice("bp4,1\r\nIN4,3,5\r\n", model));
    f.w.show();
    f.w.ClosePage();
    QVERIFY(QTest::qWaitForWindowExposed(&f.w));
    int shown = 0;
    for (QToolButton *b : f.live.SpeedButton_Preset) {
        // Hidden buttons have no geometry worth measuring; the count checked at the end keeps the
        // test from passing by skipping them.
        if (!b->isVisible())
            continue;
        ++shown;
        QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // Picture and caption inside the button, not clipped by it.
        QVERIFY2(b->sizeHint().height() <= b->height() && b->sizeHint().width() <= b->width() + 2,
                 qPrintable(QStringLiteral("%1: wants %2 x %3 in %4 x %5")
                                .arg(b->objectName())
                                .arg(b->sizeHint().width())
                                .arg(b->sizeHint().height())
                                .arg(b->width())
                                .arg(b->height())));
        // Nothing lies over the button: every corner of it and its middle reach it.
        const QRect r(b->mapTo(&f.w, QPoint(0, 0)), b->size());
        // The corner probes lie two pixels inside the button, clear of its very edge.
        for (QPoint p : {r.center(), r.topLeft() + QPoint(2, 2), r.topRight() + QPoint(-2, 2),
                         r.bottomLeft() + QPoint(2, -2), r.bottomRight() + QPoint(-2, -2)}) {
            // childAt returns the topmost visible child at the point, so anything lying over the
            // button is returned in its place, and null means no child is there at all.
            QWidget *under = f.w.childAt(p);
            QVERIFY2(under == b, qPrintable(QStringLiteral("%1 covered by %2 at %3,%4")
                                                .arg(b->objectName(), under ? under->objectName() : QStringLiteral("nothing"))
                                                .arg(p.x())
                                                .arg(p.y())));
        }
    }
    QCOMPARE(shown, 4);
}

void TstMemoryButtons::questionsAnswered_data()
{
    QTest::addColumn<QString>("dump");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question"); // empty: none is asked
    QTest::addColumn<QStringList>("expected");

    const Action clear = [](Fixture &f) { f.live.BitBtn_Clear->click(); };
    // A load takes two clicks: the memory's button opens the dialog, and the dialog's copy button
    // starts the copy.
    const Action load2 = [](Fixture &f) {
        f.memory(2)->click();
        f.live.Form_SavePreset->BitBtn_COPY_TO_Preview->click();
    };
    // One message for each of the preview's layers 0 to 7, setting its source to 0; the order is
    // compared too.
    const QStringList cleared{"1,0,0IN", "1,1,0IN", "1,2,0IN", "1,3,0IN", "1,4,0IN", "1,5,0IN", "1,6,0IN", "1,7,0IN"};
    const QString clearing = QStringLiteral("Clear every layer of the preview?");
    const QString loadingEmpty = QStringLiteral("Preset memory 2 is empty: loading it clears the preview. Load it?");
    QTest::newRow("Clear, Yes") << "" << clear << int(mrYes) << clearing << cleared;
    QTest::newRow("Clear, No") << "" << clear << int(mrNo) << clearing << QStringList{};
    // A copy names its source slot, then its target, then starts: "4Nf", "1Nt", "1Nc" goes from
    // memory 2 to the preview. Saving swaps the first two slots.
    QTest::newRow("empty memory, Yes") << "" << load2 << int(mrYes) << loadingEmpty << QStringList{"4Nf", "1Nt", "1Nc"};
    QTest::newRow("empty memory, No") << "" << load2 << int(mrNo) << loadingEmpty << QStringList{};
    // No question is expected, yet the answer is No: if one were asked after all, the copy would
    // be held back as well.
    QTest::newRow("memory holding a preset") << "bp4,1\r\n" << load2 << int(mrNo) << QString()
                                             << QStringList{"4Nf", "1Nt", "1Nc"};
    QTest::newRow("saving into an empty memory") << "" << Action([](Fixture &f) {
        f.memory(2)->click();
        f.live.Form_SavePreset->BitBtn_COPY_FROM_Preview->click();
    }) << int(mrNo) << QString() << QStringList{"1Nf", "4Nt", "1Nc"};
}

void TstMemoryButtons::questionsAnswered()
{
    QFETCH(QString, dump);
    QFETCH(Action, action);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QStringList, expected);
    Fixture f;
    QVERIFY(f.connectFedDevice(dump.toLatin1()));
    QStringList asked;
    // The chosen answer is given only to a confirmation offering exactly Yes and No. Any other box
    // gets Cancel, so a Yes row would then send nothing and fail.
    SetMessageResponder([&](const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons) {
        asked << text;
        return kind == mtConfirmation && buttons == (mbYes | mbNo) ? TModalResult(answer) : mrCancel;
    });
    f.take();
    action(f);
    // Checks the number of questions as well as the wording: one asked twice fails.
    QCOMPARE(asked, question.isEmpty() ? QStringList{} : QStringList{question});
    QCOMPARE(f.take(), expected);
    // Answered No, the memory's dialog stays for another choice; a copy closes it.
    if (f.live.SpeedButton_Preset[1]->isChecked() || f.live.Form_SavePreset->isVisible())
        QCOMPARE(f.live.Form_SavePreset->isVisible(), expected.isEmpty());
}

void TstMemoryButtons::keysAnswerNo_data()
{
    QTest::addColumn<bool>("load"); // else Clear
    QTest::addColumn<int>("key");
    // Two actions by three keys make six rows.
    for (bool load : {false, true})
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::addRow("%s, %s", load ? "empty load" : "Clear",
                          key == Qt::Key_Escape ? "escape" : key == Qt::Key_Enter ? "keypad enter" : "enter")
                << load << int(key);
}

void TstMemoryButtons::keysAnswerNo()
{
    QFETCH(bool, load);
    QFETCH(int, key);
    Fixture f;
    QVERIFY(f.connectFedDevice());
    f.w.show();
    // The dialog is opened before take, so that only the answered question can account for
    // messages found afterwards.
    if (load)
        f.memory(1)->click();
    f.take();
    // No responder is set here, so the key goes to the real message box and its default and escape
    // buttons are what is tested.
    const QString asked = f.answerWith(
        [&] {
            if (load)
                f.live.Form_SavePreset->BitBtn_COPY_TO_Preview->click();
            else
                f.live.BitBtn_Clear->click();
        },
        Qt::Key(key));
    // Without this the test would also pass if no question came up and nothing was sent.
    QVERIFY(!asked.isEmpty());
    QCOMPARE(f.take(), QStringList());
}

void TstMemoryButtons::memoDialogClosesOnTake_data()
{
    QTest::addColumn<Action>("take");
    QTest::newRow("Take") << Action([](Fixture &f) { f.live.SpeedButton_Take->click(); });
    // The status is a label without click(), so it gets a mouse event.
    QTest::newRow("the take status") << Action([](Fixture &f) {
        QTest::mouseClick(f.live.Label_TAKEINFO, Qt::LeftButton);
    });
}

void TstMemoryButtons::memoDialogClosesOnTake()
{
    QFETCH(Action, take);
    Fixture f;
    QVERIFY(f.connectFedDevice());
    f.w.show();
    f.memory(3)->click();
    QVERIFY(f.live.Form_SavePreset->isVisible());
    f.take();
    // The local take is the row's action; f.take() empties the record of sent messages.
    take(f);
    QVERIFY(!f.live.Form_SavePreset->isVisible());
    // No memory button may stay pressed once the dialog is gone, the one for memory 3 included.
    for (QToolButton *b : f.live.SpeedButton_Preset)
        QVERIFY(!b->isChecked());
    // Exactly one take goes out, and closing the dialog sends nothing of its own.
    QCOMPARE(f.take(), QStringList{"1TK"});
}

QTEST_MAIN(TstMemoryButtons)
#include "tst_memorybuttons.moc"
