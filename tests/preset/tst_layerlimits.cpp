/*
 * Checks a layer's position, size and zoom limits, its aspect-ratio locks and its size templates
 * against tables of worked numbers. A Mirror is filled from element strings, and its reader feeds
 * Input::fromMirror; that input, or one filled by hand, then goes to the limit or template
 * calculation. Results are turned into text, so that one comparison covers many fields and a
 * failure shows them together. Positions are stored with an offset: 32768 is the left or top edge
 * of the screen, and smaller values lie outside it.
 */
#include "LayerLimits.h"

#include "ComDriverTypesIndexed.h"

#include <QMap>
#include <QSize>
#include <QtTest>

#include <algorithm>
#include <tuple>

using Pair = LayerLimits::LockPair;

namespace {

// A mirror holding only the elements a case sets, 0 elsewhere like a fresh store. It
// remembers every read of an element the variable does not have.
class Mirror
{
public:
    // Elements are set in list order, so a test can append its own settings to a list of defaults
    // and override them, as templates does with the screen size.
    explicit Mirror(const QStringList &elements)
    {
        for (const QString &element : elements)
            set(element);
    }

    // "NAME[i][j]=value"; a later setting of the same element wins.
    void set(const QString &element)
    {
        const QStringList parts = element.split(QLatin1Char('='));
        int var = -1;
        TVarArrayGetIndex indexes;
        // A failed check returns from set only: the bad element is reported and not stored, and
        // the calling test carries on.
        QVERIFY2(parts.size() == 2 && ParseElementName(parts[0], var, indexes), qPrintable(element));
        // Pads the indexes with zeros to the fixed two of the key, so OSCREEN_UTIL_H is stored
        // under (0, 0) and OUTIL_H[1] under (1, 0). Readers must pass 0 for an index the variable
        // does not have.
        while (indexes.size() < 2)
            indexes.append(0);
        fValues.insert({var, indexes[0], indexes[1]}, quint16(parts[1].toUInt()));
    }

    // The returned function holds a pointer to this Mirror, so the Mirror must outlive it. A bad
    // read is noted and still answered, because QVERIFY cannot return from a function that yields
    // a value; the test has to look at badReads afterwards.
    MirrorRead reader()
    {
        return [this](int var, int i, int j) -> quint16 {
            const TVarDescriptor &d = OrviaDictionary[var];
            const auto lengths = TVariable::ParseDimensions(d.VarArrayMinMaxIndex, d.VarNmbrArrayIndex);
            const int idx[2] = {i, j};
            for (int dim = 0; dim < 2; ++dim) {
                const bool used = dim < d.VarNmbrArrayIndex;
                // An index the variable has must lie from 0 to its length less one; one it lacks
                // must be 0. For OUTIL_H, (1, 0) is accepted while (1, 3) is noted.
                if ((used && (idx[dim] < 0 || idx[dim] >= lengths[dim])) || (!used && idx[dim] != 0))
                    badReads << QStringLiteral("%1(%2,%3)").arg(QLatin1String(d.Name)).arg(i).arg(j);
            }
            return fValues.value({var, i, j});
        };
    }

