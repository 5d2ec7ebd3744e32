// Cutting a console's unterminated byte stream into messages.

#include "SimProtocol.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// "PE_POS_H[3][2]=1000" for a set, "PE_POS_H[3][2]?" for a query.
QString describe(const SimMessage &m)
{
    QString s = QString::fromLatin1(OrviaDictionary[m.varNumber].Name);
    for (int i : m.indexes)
        s += QStringLiteral("[%1]").arg(i);
    // Both branches are made QString explicitly: with Qt's string builder enabled, the two
    // concatenations would have different types and the conditional would not compile.
    return m.isSet ? QString(s + QStringLiteral("=%1").arg(m.value)) : QString(s + QLatin1Char('?'));
}

// Takes messages until next() finds no complete one; an unfinished tail stays in the splitter for
// the following append. The same SimMessage is reused, so next() has to replace its indexes and
// kind each time: in the "concatenated" row a message with one index follows one with two.
QStringList drain(SimMessageSplitter &splitter)
{
    QStringList out;
    SimMessage m;
    while (splitter.next(m))
        out.append(describe(m));
    return out;
}

// The cuts are ascending offsets into the stream, not lengths: {2, 5} on ten bytes gives pieces of
// 2, 3 and 5 bytes. Draining after each piece makes the splitter decide on what it has so far.
// With no cuts the stream goes in whole.
QStringList splitInChunks(const QByteArray &stream, const QList<qsizetype> &cuts)
{
    SimMessageSplitter splitter;
    QStringList out;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        splitter.append(QByteArrayView(stream).sliced(from, cut - from));
        out += drain(splitter);
        from = cut;
    }
    splitter.append(QByteArrayView(stream).sliced(from));
    out += drain(splitter);
    return out;
}

} // namespace

class TestSimSplitter : public QObject
{
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void splitAtEveryPosition_data();
    void splitAtEveryPosition();
    void unfinishedMessageWaits();
    void noiseKeepsBufferBoundedAndResyncs();
    void longNoiseIsDroppedWhole_data();
    void longNoiseIsDroppedWhole();
};

