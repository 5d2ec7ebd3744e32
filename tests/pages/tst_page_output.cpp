/*
 * Drives the output page and the video output page over a simulated device link and checks both
 * directions of traffic. One group of tests chooses items, moves sliders or clicks buttons and
 * compares the commands sent; the other feeds in reports and looks at the items, texts and enabled
 * states that result. A command carries its numbers before its code ("1,20Rg"), a report after it
 * ("Rg1,20"), and the first number is the output, counted from 0, with 2 for the video output. A
 * user's choice only sends; the display waits for the report. Each test builds its own Fixture,
 * and take() hands over and empties the sent commands.
 */
#include "Page_Output.h"
#include "Page_OutputLogic.h"
#include "Page_VideoOut.h"

#include "ComDriverOrvia.h"
#include "DeviceSession.h"
#include "Dictionary.h"
#include "EditUpDown.h"
#include "LabelLists.h"
#include "OrviaVariables.h"
#include "SmartItems.h"

#include <QRegularExpression>
#include "common/PageFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace OutputLogic;

namespace {

// Output and video output side by side, as the console binds them: one report may reach
// either page.
struct Fixture : PageFixture<TPage_Output>
{
    // Another name for the base's page pointer, not a second owner: the page still belongs to
    // `page`. The base is constructed before this member, so the reference has something to bind
    // to.
    std::unique_ptr<TPage_Output> &output = page;
    // Built on the same session as the output page, so one report can change both pages. Tests
    // such as videoOutRateLabelsFor1080p rely on this to see that a report for one output leaves
    // the other alone.
    std::unique_ptr<TPage_VideoOut> videoOut = std::make_unique<TPage_VideoOut>(session);

    // Lets find() look in the video output page too, so a test row can name a control without
    // saying which page holds it.
    Fixture() { alsoSearched << videoOut.get(); }
};

} // namespace

// Qt Test runs each slot ending in _data first and then calls the slot of the same name once per
// row, so the column names and types in a pair have to agree with its QFETCH lines.
class TstPageOutput : public QObject
{
    Q_OBJECT
private slots:
    void itemChosenSends_data();
    void itemChosenSends();
    void sliderAndToggleSend_data();
    void sliderAndToggleSend();
    void reportSelectsItem_data();
    void reportSelectsItem();
    void reportNeverSends();
    void rateItemsFollowFormat_data();
    void rateItemsFollowFormat();
    void videoOutRateLabelsFor1080p();
    void analogItemsFollowFormat_data();
    void analogItemsFollowFormat();
    void genlockTexts_data();
    void genlockTexts();
    void rateListDisabledWhileGenlocked();
    void syncPolarityFollowsAnalogType_data();
    void syncPolarityFollowsAnalogType();
    void syncOutputLocksOutput2();
    void blackTwiceSendsOneThenZero();
    void sliderDisplays_data();
    void sliderDisplays();
    void secondOutputByModel_data();
    void secondOutputByModel();
    void formatsOfferedPerOutput();
    void referenceItemsByModelAndOption();
    void recordingModeItemsPerSwitcherMode_data();
    void recordingModeItemsPerSwitcherMode();
    void recordingModeShownAfterModeChange_data();
    void recordingModeShownAfterModeChange();
    void captureAxisFollowsOutputSize();
    void setupItems_data();
    void setupItems();
    void refreshShowsMirror();
};