    // Compared with an empty list at the end of screens and layerSizes. Without that check, a read
    // outside the array would pass unseen as a plain 0.
    QStringList badReads;

private:
    // The key is the variable, then its two indexes.
    QMap<std::tuple<int, int, int>, quint16> fValues;
};

QString text(QSize s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// Each arg call fills the lowest marker still open, so the calls must keep the order of %1 to %12.
// The limits column is written in this exact format.
QString describe(const LayerLimits &l)
{
    return QStringLiteral("pos %1..%2 x %3..%4 size %5..%6 x %7..%8 zoom %9 x %10 at %11 x %12")
        .arg(l.FPE_POS_HMin).arg(l.FPE_POS_HMax).arg(l.FPE_POS_VMin).arg(l.FPE_POS_VMax)
        .arg(l.FPE_SIZE_HMin).arg(l.FPE_SIZE_HMax).arg(l.FPE_SIZE_VMin).arg(l.FPE_SIZE_VMax)
        .arg(l.FPE_Crop_StepSizeH).arg(l.FPE_Crop_StepSizeV).arg(l.FPE_Crop_StepPosH).arg(l.FPE_Crop_StepPosV);
}

// An empty range means that the edit keeps the range it already has, which is expected when the
// screen has no size.
QString describe(const std::optional<LayerLimits::EditRange> &r)
{
    return r ? QStringLiteral("%1..%2").arg(r->AffichageMin).arg(r->AffichageMax) : QStringLiteral("keep");
}

// Keeps the order of the writes, so the comparisons also fix which message goes out first.
QStringList messages(const QList<LayerLimits::Write> &writes)
{
    QStringList out;
    for (const auto &w : writes)
        out << QString::fromLatin1(w.message());
    return out;
}

// Values no computation produces, so a kept value is told from a recomputed one.
LayerLimits previousLayer()
{
    // Only the position minimums and the zoom steps are filled in, as these are what some rows
    // expect to find unchanged. The maximums are expected to follow the screen in every row.
    LayerLimits l;
    l.FPE_POS_HMin = 30000;
    l.FPE_POS_VMin = 31000;
    l.FPE_Crop_StepSizeH = 7;
    l.FPE_Crop_StepSizeV = 8;
    l.FPE_Crop_StepPosH = 70;
    l.FPE_Crop_StepPosV = 80;
    return l;
}

// The layer size stays at its default here, so this serves tests that depend on the screen's
// bounds only. For 1600x1200 the position maximums are 32768 + 1600 = 34368 and 32768 + 1200 =
// 33968.
LayerLimits limitsOn(QSize screen)
{
    LayerLimits::Input in;
    in.layer = 3;
    in.screenH = screen.width();
    in.screenV = screen.height();
    return LayerLimits::RefreshLayerPosSizeMinMax(in, LayerLimits{});
}

} // namespace

// Qt Test runs a slot once for each row of its _data partner. Mirrors, locks and limits are
// created inside the tests, so no row depends on an earlier one.
class TstLayerLimits : public QObject
{
    Q_OBJECT
private slots:
    void screens_data();
    void screens();
    void layerSizes_data();
    void layerSizes();
    void limits_data();
    void limits();
    void largeChange_data();
    void largeChange();
    void canvasPosition_data();
    void canvasPosition();
    void lockPress_data();
    void lockPress();
    void lockUpWhenVBecomesZero();
    void lockedChange_data();
    void lockedChange();
    void templates_data();
    void templates();
};

void TstLayerLimits::screens_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("limitsScreen");
    QTest::addColumn<QString>("templateScreen");
    // Limits and templates can use different screens. In modes 0 and 2 the limits follow the
    // chosen output and the templates the OSCREEN_UTIL size; in mode 1 both follow the output, and
    // in mode 3 both follow OSCREEN_UTIL.
    QTest::newRow("mixer, output 1") << 0 << 0 << "1600x1200" << "3840x1080";
    QTest::newRow("mixer, output 2") << 0 << 1 << "1280x720" << "3840x1080";
    QTest::newRow("matrix") << 1 << 1 << "1280x720" << "1280x720";
    QTest::newRow("matrix, narrow video output") << 1 << 2 << "720x1280" << "720x1280";
    QTest::newRow("tessaview") << 2 << 0 << "1600x1200" << "3840x1080";
    QTest::newRow("embedded soft-edge") << 3 << 1 << "3840x1080" << "3840x1080";
}

void TstLayerLimits::screens()
{
    QFETCH(int, mode);
    QFETCH(int, output);
    QFETCH(QString, limitsScreen);
    QFETCH(QString, templateScreen);
    // All four screens differ in size, so a value taken from the wrong output or the wrong
    // variable cannot match by chance.
    Mirror mirror({"OUTIL_H[0]=1600", "OUTIL_V[0]=1200", "OUTIL_H[1]=1280", "OUTIL_V[1]=720",
                   "OUTIL_H[2]=720", "OUTIL_V[2]=1280", "OSCREEN_UTIL_H=3840", "OSCREEN_UTIL_V=1080",
                   QStringLiteral("SWITCHER_MODE=%1").arg(mode)});
    const auto in = LayerLimits::Input::fromMirror(mirror.reader(), 1, 3, output);
    QCOMPARE(text({in.screenH, in.screenV}), limitsScreen);
    QCOMPARE(text({in.templateScreenH, in.templateScreenV}), templateScreen);
    QCOMPARE(mirror.badReads, QStringList());
}

