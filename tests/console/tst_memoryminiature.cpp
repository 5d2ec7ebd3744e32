// The picture of a preset memory, drawn from a mirror of the test's own and held against a
// picture made here from the rectangles the layers must take on the screen.

#include "Dictionary.h"
#include "MemoryMiniature.h"

#include <QGuiApplication>
#include <QPainter>
#include <QtTest>

#include <map>
#include <tuple>

using namespace MemoryMiniature;

namespace {

// A mirror holding the dictionary's defaults, with the elements a case sets.
struct Mirror
{
    std::map<std::tuple<int, int, int>, quint16> values;
    void set(int var, int i, int j, quint16 v) { values[{var, i, j}] = v; }
    // A layer of a slot: its source, and where it lies in output pixels.
    void layer(int slot, int layer, int input, QRect r)
    {
        set(Var::PE_INPUTNUM, slot, layer, quint16(input));
        set(Var::PE_POS_H, slot, layer, quint16(32768 + r.x()));
        set(Var::PE_POS_V, slot, layer, quint16(32768 + r.y()));
        set(Var::PE_SIZE_H, slot, layer, quint16(r.width()));
        set(Var::PE_SIZE_V, slot, layer, quint16(r.height()));
    }
    MirrorRead read() const
    {
        return [this](int var, int i, int j) -> quint16 {
            const auto it = values.find({var, i, j});
            return it != values.end() ? it->second : quint16(OrviaDictionary[var].Default);
        };
    }
};

const QColor Panel(239, 239, 239);
// The canvas's colours of the layers the fixture uses.
const QColor Green(0, 128, 0), Red(255, 0, 0), SkyBlue(0xA6, 0xCA, 0xF0);

// Memory 2 (slot 4) on a screen of `screen`: a full-screen live background, a picture in
// picture and a logo of 320 x 240. The preview and memory 1 hold other layers, which must
// not show in memory 2's picture.
Mirror fixture(QSize screen)
{
    Mirror m;
    m.set(Var::OUTIL_H, 0, 0, quint16(screen.width()));
    m.set(Var::OUTIL_V, 0, 0, quint16(screen.height()));
    m.set(Var::PE_WAS_SETTED, 4, 0, 1);
    m.layer(4, 2, 1, QRect(QPoint(0, 0), screen));
    m.layer(4, 3, 5, QRect(screen.width() / 2, screen.height() / 2, screen.width() * 2 / 5, screen.height() * 2 / 5));
    m.set(Var::PSTATUS_WIDTH, 1, 0, 320);
    m.set(Var::PSTATUS_HEIGHT, 1, 0, 240);
    m.layer(4, 6, 1, QRect(100, 100, 1, 1)); // a logo's own size does not count
    m.set(Var::PE_WAS_SETTED, 1, 0, 1);
    m.layer(1, 4, 7, QRect(0, 0, screen.width() / 3, screen.height() / 3));
    m.layer(3, 3, 2, QRect(0, 0, screen.width() / 2, screen.height() / 2));
    return m;
}

// Output pixels onto the picture: the screen placed in `screenArea`.
QRectF scaled(QRectF r, QSize screen, QRectF screenArea)
{
    const qreal sx = screenArea.width() / screen.width(), sy = screenArea.height() / screen.height();
    return {screenArea.x() + r.x() * sx, screenArea.y() + r.y() * sy, r.width() * sx, r.height() * sy};
}

// The expected picture: black, the screen in the panel colour, and each layer as a tinted
// rectangle framed in its colour.
QImage expected(QSize size, qreal ratio, QRectF screenArea, const QList<std::pair<QRectF, QColor>> &layers)
{
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter p(&image);
    p.fillRect(screenArea, Panel);
    for (const auto &[r, colour] : layers) {
        QColor tint = colour;
        tint.setAlpha(70);
        const QRect px = r.toRect();
        p.fillRect(px, tint);
        p.setPen(colour);
        p.drawRect(px.adjusted(0, 0, -1, -1));
    }
    return image;
}

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 40 && qAbs(qGreen(a) - qGreen(b)) <= 40 && qAbs(qBlue(a) - qBlue(b)) <= 40;
}

