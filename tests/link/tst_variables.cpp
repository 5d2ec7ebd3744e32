/*
 * Checks the device variables and the helpers around them: array sizes read from dimension text,
 * limits on stored values, table lookups and element names. Tests of storage use the small Fixture
 * table, so their limits do not depend on the full dictionary, while the dictionary test walks the
 * driver's own variables. A refused access is reported through InfoOutOfLimited on the variable,
 * which the tests read right after the call.
 */
#include "ComDriverOrvia.h"

#include <QSignalSpy>
#include <QTest>

class TstVariables : public QObject
{
    Q_OBJECT
private slots:
    void dimensions_data();
    void dimensions();
    void setValue_data();
    void setValue();
    void freshArrayBelowMinReadsZero();
    void findIndexOfVar_data();
    void findIndexOfVar();
    void ifStringInTab();
    void findVarOfIndexOutsideWarns();
    void returnIfBitOfValue();
    void dictionary();
    void elementNames_data();
    void elementNames();
};

void TstVariables::dimensions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("lengths");
    QTest::newRow("one") << "[0..13]" << 1 << QList<int>{14};
    QTest::newRow("two") << "[0..10][0..9]" << 2 << QList<int>{11, 10};
    QTest::newRow("three") << "[0..1][0..1][0..1]" << 3 << QList<int>{2, 2, 2};
    // The length is the upper bound plus one whatever the lower bound says, so [3..5] gives 6
    // elements and not 3.
    QTest::newRow("low bound ignored") << "[3..5]" << 1 << QList<int>{6};
    QTest::newRow("wide") << "[0..49]" << 1 << QList<int>{50};
    QTest::newRow("mixed widths") << "[0..13][0..5]" << 2 << QList<int>{14, 6};
}

void TstVariables::dimensions()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QList<int>, lengths);
    const auto got = TVariable::ParseDimensions(text.toLatin1().constData(), count);
    for (int d = 0; d < count; ++d)
        QCOMPARE(got[std::size_t(d)], lengths[d]);
}

// A small fixture dictionary: a scalar, a 1-D, a 2-D with limits, a scalar with Min 74.
static const TVarDescriptor Fixture[] = {
    {"S", 0, "", 0, 100, 5, "s", "s"},
    {"A", 1, "[0..3]", 1, 9, 1, "a", "a"},
    {"M", 2, "[0..10][0..9]", 0, 65535, 0, "m", "m"},
    {"D", 0, "", 74, 95, 74, "?", "D"},
};

void TstVariables::setValue_data()
{
    QTest::addColumn<int>("var");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("refused");
    QTest::newRow("scalar at max") << 0 << QList<int>{} << 100 << false;
    QTest::newRow("scalar max+1") << 0 << QList<int>{} << 101 << true;
    QTest::newRow("array at min") << 1 << QList<int>{3} << 1 << false;
    QTest::newRow("array below min") << 1 << QList<int>{0} << 0 << true;
    QTest::newRow("array at max") << 1 << QList<int>{0} << 9 << false;
    QTest::newRow("index at end") << 1 << QList<int>{4} << 5 << true;
    QTest::newRow("negative index") << 1 << QList<int>{-1} << 5 << true;
    QTest::newRow("2-D last element") << 2 << QList<int>{10, 9} << 7 << false;
    // The first dimension is [0..10], so row 10 in the case above is the last one and 11 is
    // refused.
    QTest::newRow("2-D row 11") << 2 << QList<int>{11, 0} << 7 << true;
    // The number of indexes must match the number of dimensions exactly; too many and too few are
    // both refused, and a scalar takes none.
    QTest::newRow("2 indexes on 1-D") << 1 << QList<int>{0, 0} << 5 << true;
    QTest::newRow("1 index on 2-D") << 2 << QList<int>{0} << 5 << true;
    QTest::newRow("no index on 1-D") << 1 << QList<int>{} << 5 << true;
    QTest::newRow("index on scalar") << 0 << QList<int>{0} << 5 << true;
}

