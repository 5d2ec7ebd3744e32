// The slide tab strip on a small window of three pages; its rules without a window are
// tested in tst_gestionslidelogic.

#include "CustomMessageDialog.h"
#include "GestionSlide.h"
#include "GestionSlideLogic.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace GestionSlideLogic;

// Each case builds its own Strip, so no widget state passes from one to the next; the message
// responder is what they share, and cleanup() resets it. Slides and button moves are advanced by
// calling SlideTimer() and LayoutTimer() directly, so the cases count ticks instead of waiting.
class TstGestionSlide : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and data row. The responder set in
    // badIndexGivesTheMessage() refers to a local list there, so it must not stay installed once
    // that function has returned.
    void cleanup() { SetMessageResponder(nullptr); }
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
            // The strip names a page's button "SpeedButtonOf_" followed by this name, and the
            // cases look widgets up by both.
            page->setObjectName(QStringLiteral("TabSheet_") + QLatin1String(name));
            pages->addTab(page, QLatin1String(name));
        }
        strip = new TGestionSlide(&owner);
        strip->SetPosition(position);
        strip->SetSpeed(speed);
        // Horizontally, 300 pixels give three buttons of 100. Vertically, the pages start at 97,
        // the strip's right edge, which is where a slide has to end.
        if (position == TGestionSlide::_Horizontal) {
            strip->setGeometry(0, 0, 300, 29);
            pages->setGeometry(0, 29, 300, 200);
        } else {
            strip->setGeometry(0, 100, 97, 200);
            pages->setGeometry(97, 100, 345, 200);
        }
        strip->SetPageControl(pages);
        // isVisible() is true only while the parents are shown too, so the cases that ask it of a
        // page need the owner on show.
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
    // Showing the owner also shows the children that were not hidden on purpose, so this tells
    // that SetPageControl() hid the tab widget.
    QVERIFY(s.pages->isHidden());
    QCOMPARE(s.strip->Count(), 3);
    auto *b = s.strip->findChild<QToolButton *>(QStringLiteral("SpeedButtonOf_TabSheet_B"));
    QVERIFY(b);
    QCOMPARE(b->text(), QStringLiteral("B"));
    // 300 / 3 = 100 wide, so the second button starts at 100; a pixel stays free above and below
    // it, 29 - 2 = 27.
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
    // One opening gives a single OnChange but two OnFinishSlide, so work that must happen once per
    // press cannot hang on OnFinishSlide.
    QCOMPARE(finish.count(), 2);
    QVERIFY(!s.strip->Running());
    QWidget *form = s.strip->GetTabForm(1);
    QCOMPARE(form->geometry(), QRect(0, 29, 300, 200));
    QVERIFY(form->isVisible());
    // The page now lives inside its form, so a search from the tab widget no longer finds it.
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
    // The call only puts the page at its hidden place, level with the pages' top of 100; the first
    // tick makes the first move.
    QCOMPARE(form->pos(), QPoint(left, 100));
    QList<int> lefts;
    while (s.strip->Running()) {
        // Checked before each tick: OnChange must wait until the page has arrived.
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
    // Running() stays true when the waiting press takes over, so the loop also stops at the first
    // OnChange; otherwise it would run on through the second slide.
    while (s.strip->Running() && change.isEmpty())
        s.strip->SlideTimer();
    // The first slide's end starts the waiting press at once.
    QCOMPARE(change.count(), 1);
    QCOMPARE(s.strip->ItemIndex(), 2);
    QVERIFY(s.strip->Running());
    // Ends the second slide without ticks. Had the repeated press been queued, WithClose would now
    // be closing page 2 and ItemIndex() would be -1.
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
    // Three pages make 0 to 2 valid, so 3 is the first index past them: one message, and still no
    // page open.
    s.strip->GestionSlideCallNumber(3);
    QCOMPARE(messages, QStringList{QStringLiteral("Property PageControl of GestionSlide is Empty!")});
    QCOMPARE(s.strip->ItemIndex(), -1);
}

void TstGestionSlide::hiddenPageLeavesItsPlaceToTheOthers_data()
{
    QTest::addColumn<bool>("enlarge");
    QTest::addColumn<QRect>("third");
    // Two visible buttons share 300 / 2 = 150 each, so the last starts at 150. Without Enlarge the
    // thirds stay, and it keeps 200 to 300.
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
    // Without Enlarge nothing has to move, so the buttons may already be placed and there is no
    // single step to measure.
    if (!s.strip->ButtonsPlaced()) {
        s.strip->LayoutTimer();
        QCOMPARE((s.strip->Button(2)->pos() - before).manhattanLength(), 1);
    }
    // The walk from 200 to 150 takes 50 ticks; the limit of 200 makes a layout that never settles
    // fail below instead of looping for ever.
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
    // The position is relative to the button: 5, not 205 as it would be on the strip.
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
    // The handler runs inside the press and sends the release to the owner, so the button never
    // gets one. A Qt button normally clicks on its release, so the strip has to finish this press
    // itself.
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
