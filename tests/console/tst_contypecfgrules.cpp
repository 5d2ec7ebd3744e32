/*
 * Tests the rules behind the connection settings form without building a form: the filter applied
 * to edited text, and the check that turns the dialog's fields into connection values. Both are
 * table-driven; Qt Test runs filter() and validation() once for each row of the matching _data()
 * slot. The filter is given the whole text of the edit, not single keys, together with an earlier
 * text to fall back on.
 */
#include "ConTypeCfgForm.h"

#include <QtTest>

class TestConTypeCfgRules : public QObject
{
    Q_OBJECT
private slots:
    void filter_data();
    void filter();
    void validation_data();
    void validation();
};

void TestConTypeCfgRules::filter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<int>("caret");

    using namespace ConTypeCfg;
    QTest::newRow("address as typed") << "127.100.0.1" << int(ekAddress) << "127.100.0.1" << false << 0;
    // The last group has a second digit after its zero, so the zero goes and the caret moves back
    // by the one character removed.
    QTest::newRow("leading zero of a group") << "192.168.01" << int(ekAddress) << "192.168.1" << false << -1;
    QTest::newRow("leading zero of the first group") << "01" << int(ekAddress) << "1" << false << -1;
    // A lone 0 may be a complete group, so it stays until another digit follows it.
    QTest::newRow("group being typed keeps its zero") << "10.0" << int(ekAddress) << "10.0" << false << 0;
    QTest::newRow("zero group") << "0.0.0.0" << int(ekAddress) << "0.0.0.0" << false << 0;
    QTest::newRow("inner zeros kept") << "100.200" << int(ekAddress) << "100.200" << false << 0;
    QTest::newRow("other characters dropped") << "1a9 2.x5" << int(ekAddress) << "192.5" << false << 0;
    QTest::newRow("fourth dot restores the address") << "1.2.3.4." << int(ekAddress) << "1.2.3.4" << true << 0;
    QTest::newRow("fourth dot clears a port") << "1.0.5.0.0" << int(ekPort) << "" << true << 0;
    QTest::newRow("port leading zero, caret stays") << "0105" << int(ekPort) << "105" << false << 0;
    QTest::newRow("port zero") << "0" << int(ekPort) << "0" << false << 0;
}

void TestConTypeCfgRules::filter()
{
    QFETCH(QString, typed);
    QFETCH(int, kind);
    const auto r = ConTypeCfg::ReturnRetraitTextOfString(typed, ConTypeCfg::TEditKind(kind), "1.2.3.4");
    // QTEST compares with the named column of the current row, so the expected values need no
    // QFETCH.
    QTEST(r.text, "text");
    QTEST(r.rejected, "rejected");
    QTEST(r.caretDelta, "caret");
}

void TestConTypeCfgRules::validation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("comPort");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QStringList>("errors");

    const QString serial = ConTypeCfg::SerialPortNotValidMessage();
    const QString remote = "Remote Port must be an integer between 0 and 65535.";
    const QString local = "Local Port must be an integer between 0 and 65535.";
    // Fields that the chosen type does not use are not checked: this row accepts x in both ports,
    // and the TCP row further down accepts a bad local port.
    QTest::newRow("none") << int(ctNONE) << "" << "x" << "x" << QStringList();
    QTest::newRow("listed port") << int(ctRS232) << "ttyUSB0" << "" << "" << QStringList();
    QTest::newRow("unlisted port") << int(ctRS232) << "ttyUSB7" << "" << "" << QStringList{serial};
    QTest::newRow("no port") << int(ctRS232) << "" << "" << "" << QStringList{serial};
    // Both ends of the range, 0 and 65535, are accepted.
    QTest::newRow("udp limits") << int(ctUDP) << "" << "65535" << "0" << QStringList();
    QTest::newRow("udp remote 70000") << int(ctUDP) << "" << "70000" << "10500" << QStringList{remote};
    QTest::newRow("udp both bad") << int(ctUDP) << "" << "-1" << "" << QStringList{remote, local};
    QTest::newRow("tcp ignores local") << int(ctTCP) << "" << "10500" << "bad" << QStringList();
    QTest::newRow("tcp remote not a number") << int(ctTCP) << "" << "10 500" << "" << QStringList{remote};
}

void TestConTypeCfgRules::validation()
{
    QFETCH(int, type);
    QFETCH(QString, comPort);
    QFETCH(QString, remote);
    QFETCH(QString, local);
    QFETCH(QStringList, errors);
    ConTypeCfg::TConTypeCfgInput in;
    in.conType = TConnectionType(type);
    in.comPort = comPort;
    in.comPortList = {"ttyUSB0", "ttyS0"};
    // The two addresses differ so that a value taken from the wrong group of fields shows up
    // below.
    in.udpAddress = "127.0.0.9";
    in.tcpAddress = "127.0.0.8";
    in.udpRemotePort = in.tcpRemotePort = remote;
    in.udpLocalPort = local;
    ConTypeCfg::TConTypeCfgValues values;
    // Port 1 appears in no row, so finding it unchanged after a refusal shows that nothing was
    // written over it.
    values.conType = ctUDP;
    values.ipRemotePort = 1;
    QCOMPARE(ConTypeCfg::maj_parameters(in, values), errors);
    if (!errors.isEmpty()) {
        QCOMPARE(values.conType, ctUDP); // nothing taken from a refused dialog
        QCOMPARE(values.ipRemotePort, 1);
        return;
    }
    QCOMPARE(values.conType, TConnectionType(type));
    if (type == ctRS232)
        QCOMPARE(values.comPort, comPort);
    if (type == ctUDP) {
        QCOMPARE(values.ipRemoteAddress, QStringLiteral("127.0.0.9"));
        QCOMPARE(values.ipLocalPort, local.toInt());
    }
    if (type == ctTCP)
        QCOMPARE(values.ipRemoteAddress, QStringLiteral("127.0.0.8"));
}

QTEST_GUILESS_MAIN(TestConTypeCfgRules)
#include "tst_contypecfgrules.moc"
