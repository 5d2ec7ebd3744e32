// The device's own operations (storing pictures, auto-centering, resets, stand-by) and the
// colour grabbers, driven in-process with every operation lasting no time at all.

#include "SimDevice.h"
#include "common/SimDeviceFixture.h"

#include <QtTest>

#include <cstring>

namespace {

// COPPROGRESS climbing to 100, as every operation with progress reports it.
QByteArrayList progress()
{
    QByteArrayList out;
    // Counting from 1 to ProgressSteps makes the last line CP100 whatever the number of steps. The
    // division truncates: three steps would give 33, 66 and 100.
    for (int step = 1; step <= SimDevice::ProgressSteps; ++step)
        out.append("CP" + QByteArray::number(step * 100 / SimDevice::ProgressSteps));
    return out;
}

// Every element of every reported variable but DEV, DIESE and COPKIND, as a device holds
// them, in number order: what a factory reset reports.
QByteArrayList fullReport(const SimDevice &device)
{
    QByteArrayList out;
    for (int n = 0; n < OrviaVarCount; ++n) {
        const TVariable &var = device.variable(n);
        // COPKIND is left out because its CK lines frame the reset's report, and DEV because
        // factoryReset() checks it separately. A variable whose answer is "NULL" has no line to
        // report.
        if (n == Var::DEV || n == Var::DIESE || n == Var::COPKIND || std::strcmp(var.Answer(), "NULL") == 0)
            continue;
        for (int flat = 0; flat < var.ElementCount(); ++flat) {
            QByteArray line(var.Answer());
            // Each index is followed by a comma and then comes the value, as in "Sg3,128". A
            // variable without indexes adds nothing here and gives just its answer and value, as
            // in "wQ0".
            for (const int i : var.IndexesOf(flat))
                line += QByteArray::number(i) + ',';
            out.append(line + QByteArray::number(var.ElementAt(flat)));
        }
    }
    return out;
}

// Operations and moments end on the next turns of the event loop too.
struct Fixture : SimDeviceFixture
{
    explicit Fixture(int code = SimDevice::DefaultCode)
        : SimDeviceFixture(code)
    {
        device.setOpMs(0);
        device.setMomentMs(0);
    }
    // factoryReset() relies on the take being part of this: its hour-long take would keep the
    // fixture busy unless the reset drops it.
    bool idle() const { return !device.operationRunning() && !device.takeRunning() && !device.copyRunning(); }
    // Sends, waits until whatever it started has ended and returns what the observer heard.
    QByteArrayList step(const QByteArray &sent)
    {
        device.receive(setter, sent);
        // The lambda gives QTRY_VERIFY a void function to return from. On a timeout step() still
        // goes on and returns what was heard so far, with the test already marked as failed.
        [&] { QTRY_VERIFY(idle()); }();
        device.takeAll(setter);
        return lines(device.takeAll(observer));
    }
};

// The columns of a table of steps: what is sent first, its reports not looked at; then what
// is sent and what the observer hears of it.
void addStepColumns()
{
    QTest::addColumn<QByteArray>("setup");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArrayList>("heard");
}

// QFETCH reads the row of the test function that is running, so this works only for tables begun
// with addStepColumns(). A failed comparison returns from here alone; a caller with more to check
// must ask QTest::currentTestFailed() first.
void checkHeard(Fixture &f)
{
    QFETCH(QByteArray, setup);
    QFETCH(QByteArray, sent);
    QFETCH(QByteArrayList, heard);
    // Goes through step() so that whatever the setup starts has ended, and its reports are
    // drained, before the commands under test are sent.
    f.step(setup);
    QCOMPARE(f.step(sent), heard);
}

} // namespace

class TestSimOps : public QObject
{
    Q_OBJECT
private slots:
    void pictureOperations_data();
    void pictureOperations();
    void inputOperations_data();
    void inputOperations();
    void grabbers_data();
    void grabbers();
    void standBy_data();
    void standBy();
    void projectorMessages_data();
    void projectorMessages();
    void factoryReset_data();
    void factoryReset();
};

