/*
 * Drives CadrageDoubleLogoLogic directly, with no widget and no event loop: pointer calls and
 * DISPLAY_ calls go in, and the onChange and onPointer callbacks and scene() are what is checked.
 * The drag tests go through Rig, which turns short scripts into calls and logs each raised change
 * as text. A raised change stays outstanding until the script answers it, lets it time out or
 * clears the records, so the order of a script's steps decides what is raised next. The remaining
 * tests use a bare object and check sizes, rounding, notices and the logo under the pointer.
 */
#include "CadrageDoubleLogoLogic.h"

#include <QtTest>

// The control's own enumerator names read as they do in its description.
using enum TmodeUtilLogoFrame;
using enum TFORCEMismatchx;
using enum TLogo1OrLogo2;
using enum TCadrageDoubleLogoCode;

namespace {

// The order has to match CadrageEdge: the log turns an edge into an index here, and edge() casts
// an index back. A name out of place would log and answer the wrong edge.
const char *const EdgeNames[] = {"LHPCAP",  "LVPCAP",  "LHSCAP",  "LVSCAP",  "LHPOS1x", "LVPOS1x",
                                 "LHSIZ1x", "LVSIZ1x", "LHPOS2x", "LVPOS2x", "LHSIZ2x", "LVSIZ2x"};

// A control in Record logo mode on a 255 x 255 area (no output size yet), so pixels and
// 1/255 values are the same numbers. Its capture window is (100, 100) 60 x 60: inside
// zone 100..145, right band from x 145, bottom band from y 145, corner at (160, 160).
// Every raised change is logged as "EDGE=value", "EDGE!=value" for an end of move, with
// the value the owner reads inside the event.
struct Rig
{
    CadrageDoubleLogoLogic c;
    QStringList events;
    // The value read in the latest event of each edge, which answer() sends back. It stays 0 for
    // an edge never raised, so gestures() fills in the window's starting values.
    std::array<quint32, 12> lastRaised{};

    explicit Rig(TmodeUtilLogoFrame mode = _EnregistrementLogoFixe)
    {
        // The callback captures this, so a Rig must stay where it was built; a copy would go on
        // logging into the first one. The value is read inside the event, as an owner would read
        // it.
        c.onChange = [this](CadrageEdge e, TCadrageDoubleLogoCode code) {
            lastRaised[size_t(e)] = c.value(e);
            events << QStringLiteral("%1%2=%3")
                          .arg(QLatin1String(EdgeNames[int(e)]), code == _EndMove ? QStringLiteral("!") : QString())
                          .arg(c.value(e));
        };
        c.DISPLAY_LMODE(mode);
        c.DISPLAY_LHPCAP(100);
        c.DISPLAY_LVPCAP(100);
        c.DISPLAY_LHSCAP(60);
        c.DISPLAY_LVSCAP(60);
    }

    static QPoint point(const QString &s)
    {
        const QStringList xy = s.split(QLatin1Char(','));
        return {xy[0].toInt(), xy[1].toInt()};
    }

    static CadrageEdge edge(const QString &name)
    {
        for (int i = 0; i < 12; ++i)
            if (name == QLatin1String(EdgeNames[i]))
                return CadrageEdge(i);
        // qFatal() ends the program and doesn't return, so a misspelt name in a script can't pass
        // for an edge.
        qFatal("unknown edge");
    }

    // The device takes the edge's last raised value and reports it back.
    void answer(CadrageEdge e)
    {
        // An answer repeats the last raised value, not a newer one still recorded, because that is
        // all the device has been told. Only the window's edges and logo 1's position are handled;
        // another edge stops the run.
        const quint32 v = lastRaised[size_t(e)];
        switch (e) {
        case CadrageEdge::LHPCAP:
            c.DISPLAY_LHPCAP(v);
            break;
        case CadrageEdge::LVPCAP:
            c.DISPLAY_LVPCAP(v);
            break;
        case CadrageEdge::LHSCAP:
            c.DISPLAY_LHSCAP(v);
            break;
        case CadrageEdge::LVSCAP:
            c.DISPLAY_LVSCAP(v);
            break;
        case CadrageEdge::LHPOS1x:
            c.DISPLAY_LHPOS1x(v);
            break;
        case CadrageEdge::LVPOS1x:
            c.DISPLAY_LVPOS1x(v);
            break;
        default:
            qFatal("not answered here");
        }
    }

