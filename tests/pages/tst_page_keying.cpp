/*
 * Feeds device report lines to the keying page and checks two results: what its widgets show, and
 * which commands take() hands back. Most tests put a layer of the next preset on an input through
 * Fixture, so the page has a keyed input before further reports or operator actions arrive. Input
 * numbers are 1-based in IN reports and in key(), but 0-based in the page, in per-input reports
 * and in commands, so input 5 appears as 4. Reports put their letters first (KT4,3) and commands
 * put them last (4,3KT). Controls are found by object name, so renaming one in the page breaks the
 * rows that use it.
 */
#include "Page_Keying.h"

#include "ComDriverOrvia.h"
#include "DeviceSession.h"
#include "EditUpDown.h"
#include "SmartItems.h"
#include "common/PageFixture.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Ends the object names of controls that belong to the keyed input. The grabber's controls do
// without it, because their reports and commands carry no input number.
const QString Keyed = QStringLiteral("_FTabSheet_Keying_DIM_INPUT");

// Builds the three object names of one slider row: bar, number field and caption.
// "IN_KEYING_GRAB_H" gives ScrollBar_IN_KEYING_GRAB_H, EditUpDown_IN_KEYING_GRAB_H and
// Label_IN_KEYING_GRAB_H.
QStringList sliderParts(const QString &row)
{
    return {"ScrollBar_" + row, "EditUpDown_" + row, "Label_" + row};
}

// The controls that appear and disappear together.
const QMap<QString, QStringList> &groups()
{
    // Built once and returned by reference. The loop in rowsByModelAndType calls groups()
    // separately for its begin and its end, and both iterators must belong to the same map.
    static const QMap<QString, QStringList> g = [] {
        QMap<QString, QStringList> m;
        m["colour"] = sliderParts("P_KEYING_R_LEVEL" + Keyed) + sliderParts("P_KEYING_G_LEVEL" + Keyed)
                      + sliderParts("P_KEYING_B_LEVEL" + Keyed) + QStringList{"Shape_Keying", "Image_Keying"};
        m["tolerance"] = sliderParts("P_KEYING_TOLER" + Keyed);
        m["luma"] = sliderParts("IN_KEYING_LUMA_LOW_LEVEL" + Keyed) + sliderParts("IN_KEYING_LUMA_HIGH_LEVEL" + Keyed);
        m["shadow"] = sliderParts("IN_KEYING_DSK_ALPHA" + Keyed);
        m["invert"] = QStringList{"Button_P_KEYING_INV" + Keyed};
        m["grabber"] = QStringList{"Panel_Grabber"};
        return m;
    }();
    return g;
}

// A page under test with shortcuts for choosing its keyed input. A plain receive() only delivers
// reports; preview() also makes the call that lets the page pick up a change of layer or source.
struct Fixture : PageFixture<TPage_Keying>
{
    // The device's reports, then the main window's call on the previewed layer.
    void preview(const QString &lines)
    {
        receive(lines);
        page->GestionKEYING();
    }
    // Layer `layer` of the next preset shows input `input` (1-based), which is in use.
    void key(int layer, int input)
    {
        // key(3, 5) sends NC3, IN1,3,5 and iu4,1. The source in IN1 counts from 1 and the index in
        // iu from 0, hence the subtraction.
        preview(QStringLiteral("NC%1\r\nIN1,%1,%2\r\niu%3,1").arg(layer).arg(input).arg(input - 1));
    }
};

} // namespace

// Qt Test runs the private slots as tests and calls the matching _data slot first to fill the
// rows. Each test function builds its own Fixture, so no page state passes from one row to the
// next.
class TstPageKeying : public QObject
{
    Q_OBJECT
private slots:
    void followsPreviewedLayer_data();
    void followsPreviewedLayer();
    void rowsByModelAndType_data();
    void rowsByModelAndType();
    void controlsWrite_data();
    void controlsWrite();
    void reportsShow_data();
    void reportsShow();
    void colourCircle();
    void grabberByEnable_data();
    void grabberByEnable();
    void scrollSteps_data();
    void scrollSteps();
    void layerBlockKeptLeft();
};

