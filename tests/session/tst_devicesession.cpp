// The device session without any window: against the simulator's device served
// in-process on loopback, and with reports fed straight into its driver.

#include "DeviceSession.h"
#include "SimServer.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// A page that writes down what the session told it.
class RecordingPage : public QObject, public SessionPage
{
public:
    // Public, because connectionPhaseFollowsTheState() and aGestureUnderWayEndsWithTheDevice()
    // write signals into the same list as the page's calls, so one comparison also checks their
    // order.
    QStringList log;
    void sessionConnected(int dev) override { log << QStringLiteral("connected %1").arg(dev); }
    void sessionLoadFinished() override { log << "loaded"; }
    void sessionLost() override { log << "lost"; }
    void clearBuffers() override { log << "clear"; }
};

// Writes down, in one list, the number-only events and the element events of a variable.
class RecordingListener : public QObject, public ElementListener
{
public:
    // Borrowed, not owned: the list has to outlive the listener. Two recorders given the same list
    // show which of them was called first.
    QStringList *log;
    explicit RecordingListener(QStringList *l) : log(l) {}
    // The name is built from the dictionary entry and the indexes: SET_BRIGHTNESS with {3} and 77
    // gives "element SET_BRIGHTNESS[3]=77", and a scalar has no brackets, as in "element DEV=74".
    void elementReported(int var, const TVarArrayGetIndex &indexes, quint16 value) override
    {
        *log << QStringLiteral("element %1=%2").arg(ElementName(TVariable(OrviaDictionary[var]), indexes)).arg(value);
    }
    // A refresh carries neither index nor value, so the log can only show which variable was
    // refreshed and how many times.
    void variableRefreshed(int var) override
    {
        *log << QStringLiteral("refreshed %1").arg(QLatin1String(OrviaDictionary[var].Name));
    }
};

// The session's own event for SET_BRIGHTNESS, written into the same log as the listener.
class NumberHandler : public QObject
{
public:
    QStringList *log;
    explicit NumberHandler(QStringList *l) : log(l) {}
    void OrviaVariables1SET_BRIGHTNESSChange() { *log << "handler"; }
};

// Index lists for the tests: idx({2}) is element [2] of a variable with one dimension. Scalars are
// reported with {} instead.
TVarArrayGetIndex idx(std::initializer_list<int> l)
{
    TVarArrayGetIndex r;
    for (int i : l)
        r.append(i);
    return r;
}

// Feeds one report into the session's driver without any link being open. The value is cut to 16
// bits, so a test has to stay within 0 to 65535 to find the same number in its log.
void report(DeviceSession &s, int var, const TVarArrayGetIndex &indexes, int value)
{
    s.driver().UpdateVariable(true, var, quint16(value), indexes, {});
}

// Runs the replay of held-back reports by hand, tick by tick, with no event loop. It does nothing
// when no replay is pending. The bound of 1000 ticks turns a replay that never finishes into a
// failed comparison instead of a test that hangs.
void replayAll(DeviceSession &s)
{
    for (int ticks = 0; s.variables().ReplayTimer().isActive() && ticks < 1000; ++ticks)
        s.variables().ReplayTick();
}

// Owns a simulator for the length of one test. start() has to succeed before settings() is called,
// since the port is read from the running server; resetting the server makes the device go away.
struct Served
{
    std::unique_ptr<SimServer> server;
    bool start(int code)
    {
        // The code is the model the device gives itself out as: the tests here use 74, which the
        // session accepts, and 80, which it refuses. Port 0 leaves the choice of a free port to
        // the system, and settings() then asks the server which one it got.
        SimServerOptions options;
        options.port = 0;
        options.code = code;
        server = std::make_unique<SimServer>(options);
        return server->start();
    }
    ConnectionSettings settings() const { return {ctTCP, QString(), 10000, server->tcpPort(), "127.0.0.1"}; }
};

} // namespace