    // "press x,y", "drag x,y" (left button), "hover x,y" (no button), "up", "answer EDGE",
    // "timeout N" (a CadrageRecord ordinal), "clear", "no mouse up".
    void run(const QStringList &script)
    {
        for (const QString &step : script) {
            const QString verb = step.section(QLatin1Char(' '), 0, -2);
            const QString arg = step.section(QLatin1Char(' '), -1);
            // Steps without an argument are compared whole before the verb is looked at. Split at
            // its last space, "no mouse up" would give the verb "no mouse" and the argument "up".
            if (step == QLatin1String("up"))
                c.PaintBox1MouseUp();
            else if (step == QLatin1String("clear"))
                c.ClearRecords();
            else if (step == QLatin1String("no mouse up"))
                c.setEnabledMouseUp(false);
            else if (verb == QLatin1String("press"))
                c.PaintBox1MouseDown(point(arg).x(), point(arg).y(), true);
            else if (verb == QLatin1String("drag"))
                c.PaintBox1MouseMove(point(arg).x(), point(arg).y(), true, false);
            else if (verb == QLatin1String("hover"))
                c.PaintBox1MouseMove(point(arg).x(), point(arg).y(), false, true);
            else if (verb == QLatin1String("answer"))
                answer(edge(arg));
            else if (verb == QLatin1String("timeout"))
                c.answerTimeout(CadrageRecord(arg.toInt()));
            else
                qFatal("unknown step");
        }
    }
};

} // namespace

class TstCadrageDoubleLogoLogic : public QObject
{
    Q_OBJECT

private slots:
    void paintArea_data();
    void paintArea();
    void units_data();
    void units();
    void windowDrawnFromReportedValue();
    void positionRecordPacing_data();
    void positionRecordPacing();
    void gestures_data();
    void gestures();
    void fullRecordEndsOnItsNewest();
    void logoSizesFollowTheArea();
    void pointerOverLogos_data();
    void pointerOverLogos();
    void notices_data();
    void notices();
    void mismatch_data();
    void mismatch();
};

void TstCadrageDoubleLogoLogic::paintArea_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("before"); // output size set first
    QTest::addColumn<QSize>("output");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("maxWidth"); // the place's width limit, 0 for none

    // The area is 255 pixels high and its width follows the output: 255 * 1024 / 768 = 340.
    QTest::newRow("1024 x 768") << int(_Normal) << QSize() << QSize(1024, 768) << QSize(340, 255) << 0;
    // By the same sum 720 x 576 would be 318.75 pixels wide, but it has to get the 4:3 area of
    // 340.
    QTest::newRow("720 x 576") << int(_Normal) << QSize() << QSize(720, 576) << QSize(340, 255) << 0;
    QTest::newRow("720 x 480") << int(_Normal) << QSize() << QSize(720, 480) << QSize(382, 255) << 0;
    QTest::newRow("1920 x 1080") << int(_Normal) << QSize() << QSize(1920, 1080) << QSize(453, 255) << 0;
    QTest::newRow("3:1") << int(_Normal) << QSize() << QSize(3072, 1024) << QSize(765, 255) << 0;
    // 1920 x 1200 would come to 408 pixels, but the area is expected to stay as the earlier output
    // left it: 453 here, 340 in the next row.
    QTest::newRow("1920 x 1200 keeps the area") << int(_Normal) << QSize(1920, 1080) << QSize(1920, 1200)
                                                << QSize(453, 255) << 0;
    QTest::newRow("1920 x 1200 keeps it in Record logo too")
        << int(_EnregistrementLogoFixe) << QSize(1024, 768) << QSize(1920, 1200) << QSize(340, 255) << 0;
    QTest::newRow("portrait keeps the area") << int(_Normal) << QSize(1024, 768) << QSize(1080, 1920)
                                             << QSize(340, 255) << 0;
    QTest::newRow("no width: square") << int(_Normal) << QSize(1920, 1080) << QSize(0, 1080) << QSize(255, 255) << 0;
    QTest::newRow("no height: square") << int(_EnregistrementLogoAnimee) << QSize(1920, 1080) << QSize(1920, 0)
                                       << QSize(255, 255) << 0;
    // In a place 340 px wide a wider row is scaled down whole; narrower ones are kept.
    QTest::newRow("limited: 1920 x 1080") << int(_Normal) << QSize() << QSize(1920, 1080) << QSize(340, 191) << 340;
    // The limited height shrinks in proportion: 1024 * 340 / 3072 = 113.3, so 113.
    QTest::newRow("limited: 3:1") << int(_Normal) << QSize() << QSize(3072, 1024) << QSize(340, 113) << 340;
    QTest::newRow("limited: 1024 x 768") << int(_Normal) << QSize() << QSize(1024, 768) << QSize(340, 255) << 340;
    QTest::newRow("limited: square") << int(_Normal) << QSize(1920, 1080) << QSize(0, 1080) << QSize(255, 255) << 340;
}

