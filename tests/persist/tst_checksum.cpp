/*
 * Drives TCheckSum_Paldrin over short in-memory line lists, with no file involved. In write mode
 * the call appends a checksum line; in read mode the same call returns whether the list matches
 * its checksum and leaves the list as it was. A mismatch sets a flag and emits one signal, and the
 * flag outlives a later good check.
 */
#include "CheckSum_Paldrin.h"

#include <QSignalSpy>
#include <QtTest>

class TestCheckSum : public QObject
{
    Q_OBJECT
private slots:
    void stampAppendsTheSum();
    void verify_data();
    void verify();
    void invalidFileIsSticky();
};

void TestCheckSum::stampAppendsTheSum()
{
    TCheckSum_Paldrin sum;
    sum.SetRead_or_Write(_Write);
    QStringList lines{QStringLiteral("A=1")};
    sum.SetStringlist_With_CheckSum(lines);
    // 330 is 65 + 65 + 61 + 49 + 13 + 10 + 67: 'A' twice, '=', '1', CR, LF, and the 'C' that opens
    // the checksum line.
    QCOMPARE(lines, QStringList({"A=1", "CheckSum=330"}));
}

void TestCheckSum::verify_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("valid");

    QTest::newRow("as stamped") << QStringList{"A=1", "CheckSum=330"} << true;
    QTest::newRow("first line changed") << QStringList{"A=2", "CheckSum=330"} << false;
    QTest::newRow("number changed") << QStringList{"A=1", "CheckSum=331"} << false;
    // The sum stops at the 'C' of the checksum line, so lines after it are not covered.
    QTest::newRow("line after the checksum changed") << QStringList{"A=1", "CheckSum=330", "B=7"} << true;
    QTest::newRow("no checksum line") << QStringList{"A=1", "B=2"} << true;
    QTest::newRow("leading zero") << QStringList{"A=1", "CheckSum=0330"} << true;
    // A checksum that is no number counts like a missing one: the list passes.
    QTest::newRow("not a number") << QStringList{"A=1", "CheckSum=Null"} << true;
    // 4294967626 is 2^32 + 330; cut to 32 bits it would pass as 330.
    QTest::newRow("above 32 bits") << QStringList{"A=1", "CheckSum=4294967626"} << false;
    QTest::newRow("negative") << QStringList{"A=1", "CheckSum=-330"} << false;
    // 128 + 128 + '=' + '1' + CR + LF + 'C'
    QTest::newRow("code above 127 counts 128") << QStringList{QString::fromUtf8("é=1"), "CheckSum=456"} << true;
    QTest::newRow("another code above 127") << QStringList{QString::fromUtf8("\u20ac=1"), "CheckSum=456"} << true;
}

void TestCheckSum::verify()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, valid);
    TCheckSum_Paldrin sum;
    QSignalSpy invalid(&sum, &TCheckSum_Paldrin::OnInvalideFileNotifyChange);
    sum.SetRead_or_Write(_Read);
    const QStringList before = lines;
    QCOMPARE(sum.SetStringlist_With_CheckSum(lines), valid);
    QCOMPARE(sum.InvalideFile(), !valid);
    QCOMPARE(invalid.count(), valid ? 0 : 1);
    QCOMPARE(lines, before);
}

void TestCheckSum::invalidFileIsSticky()
{
    TCheckSum_Paldrin sum;
    QVERIFY(!sum.Verify({"A=2", "CheckSum=330"}));
    QVERIFY(sum.Verify({"A=1", "CheckSum=330"}));
    QVERIFY(sum.InvalideFile());
    QCOMPARE(TCheckSum_Paldrin::InvalideFileMessage(), QStringLiteral("Invalid ini file"));
}

QTEST_GUILESS_MAIN(TestCheckSum)
#include "tst_checksum.moc"