// The expected column is the complete list of commands, so an empty list means that the choice
// must send nothing. Control names count outputs from 1 while commands count from 0: "Out2" goes
// out as 1, and the plain "Out" of the video output as 2.
void TstPageOutput::itemChosenSends_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("expected");

    // The permuted format list: the device code, not the item index, goes out.
    QTest::newRow("format out1 848x480") << "SmartItems_OFORMAT_Out1" << "848x480 16/9" << QStringList{"0,10OF"};
    QTest::newRow("format out2 800x600") << "SmartItems_OFORMAT_Out2" << "800x600 4/3" << QStringList{"1,11OF"};
    QTest::newRow("format out2 1280x720") << "SmartItems_OFORMAT_Out2" << "1280x720 16/9" << QStringList{"1,21OF"};
    QTest::newRow("format video out 1080p") << "SmartItems_OFORMAT_Out" << "HDTV 1080p" << QStringList{"2,7OF"};
    // Standard-definition formats are never sent from the lists of outputs 1 and 2; the
    // video output sends them like any other.
    QTest::newRow("format out1 PAL") << "SmartItems_OFORMAT_Out1" << "SDTV PAL" << QStringList{};
    // The item is in the list and is found by its label, though its code, 3 as the video output's
    // row shows, is below the 4 at which formatsOfferedPerOutput starts for outputs 1 and 2.
    // Choosing it has to be refused, not just hidden.
    QTest::newRow("format out1 576p") << "SmartItems_OFORMAT_Out1" << "EDTV 576p" << QStringList{};
    QTest::newRow("format out2 NTSC") << "SmartItems_OFORMAT_Out2" << "SDTV NTSC" << QStringList{};
    QTest::newRow("format video PAL") << "SmartItems_OFORMAT_Out" << "SDTV PAL" << QStringList{"2,0OF"};
    QTest::newRow("format video NTSC") << "SmartItems_OFORMAT_Out" << "SDTV NTSC" << QStringList{"2,1OF"};
    QTest::newRow("format video 480p") << "SmartItems_OFORMAT_Out" << "EDTV 480p" << QStringList{"2,2OF"};
    QTest::newRow("format video 576p") << "SmartItems_OFORMAT_Out" << "EDTV 576p" << QStringList{"2,3OF"};
    QTest::newRow("rate out1 60") << "SmartItems_ORATE_Out1" << "60Hz" << QStringList{"0,8OR"};
    QTest::newRow("analog out2 YUV") << "SmartItems_OSIGTYPEANALOG_Out2" << "YUV" << QStringList{"1,3OA"};
    QTest::newRow("digital out1 lim") << "SmartItems_OSIGTYPEDIGITAL_Out1" << "RGB lim(16-235)" << QStringList{"0,1OD"};
    QTest::newRow("sync pol out1") << "SmartItems_OSYNCPOL_Out1" << "H+ V-" << QStringList{"0,2OS"};
    QTest::newRow("pattern out2 grid") << "SmartItems_OPATTERN_Out2" << "Grid" << QStringList{"1,5OP"};
    // The code sent belongs to the label, not to the output whose list was used: here output 0 is
    // told to follow source 16.
    QTest::newRow("follow out1 video out") << "SmartItems_REFREQUEST_Out1" << "Video Out" << QStringList{"0,16Xr"};
    QTest::newRow("mode out2 x2") << "SmartItems_REFMODE_Out2" << "Follow x2" << QStringList{"1,3Xm"};
    QTest::newRow("hdcp out1 auto") << "SmartItems_OSETDETECTHDCP_Out1" << "Automatic" << QStringList{"0,1Oh"};
    QTest::newRow("back colour out2 white") << "SmartItems_OBACKCOLORPREDEF_Out2" << "White" << QStringList{"1,31OC"};
    QTest::newRow("video pattern centring") << "SmartItems_OPATTERN_Out" << "Grid" << QStringList{"2,5OP"};
    QTest::newRow("overscan") << "SmartItems_OIMAGE_OVERSCAN" << "Overscan" << QStringList{"2,1OO"};
    // The connection is a single value for the whole device, so its command has no output number
    // in front.
    QTest::newRow("connection") << "SmartItems_USER_RECORDING_MODE_MI" << "Out V Tiled" << QStringList{"3Rm"};
    // A second list for the same element as the row above: it sends the same Rm code, so the two
    // controls are interchangeable for the device.
    QTest::newRow("connection twin") << "SmartItems_USER_RECORDING_MODE_ES" << "Output 2" << QStringList{"1Rm"};
}

// Picks the item by its label and raises the choice as the user would. Finding it by label keeps
// the rows valid if the order of a list changes, and the codes in the expected commands then show
// whether the label-to-code table still matches.
void TstPageOutput::itemChosenSends()
{
    QFETCH(QString, control);
    QFETCH(QString, label);
    QFETCH(QStringList, expected);
    Fixture f;
    auto *items = f.find<TSmartItems>(control);
    int item = -1;
    // Runs to the end without stopping at a match, so if two items shared a label the last one
    // would be used.
    for (int i = 0; i < items->count(); ++i)
        if (items->ItemString(i) == label)
            item = i;
    QVERIFY2(item >= 0, qPrintable(label));
    // Read before the choice, because the final check wants the shown item unchanged: no report
    // has arrived, so nothing may have moved.
    const int before = items->ItemIndex();
    items->CallEventItemIndex(item);
    QCOMPARE(f.take(), expected);
    // Sending leaves the mirror and the shown item to the device's report.
    QCOMPARE(items->ItemIndex(), before);
}

// Positions are the raw values that go out, without the scaling used for display: gamma 20 is sent
// as 20, though a gamma field shows a tenth of the raw value. A position must differ from the
// bar's starting value, because QScrollBar signals only real changes.
void TstPageOutput::sliderAndToggleSend_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("gamma out2 bar") << "ScrollBar_R_GAMMA_Out2" << 20 << QStringList{"1,20Rg"};
    QTest::newRow("hue out1 bar") << "ScrollBar_OBACKCOLORHUE_Out1" << 200 << QStringList{"0,200OG"};
    QTest::newRow("luma out2 bar") << "ScrollBar_OBACKCOLORLUMA_Out2" << 5 << QStringList{"1,5OI"};
    QTest::newRow("sharpness bar") << "ScrollBar_R_SHARPNESS" << 10 << QStringList{"2,10Rs"};
    QTest::newRow("flicker bar") << "ScrollBar_R_FLICK" << 7 << QStringList{"2,7Rf"};
    QTest::newRow("trim size v bar") << "ScrollBar_RECORDING_IMAGE_ADJUST_SIZE_V" << 1 << QStringList{"1Rh"};
}

