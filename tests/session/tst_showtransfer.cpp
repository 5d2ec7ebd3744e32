// Comparing a show with a device and sending parts of it, against the simulator's device
// served in-process on loopback.

#include "ShowGroups.h"
#include "ShowTransfer.h"
#include "common/ServedDevice.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

using ConfigTotal::TLoadElement;

namespace {

// One element in which the show is to differ from the device; the indexes stay empty for a scalar
// such as QUIET.
struct Change
{
    int var;
    TVarArrayGetIndex indexes;
    quint16 value;
};

// The device's own configuration as a show, in the order a load sends it, with changes.
std::vector<TLoadElement> showOf(ServedDevice &served, const std::vector<Change> &changes = {})
{
    // The values are read from the served device, so it has to be running. Without changes the
    // result equals the device's configuration and a comparison would find no difference.
    std::vector<TLoadElement> show;
    for (int step = 2; step <= 15; ++step)
        for (const ConfigTotal::TConfigElement &e : ConfigTotal::Elements(ConfigTotal::LoadStep(step)))
            show.push_back(TLoadElement{e, quint16(served.value(e.var, e.indexes))});
    // Replaces values in place, so the load order is kept. A change naming an element that the
    // steps do not contain has no effect.
    for (const Change &c : changes)
        for (TLoadElement &e : show)
            if (e.element.var == c.var && e.element.indexes == c.indexes)
                e.value = c.value;
    return show;
}

// Fields not set here keep their defaults. The address is given in figures because the text of a
// failed connection quotes it.
ConnectionSettings tcpTo(quint16 port)
{
    ConnectionSettings s;
    s.conType = ctTCP;
    s.ipRemoteAddress = QStringLiteral("127.0.0.1");
    s.ipRemotePort = port;
    return s;
}

// A port nothing listens on.
quint16 closedPort()
{
    // The system picks a free port, and the destructor gives it up again on return, so a
    // connection to that number finds no listener.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Keeps the order of the differences, so that comparing the keys checks the sorting too.
QStringList keysOf(const std::vector<ShowDifference> &diffs)
{
    QStringList keys;
    for (const ShowDifference &d : diffs)
        keys << d.key;
    return keys;
}

} // namespace

// The tests share one ServedDevice, which init() stops and starts again. A ShowTransfer, by
// contrast, is made anew in each test.
class TstShowTransfer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void compareListsTheChangedElements();
    void sendLeavesUntickedGroupsAlone();
    void modelMismatchSendsNothing();
    void abortClosesTheLink();
    void failures_data();
    void failures();

private:
    // Every set the device took since the last clear.
    QList<SimMessage> fSets;
    ServedDevice fServed;
    // Each value has to differ from what a freshly started device holds, or the comparison would
    // not list it. Audio has two entries, so leaving that group out must hold back both; 33000
    // needs the full unsigned 16 bits.
    const std::vector<Change> fChanges{
        {Var::OFORMAT, {0}, 21},
        {Var::AUDIO_LEVEL, {1}, 7},
        {Var::AUDIO_MUTE, {0}, 1},
        {Var::PE_POS_H, {4, 3}, 33000},
        {Var::QUIET, {}, 1},
    };
};

// Qt Test runs this before every test and every data row. Values sent by one test, or the slow
// line set up in failures(), are thereby gone before the next.
void TstShowTransfer::init()
{
    fServed.stop();
    QVERIFY(fServed.start());
    fSets.clear();
    // Made again after each start, with the server as context, so the connection ends together
    // with that server. Queries are left out; only sets are recorded.
    connect(&fServed.device(), &SimDevice::messageReceived, fServed.server.get(),
            [this](SimDevice::ClientId, const SimMessage &m) {
                if (m.isSet)
                    fSets << m;
            });
}

