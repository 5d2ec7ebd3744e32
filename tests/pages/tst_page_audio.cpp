/*
 * Plays the device to an audio page: a test feeds report text in with receive, works a control,
 * and reads with take what the page sent since the last take. Reports start with the two letters
 * of the variable, as in "AV1,128", while sent values end with them, as in "1,128AV". A choice is
 * only a request, so several tests check that the control stays as it was until a report answers
 * it. Taking empties the record, which makes the order of receive, action and take part of each
 * check. Tests that depend on the model replace Capability first and then call
 * GestionAffichageFctDEV.
 */
#include "Page_Audio.h"
#include "Page_AudioLogic.h"

#include "AudioBalance.h"
#include "AudioLevel.h"
#include "ComDriverOrvia.h"
#include "DeviceSession.h"
#include "DoubleItems.h"
#include "EditUpDown.h"
#include "LabelLists.h"
#include "OrviaVariables.h"
#include "SmartItems.h"
#include "common/PageFixture.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace AudioLogic;

namespace {

using Fixture = PageFixture<TPage_Audio>;

// Label, bar and field of the delay for both outputs, in one list because automatic delay must
// enable or disable them together.
const QStringList delayRows{"Label_AUDIO_DELAY_Output1", "ScrollBar_AUDIO_DELAY_Output1",
                            "EditUpDown_AUDIO_DELAY_Output1", "Label_AUDIO_DELAY_Output2",
                            "ScrollBar_AUDIO_DELAY_Output2", "EditUpDown_AUDIO_DELAY_Output2"};

} // namespace

// The class has no members, so nothing passes from one test to the next; tests of the page build
// their Fixture inside the function, which gives each data row a fresh page.
class TstPageAudio : public QObject
{
    Q_OBJECT
private slots:
    void reportShowsControlAndText_data();
    void reportShowsControlAndText();
    void controlSendsOnlyNewPositions_data();
    void controlSendsOnlyNewPositions();
    void fieldSends();
    void typedStep_data();
    void typedStep();
    void typedTextSendsTheStepItReads_data();
    void typedTextSendsTheStepItReads();
    void delayFieldAfterDrag_data();
    void delayFieldAfterDrag();
    void modeChoiceWaitsForReport_data();
    void modeChoiceWaitsForReport();
    void sdiChannelChoiceSends_data();
    void sdiChannelChoiceSends();
    void sdiChannelReportTicks();
    void togglesSendTheOtherState_data();
    void togglesSendTheOtherState();
    void autoDelayDisablesBothDelayRows_data();
    void autoDelayDisablesBothDelayRows();
    void delayReportSparesTheDraggedBar();
    void lockPictures_data();
    void lockPictures();
    void rowsByModel();
    void secondOutputByModel_data();
    void secondOutputByModel();
    void outputLabels();
};

