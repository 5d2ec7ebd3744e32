// The simulated device's reactions, driven in-process with two or three clients.

#include "LabelLists.h"
#include "SimDevice.h"
#include "SimPreload.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>

namespace {

// Strips the CR LF from each line. One line without it replaces the whole result by a single
// marker, so the caller's comparison fails and shows the offending line.
QByteArrayList lines(const QList<QByteArray> &withCrLf)
{
    QByteArrayList out;
    for (const QByteArray &l : withCrLf) {
        if (!l.endsWith("\r\n"))
            return {"<line without CR LF: " + l + ">"};
        out.append(l.chopped(2));
    }
    return out;
}

// The dump written out independently of the device: every element of every reported
// variable, variable by variable, first index slowest.
QByteArrayList expectedDump(int code, const std::function<std::uint16_t(int, const TVarArrayGetIndex &)> &valueOf)
{
    QByteArrayList out{"#1"};
    for (int n = 0; n < OrviaVarCount; ++n) {
        const TVarDescriptor &d = OrviaDictionary[n];
        // The text "NULL" as answer mnemonic marks a variable that is never reported; it has no
        // place in a dump.
        if (std::strcmp(d.Answer, "NULL") == 0)
            continue;
        const std::array<int, 3> len = TVariable::ParseDimensions(d.VarArrayMinMaxIndex, d.VarNmbrArrayIndex);
        const int dims = d.VarNmbrArrayIndex;
        // Missing dimensions count as length 1, so a scalar passes through the three loops exactly
        // once.
        const int l0 = dims > 0 ? len[0] : 1, l1 = dims > 1 ? len[1] : 1, l2 = dims > 2 ? len[2] : 1;
        for (int i = 0; i < l0; ++i)
            for (int j = 0; j < l1; ++j)
                for (int k = 0; k < l2; ++k) {
                    TVarArrayGetIndex idx;
                    const int all[3] = {i, j, k};
                    // Only the real dimensions go into the index list; a scalar keeps an empty one
                    // and its line has no commas.
                    for (int x = 0; x < dims; ++x)
                        idx.append(all[x]);
                    // Every index is followed by a comma, the value by nothing: pH with {3, 2} and
                    // 1000 becomes "pH3,2,1000".
                    QByteArray line(d.Answer);
                    for (int x : idx)
                        line += QByteArray::number(x) + ',';
                    std::uint16_t v = valueOf(n, idx);
                    // Two variables do not show a stored value: DEV gives the model code, and
                    // DIESE reads 1 because a dump is running while its line is written.
                    if (n == Var::DEV)
                        v = std::uint16_t(code);
                    else if (n == Var::DIESE)
                        v = 1;
                    out.append(line + QByteArray::number(v));
                }
    }
    out.append("#0");
    return out;
}

// The value of an element named as in a configuration file ("PE_POS_H[1][3]"), or -1.
int valueOf(const SimDevice &device, const QString &element)
{
    int var = -1;
    TVarArrayGetIndex indexes;
    std::uint16_t v = 0;
    // The device is asked only after the name has parsed, since parsing fills var and indexes.
    // Values are unsigned 16-bit numbers, so -1 cannot be mistaken for one.
    if (!ParseElementName(element, var, indexes) || !device.value(var, indexes, v))
        return -1;
    return v;
}

// Records what the behaviour hook sees and, like a real behaviour, answers TAKE=1 by
// putting TAKE back to 0 itself.
class RecordingDevice : public SimDevice
{
public:
    // One entry per hook call, in order, written like "PE_POS_H[3][2]=1000".
    QStringList calls;

protected:
    void onSetApplied(ClientId from, int varNumber, const TVarArrayGetIndex &indexes, std::uint16_t value) override
    {
        QString s = QString::fromLatin1(OrviaDictionary[varNumber].Name);
        for (int i : indexes)
            s += QStringLiteral("[%1]").arg(i);
        calls.append(s + QStringLiteral("=%1").arg(value));
        // The change made here does not come back through the hook: for "1TK" the test expects
        // TAKE=1 as the only call, while the other client gets both TK1 and TK0.
        if (varNumber == Var::TAKE && value == 1)
            deviceSet(Var::TAKE, {}, 0);
    }
};

} // namespace

