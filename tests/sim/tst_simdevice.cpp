// The simulated device's reactions, driven in-process with two or three clients.

#include "SimDevice.h"

#include <QtTest>

#include <cstring>
#include <functional>

namespace {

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
        if (std::strcmp(d.Answer, "NULL") == 0)
            continue;
        const std::array<int, 3> len = TVariable::ParseDimensions(d.VarArrayMinMaxIndex, d.VarNmbrArrayIndex);
        const int dims = d.VarNmbrArrayIndex;
        const int l0 = dims > 0 ? len[0] : 1, l1 = dims > 1 ? len[1] : 1, l2 = dims > 2 ? len[2] : 1;
        for (int i = 0; i < l0; ++i)
            for (int j = 0; j < l1; ++j)
                for (int k = 0; k < l2; ++k) {
                    TVarArrayGetIndex idx;
                    const int all[3] = {i, j, k};
                    for (int x = 0; x < dims; ++x)
                        idx.append(all[x]);
                    QByteArray line(d.Answer);
                    for (int x : idx)
                        line += QByteArray::number(x) + ',';
                    std::uint16_t v = valueOf(n, idx);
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

// Records what the behaviour hook sees and, like a real behaviour, answers TAKE=1 by
// putting TAKE back to 0 itself.
class RecordingDevice : public SimDevice
{
public:
    QStringList calls;

protected:
    void onSetApplied(ClientId from, int varNumber, const TVarArrayGetIndex &indexes, std::uint16_t value) override
    {
        QString s = QString::fromLatin1(OrviaDictionary[varNumber].Name);
        for (int i : indexes)
            s += QStringLiteral("[%1]").arg(i);
        calls.append(s + QStringLiteral("=%1").arg(value));
        if (varNumber == Var::TAKE && value == 1)
            deviceSet(Var::TAKE, {}, 0);
    }
};

} // namespace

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
};

void TestSimDevice::answers_data()
{
    QTest::addColumn<QByteArray>("sent");        // by client A
    QTest::addColumn<QByteArrayList>("toSetter"); // lines A gets
    QTest::addColumn<QByteArrayList>("toOther");  // lines B gets

    using L = QByteArrayList;
    QTest::newRow("query of a default") << QByteArray("3,2,pH") << L{"pH3,2,32768"} << L{};
    QTest::newRow("query of a scalar") << QByteArray("TI") << L{"TI0"} << L{};
    QTest::newRow("answer mnemonic differs") << QByteArray("@") << L{"ADBG0"} << L{};
    QTest::newRow("set goes to all") << QByteArray("3,2,1000pH") << L{"pH3,2,1000"} << L{"pH3,2,1000"};
    QTest::newRow("set then query") << QByteArray("3,2,1000pH3,2,pH") << L{"pH3,2,1000", "pH3,2,1000"} << L{"pH3,2,1000"};
    QTest::newRow("unchanged value is reported too") << QByteArray("13,2iK13,2iK") << L{"iK13,2", "iK13,2"} << L{"iK13,2", "iK13,2"};
    QTest::newRow("3-d set") << QByteArray("1,0,1,5Jp") << L{"Jp1,0,1,5"} << L{"Jp1,0,1,5"};
    QTest::newRow("set at the upper limit") << QByteArray("5,17iK") << L{"iK5,17"} << L{"iK5,17"};
    QTest::newRow("set at the lower limit") << QByteArray("1YB") << L{"YB1"} << L{"YB1"};

    QTest::newRow("above the limit") << QByteArray("5,18iK") << L{"iK5,13"} << L{};
    QTest::newRow("below the limit") << QByteArray("0YB") << L{"YB8"} << L{};
    QTest::newRow("beyond 16 bits") << QByteArray("70000TK") << L{"TK0"} << L{};
    QTest::newRow("refused after a change") << QByteArray("1,42iU1,43iU") << L{"iU1,42", "iU1,42"} << L{"iU1,42"};

    QTest::newRow("index beyond the dimension, set") << QByteArray("14,2iK") << L{} << L{};
    QTest::newRow("index beyond the dimension, query") << QByteArray("3,10,pH") << L{} << L{};
    QTest::newRow("too few indexes") << QByteArray("3,1000pH3,pH") << L{} << L{};
    QTest::newRow("indexes on a scalar") << QByteArray("1,1TK1,TK") << L{} << L{};
    QTest::newRow("bad index and bad value") << QByteArray("14,18iK") << L{} << L{};

    QTest::newRow("never reported: set") << QByteArray("5X,137AM") << L{} << L{};
    QTest::newRow("never reported: query") << QByteArray("X,13AM") << L{} << L{};
    QTest::newRow("never reported: refused") << QByteArray("70000AM") << L{} << L{};

    QTest::newRow("DEV query") << QByteArray("?") << L{"DEV74"} << L{};
    QTest::newRow("DEV set by a console giving up") << QByteArray("0?") << L{"DEV74"} << L{};
    QTest::newRow("DEV set within its limits") << QByteArray("80??") << L{"DEV74", "DEV74"} << L{};
    QTest::newRow("DEV with an index") << QByteArray("1,?") << L{} << L{};

    QTest::newRow("DIESE query") << QByteArray("#") << L{"#0"} << L{};
    QTest::newRow("DIESE set to 0") << QByteArray("0#") << L{"#0"} << L{"#0"};
    QTest::newRow("DIESE above the limit") << QByteArray("2#") << L{"#0"} << L{};

    QTest::newRow("noise around a set") << QByteArray("%garbage%\r\n1TK\r\n") << L{"TK1"} << L{"TK1"};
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
    QTest::newRow("outside DEV's limits") << 200;
}