// Follows one element through a whole exchange: the first movement is sent, the second is held
// back, and the echo of the first releases it. Without this rule a fast drag would flood the link
// with values.
void TstPageOutput::sliderAndToggleSend()
{
    QFETCH(QString, control);
    QFETCH(int, position);
    QFETCH(QStringList, expected);
    Fixture f;
    auto *bar = f.find<QScrollBar>(control);
    bar->setValue(position);
    QCOMPARE(f.take(), expected);
    // One value of the element on its way: the next movement waits for the device's echo.
    bar->setValue(position == bar->maximum() ? bar->minimum() : bar->maximum());
    // The bar did move, to one of its ends, so this empty result shows that the command was held
    // back and not that there was nothing to send.
    QCOMPARE(f.take().size(), 0);
    // "1,20Rg" is echoed as "Rg1,20".
    const QRegularExpressionMatch sent = QRegularExpression("^([0-9,]*)([A-Za-z]+)$").match(expected.first());
    // The first group may be empty and takes digits and commas, the second takes the letters.
    // "1Rh" splits into "1" and "Rh", "2,10Rs" into "2,10" and "Rs".
    QVERIFY(sent.hasMatch());
    // Swapping the two groups turns the command into its report. It has to repeat the value just
    // sent, since it stands for the device's acceptance of that value.
    f.receive(sent.captured(2) + sent.captured(1));
    // Exactly one command follows the echo, however the second movement was stored. Its value is
    // not compared here.
    QCOMPARE(f.take().size(), 1);
}

// The reverse of itemChosenSends_data: code 11 reported for output 1 has to select the same
// "800x600 4/3" item that sends "1,11OF" when chosen.
void TstPageOutput::reportSelectsItem_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");

    QTest::newRow("format out2 11") << "OF1,11" << "SmartItems_OFORMAT_Out2" << "800x600 4/3";
    QTest::newRow("format out1 10") << "OF0,10" << "SmartItems_OFORMAT_Out1" << "848x480 16/9";
    QTest::newRow("format video 3") << "OF2,3" << "SmartItems_OFORMAT_Out" << "EDTV 576p";
    QTest::newRow("rate out2") << "OR1,6" << "SmartItems_ORATE_Out2" << "50Hz";
    QTest::newRow("follow out1") << "Xr0,14" << "SmartItems_REFREQUEST_Out1" << "Output1";
    // "Custom" cannot be chosen by the user, as setupItems checks, but a report must still be able
    // to select it, since the device may hold that value.
    QTest::newRow("back colour") << "OC0,32" << "SmartItems_OBACKCOLORPREDEF_Out1" << "Custom";
    QTest::newRow("connection") << "Rm2" << "SmartItems_USER_RECORDING_MODE_MI" << "Out H Tiled";
    QTest::newRow("video rate") << "OR2,10" << "SmartItems_ORATE_Out" << "75Hz";
}

void TstPageOutput::reportSelectsItem()
{
    QFETCH(QString, report);
    QFETCH(QString, control);
    QFETCH(QString, label);
    Fixture f;
    f.receiveText(report + QStringLiteral("\r\n"));
    auto *items = f.find<TSmartItems>(control);
    // Checked first so that a list with nothing selected fails here, before its index is used to
    // fetch a label.
    QVERIFY(items->ItemIndex() >= 0);
    QCOMPARE(items->ItemString(items->ItemIndex()), label);
}

// Showing a report changes the controls, and a scroll bar signals such a change just as it does a
// movement by hand. If the page did not tell the two apart, each report would be sent back to the
// device as a command.
void TstPageOutput::reportNeverSends()
{
    Fixture f;
    f.receiveText(QStringLiteral("OF0,21\r\nOR0,6\r\nOB1,1\r\nRg0,20\r\nOm1\r\nRs2,0\r\nRm1\r\nXm0,2\r\nXt0,5000\r\n"));
    QCOMPARE(f.take(), QStringList{});
    // These three checks prove that the reports were really taken in; without them, an empty list
    // of commands would also be the result if the reports had been ignored.
    QVERIFY(f.find<QAbstractButton>("SpeedButton_OBLACK_Out2")->isChecked());
    QVERIFY(f.find<QCheckBox>("LMDCheckBox_OSYNCOUTOUT")->isChecked());
    QCOMPARE(f.find<QScrollBar>("ScrollBar_R_GAMMA_Out1")->value(), 20);
}