// Levels read in dB with step 0 as Mute. A balance reads its share of the centre 45, truncated:
// step 30 gives 30/45, so "R 66%", and step 60 gives (90-60)/45, so "L 66%". The aux balance has
// its sides the other way round. Where a row carries two reports, the first sets a different
// value, so the expected one has to come from the second.
void TstPageAudio::reportShowsControlAndText_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");

    QTest::newRow("master 0") << "AV0,0" << "Audio_Master_Volume_Main" << 0 << "Mute";
    QTest::newRow("master 1") << "AV0,1" << "Audio_Master_Volume_Main" << 1 << "-48dB";
    QTest::newRow("master 128") << "AV1,128" << "Audio_Master_Volume_Prelist" << 128 << "-5dB";
    QTest::newRow("master 255") << "AV1,0\r\nAV1,255" << "Audio_Master_Volume_Prelist" << 255 << "0dB";
    QTest::newRow("input 1 at 1") << "AL0,1" << "Audio_Level_Input_1" << 1 << "-39dB";
    QTest::newRow("input 4 at 45") << "AL3,0\r\nAL3,45" << "Audio_Level_Input_4" << 45 << "0dB";
    QTest::newRow("input 4 at 90") << "AL3,90" << "Audio_Level_Input_4" << 90 << "7dB";
    QTest::newRow("input 14 at 255") << "AL13,255" << "Audio_Level_Input_14" << 255 << "18dB";
    QTest::newRow("input 12 muted") << "AL11,0" << "Audio_Level_Input_12" << 0 << "Mute";
    QTest::newRow("aux level 32") << "Al32" << "Audio_Level_Input_Aux" << 32 << "0dB";
    QTest::newRow("balance 30") << "Ab0,30" << "Audio_Balance_Input_1" << 30 << "R 66%";
    QTest::newRow("balance 45") << "Ab0,0\r\nAb0,45" << "Audio_Balance_Input_1" << 45 << "100%";
    QTest::newRow("balance 60") << "Ab0,60" << "Audio_Balance_Input_1" << 60 << "L 66%";
    // Exactly 80 %: a floating-point share falls just under it.
    QTest::newRow("balance 36") << "Ab9,36" << "Audio_Balance_Input_10" << 36 << "R 80%";
    QTest::newRow("balance 90") << "Ab13,90" << "Audio_Balance_Input_14" << 90 << "L 0%";
    QTest::newRow("aux balance 30") << "AB30" << "Audio_Balance_Input_Aux" << 30 << "L 66%";
    QTest::newRow("aux balance 60") << "AB60" << "Audio_Balance_Input_Aux" << 60 << "R 66%";
}

void TstPageAudio::reportShowsControlAndText()
{
    QFETCH(QString, report);
    QFETCH(QString, control);
    QFETCH(int, position);
    QFETCH(QString, text);
    Fixture f;
    f.receive(report);
    // Levels and balances differ in the prefix of their object names but share AudioControlBase,
    // so one test body reads the position of both.
    const QString kind = control.contains(QLatin1String("Balance")) ? "AudioBalance_" : "AudioLevel_";
    QCOMPARE(f.find<AudioControlBase>(kind + control)->Position(), position);
    auto *field = f.find<TEditUpDown>("EditUpDown_" + control);
    QCOMPARE(field->Position(), position);
    // The text replaces the linear display while the field keeps its buttons.
    QCOMPARE(field->StrValue(), text);
    QVERIFY(field->AffichageUpDown());
    // Showing a report must not send it back, or page and device would answer each other.
    QCOMPARE(f.take(), QStringList{});
}

// A press at x 20 lands on the lower end of a control and one at 217 on the upper end, whatever
// its range: 255 for a level, 90 for a balance.
void TstPageAudio::controlSendsOnlyNewPositions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("expected");

    QTest::newRow("master prelist max") << "AudioLevel_Audio_Master_Volume_Prelist" << 217 << "1,255AV";
    QTest::newRow("input 3 min") << "AudioLevel_Audio_Level_Input_3" << 20 << "2,0AL";
    QTest::newRow("aux level max") << "AudioLevel_Audio_Level_Input_Aux" << 217 << "255Al";
    QTest::newRow("balance 12 max") << "AudioBalance_Audio_Balance_Input_12" << 217 << "11,90Ab";
    QTest::newRow("aux balance min") << "AudioBalance_Audio_Balance_Input_Aux" << 20 << "0AB";
}

void TstPageAudio::controlSendsOnlyNewPositions()
{
    QFETCH(QString, control);
    QFETCH(int, x);
    QFETCH(QString, expected);
    Fixture f;
    auto *c = f.find<AudioControlBase>(control);
    // The device holds another value than the operator's position (a position the device
    // already holds is not worth sending).
    const QString report = expected.contains(QLatin1Char(','))
                               ? QString(expected.right(2) + expected.section(QLatin1Char(','), 0, 0) + QStringLiteral(",7"))
                               : QString(expected.right(2) + QStringLiteral("7"));
    // The report is built from the expected message: "1,255AV" gives "AV1,7" and "255Al" gives
    // "Al7". As 7 is neither end of a range, a press at either end is a new position.
    f.receive(report);
    const int before = c->Position();
    QTest::mousePress(c, Qt::LeftButton, {}, QPoint(x, 40));
    QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(x, 40));
    QCOMPARE(f.take(), QStringList{expected});
    // The press went out, yet the control still stands at the reported 7; only another report may
    // move it.
    QCOMPARE(c->Position(), before);
    // The same position again says nothing new to the device.
    QTest::mousePress(c, Qt::LeftButton, {}, QPoint(x, 40));
    QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(x, 40));
    QCOMPARE(f.take(), QStringList{});
    // Once the device holds another value, the operator's position is new again.
    f.receive(report);
    // The press alone must send, before any release.
    QTest::mousePress(c, Qt::LeftButton, {}, QPoint(x, 40));
    QCOMPARE(f.take(), QStringList{expected});
}

