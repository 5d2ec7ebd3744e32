/*
 * Exercises a TSmartItems widget in its check box, radio button and combo styles, and the rule
 * they share: a click, key or menu choice raises a signal that proposes an item, while the shown
 * choice moves when the program calls SetItemIndex. Functions for captions, lookup and layout are
 * tested on plain values, without a widget. The widget tests build their own instance, mostly
 * through setUp, put a QSignalSpy on its signals, act as user or program, then compare the spied
 * arguments with what is shown. Tests share nothing but the constant captions, so their order does
 * not matter.
 */
#include "SmartItems.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

// Lets the modifiers column of comboKeys_data hold this type and QFETCH read it back.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

using namespace SmartItemsLogic;

// Has to stand before the first addColumn<TType>, because the template must see this
// specialisation before it is used.
Q_DECLARE_METATYPE(TType)

namespace {

// The captions cover the & cases at known positions: none in items 0 and 1, a doubled one in item
// 2, a single one in item 3. Tests rely on these indexes, so append new captions rather than
// insert them, and then adapt the tests that expect four items.
const QStringList fourItems{QStringLiteral("RGBs"), QStringLiteral("RGsB(SOG)"), QStringLiteral("RGB H&&V"),
                            QStringLiteral("&YUV")};

// The size is part of the expected results: the 100 pixels of height give the tops, and the 120 of
// width the button width, that hiddenItemsLeaveTheLayout compares.
void setUp(TSmartItems &items, TType style, const QStringList &texts = fourItems)
{
    items.resize(120, 100);
    items.SetStyleType(style);
    items.PutMenuArrayOfString(texts);
    items.show();
}

// Sends a real press and release to the button, so Qt's own toggling of the button runs too. That
// is what makes the unchanged states after a click worth checking.
void click(QAbstractButton *b)
{
    // On the box itself, which every style counts as the button.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, b->height() / 2));
}

// One entry per item in item order, so a result can be compared with a literal list. Callers use
// it for check boxes and radio buttons; the combo shows its choice in the edit box instead.
QList<bool> checkedStates(const TSmartItems &items)
{
    QList<bool> states;
    for (QAbstractButton *b : items.itemButtons())
        states << b->isChecked();
    return states;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data fills
// the table for the slot without that ending, which then runs once per row.
class TstSmartItems : public QObject
{
    Q_OBJECT
private slots:
    void menuCaptionText_data();
    void menuCaptionText();
    void indexOfShownText_data();
    void indexOfShownText();
    void itemTops_data();
    void itemTops();
    void visibleSlot_data();
    void visibleSlot();

    void programSetsIndexSilently_data();
    void programSetsIndexSilently();
    void clickProposesWithoutChangingWhatIsShown_data();
    void clickProposesWithoutChangingWhatIsShown();
    void comboShowsCaptionsAsMenusDo();
    void comboMenuChoiceProposesOnly();
    void comboHiddenItemIsNotShown();
    void subItems();
    void hiddenItemsLeaveTheLayout();
    void allEnabledKeepsEachItemsOwnState();
    void comboWithoutMenuGetsPlaceholder();
    void callEventItemIndexActsAsAChoice();
    void renamingTheShownItemUpdatesTheBox();
    void deletedMenuLeavesAnEmptyList();
    void longComboTextSlidesAndStopsOnNewIndex();
    void comboKeys_data();
    void comboKeys();
};

void TstSmartItems::menuCaptionText_data()
{
    // Both columns are QString although the rows pass plain literals: Qt Test converts a const
    // char * to QString when it is streamed into a row.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("doubled is one") << "RGB H&&V" << "RGB H&V";
    QTest::newRow("single is hidden") << "&YUV" << "YUV";
    // Read from the left: the first two & give one shown &, the third marks B as mnemonic and
    // vanishes, so A&&&B becomes A&B.
    QTest::newRow("doubled then single") << "A&&&B" << "A&B";
    QTest::newRow("trailing single") << "Trailing&" << "Trailing";
    QTest::newRow("only doubled") << "&&" << "&";
    QTest::newRow("none") << "Input 1" << "Input 1";
}

void TstSmartItems::menuCaptionText()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    // The qualifier is needed: inside the class, the test method of the same name hides the
    // function under test. The three tests that follow do the same.
    QCOMPARE(SmartItemsLogic::menuCaptionText(caption), shown);
}

void TstSmartItems::indexOfShownText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    // Item 2 must be found under three spellings: with the doubled & shown as one, as written in
    // the list, and with each & removed.
    QTest::newRow("as a menu shows it") << "RGB H&V" << 2;
    QTest::newRow("as written") << "RGB H&&V" << 2;
    QTest::newRow("every & dropped") << "RGB HV" << 2;
    QTest::newRow("mnemonic dropped") << "YUV" << 3;
    // The tail has the form the combo box shows for a chosen sub-item, as in subItems, so text
    // read back from the box still leads to its item.
    QTest::newRow("with a sub-item tail") << "RGBs [ Plug A ]" << 0;
    // RGB begins both RGBs and RGB H&&V. Accepting a prefix would pick an item the text does not
    // name, hence -1.
    QTest::newRow("a prefix is not a match") << "RGB" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TstSmartItems::indexOfShownText()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QCOMPARE(SmartItemsLogic::indexOfShownText(fourItems, text), index);
}