// Feeds bytes to a SimDevice as its clients would and compares the lines queued for each of them.
// A message is the indexes, each with a comma, then a value if it is a set, then the mnemonic:
// "3,2,pH" asks and "3,2,1000pH" sets, both answered in the form "pH3,2,1000". Taking lines
// empties a client's queue and also drives a running dump forward, so the order of receive and
// take calls matters. The tests build their own devices, which start with the same show.
class TestSimDevice : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void deviceCode_data();
    void deviceCode();
    void neverReportedVariableIsStillStored();
    void eachClientHasItsOwnPartialMessage();
    void datagramDoesNotContinue_data();
    void datagramDoesNotContinue();
    void startsWithSourcesOnSomeInputs();
    void edidRequestCompletes();
    void dumpListsEveryElementInOrder();
    void dumpRequestIgnoredWhileDumpRuns_data();
    void dumpRequestIgnoredWhileDumpRuns();
    void reportsOvertakeARunningDump();
    void dieseReadsOneWhileAnyDumpRuns();
    void hookSeesAppliedSetsOnly_data();
    void hookSeesAppliedSetsOnly();
    void startsWithAShow_data();
    void startsWithAShow();
    void outputSizeFollowsFormat_data();
    void outputSizeFollowsFormat();
    void everyFormatNamingItsSizeHasThatSize();
    void screenIsOutputOneInMixerAndTessaview_data();
    void screenIsOutputOneInMixerAndTessaview();
    void cornerLayoutsPlaceNextPresetPip_data();
    void cornerLayoutsPlaceNextPresetPip();
    void loadedFileWinsOverTheShow_data();
    void loadedFileWinsOverTheShow();
};

// Three outcomes recur here: an applied set is reported to both clients, a query or a refused
// value is answered to the sender alone with the value in force, and wrong indexes get silence.
void TestSimDevice::answers_data()
{
    QTest::addColumn<QByteArray>("sent");        // by client A
    QTest::addColumn<QByteArrayList>("toSetter"); // lines A gets
    QTest::addColumn<QByteArrayList>("toOther");  // lines B gets

    using L = QByteArrayList;
    QTest::newRow("query of a default") << QByteArray("3,2,pH") << L{"pH3,2,32768"} << L{};
    QTest::newRow("query of a scalar") << QByteArray("TI") << L{"TI0"} << L{};
    // The mnemonic that is sent and the one in the answer are separate; they need not be alike.
    QTest::newRow("answer mnemonic differs") << QByteArray("@") << L{"ADBG0"} << L{};
    QTest::newRow("set goes to all") << QByteArray("3,2,1000pH") << L{"pH3,2,1000"} << L{"pH3,2,1000"};
    // The sender gets two equal lines, the report of its set and the answer to its query; the
    // other client gets just the report.
    QTest::newRow("set then query") << QByteArray("3,2,1000pH3,2,pH") << L{"pH3,2,1000", "pH3,2,1000"} << L{"pH3,2,1000"};
    QTest::newRow("unchanged value is reported too") << QByteArray("13,2iK13,2iK") << L{"iK13,2", "iK13,2"} << L{"iK13,2", "iK13,2"};
    QTest::newRow("3-d set") << QByteArray("1,0,1,5Jp") << L{"Jp1,0,1,5"} << L{"Jp1,0,1,5"};
    QTest::newRow("set at the upper limit") << QByteArray("5,17iK") << L{"iK5,17"} << L{"iK5,17"};
    QTest::newRow("set at the lower limit") << QByteArray("1YB") << L{"YB1"} << L{"YB1"};

    // The limit is 17, so 18 is refused and the answer carries the value that stays, 13.
    QTest::newRow("above the limit") << QByteArray("5,18iK") << L{"iK5,13"} << L{};
    QTest::newRow("below the limit") << QByteArray("0YB") << L{"YB8"} << L{};
    // The number must not wrap: 70000 cut to 16 bits would be 4464.
    QTest::newRow("beyond 16 bits") << QByteArray("70000TK") << L{"TK0"} << L{};
    // After the refusal the answer is 42, the value set just before, and not the default.
    QTest::newRow("refused after a change") << QByteArray("1,42iU1,43iU") << L{"iU1,42", "iU1,42"} << L{"iU1,42"};

    QTest::newRow("index beyond the dimension, set") << QByteArray("14,2iK") << L{} << L{};
    QTest::newRow("index beyond the dimension, query") << QByteArray("3,10,pH") << L{} << L{};
    // One index where two are needed. In "3,1000pH" the 3 is the index and 1000 the value, so no
    // element is addressed.
    QTest::newRow("too few indexes") << QByteArray("3,1000pH3,pH") << L{} << L{};
    QTest::newRow("indexes on a scalar") << QByteArray("1,1TK1,TK") << L{} << L{};
    // The index decides first: a bad value alone would have been answered.
    QTest::newRow("bad index and bad value") << QByteArray("14,18iK") << L{} << L{};

    // The first mnemonic here is "X,13", comma and digits included, so this reads as 5 for X,13
    // and then 7 for AM.
    QTest::newRow("never reported: set") << QByteArray("5X,137AM") << L{} << L{};
    QTest::newRow("never reported: query") << QByteArray("X,13AM") << L{} << L{};
    QTest::newRow("never reported: refused") << QByteArray("70000AM") << L{} << L{};

    QTest::newRow("DEV query") << QByteArray("?") << L{"DEV74"} << L{};
    // Setting DEV changes nothing. It is answered like a query, to the sender alone.
    QTest::newRow("DEV set by a console giving up") << QByteArray("0?") << L{"DEV74"} << L{};
    QTest::newRow("DEV set within its limits") << QByteArray("80??") << L{"DEV74", "DEV74"} << L{};
    QTest::newRow("DEV with an index") << QByteArray("1,?") << L{} << L{};

    QTest::newRow("DIESE query") << QByteArray("#") << L{"#0"} << L{};
    // Unlike DEV, a set of DIESE to 0 is reported to both clients.
    QTest::newRow("DIESE set to 0") << QByteArray("0#") << L{"#0"} << L{"#0"};
    QTest::newRow("DIESE above the limit") << QByteArray("2#") << L{"#0"} << L{};

    // Characters that form no message are skipped and do not spoil the set that follows.
    QTest::newRow("noise around a set") << QByteArray("%garbage%\r\n1TI\r\n") << L{"TI1"} << L{"TI1"};
}

