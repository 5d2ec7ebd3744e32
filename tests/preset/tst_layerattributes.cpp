// What the border, transition and freeze controls decide without a window.

#include "LayerAttributes.h"

#include <QtTest>

#include <map>

using namespace LayerAttributes;

// Registers the vector as a metatype, so that the writes column of freezeAll_data can carry it
// through addColumn and QFETCH.
Q_DECLARE_METATYPE(std::vector<FreezeWrite>)

class TstLayerAttributes : public QObject
{
    Q_OBJECT
private slots:
    void transitionWays_data();
    void transitionWays();
    void borderLayout_data();
    void borderLayout();
    void freezeAll_data();
    void freezeAll();
    void toggleDropsTheHighBit_data();
    void toggleDropsTheHighBit();
};

void TstLayerAttributes::transitionWays_data()
{
    QTest::addColumn<int>("transition");
    QTest::addColumn<bool>("opening");
    QTest::addColumn<bool>("wayList");
    QTest::addColumn<bool>("duration");
    QTest::addColumn<QString>("ways"); // '1' offered
    QTest::addColumn<QString>("way6");
    // The eleven digits stand for ways 0 to 10. Both cuts expect every way offered although
    // wayList is false, so hiding the list and withholding single ways are checked apart.
    QTest::newRow("cut") << 0 << true << false << false << "11111111111" << "";
    QTest::newRow("clean cut") << 1 << true << false << false << "11111111111" << "";
    QTest::newRow("fade") << 2 << true << false << true << "11111111111" << "";
    QTest::newRow("slide") << 3 << true << true << true << "11110001111" << "";
    QTest::newRow("wipe") << 4 << false << true << true << "11111111111" << "";
    // A circle leaves ways 6 to 10, and the caption of way 6 follows the opening flag. The other
    // transitions expect that caption to be empty.
    QTest::newRow("circle in") << 5 << true << true << true << "00000011111" << "From Center";
    QTest::newRow("circle out") << 5 << false << true << true << "00000011111" << "To Center";
    QTest::newRow("stretch") << 6 << true << true << true << "11111110000" << "";
}

void TstLayerAttributes::transitionWays()
{
    QFETCH(int, transition);
    QFETCH(bool, opening);
    QFETCH(bool, wayList);
    QFETCH(bool, duration);
    QFETCH(QString, ways);
    QFETCH(QString, way6);
    const TransitionWays t = TransitionWaysOf(transition, opening);
    QCOMPARE(t.wayList, wayList);
    QCOMPARE(t.duration, duration);
    QString offered;
    // Building the string from the whole container also checks its length: a missing or extra way
    // fails the comparison as a wrong digit does.
    for (bool w : t.ways)
        offered += w ? '1' : '0';
    QCOMPARE(offered, ways);
    QCOMPARE(t.way6, way6);
}

void TstLayerAttributes::borderLayout_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("shown"); // shadow position, colour, opacity, size
    QTest::newRow("None: the style list alone") << 0 << "0000";
    QTest::newRow("Edge") << 1 << "0111";
    QTest::newRow("Smooth") << 2 << "0011";
    QTest::newRow("Shadow") << 3 << "1111";
    QTest::newRow("Smooth Border") << 4 << "0111";
}

void TstLayerAttributes::borderLayout()
{
    QFETCH(int, style);
    QFETCH(QString, shown);
    const BorderLayout b = BorderLayoutOf(style);
    // The casts print each flag as 0 or 1, and the arguments must stay in the order of the shown
    // column.
    const QString got = QString("%1%2%3%4").arg(int(b.shadowPosition)).arg(int(b.colour)).arg(int(b.opacity)).arg(int(b.size));
    QCOMPARE(got, shown);
}

void TstLayerAttributes::freezeAll_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("inputs"); // PE_INPUTNUM[0][2..5]
    QTest::addColumn<QList<int>>("frozenInputs");
    QTest::addColumn<std::vector<FreezeWrite>>("writes");
    // Each write holds the input number less one, then the new freeze state: inputs 3 and 5 give
    // {2, 1} and {4, 1}. One used input still running is enough to freeze them all; 0 is written
    // only when every used input is frozen.
    QTest::newRow("two used, one frozen: both freeze")
        << 0 << QList<int>{3, 5, 0, 0} << QList<int>{5} << std::vector<FreezeWrite>{{2, 1}, {4, 1}};
    QTest::newRow("both frozen: both thaw")
        << 0 << QList<int>{3, 5, 0, 0} << QList<int>{3, 5} << std::vector<FreezeWrite>{{2, 0}, {4, 0}};
    QTest::newRow("nothing used: nothing written") << 0 << QList<int>{0, 0, 0, 0} << QList<int>{} << std::vector<FreezeWrite>{};
    QTest::newRow("mixer leaves Pip3 alone")
        << 0 << QList<int>{1, 2, 3, 4} << QList<int>{} << std::vector<FreezeWrite>{{0, 1}, {1, 1}, {2, 1}};
    // Inputs 1, 2, 3, 4 sit on layers 2, 3, 4, 5, so visiting layers 2, 4, 3, 5 writes 0, 2, 1, 3.
    // The vectors are compared in order, so the sequence counts as well as the set.
    QTest::newRow("matrix goes by output: 2, 4, 3, 5")
        << 1 << QList<int>{1, 2, 3, 4} << QList<int>{} << std::vector<FreezeWrite>{{0, 1}, {2, 1}, {1, 1}, {3, 1}};
    QTest::newRow("an unknown mode does nothing") << 7 << QList<int>{1, 2, 3, 4} << QList<int>{} << std::vector<FreezeWrite>{};
}

void TstLayerAttributes::freezeAll()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, inputs);
    QFETCH(QList<int>, frozenInputs);
    QFETCH(std::vector<FreezeWrite>, writes);
    // Layers outside 2 to 5 answer 0, an unused input, which also keeps the index inside the
    // four-entry list.
    auto inputOf = [&](int layer) { return layer >= 2 && layer <= 5 ? inputs[layer - 2] : 0; };
    auto frozen = [&](int input) { return frozenInputs.contains(input); };
    QCOMPARE(FreezeAll(mode, inputOf, frozen), writes);
}

void TstLayerAttributes::toggleDropsTheHighBit_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("written");
    QTest::newRow("off") << 0 << 1;
    QTest::newRow("on") << 1 << 0;
    // Only the low bit decides: 128 has it clear and counts as off, so 1 is written. A plain test
    // for non-zero would take 128 for on and write 0.
    QTest::newRow("a stray high bit, off") << 128 << 1;
    QTest::newRow("a stray high bit, on") << 129 << 0;
}

void TstLayerAttributes::toggleDropsTheHighBit()
{
    QFETCH(int, device);
    QFETCH(int, written);
    QCOMPARE(ToggleWrite(device), written);
}

QTEST_APPLESS_MAIN(TstLayerAttributes)
#include "tst_layerattributes.moc"
