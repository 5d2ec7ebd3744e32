// The operator's gestures as undo steps: what undo and redo send, what the menu would say,
// and when the history forgets, for scripts of gestures, device reports and undo requests.

#include "DeviceSession.h"
#include "UndoHistory.h"
#include "common/LoopbackLink.h"

#include <QtTest>

// Runs each table row as a script of text steps against a DeviceSession joined to a loopback link,
// then compares what the history sent and what it offers next. Fixture::run plays the operator,
// the device and the undo requests on that one session, and a slot on valueSent collects the
// values that go out under an undo or redo label. A device report happens only where a script has
// an echo or connect step. Each row builds its own Fixture, so no history carries over between
// rows.
class TstUndoHistory : public QObject
{
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
};

namespace {
// Returns the indexes and hands the variable number back through var: "PE_POS_H[1][3]" gives {1,
// 3}. A name that does not parse aborts the whole run, because a typo in a script would otherwise
// test something else.
TVarArrayGetIndex elementOf(const QString &text, int &var)
{
    TVarArrayGetIndex indexes;
    if (!ParseElementName(text, var, indexes))
        qFatal("not an element name: %s", qPrintable(text));
    return indexes;
}

struct Fixture
{
    // Must stay the first member: link and history are constructed from it, and members are
    // destroyed in reverse order, so it outlives both.
    DeviceSession session;
    LoopbackLink link{session.driver(), &session};
    UndoHistory history{session};
    QStringList replayed; // what undo and redo sent: "Undo Label: NAME=V"

    Fixture()
    {
        QObject::connect(&session.changes(), &OperatorChanges::valueSent, &session,
                         [this](int var, const TVarArrayGetIndex &indexes, quint16 value, quint16) {
                             // The label is read while the signal is being delivered, when it
                             // still names the gesture that sent the value. A script must not
                             // begin an operator gesture called "Undo ..." or "Redo ...", or its
                             // values would be counted as replayed.
                             const QString label = session.changes().gestureLabel();
                             if (label.startsWith("Undo ") || label.startsWith("Redo "))
                                 replayed << QStringLiteral("%1: %2=%3")
                                                 .arg(label, ElementName(session.driver().GetVarData(var), indexes))
                                                 .arg(value);
                         });
    }
    // Takes "NAME=V" in through the driver, not through changes().send(), so the value counts as
    // the device's and not as an operator's step.
    void report(const QString &assignment)
    {
        int var = -1;
        const TVarArrayGetIndex indexes = elementOf(assignment.section('=', 0, 0), var);
        session.driver().UpdateVariable(true, var, quint16(assignment.section('=', 1).toInt()), indexes, {});
    }
    // "begin L", "end", "NAME=V" (the operator sends), "echo NAME=V" (the device reports),
    // "undo", "redo", "limit N", "connect", "lose".
    void run(const QStringList &script)
    {
        // The last branch takes whatever no keyword matched, so a misspelt command is treated as
        // an element name and normally ends in qFatal.
        for (const QString &step : script) {
            if (step.startsWith("begin "))
                session.changes().beginGesture(step.mid(6));
            else if (step == "end")
                session.changes().endGesture();
            else if (step.startsWith("echo "))
                report(step.mid(5));
            else if (step == "undo")
                history.undo();
            else if (step == "redo")
                history.redo();
            else if (step.startsWith("limit "))
                history.setLimit(step.mid(6).toInt());
            else if (step == "connect") {
                session.driver().SetForceConnection(true);
                // The device's answers arrive in one piece: its code, the #1 that opens a dump,
                // DIESE's own line reading 1, and the closing #0.
                link.receiveText("DEV74\r\n#1\r\n#1\r\n#0\r\n");
                TOrviaVariables &ov = session.variables();
                // Ticks are called directly, so no time passes in the test. The bound ends the
                // loop if the timer never stops.
                for (int ticks = 0; ov.ReplayTimer().isActive() && ticks < 100000; ++ticks)
                    ov.ReplayTick();
                // A failed check leaves run() only; steps() still goes on to its own comparisons.
                QVERIFY(session.deviceLoaded());
            } else if (step == "lose") {
                session.driver().SetForceConnection(false);
                session.driver().Close();
                QCOMPARE(session.connectionPhase(), TOrviaVariables::_DeviceNotConnected);
            } else {
                int var = -1;
                const TVarArrayGetIndex indexes = elementOf(step.section('=', 0, 0), var);
                // Outside begin and end, a sent value is a step of its own, labelled with the
                // element's name.
                session.changes().send(var, indexes, quint16(step.section('=', 1).toInt()));
            }
        }
    }
};

// A value the operator sends and the device echoes.
QStringList sendEchoed(const QString &assignment)
{
    return {assignment, "echo " + assignment};
}
} // namespace

