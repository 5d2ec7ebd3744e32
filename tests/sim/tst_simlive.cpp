// Live switching on the simulated device: takes, the T-bar, copies between presets and the
// switcher mode, driven in-process with takes and copies that end on the next event-loop turn.

#include "SimDevice.h"
#include "common/SimDeviceFixture.h"

#include <QtTest>

#include <algorithm>
#include <cctype>

namespace {

// Slots 0 to 2 are the ones a take may rewrite. Slots 3 to 10 are the memories, which a take must
// leave alone and which PE_WAS_SETTED marks once a copy has gone into them.
constexpr int SlotCount = 11;
constexpr int LayerCount = 10;

// A preset slot's contents: for each layer, the value of every layer variable (the
// dictionary's block from PE_INPUTNUM to PE_CLOSING_DURATION).
using Slot = QList<QList<int>>;

// The inner list is indexed by variable number minus Var::PE_INPUTNUM, and changeLines() subtracts
// the same base. A change to these loop bounds must also be made in markAllSlots(), isLayerLine()
// and changeLines(), which walk the same block.
Slot slotOf(const SimDevice &device, int slot)
{
    Slot out;
    for (int layer = 0; layer < LayerCount; ++layer) {
        QList<int> values;
        for (int n = Var::PE_INPUTNUM; n <= Var::PE_CLOSING_DURATION; ++n) {
            std::uint16_t v = 0;
            device.value(n, {slot, layer}, v);
            values.append(v);
        }
        out.append(values);
    }
    return out;
}

QList<Slot> allSlots(const SimDevice &device)
{
    QList<Slot> out;
    for (int s = 0; s < SlotCount; ++s)
        out.append(slotOf(device, s));
    return out;
}

// Gives every slot contents of its own, so that any element that lands in the wrong slot shows.
void markAllSlots(SimDevice &device)
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        for (int layer = 0; layer < LayerCount; ++layer) {
            for (int n = Var::PE_INPUTNUM; n <= Var::PE_CLOSING_DURATION; ++n) {
                const int max = OrviaDictionary[n].Max;
                // The modulo keeps the value within 0 to Max. Each slot adds 7 and each layer 3,
                // so slot 1, layer 2 is 13 ahead of slot 0, layer 0 before wrapping. A narrow
                // variable repeats soon: with Max 1, slots 0 and 2 get equal values, and the wider
                // variables tell them apart.
                QVERIFY(device.deviceSet(n, {slot, layer}, std::uint16_t((slot * 7 + layer * 3 + n) % (max + 1))));
            }
        }
    }
}

bool isLayerLine(const QByteArray &line)
{
    for (int n = Var::PE_INPUTNUM; n <= Var::PE_CLOSING_DURATION; ++n) {
        const QByteArray answer(OrviaDictionary[n].Answer);
        // The digit is the start of the slot number. Without that test an answer would also claim
        // lines whose own answer merely begins with the same letters. The cast is needed because
        // std::isdigit is undefined for a negative char.
        if (line.startsWith(answer) && line.size() > answer.size() && std::isdigit(uchar(line.at(answer.size()))))
            return true;
    }
    return false;
}

// The report lines a change from `before` to `after` must have made, sorted.
QByteArrayList changeLines(const QList<Slot> &before, const QList<Slot> &after)
{
    QByteArrayList out;
    for (int s = 0; s < SlotCount; ++s)
        for (int layer = 0; layer < LayerCount; ++layer)
            for (int n = Var::PE_INPUTNUM; n <= Var::PE_CLOSING_DURATION; ++n) {
                const int v = after[s][layer][n - Var::PE_INPUTNUM];
                // Only elements that differ are expected, so a report that repeats an old value,
                // or tells one change twice, makes step() fail.
                if (v != before[s][layer][n - Var::PE_INPUTNUM])
                    out.append(QByteArray(OrviaDictionary[n].Answer) + QByteArray::number(s) + ','
                               + QByteArray::number(layer) + ',' + QByteArray::number(v));
            }
    // step() sorts what the observer heard the same way, so which elements changed is checked but
    // not the order of their reports.
    std::sort(out.begin(), out.end());
    return out;
}

