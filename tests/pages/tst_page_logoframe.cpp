/*
 * Drives the logo and frame page with device reports fed as text and checks the commands it sends
 * back, the state of its widgets and the signals it emits. Reports put the mnemonic first ("PM2")
 * and commands put it last ("2PM"). The tests feed a starting state, empty the list of sent
 * commands with take(), act on a widget, then compare what take() returns next. A recurring rule
 * is that a click only asks: the mode and layer freeze buttons change when the device reports, not
 * when they are pressed. The last tests host the same page in the main window to check the wiring
 * around it.
 */
#include "Page_LogoFrame.h"
#include "CustomMessageDialog.h"
#include "Page_LogoFrameLogic.h"

#include "CadrageDoubleLogo.h"
#include "ComDriverOrvia.h"
#include "DeviceSession.h"
#include "EditUpDown.h"
#include "Form_Main.h"
#include "SmartItems.h"
#include "common/OfflineConsole.h"
#include "common/PageFixture.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace LogoFrameLogic;

namespace {

// Holds the page on its own, without the main window. Nothing here passes on the output size, so
// tests that need one call OutputSizeChanged themselves.
struct Fixture : PageFixture<TPage_LogoFrame>
{
    // The default of -1 leaves the page without a connected session. Tests whose result depends on
    // the model pass 74 or 75.
    explicit Fixture(int dev = -1)
    {
        if (dev >= 0)
            page->sessionConnected(dev);
    }
    // Empties the whole list of sent commands, not just the matching ones: lines with another
    // mnemonic are dropped and a later take() will not return them.
    QStringList takeEndingWith(const QString &mnemonic)
    {
        QStringList s;
        for (const QString &line : take())
            if (line.endsWith(mnemonic))
                s << line;
        return s;
    }
    TSmartItems *index() { return find<TSmartItems>("SmartItems_PCAPTURE_INDEX"); }
    // A left-button drag on the framing control from one point to another.
    void drag(QPoint from, QPoint to)
    {
        // The events are sent directly and handled before sendEvent returns, so the caller can
        // read the resulting commands at once. The move carries no button of its own but holds the
        // left one in its button state, as Qt reports a drag; the release has that state cleared.
        TCadrageDoubleLogo *c = page->CadrageDoubleLogo1;
        QMouseEvent press(QEvent::MouseButtonPress, from, c->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(c, &press);
        QMouseEvent move(QEvent::MouseMove, to, c->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(c, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, c->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(c, &release);
    }
};

// The main window with a device of the test's own: its identity and an empty dump fed on
// the loopback link, the replay run without the timer.
struct MainFixture : OfflineConsole
{
    MainFixture() { connectFedDevice(); }
};

} // namespace

class TstPageLogoFrame : public QObject
{
    Q_OBJECT
private slots:
    void executeSends_data();
    void executeSends();
    void eraseAsksFirst_data();
    void eraseAsksFirst();
    void modeButtonWaitsForReport();
    void memoryItems_data();
    void memoryItems();
    void modelHidesLastMemories_data();
    void modelHidesLastMemories();
    void captureEdgeToDevice_data();
    void captureEdgeToDevice();
    void captureReportToControl_data();
    void captureReportToControl();
    void refreshLeavesAnEdgeOnItsWay();
    void outputSizeRangesTheCaptureSliders();
    void grabRange_data();
    void grabRange();
    void keyingControls_data();
    void keyingControls();
    void openButtonGeometry();
    void freezeClick_data();
    void freezeClick();
    void freezeButtonsFollowSources_data();
    void freezeButtonsFollowSources();
    void normalModeReportClosesShownPage_data();
    void normalModeReportClosesShownPage();
    void hostedInMainWindow_data();
    void hostedInMainWindow();
    void mainWindowFeedsOutputSize();
};

// Memories are numbered through: 1 to 8 are logos and 9 to 16 are frames, so PX10 is frame 2. A
// full run sends three commands in order: the mode, the memory, then 1PG. An empty list means that
// Execute must be disabled.
void TstPageLogoFrame::executeSends_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("record logo 3") << "PM2\r\nPX3" << QStringList{"2PM", "3PX", "1PG"};
    QTest::newRow("record frame 2") << "PM4\r\nPX10" << QStringList{"4PM", "10PX", "1PG"};
    QTest::newRow("erase logo 1") << "PZ1\r\nPM5\r\nPX1" << QStringList{"5PM", "1PX", "1PG"};
    // The animated logo has one memory, whatever the list shows.
    QTest::newRow("animated, logo 3 chosen") << "PM3\r\nPX3" << QStringList{"3PM", "8PX", "1PG"};
    // The fixture is a model 75, whose list hides logo 8, and still 8PX is sent: in this mode
    // neither the list nor the choice counts.
    QTest::newRow("animated, none chosen") << "PM3\r\nPX0" << QStringList{"3PM", "8PX", "1PG"};
    // Without a memory the device would be told memory 0: Execute stays disabled.
    QTest::newRow("record logo, none chosen") << "PM2\r\nPX0" << QStringList{};
    QTest::newRow("record frame, none chosen") << "PM4\r\nPX0" << QStringList{};
    QTest::newRow("erase, none chosen") << "PM5\r\nPX0" << QStringList{};
    // A memory the mode does not offer is no choice either.
    QTest::newRow("record frame, a logo left chosen") << "PM2\r\nPX3\r\nPM4" << QStringList{};
    QTest::newRow("erase an empty memory") << "PZ1\r\nPM5\r\nPX2" << QStringList{};
    // PZ is a bit mask with logo 1 in the lowest bit. PZ1 leaves logo 2 empty, and PZ3 (binary 11)
    // fills it, so Execute must come alive on the flag report alone, without a new choice of
    // memory.
    QTest::newRow("erase, memory then stored") << "PZ1\r\nPM5\r\nPX2\r\nPZ3" << QStringList{"5PM", "2PX", "1PG"};
    // Logo 8 is hidden on this model, so in a recording mode it counts as no choice.
    QTest::newRow("model 75, logo 8 chosen") << "PM2\r\nPX8" << QStringList{};
}

void TstPageLogoFrame::executeSends()
{
    QFETCH(QString, reports);
    QFETCH(QStringList, expected);
    Fixture f(75);
    // Yes to every question, so that the erase rows get past their confirmation and no box waits
    // for a user.
    SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrYes; });
    f.receive(reports);
    f.take();
    auto *execute = f.find<QPushButton>("Button_PEXECUTE");
    // The enabled state is checked apart from the commands, since Qt ignores click() on a disabled
    // button and an empty list alone would not tell the two cases apart.
    QCOMPARE(execute->isEnabled(), !expected.isEmpty());
    execute->click();
    // Cleared before the comparison, because a failing QCOMPARE returns at once and would leave
    // the responder in place for the next row.
    SetMessageResponder(nullptr);
    QCOMPARE(f.take(), expected);
}

