/*
 * Tests the input page together with the driver and the state component, so most checks run the
 * whole path. A report line goes in, the driver's mirror changes and the page updates its row; an
 * operator's action goes the other way and comes out of take() as a message. The page shows what
 * the device says: a click sends a request, and neither the control nor the mirror moves until a
 * report arrives. Inputs count from 0, while the names of the status fields count from 1. Tests
 * that depend on the use flag must run finishLoad() first.
 */
#include "Page_Input.h"

#include "ComDriverOrvia.h"
#include "DeviceSession.h"
#include "common/LoopbackLink.h"
#include "CustomMessageDialog.h"
#include "EditUpDown.h"
#include "Form_Edid.h"
#include "LabelLists.h"
#include "OrviaVariables.h"
#include "SmartItems.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// A driver on a loopback link, the state component fed by it, and the page on both.
struct Fixture
{
    // Members are built in this order. The references and the page need the session, and the link
    // needs both the driver and the page, so session comes first and link last.
    DeviceSession session;
    TComDriverOrvia &driver = session.driver();
    TOrviaVariables &variables = session.variables();
    TPage_Input page{session};
    LoopbackLink link{driver, &page};

    Fixture()
    {
        // show() returns at once, so a click on an Edid button comes back while the dialog stays
        // open for the test to work with. A modal exec() would block inside the click.
        page.setEdidShower([](TForm_Edid &form) { form.show(); });
    }
    // Takes one report without its line end, which is added here.
    void receive(const QByteArray &line) { link.receiveText(line + "\r\n"); }
    // A device announces itself, sends its full dump (empty here) and the replay ends.
    void finishLoad()
    {
        // Model 74 has input 8, which model 75 lacks, so the load keeps that row on the page.
        receive("DEV74");
        receive("#1");
        receive("#1");
        receive("#1");
        // The tick is called by hand, so the test need not wait for a timer to end the replay.
        variables.ReplayTick();
        // Use reports are held back until this state is reached, so a test that went on without it
        // would check the wrong thing.
        QCOMPARE(variables.READ_INFO_STATUS_Connection(), TOrviaVariables::_RemoteControlSoftware_LoadFinish);
    }
    QStringList take() { return link.take(); }
    // Looks inside the row's own frame, because the same control names occur in each row and a
    // search from the page could find another input's control. A name or type that does not match
    // gives a null pointer.
    template<typename T> T *control(int input, const char *name)
    {
        return page.pFrame_Input(input)->findChild<T *>(QLatin1StringView(name));
    }
};

// Picks an item the way the operator does: through the list's menu.
void choose(TSmartItems *items, int item)
{
    // item is a position in the menu, counted from 0, and not the value that is sent. Triggering
    // the action counts as the operator's choice, whereas SetItemIndex() changes the display
    // without sending.
    items->PopupMenu()->actions().at(item)->trigger();
}

// The result is -1 when no item is shown, as for a reported value the row does not offer.
int shownItem(TSmartItems *items)
{
    return items->ItemIndex();
}

// Finds the label list behind a control by its object name, or null if that name has no setup.
// Callers dereference the result directly, so the names in the test tables must be known ones.
const Labels::TLabelList *listOf(const QString &control)
{
    const Labels::TListControlSetup *setup = Labels::FindListControlSetup(control);
    return setup ? setup->list : nullptr;
}

} // namespace

class TstPageInput : public QObject
{
    Q_OBJECT
private slots:
    void controlsCarryTheirNames();
    void choosingAnItemSends_data();
    void choosingAnItemSends();
    void clickingABoxSends_data();
    void clickingABoxSends();
    void reportSelectsItem_data();
    void reportSelectsItem();
    void rowLayoutFollowsKindAndType_data();
    void rowLayoutFollowsKindAndType();
    void formatMasks_data();
    void formatMasks();
    void maskChangeClearsAFormatNoLongerOffered();
    void statusTexts_data();
    void statusTexts();
    void modelHidesMissingInputs_data();
    void modelHidesMissingInputs();
    void inUsedIgnoredUntilLoadFinished();
    void unusedRowGreysItsSettings();
    void edidRequestSentOnEveryClick();
    void edidDialogFollowsDevice();
    void autoSetting_data();
    void autoSetting();
};

