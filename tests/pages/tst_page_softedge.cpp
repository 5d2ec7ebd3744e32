/*
 * Exercises the soft-edge controls over a loopback link: which models and modes show them, what
 * they send, what reports make them show, and how drags behave. Curve coordinates travel as the
 * shown value plus 32768, so -50 goes out as 32718. The combined black slider stands for no single
 * device value: it shows the mean of the chosen border's red, green and blue levels and moves all
 * three by the same distance. Tests call take() before the step they judge, to drop whatever was
 * sent earlier. Commands put the numbers before the code, reports after it.
 */
#include "Page_SoftEdge.h"
#include "Page_SoftEdgeLogic.h"

#include "ComDriverOrvia.h"
#include "DeviceSession.h"
#include "EditUpDown.h"
#include "LabelLists.h"
#include "Merak_Softedge.h"
#include "SmartItems.h"
#include "common/LoopbackLink.h"
#include "common/ScrollBarThumb.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace SoftEdgeLogic;

namespace {

// Where a click lands on a button: a check or radio box is only hit on its mark or text, and
// the layout may make it wider than those.
QPoint onButton(QWidget *w)
{
    // Six pixels from the left edge at half height falls on the mark; the centre of a stretched
    // box could lie beyond its text, where a click does nothing.
    return qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) ? QPoint(6, w->height() / 2)
                                                                           : w->rect().center();
}

// The groups on a loopback link, for a model forced on them. They build into a widget of
// their own rather than being one, so the page fixture does not fit: the link alone does.
struct Fixture
{
    // The order of these members matters: the link uses the session's driver, and the page builds
    // into host. Members are destroyed in reverse, so the page goes before the widget that holds
    // its controls, and the session goes last.
    DeviceSession session;
    TComDriverOrvia &driver = session.driver();
    LoopbackLink link{driver, &session.variables()};
    QWidget host;
    std::unique_ptr<TPage_SoftEdge> page;
    // Read by the DeviceCode callback each time the page asks for the model, so it stands in for
    // the code that the session would give.
    int dev = 94;