// Only mrYes lets an erase through; mrNo and mrCancel both send nothing at all, not even the mode.
// The last row answers No to show that a recording goes ahead without asking.
void TstPageLogoFrame::eraseAsksFirst_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("expected");

    const QStringList question{"Erase the chosen memory?"};
    QTest::newRow("erase, yes") << "PZ1\r\nPM5\r\nPX1" << int(mrYes) << question << QStringList{"5PM", "1PX", "1PG"};
    QTest::newRow("erase, no") << "PZ1\r\nPM5\r\nPX1" << int(mrNo) << question << QStringList{};
    QTest::newRow("erase, box closed") << "PZ1\r\nPM5\r\nPX1" << int(mrCancel) << question << QStringList{};
    QTest::newRow("a recording is not asked about") << "PM2\r\nPX3" << int(mrNo) << QStringList{}
                                                    << QStringList{"2PM", "3PX", "1PG"};
}

void TstPageLogoFrame::eraseAsksFirst()
{
    QFETCH(QString, reports);
    QFETCH(int, answer);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, expected);
    Fixture f(75);
    QStringList questions;
    // The lambda writes to the local list of questions by reference, so it must be removed before
    // this function returns.
    SetMessageResponder([&](const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons) {
        questions << text;
        // A box of the wrong kind or with other buttons adds a second entry, which makes the
        // comparison with the expected questions fail.
        if (kind != mtConfirmation || buttons != (mbYes | mbNo))
            questions << QStringLiteral("wrong box");
        return TModalResult(answer);
    });
    f.receive(reports);
    f.take();
    f.find<QPushButton>("Button_PEXECUTE")->click();
    SetMessageResponder(nullptr);
    QCOMPARE(questions, asked);
    QCOMPARE(f.take(), expected);
}

// The click sends the wanted mode but both buttons keep their state until PM4 comes back. Taking
// over the report must not send the mode again, or page and device would echo each other.
void TstPageLogoFrame::modeButtonWaitsForReport()
{
    Fixture f;
    f.receive("PM2");
    auto *frame = f.find<QToolButton>("SpeedButton_PICTURE_MODE_SaveFrame");
    auto *logo = f.find<QToolButton>("SpeedButton_PICTURE_MODE_SaveLogo");
    QVERIFY(logo->isChecked());
    QTest::mouseClick(frame, Qt::LeftButton);
    QCOMPARE(f.take(), QStringList{"4PM"});
    QVERIFY(!frame->isChecked());
    QVERIFY(logo->isChecked());
    f.receive("PM4");
    QVERIFY(frame->isChecked());
    QVERIFY(!logo->isChecked());
    QCOMPARE(f.take(), QStringList{});
}

