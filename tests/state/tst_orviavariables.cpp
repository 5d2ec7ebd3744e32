#include "OrviaVariables.h"

#include <QSignalSpy>
#include <QTest>

using S = TOrviaVariables;

// Records, in one list, the connection events and the variable events in the order the
// windows would see them.
class Recorder : public QObject
{
    Q_OBJECT
public:
    QStringList log;
    // All connections are direct, within one thread, so the log order is exactly the order of
    // emission. Connection events leave short markers and variable events leave their dictionary
    // name, which lets a single list comparison check how the two kinds interleave.
    explicit Recorder(TOrviaVariables &ov)
    {
        connect(&ov, &S::CONNECTION_NOTConnectED, this, [this] { log << "NOT"; });
        connect(&ov, &S::CONNECTION_ConnectING, this, [this] { log << "ING"; });
        connect(&ov, &S::CONNECTION_ConnectED, this, [this] { log << "ED"; });
        connect(&ov, &S::CONNECTION_RCSoftwareLoadING, this, [this] { log << "LoadING"; });
        connect(&ov, &S::CONNECTION_RCSoftwareLoadFinish, this, [this] { log << "LoadFinish"; });
        connect(&ov, &S::OnVarChange, this, [this](int n) { log << QString::fromLatin1(OrviaDictionary[n].Name); });
    }
    void clear() { log.clear(); }
};

// The numbers of a dump as the driver reports them: DEV, the DIESE echo, the variables
// (with DIESE=1 in its place), then the final DIESE.
static void startDump(TOrviaVariables &ov)
{
    // DEV has to come first: a DIESE received without it leaves the sequence at its beginning.
    ov.SET_VarNumber_Of_TComDriverxx(Var::DEV);
    ov.SET_VarNumber_Of_TComDriverxx(Var::DIESE);
}

static void feed(TOrviaVariables &ov, int n, int times = 1)
{
    for (int i = 0; i < times; ++i)
        ov.SET_VarNumber_Of_TComDriverxx(quint16(n));
}

// Uses the timer only as a flag for "replay still pending" and does the ticks itself. The limit of
// 1000 keeps a replay that never stops its timer from hanging the test run.
static int replayAll(TOrviaVariables &ov)
{
    int ticks = 0;
    while (ov.ReplayTimer().isActive() && ticks < 1000) {
        ov.ReplayTick();
        ++ticks;
    }
    return ticks;
}

// A replay clock that moves by a fixed cost for every variable event the replay raises.
struct ReplayCost
{
    qint64 ns = 0;
    ReplayCost(TOrviaVariables &ov, qint64 costNs)
    {
        ov.SetReplayClock([this] { return ns; });
        QObject::connect(&ov, &S::OnVarChange, &ov, [this, costNs](int) { ns += costNs; });
    }
};

class TstOrviaVariables : public QObject
{
    Q_OBJECT
private slots:
    void connectionSequence();
    void linkDroppedAtLoadStartIsNoLoad();
    void heldBackOrRaisedAtOnce_data();
    void heldBackOrRaisedAtOnce();
    void replayPacing_data();
    void replayPacing();
    void firstBarInvertsEveryModulo();
    void begunOnlyByDev();
    void disconnectionAbandonsReplay();
    void secondConnectionReplaysItsOwn();
    void afterLoadEveryReportIsImmediate();
    void statusTextDuringReplay();
    void overlongDumpFailsTheConnection();
    void subscribedHandlersRun();
};