void TestSimSplitter::split_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("messages");

    // In a set the last number, with no comma after it, is the value and those before it are
    // indexes. In a query every number is followed by a comma, so all are indexes.
    QTest::newRow("set of a 2-d element") << QByteArray("3,2,1000pH") << QStringList{"PE_POS_H[3][2]=1000"};
    QTest::newRow("query of a 2-d element") << QByteArray("3,2,pH") << QStringList{"PE_POS_H[3][2]?"};
    // Here '?' is the mnemonic of DEV itself, not a query mark; the '?' in the expected text is
    // added by describe().
    QTest::newRow("query of a scalar") << QByteArray("?") << QStringList{"DEV?"};
    QTest::newRow("set of a scalar") << QByteArray("0?") << QStringList{"DEV=0"};
    QTest::newRow("3-d set") << QByteArray("1,0,1,5Jp") << QStringList{"SOFTEDGE_POINT[1][0][1]=5"};
    // '-' and '+' are mnemonics too and never signs: "5-" sets RSBDBG to 5.
    QTest::newRow("symbol mnemonics") << QByteArray("1#5-7+") << QStringList{"DIESE=1", "RSBDBG=5", "STBDBG=7"};
    QTest::newRow("concatenated")
        << QByteArray("1TK?3,2,pH5,2iK") << QStringList{"TAKE=1", "DEV?", "PE_POS_H[3][2]?", "IN_TYPE[5]=2"};
    QTest::newRow("mnemonics differing in case only")
        << QByteArray("3ES1Es") << QStringList{"EDID_REQUEST=3", "CARDDBG=1"};
    // XCR's mnemonic carries digits of its own, and the next message may start with digits.
    QTest::newRow("XCR set") << QByteArray("5X,13") << QStringList{"XCR=5"};
    QTest::newRow("XCR query") << QByteArray("X,13") << QStringList{"XCR?"};
    // Exactly "13" belongs to the mnemonic; the 1 after it is already the value of the TAKE
    // message.
    QTest::newRow("XCR then digits") << QByteArray("5X,131TK") << QStringList{"XCR=5", "TAKE=1"};
    QTest::newRow("XCR then an index") << QByteArray("5X,133,2,pH") << QStringList{"XCR=5", "PE_POS_H[3][2]?"};
    // After an 'X' the next byte decides: 'r' makes one mnemonic, ',' leads into XCR's.
    QTest::newRow("X-mnemonic next to XCR") << QByteArray("1,Xr5X,13") << QStringList{"REFREQUEST[1]?", "XCR=5"};
    // Values the device must refuse still come out of the splitter intact.
    QTest::newRow("value above 16 bits") << QByteArray("70000TK") << QStringList{"TAKE=70000"};
    // The splitter does not check indexes against the dictionary's dimensions either.
    QTest::newRow("index beyond the dimensions") << QByteArray("99,2,pH") << QStringList{"PE_POS_H[99][2]?"};
    QTest::newRow("leading zeros") << QByteArray("007TK") << QStringList{"TAKE=7"};

    QTest::newRow("garbage line before") << QByteArray("%garbage%\r\n1TK") << QStringList{"TAKE=1"};
    QTest::newRow("CR LF between") << QByteArray("?\r\n?") << QStringList{"DEV?", "DEV?"};
    // The numbers go with the unknown mnemonic. Had they been kept, the '?' would come out as
    // "DEV[3][2]?".
    QTest::newRow("unknown mnemonic") << QByteArray("3,2,pZ?") << QStringList{"DEV?"};
    // Commas without digits before them are dropped, while the 3 that follows still counts as an
    // index.
    QTest::newRow("empty index") << QByteArray(",,3,?") << QStringList{"DEV[3]?"};
    QTest::newRow("broken XCR") << QByteArray("5X,1%?") << QStringList{"DEV?"};
    // The explicit length is needed: without it the array would end at the first NUL and be empty.
    QTest::newRow("NUL bytes") << QByteArray("\0\0?\0", 4) << QStringList{"DEV?"};
    // The literal is in two parts because a hex escape takes every hex digit that follows: "\xfe1"
    // would swallow the 1.
    QTest::newRow("high bytes") << QByteArray("\xff\xfe" "1TK\x80") << QStringList{"TAKE=1"};
}

void TestSimSplitter::split()
{
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, messages);
    QCOMPARE(splitInChunks(stream, {}), messages);
}

void TestSimSplitter::splitAtEveryPosition_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::newRow("sets and queries") << QByteArray("3,2,1000pH5X,13?1#1,0,1,5Jp10000NT");
    // Reads as XCR=5, PE_POS_H[13][2]?, XCR=0, XCR?. A cut inside "X,13" must wait for the rest,
    // and the second 13 must remain an index.
    QTest::newRow("XCR against digits") << QByteArray("5X,1313,2,pH0X,13X,13");
    QTest::newRow("with garbage") << QByteArray("%garbage%\r\n1TK%garbage%\r\n3,2,pH");
}

void TestSimSplitter::splitAtEveryPosition()
{
    QFETCH(QByteArray, stream);
    // The uncut result is the reference, so this test proves only that cuts make no difference;
    // split() checks the messages themselves.
    const QStringList whole = splitInChunks(stream, {});
    for (qsizetype cut = 1; cut < stream.size(); ++cut)
        QVERIFY2(splitInChunks(stream, {cut}) == whole, qPrintable(QStringLiteral("cut at %1").arg(cut)));
    // All cuts at once feed the stream one byte at a time.
    QList<qsizetype> everyByte;
    for (qsizetype cut = 1; cut < stream.size(); ++cut)
        everyByte.append(cut);
    QCOMPARE(splitInChunks(stream, everyByte), whole);
}

