/*
 * Drives the Control page without a device: the fixture hands it report lines through receive, and
 * take returns the commands it has sent since the last call. A command puts the value first
 * ("1bF") and a report puts it last ("bF1"). Most tests go from a report to an operator action,
 * the command it must send and the report that confirms it, because the page is to show the
 * device's state and not the operator's wish. Other tests replace the capability table or the
 * message box to check which controls a model or mode shows and which questions are asked.
 */
#include "Page_Control.h"
#include "Page_ControlLogic.h"

#include "ComDriverOrvia.h"
#include "CustomMessageDialog.h"
#include "DeviceSession.h"
#include "EditUpDown.h"
#include "OrviaVariables.h"
#include "SmartItems.h"
#include "common/PageFixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QTimer>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace ControlLogic;

namespace {

struct Fixture : PageFixture<TPage_Control>
{
    // An empty capability leaves the page with its own table. A given one must be in place before
    // the test calls GestionAffichageFctDEV, which chooses what to show.
    explicit Fixture(OutputLogic::TCapability cap = {})
    {
        if (cap)
            page->Capability = std::move(cap);
    }
};

// A capability table of one model where the rows under test hold given values.
OutputLogic::TCapability with(QHash<int, int> rows)
{
    // The rows are captured by value because the returned function outlives this call. A listed
    // row gives its value for every model code, and other rows fall through to the real table:
    // with({{56, 1}}) changes row 56 alone.
    return [rows](int row, int code) {
        return rows.contains(row) ? quint16(rows[row]) : OutputLogic::ModelCapability()(row, code);
    };
}

} // namespace

class TstPageControl : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each data row, also a failed one, so no responder that refers to a finished
    // test's locals stays behind. linkLossClosesAnOpenQuestion needs this too, as it starts by
    // opening a real box.
    void cleanup() { SetMessageResponder(nullptr); }
    void togglesSendTheOtherStateAndFollowReports_data();
    void togglesSendTheOtherStateAndFollowReports();
    void listsSendTheirValueAndFollowReports_data();
    void listsSendTheirValueAndFollowReports();
    void brightnessFieldsTruncate_data();
    void brightnessFieldsTruncate();
    void brightnessBarWaitsForEachEcho();
    void resetsAskFirst_data();
    void resetsAskFirst();
    void linkLossClosesAnOpenQuestion_data();
    void linkLossClosesAnOpenQuestion();
    void mosaicRefreshRadios_data();
    void mosaicRefreshRadios();
    void osdFields_data();
    void osdFields();
    void modelRows_data();
    void modelRows();
    void alternativeInputItemsByInputRows();
    void previewIdsByModeAndModel_data();
    void previewIdsByModeAndModel();
    void modeRows_data();
    void modeRows();
};

void TstPageControl::togglesSendTheOtherStateAndFollowReports_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("downBefore");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("downAfter");

    // This button works the other way round from the rest: down stands for 0. A click on it while
    // down therefore asks for 1, and the report bF1 lets it up.
    QTest::newRow("Dynamic Fit down at 0") << "SpeedButton_BLACK_FILL" << "bF0" << true << "1bF" << "bF1" << false;
    QTest::newRow("Dynamic Fit up at 1") << "SpeedButton_BLACK_FILL" << "bF1" << false << "0bF" << "bF0" << true;
    QTest::newRow("mosaic") << "SpeedButton_PREVIEWED_MOSAIC" << "NM0" << false << "1NM" << "NM1" << true;
    QTest::newRow("preview IDs") << "SpeedButton_DISABLE_ID" << "bI1" << true << "0bI" << "bI0" << false;
    QTest::newRow("transparent") << "SpeedButton_TRANSPARENT_BACKGROUND" << "Yt1" << true << "0Yt" << "Yt0" << false;
    QTest::newRow("auto lock") << "SpeedButton_AUTO_LOCK" << "YL0" << false << "1YL" << "YL1" << true;
    QTest::newRow("auto take") << "SpeedButton_AUTO_TAKE" << "YT0" << false << "1YT" << "YT1" << true;
    QTest::newRow("preset toggle") << "SpeedButton_AUTO_STEPBACK" << "Ys1" << true << "0Ys" << "Ys0" << false;
}