void TstPageInput::controlsCarryTheirNames()
{
    Fixture f;
    QCOMPARE(f.page.objectName(), QStringLiteral("Page_Input"));
    // The lookup is exact and case matters: "Button_Edid_Input2" and "Button_Edid_input8" differ
    // in their capital letter, and the status fields of the analog inputs 1 to 4 carry a suffix
    // that input 5 lacks.
    for (const char *name : {"FrameInput0", "FrameInput13", "Edit_Status_Format_Input1_PlugAna",
                             "Edit_Status_Format_Input4_PlugAna", "Edit_Status_Format_Input5",
                             "Edit_Status_Format_Input14", "Button_Edid_Input1", "Button_Edid_Input2",
                             "Button_Edid_input8", "Button_Edid_input9", "Button_Edid_input10",
                             "SpeedButton_AUTOSET"})
        QVERIFY2(f.page.findChild<QWidget *>(QLatin1StringView(name)), name);
    QCOMPARE(f.page.SpeedButton_AUTOSET()->text(), QStringLiteral("Auto setting"));
    QCOMPARE(f.page.pFrame_Input(8)->property("DIM_INPUT").toInt(), 8);
    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for every
    // control here, since the page is never shown on screen.
    QVERIFY(f.control<QCheckBox>(3, "CheckBox_IN_NOT_EXTENDED")->isHidden());
    QVERIFY(!f.control<QCheckBox>(3, "CheckBox_IN_NOT_EXTENDED")->isEnabled());
}

void TstPageInput::choosingAnItemSends_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("variable");

    // A message is the input, the value and then the code. The value belongs to the label and need
    // not equal its place in the list: on row 0 "computer BW" is sent as 7.
    QTest::newRow("type computer BW, a permuted value") << 0 << "SmartItems_IN_TYPE" << "computer BW" << "0,7iK" << int(Var::IN_TYPE);
    QTest::newRow("type on a DVI row") << 8 << "SmartItems_IN_TYPE" << "computer 0-255" << "8,10iK" << int(Var::IN_TYPE);
    QTest::newRow("SD standard") << 3 << "SmartItems_IN_SD_STD" << "PAL" << "3,2iS" << int(Var::IN_SD_STD);
    QTest::newRow("sync load") << 2 << "SmartItems_IN_SYNC_LOAD" << "75 ohms" << "2,1il" << int(Var::IN_SYNC_LOAD);
    QTest::newRow("synchronized") << 5 << "SmartItems_IN_SYNCHRONIZED" << "Group Analog 3" << "5,3iY" << int(Var::IN_SYNCHRONIZED);
    QTest::newRow("audio mapping") << 12 << "SmartItems_AUDIO_INPUT_MAP" << "Audio SDI 2" << "12,12Ai" << int(Var::AUDIO_INPUT_MAP);
    QTest::newRow("user format") << 13 << "SmartItems_IN_USR_FORMAT" << "HDTV 1080i" << "13,13iU" << int(Var::IN_USR_FORMAT);
}

void TstPageInput::choosingAnItemSends()
{
    QFETCH(int, input);
    QFETCH(QString, control);
    QFETCH(QString, label);
    QFETCH(QString, message);
    QFETCH(int, variable);
    Fixture f;
    // Read before the choice, because the mirror's starting value is not assumed to be 0.
    const int mirrorBefore = f.driver.GetVarDim1(input, variable);
    auto *items = f.control<TSmartItems>(input, control.toLatin1().constData());
    QVERIFY(items);
    const int item = Labels::ItemOfLabel(*listOf(control), label);
    // A label that is not in the list gives a negative item, which must not reach the menu lookup
    // in choose().
    QVERIFY(item >= 0);
    const int before = shownItem(items);

    choose(items, item);
    // Choosing the same item again is a new request and goes out again.
    choose(items, item);

    // Two equal messages prove that a request is not dropped for matching the one before it.
    QCOMPARE(f.take(), QStringList({message, message}));
    QCOMPARE(shownItem(items), before);
    // Sending leaves the mirror to the device's report.
    QCOMPARE(int(f.driver.GetVarDim1(input, variable)), mirrorBefore);
}