void TestSimDevice::answers()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArrayList, toSetter);
    QFETCH(QByteArrayList, toOther);

    SimDevice device;
    const auto a = device.addClient();
    const auto b = device.addClient();
    device.receive(a, sent);
    QCOMPARE(lines(device.takeAll(a)), toSetter);
    QCOMPARE(lines(device.takeAll(b)), toOther);
}

void TestSimDevice::deviceCode_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("the supported model") << 74;
    QTest::newRow("a refused model") << 80;
    // The code given to the constructor is announced as it is, even where DEV's own limits would
    // refuse it.
    QTest::newRow("outside DEV's limits") << 200;
}

void TestSimDevice::deviceCode()
{
    QFETCH(int, code);
    SimDevice device(code);
    const auto a = device.addClient();
    const QByteArray dev = "DEV" + QByteArray::number(code);
    device.receive(a, QByteArray("?0?" + QByteArray::number(code + 1) + "??"));
    QCOMPARE(lines(device.takeAll(a)), (QByteArrayList{dev, dev, dev, dev}));
    device.receive(a, "1#");
    QVERIFY(lines(device.takeAll(a)).contains(dev));
}

void TestSimDevice::neverReportedVariableIsStillStored()
{
    SimDevice device;
    const auto a = device.addClient();
    // Splits into 5 for "X,13" and 12 for "AM". Neither has an answer line, so the values can only
    // be checked through value().
    device.receive(a, "5X,1312AM");
    std::uint16_t v = 0;
    QVERIFY(device.value(Var::XCR, {}, v));
    QCOMPARE(v, 5);
    QVERIFY(device.value(Var::AMX, {}, v));
    QCOMPARE(v, 12);
    QVERIFY(!device.hasOutput(a));
}

void TestSimDevice::eachClientHasItsOwnPartialMessage()
{
    SimDevice device;
    const auto a = device.addClient();
    const auto b = device.addClient();
    // The halves are interleaved on purpose. With one shared buffer the pieces would run together;
    // kept apart, they give a set to 1000 from one client and a query of element 1,5 from the
    // other.
    device.receive(a, "3,2,10");
    device.receive(b, "1,");
    device.receive(a, "00pH");
    device.receive(b, "5,pH");
    QCOMPARE(lines(device.takeAll(a)), (QByteArrayList{"pH3,2,1000"}));
    // The report comes before the answer because the first client's set was completed first.
    QCOMPARE(lines(device.takeAll(b)), (QByteArrayList{"pH3,2,1000", "pH1,5,32768"}));
}

void TestSimDevice::datagramDoesNotContinue_data()
{
    QTest::addColumn<bool>("datagrams");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::newRow("stream") << false << QByteArrayList{"TI1", "pH3,2,32768"};
    // The "3," left at the end of the first datagram is dropped, and "2,pH" alone has an index too
    // few, so it gets no answer. In a stream the two join to "3,2,pH".
    QTest::newRow("datagrams") << true << QByteArrayList{"TI1"};
}

void TestSimDevice::datagramDoesNotContinue()
{
    QFETCH(bool, datagrams);
    QFETCH(QByteArrayList, expected);
    SimDevice device;
    const auto a = device.addClient();
    for (const QByteArray &part : {QByteArray("1TI3,"), QByteArray("2,pH")}) {
        if (datagrams)
            device.receiveDatagram(a, part);
        else
            device.receive(a, part);
    }
    QCOMPARE(lines(device.takeAll(a)), expected);
}

void TestSimDevice::startsWithSourcesOnSomeInputs()
{
    const SimDevice device;
    std::uint16_t v = 0;
    // v is reused from check to check, so the result of value() is tested as well: a failed read
    // could otherwise pass on a leftover number.
    QVERIFY(device.value(Var::SIG_DETECTED_FORMAT, {0}, v) && v == 19);
    QVERIFY(device.value(Var::SIG_FREQ_FIELD, {8}, v) && v == 5994);
    QVERIFY(device.value(Var::SIG_HDCP, {8}, v) && v == 1);
    QVERIFY(device.value(Var::SIG_DETECTED_FORMAT, {1}, v) && v == 0);
    QVERIFY(device.value(Var::SIG_FORMAT_LIST, {13, 5}, v) && v == 255);
}

