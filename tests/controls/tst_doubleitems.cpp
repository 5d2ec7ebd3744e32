/*
 * Tests a list control with a left and a right box per item: first its layout, hit-test and
 * animation functions with hand-worked numbers, then the live widget through clicks, keys and
 * signal spies. The widget tests build a Fixture, which leaves the control collapsed with item 1
 * chosen on both sides, and use settle() to run the animation by hand. Choosing by mouse or key
 * only proposes an item by signal; the ticks stay put until SetItemIndex_Left() or
 * SetItemIndex_Right() is called. Heights follow 16 + 12 per row, so 1, 2, 4 and 16 rows give 28,
 * 40, 64 and 208.
 */
#include "DoubleItems.h"

#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

// QTest keeps column values by metatype, so the types that pass through addColumn() and QFETCH are
// declared, at global scope as the macro needs.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

using namespace DoubleItemsLogic;

Q_DECLARE_METATYPE(TPart)
Q_DECLARE_METATYPE(TCoterUnVisibleOnlyIndexVisible)

namespace {

// Four channels share a letter: i = 5 gives "B - Ch. 2", from 5 / 4 = 1 and 5 % 4 + 1 = 2.
QStringList channels(int n)
{
    QStringList texts;
    for (int i = 0; i < n; ++i)
        texts << QStringLiteral("%1 - Ch. %2").arg(QChar(u'A' + i / 4)).arg(i % 4 + 1);
    return texts;
}

// Runs the opening or closing to its end, as the timer would.
void settle(TDoubleItems &items)
{
    // The cap of 200 ticks turns an animation that never settles into a failed check instead of a
    // hang. QVERIFY returns only from this helper, so the calling test goes on after the failure
    // is recorded.
    for (int i = 0; i < 200 && items.AnimationRunning(); ++i)
        items.AnimationTick();
    QVERIFY(!items.AnimationRunning());
}

// Returns a pointer into rows, valid only as long as that list is. It is null when the item has no
// row, as for an item chosen on neither side while the control is collapsed.
const TRow *rowOf(const QList<TRow> &rows, int item)
{
    for (const TRow &row : rows) {
        if (row.item == item)
            return &row;
    }
    return nullptr;
}

// Keeps the order of the rows, so a comparison checks their sequence from top to bottom as well as
// which items are shown.
QList<int> itemsOf(const QList<TRow> &rows)
{
    QList<int> items;
    for (const TRow &row : rows)
        items << row.item;
    return items;
}

// An owner with the control near its bottom, as the Audio page has it.
struct Fixture
{
    // The owner is 400 high and bottomLimit() keeps 28 free above the status bar. With a bar of 20
    // the limit is 352 and the collapsed control starts at y 324; without a bar they are 372 and
    // 344.
    explicit Fixture(int itemCount, int statusBarHeight = 0)
    {
        owner.resize(300, 400);
        if (statusBarHeight > 0) {
            auto *bar = new QStatusBar(&owner);
            bar->setGeometry(0, 400 - statusBarHeight, 300, statusBarHeight);
        }
        items = new TDoubleItems(&owner);
        items->setGeometry(10, bottomLimit(400, statusBarHeight) - 28, 200, 28);
        items->PutMenuArrayOfString(channels(itemCount));
        items->SetItemIndex_Left(1);
        items->SetItemIndex_Right(1);
        owner.show();
        settle(*items);
    }
    void press(QPoint p) { QTest::mouseClick(items, Qt::LeftButton, Qt::NoModifier, p); }
    void open()
    {
        // The point lies above the first row, which starts at y 16, so the press toggles the
        // control without touching a box. The control must be collapsed here, since the same press
        // on an open one closes it.
        press(QPoint(100, 5));
        settle(*items);
    }
    // Parent of the control and of the status bar, and deletes both when the fixture goes, which
    // is why items can be a plain pointer.
    QWidget owner;
    TDoubleItems *items = nullptr;
};

} // namespace

class TstDoubleItems : public QObject
{
    Q_OBJECT
private slots:
    void wantedHeight_data();
    void wantedHeight();
    void animationStep_data();
    void animationStep();
    void rowLayout_data();
    void rowLayout();
    void textIsCentred_data();
    void textIsCentred();
    void hiddenBoxes_data();
    void hiddenBoxes();
    void hoverAt_data();
    void hoverAt();