// The numbers are both rate codes and item positions. Other tests here give their labels: 1 is
// 23.97Hz, 6 is 50Hz, 7 is 59.94Hz, 8 is 60Hz and 10 is 75Hz. So PAL leaves 50Hz alone and 480p
// leaves 59.94Hz alone.
void TstPageOutput::rateItemsFollowFormat_data()
{
    QTest::addColumn<int>("oformat");
    QTest::addColumn<QList<int>>("enabledRates");

    QTest::newRow("PAL") << 0 << QList<int>{6};
    QTest::newRow("480p") << 2 << QList<int>{7};
    QTest::newRow("1035i") << 5 << QList<int>{7, 8};
    QTest::newRow("1080i") << 6 << QList<int>{6, 7, 8};
    QTest::newRow("1080p") << 7 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("1280x720") << 21 << QList<int>{6, 8, 9, 10};
    QTest::newRow("1400x1050") << 16 << QList<int>{6, 8, 9, 10};
    QTest::newRow("1680x1050") << 17 << QList<int>{6, 8};
    QTest::newRow("1920x1080 C") << 25 << QList<int>{6, 8};
    QTest::newRow("1366x768") << 29 << QList<int>{6, 8, 9, 10};
    // A custom format puts no limit on the rate, so the whole list, item 0 included, stays
    // enabled.
    QTest::newRow("custom") << 33 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

// The rule is the same for the three outputs, so each row is run against each of their lists.
// Items outside the expected set must be disabled, not merely left out of the check.
void TstPageOutput::rateItemsFollowFormat()
{
    QFETCH(int, oformat);
    QFETCH(QList<int>, enabledRates);
    for (int output = 0; output < 3; ++output) {
        // A new fixture per output keeps the format reported for one output from hiding a page
        // that reads the wrong output's format.
        Fixture f;
        f.receiveText(QStringLiteral("OF%1,%2\r\n").arg(output).arg(oformat));
        // Outputs 0 and 1 have lists named _Out1 and _Out2, hence the added 1; the video output's
        // list has no number.
        const QString name = output == 2 ? QStringLiteral("SmartItems_ORATE_Out")
                                         : QStringLiteral("SmartItems_ORATE_Out%1").arg(output + 1);
        auto *rate = f.find<TSmartItems>(name);
        for (int r = 0; r < RateCount; ++r)
            QVERIFY2(rate->ItemEnabled(r) == enabledRates.contains(r),
                     qPrintable(QStringLiteral("%1 item %2").arg(name).arg(r)));
    }
}

void TstPageOutput::videoOutRateLabelsFor1080p()
{
    Fixture f;
    auto *rate = f.find<TSmartItems>("SmartItems_ORATE_Out");
    // The rate comes first so that an item is already selected when the labels change. Output 1
    // then gets format 7, which must not touch this list.
    f.receiveText(QStringLiteral("OR2,7\r\nOF0,7\r\n"));
    // Output 1 in 1080p does not rename the video output's rates.
    QCOMPARE(rate->ItemString(6), QStringLiteral("50Hz"));
    f.receiveText(QStringLiteral("OF2,7\r\n"));
    QCOMPARE(rate->ItemString(6), QStringLiteral("50Hz (3G)"));
    QCOMPARE(rate->ItemString(7), QStringLiteral("59.94Hz (3G)"));
    QCOMPARE(rate->ItemString(8), QStringLiteral("60Hz (3G)"));
    // Renaming the items must keep the selection: the rate is still 7, and no new rate report has
    // come to restore it.
    QCOMPARE(rate->ItemIndex(), 7);
    // Output 1 has been in the same format since the first reports, yet its labels have no suffix:
    // the renaming belongs to the video output's list alone.
    QCOMPARE(f.find<TSmartItems>("SmartItems_ORATE_Out1")->ItemString(6), QStringLiteral("50Hz"));
    // Leaving 1080p has to take the suffix off again, once more without losing the selected rate.
    f.receiveText(QStringLiteral("OF2,4\r\n"));
    QCOMPARE(rate->ItemString(8), QStringLiteral("60Hz"));
    QCOMPARE(rate->ItemIndex(), 7);
}

// Types are item positions: 2 is H&V and 3 is YUV. An empty set means that no analog type fits the
// format, so all items must be disabled, as for NTSC, PAL and the first custom format.
void TstPageOutput::analogItemsFollowFormat_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("oformat");
    QTest::addColumn<QList<int>>("enabledTypes");

    const QString out2 = QStringLiteral("SmartItems_OSIGTYPEANALOG_Out2");
    QTest::newRow("NTSC") << 1 << out2 << 1 << QList<int>{};
    QTest::newRow("720p") << 1 << out2 << 4 << QList<int>{1, 3};
    QTest::newRow("1080sF") << 1 << out2 << 8 << QList<int>{1, 3};
    QTest::newRow("640x480") << 1 << out2 << 9 << QList<int>{0, 1, 2, 3};
    QTest::newRow("1366x768") << 1 << out2 << 29 << QList<int>{0, 1, 2, 3};
    QTest::newRow("custom 1") << 1 << out2 << 30 << QList<int>{};
    // The video output's hidden list follows its own format the same way.
    const QString video = QStringLiteral("SmartItems_OSIGTYPEANALOG_Out");
    QTest::newRow("video out PAL") << 2 << video << 0 << QList<int>{};
    QTest::newRow("video out 1080p") << 2 << video << 7 << QList<int>{1, 3};
}

void TstPageOutput::analogItemsFollowFormat()
{
    QFETCH(int, output);
    QFETCH(QString, list);
    QFETCH(int, oformat);
    QFETCH(QList<int>, enabledTypes);
    Fixture f;
    f.receiveText(QStringLiteral("OF%1,%2\r\n").arg(output).arg(oformat));
    auto *analog = f.find<TSmartItems>(list);
    for (int t = 0; t < AnalogTypeCount; ++t)
        QCOMPARE(analog->ItemEnabled(t), enabledTypes.contains(t));
}