// Rows give the reports before and after a change, then the 0-based input, panel visibility and
// label expected at the end. Starting from input 5 shows whether the page keeps its old input or
// moves on.
void TstPageKeying::followsPreviewedLayer_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<QString>("label");

    const QString pip1Input5 = "NC3\r\nIN1,3,5\r\niu4,1\r\niK4,5";
    QTest::newRow("pip1 from input 5") << "" << pip1Input5 << 4 << true << " [Input 5],  [computer SOG]";
    // Input 2 is in use here, yet layer 6 must not take it over: the page keeps input index 4 and
    // its label, and only hides the panel.
    QTest::newRow("logo layer") << pip1Input5 << "NC6\r\nIN1,6,2\r\niu1,1" << 4 << false
                                << " [Input 5],  [computer SOG]";
    // Source 0 means the layer has no input. The page has to keep index 4 and not turn 0 into
    // index -1.
    QTest::newRow("layer without source") << pip1Input5 << "NC4\r\nIN1,4,0" << 4 << false
                                          << " [Input 5],  [computer SOG]";
    // Unlike the two rows above, the page does move to the new input, index 8, and updates the
    // label. Only the panel is hidden, because iu8,0 reports the input as not in use.
    QTest::newRow("input not used") << pip1Input5 << "NC2\r\nIN1,2,9\r\niu8,0\r\niK8,12" << 8 << false
                                    << " [Input DVI 1],  [SDI]";
    QTest::newRow("background from sdi 4") << "" << "NC2\r\nIN1,2,14\r\niu13,1\r\niK13,12" << 13 << true
                                           << " [Input SDI 4],  [SDI]";
    // Input index 0 and type 0 are both valid values, so neither may be taken for "nothing there".
    QTest::newRow("pip3") << "" << "NC5\r\nIN1,5,1\r\niu0,1\r\niK0,0" << 0 << true
                          << " [Input 1],  [SDTV composite]";
    // Menu labels escape "&"; the page shows it once.
    QTest::newRow("type with ampersand") << "" << "NC3\r\nIN1,3,2\r\niu1,1\r\niK1,13" << 1 << true
                                         << " [Input 2],  [computer H&V]";
    // The current preset's sources do not count.
    QTest::newRow("current preset's source") << pip1Input5 << "IN0,3,7" << 4 << true
                                             << " [Input 5],  [computer SOG]";
    // The keyed input's type changed on the Input page.
    QTest::newRow("type changes") << pip1Input5 << "iK4,6" << 4 << true << " [Input 5],  [computer HV/C]";
}

void TstPageKeying::followsPreviewedLayer()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, input);
    QFETCH(bool, panel);
    QFETCH(QString, label);
    Fixture f;
    f.preview(before);
    f.preview(after);
    QCOMPARE(f.page->GetTabSheet_Keying_DIM_INPUT(), input);
    QCOMPARE(f.shown("Panel_Keying_Input"), panel);
    QCOMPARE(f.find<QLabel>("Label_Info_InputPlugBis")->text(), label);
    // Checked only while the input panel is hidden. When it is shown, the grabber depends on the
    // keying type, which these rows do not report.
    if (!panel)
        QVERIFY(!f.shown("Panel_Grabber"));
    // Following a layer is display only and must write nothing to the device.
    QCOMPARE(f.take(), QStringList{});
}