void TstVariables::setValue()
{
    QFETCH(int, var);
    QFETCH(QList<int>, indexes);
    QFETCH(int, value);
    QFETCH(bool, refused);
    TVariable v(Fixture[var]);
    TVarArrayGetIndex idx(indexes.begin(), indexes.end());
    // A known earlier value, to see that a refusal keeps it.
    if (v.DimensionCount() == idx.size()) {
        // Min + 1 lies within the limits of each fixture used here and differs from the values
        // under test: the array holds 2 before 0, 1 or 9 is tried. With a wrong number of indexes
        // there is no element to prepare, so the step is skipped.
        v.SetValue(idx, v.Min() + 1);
    }
    const quint16 before = v.GetValue(idx);
    v.SetValue(idx, quint16(value));
    // Read before the next GetValue, because reading an element can set the same flag.
    QCOMPARE(v.InfoOutOfLimited(), refused);
    const quint16 after = v.GetValue(idx);
    QCOMPARE(after, refused ? before : quint16(value));
}

void TstVariables::freshArrayBelowMinReadsZero()
{
    TVariable array(Fixture[1]);
    // A new array holds zeros, not its default of 1. As 0 is below the Min of 1, the read returns
    // it but raises the flag.
    QCOMPARE(array.GetValue({2}), quint16(0));
    QVERIFY(array.InfoOutOfLimited());
    // A scalar behaves differently: its 0 is below the Min of 74 too, yet reading it raises no
    // flag.
    TVariable dev(Fixture[3]);
    QCOMPARE(dev.GetValue({}), quint16(0));
    QVERIFY(!dev.InfoOutOfLimited());
    // DEV is cleared below its Min on purpose and still reads back what was forced.
    dev.ForceValue(0);
    QCOMPARE(dev.GetValue({}), quint16(0));
    QVERIFY(!dev.InfoOutOfLimited());
}

void TstVariables::findIndexOfVar_data()
{
    QTest::addColumn<QList<int>>("table");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    QTest::newRow("empty") << QList<int>{} << 0 << -1;
    QTest::newRow("single hit") << QList<int>{7} << 7 << 0;
    QTest::newRow("single miss") << QList<int>{7} << 8 << -1;
    // Of several matches the one nearest to either end wins. In 1, 2, 5, 5 index 3 is at the very
    // end and beats index 2; in 5, 1, 2, 5 both ends match and the front is taken.
    QTest::newRow("repeated nearest the back") << QList<int>{1, 2, 5, 5} << 5 << 3;
    QTest::newRow("repeated, front wins at equal distance") << QList<int>{5, 1, 2, 5} << 5 << 0;
    QTest::newRow("middle of odd table") << QList<int>{0, 1, 2, 3, 4, 5, 6} << 3 << 3;
    QTest::newRow("every position reached") << QList<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20} << 15 << 5;
    QTest::newRow("miss in long table") << QList<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20} << 9 << -1;
}

void TstVariables::findIndexOfVar()
{
    QFETCH(QList<int>, table);
    QFETCH(int, value);
    QFETCH(int, position);
    QCOMPARE(FindIndexOfVar(value, table), position);
    QStringList texts;
    for (int v : table)
        texts << QString::number(v);
    // 99 is no possible result, so a miss is seen to write -1 and not just to leave the variable
    // alone.
    int pos = 99;
    // The text lookup has to agree with the number lookup on the same table, in the position as
    // well as in hit or miss.
    QCOMPARE(IfStringInTab(QString::number(value), texts, pos), position >= 0);
    QCOMPARE(pos, position);
}

void TstVariables::ifStringInTab()
{
    int pos = 0;
    // The comparison respects case, so pal does not match PAL.
    QVERIFY(!IfStringInTab(QStringLiteral("pal"), {QStringLiteral("PAL"), QStringLiteral("NTSC")}, pos));
    QCOMPARE(pos, -1);
}

void TstVariables::findVarOfIndexOutsideWarns()
{
    // The warnings object is shared by the whole program; the spy counts from here on, so earlier
    // warnings do not matter.
    QSignalSpy spy(&TLinkWarnings::instance(), &TLinkWarnings::OnWarning);
    const int table[] = {4, 8, 15};
    QCOMPARE(FindVarOfIndex(2, table), 15);
    QCOMPARE(spy.count(), 0);
    // Has to come before the call that warns. It also makes the test fail if the message never
    // appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ItemIndex out about Tab"));
    // Index 3 is one past the end of three entries: the result is 0, together with one warning
    // signal.
    QCOMPARE(FindVarOfIndex(3, table), 0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("ItemIndex out about Tab: 0 will be send"));
}

