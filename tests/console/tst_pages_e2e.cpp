// The Input, Output and Video Out pages against the real simulator: a change made on the
// device side shows on the control, and an operator change reaches the device.

#include "Binding.h"
#include "ComDriverOrvia.h"
#include "CustomMessageDialog.h"
#include "EditUpDown.h"
#include "Form_Edid.h"
#include "Form_Main.h"
#include "LabelLists.h"
#include "Page_Input.h"
#include "Page_Output.h"
#include "Page_VideoOut.h"
#include "SmartItems.h"
#include "common/SettingsFile.h"
#include "common/SimProcess.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace Binding;

// Runs the console's window against one simulator process and compares three places: the control,
// the driver's mirror of the device, and the device itself as ostrel-cli reads it. A change starts
// at one end and must arrive at the other, so every check waits for or follows a round trip.
// Window and simulator are shared by all the tests, so values left by one row are the starting
// point of the next. The first test follows a few hand-picked controls by name, the second walks
// the pages' binding tables and fails on a control missing from them, and the last covers buttons
// that start an action.
class TstPagesEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void deviceChangeShowsAndOperatorChangeArrives_data();
    void deviceChangeShowsAndOperatorChangeArrives();
    void everyBoundControl_data();
    void everyBoundControl();
    void actionButtonsReachTheDevice();

private:
    QWidget *control(const QString &page, const QString &path);
    int get(const QString &element);
    int mirror(int variable, const TVarArrayGetIndex &indexes);
    // Why the row's controls do not show the element's device value (empty: they do).
    QString mismatch(TPageBindings &bindings, int row, QWidget *root);

    QTemporaryDir fDir;
    SimProcess fSim;
    std::unique_ptr<TForm_Main> fWindow;
};

void TstPagesEndToEnd::initTestCase()
{
    // Any message box is answered with OK, so no dialog can stop the run waiting for a person.
    SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrOk; });
    QVERIFY(fSim.start({"--port", "0"}));
    const QString ini = fDir.filePath("Ostrel300.ini");
    QVERIFY(WriteTcpSettings(ini, fSim.port()));
    fWindow = std::make_unique<TForm_Main>();
    fWindow->Start(ini);
    // The pages are usable only once the driver has loaded the device's whole state, which may
    // take up to 20 seconds here. If this wait fails, QtTest runs none of the test functions.
    QTRY_VERIFY_WITH_TIMEOUT(fWindow->OrviaVariables1().READ_INFO_STATUS_Connection()
                                 == TOrviaVariables::_RemoteControlSoftware_LoadFinish,
                             20000);
}

void TstPagesEndToEnd::cleanupTestCase()
{
    // The window goes first, while the simulator it is connected to and the automatic answer are
    // still in place.
    fWindow.reset();
    SetMessageResponder(nullptr);
}

// Follows a path such as "FrameInput0/CheckBox_IN_USED" one name at a time, searching inside the
// widget found before. This tells apart controls that have the same name in several input frames.
// A name that is not found makes the result null.
QWidget *TstPagesEndToEnd::control(const QString &page, const QString &path)
{
    QWidget *w = fWindow->findChild<QWidget *>(page);
    for (const QString &name : path.split(QLatin1Char('/')))
        w = w ? w->findChild<QWidget *>(name) : nullptr;
    return w;
}

// Asks the device itself and not the window's mirror. A reply such as "IN_TYPE[0]=3" gives 3; a
// failed command or a reply without a value gives -1, which none of the expected values uses.
int TstPagesEndToEnd::get(const QString &element)
{
    const CliResult r = runCli({"--tcp", fSim.tcp(), "get", element});
    const qsizetype eq = r.out.indexOf('=');
    return r.code == 0 && eq > 0 ? r.out.mid(eq + 1).trimmed().toInt() : -1;
}

