/*
 * Tests the image page at two levels: the ImageLogic rules called as plain functions, and the page
 * itself with a layer pick the test controls. Page tests feed device reports in with receive(),
 * look at widgets by object name, and collect what the page sends with take(). A report has its
 * code in front ("Sm1,1") and a message has it at the end ("1,1Sm"). Inputs count from 0, but the
 * sources put on layers count from 1, so source 9 is input 8.
 */
#include "Page_Image.h"
#include "Page_ImageLogic.h"

#include "ComDriverOrvia.h"
#include "CustomMessageDialog.h"
#include "DeviceSession.h"
#include "EditUpDown.h"
#include "LabelLists.h"
#include "SmartItems.h"
#include "common/PageFixture.h"

#include <QPushButton>

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace ImageLogic;

namespace {

// The layer pick the main window owns is a pair of plain fields here.
struct Fixture : PageFixture<TPage_Image>
{
    // A pick is present from the start: layer 2 of preset 1, which is the next preset. The hooks
    // below read these fields at each call, so a test can change them midway and the page sees it
    // at its next query.
    bool selected = true;
    int preset = 1;
    int layer = 2;

    // The hooks capture this, so a Fixture must stay where it was built and not be copied.
    // WritePreviewedLayer goes through the driver instead of a field, which makes a pick visible
    // in take().
    Fixture()
    {
        page->Pick.ValSelected = [this] { return selected; };
        page->Pick.SetValSelected = [this](bool on) { selected = on; };
        page->Pick.Valpreset = [this] { return preset; };
        page->Pick.DIM_LAYER = [this] { return layer; };
        page->Pick.WritePreviewedLayer = [this](int l) { driver.SetVar(Var::PREVIEWED_LAYER, quint16(l)); };
        page->resize(1008, 640);
    }
};

// Sources as PE_INPUTNUM holds them: {preset, layer, source}.
struct TSource
{
    // Preset and layer count from 0, and layer 0 is the frame. Source counts from 1, so source 5
    // ends up in actif[4].
    int preset, layer, source;
};

// Runs scanInputUse on a short list instead of device state. A preset and layer that are not
// listed answer 0, meaning no source, and if a pair were listed twice the first entry would win.
TInputUse useOf(std::initializer_list<TSource> sources)
{
    return scanInputUse([&](int p, int l) {
        for (const TSource &s : sources)
            if (s.preset == p && s.layer == l)
                return s.source;
        return 0;
    });
}

} // namespace

// QTest carries table columns as meta type values, so the struct has to be known to that system.
// The macro belongs at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(TImageShown)

class TstPageImage : public QObject
{
    Q_OBJECT
private slots:
    void shownForSignal_data();
    void shownForSignal();
    void pageHidesWhatTheSignalLacks();
    void inputLine();
    void inputUse();
    void chooseInput_data();
    void chooseInput();
    void operatorSends_data();
    void operatorSends();
    void resetAsksFirst_data();
    void resetAsksFirst();
    void clockRangeFollowsTheInput();
    void newInputShowsItsOwnToggles();
    void coverUntilALayerIsPicked();
    void pickingANextLayer();
    void reportOfAnotherInputLeavesThePage();
    void pageStaysOnThePickedLayer_data();
    void pageStaysOnThePickedLayer();
};

void TstPageImage::shownForSignal_data()
{
    QTest::addColumn<int>("inType");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("scan");
    // Field frequency in hundredths of a hertz: 5994 is 59.94 Hz.
    QTest::addColumn<int>("field");
    QTest::addColumn<TImageShown>("shown");

    // blanking, hue, overScan, optimize, optimizeControls, advanced, motion, 2/2, 3/2, 4/3
    QTest::newRow("computer HV/C") << 6 << 0 << 0 << 6000
                                   << TImageShown{true, false, false, true, true, false, false, false, false, false};
    QTest::newRow("RGBS TTL: optimize without its controls")
        << 16 << 0 << 0 << 0 << TImageShown{true, false, true, true, false, false, false, false, false, false};
    QTest::newRow("SDI") << 12 << 0 << 0 << 0
                         << TImageShown{false, false, true, false, false, false, false, false, false, false};
    // The one row with hue. It gets 3/2 and no 2/2, the reverse of the 50 Hz row that follows,
    // while motion and 4/3 go with both.
    QTest::newRow("NTSC interlaced at 59.94 Hz")
        << 12 << 3 << 1 << 5994 << TImageShown{false, true, true, false, false, false, true, false, true, true};
    QTest::newRow("576i at 50 Hz") << 12 << 8 << 2 << 5000
                                   << TImageShown{false, false, true, false, false, false, true, true, false, true};
    // 5500 is the limit itself and must still give no 3/2, so the rule has to compare with greater
    // than, not with greater or equal.
    QTest::newRow("3/2 only above 55 Hz") << 12 << 8 << 2 << 5500
                                          << TImageShown{false, false, true, false, false, false, true, true, false, true};
    QTest::newRow("progressive never 3/2") << 12 << 0 << 0 << 6000
                                           << TImageShown{false, false, true, false, false, false, false, false, false, false};
}