// The frequency is reported in hundredths of a hertz. While an output follows a reference, the
// text shows the measured value rounded to whole hertz, so 5994 becomes "60Hz"; on its own clock
// it shows the label of the chosen rate instead.
void TstPageOutput::genlockTexts_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    QTest::newRow("genlocked 59.94") << "Xm0,2\r\nXt0,5994\r\n" << "EditUpDown_REFFREQ_Out1" << "60Hz";
    // Here the frequency arrives before the mode. The text must come out the same in either order,
    // so both reports have to refresh it.
    QTest::newRow("genlocked 50") << "Xt0,5000\r\nXm0,1\r\n" << "EditUpDown_REFFREQ_Out1" << "50Hz";
    QTest::newRow("genlocked nothing") << "Xm0,2\r\nXt0,0\r\n" << "EditUpDown_REFFREQ_Out1" << "Wrong Ref. Sync.";
    // 0.49 Hz rounds to 0, which counts as no usable reference, just like a reported 0.
    QTest::newRow("genlocked 0.49") << "Xm0,2\r\nXt0,49\r\n" << "EditUpDown_REFFREQ_Out1" << "Wrong Ref. Sync.";
    // A measured 59.94 Hz is known, but mode 0 means the output does not follow it, so the text
    // comes from rate 6, "50Hz".
    QTest::newRow("own clock") << "Xt0,5994\r\nXm0,0\r\nOR0,6\r\n" << "EditUpDown_REFFREQ_Out1" << "50Hz";
    QTest::newRow("own clock 1080p rate") << "OR0,1\r\n" << "EditUpDown_REFFREQ_Out1" << "23.97Hz";
    QTest::newRow("locked") << "Xl1,1\r\n" << "EditUpDown_REFLOCKSTATUS_Out2" << "Locked";
    // Locked comes first, so "Unlocked" has to be the result of a change and cannot be a text left
    // from the start. The "idle" row does the same.
    QTest::newRow("unlocked") << "Xl0,1\r\nXl0,0\r\n" << "EditUpDown_REFLOCKSTATUS_Out1" << "Unlocked";
    QTest::newRow("current follow") << "Xe1,10\r\n" << "EditUpDown_REFCURRENTREQUEST_Out2" << "Input SDI 1";
    QTest::newRow("format text") << "OF0,10\r\n" << "EditUpDown_REFFORMAT_Out1" << "848x480 16/9";
    QTest::newRow("hdcp") << "On1,1\r\n" << "EditUpDown_OISHDCP_Out2" << "HDCP";
    QTest::newRow("idle") << "On0,1\r\nOn0,0\r\n" << "EditUpDown_OISHDCP_Out1" << "Idle";
}

void TstPageOutput::genlockTexts()
{
    QFETCH(QString, reports);
    QFETCH(QString, control);
    QFETCH(QString, text);
    Fixture f;
    f.receiveText(reports);
    QCOMPARE(f.find<TEditUpDown>(control)->Caption_AffichageUpDownFalse(), text);
}

// A genlocked output takes its rate from the reference, so its own rate list is disabled for any
// follow mode used here other than 0. Each output obeys its own mode: setting output 1 leaves
// output 2's list usable.
void TstPageOutput::rateListDisabledWhileGenlocked()
{
    Fixture f;
    auto *rate1 = f.find<TSmartItems>("SmartItems_ORATE_Out1");
    auto *rate2 = f.find<TSmartItems>("SmartItems_ORATE_Out2");
    f.receiveText(QStringLiteral("Xm0,2\r\n"));
    QVERIFY(!rate1->isEnabled());
    QVERIFY(!f.find<QLabel>("Label_Output_Rate_Out1")->isEnabled());
    QVERIFY(rate2->isEnabled());
    // Both modes change in one batch, so the two lists must swap states; a rule that looked at
    // only one output's mode would fail here.
    f.receiveText(QStringLiteral("Xm0,0\r\nXm1,3\r\n"));
    QVERIFY(rate1->isEnabled());
    QVERIFY(!rate2->isEnabled());
}

// The polarity list matters only for type 2, H&V, where the sync signals are separate; the types
// on either side of it must hide the list.
void TstPageOutput::syncPolarityFollowsAnalogType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shown");
    QTest::newRow("RGBs") << 0 << false;
    QTest::newRow("H&V") << 2 << true;
    QTest::newRow("YUV") << 3 << false;
}

void TstPageOutput::syncPolarityFollowsAnalogType()
{
    QFETCH(int, type);
    QFETCH(bool, shown);
    Fixture f;
    f.output->GestionAffichageFctDEV(74);
    f.receiveText(QStringLiteral("OA0,%1\r\nOA1,%1\r\n").arg(type));
    // isVisibleTo() tells whether the control would show if the page did, so the test works
    // without opening a window.
    QCOMPARE(f.find<TSmartItems>("SmartItems_OSYNCPOL_Out1")->isVisibleTo(f.output.get()), shown);
    QCOMPARE(f.find<TSmartItems>("SmartItems_OSYNCPOL_Out2")->isVisibleTo(f.output.get()), shown);
}

// With the sync output on, output 2's format, rate, follow and mode controls are locked together
// with their labels, and output 1 stays free. The second half checks that the box itself only
// sends.
void TstPageOutput::syncOutputLocksOutput2()
{
    Fixture f;
    const QStringList locked{"SmartItems_OFORMAT_Out2", "SmartItems_ORATE_Out2", "SmartItems_REFREQUEST_Out2",
                             "SmartItems_REFMODE_Out2", "Label_Output_Format_Out2", "Label_Output_Rate_Out2",
                             "Label_Follow_Out2", "Label_Mode_Out2"};
    f.receiveText(QStringLiteral("Om1\r\n"));
    for (const QString &name : locked)
        QVERIFY2(!f.find(name)->isEnabled(), qPrintable(name));
    QVERIFY(f.find("SmartItems_OFORMAT_Out1")->isEnabled());
    // The genlock rule has the last word on output 2's rate.
    f.receiveText(QStringLiteral("Xm1,0\r\n"));
    // Om is still 1 at this point, so the rate list is enabled only because the report of mode 0
    // came later. The order of the two reports decides the state of this one list.
    QVERIFY(f.find("SmartItems_ORATE_Out2")->isEnabled());
    f.receiveText(QStringLiteral("Om0\r\n"));
    for (const QString &name : locked)
        QVERIFY2(f.find(name)->isEnabled(), qPrintable(name));

    auto *box = f.find<QCheckBox>("LMDCheckBox_OSYNCOUTOUT");
    box->click();
    QCOMPARE(f.take(), QStringList{"1Om"});
    // A QCheckBox ticks itself when clicked, so the page has to undo that: the box stays clear
    // until the device reports the new state.
    QVERIFY(!box->isChecked());
}