void TestSimDevice::edidRequestCompletes()
{
    SimDevice device;
    const auto a = device.addClient();
    // The request is reported at once; the return to 0 comes later, without another message from
    // the client.
    device.receive(a, "3,2ES");
    QCOMPARE(lines(device.takeAll(a)), QByteArrayList{"ES3,2"});
    QByteArrayList later;
    // The expression is evaluated again and again while events are processed. Since takeAll
    // empties the queue, the lines are added to later instead of replacing it.
    QTRY_VERIFY((later += lines(device.takeAll(a)), !later.isEmpty()));
    QCOMPARE(later, QByteArrayList{"ES3,0"});
}

void TestSimDevice::dumpListsEveryElementInOrder()
{
    SimDevice device;
    const auto a = device.addClient();
    const auto b = device.addClient();
    // Two changes the dump must show, and one to a variable without an answer, which must not
    // appear in it. The reports they cause are taken out before the dump is requested.
    device.receive(a, "3,2,1000pH0,1,1,7Jp5X,13");
    device.takeAll(a);
    device.takeAll(b);

    device.receive(a, "1#");
    // The dump is produced as its lines are taken, so it still counts as running here and is over
    // once takeAll returns.
    QVERIFY(device.dumpRunning(a));
    const QByteArrayList dump = lines(device.takeAll(a));
    QVERIFY(!device.dumpRunning(a));
    QVERIFY(!device.hasOutput(b));

    // Everything else as a device starts: its defaults and the sources on its inputs.
    const SimDevice fresh;
    // Expected values come from a second, untouched device plus the two changes; the dictionary's
    // default stands in where that device gives no value.
    const QByteArrayList expected = expectedDump(74, [&fresh](int n, const TVarArrayGetIndex &idx) -> std::uint16_t {
        if (n == Var::PE_POS_H && idx == TVarArrayGetIndex{3, 2})
            return 1000;
        if (n == Var::SOFTEDGE_POINT && idx == TVarArrayGetIndex{0, 1, 1})
            return 7;
        std::uint16_t v = 0;
        return fresh.value(n, idx, v) ? v : OrviaDictionary[n].Default;
    });
    // Sizes are compared first so that the loop below cannot index past the end of expected.
    QCOMPARE(dump.size(), expected.size());
    for (qsizetype i = 0; i < dump.size(); ++i)
        QVERIFY2(dump[i] == expected[i], qPrintable(QStringLiteral("line %1: %2 instead of %3")
                                                        .arg(i).arg(QString::fromLatin1(dump[i]), QString::fromLatin1(expected[i]))));

    // The dump is over: DIESE is back to 0 and a new request starts a new dump.
    device.receive(a, "#1#");
    // A query and then a new request: one line reading #0, followed by a dump as long as the
    // first.
    const QByteArrayList after = lines(device.takeAll(a));
    QCOMPARE(after.size(), 1 + dump.size());
    QCOMPARE(after.first(), QByteArray("#0"));
    QCOMPARE(after.last(), QByteArray("#0"));
}

void TestSimDevice::dumpRequestIgnoredWhileDumpRuns_data()
{
    QTest::addColumn<bool>("sameChunk");
    // With -2, all lines but two are taken, which leaves the last element and the closing #0.
    QTest::addColumn<int>("linesTakenBefore"); // negative: counted back from the dump's end
    QTest::newRow("in the same chunk") << true << 0;
    QTest::newRow("before anything was sent") << false << 0;
    QTest::newRow("after the echo") << false << 1;
    QTest::newRow("with only the last element and the end left") << false << -2;
}

void TestSimDevice::dumpRequestIgnoredWhileDumpRuns()
{
    QFETCH(bool, sameChunk);
    QFETCH(int, linesTakenBefore);
    SimDevice device;
    const auto a = device.addClient();
    device.receive(a, "1#");
    // A complete undisturbed dump is the reference, and its length turns a negative count into a
    // position.
    const QByteArrayList single = lines(device.takeAll(a));
    const qsizetype taken = linesTakenBefore < 0 ? single.size() + linesTakenBefore : linesTakenBefore;

    QByteArrayList got;
    if (sameChunk) {
        device.receive(a, "1#1#");
    } else {
        device.receive(a, "1#");
        for (qsizetype i = 0; i < taken; ++i)
            got += lines({device.takeLine(a)});
        // The row means nothing once the dump has ended, because the second request would then
        // rightly start a new one.
        QVERIFY(device.dumpRunning(a));
        device.receive(a, "1#");
    }
    got += lines(device.takeAll(a));
    // Full equality rules out a second echo, a restart and a second dump added at the end.
    QCOMPARE(got, single);
}

