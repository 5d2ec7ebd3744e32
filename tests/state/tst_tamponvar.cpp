#include "TamponVar.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <vector>

using Speed = TTamponVar::TPointerInBuff;

namespace {

// The buffer as a plain ring of 65536 slots, written the obvious way. The real buffer must
// give the same answers while keeping only the backlog.
struct RefTampon
{
    std::vector<qint32> t = std::vector<qint32>(65536, 0);
    int r = 0, w = 0, maxR = 0, maxW = 0;
    bool vide = true, written = false;
    Speed speed = TTamponVar::_2TiersDuBuffer;

    int jump(int d) const
    {
        const double f = speed == TTamponVar::_1TiersDuBuffer ? 1.0 / 3
                         : speed == TTamponVar::_1DemiDuBuffer ? 0.5 : 2.0 / 3;
        return int(std::nearbyint(f * d)); // default rounding: nearest, halves to even
    }
    void write(qint32 v)
    {
        if (w > 65534) {
            maxW = w;
            t[0] = v;
            w = 1;
        } else {
            t[std::size_t(w++)] = v;
        }
        vide = false;
        written = true;
    }
    qint32 read()
    {
        if (written && w == r + 1)
            vide = true;
        if (r < 65535)
            r = r < w ? r + jump(w - r) : jump(w);
        else {
            maxR = r;
            r = 0;
        }
        return t[std::size_t(r)];
    }
    void lastRead()
    {
        r = w - 1;
        read();
    }
    int pending() const { return r < w ? w - r : w + 65535 - r; }
};

QString mismatch(const TTamponVar &b, const RefTampon &m)
{
    if (b.Pointeur_Read() != m.r || b.Pointeur_Write() != m.w || b.MAX_pointeur_Read() != m.maxR
        || b.MAX_pointeur_Write() != m.maxW || b.Vide() != m.vide
        || (m.written && b.GetJovWrite() != m.t[std::size_t(m.w - 1)]))
        return QStringLiteral("R %1/%2 W %3/%4 maxR %5/%6 maxW %7/%8 vide %9/%10")
            .arg(b.Pointeur_Read()).arg(m.r).arg(b.Pointeur_Write()).arg(m.w)
            .arg(b.MAX_pointeur_Read()).arg(m.maxR).arg(b.MAX_pointeur_Write()).arg(m.maxW)
            .arg(b.Vide()).arg(m.vide);
    if (b.HeldCount() > m.pending() + 1)
        return QStringLiteral("holds %1 values for a backlog of %2 R %3 W %4").arg(b.HeldCount()).arg(m.pending()).arg(m.r).arg(m.w);
    return {};
}

// A slider wired the way the pages wire theirs, with a device that echoes each set message.
struct SliderFixture
{
    TTamponVar buf;
    QList<int> sent;
    int inFlight = 0;
    int maxInFlight = 0;
    int device = 0;
    int shown = 0;

    void send(int v)
    {
        sent.append(v);
        maxInFlight = std::max(maxInFlight, ++inFlight);
    }
    void move(int v)
    {
        if (buf.GetJovWrite() == v)
            return;
        if (buf.Vide())
            send(v);
        buf.SetJovWrite(v);
    }
    void echo()
    {
        --inFlight;
        device = sent.last();
        if (buf.Vide()) {
            shown = device;
            return;
        }
        int pRead = 0;
        do {
            pRead = buf.GetJovRead();
        } while (!buf.Vide() && pRead == device);
        if (buf.Vide())
            shown = device;
        else
            send(pRead);
    }
};

} // namespace

class TstTamponVar : public QObject
{
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void newBuffer();
    void writeIndexWrap();
    void readIndexWrap();
    void matchesRing_data();
    void matchesRing();
    void dragFollowsControl_data();
    void dragFollowsControl();
    void clearEmptiesKeepsNewest_data();
    void clearEmptiesKeepsNewest();
};

// Each row: what is written, then the values successive reads return; the read after
// those must report Vide.
void TstTamponVar::reads_data()
{
    QTest::addColumn<Speed>("speed");
    QTest::addColumn<QList<int>>("writes");
    QTest::addColumn<QList<int>>("reads");
    const QList<int> six{10, 20, 30, 40, 50, 60};
    QTest::newRow("half, 1.5 rounds to 2") << TTamponVar::_1DemiDuBuffer << six << QList<int>{40, 60};
    QTest::newRow("half, 2.5 rounds to 2")
        << TTamponVar::_1DemiDuBuffer << QList<int>{10, 20, 30, 40, 50} << QList<int>{30, 50};
    QTest::newRow("two thirds") << TTamponVar::_2TiersDuBuffer << six << QList<int>{50, 60};
    QTest::newRow("third") << TTamponVar::_1TiersDuBuffer << six << QList<int>{30, 40, 50, 60};
    QTest::newRow("single value") << TTamponVar::_1DemiDuBuffer << QList<int>{7} << QList<int>{};
}