void TstSmartItems::itemTops_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("visible");
    QTest::addColumn<bool>("even");
    // One top per visible item, in order. Hidden items have no entry, so a list position is a slot
    // and not an item index.
    QTest::addColumn<QList<int>>("tops");
    QTest::newRow("two of four, default spacing") << 100 << 2 << false << QList<int>{28, 58};
    QTest::newRow("four, default spacing") << 100 << 4 << false << QList<int>{17, 36, 55, 74};
    // Even spacing starts at 8 and adds 23 each time: 8, 31, 54, 77. Default spacing of the same
    // four items starts lower, at 17, and steps by 19.
    QTest::newRow("four, even spacing") << 100 << 4 << true << QList<int>{8, 31, 54, 77};
    // The second top falls on a half, and the half goes to the even neighbour 8. Rounding it up
    // would give 9 and move items by a pixel.
    QTest::newRow("8.5 goes to even") << 9 << 2 << true << QList<int>{8, 8};
    QTest::newRow("none") << 100 << 0 << false << QList<int>{};
}

void TstSmartItems::itemTops()
{
    QFETCH(int, height);
    QFETCH(int, visible);
    QFETCH(bool, even);
    QFETCH(QList<int>, tops);
    QCOMPARE(SmartItemsLogic::itemTops(height, height, visible, even), tops);
}

void TstSmartItems::visibleSlot_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("slot");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("hidden") << 1 << -1;
    // With the flags true, false, true, true, item 2 has one visible item before it and gets slot
    // 1; item 3 has two and gets slot 2.
    QTest::newRow("after a hidden one") << 2 << 1;
    QTest::newRow("last") << 3 << 2;
    QTest::newRow("past the end") << 4 << -1;
    QTest::newRow("negative") << -1 << -1;
}

void TstSmartItems::visibleSlot()
{
    QFETCH(int, index);
    QFETCH(int, slot);
    // A hidden item and an index outside the list both give -1, so a caller has to test for that
    // before using the result as a position in itemTops.
    QCOMPARE(SmartItemsLogic::visibleSlot({true, false, true, true}, index), slot);
}

void TstSmartItems::programSetsIndexSilently_data()
{
    QTest::addColumn<TType>("style");
    QTest::newRow("check boxes") << _CheckBox;
    QTest::newRow("radio buttons") << _RadioButton;
    QTest::newRow("combo") << _ComboBox;
}