// Each test builds its own DeviceSession, so neither the load state nor the listeners pass from
// one test or data row to the next. A slot ending in _data supplies the rows for the slot of the
// same name.
class TstDeviceSession : public QObject
{
    Q_OBJECT
private slots:
    void elementEventFollowsTheNumberOnly();
    void reportsHeldBackDuringTheLoadAreReplayedAsRefreshes();
    void listenersHearOnlyTheirElements_data();
    void listenersHearOnlyTheirElements();
    void aReplayRefreshesEachListenerOnce();
    void destroyedPagesAndListenersAreForgotten();
    void connectionPhaseFollowsTheState_data();
    void connectionPhaseFollowsTheState();
    void aGestureUnderWayEndsWithTheDevice();
    void connectsLoadsAndFollowsTheDevice();
    void refusedModelKeepsTheLinkClosed();
    void connectionSettingsCompareAndApply();
    void reportedElementsSinceTheConnection_data();
    void reportedElementsSinceTheConnection();
};

// Handler and listener write into one list, so the comparison checks order as well as content: on
// one report the argument-less subscription runs first, then the element event with index and
// value.
void TstDeviceSession::elementEventFollowsTheNumberOnly()
{
    DeviceSession s;
    QStringList log;
    NumberHandler handler(&log);
    RecordingListener listener(&log);
    s.variables().subscribe(Var::SET_BRIGHTNESS, &handler, &NumberHandler::OrviaVariables1SET_BRIGHTNESSChange);
    s.listen(Var::SET_BRIGHTNESS, &listener, &listener);

    report(s, Var::SET_BRIGHTNESS, idx({3}), 77);
    QCOMPARE(log, (QStringList{"handler", "element SET_BRIGHTNESS[3]=77"}));
}

// Follows a whole load with a page and a listener attached. What arrives between the opening and
// the closing of the dump is stored, and comes out later as refreshes without values, while the
// page hears first of the connection and then of the finished load.
void TstDeviceSession::reportsHeldBackDuringTheLoadAreReplayedAsRefreshes()
{
    DeviceSession s;
    QStringList log;
    RecordingListener listener(&log);
    s.listen(Var::SET_BRIGHTNESS, &listener, &listener);
    s.listen(Var::DEV, &listener, &listener);
    RecordingPage page;
    s.registerPage(&page, &page);

    // DEV followed by DIESE=1 opens the dump. The second DIESE=1 and the DIESE=0 further down
    // close it, and the two SET_BRIGHTNESS reports in between are held back.
    report(s, Var::DEV, {}, 74);
    report(s, Var::DIESE, {}, 1);
    report(s, Var::SET_BRIGHTNESS, idx({0}), 10);
    report(s, Var::SET_BRIGHTNESS, idx({1}), 20);
    // The device's identity reaches the windows at once, the settings only with the replay.
    QCOMPARE(log, QStringList{"element DEV=74"});
    // Closing the dump tells the page the model at once, before any replay tick has run; "loaded"
    // has to wait until the replay is through.
    report(s, Var::DIESE, {}, 1);
    report(s, Var::DIESE, {}, 0);
    QCOMPARE(page.log, QStringList{"connected 74"});
    log.clear();
    // Two reports were held back for the variable, [0]=10 and [1]=20, and the replay does not
    // merge them: the listener gets one refresh for each.
    replayAll(s);
    // DEV started the sequence, so it was never held back.
    QCOMPARE(log, (QStringList{"refreshed SET_BRIGHTNESS", "refreshed SET_BRIGHTNESS"}));
    QCOMPARE(page.log, (QStringList{"connected 74", "loaded"}));

    // From then on every report is an element event.
    log.clear();
    report(s, Var::SET_BRIGHTNESS, idx({1}), 21);
    QCOMPARE(log, QStringList{"element SET_BRIGHTNESS[1]=21"});
}