void TstPageLogoFrame::memoryItems_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<int>("memory");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    // PZ5 is binary 101, so logos 1 and 3 are held; PF2 is binary 10, so frame 2 is held, which is
    // item 10 in the list.
    const QString erase = QStringLiteral("PM5\r\nPZ5\r\nPF2");
    QTest::newRow("erase, logo 1 held") << erase << 1 << "Logo 1" << true;
    QTest::newRow("erase, logo 2 empty") << erase << 2 << "Logo 2 (Empty)" << false;
    QTest::newRow("erase, logo 3 held") << erase << 3 << "Logo 3" << true;
    QTest::newRow("erase, logo 4 empty") << erase << 4 << "Logo 4 (Empty)" << false;
    QTest::newRow("erase, logo 8 empty") << erase << 8 << "Logo 8 (Empty)" << false;
    QTest::newRow("erase, frame 1 empty") << erase << 9 << "Frame 1 (Empty)" << false;
    QTest::newRow("erase, frame 2 held") << erase << 10 << "Frame 2" << true;
    // Recording may overwrite any memory.
    const QString record = QStringLiteral("PM2\r\nPZ5");
    QTest::newRow("record, logo 2 empty") << record << 2 << "Logo 2 (Empty)" << true;
    // The flags may change after the mode: the items follow.
    QTest::newRow("erase, then logo 2 stored") << "PM5\r\nPZ5\r\nPZ7" << 2 << "Logo 2" << true;
}

void TstPageLogoFrame::memoryItems()
{
    QFETCH(QString, reports);
    QFETCH(int, memory);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    Fixture f;
    // Must be set up before the reports are fed, as a spy counts only the signals emitted after it
    // was made.
    QSignalSpy flags(f.page.get(), &TPage_LogoFrame::ValidFlagsChanged);
    f.receive(reports);
    QCOMPARE(f.index()->ItemString(memory), text);
    QCOMPARE(f.index()->ItemEnabled(memory), enabled);
    QVERIFY(flags.count() >= 1);
    const bool held = !text.endsWith(QLatin1String("(Empty)"));
    // Logos and frames are kept in two arrays that both start at 0. Memory 10 is past 8, so it is
    // looked up among the frames at (10 - 1) % 8 = 1, the second frame.
    const auto &array = memory <= 8 ? f.page->FlagLogoActive() : f.page->FlagFrameActive();
    QCOMPARE(array[std::size_t((memory - 1) % 8)], held);
}

void TstPageLogoFrame::modelHidesLastMemories_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("logo7");
    QTest::addColumn<bool>("logo8");
    QTest::addColumn<bool>("frame8");

    // Mode 4 offers no logos and mode 2 no frames; modes 5 and 6 offer both. Model 75 loses the
    // last item of each group whatever the mode, while logo 7 stays, which shows that just the
    // last one is cut.
    for (int mode : {2, 4, 5, 6}) {
        const bool logos = mode != 4;
        const bool frames = mode != 2;
        QTest::addRow("74 mode %d", mode) << 74 << mode << logos << logos << frames;
        QTest::addRow("75 mode %d", mode) << 75 << mode << logos << false << false;
    }
    // The animated logo lives in memory 8, so logo 7 is hidden here and logo 8 is not. Model 75
    // hides memory 8 as well and has neither.
    QTest::newRow("74 animated") << 74 << 3 << false << true << false;
    QTest::newRow("75 animated: no logo") << 75 << 3 << false << false << false;
}

void TstPageLogoFrame::modelHidesLastMemories()
{
    QFETCH(int, dev);
    QFETCH(int, mode);
    QFETCH(bool, logo7);
    QFETCH(bool, logo8);
    QFETCH(bool, frame8);
    Fixture f(dev);
    f.receive(QStringLiteral("PM%1").arg(mode));
    QCOMPARE(f.index()->ItemVisible(7), logo7);
    QCOMPARE(f.index()->ItemVisible(8), logo8);
    // Item 16 is frame 8, the last of the list.
    QCOMPARE(f.index()->ItemVisible(16), frame8);
}

