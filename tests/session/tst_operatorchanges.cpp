// The one way out of the operator's changes: what reaches the driver, and what an observer
// of the gestures records, for scripts of begins, values and ends.

#include "ComDriverOrvia.h"
#include "OperatorChanges.h"

#include <QtTest>

class TstOperatorChanges : public QObject
{
    Q_OBJECT
private slots:
    void gestures_data();
    void gestures();
    void scopedGestureEndsWithItsHandler();
};

namespace {
TVarArrayGetIndex elementOf(const QString &text, int &var)
{
    TVarArrayGetIndex indexes;
    if (!ParseElementName(text, var, indexes))
        qFatal("not an element name: %s", qPrintable(text));
    return indexes;
}

// "wire <message>" as the driver sends the value.
QString wire(const QString &assignment)
{
    int var = -1;
    const TVarArrayGetIndex indexes = elementOf(assignment.section('=', 0, 0), var);
    return "wire " + QString::fromLatin1(TComDriverIndexed::BuildSet(OrviaDictionary[var].Request, indexes,
                                                                     quint16(assignment.section('=', 1).toInt())));
}

// Writes the driver's messages and the observer's signals into one log.
struct Fixture
{
    TComDriverOrvia driver;
    OperatorChanges changes{driver};
    QStringList log;
    Fixture()
    {
        // The device last reported 40 for this element.
        driver.UpdateVariable(true, Var::SET_BRIGHTNESS, 40, TVarArrayGetIndex{2}, {});
        QObject::connect(&driver, &TClassComDriverIndexed::OnSentString, &changes,
                         [this](quint16, const QString &s) { log << "wire " + s; });
        QObject::connect(&changes, &OperatorChanges::gestureBegun, [this](const QString &l) { log << "begun " + l; });
        QObject::connect(&changes, &OperatorChanges::valueSent,
                         [this](int var, const TVarArrayGetIndex &indexes, quint16 value, quint16 previous) {
                             log << QStringLiteral("sent %1=%2 was %3")
                                        .arg(ElementName(driver.GetVarData(var), indexes))
                                        .arg(value)
                                        .arg(previous);
                         });
        QObject::connect(&changes, &OperatorChanges::gestureEnded,
                         [this](const QString &l, int values) { log << QStringLiteral("ended %1 %2").arg(l).arg(values); });
    }
    // "begin LABEL", "NAME[i]=V", "end", "abandon".
    void run(const QStringList &script)
    {
        for (const QString &step : script) {
            if (step.startsWith("begin "))
                changes.beginGesture(step.mid(6));
            else if (step == "end")
                changes.endGesture();
            else if (step == "abandon")
                changes.abandonGesture();
            else {
                int var = -1;
                const TVarArrayGetIndex indexes = elementOf(step.section('=', 0, 0), var);
                changes.send(var, indexes, quint16(step.section('=', 1).toInt()));
            }
        }
    }
};
} // namespace

void TstOperatorChanges::gestures_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("under_way"); // a gesture is still under way at the end
    const QString b41 = "SET_BRIGHTNESS[2]=41", b42 = "SET_BRIGHTNESS[2]=42";
    QTest::newRow("lone value")
        << QStringList{b41}
        << QStringList{"begun SET_BRIGHTNESS[2]", wire(b41), "sent SET_BRIGHTNESS[2]=41 was 40", "ended SET_BRIGHTNESS[2] 1"}
        << false;
    QTest::newRow("lone scalar") << QStringList{"QUIET=1"}
                                 << QStringList{"begun QUIET", wire("QUIET=1"), "sent QUIET=1 was 0", "ended QUIET 1"} << false;
    // The previous value is the device's last report, not the value sent before it.
    QTest::newRow("drag") << QStringList{"begin Brightness", b41, b42, "end"}
                          << QStringList{"begun Brightness", wire(b41), "sent SET_BRIGHTNESS[2]=41 was 40", wire(b42),
                                         "sent SET_BRIGHTNESS[2]=42 was 40", "ended Brightness 2"}
                          << false;
    QTest::newRow("begun while under way joins it")
        << QStringList{"begin Take", "begin Copy", "TAKE=1", "end", "TAKEINFO=2", "end"}
        << QStringList{"begun Take", wire("TAKE=1"), "sent TAKE=1 was 0", wire("TAKEINFO=2"), "sent TAKEINFO=2 was 0",
                       "ended Take 2"}
        << false;
    QTest::newRow("a click that sends nothing") << QStringList{"begin Nothing", "end"}
                                                << QStringList{"begun Nothing", "ended Nothing 0"} << false;
    QTest::newRow("unmatched end") << QStringList{"end", "begin Next"} << QStringList{"begun Next"} << true;
    // Nothing went out, so nothing is recorded, not even a gesture.
    QTest::newRow("an element the variable lacks") << QStringList{"SET_BRIGHTNESS[99]=1", "TAKE[0]=1"} << QStringList{}
                                                   << false;
    QTest::newRow("lost during a drag")
        << QStringList{"begin Drag", b41, "abandon", b42, "end"}
        << QStringList{"begun Drag", wire(b41), "sent SET_BRIGHTNESS[2]=41 was 40", "ended Drag 1", "begun SET_BRIGHTNESS[2]",
                       wire(b42), "sent SET_BRIGHTNESS[2]=42 was 40", "ended SET_BRIGHTNESS[2] 1"}
        << false;
    QTest::newRow("abandoned while none is under way") << QStringList{"abandon"} << QStringList{} << false;
}

void TstOperatorChanges::gestures()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, log);
    QFETCH(bool, under_way);
    Fixture f;
    // The driver says why an element the variable lacks went nowhere.
    for (const QString &step : script)
        if (step.contains("[99]") || step.startsWith("TAKE["))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Not sent:"));
    f.run(script);
    QCOMPARE(f.log, log);
    QCOMPARE(f.changes.inGesture(), under_way);
}

void TstOperatorChanges::scopedGestureEndsWithItsHandler()
{
    Fixture f;
    {
        OperatorChanges::Gesture g(f.changes, "Click");
        QCOMPARE(f.changes.gestureLabel(), QString("Click"));
        f.changes.send(Var::TAKE, 1);
        QCOMPARE(f.changes.gestureValues(), 1);
    }
    QVERIFY(!f.changes.inGesture());
    QCOMPARE(f.log.last(), QString("ended Click 1"));

    // A link in raw mode takes no variable: nothing is sent, nothing recorded.
    f.log.clear();
    f.driver.SetConMode(cmRAW);
    f.changes.send(Var::TAKE, 1);
    QVERIFY(f.log.isEmpty());
}

QTEST_GUILESS_MAIN(TstOperatorChanges)
#include "tst_operatorchanges.moc"
