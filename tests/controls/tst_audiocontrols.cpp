/*
 * Checks the TAudioLevel and TAudioBalance controls in two layers. The functions of
 * AudioControlsLogic are tested from tables: mouse point to zone and value, value to percent,
 * percent to column colours. The widget tests then send mouse events and compare grabbed pixels
 * with what those same functions return. The rule behind the mouse tests is that a press only
 * proposes a value through OnPositionEvent; the position shown changes when SetPosition is called.
 */
#include "AudioBalance.h"
#include "AudioLevel.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace AudioControlsLogic;

// Lets the enumeration travel in a QVariant, which addColumn and QFETCH need. The macro has to
// stand outside all namespaces and before the first such use.
Q_DECLARE_METATYPE(TReturnZone)

namespace {

// A kind other than "level" gives a balance. The limits are set before the caller sets a position,
// because SetPosition holds the value to the limits in force at that moment.
std::unique_ptr<AudioControlBase> makeControl(const QString &kind, int min, int max)
{
    std::unique_ptr<AudioControlBase> c;
    if (kind == QLatin1String("level"))
        c = std::make_unique<TAudioLevel>();
    else
        c = std::make_unique<TAudioBalance>();
    c->SetMin(min);
    c->SetMax(max);
    return c;
}

// A move with the button still held, which QTest::mouseMove cannot send.
void dragTo(QWidget *w, QPoint p)
{
    // A move is caused by no button, hence NoButton first; the held button goes in the next
    // argument. sendEvent returns after delivery, so the caller can check the result at once.
    QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

// Reads one pixel per column on row y. Columns differ in height, so the row must be one that they
// all reach, such as ColumnBottom - 1.
QList<QColor> paintedColumns(const QImage &image, int y)
{
    QList<QColor> colors;
    for (int i = 0; i < ColumnCount; ++i)
        colors << image.pixelColor(columnX(i), y);
    return colors;
}

const QColor InputLevelColour(0x75, 0x75, 0xFF);
const QColor BalanceLeft(0x62, 0x62, 0xFF);
const QColor BalanceRight(0x95, 0x95, 0xFF);

} // namespace

class TstAudioControls : public QObject
{
    Q_OBJECT
private slots:
    void zoneAt_data();
    void zoneAt();
    void positionFromX_data();
    void positionFromX();
    void percentOf_data();
    void percentOf();
    void columnGeometry_data();
    void columnGeometry();
    void levelColumnColors_data();
    void levelColumnColors();
    void balanceColumnColors_data();
    void balanceColumnColors();

    void pressProposesWithoutMoving_data();
    void pressProposesWithoutMoving();
    void arrowStepsOncePerMove();
    void arrowShowsItsPressedPicture();
    void programSetsPositionSilently();
    void paintedLevel_data();
    void paintedLevel();
    void paintedBalanceAtTheCentre();
    void transparentColourIsTheButtonFace();
    void captionAtTheTopLeft();
};

// The rows sit at the borders. The active height runs from y = 16 to 53; across, x 1 to 18 is the
// left arrow, 19 to 219 the bar and 220 to 236 the right arrow. A column of pixels shared by two
// areas must go to just one of them.
void TstAudioControls::zoneAt_data()
{
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<TReturnZone>("zone");
    QTest::newRow("caption strip") << QPoint(100, 15) << Wr_Empty;
    QTest::newRow("left edge") << QPoint(0, 30) << Wr_Empty;
    QTest::newRow("left arrow corner") << QPoint(1, 16) << Wr_ArrowLeft;
    QTest::newRow("shared left edge goes to the arrow") << QPoint(18, 30) << Wr_ArrowLeft;
    QTest::newRow("bar first pixel") << QPoint(19, 30) << Wr_Centre;
    QTest::newRow("shared right edge goes to the bar") << QPoint(219, 30) << Wr_Centre;
    QTest::newRow("right arrow") << QPoint(220, 53) << Wr_ArrowRight;
    QTest::newRow("right arrow last pixel") << QPoint(236, 53) << Wr_ArrowRight;
    QTest::newRow("under the frame") << QPoint(100, 54) << Wr_Empty;
}

void TstAudioControls::zoneAt()
{
    QFETCH(QPoint, p);
    QFETCH(TReturnZone, zone);
    // The namespace has to be written out: inside the class, the slot of the same name hides the
    // function. The same goes for the other functions that share a slot's name.
    QCOMPARE(AudioControlsLogic::zoneAt(p), zone);
}

// The rows fit min + (x - 20) / 197 x (max - min), rounded and held within the limits. The balance
// centre is 98 / 197 x 90 = 44.8, so 45; x = 219 would give 257.6 and is held to 255.
void TstAudioControls::positionFromX_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("position");
    QTest::newRow("x 20 is min") << 20 << 0 << 255 << 0;
    QTest::newRow("x 217 is max") << 217 << 0 << 255 << 255;
    QTest::newRow("left of the bar clamps") << 18 << 0 << 255 << 0;
    QTest::newRow("right of the bar clamps") << 219 << 0 << 255 << 255;
    QTest::newRow("balance centre") << 118 << 0 << 90 << 45;
    QTest::newRow("offset range") << 217 << 100 << 200 << 200;
    QTest::newRow("half goes to even") << 21 << 0 << 394 << 2; // 1/197 x 394 = 2
    QTest::newRow("empty range") << 118 << 10 << 10 << 10;
}