// Also the out-of-range cases: 7 on four items changes nothing, -1 clears.
void TstSmartItems::programSetsIndexSilently()
{
    QFETCH(TType, style);
    TSmartItems items;
    setUp(items, style);
    // The spy watches all the calls below, the out-of-range ones included, and must still be empty
    // at the end: a program call that raised the signal would look like a user's choice.
    QSignalSpy spy(&items, &TSmartItems::OnSmartItemsClickChange);
    items.SetItemIndex(3);
    QCOMPARE(items.ItemIndex(), 3);
    if (style != _ComboBox)
        QCOMPARE(checkedStates(items), (QList<bool>{false, false, false, true}));
    // Going from 3 to 1 also shows that the old box is cleared. Check boxes are not exclusive by
    // themselves in Qt, so the widget has to do this.
    items.SetItemIndex(1);
    QCOMPARE(items.ItemIndex(), 1);
    if (style != _ComboBox)
        QCOMPARE(checkedStates(items), (QList<bool>{false, true, false, false}));
    items.SetItemIndex(7);
    QCOMPARE(items.ItemIndex(), 1);
    items.SetItemIndex(-1);
    QCOMPARE(items.ItemIndex(), -1);
    QCOMPARE(spy.count(), 0);
}

void TstSmartItems::clickProposesWithoutChangingWhatIsShown_data()
{
    QTest::addColumn<TType>("style");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("clicked");
    QTest::newRow("radio, another button") << _RadioButton << 0 << 1;
    // With nothing shown, all four buttons must still be unchecked after the click, a state that a
    // radio button does not keep by itself once clicked.
    QTest::newRow("radio, nothing shown yet") << _RadioButton << -1 << 1;
    QTest::newRow("check box, another box") << _CheckBox << 0 << 2;
    // A click on a checked box would normally uncheck it. Here the box must stay checked, and the
    // signal still proposes item 2.
    QTest::newRow("check box, the shown box") << _CheckBox << 2 << 2;
}

void TstSmartItems::clickProposesWithoutChangingWhatIsShown()
{
    QFETCH(TType, style);
    QFETCH(int, shown);
    QFETCH(int, clicked);
    TSmartItems items;
    setUp(items, style);
    items.SetItemIndex(shown);
    // Taken before the click, as the reference that shows whether Qt's own toggling was undone.
    const QList<bool> before = checkedStates(items);
    QSignalSpy spy(&items, &TSmartItems::OnSmartItemsClickChange);

    click(items.itemButtons().at(clicked));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    // The flag is true in each row, also when the clicked box was already checked: it does not
    // follow the toggle.
    QCOMPARE(spy.at(0).at(1).toBool(), true);
    QCOMPARE(spy.at(0).at(2).toInt(), clicked);
    // The signal carries the caption as written, with its & signs, not the text a user sees.
    QCOMPARE(spy.at(0).at(3).toString(), fourItems.at(clicked));
    QCOMPARE(checkedStates(items), before);
    QCOMPARE(items.ItemIndex(), shown);

    // The device answered: one box only, whatever the style.
    items.SetItemIndex(clicked);
    QList<bool> after{false, false, false, false};
    after[clicked] = true;
    QCOMPARE(checkedStates(items), after);
    QCOMPARE(spy.count(), 1);
}

void TstSmartItems::comboShowsCaptionsAsMenusDo()
{
    TSmartItems items;
    setUp(items, _ComboBox);
    items.SetItemIndex(2);
    QCOMPARE(items.edit()->text(), QStringLiteral("RGB H&V"));
    // The box holds RGB H&V while the list holds RGB H&&V, so the index must survive the
    // difference between shown and written text.
    QCOMPARE(items.ItemIndex(), 2);
    items.SetItemIndex(3);
    QCOMPARE(items.edit()->text(), QStringLiteral("YUV"));
    QCOMPARE(items.ItemIndex(), 3);
}

void TstSmartItems::comboMenuChoiceProposesOnly()
{
    TSmartItems items;
    setUp(items, _ComboBox);
    items.SetItemIndex(0);
    QSignalSpy spy(&items, &TSmartItems::OnSmartItemsClickChange);
    QAction *chosen = items.PopupMenu()->actions().at(2);
    // Goes through the action itself, so no popup needs to open and no event loop has to run.
    chosen->trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(spy.at(0).at(1).toBool(), true);
    QCOMPARE(spy.at(0).at(2).toInt(), 2);
    QCOMPARE(spy.at(0).at(3).toString(), QStringLiteral("RGB H&&V"));
    QCOMPARE(items.edit()->text(), QStringLiteral("RGBs"));
    // Triggering a checkable action flips its own mark. The mark has to go back to item 0, or the
    // menu would contradict the box, which still shows RGBs.
    QVERIFY(!chosen->isChecked());
    QVERIFY(items.PopupMenu()->actions().at(0)->isChecked());
}