// The size of a button step is left open: exactly one message must go out, for index 4 of AL, with
// a value other than the reported 45.
void TstPageAudio::fieldSends()
{
    Fixture f;
    f.receive("AL4,45");
    f.find<TEditUpDown>("EditUpDown_Audio_Level_Input_5")->UpDownClick(btNext);
    const QStringList sent = f.take();
    QCOMPARE(sent.size(), 1);
    QVERIFY2(sent[0].startsWith(QLatin1String("4,")) && sent[0].endsWith(QLatin1String("AL")), qPrintable(sent[0]));
    QVERIFY(sent[0] != QLatin1String("4,45AL"));
}

void TstPageAudio::typedStep_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("step"); // -1: nothing readable
    QTest::addColumn<QString>("reads");

    // Each is the step whose text reads the typed number, nearest to it.
    QTest::newRow("master 0") << int(asMasterVolume) << "0" << 128 << 255 << "0dB";
    QTest::newRow("master 0dB, suffix typed") << int(asMasterVolume) << "0dB" << 128 << 255 << "0dB";
    // Several steps can share one text: 128 reads -5dB as well, as the report rows above show, but
    // 143 is the step expected here.
    QTest::newRow("master -5: 142 and 143 read it, 143 nearer")
        << int(asMasterVolume) << "-5" << 255 << 143 << "-5dB";
    QTest::newRow("master -48") << int(asMasterVolume) << "-48" << 255 << 1 << "-48dB";
    // The lowest level is step 1, not 0: step 0 reads Mute, which a number must not reach, however
    // low it is.
    QTest::newRow("master below the scale: its lowest level") << int(asMasterVolume) << "-60" << 255 << 1 << "-48dB";
    QTest::newRow("master above the scale") << int(asMasterVolume) << "+5" << 0 << 255 << "0dB";
    QTest::newRow("master mute") << int(asMasterVolume) << "Mute" << 255 << 0 << "Mute";
    QTest::newRow("master unreadable") << int(asMasterVolume) << "abc" << 255 << -1 << "";
    QTest::newRow("input 0") << int(asInputLevel) << "0" << 128 << 45 << "0dB";
    // Step 90 reads 7dB too, so 89 is the lowest step with that text.
    QTest::newRow("input 7: 88 would read 6") << int(asInputLevel) << "7" << 45 << 89 << "7dB";
    QTest::newRow("input 18") << int(asInputLevel) << "18dB" << 45 << 255 << "18dB";
    // A comma is accepted as the decimal sign. The text of a step drops the fraction, so -3,5 is
    // looked up as -3 and gives step 32.
    QTest::newRow("input -3,5 truncates like its text") << int(asInputLevel) << "-3,5" << 45 << 32 << "-3dB";
    QTest::newRow("aux 0") << int(asAuxLevel) << "0" << 45 << 32 << "0dB";
    QTest::newRow("balance R 66") << int(asBalance) << "R 66%" << 45 << 30 << "R 66%";
    QTest::newRow("balance L 66") << int(asBalance) << "L 66" << 45 << 60 << "L 66%";
    // The current step 70 lies above the centre 45, on the L side, so 66 without a letter means L
    // 66 and gives step 60, not 30.
    QTest::newRow("balance without a side keeps the current one") << int(asBalance) << "66" << 70 << 60 << "L 66%";
    QTest::newRow("balance 100 is the centre") << int(asBalance) << "100%" << 10 << 45 << "100%";
    // The same text as in the L row above gives 30 instead of 60, because the aux balance writes L
    // below the centre.
    QTest::newRow("aux balance sides swapped") << int(asAuxBalance) << "L 66" << 45 << 30 << "L 66%";
}