// A pointer position goes through two roundings. At 170 of 340 drawn pixels the control holds 170
// * 255 / 340 = 127.5, rounded to 128; on a width of 1024 that is 128 * 1024 / 255 = 514 pixels.
// Positions are sent with 32768 added, hence 33282. The right end gives 255 and so the full width,
// 32768 + 1024 = 33792.
void TstPageLogoFrame::captureEdgeToDevice_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("expected");

    // 1024 x 768 draws 340 pixels wide: both pointers stand for 128, 514 pixels.
    QTest::newRow("1024 at 170") << 1024 << 768 << 170 << "33282PL";
    QTest::newRow("1024 at 171") << 1024 << 768 << 171 << "33282PL";
    // 1920 x 1080 draws 340 wide too, the page having no room for more: 170 pixels give
    // 128, 964 pixels.
    QTest::newRow("1920 at 170") << 1920 << 1080 << 170 << "33732PL";
    QTest::newRow("1024 at the right end") << 1024 << 768 << 340 << "33792PL";
}

void TstPageLogoFrame::captureEdgeToDevice()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, x);
    QFETCH(QString, expected);
    Fixture f;
    // The size is given twice: as reports for the driver's mirror and by the call below for the
    // page.
    f.receive(QStringLiteral("OH0,%1\r\nOV0,%2\r\nPM2").arg(width).arg(height));
    f.page->OutputSizeChanged(width, height);
    f.take();
    // Well below the window: the drag takes its top-left corner to the pointer.
    f.drag(QPoint(x, 200), QPoint(x, 201));
    // The drag moves the top edge too, so only the left edge commands are picked out.
    const QStringList left = f.takeEndingWith(QStringLiteral("PL"));
    QVERIFY2(!left.isEmpty(), "no left edge sent");
    QCOMPARE(left.first(), expected);
}

// The way back from device to screen: PL33280 is 512 pixels, which gives 512 * 255 / 1024 = 127.5,
// rounded to 128, and is drawn at 128 * 340 / 255 = 171. The value and the mode may arrive in
// either order.
void TstPageLogoFrame::captureReportToControl_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("drawnLeft");

    const QString size = QStringLiteral("OH0,1024\r\nOV0,768\r\n");
    QTest::newRow("record logo") << size + "PM2\r\nPL33280" << 128 << 171;
    QTest::newRow("animated logo") << size + "PM3\r\nPL33280" << 128 << 171;
    QTest::newRow("mode first reported after the value") << size + "PL33280\r\nPM2" << 128 << 171;
    QTest::newRow("whole width") << size + "PM2\r\nPL33792" << 255 << 340;
    // The framing control follows the capture window only in the logo modes.
    QTest::newRow("record frame") << size + "PM4\r\nPL33280" << 0 << 0;
    QTest::newRow("erase") << size + "PM5\r\nPL33280" << 0 << 0;
    // An output of no width has no scale to convert with.
    QTest::newRow("no output width") << "OH0,0\r\nOV0,768\r\nPM2\r\nPL33280" << 0 << 0;
}

void TstPageLogoFrame::captureReportToControl()
{
    QFETCH(QString, reports);
    QFETCH(int, value);
    QFETCH(int, drawnLeft);
    Fixture f;
    // Every row passes 1024 x 768 here, so in the row without a width the zero comes from the OH0
    // report alone.
    f.page->OutputSizeChanged(1024, 768);
    f.receive(reports);
    const CadrageDoubleLogoLogic &c = f.page->CadrageDoubleLogo1->logic();
    QCOMPARE(int(c.LHPCAP()), value);
    QCOMPARE(c.drawnWindow().left(), drawnLeft);
    // Showing a reported value must not send it back.
    QCOMPARE(f.take(), QStringList{});
}

// Another report refreshes the whole framing control (a mode or a source report) while a
// dragged edge waits for the device: the mirror's old value is no answer to it.
void TstPageLogoFrame::refreshLeavesAnEdgeOnItsWay()
{
    Fixture f;
    // PL32768 is a left edge of 0, the old value that the mirror still holds after the drag.
    f.receive(QStringLiteral("OH0,1024\r\nOV0,768\r\nPM2\r\nPL32768"));
    f.page->OutputSizeChanged(1024, 768);
    f.take();
    // Both points round to the same control value of 128, so the whole drag sends a single left
    // edge.
    f.drag(QPoint(170, 200), QPoint(171, 201));
    QCOMPARE(f.takeEndingWith(QStringLiteral("PL")), QStringList{QStringLiteral("33282PL")});
    f.receive(QStringLiteral("PM2"));
    // Forces the full refresh by hand, after the repeated mode report. If 32768 were taken for the
    // device's answer, the edge would stop waiting or be sent again.
    f.page->GestionRefreshGestionLogo(0);
    QCOMPARE(f.takeEndingWith(QStringLiteral("PL")), QStringList{});
    // The device's own answer still paces the edge.
    QVERIFY(f.page->CadrageDoubleLogo1->logic().awaitingAnswer(CadrageRecord::CapLeft));
    // ... and ends it: the value it answers is not sent again.
    f.receive(QStringLiteral("PL33282"));
    QCOMPARE(f.takeEndingWith(QStringLiteral("PL")), QStringList{});
    QVERIFY(!f.page->CadrageDoubleLogo1->logic().awaitingAnswer(CadrageRecord::CapLeft));
}

