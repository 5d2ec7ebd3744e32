// The canvas controller on a session whose link is never opened, with a device that
// answers every set when the test says so: drags paced to their echoes, and aspect-locked
// resizes that stay in the layer's limits. No widget takes part.

#include "CanvasController.h"
#include "DeviceSession.h"

#include <QHash>
#include <QtTest>

namespace {

struct Sent
{
    int var, slot, layer, value;
};

struct Fixture
{
    DeviceSession session;
    TComDriverOrvia &driver = session.driver();
    int preset = 1, layer = 3;
    CanvasController canvas{session, {[this] { return preset; }, [this] { return layer; }, [] { return 0; }}};
    QList<Sent> waiting; // sent, not yet answered
    QList<Sent> sent;
    QHash<QString, int> unanswered;
    int mostUnanswered = 0;
    qint64 clock = 1000;

    Fixture()
    {
        driver.SetConType(ctRS232);
        canvas.buffers().setClock([this] { return clock; });
        canvas.listen();
        QObject::connect(&driver, &TClassComDriverIndexed::OnSentString, &canvas, [this](quint16 var, const QString &text) {
            const QStringList f = text.left(text.size() - 2).split(QLatin1Char(','));
            if (f.size() != 3)
                return;
            const Sent s{var, f[0].toInt(), f[1].toInt(), f[2].toInt()};
            sent << s;
            waiting << s;
            mostUnanswered = std::max(mostUnanswered, ++unanswered[key(s)]);
        });
        // Device 74, output 1 at 1024 x 768, PiP1 of the next preset at 512 x 384 in the middle.
        report(Var::DEV, {}, 74);
        report(Var::OUTIL_H, {0}, 1024);
        report(Var::OUTIL_V, {0}, 768);
        report(Var::PE_INPUTNUM, {1, 3}, 2);
        report(Var::PE_SIZE_H, {1, 3}, 512);
        report(Var::PE_SIZE_V, {1, 3}, 384);
        report(Var::PE_POS_H, {1, 3}, 32768 + 256);
        report(Var::PE_POS_V, {1, 3}, 32768 + 192);
        canvas.refreshLimits();
        sent.clear();
        waiting.clear();
    }
    static QString key(const Sent &s) { return QStringLiteral("%1[%2][%3]").arg(s.var).arg(s.slot).arg(s.layer); }
    void report(int var, const TVarArrayGetIndex &indexes, int value)
    {
        driver.UpdateVariable(true, var, quint16(value), indexes, {});
    }
    // The device answers everything on its way, then the pacing timer ticks.
    void echoAndTick()
    {
        const QList<Sent> answers = std::exchange(waiting, {});
        for (const Sent &s : answers) {
            --unanswered[key(s)];
            report(s.var, {s.slot, s.layer}, s.value);
        }
        clock += CanvasBuffers::TickInterval;
        canvas.OnTimeBufferEvent();
    }
    int lastSent(int var) const
    {
        for (auto it = sent.crbegin(); it != sent.crend(); ++it)
            if (it->var == var)
                return it->value;
        return -1;
    }
    int count(int var) const
    {
        return int(std::count_if(sent.begin(), sent.end(), [var](const Sent &s) { return s.var == var; }));
    }
};

} // namespace

class TstCanvasController : public QObject
{
    Q_OBJECT
private slots:
    void dragIsPacedToEchoes_data();
    void dragIsPacedToEchoes();
    void lockedResizeStaysInLimits_data();
    void lockedResizeStaysInLimits();
    void lockedCornerFollowsTheDominantAxis_data();
    void lockedCornerFollowsTheDominantAxis();
    void sourcedLayerIsBroughtInsideTheScreen_data();
    void sourcedLayerIsBroughtInsideTheScreen();
    void lostLinkSendsNothingKept();
};

void TstCanvasController::dragIsPacedToEchoes_data()
{
    QTest::addColumn<bool>("turbo");
    QTest::addColumn<int>("movesPerEcho"); // mouse moves between two answers of the device
    QTest::addColumn<QList<int>>("moves"); // PE_POS_H of PiP1
    QTest::addColumn<int>("expectedLast");
    QTest::addColumn<int>("expectedMostSent"); // at most this many sets of PE_POS_H

    const QList<int> right = {33100, 33200, 33300, 33400, 33500, 33600, 33700};
    QTest::newRow("one echo per move") << false << 1 << right << 33700 << 7;
    QTest::newRow("slow device: three moves per echo") << false << 3 << right << 33700 << 5;
    // The first position, then half-way to the last and the last once it answers.
    QTest::newRow("no answer during the drag") << false << 100 << right << 33700 << 3;
    // Past the right edge of the 1024-wide screen the layer stops at the edge.
    QTest::newRow("past the edge") << false << 2 << QList<int>{33500, 40000, 50000} << 32768 + 1024 << 3;
    QTest::newRow("turbo sends every move") << true << 100 << right << 33700 << 7;
}

