// The preview's source row on a device that answers late, clicked with the mouse faster
// than the device answers: after every click and after every report of the layer's source,
// the one button down is the source the device last reported, never the one clicked.

#include "Form_Main.h"
#include "Form_Preset.h"
#include "common/FastConsole.h"
#include "common/ServedDevice.h"

#include <QAbstractButton>
#include <QtTest>

#include <optional>

namespace {

constexpr int Layer = 3; // PiP1
const TVarArrayGetIndex Element{1, Layer};

// The buttons of the row that are down, Black as 0.
QList<int> down(TForm_Preset &preview)
{
    QList<int> tags;
    for (int tag = 0; tag <= 14; ++tag)
        if (preview.sourceButton(tag)->isChecked())
            tags << tag;
    return tags;
}

QString text(const QList<int> &tags)
{
    QStringList out;
    for (int tag : tags)
        out << QString::number(tag);
    return out.isEmpty() ? QStringLiteral("none") : out.join(QLatin1Char(','));
}

// Told of the layer's source reports; the row is looked at once the batch of received
// lines they came in is over, when the window has shown what they left (after the window,
// which heard of the batch's end first).
struct RowAfterReports : ElementListener
{
    TForm_Preset *preview = nullptr;
    QStringList wrong;
    int reports = 0;
    std::optional<int> last;
    void elementReported(int, const TVarArrayGetIndex &, quint16 value) override
    {
        ++reports;
        last = value;
    }
    void batchEnded()
    {
        if (!last)
            return;
        const QList<int> shown = down(*preview);
        if (shown != QList<int>{*last})
            wrong << QStringLiteral("report %1 of input %2: down %3")
                         .arg(reports)
                         .arg(*last)
                         .arg(text(shown));
        last.reset();
    }
    void variableRefreshed(int) override {}
};

} // namespace

class TstPresetSourceEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void rowShowsTheReportedSource_data();
    void rowShowsTheReportedSource();
};

void TstPresetSourceEndToEnd::rowShowsTheReportedSource_data()
{
    QTest::addColumn<int>("delayMs");
    // Bursts of clicks, each burst quicker than one answer; the next burst once the device
    // has answered the last.
    QTest::addColumn<QList<QList<int>>>("bursts");
    QTest::newRow("300 ms late, three at a time") << 300 << QList<QList<int>>{{1, 2, 4}, {5, 1, 2}, {4, 5, 1}};
    QTest::newRow("300 ms late, the reported source clicked again in between")
        << 300 << QList<QList<int>>{{2, 4}, {4}, {1, 4, 1}};
    QTest::newRow("1 s late, to Black and back") << 1000 << QList<QList<int>>{{2, 0, 5}, {0}, {1, 2}};
}

void TstPresetSourceEndToEnd::rowShowsTheReportedSource()
{
    QFETCH(int, delayMs);
    QFETCH(QList<QList<int>>, bursts);
    SimServerOptions options = ServedDevice::portZero();
    options.delayMs = delayMs;
    ServedDevice sim;
    QVERIFY(sim.start(options));
    FastConsole c;
    QVERIFY(c.startLoaded(sim.port(), 60000));
    c.w.ClosePage();
    TForm_Preset &preview = *c.w.Form_Preset_Next();
    QTest::mouseClick(preview.layerButton(Layer), Qt::LeftButton);
    TComDriverOrvia &driver = c.w.Driver();
    QTRY_COMPARE(preview.DIM_LAYER(), Layer);

    RowAfterReports watch;
    watch.preview = &preview;
    QObject owner;
    c.w.Session().listen(Var::PE_INPUTNUM, Element, &owner, &watch);
    QObject::connect(&driver, &TClassComDriverIndexed::receiveBatchEnded, &owner, [&watch] { watch.batchEnded(); });
    QStringList wrong;
    int clicks = 0;
    for (const QList<int> &burst : bursts) {
        for (int tag : burst) {
            QAbstractButton *b = preview.sourceButton(tag);
            QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(QStringLiteral("input %1").arg(tag)));
            const int reported = driver.GetVarDim2(1, Layer, Var::PE_INPUTNUM);
            QTest::mouseClick(b, Qt::LeftButton);
            ++clicks;
            const QList<int> shown = down(preview);
            if (shown != QList<int>{reported})
                wrong << QStringLiteral("click on %1 with %2 reported: down %3")
                             .arg(tag)
                             .arg(reported)
                             .arg(text(shown));
        }
        // The link's supervision asks for the model behind the sets, so their answers come
        // while the model is being asked for, as they do on a slow device once a second.
        for (int k = 0; k < 3 && driver.IsConnectionAcknowledged(); ++k)
            c.tick();
        QVERIFY(!driver.IsConnectionAcknowledged());
        // The device answers each set once, in order.
        QVERIFY(FastConsole::waitFor([&] { return watch.reports >= clicks; }, 10000));
        QCOMPARE(int(driver.GetVarDim2(1, Layer, Var::PE_INPUTNUM)), burst.last());
    }
    wrong += watch.wrong;
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    QCOMPARE(down(preview), QList<int>{bursts.last().last()});
}

QTEST_MAIN(TstPresetSourceEndToEnd)
#include "tst_presetsource_e2e.moc"