void TstPageInput::clickingABoxSends_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("ticked");

    // The message asks for the opposite of the last reported state: a reported 1 sends 0, and a
    // reported 0 sends 1.
    QTest::newRow("VCR on goes off") << 1 << "LMDCheckBox_IN_SD_STA" << QByteArray("iV1,1") << "1,0iV" << true;
    QTest::newRow("VCR off goes on") << 1 << "LMDCheckBox_IN_SD_STA" << QByteArray("iV1,0") << "1,1iV" << false;
    QTest::newRow("HDCP off goes on") << 9 << "CheckBox_IN_HDCP" << QByteArray("iH9,0") << "9,1iH" << false;
    QTest::newRow("used goes unused") << 6 << "CheckBox_IN_USED" << QByteArray("iu6,1") << "6,0iu" << true;
    QTest::newRow("unused goes used") << 6 << "CheckBox_IN_USED" << QByteArray("iu6,0") << "6,1iu" << false;
}

void TstPageInput::clickingABoxSends()
{
    QFETCH(int, input);
    QFETCH(QString, box);
    QFETCH(QByteArray, report);
    QFETCH(QString, message);
    QFETCH(bool, ticked);
    Fixture f;
    // Without a finished load the use report below would be held back and the row would stay
    // greyed.
    f.finishLoad();
    // A row not in use does not take clicks on its VCR box.
    f.receive("iu" + QByteArray::number(input) + ",1");
    // In the rows for the use box this second report replaces the 1 just received, so "iu6,0"
    // leaves the box off before the click.
    f.receive(report);
    auto *check = f.control<QCheckBox>(input, box.toLatin1().constData());
    QVERIFY(check);
    QCOMPARE(check->isChecked(), ticked);
    f.take();

    // click() flips a check box by itself, so the page has to put the old state back while it
    // sends the request. Without that the last check would find the box changed.
    check->click();

    QCOMPARE(f.take(), QStringList{message});
    // The box shows the device until the device reports the new state.
    QCOMPARE(check->isChecked(), ticked);
}

void TstPageInput::reportSelectsItem_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label"); // empty: no item shown

    QTest::newRow("8 is DVI video RGB") << QByteArray("iK8,8") << 8 << "SmartItems_IN_TYPE" << "DVI video RGB";
    QTest::newRow("7 is computer BW") << QByteArray("iK0,7") << 0 << "SmartItems_IN_TYPE" << "computer BW";
    // The value 8 has a label, but analog rows do not offer it. The list must then show nothing
    // instead of keeping its earlier item.
    QTest::newRow("a DVI type on an analog row shows none") << QByteArray("iK0,8") << 0 << "SmartItems_IN_TYPE" << "";
    QTest::newRow("SD standard") << QByteArray("iS4,3") << 4 << "SmartItems_IN_SD_STD" << "PAL M";
    QTest::newRow("SD standard never offered shows none") << QByteArray("iS4,6") << 4 << "SmartItems_IN_SD_STD" << "";
    QTest::newRow("sync load") << QByteArray("il7,1") << 7 << "SmartItems_IN_SYNC_LOAD" << "75 ohms";
    QTest::newRow("synchronized") << QByteArray("iY2,4") << 2 << "SmartItems_IN_SYNCHRONIZED" << "Group Analog 4";
    QTest::newRow("audio mapping") << QByteArray("Ai3,9") << 3 << "SmartItems_AUDIO_INPUT_MAP" << "Audio DVI 1";
    QTest::newRow("audio mapping none") << QByteArray("Ai13,0") << 13 << "SmartItems_AUDIO_INPUT_MAP" << "None";
}

