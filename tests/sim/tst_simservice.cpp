// The simulated device's service commands: factory reset, erasing the input memories,
// stand-by and emptying the projector messages, driven in-process.

#include "SimDevice.h"

#include <QtTest>

namespace {

// Starts at 0 and ignores what value() returns, so an element that value() leaves unwritten reads
// as 0.
std::uint16_t valueOf(const SimDevice &device, int var, const TVarArrayGetIndex &indexes = {})
{
    std::uint16_t v = 0;
    device.value(var, indexes, v);
    return v;
}

// Cuts the two-byte line ending so that expectations can be written bare, such as "CK5". Each line
// must hold at least two bytes, a precondition of QByteArray::chopped.
QByteArrayList chopped(const QList<QByteArray> &lines)
{
    QByteArrayList out;
    for (const QByteArray &l : lines)
        out.append(l.chopped(2));
    return out;
}

} // namespace

class TstSimService : public QObject
{
    Q_OBJECT
private slots:
    void factoryResetReportsEveryElement();
    void eraseMemoriesResetsTheInputSettings();
    void standByFollowsTheRequest_data();
    void standByFollowsTheRequest();
    void projectorMessageEmptied_data();
    void projectorMessageEmptied();
};

void TstSimService::factoryResetReportsEveryElement()
{
    SimDevice device(75);
    const auto setter = device.addClient();
    const auto observer = device.addClient();
    // Moves AUTO_TAKE and element 0 of STDBYPROJ_ON off zero, so that the zeros checked after the
    // reset prove a change.
    device.receive(setter, "1YT\r0,65wN\r");
    device.receive(setter, "1YR\r");
    device.takeAll(setter);
    // The observer has sent nothing itself: it sees the order only through what the device tells
    // other clients. Its queue still holds the reports of the setup, hence contains() and not an
    // exact list.
    QByteArrayList seen = chopped(device.takeAll(observer));
    QVERIFY2(seen.contains("CK5"), seen.join(' '));
    QCOMPARE(valueOf(device, Var::AUTO_TAKE), 1);
    // Until FACTORYRESET falls back to 0 the old values stand, as the AUTO_TAKE check above shows.
    // The wait processes events, and the final values may be read only after it.
    QTRY_COMPARE_WITH_TIMEOUT(valueOf(device, Var::FACTORYRESET), 0, 3000);
    seen = chopped(device.takeAll(observer));
    QCOMPARE(valueOf(device, Var::AUTO_TAKE), 0);
    QCOMPARE(valueOf(device, Var::STDBYPROJ_ON, {0}), 0);
    QCOMPARE(valueOf(device, Var::DEV), 75);
    QCOMPARE(valueOf(device, Var::COPKIND), 0);
    // Changed or not, every element is told: an unchanged one and the changed ones.
    for (const char *line : {"YT0", "wN0,0", "wN49,0", "CK0", "YB8"})
        QVERIFY2(seen.contains(line), line);
    QVERIFY(!seen.contains("DEV75"));
}

void TstSimService::eraseMemoriesResetsTheInputSettings()
{
    SimDevice device;
    const auto setter = device.addClient();
    // Taken from the dictionary so the test follows a changed default; writing fallback + 1
    // guarantees a value that differs from it.
    const std::uint16_t fallback = OrviaDictionary[Var::SET_BRIGHTNESS].Default;
    QVERIFY(device.deviceSet(Var::SET_BRIGHTNESS, {4}, std::uint16_t(fallback + 1)));
    // Not an input setting: it must come through the erasure with its 3.
    QVERIFY(device.deviceSet(Var::LCDBRIGHTNESS, {}, 3));
    device.takeAll(setter);
    device.receive(setter, "1YE\r");
    // No wait here, unlike the factory reset: the erasure and its reports are complete when
    // receive() returns, with YE0 closing them.
    const QByteArrayList seen = chopped(device.takeAll(setter));
    QCOMPARE(valueOf(device, Var::SET_BRIGHTNESS, {4}), fallback);
    QCOMPARE(valueOf(device, Var::LCDBRIGHTNESS), 3);
    QCOMPARE(seen.last(), QByteArray("YE0"));
}

void TstSimService::standByFollowsTheRequest_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::newRow("stand by") << QByteArray("1wQ\r") << 1;
    // Both orders arrive in one call, so the second comes while the first is still in progress;
    // the last one decides the status.
    QTest::newRow("wake up") << QByteArray("1wQ\r0wQ\r") << 0;
}

void TstSimService::standByFollowsTheRequest()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    SimDevice device;
    const auto setter = device.addClient();
    device.receive(setter, request);
    // COPKIND holds 3 while the change is under way and 0 once it is over; STDBYSTATUS is read
    // only then.
    QCOMPARE(valueOf(device, Var::COPKIND), 3);
    QTRY_COMPARE_WITH_TIMEOUT(valueOf(device, Var::COPKIND), 0, 3000);
    QCOMPARE(valueOf(device, Var::STDBYSTATUS), status);
}

void TstSimService::projectorMessageEmptied_data()
{
    QTest::addColumn<QByteArray>("clear");
    QTest::addColumn<int>("emptied");
    QTest::addColumn<int>("kept");
    QTest::newRow("on") << QByteArray("3wC\r") << int(Var::STDBYPROJ_ON) << int(Var::STDBYPROJ_OFF);
    QTest::newRow("off") << QByteArray("4wC\r") << int(Var::STDBYPROJ_OFF) << int(Var::STDBYPROJ_ON);
}

void TstSimService::projectorMessageEmptied()
{
    QFETCH(QByteArray, clear);
    QFETCH(int, emptied);
    QFETCH(int, kept);
    SimDevice device;
    const auto setter = device.addClient();
    // Fills both messages: 72 and 73 in elements 0 and 1 of the first, 79 in element 0 of the
    // second. Clearing one can then be told from clearing both.
    device.receive(setter, "0,72wN\r1,73wN\r0,79wF\r");
    // Drops the echoes of the setup, which would otherwise be counted among the 51 lines below.
    device.takeAll(setter);
    device.receive(setter, clear);
    QCOMPARE(valueOf(device, emptied, {0}), 0);
    QVERIFY(valueOf(device, kept, {0}) != 0);
    const QByteArrayList seen = chopped(device.takeAll(setter));
    // The echo of the order, then all 50 elements.
    QCOMPARE(seen.size(), 51);
}

QTEST_MAIN(TstSimService)
#include "tst_simservice.moc"
