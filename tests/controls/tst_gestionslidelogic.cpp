// The slide tab strip's rules without a window: its step, the motion of its pages, the
// press rules, the queue of presses and the places of its buttons.

#include "GestionSlideLogic.h"

#include <QtTest>

using namespace GestionSlideLogic;

// Most cases are tables of plain values, so a new rule is usually a new row. The enum of
// directions travels through the int columns and is cast back where it is used.
class TstGestionSlideLogic : public QObject
{
    Q_OBJECT
private slots:
    void fitCaption_data();
    void fitCaption();
    void slideStep_data();
    void slideStep();
    void motionEndsWithEveryWindowInPlace_data();
    void motionEndsWithEveryWindowInPlace();
    void pressRules_data();
    void pressRules();
    void settingOneWayClearsTheOther();
    void queueDropsARepeatOfTheLastPress_data();
    void queueDropsARepeatOfTheLastPress();
    void fullQueueKeepsTheOldestPresses();
    void buttonPlaces_data();
    void buttonPlaces();
};

// A step is the distance divided by the speed, plus a half, rounded to a whole pixel and never
// longer than the distance left. The rows pin the rounding, the limit and both directions.
void TstGestionSlideLogic::slideStep_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("next");
    QTest::newRow("speed 1 jumps the whole way") << -1012 << 0 << 1 << 0;
    QTest::newRow("speed 4 covers a quarter and a half") << -348 << 97 << 4 << -236; // 445/4+0.5 = 111.75
    // 8 / 4 + 0.5 = 2.5 goes to 3; rounding halves to the even neighbour would give 2.
    QTest::newRow("a tie rounds up") << 0 << 8 << 4 << 3;
    // 1 / 4 + 0.5 = 0.75 rounds to 1. Without the added half it would round to 0 and the page
    // would stop short of its target for good.
    QTest::newRow("one pixel short still moves") << 96 << 97 << 4 << 97;
    // 2 / 1 + 0.5 = 2.5 would round to 3, so the step is held at the 2 pixels that are left.
    QTest::newRow("never past the target") << 0 << 2 << 1 << 2;
    // Again 111.75, so 112 pixels: 97 - 112 = -15. The distance is rounded, not the position,
    // which keeps both directions equal.
    QTest::newRow("leftwards alike") << 97 << -348 << 4 << -15;
    // A speed of 0 must not reach the division.
    QTest::newRow("speed 0 counts as 1") << 0 << 50 << 0 << 50;
    QTest::newRow("there already") << 5 << 5 << 4 << 5;
}

void TstGestionSlideLogic::slideStep()
{
    QFETCH(int, left);
    QFETCH(int, target);
    QFETCH(int, speed);
    QFETCH(int, next);
    QCOMPARE(SlideStep(left, target, speed), next);
}

void TstGestionSlideLogic::motionEndsWithEveryWindowInPlace_data()
{
    QTest::addColumn<int>("sens");
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("opening");
    QTest::addColumn<bool>("closing");
    // A vertical strip 97 wide at 0: pages 345 wide sit at 97 and hide at -349.
    QTest::newRow("open, speed 4") << int(_Droite) << 4 << true << false;
    QTest::newRow("close, speed 4") << int(_Droite) << 4 << false << true;
    QTest::newRow("swap rightwards, speed 4") << int(_Droite) << 4 << true << true;
    QTest::newRow("swap leftwards, speed 4") << int(_Gauche) << 4 << true << true;
    QTest::newRow("swap rightwards, speed 1") << int(_Droite) << 1 << true << true;
    QTest::newRow("swap leftwards, speed 1") << int(_Gauche) << 1 << true << true;
    QTest::newRow("swap leftwards, slow") << int(_Gauche) << 50 << true << true;
}