void TstLayerLimits::layerSizes_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<QString>("expected"); // w x h, then the layer's own size, place and zoom

    // Pictures 2 and 10 are there to be read by mistake.
    const QStringList pictures{"PSTATUS_WIDTH[1]=400", "PSTATUS_HEIGHT[1]=300",
                               "PSTATUS_WIDTH[2]=640", "PSTATUS_HEIGHT[2]=480",
                               "PSTATUS_WIDTH[8]=128", "PSTATUS_HEIGHT[8]=64",
                               "PSTATUS_WIDTH[10]=1024", "PSTATUS_HEIGHT[10]=768",
                               "PSTATUS_WIDTH[16]=1600", "PSTATUS_HEIGHT[16]=1200"};
    // Builds the layer's own values in slot 1, plus a different width and input number in slot 0
    // that would show if the wrong slot were read. Each row expects these own values back, even
    // where the leading w x h comes from a picture.
    const auto own = [](int layer) {
        return QStringList{QStringLiteral("PE_SIZE_H[1][%1]=800").arg(layer), QStringLiteral("PE_SIZE_V[1][%1]=600").arg(layer),
                           QStringLiteral("PE_POS_H[1][%1]=33168").arg(layer), QStringLiteral("PE_POS_V[1][%1]=33068").arg(layer),
                           QStringLiteral("PE_CROP_WIN_SIZE_H[1][%1]=29490").arg(layer),
                           QStringLiteral("PE_CROP_WIN_SIZE_V[1][%1]=14745").arg(layer),
                           // the same layer of the other slot
                           QStringLiteral("PE_SIZE_H[0][%1]=111").arg(layer), QStringLiteral("PE_INPUTNUM[0][%1]=2").arg(layer)};
    };
    const QString ownText = QStringLiteral(" own 800x600 at 33168,33068 zoom 29490x14745");

    QTest::newRow("pip 1 takes its own size") << 3 << own(3) << "800x600" + ownText;
    QTest::newRow("background live takes its own size") << 2 << own(2) << "800x600" + ownText;
    // A logo layer uses its input number directly as the picture number: 1 reads picture 1, and 8
    // on layer 7 reads picture 8.
    QTest::newRow("logo 1 showing logo 1 takes picture 1")
        << 6 << own(6) + pictures + QStringList{"PE_INPUTNUM[1][6]=1"} << "400x300" + ownText;
    QTest::newRow("logo 2 showing logo 8 takes picture 8")
        << 7 << own(7) + pictures + QStringList{"PE_INPUTNUM[1][7]=8"} << "128x64" + ownText;
    // Frames come after the eight logos, so frame n is picture n + 8: 2 reads picture 10 and 8
    // reads picture 16. Picture 2 would give 640x480.
    QTest::newRow("background frame showing frame 2 takes picture 10")
        << 0 << own(0) + pictures + QStringList{"PE_INPUTNUM[1][0]=2"} << "1024x768" + ownText;
    QTest::newRow("second frame showing frame 8 takes picture 16")
        << 1 << own(1) + pictures + QStringList{"PE_INPUTNUM[1][1]=8"} << "1600x1200" + ownText;
    // Input number 0 must not have 8 added: picture 8 is filled in and would give 128x64 here,
    // while picture 0 is absent from the mirror and reads as 0x0.
    QTest::newRow("frame without a picture takes picture 0")
        << 0 << own(0) + pictures << "0x0" + ownText;
    QTest::newRow("frame number above 8 takes picture 0")
        << 0 << own(0) + pictures + QStringList{"PE_INPUTNUM[1][0]=9"} << "0x0" + ownText;
    QTest::newRow("audio layer has no size") << 8 << own(8) << "0x0" + ownText;
}

void TstLayerLimits::layerSizes()
{
    QFETCH(int, layer);
    QFETCH(QStringList, elements);
    QFETCH(QString, expected);
    Mirror mirror(elements);
    const auto in = LayerLimits::Input::fromMirror(mirror.reader(), 1, layer, 0);
    QCOMPARE(in.preset, 1);
    QCOMPARE(in.layer, layer);
    QCOMPARE(QStringLiteral("%1 own %2 at %3,%4 zoom %5")
                 .arg(text({in.sizeH, in.sizeV}), text({in.peSizeH, in.peSizeV}))
                 .arg(in.posH).arg(in.posV)
                 .arg(text({in.cropWinSizeH, in.cropWinSizeV})),
             expected);
    QCOMPARE(mirror.badReads, QStringList());
}