// The share of pixels of `a` that have no pixel of a like colour in `b` within a pixel of
// the same place.
double unmatched(const QImage &a, const QImage &b)
{
    int missing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int bx = x + dx, by = y + dy;
                    found = bx >= 0 && by >= 0 && bx < b.width() && by < b.height() && near(a.pixel(x, y), b.pixel(bx, by));
                }
            missing += found ? 0 : 1;
        }
    return double(missing) / (a.width() * a.height());
}

// The layers' sources are written in them; they alone may differ from the rectangles.
constexpr double Tolerance = 0.008;

} // namespace

class TstMemoryMiniature : public QObject
{
    Q_OBJECT
private slots:
    void picture_data();
    void picture();
    void emptyMemoryLooksEmpty();
    void everyCaptionThatFits_data();
    void everyCaptionThatFits();
    void describes_data();
    void describes();
};

void TstMemoryMiniature::picture_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRectF>("screenArea"); // where the screen lies in the picture

    // A canvas keeps a pixel free on either side; the screen keeps its proportion, centred.
    QTest::newRow("4:3 screen, 4:3 picture") << QSize(1600, 1200) << QSize(160, 120) << 1.0
                                            << QRectF(1.5, 0, 157, 118);
    QTest::newRow("16:9 screen, letterboxed") << QSize(1920, 1080) << QSize(160, 120) << 1.0
                                             << QRectF(0, 15.5, 158, 89);
    QTest::newRow("4:3 screen at twice the pixels") << QSize(1600, 1200) << QSize(160, 120) << 2.0
                                                   << QRectF(1.5, 0, 157, 118);
}

void TstMemoryMiniature::picture()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(QRectF, screenArea);

    const Mirror m = fixture(screen);
    Look look;
    look.panel = Panel;
    const QImage actual = DrawMemoryMiniature(m.read(), 4, size, ratio, look);
    QCOMPARE(actual.size(), (QSizeF(size) * ratio).toSize());

    const QRectF pip(screen.width() / 2, screen.height() / 2, screen.width() * 2 / 5, screen.height() * 2 / 5);
    const QImage want = expected(size, ratio, screenArea,
                                 {{scaled(QRectF(QPointF(0, 0), QSizeF(screen)), screen, screenArea), Green},
                                  {scaled(pip, screen, screenArea), Red},
                                  {scaled(QRectF(100, 100, 320, 240), screen, screenArea), SkyBlue}});
    const double missing = unmatched(want, actual), extra = unmatched(actual, want);
    if (missing > Tolerance || extra > Tolerance) {
        actual.save(QDir::temp().filePath(QStringLiteral("memory-actual.png")));
        want.save(QDir::temp().filePath(QStringLiteral("memory-expected.png")));
    }
    QVERIFY2(missing <= Tolerance, qPrintable(QStringLiteral("%1 of the expected picture not drawn").arg(missing)));
    QVERIFY2(extra <= Tolerance, qPrintable(QStringLiteral("%1 of the picture drawn where nothing is").arg(extra)));
}

void TstMemoryMiniature::emptyMemoryLooksEmpty()
{
    // Memory 1 still has a layer with a source, but the device says it holds no preset.
    const Mirror m = fixture(QSize(1600, 1200));
    Look look;
    look.panel = Panel;
    const QSize size(60, 45);
    const Composition empty = Compose(m.read(), 3, size);
    QVERIFY(empty.empty);
    QVERIFY(empty.layers.empty());
    const QImage picture = Draw(empty, size, 1.0, look);

    // Not the blank screen of a memory without layers: most of it is marked.
    Mirror bare = m;
    bare.set(Var::PE_WAS_SETTED, 3, 0, 1);
    bare.set(Var::PE_INPUTNUM, 3, 3, 0);
    const QImage blank = DrawMemoryMiniature(bare.read(), 3, size, 1.0, look);
    int marked = 0, onScreen = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            if (!near(blank.pixel(x, y), Panel.rgb()))
                continue;
            ++onScreen;
            marked += near(picture.pixel(x, y), Panel.rgb()) ? 0 : 1;
        }
    QVERIFY(onScreen > size.width() * size.height() / 2);
    QVERIFY2(marked > onScreen / 10, qPrintable(QStringLiteral("%1 of %2 pixels marked").arg(marked).arg(onScreen)));
    // And none of the layer it no longer holds.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            QVERIFY(!near(picture.pixel(x, y), Red.rgb()));
}