void TstGestionSlideLogic::motionEndsWithEveryWindowInPlace()
{
    QFETCH(int, sens);
    QFETCH(int, speed);
    QFETCH(bool, opening);
    QFETCH(bool, closing);
    const int width = 345, target = 97, hidden = SlideMotion::HiddenLeft(0, width);
    // Only a swap leftwards brings the new page in from the right, starting at 97 + 345 = 442,
    // just past the page that goes out. Otherwise it starts from the hidden place on the left.
    const int departRight = target + width;
    const bool fromRight = sens == _Gauche && closing;
    SlideMotion m;
    // Each window is given as whether it takes part, its left and its width, the opening one
    // first. The flag keeps a window that is not in play out of the motion.
    m.start(TSens(sens), 0, target, speed, {opening, fromRight ? departRight : hidden, width}, {closing, target, width});
    int steps = 0;
    while (m.step()) {
        // The limit turns a motion that stalls short of its target into a failure instead of a
        // hang.
        QVERIFY2(++steps < 1000, "the slide never ends");
        // Going right, the page coming in never runs over the one going out.
        if (sens == _Droite && opening && closing && m.opening().left != target)
            QVERIFY(m.closing().left > m.opening().left + width);
        if (fromRight)
            QVERIFY(m.opening().left >= target);
    }
    if (speed == 1)
        QVERIFY(steps <= 2);
    if (opening)
        QCOMPARE(m.opening().left, target);
    if (closing)
        QVERIFY(m.closing().left <= 0 - width + 2);
}

// The expected values describe the last press of each list; the earlier ones only set the state. A
// closing or opening of -1 means no page, and a bold or itemIndex of -1 means none is open.
void TstGestionSlideLogic::pressRules_data()
{
    QTest::addColumn<bool>("withClose");
    QTest::addColumn<bool>("withSens");
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<bool>("slide");
    QTest::addColumn<int>("closing");
    QTest::addColumn<int>("opening");
    QTest::addColumn<int>("sens");
    QTest::addColumn<int>("bold");
    QTest::addColumn<int>("itemIndex");
    QTest::newRow("first press opens") << true << false << QList<int>{2} << true << -1 << 2 << int(_Droite) << 2 << 2;
    QTest::newRow("WithClose: the open page's button closes it")
        << true << false << QList<int>{2, 2} << true << 2 << -1 << int(_Droite) << -1 << -1;
    QTest::newRow("WithClose: pressed a third time it opens again")
        << true << false << QList<int>{2, 2, 2} << true << -1 << 2 << int(_Droite) << 2 << 2;
    QTest::newRow("another button swaps the pages")
        << true << false << QList<int>{2, 5} << true << 2 << 5 << int(_Droite) << 5 << 5;
    QTest::newRow("WithClose goes right whatever the order")
        << true << false << QList<int>{5, 2} << true << 5 << 2 << int(_Droite) << 2 << 2;
    QTest::newRow("neither way: the open page's button does nothing")
        << false << false << QList<int>{2, 2} << false << -1 << -1 << int(_Droite) << 2 << 2;
    QTest::newRow("WithSens: a lower button goes left")
        << false << true << QList<int>{5, 2} << true << 5 << 2 << int(_Gauche) << 2 << 2;
    QTest::newRow("WithSens: a higher button goes right")
        << false << true << QList<int>{2, 5} << true << 2 << 5 << int(_Droite) << 5 << 5;
    // The direction is checked even though nothing slides: only a higher button goes right, so an
    // equal one counts as leftwards.
    QTest::newRow("WithSens: the open page's button stays")
        << false << true << QList<int>{3, 3} << false << -1 << -1 << int(_Gauche) << 3 << 3;
}

void TstGestionSlideLogic::pressRules()
{
    QFETCH(bool, withClose);
    QFETCH(bool, withSens);
    QFETCH(QList<int>, presses);
    ClickRules rules;
    rules.SetWithClose(withClose);
    // Passing false here leaves WithClose as set on the line before, so both setters can be called
    // for each row as long as no row asks for both.
    rules.SetWithSensThereforeNotWithClose(withSens);
    ClickOutcome last;
    for (int tag : presses)
        last = rules.click(tag);
    QTEST(last.slide, "slide");
    // Without a slide the closing and opening of the outcome carry no promise, so they are
    // compared only when there is one.
    if (last.slide) {
        QTEST(last.closing, "closing");
        QTEST(last.opening, "opening");
    }
    QTEST(int(last.sens), "sens");
    QTEST(rules.BoldTag(), "bold");
    QTEST(rules.ItemIndex(), "itemIndex");
}