    explicit Fixture(int model = 94)
        : dev(model)
    {
        // The callback must be set before the mode is applied, because that call decides what to
        // show for the model. Mode 3 is soft-edge, so the groups are visible at the start for
        // models 94 and 95.
        page = std::make_unique<TPage_SoftEdge>(session, &host);
        page->DeviceCode = [this] { return dev; };
        page->GestionModeSoftedgeGroups(3);
    }
    // Report lines without the last line end.
    void receive(const QString &lines) { link.receive(lines); }
    // Searches host at any depth by object name and type. qFatal ends the run when nothing
    // matches, so callers can use the result without a null check.
    template<typename T = QWidget>
    T *find(const QString &name)
    {
        T *w = host.findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QStringList take() { return link.take(); }
    // Adds the ScrollBar_ prefix itself, whereas field() expects the full object name.
    QScrollBar *bar(const QString &name) { return find<QScrollBar>("ScrollBar_" + name); }
    TEditUpDown *field(const QString &name) { return find<TEditUpDown>(name); }
    // The old text, unit included, is selected first so that typing replaces it; Return then
    // commits the value.
    void type(const QString &name, const QString &text)
    {
        QLineEdit *edit = field(name)->edit();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // A drag of the combined black slider, as the mouse makes it: the thumb taken where it
    // is, moved, let go.
    void dragBlack(int to)
    {
        // The three calls make QAbstractSlider signal a press, a move and a release. A plain
        // setValue() would give none of these, and the page could not take it for a drag.
        QScrollBar *b = bar("SOFTEDGE_BLACK_RGB_LEVEL");
        b->setSliderDown(true);
        b->setSliderPosition(to);
        b->setSliderDown(false);
    }
    // Takes "LeftTop" or "RightBottom". The choice also sends queries, so a test that compares
    // later commands has to call take() after it.
    void chooseBorder(const QString &which)
    {
        auto *radio = find<QRadioButton>("LMDRadioButton_IDX_SOFTEDGEBORDER_" + which);
        QTest::mouseClick(radio, Qt::LeftButton, {}, onButton(radio));
    }
};

void dragTo(QWidget *w, QPoint p)
{
    // A move event has no button of its own, hence NoButton, but it names the left button as held,
    // which is what makes it a drag. sendEvent() delivers it before returning, so the effect can
    // be checked on the next line.
    QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

} // namespace

class TstPageSoftEdge : public QObject
{
    Q_OBJECT
private slots:
    void groupsShowByModelAndMode_data();
    void groupsShowByModelAndMode();
    void notShownForTheDevicesModel();
    void controlsSend_data();
    void controlsSend();
    void pressesSendOnTheirButton_data();
    void pressesSendOnTheirButton();
    void reportsShow_data();
    void reportsShow();
    void patternListByModel_data();
    void patternListByModel();
    void curveDragSendsOnRelease();
    void blackSliderDrag_data();
    void blackSliderDrag();
    void blackSliderStep_data();
    void blackSliderStep();
    void blackSliderMouseDrag();
    void draggedBlackSliderStaysUnderTheHand();
    void dragsEndWithTheDevice();
    void borderChoice_data();
    void borderChoice();
};

// Both conditions must hold: model 94 or 95, and mode 3. The rows break one at a time, and mode 4
// shows that an unknown mode counts as not soft-edge.
void TstPageSoftEdge::groupsShowByModelAndMode_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("shown");

    QTest::newRow("94 soft-edge mode") << 94 << 3 << true;
    QTest::newRow("95 soft-edge mode") << 95 << 3 << true;
    QTest::newRow("94 mixer") << 94 << 0 << false;
    QTest::newRow("94 matrix") << 94 << 1 << false;
    QTest::newRow("95 tessaview") << 95 << 2 << false;
    QTest::newRow("95 unknown mode") << 95 << 4 << false;
    QTest::newRow("74 soft-edge mode") << 74 << 3 << false;
    QTest::newRow("75 soft-edge mode") << 75 << 3 << false;
    QTest::newRow("93 soft-edge mode") << 93 << 3 << false;
}

void TstPageSoftEdge::groupsShowByModelAndMode()
{
    QFETCH(int, dev);
    QFETCH(int, mode);
    QFETCH(bool, shown);
    Fixture f(dev);
    f.page->GestionModeSoftedgeGroups(mode);
    // The fixture has already applied mode 3, so for models 94 and 95 the rows with another mode
    // prove that visible groups get hidden. The host is never opened, hence isVisibleTo().
    QCOMPARE(f.page->GroupBox_Softedge->isVisibleTo(&f.host), shown);
    QCOMPARE(f.page->GroupBox_Setting->isVisibleTo(&f.host), shown);
    // Back in another mode they go again.
    f.page->GestionModeSoftedgeGroups(0);
    QVERIFY(!f.page->GroupBox_Setting->isVisibleTo(&f.host));
}

void TstPageSoftEdge::notShownForTheDevicesModel()
{
    // Without a forced model the groups follow the device's code, an accepted model.
    DeviceSession session;
    // Built without Fixture, because that one replaces DeviceCode; here the model has to come from
    // what the device reports.
    LoopbackLink link(session.driver());
    QWidget host;
    TPage_SoftEdge page(session, &host);
    QVERIFY(!page.GroupBox_Softedge->isVisibleTo(&host));
    for (const char *dev : {"?74", "?75"}) {
        // The device names its model in a report. Mode 3 is then applied, so the model alone is
        // the reason for the groups to stay hidden.
        link.receive(QLatin1String(dev));
        page.GestionModeSoftedgeGroups(3);
        QVERIFY(!page.GroupBox_Softedge->isVisibleTo(&host));
        QVERIFY(!page.GroupBox_Setting->isVisibleTo(&host));
    }
}

// Commands for a curve point carry a leading 0, the point (0 or 1), the axis (0 for x, 1 for y)
// and the value plus 32768: point 2's y at 305 gives "0,1,1,33073Jp".
void TstPageSoftEdge::controlsSend_data()
{
    QTest::addColumn<QString>("before"); // reports first
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input"); // a bar position, a typed number, or "click"
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("covering size") << "" << "ScrollBar_SOFTEDGE_COVERING_SIZE" << "1023" << QStringList{"1023JZ"};
    QTest::newRow("covering size typed") << "" << "EditUpDown_SOFTEDGE_COVERING_SIZE" << "512" << QStringList{"512JZ"};
    QTest::newRow("point 1 x at 0") << "" << "EditUpDown_1_X_IDX_SOFTEDGE" << "0" << QStringList{"0,0,0,32768Jp"};
    QTest::newRow("point 1 x at -50") << "" << "EditUpDown_1_X_IDX_SOFTEDGE" << "-50" << QStringList{"0,0,0,32718Jp"};
    QTest::newRow("point 1 y at 129") << "" << "EditUpDown_1_Y_IDX_SOFTEDGE" << "129" << QStringList{"0,0,1,32897Jp"};
    QTest::newRow("point 2 x at 255") << "" << "EditUpDown_2_X_IDX_SOFTEDGE" << "255" << QStringList{"0,1,0,33023Jp"};
    QTest::newRow("point 2 y at 305") << "" << "EditUpDown_2_Y_IDX_SOFTEDGE" << "305" << QStringList{"0,1,1,33073Jp"};
    // A typed 400 is brought down to the field's top of 305 before it is sent, so the command
    // equals that of the row above.
    QTest::newRow("point 2 y past its top") << "" << "EditUpDown_2_Y_IDX_SOFTEDGE" << "400" << QStringList{"0,1,1,33073Jp"};
    // One click sends both points. With 32768 taken off, they are (26, 129) and (128, 232).
    QTest::newRow("default curve") << "" << "SpeedButton_DefaultCurves" << "click"
                                   << QStringList{"0,0,0,32794Jp", "0,0,1,32897Jp", "0,1,0,32896Jp", "0,1,1,33000Jp"};
    QTest::newRow("enable blending from off") << "" << "LMDCheckBox_SOFTEDGEENABLE_CURVES" << "click" << QStringList{"1JE"};
    QTest::newRow("enable blending from on") << "JE1" << "LMDCheckBox_SOFTEDGEENABLE_CURVES" << "click"
                                             << QStringList{"0JE"};
    // The two kinds of black element name the border differently: the area uses a pair, 1,0 for
    // left / top, while the levels use a single 0.
    QTest::newRow("black area of left / top") << "" << "ScrollBar_SOFTEDGE_BLACK_SIZE" << "127" << QStringList{"1,0,127Jb"};
    QTest::newRow("red of left / top") << "" << "ScrollBar_SOFTEDGE_BLACK_R_LEVEL" << "63" << QStringList{"0,63JR"};
    QTest::newRow("green typed") << "" << "EditUpDown_SOFTEDGE_BLACK_G_LEVEL" << "12" << QStringList{"0,12JG"};
    QTest::newRow("blue") << "" << "ScrollBar_SOFTEDGE_BLACK_B_LEVEL" << "1" << QStringList{"0,1JB"};
}

void TstPageSoftEdge::controlsSend()
{
    QFETCH(QString, before);
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QStringList, expected);
    Fixture f;
    if (!before.isEmpty())
        f.receive(before);
    // Drops anything sent while the page was built or the first reports were taken in, so that
    // only the control's own commands are compared.
    f.take();
    QWidget *w = f.find(control);
    // The type of control picks the action: a bar is moved, a field is typed into, and anything
    // else is clicked. A bar's position must differ from its current value, or it signals nothing.
    if (auto *bar = qobject_cast<QScrollBar *>(w))
        bar->setValue(input.toInt());
    else if (qobject_cast<TEditUpDown *>(w))
        f.type(control, input);
    else
        QTest::mouseClick(w, Qt::LeftButton, {}, onButton(w));
    QCOMPARE(f.take(), expected);
}