void TstMemoryMiniature::everyCaptionThatFits_data()
{
    QTest::addColumn<QList<QRect>>("pips");   // layer C, D, ... over a full-screen background B5
    QTest::addColumn<QStringList>("shown");   // the captions, top layer first
    QTest::addColumn<bool>("clearOfFrames");  // each clear of the frames above its layer

    // On a 1600 x 1200 screen; the logo L1 (320 x 240) at the bottom right.
    QTest::newRow("a PiP at the background's top left") << QList<QRect>{{0, 0, 800, 600}}
                                                        << QStringList{"L1", "C4", "B5"} << true;
    QTest::newRow("two PiPs along the top") << QList<QRect>{{0, 0, 800, 700}, {800, 0, 800, 700}}
                                           << QStringList{"L1", "D3", "C4", "B5"} << true;
    // Nothing of the background shows: its caption still tells what lies under.
    QTest::newRow("a PiP over the whole screen") << QList<QRect>{{0, 0, 1600, 1200}}
                                                << QStringList{"L1", "C4", "B5"} << false;
}

void TstMemoryMiniature::everyCaptionThatFits()
{
    QFETCH(QList<QRect>, pips);
    QFETCH(QStringList, shown);
    QFETCH(bool, clearOfFrames);
    Mirror m;
    m.set(Var::OUTIL_H, 0, 0, 1600);
    m.set(Var::OUTIL_V, 0, 0, 1200);
    m.set(Var::PE_WAS_SETTED, 4, 0, 1);
    m.layer(4, 2, 5, QRect(0, 0, 1600, 1200));
    for (int i = 0; i < pips.size(); ++i)
        m.layer(4, 3 + i, 4 - i, pips[i]);
    m.set(Var::PSTATUS_WIDTH, 1, 0, 320);
    m.set(Var::PSTATUS_HEIGHT, 1, 0, 240);
    m.layer(4, 6, 1, QRect(1280, 960, 1, 1));

    const Composition c = Compose(m.read(), 4, QSize(160, 120));
    QFont font;
    font.setPixelSize(8);
    const std::vector<Caption> captions = PlaceCaptions(c, font);
    QStringList texts;
    for (const Caption &caption : captions)
        texts << caption.text;
    QCOMPARE(texts, shown);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const Caption &caption = captions[i];
        const auto own = std::find_if(c.layers.begin(), c.layers.end(), [&](const Layer &l) { return l.layer == caption.layer; });
        QVERIFY2(own->frame.contains(caption.box), qPrintable(caption.text));
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY2(!captions[j].box.intersects(caption.box), qPrintable(captions[j].text + QLatin1Char(' ') + caption.text));
        if (clearOfFrames)
            for (auto above = own + 1; above != c.layers.end(); ++above)
                QVERIFY2(!above->frame.intersects(caption.box), qPrintable(caption.text + QStringLiteral(" under ") + above->source));
    }
}

void TstMemoryMiniature::describes_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << 3 << "Preset memory 1: empty";
    QTest::newRow("three layers, lowest first") << 4 << "Preset memory 2: 3 layers (B1, C5, L1)";
    QTest::newRow("held, without a source") << 5 << "Preset memory 3: no source in any layer";
}

void TstMemoryMiniature::describes()
{
    QFETCH(int, slot);
    QFETCH(QString, text);
    Mirror m = fixture(QSize(1600, 1200));
    m.set(Var::PE_WAS_SETTED, 5, 0, 1);
    QCOMPARE(Describe(Compose(m.read(), slot, QSize(60, 45)), slot - 2), text);
}

QTEST_MAIN(TstMemoryMiniature)
#include "tst_memoryminiature.moc"
