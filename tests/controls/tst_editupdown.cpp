/*
 * Checks a value field with up and down buttons at two levels: free functions that turn a device
 * position into display text, read typed text back and compute steps and sizes, and the
 * TEditUpDown widget built around the same rules. User input in the widget ends in the
 * OnUserChange signal carrying a proposed position and a direction, while the shown text stays put
 * until SetPosition is called with the device's answer. The pure functions are driven by data
 * tables, and the widget tests send events straight to it and count the proposals with a signal
 * spy. Acceleration and caption ticks are called by hand, so the expected numbers follow from the
 * calls made, not from elapsed time.
 */
#include "EditUpDown.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace EditUpDownLogic;

// Lets the enum travel in a QVariant, which both the test table column and the signal arguments
// recorded by QSignalSpy rely on.
Q_DECLARE_METATYPE(TUDBtnType)

namespace {

// Builds the range record for the pure functions. Min and Max are device positions, affMin and
// affMax the numbers shown at those two ends, so a position p shows affMin + (p - min) * (affMax -
// affMin) / (max - min) before rounding.
TDisplayRange range(int min, int max, double affMin, double affMax, TArronditOrFloat mode, QString suffix = {},
                    bool delLastZero = true)
{
    TDisplayRange r;
    r.Min = min;
    r.Max = max;
    r.AffichageMin = affMin;
    r.AffichageMax = affMax;
    r.ArronditOrFloat = mode;
    r.DelLastZeroIfFloat = delLastZero;
    r.Suffix = suffix;
    return r;
}

// The percent field most pages use: a byte shown as 0..100 %.
void setUpPercent(TEditUpDown &e)
{
    // With these bounds 128 shows 128 * 100 / 255 = 50.2, cut to "50 %", and typing 50 gives
    // 127.5, raised to 128. Several tests below depend on this pair of numbers.
    e.SetMin(0);
    e.SetMax(255);
    e.SetAffichageMin(0);
    e.SetAffichageMax(100);
    e.SetAffichageSuffix(QStringLiteral(" %"));
}

// The event is built by hand so that the auto-repeat flag can be set. The text is empty, so the
// key acts as a command and inserts nothing into the line edit.
void sendKey(QWidget *w, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(w, &event);
}

// The delta goes into the vertical angle delta, in eighths of a degree, where 120 is one notch of
// an ordinary wheel. The pixel delta stays null.
void sendWheel(QWidget *w, int delta)
{
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent event(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

// Qt Test runs the private slots as tests, with initTestCase once before the others. A slot ending
// in _data fills the table for the slot of the same name, which then runs once per row, so the two
// names must stay in step.
class TstEditUpDown : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void displayText_data();
    void displayText();
    void typedText_data();
    void typedText();
    void typedTextReadsBackItsOwnDisplay_data();
    void typedTextReadsBackItsOwnDisplay();
    void steps_data();
    void steps();
    void shownStep_data();
    void shownStep();
    void geometry_data();
    void geometry();
    void captionSlide_data();
    void captionSlide();

    void programmaticPositionIsClampedAndSilent();
    void enterProposesTypedValueWithoutShowingIt();
    void leavingTheEdit_data();
    void leavingTheEdit();
    void unreadableTextRestoresTheShownValue();
    void arrowKeyHoldAccelerates();
    void buttonHoldAcceleratesUntilReleased();
    void wheelMovesByNotches();
    void decimalSeparatorFollowsLocale_data();
    void decimalSeparatorFollowsLocale();
    void hiddenButtonsShowCaptionAndIgnoreInput();
    void longCaptionSlidesAndStops();
};

void TstEditUpDown::initTestCase()
{
    // German writes a decimal comma, which the widget tests expect unless they set a locale
    // themselves. It has to be set before any widget or default QLocale is created, or the results
    // would depend on the machine's settings.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// The expected text leaves out the suffix, which the test appends to each row.
void TstEditUpDown::displayText_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<double>("affMin");
    QTest::addColumn<double>("affMax");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("delLastZero");
    QTest::addColumn<QString>("decimalPoint");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");

    QTest::newRow("inferieur truncates 50.2") << 0 << 255 << 0.0 << 100.0 << int(_Inferieur) << true << "," << 128 << "50";
    // 11 * 60 / 11 is exactly 60. Multiplying by an already rounded 60 / 11 could land just under
    // 60, and truncation would then show 59.
    QTest::newRow("top of an odd range is exact") << 0 << 11 << 0.0 << 60.0 << int(_Inferieur) << true << "," << 11 << "60";
    // 1 * 1 / 2 = 0.5 goes to the even 0, and in the next row 1 * 3 / 2 = 1.5 goes to the even 2.
    // Rounding halves upward would show 1 in the first.
    QTest::newRow("superieur half to even, down") << 0 << 2 << 0.0 << 1.0 << int(_Superieur) << true << "," << 1 << "0";
    QTest::newRow("superieur half to even, up") << 0 << 2 << 0.0 << 3.0 << int(_Superieur) << true << "," << 1 << "2";
    // Position 3 gives -5 + 3 * 5 / 10 = -3.5. _Inferieur drops the fraction and shows -3, while
    // _Vers0 goes down to -4; the two modes differ only below zero.
    QTest::newRow("inferieur -3.5 toward zero") << 0 << 10 << -5.0 << 0.0 << int(_Inferieur) << true << "," << 3 << "-3";
    QTest::newRow("vers0 -3.5 floors") << 0 << 10 << -5.0 << 0.0 << int(_Vers0) << true << "," << 3 << "-4";
    QTest::newRow("vers0 3.5 truncates") << 0 << 10 << 0.0 << 5.0 << int(_Vers0) << true << "," << 7 << "3";
    QTest::newRow("vers0 zero") << 0 << 4 << -1.0 << 1.0 << int(_Vers0) << true << "," << 2 << "0";
    // -1 + 1 * 2 / 4 = -0.5 truncates to a negative zero in floating point, which must not be
    // printed as "-0".
    QTest::newRow("inferieur -0.5 has no minus") << 0 << 4 << -1.0 << 1.0 << int(_Inferieur) << true << "," << 1 << "0";
    // One third is raised to 1 here, and two thirds is lowered to 0 in the next row, so neither
    // mode can pass by rounding to nearest.
    QTest::newRow("ceil") << 0 << 3 << 0.0 << 1.0 << int(_Ceil) << true << "," << 1 << "1";
    QTest::newRow("floor") << 0 << 3 << 0.0 << 1.0 << int(_Floor) << true << "," << 2 << "0";
    // 12.5 is first written with two decimals as "12,50", then the last zero becomes a blank. The
    // text keeps its length, which is why the expected string ends in a space.
    QTest::newRow("float drops one last zero") << 0 << 100 << 0.0 << 25.0 << int(_Float) << true << "," << 50 << "12,5 ";
    QTest::newRow("float keeps zeros when asked") << 0 << 100 << 0.0 << 25.0 << int(_Float) << false << "," << 50 << "12,50";
    // 48 * 25 / 100 = 12 gives "12,00". One zero is blanked and the other stays, so the decimal
    // part never vanishes altogether.
    QTest::newRow("float drops only one zero") << 0 << 100 << 0.0 << 25.0 << int(_Float) << true << "," << 48 << "12,0 ";
    QTest::newRow("float, point locale") << 0 << 100 << 0.0 << 25.0 << int(_Float) << true << "." << 50 << "12.5 ";
    // -1 + 32767 * 2 / 65535 is about -0.000015. It rounds to zero at two decimals, and the sign
    // has to go with it.
    QTest::newRow("float no minus zero") << -32768 << 32767 << -1.0 << 1.0 << int(_Float) << false << "," << -1 << "0,00";
    QTest::newRow("float no group separator") << 0 << 100 << 0.0 << 10000.0 << int(_Float) << false << "." << 50 << "5000.00";
    // Max - Min is zero here, so the scaling formula would divide by zero; the lower display bound
    // is shown instead.
    QTest::newRow("max equals min shows AffichageMin") << 5 << 5 << 10.0 << 20.0 << int(_Inferieur) << true << "," << 5 << "10";
}

void TstEditUpDown::displayText()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(double, affMin);
    QFETCH(double, affMax);
    QFETCH(int, mode);
    QFETCH(bool, delLastZero);
    QFETCH(QString, decimalPoint);
    QFETCH(int, position);
    QFETCH(QString, text);
    const TDisplayRange r = range(min, max, affMin, affMax, TArronditOrFloat(mode), QStringLiteral(" u"), delLastZero);
    // The namespace must be spelled out: inside this class the bare name displayText finds the
    // test slot first. The same holds in the read-back test.
    QCOMPARE(EditUpDownLogic::displayText(position, r, decimalPoint), text + QStringLiteral(" u"));
}

// Each row runs the display formula backwards: position = (typed - affMin) * max / (affMax -
// affMin), with the lower bound fixed at 0. The rounding must suit the mode, and the direction
// comes from comparing the result with the current position.
void TstEditUpDown::typedText_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("max");
    QTest::addColumn<double>("affMax");
    QTest::addColumn<double>("affMin");
    QTest::addColumn<QString>("decimalPoint");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("proposed");
    QTest::addColumn<int>("value");
    QTest::addColumn<TUDBtnType>("button");