void TstDeviceSession::listenersHearOnlyTheirElements_data()
{
    // What one listener listens to, in that order ("NAME" the whole variable, "NAME[i]"
    // one element), the reports fed, and what it heard.
    QTest::addColumn<QStringList>("listens");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QStringList>("heard");
    // Index 2 occurs in both variables, so a filter that looked at the index alone would let
    // SET_CONTRAST[2]=2 through to a listener of SET_BRIGHTNESS[2].
    const QStringList some{"SET_BRIGHTNESS[0]=1", "SET_BRIGHTNESS[2]=5", "SET_CONTRAST[2]=2"};
    QTest::newRow("whole variable") << QStringList{"SET_BRIGHTNESS"} << some
                                    << QStringList{"element SET_BRIGHTNESS[0]=1", "element SET_BRIGHTNESS[2]=5"};
    QTest::newRow("a second call changes nothing") << QStringList{"SET_BRIGHTNESS", "SET_BRIGHTNESS"} << some
                                                   << QStringList{"element SET_BRIGHTNESS[0]=1", "element SET_BRIGHTNESS[2]=5"};
    QTest::newRow("one element") << QStringList{"SET_BRIGHTNESS[2]"} << some << QStringList{"element SET_BRIGHTNESS[2]=5"};
    // Events come in the order of the reports, not of the listen() calls: [2] was asked for first
    // but [0] is heard first. The report for [1] falls between the two and is dropped.
    QTest::newRow("two elements, a neighbour between")
        << QStringList{"SET_BRIGHTNESS[2]", "SET_BRIGHTNESS[0]"}
        << QStringList{"SET_BRIGHTNESS[0]=1", "SET_BRIGHTNESS[1]=3", "SET_BRIGHTNESS[2]=5"}
        << QStringList{"element SET_BRIGHTNESS[0]=1", "element SET_BRIGHTNESS[2]=5"};
    QTest::newRow("same element twice") << QStringList{"SET_BRIGHTNESS[2]", "SET_BRIGHTNESS[2]"} << some
                                        << QStringList{"element SET_BRIGHTNESS[2]=5"};
    // The whole variable covers the element, whichever came first: heard once.
    QTest::newRow("element, then whole") << QStringList{"SET_BRIGHTNESS[2]", "SET_BRIGHTNESS"} << some
                                         << QStringList{"element SET_BRIGHTNESS[0]=1", "element SET_BRIGHTNESS[2]=5"};
    QTest::newRow("whole, then element") << QStringList{"SET_BRIGHTNESS", "SET_BRIGHTNESS[2]"} << some
                                         << QStringList{"element SET_BRIGHTNESS[0]=1", "element SET_BRIGHTNESS[2]=5"};
    // Each of the two wrong reports is close to the right one: [2][3] has the indexes swapped and
    // [3][1] shares only the first. An element is heard only if all its indexes match.
    QTest::newRow("element of two dimensions")
        << QStringList{"PE_POS_H[3][2]"} << QStringList{"PE_POS_H[3][2]=7", "PE_POS_H[2][3]=8", "PE_POS_H[3][1]=9"}
        << QStringList{"element PE_POS_H[3][2]=7"};
    // Both names parse, so it is listen() that has to cope with them. Index 99 is out of range,
    // and PE_POS_H[3] has one index too few; it does not stand for the whole row, so the report
    // for [3][0] stays unheard.
    QTest::newRow("an element the variable lacks") << QStringList{"SET_BRIGHTNESS[99]", "PE_POS_H[3]"}
                                                   << QStringList{"SET_BRIGHTNESS[0]=1", "PE_POS_H[3][0]=4"} << QStringList{};
    QTest::newRow("another variable") << QStringList{"SET_CONTRAST"} << QStringList{"SET_FREEZE[2]=1", "SET_CONTRAST[2]=2"}
                                      << QStringList{"element SET_CONTRAST[2]=2"};
}

// Turns the text of a data row into listen() calls and reports on a fresh session, then compares
// everything the one listener heard.
void TstDeviceSession::listenersHearOnlyTheirElements()
{
    QFETCH(QStringList, listens);
    QFETCH(QStringList, reports);
    QFETCH(QStringList, heard);
    DeviceSession s;
    QStringList log;
    RecordingListener listener(&log);
    for (const QString &l : listens) {
        int var = -1;
        TVarArrayGetIndex indexes;
        // A misspelt name fails the row here. Otherwise it would register nothing and could pass
        // for a listener that rightly hears nothing.
        QVERIFY(ParseElementName(l, var, indexes));
        // The bracket alone picks the overload: "PE_POS_H[3]" goes in as an element with too few
        // indexes, not as the whole variable.
        if (l.contains('['))
            s.listen(var, indexes, &listener, &listener);
        else
            s.listen(var, &listener, &listener);
    }
    for (const QString &r : reports) {
        int var = -1;
        TVarArrayGetIndex indexes;
        QVERIFY(ParseElementName(r.section('=', 0, 0), var, indexes));
        report(s, var, indexes, r.section('=', 1).toInt());
    }
    QCOMPARE(log, heard);
}