void TstPageInput::reportSelectsItem()
{
    QFETCH(QByteArray, report);
    QFETCH(int, input);
    QFETCH(QString, control);
    QFETCH(QString, label);
    Fixture f;
    auto *items = f.control<TSmartItems>(input, control.toLatin1().constData());
    QVERIFY(items);
    // Start from another choice, so that "none" is a change.
    items->SetItemIndex(1);
    // The spy is created after the starting item is set, so it counts just what the report causes.
    QSignalSpy clicks(items, &TSmartItems::OnSmartItemsClickChange);

    f.receive(report);

    // An empty label in the table stands for "no item", which the control gives as -1.
    const int expected = label.isEmpty() ? -1 : Labels::ItemOfLabel(*listOf(control), label);
    QCOMPARE(shownItem(items), expected);
    // A report must not look like an operator's choice. If it did, the page would send the value
    // straight back to the device.
    QCOMPARE(clicks.count(), 0);
    QVERIFY(f.take().isEmpty());
}

void TstPageInput::rowLayoutFollowsKindAndType_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("typeItems"); // positions offered
    QTest::addColumn<bool>("typeList");
    QTest::addColumn<bool>("syncLoad");
    QTest::addColumn<bool>("sdStd");
    QTest::addColumn<bool>("vcr");
    QTest::addColumn<bool>("synchronized");
    QTest::addColumn<bool>("hdcp");

    // These are positions in the type list, not type values. Analog rows offer ten of them, the
    // DVI row offers 7 to 10, and the SDI rows offer none and hide the list.
    const QList<int> analog{0, 1, 2, 3, 4, 5, 12, 13, 14, 15};
    QTest::newRow("analog composite") << 0 << 0 << analog << true << true << true << true << true << false;
    QTest::newRow("analog computer SOG") << 7 << 5 << analog << true << true << false << false << true << false;
    // RGBS keeps the VCR box although the SD standard list is gone, so the two controls follow
    // different sets of types.
    QTest::newRow("analog RGBS") << 3 << 2 << analog << true << true << false << true << true << false;
    QTest::newRow("DVI computer 0-255") << 8 << 10 << QList<int>{7, 8, 9, 10} << true << false << false << false
                                        << false << true;
    QTest::newRow("SDI 2") << 11 << 12 << QList<int>{} << false << false << false << false << false << false;
    // Type 0 again, as in the first row. The SD standard list follows the type and appears here
    // too, but the VCR box, the sync load and the synchronized list are missing on this kind of
    // input.
    QTest::newRow("SDI with an SD type") << 10 << 0 << QList<int>{} << false << false << true << false << false
                                         << false;
}

void TstPageInput::rowLayoutFollowsKindAndType()
{
    QFETCH(int, input);
    QFETCH(int, type);
    QFETCH(QList<int>, typeItems);
    QFETCH(bool, typeList);
    QFETCH(bool, syncLoad);
    QFETCH(bool, sdStd);
    QFETCH(bool, vcr);
    QFETCH(bool, synchronized);
    QFETCH(bool, hdcp);
    Fixture f;

    // A type report takes effect before the load has finished, unlike a use report, so no
    // finishLoad() is needed.
    f.receive("iK" + QByteArray::number(input) + ',' + QByteArray::number(type));

    auto *types = f.control<TSmartItems>(input, "SmartItems_IN_TYPE");
    QList<int> offered;
    for (int p = 0; p < types->count(); ++p)
        if (types->ItemVisible(p))
            offered << p;
    QCOMPARE(offered, typeItems);
    // The page itself is not shown, so the checks read each control's own hidden flag and negate
    // it.
    QCOMPARE(!types->isHidden(), typeList);
    QCOMPARE(!f.control<QWidget>(input, "SmartItems_IN_SYNC_LOAD")->isHidden(), syncLoad);
    QCOMPARE(!f.control<QWidget>(input, "SmartItems_IN_SD_STD")->isHidden(), sdStd);
    QCOMPARE(!f.control<QWidget>(input, "LMDCheckBox_IN_SD_STA")->isHidden(), vcr);
    QCOMPARE(!f.control<QWidget>(input, "SmartItems_IN_SYNCHRONIZED")->isHidden(), synchronized);
    QCOMPARE(!f.control<QWidget>(input, "CheckBox_IN_HDCP")->isHidden(), hdcp);
}