void TstPageAudio::typedStep()
{
    QFETCH(int, scale);
    QFETCH(QString, typed);
    QFETCH(int, current);
    QFETCH(int, step);
    const bool balance = scale == asBalance || scale == asAuxBalance;
    // Levels are searched from 0 to 255 and balances from 0 to 90, with 45 as the centre. The
    // result is empty when the text can't be read; it is compared as -1, because 0 is a real step
    // that reads Mute.
    const std::optional<int> got = StepOfTypedText(TAudioScale(scale), typed, current, 0, balance ? 90 : 255, 45);
    QCOMPARE(got.value_or(-1), step);
    if (got) {
        // Read on the table that writes the text: the step shows what was typed.
        const QString text = scale == asMasterVolume ? MasterVolumeText(*got)
            : scale == asInputLevel                  ? InputLevelText(*got)
            : scale == asAuxLevel                    ? AuxLevelText(*got)
            : scale == asBalance                     ? BalanceText(*got, 45)
                                                     : AuxBalanceText(*got, 45);
        // QTEST compares with the "reads" column of the row. The empty result skips this, so the
        // unreadable row leaves that column blank.
        QTEST(text, "reads");
    }
}

// The typed number is a level or a share, not a step: "0" in the master field sends step 255,
// which reads 0dB, whereas step 0 would mute.
void TstPageAudio::typedTextSendsTheStepItReads_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("master 0 reads 0dB") << "AV0,128" << "Audio_Master_Volume_Main" << "0" << QStringList{"0,255AV"};
    QTest::newRow("input 0") << "AL3,90" << "Audio_Level_Input_4" << "0" << QStringList{"3,45AL"};
    QTest::newRow("balance R 66") << "Ab0,45" << "Audio_Balance_Input_1" << "R 66" << QStringList{"0,30Ab"};
    QTest::newRow("nothing readable: the page's text again") << "AV0,128" << "Audio_Master_Volume_Main" << "x"
                                                              << QStringList{};
}

void TstPageAudio::typedTextSendsTheStepItReads()
{
    QFETCH(QString, report);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);
    Fixture f;
    f.receive(report);
    auto *edit = f.find<TEditUpDown>("EditUpDown_" + field);
    // Kept before typing, because an unreadable entry must bring back exactly this text.
    const QString shown = edit->StrValue();
    // With the old text selected, the first key replaces it; otherwise the typed characters would
    // be added to "-5dB" or the like.
    edit->edit()->selectAll();
    QTest::keyClicks(edit->edit(), typed);
    QTest::keyClick(edit->edit(), Qt::Key_Return);
    QCOMPARE(f.take(), sent);
    if (sent.isEmpty())
        QCOMPARE(edit->StrValue(), shown);
}

// While the bar is held, one value is under way at a time. In the second row 12 goes out, 13
// waits, and the report of 12 lets 13 go. Letting go then shows 12, the last value the device has
// confirmed, and the third row shows 13 once its echo arrives.
void TstPageAudio::delayFieldAfterDrag_data()
{
    QTest::addColumn<QStringList>("steps"); // "m<v>": the held bar moved; "r<v>": the device reports; "up"
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<int>("shown"); // bar and field at the end

    QTest::newRow("every echo in while held") << QStringList{"m12", "r12", "m24", "r24", "up"}
                                              << QStringList{"0,12AD", "0,24AD"} << 24;
    QTest::newRow("let go before the last echo: the last report, then the echo")
        << QStringList{"m12", "m13", "r12", "up"} << QStringList{"0,12AD", "0,13AD"} << 12;
    QTest::newRow("... and the echo after it") << QStringList{"m12", "m13", "r12", "up", "r13"}
                                               << QStringList{"0,12AD", "0,13AD"} << 13;
}