struct Fixture : SimDeviceFixture
{
    using SimDeviceFixture::SimDeviceFixture;
    // Waiting for the copy alone would not do: after 1YT a copy into slot 1 is followed by a take.
    bool idle() const { return !device.takeRunning() && !device.copyRunning(); }
    // Sends, waits until whatever it started has ended, and checks that the observer was
    // told of exactly the layer elements that changed; returns the observer's other lines.
    QByteArrayList step(const QByteArray &sent)
    {
        const QList<Slot> before = allSlots(device);
        device.receive(setter, sent);
        // QTRY_VERIFY leaves the enclosing function with a bare return when it fails, which a
        // function returning a list cannot contain, so it gets a void lambda. A failure thus
        // doesn't stop step(), and callers have to ask QTest::currentTestFailed().
        [&] { QTRY_VERIFY(idle()); }();
        QByteArrayList layerLines, others;
        for (const QByteArray &l : lines(device.takeAll(observer)))
            (isLayerLine(l) ? layerLines : others).append(l);
        std::sort(layerLines.begin(), layerLines.end());
        [&] { QCOMPARE(layerLines, changeLines(before, allSlots(device))); }();
        device.takeAll(setter);
        return others;
    }
};

} // namespace

class TestSimLive : public QObject
{
    Q_OBJECT
private slots:
    void takeMovesPresets_data();
    void takeMovesPresets();
    void copyBetweenPresets_data();
    void copyBetweenPresets();
    void switcherModeOfTheModel_data();
    void switcherModeOfTheModel();
    void enteringMatrixFillsOutputs_data();
    void enteringMatrixFillsOutputs();
};

void TestSimLive::takeMovesPresets_data()
{
    QTest::addColumn<bool>("toggle");           // AUTO_STEPBACK
    QTest::addColumn<QByteArrayList>("steps");  // each sent once the previous one has ended
    QTest::addColumn<QList<int>>("origins");    // the old slot now in slots 0, 1, 2
    QTest::addColumn<QByteArrayList>("others"); // the observer's lines apart from the layer elements

    using L = QByteArrayList;
    using S = QList<int>;
    // TK1 and TA0 come as the take starts, TK0 and TA1 as it ends; the rows below that interrupt a
    // take put their lines between the two pairs.
    const L take{"TK1", "TA0", "TK0", "TA1"};
    // Slot 0 now holds what slot 1 held, slot 1 is unchanged and slot 2 has the old slot 0. With
    // the toggle on, slot 1 gets the old slot 0 as well.
    QTest::newRow("take") << false << L{"1TK"} << S{1, 1, 0} << take;
    QTest::newRow("take, presets toggle") << true << L{"1TK"} << S{1, 0, 0} << take;
    // The first take leaves origins 1, 0, 0. The second moves slot 1 (origin 0) into slot 0, and
    // the old slot 0 (origin 1) into slots 1 and 2, which gives 0, 1, 1.
    QTest::newRow("second take toggles back") << true << L{"1TK", "1TK"} << S{0, 1, 1} << take + take;
    QTest::newRow("TAKE 0 takes nothing") << false << L{"0TK"} << S{0, 1, 2} << L{"TK0"};

    QTest::newRow("T-bar to the other end") << false << L{"10000NT"} << S{1, 1, 0} << L{"NT10000"} + take;
    QTest::newRow("T-bar through the middle") << false << L{"4000NT", "10000NT"} << S{1, 1, 0}
                                              << L{"NT4000", "NT10000"} + take;
    QTest::newRow("T-bar back down takes again") << true << L{"10000NT", "0NT"} << S{0, 1, 1}
                                                 << L{"NT10000"} + take + L{"NT0"} + take;
    // A take needs the bar to arrive at the end opposite to the one it last rested at. Going to
    // 6000 and back to 0 arrives where it left, so only the positions are reported.
    QTest::newRow("T-bar back to the end it left") << false << L{"6000NT", "0NT"} << S{0, 1, 2} << L{"NT6000", "NT0"};
    QTest::newRow("T-bar at the end it rests at") << false << L{"0NT"} << S{0, 1, 2} << L{"NT0"};
    QTest::newRow("T-bar returns to the end it took at") << false << L{"10000NT", "5000NT", "10000NT"} << S{1, 1, 0}
                                                         << L{"NT10000"} + take + L{"NT5000", "NT10000"};

    // The second request is echoed as TK1 but neither restarts the take nor queues another: the
    // origins are those of a single take.
    QTest::newRow("take while a take runs") << false << L{"1TK1TK"} << S{1, 1, 0}
                                            << L{"TK1", "TA0", "TK1", "TK0", "TA1"};
    // A running take can't be called off. The 0 is echoed, and TK1 follows at once to put the
    // clients right.
    QTest::newRow("TAKE 0 while a take runs") << false << L{"1TK0TK"} << S{1, 1, 0}
                                              << L{"TK1", "TA0", "TK0", "TK1", "TK0", "TA1"};
    // The bar still rests where it was pushed, so pulling it back is a take.
    QTest::newRow("T-bar end while a take runs") << false << L{"1TK10000NT", "0NT"} << S{1, 1, 1}
                                                 << L{"TK1", "TA0", "NT10000", "TK0", "TA1", "NT0"} + take;
    // A copy blocks a take: TK1 is answered with TK0 before the copy ends, and slot 0 keeps its
    // contents. Only slot 2 changes, filled from slot 0 by the copy.
    QTest::newRow("take while a copy runs") << false << L{"0Nf2Nt1Nc1TK"} << S{0, 1, 0}
                                            << L{"Nf0", "Nt2", "Nc1", "TK1", "TK0", "Nc0"};
    QTest::newRow("copy while a take runs") << false << L{"1TK5Nf1Nt1Nc"} << S{1, 1, 0}
                                            << L{"TK1", "TA0", "Nf5", "Nt1", "Nc1", "Nc0", "TK0", "TA1"};
}