void TstPageControl::togglesSendTheOtherStateAndFollowReports()
{
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(bool, downBefore);
    QFETCH(QString, expected);
    QFETCH(QString, after);
    QFETCH(bool, downAfter);
    Fixture f;
    auto *b = f.find<QToolButton>(button);
    f.receive(before);
    QCOMPARE(b->isChecked(), downBefore);
    // Following a report must not send a command, or page and device would keep answering each
    // other.
    QCOMPARE(f.take(), QStringList{});
    b->click();
    QCOMPARE(f.take(), QStringList{expected});
    // Only the report moves the button.
    QCOMPARE(b->isChecked(), downBefore);
    f.receive(after);
    QCOMPARE(b->isChecked(), downAfter);
    // The earlier take emptied the list, so this sees just what the second report might have
    // caused.
    QCOMPARE(f.take(), QStringList{});
}

void TstPageControl::listsSendTheirValueAndFollowReports_data()
{
    // In every row but the last, the reported item differs from the chosen one, so the list has to
    // move to pass.
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("shownItem");

    QTest::newRow("key locking All") << "SmartItems_LOCK" << 2 << "2YK" << "YK1" << 1;
    // "On" is the first item and stands for 1.
    QTest::newRow("T-bar Off") << "SmartItems_TBAR_ENABLE" << 1 << "0YD" << "YD1" << 0;
    // The T-bar list is inverted both ways: choosing item 0 sends 1, and a report of 0 selects
    // item 1.
    QTest::newRow("T-bar On") << "SmartItems_TBAR_ENABLE" << 0 << "1YD" << "YD0" << 1;
    // Here the item index is the device's value as it stands: item 14 sends "14Yf" and Yf9 selects
    // item 9.
    QTest::newRow("alternative SDI 4") << "SmartItems_SYNC_LOSS" << 14 << "14Yf" << "Yf9" << 9;
    QTest::newRow("alternative None") << "SmartItems_SYNC_LOSS" << 0 << "0Yf" << "Yf0" << 0;
}

void TstPageControl::listsSendTheirValueAndFollowReports()
{
    QFETCH(QString, list);
    QFETCH(int, item);
    QFETCH(QString, expected);
    QFETCH(QString, report);
    QFETCH(int, shownItem);
    Fixture f;
    auto *items = f.find<TSmartItems>(list);
    // Stands in for the operator's choice by calling the list's event directly, without opening
    // it.
    items->CallEventItemIndex(item);
    QCOMPARE(f.take(), QStringList{expected});
    f.receive(report);
    QCOMPARE(items->ItemIndex(), shownItem);
    QCOMPARE(f.take(), QStringList{});
}

void TstPageControl::brightnessFieldsTruncate_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    // The LCD texts agree with (value - 1) * 8 / 7 with the fraction dropped: 1 gives 0, 4 gives
    // 24 / 7 = 3 and 8 gives 8.
    QTest::newRow("LCD 1") << "YB1" << "EditUpDown_LCDBRIGHTNESS" << "0";
    QTest::newRow("LCD 4") << "YB4" << "EditUpDown_LCDBRIGHTNESS" << "3";
    // The report of 1 comes first so that the field has to move to reach 8, and the text cannot be
    // left from its starting state.
    QTest::newRow("LCD 8") << "YB1\r\nYB8" << "EditUpDown_LCDBRIGHTNESS" << "8";
    QTest::newRow("key 10") << "Yb10" << "EditUpDown_KEYBRIGHTNESS" << "0%";
    // The key texts agree with (value - 10) * 100 / 90: 55 gives 4500 / 90 = 50, and the ends 10
    // and 100 give 0% and 100%.
    QTest::newRow("key 55") << "Yb55" << "EditUpDown_KEYBRIGHTNESS" << "50%";
    QTest::newRow("key 100") << "Yb10\r\nYb100" << "EditUpDown_KEYBRIGHTNESS" << "100%";
}