void TstTamponVar::reads()
{
    QFETCH(Speed, speed);
    QFETCH(QList<int>, writes);
    QFETCH(QList<int>, reads);
    TTamponVar b;
    b.SetSpeed(speed);
    for (int v : writes)
        b.SetJovWrite(v);
    for (int expected : reads) {
        QCOMPARE(b.GetJovRead(), expected);
        QVERIFY(!b.Vide());
    }
    b.GetJovRead();
    QVERIFY(b.Vide());
}

void TstTamponVar::newBuffer()
{
    TTamponVar b;
    QSignalSpy vide(&b, &TTamponVar::ONTableauViderchange);
    QVERIFY(b.Vide());
    QCOMPARE(b.Ajout(), 0);
    b.GetLastJovRead(); // nothing to skip to: must not move the read index below 0
    QCOMPARE(b.Pointeur_Read(), 0);
    b.SetJovWrite(-5);
    QVERIFY(!b.Vide());
    QCOMPARE(vide.count(), 1);
    QCOMPARE(b.Ajout(), -5);
}

void TstTamponVar::writeIndexWrap()
{
    TTamponVar b;
    QSignalSpy maxWrite(&b, &TTamponVar::ONMAX_Pointeur_Writechange);
    for (int i = 0; i < 65535; ++i)
        b.SetJovWrite(i);
    QCOMPARE(b.Pointeur_Write(), 65535);
    QCOMPARE(maxWrite.count(), 0);
    b.SetJovWrite(-1); // the 65536th value goes back to slot 0
    QCOMPARE(b.Pointeur_Write(), 1);
    QCOMPARE(b.MAX_pointeur_Write(), 65535);
    QCOMPARE(maxWrite.count(), 1);
    QCOMPARE(b.Ajout(), -1);
}

void TstTamponVar::readIndexWrap()
{
    // At two thirds, catching up with the 65535th value leaves the read index at 65535; the
    // next read must come back to slot 0, where the write after the wrap went.
    TTamponVar b;
    QSignalSpy maxRead(&b, &TTamponVar::ONMAX_Pointeur_Readchange);
    for (int i = 0; i < 65535; ++i)
        b.SetJovWrite(i);
    b.GetLastJovRead();
    QCOMPARE(b.Pointeur_Read(), 65535);
    b.SetJovWrite(777);
    QCOMPARE(b.GetJovRead(), 777);
    QCOMPARE(b.Pointeur_Read(), 0);
    QCOMPARE(b.MAX_pointeur_Read(), 65535);
    QCOMPARE(maxRead.count(), 1);
}

// Random bursts of writes and reads against the plain ring, across two wraps of the write
// index. Bursts of a few thousand leave the reader in the previous round when the writer
// wraps. Consumers read only while the buffer is not Vide; the "empty reads" rows also read
// an empty buffer, where only the indexes are comparable (the ring then replays positions
// already passed, which the buffer deliberately does not).
void TstTamponVar::matchesRing_data()
{
    QTest::addColumn<int>("speed"); // -1: changes at random
    QTest::addColumn<int>("maxBurst");
    QTest::addColumn<bool>("emptyReads");
    const struct { const char *name; int speed; } speeds[] = {
        {"third", TTamponVar::_1TiersDuBuffer}, {"half", TTamponVar::_1DemiDuBuffer},
        {"two thirds", TTamponVar::_2TiersDuBuffer}, {"mixed", -1}};
    for (const auto &s : speeds) {
        QTest::addRow("%s, short bursts", s.name) << s.speed << 4 << false;
        QTest::addRow("%s, long bursts", s.name) << s.speed << 3000 << false;
    }
    QTest::newRow("mixed, empty reads") << -1 << 40 << true;
    QTest::newRow("two thirds, empty reads") << int(TTamponVar::_2TiersDuBuffer) << 40 << true;
}