void TstSmartItems::comboHiddenItemIsNotShown()
{
    TSmartItems items;
    setUp(items, _ComboBox);
    items.SetItemIndex(0);
    items.SetItemVisible(2, false);
    QVERIFY(!items.PopupMenu()->actions().at(2)->isVisible());
    // A request for a hidden item is ignored as a whole: text and index both stay at item 0, and
    // the choice is not cleared.
    items.SetItemIndex(2);
    QCOMPARE(items.edit()->text(), QStringLiteral("RGBs"));
    QCOMPARE(items.ItemIndex(), 0);
}

void TstSmartItems::subItems()
{
    // Declared before the widget, so it is destroyed after it and the widget never outlives the
    // menu it was given.
    QMenu menu;
    QMenu *plugs = menu.addMenu(QStringLiteral("Input &1"));
    plugs->addAction(QStringLiteral("Plug A"));
    plugs->addAction(QStringLiteral("Plug &&B"));
    menu.addAction(QStringLiteral("Input 2"));

    TSmartItems items;
    items.SetStyleType(_ComboBox);
    items.PutMenuPopupMenu(&menu);
    QSignalSpy clicks(&items, &TSmartItems::OnSmartItemsClickChange);
    QSignalSpy subClicks(&items, &TSmartItems::OnSmartSubItemsClickChange);

    items.SetItemIndex(0);
    QCOMPARE(items.edit()->text(), QStringLiteral("Input 1"));
    // The sub-item belongs to the item shown, here item 0. The box then joins both captions, each
    // with its & signs resolved: Plug &&B appears as Plug &B.
    items.SetSUBItemIndex(1);
    QCOMPARE(items.edit()->text(), QStringLiteral("Input 1 [ Plug &B ]"));
    QCOMPARE(items.ItemIndex(), 0);
    QVERIFY(plugs->actions().at(1)->isChecked());

    items.SetSubItemVisibleOfItemIndex(0, 0, false);
    QVERIFY(!items.SubItemVisibleOfItemIndex(0, 0));
    items.SetSubItemEnabledOfItemIndex(0, 1, false);
    QVERIFY(!items.SubItemEnabledOfItemIndex(0, 1));

    // Opening the submenu marks the item with the middle button: a sub-item is to follow.
    QMetaObject::invokeMethod(plugs, "aboutToShow");
    // One signal comes from the submenu's aboutToShow alone. The middle button tells a receiver
    // that this is not yet a final choice, while a chosen sub-item comes with the left one.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).value<Qt::MouseButton>(), Qt::MiddleButton);
    QCOMPARE(clicks.at(0).at(2).toInt(), 0);

    plugs->actions().at(0)->trigger();
    QCOMPARE(subClicks.count(), 1);
    const QList<QVariant> args = subClicks.at(0);
    QCOMPARE(args.at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(args.at(1).toBool(), true);
    // The arguments go from item index and caption to sub-item index and caption. Input &1 keeps
    // its & here, although the box shows Input 1.
    QCOMPARE(args.at(2).toInt(), 0);
    QCOMPARE(args.at(3).toString(), QStringLiteral("Input &1"));
    QCOMPARE(args.at(4).toInt(), 0);
    QCOMPARE(args.at(5).toString(), QStringLiteral("Plug A"));
    // As with plain items, the choice of Plug A is a proposal: box and check mark stay with
    // sub-item 1, which the program set.
    QCOMPARE(items.edit()->text(), QStringLiteral("Input 1 [ Plug &B ]"));
    QVERIFY(!plugs->actions().at(0)->isChecked());
}

void TstSmartItems::hiddenItemsLeaveTheLayout()
{
    TSmartItems items;
    setUp(items, _RadioButton);
    items.SetItemVisible(0, false);
    items.SetItemVisible(2, false);
    // Hidden items keep their place in this list, so position 3 is still item 3 while items 0 and
    // 2 are hidden.
    const QList<QAbstractButton *> buttons = items.itemButtons();
    QVERIFY(buttons.at(0)->isHidden());
    // Two visible items in 100 pixels get the tops 28 and 58, the same numbers as the first row of
    // itemTops_data.
    QCOMPARE(buttons.at(1)->y(), 28);
    QCOMPARE(buttons.at(3)->y(), 58);
    // Starting at 10 with a width of 107, the button ends at 117 of the widget's 120 pixels.
    QCOMPARE(buttons.at(1)->x(), 10);
    // Up to just inside the frame's right edge.
    QCOMPARE(buttons.at(1)->width(), 107);
    // Takes effect at once, without a resize. Two items now start at 8 and lie 46 apart, twice the
    // step of 23 for four items.
    items.SetEcartSpecial(true);
    QCOMPARE(buttons.at(1)->y(), 8);
    QCOMPARE(buttons.at(3)->y(), 54);
}

void TstSmartItems::allEnabledKeepsEachItemsOwnState()
{
    TSmartItems items;
    setUp(items, _RadioButton);
    // Disabled before the whole widget is, so the test can tell an item's own state from the
    // common switch: switching all back on must not revive item 1.
    items.SetItemEnabled(1, false);
    items.SetAllEnabled(false);
    for (QAbstractButton *b : items.itemButtons())
        QVERIFY(!b->isEnabled());
    items.SetAllEnabled(true);
    const QList<QAbstractButton *> buttons = items.itemButtons();
    QVERIFY(buttons.at(0)->isEnabled());
    QVERIFY(!buttons.at(1)->isEnabled());
    QVERIFY(buttons.at(2)->isEnabled());

    // The same state carries over to the menu when the style changes.
    items.SetStyleType(_ComboBox);
    // The actions stand in item order, so the indexes used for the buttons hold here too.
    const QList<QAction *> actions = items.PopupMenu()->actions();
    QVERIFY(actions.at(0)->isEnabled());
    QVERIFY(!actions.at(1)->isEnabled());
    items.SetAllEnabled(false);
    QVERIFY(!actions.at(0)->isEnabled());
    QVERIFY(!items.edit()->isEnabled());
}

void TstSmartItems::comboWithoutMenuGetsPlaceholder()
{
    TSmartItems items;
    items.SetStyleType(_ComboBox);
    // Without a menu the combo makes one item of its own, shown as three dots, so the list is not
    // empty.
    QCOMPARE(items.count(), 1);
    QCOMPARE(items.ItemString(0), QStringLiteral("..."));
    QVERIFY(items.groupBox()->isHidden());
    QVERIFY(!items.edit()->isHidden());
    // Group box and edit box take turns: changing the style hides one and shows the other, in both
    // directions.
    items.SetStyleType(_RadioButton);
    QVERIFY(!items.groupBox()->isHidden());
    QVERIFY(items.edit()->isHidden());
}

void TstSmartItems::callEventItemIndexActsAsAChoice()
{
    TSmartItems items;
    setUp(items, _RadioButton);
    QSignalSpy spy(&items, &TSmartItems::OnSmartItemsClickChange);
    items.CallEventItemIndex(2);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toBool(), true);
    QCOMPARE(spy.at(0).at(2).toInt(), 2);
    QCOMPARE(spy.at(0).at(3).toString(), QStringLiteral("RGB H&&V"));
    // Even a choice made by the program through this call is a proposal, so the index stays at -1
    // until SetItemIndex is called.
    QCOMPARE(items.ItemIndex(), -1);
}

