// The slide tab strip: its step, press and queue rules without a window, then the strip
// itself on a small window of three pages.

#include "CustomMessageDialog.h"
#include "GestionSlide.h"
#include "GestionSlideLogic.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace GestionSlideLogic;

class TstGestionSlide : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { SetMessageResponder(nullptr); }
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

    void buttonsFollowThePages();
    void speedOneJumpsAndThePressAgainCloses();
    void speedFourStepsByTheRule();
    void pressDuringASlideRunsAfterIt();
    void badIndexGivesTheMessage();
    void hiddenPageLeavesItsPlaceToTheOthers_data();
    void hiddenPageLeavesItsPlaceToTheOthers();
    void mouseDownCarriesThePageIndex();
    void pressAnsweredByAQuestionStillOpensThePage();
};

void TstGestionSlide::slideStep_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("next");
    QTest::newRow("speed 1 jumps the whole way") << -1012 << 0 << 1 << 0;
    QTest::newRow("speed 4 covers a quarter and a half") << -348 << 97 << 4 << -236; // 445/4+0.5 = 111.75
    QTest::newRow("a tie rounds up") << 0 << 8 << 4 << 3;
    QTest::newRow("one pixel short still moves") << 96 << 97 << 4 << 97;
    QTest::newRow("never past the target") << 0 << 2 << 1 << 2;
    QTest::newRow("leftwards alike") << 97 << -348 << 4 << -15;
    QTest::newRow("speed 0 counts as 1") << 0 << 50 << 0 << 50;
    QTest::newRow("there already") << 5 << 5 << 4 << 5;
}

void TstGestionSlide::slideStep()
{
    QFETCH(int, left);
    QFETCH(int, target);
    QFETCH(int, speed);
    QFETCH(int, next);
    QCOMPARE(SlideStep(left, target, speed), next);
}

void TstGestionSlide::motionEndsWithEveryWindowInPlace_data()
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

void TstGestionSlide::motionEndsWithEveryWindowInPlace()
{
    QFETCH(int, sens);
    QFETCH(int, speed);
    QFETCH(bool, opening);
    QFETCH(bool, closing);
    const int width = 345, target = 97, hidden = SlideMotion::HiddenLeft(0, width);
    const int departRight = target + width;
    const bool fromRight = sens == _Gauche && closing;
    SlideMotion m;
    m.start(TSens(sens), 0, target, speed, {opening, fromRight ? departRight : hidden, width}, {closing, target, width});
    int steps = 0;
    while (m.step()) {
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

void TstGestionSlide::pressRules_data()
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
    QTest::newRow("WithSens: the open page's button stays")
        << false << true << QList<int>{3, 3} << false << -1 << -1 << int(_Gauche) << 3 << 3;
}

void TstGestionSlide::pressRules()
{
    QFETCH(bool, withClose);
    QFETCH(bool, withSens);
    QFETCH(QList<int>, presses);
    ClickRules rules;
    rules.SetWithClose(withClose);
    rules.SetWithSensThereforeNotWithClose(withSens);
    ClickOutcome last;
    for (int tag : presses)
        last = rules.click(tag);
    QTEST(last.slide, "slide");
    if (last.slide) {
        QTEST(last.closing, "closing");
        QTEST(last.opening, "opening");
    }
    QTEST(int(last.sens), "sens");
    QTEST(rules.BoldTag(), "bold");
    QTEST(rules.ItemIndex(), "itemIndex");
}

void TstGestionSlide::settingOneWayClearsTheOther()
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

void TstGestionSlide::queueDropsARepeatOfTheLastPress_data()
{
    QTest::addColumn<QList<int>>("pushed");
    QTest::addColumn<QList<int>>("taken");
    QTest::newRow("a double press is one") << QList<int>{3, 3, 4} << QList<int>{3, 4};
    QTest::newRow("back and forth is kept") << QList<int>{3, 4, 3} << QList<int>{3, 4, 3};
    QTest::newRow("a close after a press") << QList<int>{3, -1, -1} << QList<int>{3, -1};
}

void TstGestionSlide::queueDropsARepeatOfTheLastPress()
{
    QFETCH(QList<int>, pushed);
    ClickQueue q;
    for (int tag : pushed)
        q.push(tag);
    QList<int> taken;
    while (const std::optional<int> t = q.take())
        taken.append(*t);
    QTEST(taken, "taken");
    // Once taken, the same press may wait again.
    QVERIFY(q.push(pushed.last()));
}

void TstGestionSlide::fullQueueKeepsTheOldestPresses()
{
    ClickQueue q;
    for (int tag = 0; tag < 300; ++tag)
        q.push(tag);
    QList<int> taken;
    while (const std::optional<int> t = q.take())
        taken.append(*t);
    QCOMPARE(taken.size(), 254);
    QCOMPARE(taken.first(), 0);
    QCOMPARE(taken.last(), 253);
}

void TstGestionSlide::buttonPlaces_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::newRow("ten tabs on 1008") << 1008 << 10 << 3 << 302 << 101;
    QTest::newRow("nine tabs on 1008, the last") << 1008 << 9 << 8 << 896 << 112;
    QTest::newRow("two on a 224 high strip") << 224 << 2 << 1 << 112 << 112;
}