void TstCadrageDoubleLogoLogic::paintArea()
{
    QFETCH(int, mode);
    QFETCH(QSize, before);
    QFETCH(QSize, output);
    QFETCH(QSize, area);
    QFETCH(int, maxWidth);

    CadrageDoubleLogoLogic c;
    QCOMPARE(c.area(), QSize(255, 255));
    c.setMaxAreaWidth(maxWidth);
    c.DISPLAY_LMODE(TmodeUtilLogoFrame(mode));
    // A default QSize is invalid and means that no earlier output is set. QSize(0, 1080) would
    // count as valid, since 0 is an allowed extent.
    if (before.isValid()) {
        c.setOHSIZx(quint16(before.width()));
        c.setOVSIZx(quint16(before.height()));
    }
    // Width and height arrive one after the other, so the control passes through a mixed output,
    // such as 1920 x 768 in the Record logo row. That moment must leave no trace: the area
    // expected there is still the 340 of 1024 x 768.
    c.setOHSIZx(quint16(output.width()));
    c.setOVSIZx(quint16(output.height()));
    QCOMPARE(c.area(), area);
}

void TstCadrageDoubleLogoLogic::units_data()
{
    QTest::addColumn<QString>("way"); // "pixels": value -> pixels, "value": pixels -> value
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("out");

    // Pixels are value * extent / 255: 128 * 340 / 255 = 170.67, drawn at 171.
    QTest::newRow("128 draws at 171 on 340") << "pixels" << 128 << 340 << 171;
    QTest::newRow("255 is the right edge") << "pixels" << 255 << 453 << 453;
    QTest::newRow("vertical values are pixels") << "pixels" << 77 << 255 << 77;
    // The way back is pixels * 255 / extent: 170 gives 127.5, which goes to the even 128, and 171
    // gives 128.25, also 128. Two neighbouring pixels can therefore share one value.
    QTest::newRow("pointer at 170 gives 128 (half to even)") << "value" << 170 << 340 << 128;
    QTest::newRow("pointer at 171 gives 128") << "value" << 171 << 340 << 128;
    QTest::newRow("pointer at 2 gives 2 (1.5 to even)") << "value" << 2 << 340 << 2;
    // A pointer left of or above the origin stops at 0; the value is unsigned and could not hold a
    // negative one.
    QTest::newRow("negative distance gives 0") << "value" << -12 << 340 << 0;
}

void TstCadrageDoubleLogoLogic::units()
{
    QFETCH(QString, way);
    QFETCH(int, in);
    QFETCH(int, extent);
    QFETCH(int, out);

    if (way == QLatin1String("pixels"))
        QCOMPARE(CadrageDoubleLogoLogic::toPixels(quint32(in), extent), out);
    else
        QCOMPARE(int(CadrageDoubleLogoLogic::toValue(in, extent)), out);
}