    void settledHeight_data();
    void settledHeight();
    void opensUpwardsAndClosesBack_data();
    void opensUpwardsAndClosesBack();
    void pressOnCollapsedOnlyOpens();
    void pressOnOpenBoxProposesAndCloses_data();
    void pressOnOpenBoxProposesAndCloses();
    void noReactionWithFewerThanTwoItems();
    void programSetsIndexSilently();
    void hover_data();
    void hover();
    void keys_data();
    void keys();
};

void TstDoubleItems::wantedHeight_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("height");
    QTest::newRow("one shared choice") << 2 << 2 << 28;
    QTest::newRow("two choices") << 0 << 3 << 40;
    // Two indices of -1 are equal, so they take one row like a shared choice: 16 + 12 = 28.
    QTest::newRow("nothing chosen counts as shared") << -1 << -1 << 28;
}

void TstDoubleItems::wantedHeight()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, height);
    QCOMPARE(DoubleItemsLogic::wantedHeight(collapsedRows(left, right)), height);
    QCOMPARE(DoubleItemsLogic::wantedHeight(16), 208);
}

void TstDoubleItems::animationStep_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<int>("originalTop");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QList<int>>("first"); // top, height after one step
    QTest::addColumn<QList<int>>("last");
    QTest::addColumn<bool>("bottomKept");
    // Each step changes the height by a tenth: 28 becomes 31 when opening, 208 becomes 187 when
    // closing. The top follows as bottom - height, held between 0 and originalTop. At the bottom
    // that is 352 - 31 = 321; a control standing at 10 stays there, because even 352 - 208 = 144
    // lies further down.
    QTest::newRow("opens upwards at the bottom") << 324 << 28 << 208 << false << 324 << 352 << QList<int>{321, 31}
                                                 << QList<int>{144, 208} << true;
    QTest::newRow("opens downwards with room") << 10 << 28 << 208 << false << 10 << 352 << QList<int>{10, 31}
                                               << QList<int>{10, 208} << false;
    QTest::newRow("closes back down") << 144 << 208 << 28 << true << 324 << 352 << QList<int>{165, 187}
                                      << QList<int>{324, 28} << true;
    QTest::newRow("closes in place with room") << 10 << 208 << 28 << true << 10 << 352 << QList<int>{10, 187}
                                               << QList<int>{10, 28} << false;
    // At height 54 the bottom limit would allow a top of 298, but originalTop is the furthest down
    // the control may go, so the top moves from 90 to 100 and stops.
    QTest::newRow("never below where it stood") << 90 << 60 << 28 << true << 100 << 352 << QList<int>{100, 54}
                                                << QList<int>{100, 28} << false;
    // A tenth of 3 is less than a pixel, so a step has to be at least 1; otherwise the height
    // would stay at 3 for good.
    QTest::newRow("a tiny control still grows") << 0 << 3 << 28 << false << 0 << 352 << QList<int>{0, 4}
                                                << QList<int>{0, 28} << false;
    // Going from one row to two while collapsed jumps straight to 40 instead of growing by tenths.
    QTest::newRow("collapsed growing to two rows at once") << 10 << 28 << 40 << true << 10 << 352
                                                           << QList<int>{10, 40} << QList<int>{10, 40} << false;
    // 100 - 208 is negative, so the top is held at 0 and the control reaches past the bottom
    // limit.
    QTest::newRow("an owner too small pins the top at 0") << 0 << 28 << 208 << false << 0 << 100
                                                          << QList<int>{0, 31} << QList<int>{0, 208} << false;
}

void TstDoubleItems::animationStep()
{
    QFETCH(int, top);
    QFETCH(int, height);
    QFETCH(int, wanted);
    QFETCH(bool, collapsed);
    QFETCH(int, originalTop);
    QFETCH(int, bottom);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, last);
    QFETCH(bool, bottomKept);
    TGeometry g{top, height};
    g = DoubleItemsLogic::animationStep(g, wanted, collapsed, originalTop, bottom);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QList<int>{g.top, g.height}), first);
    int steps = 1;
    // Repeats until a step changes nothing, which marks the end of the animation. Rows with
    // bottomKept also check the lower edge after each step, so that top and height have to change
    // together.
    for (;; ++steps) {
        QVERIFY2(steps < 100, "never settles");
        if (bottomKept)
            QCOMPARE(g.top + g.height, bottom);
        const TGeometry next = DoubleItemsLogic::animationStep(g, wanted, collapsed, originalTop, bottom);
        if (next == g)
            break;
        // Never past the wanted height: the control does not bounce.
        QVERIFY(collapsed ? next.height >= wanted : next.height <= wanted);
        g = next;
    }
    QCOMPARE((QList<int>{g.top, g.height}), last);
}