void TstCanvasController::dragIsPacedToEchoes()
{
    QFETCH(bool, turbo);
    QFETCH(int, movesPerEcho);
    QFETCH(QList<int>, moves);
    QFETCH(int, expectedLast);
    QFETCH(int, expectedMostSent);
    Fixture f;
    f.canvas.setTurbo(turbo);
    for (int i = 0; i < moves.size(); ++i) {
        f.canvas.move(Var::PE_POS_H, moves[i], 3);
        if ((i + 1) % movesPerEcho == 0)
            f.echoAndTick();
    }
    // The mouse stopped; the device keeps answering until nothing is kept.
    for (int n = 0; n < 50 && (f.canvas.buffers().waiting() || !f.waiting.isEmpty()); ++n)
        f.echoAndTick();
    QVERIFY(!f.canvas.buffers().waiting());
    QVERIFY(!f.canvas.timer().isActive());
    QCOMPARE(f.lastSent(Var::PE_POS_H), expectedLast);
    QVERIFY2(f.count(Var::PE_POS_H) <= expectedMostSent, qPrintable(QString::number(f.count(Var::PE_POS_H))));
    if (!turbo)
        QCOMPARE(f.mostUnanswered, 1);
    QCOMPARE(f.count(Var::PE_POS_V), 0);
    for (const Sent &s : std::as_const(f.sent))
        QVERIFY(s.slot == 1 && s.layer == 3);
}

void TstCanvasController::lockedResizeStaysInLimits_data()
{
    QTest::addColumn<int>("var");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<int>("expectedH");
    QTest::addColumn<int>("expectedV");

    // 512 x 384 locks a ratio of 1.33.
    QTest::newRow("wider") << int(Var::PE_SIZE_H) << QList<int>{600, 640} << 640 << 481;
    QTest::newRow("narrower") << int(Var::PE_SIZE_V) << QList<int>{300, 240} << 319 << 240;
    // The width the screen allows holds the height to the ratio too.
    QTest::newRow("wider than the screen") << int(Var::PE_SIZE_H) << QList<int>{900, 5000} << 1021 << 768;
    // The canvas gives a height up to the screen's; the width follows inside the screen.
    QTest::newRow("as tall as the screen") << int(Var::PE_SIZE_V) << QList<int>{700, 768} << 1021 << 768;
}

void TstCanvasController::lockedResizeStaysInLimits()
{
    QFETCH(int, var);
    QFETCH(QList<int>, moves);
    QFETCH(int, expectedH);
    QFETCH(int, expectedV);
    Fixture f;
    QVERIFY(f.canvas.setLock(LayerLimits::LockPair::Size, true));
    QVERIFY(f.canvas.lockDown(LayerLimits::LockPair::Size, 3));
    for (int v : std::as_const(moves)) {
        f.canvas.move(var, v, 3);
        f.echoAndTick();
    }
    for (int n = 0; n < 50 && (f.canvas.buffers().waiting() || !f.waiting.isEmpty()); ++n)
        f.echoAndTick();
    const LayerLimits &l = f.canvas.limits();
    for (const Sent &s : std::as_const(f.sent)) {
        if (s.var == Var::PE_SIZE_H)
            QVERIFY(s.value >= l.FPE_SIZE_HMin && s.value <= l.FPE_SIZE_HMax);
        if (s.var == Var::PE_SIZE_V)
            QVERIFY(s.value >= l.FPE_SIZE_VMin && s.value <= l.FPE_SIZE_VMax);
    }
    QCOMPARE(f.lastSent(Var::PE_SIZE_H), expectedH);
    QCOMPARE(f.lastSent(Var::PE_SIZE_V), expectedV);
    QCOMPARE(f.mostUnanswered, 1);

    // Released, a size goes alone.
    QVERIFY(!f.canvas.setLock(LayerLimits::LockPair::Size, false));
    f.sent.clear();
    f.canvas.move(Var::PE_SIZE_H, 500, 3);
    QCOMPARE(f.count(Var::PE_SIZE_V), 0);
}

void TstCanvasController::lockedCornerFollowsTheDominantAxis_data()
{
    // What the corner proposes at each move, width then height, as the canvas raises it.
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<int>("echoEvery"); // moves between two answers of the device
    QTest::addColumn<int>("expectedH");
    QTest::addColumn<int>("expectedV");

    // 512 x 384 locks 1.33. Dropped at 790 wide with the pointer a little lower: the
    // width leads, the small vertical movement must not pull the pair back.
    const QList<QPoint> wide = {{520, 386}, {600, 390}, {700, 395}, {790, 400}};
    QTest::newRow("mostly right, answered each move") << wide << 1 << 790 << 594;
    QTest::newRow("mostly right, slow device") << wide << 3 << 790 << 594;
    QTest::newRow("mostly down") << QList<QPoint>{{515, 420}, {520, 480}, {530, 540}} << 1 << 718 << 540;
    // Past the screen the pair stops where both still fit.
    QTest::newRow("far past the corner") << QList<QPoint>{{900, 600}, {1024, 700}, {1024, 768}} << 1 << 1021 << 768;
    QTest::newRow("shrinking") << QList<QPoint>{{450, 380}, {300, 375}, {256, 380}} << 1 << 256 << 192;
}