// The button sends the opposite of the state last reported, not of its own last click. That is why
// the report has to come between the two clicks for the second one to send 0.
void TstPageOutput::blackTwiceSendsOneThenZero()
{
    Fixture f;
    auto *black = f.find<QAbstractButton>("SpeedButton_OBLACK_Out2");
    black->click();
    QCOMPARE(f.take(), QStringList{"1,1OB"});
    QVERIFY(!black->isChecked());
    f.receiveText(QStringLiteral("OB1,1\r\n"));
    QVERIFY(black->isChecked());
    // The report named output 1 only, so the black buttons of the other two outputs must stay up.
    QVERIFY(!f.find<QAbstractButton>("SpeedButton_OBLACK_Out1")->isChecked());
    QVERIFY(!f.find<QAbstractButton>("SpeedButton_OBLACK_Out")->isChecked());
    black->click();
    QCOMPARE(f.take(), QStringList{"1,0OB"});
}

// Raw values and what the field makes of them: gamma is divided by 10, so 23 shows as 2.3;
// sharpness and trim have 128 taken off, so 0 shows as -128 and 255 as 127; flicker and hue are
// shown as they are.
void TstPageOutput::sliderDisplays_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("shown");

    QTest::newRow("gamma 10") << "Rg0,10" << "EditUpDown_R_GAMMA_Out1" << 1.0;
    QTest::newRow("gamma 40") << "Rg1,40" << "EditUpDown_R_GAMMA_Out2" << 4.0;
    QTest::newRow("gamma 5") << "Rg2,5" << "EditUpDown_R_GAMMA_Out" << 0.5;
    QTest::newRow("gamma 23") << "Rg0,23" << "EditUpDown_R_GAMMA_Out1" << 2.3;
    QTest::newRow("sharpness 128") << "Rs2,128" << "EditUpDown_R_SHARPNESS" << 0.0;
    QTest::newRow("sharpness 0") << "Rs2,0" << "EditUpDown_R_SHARPNESS" << -128.0;
    QTest::newRow("trim 255") << "Rl255" << "EditUpDown_RECORDING_IMAGE_ADJUST_POS_H" << 127.0;
    QTest::newRow("flicker 7") << "Rf2,7" << "EditUpDown_R_FLICK" << 7.0;
    QTest::newRow("hue 240") << "OG1,240" << "EditUpDown_OBACKCOLORHUE_Out2" << 240.0;
}

void TstPageOutput::sliderDisplays()
{
    QFETCH(QString, report);
    QFETCH(QString, field);
    QFETCH(double, shown);
    Fixture f;
    f.receiveText(report + QStringLiteral("\r\n"));
    // The float format blanks a last zero; the number is what matters here.
    bool ok = false;
    const double read = f.find<TEditUpDown>(field)->StrValue().trimmed().toDouble(&ok);
    QVERIFY(ok);
    QCOMPARE(read, shown);
}

// A row value of -1 leaves the model table as built; 0 or 1 replaces the entry that decides on the
// second output.
void TstPageOutput::secondOutputByModel_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("secondOutputRow");
    QTest::addColumn<bool>("shown");
    QTest::newRow("74 as built") << 74 << -1 << true;
    QTest::newRow("75 as built") << 75 << -1 << true;
    QTest::newRow("74 without output 2") << 74 << 0 << false;
    QTest::newRow("75 with output 2") << 75 << 1 << true;
}

void TstPageOutput::secondOutputByModel()
{
    QFETCH(int, dev);
    QFETCH(int, secondOutputRow);
    QFETCH(bool, shown);
    Fixture f;
    // Only row 23 is replaced and other rows still come from ModelCapability(), so any difference
    // seen is due to the second output. The replacement has to be in place before
    // GestionAffichageFctDEV applies the model.
    if (secondOutputRow >= 0)
        f.output->Capability = [secondOutputRow](int row, int code) {
            return row == 23 ? quint16(secondOutputRow) : ModelCapability()(row, code);
        };
    // Output 2 in H&V: its polarity list would show if the model allowed output 2.
    f.receiveText(QStringLiteral("OA1,2\r\n"));
    f.output->GestionAffichageFctDEV(dev);
    for (const char *name : {"Label_Output_Out2", "LMDCheckBox_OSYNCOUTOUT", "SpeedButton_OBLACK_Out2",
                             "SmartItems_OFORMAT_Out2", "SmartItems_ORATE_Out2", "SmartItems_REFREQUEST_Out2",
                             "ScrollBar_R_GAMMA_Out2", "SmartItems_OSETDETECTHDCP_Out2",
                             "SmartItems_OBACKCOLORPREDEF_Out2", "SmartItems_OSYNCPOL_Out2"})
        QVERIFY2(f.find(QLatin1String(name))->isVisibleTo(f.output.get()) == shown, name);
    QVERIFY(f.find("SmartItems_OFORMAT_Out1")->isVisibleTo(f.output.get()));
    // A refused model never has a second output, whatever a table says.
    QVERIFY(!SecondOutputShown(80));
}