void TstPageInput::formatMasks_data()
{
    QTest::addColumn<QList<int>>("masks");
    QTest::addColumn<QList<int>>("formats"); // values offered
    QTest::addColumn<bool>("listShown");

    // Six masks of eight bits each: bit b of mask k stands for format 8 * k + b. Bit 0 of mask 5
    // is therefore 40.
    QTest::newRow("nothing accepted") << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{} << false;
    QTest::newRow("only 1920x1440") << QList<int>{0, 0, 0, 0, 0, 1} << QList<int>{40} << true;
    QTest::newRow("first bit is None") << QList<int>{1, 0, 0, 0, 0, 0} << QList<int>{0} << true;
    // 0x80 is bit 7 of mask 0, giving format 7, and 0x01 is bit 0 of mask 1, giving format 8. The
    // pair checks that the count runs on across the boundary.
    QTest::newRow("bits across two masks") << QList<int>{0x80, 0x01, 0, 0, 0, 0} << QList<int>{7, 8} << true;
    // Mask 5 could name formats 40 to 47, but the list ends at 42, so the upper five bits must
    // have no effect.
    QTest::newRow("bits above the last format ignored") << QList<int>{0, 0, 0, 0, 0, 0xFF} << QList<int>{40, 41, 42}
                                                        << true;
}

void TstPageInput::formatMasks()
{
    QFETCH(QList<int>, masks);
    QFETCH(QList<int>, formats);
    QFETCH(bool, listShown);
    Fixture f;
    // Everything offered first, so that each hidden item was hidden by the new masks.
    for (int k = 0; k < 6; ++k)
        f.receive("sL3," + QByteArray::number(k) + ",255");
    for (int k = 0; k < 6; ++k)
        f.receive("sL3," + QByteArray::number(k) + ',' + QByteArray::number(masks[k]));

    auto *list = f.control<TSmartItems>(3, "SmartItems_IN_USR_FORMAT");
    QList<int> offered;
    // Visible positions are turned into format values before comparing, since the table states
    // values and the list is walked by position.
    for (int item = 0; item < list->count(); ++item)
        if (list->ItemVisible(item))
            offered << Labels::ValueOfItem(Labels::Tab_SIG_FORMAT, item);
    QCOMPARE(offered, formats);
    QCOMPARE(!list->isHidden(), listShown);
    // Another input keeps its own masks.
    QVERIFY(f.control<TSmartItems>(4, "SmartItems_IN_USR_FORMAT")->isHidden());
}

void TstPageInput::maskChangeClearsAFormatNoLongerOffered()
{
    Fixture f;
    auto *list = f.control<TSmartItems>(3, "SmartItems_IN_USR_FORMAT");
    // 32 is bit 5, and 8 * 1 + 5 = 13. The next mask allows 8 * 5 + 0 = 40, so one format remains
    // on offer when the other is withdrawn.
    f.receive("sL3,1,32"); // format 13
    f.receive("sL3,5,1");  // format 40
    f.receive("iU3,13");
    QCOMPARE(list->ItemString(shownItem(list)), QStringLiteral("HDTV 1080i"));

    // Mask 1 drops to 0 while 13 is the shown format. The list must go to no item and not slide to
    // the one that is left.
    f.receive("sL3,1,0");
    QCOMPARE(shownItem(list), -1);

    // Format 40 was allowed all along, so its report is shown at once. The cleared selection must
    // not keep later reports from working.
    f.receive("iU3,40");
    QCOMPARE(list->ItemString(shownItem(list)), QStringLiteral("1920x1440"));
    // Losing a format changes the display alone; the page must not answer by sending a replacement
    // to the device.
    QVERIFY(f.take().isEmpty());
}