void TstPageSoftEdge::pressesSendOnTheirButton_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("onPress");
    QTest::addColumn<QStringList>("onRelease");

    // The blend's direction goes out as the mouse goes down; blending waits for it to come up.
    QTest::newRow("vertical") << "LMDRadioButton_SOFTEDGE_MODE_V" << QStringList{"1JM"} << QStringList{};
    // Horizontal is already the reported mode, yet the press still sends it: the page does not
    // skip a choice that changes nothing.
    QTest::newRow("horizontal") << "LMDRadioButton_SOFTEDGE_MODE_H" << QStringList{"0JM"} << QStringList{};
    QTest::newRow("enable blending") << "LMDCheckBox_SOFTEDGEENABLE_CURVES" << QStringList{} << QStringList{"1JE"};
}

void TstPageSoftEdge::pressesSendOnTheirButton()
{
    QFETCH(QString, control);
    QFETCH(QStringList, onPress);
    QFETCH(QStringList, onRelease);
    Fixture f;
    // Gives the device a known state, horizontal and blending off, which the checks at the end
    // expect to find unchanged.
    f.receive("JM0\r\nJE0");
    f.take();
    auto *button = f.find<QAbstractButton>(control);
    // Press and release are sent apart, since a whole click would not show which of the two sent
    // the command.
    QTest::mousePress(button, Qt::LeftButton, {}, onButton(button));
    QCOMPARE(f.take(), onPress);
    QTest::mouseRelease(button, Qt::LeftButton, {}, onButton(button));
    QCOMPARE(f.take(), onRelease);
    // What shows is still the device's.
    QVERIFY(f.find<QRadioButton>("LMDRadioButton_SOFTEDGE_MODE_H")->isChecked());
    QVERIFY(!f.find<QRadioButton>("LMDRadioButton_SOFTEDGE_MODE_V")->isChecked());
    QVERIFY(!f.find<QCheckBox>("LMDCheckBox_SOFTEDGEENABLE_CURVES")->isChecked());
}