void TestSimDevice::reportsOvertakeARunningDump()
{
    SimDevice device;
    const auto a = device.addClient();
    const auto b = device.addClient();
    device.receive(a, "1#");
    QCOMPARE(device.takeLine(a), QByteArray("#1\r\n"));
    // The first element has gone out, so the dump is under way when the other messages arrive.
    QCOMPARE(device.takeLine(a), QByteArray("Es0\r\n"));
    device.receive(b, "3,2,1000pH");
    device.receive(a, "?");
    // A console polling DEV during a long dump is answered at once, and the dumping
    // client hears of another console's change before the dump reaches it.
    QCOMPARE(device.takeLine(a), QByteArray("pH3,2,1000\r\n"));
    QCOMPARE(device.takeLine(a), QByteArray("DEV74\r\n"));
    const QByteArrayList rest = lines(device.takeAll(a));
    // The element appears a second time in its normal place, with the new value: the dump shows a
    // change made after it began.
    QVERIFY(rest.contains("pH3,2,1000"));
    QCOMPARE(rest.last(), QByteArray("#0"));
    QCOMPARE(lines(device.takeAll(b)), (QByteArrayList{"pH3,2,1000"}));
}

void TestSimDevice::dieseReadsOneWhileAnyDumpRuns()
{
    SimDevice device;
    const auto a = device.addClient();
    const auto b = device.addClient();
    const auto c = device.addClient();
    device.receive(a, "1#");
    device.receive(b, "1#");
    // Ends the first client's dump only. The second client has taken nothing, so its dump is what
    // keeps DIESE at 1.
    device.takeAll(a);
    device.receive(c, "#");
    QCOMPARE(device.takeLine(c), QByteArray("#1\r\n"));
    // A client that leaves in the middle of its dump ends it.
    device.removeClient(b);
    device.receive(c, "#");
    QCOMPARE(device.takeLine(c), QByteArray("#0\r\n"));
}

void TestSimDevice::hookSeesAppliedSetsOnly_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QByteArrayList>("toOther");

    QTest::newRow("set") << QByteArray("3,2,1000pH") << QStringList{"PE_POS_H[3][2]=1000"} << QByteArrayList{"pH3,2,1000"};
    QTest::newRow("never reported set") << QByteArray("5X,13") << QStringList{"XCR=5"} << QByteArrayList{};
    // In order: a query, a value above the limit, an index beyond the dimension, a DEV set and a
    // dump request. None of them changes a value, so neither the hook nor the other client hears
    // of it.
    QTest::newRow("queries, refusals, DEV, dump")
        << QByteArray("3,2,pH5,18iK14,2iK0?1#") << QStringList{} << QByteArrayList{};
    // The device's own change is reported after the set that caused it, and to everyone.
    QTest::newRow("behaviour reacting") << QByteArray("1TK") << QStringList{"TAKE=1"} << QByteArrayList{"TK1", "TK0"};
}

void TestSimDevice::hookSeesAppliedSetsOnly()
{
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, calls);
    QFETCH(QByteArrayList, toOther);
    RecordingDevice device;
    const auto a = device.addClient();
    const auto b = device.addClient();
    device.receive(a, sent);
    QCOMPARE(device.calls, calls);
    // Checked on the client that sent nothing, so only reports meant for everyone can show up.
    QCOMPARE(lines(device.takeAll(b)), toOther);
}

void TestSimDevice::startsWithAShow_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("value");

    // Both presets: a full-screen background and a centred quarter-size PiP1.
    const struct { int slot, background, pip; } presets[] = {{0, 1, 2}, {1, 3, 4}};
    for (const auto &s : presets) {
        const auto row = [&](const char *name, int layer, int value) {
            // The same text serves as row name and as the element to read, for example
            // "PE_POS_H[1][3]".
            const QString element = QStringLiteral("%1[%2][%3]").arg(QLatin1String(name)).arg(s.slot).arg(layer);
            QTest::newRow(qPrintable(element)) << element << value;
        };
        row("PE_INPUTNUM", 2, s.background);
        row("PE_POS_H", 2, 32768);
        row("PE_POS_V", 2, 32768);
        row("PE_SIZE_H", 2, 1024);
        row("PE_SIZE_V", 2, 768);
        row("PE_INPUTNUM", 3, s.pip);
        // Positions count from 32768. A 512 wide PiP centred on 1024 starts at 256, which gives
        // 33024.
        row("PE_POS_H", 3, 33024);
        // Likewise (768 - 384) / 2 = 192, which gives 32960.
        row("PE_POS_V", 3, 32960);
        row("PE_SIZE_H", 3, 512);
        row("PE_SIZE_V", 3, 384);
    }
    const std::pair<const char *, int> rest[] = {
        // Logo 1 on the next preset only, stored in the device as picture 1.
        {"PE_INPUTNUM[1][6]", 1}, {"PE_SIZE_H[1][6]", 400}, {"PE_SIZE_V[1][6]", 300},
        {"PE_INPUTNUM[0][6]", 0},
        {"PLOGOS_VALID", 1}, {"PSTATUS_WIDTH[1]", 400}, {"PSTATUS_HEIGHT[1]", 300},
        // Frame 1 stored as picture 9, used by no layer.
        {"PFRAMES_VALID", 1}, {"PSTATUS_WIDTH[9]", 1024}, {"PSTATUS_HEIGHT[9]", 768},
        {"PE_INPUTNUM[0][0]", 0}, {"PSTATUS_WIDTH[2]", 0},
        // Other slots and layers as the dictionary has them.
        {"PE_INPUTNUM[2][2]", 0}, {"PE_SIZE_H[3][3]", 1600}, {"PE_INPUTNUM[1][4]", 0},
        // The factory formats' sizes; the screen is output 1's in the mixer mode.
        {"OUTIL_H[0]", 1024}, {"OUTIL_V[0]", 768}, {"OUTIL_H[1]", 1024}, {"OUTIL_V[1]", 768},
        {"OUTIL_H[2]", 1920}, {"OUTIL_V[2]", 1080}, {"OSCREEN_UTIL_H", 1024}, {"OSCREEN_UTIL_V", 768},
        // The inputs with a signal: 800x600 and 1080p progressive, 1080i interlaced, each with
        // its standard line length; an input without a signal reports none.
        {"SIG_CURRENT_FORMAT[0]", 19}, {"SIG_SCANTYPE[0]", 0}, {"SIG_HTOTAL_MAXI[0]", 1056},
        {"SIG_CURRENT_FORMAT[8]", 14}, {"SIG_SCANTYPE[8]", 0}, {"SIG_HTOTAL_MAXI[8]", 2200},
        {"SIG_CURRENT_FORMAT[10]", 13}, {"SIG_SCANTYPE[10]", 1}, {"SIG_HTOTAL_MAXI[10]", 2640},
        {"SIG_CURRENT_FORMAT[1]", 0}, {"SIG_HTOTAL_MAXI[1]", 0},
    };
    for (const auto &[element, value] : rest)
        QTest::newRow(element) << QString::fromLatin1(element) << value;
}