void TestSimOps::pictureOperations_data()
{
    addStepColumns();

    using L = QByteArrayList;
    // The expected lines put the whole climb before the results: sizes and the stored mask change
    // only once the operation is complete.
    const L p = progress();
    // At start logo 1 (400 x 300) and frame 1 (1024 x 768) are stored, output 1 is 1024 x 768
    // and the capture window 400 x 300.
    QTest::newRow("record logo 2") << QByteArray() << QByteArray("2PM2PX1PG")
                                   << L{"PM2", "PX2", "PG1", "CK4"} + p + L{"Pw2,400", "Ph2,300", "PZ3", "PG0", "CK0"};
    // PZ has one bit for each logo memory, memory 1 being the lowest. Logo 1 is stored from the
    // start, so adding logo 8 gives 1 + 128 = 129, and adding logo 2 gives 1 + 2 = 3.
    QTest::newRow("record logo 8 at the capture size") << QByteArray("640PW480PH") << QByteArray("2PM8PX1PG")
                                                       << L{"PM2", "PX8", "PG1", "CK4"} + p
                                                              + L{"Pw8,640", "Ph8,480", "PZ129", "PG0", "CK0"};
    QTest::newRow("record animated logo") << QByteArray() << QByteArray("3PM8PX1PG")
                                          << L{"PM3", "PX8", "PG1", "CK4"} + p + L{"Pw8,400", "Ph8,300", "PZ129", "PG0", "CK0"};
    // Only what changes is reported. The height stays 300 and the bit of logo 1 is already set, so
    // the new width is the one line between the progress and PG0.
    QTest::newRow("record over a stored logo") << QByteArray("100PW") << QByteArray("2PM1PX1PG")
                                               << L{"PM2", "PX1", "PG1", "CK4"} + p + L{"Pw1,100", "PG0", "CK0"};
    // Frames use memories 9 to 16 and have a mask of their own, PF, counted from memory 9. Memory
    // 11 is bit 2, so with frame 1 the mask is 1 + 4 = 5. The size comes from output 1, not from
    // the capture window.
    QTest::newRow("record frame 3") << QByteArray() << QByteArray("4PM11PX1PG")
                                    << L{"PM4", "PX11", "PG1", "CK4"} + p + L{"Pw11,1024", "Ph11,768", "PF5", "PG0", "CK0"};
    QTest::newRow("record frame of a wider output 1") << QByteArray("0,19OF") << QByteArray("4PM16PX1PG")
                                                      << L{"PM4", "PX16", "PG1", "CK4"} + p
                                                             + L{"Pw16,1920", "Ph16,1200", "PF129", "PG0", "CK0"};
    QTest::newRow("erase logo 1") << QByteArray() << QByteArray("5PM1PX1PG")
                                  << L{"PM5", "PX1", "PG1", "CK4"} + p + L{"PZ0", "Pw1,0", "Ph1,0", "PG0", "CK0"};
    QTest::newRow("erase frame 1") << QByteArray() << QByteArray("5PM9PX1PG")
                                   << L{"PM5", "PX9", "PG1", "CK4"} + p + L{"PF0", "Pw9,0", "Ph9,0", "PG0", "CK0"};
    // Erasing an empty memory still runs in full, with CK4 and progress, but there is no size or
    // mask left to change.
    QTest::newRow("erase an empty memory") << QByteArray() << QByteArray("5PM3PX1PG")
                                           << L{"PM5", "PX3", "PG1", "CK4"} + p + L{"PG0", "CK0"};
    // The mode and memory are read at the start; the console may leave the mode meanwhile.
    QTest::newRow("mode left while storing") << QByteArray() << QByteArray("2PM2PX1PG0PM")
                                             << L{"PM2", "PX2", "PG1", "CK4", "PM0"} + p
                                                    + L{"Pw2,400", "Ph2,300", "PZ3", "PG0", "CK0"};

    // A refused request shows as PG1 followed at once by PG0, with no CK line and no progress. The
    // next rows are refused the same way: wrong kind of memory, no memory, or a mode that stores
    // nothing.
    QTest::newRow("record logo into a frame memory") << QByteArray() << QByteArray("2PM9PX1PG") << L{"PM2", "PX9", "PG1", "PG0"};
    QTest::newRow("record frame into a logo memory") << QByteArray() << QByteArray("4PM2PX1PG") << L{"PM4", "PX2", "PG1", "PG0"};
    QTest::newRow("no memory chosen") << QByteArray() << QByteArray("2PM0PX1PG") << L{"PM2", "PX0", "PG1", "PG0"};
    QTest::newRow("erase with no memory chosen") << QByteArray() << QByteArray("5PM0PX1PG") << L{"PM5", "PX0", "PG1", "PG0"};
    QTest::newRow("normal mode") << QByteArray() << QByteArray("0PM3PX1PG") << L{"PM0", "PX3", "PG1", "PG0"};
    QTest::newRow("transfer") << QByteArray() << QByteArray("6PM3PX1PG") << L{"PM6", "PX3", "PG1", "PG0"};
    QTest::newRow("PEXECUTE 0") << QByteArray("2PM2PX") << QByteArray("0PG") << L{"PG0"};

    QTest::newRow("execute while storing") << QByteArray() << QByteArray("2PM2PX1PG1PG")
                                           << L{"PM2", "PX2", "PG1", "CK4", "PG1"} + p
                                                  + L{"Pw2,400", "Ph2,300", "PZ3", "PG0", "CK0"};
    // PEXECUTE 0 is no way to stop: PG0 is echoed, PG1 corrects it and the logo is stored as
    // usual. Stopping takes 1PA, as in the next row.
    QTest::newRow("PEXECUTE 0 while storing") << QByteArray() << QByteArray("2PM2PX1PG0PG")
                                              << L{"PM2", "PX2", "PG1", "CK4", "PG0", "PG1"} + p
                                                     + L{"Pw2,400", "Ph2,300", "PZ3", "PG0", "CK0"};
    // Both commands arrive in one receive(), before the event loop can advance the operation, so
    // no CP line appears. Nothing is stored either: Pw, Ph and PZ are absent.
    QTest::newRow("abort") << QByteArray() << QByteArray("2PM2PX1PG1PA")
                           << L{"PM2", "PX2", "PG1", "CK4", "PA1", "PG0", "CK0", "PA0"};
    QTest::newRow("abort an erase") << QByteArray() << QByteArray("5PM1PX1PG1PA")
                                    << L{"PM5", "PX1", "PG1", "CK4", "PA1", "PG0", "CK0", "PA0"};
    QTest::newRow("abort with nothing under way") << QByteArray() << QByteArray("1PA") << L{"PA1", "PA0"};
    // The abort applies to picture operations only. PA0 comes back at once, and the centering goes
    // on to its normal end.
    QTest::newRow("abort does not stop an auto-centering") << QByteArray() << QByteArray("0,1Sa1PA")
                                                           << L{"Sa0,1", "CK1", "PA1", "PA0"} + p + L{"Sa0,0", "CK0"};
}