void TstLayerLimits::limits_data()
{
    QTest::addColumn<bool>("afterFirstShow");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("zoom");
    QTest::addColumn<QString>("limits");
    QTest::addColumn<QString>("positionEdits");
    QTest::addColumn<QString>("sizeEdits");

    const QSize uxga(1600, 1200);
    // The position minimum is 32768 less the layer size, so the layer can just leave the screen:
    // 32768 - 400 = 32368. The edits show the same limits less 32768. The zoom step is 65535 over
    // the size, 163.8 giving 164 and 218.5 giving 218. A zero crop window leaves the step
    // positions at the previous 70 x 80.
    QTest::newRow("logo 400x300 on 1600x1200")
        << false << 6 << uxga << QSize(400, 300) << QSize(0, 0)
        << "pos 32368..34368 x 32468..33968 size 0..1600 x 0..1200 zoom 164 x 218 at 70 x 80"
        << "-400..1600, -300..1200" << "0..1600, 0..1200";
    QTest::newRow("1600-pixel layer zoomed by 29490")
        << false << 3 << uxga << QSize(1600, 1200) << QSize(29490, 29490)
        << "pos 31168..34368 x 31568..33968 size 0..1600 x 0..1200 zoom 41 x 55 at 91 x 121"
        << "-1600..1600, -1200..1200" << "0..1600, 0..1200";
    // A size of 1 would make the zoom step 65535. The size steps are expected to fall to 1 and the
    // position steps to stop at 32767.
    QTest::newRow("1-pixel layer: steps the bars cannot take")
        << false << 4 << uxga << QSize(1, 1) << QSize(29490, 29490)
        << "pos 32767..34368 x 32767..33968 size 0..1600 x 0..1200 zoom 1 x 1 at 32767 x 32767"
        << "-1..1600, -1..1200" << "0..1600, 0..1200";
    // 65535 / 510 is 128.5 and 65535 / 514 is 127.5. Halves go to the even neighbour, so both give
    // 128; rounding halves up would give 129 for the first.
    QTest::newRow("zoom steps of 128.5 and 127.5 both give 128")
        << false << 5 << uxga << QSize(510, 514) << QSize(0, 0)
        << "pos 32258..34368 x 32254..33968 size 0..1600 x 0..1200 zoom 128 x 128 at 70 x 80"
        << "-510..1600, -514..1200" << "0..1600, 0..1200";
    QTest::newRow("background live is bounded like a pip")
        << false << 2 << uxga << QSize(800, 600) << QSize(0, 0)
        << "pos 31968..34368 x 32168..33968 size 0..1600 x 0..1200 zoom 82 x 109 at 70 x 80"
        << "-800..1600, -600..1200" << "0..1600, 0..1200";
    // The minimums 30000 and 31000 come from the previous layer, while the maximums are computed
    // anew. The edits follow the kept values: 30000 - 32768 = -2768.
    QTest::newRow("audio layer keeps minimums and steps")
        << false << 8 << uxga << QSize(800, 600) << QSize(29490, 29490)
        << "pos 30000..34368 x 31000..33968 size 0..1600 x 0..1200 zoom 7 x 8 at 70 x 80"
        << "-2768..1600, -1768..1200" << "0..1600, 0..1200";
    // A zero size cannot be divided by, so the steps keep their previous 7 x 8. The minimums are
    // still computed and come to 32768.
    QTest::newRow("zero layer size keeps the zoom steps")
        << false << 6 << uxga << QSize(0, 0) << QSize(29490, 29490)
        << "pos 32768..34368 x 32768..33968 size 0..1600 x 0..1200 zoom 7 x 8 at 70 x 80"
        << "0..1600, 0..1200" << "0..1600, 0..1200";
    QTest::newRow("zero screen: edits keep their range")
        << false << 3 << QSize(0, 0) << QSize(800, 600) << QSize(0, 0)
        << "pos 31968..32768 x 32168..32768 size 0..0 x 0..0 zoom 82 x 109 at 70 x 80"
        << "keep, keep" << "keep, keep";
    QTest::newRow("wide soft-edge screen")
        << false << 3 << QSize(3840, 1080) << QSize(1920, 1080) << QSize(0, 0)
        << "pos 30848..36608 x 31688..33848 size 0..3840 x 0..1080 zoom 34 x 61 at 70 x 80"
        << "-1920..3840, -1080..1080" << "0..3840, 0..1080";
    // The bar limits run past 16 bits, from 32768 - 40000 = -7232 to 72768. The position edit
    // would need -40000..40000 and is cut to -32768..32767; the size edit still shows 40000.
    QTest::newRow("screen wider than an edit reaches")
        << false << 3 << QSize(40000, 1080) << QSize(40000, 1080) << QSize(0, 0)
        << "pos -7232..72768 x 31688..33848 size 0..40000 x 0..1080 zoom 2 x 61 at 70 x 80"
        << "-32768..32767, -1080..1080" << "0..40000, 0..1080";
    QTest::newRow("narrow portrait screen")
        << false << 3 << QSize(1080, 1920) << QSize(540, 960) << QSize(0, 0)
        << "pos 32228..33848 x 31808..34688 size 0..1080 x 0..1920 zoom 121 x 68 at 70 x 80"
        << "-540..1080, -960..1920" << "0..1080, 0..1920";
    // Here the kept values come from a default LayerLimits instead of previousLayer, so the
    // minimums are 0 and the edits start at 0 - 32768 = -32768.
    QTest::newRow("audio layer right after the first show")
        << true << 9 << uxga << QSize(0, 0) << QSize(0, 0)
        << "pos 0..34368 x 0..33968 size 0..1600 x 0..1200 zoom 1 x 1 at 0 x 0"
        << "-32768..1600, -32768..1200" << "0..1600, 0..1200";
}