void TstOrviaVariables::connectionSequence()
{
    TOrviaVariables ov;
    Recorder r(ov);
    QCOMPARE(ov.READ_INFO_STATUS_Connection(), S::_DeviceNotConnected);

    feed(ov, Var::DEV);
    QCOMPARE(ov.SeqConnection(), S::_SeqConnection_PresenceDevConnu);
    feed(ov, Var::DIESE);
    QCOMPARE(ov.SeqConnection(), S::_SeqConnection_WriteVarTampon);
    QCOMPARE(ov.READ_INFO_STATUS_Connection(), S::_DeviceConnecting);
    QCOMPARE(ov.ProgressState().caption, QStringLiteral("Connecting..."));
    feed(ov, Var::TAKE);
    feed(ov, Var::DIESE); // DIESE in its place in the dump
    QCOMPARE(ov.SeqConnection(), S::_SeqConnection_WriteVarTampon);
    feed(ov, Var::DIESE); // the final #0
    QCOMPARE(ov.SeqConnection(), S::_SeqConnection_ReadVarTampon);
    QCOMPARE(ov.READ_INFO_STATUS_Connection(), S::_Device_connected);
    QCOMPARE(ov.ProgressState().caption, QStringLiteral("Device connected... Loading..."));
    QVERIFY(ov.ReplayTimer().isActive());
    QCOMPARE(ov.MAXandPointer().MP_Max, quint16(3)); // echo, TAKE, DIESE in place

    // TAKE is missing because it is only held. DIESE is raised at once all three times: after ING
    // for the echo, alone for the one in place, and after ED for the final one. Windows therefore
    // learn of the new connection state before they see the DIESE that caused it.
    QCOMPARE(r.log, (QStringList{"DEV", "ING", "DIESE", "DIESE", "ED", "DIESE"}));
    r.clear();
    ov.ReplayTick();
    // The three held numbers fit in one tick, so both load markers appear in the same call. DEV
    // came before holding began and the final DIESE only closes the dump, so neither is replayed.
    QCOMPARE(r.log, (QStringList{"LoadING", "DIESE", "TAKE", "DIESE", "LoadFinish"}));
    QCOMPARE(ov.READ_INFO_STATUS_Connection(), S::_RemoteControlSoftware_LoadFinish);
    QVERIFY(!ov.ReplayTimer().isActive());
    QVERIFY(!ov.ProgressState().visible);

    r.clear();
    ov.SET_Connected_Of_TComDriverxx(false);
    QCOMPARE(r.log, QStringList{"NOT"});
    QCOMPARE(ov.READ_INFO_STATUS_Connection(), S::_DeviceNotConnected);
    QCOMPARE(ov.SeqConnection(), S::_SeqConnection_Begin);
    QCOMPARE(ov.ProgressState().caption, QStringLiteral("Device not connected"));
}

void TstOrviaVariables::heldBackOrRaisedAtOnce_data()
{
    QTest::addColumn<int>("var");
    QTest::addColumn<bool>("atOnce");
    // These are raised during the dump as well as in the replay; the group below is raised in the
    // replay only.
    for (int n : {int(Var::ERROR), int(Var::DOLLAR), int(Var::READY), int(Var::DEV), int(Var::VERV), int(Var::VERUPD)})
        QTest::newRow(OrviaDictionary[n].Name) << n << true;
    for (int n : {int(Var::TAKE), int(Var::TAKEINFO), int(Var::CARDDBG), int(Var::PE_POS_H), int(Var::VERK),
                  int(Var::OSD_DISPLAYED_FIELDS)})
        QTest::newRow(OrviaDictionary[n].Name) << n << false;
}

void TstOrviaVariables::heldBackOrRaisedAtOnce()
{
    QFETCH(int, var);
    QFETCH(bool, atOnce);
    TOrviaVariables ov;
    startDump(ov);
    QSignalSpy events(&ov, &S::OnVarChange);
    QSignalSpy debug(&ov, &S::CONNECTION_Traitement_PREDebug);
    QSignalSpy replays(&ov, &S::OnVarReplayed);
    // The caller learns from the call itself whether the windows saw the report.
    QCOMPARE(ov.SET_VarNumber_Of_TComDriverxx(quint16(var)), atOnce);
    QCOMPARE(events.count(), atOnce ? 1 : 0);
    QCOMPARE(debug.count(), 0); // nothing of the dump goes to the trace
    QCOMPARE(replays.count(), 0);
    feed(ov, Var::DIESE, 2);
    events.clear();
    replayAll(ov);
    // Every held number comes back in the replay, those raised at once included, and
    // each says it is a replay.
    QList<int> replayed, markedReplayed;
    for (const auto &e : events)
        replayed << e.at(0).toInt();
    for (const auto &e : replays)
        markedReplayed << e.at(0).toInt();
    QCOMPARE(replayed, (QList<int>{Var::DIESE, var, Var::DIESE}));
    QCOMPARE(markedReplayed, replayed);

    // Loaded: the report is raised at once and is no replay.
    replays.clear();
    QVERIFY(ov.SET_VarNumber_Of_TComDriverxx(quint16(var)));
    QCOMPARE(replays.count(), 0);
}

void TstOrviaVariables::replayPacing_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<qint64>("costNs");
    QTest::addColumn<QList<int>>("perTick"); // variable events of each tick
    const qint64 budget = S::ReplayBudgetNs;
    QTest::newRow("cheap: one tick") << 300 << qint64(1000) << QList<int>{300};
    QTest::newRow("a quarter of the budget each") << 10 << budget / 4 << QList<int>{4, 4, 2};
    // The load's end does not join a tick that used its budget: it has a tick of its own.
    QTest::newRow("the budget filled exactly") << 8 << budget / 4 << QList<int>{4, 4, 0};
    QTest::newRow("each over the budget: one a tick") << 3 << 2 * budget << QList<int>{1, 1, 1, 0};
}