void TstPageInput::statusTexts_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("format");
    // Field frequency in hundredths of a hertz, shown as a whole number: 5994 is 59.94 Hz and
    // reads "60Hz".
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("hdcp");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    QTest::newRow("1080i 50Hz protected") << 0 << 13 << 5000 << 1 << "Edit_Status_Format_Input1_PlugAna"
                                          << "HDTV 1080i 50Hz HDCP";
    // The text joins the format name, the frequency and the HDCP mark with spaces. A frequency of
    // 0 leaves its part empty, hence the two spaces, and a dot takes the place of HDCP.
    QTest::newRow("no signal") << 0 << 0 << 0 << 0 << "Edit_Status_Format_Input1_PlugAna" << "None  .";
    QTest::newRow("59.94 shows 60") << 4 << 36 << 5994 << 0 << "Edit_Status_Format_Input5" << "1920x1080 60Hz .";
    QTest::newRow("29.97 shows 30") << 3 << 3 << 2997 << 0 << "Edit_Status_Format_Input4_PlugAna"
                                    << "SDTV NTSC 30Hz .";
    // 29.5 lies halfway and goes to the even 30, while 28.5 in the next row goes to the even 28.
    // Plain rounding up would give 29 there.
    QTest::newRow("half to even, up") << 9 << 16 << 2950 << 0 << "Edit_Status_Format_Input10" << "640x480 30Hz .";
    QTest::newRow("half to even, down") << 13 << 16 << 2850 << 1 << "Edit_Status_Format_Input14"
                                        << "640x480 28Hz HDCP";
    QTest::newRow("a menu escape shows one ampersand") << 1 << 6 << 5000 << 0 << "Edit_Status_Format_Input2_PlugAna"
                                                       << "SDTV Black&White 50Hz .";
}

void TstPageInput::statusTexts()
{
    QFETCH(int, input);
    QFETCH(int, format);
    QFETCH(int, freq);
    QFETCH(int, hdcp);
    QFETCH(QString, field);
    QFETCH(QString, text);
    Fixture f;
    const QByteArray i = QByteArray::number(input);
    // Something else first, so that the expected text is the outcome of these reports.
    f.receive("sD" + i + ",20");
    f.receive("sf" + i + ",7500");
    f.receive("sn" + i + ",1");

    f.receive("sD" + i + ',' + QByteArray::number(format));
    f.receive("sf" + i + ',' + QByteArray::number(freq));
    f.receive("sn" + i + ',' + QByteArray::number(hdcp));

    auto *status = f.page.findChild<TEditUpDown *>(field);
    QVERIFY(status);
    // The name and the index must lead to the same field. Names count from 1, so statusField(0) is
    // the one for Input1.
    QCOMPARE(status, f.page.statusField(input));
    QCOMPARE(status->edit()->text(), text);
    QVERIFY(status->edit()->isReadOnly());
}

void TstPageInput::modelHidesMissingInputs_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("shown");

    QTest::newRow("model 75 lacks input 8") << 75 << 7 << false;
    QTest::newRow("model 75 has input 7") << 75 << 6 << true;
    QTest::newRow("model 75 has DVI 1") << 75 << 8 << true;
    QTest::newRow("model 74 has input 8") << 74 << 7 << true;
}

void TstPageInput::modelHidesMissingInputs()
{
    QFETCH(int, dev);
    QFETCH(int, input);
    QFETCH(bool, shown);
    Fixture f;
    // Start from the other state, so that both directions are exercised.
    f.page.GestionAffichageFctDEV(dev == 75 ? 74 : 75);

    f.page.GestionAffichageFctDEV(dev);

    // The frame, the status field and the row label are separate widgets, so each has to be hidden
    // or shown for the model.
    QCOMPARE(!f.page.pFrame_Input(input)->isHidden(), shown);
    QCOMPARE(!f.page.statusField(input)->isHidden(), shown);
    QCOMPARE(!f.page.rowLabel(input)->isHidden(), shown);
    // Not each input has an Edid button, and a negative result means there is none. The result is
    // an Edid number, not the input: the button for input9 has number 3.
    const int edid = InputPage::edidOfInput(input);
    if (edid >= 0)
        QCOMPARE(!f.page.edidButton(edid)->isHidden(), shown);
}