// Each row combines a model, its three capabilities and a reported type with the groups that must
// be visible; groups left out must be hidden. The last column covers the five entries of the type
// list, which depend on the capabilities but not on the reported type.
void TstPageKeying::rowsByModelAndType_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<QList<int>>("caps"); // rows 47, 48, 49
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("reports");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QList<bool>>("items");

    const QList<int> all{1, 1, 1};
    const QList<bool> allItems{true, true, true, true, true};
    QTest::newRow("none") << 74 << all << true << "KT4,0" << QStringList{} << allItems;
    QTest::newRow("luma") << 74 << all << true << "KT4,1" << QStringList{"luma", "invert"} << allItems;
    QTest::newRow("chroma") << 74 << all << true << "KT4,2"
                            << QStringList{"colour", "tolerance", "luma", "invert", "grabber"} << allItems;
    QTest::newRow("luma + titling") << 74 << all << true << "KT4,3" << QStringList{"luma", "shadow", "invert"}
                                    << allItems;
    QTest::newRow("chroma + titling") << 75 << all << true << "KT4,4"
                                      << QStringList{"colour", "tolerance", "luma", "shadow", "invert", "grabber"}
                                      << allItems;
    QTest::newRow("no model yet") << 0 << all << true << "KT4,2"
                                  << QStringList{"colour", "tolerance", "luma", "invert", "grabber"} << allItems;
    // The page is on index 4, so KT7,2 must not bring up the chroma groups.
    QTest::newRow("another input's type") << 74 << all << true << "KT4,3\r\nKT7,2"
                                          << QStringList{"luma", "shadow", "invert"} << allItems;
    // An unused input hides all the groups, but the type list keeps its five entries.
    QTest::newRow("chroma on an unused input") << 74 << all << false << "KT4,2" << QStringList{} << allItems;
    // Capability rows 47, 48 and 49 control type entries 2, 3 and 4. The device still reports type
    // 4 here, so colour and grabber must go because of the capability alone, while tolerance
    // stays.
    QTest::newRow("without chroma") << 74 << QList<int>{0, 1, 1} << true << "KT4,4"
                                    << QStringList{"tolerance", "luma", "shadow", "invert"}
                                    << QList<bool>{true, true, false, true, true};
    // Only entry 3 disappears from the list; entry 1, plain luma, stays even though the luma
    // sliders are hidden.
    QTest::newRow("without luma") << 74 << QList<int>{1, 0, 1} << true << "KT4,4"
                                  << QStringList{"colour", "tolerance", "shadow", "invert", "grabber"}
                                  << QList<bool>{true, true, true, false, true};
    QTest::newRow("without titling") << 75 << QList<int>{1, 1, 0} << true << "KT4,4"
                                     << QStringList{"colour", "tolerance", "luma", "invert", "grabber"}
                                     << QList<bool>{true, true, true, true, false};
}

void TstPageKeying::rowsByModelAndType()
{
    QFETCH(int, dev);
    QFETCH(QList<int>, caps);
    QFETCH(bool, used);
    QFETCH(QString, reports);
    QFETCH(QStringList, visible);
    QFETCH(QList<bool>, items);
    Fixture f;
    // Replaces just the three keying capabilities, so row 48 reads caps[1]. Other rows still get
    // the real model table, which keeps the rest of the page as usual.
    f.page->Capability = [caps](int row, int code) {
        return row >= 47 && row <= 49 ? quint16(caps[row - 47]) : OutputLogic::ModelCapability()(row, code);
    };
    // Comes after the replacement above, so that any capability read during this call already has
    // the row's values.
    f.page->GestionAffichageFctDEV(dev);
    f.key(3, 5);
    // key() marks the input as in use, so the unused case has to take that back with a second
    // preview.
    if (!used)
        f.preview("iu4,0");
    f.receive(reports);
    // Checks hidden groups as well as visible ones, name by name, so a single caption left behind
    // fails the row.
    for (auto g = groups().cbegin(); g != groups().cend(); ++g)
        for (const QString &name : g.value())
            QVERIFY2(f.shown(name) == visible.contains(g.key()), qPrintable(g.key() + ": " + name));
    auto *type = f.find<TSmartItems>("SmartItems_P_KEYING_TYPE" + Keyed);
    for (int i = 0; i < items.size(); ++i)
        QVERIFY2(type->ItemVisible(i) == items[i], qPrintable(type->ItemString(i)));
}