// One held-back report for SET_BRIGHTNESS[1] has to give one refresh per listener of that
// variable, however often the listener registered and whichever elements it named.
void TstDeviceSession::aReplayRefreshesEachListenerOnce()
{
    DeviceSession s;
    QStringList elementsLog, wholeLog, otherLog;
    RecordingListener elements(&elementsLog), whole(&wholeLog), other(&otherLog);
    // This listener registers twice, for [0] and [2], and neither is the element reported below.
    // It still expects a refresh, and one rather than two.
    s.listen(Var::SET_BRIGHTNESS, idx({0}), &elements, &elements);
    s.listen(Var::SET_BRIGHTNESS, idx({2}), &elements, &elements);
    // Registered for the whole variable and again for [1], the very element that is held back; the
    // overlap must not double the refresh.
    s.listen(Var::SET_BRIGHTNESS, &whole, &whole);
    s.listen(Var::SET_BRIGHTNESS, idx({1}), &whole, &whole);
    s.listen(Var::SET_CONTRAST, idx({0}), &other, &other);
    report(s, Var::DEV, {}, 74);
    report(s, Var::DIESE, {}, 1);
    report(s, Var::SET_BRIGHTNESS, idx({1}), 20);
    report(s, Var::DIESE, {}, 1);
    report(s, Var::DIESE, {}, 0);
    replayAll(s);
    // A replay may have touched any element: every listener of the variable shows it again.
    QCOMPARE(elementsLog, QStringList{"refreshed SET_BRIGHTNESS"});
    QCOMPARE(wholeLog, QStringList{"refreshed SET_BRIGHTNESS"});
    QVERIFY(otherLog.isEmpty());
}

// Nothing here unregisters the page or the listener: destroying them has to be enough, and the
// session must not call them afterwards.
void TstDeviceSession::destroyedPagesAndListenersAreForgotten()
{
    DeviceSession s;
    QStringList log;
    auto page = std::make_unique<RecordingPage>();
    auto listener = std::make_unique<RecordingListener>(&log);
    s.registerPage(page.get(), page.get());
    s.listen(Var::SET_BRIGHTNESS, listener.get(), listener.get());
    // Both go while still registered, so the report and the dropped connection that follow would
    // run into dangling pointers if the session had kept them.
    page.reset();
    listener.reset();
    report(s, Var::SET_BRIGHTNESS, idx({0}), 1);
    s.variables().SET_Connected_Of_TComDriverxx(false);
    QVERIFY(log.isEmpty());

    // A new listener in a destroyed one's place is a listener of its own.
    std::optional<RecordingListener> inPlace(std::in_place, &log);
    s.listen(Var::SET_CONTRAST, idx({1}), &*inPlace, &*inPlace);
    // The storage inside the optional does not move, so emplace() builds the second listener at
    // the address of the first. A session that went by the pointer alone would take it for one
    // already registered and ignore the second listen().
    RecordingListener *const address = &*inPlace;
    inPlace.reset();
    // A list of its own for the second listener, so that the event can be told apart from one
    // delivered on behalf of the first.
    QStringList later;
    inPlace.emplace(&later);
    // The case is only tested if the address really is the same, so that is checked before the
    // second registration.
    QCOMPARE(&*inPlace, address);
    s.listen(Var::SET_CONTRAST, idx({1}), &*inPlace, &*inPlace);
    report(s, Var::SET_CONTRAST, idx({1}), 4);
    QVERIFY(log.isEmpty());
    QCOMPARE(later, QStringList{"element SET_CONTRAST[1]=4"});
}