void TstPagesEndToEnd::deviceChangeShowsAndOperatorChangeArrives_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("list");     // empty: a toggle
    QTest::addColumn<int>("deviceValue");  // set on the device side
    QTest::addColumn<int>("operatorValue"); // chosen by the operator
    // The two values of a row differ, so both the device's step and the operator's step are real
    // changes. For a toggle the operator's value has to be the opposite of the device's, because a
    // click can only invert. Element indexes count from 0: output 1 is [0], and the video output
    // is [2].
    QTest::newRow("input type") << "Page_Input" << "FrameInput0/SmartItems_IN_TYPE" << "IN_TYPE[0]" << "Tab_IN_TYPE" << 3 << 7;
    QTest::newRow("input use") << "Page_Input" << "FrameInput1/CheckBox_IN_USED" << "IN_USED[1]" << "" << 0 << 1;
    QTest::newRow("output format") << "Page_Output" << "SmartItems_OFORMAT_Out1" << "OFORMAT[0]" << "Tab_OFORMAT" << 11 << 10;
    QTest::newRow("output black") << "Page_Output" << "SpeedButton_OBLACK_Out1" << "OBLACK[0]" << "" << 1 << 0;
    QTest::newRow("input sync load") << "Page_Input" << "FrameInput2/SmartItems_IN_SYNC_LOAD" << "IN_SYNC_LOAD[2]" << "Tab_IN_SYNC_LOAD" << 1 << 0;
    QTest::newRow("input audio") << "Page_Input" << "FrameInput3/SmartItems_AUDIO_INPUT_MAP" << "AUDIO_INPUT_MAP[3]" << "Tab_AudioSource" << 5 << 2;
    QTest::newRow("input hdcp") << "Page_Input" << "FrameInput8/CheckBox_IN_HDCP" << "IN_HDCP_ENABLE[8]" << "" << 0 << 1;
    QTest::newRow("output 2 dvi type") << "Page_Output" << "SmartItems_OSIGTYPEDIGITAL_Out2" << "OSIGTYPEDIGITAL[1]" << "Tab_OSIGTYPEDIGITAL" << 2 << 1;
    QTest::newRow("output hdcp detection") << "Page_Output" << "SmartItems_OSETDETECTHDCP_Out1" << "OSETDETECTHDCP[0]" << "Tab_OSETDETECTHDCP" << 0 << 1;
    QTest::newRow("output 2 background") << "Page_Output" << "SmartItems_OBACKCOLORPREDEF_Out2" << "OBACKCOLORPREDEF[1]" << "Tab_OBACKCOLORPREDEF" << 11 << 3;
    QTest::newRow("video out pattern") << "Page_VideoOut" << "SmartItems_OPATTERN_Out" << "OPATTERN[2]" << "Tab_OPATTERN" << 2 << 1;
    QTest::newRow("video out overscan") << "Page_VideoOut" << "SmartItems_OIMAGE_OVERSCAN" << "OIMAGE_OVERSCAN[2]" << "Tab_OIMAGE_OVERSCAN" << 1 << 0;
    QTest::newRow("video out black") << "Page_VideoOut" << "SpeedButton_OBLACK_Out" << "OBLACK[2]" << "" << 1 << 0;
}

void TstPagesEndToEnd::deviceChangeShowsAndOperatorChangeArrives()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QString, element);
    QFETCH(QString, list);
    QFETCH(int, deviceValue);
    QFETCH(int, operatorValue);
    QWidget *w = control(page, path);
    QVERIFY2(w, qPrintable(page + QLatin1Char('/') + path));

    const CliResult set = runCli({"--tcp", fSim.tcp(), "set", element, QString::number(deviceValue)});
    QVERIFY2(set.code == 0, set.err.constData());
    if (list.isEmpty()) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        QVERIFY(button);
        // The click has to wait for the device's value to show, since it inverts whatever state
        // the button is in at that moment.
        QTRY_COMPARE(button->isChecked(), deviceValue != 0);
        button->click();
    } else {
        auto *items = qobject_cast<TSmartItems *>(w);
        QVERIFY(items);
        const Labels::TLabelList *labels = Labels::FindLabelList(list);
        QVERIFY(labels);
        // A list shows item positions while the device holds values, and the two need not be
        // equal. The label list translates in both directions.
        QTRY_COMPARE(items->ItemIndex(), Labels::ItemOfValue(*labels, deviceValue));
        items->CallEventItemIndex(Labels::ItemOfValue(*labels, operatorValue));
    }
    // The command travels on its own time, so the device is asked repeatedly until it holds the
    // value.
    QTRY_COMPARE(get(element), operatorValue);
}