    QTest::newRow("50 % is the ceiling of 127.5") << int(_Inferieur) << 255 << 100.0 << 0.0 << "," << 0 << "50" << true << 128 << btNext;
    QTest::newRow("superieur 127.5 to even") << int(_Superieur) << 255 << 100.0 << 0.0 << "," << 0 << "50" << true << 128 << btNext;
    // 30 * 255 / 100 = 76.5 goes to the even 76, whereas the ceiling used by _Inferieur would give
    // 77.
    QTest::newRow("superieur 76.5 to even") << int(_Superieur) << 255 << 100.0 << 0.0 << "," << 0 << "30" << true << 76 << btNext;
    QTest::newRow("point read as decimal") << int(_Float) << 1000 << 100.0 << 0.0 << "," << 0 << "1.5" << true << 15 << btNext;
    QTest::newRow("comma read as decimal, point locale") << int(_Float) << 1000 << 100.0 << 0.0 << "." << 0 << "1,5" << true << 15 << btNext;
    QTest::newRow("suffix, blank and % ignored") << int(_Float) << 1000 << 100.0 << 0.0 << "," << 0 << "12,5  %" << true << 125 << btNext;
    // 10 * 255 / 100 = 25.5 is raised to 26, which lies below the current 200, hence btPrev.
    QTest::newRow("below the current is btPrev") << int(_Inferieur) << 255 << 100.0 << 0.0 << "," << 200 << "10" << true << 26 << btPrev;
    QTest::newRow("above max clamps") << int(_Inferieur) << 255 << 100.0 << 0.0 << "," << 0 << "150" << true << 255 << btNext;
    QTest::newRow("below min clamps") << int(_Inferieur) << 255 << 100.0 << 0.0 << "," << 10 << "-20" << true << 0 << btPrev;
    // Empty text counts as the display minimum, 10 here, which is position 0. Reading it as the
    // number zero would only get there by clamping.
    QTest::newRow("empty is AffichageMin") << int(_Inferieur) << 100 << 110.0 << 10.0 << "," << 50 << "" << true << 0 << btPrev;
    QTest::newRow("letters only read as empty") << int(_Inferieur) << 100 << 110.0 << 10.0 << "," << 50 << "abc" << true << 0 << btPrev;
    // 4.03 has no exact binary form, so the scaled value can come out slightly above 403. A bare
    // ceiling would then answer 404; tiny excesses have to be ignored.
    QTest::newRow("ceiling of a hair above 403") << int(_Inferieur) << 1000 << 10.0 << 0.0 << "," << 0 << "4,03" << true << 403 << btNext;
    // Each position is worth 0.3, so 1, 2 and 3 show 0.3, 0.6 and 0.9, all raised to "1". The
    // largest, 3, is the floor of 10 / 3.
    QTest::newRow("ceil mode takes the largest position") << int(_Ceil) << 10 << 3.0 << 0.0 << "," << 0 << "1" << true << 3 << btNext;
    // The mirror case: 2.01 scaled can fall just short of 201, and a bare floor would answer 200.
    QTest::newRow("ceil mode, a hair below 201") << int(_Ceil) << 1000 << 10.0 << 0.0 << "," << 0 << "2,01" << true << 201 << btNext;
    // Positions 4, 5 and 6 show 1.2, 1.5 and 1.8, all lowered to "1". The smallest, 4, is the
    // ceiling of 10 / 3.
    QTest::newRow("floor mode takes the smallest position") << int(_Floor) << 10 << 3.0 << 0.0 << "," << 0 << "1" << true << 4 << btNext;
    // From here on no proposal is expected, so the value and button columns are mere fillers that
    // the test does not compare.
    QTest::newRow("two separators") << int(_Float) << 1000 << 100.0 << 0.0 << "," << 0 << "1,2.3" << false << 0 << btNext;
    QTest::newRow("minus alone") << int(_Float) << 1000 << 100.0 << 0.0 << "," << 0 << "-" << false << 0 << btNext;
    QTest::newRow("minus inside") << int(_Float) << 1000 << 100.0 << 0.0 << "," << 0 << "5-3" << false << 0 << btNext;
    // Every position shows the same number, so the text cannot name one and the inverse formula
    // would divide by zero.
    QTest::newRow("empty display range") << int(_Inferieur) << 100 << 10.0 << 10.0 << "," << 0 << "10" << false << 0 << btNext;
}