void TstShowTransfer::compareListsTheChangedElements()
{
    ShowTransfer transfer(tcpTo(fServed.port()));
    QSignalSpy compared(&transfer, &ShowTransfer::compared);
    QSignalSpy failed(&transfer, &ShowTransfer::failed);
    QSignalSpy progress(&transfer, &ShowTransfer::progress);
    transfer.compare(showOf(fServed, fChanges), 74);
    QVERIFY(compared.wait(10000));
    QCOMPARE(failed.count(), 0);
    // The list travels through the signal spy as a QVariant and has to be taken out with its exact
    // type.
    const auto diffs = compared.first().first().value<std::vector<ShowDifference>>();
    // In group order: outputs, audio, control, memory 2.
    QCOMPARE(keysOf(diffs), (QStringList{"OFORMAT[0]", "AUDIO_LEVEL[1]", "AUDIO_MUTE[0]", "QUIET", "PE_POS_H[4][3]"}));
    // The device's own format is taken from the result, while the show's value 21 has to read
    // "1280x720 16/9". Index 0 is shown to the operator as output 1.
    QCOMPARE(diffs.front().text(), QString::fromUtf8("Output 1 format: ") + diffs.front().deviceText
                                       + QString::fromUtf8(" → 1280x720 16/9"));
    // The reading was shown as it went, up to the whole dump.
    QVERIFY(progress.count() > 2);
    const QList<QVariant> last = progress.last();
    QCOMPARE(last.at(0).toInt(), last.at(1).toInt());
    QVERIFY2(last.at(2).toString().startsWith("Reading the device: "), qPrintable(last.at(2).toString()));
    QVERIFY(last.at(2).toString().contains(','));
    // Reading sends nothing but the request for the dump.
    for (const SimMessage &m : fSets)
        QCOMPARE(m.varNumber, int(Var::DIESE));
}

void TstShowTransfer::sendLeavesUntickedGroupsAlone()
{
    // Remembered beforehand, because the show holds 7 for this element and the device must keep
    // its own value.
    const int audioBefore = fServed.value(Var::AUDIO_LEVEL, {1});
    ShowTransfer transfer(tcpTo(fServed.port()));
    transfer.setPaceMs(1);
    QSignalSpy compared(&transfer, &ShowTransfer::compared);
    QSignalSpy sent(&transfer, &ShowTransfer::sent);
    QSignalSpy failed(&transfer, &ShowTransfer::failed);
    transfer.compare(showOf(fServed, fChanges), 74);
    QVERIFY(compared.wait(10000));
    // Drops the request for the dump that the comparison sent, so that only the sets of send() are
    // left to check.
    fSets.clear();
    QStringList groups = ShowGroups::Keys();
    groups.removeAll("audio");
    transfer.send(groups);
    QVERIFY(sent.wait(10000));
    QCOMPARE(failed.count(), 0);
    // The list that comes with sent() is empty although both audio elements still differ: groups
    // that were not chosen do not count as left over.
    QVERIFY(sent.first().first().value<std::vector<ShowDifference>>().empty());
    QCOMPARE(fServed.value(Var::OFORMAT, {0}), 21);
    QCOMPARE(fServed.value(Var::PE_POS_H, {4, 3}), 33000);
    QCOMPARE(fServed.value(Var::QUIET), 1);
    QCOMPARE(fServed.value(Var::AUDIO_LEVEL, {1}), audioBefore);
    QCOMPARE(fServed.value(Var::AUDIO_MUTE, {0}), 0);
    // Only what differs went out, and nothing of audio.
    QStringList setKeys;
    // PMODE is passed over, so that a send may set it without upsetting the list of transferred
    // elements.
    for (const SimMessage &m : fSets)
        if (m.varNumber != Var::PMODE)
            setKeys << ConfigTotal::Key(ConfigTotal::TConfigElement{m.varNumber, m.indexes});
    // Sending follows the order of the show, which is that of a load, and not the group order of
    // the comparison: OFORMAT[0] comes first there and last here.
    QCOMPARE(setKeys, (QStringList{"QUIET", "PE_POS_H[4][3]", "OFORMAT[0]"}));
    QVERIFY(!transfer.linkOpen());
}

