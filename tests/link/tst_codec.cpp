/*
 * Checks how TComDriverOrvia turns calls into text for the device and received lines into values
 * of its mirror. Outgoing tests call the driver and read the text from OnSentString; incoming ones
 * push bytes into a FedDriver, which cuts them at CR LF, raises OnRecString, then decodes, stores
 * and reports. Signal counts, warnings and mirror values together tell stored, refused and ignored
 * lines apart. Each test, or each pass of a loop, makes its own driver, so the mirror starts at
 * zero.
 */
#include "ComDriverOrvia.h"
#include "common/LoopbackLink.h"

#include <QSignalSpy>
#include <QTest>

// Lets QSignalSpy keep an index array as a QVariant, together with the registration in
// initTestCase.
Q_DECLARE_METATYPE(TVarArrayGetIndex)

// Feeds the codec as the link would, on a loopback link; what is left of a line shows.
class FedDriver : public TComDriverOrvia
{
public:
    // Takes any cut of the stream: a chunk may hold part of a line, several lines or nothing.
    void feed(const QByteArray &chunk) { fLink.receiveText(chunk); }
    // Opens the protected receive buffer to the tests; empty means that no started line is waiting
    // for its end.
    QByteArray pending() const { return recBuf; }

private:
    // Being a member of the derived class, the link is built after the driver it refers to and
    // destroyed before it.
    LoopbackLink fLink{*this};
};

// Each _data slot supplies the rows for the slot of the same name without that ending.
class TstCodec : public QObject
{
    Q_OBJECT
private slots:
    void valuesStoredAsZeroAreCounted_data();
    void valuesStoredAsZeroAreCounted();
    // Qt Test calls this once before the first test, whatever its place in the list, so the types
    // are known before a spy records them.
    void initTestCase() { qRegisterMetaType<TVarArrayGetIndex>(); qRegisterMetaType<TLinkWarning>(); }
    void messages_data();
    void messages();
    void sentStringRaisedWhileClosed();
    void setOutsideTheVariableSendsNothing_data();
    void setOutsideTheVariableSendsNothing();
    void rawModeBuildsNothing();
    void lines_data();
    void lines();
    void splitAtEveryPosition();
    void twoReportsInOneChunk();
    void receivedRaisedEvenWhenUnchanged();
    void valueAbove65535IsWarnedAndZeroed();
    void rejectedLineDoesNotStopParsing();
    void overlongTextIsDiscarded();
    void bareLineFeedIsNotALineEnd();
    void handlerThatReopensKeepsItsLine();
};

void TstCodec::messages_data()
{
    // The cast to int is needed in the rows: Qt Test wants the streamed type to equal the column
    // type, and an enumerator is not an int.
    QTest::addColumn<int>("var");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<int>("value"); // -1: a query
    QTest::addColumn<QByteArray>("wire");
    // Indexes come first, then the value, then the mnemonic, so element 3,2 set to 1000 is sent as
    // 3,2,1000pH. Received reports have the mnemonic in front instead: pH3,2,1000.
    QTest::newRow("set 2-D") << int(Var::PE_POS_H) << QList<int>{3, 2} << 1000 << QByteArray("3,2,1000pH");
    // A query leaves the value out but keeps the comma after the last index.
    QTest::newRow("query 2-D") << int(Var::PE_POS_H) << QList<int>{3, 2} << -1 << QByteArray("3,2,pH");
    QTest::newRow("set scalar") << int(Var::TAKE) << QList<int>{} << 1 << QByteArray("1TK");
    QTest::newRow("query DEV") << int(Var::DEV) << QList<int>{} << -1 << QByteArray("?");
    QTest::newRow("ask for all") << int(Var::DIESE) << QList<int>{} << 1 << QByteArray("1#");
    QTest::newRow("set 1-D") << int(Var::IN_TYPE) << QList<int>{5} << 2 << QByteArray("5,2iK");
    // This mnemonic is X,13 itself, comma and digits included; the value 7 goes in front of it
    // unchanged.
    QTest::newRow("mnemonic with digits") << int(Var::XCR) << QList<int>{} << 7 << QByteArray("7X,13");
    QTest::newRow("zero, no padding") << int(Var::TAKE) << QList<int>{} << 0 << QByteArray("0TK");
    QTest::newRow("max value") << int(Var::ADDRDBG) << QList<int>{} << 65535 << QByteArray("65535@");
}

