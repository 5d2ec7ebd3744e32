/*
 * Drives the layer canvas widget with synthetic mouse events and checks the images it paints and
 * the values it proposes. Each test builds its own canvas, so the tests share no state. Layers are
 * filled through setters, by feed() or a local lambda like it. A drag comes back only as signals,
 * gathered by Recorder or a signal spy, and the rectangle moves once a test writes the value back.
 * Blinking and scrolling are stepped by calling the tick methods directly, so no test waits for an
 * interval to pass.
 */
#include "CadreLayer_Orvia.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr int ScreenW = 1024;
constexpr int ScreenH = 768;

// What the preset window gives a layer: limits from the screen and the layer's size, then
// position, source and size. x, y, w, h in output pixels.
void feed(tCadreLayer_Orvia &c, int layer, int input, int x, int y, int w, int h)
{
    // Positions carry an offset of 32768, so output pixel 0 is 32768 and a layer can lie left of
    // or above the screen. The range ends one layer width before the screen and at its right edge:
    // for w = 400 that is 32368 to 33792.
    c.SetPE_POS_HMin(layer, 32768 - w);
    c.SetPE_POS_VMin(layer, 32768 - h);
    c.SetPE_POS_HMax(layer, 32768 + ScreenW);
    c.SetPE_POS_VMax(layer, 32768 + ScreenH);
    c.SetPE_SIZE_HMin(layer, 0);
    c.SetPE_SIZE_VMin(layer, 0);
    c.SetPE_SIZE_HMax(layer, ScreenW);
    c.SetPE_SIZE_VMax(layer, ScreenH);
    c.SetPE_POS_H(layer, 32768 + x);
    c.SetPE_POS_V(layer, 32768 + y);
    c.SetPE_INPUT(layer, input);
    c.SetPE_SIZE_H(layer, w);
    c.SetPE_SIZE_V(layer, h);
}

// 514 x 386 showing 1024 x 768 at half scale from (0, 1). Frames (left, top, right,
// bottom): background 0 and 2 (0, 1, 512, 385), pip 3 (100, 51, 300, 201), logo 7
// (120, 41, 160, 71) across the pip's top edge.
void setUpShow(tCadreLayer_Orvia &c)
{
    // The border takes two pixels from each dimension, leaving 512 x 384 for 1024 x 768, an exact
    // factor of two. At another size the pixel positions expected in the tests would involve
    // rounding.
    c.resize(514, 386);
    c.SetCaption(QStringLiteral("MAIN/OUT1"));
    c.SetOSCREEN_UTIL_H(ScreenW);
    c.SetOSCREEN_UTIL_V(ScreenH);
    feed(c, 0, 1, 0, 0, ScreenW, ScreenH);
    feed(c, 2, 1, 0, 0, ScreenW, ScreenH);
    feed(c, 3, 2, 200, 100, 400, 300);
    feed(c, 7, 2, 240, 80, 80, 60);
    c.SetSIZEABLE_DIM_LAYER_LogoB(true);
}

// Every proposal of the canvas, in the order raised.
class Recorder : public QObject
{
public:
    // The signals carry the value first and the layer second. Passing this as context ends the
    // connections with the recorder, which a test declares after the canvas and which is therefore
    // destroyed before it.
    explicit Recorder(tCadreLayer_Orvia &c)
    {
        connect(&c, &tCadreLayer_Orvia::ONNotifyPE_POS_HEvent, this, [this](int v, int l) { add("PE_POS_H", v, l); });
        connect(&c, &tCadreLayer_Orvia::ONNotifyPE_POS_VEvent, this, [this](int v, int l) { add("PE_POS_V", v, l); });
        connect(&c, &tCadreLayer_Orvia::ONNotifyPE_SIZE_HEvent, this, [this](int v, int l) { add("PE_SIZE_H", v, l); });
        connect(&c, &tCadreLayer_Orvia::ONNotifyPE_SIZE_VEvent, this, [this](int v, int l) { add("PE_SIZE_V", v, l); });
    }
    // One list for the four signals keeps their relative order, which separate spies could not
    // show.
    QStringList events;

private:
    void add(const char *name, int v, int l) { events << QStringLiteral("%1[%2]=%3").arg(QLatin1String(name)).arg(l).arg(v); }
};

