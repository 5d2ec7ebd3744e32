// The Audio page against the simulator's device served in-process on loopback: what the
// operator does reaches the device, and what the device sets reaches the controls.

#include "Page_Audio.h"

#include "AudioControlBase.h"
#include "DeviceSession.h"
#include "Dictionary.h"
#include "DoubleItems.h"
#include "EditUpDown.h"
#include "SimServer.h"
#include "SmartItems.h"
#include "common/ServedPage.h"

#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Kinds of operator input. Each data row stores one as an int, and operatorReachesDevice casts the
// control to the class that action needs, so a row must pair its action with a widget of that
// class.
enum TAction { Press, FieldUp, Click, Radio, SdiLeft, ListItem, BarTo };

struct Served : ServedPage<TPage_Audio>
{
    // Pages of different models get the same size here, which lets model75Rows compare their row
    // positions.
    bool start(int code) { return ServedPage::start(code, QSize(1400, 1000)); }
    // isVisibleTo asks whether the control would show if the page did, so the answer does not
    // depend on the page being on screen. The name must belong to an existing child.
    bool shown(const QString &name) const { return find(name)->isVisibleTo(page.get()); }
};

} // namespace

class TstPageAudioSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void operatorReachesDevice_data();
    void operatorReachesDevice();
    void deviceReachesPage_data();
    void deviceReachesPage();
    void lockPicturesAtStart();
    void model75Rows();

private:
    // One device and page of model 74 serve all the tests, so a value changed by one row is still
    // there for the next.
    Served fServed;
};

void TstPageAudioSim::initTestCase()
{
    QVERIFY(fServed.start(74));
    // Loading runs through the event loop, which this macro keeps turning for up to 20 s. The
    // tests read and change device values, so they need the load finished first.
    QTRY_VERIFY_WITH_TIMEOUT(fServed.session.deviceLoaded(), 20000);
}

void TstPageAudioSim::cleanupTestCase()
{
    fServed.stop();
}

void TstPageAudioSim::operatorReachesDevice_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("variable");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<int>("expected");

    // Control names count from 1 and variable indexes from 0: Input_3 is index 2. For Press the
    // argument is the x position of the mouse within the control.
    QTest::newRow("level") << int(Press) << "AudioLevel_Audio_Level_Input_3" << 217 << int(Var::AUDIO_LEVEL)
                           << QList<int>{2} << 255;
    QTest::newRow("balance") << int(Press) << "AudioBalance_Audio_Balance_Input_Aux" << 20
                             << int(Var::AUDIO_AUX_BALANCE) << QList<int>{} << 0;
    // Just the sign of -255 matters: it selects the "changed from before" check, and the number
    // itself is not compared.
    QTest::newRow("master field") << int(FieldUp) << "EditUpDown_Audio_Master_Volume_Prelist" << 0
                                  << int(Var::AUDIO_MASTER_VOLUME) << QList<int>{1} << -255;
    QTest::newRow("mute") << int(Click) << "SpeedButton_Audio_mute_Main" << 0 << int(Var::AUDIO_MUTE)
                          << QList<int>{0} << 1;
    QTest::newRow("auto delay") << int(Click) << "SpeedButton_AUDIO_AUTO_DELAY_Output2" << 0
                                << int(Var::AUDIO_AUTO_DELAY) << QList<int>{} << 0;
    QTest::newRow("delay bar") << int(BarTo) << "ScrollBar_AUDIO_DELAY_Output1" << 33 << int(Var::AUDIO_DELAY)
                               << QList<int>{0} << 33;
    QTest::newRow("mode") << int(Radio) << "RadioGroup_Audio_Mode_Prelist" << 0 << int(Var::AUDIO_MODE)
                          << QList<int>{1} << 0;
    // Index 11 belongs to SDI 2, as it does for the lock variable in lockPicturesAtStart.
    QTest::newRow("sdi channel") << int(SdiLeft) << "DoubleItems_AUDIO_SDI2_CHAN" << 6
                                 << int(Var::AUDIO_SDI_CHAN_LEFT) << QList<int>{11} << 6;
    QTest::newRow("input mode") << int(ListItem) << "SmartItems_AUDIO_INPUT_MODE" << 0
                                << int(Var::AUDIO_INPUT_MODE) << QList<int>{} << 0;
}