void TstDoubleItems::rowLayout_data()
{
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("open shows every item") << false << 1 << 1 << -1 << QList<int>{0, 1, 2, 3};
    QTest::newRow("open leaves out a hidden item") << false << 1 << 1 << 2 << QList<int>{0, 1, 3};
    QTest::newRow("collapsed, shared choice") << true << 2 << 2 << -1 << QList<int>{2};
    // Left is 3 and right is 0, yet item 0 comes first: rows follow the list, not the sides.
    QTest::newRow("collapsed, two choices in list order") << true << 3 << 0 << -1 << QList<int>{0, 3};
    QTest::newRow("collapsed, one side chosen") << true << -1 << 2 << -1 << QList<int>{2};
    // Item 3 is the right choice but hidden, so only the left choice keeps a row.
    QTest::newRow("collapsed, hidden choice") << true << 2 << 3 << 3 << QList<int>{2};
}

void TstDoubleItems::rowLayout()
{
    QFETCH(bool, collapsed);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, hidden);
    QFETCH(QList<int>, shown);
    QList<TItem> items(4);
    if (hidden >= 0)
        items[hidden].Visibled = false;
    const QList<TRow> rows = DoubleItemsLogic::rowLayout(items, QList<int>(4, 40), 200, collapsed, left, right);
    QCOMPARE(itemsOf(rows), shown);
    // k counts shown rows, so a hidden item leaves no gap. The text is 40 wide and starts at x 71;
    // its rectangle adds 2 on either side, which gives 69 and a width of 44.
    for (int k = 0; k < rows.size(); ++k) {
        const int top = 16 + 12 * k;
        QCOMPARE(rows.at(k).RectA, QRect(3, top, 10, 10));
        QCOMPARE(rows.at(k).RectB, QRect(169, top, 10, 10));
        QCOMPARE(rows.at(k).RectStr, QRect(69, top, 44, 10));
    }
    // This is the last row's top plus its height of 10: four rows give 52 + 10 = 62, without the 2
    // pixels that separate rows.
    QCOMPARE(rowsBottom(rows), 16 + 12 * int(rows.size()) - 2);
}

void TstDoubleItems::textIsCentred_data()
{
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("x");
    // The room between the boxes runs from x 13 up to 169, which is 156. Width 40 gives 13 + (156
    // - 40) / 2 = 71. Widths 41 and 39 give halves of 57.5 and 58.5, both rounded to the even 58,
    // so they land on 71 too. Width 180 gives 13 - 12 = 1, which lets the text start over the left
    // box.
    QTest::newRow("even room") << 40 << 71;
    QTest::newRow("57.5 goes to 58") << 41 << 71;
    QTest::newRow("58.5 goes to 58") << 39 << 71;
    QTest::newRow("wider than the room") << 180 << 1;
}

void TstDoubleItems::textIsCentred()
{
    QFETCH(int, textWidth);
    QFETCH(int, x);
    const QList<TRow> rows = DoubleItemsLogic::rowLayout({TItem{}}, {textWidth}, 200, false, 0, 0);
    QCOMPARE(rows.first().textAt, QPoint(x, 14));
}

void TstDoubleItems::hiddenBoxes_data()
{
    QTest::addColumn<TCoterUnVisibleOnlyIndexVisible>("coter");
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("drawA");
    QTest::addColumn<bool>("drawB");
    QTest::newRow("none") << _None << false << 0 << 0 << true << true;
    QTest::newRow("left, open") << _Choice_for_Left << false << 1 << 1 << false << true;
    QTest::newRow("left, collapsed as the left choice") << _Choice_for_Left << true << 0 << 1 << false << true;
    // While collapsed, a box is left out only on the side for which the item is the choice. Item 0
    // is chosen on the right alone here, so its left box is still drawn; when open, the choice
    // makes no difference.
    QTest::newRow("left, collapsed as the right choice only") << _Choice_for_Left << true << 1 << 0 << true << true;
    QTest::newRow("right, open") << _Choice_for_Right << false << 1 << 1 << true << false;
    QTest::newRow("all, collapsed on both sides") << _Choice_For_All << true << 0 << 0 << false << false;
}