// grab() renders the widget anew, shown or not, so a pixel read straight after a setter already
// reflects it. Image and canvas coordinates agree only at a device pixel ratio of 1.
QRgb pixel(QWidget &w, QPoint p)
{
    return w.grab().toImage().pixel(p);
}

bool imageHasColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Black = qRgb(0, 0, 0);

} // namespace

// Qt Test runs a slot ending in _data first, then calls the slot of the same name once for each
// row it added.
class TstCadreLayer : public QObject
{
    Q_OBJECT

private slots:
    void mouseDragRaisesDeviceValues_data();
    void mouseDragRaisesDeviceValues();
    void rectangleMovesOnlyWhenTheOwnerFeedsIt();
    void paint_data();
    void paint();
    void blinking_data();
    void blinking();
    void scrollingListRunsOnlyWhileLayersAreUnderThePointer_data();
    void scrollingListRunsOnlyWhileLayersAreUnderThePointer();
};

void TstCadreLayer::mouseDragRaisesDeviceValues_data()
{
    QTest::addColumn<QPoint>("from");
    // Each position raises its own proposals, measured from the press: the second move, 20 pixels
    // on, gives 32968 + 40 = 33008 although nobody has written back the first one.
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QStringList>("events");

    // One canvas pixel is two output pixels; the pip is at PE_POS 32968, 32868.
    QTest::newRow("move") << QPoint(150, 120) << QList<QPoint>{{160, 125}, {170, 130}}
                          << QStringList{"PE_POS_H[3]=32988", "PE_POS_V[3]=32878", "PE_POS_H[3]=33008",
                                         "PE_POS_V[3]=32888"};
    // 20 and 10 canvas pixels make 40 and 20 output pixels, so 400 x 300 grows to 440 x 320. The
    // width is raised before the height.
    QTest::newRow("corner grip") << QPoint(295, 195) << QList<QPoint>{{315, 205}}
                                 << QStringList{"PE_SIZE_H[3]=440", "PE_SIZE_V[3]=320"};
    QTest::newRow("right grip") << QPoint(295, 120) << QList<QPoint>{{305, 130}} << QStringList{"PE_SIZE_H[3]=420"};
    // Away from the screen's middle line (193), which a bottom edge within 8 px snaps onto.
    QTest::newRow("bottom grip") << QPoint(150, 195) << QList<QPoint>{{160, 175}} << QStringList{"PE_SIZE_V[3]=260"};
}

void TstCadreLayer::mouseDragRaisesDeviceValues()
{
    QFETCH(QPoint, from);
    QFETCH(QList<QPoint>, moves);
    QFETCH(QStringList, events);

    tCadreLayer_Orvia c;
    setUpShow(c);
    c.SetDIM_LAYER(5); // nothing there: the press takes the topmost layer under it
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    Recorder rec(c);
    QSignalSpy selected(&c, &tCadreLayer_Orvia::OnDIMLAYERMouseDown);

    QTest::mouseMove(&c, from);
    QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(c.DIM_LAYER(), 3);
    for (const QPoint &p : moves)
        QTest::mouseMove(&c, p);
    QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, moves.last());
    QCOMPARE(rec.events, events);

    // Released: moving on proposes nothing.
    QTest::mouseMove(&c, moves.last() + QPoint(20, 20));
    QCOMPARE(rec.events, events);
}

void TstCadreLayer::rectangleMovesOnlyWhenTheOwnerFeedsIt()
{
    tCadreLayer_Orvia c;
    setUpShow(c);
    c.SetDIM_LAYER(3);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QSignalSpy posH(&c, &tCadreLayer_Orvia::ONNotifyPE_POS_HEvent);

    QCOMPARE(pixel(c, {100, 120}), Red); // the pip's left edge
    // 20 canvas pixels to the right propose 32968 + 40 = 33008, which would bring the left edge
    // from 100 to 120.
    QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, {150, 120});
    QTest::mouseMove(&c, {170, 120});
    QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, {170, 120});
    QCOMPARE(posH.count(), 1);
    QCOMPARE(posH.first().at(0).toInt(), 33008);

    // Proposed, not applied: the canvas still shows what it was given.
    QCOMPARE(c.PE_POS_H(3), 32968);
    QCOMPARE(pixel(c, {100, 120}), Red);
    QVERIFY(pixel(c, {120, 120}) != Red);

    // The device's echo, written back by the owner, moves it.
    c.SetPE_POS_H(3, posH.first().at(0).toInt());
    QVERIFY(pixel(c, {100, 120}) != Red);
    QCOMPARE(pixel(c, {120, 120}), Red);
}

