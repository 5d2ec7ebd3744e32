/*
 * Queues variable settings in a TVarsLoader and checks the text that leaves through the driver,
 * one message for each TimerTick. A request passes from VarsSetRequest into the queue, waits for
 * Start, and is then written as its indexes, its value and the mnemonic. The tests read the result
 * from the driver's OnSentString signal and call the ticks themselves, so no event loop is needed.
 * SetDriver must come before Start for anything to be sent, and it also lets the loader react when
 * the link drops.
 */
#include "ComDriverOrvia.h"
#include "VarsLoader.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Each OnSentString emission carries the variable number first and the text second; only the text
// is kept.
QStringList sentStrings(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out << args.at(1).toString();
    return out;
}

} // namespace

class TstVarsLoader : public QObject
{
    Q_OBJECT
private slots:
    void oneMessagePerTickInOrder();
    void messageOfElement_data();
    void messageOfElement();
    void startWithoutDriverKeepsQueue();
    void indexesAreCopied();
    void disconnection_data();
    void disconnection();
};

void TstVarsLoader::oneMessagePerTickInOrder()
{
    TComDriverOrvia d;
    TVarsLoader l;
    l.SetDriver(&d);
    QSignalSpy sent(&d, &TClassComDriverIndexed::OnSentString);
    QSignalSpy finished(&l, &TVarsLoader::OnFinished);
    l.VarsSetRequest(Var::TAKE, {}, 1);
    l.VarsSetRequest(Var::PE_POS_H, {0, 3}, 100);
    l.VarsSetRequest(Var::TAKE, {}, 0);
    l.Start();
    QVERIFY(l.IsRunning());

    const QStringList expected{"1TK", "0,3,100pH", "0TK"};
    // The comparison covers everything sent so far, so a tick that sent two messages or changed
    // the order would fail at once. The loader still counts as running after the third tick,
    // although its queue is then empty.
    for (int tick = 1; tick <= 3; ++tick) {
        l.TimerTick();
        QCOMPARE(sentStrings(sent), expected.mid(0, tick));
        QVERIFY(l.IsRunning());
    }
    QCOMPARE(finished.count(), 0);
    // The end is noticed by the tick that finds nothing left to send: three requests take four
    // ticks, and OnFinished comes with the fourth.
    l.TimerTick();
    QVERIFY(!l.IsRunning());
    QCOMPARE(sent.count(), 3);
    QCOMPARE(finished.count(), 1);
}

void TstVarsLoader::messageOfElement_data()
{
    QTest::addColumn<int>("var");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("wire");
    QTest::newRow("scalar: value then mnemonic") << int(Var::TAKE) << QList<int>{} << 1 << "1TK";
    // 65535 is the largest quint16, so this row also shows that the value is written unsigned. The
    // indexes 10 and 9 are out of numeric order to prove that they are not sorted.
    QTest::newRow("two indexes, first first") << int(Var::PE_POS_H) << QList<int>{10, 9} << 65535 << "10,9,65535pH";
}

void TstVarsLoader::messageOfElement()
{
    QFETCH(int, var);
    QFETCH(QList<int>, indexes);
    QFETCH(int, value);
    QFETCH(QString, wire);
    TComDriverOrvia d;
    TVarsLoader l;
    l.SetDriver(&d);
    QSignalSpy sent(&d, &TClassComDriverIndexed::OnSentString);
    l.VarsSetRequest(quint16(var), TVarsIndexList(indexes.begin(), indexes.end()), quint16(value));
    l.Start();
    l.TimerTick();
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).value<quint16>(), quint16(var));
    QCOMPARE(sent.at(0).at(1).toString(), wire);
}

void TstVarsLoader::startWithoutDriverKeepsQueue()
{
    TVarsLoader l;
    l.VarsSetRequest(Var::TAKE, {}, 1);
    l.VarsSetRequest(Var::TAKE, {}, 0);
    // Without a driver, Start leaves the loader stopped and both requests in place.
    l.Start();
    QVERIFY(!l.IsRunning());
    QCOMPARE(l.Count(), 2);

    // Once the main window hands over the driver, the same queue goes out.
    TComDriverOrvia d;
    QSignalSpy sent(&d, &TClassComDriverIndexed::OnSentString);
    l.SetDriver(&d);
    l.Start();
    l.TimerTick();
    l.TimerTick();
    QCOMPARE(sentStrings(sent), (QStringList{"1TK", "0TK"}));
}

void TstVarsLoader::indexesAreCopied()
{
    // The configuration reader refills one list for every line it parses.
    TComDriverOrvia d;
    TVarsLoader l;
    l.SetDriver(&d);
    QSignalSpy sent(&d, &TClassComDriverIndexed::OnSentString);
    TVarsIndexList idx{1, 2};
    l.VarsSetRequest(Var::PE_POS_H, idx, 5);
    // If the loader kept a reference to the list, the first message would now go out as 7,8,5pH.
    idx[0] = 7;
    idx[1] = 8;
    l.VarsSetRequest(Var::PE_POS_H, idx, 6);
    // Emptied before anything is sent, so the second request must own its indexes too.
    idx.clear();
    l.Start();
    l.TimerTick();
    l.TimerTick();
    QCOMPARE(sentStrings(sent), (QStringList{"1,2,5pH", "7,8,6pH"}));
}

// A drop of the link interrupts a running load and throws the rest away; an idle loader
// keeps what was queued for a later start.
void TstVarsLoader::disconnection_data()
{
    QTest::addColumn<bool>("running");
    QTest::newRow("while loading") << true;
    QTest::newRow("while idle") << false;
}

void TstVarsLoader::disconnection()
{
    QFETCH(bool, running);
    TComDriverOrvia d;
    TVarsLoader l;
    l.SetDriver(&d);
    QSignalSpy sent(&d, &TClassComDriverIndexed::OnSentString);
    QSignalSpy interrupted(&l, &TVarsLoader::OnInterrupted);
    QSignalSpy finished(&l, &TVarsLoader::OnFinished);
    for (int i = 0; i < 3; ++i)
        l.VarsSetRequest(Var::TAKE, {}, quint16(i));
    // In the running case one of the three requests has been sent when the link drops, and the
    // other two are discarded. In the idle case nothing has been sent and all three stay queued.
    if (running) {
        l.Start();
        l.TimerTick();
    }
    d.Close(); // reports the link as not connected

    QVERIFY(!l.IsRunning());
    QCOMPARE(interrupted.count(), running ? 1 : 0);
    QCOMPARE(l.Count(), running ? 0 : 3);
    // One message when running, none when idle. The late tick must neither add to it nor report a
    // finish, since an interrupted load ends with OnInterrupted alone.
    const int sentBefore = int(sent.count());
    l.TimerTick();
    QCOMPARE(sent.count(), sentBefore);
    QCOMPARE(finished.count(), 0);
}

QTEST_GUILESS_MAIN(TstVarsLoader)
#include "tst_varsloader.moc"