// The reports column sets the state before the action, and expected lists the exact commands in
// order. The value column is unused for clicks, where the new state follows from what the device
// last reported.
void TstPageKeying::controlsWrite_data()
{
    QTest::addColumn<int>("input"); // 1-based, fed to Pip1
    QTest::addColumn<QString>("reports");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("type item") << 5 << "" << "SmartItems_P_KEYING_TYPE" + Keyed << "item" << 3 << QStringList{"4,3KT"};
    QTest::newRow("r bar") << 5 << "" << "ScrollBar_P_KEYING_R_LEVEL" + Keyed << "bar" << 200
                           << QStringList{"4,200KR"};
    QTest::newRow("g field") << 5 << "" << "EditUpDown_P_KEYING_G_LEVEL" + Keyed << "field" << 77
                             << QStringList{"4,77KG"};
    QTest::newRow("b bar, sdi 4") << 14 << "" << "ScrollBar_P_KEYING_B_LEVEL" + Keyed << "bar" << 255
                                  << QStringList{"13,255KB"};
    QTest::newRow("tolerance field") << 5 << "" << "EditUpDown_P_KEYING_TOLER" + Keyed << "field" << 30
                                     << QStringList{"4,30KH"};
    QTest::newRow("luma low bar") << 5 << "" << "ScrollBar_IN_KEYING_LUMA_LOW_LEVEL" + Keyed << "bar" << 16
                                  << QStringList{"4,16KL"};
    QTest::newRow("luma high field") << 1 << "" << "EditUpDown_IN_KEYING_LUMA_HIGH_LEVEL" + Keyed << "field" << 235
                                     << QStringList{"0,235KM"};
    QTest::newRow("shadow bar") << 5 << "" << "ScrollBar_IN_KEYING_DSK_ALPHA" + Keyed << "bar" << 100
                                << QStringList{"4,100KA"};
    QTest::newRow("invert on") << 5 << "KT4,4" << "Button_P_KEYING_INV" + Keyed << "click" << 0
                               << QStringList{"4,1KI"};
    // The device has reported invert as on, so the same click that sent 1 in the row above must
    // now send 0.
    QTest::newRow("invert off") << 5 << "KI4,1" << "Button_P_KEYING_INV" + Keyed << "click" << 0
                                << QStringList{"4,0KI"};
    QTest::newRow("grab enable") << 5 << "" << "SpeedButton_IN_KEYING_GRAB_ENABLE" << "click" << 0
                                 << QStringList{"1Kg"};
    QTest::newRow("grab disable") << 5 << "Kg1" << "SpeedButton_IN_KEYING_GRAB_ENABLE" << "click" << 0
                                  << QStringList{"0Kg"};
    QTest::newRow("grab h bar") << 5 << "Kg1" << "ScrollBar_IN_KEYING_GRAB_H" << "bar" << 40000
                                << QStringList{"40000Kh"};
    // The field counts from the centre while the device counts from 0, so the command is the field
    // value plus 32768: 0 becomes 32768 and -32768 becomes 0. The bar in the row above sends its
    // value unchanged.
    QTest::newRow("grab v field centre") << 5 << "Kg1" << "EditUpDown_IN_KEYING_GRAB_V" << "field" << 0
                                         << QStringList{"32768Kv"};
    QTest::newRow("grab v field lowest") << 5 << "Kg1" << "EditUpDown_IN_KEYING_GRAB_V" << "field" << -32768
                                         << QStringList{"0Kv"};
    // The colour is taken, then the grabber goes off at once.
    QTest::newRow("get") << 5 << "Kg1" << "SpeedButton_IN_KEYING_GRAB_GET" << "click" << 0
                         << QStringList{"1Kc", "0Kg"};
}

void TstPageKeying::controlsWrite()
{
    QFETCH(int, input);
    QFETCH(QString, reports);
    QFETCH(QString, control);
    QFETCH(QString, action);
    QFETCH(int, value);
    QFETCH(QStringList, expected);
    Fixture f;
    f.key(3, input);
    f.receive(reports);
    // Discards whatever was written during setup, so the final comparison sees only the commands
    // caused by the action.
    f.take();
    if (action == "bar") {
        // A scroll bar signals only when its value really changes, so a row must use a value
        // different from the one the bar already holds, and inside its range.
        f.find<QScrollBar>(control)->setValue(value);
    } else if (action == "field") {
        // Emits the field's own signal in place of typing, so the page's handler runs without
        // keyboard events.
        emit f.find<TEditUpDown>(control)->OnUserChange(value, btNext);
    } else if (action == "item") {
        auto *items = f.find<TSmartItems>(control);
        const int before = items->ItemIndex();
        emit items->OnSmartItemsClickChange(Qt::LeftButton, true, value, items->ItemString(value));
        // Choosing an entry only sends the request; the selection stays put until the device
        // reports the new type.
        QCOMPARE(items->ItemIndex(), before);
    } else {
        auto *button = f.find<QToolButton>(control);
        // click() does nothing on a disabled button, so this check tells a disabled control apart
        // from a missing command.
        QVERIFY(button->isEnabled());
        const bool before = button->isChecked();
        button->click();
        // The button waits for the device's report.
        QCOMPARE(button->isChecked(), before);
    }
    QCOMPARE(f.take(), expected);
}