void TstDoubleItems::hiddenBoxes()
{
    QFETCH(TCoterUnVisibleOnlyIndexVisible, coter);
    QFETCH(bool, collapsed);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(bool, drawA);
    QFETCH(bool, drawB);
    QList<TItem> items(2);
    items[0].Coter = coter;
    const QList<TRow> rows = DoubleItemsLogic::rowLayout(items, {40, 40}, 200, collapsed, left, right);
    const TRow *row = rowOf(rows, 0);
    QVERIFY(row);
    QCOMPARE(row->drawA, drawA);
    QCOMPARE(row->drawB, drawB);
    // A box that is not drawn cannot be chosen either.
    QCOMPARE(pressAt(rows, row->RectA.center()).part, drawA ? PartLeft : PartNone);
}

void TstDoubleItems::hoverAt_data()
{
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<TPart>("part");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("inText");
    // Open, 200 wide: row k from y 16 + 12k; boxes at x 3..12 and 169..178, text 69..112.
    QTest::newRow("left box") << false << 0 << 0 << QPoint(5, 30) << PartLeft << 1 << false;
    // Row 2 starts at 16 + 24 = 40, so x 178 and y 49 are the last pixels of its right box: the
    // edges count as inside.
    QTest::newRow("right box corner") << false << 0 << 0 << QPoint(178, 49) << PartRight << 2 << false;
    QTest::newRow("on the text") << false << 0 << 0 << QPoint(90, 18) << PartCentre << 0 << true;
    QTest::newRow("row, beside the text") << false << 0 << 0 << QPoint(140, 18) << PartCentre << 0 << false;
    // Row 0 covers y 16 to 25 and row 1 starts at 28, so 27 belongs to neither.
    QTest::newRow("gap between rows") << false << 0 << 0 << QPoint(90, 27) << PartNone << -1 << false;
    QTest::newRow("title") << false << 0 << 0 << QPoint(90, 5) << PartNone << -1 << false;
    // y 54 falls in row 3, which starts at 52 and is disabled by the test; such a row reports no
    // item at all.
    QTest::newRow("disabled row") << false << 0 << 0 << QPoint(5, 54) << PartNone << -1 << false;
    QTest::newRow("collapsed, two choices: text is dead") << true << 0 << 1 << QPoint(90, 18) << PartNone << -1
                                                          << false;
    QTest::newRow("collapsed, two choices: box still hovers") << true << 0 << 1 << QPoint(5, 30) << PartLeft << 1
                                                              << false;
    QTest::newRow("collapsed, shared choice: text hovers") << true << 2 << 2 << QPoint(90, 18) << PartCentre << 2
                                                           << true;
}

void TstDoubleItems::hoverAt()
{
    QFETCH(bool, collapsed);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QPoint, p);
    QFETCH(TPart, part);
    QFETCH(int, item);
    QFETCH(bool, inText);
    QList<TItem> items(4);
    items[3].Enabled = false;
    const QList<TRow> rows = DoubleItemsLogic::rowLayout(items, QList<int>(4, 40), 200, collapsed, left, right);
    // The last argument says whether both sides share a choice. It matters only while collapsed:
    // with two different choices the text does not react but the boxes do, and with a shared one
    // the text reacts as well.
    QCOMPARE(DoubleItemsLogic::hoverAt(rows, p, collapsed, left == right), (THit{part, item, inText}));
}

void TstDoubleItems::settledHeight_data()
{
    QTest::addColumn<int>("itemCount");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("height");
    QTest::newRow("collapsed, one shared choice") << 16 << 2 << 2 << false << 28;
    QTest::newRow("collapsed, two choices") << 16 << 2 << 5 << false << 40;
    QTest::newRow("open, 16 items") << 16 << 2 << 2 << true << 208;
    // Once open, the height depends on the number of items and not on the choices: 16 + 12 * 4 =
    // 64.
    QTest::newRow("open, 4 items") << 4 << 0 << 1 << true << 64;
}

void TstDoubleItems::settledHeight()
{
    QFETCH(int, itemCount);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(bool, open);
    QFETCH(int, height);
    Fixture f(itemCount);
    f.items->SetItemIndex_Left(left);
    f.items->SetItemIndex_Right(right);
    settle(*f.items);
    if (open)
        f.open();
    QCOMPARE(f.items->height(), height);
    // The two heights differ while the animation runs, so they can be compared only after
    // settle().
    QCOMPARE(f.items->WantedHeight(), height);
}