void TstCodec::messages()
{
    QFETCH(int, var);
    QFETCH(QList<int>, indexes);
    QFETCH(int, value);
    QFETCH(QByteArray, wire);
    TComDriverOrvia d;
    QSignalSpy sent(&d, &TClassComDriverIndexed::OnSentString);
    // An empty list gives an empty array, which stands for a scalar.
    const TVarArrayGetIndex idx(indexes.begin(), indexes.end());
    if (value < 0)
        d.QueryVar(var, idx);
    else
        d.SendVar(var, idx, quint16(value));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).value<quint16>(), quint16(var));
    QCOMPARE(sent.at(0).at(1).toString(), QString::fromLatin1(wire));
    // The driver also keeps the last text, and it must agree with the one the signal carried.
    QCOMPARE(d.SentString(), QString::fromLatin1(wire));
}

void TstCodec::sentStringRaisedWhileClosed()
{
    // Sending never touches the mirror, open or not.
    TComDriverOrvia d;
    QSignalSpy sent(&d, &TClassComDriverIndexed::OnSentString);
    // 33000 does not fit a signed 16-bit number, but the mirror is the point here: it stays 0,
    // because values get into it from received lines.
    d.SetVarDim2(3, 2, Var::PE_POS_H, 33000);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(d.GetVarDim2(3, 2, Var::PE_POS_H), quint16(0));
}

void TstCodec::setOutsideTheVariableSendsNothing_data()
{
    // A small script, split at the spaces: method, indexes, variable name. SetVarDim2 11 0
    // PE_POS_H becomes a call with the indexes 11 and 0.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("warned");
    QTest::newRow("first index past the end") << "SetVarDim2 11 0 PE_POS_H" << "PE_POS_H[11][0]";
    QTest::newRow("second index past the end") << "SetVarDim2 0 10 PE_POS_H" << "PE_POS_H[0][10]";
    QTest::newRow("one index of two") << "SetVarDim1 3 PE_POS_H" << "PE_POS_H[3]";
    // A scalar takes no index at all, so even [0] is refused. An array without its full number of
    // indexes is refused as well.
    QTest::newRow("an index on a scalar") << "SetVarDim1 0 TAKE" << "TAKE[0]";
    QTest::newRow("no index on an array") << "SetVar IN_TYPE" << "IN_TYPE";
    QTest::newRow("negative index") << "SetVarDim1 -1 IN_TYPE" << "IN_TYPE[-1]";
    QTest::newRow("three indexes of two") << "SetVarDim3 1 2 3 PE_POS_H" << "PE_POS_H[1][2][3]";
}

void TstCodec::setOutsideTheVariableSendsNothing()
{
    QFETCH(QString, call);
    QFETCH(QString, warned);
    const QStringList c = call.split(' ');
    const int var = FindVarNumber(c.last());
    // Stops at a misspelled name, which would otherwise reach the calls below as an invalid
    // number.
    QVERIFY(var >= 0);
    TComDriverOrvia d;
    QSignalSpy sent(&d, &TClassComDriverIndexed::OnSentString);
    // Works as a check too: Qt Test fails the test if this exact warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Not sent: %1 is not an element of the variable").arg(warned)));
    const auto i = [&c](int k) { return c[k].toInt(); };
    if (c[0] == "SetVar")
        d.SetVar(var, 1);
    else if (c[0] == "SetVarDim1")
        d.SetVarDim1(i(1), var, 1);
    else if (c[0] == "SetVarDim2")
        d.SetVarDim2(i(1), i(2), var, 1);
    else
        d.SetVarDim3(i(1), i(2), i(3), var, 1);
    QCOMPARE(sent.count(), 0);
}

void TstCodec::rawModeBuildsNothing()
{
    TComDriverOrvia d;
    // Set before the spy and the calls, since the mode decides whether they build a message. Sets,
    // single queries and the query for all must each stay silent.
    d.SetConMode(cmRAW);
    QSignalSpy sent(&d, &TClassComDriverIndexed::OnSentString);
    d.SetVar(Var::TAKE, 1);
    d.QueryVar(Var::DEV);
    d.QueryAllVars();
    QCOMPARE(sent.count(), 0);
}