// Reads the driver's local copy, without asking the device. It shows what the console believes at
// this moment.
int TstPagesEndToEnd::mirror(int variable, const TVarArrayGetIndex &indexes)
{
    return fWindow->Driver().GetVarData(variable).GetValue(indexes);
}

namespace {

// Visibility and enabling are judged relative to root, so a page that is not open can still be
// examined. The window comparison leaves out controls of a separate dialog that merely has its
// parent on the page. Null and objects that are not widgets count as not visible.
bool visibleOn(QObject *control, QWidget *root)
{
    auto *w = qobject_cast<QWidget *>(control);
    return w && w->window() == root->window() && w->isVisibleTo(root) && w->isEnabledTo(root);
}

// What an operator can change on a window: lists, check buttons, bars and editable fields.
// The parts inside a list or a field belong to it.
QList<QWidget *> operatorControls(QWidget *root)
{
    QList<QWidget *> found;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!visibleOn(w, root))
            continue;
        bool inside = false;
        // Climbs from the widget up to root; a list or field on the way means this widget is one
        // of its parts, such as the line edit in a field.
        for (QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget())
            inside = inside || qobject_cast<TSmartItems *>(p) || qobject_cast<TEditUpDown *>(p);
        if (inside)
            continue;
        auto *button = qobject_cast<QAbstractButton *>(w);
        auto *field = qobject_cast<TEditUpDown *>(w);
        // Buttons that cannot be checked and read-only fields hold no value to change, so they are
        // not expected in the bindings.
        if (qobject_cast<TSmartItems *>(w) || qobject_cast<QScrollBar *>(w) || (button && button->isCheckable())
            || (field && !field->ReadOnly()))
            found << w;
    }
    return found;
}

// An item of the list that the control offers, other than the one standing for avoid;
// -1 when there is none. An operator can choose only an enabled item.
int offeredItem(const TSmartItems &items, const Labels::TLabelList &list, int avoid, bool operatorChoice)
{
    // Takes the first item that fits. With values 0, 1, 2 all visible and 0 to be avoided, it
    // returns item 1. The device may set an item that is greyed out for the operator, so disabled
    // items are refused only for an operator's choice.
    for (int k = 0; k < list.Count(); ++k) {
        const int value = Labels::ValueOfItem(list, k);
        if (!items.ItemVisible(k) || value == avoid)
            continue;
        if (operatorChoice && !items.ItemEnabled(k))
            continue;
        return k;
    }
    return -1;
}

} // namespace

// Translates the mirror's value into what each kind of control should show, and describes the
// first one that differs. Hidden and disabled controls are passed over, so a row without visible
// ones yields an empty string.
QString TstPagesEndToEnd::mismatch(TPageBindings &bindings, int row, QWidget *root)
{
    const TBindingRow &r = bindings.row(row);
    const TVarArrayGetIndex indexes = bindings.elementOf(row);
    const int value = mirror(r.variable, indexes);
    const int min = fWindow->Driver().GetVarMin(r.variable);
    const int max = fWindow->Driver().GetVarMax(r.variable);
    for (QObject *c : bindings.controlsOf(row)) {
        if (!visibleOn(c, root))
            continue;
        int shown = 0, expected = 0;
        if (auto *items = qobject_cast<TSmartItems *>(c)) {
            shown = items->ItemIndex();
            expected = Labels::ItemOfValue(*r.list, value);
        } else if (auto *button = qobject_cast<QAbstractButton *>(c)) {
            shown = button->isChecked();
            // Only the value 1 counts as pressed; any other value has to show the button up.
            expected = value == 1;
        } else if (auto *bar = qobject_cast<QScrollBar *>(c)) {
            shown = bar->value();
            // Bars and fields may use a scale of their own, so the value goes through the row's
            // transform, with the variable's limits, before it is compared.
            expected = toBar(r.transform, value, min, max);
        } else if (auto *field = qobject_cast<TEditUpDown *>(c)) {
            shown = field->Position();
            expected = toField(r.transform, value, min, max);
        }
        if (shown != expected)
            return QStringLiteral("%1 shows %2 for %3").arg(c->objectName()).arg(shown).arg(expected);
    }
    return {};
}