void TestSimDevice::deviceCode()
{
    QFETCH(int, code);
    SimDevice device(code);
    const auto a = device.addClient();
    const QByteArray dev = "DEV" + QByteArray::number(code);
    device.receive(a, "?0?" + QByteArray::number(code + 1) + "??");
    QCOMPARE(lines(device.takeAll(a)), (QByteArrayList{dev, dev, dev, dev}));
    device.receive(a, "1#");
    QVERIFY(lines(device.takeAll(a)).contains(dev));
}

void TestSimDevice::neverReportedVariableIsStillStored()
{
    SimDevice device;
    const auto a = device.addClient();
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
    device.receive(a, "3,2,10");
    device.receive(b, "1,");
    device.receive(a, "00pH");
    device.receive(b, "5,pH");
    QCOMPARE(lines(device.takeAll(a)), (QByteArrayList{"pH3,2,1000"}));
    QCOMPARE(lines(device.takeAll(b)), (QByteArrayList{"pH3,2,1000", "pH1,5,32768"}));
}

void TestSimDevice::datagramDoesNotContinue_data()
{
    QTest::addColumn<bool>("datagrams");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::newRow("stream") << false << QByteArrayList{"TK1", "pH3,2,32768"};
    QTest::newRow("datagrams") << true << QByteArrayList{"TK1"};
}

void TestSimDevice::datagramDoesNotContinue()
{
    QFETCH(bool, datagrams);
    QFETCH(QByteArrayList, expected);
    SimDevice device;
    const auto a = device.addClient();
    for (const QByteArray &part : {QByteArray("1TK3,"), QByteArray("2,pH")}) {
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
    device.receive(a, "3,2ES");
    QCOMPARE(lines(device.takeAll(a)), QByteArrayList{"ES3,2"});
    QByteArrayList later;
    QTRY_VERIFY((later += lines(device.takeAll(a)), !later.isEmpty()));
    QCOMPARE(later, QByteArrayList{"ES3,0"});
}

void TestSimDevice::dumpListsEveryElementInOrder()
{
    SimDevice device;
    const auto a = device.addClient();
    const auto b = device.addClient();
    device.receive(a, "3,2,1000pH0,1,1,7Jp5X,13");
    device.takeAll(a);
    device.takeAll(b);

    device.receive(a, "1#");
    QVERIFY(device.dumpRunning(a));
    const QByteArrayList dump = lines(device.takeAll(a));
    QVERIFY(!device.dumpRunning(a));
    QVERIFY(!device.hasOutput(b));

    // Everything else as a device starts: its defaults and the sources on its inputs.
    const SimDevice fresh;
    const QByteArrayList expected = expectedDump(74, [&fresh](int n, const TVarArrayGetIndex &idx) -> std::uint16_t {
        if (n == Var::PE_POS_H && idx == TVarArrayGetIndex{3, 2})
            return 1000;
        if (n == Var::SOFTEDGE_POINT && idx == TVarArrayGetIndex{0, 1, 1})
            return 7;
        std::uint16_t v = 0;
        return fresh.value(n, idx, v) ? v : OrviaDictionary[n].Default;
    });
    QCOMPARE(dump.size(), expected.size());
    for (qsizetype i = 0; i < dump.size(); ++i)
        QVERIFY2(dump[i] == expected[i], qPrintable(QStringLiteral("line %1: %2 instead of %3")
                                                        .arg(i).arg(QString::fromLatin1(dump[i]), QString::fromLatin1(expected[i]))));

    // The dump is over: DIESE is back to 0 and a new request starts a new dump.
    device.receive(a, "#1#");
    const QByteArrayList after = lines(device.takeAll(a));
    QCOMPARE(after.size(), 1 + dump.size());
    QCOMPARE(after.first(), QByteArray("#0"));
    QCOMPARE(after.last(), QByteArray("#0"));
}

void TestSimDevice::dumpRequestIgnoredWhileDumpRuns_data()
{
    QTest::addColumn<bool>("sameChunk");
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
    const QByteArrayList single = lines(device.takeAll(a));
    const qsizetype taken = linesTakenBefore < 0 ? single.size() + linesTakenBefore : linesTakenBefore;

    QByteArrayList got;
    if (sameChunk) {
        device.receive(a, "1#1#");
    } else {
        device.receive(a, "1#");
        for (qsizetype i = 0; i < taken; ++i)
            got += lines({device.takeLine(a)});
        QVERIFY(device.dumpRunning(a));
        device.receive(a, "1#");
    }
    got += lines(device.takeAll(a));
    QCOMPARE(got, single);
}

void TestSimDevice::reportsOvertakeARunningDump()
{
    SimDevice device;
    const auto a = device.addClient();
    const auto b = device.addClient();
    device.receive(a, "1#");
    QCOMPARE(device.takeLine(a), QByteArray("#1\r\n"));
    QCOMPARE(device.takeLine(a), QByteArray("Es0\r\n"));
    device.receive(b, "3,2,1000pH");
    device.receive(a, "?");
    // A console polling DEV during a long dump is answered at once, and the dumping
    // client hears of another console's change before the dump reaches it.
    QCOMPARE(device.takeLine(a), QByteArray("pH3,2,1000\r\n"));
    QCOMPARE(device.takeLine(a), QByteArray("DEV74\r\n"));
    const QByteArrayList rest = lines(device.takeAll(a));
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
    QCOMPARE(lines(device.takeAll(b)), toOther);
}

QTEST_GUILESS_MAIN(TestSimDevice)
#include "tst_simdevice.moc"