void TstDoubleItems::opensUpwardsAndClosesBack_data()
{
    QTest::addColumn<int>("statusBar");
    QTest::newRow("no status bar") << 0;
    QTest::newRow("status bar 20 high") << 20;
}

void TstDoubleItems::opensUpwardsAndClosesBack()
{
    QFETCH(int, statusBar);
    Fixture f(16, statusBar);
    const int closedTop = f.items->y();
    f.press(QPoint(100, 5));
    QVERIFY(f.items->AnimationRunning());
    // The first step is a tenth, not the whole way.
    f.items->AnimationTick();
    // 28 and a tenth is 31. The top moves up by the same 3 pixels, so the lower edge stays on the
    // limit, 352 with the status bar and 372 without.
    QCOMPARE(f.items->height(), 31);
    QCOMPARE(f.items->y() + f.items->height(), 400 - statusBar - 28);
    settle(*f.items);
    // Fully open, the top is 400 - 208 - 28 = 164, or 144 above a status bar of 20.
    QCOMPARE(f.items->geometry(), QRect(10, 400 - 208 - statusBar - 28, 200, 208));
    f.press(QPoint(100, 5));
    settle(*f.items);
    QCOMPARE(f.items->geometry(), QRect(10, closedTop, 200, 28));
}

void TstDoubleItems::pressOnCollapsedOnlyOpens()
{
    Fixture f(4);
    f.items->SetItemIndex_Right(2);
    settle(*f.items);
    QSignalSpy left(f.items, &TDoubleItems::OnSelectedItemLeftChange);
    QSignalSpy right(f.items, &TDoubleItems::OnSelectedItemRightChange);
    const QList<TRow> rows = f.items->rows();
    QCOMPARE(itemsOf(rows), (QList<int>{1, 2}));
    // The press hits the left box of item 2, which is not the left choice. An open control would
    // propose it; a collapsed one only opens.
    f.press(rows.at(1).RectA.center());
    QCOMPARE(left.size() + right.size(), 0);
    // VisibledOnlyChecked() is true while only the chosen rows are shown, so false means the
    // control has opened.
    QVERIFY(!f.items->VisibledOnlyChecked());
}

void TstDoubleItems::pressOnOpenBoxProposesAndCloses_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("onLeftBox");
    QTest::addColumn<bool>("onText");
    QTest::newRow("left box of the fourth") << 3 << true << false;
    QTest::newRow("right box of the last") << 15 << false << false;
    // Item 1 is already the left choice, and pressing its box still sends a proposal.
    QTest::newRow("left box of the shown choice") << 1 << true << false;
    QTest::newRow("text chooses nothing") << 3 << false << true;
}

void TstDoubleItems::pressOnOpenBoxProposesAndCloses()
{
    QFETCH(int, item);
    QFETCH(bool, onLeftBox);
    QFETCH(bool, onText);
    Fixture f(16);
    f.open();
    QSignalSpy left(f.items, &TDoubleItems::OnSelectedItemLeftChange);
    QSignalSpy right(f.items, &TDoubleItems::OnSelectedItemRightChange);
    // Copied within the same statement because rowOf() points into the list, and a list returned
    // by value would be gone afterwards. The open control shows all 16 items, so the pointer is
    // not null.
    const TRow row = *rowOf(f.items->rows(), item);
    f.press(onText ? row.RectStr.center() : onLeftBox ? row.RectA.center() : row.RectB.center());
    // In the text case chosen falls to the right spy, but that has no meaning: both spies are then
    // expected to be empty.
    QSignalSpy &chosen = onLeftBox ? left : right;
    QSignalSpy &other = onLeftBox ? right : left;
    QCOMPARE(chosen.size(), onText ? 0 : 1);
    if (!onText)
        QCOMPARE(chosen.first().at(0).toInt(), item);
    QCOMPARE(other.size(), 0);
    QVERIFY(f.items->VisibledOnlyChecked());
    // The ticks stay on the device's choice until the program sets the new one.
    QCOMPARE(f.items->ItemIndex_Left(), 1);
    QCOMPARE(f.items->ItemIndex_Right(), 1);
}