// Reports use the same offset as commands: 32897 - 32768 = 129.
void TstPageSoftEdge::reportsShow_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shows"); // a field's text, "checked", "unchecked" or a bar position

    QTest::newRow("covering size") << "JZ1023" << "EditUpDown_SOFTEDGE_COVERING_SIZE" << "1023px.";
    QTest::newRow("covering size bar") << "JZ300" << "ScrollBar_SOFTEDGE_COVERING_SIZE" << "300";
    QTest::newRow("vertical") << "JM1" << "LMDRadioButton_SOFTEDGE_MODE_V" << "checked";
    QTest::newRow("vertical unchecks horizontal") << "JM1" << "LMDRadioButton_SOFTEDGE_MODE_H" << "unchecked";
    QTest::newRow("an unknown mode changes nothing") << "JM1\r\nJM7" << "LMDRadioButton_SOFTEDGE_MODE_V" << "checked";
    QTest::newRow("blending on") << "JE1" << "LMDCheckBox_SOFTEDGEENABLE_CURVES" << "checked";
    QTest::newRow("point 1 x at -50") << "Jp0,0,0,32718" << "EditUpDown_1_X_IDX_SOFTEDGE" << "-50";
    QTest::newRow("point 1 y at 129") << "Jp0,0,1,32897" << "EditUpDown_1_Y_IDX_SOFTEDGE" << "129";
    QTest::newRow("point 2 x at 255") << "Jp0,1,0,33023" << "EditUpDown_2_X_IDX_SOFTEDGE" << "255";
    QTest::newRow("point 2 y at 305") << "Jp0,1,1,33073" << "EditUpDown_2_Y_IDX_SOFTEDGE" << "305";
    // 100 - 32768 lies far below the field's range, so the field stops at its lowest value, -50.
    QTest::newRow("point below its field") << "Jp0,0,0,100" << "EditUpDown_1_X_IDX_SOFTEDGE" << "-50";
    // Reports with a first index of 1 must not reach the fields: the 0 set by the first report
    // stays, where 33000 would have shown as 232.
    QTest::newRow("unused first index") << "Jp0,0,0,32768\r\nJp1,0,0,33000" << "EditUpDown_1_X_IDX_SOFTEDGE" << "0";
    QTest::newRow("black area of left / top") << "Jb1,0,100" << "EditUpDown_SOFTEDGE_BLACK_SIZE" << "100";
    // The right / bottom border uses the pair 0,1. Left / top is the chosen border at the start,
    // so its field keeps 0.
    QTest::newRow("right / bottom's black area") << "Jb0,1,100" << "EditUpDown_SOFTEDGE_BLACK_SIZE" << "0";
    QTest::newRow("red of left / top") << "JR0,40" << "EditUpDown_SOFTEDGE_BLACK_R_LEVEL" << "40";
    QTest::newRow("red of right / bottom") << "JR1,40" << "EditUpDown_SOFTEDGE_BLACK_R_LEVEL" << "0";
    QTest::newRow("black is the levels' mean") << "JR0,10\r\nJG0,20\r\nJB0,60" << "EditUpDown_SOFTEDGE_BLACK_RGB_LEVEL"
                                               << "30";
    // 92 / 3 = 30.67.
    QTest::newRow("black rounds its mean") << "JR0,10\r\nJG0,21\r\nJB0,61" << "ScrollBar_SOFTEDGE_BLACK_RGB_LEVEL"
                                           << "31";
    // Levels not yet reported count as 0: (0 + 0 + 63) / 3 = 21.
    QTest::newRow("black of one level") << "JB0,63" << "ScrollBar_SOFTEDGE_BLACK_RGB_LEVEL" << "21";
    QTest::newRow("the other border's levels") << "JB1,63" << "ScrollBar_SOFTEDGE_BLACK_RGB_LEVEL" << "0";
}