void TstEditUpDown::typedText()
{
    QFETCH(int, mode);
    QFETCH(int, max);
    QFETCH(double, affMax);
    QFETCH(double, affMin);
    QFETCH(QString, decimalPoint);
    QFETCH(int, current);
    QFETCH(QString, typed);
    QFETCH(bool, proposed);
    QFETCH(int, value);
    QFETCH(TUDBtnType, button);
    const TDisplayRange r = range(0, max, affMin, affMax, TArronditOrFloat(mode), QStringLiteral(" %"));
    const std::optional<TProposal> p = positionOfTypedText(typed, current, r, decimalPoint);
    QCOMPARE(p.has_value(), proposed);
    if (p) {
        QCOMPARE(p->value, value);
        QCOMPARE(p->button, button);
    }
}

void TstEditUpDown::typedTextReadsBackItsOwnDisplay_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<double>("affMin");
    QTest::addColumn<double>("affMax");

    const struct
    {
        const char *name;
        int min, max;
        double affMin, affMax;
        bool negative;
    } ranges[] = {
        {"byte as %", 0, 255, 0, 100, false},
        {"1000 as 0..10", 0, 1000, 0, 10, false},
        {"offset display", 0, 4095, 20, 80, false},
        {"signed as -100..100", -32768, 32767, -100, 100, true},
    };
    const struct
    {
        const char *name;
        TArronditOrFloat mode;
    } modes[] = {{"superieur", _Superieur}, {"inferieur", _Inferieur}, {"vers0", _Vers0},
                 {"float", _Float},         {"ceil", _Ceil},           {"floor", _Floor}};
    // Pairs every mode with every range except the one skipped below. There, "-49" would read back
    // as the first position above -49, which shows -48.998 and truncates to "-48".
    for (const auto &m : modes)
        for (const auto &r : ranges) {
            // Truncating toward zero and reading back with the ceiling cannot agree below
            // zero; that pair is never configured.
            if (r.negative && m.mode == _Inferieur)
                continue;
            QTest::addRow("%s, %s", m.name, r.name) << int(m.mode) << r.min << r.max << r.affMin << r.affMax;
        }
}

