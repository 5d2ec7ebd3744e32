#include "CanvasBuffers.h"
#include "Dictionary.h"

#include <QtTest>

namespace {

// The buffers with a device that answers when told to, and a clock moved by hand.
struct Fixture
{
    QStringList sent;
    qint64 clock = 1000;
    CanvasBuffers buffers{[this](int var, int slot, int layer, int value) {
        sent << QStringLiteral("%1[%2][%3]=%4").arg(QLatin1String(OrviaDictionary[var].Name)).arg(slot).arg(layer).arg(value);
    }};
    Fixture() { buffers.setClock([this] { return clock; }); }
    QStringList take()
    {
        QStringList s = sent;
        sent.clear();
        return s;
    }
    // The device answers the last value sent for the element, then a tick passes.
    void answerAndTick(int var, int slot, int layer)
    {
        buffers.reported(var, slot, layer, 0);
        clock += CanvasBuffers::TickInterval;
        buffers.tick();
    }
};

int valueOf(const QString &message)
{
    return message.section('=', 1).toInt();
}

} // namespace

class TstCanvasBuffers : public QObject
{
    Q_OBJECT
private slots:
    void dragDrainsHalfWayOneValueAtATime_data();
    void dragDrainsHalfWayOneValueAtATime();
    void everyElementDrainsOnItsOwnEcho();
    void anotherElementsReportReleasesNothing();
    void overdueAnswerSendsTheNewest();
    void clearSendsNothingMore();
};

void TstCanvasBuffers::dragDrainsHalfWayOneValueAtATime_data()
{
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("expected"); // every value sent, in order
    QTest::newRow("one move") << 33000 << QList<int>{33000};
    QTest::newRow("two moves") << 33001 << QList<int>{33000, 33001};
    QTest::newRow("a hundred moves") << 33099
                                     << QList<int>{33000, 33050, 33075, 33087, 33093, 33097, 33099};
}

void TstCanvasBuffers::dragDrainsHalfWayOneValueAtATime()
{
    QFETCH(int, last);
    QFETCH(QList<int>, expected);
    Fixture f;
    for (int v = 33000; v <= last; ++v)
        f.buffers.move(Var::PE_POS_H, 1, 3, v);
    // The first value goes at once; the others wait for its answer.
    QCOMPARE(f.sent.size(), 1);
    QCOMPARE(f.buffers.unanswered(Var::PE_POS_H, 1, 3), 1);
    // A tick before the answer sends nothing.
    f.clock += CanvasBuffers::TickInterval;
    f.buffers.tick();
    QCOMPARE(f.sent.size(), 1);
    for (int round = 0; round < 40 && f.buffers.waiting(); ++round) {
        const int before = int(f.sent.size());
        f.answerAndTick(Var::PE_POS_H, 1, 3);
        QVERIFY(f.sent.size() <= before + 1);
    }
    QList<int> values;
    for (const QString &m : f.sent)
        values << valueOf(m);
    QCOMPARE(values, expected);
    QVERIFY(!f.buffers.waiting());
}

void TstCanvasBuffers::everyElementDrainsOnItsOwnEcho()
{
    // A layer dragged, then another: the first still ends on its last position.
    Fixture f;
    for (int v = 100; v <= 200; v += 10)
        f.buffers.move(Var::PE_SIZE_H, 0, 3, v);
    for (int v = 500; v <= 600; v += 10)
        f.buffers.move(Var::PE_SIZE_H, 0, 4, v);
    QCOMPARE(f.take(), (QStringList{"PE_SIZE_H[0][3]=100", "PE_SIZE_H[0][4]=500"}));
    for (int round = 0; round < 20 && f.buffers.waiting(); ++round) {
        f.buffers.reported(Var::PE_SIZE_H, 0, 3, 0);
        f.buffers.reported(Var::PE_SIZE_H, 0, 4, 0);
        f.clock += CanvasBuffers::TickInterval;
        f.buffers.tick();
    }
    const QStringList all = f.take();
    QVERIFY(all.contains("PE_SIZE_H[0][3]=200"));
    QVERIFY(all.contains("PE_SIZE_H[0][4]=600"));
    QCOMPARE(all.filter("[0][3]").last(), QStringLiteral("PE_SIZE_H[0][3]=200"));
}

void TstCanvasBuffers::anotherElementsReportReleasesNothing()
{
    Fixture f;
    f.buffers.move(Var::PE_POS_H, 1, 3, 100);
    f.buffers.move(Var::PE_POS_H, 1, 3, 200);
    f.take();
    // The same variable of another layer, another slot, another variable of the layer.
    f.buffers.reported(Var::PE_POS_H, 1, 4, 0);
    f.buffers.reported(Var::PE_POS_H, 0, 3, 0);
    f.buffers.reported(Var::PE_POS_V, 1, 3, 0);
    f.clock += CanvasBuffers::TickInterval;
    f.buffers.tick();
    QVERIFY(f.sent.isEmpty());
    f.answerAndTick(Var::PE_POS_H, 1, 3);
    QCOMPARE(f.take(), QStringList{"PE_POS_H[1][3]=200"});
}

void TstCanvasBuffers::overdueAnswerSendsTheNewest()
{
    Fixture f;
    for (int v : {10, 20, 30, 40})
        f.buffers.move(Var::PE_POS_V, 0, 2, v);
    f.take();
    f.clock += CanvasBuffers::EchoTimeout - 1;
    f.buffers.tick();
    QVERIFY(f.sent.isEmpty());
    f.clock += 1;
    f.buffers.tick();
    QCOMPARE(f.take(), QStringList{"PE_POS_V[0][2]=40"});
    QVERIFY(!f.buffers.waiting());
    // Not frozen: once answered, the next move goes at once.
    f.buffers.reported(Var::PE_POS_V, 0, 2, 40);
    f.buffers.move(Var::PE_POS_V, 0, 2, 50);
    QCOMPARE(f.take(), QStringList{"PE_POS_V[0][2]=50"});
}

void TstCanvasBuffers::clearSendsNothingMore()
{
    Fixture f;
    for (int v : {10, 20, 30})
        f.buffers.move(Var::PE_POS_H, 0, 3, v);
    f.take();
    f.buffers.clear();
    QVERIFY(!f.buffers.waiting());
    f.clock += 10 * CanvasBuffers::EchoTimeout;
    f.buffers.tick();
    QVERIFY(f.sent.isEmpty());
    // The next device's first move goes at once.
    f.buffers.move(Var::PE_POS_H, 0, 3, 40);
    QCOMPARE(f.take(), QStringList{"PE_POS_H[0][3]=40"});
}

QTEST_GUILESS_MAIN(TstCanvasBuffers)
#include "tst_canvasbuffers.moc"