void TstCadreLayer::paint_data()
{
    QTest::addColumn<int>("screenH");
    QTest::addColumn<int>("screenV");
    QTest::addColumn<QPoint>("barPixel");
    QTest::addColumn<QPoint>("screenPixel");
    // The column where the pip's left edge must fall: 440 / 4 = 110 on the wide screen, and 128 +
    // 185 / 4 = 174.25, drawn at 174, on the portrait one.
    QTest::addColumn<QPoint>("pipEdge");

    // On the window's 442 x 331 canvas. 16:9: area 440 x 248 from (0, 42). Portrait:
    // 185 x 329 from (128, 0). The pip: 1/4 of the screen in from its top left corner.
    QTest::newRow("wide screen: bars above and below") << 1920 << 1080 << QPoint(221, 20) << QPoint(20, 165)
                                                       << QPoint(110, 120);
    QTest::newRow("portrait screen: bars left and right") << 1080 << 1920 << QPoint(60, 165) << QPoint(221, 20)
                                                          << QPoint(174, 120);
}

void TstCadreLayer::paint()
{
    QFETCH(int, screenH);
    QFETCH(int, screenV);
    QFETCH(QPoint, barPixel);
    QFETCH(QPoint, screenPixel);
    QFETCH(QPoint, pipEdge);

    tCadreLayer_Orvia c;
    c.resize(tCadreLayer_Orvia::DesignWidth, tCadreLayer_Orvia::DesignHeight);
    c.SetOSCREEN_UTIL_H(screenH);
    c.SetOSCREEN_UTIL_V(screenV);
    // The limits follow the screen size of the row, so feed() with its fixed 1024 x 768 would not
    // do here.
    auto place = [&](int layer, int input, int x, int y, int w, int h) {
        c.SetPE_POS_HMin(layer, 32768 - w);
        c.SetPE_POS_VMin(layer, 32768 - h);
        c.SetPE_POS_HMax(layer, 32768 + screenH);
        c.SetPE_POS_VMax(layer, 32768 + screenV);
        c.SetPE_SIZE_HMax(layer, screenH);
        c.SetPE_SIZE_VMax(layer, screenV);
        c.SetPE_POS_H(layer, 32768 + x);
        c.SetPE_POS_V(layer, 32768 + y);
        c.SetPE_INPUT(layer, input);
        c.SetPE_SIZE_H(layer, w);
        c.SetPE_SIZE_V(layer, h);
    };
    place(3, 2, screenH / 4, screenV / 4, screenH / 2, screenV / 2);
    // An empty layer draws nothing, whatever its other values.
    place(4, 0, 0, 0, screenH, screenV);
    // Logo 2 straddles the pip's top left corner and lies above it.
    place(7, 1, screenH / 4 - screenH / 16, screenV / 4 - screenV / 16, screenH / 8, screenV / 8);

    QImage image = c.grab().toImage();
    QCOMPARE(image.pixel(barPixel), Black);
    QVERIFY(image.pixel(screenPixel) != Black);
    const CadreRect pip = c.Geometry().CalculHeightWidhtPixelDePourcentage(3).TabDesignLayer;
    QCOMPARE(QPoint(pip.left, 120), pipEdge);
    QCOMPARE(image.pixel(pip.left, 120), Red);
    // right is exclusive: the frame's last painted column is right - 1.
    QCOMPARE(image.pixel(pip.right - 1, 120), Red);
    const CadreRect logo = c.Geometry().CalculHeightWidhtPixelDePourcentage(7).TabDesignLayer;
    // A precondition for the next check: without this overlap the logo's bottom line would not
    // cross the pip's left line at that pixel.
    QVERIFY(logo.left < pip.left && pip.left < logo.right && logo.top < pip.top && pip.top < logo.bottom);
    QCOMPARE(image.pixel(pip.left, logo.bottom - 1), Blue); // 7 drawn over 3 where frames cross
    QVERIFY(!imageHasColour(image, qRgb(255, 255, 0))); // layer 4's yellow

    // Locked: the padlock in the bottom right corner, over everything.
    const QRect corner(c.width() - 30, c.height() - 30, 30, 30);
    c.SetImage(tCadreLayer_Orvia::padlockPicture());
    const QImage locked = c.grab().toImage();
    QVERIFY(locked.copy(corner) != image.copy(corner));
    c.SetImage({});
    QCOMPARE(c.grab().toImage().copy(corner), image.copy(corner));
}