void TstPagesEndToEnd::everyBoundControl_data()
{
    QTest::addColumn<QString>("window");
    // The rows whose controls the simulator's device shows. A control wrongly hidden or
    // disabled would be skipped by the walk; this number catches it. The rest are columns
    // an input kind does not have, output 2's reference texts, and the video output's
    // hidden lists.
    QTest::addColumn<int>("shownRows");
    QTest::newRow("Input") << "Page_Input" << 80;
    QTest::newRow("EDID") << "Form_Edid" << 2;
    QTest::newRow("Output") << "Page_Output" << 29;
    QTest::newRow("Video Out") << "Page_VideoOut" << 13;
}

// Walks every row of the window's bindings: the device changes the element (ostrel-cli
// set) and every control of the row shows it; then the operator changes each control and
// the device holds the value (ostrel-cli get). Every control an operator can change must
// belong to a row, so a control left unbound fails too.
void TstPagesEndToEnd::everyBoundControl()
{
    QFETCH(QString, window);
    QFETCH(int, shownRows);
    TPageBindings *bindings = nullptr;
    QWidget *root = nullptr;
    if (window == "Page_Input") {
        root = fWindow->Page_Input();
        bindings = &fWindow->Page_Input()->bindings();
    } else if (window == "Form_Edid") {
        TForm_Edid *edid = fWindow->Page_Input()->Form_Edid();
        // The form is given its input before its rows are read. Index 3 stays in force for the
        // whole walk, and the form is hidden again at the end.
        edid->SetDIM_INPUT(3);
        edid->show();
        root = edid;
        bindings = &edid->bindings();
    } else if (window == "Page_Output") {
        root = fWindow->Page_Output();
        bindings = &fWindow->Page_Output()->bindings();
    } else {
        // The switcher mode that offers every connection of the video output.
        QCOMPARE(runCli({"--tcp", fSim.tcp(), "set", "SWITCHER_MODE", "1"}).code, 0);
        // The walk may start only after the console has heard of the new mode, because the mode
        // decides which controls are visible. This is the last data row, so the other pages are
        // walked before the mode changes.
        QTRY_COMPARE(fWindow->Driver().GetVar(Var::SWITCHER_MODE), 1);
        root = fWindow->Page_VideoOut();
        bindings = &fWindow->Page_VideoOut()->bindings();
    }
    QVERIFY(root && bindings);

    // Checks the opposite direction first: starting from the widgets, each one an operator can
    // change must appear in some row. Rows with hidden controls are collected too.
    QSet<QObject *> bound;
    for (int row = 0; row < bindings->rowCount(); ++row)
        for (QObject *c : bindings->controlsOf(row))
            bound.insert(c);
    QStringList unbound;
    for (QWidget *w : operatorControls(root))
        if (!bound.contains(w))
            unbound << w->objectName();
    QVERIFY2(unbound.isEmpty(), qPrintable("not bound: " + unbound.join(' ')));

    // Problems are gathered instead of ending the test, so one run names every failing control.
    QStringList failures;
    int exercised = 0;
    // What the console sends while only the device changes things: it must be nothing.
    QStringList echoedBack;
    // Marks the time in which only the device changes something. A command sent in that time means
    // that showing a report was mistaken for an operator's change, which could make console and
    // device answer each other without end.
    bool deviceSide = false;
    connect(&fWindow->Driver(), &TClassComDriverIndexed::OnSentString, this,
            [&echoedBack, &deviceSide](quint16, const QString &text) {
                if (deviceSide)
                    echoedBack << text;
            });
    for (int row = 0; row < bindings->rowCount(); ++row) {
        QList<QObject *> controls;
        for (QObject *c : bindings->controlsOf(row))
            if (visibleOn(c, root))
                controls << c;
        if (controls.isEmpty())
            continue;
        // Counted before anything is tried, so a row that fails further down still counts as
        // shown.
        ++exercised;
        const TBindingRow &r = bindings->row(row);
        const TVarArrayGetIndex indexes = bindings->elementOf(row);
        const QString element = ElementName(fWindow->Driver().GetVarData(r.variable), indexes);
        const int min = fWindow->Driver().GetVarMin(r.variable);
        const int max = fWindow->Driver().GetVarMax(r.variable);
        const int before = mirror(r.variable, indexes);
        // Null unless the row is a list; only the ItemList case below uses it.
        auto *items = qobject_cast<TSmartItems *>(controls.first());

        // The device side.
        int deviceValue = 0;
        switch (r.pattern) {
        case TPattern::ItemList: {
            const int k = offeredItem(*items, *r.list, before, false);
            if (k < 0) {
                failures << element + ": no item to choose";
                // Inside the switch, continue moves on to the next row of the bindings, not to the
                // code after the switch.
                continue;
            }
            deviceValue = Labels::ValueOfItem(*r.list, k);
            break;
        }
        case TPattern::Toggle: deviceValue = before == 1 ? 0 : 1; break;
        case TPattern::SliderPair:
            // A third of the range: limits 0 and 255 give 85. If the element already holds 85, 86
            // is taken, since setting the same value would prove nothing.
            deviceValue = min + (max - min) / 3;
            if (deviceValue == before)
                ++deviceValue;
            break;
        }
        deviceSide = true;
        const CliResult set = runCli({"--tcp", fSim.tcp(), "set", element, QString::number(deviceValue)});
        if (set.code != 0) {
            failures << element + ": ostrel-cli set failed: " + QString::fromLocal8Bit(set.err);
            deviceSide = false;
            continue;
        }
        // The device side lasts until its report is in the mirror, so an echo triggered by that
        // report is still caught.
        QTRY_VERIFY_WITH_TIMEOUT(mirror(r.variable, indexes) == deviceValue, 5000);
        deviceSide = false;
        if (const QString m = mismatch(*bindings, row, root); !m.isEmpty())
            failures << element + " set on the device: " + m;
        if (!echoedBack.isEmpty())
            failures << element + " set on the device made the console send " + echoedBack.join(' ');
        // Emptied for each row, so an echo is blamed on one element only.
        echoedBack.clear();

        // The operator side: each control in turn.
        for (QObject *c : controls) {
            // Read again for each control, because the previous control of the same row has just
            // changed the element.
            const int current = mirror(r.variable, indexes);
            int expected = 0;
            if (auto *list = qobject_cast<TSmartItems *>(c)) {
                const int k = offeredItem(*list, *r.list, current, true);
                if (k < 0) {
                    failures << element + ": " + c->objectName() + " offers no other item";
                    continue;
                }
                expected = Labels::ValueOfItem(*r.list, k);
                list->CallEventItemIndex(k);
            } else if (auto *button = qobject_cast<QAbstractButton *>(c)) {
                // A click flips the lowest bit and keeps only the low seven: 0 becomes 1 and 1
                // becomes 0.
                expected = (current ^ 1) & 127;
                button->click();
            } else if (auto *bar = qobject_cast<QScrollBar *>(c)) {
                // Two thirds of the range, 170 for limits 0 and 255, and thus apart from the 85 of
                // the device side. The bar is moved to the transformed position, so the value that
                // arrives also tests the way back.
                expected = min + 2 * (max - min) / 3;
                if (expected == current)
                    --expected;
                bar->setValue(toBar(r.transform, expected, min, max));
            } else if (auto *field = qobject_cast<TEditUpDown *>(c)) {
                // How far one key press goes is the field's own affair, so the expected value
                // comes from the last change it proposed, converted to the device's scale. Down is
                // pressed when the element stands at its maximum, Up otherwise.
                QSignalSpy proposals(field, &TEditUpDown::OnUserChange);
                QTest::keyClick(field->findChild<QLineEdit *>(), current == max ? Qt::Key_Down : Qt::Key_Up);
                if (proposals.isEmpty()) {
                    failures << element + ": " + c->objectName() + " takes no step from the keyboard";
                    continue;
                }
                expected = fieldToDevice(r.transform, proposals.last().at(0).toInt(), min, max);
            }
            const int got = get(element);
            if (got != expected)
                failures << QStringLiteral("%1 through %2: the device holds %3, not %4")
                                .arg(element, c->objectName())
                                .arg(got)
                                .arg(expected);
            // Waits for what the device really holds, not for what was expected. A wrong value is
            // then one recorded failure, and the walk goes on with console and device in step.
            QTRY_VERIFY_WITH_TIMEOUT(mirror(r.variable, indexes) == got, 5000);
            if (const QString m = mismatch(*bindings, row, root); !m.isEmpty())
                failures << element + " after " + c->objectName() + ": " + m;
        }
    }
    if (window == "Form_Edid")
        root->hide();
    // The connection's context is the test object, which outlives this call, while its lambda
    // refers to local variables. It therefore has to be cut before they go.
    disconnect(&fWindow->Driver(), &TClassComDriverIndexed::OnSentString, this, nullptr);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    // Compared last, so that the detailed list of failures is reported before a bare difference in
    // numbers.
    QCOMPARE(exercised, shownRows);
}