void TestSimOps::pictureOperations()
{
    Fixture f;
    checkHeard(f);
}

void TestSimOps::inputOperations_data()
{
    addStepColumns();

    using L = QByteArrayList;
    const L p = progress();
    QTest::newRow("auto-centering") << QByteArray() << QByteArray("3,1Sa") << L{"Sa3,1", "CK1"} + p + L{"Sa3,0", "CK0"};
    QTest::newRow("auto-centering 0") << QByteArray() << QByteArray("3,0Sa") << L{"Sa3,0"};
    // Input 4's settings and input 3's commands are no part of input 3's reset.
    QTest::newRow("settings reset") << QByteArray("3,100Sg3,50SH4,90Sg3,1Sf3,0Sm3,0SF") << QByteArray("3,1Ss")
                                    << L{"Ss3,1", "CK6"} + p + L{"SH3,1024", "Sg3,128", "SF3,1", "Sf3,0", "Sm3,15", "Ss3,0", "CK0"};
    QTest::newRow("reset of an input at its defaults") << QByteArray() << QByteArray("13,1Ss")
                                                       << L{"Ss13,1", "CK6"} + p + L{"Ss13,0", "CK0"};
    // Unlike 1Ss, this has no CK line and no progress. The changed elements come grouped by
    // variable and not in the order the setup sent them.
    QTest::newRow("erase memory resets every input at once") << QByteArray("3,100Sg0,1Sf13,0Sm4,20SS") << QByteArray("1YE")
                                                             << L{"YE1", "Sg3,128", "SS4,16", "Sf0,0", "Sm13,15", "YE0"};
    QTest::newRow("erase memory 0") << QByteArray("3,100Sg") << QByteArray("0YE") << L{"YE0"};

    // One operation runs at a time. The request for input 4 is echoed and then reset to 0, while
    // the reset of input 3 goes on undisturbed. The storing rows below show the same between
    // pictures and inputs.
    QTest::newRow("auto-centering while a reset runs") << QByteArray() << QByteArray("3,1Ss4,1Sa")
                                                       << L{"Ss3,1", "CK6", "Sa4,1", "Sa4,0"} + p + L{"Ss3,0", "CK0"};
    QTest::newRow("the running auto-centering asked again") << QByteArray() << QByteArray("3,1Sa3,1Sa")
                                                            << L{"Sa3,1", "CK1", "Sa3,1"} + p + L{"Sa3,0", "CK0"};
    // As with PEXECUTE, a 0 doesn't stop the operation: Sa3,0 is echoed, then Sa3,1 restores what
    // is true until the centering ends.
    QTest::newRow("the running auto-centering set to 0") << QByteArray() << QByteArray("3,1Sa3,0Sa")
                                                         << L{"Sa3,1", "CK1", "Sa3,0", "Sa3,1"} + p + L{"Sa3,0", "CK0"};
    QTest::newRow("storing while auto-centering") << QByteArray() << QByteArray("3,1Sa2PM2PX1PG")
                                                  << L{"Sa3,1", "CK1", "PM2", "PX2", "PG1", "PG0"} + p + L{"Sa3,0", "CK0"};
    QTest::newRow("reset while storing") << QByteArray() << QByteArray("2PM2PX1PG3,1Ss")
                                         << L{"PM2", "PX2", "PG1", "CK4", "Ss3,1", "Ss3,0"} + p
                                                + L{"Pw2,400", "Ph2,300", "PZ3", "PG0", "CK0"};
}