void TstSmartItems::renamingTheShownItemUpdatesTheBox()
{
    TSmartItems items;
    setUp(items, _ComboBox);
    items.SetItemIndex(1);
    // Renaming an item that is not shown must leave the box alone.
    items.SetItemString(0, QStringLiteral("Other"));
    QCOMPARE(items.edit()->text(), QStringLiteral("RGsB(SOG)"));
    items.SetItemString(1, QStringLiteral("S&&OG"));
    QCOMPARE(items.edit()->text(), QStringLiteral("S&OG"));
    // The index stays although the caption it was set with no longer exists.
    QCOMPARE(items.ItemIndex(), 1);
}

void TstSmartItems::deletedMenuLeavesAnEmptyList()
{
    TSmartItems items;
    items.SetStyleType(_RadioButton);
    // Allocated on the heap because the test deletes it while the widget is still alive. The
    // widget has to notice this and drop its buttons, or they would refer to a menu that is gone.
    auto *menu = new QMenu;
    menu->addAction(QStringLiteral("One"));
    menu->addAction(QStringLiteral("Two"));
    items.PutMenuPopupMenu(menu);
    QCOMPARE(items.itemButtons().size(), 2);
    delete menu;
    QCOMPARE(items.count(), 0);
    QVERIFY(items.itemButtons().isEmpty());
    // On an empty list index 1 is out of range like any other, so the call changes nothing.
    items.SetItemIndex(1);
    QCOMPARE(items.ItemIndex(), -1);
}