void TstOrviaVariables::replayPacing()
{
    QFETCH(int, held);
    QFETCH(qint64, costNs);
    QFETCH(QList<int>, perTick);
    TOrviaVariables ov;
    startDump(ov);
    feed(ov, Var::TAKE, held - 2); // with the echo and DIESE in place: `held` numbers
    feed(ov, Var::DIESE, 2);
    QCOMPARE(int(ov.MAXandPointer().MP_Max), held);
    ReplayCost cost(ov, costNs);
    Recorder r(ov);
    QList<int> events;
    while (ov.ReplayTimer().isActive() && events.size() < 100) {
        const qsizetype before = r.log.size();
        ov.ReplayTick();
        events << int(r.log.size() - before) - int(r.log.mid(before).count("LoadING") + r.log.mid(before).count("LoadFinish"));
    }
    QCOMPARE(events, perTick);
    // The events in their order, the load's end after the last of them.
    QStringList expected{"LoadING", "DIESE"};
    for (int i = 0; i < held - 2; ++i)
        expected << "TAKE";
    expected << "DIESE" << "LoadFinish";
    QCOMPARE(r.log, expected);
}

void TstOrviaVariables::firstBarInvertsEveryModulo()
{
    TOrviaVariables ov;
    ov.SetModulo(100);
    startDump(ov);
    QList<int> flips; // MP_Max at which the colours swapped
    // Read after the dump has begun, so the test depends on the swaps alone and not on the
    // starting colour.
    bool inv = ov.ProgressState().invColor;
    for (int i = 0; i < 248; ++i) {
        feed(ov, Var::TAKE);
        if (ov.ProgressState().invColor != inv) {
            inv = ov.ProgressState().invColor;
            flips << int(ov.MAXandPointer().MP_Max) - 1; // counted before this one was held
        }
    }
    QCOMPARE(flips, (QList<int>{100, 200}));
    // The echo and 248 TAKE make 249 held numbers, but the bar is worked out before the latest one
    // is stored, hence 248 and a remainder of 48.
    QCOMPARE(ov.ProgressState().semi, 248 % 100);
    QCOMPARE(ov.SemiProgressWidth(), 123); // 48 * 256 / 100 = 122.88
}

void TstOrviaVariables::begunOnlyByDev()
{
    TOrviaVariables ov;
    QSignalSpy events(&ov, &S::OnVarChange);
    feed(ov, Var::TAKE);
    // A report outside any sequence still shows the progress display, with both bars at zero.
    QVERIFY(ov.ProgressState().visible);
    QCOMPARE(ov.ProgressState().semi, 0);
    QCOMPARE(ov.ProgressState().full, 0);
    feed(ov, Var::DIESE);
    QCOMPARE(ov.SeqConnection(), S::_SeqConnection_Begin);
    QCOMPARE(events.count(), 2); // not held: no sequence has started
    feed(ov, Var::DEV);
    QCOMPARE(ov.SeqConnection(), S::_SeqConnection_PresenceDevConnu);
    // Once DEV has been seen, another variable does not open the dump; the sequence keeps waiting
    // for the DIESE echo.
    feed(ov, Var::TAKE);
    QCOMPARE(ov.SeqConnection(), S::_SeqConnection_PresenceDevConnu);
}

void TstOrviaVariables::disconnectionAbandonsReplay()
{
    TOrviaVariables ov;
    startDump(ov);
    feed(ov, Var::TAKE, 400);
    feed(ov, Var::DIESE, 2);
    // 402 numbers are held, so this tick leaves 274 that must never be raised.
    ov.ReplayTick();
    Recorder r(ov);
    ov.SET_Connected_Of_TComDriverxx(false);
    QVERIFY(!ov.ReplayTimer().isActive());
    ov.ReplayTick(); // a tick already queued does nothing
    QCOMPARE(r.log, QStringList{"NOT"});
    QCOMPARE(ov.READ_INFO_STATUS_Connection(), S::_DeviceNotConnected);
    QCOMPARE(ov.Status(), QString());
}

void TstOrviaVariables::secondConnectionReplaysItsOwn()
{
    TOrviaVariables ov;
    startDump(ov);
    feed(ov, Var::TAKE, 50);
    // No final DIESE has arrived, so the echo and 50 TAKE are still held. They must be dropped
    // here, or they would come out ahead of the second dump's numbers.
    ov.SET_Connected_Of_TComDriverxx(false); // lost during the first dump
    startDump(ov);
    feed(ov, Var::TBAR);
    feed(ov, Var::DIESE, 2);
    QSignalSpy events(&ov, &S::OnVarChange);
    replayAll(ov);
    QList<int> replayed;
    for (const auto &e : events)
        replayed << e.at(0).toInt();
    QCOMPARE(replayed, (QList<int>{Var::DIESE, Var::TBAR, Var::DIESE}));
}

