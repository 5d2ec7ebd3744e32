/*
 * Checks the page bindings that join controls on a page to elements of device variables. Operator
 * actions enter through the user calls or a control's own signal and come out as message strings
 * collected from the driver. Device reports enter through the driver and come out on widgets or
 * recording views. Between the two, a slider has one value at a time on its way and keeps newer
 * ones back until the element's own report, its echo, or a timeout. Rows must be added before
 * views or adapters are attached to them, and time passes only when a test moves the clock and
 * calls tick.
 */
#include "Binding.h"
#include "BindingWidgets.h"

#include "ComDriverOrvia.h"
#include "DeviceSession.h"
#include "EditUpDown.h"
#include "PendingMark.h"
#include "SmartItems.h"
#include "TamponVar.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>

using namespace Binding;

// Test tables keep their cells in QVariant, so a type used in addColumn and QFETCH must be known
// to the meta-type system. The declarations have to stand at global scope and ahead of the first
// table that uses them.
Q_DECLARE_METATYPE(Binding::TPattern)
Q_DECLARE_METATYPE(Binding::TTransform)
Q_DECLARE_METATYPE(TVarArrayGetIndex)

namespace {

// A session whose driver has no link (it still announces every message it would send),
// the page bindings on it and a clock the test moves by hand.
struct Fixture
{
    // Members are built in the order they are declared: the driver reference and the bindings both
    // need a finished session. Destruction runs the other way, so the bindings are gone before the
    // session they work on. Keep this order when adding members.
    DeviceSession session;
    TComDriverOrvia &driver = session.driver();
    TPageBindings bindings{session};
    QStringList sent;
    qint64 clock = 1000;