void TstPageAudio::delayFieldAfterDrag()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, sent);
    QFETCH(int, shown);
    Fixture f;
    // Manual delay and a reported 0 give a known start, so that the first move to 12 is a change.
    f.receive("Ae0\r\nAD0,0");
    auto *bar = f.find<QScrollBar>("ScrollBar_AUDIO_DELAY_Output1");
    auto *field = f.find<TEditUpDown>("EditUpDown_AUDIO_DELAY_Output1");
    bar->setSliderDown(true);
    QStringList out;
    for (const QString &step : steps) {
        if (step == QLatin1String("up"))
            bar->setSliderDown(false);
        else if (step.startsWith(QLatin1Char('m')))
            bar->setValue(step.mid(1).toInt());
        else
            f.receive("AD0," + step.mid(1));
        // Taken after every step and joined, so values sent on a move, on a report or on letting
        // go are all caught, in order.
        out << f.take();
    }
    QCOMPARE(out, sent);
    QCOMPARE(bar->value(), shown);
    QCOMPARE(field->Position(), shown);
    QCOMPARE(field->StrValue(), QString::number(shown) + "ms");
}

void TstPageAudio::modeChoiceWaitsForReport_data()
{
    QTest::addColumn<bool>("mouse");
    QTest::newRow("mouse") << true;
    QTest::newRow("keyboard") << false;
}

// Choosing Mono must send the request but leave Stereo checked until the device reports the new
// mode. Mouse and keyboard are both tried, because a radio button would normally check itself on
// either.
void TstPageAudio::modeChoiceWaitsForReport()
{
    QFETCH(bool, mouse);
    Fixture f;
    f.receive("Am1,0\r\nAm1,1");
    auto *group = f.find<QGroupBox>("RadioGroup_Audio_Mode_Prelist");
    // Reads the text of the checked button, or an empty string when none is checked, so a group
    // that lost its choice fails the comparison too.
    const auto checked = [group] {
        for (auto *radio : group->findChildren<QRadioButton *>())
            if (radio->isChecked())
                return radio->text();
        return QString();
    };
    // The trailing space belongs to the button's label, and the comparison is exact.
    QCOMPARE(checked(), QStringLiteral("Stereo "));
    QRadioButton *mono = nullptr;
    for (auto *radio : group->findChildren<QRadioButton *>())
        if (radio->text() == QLatin1String("Mono"))
            mono = radio;
    QVERIFY(mono);
    if (mouse)
        QTest::mouseClick(mono, Qt::LeftButton);
    else
        QTest::keyClick(mono, Qt::Key_Space);
    QCOMPARE(f.take(), QStringList{"1,0Am"});
    QCOMPARE(checked(), QStringLiteral("Stereo "));
    f.receive("Am1,0");
    QCOMPARE(checked(), QStringLiteral("Mono"));
    QCOMPARE(f.take(), QStringList{});
}

// Each letter holds four channels, so an item is four times the letter's place plus the channel
// less one: "D - Ch. 4" is 3*4+3, or 15. SDI 1 is index 10 and SDI 2 index 11; Ac carries the left
// side and AC the right.
void TstPageAudio::sdiChannelChoiceSends_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");

    QTest::newRow("sdi 1 left") << "DoubleItems_AUDIO_SDI1_CHAN" << true << "A - Ch. 3" << "10,2Ac";
    QTest::newRow("sdi 1 right") << "DoubleItems_AUDIO_SDI1_CHAN" << false << "D - Ch. 4" << "10,15AC";
    QTest::newRow("sdi 2 left") << "DoubleItems_AUDIO_SDI2_CHAN" << true << "B - Ch. 1" << "11,4Ac";
}