void TstPageControl::brightnessFieldsTruncate()
{
    QFETCH(QString, report);
    QFETCH(QString, field);
    QFETCH(QString, text);
    Fixture f;
    f.receive(report);
    QCOMPARE(f.find<TEditUpDown>(field)->StrValue(), text);
}

// While a command awaits its echo, the bar holds back further values. The echo then releases the
// latest one, so a fast drag does not flood the device.
void TstPageControl::brightnessBarWaitsForEachEcho()
{
    Fixture f;
    // Starting from 8 makes both 5 and 3 real changes of the bar.
    f.receive("YB8");
    auto *bar = f.find<QScrollBar>("ScrollBar_LCDBRIGHTNESS");
    // Holding the slider down makes the two values below part of one drag.
    bar->setSliderDown(true);
    bar->setValue(5);
    bar->setValue(3);
    // The 5 went out at once, while the 3 is held because 5 has not been echoed yet.
    QCOMPARE(f.take(), QStringList{"5YB"});
    f.receive("YB5");
    // The echo of 5 frees the way for the held 3. It must not pull the bar back to 5 and lose that
    // value.
    QCOMPARE(f.take(), QStringList{"3YB"});
    f.receive("YB3");
    bar->setSliderDown(false);
    // Nothing is left to send: 3 has been echoed, and letting go of the slider must not repeat it.
    QCOMPARE(f.take(), QStringList{});
    // Device value 3 reads "2", since (3 - 1) * 8 / 7 is 2 after truncation.
    QCOMPARE(f.find<TEditUpDown>("EditUpDown_LCDBRIGHTNESS")->StrValue(), QStringLiteral("2"));
}

void TstPageControl::resetsAskFirst_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("expected");

    // The wording comes from the same functions the page logic offers, so editing a question does
    // not break these rows, but asking the wrong one does.
    const QString factory = FactoryResetQuestion();
    const QString erase = PosMemoryResetQuestion();
    QTest::newRow("defaults yes") << "BitBtn_FACTORYRESET" << int(mrYes) << factory << QStringList{"1YR"};
    QTest::newRow("defaults no") << "BitBtn_FACTORYRESET" << int(mrNo) << factory << QStringList{};
    // mrCancel stands for a box closed without an answer, which must count as a no.
    QTest::newRow("defaults closed") << "BitBtn_FACTORYRESET" << int(mrCancel) << factory << QStringList{};
    QTest::newRow("erase yes") << "Button_POSMEMORYRESET" << int(mrYes) << erase << QStringList{"1YE"};
    QTest::newRow("erase no") << "Button_POSMEMORYRESET" << int(mrNo) << erase << QStringList{};
}

void TstPageControl::resetsAskFirst()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QStringList, expected);
    Fixture f;
    QStringList asked;
    // Answers in place of the box and records what was asked. A box of another kind or with other
    // buttons adds a second entry, which makes the comparison with the single question fail.
    SetMessageResponder([&](const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons) {
        asked << text;
        if (kind != mtConfirmation || buttons != (mbYes | mbNo))
            asked << QStringLiteral("wrong box");
        return TModalResult(answer);
    });
    f.find<QAbstractButton>(button)->click();
    // Comparing the whole list also proves that the question was put exactly once.
    QCOMPARE(asked, QStringList{question});
    QCOMPARE(f.take(), expected);
}

void TstPageControl::linkLossClosesAnOpenQuestion_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("the device lost") << false;
    // Asked while no device was there: the one that comes was never asked about.
    QTest::newRow("another device connected") << true;
}

