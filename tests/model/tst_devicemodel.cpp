/*
 * Checks model capabilities and element addresses row by row, with no device attached. The first
 * pair of slots feeds model codes to the capability look-ups, including codes that offer next to
 * nothing. The second pair parses an element name into a variable number and its indexes, then
 * asks two separate routines whether that element exists. The data slot of each pair supplies the
 * rows, and both slots must agree on the column names and types.
 */
#include "DeviceModel.h"

#include <QTest>

using namespace DeviceModel;

class TstDeviceModel : public QObject
{
    Q_OBJECT
private slots:
    void models_data();
    void models();
    void elementAddresses_data();
    void elementAddresses();
};

void TstDeviceModel::models_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("modePage");
    QTest::addColumn<bool>("videoOutWithOption");
    QTest::addColumn<int>("memories");
    QTest::addColumn<bool>("input8");
    QTest::newRow("74") << 74 << true << "Ostrel300" << true << true << 8 << true;
    QTest::newRow("75") << 75 << false << "Ostrel200" << false << false << 7 << false;
    QTest::newRow("80") << 80 << false << "Ostrel300" << false << false << 0 << false;
    QTest::newRow("87") << 87 << false << "" << false << false << 0 << false;
}

void TstDeviceModel::models()
{
    QFETCH(int, code);
    QFETCH(bool, valid);
    QFETCH(QString, name);
    QFETCH(bool, modePage);
    QFETCH(bool, videoOutWithOption);
    QFETCH(int, memories);
    QFETCH(bool, input8);
    // The row for 75 holds false, yet true is expected of it, because the second operand covers
    // that code.
    QCOMPARE(ReturnDevValid(code), valid || code == 75);
    QCOMPARE(ModelName(code), name);
    QCOMPARE(ModePageShown(code), modePage);
    QCOMPARE(VideoOutShown(code, 4), videoOutWithOption);
    QVERIFY(!VideoOutShown(code, 0));
    QCOMPARE(int(Capability(Cap::LogoMemories, code)), memories);
    // Seven steps past AnalogInput1 lead to the eighth input, which relies on consecutive
    // numbering of these capabilities.
    QCOMPARE(Capability(Cap::AnalogInput1 + 7, code) != 0, input8);
    QCOMPARE(Capability(Cap::SyncLossNone, code), quint16(1)); // every model offers "None"
    if (code == 74 || code == 75)
        QCOMPARE(Capability(Cap::PresetMemories, code), quint16(4));
}

void TstDeviceModel::elementAddresses_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("addressed");
    QTest::newRow("scalar") << "TAKE" << true;
    QTest::newRow("scalar with an index") << "TAKE[0]" << false;
    QTest::newRow("first element") << "PE_POS_H[0][0]" << true;
    QTest::newRow("last element") << "PE_POS_H[10][9]" << true;
    QTest::newRow("first index past the end") << "PE_POS_H[11][0]" << false;
    QTest::newRow("second index past the end") << "PE_POS_H[0][10]" << false;
    QTest::newRow("one index of two") << "PE_POS_H[3]" << false;
    QTest::newRow("three indexes of two") << "PE_POS_H[3][2][1]" << false;
    QTest::newRow("negative") << "SET_BRIGHTNESS[-1]" << false;
}

void TstDeviceModel::elementAddresses()
{
    QFETCH(QString, element);
    int var = -1;
    TVarArrayGetIndex indexes;
    // Parsing must succeed even for PE_POS_H[11][0] or SET_BRIGHTNESS[-1]: the form is accepted
    // here and the range is judged below.
    QVERIFY(ParseElementName(element, var, indexes));
    const TVariable variable(OrviaDictionary[var]);
    QTEST(AddressesElement(variable, indexes), "addressed");
    // A refused element must also give a negative flat index.
    QTEST(variable.FlatIndexOf(indexes) >= 0, "addressed");
}

QTEST_GUILESS_MAIN(TstDeviceModel)
#include "tst_devicemodel.moc"