void TstLayerLimits::limits()
{
    QFETCH(bool, afterFirstShow);
    QFETCH(int, layer);
    QFETCH(QSize, screen);
    QFETCH(QSize, size);
    QFETCH(QSize, zoom);
    QFETCH(QString, limits);
    QFETCH(QString, positionEdits);
    QFETCH(QString, sizeEdits);

    LayerLimits::Input in;
    in.layer = layer;
    in.screenH = screen.width();
    in.screenV = screen.height();
    in.sizeH = size.width();
    in.sizeV = size.height();
    in.cropWinSizeH = zoom.width();
    in.cropWinSizeV = zoom.height();
    const LayerLimits l = LayerLimits::RefreshLayerPosSizeMinMax(in, afterFirstShow ? LayerLimits{} : previousLayer());
    QCOMPARE(describe(l), limits);

    const auto posH = l.positionEditRange(Qt::Horizontal), posV = l.positionEditRange(Qt::Vertical);
    QCOMPARE(describe(posH) + ", " + describe(posV), positionEdits);
    for (const auto &r : {posH, posV}) {
        // The position edit holds pixels itself.
        if (r) {
            QCOMPARE(r->Min, r->AffichageMin);
            QCOMPARE(r->Max, r->AffichageMax);
        }
    }
    const auto sizeH = l.sizeEditRange(Qt::Horizontal), sizeV = l.sizeEditRange(Qt::Vertical);
    QCOMPARE(describe(sizeH) + ", " + describe(sizeV), sizeEdits);
    // The end of the range is 32767 however wide the screen is; only the displayed maximum, such
    // as 1600, follows it.
    for (const auto &r : {sizeH, sizeV}) {
        // The size edit holds a share of the screen.
        if (r) {
            QCOMPARE(r->Min, 0);
            QCOMPARE(r->Max, 32767);
        }
    }
}

void TstLayerLimits::largeChange_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("step");
    // The step is a tenth of the bar's length, (34368 - 32368) / 10 = 200. Halves go to the even
    // neighbour, and the result is at least 1, so empty and very short bars can still be moved.
    QTest::newRow("position bar of a 400-pixel logo") << 32368 << 34368 << 200;
    QTest::newRow("empty bar") << 5 << 5 << 1;
    QTest::newRow("short bar") << 0 << 4 << 1;
    QTest::newRow("2.5 gives 2") << 0 << 25 << 2;
    QTest::newRow("3.5 gives 4") << 0 << 35 << 4;
}

void TstLayerLimits::largeChange()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, step);
    QCOMPARE(LayerLimits::LargeChange(min, max), step);
}

void TstLayerLimits::canvasPosition_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("var");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("kept");
    // Variables are cast to int because Qt Test checks the type of each value against its column.
    // Only the upper end is limited: 100 is kept although it lies far left of the screen, while
    // 40000 is brought back to 34368.
    QTest::newRow("inside") << QSize(1600, 1200) << int(Var::PE_POS_H) << 33000 << 33000;
    QTest::newRow("left of the screen") << QSize(1600, 1200) << int(Var::PE_POS_H) << 100 << 100;
    QTest::newRow("past the right edge") << QSize(1600, 1200) << int(Var::PE_POS_H) << 40000 << 34368;
    QTest::newRow("past the bottom edge") << QSize(1600, 1200) << int(Var::PE_POS_V) << 40000 << 33968;
    // The screen would allow 32768 + 40000 = 72768, which does not fit the device's 16 bits, so
    // the limit is 65535.
    QTest::newRow("screen wider than an edit reaches") << QSize(40000, 1200) << int(Var::PE_POS_H) << 70000 << 65535;
    QTest::newRow("zero screen") << QSize(0, 0) << int(Var::PE_POS_V) << 33000 << 32768;
}