void TstAudioControls::positionFromX()
{
    QFETCH(int, x);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, position);
    QCOMPARE(AudioControlsLogic::positionFromX(x, min, max), position);
}

void TstAudioControls::percentOf_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("percent");
    QTest::newRow("full") << 255 << 0 << 255 << 100;
    QTest::newRow("empty") << 0 << 0 << 255 << 0;
    QTest::newRow("balance centre") << 45 << 0 << 90 << 50;
    // 1 of 200 is 0.5 per cent and 3 of 200 is 1.5: both halves go to the even neighbour, where
    // rounding halves up would give 1 and 2.
    QTest::newRow("0.5 goes to 0") << 1 << 0 << 200 << 0;
    QTest::newRow("1.5 goes to 2") << 3 << 0 << 200 << 2;
    QTest::newRow("above max") << 300 << 0 << 255 << 100;
    // An empty or reversed range counts as 0 per cent: the first would divide by zero, and the
    // second would come out as 50.
    QTest::newRow("max equals min") << 10 << 10 << 10 << 0;
    QTest::newRow("upside down") << 5 << 10 << 0 << 0;
}

void TstAudioControls::percentOf()
{
    QFETCH(int, position);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, percent);
    QCOMPARE(AudioControlsLogic::percentOf(position, min, max), percent);
}

// Columns stand in groups of three, and a group starts every 6 pixels: column 49 is the second of
// group 16, so x = 21 + 16 x 6 + 1 = 118. Level tops rise one pixel per group, from 51 to 19 at
// group 32; balance tops are high at both ends and low in the middle. An index past 98 is held to
// 98.
void TstAudioControls::columnGeometry_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("levelTop");
    QTest::addColumn<int>("balanceTop");
    QTest::newRow("first") << 0 << 21 << 51 << 19;
    QTest::newRow("last of the first group") << 2 << 23 << 51 << 19;
    QTest::newRow("three pixels left free") << 3 << 27 << 50 << 23;
    QTest::newRow("middle group") << 49 << 118 << 35 << 51;
    QTest::newRow("last") << 98 << 215 << 19 << 19;
    QTest::newRow("past the end") << 100 << 215 << 19 << 19;
}

void TstAudioControls::columnGeometry()
{
    QFETCH(int, column);
    QFETCH(int, x);
    QFETCH(int, levelTop);
    QFETCH(int, balanceTop);
    QCOMPARE(columnX(column), x);
    QCOMPARE(levelColumnTop(column), levelTop);
    QCOMPARE(balanceColumnTop(column), balanceTop);
}