void TstPageControl::linkLossClosesAnOpenQuestion()
{
    QFETCH(bool, connected);
    Fixture f;
    // A real box this time: the device comes or goes while it waits for the operator.
    bool closedUnanswered = false;
    // Must be queued before the click: the click does not return while the box is open, and the
    // timer fires in the event loop that runs meanwhile.
    QTimer::singleShot(0, f.page.get(), [&] {
        auto *box = f.page->findChild<QDialog *>();
        QVERIFY(box && box->isVisible());
        if (connected)
            f.page->sessionConnected(74);
        else
            f.page->sessionLost();
        // Read right after the session call, so the box has to be closed by that call itself and
        // not at some later moment.
        closedUnanswered = !box->isVisible();
    });
    f.find<QAbstractButton>("BitBtn_FACTORYRESET")->click();
    // The flag starts as false, so this also fails if the timer never ran or found no box.
    QVERIFY(closedUnanswered);
    // A box closed by the link change counts as unanswered, so no reset may go out.
    QCOMPARE(f.take(), QStringList{});
    // An answer that comes after the device changed is no answer for the new one.
    SetMessageResponder([&f, connected](const QString &, TMsgDlgType, TMsgDlgButtons) {
        // Reverses the change made in the first half: a session connected there is lost here, and
        // a lost one is connected. The yes given afterwards belongs to the earlier state, so the
        // erase command must not be sent.
        if (connected)
            f.page->sessionLost();
        else
            f.page->sessionConnected(74);
        return mrYes;
    });
    f.find<QAbstractButton>("Button_POSMEMORYRESET")->click();
    // The responder holds a reference to f, so it is removed before f goes out of scope.
    SetMessageResponder(nullptr);
    QCOMPARE(f.take(), QStringList{});
}

void TstPageControl::mosaicRefreshRadios_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("allChecked");

    QTest::newRow("current") << "RadioButton_Mosaic_RefreshCurrent" << "0NA" << "NA0" << false;
    // The report takes the radios through 0 before 1, so All has to become checked again by the
    // second line.
    QTest::newRow("all after current") << "RadioButton_Mosaic_RefreshAll" << "1NA" << "NA0\r\nNA1" << true;
}

void TstPageControl::mosaicRefreshRadios()
{
    QFETCH(QString, radio);
    QFETCH(QString, expected);
    QFETCH(QString, report);
    QFETCH(bool, allChecked);
    Fixture f;
    auto *all = f.find<QRadioButton>("RadioButton_Mosaic_RefreshAll");
    QVERIFY(all->isChecked());
    // All is checked on a new page, so this report first moves the choice to Current and makes the
    // click on All a real change.
    if (radio == QLatin1String("RadioButton_Mosaic_RefreshAll"))
        f.receive("NA0");
    const bool allBefore = all->isChecked();
    f.find<QRadioButton>(radio)->click();
    QCOMPARE(f.take(), QStringList{expected});
    // Qt checks a clicked radio button by itself, so the page has to restore the old choice until
    // the device reports the new one.
    QCOMPARE(all->isChecked(), allBefore);
    f.receive(report);
    QCOMPARE(all->isChecked(), allChecked);
    // Checks the other button too: exactly one of the pair may be checked.
    QCOMPARE(f.find<QRadioButton>("RadioButton_Mosaic_RefreshCurrent")->isChecked(), !allChecked);
}