void TestSimOps::inputOperations()
{
    Fixture f;
    checkHeard(f);
}

void TestSimOps::grabbers_data()
{
    addStepColumns();

    using L = QByteArrayList;
    QTest::newRow("capture grabber") << QByteArray() << QByteArray("1PR") << L{"PR1", "PC32", "PD192", "PJ64", "PR0"};
    // The grabbed colour is the same as the first time, so its three elements don't change and
    // only the PR lines are heard.
    QTest::newRow("capture grabber again") << QByteArray("1PR") << QByteArray("1PR") << L{"PR1", "PR0"};
    QTest::newRow("capture grabber 0") << QByteArray() << QByteArray("0PR") << L{"PR0"};
    // The next preset's background shows input 3 (index 2) and its PiP1 input 4 (index 3).
    QTest::newRow("input grabber on the background") << QByteArray() << QByteArray("1Kc")
                                                     << L{"Kc1", "KR2,32", "KG2,192", "KB2,64", "Kc0"};
    QTest::newRow("input grabber on PiP1") << QByteArray("3NC") << QByteArray("1Kc")
                                           << L{"Kc1", "KR3,32", "KG3,192", "KB3,64", "Kc0"};
    // Source numbers count from 1 and the colour elements from 0: source 14 on layer 3 of slot 1
    // puts the colour at index 13.
    QTest::newRow("input grabber follows a new source") << QByteArray("1,3,14IN3NC") << QByteArray("1Kc")
                                                        << L{"Kc1", "KR13,32", "KG13,192", "KB13,64", "Kc0"};
    QTest::newRow("input grabber on a layer without source") << QByteArray("4NC") << QByteArray("1Kc") << L{"Kc1", "Kc0"};
    // Layer 6's source 1 is logo 1, not input 1.
    QTest::newRow("input grabber on a logo layer") << QByteArray("6NC") << QByteArray("1Kc") << L{"Kc1", "Kc0"};
    QTest::newRow("input grabber 0") << QByteArray() << QByteArray("0Kc") << L{"Kc0"};
}

void TestSimOps::grabbers()
{
    Fixture f;
    checkHeard(f);
}

void TestSimOps::standBy_data()
{
    addStepColumns();
    QTest::addColumn<int>("status");

    using L = QByteArrayList;
    QTest::newRow("stand by") << QByteArray() << QByteArray("1wQ") << L{"wQ1", "CK3", "wS1", "CK0"} << 1;
    QTest::newRow("wake up") << QByteArray("1wQ") << QByteArray("0wQ") << L{"wQ0", "CK3", "wS0", "CK0"} << 0;
    // Asking for the state the device is already in gives only the echo: no CK3 moment and no wS
    // line.
    QTest::newRow("awake already") << QByteArray() << QByteArray("0wQ") << L{"wQ0"} << 0;
    QTest::newRow("in stand-by already") << QByteArray("1wQ") << QByteArray("1wQ") << L{"wQ1"} << 1;
    // The request is read again when the moment ends. By then it is 0, which is the state the
    // device never left, so CK0 closes the moment without a wS line.
    QTest::newRow("a change of mind meanwhile") << QByteArray() << QByteArray("1wQ0wQ") << L{"wQ1", "CK3", "wQ0", "CK0"} << 0;
    // Stand-by is refused while an operation runs: wQ goes back to 0 and the status stays 0. In
    // the next row the moment itself blocks a picture operation in turn.
    QTest::newRow("during an auto-centering") << QByteArray() << QByteArray("3,1Sa1wQ")
                                              << L{"Sa3,1", "CK1", "wQ1", "wQ0"} + progress() + L{"Sa3,0", "CK0"} << 0;
    QTest::newRow("storing during the moment") << QByteArray() << QByteArray("1wQ2PM2PX1PG")
                                               << L{"wQ1", "CK3", "PM2", "PX2", "PG1", "PG0", "wS1", "CK0"} << 1;
}