void TstPageAudio::sdiChannelChoiceSends()
{
    QFETCH(QString, control);
    QFETCH(bool, left);
    QFETCH(QString, label);
    QFETCH(QString, expected);
    Fixture f;
    auto *items = f.find<TDoubleItems>(control);
    // The number to send comes from the label table, and the next line proves that the list on the
    // page has the same order; a list sorted otherwise would send the wrong channel.
    const int item = int(Labels::Tab_AUDIO_SDI_CHAN.labels.indexOf(label));
    QCOMPARE(items->ItemString(item), label);
    const int before = left ? items->ItemIndex_Left() : items->ItemIndex_Right();
    if (left)
        emit items->OnSelectedItemLeftChange(item);
    else
        emit items->OnSelectedItemRightChange(item);
    QCOMPARE(f.take(), QStringList{expected});
    // The selection must not follow the choice before the device reports it.
    QCOMPARE(left ? items->ItemIndex_Left() : items->ItemIndex_Right(), before);
}

// Left and right are separate variables with the same index, so one report each checks that
// neither the sides nor the two lists are mixed up.
void TstPageAudio::sdiChannelReportTicks()
{
    Fixture f;
    f.receive("Ac10,5\r\nAC11,7\r\nAc3,9");
    auto *sdi1 = f.find<TDoubleItems>("DoubleItems_AUDIO_SDI1_CHAN");
    auto *sdi2 = f.find<TDoubleItems>("DoubleItems_AUDIO_SDI2_CHAN");
    QCOMPARE(sdi1->ItemIndex_Left(), 5);
    QCOMPARE(sdi2->ItemIndex_Right(), 7);
    // Input 4 has no de-embedder on the page.
    QVERIFY(sdi2->ItemIndex_Left() != 9);
    QCOMPARE(f.take(), QStringList{});
}

// The message carries the opposite of the reported state. Mute has an index for each output, but
// Ae has none: the buttons of both outputs switch the same setting.
void TstPageAudio::togglesSendTheOtherState_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");

    QTest::newRow("mute main") << "Au0,0" << "SpeedButton_Audio_mute_Main" << "0,1Au";
    QTest::newRow("unmute prelist") << "Au1,1" << "SpeedButton_Audio_mute_Prelist" << "1,0Au";
    QTest::newRow("auto delay off from 2") << "Ae1" << "SpeedButton_AUDIO_AUTO_DELAY_Output2" << "0Ae";
    QTest::newRow("auto delay on from 1") << "Ae0" << "SpeedButton_AUDIO_AUTO_DELAY_Output1" << "1Ae";
}

void TstPageAudio::togglesSendTheOtherState()
{
    QFETCH(QString, report);
    QFETCH(QString, button);
    QFETCH(QString, expected);
    Fixture f;
    f.receive(report);
    auto *b = f.find<QToolButton>(button);
    const bool before = b->isChecked();
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(f.take(), QStringList{expected});
    // A click must not flip the button by itself; it would then show a state the device has not
    // confirmed.
    QCOMPARE(b->isChecked(), before);
}

void TstPageAudio::autoDelayDisablesBothDelayRows_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("enabled");

    // Manual is reported first, so the rows have to be disabled by the second report and can't
    // pass on their initial state.
    QTest::newRow("auto") << "Ae0\r\nAe1" << false;
    QTest::newRow("manual") << "Ae0" << true;
}

void TstPageAudio::autoDelayDisablesBothDelayRows()
{
    QFETCH(QString, report);
    QFETCH(bool, enabled);
    Fixture f;
    f.receive(report);
    for (const QString &name : delayRows)
        QVERIFY2(f.find(name)->isEnabled() == enabled, qPrintable(name));
    // Both buttons show the one automatic setting, and each is checked exactly when the delay rows
    // are disabled.
    for (const char *name : {"SpeedButton_AUDIO_AUTO_DELAY_Output1", "SpeedButton_AUDIO_AUTO_DELAY_Output2"})
        QVERIFY2(f.find<QToolButton>(name)->isChecked() == !enabled, name);
}

