// What the live column decides without a window: the T-bar's shot sequence, the copy
// notice's text and the mode buttons' glide.

#include "LiveSwitching.h"

#include <QtTest>

using namespace LiveSwitching;

namespace {
// Checks three decisions of the live column as plain calls, with no window or device. The shot
// sequencer keeps state between end hits, so its rows are whole sequences played on one object.
// The copy text depends only on its two slot numbers. The glide is a function called again on its
// own result until it returns nothing.
constexpr int Min = 0;
constexpr int Max = 10000;

// One end hit of the T-bar: where it is, what TAKEINFO says, and what the window should do.
struct Hit
{
    // The hint and the place are compared only when the kind is Show; in the other rows they are
    // fillers.
    int position;
    int takeInfo;
    ShotAction::Kind kind;
    const char *hint;
    ShotPlace place;
};
} // namespace

// Needed for a list of hits to travel in a QtTest data column.
Q_DECLARE_METATYPE(QList<Hit>)

class TstLiveSwitching : public QObject
{
    Q_OBJECT
private slots:
    void shotSequence_data();
    void shotSequence();
    void copyText_data();
    void copyText();
    void modeButtonsGlideInHalvingSteps_data();
    void modeButtonsGlideInHalvingSteps();
};

void TstLiveSwitching::shotSequence_data()
{
    QTest::addColumn<QList<Hit>>("hits");
    QTest::addColumn<int>("finalState");
    const auto None = ShotAction::None, Hide = ShotAction::Hide, Show = ShotAction::Show;
    const auto Bottom = ShotPlace::NearBottom, Top = ShotPlace::AboveTop, Same = ShotPlace::Unmoved;

    // With status 0 every end hit hides the notice, and the sequencer still finishes in
    // _Shot_EndTwoShot.
    QTest::newRow("plain takes: nothing is announced")
        << QList<Hit>{{Max, 0, Hide, "", Same}, {Min, 0, Hide, "", Same}, {Max, 0, Hide, "", Same},
                      {Min, 0, Hide, "", Same}, {Max, 0, Hide, "", Same}}
        << int(_Shot_EndTwoShot);
    // Two shots: announced at the end reached, then asked again at the other end.
    QTest::newRow("two shots reach Shot Again at the opposite end")
        << QList<Hit>{{Max, 1, Show, "Two Shot", Top}, {Min, 1, Show, "Shot Again", Bottom}, {Max, 1, None, "", Same},
                      {Min, 1, Show, "Shot Again", Bottom}}
        << int(_Shot_EndTwoShot);
    QTest::newRow("two shots from the bottom end")
        << QList<Hit>{{Min, 1, Show, "Two Shot", Bottom}, {Max, 1, Show, "Shot Again", Top}}
        << int(_Shot_EndTwoShot);
    QTest::newRow("going back to the same end is no second shot")
        << QList<Hit>{{Max, 1, Show, "Two Shot", Top}, {Max, 1, Hide, "", Same}}
        << int(_Shot_EndTwoShot);
    QTest::newRow("two shots end when the take is plain again")
        << QList<Hit>{{Max, 1, Show, "Two Shot", Top}, {Min, 1, Show, "Shot Again", Bottom}, {Max, 0, Hide, "", Same}}
        << int(_Shot_EndTwoShot);
    // Status 2 does not depend on which end came before, and it is the one sequence here that ends
    // in _Shot_ShotAgain.
    QTest::newRow("a take that runs on its own is announced at every end")
        << QList<Hit>{{Max, 2, Show, "Auto Seq.", Top}, {Min, 2, Show, "Auto Seq.", Bottom}}
        << int(_Shot_ShotAgain);
    QTest::newRow("two shots after a plain start")
        << QList<Hit>{{Min, 0, Hide, "", Same}, {Max, 1, Show, "Two Shot", Top}, {Min, 1, Show, "Shot Again", Bottom}}
        << int(_Shot_EndTwoShot);
}

void TstLiveSwitching::shotSequence()
{
    QFETCH(QList<Hit>, hits);
    QFETCH(int, finalState);
    // One sequencer serves the whole row, because the answer to a hit depends on the hits before
    // it.
    SequenceurShot seq;
    for (int i = 0; i < hits.size(); ++i) {
        const Hit &h = hits[i];
        const ShotAction a = seq.step(h.position, Min, Max, h.takeInfo);
        QVERIFY2(a.kind == h.kind, qPrintable(QStringLiteral("hit %1: kind %2").arg(i).arg(int(a.kind))));
        if (a.kind == ShotAction::Show) {
            QCOMPARE(a.hint, QString::fromLatin1(h.hint));
            QVERIFY2(a.place == h.place, qPrintable(QStringLiteral("hit %1: place %2").arg(i).arg(int(a.place))));
        }
    }
    QCOMPARE(int(seq.state()), finalState);
}

void TstLiveSwitching::copyText_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("text");
    // Slots are 0 for main, 1 for the preview, 2 for the previous main and 3 to 10 for memories 1
    // to 8. Pairs that match no button of the live column, and slot 11, give an empty text.
    QTest::newRow("reload") << 0 << 1 << "Reload main...";
    QTest::newRow("step back") << 2 << 1 << "Step Back.....";
    QTest::newRow("save preview to memory 1") << 1 << 3 << "Save from preview";
    QTest::newRow("save main to memory 8") << 0 << 10 << "Save from main";
    QTest::newRow("load memory 3 to preview") << 5 << 1 << "Load to preview";
    QTest::newRow("load memory 8 to main") << 10 << 0 << "Load to main";
    QTest::newRow("previous main into a memory") << 2 << 4 << "";
    QTest::newRow("preview to main") << 1 << 0 << "";
    QTest::newRow("past the last memory") << 11 << 1 << "";
}

void TstLiveSwitching::copyText()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, text);
    QCOMPARE(CopyText(from, to), text);
}

void TstLiveSwitching::modeButtonsGlideInHalvingSteps_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("lefts");
    // Each step covers half the distance left to 370, with halves rounded to the even number: 64 +
    // 153 = 217, then 217 + 76 = 293. It ends at 369, and a start at 368 is already close enough
    // to stay.
    QTest::newRow("to Mixer from the design place")
        << 0 << 64 << QList<int>{217, 293, 331, 351, 361, 365, 367, 369};
    QTest::newRow("Matrix with the buttons already there") << 1 << 368 << QList<int>{};
    // The same halving towards 54: 368 - 157 = 211, then 211 - 78 = 133, ending at 55.
    QTest::newRow("Tessaview glides left") << 2 << 368 << QList<int>{211, 133, 93, 73, 63, 59, 57, 55};
    QTest::newRow("a mode without a side does not move") << 7 << 64 << QList<int>{};
}

void TstLiveSwitching::modeButtonsGlideInHalvingSteps()
{
    QFETCH(int, mode);
    QFETCH(int, start);
    QFETCH(QList<int>, lefts);
    QList<int> seen;
    int left = start;
    // Each result becomes the next starting point, and an empty optional ends the glide. The check
    // inside stops a glide that would not settle.
    while (std::optional<int> next = ModeButtonStep(mode, left)) {
        left = *next;
        seen << left;
        QVERIFY(seen.size() < 50);
    }
    QCOMPARE(seen, lefts);
}

// Nothing here needs an application object or an event loop.
QTEST_APPLESS_MAIN(TstLiveSwitching)
#include "tst_liveswitching.moc"