// The two ways treat the open page's button differently, one closing the page and the other
// leaving it, so the last one switched on wins.
void TstGestionSlideLogic::settingOneWayClearsTheOther()
{
    ClickRules rules;
    rules.SetWithClose(true);
    rules.SetWithSensThereforeNotWithClose(true);
    QVERIFY(!rules.WithClose());
    rules.SetWithClose(true);
    QVERIFY(!rules.WithSensThereforeNotWithClose());
    // Clearing one leaves the other as it is.
    rules.SetWithSensThereforeNotWithClose(false);
    QVERIFY(rules.WithClose());
}

void TstGestionSlideLogic::queueDropsARepeatOfTheLastPress_data()
{
    QTest::addColumn<QList<int>>("pushed");
    QTest::addColumn<QList<int>>("taken");
    QTest::newRow("a double press is one") << QList<int>{3, 3, 4} << QList<int>{3, 4};
    // Only the press queued last is compared, so a tag may wait twice with another between.
    QTest::newRow("back and forth is kept") << QList<int>{3, 4, 3} << QList<int>{3, 4, 3};
    QTest::newRow("a close after a press") << QList<int>{3, -1, -1} << QList<int>{3, -1};
}

void TstGestionSlideLogic::queueDropsARepeatOfTheLastPress()
{
    QFETCH(QList<int>, pushed);
    ClickQueue q;
    for (int tag : pushed)
        q.push(tag);
    QList<int> taken;
    // An empty queue gives no value, which ends the loop. The condition asks whether there is a
    // value, not whether it is non-zero, so tag 0 is taken like any other.
    while (const std::optional<int> t = q.take())
        taken.append(*t);
    QTEST(taken, "taken");
    // Once taken, the same press may wait again.
    QVERIFY(q.push(pushed.last()));
}

void TstGestionSlideLogic::fullQueueKeepsTheOldestPresses()
{
    ClickQueue q;
    for (int tag = 0; tag < 300; ++tag)
        q.push(tag);
    QList<int> taken;
    while (const std::optional<int> t = q.take())
        taken.append(*t);
    // No two neighbours are equal, so the repeat rule drops nothing here: tags 0 to 253 fill the
    // 254 places and the 46 later ones are refused.
    QCOMPARE(taken.size(), 254);
    QCOMPARE(taken.first(), 0);
    QCOMPARE(taken.last(), 253);
}

void TstGestionSlideLogic::buttonPlaces_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    // 3 x 100.8 = 302.4 gives 302, while three rounded lengths of 101 would give 303. Offsets come
    // from the whole length, so rounding errors do not add up along the strip.
    QTest::newRow("ten tabs on 1008") << 1008 << 10 << 3 << 302 << 101;
    QTest::newRow("nine tabs on 1008, the last") << 1008 << 9 << 8 << 896 << 112;
    QTest::newRow("two on a 224 high strip") << 224 << 2 << 1 << 112 << 112;
}

void TstGestionSlideLogic::buttonPlaces()
{
    QFETCH(int, length);
    QFETCH(int, count);
    QFETCH(int, k);
    QTEST(ButtonOffset(length, count, k), "offset");
    QTEST(ButtonLength(length, count), "size");
}

void TstGestionSlideLogic::fitCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width"); // ten pixels a character
    QTest::addColumn<QString>("shown");
    QTest::newRow("fits as it is") << "Preset" << 95 << "Preset";
    // The whole caption needs 150 pixels; "Background" needs exactly 100, and a line as wide as
    // the button still fits.
    QTest::newRow("a second word goes down") << "Background Live" << 100 << "Background\nLive";
    QTest::newRow("its lines kept, each fitted") << "Pip1 Live\r\n[DVI 1]" << 95 << "Pip1 Live\n[DVI 1]";
    // The ellipsis counts as a character: five letters and it make 6 x 10 = 60.
    QTest::newRow("a word wider than the button is cut at its right") << "Backgrounds" << 60 << "Backg\u2026";
    QTest::newRow("no width yet: left alone") << "Background Live" << 0 << "Background Live";
}

void TstGestionSlideLogic::fitCaption()
{
    QFETCH(QString, caption);
    QFETCH(int, width);
    QFETCH(QString, shown);
    // The text measure is passed in, so the rule needs no font and the widths are the same on
    // every machine.
    QCOMPARE(FitCaption(caption, width, [](const QString &t) { return int(t.size()) * 10; }), shown);
}

QTEST_MAIN(TstGestionSlideLogic)
#include "tst_gestionslidelogic.moc"