void TestSimDevice::startsWithAShow()
{
    QFETCH(QString, element);
    QFETCH(int, value);
    const SimDevice device;
    // No row expects -1, so a misspelt element name fails its row.
    QCOMPARE(valueOf(device, element), value);
}

void TestSimDevice::outputSizeFollowsFormat_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArrayList>("toOther");
    QTest::addColumn<int>("width");  // of the output set
    QTest::addColumn<int>("height");

    using L = QByteArrayList;
    // Output 1 is also the screen in the mixer mode the device starts in.
    QTest::newRow("output 1, 1600x1200") << QByteArray("0,18OF") << L{"OF0,18", "OH0,1600", "OV0,1200", "JH1600", "JV1200"} << 1600 << 1200;
    // The format is reported first, then the width and the height; output 2 leaves the screen size
    // alone.
    QTest::newRow("output 2, 1280x720") << QByteArray("1,21OF") << L{"OF1,21", "OH1,1280", "OV1,720"} << 1280 << 720;
    QTest::newRow("video output, PAL") << QByteArray("2,0OF") << L{"OF2,0", "OH2,720", "OV2,576"} << 720 << 576;
    QTest::newRow("video output, 720p") << QByteArray("2,4OF") << L{"OF2,4", "OH2,1280", "OV2,720"} << 1280 << 720;
    // Output 3 already is 1920 wide, so only the height has a report.
    QTest::newRow("only the height changes") << QByteArray("2,5OF") << L{"OF2,5", "OV2,1035"} << 1920 << 1035;
    QTest::newRow("only the width changes") << QByteArray("1,13OF") << L{"OF1,13", "OH1,1360"} << 1360 << 768;
    // The set itself is reported even when nothing changes; the sizes are reported only on a
    // change.
    QTest::newRow("the same format again") << QByteArray("0,12OF") << L{"OF0,12"} << 1024 << 768;
    QTest::newRow("a custom format keeps the size") << QByteArray("0,30OF") << L{"OF0,30"} << 1024 << 768;
    QTest::newRow("a refused format changes nothing") << QByteArray("0,38OF") << L{} << 1024 << 768;
    // The custom format left 1024x768 in place, so both sizes change on the way to 800x600.
    QTest::newRow("back from a custom format") << QByteArray("1,30OF1,11OF")
                                               << L{"OF1,30", "OF1,11", "OH1,800", "OV1,600"} << 800 << 600;
}

void TestSimDevice::outputSizeFollowsFormat()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArrayList, toOther);
    QFETCH(int, width);
    QFETCH(int, height);
    SimDevice device;
    const auto a = device.addClient();
    const auto b = device.addClient();
    device.receive(a, sent);
    QCOMPARE(lines(device.takeAll(b)), toOther);
    // The output index is read from the first character of the message, so a row must begin with a
    // one-digit index and use one output throughout.
    const int output = sent.left(1).toInt();
    QCOMPARE(valueOf(device, QStringLiteral("OUTIL_H[%1]").arg(output)), width);
    QCOMPARE(valueOf(device, QStringLiteral("OUTIL_V[%1]").arg(output)), height);
}