// The rows fit full colour x column / percent for columns up to percent - 2, and white after that.
// At 100 per cent, column 50 turns 117 into 58.5, so 58 (0x3A), and 255 into 127.5, so 128. At 50
// per cent, column 48 gets 48 / 50 of 255, which is 245 (0xF5).
void TstAudioControls::levelColumnColors_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("color");
    const QColor white(Qt::white);
    QTest::newRow("full: first is black") << 100 << 0 << QColor(Qt::black);
    QTest::newRow("full: middle, 127.5 goes to 128") << 100 << 50 << QColor(0x3A, 0x3A, 0x80);
    QTest::newRow("full: last") << 100 << 98 << QColor(0x73, 0x73, 0xFA);
    QTest::newRow("empty: first is white") << 0 << 0 << white;
    QTest::newRow("one per cent draws nothing") << 1 << 0 << white;
    QTest::newRow("half: last of the ramp") << 50 << 48 << QColor(0x70, 0x70, 0xF5);
    QTest::newRow("half: first white") << 50 << 49 << white;
}

void TstAudioControls::levelColumnColors()
{
    QFETCH(int, percent);
    QFETCH(int, column);
    QFETCH(QColor, color);
    const QList<QColor> colors = AudioControlsLogic::levelColumnColors(percent, InputLevelColour);
    QCOMPARE(colors.size(), ColumnCount);
    QCOMPARE(colors.at(column), color);
}

// The black pair stands at columns percent - 2 and percent - 1. Before it the colour runs from
// white towards the left colour, after it from the right colour towards white. At 50 per cent,
// column 47 is 47 / 48 of the way from 255 to 98: 101.3, so 0x65. Column 98 is 48 / 49 of the way
// from 149 to 255: 252.8, so 0xFD.
void TstAudioControls::balanceColumnColors_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("color");
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    QTest::newRow("centre: left end is white") << 50 << 0 << white;
    QTest::newRow("centre: next to the black pair") << 50 << 47 << QColor(0x65, 0x65, 0xFF);
    QTest::newRow("centre: black pair, first") << 50 << 48 << black;
    QTest::newRow("centre: black pair, second") << 50 << 49 << black;
    QTest::newRow("centre: right colour at the marker") << 50 << 50 << BalanceRight;
    QTest::newRow("centre: right end") << 50 << 98 << QColor(0xFD, 0xFD, 0xFF);
    QTest::newRow("left end: no black column") << 0 << 0 << BalanceRight;
    // At the ends the pair is cut: at 1 per cent its first column would be -1, at 100 its second
    // would be 99, so one black column is left.
    QTest::newRow("one per cent: column 0 black") << 1 << 0 << black;
    QTest::newRow("two per cent: no left fade") << 2 << 1 << black;
    QTest::newRow("full: last column black") << 100 << 98 << black;
    QTest::newRow("full: fade stops short of the left colour") << 100 << 96 << QColor(0x65, 0x65, 0xFF);
}

void TstAudioControls::balanceColumnColors()
{
    QFETCH(int, percent);
    QFETCH(int, column);
    QFETCH(QColor, color);
    const QList<QColor> colors = AudioControlsLogic::balanceColumnColors(percent, BalanceLeft, BalanceRight);
    QCOMPARE(colors.size(), ColumnCount);
    QCOMPARE(colors.at(column), color);
}

// "shown" is the position before the press. An arrow at its limit must still raise a signal, with
// the unchanged value; an empty list means that no signal may come.
void TstAudioControls::pressProposesWithoutMoving_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QList<int>>("proposed");
    QTest::newRow("x 20 gives min") << "level" << 0 << 255 << 128 << QPoint(20, 30) << QList<int>{0};
    QTest::newRow("x 217 gives max") << "level" << 0 << 255 << 128 << QPoint(217, 30) << QList<int>{255};
    QTest::newRow("balance centre") << "balance" << 0 << 90 << 0 << QPoint(118, 40) << QList<int>{45};
    QTest::newRow("left arrow steps down") << "level" << 0 << 255 << 128 << QPoint(9, 30) << QList<int>{127};
    QTest::newRow("right arrow steps up") << "balance" << 0 << 90 << 45 << QPoint(228, 30) << QList<int>{46};
    QTest::newRow("left arrow at min still raises") << "level" << 0 << 255 << 0 << QPoint(9, 30) << QList<int>{0};
    QTest::newRow("right arrow at max still raises") << "balance" << 0 << 90 << 90 << QPoint(228, 50)
                                                     << QList<int>{90};
    QTest::newRow("caption strip raises nothing") << "level" << 0 << 255 << 128 << QPoint(20, 10) << QList<int>{};
}

