#include "EchoPacer.h"

#include <QTest>

namespace {

enum RuleName { Slider, Canvas, Newest, Record };
constexpr EchoPacer::Key A = 1;
constexpr EchoPacer::Key B = 2;

PacingRule ruleOf(RuleName name)
{
    switch (name) {
    case Slider: return PacingRule::slider();
    case Canvas: return PacingRule::canvas();
    case Newest: return PacingRule::newest();
    case Record: return PacingRule::record([](quint64, int r, int) { return r + 1; }, 4);
    }
    return {};
}

// A pacer whose sends are written down, with a clock moved by hand and a ticker that only
// notes whether ticks are wanted.
struct Fixture
{
    explicit Fixture(RuleName rule)
        : pacer(ruleOf(rule), [this](EchoPacer::Key key, int value) {
            sent << (key == A ? QString() : QStringLiteral("B:")) + QString::number(value);
        })
    {
        pacer.setClock([this] { return clock; });
        pacer.setTicker([this](bool needed) { ticking = needed; });
    }

    // Steps, separated by spaces, each on element A unless prefixed "B:": mV a move to V,
    // rV a report of V, e the end of a drag, tN N ms pass and a tick, x an overdue answer
    // the owner measured, c link lost.
    void run(const QString &script)
    {
        for (QString step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            EchoPacer::Key key = A;
            if (step.startsWith(QLatin1String("B:"))) {
                key = B;
                step = step.mid(2);
            }
            const int n = step.mid(1).toInt();
            switch (step[0].toLatin1()) {
            case 'm': pacer.move(key, n); break;
            case 'r': pacer.reported(key, n); break;
            case 'e': pacer.endOfDrag(key); break;
            case 't': clock += n; pacer.tick(); break;
            case 'x': pacer.expire(key); break;
            case 'c': pacer.clear(); break;
            default: QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }
    }

    qint64 clock = 1000;
    bool ticking = false;
    QStringList sent;
    EchoPacer pacer;
};

} // namespace

class TstEchoPacer : public QObject
{
    Q_OBJECT
private slots:
    void pacing_data();
    void pacing();
    void returnsWhatItSends();
    void recordEndsOnItsNewestWhenFull();
};

void TstEchoPacer::pacing_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("onItsWay"); // element A, at the end
    QTest::addColumn<bool>("ticking");

    const QString drag = "m1 m2 m3 m4 m5 m6 m7 m8 m9 m10";
    // Slider: two thirds of the way to the newest position on each echo.
    QTest::newRow("slider: one move, answered") << int(Slider) << "m5 r5" << QStringList{"5"} << false << false;
    QTest::newRow("slider: a drag steps on each echo")
        << int(Slider) << drag + " r1 r8 r10" << QStringList{"1", "8", "10"} << false << false;
    QTest::newRow("slider: nothing more before the echo") << int(Slider) << drag << QStringList{"1"} << true << true;
    QTest::newRow("slider: end of drag sends the newest")
        << int(Slider) << drag + " e r1 r10" << QStringList{"1", "10"} << false << false;
    QTest::newRow("slider: end of drag, the device already there")
        << int(Slider) << "m1 m2 e r2" << QStringList{"1"} << false << false;
    QTest::newRow("slider: another element's report releases nothing")
        << int(Slider) << "m1 m2 B:r1 B:r2 r1" << QStringList{"1", "2"} << true << true;
    QTest::newRow("slider: elements pace apart")
        << int(Slider) << "m1 m2 B:m7 B:m8 B:r7 r1" << QStringList{"1", "B:7", "B:8", "2"} << true << true;
    QTest::newRow("slider: not yet overdue") << int(Slider) << "m1 m2 m3 t499" << QStringList{"1"} << true << true;
    QTest::newRow("slider: overdue sends the newest and stops waiting")
        << int(Slider) << "m1 m2 m3 t499 t1" << QStringList{"1", "3"} << false << false;
    QTest::newRow("slider: after a timeout the next move goes at once")
        << int(Slider) << "m1 m2 t500 m4" << QStringList{"1", "2", "4"} << true << true;
    QTest::newRow("slider: link lost") << int(Slider) << "m1 m2 c t1000 r1" << QStringList{"1"} << false << false;
    QTest::newRow("slider: after a link loss the next move goes at once")
        << int(Slider) << "m1 m2 c m3" << QStringList{"1", "3"} << true << true;