void TestSimLive::takeMovesPresets()
{
    QFETCH(bool, toggle);
    QFETCH(QByteArrayList, steps);
    QFETCH(QList<int>, origins);
    QFETCH(QByteArrayList, others);

    Fixture f;
    markAllSlots(f.device);
    const QList<Slot> before = allSlots(f.device);
    // Sent in both cases, so no row depends on the device's default. The observer is drained
    // afterwards, or this report and those of markAllSlots() would show up in the first step.
    f.device.receive(f.setter, toggle ? "1Ys" : "0Ys");
    f.device.takeAll(f.observer);

    QByteArrayList seen;
    for (const QByteArray &step : steps) {
        seen += f.step(step);
        // The checks inside step() only leave their own lambdas, so without this the loop would go
        // on sending to a device that has already failed.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(seen, others);
    for (int s = 0; s < 3; ++s)
        QVERIFY2(slotOf(f.device, s) == before[origins[s]], qPrintable(QStringLiteral("slot %1").arg(s)));
    for (int s = 3; s < SlotCount; ++s)
        QVERIFY2(slotOf(f.device, s) == before[s], qPrintable(QStringLiteral("memory slot %1").arg(s)));
}

void TestSimLive::copyBetweenPresets_data()
{
    QTest::addColumn<QByteArray>("setup");      // sent first, its reports not looked at
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("layers");     // the layers copied; empty: all of them
    QTest::addColumn<bool>("taken");            // a take followed the copy
    QTest::addColumn<QByteArrayList>("others"); // the observer's lines apart from the layer elements

    using L = QByteArrayList;
    using S = QList<int>;
    QTest::newRow("memory to preview") << QByteArray() << QByteArray("5Nf1Nt1Nc") << 5 << 1 << S{} << false
                                       << L{"Nf5", "Nt1", "Nc1", "Nc0"};
    QTest::newRow("step back") << QByteArray() << QByteArray("2Nf1Nt1Nc") << 2 << 1 << S{} << false
                               << L{"Nf2", "Nt1", "Nc1", "Nc0"};
    // A first save into a memory also reports its PE_WAS_SETTED element as bp3,1. The next row
    // sets that element beforehand, and as it doesn't change, no bp line is expected.
    QTest::newRow("preview to memory") << QByteArray() << QByteArray("1Nf3Nt1Nc") << 1 << 3 << S{} << false
                                       << L{"Nf1", "Nt3", "Nc1", "bp3,1", "Nc0"};
    QTest::newRow("memory saved again") << QByteArray("10,1bp") << QByteArray("0Nf10Nt1Nc") << 0 << 10 << S{} << false
                                        << L{"Nf0", "Nt10", "Nc1", "Nc0"};
    // In Matrix mode Ns picks the output whose layers are copied: 1 gives layers 2 and 8, 2 gives
    // layers 3 and 9, and 0 gives all ten. In Mixer the choice has no effect.
    QTest::newRow("matrix, output 1") << QByteArray("1CM1Ns") << QByteArray("1Nf4Nt1Nc") << 1 << 4 << S{2, 8} << false
                                      << L{"Nf1", "Nt4", "Nc1", "bp4,1", "Nc0"};
    QTest::newRow("matrix, output 2") << QByteArray("1CM2Ns") << QByteArray("6Nf1Nt1Nc") << 6 << 1 << S{3, 9} << false
                                      << L{"Nf6", "Nt1", "Nc1", "Nc0"};
    QTest::newRow("matrix, both outputs") << QByteArray("1CM0Ns") << QByteArray("1Nf4Nt1Nc") << 1 << 4 << S{} << false
                                          << L{"Nf1", "Nt4", "Nc1", "bp4,1", "Nc0"};
    QTest::newRow("output choice outside the matrix") << QByteArray("1Ns") << QByteArray("1Nf4Nt1Nc") << 1 << 4 << S{}
                                                      << false << L{"Nf1", "Nt4", "Nc1", "bp4,1", "Nc0"};
    QTest::newRow("auto take after a copy into the preview")
        << QByteArray("1YT") << QByteArray("5Nf1Nt1Nc") << 5 << 1 << S{} << true
        << L{"Nf5", "Nt1", "Nc1", "Nc0", "TK1", "TA0", "TK0", "TA1"};
    QTest::newRow("no auto take after a save") << QByteArray("1YT") << QByteArray("1Nf3Nt1Nc") << 1 << 3 << S{} << false
                                               << L{"Nf1", "Nt3", "Nc1", "bp3,1", "Nc0"};
    // The source is fixed when the copy starts. 6Nf is accepted and reported, but slot 1 still
    // gets slot 5, and a single Nc0 ends the one copy that ran.
    QTest::newRow("copy while a copy runs") << QByteArray() << QByteArray("5Nf1Nt1Nc6Nf1Nc") << 5 << 1 << S{} << false
                                            << L{"Nf5", "Nt1", "Nc1", "Nf6", "Nc1", "Nc0"};
    QTest::newRow("COPY_CTRL 0 while a copy runs") << QByteArray() << QByteArray("5Nf1Nt1Nc0Nc") << 5 << 1 << S{}
                                                   << false << L{"Nf5", "Nt1", "Nc1", "Nc0", "Nc1", "Nc0"};
}

void TestSimLive::copyBetweenPresets()
{
    QFETCH(QByteArray, setup);
    QFETCH(QByteArray, sent);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, layers);
    QFETCH(bool, taken);
    QFETCH(QByteArrayList, others);

    Fixture f;
    // Has to come before markAllSlots(), because entering Matrix rewrites layer elements itself
    // and would spoil the marks.
    f.step(setup);
    markAllSlots(f.device);
    const QList<Slot> before = allSlots(f.device);
    f.device.takeAll(f.observer);

    QCOMPARE(f.step(sent), others);
    if (QTest::currentTestFailed())
        return;

    QList<Slot> expected = before;
    for (int layer = 0; layer < LayerCount; ++layer) {
        if (layers.isEmpty() || layers.contains(layer))
            expected[to][layer] = before[from][layer];
    }
    if (taken) {
        // Slot 2 must be filled before slot 0 is overwritten. Slot 1 already has the copy here, so
        // copying 5 to 1 ends with old slot 5 in slots 0 and 1, and old slot 0 in slot 2.
        expected[2] = expected[0];
        expected[0] = expected[1];
    }
    for (int s = 0; s < SlotCount; ++s)
        QVERIFY2(slotOf(f.device, s) == expected[s], qPrintable(QStringLiteral("slot %1").arg(s)));
    std::uint16_t saved = 0;
    QVERIFY(f.device.value(Var::PE_WAS_SETTED, {to}, saved));
    QCOMPARE(saved, std::uint16_t(to >= 3 ? 1 : 0));
}