void TstPageAudioSim::operatorReachesDevice()
{
    QFETCH(int, action);
    QFETCH(QString, control);
    QFETCH(int, argument);
    QFETCH(int, variable);
    QFETCH(QList<int>, indexes);
    QFETCH(int, expected);
    // An empty list gives an empty index, used for the variables that are not arrays, such as
    // AUDIO_AUX_BALANCE.
    const TVarArrayGetIndex element(indexes.begin(), indexes.end());
    // Has to be read ahead of the action, or the check for a negative expectation would compare
    // the new value with itself.
    const int before = fServed.device(variable, element);
    QWidget *w = fServed.find(control);
    QVERIFY(w);
    switch (TAction(action)) {
    // The press alone must set the value, since no release follows. The y position is fixed at 40,
    // so the row chooses just the x.
    case Press: QTest::mousePress(w, Qt::LeftButton, {}, QPoint(argument, 40)); break;
    case FieldUp: static_cast<TEditUpDown *>(w)->UpDownClick(btPrev); break;
    case Click: QTest::mouseClick(w, Qt::LeftButton); break;
    case BarTo: static_cast<QScrollBar *>(w)->setValue(argument); break;
    // The choice is found by its caption, so the row depends on a button reading exactly "Mono".
    // Without one nothing is clicked, and the wait below decides the result.
    case Radio:
        for (auto *radio : w->findChildren<QRadioButton *>())
            if (radio->text() == QLatin1String("Mono"))
                QTest::mouseClick(radio, Qt::LeftButton);
        break;
    // Emits the control's own signal in place of a mouse choice, so this covers the path from the
    // signal to the device and not the list's mouse handling.
    case SdiLeft: emit static_cast<TDoubleItems *>(w)->OnSelectedItemLeftChange(argument); break;
    case ListItem: static_cast<TSmartItems *>(w)->CallEventItemIndex(argument); break;
    }
    // A negative expectation: anything but the value before (a step whose size the field
    // decides).
    if (expected < 0)
        QTRY_VERIFY_WITH_TIMEOUT(fServed.device(variable, element) != before, 5000);
    else
        QTRY_COMPARE_WITH_TIMEOUT(fServed.device(variable, element), expected, 5000);
}

void TstPageAudioSim::deviceReachesPage_data()
{
    QTest::addColumn<int>("variable");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    // The texts are what the field displays, not the raw number: a delay of 25 has to read "25ms",
    // unit included.
    QTest::newRow("master") << int(Var::AUDIO_MASTER_VOLUME) << QList<int>{0} << 128
                            << "EditUpDown_Audio_Master_Volume_Main" << "-5dB";
    QTest::newRow("level") << int(Var::AUDIO_LEVEL) << QList<int>{11} << 90 << "EditUpDown_Audio_Level_Input_12"
                           << "7dB";
    QTest::newRow("aux balance") << int(Var::AUDIO_AUX_BALANCE) << QList<int>{} << 30
                                 << "EditUpDown_Audio_Balance_Input_Aux" << "L 66%";
    QTest::newRow("delay") << int(Var::AUDIO_DELAY) << QList<int>{1} << 25 << "EditUpDown_AUDIO_DELAY_Output2"
                           << "25ms";
}

void TstPageAudioSim::deviceReachesPage()
{
    QFETCH(int, variable);
    QFETCH(QList<int>, indexes);
    QFETCH(int, value);
    QFETCH(QString, field);
    QFETCH(QString, text);
    // Sets the value on the device's side, as if it had changed by itself. A refused set fails the
    // row at once instead of after the timeout. Values must fit in 16 bits.
    QVERIFY(fServed.server->device().deviceSet(variable, TVarArrayGetIndex(indexes.begin(), indexes.end()),
                                               std::uint16_t(value)));
    auto *f = static_cast<TEditUpDown *>(fServed.find(field));
    // The report reaches the page through the session some time later, hence the polling.
    QTRY_COMPARE_WITH_TIMEOUT(f->StrValue(), text, 5000);
}

void TstPageAudioSim::lockPicturesAtStart()
{
    // The simulator's SDI 2 starts unlocked.
    QVERIFY(fServed.shown("Image_AUDIO_DESEMBEND_LOCKED_SDI1_True"));
    // Each SDI has one picture per state. Checking both catches a page that shows the two together
    // or neither.
    QVERIFY(!fServed.shown("Image_AUDIO_DESEMBEND_LOCKED_SDI1_False"));
    QVERIFY(fServed.shown("Image_AUDIO_DESEMBEND_LOCKED_SDI2_False"));
    QVERIFY(!fServed.shown("Image_AUDIO_DESEMBEND_LOCKED_SDI2_True"));
    // Locking index 11 must swap the picture of SDI 2, which the checks above found unlocked.
    QVERIFY(fServed.server->device().deviceSet(Var::AUDIO_DESEMBEND_LOCKED, {11}, 1));
    QTRY_VERIFY_WITH_TIMEOUT(fServed.shown("Image_AUDIO_DESEMBEND_LOCKED_SDI2_True"), 5000);
}

void TstPageAudioSim::model75Rows()
{
    // A second device and page, of model 75, live beside the shared model 74 ones, so the two
    // layouts can be compared directly.
    Served served;
    QVERIFY(served.start(75));
    QTRY_VERIFY_WITH_TIMEOUT(served.session.deviceLoaded(), 20000);
    // Qt may put off laying out a page after rows are hidden. Activating both layouts places the
    // controls now, so that y() below does not return an outdated position.
    served.page->layout()->activate();
    fServed.page->layout()->activate();
    QVERIFY(!served.shown("AudioLevel_Audio_Level_Input_8"));
    QVERIFY(fServed.shown("AudioLevel_Audio_Level_Input_8"));
    // With input 8 hidden on model 75, the rows below it must close the gap and sit higher than on
    // model 74. The row name is passed as the failure message to tell which one did not move.
    for (const char *row : {"AudioLevel_Audio_Level_Input_9", "AudioLevel_Audio_Level_Input_11"})
        QVERIFY2(served.find(QLatin1String(row))->y() < fServed.find(QLatin1String(row))->y(), row);
}

QTEST_MAIN(TstPageAudioSim)
#include "tst_page_audio_sim.moc"