void TstGestionSlide::buttonPlaces()
{
    QFETCH(int, length);
    QFETCH(int, count);
    QFETCH(int, k);
    QTEST(ButtonOffset(length, count, k), "offset");
    QTEST(ButtonLength(length, count), "size");
}

// ---- the strip on a window

namespace {
struct Strip
{
    // Three pages, the strip above them (horizontal) or left of them (vertical).
    explicit Strip(TGestionSlide::TPosition position, int speed)
    {
        owner.resize(600, 400);
        pages = new QTabWidget(&owner);
        for (const char *name : {"A", "B", "C"}) {
            auto *page = new QWidget;
            page->setObjectName(QStringLiteral("TabSheet_") + QLatin1String(name));
            pages->addTab(page, QLatin1String(name));
        }
        strip = new TGestionSlide(&owner);
        strip->SetPosition(position);
        strip->SetSpeed(speed);
        if (position == TGestionSlide::_Horizontal) {
            strip->setGeometry(0, 0, 300, 29);
            pages->setGeometry(0, 29, 300, 200);
        } else {
            strip->setGeometry(0, 100, 97, 200);
            pages->setGeometry(97, 100, 345, 200);
        }
        strip->SetPageControl(pages);
        owner.show();
    }
    QWidget owner;
    QTabWidget *pages;
    TGestionSlide *strip;
};
} // namespace

void TstGestionSlide::buttonsFollowThePages()
{
    Strip s(TGestionSlide::_Horizontal, 1);
    QVERIFY(s.pages->isHidden());
    QCOMPARE(s.strip->Count(), 3);
    auto *b = s.strip->findChild<QToolButton *>(QStringLiteral("SpeedButtonOf_TabSheet_B"));
    QVERIFY(b);
    QCOMPARE(b->text(), QStringLiteral("B"));
    QCOMPARE(b->geometry(), QRect(100, 1, 100, 27));
    QCOMPARE(s.strip->SlideTop(), 29);
    QCOMPARE(s.strip->SlideLeft(), 0);
    s.strip->SetItemString(1, QStringLiteral("Bee"));
    QCOMPARE(b->text(), QStringLiteral("Bee"));
    s.strip->SetItemEnabled(1, false);
    QVERIFY(!b->isEnabled());
    s.strip->SetNumGlyphs(1, 9);
    QCOMPARE(s.strip->NumGlyphs(1), 4);
}

void TstGestionSlide::speedOneJumpsAndThePressAgainCloses()
{
    Strip s(TGestionSlide::_Horizontal, 1);
    s.strip->SetWithClose(true);
    s.strip->SetLayer(TGestionSlide::_BringToFront);
    QSignalSpy change(s.strip, &TGestionSlide::OnChange);
    QSignalSpy finish(s.strip, &TGestionSlide::OnFinishSlide);
    s.strip->Button(1)->click();
    // No tick needed: the page is in place when the press returns.
    QCOMPARE(s.strip->ItemIndex(), 1);
    QCOMPARE(change.count(), 1);
    QCOMPARE(finish.count(), 2);
    QVERIFY(!s.strip->Running());
    QWidget *form = s.strip->GetTabForm(1);
    QCOMPARE(form->geometry(), QRect(0, 29, 300, 200));
    QVERIFY(form->isVisible());
    QCOMPARE(s.pages->findChild<QWidget *>(QStringLiteral("TabSheet_B")), nullptr);
    QCOMPARE(form->findChild<QWidget *>(QStringLiteral("TabSheet_B"))->isVisible(), true);
    QVERIFY(s.strip->Button(1)->isChecked());
    QVERIFY(s.strip->Button(1)->font().bold());

    s.strip->Button(1)->click();
    QCOMPARE(s.strip->ItemIndex(), -1);
    QCOMPARE(change.count(), 2);
    QVERIFY(!form->isVisible());
    QVERIFY(!s.strip->Button(1)->isChecked());
    QVERIFY(!s.strip->Button(1)->font().bold());
}

void TstGestionSlide::speedFourStepsByTheRule()
{
    Strip s(TGestionSlide::_Vertical, 4);
    QCOMPARE(s.strip->SlideLeft(), 97);
    QSignalSpy change(s.strip, &TGestionSlide::OnChange);
    s.strip->GestionSlideCallNumber(0);
    QVERIFY(s.strip->Running());
    QWidget *form = s.strip->GetTabForm(0);
    QCOMPARE(form->size(), QSize(345, 200));
    int left = SlideMotion::HiddenLeft(0, 345);
    QCOMPARE(form->pos(), QPoint(left, 100));
    QList<int> lefts;
    while (s.strip->Running()) {
        QCOMPARE(change.count(), 0);
        s.strip->SlideTimer();
        lefts.append(form->x());
    }
    QCOMPARE(change.count(), 1);
    QCOMPARE(lefts.first(), SlideStep(left, 97, 4));
    QCOMPARE(lefts.last(), 97);
    // Ever slower, never back.
    for (int i = 1; i < lefts.size(); ++i)
        QVERIFY(lefts[i] >= lefts[i - 1]);
}