    // Canvas: the next value goes on the tick after the echo, half-way.
    QTest::newRow("canvas: the echo alone sends nothing")
        << int(Canvas) << "m1 m2 m3 r1" << QStringList{"1"} << false << true;
    QTest::newRow("canvas: the tick after the echo sends half-way")
        << int(Canvas) << "m1 m2 m3 m4 m5 r1 t40 r3 t40 r5 t40" << QStringList{"1", "3", "5"} << false
        << false;
    QTest::newRow("canvas: a tick before the echo sends nothing")
        << int(Canvas) << "m1 m2 t40" << QStringList{"1"} << true << true;
    QTest::newRow("canvas: overdue sends the newest and waits for it")
        << int(Canvas) << "m1 m2 t500" << QStringList{"1", "2"} << true << false;
    QTest::newRow("canvas: a lone value is not sent twice")
        << int(Canvas) << "m1 t500 t500" << QStringList{"1"} << true << false;

    // Newest: each echo sends the newest position.
    QTest::newRow("newest: a drag") << int(Newest) << drag + " r1 r10" << QStringList{"1", "10"} << false << false;
    QTest::newRow("newest: the device already there") << int(Newest) << "m1 m2 r2" << QStringList{"1"} << false
                                                       << false;

    // Record: each answer raises one entry, none twice; the record ends on the answer
    // after its last entry.
    QTest::newRow("record: every entry") << int(Record) << "m1 m2 m3 r1 r2 r3"
                                         << QStringList{"1", "2", "3"} << false << false;
    QTest::newRow("record: a lone entry goes once") << int(Record) << "m1 r1" << QStringList{"1"} << false
                                                    << false;
    QTest::newRow("record: still waiting") << int(Record) << "m1 m2 r1" << QStringList{"1", "2"} << true << true;
    QTest::newRow("record: the owner's timeout raises the newest")
        << int(Record) << "m1 m2 m3 x r3" << QStringList{"1", "3"} << false << false;
    QTest::newRow("record: link lost") << int(Record) << "m1 m2 c r1 x" << QStringList{"1"} << false << false;
}

void TstEchoPacer::pacing()
{
    QFETCH(int, rule);
    QFETCH(QString, script);
    QFETCH(QStringList, sent);
    QFETCH(bool, onItsWay);
    QFETCH(bool, ticking);
    Fixture f{RuleName(rule)};
    f.run(script);
    QCOMPARE(f.sent, sent);
    QCOMPARE(f.pacer.onItsWay(A), onItsWay);
    QCOMPARE(f.ticking, ticking);
    QCOMPARE(f.pacer.anyQueued(), ticking);
}

void TstEchoPacer::returnsWhatItSends()
{
    // An owner that raises on its own (the framing control) takes the values from the calls,
    // and finds the element on its way when it answers from inside its raise.
    EchoPacer pacer(PacingRule::record([](quint64, int r, int) { return r + 1; }, 8));
    QCOMPARE(pacer.move(A, 4), std::optional<int>(4));
    QVERIFY(pacer.onItsWay(A));
    QCOMPARE(pacer.move(A, 5), std::nullopt);
    QCOMPARE(pacer.reported(A, 4), std::optional<int>(5));
    QCOMPARE(pacer.newest(A), 5);
    QCOMPARE(pacer.reported(A, 5), std::nullopt);
    QVERIFY(!pacer.onItsWay(A));
    QCOMPARE(pacer.recordLength(A), 0);
}

void TstEchoPacer::recordEndsOnItsNewestWhenFull()
{
    Fixture f(Record); // four entries
    f.run("m1 m2 m3 m4 m5 m6");
    QCOMPARE(f.pacer.recordLength(A), 4);
    f.run("r1 r2 r3 r6");
    QCOMPARE(f.sent, (QStringList{"1", "2", "3", "6"}));
    QVERIFY(!f.pacer.onItsWay(A));
    // A long record gives its memory back when it ends; the link loss gives back all.
    f.run("m1 c");
    QCOMPARE(f.pacer.recordBytes(), std::size_t(0));
}

QTEST_GUILESS_MAIN(TstEchoPacer)
#include "tst_echopacer.moc"