void TstCanvasController::lockedCornerFollowsTheDominantAxis()
{
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, echoEvery);
    QFETCH(int, expectedH);
    QFETCH(int, expectedV);
    Fixture f;
    QVERIFY(f.canvas.setLock(LayerLimits::LockPair::Size, true));
    for (int i = 0; i < moves.size(); ++i) {
        f.canvas.move(Var::PE_SIZE_H, moves[i].x(), 3);
        f.canvas.move(Var::PE_SIZE_V, moves[i].y(), 3);
        if ((i + 1) % echoEvery == 0)
            f.echoAndTick();
    }
    f.canvas.release();
    for (int n = 0; n < 50 && (f.canvas.buffers().waiting() || !f.waiting.isEmpty()); ++n)
        f.echoAndTick();
    QCOMPARE(f.lastSent(Var::PE_SIZE_H), expectedH);
    QCOMPARE(f.lastSent(Var::PE_SIZE_V), expectedV);
    QCOMPARE(f.mostUnanswered, 1);
    // The width only ever goes one way while the pointer does: no swing.
    QList<int> widths;
    for (const Sent &s : std::as_const(f.sent))
        if (s.var == Var::PE_SIZE_H)
            widths << s.value;
    const bool growing = expectedH >= 512;
    for (int i = 1; i < widths.size(); ++i)
        QVERIFY2(growing ? widths[i] >= widths[i - 1] : widths[i] <= widths[i - 1], qPrintable(QString::number(widths[i])));
    const LayerLimits &l = f.canvas.limits();
    for (const Sent &s : std::as_const(f.sent))
        QVERIFY(s.var != Var::PE_SIZE_H || (s.value >= l.FPE_SIZE_HMin && s.value <= l.FPE_SIZE_HMax));
}

void TstCanvasController::sourcedLayerIsBroughtInsideTheScreen_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<QList<int>>("reported"); // x, y, w, h in output pixels; empty: nothing reported
    QTest::addColumn<QStringList>("expected");

    // PiP2 as the device holds it before anyone sized it: the dictionary's 1600 x 1200.
    QTest::newRow("default size") << 4 << QList<int>{0, 0, 1600, 1200} << QStringList{"pW=1024", "pS=768"};
    QTest::newRow("too wide, keeps its aspect, moved in")
        << 4 << QList<int>{300, 100, 2048, 384} << QStringList{"pH=32768", "pS=192", "pW=1024"};
    QTest::newRow("too tall, off the bottom")
        << 4 << QList<int>{100, 200, 400, 1536} << QStringList{"pV=32768", "pW=200", "pS=768"};
    QTest::newRow("already inside: nothing") << 3 << QList<int>{256, 192, 512, 384} << QStringList{};
    QTest::newRow("logos are pictures: nothing") << 6 << QList<int>{} << QStringList{};
}

void TstCanvasController::sourcedLayerIsBroughtInsideTheScreen()
{
    QFETCH(int, layer);
    QFETCH(QList<int>, reported);
    QFETCH(QStringList, expected);
    Fixture f;
    if (!reported.isEmpty()) {
        f.report(Var::PE_POS_H, {1, layer}, 32768 + reported[0]);
        f.report(Var::PE_POS_V, {1, layer}, 32768 + reported[1]);
        f.report(Var::PE_SIZE_H, {1, layer}, reported[2]);
        f.report(Var::PE_SIZE_V, {1, layer}, reported[3]);
    }
    f.canvas.fitInsideScreen(layer);
    QStringList sent;
    for (const Sent &s : std::as_const(f.sent)) {
        QCOMPARE(s.slot, 1);
        QCOMPARE(s.layer, layer);
        sent << QStringLiteral("%1=%2").arg(QLatin1String(OrviaDictionary[s.var].Request)).arg(s.value);
    }
    // One message per element, in whatever order the pair needs.
    std::sort(sent.begin(), sent.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(sent, expected);
}

void TstCanvasController::lostLinkSendsNothingKept()
{
    Fixture f;
    f.canvas.move(Var::PE_POS_H, 33100, 3);
    f.canvas.move(Var::PE_POS_H, 33200, 3);
    QCOMPARE(f.sent.size(), 1);
    f.canvas.clear();
    QVERIFY(!f.canvas.timer().isActive());
    f.echoAndTick();
    f.clock += CanvasBuffers::EchoTimeout;
    f.canvas.OnTimeBufferEvent();
    QCOMPARE(f.sent.size(), 1);
}

QTEST_GUILESS_MAIN(TstCanvasController)
#include "tst_canvascontroller.moc"