void TstPageInput::inUsedIgnoredUntilLoadFinished()
{
    Fixture f;
    auto *used = f.control<QCheckBox>(3, "CheckBox_IN_USED");
    auto *types = f.control<TSmartItems>(3, "SmartItems_IN_TYPE");
    QVERIFY(!used->isChecked());
    // Created before the first report, so the count of 0 below covers everything the early report
    // could have caused.
    QSignalSpy useChanged(&f.page, &TPage_Input::InputUseChanged);

    // The report reaches the driver but must not show on the page yet. No signal may go out
    // either, since listeners would act on a state the page does not show.
    f.receive("iu3,1");
    QVERIFY(!used->isChecked());
    QCOMPARE(useChanged.count(), 0);

    // The end of the load shows what was held back.
    f.finishLoad();
    // No new use report was sent. The page has to take the flag from the stored state when the
    // load ends.
    QVERIFY(used->isChecked());
    QVERIFY(types->AllEnabled());
    // The end of the load may raise the signal more than once, so the check asks for at least one.
    QVERIFY(useChanged.count() > 0);

    // After the load the same kind of report acts at once: the box clears and the row's type list
    // is greyed.
    f.receive("iu3,0");
    QVERIFY(!used->isChecked());
    QVERIFY(!types->AllEnabled());
    QVERIFY(f.take().isEmpty());
}

void TstPageInput::unusedRowGreysItsSettings()
{
    Fixture f;
    f.finishLoad();
    f.receive("iu4,1");
    // Input 5 is first set to used and then to unused, so the greying is the result of a change
    // and not of the starting state. Input 4 stays in use for comparison.
    f.receive("iu5,1");
    f.receive("iu5,0");
    for (const char *name : {"SmartItems_IN_TYPE", "SmartItems_IN_SD_STD", "SmartItems_IN_SYNC_LOAD",
                             "SmartItems_IN_SYNCHRONIZED", "SmartItems_AUDIO_INPUT_MAP"})
        QVERIFY2(!f.control<TSmartItems>(5, name)->AllEnabled(), name);
    QVERIFY(!f.control<QCheckBox>(5, "LMDCheckBox_IN_SD_STA")->isEnabled());
    // The user format list and the HDCP box are exempt and stay enabled on an unused row.
    QVERIFY(f.control<TSmartItems>(5, "SmartItems_IN_USR_FORMAT")->AllEnabled());
    QVERIFY(f.control<QCheckBox>(5, "CheckBox_IN_HDCP")->isEnabled());
    // Other rows are untouched.
    QVERIFY(f.control<TSmartItems>(4, "SmartItems_IN_TYPE")->AllEnabled());
}

void TstPageInput::edidRequestSentOnEveryClick()
{
    Fixture f;
    QPushButton *button = f.page.findChild<QPushButton *>(QStringLiteral("Button_Edid_input9"));
    QVERIFY(button);

    button->click();
    // Closes the dialog between the clicks, so the second click opens it again for an input it
    // already holds. The request must go out even then.
    f.page.Form_Edid()->hide();
    button->click();

    // 3 is the Edid number of this button and 2 is the value that asks for the data; ES is the
    // code that later reports how the request stands.
    QCOMPARE(f.take(), QStringList({"3,2ES", "3,2ES"}));
    // Sending leaves the mirror to the device.
    QCOMPARE(int(f.driver.GetVarDim1(3, Var::EDID_REQUEST)), 0);
    // The dialog works with the Edid number too, so it holds 3 and not the input index 8, while
    // its title names the connector.
    QCOMPARE(f.page.Form_Edid()->GetDIM_INPUT(), 3);
    QCOMPARE(f.page.Form_Edid()->windowTitle(), QStringLiteral("Edid - DVI 1"));
}