// The positions arrive before the size, so the ranges have to be set around values already shown.
// A position bar runs from 32768 to 32768 plus the size, while its field counts from 0: 33280
// shows as 512 of 1024, or 50%. Widths carry no such offset and run up to 1024 directly.
void TstPageLogoFrame::outputSizeRangesTheCaptureSliders()
{
    Fixture f;
    f.receive("PL33280\r\nPW400");
    f.page->OutputSizeChanged(1024, 768);
    auto *leftBar = f.find<QScrollBar>("ScrollBar_PCAPTURE_LEFT");
    auto *leftField = f.find<TEditUpDown>("EditUpDown_PCAPTURE_LEFT");
    auto *widthBar = f.find<QScrollBar>("ScrollBar_PCAPTURE_WIDTH");
    auto *topBar = f.find<QScrollBar>("ScrollBar_PCAPTURE_TOP");
    QCOMPARE(leftBar->minimum(), 32768);
    QCOMPARE(leftBar->maximum(), 32768 + 1024);
    QCOMPARE(leftBar->value(), 33280);
    QCOMPARE(leftField->Max(), 1024);
    QCOMPARE(leftField->Position(), 512);
    QCOMPARE(leftField->StrValue(), QStringLiteral("50%"));
    QCOMPARE(widthBar->maximum(), 1024);
    QCOMPARE(widthBar->value(), 400);
    QCOMPARE(topBar->maximum(), 32768 + 768);
    // QCOMPARE wants the same type on both sides, hence the casts.
    QCOMPARE(f.page->CadrageDoubleLogo1->OHSIZx(), quint16(1024));
    QCOMPARE(f.page->CadrageDoubleLogo1->OVSIZx(), quint16(768));
    // The operator's move goes out as it is; nothing was sent by the re-ranging.
    QCOMPARE(f.take(), QStringList{});
    widthBar->setValue(500);
    QCOMPARE(f.take(), QStringList{"500PW"});
}

// The grab point may lie only inside the capture window, given as a share of the output where
// 65536 is the whole. With a size of 1000, PL33018 is pixel 250 and PW500 ends at 750, so the bar
// runs from 250 * 65536 / 1000 = 16384 to 49152. The field shows the same range less 32768, so
// that 0 is the middle of the output.
void TstPageLogoFrame::grabRange_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<QString>("axis");
    QTest::addColumn<int>("barMin");
    QTest::addColumn<int>("barMax");
    QTest::addColumn<int>("fieldMin");
    QTest::addColumn<int>("fieldMax");

    QTest::newRow("horizontal") << "OH0,1000\r\nPL33018\r\nPW500" << "H" << 16384 << 49152 << -16384 << 16384;
    QTest::newRow("vertical") << "OV0,1000\r\nPT33018\r\nPH500" << "V" << 16384 << 49152 << -16384 << 16384;
    // The size may come last: the range is worked out again from values already reported.
    QTest::newRow("output size last") << "PL33018\r\nPW500\r\nOH0,1000" << "H" << 16384 << 49152 << -16384 << 16384;
    QTest::newRow("left half") << "OH0,1000\r\nPL32768\r\nPW500" << "H" << 0 << 32768 << -32768 << 0;
    // Without an output size the range stays the dictionary's.
    QTest::newRow("no output size") << "OH0,0\r\nPL33018\r\nPW500" << "H" << 0 << 65535 << -32768 << 32767;
}

void TstPageLogoFrame::grabRange()
{
    QFETCH(QString, reports);
    QFETCH(QString, axis);
    QFETCH(int, barMin);
    QFETCH(int, barMax);
    QFETCH(int, fieldMin);
    QFETCH(int, fieldMax);
    Fixture f;
    f.receive(reports);
    // Hands the page the size that the driver mirrored from the reports, so that a row sets it
    // through OH0 or OV0 alone.
    f.page->OutputSizeChanged(f.driver.GetVarDim1(0, Var::OUTIL_H), f.driver.GetVarDim1(0, Var::OUTIL_V));
    auto *bar = f.find<QScrollBar>("ScrollBar_PCAPTURE_KEYING_GRAB_" + axis);
    auto *field = f.find<TEditUpDown>("EditUpDown_PCAPTURE_KEYING_GRAB_" + axis);
    QCOMPARE(bar->minimum(), barMin);
    QCOMPARE(bar->maximum(), barMax);
    QCOMPARE(field->Min(), fieldMin);
    QCOMPARE(field->Max(), fieldMax);
    QCOMPARE(f.take(), QStringList{});
}