void TstVariables::returnIfBitOfValue()
{
    QVERIFY(ReturnIfBitOfValue(0, 1));
    QVERIFY(!ReturnIfBitOfValue(1, 1));
    QVERIFY(ReturnIfBitOfValue(15, 0x8000));
    // The bit number comes first, the value second. Binary 1010 has bits 1 and 3 set.
    QVERIFY(ReturnIfBitOfValue(3, 0b1010));
}

void TstVariables::dictionary()
{
    TComDriverOrvia d;
    // Var constants serve as indexes into the dictionary, so an entry added or removed would shift
    // those after it. The fixed count, the name at the last index, 310, and the positions below
    // catch that.
    QCOMPARE(d.VarCount(), 311);
    QCOMPARE(QString::fromLatin1(d.GetVarData(310).Name()), QStringLiteral("OSD_DISPLAYED_FIELDS"));
    QCOMPARE(QString::fromLatin1(d.GetVarData(Var::AMX).Answer()), QStringLiteral("NULL"));
    QCOMPARE(QString::fromLatin1(d.GetVarData(Var::XCR).Answer()), QStringLiteral("NULL"));
    QCOMPARE(QString::fromLatin1(d.GetVarData(Var::XCR).Request()), QStringLiteral("X,13"));
    QCOMPARE(int(Var::PE_POS_H), 134);
    QCOMPARE(int(Var::TAKE), 155);
    QCOMPARE(int(Var::IN_TYPE), 61);
    QCOMPARE(d.GetVarData(Var::PE_POS_H).DimensionLength(0), 11);
    QCOMPARE(d.GetVarData(Var::PE_POS_H).DimensionLength(1), 10);
    QCOMPARE(d.GetVarMin(Var::DEV), quint16(74));
    QCOMPARE(d.GetVarDefault(Var::DOLLAR), quint16(255));
    // Every variable's storage is sized from its own dimension text.
    for (int n = 0; n < d.VarCount(); ++n) {
        const TVariable &v = d.GetVarData(n);
        QCOMPARE(v.DimensionCount(), OrviaDictionary[n].VarNmbrArrayIndex);
        // A default outside its own limits would fail here, and the variable's name is printed to
        // show which one.
        QVERIFY2(v.Min() <= v.DefaultValue() && v.DefaultValue() <= v.Max(), v.Name());
    }
    // Goes past both ends of the two ranges and through the gap from 87 to 90, so a wrong bound on
    // either side shows up.
    for (int code = 0; code < 120; ++code)
        QCOMPARE(TComDriverOrvia::IsSupportedCode(code), (code >= 74 && code <= 86) || (code >= 91 && code <= 95));
}

void TstVariables::elementNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("var");
    QTest::addColumn<QList<int>>("indexes");
    QTest::newRow("scalar") << "TAKE" << true << int(Var::TAKE) << QList<int>{};
    QTest::newRow("2-D") << "PE_POS_H[3][2]" << true << int(Var::PE_POS_H) << QList<int>{3, 2};
    QTest::newRow("unknown") << "NOPE[1]" << false << -1 << QList<int>{};
    QTest::newRow("bad bracket") << "IN_TYPE[1" << false << -1 << QList<int>{};
    // Three indexes are the most a name can carry, so a fourth is refused even though the variable
    // exists.
    QTest::newRow("four indexes") << "IN_TYPE[1][1][1][1]" << false << -1 << QList<int>{};
}

void TstVariables::elementNames()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, var);
    QFETCH(QList<int>, indexes);
    int n = -1;
    TVarArrayGetIndex idx;
    QCOMPARE(ParseElementName(text, n, idx), ok);
    // For refused names the var and indexes columns are mere fillers and are not compared.
    if (!ok)
        return;
    QCOMPARE(n, var);
    QCOMPARE(QList<int>(idx.begin(), idx.end()), indexes);
    TComDriverOrvia d;
    // Back from index to text: the name built from the parsed parts must equal the one read, so
    // the two functions stay each other's inverse for these rows.
    QCOMPARE(ElementName(d.GetVarData(n), idx), text);
}

QTEST_GUILESS_MAIN(TstVariables)
#include "tst_variables.moc"