void TestSimDevice::everyFormatNamingItsSizeHasThatSize()
{
    // The labels an operator picks from ("1366x800 15/9") say what size to expect.
    const QRegularExpression named(QStringLiteral("^(\\d+)x(\\d+) "));
    int checked = 0;
    for (int item = 0; item < Labels::Tab_OFORMAT.Count(); ++item) {
        const QRegularExpressionMatch m = named.match(Labels::Tab_OFORMAT.labels[item]);
        if (!m.hasMatch())
            continue;
        SimDevice device;
        const auto a = device.addClient();
        // The message carries the label's value and not its position in the table.
        device.receive(a, QByteArray("1," + QByteArray::number(Labels::Tab_OFORMAT.values[item]) + "OF"));
        const QString label = Labels::Tab_OFORMAT.labels[item];
        QVERIFY2(valueOf(device, QStringLiteral("OUTIL_H[1]")) == m.captured(1).toInt(), qPrintable(label));
        QVERIFY2(valueOf(device, QStringLiteral("OUTIL_V[1]")) == m.captured(2).toInt(), qPrintable(label));
        ++checked;
    }
    // Without this the test would pass even if no label matched the pattern.
    QVERIFY(checked > 0);
}

void TestSimDevice::screenIsOutputOneInMixerAndTessaview_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArrayList>("toOther");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    using L = QByteArrayList;
    QTest::newRow("Tessaview") << QByteArray("2CM0,18OF") << L{"CM2", "OF0,18", "OH0,1600", "OV0,1200", "JH1600", "JV1200"} << 1600 << 1200;
    // Entering the matrix also fills output 2 with the next preset's PiP1.
    const L pipFull{"pH1,3,32768", "pV1,3,32768", "pW1,3,1024", "pS1,3,768"};
    QTest::newRow("Matrix keeps the screen") << QByteArray("1CM0,18OF") << L{"CM1"} + pipFull + L{"OF0,18", "OH0,1600", "OV0,1200"}
                                             << 1024 << 768;
    // Output 1 grows to 1600x1200, but in mode 3 the screen does not follow: no JH or JV line, and
    // 1024x768 stays.
    QTest::newRow("Soft-edge keeps the screen") << QByteArray("3CM0,18OF") << L{"CM3", "OF0,18", "OH0,1600", "OV0,1200"} << 1024 << 768;
    // Output 1 becomes 640x480 while mode 1 holds the screen at 1024x768. The return to mode 0
    // then brings the screen's own two reports.
    QTest::newRow("back to Mixer catches up") << QByteArray("1CM0,9OF0CM")
                                              << L{"CM1"} + pipFull + L{"OF0,9", "OH0,640", "OV0,480", "CM0", "JH640", "JV480"}
                                              << 640 << 480;
    QTest::newRow("into Tessaview catches up") << QByteArray("3CM0,21OF2CM")
                                               << L{"CM3", "OF0,21", "OH0,1280", "OV0,720", "CM2", "JH1280", "JV720"} << 1280 << 720;
    QTest::newRow("output 2 is not the screen") << QByteArray("1,18OF") << L{"OF1,18", "OH1,1600", "OV1,1200"} << 1024 << 768;
    // Setting the width directly moves the screen as a format would, but only in that direction:
    // the height stays 768 and is not reported.
    QTest::newRow("output 1's width set itself") << QByteArray("0,1280OH") << L{"OH0,1280", "JH1280"} << 1280 << 768;
}

void TestSimDevice::screenIsOutputOneInMixerAndTessaview()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArrayList, toOther);
    QFETCH(int, width);
    QFETCH(int, height);
    // A model outside the model table takes every mode, so each of them can be reached.
    SimDevice device(85);
    const auto a = device.addClient();
    const auto b = device.addClient();
    device.receive(a, sent);
    QCOMPARE(lines(device.takeAll(b)), toOther);
    QCOMPARE(valueOf(device, QStringLiteral("OSCREEN_UTIL_H")), width);
    QCOMPARE(valueOf(device, QStringLiteral("OSCREEN_UTIL_V")), height);
}