void TstSmartItems::longComboTextSlidesAndStopsOnNewIndex()
{
    TSmartItems items;
    // Narrow enough that the second caption does not fit while Short does, which decides whether a
    // slide starts.
    items.resize(60, 21);
    items.SetStyleType(_ComboBox);
    items.PutMenuArrayOfString({QStringLiteral("Short"), QStringLiteral("A caption far too long for this box")});
    items.show();
    // A made-up move sent straight to the edit box, so the test does not depend on where the real
    // pointer is.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), items.edit()->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);

    items.SetItemIndex(0);
    QCoreApplication::sendEvent(items.edit(), &move);
    QVERIFY(!items.SlideRunning());

    items.SetItemIndex(1);
    QCoreApplication::sendEvent(items.edit(), &move);
    QVERIFY(items.SlideRunning());
    // Ticks are called by hand to make the offset predictable: two ticks from 0 give -2, one pixel
    // to the left each.
    items.CaptionSlideTick();
    items.CaptionSlideTick();
    QCOMPARE(items.SlideOffset(), -2);
    items.SetItemIndex(0);
    QVERIFY(!items.SlideRunning());

    // Left alone, a slide comes back to the start and stops.
    items.SetItemIndex(1);
    QCoreApplication::sendEvent(items.edit(), &move);
    int ticks = 0;
    // The limit turns a slide that never ends into a failed test instead of a hang.
    while (items.SlideRunning()) {
        items.CaptionSlideTick();
        QVERIFY(++ticks < 5000);
    }
    QCOMPARE(items.SlideOffset(), 0);
}

// Builds a QApplication, which widgets need. The moc file is included below because a class with
// Q_OBJECT is declared in this source file.
QTEST_MAIN(TstSmartItems)
#include "tst_smartitems.moc"