void TestSimLive::switcherModeOfTheModel_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("74 Mixer") << 74 << 0 << true;
    QTest::newRow("74 Matrix") << 74 << 1 << true;
    QTest::newRow("74 Tessaview") << 74 << 2 << false;
    QTest::newRow("74 Embedded Softedge") << 74 << 3 << false;
    QTest::newRow("75 Mixer") << 75 << 0 << true;
    QTest::newRow("75 Matrix") << 75 << 1 << false;
    QTest::newRow("a model outside the table, Tessaview") << 85 << 2 << true;
}

void TestSimLive::switcherModeOfTheModel()
{
    QFETCH(int, code);
    QFETCH(int, mode);
    QFETCH(bool, accepted);

    Fixture f(code);
    const QList<Slot> before = allSlots(f.device);
    f.device.receive(f.setter, QByteArray(QByteArray::number(mode) + "CM"));
    const QByteArray report = "CM" + QByteArray::number(accepted ? mode : 0);
    QCOMPARE(lines(f.device.takeAll(f.setter)).value(0), report);
    // A refused mode is answered to the setter alone, with the mode still in force. value(0)
    // yields an empty array when the observer heard nothing, and looking at the first line only
    // leaves out the layer reports that entering Matrix adds.
    QCOMPARE(lines(f.device.takeAll(f.observer)).value(0), accepted ? report : QByteArray());
    std::uint16_t stored = 0;
    QVERIFY(f.device.value(Var::SWITCHER_MODE, {}, stored));
    QCOMPARE(int(stored), accepted ? mode : 0);
    if (!accepted)
        QVERIFY(allSlots(f.device) == before);
}