void TestSimDevice::cornerLayoutsPlaceNextPresetPip_data()
{
    QTest::addColumn<QByteArray>("before"); // sent first, its reports not looked at
    QTest::addColumn<int>("layout");
    QTest::addColumn<QByteArrayList>("toOther");

    using L = QByteArrayList;
    // From the show: a full 1024x768 background and a 512x384 PiP already quarter size.
    QTest::newRow("top left") << QByteArray() << 14 << L{"NQ14", "pH1,3,32768", "pV1,3,32768"};
    // The right edges meet: 32768 + 1024 - 512 = 33280.
    QTest::newRow("top right") << QByteArray() << 15 << L{"NQ15", "pH1,3,33280", "pV1,3,32768"};
    // The bottom edges meet: 32768 + 768 - 384 = 33152.
    QTest::newRow("bottom left") << QByteArray() << 16 << L{"NQ16", "pH1,3,32768", "pV1,3,33152"};
    QTest::newRow("bottom right") << QByteArray() << 17 << L{"NQ17", "pH1,3,33280", "pV1,3,33152"};
    // Everything is already in place after the first time, so only the layout itself is reported.
    QTest::newRow("the same layout again") << QByteArray("17NQ") << 17 << L{"NQ17"};
    // The background was moved and cut to 200 lines and the PiP's width set to 0. The layout
    // restores all three, and reports only what differs.
    QTest::newRow("background put back to full screen")
        << QByteArray("1,2,33000pH1,2,200pS1,3,0pW") << 14
        << L{"NQ14", "pH1,2,32768", "pS1,2,768", "pH1,3,32768", "pV1,3,32768", "pW1,3,512"};
    // Half of 1366 is 683, and 32768 + 1366 - 683 = 33451. The height is still 768, so no vertical
    // size is reported.
    QTest::newRow("wider output 1") << QByteArray("0,29OF") << 15
                                    << L{"NQ15", "pW1,2,1366", "pH1,3,33451", "pV1,3,32768", "pW1,3,683"};
    // An odd height: the bottom edges meet, the PiP is a pixel short of half.
    QTest::newRow("odd height, bottom right")
        << QByteArray("0,5OF") << 17
        << L{"NQ17", "pW1,2,1920", "pS1,2,1035", "pH1,3,33728", "pV1,3,33286", "pW1,3,960", "pS1,3,517"};
    // Half the width is rounded down to 32767, and 32768 + 65535 - 32767 = 65536 is one more than
    // 16 bits hold, so the position stops at 65535.
    QTest::newRow("the widest screen, right")
        << QByteArray("0,65535OH") << 15 << L{"NQ15", "pW1,2,65535", "pH1,3,65535", "pV1,3,32768", "pW1,3,32767"};
    QTest::newRow("output 2's format does not count") << QByteArray("1,18OF") << 16 << L{"NQ16", "pH1,3,32768", "pV1,3,33152"};
    // Only layouts 14 to 17 place the PiP; the numbers on both sides of them just report
    // themselves.
    QTest::newRow("another layout moves nothing") << QByteArray() << 9 << L{"NQ9"};
    QTest::newRow("PIP reset moves nothing") << QByteArray() << 13 << L{"NQ13"};
    QTest::newRow("the next layout moves nothing") << QByteArray() << 18 << L{"NQ18"};
}

void TestSimDevice::cornerLayoutsPlaceNextPresetPip()
{
    QFETCH(QByteArray, before);
    QFETCH(int, layout);
    QFETCH(QByteArrayList, toOther);
    SimDevice device;
    const auto a = device.addClient();
    const auto b = device.addClient();
    device.receive(a, before);
    // Drops the reports of the preparation, so that the comparison sees the layout's effects
    // alone.
    device.takeAll(b);
    device.receive(a, QByteArray(QByteArray::number(layout) + "NQ"));
    // Every change is reported, and only to slot 1: the current preset stays as it was.
    QCOMPARE(lines(device.takeAll(b)), toOther);
}

void TestSimDevice::loadedFileWinsOverTheShow_data()
{
    QTest::addColumn<QByteArray>("file"); // after the version line
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("value");

    QTest::newRow("a layer the file names") << QByteArray("PE_POS_H[0][3]=33000\r\n") << "PE_POS_H[0][3]" << 33000;
    QTest::newRow("the show where the file is silent") << QByteArray("PE_POS_H[0][3]=33000\r\n") << "PE_SIZE_H[0][3]" << 512;
    QTest::newRow("a file clearing a layer") << QByteArray("PE_INPUTNUM[1][6]=0\r\n") << "PE_INPUTNUM[1][6]" << 0;
    QTest::newRow("a loaded format sizes its output") << QByteArray("OFORMAT[1]=18\r\n") << "OUTIL_V[1]" << 1200;
    QTest::newRow("and the screen in Mixer") << QByteArray("OFORMAT[0]=18\r\n") << "OSCREEN_UTIL_H" << 1600;
    // The mode line comes after the format line, yet the screen keeps 1024: the mode counts for
    // the whole file, whatever the order of its lines.
    QTest::newRow("but not in Matrix") << QByteArray("OFORMAT[0]=18\r\nSWITCHER_MODE=1\r\n") << "OSCREEN_UTIL_H" << 1024;
    // The size is named before the format and still wins, so a format in the file does not
    // overwrite a size the file gives.
    QTest::newRow("a size the file names") << QByteArray("OUTIL_H[0]=1234\r\nOFORMAT[0]=18\r\n") << "OUTIL_H[0]" << 1234;
}

void TestSimDevice::loadedFileWinsOverTheShow()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, element);
    QFETCH(int, value);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("show.orvia")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Orvia_VERSION_INI_FILE=3\r\n" + file);
    // Closing writes out what is still buffered; the loader opens the file by name and must find
    // it complete.
    f.close();
    SimDevice device;
    QString error;
    QStringList skipped;
    QVERIFY2(PreloadConfiguration(device, f.fileName(), &error, &skipped), qPrintable(error));
    // Each line of the file must have been taken. A skipped one could go unnoticed where the row
    // expects a value from the show.
    QCOMPARE(skipped, QStringList{});
    QCOMPARE(valueOf(device, element), value);
}

// Provides an application object without a display; edidRequestCompletes processes events while it
// waits.
QTEST_GUILESS_MAIN(TestSimDevice)
#include "tst_simdevice.moc"