void TstPageControl::osdFields_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("expected");

    // The fields go out once, with the first one on and the last one off.
    QTest::newRow("enable, last field on") << "OE0\r\nOK128" << "LMDCheckBox_OSD_ENABLE" << QStringList{"1OE", "1OK"};
    // The number is a bit mask with field n at bit n. Enabling sets bit 0 and clears bit 7, so 12
    // (fields 2 and 3) becomes 13, and the 128 of the row above becomes 1.
    QTest::newRow("enable, fields 2 and 3") << "OE0\r\nOK12" << "LMDCheckBox_OSD_ENABLE"
                                            << QStringList{"1OE", "13OK"};
    // Disabling applies the same mask change: 255 loses bit 7 and becomes 127.
    QTest::newRow("disable") << "OE1\r\nOK255" << "LMDCheckBox_OSD_ENABLE" << QStringList{"0OE", "127OK"};
    // A single field flips its own bit and keeps the others: 3 + 4 = 7 for field 2. In the next
    // row, 65 - 64 = 1 for field 6.
    QTest::newRow("field 2 on") << "OK3" << "LMDCheckGroup_OSD_DISPLAYED_FIELDS_2" << QStringList{"7OK"};
    QTest::newRow("field 6 off") << "OK65" << "LMDCheckGroup_OSD_DISPLAYED_FIELDS_6" << QStringList{"1OK"};
}

void TstPageControl::osdFields()
{
    QFETCH(QString, before);
    QFETCH(QString, control);
    QFETCH(QStringList, expected);
    Fixture f;
    f.receive(before);
    auto *box = f.find<QCheckBox>(control);
    const bool ticked = box->isChecked();
    box->click();
    QCOMPARE(f.take(), expected);
    // A check box flips itself when clicked, so the page has to put the tick back and wait for the
    // report.
    QCOMPARE(box->isChecked(), ticked);
}

void TstPageControl::modelRows_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("shown");

    // Row -1 means no override, so these cases check the real capability table. The others force
    // one row and show which control depends on it.
    QTest::newRow("T-bar on 74") << 74 << -1 << 0 << "SmartItems_TBAR_ENABLE" << true;
    QTest::newRow("T-bar on 75") << 75 << -1 << 0 << "SmartItems_TBAR_ENABLE" << false;
    QTest::newRow("row 51 off") << 74 << 51 << 0 << "SmartItems_TBAR_ENABLE" << false;
    QTest::newRow("row 52 on") << 75 << 52 << 1 << "SpeedButton_BLACK_FILL" << true;
    QTest::newRow("row 52 off") << 75 << 52 << 0 << "SpeedButton_BLACK_FILL" << false;
    // The value 2 shows that a row need not be exactly 1 to count as on.
    QTest::newRow("row 53 on") << 74 << 53 << 2 << "SpeedButton_TRANSPARENT_BACKGROUND" << true;
    QTest::newRow("row 53 off") << 74 << 53 << 0 << "SpeedButton_TRANSPARENT_BACKGROUND" << false;
    QTest::newRow("mosaic never on 74") << 74 << -1 << 0 << "SpeedButton_PREVIEWED_MOSAIC" << false;
    QTest::newRow("mosaic by row 56") << 74 << 56 << 1 << "SpeedButton_PREVIEWED_MOSAIC" << true;
    // Row 56 governs both the mosaic button and the refresh group, so each has its own case.
    QTest::newRow("mosaic refresh by row 56") << 75 << 56 << 1 << "GroupBox_MosaicRefresh" << true;
    QTest::newRow("mosaic refresh never on 75") << 75 << -1 << 0 << "GroupBox_MosaicRefresh" << false;
}

void TstPageControl::modelRows()
{
    QFETCH(int, dev);
    QFETCH(int, row);
    QFETCH(int, value);
    QFETCH(QString, control);
    QFETCH(bool, shown);
    Fixture f(row >= 0 ? with({{row, value}}) : OutputLogic::TCapability{});
    // Mode 0 with the mosaic allowed comes first, so that a control found hidden afterwards was
    // hidden by the model and not by the mode.
    f.page->GestionModeControlPage(0, true);
    f.page->GestionAffichageFctDEV(dev);
    QCOMPARE(f.shown(control), shown);
    // A model this console does not drive changes nothing.
    f.page->GestionAffichageFctDEV(80);
    // The same expectation as before the call, so model 80 must neither show nor hide the control.
    QCOMPARE(f.shown(control), shown);
}