// Outcome columns: what each line raises, and what lands in the mirror.
void TstCodec::lines_data()
{
    // Lines end in different ways: stored and received; known but refused, with OnBeforeVarChange
    // alone; malformed, with a warning alone; or ignored without either.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("before");   // OnBeforeVarChange count
    QTest::addColumn<int>("received"); // OnVarReceived count
    QTest::addColumn<int>("var");      // number in OnBeforeVarChange, -1 if not raised
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("tabOut");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("warnings");

    QTest::newRow("2-D report") << QByteArray("pH3,2,1000") << 1 << 1 << int(Var::PE_POS_H) << true << false << 1000 << 0;
    QTest::newRow("scalar") << QByteArray("DEV74") << 1 << 1 << int(Var::DEV) << true << false << 74 << 0;
    QTest::newRow("DIESE") << QByteArray("#0") << 1 << 1 << int(Var::DIESE) << true << false << 0 << 0;
    QTest::newRow("1-D") << QByteArray("iK5,2") << 1 << 1 << int(Var::IN_TYPE) << true << false << 2 << 0;
    // The line is well formed and the variable known, so it is announced with the out-of-table
    // flag, but nothing is received.
    QTest::newRow("first index beyond") << QByteArray("pH12,0,5") << 1 << 0 << int(Var::PE_POS_H) << true << true << 5 << 0;
    // 7 is too high for this variable though it fits 16 bits. It is refused, not set to zero, and
    // gives no warning.
    QTest::newRow("value above max") << QByteArray("CK7") << 1 << 0 << int(Var::COPKIND) << true << false << 7 << 0;
    QTest::newRow("two indexes on 1-D") << QByteArray("iK5,1,2") << 1 << 0 << int(Var::IN_TYPE) << true << true << 2 << 0;
    // 311 is the number reported when no variable has the mnemonic; lines() leaves it out when it
    // looks into the mirror.
    QTest::newRow("unknown mnemonic") << QByteArray("XYZ5") << 1 << 0 << 311 << false << true << 5 << 0;
    // The dash is a mnemonic here and 5 its value, not the number -5.
    QTest::newRow("dash mnemonic") << QByteArray("-5") << 1 << 1 << int(Var::RSBDBG) << true << false << 5 << 0;
    QTest::newRow("digits only") << QByteArray("12345") << 0 << 0 << -1 << false << false << 0 << 0;
    QTest::newRow("control first") << QByteArray("\x01pH1") << 0 << 0 << -1 << false << false << 0 << 0;
    QTest::newRow("NULL reports lowest") << QByteArray("NULL5") << 1 << 1 << int(Var::AMX) << true << false << 5 << 0;
    QTest::newRow("field not a number") << QByteArray("pH3,x,5") << 0 << 0 << -1 << false << false << 0 << 1;
    QTest::newRow("empty value") << QByteArray("pH3,2,") << 0 << 0 << -1 << false << false << 0 << 1;
    // Four indexes are malformed whatever the variable, while two on a one-index variable are an
    // out-of-table case with OnBeforeVarChange.
    QTest::newRow("four indexes") << QByteArray("pH1,1,1,1,5") << 0 << 0 << -1 << false << false << 0 << 1;
    QTest::newRow("negative value") << QByteArray("pH3,2,-1") << 0 << 0 << -1 << false << false << 0 << 1;
    // A negative index still reads as a number and is refused later, as out of the table. A
    // negative value, one row up, rejects the line at once.
    QTest::newRow("negative index") << QByteArray("pH3,-1,5") << 1 << 0 << int(Var::PE_POS_H) << true << true << 5 << 0;
    QTest::newRow("trailing text") << QByteArray("DEV74x") << 0 << 0 << -1 << false << false << 0 << 1;
    QTest::newRow("mnemonic without number") << QByteArray("DEV") << 0 << 0 << -1 << false << false << 0 << 1;
}