void TstSmartItems::comboKeys_data()
{
    QTest::addColumn<int>("shown");       // what the device reported (-1: none)
    QTest::addColumn<int>("unavailable"); // an item disabled (-1: none)
    QTest::addColumn<int>("hidden");      // an item hidden (-1: none)
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QList<int>>("proposed"); // the items proposed, in order
    QTest::addColumn<bool>("opens");

    // Spelled out as the flags type because Qt Test checks that a streamed value has exactly the
    // type of its column; a bare enumerator would not match.
    const auto none = Qt::KeyboardModifiers(Qt::NoModifier);
    const auto alt = Qt::KeyboardModifiers(Qt::AltModifier);
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    using L = QList<int>;
    QTest::newRow("down") << 1 << -1 << -1 << L{Qt::Key_Down} << none << L{2} << false;
    QTest::newRow("up") << 1 << -1 << -1 << L{Qt::Key_Up} << none << L{0} << false;
    // With no choice, Down enters the list at the first item and Up at the last, here 3. At either
    // end the list does not wrap, as the next rows show.
    QTest::newRow("down from no choice") << -1 << -1 << -1 << L{Qt::Key_Down} << none << L{0} << false;
    QTest::newRow("up from no choice") << -1 << -1 << -1 << L{Qt::Key_Up} << none << L{3} << false;
    QTest::newRow("down at the end") << 3 << -1 << -1 << L{Qt::Key_Down} << none << L{} << false;
    QTest::newRow("up at the start") << 0 << -1 << -1 << L{Qt::Key_Up} << none << L{} << false;
    QTest::newRow("home") << 2 << -1 << -1 << L{Qt::Key_Home} << none << L{0} << false;
    QTest::newRow("end") << 0 << -1 << -1 << L{Qt::Key_End} << none << L{3} << false;
    // Unavailable items are stepped over in the direction of travel: from 0, with 1 disabled, Down
    // proposes 2. Home onto a disabled item 0 moves on to 1.
    QTest::newRow("over a disabled item") << 0 << 1 << -1 << L{Qt::Key_Down} << none << L{2} << false;
    QTest::newRow("over a hidden item") << 3 << -1 << 2 << L{Qt::Key_Up} << none << L{1} << false;
    QTest::newRow("home onto a disabled item") << 2 << 0 << -1 << L{Qt::Key_Home} << none << L{1} << false;
    // A slow device has not answered the first step yet: the second walks on.
    QTest::newRow("two steps before the answer") << 0 << -1 << -1 << L{Qt::Key_Down, Qt::Key_Down} << none
                                                 << L{1, 2} << false;
    QTest::newRow("space opens") << 1 << -1 << -1 << L{Qt::Key_Space} << none << L{} << true;
    QTest::newRow("enter opens") << 1 << -1 << -1 << L{Qt::Key_Return} << none << L{} << true;
    QTest::newRow("alt+down opens") << 1 << -1 << -1 << L{Qt::Key_Down} << alt << L{} << true;
    // Neither proposes nor opens: with Ctrl the key is left to others.
    QTest::newRow("ctrl+down is the window's") << 1 << -1 << -1 << L{Qt::Key_Down} << ctrl << L{} << false;
}

// The focused box answers the keyboard as a combo box does; what it shows still changes
// only when the device reports.
void TstSmartItems::comboKeys()
{
    QFETCH(int, shown);
    QFETCH(int, unavailable);
    QFETCH(int, hidden);
    QFETCH(QList<int>, keys);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<int>, proposed);
    QFETCH(bool, opens);
    TSmartItems items;
    setUp(items, _ComboBox);
    if (unavailable >= 0)
        items.SetItemEnabled(unavailable, false);
    if (hidden >= 0)
        items.SetItemVisible(hidden, false);
    items.SetItemIndex(shown);
    // Kept to show at the end that no key changed the text.
    const QString text = items.edit()->text();
    QSignalSpy spy(&items, &TSmartItems::OnSmartItemsClickChange);

    for (int key : keys)
        QTest::keyClick(items.edit(), Qt::Key(key), modifiers);
    QList<int> got;
    for (const QList<QVariant> &call : spy) {
        QCOMPARE(call.at(0).value<Qt::MouseButton>(), Qt::LeftButton);
        QVERIFY(call.at(1).toBool());
        got << call.at(2).toInt();
    }
    QCOMPARE(got, proposed);
    // A menu opened by a key becomes the application's active popup; null means that none opened.
    QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QCOMPARE(menu != nullptr, opens);
    QCOMPARE(items.ItemIndex(), shown);
    QCOMPARE(items.edit()->text(), text);
    if (menu)
        menu->hide();

    // Once the device reports, the next step starts from what it reported.
    if (!proposed.isEmpty()) {
        // Item 3 is available in each row, so End from item 0 has one item to propose, even in
        // rows that had already proposed 3.
        items.SetItemIndex(0);
        spy.clear();
        QTest::keyClick(items.edit(), Qt::Key_End, Qt::NoModifier);
        QCOMPARE(spy.size(), 1);
    }
}