void TstCadrageDoubleLogoLogic::windowDrawnFromReportedValue()
{
    CadrageDoubleLogoLogic c;
    c.DISPLAY_LMODE(_EnregistrementLogoFixe);
    c.setOHSIZx(1024);
    c.setOVSIZx(768);
    c.DISPLAY_LHPCAP(128);
    c.DISPLAY_LVPCAP(10);
    // On the 340 pixel area a width of 60 is 60 * 340 / 255 = 80 pixels. The height of 81 is odd
    // on purpose: the middle of 10..91 is 50.5, so the handle's edges, 3 pixels either way, fall
    // on 47.5 and 53.5 and become 48 and 54.
    c.DISPLAY_LHSCAP(60);
    c.DISPLAY_LVSCAP(81);
    QCOMPARE(c.LHPCAP(), 128u); // reported values stay in 1/255
    const CadrageScene s = c.scene();
    QVERIFY(s.capture);
    QCOMPARE(s.window, (CadrageRect{171, 10, 171 + 80, 10 + 81}));
    // The middle handles sit on a half pixel and round to even.
    QCOMPARE(s.handles.at(1), (CadrageRect{248, 48, 254, 54}));
    QCOMPARE(s.grip, (CadrageRect{168, 7, 174, 13}));
    QVERIFY(s.logos.isEmpty() && s.texts.isEmpty());
}

// Entry 0 is raised as the drag starts; each answer then raises at most one later entry. The last
// answer finds the newest entry already sent and ends the record, so every row needs one answer
// more than it has raised entries: 6, 8 and 9 take four.
void TstCadrageDoubleLogoLogic::positionRecordPacing_data()
{
    QTest::addColumn<bool>("logo");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QList<int>>("raisedOnAnswers"); // record indexes
    QTest::addColumn<int>("answersToEnd");

    // The half-way steps, then the newest entry rather than a step past it.
    // The first answer steps on from entry 0, which went when the record started: no entry
    // goes twice.
    QTest::newRow("window left, 10 entries") << false << 10 << QList<int>{6, 8, 9} << 4;
    QTest::newRow("window left, 4 entries") << false << 4 << QList<int>{2, 3} << 3;
    QTest::newRow("window left, 2 entries") << false << 2 << QList<int>{1} << 2;
    QTest::newRow("window left, 1 entry") << false << 1 << QList<int>{} << 1;
    QTest::newRow("logo left, 10 entries") << true << 10 << QList<int>{5, 8, 9} << 4;
    QTest::newRow("logo left, 2 entries") << true << 2 << QList<int>{1} << 2;
}

void TstCadrageDoubleLogoLogic::positionRecordPacing()
{
    QFETCH(bool, logo);
    QFETCH(int, entries);
    QFETCH(QList<int>, raisedOnAnswers);
    QFETCH(int, answersToEnd);

    Rig rig(logo ? _Normal : _EnregistrementLogoFixe);
    CadrageEdge edge = CadrageEdge::LHPCAP;
    CadrageRecord record = CadrageRecord::CapLeft;
    int first = 0; // the value of entry 0
    if (logo) {
        // A logo of no size at (0, 0): its travel is the whole area, so a left edge at x
        // gives the position x. Pressed on its corner grip, 3 pixels in.
        rig.c.setLogo1(true);
        rig.c.DISPLAY_LHPOS1x(0);
        rig.c.DISPLAY_LVPOS1x(0);
        rig.run({"press 3,3"});
        for (int i = 1; i <= entries; ++i)
            rig.c.PaintBox1MouseMove(3 + i, 3, true, false);
        edge = CadrageEdge::LHPOS1x;
        record = CadrageRecord::Logo1;
        first = 1;
        // Both axes go out when a logo starts to move, though only x changes. The loop below
        // answers the left edge alone.
        QCOMPARE(rig.events, (QStringList{"LHPOS1x=1", "LVPOS1x=0"}));
    } else {
        // Pressed 10 pixels inside the window, then moved right a pixel at a time.
        rig.run({"press 110,110"});
        for (int i = 1; i <= entries; ++i)
            rig.c.PaintBox1MouseMove(110 + i, 110, true, false);
        // The press was 10 pixels inside a window at 100, so the first move, to 111, proposes 101.
        // The top doesn't change and raises nothing.
        first = 101;
        QCOMPARE(rig.events, QStringList{"LHPCAP=101"});
    }
    // The entry already raised still counts: the record keeps its full length until it ends.
    QCOMPARE(rig.c.recordLength(record), entries);
    QVERIFY(rig.c.awaitingAnswer(record));

    QList<int> raised;
    int answers = 0;
    // The limit of 100 answers keeps a record that never empties from hanging the test.
    while (rig.c.recordLength(record) > 0 && answers < 100) {
        rig.events.clear();
        rig.answer(edge);
        ++answers;
        QVERIFY(rig.events.size() <= 1);
        // The pointer moved one pixel per entry, so the raised value less that of entry 0 is the
        // entry's index in the record.
        if (!rig.events.isEmpty())
            raised << int(rig.c.value(edge)) - first;
    }
    QCOMPARE(raised, raisedOnAnswers);
    QCOMPARE(answers, answersToEnd);
    QVERIFY(!rig.c.awaitingAnswer(record));
}