void TstPageImage::shownForSignal()
{
    QFETCH(int, inType);
    QFETCH(int, format);
    QFETCH(int, scan);
    QFETCH(int, field);
    QFETCH(TImageShown, shown);
    const TImageShown s = shownFor(inType, format, scan, field);
    // Flags are compared one by one, so a failure names the flag that differs. The first mismatch
    // ends the row.
    QCOMPARE(s.blanking, shown.blanking);
    QCOMPARE(s.hue, shown.hue);
    QCOMPARE(s.overScan, shown.overScan);
    QCOMPARE(s.optimize, shown.optimize);
    QCOMPARE(s.optimizeControls, shown.optimizeControls);
    QCOMPARE(s.advanced, shown.advanced);
    QCOMPARE(s.motion, shown.motion);
    QCOMPARE(s.pullDown22, shown.pullDown22);
    QCOMPARE(s.pullDown32, shown.pullDown32);
    QCOMPARE(s.force43, shown.force43);
}

// The page applies the rule to the input it shows, and again when that input's signal
// changes.
void TstPageImage::pageHidesWhatTheSignalLacks()
{
    Fixture f;
    // Type 6 is the computer HV/C row of the table above: optimize with its controls, but no
    // advanced group and no hue.
    f.receive("iK1,6");
    f.page->SetTabSheet_Image_DIM_INPUT(1);
    QVERIFY(f.shown("GroupBox_Optimize"));
    QVERIFY(f.shown("ScrollBar_SET_HTOTAL"));
    QVERIFY(!f.shown("GroupBox_Advanced"));
    QVERIFY(!f.shown("ScrollBar_SET_HUE"));
    // Format 3 brings in hue and 4/3 while the type stays 6. The input is not selected again, so
    // the report alone has to make the page apply the rule.
    f.receive("sF1,3");
    QVERIFY(f.shown("ScrollBar_SET_HUE"));
    QVERIFY(f.shown("Label_SET_HUE"));
    QVERIFY(f.shown("LMDCheckBox_Force43"));
    // A report for another input leaves the page as it is.
    f.receive("sF2,0");
    QVERIFY(f.shown("ScrollBar_SET_HUE"));
}