// Typing the text a field shows must name a position that shows the same text, or Enter on
// an untouched value would move the device.
void TstEditUpDown::typedTextReadsBackItsOwnDisplay()
{
    QFETCH(int, mode);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(double, affMin);
    QFETCH(double, affMax);
    const TDisplayRange r = range(min, max, affMin, affMax, TArronditOrFloat(mode), QStringLiteral(" %"));
    // The signed range has 65536 positions; a stride of 7 brings that down to 9363 checks. The
    // smaller ranges are walked in full.
    const int stride = (max - min) > 5000 ? 7 : 1;
    for (int p = min; p <= max; p += stride) {
        const QString shown = EditUpDownLogic::displayText(p, r, QStringLiteral(","));
        const std::optional<TProposal> back = positionOfTypedText(shown, p, r, QStringLiteral(","));
        // The text handed back still carries the suffix and, in float mode, perhaps the blank left
        // by a dropped zero. Both have to be skipped for a value to come out.
        QVERIFY2(back, qPrintable(shown));
        // Texts are compared, not positions, because several positions can share one text: as a
        // percentage, byte 127 shows 49, which reads back as 125, and 125 shows 49 too.
        QCOMPARE(EditUpDownLogic::displayText(back->value, r, QStringLiteral(",")), shown);
    }
}

void TstEditUpDown::steps_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("wheel");
    QTest::addColumn<int>("growth");
    QTest::addColumn<int>("autoInc");

    // autoIncrement against a 0..100 display.
    QTest::newRow("0..100") << 100 << 2 << 1 << 1;
    // The wheel moves a fiftieth of the range and the acceleration grows by a hundredth, so 1000
    // gives 20 and 10. The automatic increment is the number of positions in one displayed unit,
    // 1000 / 100 = 10.
    QTest::newRow("0..1000") << 1000 << 20 << 10 << 10;
    QTest::newRow("0..255") << 255 << 5 << 3 << 3;
    // 125 / 50 = 2.5 goes to the even 2. In the rows after it 250 / 100 = 2.5 gives 2 and 350 /
    // 100 = 3.5 gives 4.
    QTest::newRow("0..125, halves to even") << 125 << 2 << 1 << 1;
    QTest::newRow("0..250") << 250 << 5 << 2 << 2;
    QTest::newRow("0..350") << 350 << 7 << 4 << 4;
    // 10 / 50 rounds to 0, but the wheel step and the increment are held at 1 at least, or input
    // would have no effect. Growth may be 0, which simply means no acceleration.
    QTest::newRow("small range still answers the wheel") << 10 << 1 << 0 << 1;
    QTest::newRow("empty range") << 0 << 1 << 0 << 1;
}