void TstPageAudio::delayReportSparesTheDraggedBar()
{
    Fixture f;
    f.receive("Ae0\r\nAD0,10\r\nAD1,20");
    auto *bar1 = f.find<QScrollBar>("ScrollBar_AUDIO_DELAY_Output1");
    auto *bar2 = f.find<QScrollBar>("ScrollBar_AUDIO_DELAY_Output2");
    auto *field1 = f.find<TEditUpDown>("EditUpDown_AUDIO_DELAY_Output1");
    // From here until it is let go, the bar belongs to the operator, and reports must not move it.
    bar1->setSliderDown(true);
    // One position of the drag on its way at a time: the next goes on its echo.
    bar1->setValue(12);
    bar1->setValue(13);
    QCOMPARE(f.take(), QStringList{"0,12AD"});
    // The echo of 12 releases the waiting 13. The second bar is not held, so the same batch of
    // reports moves it to 40.
    f.receive("AD0,12\r\nAD1,40");
    QCOMPARE(f.take(), QStringList{"0,13AD"});
    QCOMPARE(bar1->value(), 13);
    // While the bar is held its field keeps the 10 reported before the drag, although 12 has been
    // reported since.
    QCOMPARE(field1->Position(), 10);
    QCOMPARE(bar2->value(), 40);
    QCOMPARE(f.find<TEditUpDown>("EditUpDown_AUDIO_DELAY_Output2")->Position(), 40);
    bar1->setSliderDown(false);
    // The echo of the last position brings bar and field together at 13, and nothing more goes
    // out.
    f.receive("AD0,13");
    QCOMPARE(bar1->value(), 13);
    QCOMPARE(field1->Position(), 13);
    QCOMPARE(f.take(), QStringList{});
}

// Each SDI has two pictures, True for a report of 1 and False for 0, and just one of them may
// show. An SDI that the model lacks shows neither, whatever is reported for it.
void TstPageAudio::lockPictures_data()
{
    QTest::addColumn<int>("sdiRows");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("visible");

    QTest::newRow("both locked") << 2 << "As10,1\r\nAs11,1"
                                 << QStringList{"SDI1_True", "SDI2_True"};
    QTest::newRow("sdi 2 unlocked") << 2 << "As10,1\r\nAs11,0" << QStringList{"SDI1_True", "SDI2_False"};
    QTest::newRow("sdi 1 unlocked") << 2 << "As11,1\r\nAs10,0" << QStringList{"SDI1_False", "SDI2_True"};
    QTest::newRow("one sdi") << 1 << "As10,1\r\nAs11,0" << QStringList{"SDI1_True"};
    QTest::newRow("no sdi") << 0 << "As10,0" << QStringList{};
}

void TstPageAudio::lockPictures()
{
    QFETCH(int, sdiRows);
    QFETCH(QString, report);
    QFETCH(QStringList, visible);
    Fixture f;
    // Row 22 of the capability table decides how many SDI lists the page shows; other rows keep
    // the model's own values. The count is captured by value, because the page keeps the function
    // after this statement.
    f.page->Capability = [sdiRows](int row, int code) {
        return row == 22 ? quint16(sdiRows) : OutputLogic::ModelCapability()(row, code);
    };
    // Called after Capability is replaced, so the display is arranged with the changed table.
    f.page->GestionAffichageFctDEV(74);
    f.receive(report);
    for (const char *picture : {"SDI1_True", "SDI1_False", "SDI2_True", "SDI2_False"})
        QVERIFY2(f.shown(QStringLiteral("Image_AUDIO_DESEMBEND_LOCKED_") + QLatin1String(picture))
                     == visible.contains(QLatin1String(picture)),
                 picture);
    QCOMPARE(f.shown("DoubleItems_AUDIO_SDI2_CHAN"), sdiRows >= 2);
}