// The reports arrive after the page is keyed to index 4, so lines for 7 or 9 belong to other
// inputs and must leave the control alone.
void TstPageKeying::reportsShow_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("expected");

    QTest::newRow("r level") << "KR4,200" << "ScrollBar_P_KEYING_R_LEVEL" + Keyed << 200;
    QTest::newRow("r level field") << "KR4,200" << "EditUpDown_P_KEYING_R_LEVEL" + Keyed << 200;
    QTest::newRow("another input's level") << "KR7,200" << "ScrollBar_P_KEYING_R_LEVEL" + Keyed << 0;
    QTest::newRow("tolerance") << "KH4,10" << "EditUpDown_P_KEYING_TOLER" + Keyed << 10;
    QTest::newRow("luma high") << "KM4,180" << "ScrollBar_IN_KEYING_LUMA_HIGH_LEVEL" + Keyed << 180;
    QTest::newRow("shadow") << "KA4,7" << "EditUpDown_IN_KEYING_DSK_ALPHA" + Keyed << 7;
    QTest::newRow("type") << "KT4,3" << "SmartItems_P_KEYING_TYPE" + Keyed << 3;
    QTest::newRow("another input's type") << "KT4,2\r\nKT9,4" << "SmartItems_P_KEYING_TYPE" + Keyed << 2;
    QTest::newRow("invert") << "KI4,1" << "Button_P_KEYING_INV" + Keyed << 1;
    QTest::newRow("grab h bar") << "Kh40000" << "ScrollBar_IN_KEYING_GRAB_H" << 40000;
    // The same report shows as 40000 on the bar and as 40000 - 32768 = 7232 in the field.
    QTest::newRow("grab h field") << "Kh40000" << "EditUpDown_IN_KEYING_GRAB_H" << 7232;
    QTest::newRow("grab v field") << "Kv0" << "EditUpDown_IN_KEYING_GRAB_V" << -32768;
    QTest::newRow("get") << "Kc1" << "SpeedButton_IN_KEYING_GRAB_GET" << 1;
    QTest::newRow("get done") << "Kc1\r\nKc0" << "SpeedButton_IN_KEYING_GRAB_GET" << 0;
    QTest::newRow("grab enable") << "Kg1" << "SpeedButton_IN_KEYING_GRAB_ENABLE" << 1;
    // The page moves to another input: every control shows that input's elements.
    QTest::newRow("new input's level") << "KR13,99\r\nNC2\r\nIN1,2,14\r\niu13,1" << "ScrollBar_P_KEYING_R_LEVEL" + Keyed
                                       << 99;
    QTest::newRow("new input's type") << "KT4,2\r\nKT13,4\r\nNC2\r\nIN1,2,14\r\niu13,1"
                                      << "SmartItems_P_KEYING_TYPE" + Keyed << 4;
    // Nothing was reported for index 13, so the button must drop to off and not keep the state of
    // input index 4.
    QTest::newRow("new input's invert") << "KI4,1\r\nNC2\r\nIN1,2,14\r\niu13,1" << "Button_P_KEYING_INV" + Keyed << 0;
}

void TstPageKeying::reportsShow()
{
    QFETCH(QString, reports);
    QFETCH(QString, control);
    QFETCH(int, expected);
    Fixture f;
    f.key(3, 5);
    // Uses preview() and not receive(), because the last rows also change the layer and the page
    // moves only on that call.
    f.preview(reports);
    QWidget *w = f.find(control);
    // The widget's class decides which property is compared. Whatever is left is cast to a tool
    // button unchecked, so a row for another kind of widget needs its own branch before the last
    // one.
    if (auto *bar = qobject_cast<QScrollBar *>(w))
        QCOMPARE(bar->value(), expected);
    else if (auto *field = qobject_cast<TEditUpDown *>(w))
        QCOMPARE(field->Position(), expected);
    else if (auto *items = qobject_cast<TSmartItems *>(w))
        QCOMPARE(items->ItemIndex(), expected);
    else
        QCOMPARE(int(static_cast<QToolButton *>(w)->isChecked()), expected);
    // Showing a report moves bars and fields from code, and those changes must not go back to the
    // device as commands.
    QCOMPARE(f.take(), QStringList{});
}