void TstEditUpDown::steps()
{
    QFETCH(int, max);
    QFETCH(int, wheel);
    QFETCH(int, growth);
    QFETCH(int, autoInc);
    QCOMPARE(wheelStep(0, max), wheel);
    QCOMPARE(accelerationGrowth(0, max), growth);
    QCOMPARE(autoIncrement(range(0, max, 0, 100, _Inferieur)), autoInc);
}

void TstEditUpDown::shownStep_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<double>("shownMax");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("increment");
    // A duration field: 0..32767 shows 0..25.5 s.
    QTest::newRow("a tenth of a second") << 32767 << 25.5 << 0.1 << 128;
    // 32767 / 25.5 = 1284.98 positions per displayed unit, rounded to 1285; a tenth of that,
    // 128.5, falls just below the half and gives 128 in the row above.
    QTest::newRow("a whole second, as without a step") << 32767 << 25.5 << 1.0 << 1285;
    QTest::newRow("half a unit") << 1000 << 100.0 << 0.5 << 5;
    QTest::newRow("less than a position is still one") << 1024 << 1024.0 << 0.1 << 1;
    // An explicit step of 0 yields the minimum of one position. Leaving the argument out is
    // different: it stands for a whole displayed unit, which would be 10 here.
    QTest::newRow("no step: one position") << 1000 << 100.0 << 0.0 << 1;
}

void TstEditUpDown::shownStep()
{
    QFETCH(int, max);
    QFETCH(double, shownMax);
    QFETCH(double, step);
    QFETCH(int, increment);
    QCOMPARE(autoIncrement(range(0, max, 0, shownMax, _Float), step), increment);
}

void TstEditUpDown::geometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<int>("editWidth");
    QTest::addColumn<int>("buttonsLeft");
    QTest::addColumn<int>("buttonsWidth");
    // The buttons take a quarter of the width, 79 / 4 = 19.75, so 20. They start at 79 - 20 = 59
    // and the edit is 60 wide, so the two share one pixel column.
    QTest::newRow("79 wide") << 79 << true << 60 << 59 << 20;
    QTest::newRow("10 wide, 2.5 to even") << 10 << true << 9 << 8 << 2;
    QTest::newRow("14 wide, 3.5 to even") << 14 << true << 11 << 10 << 4;
    // Without buttons the overlap goes too: the edit takes the full width and the button area is
    // empty at the right edge.
    QTest::newRow("no buttons") << 79 << false << 79 << 79 << 0;
}

void TstEditUpDown::geometry()
{
    QFETCH(int, width);
    QFETCH(bool, buttons);
    QFETCH(int, editWidth);
    QFETCH(int, buttonsLeft);
    QFETCH(int, buttonsWidth);
    const TEditUpDownGeometry g = editUpDownGeometry(width, buttons);
    QCOMPARE(g.editWidth, editWidth);
    QCOMPARE(g.buttonsLeft, buttonsLeft);
    QCOMPARE(g.buttonsWidth, buttonsWidth);
}

void TstEditUpDown::captionSlide_data()
{
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<int>("leftmost");
    QTest::addColumn<int>("moves");

    // The text goes left until its end plus 4 pixels is inside the box, then comes back.
    QTest::newRow("10 in 5") << 10 << 5 << -10 << 20;
    // The turn comes once offset + text width + 4 is less than the box: -8 + 8 + 4 = 4 < 5. Eight
    // moves out and eight back make 16.
    QTest::newRow("8 in 5") << 8 << 5 << -8 << 16;
    // A text two pixels wider than its box still counts as fitting, while three, as in the row
    // above, starts the slide.
    QTest::newRow("7 in 5 fits") << 7 << 5 << 0 << 0;
}