    Fixture()
    {
        // The bindings object is the context of this connection, so the connection ends with it.
        // The text is kept exactly as announced, which lets tests compare whole messages with
        // index, value and suffix.
        QObject::connect(&driver, &TClassComDriverIndexed::OnSentString, &bindings,
                         [this](quint16, const QString &text) { sent << text; });
        // The lambda reads the member on each call, so adding to clock in a test takes effect at
        // the next time check without setting the clock again.
        bindings.setClock([this] { return clock; });
    }
    // Adds a slider row for one fixed element, without a label list, and returns the row number
    // that the user calls expect.
    int slider(int var, std::initializer_list<int> idx, TTransform t = TTransform::Direct)
    {
        return bindings.addRow({var, fixedIndex(idx), TPattern::SliderPair, t, nullptr});
    }
    // The device reports a value, through the same receive path as a report line.
    void report(int var, const TVarArrayGetIndex &idx, int value)
    {
        // The value is narrowed to 16 bits, so a test must report 0 to 65535; a negative number
        // would arrive as a large positive one.
        driver.UpdateVariable(true, var, quint16(value), idx, {});
    }
    // Reads what the driver holds for the element, which can differ from what a control shows
    // while a value is on its way.
    int mirror(int var, const TVarArrayGetIndex &idx) { return driver.GetVarData(var).GetValue(idx); }
    QStringList take()
    {
        // Taking also clears, so the next comparison sees just the messages sent since this one.
        // Tests that read sent directly compare everything since the last take.
        QStringList s = sent;
        sent.clear();
        return s;
    }
};

// Records what reaches it.
struct RecordingView : Binding::TBindingView
{
    // Bar and field values are kept apart because a transform can make them differ: a centred
    // 32768 is 32768 on the bar and 0 in the field.
    QList<int> values, fields;
    QStringList texts;
    void showValue(int v) override { values << v; }
    void showField(int v) override { fields << v; }
    void showText(const QString &t) override { texts << t; }
    int calls() const { return int(values.size() + fields.size() + texts.size()); }
};

// Builds a plain index for reports and lookups, whereas a row takes an index source. An empty list
// gives the empty index used for a variable without elements.
TVarArrayGetIndex idx(std::initializer_list<int> l)
{
    TVarArrayGetIndex r;
    for (int i : l)
        r.append(i);
    return r;
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, whose rows it runs one by one. Tests that need bindings build their own Fixture, so no
// queue, clock or message passes from one to the next.
class TstBinding : public QObject
{
    Q_OBJECT
private slots:
    void transforms_data();
    void transforms();
    void operatorActionSends_data();
    void operatorActionSends();
    void reportShows_data();
    void reportShows();
    void fastDragSendsOnePerEchoEndingOnFinal();
    void endOfDragJumpsToFinal();
    void dragIsOneGestureUntilItsLastValue_data();
    void dragIsOneGestureUntilItsLastValue();
    void lostEchoRecoveredAfterTimeout();
    void pendingMarkLastsUntilTheAnswer_data();
    void pendingMarkLastsUntilTheAnswer();
    void slidersOfDifferentVariablesNeverMix();
    void onlyTheElementsOwnReportIsItsEcho();
    void echoReleasesAnElementThePageLeft();
    void repeatedChoiceSendsAgain();
    void sliderOnDeviceValueSendsNothing();
    void programmaticUpdatesRaiseNoOperatorEvent();
    void disconnectionEmptiesBuffers();
    void currentIndexChangeRefreshes();
    void elementOutsideVariableSendsNothing();
    void reportReachesOnlyItsElementsViews_data();
    void reportReachesOnlyItsElementsViews();
    void presetLayerSourceFollowsTheWindow();
    void textAndRuleFollowEveryVariableTheyRead();
    void scaledFieldFollowsItsMaximum();
};

// Inverted mirrors the value inside its range, min + max - raw: with 10 to 20, raw 12 gives 10 +
// 20 - 12 = 18. Centred moves just the field, by 32768 whatever the range is: 40000 gives 7232
// even when min is 32768. Each row is also used backwards, so its numbers must survive the round
// trip.
void TstBinding::transforms_data()
{
    QTest::addColumn<TTransform>("transform");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("field");

    const auto D = TTransform::Direct, I = TTransform::Inverted, C = TTransform::Centred;
    QTest::newRow("direct") << D << 0 << 255 << 100 << 100 << 100;
    QTest::newRow("inverted low end") << I << 0 << 255 << 0 << 255 << 255;
    QTest::newRow("inverted high end") << I << 0 << 255 << 255 << 0 << 0;
    QTest::newRow("inverted middle") << I << 0 << 255 << 100 << 155 << 155;
    QTest::newRow("inverted with min") << I << 10 << 20 << 12 << 18 << 18;
    // The centred bar keeps raw values so that ranges given in raw units still apply to it.
    QTest::newRow("centred centre") << C << 0 << 65535 << 32768 << 32768 << 0;
    QTest::newRow("centred bottom") << C << 0 << 65535 << 0 << 0 << -32768;
    QTest::newRow("centred top") << C << 0 << 65535 << 65535 << 65535 << 32767;
    QTest::newRow("centred upper half") << C << 32768 << 65535 << 40000 << 40000 << 7232;
    // A scaled field shows the value on 0..32767 of its maximum, the half to even.
    const auto S = TTransform::Scaled;
    // 800 * 32767 / 1600 is 16383.5, which lies exactly between two integers and goes to the even
    // one, 16384. Rounding down would give 16383 and fail this row.
    QTest::newRow("scaled half way") << S << 0 << 1600 << 800 << 800 << 16384;
    QTest::newRow("scaled full") << S << 0 << 1600 << 1600 << 1600 << 32767;
    // 128 * 32767 / 255 is about 16447.7, so 16448. Going back, 16448 * 255 / 32767 is just above
    // 128 and rounds to it.
    QTest::newRow("scaled byte") << S << 0 << 255 << 128 << 128 << 16448;
}

// Checks both directions of the bar and of the field. A pair that did not undo itself would make a
// control send a value other than the one it shows.
void TstBinding::transforms()
{
    QFETCH(TTransform, transform);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, raw);
    QFETCH(int, bar);
    QFETCH(int, field);
    QCOMPARE(toBar(transform, raw, min, max), bar);
    QCOMPARE(barToDevice(transform, bar, min, max), raw);
    QCOMPARE(toField(transform, raw, min, max), field);
    QCOMPARE(fieldToDevice(transform, field, min, max), raw);
}

// An expected message is the index parts, each followed by a comma, then the value and the
// variable's suffix. The value is in device units, after the transform or the label list has been
// applied to the operator's argument. An empty expected list means that the action is refused with
// a warning.
void TstBinding::operatorActionSends_data()
{
    QTest::addColumn<int>("var");
    QTest::addColumn<TVarArrayGetIndex>("index");
    QTest::addColumn<TPattern>("pattern");
    QTest::addColumn<TTransform>("transform");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("deviceValue");
    QTest::addColumn<QString>("action"); // slider, field, item, toggle
    QTest::addColumn<int>("argument");
    QTest::addColumn<QStringList>("expected");

    const auto S = TPattern::SliderPair, L = TPattern::ItemList, T = TPattern::Toggle;
    const auto D = TTransform::Direct, I = TTransform::Inverted, C = TTransform::Centred;
    QTest::newRow("slider direct") << int(Var::SET_BRIGHTNESS) << idx({3}) << S << D << "" << 128 << "slider" << 200
                                   << QStringList{"3,200Sg"};
    // The argument is a bar position, so it is turned back before sending: 0 + 255 - 200 = 55.
    QTest::newRow("slider inverted") << int(Var::SET_BRIGHTNESS) << idx({3}) << S << I << "" << 128 << "slider" << 200
                                     << QStringList{"3,55Sg"};
    QTest::newRow("slider centred") << int(Var::SET_CROP_WIN_POS_H) << idx({0}) << S << C << "" << 32768 << "slider"
                                    << 32668 << QStringList{"0,32668SI"};
    // The field counts from the centre: 5 becomes 32768 + 5 = 32773. The slider row above sends
    // its 32668 unchanged, since a centred bar already works in raw values.
    QTest::newRow("field centred") << int(Var::SET_CROP_WIN_POS_H) << idx({0}) << S << C << "" << 32768 << "field"
                                   << 5 << QStringList{"0,32773SI"};
    QTest::newRow("field inverted") << int(Var::SET_BRIGHTNESS) << idx({13}) << S << I << "" << 0 << "field" << 0
                                    << QStringList{"13,255Sg"};
    // A field entry goes out even when it equals the device value. A slider differs here: moving
    // it to the value the device already has sends nothing.
    QTest::newRow("field on the shown value still sends")
        << int(Var::SET_BRIGHTNESS) << idx({1}) << S << D << "" << 40 << "field" << 40 << QStringList{"1,40Sg"};
    // The position in a list is not the device value. Item 11 of this list stands for value 10 and
    // item 10 for value 11, so sending the item number itself would choose the wrong format.
    QTest::newRow("permuted list 848x480") << int(Var::OFORMAT) << idx({1}) << L << D << "Tab_OFORMAT" << 0 << "item"
                                           << 11 << QStringList{"1,10OF"};
    QTest::newRow("permuted list 800x600") << int(Var::OFORMAT) << idx({1}) << L << D << "Tab_OFORMAT" << 0 << "item"
                                           << 10 << QStringList{"1,11OF"};
    QTest::newRow("permuted list computer BW") << int(Var::IN_TYPE) << idx({4}) << L << D << "Tab_IN_TYPE" << 0
                                               << "item" << 15 << QStringList{"4,7iK"};
    QTest::newRow("item past the end") << int(Var::OFORMAT) << idx({1}) << L << D << "Tab_OFORMAT" << 0 << "item"
                                       << 38 << QStringList{};
    // The position -1, meaning no choice, is refused in the same way as a position past the end.
    QTest::newRow("no item") << int(Var::OFORMAT) << idx({1}) << L << D << "Tab_OFORMAT" << 0 << "item" << -1
                             << QStringList{};
    QTest::newRow("toggle on") << int(Var::SET_FREEZE) << idx({2}) << T << D << "" << 0 << "toggle" << 0
                               << QStringList{"2,1Sf"};
    // The new state is the opposite of the device's value, not of anything a box shows: the device
    // is at 1, so 0 goes out.
    QTest::newRow("toggle off") << int(Var::SET_FREEZE) << idx({2}) << T << D << "" << 1 << "toggle" << 0
                                << QStringList{"2,0Sf"};
    // A variable without elements has no index part, so the message begins with the value.
    QTest::newRow("toggle scalar") << int(Var::AUTO_TAKE) << idx({}) << T << D << "" << 0 << "toggle" << 0
                                   << QStringList{"1YT"};
}

void TstBinding::operatorActionSends()
{
    QFETCH(int, var);
    QFETCH(TVarArrayGetIndex, index);
    QFETCH(TPattern, pattern);
    QFETCH(TTransform, transform);
    QFETCH(QString, list);
    QFETCH(int, deviceValue);
    QFETCH(QString, action);
    QFETCH(int, argument);
    QFETCH(QStringList, expected);

    Fixture f;
    // The table holds the list's name, because a string is easy to store in a row. An empty name
    // leaves the row without a label list.
    const Labels::TLabelList *labels = list.isEmpty() ? nullptr : Labels::FindLabelList(list);
    const int row = f.bindings.addRow({var, [index] { return index; }, pattern, transform, labels});
    // Writes the stored value directly instead of reporting it. It must be in place before the
    // action, because a toggle works out its new state from it and a slider compares with it.
    f.driver.GetVarData(var).SetValue(index, quint16(deviceValue));
    // The expected warning has to be announced before the action that raises it. Qt Test also
    // fails the row if no such warning comes, so a silent refusal is caught too.
    if (expected.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside"));
    if (action == "slider")
        f.bindings.userSlider(row, argument);
    else if (action == "field")
        f.bindings.userField(row, argument);
    else if (action == "item")
        f.bindings.userItem(row, argument);
    else
        f.bindings.userToggle(row);
    // Compares everything sent since the fixture was built, so an extra message fails as well as a
    // missing one.
    QCOMPARE(f.sent, expected);
    // The control changes only when the device answers.
    QCOMPARE(f.mirror(var, index), deviceValue);
}

// The column shown is read according to the pattern: field value, item index or checked state. For
// an inverted slider both parts turn, 255 - 77 = 178; for a centred one the field alone moves, 100
// - 32768 = -32668.
void TstBinding::reportShows_data()
{
    QTest::addColumn<TPattern>("pattern");
    QTest::addColumn<TTransform>("transform");
    QTest::addColumn<int>("var");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("shown"); // field value, item index, or checked
    QTest::addColumn<int>("barShown"); // slider pairs only

    const auto S = TPattern::SliderPair, L = TPattern::ItemList, T = TPattern::Toggle;
    const auto D = TTransform::Direct, I = TTransform::Inverted, C = TTransform::Centred;
    QTest::newRow("slider direct") << S << D << int(Var::SET_BRIGHTNESS) << "" << 77 << 77 << 77;
    QTest::newRow("slider inverted") << S << I << int(Var::SET_BRIGHTNESS) << "" << 77 << 178 << 178;
    QTest::newRow("slider centred") << S << C << int(Var::SET_CROP_WIN_POS_H) << "" << 32768 << 0 << 32768;
    QTest::newRow("slider centred low") << S << C << int(Var::SET_CROP_WIN_POS_H) << "" << 100 << -32668 << 100;
    QTest::newRow("permuted list 11") << L << D << int(Var::OFORMAT) << "Tab_OFORMAT" << 11 << 10 << 0;
    QTest::newRow("permuted list 10") << L << D << int(Var::OFORMAT) << "Tab_OFORMAT" << 10 << 11 << 0;
    QTest::newRow("IN_TYPE 8") << L << D << int(Var::IN_TYPE) << "Tab_IN_TYPE" << 8 << 7 << 0;
    // A reported value that no item stands for clears the choice to -1, so the list does not go on
    // showing the former item as if it were current.
    QTest::newRow("value with no item") << L << D << int(Var::OPATTERN) << "Tab_OPATTERN" << 9 << -1 << 0;
    QTest::newRow("toggle on") << T << D << int(Var::SET_FREEZE) << "" << 1 << 1 << 0;
    QTest::newRow("toggle off") << T << D << int(Var::SET_FREEZE) << "" << 0 << 0 << 0;
}

void TstBinding::reportShows()
{
    QFETCH(TPattern, pattern);
    QFETCH(TTransform, transform);
    QFETCH(int, var);
    QFETCH(QString, list);
    QFETCH(int, reported);
    QFETCH(int, shown);
    QFETCH(int, barShown);
    const int expectedBar = barShown;

    Fixture f;
    const Labels::TLabelList *labels = list.isEmpty() ? nullptr : Labels::FindLabelList(list);
    const int row = f.bindings.addRow({var, fixedIndex({2}), pattern, transform, labels});
    QScrollBar bar(Qt::Horizontal);
    TEditUpDown field;
    TSmartItems items;
    QCheckBox box;
    // Declared after the controls, so the adapter is destroyed before the widgets it points to.
    // The base pointer lets one variable hold whichever adapter the pattern needs.
    std::unique_ptr<QObject> adapter;
    if (pattern == TPattern::SliderPair)
        adapter = std::make_unique<TSliderPairBinding>(f.bindings, row, &bar, &field);
    else if (pattern == TPattern::ItemList)
        adapter = std::make_unique<TItemListBinding>(f.bindings, row, &items);
    else
        adapter = std::make_unique<TToggleBinding>(f.bindings, row, &box);
    // Every control starts away from the expected state, so showing nothing would fail.
    {
        // The adapter is already listening, so these starting values would be taken for operator
        // moves and break the check below that nothing was sent. The inner block ends the blocking
        // before the report arrives.
        const QSignalBlocker b1(&bar), b2(&field), b3(&items), b4(&box);
        bar.setValue(expectedBar + 1);
        field.SetPosition(shown + 1);
        items.SetItemIndex(shown + 1);
        box.setCheckable(true);
        box.setChecked(!shown);
    }

    f.report(var, idx({2}), reported);

    if (pattern == TPattern::SliderPair) {
        QCOMPARE(bar.value(), expectedBar);
        QCOMPARE(field.Position(), shown);
    } else if (pattern == TPattern::ItemList) {
        QCOMPARE(items.ItemIndex(), shown);
    } else {
        QCOMPARE(box.isChecked(), bool(shown));
    }
    // Showing a report must not count as an operator action, or each answer would send the value
    // straight back to the device.
    QVERIFY(f.sent.isEmpty());
}

// Plays 255 moves with no answer in between, then acts as the device by answering each message.
// The first move goes out at once and the others wait, so the device is never more than one
// message behind.
void TstBinding::fastDragSendsOnePerEchoEndingOnFinal()
{
    Fixture f;
    const int row = f.slider(Var::SET_BRIGHTNESS, {0});
    f.report(Var::SET_BRIGHTNESS, idx({0}), 0);

    for (int p = 1; p <= 255; ++p)
        f.bindings.userSlider(row, p);
    QCOMPARE(f.take(), QStringList{"0,1Sg"});

    // The device answers each set message; every echo lets at most one newer value out.
    QString last = "0,1Sg";
    int echoes = 0;
    while (!last.isEmpty()) {
        // Limits the loop to 19 answers. It stops an endless exchange, and it also proves that a
        // long drag skips steps: sending all 255 values one per echo would fail here.
        QVERIFY(++echoes < 20);
        // Takes the value out of the message: the part after the comma of 0,1Sg is 1Sg, and
        // without its two-letter suffix it is 1.
        f.report(Var::SET_BRIGHTNESS, idx({0}), last.section(',', 1).chopped(2).toInt());
        const QStringList out = f.take();
        QVERIFY2(out.size() <= 1, qPrintable(out.join(' ')));
        last = out.isEmpty() ? QString() : out.first();
    }
    // The last answer must leave the device on the final position with nothing waiting. Skipping
    // steps is allowed, losing the end is not.
    QCOMPARE(f.mirror(Var::SET_BRIGHTNESS, idx({0})), 255);
    QVERIFY(f.bindings.bufferOf(Var::SET_BRIGHTNESS, idx({0}))->Vide());
}

void TstBinding::endOfDragJumpsToFinal()
{
    Fixture f;
    const int row = f.slider(Var::SET_BRIGHTNESS, {0});
    for (int p : {10, 20, 30, 40, 50})
        f.bindings.userSlider(row, p);
    // Ending the drag drops the steps still waiting, 20, 30 and 40, and keeps the last. It sends
    // nothing itself: 50 has to wait for the echo of 10.
    f.bindings.userEndOfDrag(row);
    QCOMPARE(f.take(), QStringList{"0,10Sg"});
    QObject owner;
    RecordingView shows;
    f.bindings.attachView(row, &owner, &shows);
    f.report(Var::SET_BRIGHTNESS, idx({0}), 10);
    QCOMPARE(f.take(), QStringList{"0,50Sg"});
    // The bar stays where the operator left it until the final value comes back.
    QCOMPARE(shows.values.count(), 0);
    // With nothing newer waiting, this echo closes the exchange and the bar follows the device
    // again, so 50 is the first bar value the view receives.
    f.report(Var::SET_BRIGHTNESS, idx({0}), 50);
    QVERIFY(f.sent.isEmpty());
    QCOMPARE(shows.values, QList<int>{50});
}

void TstBinding::dragIsOneGestureUntilItsLastValue_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("values");
    // The values counted are messages sent, not positions passed. The drag through 10, 20 and 30
    // sends 10 and then 30, which makes two; when the answer to 30 is lost, 30 is sent again and
    // makes three.
    QTest::newRow("the device answers") << true << 2;
    // The overdue value goes out once more, still inside the drag.
    QTest::newRow("the last answer is lost") << false << 3;
}

// What a late device still receives after the release belongs to the drag: an undo of it
// must take back the value the device ended on, not leave it as a gesture of its own.
void TstBinding::dragIsOneGestureUntilItsLastValue()
{
    QFETCH(bool, answered);
    QFETCH(int, values);
    Fixture f;
    OperatorChanges &changes = f.session.changes();
    QStringList log;
    QObject::connect(&changes, &OperatorChanges::gestureBegun, [&](const QString &label) { log << "begin " + label; });
    QObject::connect(&changes, &OperatorChanges::gestureEnded,
                     [&](const QString &, int values) { log << QStringLiteral("end %1").arg(values); });
    const int row = f.slider(Var::SET_BRIGHTNESS, {0});

    f.bindings.userBeginDrag(row);
    for (int p : {10, 20, 30})
        f.bindings.userSlider(row, p);
    // The release comes while 10 is still unanswered and 30 is waiting. The gesture therefore has
    // to stay open past it, until the last value is answered or given up.
    f.bindings.userReleaseDrag(row);
    QCOMPARE(f.take(), QStringList{"0,10Sg"});
    QCOMPARE(log, QStringList{"begin SET_BRIGHTNESS[0]"});
    QVERIFY(changes.inGesture());

    f.report(Var::SET_BRIGHTNESS, idx({0}), 10);
    QCOMPARE(f.take(), QStringList{"0,30Sg"});
    QVERIFY(changes.inGesture());
    if (answered) {
        f.report(Var::SET_BRIGHTNESS, idx({0}), 30);
    } else {
        // The wait is counted from the sending of 30, as the clock has not moved until now. One
        // tick at the limit repeats the value and closes the gesture.
        f.clock += TPageBindings::EchoTimeout;
        f.bindings.tick();
    }
    QVERIFY(!changes.inGesture());
    QCOMPARE(log, (QStringList{"begin SET_BRIGHTNESS[0]", QStringLiteral("end %1").arg(values)}));

    // A step of the bar afterwards is a gesture of its own.
    f.bindings.userSlider(row, 40);
    // The log holds two begin and end pairs. The single step opens and closes its gesture at once,
    // without waiting for an echo, because no drag was begun around it.
    QCOMPARE(log.size(), 4);
    QVERIFY(!changes.inGesture());
}

void TstBinding::lostEchoRecoveredAfterTimeout()
{
    Fixture f;
    const int row = f.slider(Var::SET_BRIGHTNESS, {0});
    f.bindings.userSlider(row, 10);
    f.bindings.userSlider(row, 20);
    f.bindings.userSlider(row, 30);
    QCOMPARE(f.take(), QStringList{"0,10Sg"});
    // The timer runs because an echo is awaited. The test calls tick itself, since no event loop
    // runs here to fire the timer.
    QVERIFY(f.bindings.tickTimer().isActive());

    // One millisecond short of the limit nothing may happen; the next step shows that the limit
    // itself counts as overdue.
    f.clock += TPageBindings::EchoTimeout - 1;
    f.bindings.tick();
    QVERIFY(f.sent.isEmpty());

    f.clock += 1;
    f.bindings.tick();
    // The newest value replaces the lost one and 20 is dropped. The buffer then forgets the
    // exchange, since waiting for another echo could hold the slider up again.
    QCOMPARE(f.take(), QStringList{"0,30Sg"});
    QVERIFY(f.bindings.bufferOf(Var::SET_BRIGHTNESS, idx({0}))->Vide());
    QVERIFY(!f.bindings.tickTimer().isActive());

    // Not frozen: the next move goes out at once.
    f.bindings.userSlider(row, 40);
    QCOMPARE(f.take(), QStringList{"0,40Sg"});
}

// A mark ends when the last value is answered or when the wait runs out, whichever comes first. In
// the reports column, -1 stands for a report of another element instead of a value.
void TstBinding::pendingMarkLastsUntilTheAnswer_data()
{
    QTest::addColumn<QList<int>>("moves");  // bar positions the operator gives at once
    QTest::addColumn<QList<int>>("reports"); // the device's answers, in order
    QTest::addColumn<int>("waited");         // then this many ms without an answer
    QTest::addColumn<bool>("markedAfter");

    QTest::newRow("answered") << QList<int>{10} << QList<int>{10} << 0 << false;
    QTest::newRow("still waited for") << QList<int>{10} << QList<int>{} << TPageBindings::EchoTimeout - 1 << true;
    QTest::newRow("never answered") << QList<int>{10} << QList<int>{} << TPageBindings::EchoTimeout << false;
    // A step answered lets the next one out: the control still has a value on its way.
    QTest::newRow("step answered, next on its way") << QList<int>{10, 20, 30} << QList<int>{10} << 0 << true;
    QTest::newRow("steps answered to the end") << QList<int>{10, 20, 30} << QList<int>{10, 30} << 0 << false;
    // The newest value goes out at the timeout and no one waits for it any more.
    QTest::newRow("queued, never answered") << QList<int>{10, 20, 30} << QList<int>{} << TPageBindings::EchoTimeout
                                             << false;
    // Another element's report is not this one's answer.
    QTest::newRow("other element answers") << QList<int>{10} << QList<int>{-1} << 0 << true;
}

void TstBinding::pendingMarkLastsUntilTheAnswer()
{
    QFETCH(QList<int>, moves);
    QFETCH(QList<int>, reports);
    QFETCH(int, waited);
    QFETCH(bool, markedAfter);
    Fixture f;
    const int row = f.slider(Var::SET_BRIGHTNESS, {0});
    QScrollBar bar(Qt::Horizontal);
    TEditUpDown field;
    new TSliderPairBinding(f.bindings, row, &bar, &field, &bar);
    // The marks must be absent before the moves, or finding them afterwards would prove nothing.
    QVERIFY(!PendingMark::isShown(&bar) && !PendingMark::isShown(&field));

    for (int p : moves)
        f.bindings.userSlider(row, p);
    QVERIFY(PendingMark::isShown(&bar));
    QVERIFY(PendingMark::isShown(&field));
    QVERIFY(f.bindings.pendingShown(row));
    for (int v : reports) {
        // The other element reports 10, the same value the operator sent, so the index alone tells
        // it from the real answer.
        if (v < 0)
            f.report(Var::SET_BRIGHTNESS, idx({1}), 10);
        else
            f.report(Var::SET_BRIGHTNESS, idx({0}), v);
    }
    if (waited > 0) {
        // The ticks keep coming while a mark is shown, also with nothing queued.
        QVERIFY(f.bindings.tickTimer().isActive());
        f.clock += waited;
        f.bindings.tick();
    }
    QCOMPARE(PendingMark::isShown(&bar), markedAfter);
    QCOMPARE(PendingMark::isShown(&field), markedAfter);
    QCOMPARE(f.bindings.pendingShown(row), markedAfter);
    // Once no mark is shown there is nothing left to time, so the timer must stop.
    if (!markedAfter)
        QVERIFY(!f.bindings.tickTimer().isActive());
}

void TstBinding::slidersOfDifferentVariablesNeverMix()
{
    Fixture f;
    const int a = f.slider(Var::SET_BRIGHTNESS, {0});
    const int b = f.slider(Var::SET_CONTRAST, {0});
    f.bindings.userSlider(a, 10);
    f.bindings.userSlider(a, 20);
    // A's echo is still missing; B does not wait for it.
    f.bindings.userSlider(b, 50);
    f.bindings.userSlider(b, 60);
    // Each variable has its own exchange: the first value of both goes out at once, while 20 and
    // 60 wait for separate echoes.
    QCOMPARE(f.take(), (QStringList{"0,10Sg", "0,50Sc"}));

    // The contrast answer comes first, although brightness was sent first. It may release 60 but
    // must leave the waiting 20 alone.
    f.report(Var::SET_CONTRAST, idx({0}), 50);
    QCOMPARE(f.take(), QStringList{"0,60Sc"});
    f.report(Var::SET_BRIGHTNESS, idx({0}), 10);
    QCOMPARE(f.take(), QStringList{"0,20Sg"});
    f.report(Var::SET_CONTRAST, idx({0}), 60);
    f.report(Var::SET_BRIGHTNESS, idx({0}), 20);
    QVERIFY(f.sent.isEmpty());
}

void TstBinding::onlyTheElementsOwnReportIsItsEcho()
{
    Fixture f;
    const int row = f.slider(Var::SET_BRIGHTNESS, {0});
    QScrollBar bar(Qt::Horizontal);
    TEditUpDown field;
    TSliderPairBinding adapter(f.bindings, row, &bar, &field);
    // A value set on the bar with its signals open counts as an operator move: the adapter passes
    // it on just like a drag.
    bar.setValue(10);
    bar.setValue(20);
    QCOMPARE(f.take(), QStringList{"0,10Sg"});

    // Another input's brightness, and a replay of held-back events, are not this echo.
    f.report(Var::SET_BRIGHTNESS, idx({1}), 10);
    // Stores the very value that is awaited and then refreshes the variable. That updates the
    // field but is no answer to the message sent, so 20 has to stay in the buffer.
    f.driver.GetVarData(Var::SET_BRIGHTNESS).SetValue(idx({0}), 10);
    f.bindings.variableRefreshed(Var::SET_BRIGHTNESS);
    QVERIFY(f.sent.isEmpty());
    QVERIFY(!f.bindings.bufferOf(Var::SET_BRIGHTNESS, idx({0}))->Vide());
    // Meanwhile the bar stays under the operator's hand; the field shows the device.
    QCOMPARE(bar.value(), 20);
    QCOMPARE(field.Position(), 10);

    f.report(Var::SET_BRIGHTNESS, idx({0}), 10);
    QCOMPARE(f.take(), QStringList{"0,20Sg"});
}

void TstBinding::echoReleasesAnElementThePageLeft()
{
    Fixture f;
    int input = 0;
    // The index source is asked again when needed and holds a reference to input, so the variable
    // must live as long as the row is used.
    const int row = f.bindings.addRow({Var::SET_BRIGHTNESS, currentIndex([&input] { return input; }),
                                       TPattern::SliderPair, TTransform::Direct});
    f.bindings.userSlider(row, 10);
    QCOMPARE(f.take(), QStringList{"0,10Sg"});
    // The page shows another input before the device answers for the first one.
    input = 1;
    f.bindings.refresh();
    f.report(Var::SET_BRIGHTNESS, idx({0}), 10);
    // The buffer belongs to the element, not to the row. The row now points at input 1, yet the
    // report for input 0 has to find and empty the buffer of input 0.
    QVERIFY(f.bindings.bufferOf(Var::SET_BRIGHTNESS, idx({0}))->Vide());
    // Waits far past the limit: a buffer left waiting would send 10 again here, to an input the
    // page no longer shows.
    f.clock += 10 * TPageBindings::EchoTimeout;
    f.bindings.tick();
    QVERIFY(f.sent.isEmpty());
}

void TstBinding::repeatedChoiceSendsAgain()
{
    Fixture f;
    const int list = f.bindings.addRow({Var::OFORMAT, fixedIndex({0}), TPattern::ItemList, TTransform::Direct,
                                        &Labels::Tab_OFORMAT});
    const int toggle = f.bindings.addRow({Var::EDID_REQUEST, fixedIndex({1}), TPattern::Toggle});
    TSmartItems items;
    QCheckBox box;
    box.setCheckable(true);
    TItemListBinding listAdapter(f.bindings, list, &items);
    TToggleBinding toggleAdapter(f.bindings, toggle, &box);
    f.report(Var::OFORMAT, idx({0}), 10);
    QCOMPARE(items.ItemIndex(), 11);

    // Item 11 is already shown, and choosing it twice still sends its value 10 twice. Item lists
    // are not compared with the device value and do not wait for an echo.
    items.CallEventItemIndex(11);
    items.CallEventItemIndex(11);
    QCOMPARE(f.take(), (QStringList{"0,10OF", "0,10OF"}));

    // Both clicks send 1, because the device has not answered and still stands at 0. Working from
    // the box's own state would make the second click send 0.
    box.click();
    box.click();
    QCOMPARE(f.take(), (QStringList{"1,1ES", "1,1ES"}));
    // The box shows the device, not the click.
    QVERIFY(!box.isChecked());
}

void TstBinding::sliderOnDeviceValueSendsNothing()
{
    Fixture f;
    const int row = f.slider(Var::SET_BRIGHTNESS, {0});
    QScrollBar bar(Qt::Horizontal);
    // A slider pair may have no field; the adapter then serves the bar alone.
    TSliderPairBinding adapter(f.bindings, row, &bar, nullptr);
    f.report(Var::SET_BRIGHTNESS, idx({0}), 90);
    f.bindings.userSlider(row, 90);
    QVERIFY(f.sent.isEmpty());
    // The first call moves the bar and sends 91. The second changes nothing, and Qt does not
    // signal an unchanged value, so one message is expected.
    bar.setValue(91);
    bar.setValue(91);
    QCOMPARE(f.take(), QStringList{"0,91Sg"});
}

void TstBinding::programmaticUpdatesRaiseNoOperatorEvent()
{
    Fixture f;
    const int s = f.slider(Var::SET_BRIGHTNESS, {0});
    const int l = f.bindings.addRow({Var::OFORMAT, fixedIndex({0}), TPattern::ItemList, TTransform::Direct,
                                     &Labels::Tab_OFORMAT});
    const int t = f.bindings.addRow({Var::SET_FREEZE, fixedIndex({0}), TPattern::Toggle});
    QScrollBar bar(Qt::Horizontal);
    TEditUpDown field;
    TSmartItems items;
    QCheckBox box;
    box.setCheckable(true);
    TSliderPairBinding sa(f.bindings, s, &bar, &field);
    TItemListBinding la(f.bindings, l, &items);
    TToggleBinding ta(f.bindings, t, &box);
    // The spies are set up after the adapters, so whatever attaching does to the controls is not
    // counted.
    QSignalSpy barMoved(&bar, &QScrollBar::valueChanged);
    QSignalSpy fieldChanged(&field, &TEditUpDown::OnUserChange);
    QSignalSpy itemChosen(&items, &TSmartItems::OnSmartItemsClickChange);
    QSignalSpy boxToggled(&box, &QAbstractButton::toggled);

    f.report(Var::SET_BRIGHTNESS, idx({0}), 42);
    f.report(Var::OFORMAT, idx({0}), 11);
    f.report(Var::SET_FREEZE, idx({0}), 1);
    // A refresh shows the same values a second time, so both ways of updating the controls are
    // covered by the counts below.
    f.bindings.refresh();

    QCOMPARE(bar.value(), 42);
    QCOMPARE(items.ItemIndex(), 10);
    QVERIFY(box.isChecked());
    // The bar did move to 42, so the signal must have been held back while it was set. Otherwise
    // the move would return as an operator action.
    QCOMPARE(barMoved.count(), 0);
    QCOMPARE(fieldChanged.count(), 0);
    QCOMPARE(itemChosen.count(), 0);
    QCOMPARE(boxToggled.count(), 0);
    QVERIFY(f.sent.isEmpty());
}

void TstBinding::disconnectionEmptiesBuffers()
{
    Fixture f;
    const int a = f.slider(Var::SET_BRIGHTNESS, {0});
    const int b = f.slider(Var::SET_CONTRAST, {5});
    f.bindings.userSlider(a, 10);
    f.bindings.userSlider(a, 20);
    f.bindings.userSlider(b, 30);
    f.bindings.userSlider(b, 40);
    // Discards the first value of each slider. What matters from here on is 20 and 40, which are
    // still waiting.
    f.take();

    f.bindings.ClearAll();
    QVERIFY(f.bindings.bufferOf(Var::SET_BRIGHTNESS, idx({0}))->Vide());
    QVERIFY(f.bindings.bufferOf(Var::SET_CONTRAST, idx({5}))->Vide());
    QVERIFY(!f.bindings.tickTimer().isActive());

    // Nothing queued before the drop goes out afterwards.
    f.report(Var::SET_BRIGHTNESS, idx({0}), 10);
    f.clock += 10 * TPageBindings::EchoTimeout;
    f.bindings.tick();
    QVERIFY(f.sent.isEmpty());
    // No old echo is awaited any more, so the first move after the drop goes out at once.
    f.bindings.userSlider(b, 50);
    QCOMPARE(f.take(), QStringList{"5,50Sc"});
}

void TstBinding::currentIndexChangeRefreshes()
{
    Fixture f;
    int input = 1;
    const int row = f.bindings.addRow({Var::SET_BRIGHTNESS, currentIndex([&input] { return input; }),
                                       TPattern::SliderPair, TTransform::Direct});
    QScrollBar bar(Qt::Horizontal);
    TSliderPairBinding adapter(f.bindings, row, &bar, nullptr);
    f.report(Var::SET_BRIGHTNESS, idx({1}), 10);
    // Stored without a report, so no view is told. The bar can learn of this 20 only through the
    // refresh below.
    f.driver.GetVarData(Var::SET_BRIGHTNESS).SetValue(idx({2}), 20);
    QCOMPARE(bar.value(), 10);

    input = 2;
    // Changing the variable behind an index source notifies nobody. The page has to call refresh,
    // which asks the source again and shows the value stored for the new element.
    f.bindings.refresh();
    QCOMPARE(bar.value(), 20);
    bar.setValue(25);
    QCOMPARE(f.take(), QStringList{"2,25Sg"});
}

void TstBinding::elementOutsideVariableSendsNothing()
{
    Fixture f;
    // Index 13 is accepted for this variable in the table of operator actions; 14 lies just past
    // it. The row itself can be added, and the check comes when something is to be sent.
    const int row = f.slider(Var::SET_BRIGHTNESS, {14});
    // The backslashes make the brackets literal, so the warning must name the variable together
    // with the refused index.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SET_BRIGHTNESS\\[14\\]"));
    f.bindings.userSlider(row, 10);
    QVERIFY(f.sent.isEmpty());
}

void TstBinding::reportReachesOnlyItsElementsViews_data()
{
    QTest::addColumn<TVarArrayGetIndex>("reported");
    QTest::addColumn<QStringList>("reached");
    // Views: brightness of inputs 0, 1 and 2 (fixed), a second view of input 1, brightness
    // of "the input the page shows" (input 1), contrast of input 1, and a text over
    // brightness and contrast of input 2.
    QTest::newRow("input 1") << idx({1}) << QStringList{"fixed 1", "second 1", "current"};
    QTest::newRow("input 2") << idx({2}) << QStringList{"fixed 2", "text 2"};
    QTest::newRow("input 5, bound nowhere") << idx({5}) << QStringList{};
}

void TstBinding::reportReachesOnlyItsElementsViews()
{
    QFETCH(TVarArrayGetIndex, reported);
    QFETCH(QStringList, reached);
    Fixture f;
    int current = 1;
    QObject owner;
    // A map keeps its entries in place when others are added, so the addresses handed to
    // attachView stay valid. It also runs through the names in sorted order, which the comparison
    // below depends on.
    std::map<QString, RecordingView> views;
    auto bind = [&](const QString &name, int var, TIndexSource source) {
        f.bindings.attachView(f.bindings.addRow({var, std::move(source), TPattern::SliderPair}), &owner, &views[name]);
    };
    bind("fixed 0", Var::SET_BRIGHTNESS, fixedIndex({0}));
    bind("fixed 1", Var::SET_BRIGHTNESS, fixedIndex({1}));
    bind("fixed 2", Var::SET_BRIGHTNESS, fixedIndex({2}));
    f.bindings.attachView(f.bindings.addRow({Var::SET_BRIGHTNESS, fixedIndex({1}), TPattern::SliderPair}), &owner,
                          &views["second 1"]);
    bind("current", Var::SET_BRIGHTNESS, currentIndex([&current] { return current; }));
    bind("contrast 1", Var::SET_CONTRAST, fixedIndex({1}));
    // The function receives the values in the order the variables are listed: v[0] is brightness
    // and v[1] contrast, both of input 2.
    const int text = f.bindings.addText({{Var::SET_BRIGHTNESS, Var::SET_CONTRAST}, fixedIndex({2}),
                                         [](const std::vector<int> &v) { return QString::number(v[0] + v[1]); }});
    f.bindings.attachTextView(text, &owner, &views["text 2"]);

    // The count is shared by all page bindings and goes on across tests, so only the difference
    // made by this report says anything.
    const quint64 before = TPageBindings::viewsTouched();
    f.report(Var::SET_BRIGHTNESS, reported, 40);
    QStringList got;
    for (const auto &[name, view] : views)
        if (view.calls() > 0)
            got << name;
    reached.sort();
    QCOMPARE(got, reached);
    // Catches wasted work that the recorders cannot show, such as a view that is visited and then
    // skipped. For input 1 the difference must be exactly 3.
    QCOMPARE(TPageBindings::viewsTouched() - before, quint64(reached.size()));
    // Each view is told once: a slider pair its bar and its field.
    for (const QString &name : reached)
        QCOMPARE(views[name].calls(), name.startsWith("text") ? 1 : 2);
}

void TstBinding::presetLayerSourceFollowsTheWindow()
{
    Fixture f;
    int preset = 3, layer = 2;
    // The two functions together give an index of two parts, the preset first and then the layer.
    // Both parts must match for a report to reach the view.
    const int row = f.bindings.addRow({Var::PE_POS_H, presetLayer([&preset] { return preset; }, [&layer] { return layer; }),
                                       TPattern::SliderPair});
    QObject owner;
    RecordingView view;
    f.bindings.attachView(row, &owner, &view);

    f.report(Var::PE_POS_H, idx({3, 2}), 100);
    f.report(Var::PE_POS_H, idx({3, 3}), 200); // another layer of the same preset
    f.report(Var::PE_POS_H, idx({2, 2}), 300); // the same layer of another preset
    QCOMPARE(view.values, QList<int>{100});

    // The window moves to another layer: it shows that layer and sends to it.
    layer = 3;
    f.bindings.refresh();
    // The 200 was reported while the window was on layer 2 and was not shown. It was stored all
    // the same, so the refresh can show it without asking the device.
    QCOMPARE(view.values.last(), 200);
    f.bindings.userField(row, 250);
    QCOMPARE(f.take(), QStringList{"3,3,250pH"});
    f.report(Var::PE_POS_H, idx({3, 3}), 250);
    QCOMPARE(view.values.last(), 250);
    // Layer 2 reached the view before the move; now that the source gives layer 3, its report must
    // no longer do so.
    f.report(Var::PE_POS_H, idx({3, 2}), 111);
    QCOMPARE(view.values.last(), 250);
}

void TstBinding::textAndRuleFollowEveryVariableTheyRead()
{
    Fixture f;
    QObject owner;
    RecordingView view;
    // The text is built from the values stored for all three variables at the same index, in the
    // order listed. A variable not yet reported counts as 0, hence 1/0/0 after the first report.
    const int text = f.bindings.addText({{Var::REFMODE, Var::REFFREQ, Var::ORATE}, fixedIndex({0}),
                                         [](const std::vector<int> &v) {
                                             return QStringLiteral("%1/%2/%3").arg(v[0]).arg(v[1]).arg(v[2]);
                                         }});
    f.bindings.attachTextView(text, &owner, &view);
    QStringList ruleRuns;
    // A rule has no index and receives no value: it is called whenever one of its variables is
    // reported and must read for itself what it needs.
    f.bindings.addRule({Var::OFORMAT, Var::ORATE}, [&] { ruleRuns << "rule"; });

    f.report(Var::REFMODE, idx({0}), 1);
    f.report(Var::REFFREQ, idx({0}), 5000);
    f.report(Var::ORATE, idx({0}), 2);
    QCOMPARE(view.texts, (QStringList{"1/0/0", "1/5000/0", "1/5000/2"}));
    // Another output's elements are not this text's.
    f.report(Var::REFMODE, idx({1}), 0);
    QCOMPARE(view.texts.size(), 3);

    // The rule runs for any element of any of its variables, and for nothing else.
    QCOMPARE(ruleRuns.size(), 1);
    f.report(Var::OFORMAT, idx({2}), 11);
    f.report(Var::ORATE, idx({1}), 1);
    f.report(Var::SET_BRIGHTNESS, idx({0}), 1);
    QCOMPARE(ruleRuns.size(), 3);
    // A replayed event runs it too, and shows the text again.
    f.bindings.variableRefreshed(Var::ORATE);
    QCOMPARE(ruleRuns.size(), 4);
    QCOMPARE(view.texts.size(), 4);
}

void TstBinding::scaledFieldFollowsItsMaximum()
{
    Fixture f;
    int max = 1600;
    TBindingRow r{Var::PE_SIZE_H, fixedIndex({1, 3}), TPattern::SliderPair, TTransform::Scaled};
    // The maximum is a function, not a number, so it can change after the row has been added. It
    // is read again each time a value is shown or sent.
    r.scaleMax = [&max] { return max; };
    const int row = f.bindings.addRow(r);
    QObject owner;
    RecordingView view;
    f.bindings.attachView(row, &owner, &view);

    // 16384 * 1600 / 32767 is just above 800, so 800 goes out in device units.
    f.bindings.userField(row, 16384);
    QCOMPARE(f.take(), QStringList{"1,3,800pW"});
    f.report(Var::PE_SIZE_H, idx({1, 3}), 400);
    // 400 * 32767 / 1600 is 8191.75, which rounds to 8192.
    QCOMPARE(view.fields.last(), 8192);
    QCOMPARE(view.values.last(), 400); // the bar keeps device units
    // The screen got smaller: the same value fills more of the field.
    max = 800;
    // The new maximum is not announced, so the row must be refreshed by hand. 400 * 32767 / 800 is
    // 16383.5 and goes to the even 16384.
    f.bindings.refreshRow(row);
    QCOMPARE(view.fields.last(), 16384);
    // No maximum known: nothing to scale against, nothing sent.
    max = 0;
    f.bindings.userField(row, 100);
    QVERIFY(f.sent.isEmpty());
    f.bindings.refreshRow(row);
    QCOMPARE(view.fields.last(), 0);
    // The owner's rule for what goes out sends one value, its own, after the scaling; a
    // value it makes out of range is not sent.
    max = 1600;
    // The rule sees device units: field 16384 has become 800 and is cut to 700, while field 0
    // gives 0, which the rule turns into -1 and so keeps from being sent.
    f.bindings.setOutgoing(row, [](int v) { return v > 700 ? 700 : v < 10 ? -1 : v; });
    f.bindings.userField(row, 16384);
    QCOMPARE(f.take(), QStringList{"1,3,700pW"});
    f.bindings.userField(row, 0);
    QVERIFY(f.sent.isEmpty());
}

// Provides the main function with an application object, which must exist before a test creates a
// widget. The moc output is included afterwards because the test class is declared in a source
// file, not in a header.
QTEST_MAIN(TstBinding)
#include "tst_binding.moc"