void TstDoubleItems::noReactionWithFewerThanTwoItems()
{
    Fixture f(1);
    f.items->SetItemIndex_Left(0);
    f.items->SetItemIndex_Right(0);
    settle(*f.items);
    QSignalSpy all(f.items, &TDoubleItems::OnMouseMoveItemAllEvent);
    const TRow row = f.items->rows().first();
    // With a single item there is nothing to choose between, so moving over a box sends no event
    // and pressing it neither opens the control nor starts the animation.
    QTest::mouseMove(f.items, row.RectA.center());
    f.press(row.RectA.center());
    QVERIFY(f.items->VisibledOnlyChecked());
    QVERIFY(!f.items->AnimationRunning());
    QCOMPARE(all.size(), 0);
}

void TstDoubleItems::programSetsIndexSilently()
{
    Fixture f(4);
    QSignalSpy left(f.items, &TDoubleItems::OnSelectedItemLeftChange);
    QSignalSpy right(f.items, &TDoubleItems::OnSelectedItemRightChange);
    f.items->SetItemIndex_Left(3);
    f.items->SetItemIndex_Right(0);
    settle(*f.items);
    QCOMPARE(left.size() + right.size(), 0);
    // Items 0 and 3 are chosen on different sides and take a row each: 16 + 24 = 40.
    QCOMPARE(f.items->height(), 40);
    // The ticks follow: black inside the left box of item 3 and the right box of item 0.
    const QList<TRow> rows = f.items->rows();
    const QImage image = f.items->grab().toImage();
    QCOMPARE(image.pixelColor(rowOf(rows, 3)->RectA.topLeft() + QPoint(4, 6)), QColor(Qt::black));
    QCOMPARE(image.pixelColor(rowOf(rows, 0)->RectB.topLeft() + QPoint(4, 6)), QColor(Qt::black));
    // Item 0 is chosen only on the right, so the same spot in its left box must not be black. This
    // shows that the two checks above see the tick and not something painted in every box.
    QVERIFY(image.pixelColor(rowOf(rows, 0)->RectA.topLeft() + QPoint(4, 6)) != QColor(Qt::black));
}

void TstDoubleItems::hover_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("events");
    // Colour expected at the corner of item 2's left box: red when that box is under the pointer,
    // blue when the text or the rest of the row is, and grey 171 when the pointer is on the right
    // box.
    QTest::addColumn<QColor>("leftFrame");
    QTest::newRow("left box") << "left" << QStringList{"left", "all"} << QColor(Qt::red);
    QTest::newRow("right box") << "right" << QStringList{"right", "all"} << QColor(171, 171, 171);
    QTest::newRow("text") << "text" << QStringList{"center", "all"} << QColor(Qt::blue);
    QTest::newRow("row beside the text") << "row" << QStringList{"all"} << QColor(Qt::blue);
}

void TstDoubleItems::hover()
{
    QFETCH(QString, where);
    QFETCH(QStringList, events);
    QFETCH(QColor, leftFrame);
    Fixture f(4);
    f.open();
    QStringList got;
    // Builds one slot per signal. name is captured by value because it is a parameter of the outer
    // lambda and is gone when the slot runs, while got is shared by reference so that all events
    // land in one list in order.
    const auto record = [&](const char *name) { return [&got, name](int item) { got << name << QString::number(item); }; };
    connect(f.items, &TDoubleItems::OnMouseMoveItemLeftEvent, f.items, record("left"));
    connect(f.items, &TDoubleItems::OnMouseMoveItemRightEvent, f.items, record("right"));
    connect(f.items, &TDoubleItems::OnMouseMoveItemCenterEvent, f.items, record("center"));
    connect(f.items, &TDoubleItems::OnMouseMoveItemAllEvent, f.items, record("all"));
    const TRow row = *rowOf(f.items->rows(), 2);
    // The last case aims 3 pixels left of the right box, at x 166, which is inside the row but
    // outside both boxes and meant to lie beyond the text.
    const QPoint p = where == "left"    ? row.RectA.center()
                     : where == "right" ? row.RectB.center()
                     : where == "text"  ? row.RectStr.center()
                                        : QPoint(row.RectB.left() - 3, row.RectB.center().y());
    QTest::mouseMove(f.items, p);
    // Each event adds its name and the item, so the left box gives left, 2, all, 2. The order
    // matters: the event for the part comes before the one for the whole row.
    QStringList expected;
    for (const QString &e : events)
        expected << e << QStringLiteral("2");
    QCOMPARE(got, expected);
    const QImage image = f.items->grab().toImage();
    QCOMPARE(image.pixelColor(row.RectA.topLeft()), leftFrame);
    // Moving off the rows takes the frame away again.
    QTest::mouseMove(f.items, QPoint(100, 5));
    QCOMPARE(f.items->grab().toImage().pixelColor(row.RectA.topLeft()), QColor(171, 171, 171));
}