void TstLayerLimits::canvasPosition()
{
    QFETCH(QSize, screen);
    QFETCH(int, var);
    QFETCH(int, value);
    QFETCH(int, kept);
    QCOMPARE(limitsOn(screen).limitCanvasPosition(var, value), kept);
}

void TstLayerLimits::lockPress_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("ratio"); // 0: the button goes back up
    QTest::addColumn<QStringList>("heightTo500");
    // The ratio is 100 times width over height, rounded with halves to even: 800 / 600 gives 133.
    // A height of 500 then asks for a width of 500 * 133 / 100 = 665. A ratio of 0 means no lock,
    // so the height goes out alone.
    QTest::newRow("4:3") << 800 << 600 << 133 << QStringList{"1,3,500pS", "1,3,665pW"};
    QTest::newRow("16:9") << 1920 << 1080 << 178 << QStringList{"1,3,500pS", "1,3,890pW"};
    QTest::newRow("height 0") << 800 << 0 << 0 << QStringList{"1,3,500pS"};
    QTest::newRow("width 0: R = 0 never locks") << 0 << 600 << 0 << QStringList{"1,3,500pS"};
    QTest::newRow("R = 0.5 gives 0 and never locks") << 1 << 200 << 0 << QStringList{"1,3,500pS"};
    QTest::newRow("R = 1.5 gives 2") << 3 << 200 << 2 << QStringList{"1,3,500pS", "1,3,10pW"};
    // At this ratio even a height of 1 would need a width of 65535. The 1600-pixel screen allows
    // only 0.02 of height, which rounds to 0, and the width follows.
    QTest::newRow("largest ratio holds the height at 0") << 65535 << 1 << 6553500 << QStringList{"1,3,0pS", "1,3,0pW"};
}

void TstLayerLimits::lockPress()
{
    QFETCH(int, h);
    QFETCH(int, v);
    QFETCH(int, ratio);
    QFETCH(QStringList, heightTo500);
    AspectLocks locks;
    // press returns whether the button stays down, and must agree with isDown and with a ratio
    // other than 0.
    QCOMPARE(locks.press(Pair::Size, 3, quint16(h), quint16(v)), ratio != 0);
    QCOMPARE(locks.isDown(Pair::Size, 3), ratio != 0);
    QCOMPARE(locks.ratio(Pair::Size, 3), ratio);
    // Each layer and pair has a button of its own.
    QCOMPARE(locks.ratio(Pair::Size, 4), 0);
    QCOMPARE(locks.ratio(Pair::Zoom, 3), 0);

    // Feeds the ratio just stored into a real change, so the lock and the limits are checked
    // together. The arguments of writes, slot 1 and layer 3, become the start of each message.
    const auto change = limitsOn({1600, 1200}).ApplyAspectLock(Var::PE_SIZE_V, 500, locks.ratio(Pair::Size, 3));
    QCOMPARE(messages(change.writes(1, 3)), heightTo500);
}

void TstLayerLimits::lockUpWhenVBecomesZero()
{
    AspectLocks locks;
    QVERIFY(locks.press(Pair::Zoom, 6, 29490, 14745));
    QCOMPARE(locks.ratio(Pair::Zoom, 6), 200);
    // A later press on a zero height must not leave the old ratio engaged.
    QVERIFY(!locks.press(Pair::Zoom, 6, 29490, 0));
    QCOMPARE(locks.ratio(Pair::Zoom, 6), 0);
    // Locks again at 100, so that release is tried on a button that is really down.
    QVERIFY(locks.press(Pair::Zoom, 6, 100, 100));
    locks.release(Pair::Zoom, 6);
    QCOMPARE(locks.ratio(Pair::Zoom, 6), 0);
}