void TstCadrageDoubleLogoLogic::gestures_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("events");

    // The width is the pointer's x less the window's left: 152 - 100 = 52. The 56 dragged while 52
    // is outstanding is never raised; after the answer the next move gives 58.
    QTest::newRow("width: raised at once and once only, the next one after its answer")
        << QStringList{"press 150,120", "drag 152,120", "drag 156,120",  "answer LHSCAP",
                       "drag 158,120",  "answer LHSCAP", "drag 160,120"}
        << QStringList{"LHSCAP=52", "LHSCAP=58", "LHSCAP=60"};
    QTest::newRow("height from the bottom band")
        << QStringList{"press 120,150", "drag 120,152", "answer LVSCAP", "drag 120,170"}
        << QStringList{"LVSCAP=52", "LVSCAP=70"};
    // The pointer is at x 250, far beyond the window's right edge at 160, and still sets the
    // width: 250 - 100 = 150.
    QTest::newRow("the right band reaches the area's edge")
        << QStringList{"drag 250,120"} << QStringList{"LHSCAP=150"};
    // The last drag would make both sizes 90 - 100 = -10, which stops at 0. Both answers are
    // needed first, or neither size could go out again.
    QTest::newRow("corner sizes both ways, a size left of the window is 0")
        << QStringList{"press 158,158", "drag 162,163", "answer LHSCAP", "answer LVSCAP", "drag 90,90"}
        << QStringList{"LHSCAP=62", "LVSCAP=63", "LHSCAP=0", "LVSCAP=0"};
    QTest::newRow("pressed outside, the top-left corner goes to the pointer")
        << QStringList{"press 30,40", "drag 50,60"} << QStringList{"LHPCAP=50", "LVPCAP=60"};
    // The press is 10 pixels in from both edges, and the drag keeps that distance: 130 - 10 = 120
    // and 125 - 10 = 115.
    QTest::newRow("pressed inside, the window keeps the press offset")
        << QStringList{"press 110,110", "drag 130,125"} << QStringList{"LHPCAP=120", "LVPCAP=115"};
    // The drag to 20,20 comes while the width is unanswered and is dropped altogether; after the
    // answer, only 20,22 is raised. Ends of moves are switched off to keep them out of the log.
    QTest::newRow("no move while a width is outstanding")
        << QStringList{"no mouse up", "drag 152,120", "up", "drag 20,20", "answer LHSCAP", "drag 20,22"}
        << QStringList{"LHSCAP=52", "LHPCAP=20", "LVPCAP=22"};
    // The drag to 152,120 is held back by the unanswered left edge. Once the device reports 40,
    // the width is measured from there: 152 - 40 = 112. The top is still unanswered and doesn't
    // hold the width back. Pressed outside the window, the move gets no end event on release.
    QTest::newRow("no width while a left position is outstanding")
        << QStringList{"press 30,120", "drag 40,120", "up", "drag 152,120", "answer LHPCAP", "up",
                       "drag 152,121"}
        << QStringList{"LHPCAP=40", "LVPCAP=120", "LHSCAP=112"};
    // The release ends both axes, even the top, which never moved. The left edge reads 110, the
    // proposed value, although no answer has come.
    QTest::newRow("release ends the move")
        << QStringList{"press 110,110", "drag 120,110", "up"}
        << QStringList{"LHPCAP=110", "LHPCAP!=110", "LVPCAP!=100"};
    QTest::newRow("release ends the width") << QStringList{"drag 152,120", "up"}
                                            << QStringList{"LHSCAP=52", "LHSCAP!=52"};
    QTest::newRow("release ends the height") << QStringList{"drag 120,152", "up"}
                                             << QStringList{"LVSCAP=52", "LVSCAP!=52"};
    QTest::newRow("release ends both sizes of a corner")
        << QStringList{"press 158,158", "drag 162,163", "up"}
        << QStringList{"LHSCAP=62", "LVSCAP=63", "LHSCAP!=62", "LVSCAP!=63"};
    // The grip lies around the corner at (100, 100), so merely pointing at 102,101 is enough for
    // the release to raise both ends, with the values unchanged.
    QTest::newRow("pointing at the corner grip arms the move's end")
        << QStringList{"hover 102,101", "up"} << QStringList{"LHPCAP!=100", "LVPCAP!=100"};
    // After the release the press offset of 10 must be forgotten: the next drag puts the top at
    // 20, not 10. The left edge still waits for its answer, so its new position is not raised.
    QTest::newRow("no end of move without EnabledMouseUp, flags still cleared")
        << QStringList{"no mouse up", "press 110,110", "drag 120,110", "up", "drag 30,20"}
        << QStringList{"LHPCAP=110", "LVPCAP=20"};
    // 102 and 103 are recorded behind the outstanding 101. The timeout skips to the newest, 103,
    // and ends the record, so the answer that follows raises nothing and the next drag goes out at
    // once.
    QTest::newRow("a lost answer: the newest value after the timeout, the late answer ignored")
        << QStringList{"press 110,110", "drag 111,110", "drag 112,110", "drag 113,110", "timeout 0",
                       "answer LHPCAP", "drag 114,110"}
        << QStringList{"LHPCAP=101", "LHPCAP=103", "LHPCAP=104"};
    QTest::newRow("a timeout with nothing recorded raises nothing") << QStringList{"timeout 0", "timeout 4"}
                                                                   << QStringList{};
    // The recorded 102 is lost with the clearing, and 105 goes out without waiting.
    QTest::newRow("cleared records: no answer needed to start again")
        << QStringList{"press 110,110", "drag 111,110", "drag 112,110", "clear", "answer LHPCAP", "drag 115,110"}
        << QStringList{"LHPCAP=101", "LHPCAP=105"};
    QTest::newRow("an answer with nothing outstanding raises nothing") << QStringList{"answer LHPCAP"}
                                                                      << QStringList{};
}