void TestSimSplitter::unfinishedMessageWaits()
{
    SimMessageSplitter splitter;
    splitter.append("1TK3,2,");
    QCOMPARE(drain(splitter), QStringList{"TAKE=1"});
    // The four bytes are "3,2,": the finished TAKE message has left the buffer.
    QCOMPARE(splitter.pendingSize(), 4);
    // The indexes must go with the discarded bytes, so the "pH" that follows is a query without
    // any.
    splitter.discardPending();
    splitter.append("pH");
    QCOMPARE(drain(splitter), QStringList{"PE_POS_H?"});
}

void TestSimSplitter::noiseKeepsBufferBoundedAndResyncs()
{
    // Noise made of the protocol's own characters is the hardest to get rid of: digits,
    // commas and beginnings of mnemonics all ask to wait for more.
    const QByteArray alphabet("0123456789,,,,X,13pPsS?#%");
    // A fixed seed makes a failing round repeatable.
    QRandomGenerator rng(1234);
    SimMessageSplitter splitter;
    for (int round = 0; round < 2000; ++round) {
        QByteArray chunk;
        // The upper bound is exclusive: chunks of 1 to 39 bytes.
        const int len = rng.bounded(1, 40);
        for (int i = 0; i < len; ++i)
            chunk += alphabet.at(rng.bounded(alphabet.size()));
        splitter.append(chunk);
        drain(splitter);
        // Checked after draining, since complete messages and hopeless bytes leave the buffer in
        // next().
        QVERIFY2(splitter.pendingSize() <= SimMessageSplitter::MaxPending, qPrintable(QString::number(round)));
    }
    // '%' belongs to no message, so after it the stream is in step again.
    splitter.append("%1TK");
    QCOMPARE(drain(splitter), QStringList{"TAKE=1"});
}

void TestSimSplitter::longNoiseIsDroppedWhole_data()
{
    QTest::addColumn<QByteArray>("noise");
    constexpr qsizetype size = 4 * 1024 * 1024;
    QTest::newRow("NUL bytes") << QByteArray(size, '\0');
    QTest::newRow("CR LF") << QByteArray("\r\n").repeated(size / 2);
    // Left uninitialized because the loop below writes every byte.
    QByteArray random(size, Qt::Uninitialized);
    QRandomGenerator rng(99);
    for (char &c : random) {
        // Digits and mnemonic letters would make messages of their own; everything else goes.
        do
            c = char(rng.bounded(256));
        while (SimCanStartMessage(c) || c == ',');
    }
    QTest::newRow("random bytes that start nothing") << random;
    // Each 'p' may begin a mnemonic and must be tried, then dropped: the costliest noise.
    QTest::newRow("beginnings of mnemonics") << QByteArray("p\0").repeated(size / 2);
}

void TestSimSplitter::longNoiseIsDroppedWhole()
{
    QFETCH(QByteArray, noise);
    SimMessageSplitter splitter;
    QElapsedTimer timer;
    timer.start();
    splitter.append(noise);
    // The '%' cuts off whatever the noise left half begun, so that the 1 is read as TAKE's value.
    splitter.append("%1TK?");
    const QStringList messages = drain(splitter);
    // At least 1 ns, because the rate below divides by it.
    const qint64 ns = std::max<qint64>(1, timer.nsecsElapsed());
    QCOMPARE(messages, (QStringList{"TAKE=1", "DEV?"}));
    // The noise and the '%' after it; no byte of the two real messages may be counted.
    QCOMPARE(splitter.skippedBytes(), noise.size() + 1);
    // Reported only, with no limit checked, so a slow machine does not fail the test. For example,
    // 4 MiB in 2 ms prints as 2000 MiB/s.
    qInfo("%lld MiB of noise dropped in %.1f ms (%.0f MiB/s)", static_cast<long long>(noise.size() >> 20), ns / 1e6,
          double(noise.size()) / double(1 << 20) / (ns / 1e9));
}

// No application object is created: nothing in these tests needs an event loop.
QTEST_APPLESS_MAIN(TestSimSplitter)
#include "tst_simsplitter.moc"