void TstLayerLimits::lockedChange_data()
{
    QTest::addColumn<int>("var");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QStringList>("sent");

    // The width 1600 asks for a height of 1600 * 100 / 133 = 1203, above the screen's 1200. The
    // height is held there and the width goes back to 1200 * 1.33 = 1596. The variable that was
    // changed is sent first, its partner second.
    QTest::newRow("R 133: width 1600 held to 1596 by the height")
        << int(Var::PE_SIZE_H) << qint64(1600) << 133 << QStringList{"1,3,1596pW", "1,3,1200pS"};
    QTest::newRow("R 133: width 800") << int(Var::PE_SIZE_H) << qint64(800) << 133 << QStringList{"1,3,800pW", "1,3,602pS"};
    QTest::newRow("R 133: height 1200") << int(Var::PE_SIZE_V) << qint64(1200) << 133 << QStringList{"1,3,1200pS", "1,3,1596pW"};
    // The height 1200 would need a width of 2136. Held to 1600, it allows a height of 1600 / 1.78
    // = 898.9, sent as 899.
    QTest::newRow("R 178: height 1200 held by the width")
        << int(Var::PE_SIZE_V) << qint64(1200) << 178 << QStringList{"1,3,899pS", "1,3,1600pW"};
    QTest::newRow("R 133: negative width lifted to 0")
        << int(Var::PE_SIZE_H) << qint64(-50) << 133 << QStringList{"1,3,0pW", "1,3,0pS"};
    // Without a ratio the screen does not limit the value: 1700 goes out unchanged. Only a value
    // that does not fit 16 bits is dropped, as in the next row.
    QTest::newRow("lock off: width alone, past the screen")
        << int(Var::PE_SIZE_H) << qint64(1700) << 0 << QStringList{"1,3,1700pW"};
    QTest::newRow("lock off: beyond the device range, nothing")
        << int(Var::PE_SIZE_H) << qint64(70000) << 0 << QStringList{};
    // Half of 58981 is 29490.5, rounded to the even 29490. The partner is then computed from that
    // rounded value, giving 58980, so the two sent values keep the ratio exactly.
    QTest::newRow("zoom held at the zoom's end, 29490.5 to 29490")
        << int(Var::PE_CROP_WIN_SIZE_H) << qint64(58981) << 50 << QStringList{"1,3,29490CW", "1,3,58980CS"};
    QTest::newRow("zoom height held by the width's end")
        << int(Var::PE_CROP_WIN_SIZE_V) << qint64(40000) << 200 << QStringList{"1,3,29490CS", "1,3,58980CW"};
    // The height would be 254 and stops at 127, but the width is not pulled back to match. Borders
    // therefore lose the ratio at their end, unlike sizes and zooms.
    QTest::newRow("border width not held, height stops at 127")
        << int(Var::PE_BORDER_SIZE_H) << qint64(127) << 50 << QStringList{"1,3,127bH", "1,3,127bV"};
    QTest::newRow("border height 100 at R 200") << int(Var::PE_BORDER_SIZE_V) << qint64(100) << 200
                                                << QStringList{"1,3,100bV", "1,3,127bH"};
    QTest::newRow("border width beyond the device range: only the height")
        << int(Var::PE_BORDER_SIZE_H) << qint64(70000) << 100 << QStringList{"1,3,127bV"};
}

void TstLayerLimits::lockedChange()
{
    QFETCH(int, var);
    QFETCH(qint64, value);
    QFETCH(int, ratio);
    QFETCH(QStringList, sent);
    const auto change = limitsOn({1600, 1200}).ApplyAspectLock(var, value, ratio);
    QCOMPARE(messages(change.writes(1, 3)), sent);
}