void TstPagesEndToEnd::actionButtonsReachTheDevice()
{
    TPage_Input *page = fWindow->Page_Input();
    // The form is opened with show(), which returns at once, so the test can go on after the click
    // and look at the form.
    page->setEdidShower([](TForm_Edid &form) { form.show(); });

    // Auto setting asks first; the operator's yes sends it.
    QVERIFY(runCli({"--tcp", fSim.tcp(), "set", "IN_AUTOSET_ALL", "0"}).code == 0);
    SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrYes; });
    auto *autoset = page->findChild<QAbstractButton *>(QStringLiteral("SpeedButton_AUTOSET"));
    QVERIFY(autoset);
    autoset->click();
    // Yes is the answer only around this click; afterwards the OK set in initTestCase() applies
    // again. The element was set to 0 beforehand, so reading 1 proves that the click arrived.
    SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrOk; });
    QTRY_COMPARE(get("IN_AUTOSET_ALL"), 1);

    // Each EDID button asks the device to read that EDID; the device reports the request
    // and then its completion.
    const QStringList buttons{"Button_Edid_Input1", "Button_Edid_Input2", "Button_Edid_input8",
                              "Button_Edid_input9", "Button_Edid_input10"};
    for (int e = 0; e < buttons.size(); ++e) {
        QList<int> reported;
        const auto c = connect(&fWindow->Driver(), &TClassComDriverIndexed::OnVarReceived, this,
                               [&reported, e](int var, int, const TVarArrayGetIndex &idx, quint16 value) {
                                   // Keeps only the reports for this button's EDID, in order of
                                   // arrival. The comparison below wants exactly 2 and then 0, so
                                   // a missing, repeated or extra report fails.
                                   if (var == Var::EDID_REQUEST && idx.size() == 1 && idx[0] == e)
                                       reported << value;
                               });
        auto *button = page->findChild<QAbstractButton *>(buttons[e]);
        QVERIFY2(button, qPrintable(buttons[e]));
        button->click();
        QTRY_COMPARE(reported, (QList<int>{2, 0}));
        // The lambda refers to this pass's list, so it is disconnected before the list goes out of
        // scope.
        disconnect(c);
        QCOMPARE(page->Form_Edid()->GetDIM_INPUT(), e);
        QVERIFY(page->Form_Edid()->isVisible());
        page->Form_Edid()->hide();
    }
}

// The window under test needs the QApplication that this macro creates, and its event loop runs
// inside the QTRY waits.
QTEST_MAIN(TstPagesEndToEnd)
#include "tst_pages_e2e.moc"