void TstPageSoftEdge::reportsShow()
{
    QFETCH(QString, report);
    QFETCH(QString, control);
    QFETCH(QString, shows);
    Fixture f;
    f.receive(report);
    QWidget *w = f.find(control);
    if (auto *field = qobject_cast<TEditUpDown *>(w))
        QCOMPARE(field->StrValue(), shows);
    else if (auto *bar = qobject_cast<QScrollBar *>(w))
        QCOMPARE(bar->value(), shows.toInt());
    else
        QCOMPARE(qobject_cast<QAbstractButton *>(w)->isChecked(), shows == QLatin1String("checked"));
    // Showing a report must not send anything, or each report would come back to the device as a
    // command.
    QCOMPARE(f.take(), QStringList{});
}

// Models 94 and 95 offer one pattern more than model 74: the soft-edge centering, value 9.
void TstPageSoftEdge::patternListByModel_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("items");

    QTest::newRow("94") << 94 << 10;
    QTest::newRow("95") << 95 << 10;
    QTest::newRow("74") << 74 << 9;
}

void TstPageSoftEdge::patternListByModel()
{
    QFETCH(int, dev);
    QFETCH(int, items);
    Fixture f(dev);
    auto *pattern = f.find<TSmartItems>("SmartItems_OPATTERN");
    int offered = 0;
    for (int i = 0; i < pattern->count(); ++i)
        offered += pattern->ItemVisible(i) ? 1 : 0;
    QCOMPARE(offered, items);
    const Labels::TLabelList &list = PatternList(dev);
    for (int i = 0; i < list.Count(); ++i)
        QCOMPARE(pattern->ItemString(i), list.labels[i]);

    // A choice goes to both outputs, output 1 first.
    emit pattern->OnSmartItemsClickChange(Qt::LeftButton, true, 5, pattern->ItemString(5));
    // The page has one list for two outputs, so a single choice gives two commands, and their
    // order is part of the check.
    QCOMPARE(f.take(), (QStringList{"0,5OP", "1,5OP"}));
    // Output 1's value is the one shown.
    f.receive("OP0,8\r\nOP1,3");
    // Output 1's report is followed by one for output 2, which must not replace it in the list.
    QCOMPARE(pattern->ItemIndex(), 8);
    // The soft-edge centering has an item only where the model offers it.
    f.receive("OP0,9");
    // Without an item for value 9 the list shows nothing selected, and must not keep showing the
    // earlier 8.
    QCOMPARE(pattern->ItemIndex(), items == 10 ? 9 : -1);
    QCOMPARE(f.take(), QStringList{});
}