void TstPageInput::edidDialogFollowsDevice()
{
    Fixture f;
    TForm_Edid *form = f.page.Form_Edid();
    f.page.findChild<QPushButton *>(QStringLiteral("Button_Edid_Input2"))->click();
    QVERIFY(form->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("Edid - Input 2"));
    // Drops the request sent by the button, so that the later check sees the dialog's own messages
    // alone.
    f.take();

    f.receive("EF1,4");
    QCOMPARE(form->SmartItems_EDID_FORMAT->ItemString(form->SmartItems_EDID_FORMAT->ItemIndex()),
             QStringLiteral("1280x720"));
    // Another input's value is not this dialog's.
    f.receive("ER0,3");
    // The dialog is on number 1 and this report is for 0, so the rate stays at its first item.
    QCOMPARE(form->SmartItems_EDID_RATE->ItemIndex(), 0);

    choose(form->SmartItems_EDID_RATE, 1);
    choose(form->SmartItems_EDID_FORMAT, 21);
    // The dialog follows the same rule as the page: choices go out under its own number, in the
    // order made, and the lists wait for the device.
    QCOMPARE(f.take(), QStringList({"1,1ER", "1,21EF"}));
    QCOMPARE(form->SmartItems_EDID_RATE->ItemIndex(), 0);

    // Hidden, the dialog waits for the end of the request before showing new values.
    form->hide();
    f.receive("EF1,5");
    // Item 4 is still the earlier value. The new one is stored but not shown, and the status 2
    // that follows keeps it so.
    QCOMPARE(form->SmartItems_EDID_FORMAT->ItemIndex(), 4);
    f.receive("ES1,2");
    QCOMPARE(form->SmartItems_EDID_FORMAT->ItemIndex(), 4);
    // Status 0 ends the request. The dialog then catches up with the stored value 5 although it is
    // still hidden.
    f.receive("ES1,0");
    QCOMPARE(form->SmartItems_EDID_FORMAT->ItemString(form->SmartItems_EDID_FORMAT->ItemIndex()),
             QStringLiteral("1024x768"));

    // The button works while the dialog is hidden, because click() needs it to be enabled but not
    // visible.
    form->Ok->click();
    QCOMPARE(form->result(), int(QDialog::Accepted));
}

void TstPageInput::autoSetting_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    // This message has no input in front: the setting applies to the page as a whole, so the value
    // is followed directly by the code.
    QTest::newRow("yes") << int(mrYes) << QStringList{"1Ia"};
    QTest::newRow("no") << int(mrNo) << QStringList{};
}

void TstPageInput::autoSetting()
{
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    Fixture f;
    QString asked;
    // Starts as a kind the test does not expect, so the check for a warning fails if no box was
    // asked for.
    TMsgDlgType kind = mtCustom;
    TMsgDlgButtons buttons;
    SetMessageResponder([&](const QString &text, TMsgDlgType k, TMsgDlgButtons b) {
        asked = text;
        kind = k;
        buttons = b;
        return TModalResult(answer);
    });

    f.page.SpeedButton_AUTOSET()->click();
    // The responder refers to locals of this test, so it is removed before the checks, which can
    // return early.
    SetMessageResponder(nullptr);

    QCOMPARE(asked, QStringLiteral("AutoSetting"));
    QCOMPARE(kind, mtWarning);
    QCOMPARE(buttons, TMsgDlgButtons(mbYes | mbNo));
    QCOMPARE(f.take(), messages);
    // Even after yes the mirror stays at 0, since sending does not count as a report.
    QCOMPARE(int(f.driver.GetVar(Var::IN_AUTOSET_ALL)), 0);
}

// The test class is defined in this source file, so its moc output is included after it.
QTEST_MAIN(TstPageInput)
#include "tst_page_input.moc"