void TstDeviceSession::connectionPhaseFollowsTheState_data()
{
    // Steps: "NAME=V" a report, "replay" the whole load replayed, "close" the link closed.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("told"); // the phases and the pages' calls, in order
    // The shortest complete dump: DEV and DIESE=1 open it, DIESE=1 and DIESE=0 close it, with no
    // values in between.
    const QStringList dump{"DEV=74", "DIESE=1", "DIESE=1", "DIESE=0"};
    // The phase signal comes before the matching call to the page: _Device_connected before
    // "connected 74", and _RemoteControlSoftware_LoadFinish before "loaded".
    const QStringList loaded{"phase _DeviceConnecting", "phase _Device_connected", "connected 74",
                             "phase _RemoteControlSoftware_LoadING", "phase _RemoteControlSoftware_LoadFinish", "loaded"};
    QTest::newRow("connection and load") << dump + QStringList{"replay"} << loaded;
    // Each close tells the pages "clear" and "lost" again, but the phase is signalled only when it
    // changes, so the second close adds two entries and not three.
    QTest::newRow("lost after the load, closed twice")
        << dump + QStringList{"replay", "close", "close"}
        << loaded + QStringList{"phase _DeviceNotConnected", "clear", "lost", "clear", "lost"};
    // The dump was never closed, so the page hears of a loss without having heard "connected"
    // first. A page has to bear that.
    QTest::newRow("lost during the dump")
        << QStringList{"DEV=74", "DIESE=1", "SET_BRIGHTNESS[0]=3", "close"}
        << QStringList{"phase _DeviceConnecting", "phase _DeviceNotConnected", "clear", "lost"};
    // The windows never see a model this console cannot drive loading.
    QTest::newRow("refused model")
        << QStringList{"DEV=80", "DIESE=1", "DIESE=1", "DIESE=0", "replay"}
        << QStringList{"phase _DeviceConnecting", "phase _Device_connected", "phase _DeviceNotConnected", "clear", "lost"};
    // The phase is _DeviceNotConnected already, so no signal comes, yet the page is still told to
    // clear and that the device is lost.
    QTest::newRow("a loss while not connected") << QStringList{"close"} << QStringList{"clear", "lost"};
}

// Plays the steps of a row against an unlinked session and records phase signals and page calls in
// one list. Before and after, the phase is also checked by query.
void TstDeviceSession::connectionPhaseFollowsTheState()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, told);
    DeviceSession s;
    QCOMPARE(s.connectionPhase(), TOrviaVariables::_DeviceNotConnected);
    RecordingPage page;
    s.registerPage(&page, &page);
    // Gives the phases their enumerator names, so that the rows can be written and read as text.
    const QMetaEnum phases = QMetaEnum::fromType<TOrviaVariables::TReadInfoStatusConnection>();
    // A QCOMPARE that fails in here leaves only the lambda, without logging the phase, but the
    // test still counts as failed.
    connect(&s, &DeviceSession::connectionPhaseChanged, &page, [&](TOrviaVariables::TReadInfoStatusConnection phase) {
        // The query says the same as the signal, already.
        QCOMPARE(s.connectionPhase(), phase);
        page.log << QStringLiteral("phase %1").arg(QLatin1String(phases.valueToKey(phase)));
    });
    for (const QString &step : steps) {
        if (step == QLatin1String("replay")) {
            replayAll(s);
        } else if (step == QLatin1String("close")) {
            s.driver().Close();
        } else {
            int var = -1;
            TVarArrayGetIndex indexes;
            QVERIFY(ParseElementName(step.section('=', 0, 0), var, indexes));
            report(s, var, indexes, step.section('=', 1).toInt());
        }
    }
    QCOMPARE(page.log, told);
    QCOMPARE(s.connectionPhase(), s.variables().READ_INFO_STATUS_Connection());
}