void TstPageImage::inputLine()
{
    // The namespace must be spelled out: inside this class the plain name finds the test slot, not
    // the function under test. The same holds for chooseInput.
    QCOMPARE(ImageLogic::inputLine(0, 0), QStringLiteral(" [Input 1],  [SDTV composite]"));
    // A menu's "&&" is one "&" on a label.
    const int hv = Labels::ValueOfItem(Labels::Tab_IN_TYPE, int(Labels::Tab_IN_TYPE.labels.indexOf("computer H&&V")));
    // The label list is searched with the menu spelling. indexOf gives a position, and ValueOfItem
    // turns that into the type value that inputLine expects.
    QCOMPARE(ImageLogic::inputLine(0, hv), QStringLiteral(" [Input 1],  [computer H&V]"));
    Fixture f;
    f.receive("iK0,0");
    f.page->GestionSendIndexSmartItems_INPUTPLUG(0, 1, 0);
    auto *line = f.find<QLabel>("Label_Info_InputPlug");
    QCOMPARE(line->text(), QStringLiteral(" [Input 1],  [SDTV composite]"));
    // The last argument decides the colour: 0 gives red here and 1 gives green below, with the
    // text unchanged.
    QCOMPARE(line->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    f.page->GestionSendIndexSmartItems_INPUTPLUG(0, 1, 1);
    QCOMPARE(line->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    // Without a pick the line keeps what it said.
    f.selected = false;
    f.page->GestionSendIndexSmartItems_INPUTPLUG(3, 1, 0);
    QCOMPARE(line->text(), QStringLiteral(" [Input 1],  [SDTV composite]"));
}

void TstPageImage::inputUse()
{
    // Source 5 on the frame of preset 0 and source 2 on layer 3 of preset 1 put inputs 4 and 1 in
    // use.
    const TInputUse use = useOf({{0, 0, 5}, {1, 3, 2}});
    QVERIFY(use.used(4));
    QVERIFY(use.used(1));
    QVERIFY(!use.used(0));
    // The frame layer (0) alone does not make an input "only".
    QVERIFY(!use.actif[4].InputOnly);
    QVERIFY(use.actif[1].InputOnly);
    // Preset is stored one higher than it was scanned: preset 0 is kept as 1 and preset 1 as 2.
    QCOMPARE(use.actif[4].Preset, 1);
    QCOMPARE(use.actif[1].Preset, 2);
    QVERIFY(!use.FAllInputInactif);
    QVERIFY(!use.FAllOnlyInputInactif);
    const TInputUse frameOnly = useOf({{0, 0, 5}});
    QVERIFY(frameOnly.FAllOnlyInputInactif);
    QVERIFY(useOf({}).FAllInputInactif);
}

void TstPageImage::chooseInput_data()
{
    QTest::addColumn<int>("current");
    // The input of a newly reported source, or -1 if there is none. This column, current and
    // chosen count from 0, unlike usedInputs.
    QTest::addColumn<int>("reported");
    QTest::addColumn<QList<int>>("usedInputs"); // 1-based sources put on layers
    QTest::addColumn<int>("chosen");

    QTest::newRow("a new source jumps to it") << 1 << 6 << QList<int>{2, 7} << 6;
    QTest::newRow("a used input stays") << 1 << -1 << QList<int>{2, 7} << 1;
    // Sources 2 and 7 are inputs 1 and 6. From 2 the search goes upwards and finds 6. In the next
    // row nothing lies above 9, so it starts over and finds 1.
    QTest::newRow("an unused one moves to the next used") << 2 << -1 << QList<int>{2, 7} << 6;
    QTest::newRow("past the last comes the first") << 9 << -1 << QList<int>{2, 7} << 1;
    QTest::newRow("input 1 can be chosen") << 5 << -1 << QList<int>{1} << 0;
    QTest::newRow("inputs 2 to 4 can be chosen") << 0 << -1 << QList<int>{3} << 2;
    QTest::newRow("none keeps the input") << 4 << -1 << QList<int>{} << 4;
}

void TstPageImage::chooseInput()
{
    QFETCH(int, current);
    QFETCH(int, reported);
    QFETCH(QList<int>, usedInputs);
    QFETCH(int, chosen);
    // Lays the list out from layer 1 of preset 0 onwards. For the frame of preset 0 the index is
    // -1, which answers 0, so the short lists used here land on picture layers. Positions past the
    // end of the list also answer 0.
    const TInputUse use = scanInputUse([&](int p, int l) {
        const int i = p * LayerCount + l - 1;
        return i >= 0 && i < usedInputs.size() ? usedInputs[i] : 0;
    });
    QCOMPARE(ImageLogic::chooseInput(current, use, reported), chosen);
}

void TstPageImage::operatorSends_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("sends");

    // The page shows input 2 (index 1) in every row.
    QTest::newRow("motion at its right end") << "SET_MOTION_DETECT" << false << 15 << "1,0Sm";
    // The motion bar runs against the device value: position p sends 15 - p, so 15 sends 0 and 0
    // sends 15.
    QTest::newRow("motion at its left end") << "SET_MOTION_DETECT" << false << 0 << "1,15Sm";
    // The crop start is sent with 32768 added, which keeps negative entries positive in the
    // message: -100 becomes 32768 - 100 = 32668.
    QTest::newRow("crop start field at 0") << "SET_CROP_HSTART" << true << 0 << "1,32768SI";
    QTest::newRow("crop start field at -100") << "SET_CROP_HSTART" << true << -100 << "1,32668SI";
    QTest::newRow("position bar") << "SET_HPOS" << false << 1024 << "1,1024SH";
}

void TstPageImage::operatorSends()
{
    QFETCH(QString, control);
    QFETCH(bool, field);
    QFETCH(int, value);
    QFETCH(QString, sends);
    Fixture f;
    f.page->SetTabSheet_Image_DIM_INPUT(1);
    // Drops what was sent so far, so that the final check sees the reaction to the control alone.
    f.take();
    if (field) {
        auto *edit = f.find<TEditUpDown>("EditUpDown_" + control);
        // Emitting the signal by hand skips the field's own editing and tests what the page makes
        // of the value.
        emit edit->OnUserChange(value, btNext);
    } else {
        auto *bar = f.find<QScrollBar>("ScrollBar_" + control);
        // A scroll bar emits no change when it is set to the value it already has, so the move
        // under test needs another starting point.
        if (bar->value() == value) {
            // Moved away first, and that move answered ("1,1Sm" is echoed as "Sm1,1"), so
            // that the move under test is not held behind it.
            bar->setValue(value == bar->maximum() ? value - 1 : value + 1);
            const QStringList away = f.take();
            QCOMPARE(away.size(), 1);
            // Builds the device's answer by moving the code to the front. For the motion bar at
            // 15, the step to 14 sends 15 - 14 = 1 as "1,1Sm", which splits into "1,1" and "Sm".
            const QRegularExpressionMatch m = QRegularExpression("^([0-9,]*)([A-Za-z]+)$").match(away.first());
            QVERIFY(m.hasMatch());
            f.receive(m.captured(2) + m.captured(1));
        }
        bar->setValue(value);
    }
    const QStringList out = f.take();
    QVERIFY2(out.contains(sends), qPrintable(out.join(QLatin1Char(' '))));
}

void TstPageImage::clockRangeFollowsTheInput()
{
    Fixture f;
    f.page->SetTabSheet_Image_DIM_INPUT(3);
    f.receive("sM3,1344");
    auto *bar = f.find<QScrollBar>("ScrollBar_SET_HTOTAL");
    auto *field = f.find<TEditUpDown>("EditUpDown_SET_HTOTAL");
    // The reported maximum limits the bar and the number field alike. If just one followed, the
    // two could disagree about which values are allowed.
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 1344);
    QCOMPARE(field->Max(), 1344);
    f.receive("ST3,1344");
    QCOMPARE(field->StrValue(), QStringLiteral("1344"));
    // Another input's maximum reaches the page only when that input is shown.
    f.receive("sM4,2000");
    QCOMPARE(bar->maximum(), 1344);
    // No new report arrives here, so selecting input 4 has to fetch the maximum that was stored
    // when its report came in.
    f.page->SetTabSheet_Image_DIM_INPUT(4);
    QCOMPARE(bar->maximum(), 2000);
}