void TstEditUpDown::captionSlide()
{
    QFETCH(int, textWidth);
    QFETCH(int, boxWidth);
    QFETCH(int, leftmost);
    QFETCH(int, moves);
    TCaptionSlide slide;
    slide.start();
    int seenLeftmost = 0;
    int count = 0;
    // tick returns true for each move and false once the slide is over, so count holds moves
    // alone. The limit inside the loop turns a slide that never ends into a failed test instead of
    // a hang.
    while (slide.tick(textWidth, boxWidth)) {
        seenLeftmost = std::min(seenLeftmost, slide.px);
        QVERIFY(++count <= 1000);
    }
    QCOMPARE(seenLeftmost, leftmost);
    QCOMPARE(count, moves);
    QCOMPARE(slide.px, 0);
    QVERIFY(!slide.running);
}

void TstEditUpDown::programmaticPositionIsClampedAndSilent()
{
    TEditUpDown e;
    QSignalSpy spy(&e, &TEditUpDown::OnUserChange);
    // A new field runs from 0 to 100 and shows its positions unchanged, so 150 is clamped to 100.
    e.SetPosition(150);
    QCOMPARE(e.Position(), 100);
    QCOMPARE(e.StrValue(), QStringLiteral("100"));
    setUpPercent(e);
    e.SetPosition(128);
    QCOMPARE(e.StrValue(), QStringLiteral("50 %"));
    // Covers the range setters as well as SetPosition. If they emitted, showing the device's
    // answer would send a new proposal back to it.
    QCOMPARE(spy.count(), 0);
}

void TstEditUpDown::enterProposesTypedValueWithoutShowingIt()
{
    TEditUpDown e;
    setUpPercent(e);
    e.SetPosition(10);
    QSignalSpy spy(&e, &TEditUpDown::OnUserChange);
    // With everything selected, the typed characters replace the shown text instead of being added
    // to it.
    e.edit()->selectAll();
    QTest::keyClicks(e.edit(), QStringLiteral("50"));
    QTest::keyClick(e.edit(), Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    // The first argument is the proposed position, the ceiling of 127.5, and the second the
    // direction, upward from 10.
    QCOMPARE(spy.at(0).at(0).toInt(), 128);
    QCOMPARE(spy.at(0).at(1).value<TUDBtnType>(), btNext);
    QCOMPARE(e.Position(), 10);
    // Enter again on a text already proposed sends nothing more.
    QTest::keyClick(e.edit(), Qt::Key_Enter);
    QCOMPARE(spy.count(), 1);
    // The device answered.
    e.SetPosition(128);
    // The unit is back: SetPosition rewrites the edit from the position and replaces the bare "50"
    // that was typed.
    QCOMPARE(e.StrValue(), QStringLiteral("50 %"));
}

void TstEditUpDown::leavingTheEdit_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("proposals");
    QTest::newRow("tabbing past an untouched field") << false << int(Qt::TabFocusReason) << 0;
    QTest::newRow("clicking away from an untouched field") << false << int(Qt::MouseFocusReason) << 0;
    QTest::newRow("tabbing away after typing") << true << int(Qt::TabFocusReason) << 1;
    // A popup or a switch of window takes the focus for a while without the user having finished,
    // so the typed text must not be proposed yet.
    QTest::newRow("a popup opening after typing") << true << int(Qt::PopupFocusReason) << 0;
    QTest::newRow("another application after typing") << true << int(Qt::ActiveWindowFocusReason) << 0;
}

void TstEditUpDown::leavingTheEdit()
{
    QFETCH(bool, typed);
    QFETCH(int, reason);
    QFETCH(int, proposals);
    TEditUpDown e;
    setUpPercent(e);
    // 127 shows as 49, which reads back as 125: an untouched field must not send it.
    e.SetPosition(127);
    QSignalSpy spy(&e, &TEditUpDown::OnUserChange);
    if (typed) {
        e.edit()->selectAll();
        QTest::keyClicks(e.edit(), QStringLiteral("20"));
    }
    // Sending the event directly fixes the reason and spares the test from needing a window that
    // really holds the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
    QCoreApplication::sendEvent(e.edit(), &out);
    QCOMPARE(spy.count(), proposals);
    if (proposals)
        QCOMPARE(spy.at(0).at(0).toInt(), 51);
}

void TstEditUpDown::unreadableTextRestoresTheShownValue()
{
    TEditUpDown e;
    setUpPercent(e);
    e.SetPosition(128);
    QSignalSpy spy(&e, &TEditUpDown::OnUserChange);
    e.edit()->selectAll();
    // Two separators make the text unreadable. The unit in the text expected at the end shows that
    // the edit was rewritten from the position.
    QTest::keyClicks(e.edit(), QStringLiteral("1,2,3"));
    QTest::keyClick(e.edit(), Qt::Key_Return);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(e.StrValue(), QStringLiteral("50 %"));
}