// The whole way over a real loopback link: connect, load, follow a change made on the device, then
// lose it.
void TstDeviceSession::connectsLoadsAndFollowsTheDevice()
{
    Served served;
    QVERIFY(served.start(74));
    DeviceSession s;
    RecordingPage page;
    s.registerPage(&page, &page);
    QStringList log;
    RecordingListener listener(&log);
    s.listen(Var::SET_BRIGHTNESS, &listener, &listener);

    s.applyConnectionSettings(served.settings());
    // The simulator lives in this process, so the waiting loop has to run events for both ends of
    // the link.
    QTRY_VERIFY_WITH_TIMEOUT(s.deviceLoaded(), 20000);
    // Applying settings first closes whatever link there was.
    QCOMPARE(page.log, (QStringList{"clear", "lost", "connected 74", "loaded"}));
    page.log.clear();
    QVERIFY(!s.refused());

    // The load has left refreshes in the list; without them, what follows can only come from the
    // change on the device.
    log.clear();
    // Changes the value on the device's side. The console hears of it over the link, and since the
    // load is over it arrives as an element event with its value.
    QVERIFY(served.server->device().deviceSet(Var::SET_BRIGHTNESS, idx({2}), 99));
    QTRY_COMPARE(log, QStringList{"element SET_BRIGHTNESS[2]=99"});

    // The device goes away: buffers are cleared before the pages hear of the loss.
    served.server.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!page.log.isEmpty(), 20000);
    QCOMPARE(page.log, (QStringList{"clear", "lost"}));
    QVERIFY(!s.deviceLoaded());
}

void TstDeviceSession::aGestureUnderWayEndsWithTheDevice()
{
    DeviceSession s;
    // No link is open in this test; the driver still announces the string it would send, and that
    // is what gets counted.
    QSignalSpy sent(&s.driver(), &TClassComDriverIndexed::OnSentString);
    QSignalSpy ended(&s.changes(), &OperatorChanges::gestureEnded);
    RecordingPage page;
    s.registerPage(&page, &page);
    // Goes into the page's list, because the order is the point: the gesture has to be closed
    // before the page drops its buffers.
    connect(&s.changes(), &OperatorChanges::gestureEnded, &page, [&] { page.log << "gesture ended"; });
    s.changes().beginGesture("Brightness");
    s.changes().send(Var::SET_BRIGHTNESS, idx({2}), 41);
    QCOMPARE(sent.count(), 1); // through the session's own driver
    s.driver().Close();
    // Ended before the pages clear what they held for the device.
    QCOMPARE(page.log, (QStringList{"gesture ended", "clear", "lost"}));
    // The second argument of gestureEnded is the number of values sent in the gesture, here the
    // single 41.
    QCOMPARE(ended.first().at(1).toInt(), 1);
    // The window's own end, at the release, ends nothing more.
    s.changes().endGesture();
    QCOMPARE(ended.count(), 1);
    QVERIFY(!s.changes().inGesture());
}

void TstDeviceSession::refusedModelKeepsTheLinkClosed()
{
    Served served;
    QVERIFY(served.start(80));
    DeviceSession s;
    RecordingPage page;
    s.registerPage(&page, &page);
    QSignalSpy refused(&s, &DeviceSession::modelRefused);
    // Closing the old link happens within this call, while the new device can only answer once
    // events run. That is why the log can be emptied straight afterwards without losing anything
    // of the refusal.
    s.applyConnectionSettings(served.settings());
    page.log.clear(); // the close of the link there was before
    QTRY_VERIFY_WITH_TIMEOUT(refused.count() == 1, 20000);
    QCOMPARE(refused.first().at(0).toInt(), 80);
    QVERIFY(s.refused());
    QVERIFY(!s.driver().Opened());
    QCOMPARE(s.variables().READ_INFO_STATUS_Connection(), TOrviaVariables::_DeviceNotConnected);
    // A refused model is never announced to the pages as connected.
    QVERIFY(!page.log.contains("connected 80"));
    // The refusal is one loss, not two.
    QCOMPARE(page.log.count("lost"), 1);

    // Past the reconnection delay, the supervision neither reopens the link nor sends.
    qint64 clock = 1'000'000;
    // The driver reads the time from a variable the test moves on by one TimerInterval before each
    // call, so 15 intervals pass without any real waiting.
    s.driver().SetClock([&clock] { return clock; });
    // Attached only now, so that strings sent during the handshake do not count.
    QSignalSpy sent(&s.driver(), &TClassComDriverIndexed::OnSentString);
    for (int tick = 0; tick < 15; ++tick) {
        clock += TClassComDriverIndexed::TimerInterval;
        s.driver().ConnectionProcess();
    }
    QCOMPARE(sent.count(), 0);
    QVERIFY(!s.driver().Opened());

    // Applying settings again clears the refusal.
    s.applyConnectionSettings({});
    QVERIFY(!s.refused());
}