void TstCadrageDoubleLogoLogic::gestures()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, events);

    Rig rig;
    rig.events.clear();
    // These are the window's values from the constructor, in edge order. A script may answer an
    // edge before raising it, and would otherwise report 0 and move the window.
    rig.lastRaised = {100, 100, 60, 60};
    rig.run(script);
    QCOMPARE(rig.events, events);
}

void TstCadrageDoubleLogoLogic::fullRecordEndsOnItsNewest()
{
    Rig rig;
    rig.run({"press 110,110"});
    // The pointer alternates between x 111 and 112, so that each move differs from the one before,
    // and goes on well past the capacity.
    for (int i = 0; i < CadrageDoubleLogoLogic::RecordCapacity + 5000; ++i)
        rig.c.PaintBox1MouseMove(111 + i % 2, 110, true, false);
    // This move, to 113 - 10 = 103, comes when the record is already full. The length must stay at
    // the capacity, yet the timeout has to raise this very position.
    rig.c.PaintBox1MouseMove(113, 110, true, false);
    QCOMPARE(rig.c.recordLength(CadrageRecord::CapLeft), CadrageDoubleLogoLogic::RecordCapacity);
    rig.events.clear();
    rig.c.answerTimeout(CadrageRecord::CapLeft);
    QCOMPARE(rig.events, QStringList{"LHPCAP=103"});
    // An ended record gives its memory back.
    QCOMPARE(rig.c.recordBytes(), std::size_t(0));
}