void TstUndoHistory::steps_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("replayed");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("redo");
    QTest::addColumn<int>("steps"); // to undo

    const QString b = "SET_BRIGHTNESS[2]";
    // Reports first, so that every element the gestures touch has a known value to go back to: 40,
    // 100 and 200.
    const QStringList before{"echo " + b + "=40", "echo PE_POS_H[1][3]=100", "echo PE_POS_V[1][3]=200"};
    // Three values within one gesture, only the last echoed: one step from 40 to 43.
    const QStringList drag = before + QStringList{"begin Brightness", b + "=41", b + "=42", b + "=43", "end", "echo " + b + "=43"};

    QTest::newRow("a drag is one step back to before it") << drag + QStringList{"undo", "echo " + b + "=40"}
                                                          << QStringList{"Undo Brightness: " + b + "=40"} << "Undo"
                                                          << "Redo Brightness" << 0;
    QTest::newRow("redo sends the drag's last value")
        << drag + QStringList{"undo", "echo " + b + "=40", "redo", "echo " + b + "=43"}
        << QStringList{"Undo Brightness: " + b + "=40", "Redo Brightness: " + b + "=43"} << "Undo Brightness" << "Redo" << 1;
    QTest::newRow("undo's own values are no step")
        << drag + QStringList{"undo", "echo " + b + "=40"} << QStringList{"Undo Brightness: " + b + "=40"} << "Undo"
        << "Redo Brightness" << 0;
    // The step ended at 43 but the device now says 50. The step still counts, yet undoing it would
    // overwrite the device's change, so the text says so.
    QTest::newRow("changed on the device since")
        << drag + QStringList{"echo " + b + "=50"} << QStringList{}
        << "Undo Brightness (changed on the device since)" << "Redo" << 1;
    // Undo left the element at 40; the report of 7 differs from that, so the warning moves to
    // redo.
    QTest::newRow("redo over a change on the device since")
        << drag + QStringList{"undo", "echo " + b + "=40", "echo " + b + "=7"} << QStringList{"Undo Brightness: " + b + "=40"}
        << "Undo" << "Redo Brightness (changed on the device since)" << 0;
    // Each element back to what it was before the gesture, the last touched first.
    QTest::newRow("several elements")
        << before + QStringList{"begin Move layer", "PE_POS_H[1][3]=110", "PE_POS_V[1][3]=210", "PE_POS_H[1][3]=120", "end",
                                "echo PE_POS_H[1][3]=120", "echo PE_POS_V[1][3]=210", "undo",
                                "echo PE_POS_V[1][3]=200", "echo PE_POS_H[1][3]=100"}
        << QStringList{"Undo Move layer: PE_POS_V[1][3]=200", "Undo Move layer: PE_POS_H[1][3]=100"} << "Undo"
        << "Redo Move layer" << 0;
    // Newest first: the position goes back to 100, then the brightness to 40. Redo then offers the
    // step undone last.
    QTest::newRow("the older step after the newer")
        << drag + sendEchoed("PE_POS_H[1][3]=150") + QStringList{"undo", "echo PE_POS_H[1][3]=100", "undo", "echo " + b + "=40"}
        << QStringList{"Undo PE_POS_H[1][3]: PE_POS_H[1][3]=100", "Undo Brightness: " + b + "=40"} << "Undo"
        << "Redo Brightness" << 0;
    QTest::newRow("a new step drops what could be redone")
        << drag + QStringList{"undo", "echo " + b + "=40"} + sendEchoed("PE_POS_H[1][3]=150")
        << QStringList{"Undo Brightness: " + b + "=40"} << "Undo PE_POS_H[1][3]" << "Redo" << 1;
    QTest::newRow("a gesture without values is no step")
        << drag + QStringList{"begin Nothing", "end"} << QStringList{} << "Undo Brightness" << "Redo" << 1;
    // The value before the gesture and the last one sent are both 40, so there is nothing to go
    // back to.
    QTest::newRow("dragged back to where it began is no step")
        << before + QStringList{"begin Brightness", b + "=41", b + "=40", "end"} << QStringList{} << "Undo" << "Redo" << 0;
    // A take cannot be taken back by sending its value again.
    QTest::newRow("an action is no step") << drag + sendEchoed("TAKE=1") << QStringList{} << "Undo Brightness" << "Redo" << 1;
    // The gesture is left open on purpose: the undo inside it sends nothing and the earlier step
    // stays.
    QTest::newRow("nothing while a gesture is under way")
        << drag + QStringList{"begin Next", "undo"} << QStringList{} << "Undo Brightness" << "Redo" << 1;
    // The steps are 40 to 1, 1 to 2 and 2 to 3; with a limit of 2 the first is dropped. Two undos
    // send 2 and 1, and the third finds nothing to send.
    QTest::newRow("the oldest steps go past the bound")
        << before + QStringList{"limit 2"} + sendEchoed(b + "=1") + sendEchoed(b + "=2") + sendEchoed(b + "=3")
               + QStringList{"undo", "echo " + b + "=2", "undo", "echo " + b + "=1", "undo", "echo " + b + "=1"}
        << QStringList{"Undo " + b + ": " + b + "=2", "Undo " + b + ": " + b + "=1"} << "Undo" << "Redo " + b << 0;
    // The undo before the loss leaves something to redo, so the row shows that both directions are
    // cleared.
    QTest::newRow("the loss clears") << QStringList{"connect"} + drag + QStringList{"undo", "echo " + b + "=40", "lose"} << QStringList{"Undo Brightness: " + b + "=40"}
                                     << "Undo" << "Redo" << 0;
    // Lost in the middle of a drag: the abandoned gesture is no step either.
    QTest::newRow("the loss drops a gesture under way")
        << QStringList{"connect"} + before + QStringList{"begin Brightness", b + "=41", "lose"} << QStringList{} << "Undo"
        << "Redo" << 0;
    QTest::newRow("a new device clears") << drag + QStringList{"connect"} << QStringList{} << "Undo" << "Redo" << 0;
}

void TstUndoHistory::steps()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, replayed);
    QFETCH(QString, undo);
    QFETCH(QString, redo);
    QFETCH(int, steps);
    Fixture f;
    f.run(script);
    QCOMPARE(f.replayed, replayed);
    QCOMPARE(f.history.undoText(), undo);
    QCOMPARE(f.history.redoText(), redo);
    QCOMPARE(f.history.undoCount(), steps);
    // Not a column but derived: a clean undo needs a step whose text carries no "changed" warning.
    // A gesture label containing that word would upset this.
    QCOMPARE(f.history.canUndoCleanly(), steps > 0 && !undo.contains("changed"));
}

QTEST_GUILESS_MAIN(TstUndoHistory)
#include "tst_undohistory.moc"