void TstGestionSlide::pressDuringASlideRunsAfterIt()
{
    Strip s(TGestionSlide::_Vertical, 4);
    s.strip->SetWithClose(true);
    QSignalSpy change(s.strip, &TGestionSlide::OnChange);
    s.strip->Button(0)->click();
    s.strip->SlideTimer();
    // Twice the same press: the repeat would have closed the page again.
    s.strip->Button(2)->click();
    s.strip->Button(2)->click();
    QCOMPARE(s.strip->ItemIndex(), 0);
    QVERIFY(s.strip->Button(0)->isChecked());
    QVERIFY(!s.strip->Button(2)->isChecked());
    while (s.strip->Running() && change.isEmpty())
        s.strip->SlideTimer();
    // The first slide's end starts the waiting press at once.
    QCOMPARE(change.count(), 1);
    QCOMPARE(s.strip->ItemIndex(), 2);
    QVERIFY(s.strip->Running());
    s.strip->CompleteSlide();
    QCOMPARE(change.count(), 2);
    QCOMPARE(s.strip->ItemIndex(), 2);
    QCOMPARE(s.strip->GetTabForm(2)->x(), 97);
    QVERIFY(!s.strip->GetTabForm(0)->isVisible());
}

void TstGestionSlide::badIndexGivesTheMessage()
{
    QStringList messages;
    SetMessageResponder([&](const QString &text, TMsgDlgType, TMsgDlgButtons) {
        messages << text;
        return mrOk;
    });
    QWidget owner;
    TGestionSlide bare(&owner);
    bare.GestionSlideCallNumber(1);
    QVERIFY(messages.isEmpty());

    Strip s(TGestionSlide::_Horizontal, 1);
    s.strip->GestionSlideCallNumber(3);
    QCOMPARE(messages, QStringList{QStringLiteral("Property PageControl of GestionSlide is Empty!")});
    QCOMPARE(s.strip->ItemIndex(), -1);
}

void TstGestionSlide::hiddenPageLeavesItsPlaceToTheOthers_data()
{
    QTest::addColumn<bool>("enlarge");
    QTest::addColumn<QRect>("third");
    QTest::newRow("Enlarge: two share the strip") << true << QRect(150, 1, 150, 27);
    QTest::newRow("not Enlarge: places kept") << false << QRect(200, 1, 100, 27);
}

void TstGestionSlide::hiddenPageLeavesItsPlaceToTheOthers()
{
    QFETCH(bool, enlarge);
    Strip s(TGestionSlide::_Horizontal, 1);
    s.strip->SetEnlarge(enlarge);
    s.strip->SetItemVisible(1, false);
    QVERIFY(s.strip->Button(1)->isHidden());
    QVERIFY(!s.strip->ItemVisible(1));
    // The buttons walk to their places a pixel a tick.
    const QPoint before = s.strip->Button(2)->pos();
    if (!s.strip->ButtonsPlaced()) {
        s.strip->LayoutTimer();
        QCOMPARE((s.strip->Button(2)->pos() - before).manhattanLength(), 1);
    }
    for (int i = 0; i < 200 && !s.strip->ButtonsPlaced(); ++i)
        s.strip->LayoutTimer();
    QTEST(s.strip->Button(2)->geometry(), "third");
}

void TstGestionSlide::mouseDownCarriesThePageIndex()
{
    Strip s(TGestionSlide::_Horizontal, 1);
    QSignalSpy down(s.strip, &TGestionSlide::OnMouseDown);
    QTest::mousePress(s.strip->Button(2), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.first().at(2).toInt(), 2);
    QCOMPARE(down.first().at(1).value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(down.first().at(3).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));
    QCOMPARE(down.first().at(4).toInt(), 5);
    QTest::mouseRelease(s.strip->Button(2), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
    QCOMPARE(s.strip->ItemIndex(), 2);
}

// The owner asks something in its mouse-down handler; while the question is open the
// operator lets go of the button, so the release goes to the question, not the button.
void TstGestionSlide::pressAnsweredByAQuestionStillOpensThePage()
{
    Strip s(TGestionSlide::_Horizontal, 1);
    QToolButton *b = s.strip->Button(2);
    QObject::connect(s.strip, &TGestionSlide::OnMouseDown, s.strip,
                     [&s](QObject *, Qt::MouseButton button) { QTest::mouseRelease(&s.owner, button); });
    QTest::mousePress(b, Qt::LeftButton);
    QCOMPARE(s.strip->ItemIndex(), 2);
    QVERIFY(!b->isDown());
    // The next press works as any other.
    QTest::mouseClick(s.strip->Button(1), Qt::LeftButton);
    QCOMPARE(s.strip->ItemIndex(), 1);
}

QTEST_MAIN(TstGestionSlide)
#include "tst_gestionslide.moc"