void TstEditUpDown::arrowKeyHoldAccelerates()
{
    TEditUpDown e;
    // A range of 1000 makes each acceleration tick add 10 to the step, which starts at 1.
    e.SetMax(1000);
    e.SetPosition(500);
    QSignalSpy spy(&e, &TEditUpDown::OnUserChange);
    auto lastValue = [&] { return spy.last().at(0).toInt(); };

    sendKey(e.edit(), QEvent::KeyPress, Qt::Key_Up);
    QCOMPARE(lastValue(), 501);
    e.AccelerationTick();
    // The window system repeats a held key as release/press pairs.
    sendKey(e.edit(), QEvent::KeyRelease, Qt::Key_Up, true);
    sendKey(e.edit(), QEvent::KeyPress, Qt::Key_Up, true);
    QCOMPARE(lastValue(), 512);
    e.AccelerationTick();
    sendKey(e.edit(), QEvent::KeyPress, Qt::Key_Up, true);
    // The second tick raised the step to 21, and 512 + 21 = 533. Steps add to the last proposal,
    // not to the device's position, which is still 500.
    QCOMPARE(lastValue(), 533);
    e.AccelerationTick();
    QCOMPARE(e.Increment(), 31);
    // A tick with no repeat since the last one does not grow the step.
    e.AccelerationTick();
    QCOMPARE(e.Increment(), 31);

    sendKey(e.edit(), QEvent::KeyRelease, Qt::Key_Up);
    // A genuine release ends the hold and puts the step back to 1, so the next key moves from 533
    // to 532.
    QCOMPARE(e.Increment(), 1);
    sendKey(e.edit(), QEvent::KeyPress, Qt::Key_Down);
    QCOMPARE(lastValue(), 532);
    QCOMPARE(spy.last().at(1).value<TUDBtnType>(), btPrev);
    // Nothing was shown: the device has not answered.
    QCOMPARE(e.StrValue(), QStringLiteral("50"));
    QCOMPARE(e.Position(), 500);
}

void TstEditUpDown::buttonHoldAcceleratesUntilReleased()
{
    TEditUpDown e;
    e.SetMax(1000);
    e.SetPosition(995);
    e.show();
    QSignalSpy spy(&e, &TEditUpDown::OnUserChange);

    QTest::mousePress(e.upButton(), Qt::LeftButton);
    // The proposal goes out on the press itself, before the button is released.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toInt(), 996);
    QCOMPARE(spy.last().at(1).value<TUDBtnType>(), btNext);
    e.AccelerationTick();
    e.UpDownClick(btNext); // the button's automatic repeat
    // Clamped at the top, still proposed as an increase.
    QCOMPARE(spy.last().at(0).toInt(), 1000);
    QCOMPARE(e.Increment(), 11);
    QTest::mouseRelease(e.upButton(), Qt::LeftButton);
    QCOMPARE(e.Increment(), 1);

    // SetPosition also resets the running position that the buttons count from, so the next press
    // gives 9 and not 999.
    e.SetPosition(10);
    QTest::mousePress(e.downButton(), Qt::LeftButton);
    QCOMPARE(spy.last().at(0).toInt(), 9);
    QCOMPARE(spy.last().at(1).value<TUDBtnType>(), btPrev);
    QTest::mouseRelease(e.downButton(), Qt::LeftButton);
}

void TstEditUpDown::wheelMovesByNotches()
{
    TEditUpDown e;
    e.SetPosition(50);
    QSignalSpy spy(&e, &TEditUpDown::OnUserChange);
    sendWheel(&e, 120);
    QCOMPARE(spy.count(), 1);
    // The range 0..100 gives a wheel step of 100 / 50 = 2 positions per notch.
    QCOMPARE(spy.last().at(0).toInt(), 52);
    QCOMPARE(spy.last().at(1).value<TUDBtnType>(), btNext);
    // The pair's own position runs ahead of the device's.
    sendWheel(&e, 120);
    QCOMPARE(spy.last().at(0).toInt(), 54);
    sendWheel(&e, -120);
    QCOMPARE(spy.last().at(0).toInt(), 52);
    QCOMPARE(spy.last().at(1).value<TUDBtnType>(), btPrev);
    // A touchpad's half notches add up.
    sendWheel(&e, 60);
    // Half a notch is kept without a proposal; the second half completes 120 and moves one step,
    // from 52 to 54.
    QCOMPARE(spy.count(), 3);
    sendWheel(&e, 60);
    QCOMPARE(spy.count(), 4);
    QCOMPARE(spy.last().at(0).toInt(), 54);
    QCOMPARE(e.StrValue(), QStringLiteral("50"));
}