void TstAudioControls::pressProposesWithoutMoving()
{
    QFETCH(QString, kind);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, shown);
    QFETCH(QPoint, at);
    QFETCH(QList<int>, proposed);
    auto control = makeControl(kind, min, max);
    control->SetPosition(shown);
    control->show();
    QSignalSpy spy(control.get(), &AudioControlBase::OnPositionEvent);
    QTest::mousePress(control.get(), Qt::LeftButton, Qt::NoModifier, at);
    QList<int> got;
    for (const QList<QVariant> &args : spy)
        got << args.at(0).toInt();
    // Comparing the whole list also catches a signal raised twice.
    QCOMPARE(got, proposed);
    // What the control shows stays the device's until the program sets it.
    QCOMPARE(control->Position(), shown);
    QTest::mouseRelease(control.get(), Qt::LeftButton, Qt::NoModifier, at);
}

void TstAudioControls::arrowStepsOncePerMove()
{
    TAudioLevel level;
    level.SetMax(255);
    level.SetPosition(50);
    // The page's part: the device's report comes back and the program sets it.
    connect(&level, &TAudioLevel::OnPositionEvent, &level, &TAudioLevel::SetPosition);
    // The press and the two drags each step once and each raise this signal: 50 goes to 49, 48 and
    // 47. Without the connection above, the position would stay at 50 and each step would propose
    // 49 again.
    QSignalSpy moves(&level, &TAudioLevel::OnMouseMoveEvent);
    QTest::mousePress(&level, Qt::LeftButton, Qt::NoModifier, QPoint(9, 30));
    dragTo(&level, QPoint(10, 30));
    dragTo(&level, QPoint(10, 31));
    QCOMPARE(level.Position(), 47);
    QCOMPARE(moves.size(), 3);
    // Without the button the moves only pass on.
    QTest::mouseRelease(&level, Qt::LeftButton, Qt::NoModifier, QPoint(10, 31));
    QTest::mouseMove(&level, QPoint(11, 31));
    QCOMPARE(level.Position(), 47);
}

void TstAudioControls::arrowShowsItsPressedPicture()
{
    TAudioBalance balance;
    balance.show();
    QTest::mousePress(&balance, Qt::LeftButton, Qt::NoModifier, QPoint(228, 30));
    QCOMPARE(balance.ShownPicture(), AudioControlBase::PictureRightPressed);
    // ShownPicture() alone would not prove what is painted: one point must match the pressed
    // picture, and one on the right arrow must differ from the normal picture.
    QCOMPARE(balance.grab().toImage().pixelColor(100, 40),
             balance.picture(AudioControlBase::PictureRightPressed).pixelColor(100, 40));
    QVERIFY(balance.grab().toImage().pixelColor(228, 17) != balance.picture(AudioControlBase::PictureNormal).pixelColor(228, 17));
    QTest::mouseRelease(&balance, Qt::LeftButton, Qt::NoModifier, QPoint(228, 30));
    QCOMPARE(balance.ShownPicture(), AudioControlBase::PictureNormal);
}

// Positions out of range are held to the limits, without a signal. arrowStepsOncePerMove depends
// on that silence: it wires OnPositionEvent to SetPosition, so a signal from the setter would call
// the setter again.
void TstAudioControls::programSetsPositionSilently()
{
    TAudioLevel level;
    level.SetMax(255);
    QSignalSpy spy(&level, &TAudioLevel::OnPositionEvent);
    level.SetPosition(300);
    QCOMPARE(level.Position(), 255);
    level.SetPosition(-4);
    QCOMPARE(level.Position(), 0);
    QCOMPARE(spy.size(), 0);
}

void TstAudioControls::paintedLevel_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("allWhite");
    QTest::newRow("255 of 0..255") << 0 << 255 << 255 << false;
    QTest::newRow("0 of 0..255") << 0 << 255 << 0 << true;
    QTest::newRow("max equals min") << 10 << 10 << 10 << true;
}

