// The record of which elements the device reported since the link came up, fed element
// names as a driver's reports would give them.

#include "ComDriverOrvia.h"
#include "ReportedElements.h"

#include <QTest>

class TstReportedElements : public QObject
{
    Q_OBJECT
private slots:
    void notes_data();
    void notes();
    void firstUnreportedAndClear();
};

namespace {
TVarArrayGetIndex parsed(const QString &element, int &var)
{
    TVarArrayGetIndex indexes;
    if (!ParseElementName(element, var, indexes))
        qFatal("not an element name: %s", qPrintable(element));
    return indexes;
}
} // namespace

void TstReportedElements::notes_data()
{
    QTest::addColumn<QStringList>("fed");
    QTest::addColumn<QList<bool>>("counted"); // what note() answered, per element fed
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("reported");
    QTest::newRow("scalar") << QStringList{"QUIET"} << QList<bool>{true} << "QUIET" << true;
    QTest::newRow("element") << QStringList{"OFORMAT[1]"} << QList<bool>{true} << "OFORMAT[1]" << true;
    QTest::newRow("its neighbour") << QStringList{"OFORMAT[1]"} << QList<bool>{true} << "OFORMAT[0]" << false;
    QTest::newRow("twice counts once")
        << QStringList{"PE_POS_H[3][2]", "PE_POS_H[3][2]"} << QList<bool>{true, false} << "PE_POS_H[3][2]" << true;
    QTest::newRow("outside the variable") << QStringList{"OFORMAT[99]"} << QList<bool>{false} << "OFORMAT[99]" << false;
    QTest::newRow("too few indexes") << QStringList{"PE_POS_H[3]"} << QList<bool>{false} << "PE_POS_H[3]" << false;
    QTest::newRow("indexes on a scalar") << QStringList{"QUIET[0]"} << QList<bool>{false} << "QUIET" << false;
    // The device never reports it: a report would be a fault, not a value of the mirror.
    QTest::newRow("never reported variable") << QStringList{"AMX"} << QList<bool>{false} << "AMX" << false;
}

void TstReportedElements::notes()
{
    QFETCH(QStringList, fed);
    QFETCH(QList<bool>, counted);
    QFETCH(QString, asked);
    QFETCH(bool, reported);
    TComDriverOrvia driver;
    ReportedElements r(driver);
    const qint64 before = r.unreportedCount();
    qint64 notes = 0;
    for (qsizetype i = 0; i < fed.size(); ++i) {
        int var = -1;
        const TVarArrayGetIndex indexes = parsed(fed[i], var);
        QCOMPARE(r.note(var, indexes), counted[i]);
        notes += counted[i] ? 1 : 0;
    }
    int var = -1;
    const TVarArrayGetIndex indexes = parsed(asked, var);
    QCOMPARE(r.reported(var, indexes), reported);
    QCOMPARE(r.unreportedCount(), before - notes);
}

void TstReportedElements::firstUnreportedAndClear()
{
    TComDriverOrvia driver;
    ReportedElements r(driver);
    // Every element of every variable the device reports, none of the others.
    qint64 elements = 0;
    for (int n = 0; n < driver.VarCount(); ++n)
        if (qstrcmp(driver.GetVarData(n).Answer(), NoAnswerMnemonic) != 0)
            elements += driver.GetVarData(n).ElementCount();
    QCOMPARE(r.unreportedCount(), elements);
    QCOMPARE(r.firstUnreported().var, int(Var::CARDDBG));

    r.note(Var::CARDDBG, {});
    r.note(Var::ADDRDBG, {});
    r.note(Var::INDEXDBG, TVarArrayGetIndex{0});
    ReportedElements::Element first = r.firstUnreported();
    QCOMPARE(first.var, int(Var::INDEXDBG));
    QCOMPARE(first.indexes, TVarArrayGetIndex{1});

    // Every element came: nothing is missing, whatever the order they came in.
    for (int n = driver.VarCount() - 1; n >= 0; --n) {
        const TVariable &v = driver.GetVarData(n);
        for (int flat = 0; flat < v.ElementCount(); ++flat)
            r.note(n, v.IndexesOf(flat));
    }
    QCOMPARE(r.unreportedCount(), 0);
    QCOMPARE(r.firstUnreported().var, -1);

    r.clear();
    QCOMPARE(r.unreportedCount(), elements);
    QVERIFY(!r.reported(Var::QUIET, {}));
    QCOMPARE(r.firstUnreported().var, int(Var::CARDDBG));
}

QTEST_GUILESS_MAIN(TstReportedElements)
#include "tst_reportedelements.moc"