// The limits apply to the format code, not the item position, because the list is permuted. Codes
// 4 to 8 are offered on all three lists, codes below 4 only on the video output, and codes 9 to 29
// only on outputs 1 and 2.
void TstPageOutput::formatsOfferedPerOutput()
{
    Fixture f;
    f.output->GestionAffichageFctDEV(74);
    f.videoOut->GestionAffichageFctDEV(74);
    auto *out1 = f.find<TSmartItems>("SmartItems_OFORMAT_Out1");
    auto *out2 = f.find<TSmartItems>("SmartItems_OFORMAT_Out2");
    auto *video = f.find<TSmartItems>("SmartItems_OFORMAT_Out");
    for (int i = 0; i < Labels::Tab_OFORMAT.Count(); ++i) {
        const int v = Labels::Tab_OFORMAT.values[i];
        QCOMPARE(out1->ItemVisible(i), v >= 4 && v <= 29);
        QCOMPARE(out2->ItemVisible(i), v >= 4 && v <= 29);
        QCOMPARE(video->ItemVisible(i), v <= 8);
    }
}

// What can be followed depends on both the model and the reported option. Model 75 hides "Video
// Out" even with yo4, while model 74 shows it with yo4 and hides it with yo0.
void TstPageOutput::referenceItemsByModelAndOption()
{
    Fixture f;
    auto *follow = f.find<TSmartItems>("SmartItems_REFREQUEST_Out2");
    const int input8 = Labels::ItemOfLabel(Labels::Tab_REFREQUEST, QStringLiteral("Input 8 Analog"));
    const int sdi3 = Labels::ItemOfLabel(Labels::Tab_REFREQUEST, QStringLiteral("Input SDI 3"));
    const int videoOut = Labels::ItemOfLabel(Labels::Tab_REFREQUEST, QStringLiteral("Video Out"));
    f.receiveText(QStringLiteral("yo4\r\n"));
    f.output->GestionAffichageFctDEV(75);
    QVERIFY(!follow->ItemVisible(input8));
    QVERIFY(!follow->ItemVisible(sdi3));
    QVERIFY(!follow->ItemVisible(videoOut));
    QVERIFY(follow->ItemVisible(Labels::ItemOfLabel(Labels::Tab_REFREQUEST, QStringLiteral("Output2"))));
    f.output->GestionAffichageFctDEV(74);
    QVERIFY(follow->ItemVisible(input8));
    QVERIFY(follow->ItemVisible(videoOut));
    f.receiveText(QStringLiteral("yo0\r\n"));
    // The model is applied again after the option report, and only then are the items checked, as
    // after the first option report.
    f.output->GestionAffichageFctDEV(74);
    QVERIFY(!follow->ItemVisible(videoOut));
}

// The four items are "Output 1", "Output 2", "Out H Tiled" and "Out V Tiled", in that order.
// Matrix offers them all, four-window only the first, soft-edge only the tiled pair and the mixer
// none.
void TstPageOutput::recordingModeItemsPerSwitcherMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<bool>>("visible");
    QTest::newRow("mixer") << 0 << QList<bool>{false, false, false, false};
    QTest::newRow("matrix") << 1 << QList<bool>{true, true, true, true};
    QTest::newRow("four-window") << 2 << QList<bool>{true, false, false, false};
    QTest::newRow("soft-edge") << 3 << QList<bool>{false, false, true, true};
}

void TstPageOutput::recordingModeItemsPerSwitcherMode()
{
    QFETCH(int, mode);
    QFETCH(QList<bool>, visible);
    Fixture f;
    f.videoOut->GestionSmartItemsRECORDING_MODEChange(mode);
    auto *items = f.find<TSmartItems>("SmartItems_USER_RECORDING_MODE_MI");
    for (int i = 0; i < 4; ++i)
        QCOMPARE(items->ItemVisible(i), visible[i]);
    // A mode that offers no connection leaves a list that cannot open.
    QCOMPARE(items->isEnabled(), visible.contains(true));
}

void TstPageOutput::recordingModeShownAfterModeChange_data()
{
    QTest::addColumn<int>("modeBefore");
    QTest::addColumn<int>("connection");
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<QString>("shown");
    // The connection reported while its item was hidden shows once a mode offers it.
    QTest::newRow("four-window to matrix") << 2 << 2 << 1 << "Out H Tiled";
    QTest::newRow("mixer to soft-edge") << 0 << 3 << 3 << "Out V Tiled";
    QTest::newRow("matrix to four-window") << 1 << 0 << 2 << "Output 1";
}