void TstAudioControls::paintedLevel()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, position);
    QFETCH(bool, allWhite);
    TAudioLevel level;
    level.SetColorAsk(InputLevelColour);
    level.SetMin(min);
    level.SetMax(max);
    level.SetPosition(position);
    const QImage image = level.grab().toImage();
    const QList<QColor> expected = allWhite ? QList<QColor>(ColumnCount, QColor(Qt::white))
                                            : AudioControlsLogic::levelColumnColors(100, InputLevelColour);
    // Each column from its top down to the frame, and not above it.
    QCOMPARE(paintedColumns(image, ColumnBottom - 1), expected);
    for (int i = 0; i < ColumnCount; ++i) {
        QCOMPARE(image.pixelColor(columnX(i), levelColumnTop(i)), expected.at(i));
        // One pixel higher must look different, or a column painted too tall would pass.
        QVERIFY(image.pixelColor(columnX(i), levelColumnTop(i) - 1) != expected.at(i));
    }
    if (!allWhite) {
        QCOMPARE(expected.first(), QColor(Qt::black));
        // The ramp ends within a step of the full colour.
        const QColor last = expected.last();
        // Column 98 gets 98 / 100 of the colour: 117 becomes 115, which is 2 away, and 255 becomes
        // 249.9, so 250.
        QVERIFY(qAbs(last.red() - InputLevelColour.red()) <= 3 && last.blue() == 250);
    }
    // Nothing is drawn between the groups.
    QCOMPARE(image.pixelColor(24, ColumnBottom - 1), level.picture(AudioControlBase::PictureNormal).pixelColor(24, 51));
}

void TstAudioControls::paintedBalanceAtTheCentre()
{
    TAudioBalance balance;
    balance.SetColorAskLeft(BalanceLeft);
    balance.SetColorAskRight(BalanceRight);
    balance.SetMax(90);
    balance.SetPosition(45);
    const QImage image = balance.grab().toImage();
    // The marker is one pixel wide at x = 118, which is also column 49. The black pair covers x =
    // 117 and 118 only from y = 51 down, so the check at (117, 30) looks above it.
    for (int y = MarkerTop; y < ColumnBottom; ++y)
        QCOMPARE(image.pixelColor(118, y), QColor(Qt::black));
    QVERIFY(image.pixelColor(118, MarkerTop - 1) != QColor(Qt::black));
    QVERIFY(image.pixelColor(117, 30) != QColor(Qt::black));
    const QList<QColor> painted = paintedColumns(image, ColumnBottom - 1);
    QCOMPARE(painted.at(48), QColor(Qt::black));
    QCOMPARE(painted.at(49), QColor(Qt::black));
    QCOMPARE(painted.at(0), QColor(Qt::white));
    QCOMPARE(painted.at(47), QColor(0x65, 0x65, 0xFF));
    QCOMPARE(painted.at(50), BalanceRight);
    QCOMPARE(painted, AudioControlsLogic::balanceColumnColors(50, BalanceLeft, BalanceRight));
}

void TstAudioControls::transparentColourIsTheButtonFace()
{
    TAudioLevel level;
    const QColor face = level.palette().color(QPalette::Button);
    // If the two colours were equal, the scan below could not tell a replaced pixel from one left
    // as it was.
    QVERIFY(level.TransparentColor() != face);
    for (auto which : {AudioControlBase::PictureNormal, AudioControlBase::PictureLeftPressed,
                       AudioControlBase::PictureRightPressed}) {
        const QImage image = level.picture(which);
        QCOMPARE(image.size(), QSize(237, 55));
        QCOMPARE(image.pixelColor(0, 0), face);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY(image.pixelColor(x, y) != level.TransparentColor());
    }
}

void TstAudioControls::captionAtTheTopLeft()
{
    TAudioLevel level;
    level.SetCaption(QStringLiteral("Aux"));
    const QImage image = level.grab().toImage();
    const QColor face = level.palette().color(QPalette::Button);
    bool inked = false;
    // One pixel that differs from the face colour is enough, so the check doesn't hang on the
    // font's letter shapes. The point at x = 200 lies beyond the short caption and must stay
    // blank.
    for (int y = 0; y < 6 && !inked; ++y)
        for (int x = 0; x < 6 && !inked; ++x)
            inked = image.pixelColor(x, y) != face;
    QVERIFY(inked);
    QCOMPARE(image.pixelColor(200, 5), face);
}

QTEST_MAIN(TstAudioControls)
#include "tst_audiocontrols.moc"