// PB picks the key (0 none, 1 luma, 2 chroma) and PQ how a chroma key is set (0 by hand, 1 with
// the grabber). Each row lists the controls that must show; those in the full list but not in the
// row must be hidden.
void TstPageLogoFrame::keyingControls_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<QStringList>("visible");

    // Passed along as a column because the test function cannot see this local list. A control
    // missing from it is not checked at all, even if a row names it as visible.
    const QStringList all{"SmartItems_KEYING_TYPE", "SpeedButton_ConfigKeying", "Bevel8",
                          "GroupBox_Output1_LumaKeyBlack", "GroupBox_Output1_LumaKeyWhite",
                          "ScrollBar_PCAPTURE_BACK_COLOR", "SmartItems_KEYING_Invert", "SmartItems_KEYING_Grab_Enable",
                          "ScrollBar_PCAPTURE_KEYING_R_LEVEL", "ScrollBar_PCAPTURE_KEYING_B_LEVEL",
                          "ScrollBar_PCAPTURE_KEYING_TOLER", "ScrollBar_PCAPTURE_KEYING_GRAB_H",
                          "Label_PCAPTURE_KEYING_GRAB_H", "Label_PCAPTURE_BACK_COLOR", "Button_KEYING_Grab_Get", "GroupBox_LogoFramePosSize", "ScrollBar_PCAPTURE_CAPTURE_TIME",
                          "PageControl_LogoFrame_Selected_Output", "SmartItems_PCAPTURE_INDEX", "Button_PEXECUTE"};
    QTest::addColumn<QStringList>("all");
    const QStringList common{"PageControl_LogoFrame_Selected_Output", "SmartItems_PCAPTURE_INDEX", "Button_PEXECUTE"};
    const QStringList logo = common + QStringList{"GroupBox_LogoFramePosSize", "SmartItems_KEYING_TYPE"};
    const QStringList luma{"Bevel8", "GroupBox_Output1_LumaKeyBlack", "GroupBox_Output1_LumaKeyWhite",
                           "ScrollBar_PCAPTURE_BACK_COLOR", "Label_PCAPTURE_BACK_COLOR"};
    // Chroma builds on luma: it keeps the same controls and adds its own. The colour levels and
    // the grab controls are left out, since PQ decides between them.
    const QStringList chroma = luma + QStringList{"SpeedButton_ConfigKeying", "SmartItems_KEYING_Invert",
                                                  "SmartItems_KEYING_Grab_Enable", "ScrollBar_PCAPTURE_KEYING_TOLER"};
    QTest::newRow("logo, no key") << "PB0\r\nPQ0\r\nPM2" << logo << all;
    QTest::newRow("logo, luma") << "PB1\r\nPQ0\r\nPM2" << logo + luma << all;
    QTest::newRow("logo, chroma, manual")
        << "PB2\r\nPQ0\r\nPM2" << logo + chroma + QStringList{"ScrollBar_PCAPTURE_KEYING_R_LEVEL",
                                                               "ScrollBar_PCAPTURE_KEYING_B_LEVEL"}
        << all;
    QTest::newRow("logo, chroma, grabber")
        << "PB2\r\nPQ1\r\nPM2" << logo + chroma + QStringList{"ScrollBar_PCAPTURE_KEYING_GRAB_H", "Label_PCAPTURE_KEYING_GRAB_H",
                                                               "Button_KEYING_Grab_Get"}
        << all;
    QTest::newRow("animated, luma") << "PB1\r\nPM3" << logo + luma + QStringList{"ScrollBar_PCAPTURE_CAPTURE_TIME"}
                                    << all;
    // A frame is recorded whole and without a key.
    QTest::newRow("frame, chroma") << "PB2\r\nPQ1\r\nPM4" << common << all;
    QTest::newRow("erase") << "PB2\r\nPM5" << QStringList{"SmartItems_PCAPTURE_INDEX", "Button_PEXECUTE"} << all;
    QTest::newRow("transfer") << "PB2\r\nPM6" << QStringList{"Button_PEXECUTE"} << all;
    QTest::newRow("type changed in logo mode") << "PM2\r\nPB1\r\nPB2" << logo + chroma
                                                   + QStringList{"ScrollBar_PCAPTURE_KEYING_R_LEVEL",
                                                                 "ScrollBar_PCAPTURE_KEYING_B_LEVEL"}
                                               << all;
}

void TstPageLogoFrame::keyingControls()
{
    QFETCH(QString, reports);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, all);
    Fixture f;
    f.receive(reports);
    for (const QString &name : all)
        QVERIFY2(f.shown(name) == visible.contains(name), qPrintable(name));
}