void TstOrviaVariables::afterLoadEveryReportIsImmediate()
{
    TOrviaVariables ov;
    startDump(ov);
    feed(ov, Var::DIESE, 2);
    replayAll(ov);
    // Events are stored as positive numbers and trace signals as negative ones, so one list proves
    // that the windows are told before the trace.
    QList<int> order;
    connect(&ov, &S::OnVarChange, this, [&](int n) { order << n; });
    connect(&ov, &S::CONNECTION_Traitement_PREDebug, this, [&](quint16 n) { order << -int(n); });
    feed(ov, Var::TAKEINFO);
    feed(ov, Var::TAKEINFO); // an unchanged value is still an event
    feed(ov, Var::DEV);      // the keep-alive answer starts nothing
    QCOMPARE(order, (QList<int>{Var::TAKEINFO, -Var::TAKEINFO, Var::TAKEINFO, -Var::TAKEINFO, Var::DEV, -Var::DEV}));
    // The sequence stays in this state after the load instead of going back to its beginning,
    // where a DEV would start a new connection.
    QCOMPARE(ov.SeqConnection(), S::_SeqConnection_ReadVarTampon);
}

void TstOrviaVariables::statusTextDuringReplay()
{
    TOrviaVariables ov;
    startDump(ov);
    feed(ov, Var::TAKE, 298);
    feed(ov, Var::DIESE, 2);
    ReplayCost cost(ov, S::ReplayBudgetNs / 128);
    ov.ReplayTick();
    // 128 replayed of 300; the percentage is taken before each event is counted.
    QCOMPARE(ov.PourCent(), 42); // 127 * 100 / 300 = 42.33
    QCOMPARE(ov.Status(), QStringLiteral("Device connected... Loading... 42%"));
    QCOMPARE(ov.FullProgressWidth(), 108); // 42 * 256 / 100 = 107.52
    replayAll(ov);
    QCOMPARE(ov.Status(), QString());
}

void TstOrviaVariables::overlongDumpFailsTheConnection()
{
    TOrviaVariables ov;
    startDump(ov);
    QSignalSpy failed(&ov, &S::OnSequenceFailed);
    QSignalSpy notConnected(&ov, &S::CONNECTION_NOTConnectED);
    // The reports that follow the overflow must not signal a second failure, so both counts stay
    // at 1.
    feed(ov, Var::TAKE, S::MaxHeldBack + 5);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(notConnected.count(), 1);
    QCOMPARE(ov.READ_INFO_STATUS_Connection(), S::_DeviceNotConnected);
    QVERIFY(!ov.ReplayTimer().isActive());
}

class Window : public QObject
{
    Q_OBJECT
public:
    int takes = 0;
    void OrviaVariables1TAKEChange() { ++takes; }
};

void TstOrviaVariables::subscribedHandlersRun()
{
    TOrviaVariables ov;
    // Allocated on the heap so that it can be destroyed while the variables object is still alive.
    auto *w = new Window;
    ov.subscribe(Var::TAKE, w, &Window::OrviaVariables1TAKEChange);
    QVERIFY(ov.hasHandler(Var::TAKE));
    QVERIFY(!ov.hasHandler(Var::TBAR));
    // No dump has begun, so TAKE is raised at once and the handler runs inside this call.
    feed(ov, Var::TAKE);
    QCOMPARE(w->takes, 1);
    delete w; // a window gone is no longer called
    QVERIFY(!ov.hasHandler(Var::TAKE));
    // There is nothing left to compare: the point is that this report does not call into the
    // deleted window.
    feed(ov, Var::TAKE);
}

void TstOrviaVariables::linkDroppedAtLoadStartIsNoLoad()
{
    S ov;
    // Has to be connected before the slot that drops the link. Qt calls slots in connection order,
    // so the reverse would log NOT ahead of LoadING.
    Recorder r(ov);
    startDump(ov);
    feed(ov, Var::SET_BRIGHTNESS, 3);
    feed(ov, Var::DIESE, 2);
    // As the session does with a model it refuses.
    connect(&ov, &S::CONNECTION_RCSoftwareLoadING, this, [&ov] { ov.SET_Connected_Of_TComDriverxx(false); });
    r.clear();
    // The link drops inside the first tick, while LoadING is being emitted. The replay has to
    // notice this on return, before raising a held number or LoadFinish.
    replayAll(ov);
    QCOMPARE(r.log, (QStringList{"LoadING", "NOT"}));
    QCOMPARE(ov.READ_INFO_STATUS_Connection(), S::_DeviceNotConnected);
}

// A QCoreApplication without a GUI is enough here. The moc include that follows is needed because
// the Q_OBJECT classes are declared in this .cpp.
QTEST_GUILESS_MAIN(TstOrviaVariables)
#include "tst_orviavariables.moc"