// The report arrives under the first mode, and the second mode is set without a new report, so the
// list has to recover the connection from what the device said earlier.
void TstPageOutput::recordingModeShownAfterModeChange()
{
    QFETCH(int, modeBefore);
    QFETCH(int, connection);
    QFETCH(int, modeAfter);
    QFETCH(QString, shown);
    Fixture f;
    auto *items = f.find<TSmartItems>("SmartItems_USER_RECORDING_MODE_MI");
    f.videoOut->GestionSmartItemsRECORDING_MODEChange(modeBefore);
    f.receiveText(QStringLiteral("Rm%1\r\n").arg(connection));
    f.videoOut->GestionSmartItemsRECORDING_MODEChange(modeAfter);
    QCOMPARE(items->ItemIndex(), Labels::ItemOfValue(Labels::Tab_RECORDING_MODE, connection));
    QCOMPARE(items->ItemString(items->ItemIndex()), shown);
    // Changing the items on offer must not choose a connection on the user's behalf.
    QVERIFY(f.take().isEmpty());
}

// With a size of 1024 and an origin of 32768 the position bar runs from 32768 to 32768 + 1024 =
// 33792, while the size bar and the field end at 1024.
void TstPageOutput::captureAxisFollowsOutputSize()
{
    const TCaptureAxis a = CaptureAxis(1024, 32768, 0);
    QCOMPARE(a.positionBarMin, 32768);
    QCOMPARE(a.positionBarMax, 33792);
    QCOMPARE(a.sizeBarMax, 1024);
    QCOMPARE(a.fieldMax, 1024);

    Fixture f;
    QList<int> seen;
    f.output->OutputSizeChanged = [&seen](int o, int w, int h) { seen << o << w << h; };
    f.receiveText(QStringLiteral("OH0,1024\r\n"));
    // Only the first call's output and width are compared: the height was not reported, so its
    // value is left open.
    QCOMPARE(seen.mid(0, 2), (QList<int>{0, 1024}));
}

// The state right after construction, before any model is applied or report received. Hidden and
// disabled are separate: a hidden item may still count as enabled, and "Custom" is visible but
// disabled.
void TstPageOutput::setupItems_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("follow asynch hidden") << "SmartItems_REFMODE_Out2" << "Follow Asynch" << false << true;
    QTest::newRow("follow x3 shown") << "SmartItems_REFMODE_Out1" << "Follow x3" << true << true;
    QTest::newRow("custom colour greyed") << "SmartItems_OBACKCOLORPREDEF_Out1" << "Custom" << true << false;
    QTest::newRow("video burst hidden") << "SmartItems_OPATTERN_Out" << "Vertical Burst" << false << true;
    QTest::newRow("video centring hidden") << "SmartItems_OPATTERN_Out" << "Centering" << false << true;
    QTest::newRow("output centring shown") << "SmartItems_OPATTERN_Out1" << "Centering" << true << true;
    QTest::newRow("video custom format hidden") << "SmartItems_OFORMAT_Out" << "Computer Custom1" << false << true;
    // This holds only until a model is applied; after GestionAffichageFctDEV,
    // formatsOfferedPerOutput expects codes above 29 to be hidden in this list.
    QTest::newRow("output custom format shown") << "SmartItems_OFORMAT_Out2" << "Computer Custom8" << true << true;
}

void TstPageOutput::setupItems()
{
    QFETCH(QString, control);
    QFETCH(QString, label);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    Fixture f;
    auto *items = f.find<TSmartItems>(control);
    int item = -1;
    for (int i = 0; i < items->count(); ++i)
        if (items->ItemString(i) == label)
            item = i;
    QVERIFY(item >= 0);
    QCOMPARE(items->ItemVisible(item), visible);
    QCOMPARE(items->ItemEnabled(item), enabled);
}

// Writes the values straight into the driver's variables instead of sending reports, then checks
// that RefreshAll() rebuilds the pages from them without sending anything.
void TstPageOutput::refreshShowsMirror()
{
    Fixture f;
    // Values already in the mirror (e.g. replayed while the pages were not listening).
    f.driver.GetVarData(Var::OFORMAT).SetValue(TVarArrayGetIndex{0}, 11);
    f.driver.GetVarData(Var::REFMODE).SetValue(TVarArrayGetIndex{0}, 2);
    f.driver.GetVarData(Var::REFFREQ).SetValue(TVarArrayGetIndex{0}, 2500);
    f.driver.GetVarData(Var::RECORDING_MODE).SetValue(TVarArrayGetIndex{}, 3);
    f.output->RefreshAll();
    f.videoOut->RefreshAll();
    QCOMPARE(f.take(), QStringList{});
    auto *format = f.find<TSmartItems>("SmartItems_OFORMAT_Out1");
    QCOMPARE(format->ItemString(format->ItemIndex()), QStringLiteral("800x600 4/3"));
    QCOMPARE(f.find<TEditUpDown>("EditUpDown_REFFREQ_Out1")->Caption_AffichageUpDownFalse(), QStringLiteral("25Hz"));
    // Follows from the mode 2 stored above: a refresh has to apply the genlock rule as well as the
    // plain values, which is also why 2500 shows as "25Hz".
    QVERIFY(!f.find("SmartItems_ORATE_Out1")->isEnabled());
    QCOMPARE(f.find<TSmartItems>("SmartItems_USER_RECORDING_MODE_MI")->ItemIndex(), 3);
}

QTEST_MAIN(TstPageOutput)
#include "tst_page_output.moc"