QTEST_MAIN(TstDoubleItems)
#include "tst_doubleitems.moc"

void TstDoubleItems::keys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("without");       // an item given TCoterUnVisibleOnlyIndexVisible(coter) (-1: none)
    QTest::addColumn<int>("coter");
    QTest::addColumn<QList<int>>("left");   // proposals for the left box
    QTest::addColumn<QList<int>>("right");  // and for the right one
    QTest::addColumn<bool>("open");

    using L = QList<int>;
    const auto none = Qt::KeyboardModifiers(Qt::NoModifier);
    const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
    // The control has eight items and starts with item 1 chosen on both sides. Plain keys propose
    // for the left box and Shift moves the proposal to the right box.
    QTest::newRow("down") << L{Qt::Key_Down} << none << -1 << 0 << L{2} << L{} << false;
    QTest::newRow("up") << L{Qt::Key_Up} << none << -1 << 0 << L{0} << L{} << false;
    QTest::newRow("shift+down is the right box") << L{Qt::Key_Down} << shift << -1 << 0 << L{} << L{2} << false;
    // The second step goes on from the proposed 2 although the index is still 1, so the proposals
    // are 2 and then 3.
    QTest::newRow("two steps before the answer") << L{Qt::Key_Down, Qt::Key_Down} << none << -1 << 0 << L{2, 3}
                                                 << L{} << false;
    QTest::newRow("end") << L{Qt::Key_End} << none << -1 << 0 << L{7} << L{} << false;
    // Item 2 has no left box, so Down goes from 1 straight to 3 on the left side. The next row
    // shows that the right side still stops at 2.
    QTest::newRow("over an item without a left box") << L{Qt::Key_Down} << none << 2 << int(_Choice_for_Left)
                                                     << L{3} << L{} << false;
    QTest::newRow("right box of that item") << L{Qt::Key_Down} << shift << 2 << int(_Choice_for_Left) << L{}
                                            << L{2} << false;
    QTest::newRow("space opens") << L{Qt::Key_Space} << none << -1 << 0 << L{} << L{} << true;
    // Alt turns Down from a step into opening the list, so nothing is proposed.
    QTest::newRow("alt+down opens") << L{Qt::Key_Down} << Qt::KeyboardModifiers(Qt::AltModifier) << -1 << 0 << L{}
                                    << L{} << true;
    QTest::newRow("escape after opening closes") << L{Qt::Key_Space, Qt::Key_Escape} << none << -1 << 0 << L{}
                                                 << L{} << false;
}

// The focused control answers the keyboard; its ticks still move only when the device reports.
void TstDoubleItems::keys()
{
    QFETCH(QList<int>, keys);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, without);
    QFETCH(int, coter);
    QFETCH(QList<int>, left);
    QFETCH(QList<int>, right);
    QFETCH(bool, open);
    Fixture f(8);
    if (without >= 0)
        f.items->SetCoterUnVisibleOnlyIndexVisible(without, TCoterUnVisibleOnlyIndexVisible(coter));
    QSignalSpy leftSpy(f.items, &TDoubleItems::OnSelectedItemLeftChange);
    QSignalSpy rightSpy(f.items, &TDoubleItems::OnSelectedItemRightChange);
    for (int key : keys) {
        // Escape keeps the modifiers off, as an operator presses it alone.
        QTest::keyClick(f.items, Qt::Key(key), key == Qt::Key_Escape ? Qt::NoModifier : modifiers);
        // Lets an opening or closing finish, so that the next key meets a control at rest, as
        // Escape does after Space.
        settle(*f.items);
    }
    // Collects the item number from each signal in the order sent, so the comparison covers the
    // number of proposals and their order too.
    const auto proposals = [](const QSignalSpy &spy) {
        QList<int> items;
        for (const QList<QVariant> &call : spy)
            items << call.at(0).toInt();
        return items;
    };
    QCOMPARE(proposals(leftSpy), left);
    QCOMPARE(proposals(rightSpy), right);
    QCOMPARE(!f.items->VisibledOnlyChecked(), open);
    QCOMPARE(f.items->ItemIndex_Left(), 1);
    QCOMPARE(f.items->ItemIndex_Right(), 1);
}