void TstCodec::lines()
{
    QFETCH(QByteArray, line);
    QFETCH(int, before);
    QFETCH(int, received);
    QFETCH(int, var);
    QFETCH(bool, found);
    QFETCH(bool, tabOut);
    QFETCH(int, value);
    QFETCH(int, warnings);
    // A fresh driver for each row: its mirror is all zero, so the loop at the end finds any value
    // a refused line left behind.
    FedDriver d;
    QSignalSpy rec(&d, &TClassComDriverIndexed::OnRecString);
    QSignalSpy bef(&d, &TClassComDriverIndexed::OnBeforeVarChange);
    QSignalSpy got(&d, &TClassComDriverIndexed::OnVarReceived);
    QSignalSpy warn(&d, &TClassComDriverIndexed::OnLinkWarning);
    d.feed(line + "\r\n");
    // Raised for each complete line, also for those that are then ignored or rejected.
    QCOMPARE(rec.count(), 1);
    QCOMPARE(d.ReceivedBytes(), line);
    QCOMPARE(bef.count(), before);
    QCOMPARE(got.count(), received);
    QCOMPARE(warn.count(), warnings);
    if (before == 1) {
        // Argument 0 is the variable number, 1 its name, 5 the value, 6 the found flag and 7 the
        // out-of-table flag. The name is empty when nothing was found.
        const auto a = bef.at(0);
        QCOMPARE(a.at(0).toInt(), var);
        QCOMPARE(a.at(6).toBool(), found);
        QCOMPARE(a.at(7).toBool(), tabOut);
        QCOMPARE(int(a.at(5).value<quint16>()), value);
        if (!found)
            QVERIFY(a.at(1).toString().isEmpty());
    }
    // A line that stores nothing changes nothing.
    if (received == 0 && var >= 0 && var < 311)
        for (int e = 0; e < d.GetVarData(var).ElementCount(); ++e)
            QCOMPARE(d.GetVarData(var).ElementAt(e), quint16(0));
}

void TstCodec::splitAtEveryPosition()
{
    const QByteArray text = "pH3,2,1000\r\nTK1\r\n";
    // The text has 17 bytes, so the cut runs from 0 to 17. At 0 and 17 one chunk is empty, and at
    // 11 the cut falls between CR and LF.
    for (int cut = 0; cut <= text.size(); ++cut) {
        FedDriver d;
        QSignalSpy got(&d, &TClassComDriverIndexed::OnVarReceived);
        d.feed(text.left(cut));
        d.feed(text.mid(cut));
        QCOMPARE(got.count(), 2);
        QCOMPARE(d.GetVarDim2(3, 2, Var::PE_POS_H), quint16(1000));
        QCOMPARE(d.GetVar(Var::TAKE), quint16(1));
        QVERIFY(d.pending().isEmpty());
    }
}

void TstCodec::twoReportsInOneChunk()
{
    FedDriver d;
    QList<int> order;
    connect(&d, &TClassComDriverIndexed::OnVarReceived, this,
            [&](int n, int, const TVarArrayGetIndex &, quint16) { order << n; });
    d.feed("TK1\r\n#0\r\npH3,2,");
    // Reports come in the order of the lines. The third one has no line end yet, so it waits in
    // the buffer unreported.
    QCOMPARE(order, (QList<int>{Var::TAKE, Var::DIESE}));
    QCOMPARE(d.pending(), QByteArray("pH3,2,"));
}

void TstCodec::receivedRaisedEvenWhenUnchanged()
{
    FedDriver d;
    QSignalSpy got(&d, &TClassComDriverIndexed::OnVarReceived);
    QSignalSpy changed(&d, &TClassComDriverIndexed::OnAfterVarChange);
    d.feed("DEV74\r\n");
    d.feed("DEV74\r\n");
    QCOMPARE(got.count(), 2);
    // The first line changes 0 to 74; the second brings the same 74 and counts as received but not
    // as a change.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(got.at(1).at(0).toInt(), int(Var::DEV));
    d.feed("DEV75\r\n");
    QCOMPARE(changed.count(), 2);
}

void TstCodec::valueAbove65535IsWarnedAndZeroed()
{
    FedDriver d;
    // Stores 1000 first, so that the 0 found later must come from the adjustment and not from an
    // untouched mirror.
    d.feed("pH3,2,1000\r\n");
    QSignalSpy warn(&d, &TClassComDriverIndexed::OnLinkWarning);
    QSignalSpy got(&d, &TClassComDriverIndexed::OnVarReceived);
    d.feed("pH3,2,70000\r\nTK1\r\n");
    QCOMPARE(warn.count(), 1);
    QCOMPARE(warn.at(0).at(0).value<TLinkWarning>(), lwValueAboveLimit);
    QCOMPARE(warn.at(0).at(1).toString(), QStringLiteral("Received 70000 -> Out of limited 0..65535, Adjustment to 0"));
    QCOMPARE(d.GetVarDim2(3, 2, Var::PE_POS_H), quint16(0));
    // One for the element set to zero, one for TK1 behind it: an adjusted value still counts as
    // received.
    QCOMPARE(got.count(), 2); // and parsing went on
}