void TestSimOps::standBy()
{
    QFETCH(int, status);

    Fixture f;
    checkHeard(f);
    if (QTest::currentTestFailed())
        return;
    std::uint16_t v = 0;
    QVERIFY(f.device.value(Var::STDBYSTATUS, {}, v));
    QCOMPARE(int(v), status);
}

void TestSimOps::projectorMessages_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArrayList>("heard");

    // Both messages hold "AB" and a carriage return.
    const auto emptied = [](const QByteArray &answer, const QByteArray &request) {
        QByteArrayList out{"wC" + request};
        // All 50 elements are expected, although the test fills just the first three: clearing
        // reports each element, not only those that change.
        for (int i = 0; i < 50; ++i)
            out.append(answer + QByteArray::number(i) + ",0");
        return out + QByteArrayList{"wC0"};
    };
    QTest::newRow("clear On") << QByteArray("3wC") << emptied("wN", "3");
    QTest::newRow("clear Off") << QByteArray("4wC") << emptied("wF", "4");
    QTest::newRow("another request") << QByteArray("1wC") << QByteArrayList{"wC1"};
}

void TestSimOps::projectorMessages()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArrayList, heard);

    Fixture f;
    f.step("0,65wN1,66wN2,13wN0,65wF1,66wF2,13wF");
    QCOMPARE(f.step(sent), heard);
}

void TestSimOps::factoryReset_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("setup"); // sent first, its reports not looked at
    QTest::addColumn<int>("takeMs");       // a take longer than the test: one under way is dropped

    QTest::newRow("settings changed") << 74 << QByteArray("3,100Sg0,65wN1,0,1,5Jp2,500pW0,18OF1CM2PM2PX1PG1wQ") << 0;
    QTest::newRow("another model") << 75 << QByteArray("3,100Sg") << 0;
    // The bar's push to 10000 already starts a take, and the 1TK finds it running. This leaves the
    // reset two things to undo, the take and the bar's resting end.
    QTest::newRow("a take under way") << 74 << QByteArray("10000NT1TK") << 3600 * 1000;
}

void TestSimOps::factoryReset()
{
    QFETCH(int, code);
    QFETCH(QByteArray, setup);
    QFETCH(int, takeMs);

    Fixture f(code);
    f.device.setTakeMs(takeMs);
    f.device.receive(f.setter, setup);
    // Not f.idle(): in the row with the hour-long take that would time out. The other operations
    // have to end first, so that their reports are drained before the reset is sent.
    QTRY_VERIFY(!f.device.operationRunning() && !f.device.copyRunning());
    f.device.takeAll(f.setter);
    f.device.takeAll(f.observer);

    f.device.receive(f.setter, "1YR");
    // Since idle() includes the take, this can pass in the last row only if the reset has dropped
    // it.
    QTRY_VERIFY(f.idle());
    const SimDevice factory(code);
    // The reset reports every element fullReport() lists, changed or not, so the expected lines
    // can come from an untouched device of the same model, whatever the setup altered.
    const QByteArrayList reset = QByteArrayList{"YR1", "CK5"} + fullReport(factory) + QByteArrayList{"CK0"};
    QCOMPARE(lines(f.device.takeAll(f.observer)), reset);
    QCOMPARE(fullReport(f.device), fullReport(factory));
    std::uint16_t v = 0;
    QVERIFY(f.device.value(Var::DEV, {}, v));
    // The model code must survive the reset, and fullReport() leaves it out, so it is checked on
    // its own.
    QCOMPARE(int(v), code);

    // The T-bar rests where a new device has it, so its far end takes again.
    f.device.setTakeMs(0);
    // If the bar still counted as resting at 10000, where the last row pushed it, only NT10000
    // would come. The rest of the take's lines, layer elements among them, are cut off as beside
    // the point.
    QCOMPARE(f.step("10000NT").mid(0, 3), (QByteArrayList{"NT10000", "TK1", "TA0"}));
}

QTEST_GUILESS_MAIN(TestSimOps)
#include "tst_simops.moc"