void TstDeviceSession::connectionSettingsCompareAndApply()
{
    DeviceSession s;
    const ConnectionSettings udp{ctUDP, "ttyS0", 10001, 10502, "127.0.0.1"};
    QVERIFY(s.differsFromLink(udp));
    // The same as udp except for the type. ctNONE lets the settings be stored and read back
    // without opening a link, and the difference in type alone must still make
    // differsFromLink(udp) true.
    s.applyConnectionSettings({ctNONE, "ttyS0", 10001, 10502, "127.0.0.1"});
    QCOMPARE(s.linkSettings(), (ConnectionSettings{ctNONE, "ttyS0", 10001, 10502, "127.0.0.1"}));
    QVERIFY(s.differsFromLink(udp));
    QVERIFY(!s.differsFromLink(s.linkSettings()));
    QCOMPARE(s.driver().ConMode(), cmVAR);
    QCOMPARE(s.driver().BaudRate(), quint32(9600));
}

// Each row asks about one element after the same four reports. "reported" and "saved" are
// independent of each other: OFORMAT[0] is saved but not reported, SET_BRIGHTNESS[2] reported but
// not saved.
void TstDeviceSession::reportedElementsSinceTheConnection_data()
{
    QTest::addColumn<int>("var");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("saved"); // one of the values a configuration save writes
    // Fed: QUIET, OFORMAT[1] and SET_BRIGHTNESS[2], then an element the variable lacks.
    QTest::newRow("scalar") << int(Var::QUIET) << QList<int>{} << true << true;
    QTest::newRow("element") << int(Var::OFORMAT) << QList<int>{1} << true << true;
    QTest::newRow("its neighbour") << int(Var::OFORMAT) << QList<int>{0} << false << true;
    QTest::newRow("not saved") << int(Var::SET_BRIGHTNESS) << QList<int>{2} << true << false;
    QTest::newRow("outside the variable") << int(Var::OFORMAT) << QList<int>{99} << false << false;
    // PE_POS_H takes two indexes, so one alone names no element and can never count as reported.
    QTest::newRow("too few indexes") << int(Var::PE_POS_H) << QList<int>{3} << false << false;
    QTest::newRow("never reported variable") << int(Var::AMX) << QList<int>{} << false << false;
}

void TstDeviceSession::reportedElementsSinceTheConnection()
{
    QFETCH(int, var);
    QFETCH(QList<int>, indexes);
    QFETCH(bool, reported);
    QFETCH(bool, saved);
    DeviceSession s;
    const int before = s.unreportedConfigurationValues();
    // Guards the comparisons below: with an empty or tiny list of configuration values, a fall by
    // two would prove little.
    QVERIFY(before > 1000);
    TVarArrayGetIndex at;
    for (int i : indexes)
        at.append(i);
    report(s, Var::QUIET, {}, 1);
    report(s, Var::OFORMAT, idx({1}), 12);
    report(s, Var::SET_BRIGHTNESS, idx({2}), 5);
    report(s, Var::OFORMAT, idx({99}), 1);
    QCOMPARE(s.reportedSinceConnection(var, at), reported);
    // Four reports, but the count falls by two: QUIET and OFORMAT[1] are saved values,
    // SET_BRIGHTNESS[2] is not one, and OFORMAT[99] does not exist.
    QCOMPARE(s.unreportedConfigurationValues(), before - 2);
    // Limited to elements that were counted already. For OFORMAT[0], say, another report would be
    // a first one and would rightly lower the count to before - 3.
    if (reported && saved) {
        // Once more reports nothing new.
        report(s, var, at, 3);
        QCOMPARE(s.unreportedConfigurationValues(), before - 2);
    }

    // The link drops: nothing counts as reported by the next device.
    s.driver().Close();
    QVERIFY(!s.reportedSinceConnection(var, at));
    QCOMPARE(s.unreportedConfigurationValues(), before);
}

QTEST_GUILESS_MAIN(TstDeviceSession)
#include "tst_devicesession.moc"