void TstCodec::valuesStoredAsZeroAreCounted_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<int>("count");
    QTest::newRow("in range") << QByteArray("pH3,2,65535\r\nTK1\r\n") << 0;
    // 65535 is the highest value that is kept, so 65536 is the first to be stored as zero and
    // counted.
    QTest::newRow("one above") << QByteArray("pH3,2,65536\r\n") << 1;
    // Each report counts, even of the same element: each one zeroed the mirror again.
    QTest::newRow("same element twice, one in range between")
        << QByteArray("pH3,2,70000\r\npH3,2,5\r\npH3,2,99999\r\n") << 2;
    // The count follows what was stored, not how large the number was.
    QTest::newRow("unknown mnemonic above: rejected, nothing stored") << QByteArray("zz70000\r\n") << 0;
    QTest::newRow("negative: rejected") << QByteArray("pH3,2,-1\r\n") << 0;
}

void TstCodec::valuesStoredAsZeroAreCounted()
{
    QFETCH(QByteArray, lines);
    QFETCH(int, count);
    FedDriver d;
    d.feed(lines);
    QCOMPARE(d.ValuesStoredAsZero(), count);
}

void TstCodec::rejectedLineDoesNotStopParsing()
{
    FedDriver d;
    // Element 1,1 is chosen on purpose: if the 1 were used again for the bad field, the 9 would
    // land on this 7.
    d.feed("pH1,1,7\r\n");
    QSignalSpy got(&d, &TClassComDriverIndexed::OnVarReceived);
    // The bad field must not reuse the number read before it.
    d.feed("pH1,?,9\r\nTK1\r\n");
    QCOMPARE(d.GetVarDim2(1, 1, Var::PE_POS_H), quint16(7));
    QCOMPARE(got.count(), 1);
    QCOMPARE(d.GetVar(Var::TAKE), quint16(1));
}

void TstCodec::overlongTextIsDiscarded()
{
    FedDriver d;
    QSignalSpy warn(&d, &TClassComDriverIndexed::OnLinkWarning);
    // Exactly the limit is still accepted without a warning; the two bytes after it go over.
    d.feed(QByteArray(TClassComDriverIndexed::MaxPendingText, 'A'));
    QCOMPARE(warn.count(), 0);
    d.feed("AA");
    QCOMPARE(warn.count(), 1);
    QCOMPARE(warn.at(0).at(0).value<TLinkWarning>(), lwOverlongLine);
    QVERIFY(d.pending().isEmpty());
    // Decodes as a line of its own, which shows that none of the dropped text was kept in front of
    // it.
    d.feed("TK1\r\n");
    QCOMPARE(d.GetVar(Var::TAKE), quint16(1));
}

void TstCodec::bareLineFeedIsNotALineEnd()
{
    FedDriver d;
    QSignalSpy rec(&d, &TClassComDriverIndexed::OnRecString);
    d.feed("TK1\nYQ1\r\n");
    QCOMPARE(rec.count(), 1);
    QCOMPARE(d.ReceivedBytes(), QByteArray("TK1\nYQ1"));
    // TAKE stays 0 because the line feed and the text behind it belong to the same line, and what
    // follows TK is then no number.
    QCOMPARE(d.GetVar(Var::TAKE), quint16(0));
}

void TstCodec::handlerThatReopensKeepsItsLine()
{
    // Reopening the link drops the received text, the line being handled included: that
    // line is still the one stored and told, and the lines after it are gone.
    FedDriver d;
    QSignalSpy got(&d, &TClassComDriverIndexed::OnVarReceived);
    // Limits the reopening and the comparison in the handler to the first line.
    bool reopened = false;
    connect(&d, &TClassComDriverIndexed::OnRecString, &d, [&] {
        if (!reopened) {
            reopened = true;
            d.Open();
            // A failed QCOMPARE leaves just this lambda, but Qt Test still records the failure.
            QCOMPARE(d.ReceivedBytes(), QByteArray("pH3,2,1234"));
        }
    });
    d.feed("pH3,2,1234\r\nTK1\r\n");
    QCOMPARE(got.count(), 1);
    QCOMPARE(d.GetVarDim2(3, 2, Var::PE_POS_H), quint16(1234));
    // TK1 came in the same chunk, behind the line being handled, and went with the dropped text,
    // so its value never reaches the mirror.
    QCOMPARE(d.GetVar(Var::TAKE), quint16(0));
    QCOMPARE(d.ReceivedBytes(), QByteArray("pH3,2,1234"));
    QVERIFY(d.pending().isEmpty());
}

// A QCoreApplication is enough, as no widgets are used.
QTEST_GUILESS_MAIN(TstCodec)
#include "tst_codec.moc"