// Opening the keying settings stretches three widgets by different amounts: the page by 269, the
// bevel by 270, and the button moves down by 272. The numbers are therefore checked one by one,
// both open and folded, and the folding must restore them exactly. All of this stays on the screen
// and sends nothing.
void TstPageLogoFrame::openButtonGeometry()
{
    Fixture f;
    auto *page = f.find<QTabWidget>("PageControl_LogoFrame_Selected_Output");
    auto *bevel = f.find("Bevel8");
    auto *open = f.find<QToolButton>("SpeedButton_ConfigKeying");
    QCOMPARE(page->height(), 248);
    QCOMPARE(bevel->height(), 212);
    QCOMPARE(open->y(), 191);
    f.receive("PM2\r\nPB2");
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(page->height(), 517);
    QCOMPARE(bevel->height(), 482);
    QCOMPARE(open->y(), 463);
    // Leaving the chroma key folds the sheet again.
    f.receive("PB1");
    QVERIFY(!open->isChecked());
    QCOMPARE(page->height(), 248);
    QCOMPARE(bevel->height(), 212);
    QCOMPARE(open->y(), 191);
    QCOMPARE(f.take(), QStringList{});
}

// Sf counts inputs from 0 while IN counts them from 1: input 3 on the background is frozen with
// "2,1Sf" and input 5 on Pip1 with "4,1Sf". The second number is the new state, the opposite of
// what the clicked layer shows.
void TstPageLogoFrame::freezeClick_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<bool>("allFreeze");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("expected");

    // Background shows input 3, Pip1 input 5, Pip2 nothing.
    const QString sources = QStringLiteral("IN0,2,3\r\nIN0,3,5\r\nIN0,4,0\r\n");
    QTest::newRow("one layer") << sources << false << "Background" << QStringList{"2,1Sf"};
    QTest::newRow("one layer thawed") << sources + "Sf2,1" << false << "Background" << QStringList{"2,0Sf"};
    // Every used source follows the clicked one, the clicked one included.
    QTest::newRow("all freeze") << sources << true << "Background" << QStringList{"2,1Sf", "2,1Sf", "4,1Sf"};
    QTest::newRow("all thaw") << sources + "Sf2,1\r\nSf4,1" << true << "Background"
                              << QStringList{"2,0Sf", "2,0Sf", "4,0Sf"};
    // The clicked source goes out first, then the used sources in layer order, so Pip1's input is
    // sent twice with the background's between.
    QTest::newRow("all, from pip1") << sources << true << "Pip1" << QStringList{"4,1Sf", "2,1Sf", "4,1Sf"};
    // The clicked layer's state decides: a frozen background thaws a moving pip too.
    QTest::newRow("all, mixed") << sources + "Sf2,1" << true << "Background" << QStringList{"2,0Sf", "2,0Sf", "4,0Sf"};
}

void TstPageLogoFrame::freezeClick()
{
    QFETCH(QString, reports);
    QFETCH(bool, allFreeze);
    QFETCH(QString, button);
    QFETCH(QStringList, expected);
    Fixture f;
    f.receive(reports);
    auto *all = f.find<QToolButton>("SpeedButton_AllFreeze");
    if (allFreeze)
        QTest::mouseClick(all, Qt::LeftButton);
    // Unlike the layer buttons, this one is a local switch and keeps its checked state without any
    // report.
    QCOMPARE(all->isChecked(), allFreeze);
    auto *b = f.find<QToolButton>("SpeedButton_Freeze_LAYERLIVE_" + button + "_LogoFrame_Current");
    const bool before = b->isChecked();
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(f.take(), expected);
    // The command is out but no report has come back, so the button must look as it did before the
    // click.
    QCOMPARE(b->isChecked(), before);
}

void TstPageLogoFrame::freezeButtonsFollowSources_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("down");

    QTest::newRow("no source") << "IN0,4,0" << "Pip2" << false << false;
    QTest::newRow("moving source") << "IN0,3,5" << "Pip1" << true << false;
    QTest::newRow("frozen source") << "IN0,3,5\r\nSf4,1" << "Pip1" << true << true;
    // The freeze belongs to the input, not to the layer. Sf4 freezes input 5, so the button comes
    // up again when the layer moves on to input 6.
    QTest::newRow("source changed to a moving one") << "Sf4,1\r\nIN0,3,5\r\nIN0,3,6" << "Pip1" << true << false;
    // In the matrix mode the background shows the other output's picture.
    QTest::newRow("matrix") << "IN0,2,3\r\nIN1,3,7\r\nSf6,1\r\nCM1" << "Background" << true << true;
    // The same sources as in the matrix row: here the background's own input 3 counts, which is
    // Sf2 and moving. In matrix mode it was input 7 of the other output, frozen by Sf6.
    QTest::newRow("mixer") << "IN0,2,3\r\nIN1,3,7\r\nSf6,1\r\nCM0" << "Background" << true << false;
}