void TstPageSoftEdge::curveDragSendsOnRelease()
{
    Fixture f;
    f.receive("Jp0,0,0,32794\r\nJp0,0,1,32897\r\nJp0,1,0,32896\r\nJp0,1,1,33000");
    TMerak_Softedge *curve = f.page->Merak_Softedge1;
    // 32794 - 32768 = 26; likewise y of the second point is 33000 - 32768 = 232.
    QCOMPARE(curve->X1(), 26);
    QCOMPARE(curve->Y2(), 232);
    f.take();
    // Taken after the reports, because the press has to land where the point is now drawn or no
    // drag begins.
    const QPoint start = curve->PointPixel(1);
    QTest::mousePress(curve, Qt::LeftButton, {}, start);
    dragTo(curve, QPoint(0, 0));
    // The point follows the mouse; nothing goes out during the drag.
    QCOMPARE(curve->X1(), -50);
    QCOMPARE(curve->Y1(), 305);
    QCOMPARE(f.take(), QStringList{});
    QTest::mouseRelease(curve, Qt::LeftButton, {}, QPoint(0, 0));
    // Only the dragged point is sent, both coordinates together: -50 + 32768 = 32718 and 305 +
    // 32768 = 33073.
    QCOMPARE(f.take(), (QStringList{"0,0,0,32718Jp", "0,0,1,33073Jp"}));
    // The device's answer sets the fields and the curve.
    f.receive("Jp0,0,0,32718\r\nJp0,0,1,33073");
    QCOMPARE(f.field("EditUpDown_1_X_IDX_SOFTEDGE")->StrValue(), QStringLiteral("-50"));
    QCOMPARE(f.field("EditUpDown_1_Y_IDX_SOFTEDGE")->StrValue(), QStringLiteral("305"));
    QCOMPARE(curve->X1(), -50);
}

// The levels 10, 20 and 60 put the slider at their mean, 30. Dragging to 40 adds 10 to each, and
// blue stops at 63 instead of 70; dragging to 15 takes 15 off each, and red stops at 0 instead of
// -5.
void TstPageSoftEdge::blackSliderDrag_data()
{
    QTest::addColumn<QString>("levels");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("up, blue at its top") << "JR0,10\r\nJG0,20\r\nJB0,60" << 40
                                         << QStringList{"0,20JR", "0,30JG", "0,63JB"};
    QTest::newRow("down, red at its bottom") << "JR0,10\r\nJG0,20\r\nJB0,60" << 15
                                             << QStringList{"0,0JR", "0,5JG", "0,45JB"};
    QTest::newRow("from 0") << "" << 10 << QStringList{"0,10JR", "0,10JG", "0,10JB"};
    // Released where it was taken, the slider has moved by 0, so no level changes and nothing is
    // sent.
    QTest::newRow("taken and let go") << "JR0,10\r\nJG0,20\r\nJB0,60" << 30 << QStringList{};
}

void TstPageSoftEdge::blackSliderDrag()
{
    QFETCH(QString, levels);
    QFETCH(int, to);
    QFETCH(QStringList, expected);
    Fixture f;
    if (!levels.isEmpty())
        f.receive(levels);
    f.take();
    f.dragBlack(to);
    QCOMPARE(f.take(), expected);
}

// An arrow step moves each level by 1. The page step moves them by 6: 10 becomes 16, 20 becomes
// 26, and 60 stops at 63.
void TstPageSoftEdge::blackSliderStep_data()
{
    QTest::addColumn<QString>("border");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("expected");

    // Border 0 holds 10, 20, 60 and border 1 holds 1, 2, 3; a drag on border 0 came first.
    QTest::newRow("arrow up") << "LeftTop" << int(QAbstractSlider::SliderSingleStepAdd)
                              << QStringList{"0,11JR", "0,21JG", "0,61JB"};
    QTest::newRow("arrow down") << "LeftTop" << int(QAbstractSlider::SliderSingleStepSub)
                                << QStringList{"0,9JR", "0,19JG", "0,59JB"};
    QTest::newRow("page up") << "LeftTop" << int(QAbstractSlider::SliderPageStepAdd)
                             << QStringList{"0,16JR", "0,26JG", "0,63JB"};
    QTest::newRow("other border, arrow up") << "RightBottom" << int(QAbstractSlider::SliderSingleStepAdd)
                                            << QStringList{"1,2JR", "1,3JG", "1,4JB"};
    QTest::newRow("other border, arrow down") << "RightBottom" << int(QAbstractSlider::SliderSingleStepSub)
                                              << QStringList{"1,0JR", "1,1JG", "1,2JB"};
}