void TstTamponVar::matchesRing()
{
    QFETCH(int, speed);
    QFETCH(int, maxBurst);
    QFETCH(bool, emptyReads);
    QRandomGenerator rng(20240611u + quint32(maxBurst));
    TTamponVar b;
    RefTampon m;
    auto setSpeed = [&](Speed s) { b.SetSpeed(s); m.speed = s; };
    setSpeed(speed < 0 ? TTamponVar::_2TiersDuBuffer : Speed(speed));

    qint64 step = 0; // writes so far
    // A macro, not a lambda: QFAIL has to return from the test function itself.
#define CHECK_RING(what)                                                                         \
    do {                                                                                         \
        const QString diff = mismatch(b, m);                                                     \
        if (!diff.isEmpty())                                                                     \
            QFAIL(qPrintable(QStringLiteral("after write %1 (" what "): %2").arg(step).arg(diff))); \
    } while (false)
    while (step < 140000) {
        const int burst = 1 + int(rng.bounded(maxBurst));
        for (int i = 0; i < burst; ++i) {
            const qint32 v = qint32(rng.generate());
            b.SetJovWrite(v);
            m.write(v);
            ++step;
            CHECK_RING("write");
        }
        if (speed < 0 && rng.bounded(8) == 0)
            setSpeed(Speed(rng.bounded(3)));
        if (rng.bounded(40) == 0) {
            b.GetLastJovRead();
            m.lastRead();
            CHECK_RING("last read");
            continue;
        }
        const int reads = 1 + int(rng.bounded(4));
        for (int i = 0; i < reads && (emptyReads || !m.vide); ++i) {
            const qint32 got = b.GetJovRead();
            const qint32 want = m.read();
            CHECK_RING("read");
            if (!emptyReads && !m.vide && got != want)
                QFAIL(qPrintable(QStringLiteral("step %1: read %2, ring gives %3").arg(step).arg(got).arg(want)));
        }
    }
#undef CHECK_RING
    QVERIFY(m.maxW == 65535); // the sequence did wrap the write index
}

void TstTamponVar::dragFollowsControl_data()
{
    QTest::addColumn<Speed>("speed");
    QTest::addColumn<int>("movesPerEcho"); // how fast the drag is against the device
    QTest::newRow("two thirds, echo after every move") << TTamponVar::_2TiersDuBuffer << 1;
    QTest::newRow("two thirds, echo every 7 moves") << TTamponVar::_2TiersDuBuffer << 7;
    QTest::newRow("two thirds, all echoes after the drag") << TTamponVar::_2TiersDuBuffer << 1000;
    QTest::newRow("half, all echoes after the drag") << TTamponVar::_1DemiDuBuffer << 1000;
    QTest::newRow("third, echo every 3 moves") << TTamponVar::_1TiersDuBuffer << 3;
}

void TstTamponVar::dragFollowsControl()
{
    QFETCH(Speed, speed);
    QFETCH(int, movesPerEcho);
    SliderFixture s;
    s.buf.SetSpeed(speed);

    for (int pos = 1; pos <= 100; ++pos) {
        s.move(pos);
        if (pos == 1)
            QCOMPARE(s.sent, QList<int>{1});
        if (pos % movesPerEcho == 0 && s.inFlight > 0)
            s.echo();
    }
    while (s.inFlight > 0)
        s.echo();
    s.buf.GetLastJovRead();

    QCOMPARE(s.maxInFlight, 1);
    QCOMPARE(s.sent.last(), 100);
    QCOMPARE(s.device, 100);
    QCOMPARE(s.shown, 100);
    QVERIFY(s.buf.Vide());
    QVERIFY(s.sent.size() < 100 || movesPerEcho == 1); // a fast drag skips positions
    for (int i = 1; i < s.sent.size(); ++i)
        QVERIFY2(s.sent[i] > s.sent[i - 1], "the device was sent back to an older position");

    // The next drag starts afresh: its first position goes out at once.
    s.move(50);
    QCOMPARE(s.sent.last(), 50);
}

void TstTamponVar::clearEmptiesKeepsNewest_data()
{
    QTest::addColumn<Speed>("speed");
    QTest::newRow("third") << TTamponVar::_1TiersDuBuffer;
    QTest::newRow("half") << TTamponVar::_1DemiDuBuffer;
    QTest::newRow("two thirds") << TTamponVar::_2TiersDuBuffer;
}

void TstTamponVar::clearEmptiesKeepsNewest()
{
    QFETCH(Speed, speed);
    TTamponVar b;
    b.SetSpeed(speed);
    for (int v = 1; v <= 50; ++v)
        b.SetJovWrite(v);
    b.GetJovRead();
    b.Clear();
    QVERIFY(b.Vide());
    QCOMPARE(b.Ajout(), 50);
    QCOMPARE(b.HeldCount(), 1);
    // After a reconnection the first new position is the next one read, not a leftover.
    b.SetJovWrite(99);
    QVERIFY(!b.Vide());
    QCOMPARE(b.GetJovRead(), 99);
}

QTEST_GUILESS_MAIN(TstTamponVar)
#include "tst_tamponvar.moc"