void TstPageKeying::colourCircle()
{
    Fixture f;
    // Sent before the page is on any input. The values have to be remembered, since they are
    // expected only after key(4, 14) below.
    f.receive("KR13,1\r\nKG13,2\r\nKB13,3");
    f.key(3, 5);
    auto *circle = f.find<KeyColourCircle>("Shape_Keying");
    f.receive("KR4,10\r\nKG4,20\r\nKB4,30");
    QCOMPARE(circle->colour(), QColor(10, 20, 30));
    // Index 6 is not the keyed input, so the circle must keep the colour built from the three
    // reports for index 4.
    f.receive("KB6,99");
    QCOMPARE(circle->colour(), QColor(10, 20, 30));
    f.key(4, 14);
    QCOMPARE(circle->colour(), QColor(1, 2, 3));
    QVERIFY(!circle->isEnabled());
}

void TstPageKeying::grabberByEnable_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<bool>("on");

    QTest::newRow("off") << "Kg0" << false;
    QTest::newRow("on") << "Kg1" << true;
    QTest::newRow("off again") << "Kg1\r\nKg0" << false;
}

void TstPageKeying::grabberByEnable()
{
    QFETCH(QString, reports);
    QFETCH(bool, on);
    Fixture f;
    f.key(3, 5);
    // Type 2, chroma, is what makes the grabber panel visible; the grabber's own on/off report
    // then decides only whether its controls are enabled.
    f.receive("KT4,2\r\n" + reports);
    QVERIFY(f.shown("Panel_Grabber"));
    QStringList names{"Label_IN_KEYING_GRAB_Position", "SpeedButton_IN_KEYING_GRAB_GET"};
    names += sliderParts("IN_KEYING_GRAB_H") + sliderParts("IN_KEYING_GRAB_V");
    for (const QString &name : names)
        QVERIFY2(f.find(name)->isEnabled() == on, qPrintable(name));
    // The enable button must stay usable while the grabber is off, or the operator could not turn
    // it on again.
    QVERIFY(f.find("SpeedButton_IN_KEYING_GRAB_ENABLE")->isEnabled());
    QCOMPARE(f.find<QToolButton>("SpeedButton_IN_KEYING_GRAB_ENABLE")->isChecked(), on);
}

void TstPageKeying::scrollSteps_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("large");
    QTest::addColumn<int>("small");

    // A tenth of 255 is 25.5, and a half goes to the even neighbour.
    QTest::newRow("level") << "ScrollBar_P_KEYING_G_LEVEL" + Keyed << 26 << 1;
    QTest::newRow("grab h") << "ScrollBar_IN_KEYING_GRAB_H" << 6554 << 328;
    QTest::newRow("grab v") << "ScrollBar_IN_KEYING_GRAB_V" << 6554 << 328;
}

// No input is keyed and no report is sent, so the steps must already be set on a fresh page.
void TstPageKeying::scrollSteps()
{
    QFETCH(QString, bar);
    QFETCH(int, large);
    QFETCH(int, small);
    Fixture f;
    auto *b = f.find<QScrollBar>(bar);
    QCOMPARE(b->pageStep(), large);
    QCOMPARE(b->singleStep(), small);
}

void TstPageKeying::layerBlockKeptLeft()
{
    Fixture f;
    f.key(3, 5);
    // Type 4 brings up both the input panel's groups and the grabber, so both panels compared
    // below are in use.
    f.receive("KT4,4");
    f.page->resize(1000, 600);
    // Applies the new size at once. No event loop runs between the resize and the checks, so the
    // positions could otherwise still be the old ones.
    f.page->layout()->activate();
    QWidget *block = f.page->LayerBlockArea();
    QCOMPARE(block->objectName(), QStringLiteral("Panel_Keying_LayerBlock"));
    QCOMPARE(block->x(), 0);
    QCOMPARE(block->width(), TPage_Keying::LayerBlockWidth);
    for (const char *name : {"Panel_Keying_Input", "Panel_Grabber"}) {
        QWidget *w = f.find(QLatin1String(name));
        // Positions are converted to page coordinates, because x() alone is relative to the direct
        // parent and would be misleading for a nested panel.
        QVERIFY2(w->mapTo(f.page.get(), QPoint(0, 0)).x() >= TPage_Keying::ControlsLeft, name);
    }
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstPageKeying)
#include "tst_page_keying.moc"