void TstPageImage::newInputShowsItsOwnToggles()
{
    Fixture f;
    // Both inputs get their toggles, with opposite values, before either is shown. Buttons that
    // kept the state of input 1 would fail the second pair of checks.
    f.receive("Sa1,1\r\nSF1,1\r\nSa2,0\r\nSF2,0");
    f.page->SetTabSheet_Image_DIM_INPUT(1);
    auto *autocad = f.find<QAbstractButton>("BitBtn_SET_AUTOCAD");
    auto *force = f.find<QAbstractButton>("LMDCheckBox_Force43");
    QVERIFY(autocad->isChecked());
    QVERIFY(force->isChecked());
    f.page->SetTabSheet_Image_DIM_INPUT(2);
    QVERIFY(!autocad->isChecked());
    QVERIFY(!force->isChecked());
    // Setting the buttons from stored values must not pass for an operator's click, or showing an
    // input would write to the device.
    QVERIFY(f.take().isEmpty());
}

void TstPageImage::coverUntilALayerIsPicked()
{
    Fixture f;
    f.selected = false;
    // The source sits on layer 3 while the pick is layer 2. A picture on some layer is enough to
    // lift the cover once a pick exists; the picked layer need not hold it.
    f.receive("IN1,3,5");
    f.page->GestionReturnInputActif();
    QVERIFY(f.shown("Panel_Input_Black"));
    QCOMPARE(f.find<QLabel>("Label_Selection")->text(), QStringLiteral("Select."));
    f.selected = true;
    f.page->GestionReturnInputActif();
    QVERIFY(!f.shown("Panel_Input_Black"));
    // A frame alone is no picture to adjust.
    f.receive("IN1,3,0\r\nIN0,0,5");
    f.page->GestionReturnInputActif();
    QVERIFY(f.shown("Panel_Input_Black"));
}