void TstPageLogoFrame::freezeButtonsFollowSources()
{
    QFETCH(QString, reports);
    QFETCH(QString, button);
    QFETCH(bool, enabled);
    QFETCH(bool, down);
    Fixture f;
    f.receive(reports);
    auto *b = f.find<QToolButton>("SpeedButton_Freeze_LAYERLIVE_" + button + "_LogoFrame_Current");
    QCOMPARE(b->isEnabled(), enabled);
    QCOMPARE(b->isChecked(), down);
    if (!enabled) {
        // A layer without a source has nothing to freeze: even a forced click sends nothing.
        f.page->SpeedButton_FreezeClick(4);
        QCOMPARE(f.take(), QStringList{});
    }
}

// Only a report of mode 0 asks for closing, and only while the page is shown. The last row sends a
// flag report instead, which must not close a page opened before its mode has been reported.
void TstPageLogoFrame::normalModeReportClosesShownPage_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("closes");

    QTest::newRow("shown, normal") << true << "PM0" << 1;
    QTest::newRow("hidden, normal") << false << "PM0" << 0;
    QTest::newRow("shown, record logo") << true << "PM2" << 0;
    QTest::newRow("shown, other report in normal mode") << true << "PZ3" << 0;
}

void TstPageLogoFrame::normalModeReportClosesShownPage()
{
    QFETCH(bool, shown);
    QFETCH(QString, report);
    QFETCH(int, closes);
    Fixture f;
    if (shown)
        f.page->show();
    // Made after show(), so that only signals caused by the report are counted.
    QSignalSpy close(f.page.get(), &TPage_LogoFrame::CloseRequested);
    f.receive(report);
    QCOMPARE(close.count(), closes);
}

void TstPageLogoFrame::hostedInMainWindow_data()
{
    QTest::addColumn<int>("open");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("openAfter");

    QTest::newRow("normal mode closes the page") << int(TForm_Main::pgLogoFrame) << "PM0" << -1;
    QTest::newRow("record logo keeps it") << int(TForm_Main::pgLogoFrame) << "PM2" << int(TForm_Main::pgLogoFrame);
    QTest::newRow("another page stays") << int(TForm_Main::pgAudio) << "PM0" << int(TForm_Main::pgAudio);
}

void TstPageLogoFrame::hostedInMainWindow()
{
    QFETCH(int, open);
    QFETCH(QString, report);
    QFETCH(int, openAfter);
    MainFixture f;
    TPage_LogoFrame *page = f.w.Page_LogoFrame();
    QVERIFY(page);
    // The page has to sit inside its own tab sheet, not just exist somewhere in the window.
    QVERIFY(f.w.findChild<QWidget *>(QStringLiteral("TabSheet_LogoFrame"))->isAncestorOf(page));
    f.w.show();
    // Puts the device in a recording mode before the page opens, so that PM0 is a real change and
    // the page does not start out in normal mode.
    f.receive("PM2");
    f.w.OpenPage(open);
    f.receive(report);
    // -1 stands for no open page. With the audio page open the hidden logo page must not close
    // anything.
    QCOMPARE(f.w.OpenPageIndex(), openAfter);
}

// Checks the link that the page tests above replace by calling OutputSizeChanged themselves: here
// the size has to reach the page from the reports alone.
void TstPageLogoFrame::mainWindowFeedsOutputSize()
{
    MainFixture f;
    TCadrageDoubleLogo *framing = f.w.Page_LogoFrame()->CadrageDoubleLogo1;
    f.receive("OH0,1920\r\nOV0,1080");
    QCOMPARE(framing->OHSIZx(), quint16(1920));
    QCOMPARE(framing->OVSIZx(), quint16(1080));
    QCOMPARE(f.w.findChild<QScrollBar *>(QStringLiteral("ScrollBar_PCAPTURE_WIDTH"))->maximum(), 1920);
    // Output 2's size is not the capture's.
    f.receive("OH1,1024\r\nOV1,768");
    QCOMPARE(framing->OHSIZx(), quint16(1920));
    QCOMPARE(f.w.findChild<QScrollBar *>(QStringLiteral("ScrollBar_PCAPTURE_WIDTH"))->maximum(), 1920);
}

// The class is declared in this source file, so its moc output has to be included here, after the
// declaration.
QTEST_MAIN(TstPageLogoFrame)
#include "tst_page_logoframe.moc"