void TstCadreLayer::blinking_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("shownAtTicks"); // pip frame after each tick: 1 shown, 0 hidden
    QTest::addColumn<bool>("runningAfter");

    QTest::newRow("next preset: the selection blinks") << int(TL_DIM_PRESET_Next) << 3 << true << "1010" << true;
    // The ticks are still given by hand in this row, so it shows that the tick itself leaves the
    // pip alone, not merely that the timer is off.
    QTest::newRow("current preset: it does not") << int(TL_DIM_PRESET_Current) << 3 << false << "1111" << false;
    // The timer starts with the selection but has stopped by the end of the ticks. The pip is not
    // selected here and stays visible throughout.
    QTest::newRow("a layer without source does not blink") << int(TL_DIM_PRESET_Next) << 5 << true << "1111" << false;
}

void TstCadreLayer::blinking()
{
    QFETCH(int, preset);
    QFETCH(int, layer);
    QFETCH(bool, running);
    QFETCH(QString, shownAtTicks);
    QFETCH(bool, runningAfter);

    tCadreLayer_Orvia c;
    setUpShow(c);
    c.SetDIM_PRESET(tTypePRESET(preset));
    c.SetDIM_LAYER(layer);
    QCOMPARE(c.blinkTimer().isActive(), running);
    QCOMPARE(c.blinkTimer().interval(), 400);

    QString shown;
    for (int i = 0; i < shownAtTicks.size(); ++i) {
        // Calling the tick directly makes the sequence exact: 1010 is shown, hidden, shown,
        // hidden. The canvas is never put on the screen here, so no pointer can hover over the pip
        // and keep it visible.
        c.blinkTick();
        shown += pixel(c, {100, 120}) == Red ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(shown, shownAtTicks);
    QCOMPARE(c.blinkTimer().isActive(), runningAfter);
}

void TstCadreLayer::scrollingListRunsOnlyWhileLayersAreUnderThePointer_data()
{
    QTest::addColumn<bool>("animation");
    QTest::newRow("animation on") << true;
    QTest::newRow("animation off") << false;
}

void TstCadreLayer::scrollingListRunsOnlyWhileLayersAreUnderThePointer()
{
    QFETCH(bool, animation);

    tCadreLayer_Orvia c;
    setUpShow(c);
    c.SetModeAnimation(animation);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QCOMPARE(c.slideTimer().interval(), 16);

    QTest::mouseMove(&c, {150, 120});
    // The pip and background 2 lie under the point. Background 0 does too, but it is not counted.
    QCOMPARE(c.FNmbrLayerMax(), 2);
    QCOMPARE(c.toolTip(), QStringLiteral("Layer C2\nLayer B1"));
    QCOMPARE(c.slideTimer().isActive(), animation);
    if (animation) {
        QCOMPARE(c.runningText(), QStringLiteral("MAIN/OUT1:Layer C2, Layer B1."));
        const int x = c.slideX();
        c.slideTick();
        QCOMPARE(c.slideX(), x - 1);
    }

    QTest::mouseMove(&c, {1, 0}); // on the screen's top edge: no layer ({0, 0} would mean the centre)
    QCOMPARE(c.FNmbrLayerMax(), 0);
    // One tick with nothing under the pointer must leave the timer stopped and the text empty.
    // With the animation off, the same tick must not start the timer.
    c.slideTick();
    QVERIFY(!c.slideTimer().isActive());
    QVERIFY(c.runningText().isEmpty());
}

// Widgets need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TstCadreLayer)
#include "tst_cadrelayer.moc"