void TstPageControl::alternativeInputItemsByInputRows()
{
    // A model without inputs 3 and 12.
    Fixture f([](int row, int code) {
        // Rows below SyncLossItemCount are the inputs, one per list item, and all exist here
        // except 3 and 12. Later rows keep their real values so that the rest of the page behaves
        // normally.
        return row < SyncLossItemCount ? quint16(row != 3 && row != 12) : OutputLogic::ModelCapability()(row, code);
    });
    f.page->GestionAffichageFctDEV(74);
    auto *items = f.find<TSmartItems>("SmartItems_SYNC_LOSS");
    QList<int> hidden;
    for (int i = 0; i < SyncLossItemCount; ++i)
        if (!items->ItemVisible(i))
            hidden << i;
    // Comparing the full list also catches an item hidden by mistake. The inner parentheses keep
    // the macro from splitting the braces at the comma.
    QCOMPARE(hidden, (QList<int>{3, 12}));
}

void TstPageControl::previewIdsByModeAndModel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("dev");
    QTest::addColumn<bool>("shown");
    // The function needs no page, so these cases call it directly. Matrix mode hides the IDs even
    // on model 74, which shows them as a mixer, and within Mixer mode the model decides.
    QTest::newRow("Mixer on 74") << 0 << 74 << true;
    QTest::newRow("Mixer on 75") << 0 << 75 << true;
    QTest::newRow("Matrix on 74") << 1 << 74 << false;
    QTest::newRow("Mixer on 80") << 0 << 80 << false;
    QTest::newRow("Mixer on 95") << 0 << 95 << false;
    QTest::newRow("Mixer on 93") << 0 << 93 << true;
}

void TstPageControl::previewIdsByModeAndModel()
{
    QFETCH(int, mode);
    QFETCH(int, dev);
    // QTEST compares the result with the "shown" column of the current row, so that column is not
    // fetched above.
    QTEST(ControlLogic::PreviewIdsShown(mode, dev), "shown");
}

void TstPageControl::modeRows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("mosaicByModel"); // -1: a mode the console does not know
    QTest::addColumn<bool>("previewIds");
    QTest::addColumn<bool>("mosaic");

    QTest::newRow("mixer") << 0 << 1 << true << true;
    QTest::newRow("matrix") << 1 << 0 << false << false;
    QTest::newRow("tessaview") << 2 << 0 << false << false;
    // With no answer about the mosaic, its controls must stay as the previous mode left them,
    // while the preview IDs are hidden because mode 7 is not the mixer.
    QTest::newRow("unknown keeps the mosaic") << 7 << -1 << false << true;
}

void TstPageControl::modeRows()
{
    QFETCH(int, mode);
    QFETCH(int, mosaicByModel);
    QFETCH(bool, previewIds);
    QFETCH(bool, mosaic);
    // Row 56 is on, so the model allows the mosaic and the mode alone can hide it.
    Fixture f(with({{56, 1}}));
    f.page->GestionAffichageFctDEV(74);
    // Starting as a mixer with the mosaic shown gives the unknown mode something to keep.
    f.page->GestionModeControlPage(0, true);
    // Shown by hand so that the last check proves the mode call hides it, whatever its state was
    // at the start.
    f.find("GroupBox_OSD")->show();
    // Turns the column into three cases: -1 passes no value, 0 passes false and 1 passes true.
    f.page->GestionModeControlPage(mode, mosaicByModel < 0 ? std::nullopt : std::optional<bool>(mosaicByModel != 0));
    QCOMPARE(f.shown("SpeedButton_DISABLE_ID"), previewIds);
    QCOMPARE(f.shown("SpeedButton_PREVIEWED_MOSAIC"), mosaic);
    QCOMPARE(f.shown("GroupBox_MosaicRefresh"), mosaic);
    QVERIFY(!f.shown("GroupBox_OSD"));
}

QTEST_MAIN(TstPageControl)
#include "tst_page_control.moc"