void TstShowTransfer::modelMismatchSendsNothing()
{
    ShowTransfer transfer(tcpTo(fServed.port()));
    QSignalSpy compared(&transfer, &ShowTransfer::compared);
    QSignalSpy failed(&transfer, &ShowTransfer::failed);
    QSignalSpy sent(&transfer, &ShowTransfer::sent);
    // The show claims model 75 while the device is a 74. The comparison still goes through; only
    // send() refuses.
    transfer.compare(showOf(fServed, fChanges), 75);
    QVERIFY(compared.wait(10000));
    QCOMPARE(transfer.deviceModel(), 74);
    QVERIFY(!transfer.modelMatches());
    fSets.clear();
    transfer.send(ShowGroups::Keys());
    // The refusal comes from within send() itself, so no wait is needed before counting.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(),
             QString("This show is for an Ostrel200 (75); the device is an Ostrel300 (74)."));
    // Gives a set sent by mistake the time to reach the device; checked at once, the list would be
    // empty in any case.
    QTest::qWait(100);
    QVERIFY(fSets.isEmpty());
    QCOMPARE(sent.count(), 0);
    QVERIFY(!transfer.linkOpen());
}

void TstShowTransfer::abortClosesTheLink()
{
    ShowTransfer transfer(tcpTo(fServed.port()));
    QSignalSpy failed(&transfer, &ShowTransfer::failed);
    QSignalSpy compared(&transfer, &ShowTransfer::compared);
    QSignalSpy progress(&transfer, &ShowTransfer::progress);
    // In the middle of the dump, from inside the report that shows it.
    bool aborted = false;
    // abort() is called while the transfer is still emitting progress, so it has to bear being
    // entered from its own signal. The flag keeps a further progress report from aborting twice.
    connect(&transfer, &ShowTransfer::progress, this, [&](int done) {
        if (done >= 500 && !aborted) {
            aborted = true;
            QCOMPARE(fServed.device().clients().size(), 1);
            transfer.abort();
        }
    });
    transfer.compare(showOf(fServed), 74);
    QTRY_VERIFY_WITH_TIMEOUT(aborted, 10000);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QString("Aborted."));
    QVERIFY(!transfer.linkOpen());
    // The device notices the closed link only when events run, hence the retry; the short wait
    // after it would let a late compared() show itself.
    QTRY_VERIFY(fServed.device().clients().isEmpty());
    QTest::qWait(50);
    QCOMPARE(compared.count(), 0);
}

void TstShowTransfer::failures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // The expected text stops at the colon because the port after it changes from run to run.
    QTest::newRow("nothing listens") << "closed" << "No device answered on 127.0.0.1:";
    QTest::newRow("falls silent in the dump") << "silent" << "stopped sending its values";
    QTest::newRow("lost in the dump") << "stopped" << "was lost while reading its values";
    QTest::newRow("no connection set") << "none" << "No device connection is set";
}

void TstShowTransfer::failures()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    if (fault == "silent" || fault == "stopped") {
        // A line slow enough that the dump is still on its way when the fault comes.
        SimServerOptions slow = ServedDevice::portZero();
        slow.baud = 460800;
        fServed.stop();
        QVERIFY(fServed.start(slow));
    }
    ConnectionSettings settings = tcpTo(fault == "closed" ? closedPort() : fServed.port());
    if (fault == "none")
        settings = ConnectionSettings{};
    ShowTransfer transfer(settings);
    // Shortened so that the silent device is given up long before the 15 seconds allowed below.
    transfer.setAnswerTimeoutMs(500);
    QSignalSpy failed(&transfer, &ShowTransfer::failed);
    QSignalSpy compared(&transfer, &ShowTransfer::compared);
    if (fault == "silent" || fault == "stopped") {
        connect(&transfer, &ShowTransfer::progress, this, [&](int done) {
            // Strikes once, after at least 100 values: afterwards the device is either silent or
            // no longer running. running() is asked first because the server is only there to be
            // queried while the device runs.
            if (done < 100 || !fServed.running() || fServed.server->silent())
                return;
            // Falling silent can happen on the spot, but stopping is put off to the next turn of
            // the event loop, so that the device is not torn down inside the transfer's own
            // progress signal.
            if (fault == "silent")
                fServed.setSilent(true);
            else
                QTimer::singleShot(0, this, [this] { fServed.stop(); });
        });
    }
    transfer.compare(showOf(fServed), 74);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 15000);
    QVERIFY2(failed.first().first().toString().contains(reason), qPrintable(failed.first().first().toString()));
    QCOMPARE(compared.count(), 0);
    QVERIFY(!transfer.linkOpen());
}

QTEST_MAIN(TstShowTransfer)
#include "tst_showtransfer.moc"