void TstLayerLimits::templates_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<QStringList>("sent");

    // Centred on the 1600x1200 default screen: (1600 - 800) / 2 = 400 and (1200 - 600) / 2 = 300,
    // each added to 32768.
    const QStringList centred800{"PE_SIZE_H[1][3]=800", "PE_SIZE_V[1][3]=600", "PE_POS_H[1][3]=33168", "PE_POS_V[1][3]=33068"};
    // Changes only OSCREEN_UTIL and leaves output 0 at 1600x1200, so these rows would fail if the
    // templates took their screen from the output in mode 0.
    const auto fullScreen = [](int w, int h) {
        return QStringList{QStringLiteral("OSCREEN_UTIL_H=%1").arg(w), QStringLiteral("OSCREEN_UTIL_V=%1").arg(h),
                           QStringLiteral("PE_SIZE_H[1][3]=%1").arg(w), QStringLiteral("PE_SIZE_V[1][3]=%1").arg(h),
                           "PE_POS_H[1][3]=32768", "PE_POS_V[1][3]=32768"};
    };

    // A full-screen layer must start at exactly 32768 on both axes. The cut seen in the 3/4 row
    // would leave it one pixel off, at 33168 - 399 = 32769.
    QTest::newRow("Full Screen") << "Full Screen" << centred800
                                 << QStringList{"1,3,32768pH", "1,3,32768pV", "1,3,1600pW", "1,3,1200pS"};
    QTest::newRow("1/2 of a centred 800x600") << "1/2 Full Screen" << centred800
                                              << QStringList{"1,3,33168pH", "1,3,33068pV", "1,3,800pW", "1,3,600pS"};
    // The centre is kept by moving half the change in size: (800 - 1200) / 2 = -200. With 0.5
    // added for rounding this is -199.5, which cut toward zero gives -199, hence 33168 - 199 =
    // 32969.
    QTest::newRow("3/4: -199.5 cut toward zero") << "3/4 Full Screen" << centred800
                                                 << QStringList{"1,3,32969pH", "1,3,32919pV", "1,3,1200pW", "1,3,900pS"};
    QTest::newRow("2/3") << "2/3 Full Screen" << centred800
                         << QStringList{"1,3,33035pH", "1,3,32969pV", "1,3,1067pW", "1,3,800pS"};
    QTest::newRow("1/3 of a wide screen") << "1/3 Full Screen" << fullScreen(1920, 1080)
                                          << QStringList{"1,3,33408pH", "1,3,33128pV", "1,3,640pW", "1,3,360pS"};
    QTest::newRow("1/4 of 1366: 341.5 cut up") << "1/4 Full Screen" << fullScreen(1366, 768)
                                               << QStringList{"1,3,33280pH", "1,3,33056pV", "1,3,342pW", "1,3,192pS"};
    QTest::newRow("1/2 of a narrow screen") << "1/2 Full Screen" << fullScreen(1080, 1920)
                                            << QStringList{"1,3,33038pH", "1,3,33248pV", "1,3,540pW", "1,3,960pS"};
    // The layer grows from 0 to 800, which would move it to -400; the position stops at 0 while
    // the new size is sent in full.
    QTest::newRow("far left and top stay at 0")
        << "1/2 Full Screen" << QStringList{"PE_POS_H[1][3]=0", "PE_POS_V[1][3]=0"}
        << QStringList{"1,3,0pH", "1,3,0pV", "1,3,800pW", "1,3,600pS"};
    // The new position would be 65535 + (1600 - 400) / 2 = 66135. It is left out instead of being
    // limited, and the sizes are still sent.
    QTest::newRow("positions past 65535 are not sent")
        << "1/4 Full Screen"
        << QStringList{"PE_SIZE_H[1][3]=1600", "PE_SIZE_V[1][3]=1200", "PE_POS_H[1][3]=65535", "PE_POS_V[1][3]=65535"}
        << QStringList{"1,3,400pW", "1,3,300pS"};
    // The appended zeros override the default screen. The layer shrinks to nothing around its
    // centre: 33168 + 400 = 33568 and 33068 + 300 = 33368.
    QTest::newRow("zero screen") << "1/2 Full Screen" << centred800 + QStringList{"OSCREEN_UTIL_H=0", "OSCREEN_UTIL_V=0"}
                                 << QStringList{"1,3,33568pH", "1,3,33368pV", "1,3,0pW", "1,3,0pS"};
}

void TstLayerLimits::templates()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, elements);
    QFETCH(QStringList, sent);

    const auto &templates = LayerLimits::SizeTemplates;
    const auto found = std::find_if(templates.begin(), templates.end(),
                                    [&](const auto &t) { return caption == QLatin1String(t.caption); });
    // Stops the row before found is dereferenced if no template has this caption. Captions must
    // match the table exactly.
    QVERIFY2(found != templates.end(), qPrintable(caption));

    // The device reports the soft-edge screen equal to the output outside the matrix mode.
    Mirror mirror(QStringList{"SWITCHER_MODE=0", "OUTIL_H[0]=1600", "OUTIL_V[0]=1200",
                              "OSCREEN_UTIL_H=1600", "OSCREEN_UTIL_V=1200"} + elements);
    const auto in = LayerLimits::Input::fromMirror(mirror.reader(), 1, 3, 0);
    QCOMPARE(messages(LayerLimits::ResizePipCentered(found->factor, in)), sent);
}

QTEST_GUILESS_MAIN(TstLayerLimits)
#include "tst_layerlimits.moc"