void TstCadrageDoubleLogoLogic::logoSizesFollowTheArea()
{
    CadrageDoubleLogoLogic c;
    c.DISPLAY_LHSIZ1x(128);
    c.DISPLAY_LVSIZ1x(100);
    QCOMPARE(c.LHSIZ1x(), 128u);
    c.setOHSIZx(1024);
    c.setOVSIZx(768);
    // Unlike the capture window's values, a logo's size is read in pixels of the area: 128 * 340 /
    // 255 = 170.67, so 171.
    QCOMPARE(c.LHSIZ1x(), 171u);
    c.setOHSIZx(1920);
    c.setOVSIZx(1080);
    // From the size as given, not from 171 pixels.
    QCOMPARE(c.LHSIZ1x(), 227u);
    // The area's height stays 255, so heights don't change. The width above is 128 * 453 / 255 =
    // 227.4; scaling the rounded 171 again would have given 228.
    QCOMPARE(c.LVSIZ1x(), 100u);
}

void TstCadrageDoubleLogoLogic::pointerOverLogos_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("logo2Shown");
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("numLogo");

    // Logo 1: (0, 0)..(100, 100). Logo 2: (155, 155)..(255, 255) when shown.
    QTest::newRow("over logo 1") << QPoint(50, 50) << true << int(_Logo1) << 1;
    QTest::newRow("over logo 2") << QPoint(200, 200) << true << int(_Logo2) << 2;
    QTest::newRow("between them") << QPoint(120, 120) << true << int(_None) << 1;
    // The logo ends at 100, but the pointer counts as inside only up to 95, so 96 is already
    // outside. With no logo under the pointer, NumLogo() is 1 in these rows.
    QTest::newRow("the last five pixels are not inside") << QPoint(96, 50) << true << int(_None) << 1;
    QTest::newRow("a hidden logo is never picked") << QPoint(200, 200) << false << int(_None) << 1;
}

void TstCadrageDoubleLogoLogic::pointerOverLogos()
{
    QFETCH(QPoint, at);
    QFETCH(bool, logo2Shown);
    QFETCH(int, which);
    QFETCH(int, numLogo);

    CadrageDoubleLogoLogic c;
    c.setLogo1(true);
    c.setLogo2(logo2Shown);
    for (auto set : {&CadrageDoubleLogoLogic::DISPLAY_LHSIZ1x, &CadrageDoubleLogoLogic::DISPLAY_LVSIZ1x,
                     &CadrageDoubleLogoLogic::DISPLAY_LHSIZ2x, &CadrageDoubleLogoLogic::DISPLAY_LVSIZ2x})
        (c.*set)(100);
    // A position is a share of the free travel. The logo is 100 wide on a 255 area, which leaves
    // 155, so 255, the full share, puts its left edge at 155.
    c.DISPLAY_LHPOS2x(255);
    c.DISPLAY_LVPOS2x(255);
    QList<int> reported;
    c.onPointer = [&](TLogo1OrLogo2 w, int, int) { reported << int(w); };

    c.PaintBox1MouseMove(at.x(), at.y(), false, true);
    // One hover gives one report, even when it finds no logo.
    QCOMPARE(reported, QList<int>{which});
    QCOMPARE(c.NumLogo(), numLogo);
    // A drag never reports the logo under the pointer.
    c.PaintBox1MouseMove(at.x(), at.y(), true, false);
    QCOMPARE(reported.size(), 1);
}