void TstEditUpDown::decimalSeparatorFollowsLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");
    // A plain QLocale takes the default that initTestCase set, which has already run when this
    // table is filled.
    QTest::newRow("default German") << QLocale() << "12,5 dB";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "12.5 dB";
}

void TstEditUpDown::decimalSeparatorFollowsLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    TEditUpDown e;
    e.SetMax(1000);
    e.SetAffichageMax(100);
    e.SetArronditOrFloat(_Float);
    // The suffix has no blank of its own. The space in "12,5 dB" is the one that replaced the last
    // zero of "12,50".
    e.SetAffichageSuffix(QStringLiteral("dB"));
    e.SetPosition(125);
    // Changing the locale after the position means the text already shown has to be rewritten,
    // with no further SetPosition call.
    e.setLocale(locale);
    QCOMPARE(e.StrValue(), shown);

    QSignalSpy spy(&e, &TEditUpDown::OnUserChange);
    // Both separators are read as decimal in either locale: 2.5 on a 0..100 display over 1000
    // positions is 25.
    for (const QString &typed : {QStringLiteral("2.5"), QStringLiteral("2,5")}) {
        e.edit()->selectAll();
        QTest::keyClicks(e.edit(), typed);
        QTest::keyClick(e.edit(), Qt::Key_Return);
        QCOMPARE(spy.last().at(0).toInt(), 25);
    }
}

void TstEditUpDown::hiddenButtonsShowCaptionAndIgnoreInput()
{
    TEditUpDown e;
    // While the buttons are visible the caption is merely stored, and the field goes on showing
    // its number.
    e.SetCaption_AffichageUpDownFalse(QStringLiteral("Input 1"));
    e.SetPosition(40);
    QCOMPARE(e.StrValue(), QStringLiteral("40"));
    e.SetAffichageUpDown(false);
    QCOMPARE(e.StrValue(), QStringLiteral("Input 1"));
    QCOMPARE(e.edit()->width(), e.width());
    QSignalSpy spy(&e, &TEditUpDown::OnUserChange);
    // Keys, wheel and a direct click call must all be ignored without buttons, since the field
    // then serves as a label.
    sendKey(e.edit(), QEvent::KeyPress, Qt::Key_Up);
    sendWheel(&e, 120);
    e.UpDownClick(btNext);
    QCOMPARE(spy.count(), 0);
    e.SetPosition(60);
    // The new position does not push the caption aside while the buttons are hidden.
    QCOMPARE(e.StrValue(), QStringLiteral("Input 1"));
    // Buttons shown again keep the caption until the position changes.
    e.SetAffichageUpDown(true);
    QCOMPARE(e.StrValue(), QStringLiteral("Input 1"));
    e.SetPosition(50);
    QCOMPARE(e.StrValue(), QStringLiteral("50"));
}

void TstEditUpDown::longCaptionSlidesAndStops()
{
    TEditUpDown e;
    e.SetAffichageUpDown(false);
    e.SetCaption_AffichageUpDownFalse(QStringLiteral("Fits"));
    e.show();
    // Moving the mouse over the edit is what starts the slide, if the caption does not fit. The
    // same event object serves for both captions.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), e.edit()->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(e.edit(), &move);
    QVERIFY(!e.SlideRunning());

    e.SetCaption_AffichageUpDownFalse(QStringLiteral("A caption far too long for seventy-nine pixels"));
    QCoreApplication::sendEvent(e.edit(), &move);
    QVERIFY(e.SlideRunning());
    int leftmost = 0;
    int ticks = 0;
    while (e.SlideRunning()) {
        e.CaptionSlideTick();
        leftmost = std::min(leftmost, e.SlideOffset());
        QVERIFY(++ticks < 5000);
    }
    const int textWidth = e.edit()->fontMetrics().horizontalAdvance(e.StrValue());
    // The turning point from the slide table with real widths: the text stops once its end plus 4
    // pixels lies inside the edit, which gives width - text - 5. For 10 in 5 that is -10.
    QCOMPARE(leftmost, e.edit()->width() - textWidth - 5);
    QCOMPARE(e.SlideOffset(), 0);
}

// The macro supplies main with the application object that widgets need. The moc file is included
// after it because a Q_OBJECT class declared in a source file needs its generated code in the same
// unit.
QTEST_MAIN(TstEditUpDown)
#include "tst_editupdown.moc"