// A step has to start from the levels as they stand now. The drag comes first so that a starting
// point left over from it, or taken from the other border, would give wrong numbers.
void TstPageSoftEdge::blackSliderStep()
{
    QFETCH(QString, border);
    QFETCH(int, action);
    QFETCH(QStringList, expected);
    Fixture f;
    f.receive("JR0,10\r\nJG0,20\r\nJB0,60\r\nJR1,1\r\nJG1,2\r\nJB1,3");
    // From the mean of 30 to 45 is 15 up, so the commands carry 25, 35 and 63.
    f.dragBlack(45);
    // The device takes the drag ("0,25JR" is echoed as "JR0,25"), then its levels are put
    // back.
    for (const QString &sent : f.take()) {
        const QRegularExpressionMatch m = QRegularExpression("^([0-9,]*)([A-Za-z]+)$").match(sent);
        QVERIFY(m.hasMatch());
        // The echo also tells the page that each value has arrived; without it, the next command
        // for the same level would be held back and the step could not be checked.
        f.receive(m.captured(2) + m.captured(1));
    }
    f.receive("JR0,10\r\nJG0,20\r\nJB0,60");
    f.chooseBorder(border);
    // Choosing a border sends queries, which would otherwise be mixed with the commands of the
    // step.
    f.take();
    f.bar("SOFTEDGE_BLACK_RGB_LEVEL")->triggerAction(QAbstractSlider::SliderAction(action));
    QCOMPARE(f.take(), expected);
}