// Compares the row positions on two device codes: 75 has no input 8, and the rows below must close
// the gap.
void TstPageAudio::rowsByModel()
{
    // Returns its result through a reference because the check macros leave a failing function
    // with a plain return, which a lambda returning the map could not compile.
    const auto rowTops = [](int dev, QMap<QString, int> &tops) {
        Fixture f;
        // The same size for both models makes the y positions comparable.
        f.page->resize(1400, 1000);
        f.page->GestionAffichageFctDEV(dev);
        // Makes the layout place the rows now; otherwise y could still hold positions from before
        // the change.
        f.page->layout()->activate();
        for (const char *row : {"7", "8", "9", "10", "11", "12", "Aux"}) {
            const QString name = QStringLiteral("AudioLevel_Audio_Level_Input_") + QLatin1String(row);
            // -1 marks a hidden row, as a hidden widget would still give some y.
            tops[QLatin1String(row)] = f.shown(name) ? f.find(name)->y() : -1;
            QCOMPARE(f.shown(QStringLiteral("Label_Audio_Input_") + QLatin1String(row)), f.shown(name));
        }
        QVERIFY(!f.shown("AudioLevel_Audio_Level_Input_13"));
        QVERIFY(!f.shown("EditUpDown_Audio_Balance_Input_14"));
    };
    QMap<QString, int> on74;
    QMap<QString, int> on75;
    rowTops(74, on74);
    rowTops(75, on75);
    // A failed check inside the lambda leaves only the lambda, so the test has to stop here by
    // itself before it uses incomplete maps.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(on74["8"] > on74["7"]);
    QCOMPARE(on75["8"], -1);
    // The distance from row 7 to row 8 is the height that goes when row 8 is hidden, so each row
    // after it must move up by exactly that much.
    const int pitch = on74["8"] - on74["7"];
    QCOMPARE(on75["7"], on74["7"]);
    for (const char *row : {"9", "10", "11", "12", "Aux"})
        QCOMPARE(on75[row], on74[row] - pitch);
}

void TstPageAudio::secondOutputByModel_data()
{
    QTest::addColumn<int>("outputs");
    QTest::addColumn<bool>("shown");

    QTest::newRow("two") << 2 << true;
    QTest::newRow("one") << 1 << false;
}

void TstPageAudio::secondOutputByModel()
{
    QFETCH(int, outputs);
    QFETCH(bool, shown);
    Fixture f;
    // Row 26 holds the number of outputs; the rest of the table stays that of the model, so only
    // this number can cause the difference.
    f.page->Capability = [outputs](int row, int code) {
        return row == 26 ? quint16(outputs) : OutputLogic::ModelCapability()(row, code);
    };
    f.page->GestionAffichageFctDEV(75);
    for (const char *name : {"Label_Audio_Prelist", "RadioGroup_Audio_Mode_Prelist",
                             "AudioLevel_Audio_Master_Volume_Prelist", "EditUpDown_Audio_Master_Volume_Prelist",
                             "SpeedButton_Audio_mute_Prelist", "SpeedButton_AUDIO_AUTO_DELAY_Output2",
                             "Label_AUDIO_DELAY_Output2", "ScrollBar_AUDIO_DELAY_Output2",
                             "EditUpDown_AUDIO_DELAY_Output2"})
        QVERIFY2(f.shown(QLatin1String(name)) == shown, name);
    // The first output must stay in both cases, so hiding the second may not take the whole group
    // with it.
    QVERIFY(f.shown("AudioLevel_Audio_Master_Volume_Main"));
    QVERIFY(f.shown("ScrollBar_AUDIO_DELAY_Output1"));
}

void TstPageAudio::outputLabels()
{
    Fixture f;
    QCOMPARE(f.find<QLabel>("Label_Audio_Main")->text(), QStringLiteral("Main (1)"));
    QCOMPARE(f.find<QLabel>("Label_Audio_Prelist")->text(), QStringLiteral("Prelist (2)"));
    // The names of the outputs can change while the page exists, so the labels must take the new
    // text in place of the one they were built with.
    f.page->SetOutputLabels(QStringLiteral("Output 1"), QStringLiteral("Output 2"));
    QCOMPARE(f.find<QLabel>("Label_Audio_Main")->text(), QStringLiteral("Output 1"));
    QCOMPARE(f.find<QLabel>("Label_Audio_Prelist")->text(), QStringLiteral("Output 2"));
}

QTEST_MAIN(TstPageAudio)
#include "tst_page_audio.moc"