void TstPageImage::pickingANextLayer()
{
    Fixture f;
    f.receive("NC2\r\nIN1,4,9");
    f.take();
    // Layer 4 of the next preset holds source 9, so the page moves to input 8, and the layer goes
    // to the device as the previewed one.
    f.page->GestionPreSendIndexSmartItems_INPUTPLUG(4, 1);
    QCOMPARE(f.page->GetTabSheet_Image_DIM_INPUT(), 8);
    QCOMPARE(f.take(), QStringList{QStringLiteral("4NC")});
    // The current preset's layer without a source is ignored.
    f.page->PickCurrentLayer(5);
    QCOMPARE(f.page->GetTabSheet_Image_DIM_INPUT(), 8);
}

void TstPageImage::reportOfAnotherInputLeavesThePage()
{
    Fixture f;
    f.page->SetTabSheet_Image_DIM_INPUT(1);
    f.receive("SH1,1024");
    auto *field = f.find<TEditUpDown>("EditUpDown_SET_HPOS");
    // 1024 reads as 50%, so the 0 reported for input 2 would change the text if the page took it
    // over.
    QCOMPARE(field->StrValue(), QStringLiteral("50%"));
    f.receive("SH2,0");
    QCOMPARE(field->StrValue(), QStringLiteral("50%"));
}

void TstPageImage::pageStaysOnThePickedLayer_data()
{
    QTest::addColumn<QString>("report"); // the device's new sources, after layer 2 of the next preset took input 4
    QTest::addColumn<int>("shown");      // the input the page edits then (0..13)

    QTest::newRow("another layer takes a new input") << "IN1,5,9" << 3;
    QTest::newRow("a current layer takes a new input") << "IN0,1,11" << 3;
    QTest::newRow("the picked layer takes a new input") << "IN1,2,7" << 6;
    // The pick has lost its picture: the page follows the newest source instead.
    QTest::newRow("the picked layer loses its source") << "IN1,5,9\r\nIN1,2,0" << 8;
}

// The layer highlighted in the grid and the input the page edits always agree.
void TstPageImage::pageStaysOnThePickedLayer()
{
    QFETCH(QString, report);
    QFETCH(int, shown);
    Fixture f;
    // This is the layer the fixture has picked, so source 4 opens the page on input 3. The reports
    // that follow then compete with that pick.
    f.receive("IN1,2,4");
    f.page->GestionReturnInputActif();
    QCOMPARE(f.page->GetTabSheet_Image_DIM_INPUT(), 3);
    f.receive(report);
    f.page->GestionReturnInputActif();
    QCOMPARE(f.page->GetTabSheet_Image_DIM_INPUT(), shown);
    // Following a report changes the display and sends nothing.
    QVERIFY(f.take().isEmpty());
}

void TstPageImage::resetAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("expected");
    // Yes is the one answer that sends. Closing the box counts as a refusal.
    QTest::newRow("yes") << int(mrYes) << QStringList{"1,1Ss"};
    QTest::newRow("no") << int(mrNo) << QStringList{};
    QTest::newRow("box closed") << int(mrCancel) << QStringList{};
}

void TstPageImage::resetAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QStringList, expected);
    Fixture f;
    f.page->SetTabSheet_Image_DIM_INPUT(1);
    f.take();
    int asked = 0;
    SetMessageResponder([&](const QString &, TMsgDlgType kind, TMsgDlgButtons buttons) {
        // Adds 1 just for a confirmation box that offers Yes and No; a box of another kind would
        // leave the count at 0.
        asked += kind == mtConfirmation && buttons == (mbYes | mbNo);
        return TModalResult(answer);
    });
    f.find<QPushButton>("BitBtn_SET_RESET_SETTINGS")->click();
    // The responder holds references to locals of this test and is installed outside the fixture.
    // It is removed before the checks, because a failed QCOMPARE returns at once.
    SetMessageResponder(nullptr);
    QCOMPARE(asked, 1);
    QCOMPARE(f.take(), expected);
}

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// after it.
QTEST_MAIN(TstPageImage)
#include "tst_page_image.moc"