void TstCadrageDoubleLogoLogic::notices_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("logo1");
    QTest::addColumn<bool>("logo2");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("force1");
    QTest::addColumn<int>("pixels2"); // logo 2's width in output pixels, the output is 1024 wide
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("rectangles");

    // With two possible logos the notices are numbered and the second stands 56 pixels below the
    // first; the next row allows a single logo and its notice has no number.
    QTest::newRow("no logo of two") << int(_Normal) << false << false << 2 << int(_FMIDontCare) << 0
                                    << QStringList{"No logo 1@100,100", "No logo 2@100,156"} << 0;
    QTest::newRow("no logo of one") << int(_EraseLogo) << false << false << 1 << int(_FMIDontCare) << 0
                                    << QStringList{"No logo@100,100"} << 0;
    QTest::newRow("both fit") << int(_Normal) << true << true << 2 << int(_FMIDontCare) << 1024 << QStringList{}
                              << 2;
    // The output is 1024 wide, so 1024 still fits and 1025 does not. The notice takes the place of
    // logo 2's rectangle, which leaves one.
    QTest::newRow("logo 2 wider than the output") << int(_Normal) << true << true << 2 << int(_FMIDontCare)
                                                  << 1025 << QStringList{"Mismatch logo 2@100,156"} << 1;
    // A forced mismatch needs no size. In this mode the absent logo 2 gets no notice of its own.
    QTest::newRow("logo 1 forced to mismatch") << int(_EnregistrementFrame) << true << false << 2
                                               << int(_FMMismatch) << 0 << QStringList{"Mismatch logo 1@100,100"}
                                               << 0;
    QTest::newRow("capture mode shows the window only") << int(_EnregistrementLogoFixe) << false << false << 2
                                                        << int(_FMIDontCare) << 0 << QStringList{} << 0;
}

void TstCadrageDoubleLogoLogic::notices()
{
    QFETCH(int, mode);
    QFETCH(bool, logo1);
    QFETCH(bool, logo2);
    QFETCH(int, total);
    QFETCH(int, force1);
    QFETCH(int, pixels2);
    QFETCH(QStringList, texts);
    QFETCH(int, rectangles);

    CadrageDoubleLogoLogic c;
    c.DISPLAY_LMODE(TmodeUtilLogoFrame(mode));
    c.setOHSIZx(1024);
    c.setOVSIZx(768);
    c.setLogo1(logo1);
    c.setLogo2(logo2);
    c.setTotalLogoPossible(total);
    c.setFORCEMismatch1(TFORCEMismatchx(force1));
    c.setPIXELSIZ2(quint16(pixels2));
    const CadrageScene s = c.scene();
    QStringList shown;
    for (const CadrageScene::Text &t : s.texts)
        shown << QStringLiteral("%1@%2,%3").arg(t.text).arg(t.at.x()).arg(t.at.y());
    QCOMPARE(shown, texts);
    QCOMPARE(s.logos.size(), rectangles);
}

void TstCadrageDoubleLogoLogic::mismatch_data()
{
    QTest::addColumn<int>("force");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("mismatch");

    // Output 1024 x 768.
    QTest::newRow("fits exactly") << int(_FMIDontCare) << 1024 << 768 << false;
    // The limit itself still fits, and one dimension over it is enough for a mismatch.
    QTest::newRow("one line too many") << int(_FMIDontCare) << 1024 << 769 << true;
    // A forced result wins over the sizes both ways: 2000 x 2000 passes, and 0 x 0 does not.
    QTest::newRow("forced to fit") << int(_FMNoMismatch) << 2000 << 2000 << false;
    QTest::newRow("forced to mismatch") << int(_FMMismatch) << 0 << 0 << true;
}

void TstCadrageDoubleLogoLogic::mismatch()
{
    QFETCH(int, force);
    QFETCH(int, pixels);
    QFETCH(int, lines);
    QFETCH(bool, mismatch);

    QCOMPARE(CadrageDoubleLogoLogic::mismatch(TFORCEMismatchx(force), 1024, 768, pixels, lines), mismatch);
}

// No application object is created; the class is tested without widgets or timers, and time-outs
// are called by hand.
QTEST_APPLESS_MAIN(TstCadrageDoubleLogoLogic)
#include "tst_cadragedoublelogologic.moc"