void TestSimLive::enteringMatrixFillsOutputs_data()
{
    QTest::addColumn<QByteArray>("before"); // sent first, its reports not looked at
    QTest::addColumn<QByteArrayList>("toOther");

    using L = QByteArrayList;
    // The show's next preset has a full 1024x768 background and a centred 512x384 PiP1.
    QTest::newRow("from Mixer") << QByteArray() << L{"CM1", "pH1,3,32768", "pV1,3,32768", "pW1,3,1024", "pS1,3,768"};
    // Layer 2 shows up here because its 1024x768 no longer fits the 1280x1024 output. In the row
    // above it already had the right size, so only layer 3 was reported.
    QTest::newRow("output 1 of another size")
        << QByteArray("0,15OF") << L{"CM1", "pW1,2,1280", "pS1,2,1024", "pH1,3,32768", "pV1,3,32768", "pW1,3,1280", "pS1,3,1024"};
    QTest::newRow("already in Matrix") << QByteArray("1CM1,3,100pW") << L{"CM1"};
    // Layers are filled on the change into Matrix, not on a repeated 1CM, which is why the row
    // above keeps its width of 100. Here only layer 2 is reported, as layer 3 still has its size
    // from the first entry.
    QTest::newRow("back from Mixer") << QByteArray("1CM1,2,100pW0CM") << L{"CM1", "pW1,2,1024"};
}

void TestSimLive::enteringMatrixFillsOutputs()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArrayList, toOther);

    Fixture f;
    f.device.receive(f.setter, before);
    f.device.takeAll(f.observer);
    f.device.receive(f.setter, "1CM");
    // Compared unsorted, unlike in step(), so the order of the layer reports counts here.
    QCOMPARE(lines(f.device.takeAll(f.observer)), toOther);
}

QTEST_GUILESS_MAIN(TestSimLive)
#include "tst_simlive.moc"