void TstPageSoftEdge::blackSliderMouseDrag()
{
    Fixture f;
    // The window has to be shown at a real size, because the thumb is found by its place on the
    // screen.
    f.host.resize(700, 600);
    f.host.show();
    f.receive("JR0,10\r\nJG0,20\r\nJB0,60");
    f.take();
    QScrollBar *bar = f.bar("SOFTEDGE_BLACK_RGB_LEVEL");
    QCOMPARE(bar->value(), 30);
    const QPoint thumb = ScrollBarThumbCentre(bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    // Taking hold of the thumb must not send anything; the commands are read again only after the
    // release.
    QCOMPARE(f.take(), QStringList{});
    const QPoint to = thumb + QPoint(60, 0);
    QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
    // How far 60 pixels move the value depends on the width of the bar, so the distance is read
    // back instead of being fixed. 30 is the mean before the drag.
    const int travel = bar->value() - 30;
    QVERIFY(travel > 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
    // Only blue is capped in the expectation. Green starts at 20, so the numbers hold as long as
    // the drag moves the value by no more than 43.
    QCOMPARE(f.take(), (QStringList{QStringLiteral("0,%1JR").arg(10 + travel), QStringLiteral("0,%1JG").arg(20 + travel),
                                    QStringLiteral("0,%1JB").arg(std::min(63, 60 + travel))}));
}

void TstPageSoftEdge::draggedBlackSliderStaysUnderTheHand()
{
    Fixture f;
    f.receive("JR0,10\r\nJG0,20\r\nJB0,60");
    QScrollBar *bar = f.bar("SOFTEDGE_BLACK_RGB_LEVEL");
    bar->setSliderDown(true);
    bar->setSliderPosition(40);
    f.receive("JR0,20\r\nJG0,30");
    // The reports have moved the mean to 37, but the bar is held, so it must not jump from under
    // the mouse.
    QCOMPARE(bar->value(), 40);
    // Let go, it shows the levels' mean again.
    bar->setSliderDown(false);
    // (20 + 30 + 60) / 3 = 36.67, rounded to 37. The release has to catch up with the reports that
    // were kept from the bar during the drag.
    QCOMPARE(bar->value(), 37);
    QCOMPARE(f.field("EditUpDown_SOFTEDGE_BLACK_RGB_LEVEL")->StrValue(), QStringLiteral("37"));
}

// The device is lost with the operator's hand on the curve or on the black slider: what
// the hand does next belonged to that device and reaches no other.
void TstPageSoftEdge::dragsEndWithTheDevice()
{
    Fixture f;
    f.receive("Jp0,0,0,32794\r\nJp0,0,1,32897\r\nJR0,10\r\nJG0,20\r\nJB0,30");
    TMerak_Softedge *curve = f.page->Merak_Softedge1;
    QScrollBar *bar = f.bar("SOFTEDGE_BLACK_RGB_LEVEL");
    // Both drags are left open on purpose, the curve's point and the black slider, so that losing
    // the session has to end the two of them.
    QTest::mousePress(curve, Qt::LeftButton, {}, curve->PointPixel(1));
    dragTo(curve, QPoint(60, 60));
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->value() + 5);
    f.take();
    f.page->sessionLost();
    // The hand goes on moving and then lets go after the loss. Either release would normally send,
    // so the empty list shows that the drags were dropped.
    bar->setSliderPosition(bar->value() + 5);
    QTest::mouseRelease(curve, Qt::LeftButton, {}, QPoint(60, 60));
    dragTo(curve, QPoint(70, 70));
    bar->setSliderDown(false);
    QCOMPARE(f.take(), QStringList{});
    // The next device's levels show at once, and the next step starts from them.
    f.receive("JR0,0\r\nJG0,0\r\nJB0,0");
    // A bar still counted as held would ignore these reports, as in
    // draggedBlackSliderStaysUnderTheHand; showing 0 proves that the hold is over.
    QCOMPARE(bar->value(), 0);
}

// A command whose last number is left out, such as "1,JR", asks for the value. Choosing a border
// asks for its black area and three levels, and the area's index pair is 0,1 for right / bottom
// against 1,0 for left / top.
void TstPageSoftEdge::borderChoice_data()
{
    QTest::addColumn<QString>("border");
    QTest::addColumn<QStringList>("queries");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("red");

    QTest::newRow("right / bottom") << "RightBottom" << QStringList{"0,1,Jb", "1,JR", "1,JG", "1,JB"} << "0,1,5Jb"
                                    << "1,5JR";
    // Left / top is already chosen at the start; pressing it again still asks for its values.
    QTest::newRow("left / top") << "LeftTop" << QStringList{"1,0,Jb", "0,JR", "0,JG", "0,JB"} << "1,0,5Jb" << "0,5JR";
}

void TstPageSoftEdge::borderChoice()
{
    QFETCH(QString, border);
    QFETCH(QStringList, queries);
    QFETCH(QString, size);
    QFETCH(QString, red);
    Fixture f;
    f.receive("Jb1,0,10\r\nJb0,1,20\r\nJR0,30\r\nJR1,40");
    f.take();
    // Left / top at start.
    QCOMPARE(f.page->SOFTEDGEBORDER(), quint16(0));
    QVERIFY(f.find<QRadioButton>("LMDRadioButton_IDX_SOFTEDGEBORDER_LeftTop")->isChecked());
    QCOMPARE(f.field("EditUpDown_SOFTEDGE_BLACK_SIZE")->Position(), 10);
    auto *radio = f.find<QRadioButton>("LMDRadioButton_IDX_SOFTEDGEBORDER_" + border);
    // The press alone has to make the choice and send the queries; no release follows.
    QTest::mousePress(radio, Qt::LeftButton, {}, onButton(radio));
    QCOMPARE(f.take(), queries);
    const bool second = border == QLatin1String("RightBottom");
    QCOMPARE(f.page->SOFTEDGEBORDER(), quint16(second ? 1 : 0));
    QVERIFY(f.find<QRadioButton>("LMDRadioButton_IDX_SOFTEDGEBORDER_" + border)->isChecked());
    // The border's values show, and follow its reports.
    QCOMPARE(f.field("EditUpDown_SOFTEDGE_BLACK_SIZE")->Position(), second ? 20 : 10);
    QCOMPARE(f.field("EditUpDown_SOFTEDGE_BLACK_R_LEVEL")->Position(), second ? 40 : 30);
    // The chosen border's report comes first and the other's last, so a page that showed whichever
    // came last would end with 11 instead of 21, or the reverse.
    f.receive(second ? "Jb0,1,21\r\nJb1,0,11" : "Jb1,0,11\r\nJb0,1,21");
    QCOMPARE(f.field("EditUpDown_SOFTEDGE_BLACK_SIZE")->Position(), second ? 21 : 11);
    // And the sliders work on its elements.
    f.bar("SOFTEDGE_BLACK_SIZE")->setValue(5);
    f.bar("SOFTEDGE_BLACK_R_LEVEL")->setValue(5);
    // The two sliders belong to different elements, so the second does not wait for an echo of the
    // first. Both commands must carry the chosen border's index.
    QCOMPARE(f.take(), (QStringList{size, red}));
}

QTEST_MAIN(TstPageSoftEdge)
#include "tst_page_softedge.moc"
