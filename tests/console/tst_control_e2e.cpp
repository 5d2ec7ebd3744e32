// The Control page of the whole console against the real ostrel-sim, with ostrel-cli as the
// other client: what the device is told by someone else shows on the page, what the
// operator does on the page is what the device then holds, and "Default values" puts the
// device and every page back to the start.

#include "ClassComDriverIndexed.h"
#include "CustomMessageDialog.h"
#include "Dictionary.h"
#include "EditUpDown.h"
#include "Form_COPPROGRESS_fct_COPKIND.h"
#include "Form_Main.h"
#include "Page_Audio.h"
#include "Page_Control.h"
#include "Page_ControlLogic.h"
#include "Page_Image.h"
#include "Page_Input.h"
#include "Page_Output.h"
#include "SmartItems.h"
#include "common/LoadedConsole.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

enum TAction { Click, Choose, MoveBar, Type, Confirmed };

// The input whose position the Image page shows while the erase is checked.
constexpr int ImageInput = 3;

struct Console
{
    QTemporaryDir dir;
    TForm_Main w;
    bool start(const SimProcess &sim) { return StartLoaded(w, sim, dir.path()); }

    // "Page/child/child": a control found from its page down.
    QWidget *find(const QString &path)
    {
        const QStringList parts = path.split(QLatin1Char('/'));
        const QString &page = parts.first();
        QWidget *at = page == u"Control" ? static_cast<QWidget *>(w.Page_Control())
                    : page == u"Image"   ? static_cast<QWidget *>(w.Page_Image())
                    : page == u"Input"   ? static_cast<QWidget *>(w.Page_Input())
                    : page == u"Output"  ? static_cast<QWidget *>(w.Page_Output())
                    : page == u"Audio"   ? static_cast<QWidget *>(w.Page_Audio())
                                         : nullptr;
        for (qsizetype i = 1; at && i < parts.size(); ++i)
            at = at->findChild<QWidget *>(parts[i]);
        return at;
    }
};

// What a control shows, as text: a field's text, a bar's position, a list's item, a
// button's state.
QString shownBy(QWidget *w)
{
    if (auto *field = qobject_cast<TEditUpDown *>(w))
        return field->StrValue();
    if (auto *bar = qobject_cast<QScrollBar *>(w))
        return QString::number(bar->value());
    if (auto *items = qobject_cast<TSmartItems *>(w))
        return QString::number(items->ItemIndex());
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->isChecked() ? QStringLiteral("down") : QStringLiteral("up");
    return QStringLiteral("?");
}

int variableOf(const QString &element)
{
    const QString name = element.left(element.indexOf(QLatin1Char('[')));
    for (int n = 0; n < OrviaVarCount; ++n)
        if (name == QLatin1String(OrviaDictionary[n].Name))
            return n;
    return -1;
}

} // namespace

class TstControlEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void everyControlRoundTrips_data();
    void everyControlRoundTrips();
    void defaultValuesResetEveryPage();

private:
    bool startConsole(const QStringList &simArgs = {});
    void stopConsole();
    int get(const QString &element);
    bool set(const QString &element, int value);

    QTemporaryDir fConfigHome;
    std::unique_ptr<SimProcess> fSim;
    std::unique_ptr<Console> fConsole;
};

void TstControlEndToEnd::initTestCase()
{
    QVERIFY(fConfigHome.isValid());
    qputenv("XDG_CONFIG_HOME", fConfigHome.path().toLocal8Bit());
}

void TstControlEndToEnd::cleanup()
{
    SetMessageResponder(nullptr);
}

void TstControlEndToEnd::cleanupTestCase()
{
    stopConsole();
}

// One simulator and one console for all the rows of a test function: a fresh pair the first
// time, the same pair after that.
bool TstControlEndToEnd::startConsole(const QStringList &simArgs)
{
    if (fConsole)
        return true;
    fSim = std::make_unique<SimProcess>();
    if (!fSim->start(QStringList{"--port", "0"} + simArgs))
        return false;
    fConsole = std::make_unique<Console>();
    if (!fConsole->start(*fSim))
        return false;
    fConsole->w.Page_Image()->SetTabSheet_Image_DIM_INPUT(ImageInput);
    return true;
}

void TstControlEndToEnd::stopConsole()
{
    // The console goes first: the simulator leaving under it would be a link loss.
    fConsole.reset();
    fSim.reset();
}

// The value ostrel-cli reads of one element, or -1.
int TstControlEndToEnd::get(const QString &element)
{
    const CliResult r = runCli({"--tcp", fSim->tcp(), "get", element});
    const qsizetype eq = r.out.lastIndexOf('=');
    bool ok = false;
    const int value = eq > 0 ? r.out.mid(eq + 1).trimmed().toInt(&ok) : -1;
    return r.code == 0 && ok ? value : -1;
}

bool TstControlEndToEnd::set(const QString &element, int value)
{
    const CliResult r = runCli({"--tcp", fSim->tcp(), "set", element, QString::number(value)});
    if (r.code != 0)
        qWarning().noquote() << "ostrel-cli set" << element << value << "failed:" << r.err;
    return r.code == 0;
}

void TstControlEndToEnd::everyControlRoundTrips_data()
{
    QTest::addColumn<QString>("control");   // what the operator works, from its page down
    QTest::addColumn<QString>("element");   // what ostrel-cli sets and gets
    QTest::addColumn<int>("deviceValue");   // set by the other client
    QTest::addColumn<QString>("view");      // what shows the element (empty: the control)
    QTest::addColumn<QString>("shown");     // what it shows for deviceValue
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("input");     // the item, the bar's position or the text typed
    QTest::addColumn<int>("operatorValue"); // what the device holds after the operator
    QTest::addColumn<QString>("shownAfter"); // what the view shows for it

    // Toggles: a click sends the other state.
    QTest::newRow("Mosaic mode") << "Control/SpeedButton_PREVIEWED_MOSAIC" << "PREVIEWED_MOSAIC" << 1 << ""
                                 << "down" << int(Click) << "" << 0 << "up";
    // Down while the device's black fill is off.
    QTest::newRow("Dynamic Fit") << "Control/SpeedButton_BLACK_FILL" << "BLACK_FILL" << 1 << "" << "up"
                                 << int(Click) << "" << 0 << "down";
    QTest::newRow("Disable Preview IDs") << "Control/SpeedButton_DISABLE_ID" << "DISABLE_ID" << 1 << "" << "down"
                                         << int(Click) << "" << 0 << "up";
    QTest::newRow("Transparent background") << "Control/SpeedButton_TRANSPARENT_BACKGROUND"
                                            << "TRANSPARENT_BACKGROUND" << 0 << "" << "up" << int(Click) << ""
                                            << 1 << "down";
    QTest::newRow("Inputs Auto Lock") << "Control/SpeedButton_AUTO_LOCK" << "AUTO_LOCK" << 0 << "" << "up"
                                      << int(Click) << "" << 1 << "down";
    QTest::newRow("Auto Take") << "Control/SpeedButton_AUTO_TAKE" << "AUTO_TAKE" << 1 << "" << "down"
                               << int(Click) << "" << 0 << "up";
    QTest::newRow("Preset Toggle") << "Control/SpeedButton_AUTO_STEPBACK" << "AUTO_STEPBACK" << 1 << "" << "down"
                                   << int(Click) << "" << 0 << "up";

    // Lists: the view is the item shown.
    QTest::newRow("alternative input") << "Control/SmartItems_SYNC_LOSS" << "FRAME_ALERT" << 11 << "" << "11"
                                       << int(Choose) << "5" << 5 << "5";
    QTest::newRow("key locking") << "Control/SmartItems_LOCK" << "LOCK" << 2 << "" << "2" << int(Choose) << "1"
                                 << 1 << "1";
    // "On" is the first item and stands for 1, "Off" the second one for 0.
    QTest::newRow("front panel T-bar") << "Control/SmartItems_TBAR_ENABLE" << "TBAR_ENABLE" << 0 << "" << "1"
                                       << int(Choose) << "0" << 1 << "0";
    QTest::newRow("mosaic refresh all inputs") << "Control/RadioButton_Mosaic_RefreshAll" << "PREVIEWED_REFRESH_ALL"
                                               << 0 << "" << "up" << int(Click) << "" << 1 << "down";
    QTest::newRow("mosaic refresh current input")
        << "Control/RadioButton_Mosaic_RefreshCurrent" << "PREVIEWED_REFRESH_ALL" << 1 << "" << "up" << int(Click)
        << "" << 0 << "down";

    // Slider pairs: each half is worked while the other one shows. The fields truncate:
    // LCD 1..8 shows 0..8, key 10..100 shows 0..100 %.
    QTest::newRow("LCD brightness bar") << "Control/ScrollBar_LCDBRIGHTNESS" << "LCDBRIGHTNESS" << 4
                                        << "Control/EditUpDown_LCDBRIGHTNESS" << "3" << int(MoveBar) << "6" << 6
                                        << "5";
    // 3 typed is the lowest value that shows 3.
    QTest::newRow("LCD brightness field") << "Control/EditUpDown_LCDBRIGHTNESS" << "LCDBRIGHTNESS" << 2
                                          << "Control/ScrollBar_LCDBRIGHTNESS" << "2" << int(Type) << "3" << 4
                                          << "4";
    QTest::newRow("key brightness bar") << "Control/ScrollBar_KEYBRIGHTNESS" << "KEYBRIGHTNESS" << 55
                                        << "Control/EditUpDown_KEYBRIGHTNESS" << "50%" << int(MoveBar) << "82"
                                        << 82 << "80%";
    QTest::newRow("key brightness field") << "Control/EditUpDown_KEYBRIGHTNESS" << "KEYBRIGHTNESS" << 19
                                          << "Control/ScrollBar_KEYBRIGHTNESS" << "19" << int(Type) << "50" << 55
                                          << "55";

    // The erase puts every input's settings back; the Image page shows one of them.
    const QString position = QStringLiteral("SET_HPOS[%1]").arg(ImageInput);
    const int defaultPosition = OrviaDictionary[Var::SET_HPOS].Default;
    QTest::newRow("Erase memory") << "Control/Button_POSMEMORYRESET" << position << defaultPosition + 100
                                  << "Image/ScrollBar_SET_HPOS" << QString::number(defaultPosition + 100)
                                  << int(Confirmed) << "" << defaultPosition << QString::number(defaultPosition);
}

void TstControlEndToEnd::everyControlRoundTrips()
{
    QFETCH(QString, control);
    QFETCH(QString, element);
    QFETCH(int, deviceValue);
    QFETCH(QString, view);
    QFETCH(QString, shown);
    QFETCH(int, action);
    QFETCH(QString, input);
    QFETCH(int, operatorValue);
    QFETCH(QString, shownAfter);
    // Two different states, or waiting for the device's one would prove nothing.
    QVERIFY2(deviceValue != operatorValue && shown != shownAfter, "the row's two states are the same");
    QVERIFY(startConsole());
    QStringList asked;
    SetMessageResponder([&asked](const QString &text, TMsgDlgType, TMsgDlgButtons) {
        asked << text;
        return mrYes;
    });
    QWidget *operated = fConsole->find(control);
    QVERIFY2(operated, qPrintable(control));
    QWidget *shows = view.isEmpty() ? operated : fConsole->find(view);
    QVERIFY2(shows, qPrintable(view));
    const int variable = variableOf(element);
    QVERIFY2(variable >= 0, qPrintable(element));

    // From the state the operator is about to choose, so that the device's change is one
    // the console has to show.
    QVERIFY(set(element, operatorValue));
    QTRY_COMPARE(shownBy(shows), shownAfter);

    // Another client changes the element: the console shows it and says nothing back.
    QStringList sentBack;
    {
        QObject watching;
        connect(&fConsole->w.Driver(), &TClassComDriverIndexed::OnSentString, &watching,
                [&sentBack, variable](quint16 number, const QString &text) {
                    if (number == variable)
                        sentBack << text;
                });
        QVERIFY(set(element, deviceValue));
        QTRY_COMPARE(shownBy(shows), shown);
    }
    QCOMPARE(sentBack, QStringList{});

    switch (TAction(action)) {
    case Click:
    case Confirmed: {
        auto *button = qobject_cast<QAbstractButton *>(operated);
        QVERIFY(button);
        button->click();
        break;
    }
    case Choose: {
        auto *items = qobject_cast<TSmartItems *>(operated);
        QVERIFY(items);
        const int item = input.toInt();
        QVERIFY2(items->ItemVisible(item) && items->ItemEnabled(item), "an item the operator cannot choose");
        items->CallEventItemIndex(item);
        break;
    }
    case MoveBar: {
        auto *bar = qobject_cast<QScrollBar *>(operated);
        QVERIFY(bar);
        bar->setSliderDown(true);
        bar->setValue(input.toInt());
        bar->setSliderDown(false);
        break;
    }
    case Type: {
        auto *field = qobject_cast<TEditUpDown *>(operated);
        QVERIFY(field);
        field->edit()->selectAll();
        QTest::keyClicks(field->edit(), input);
        QTest::keyClick(field->edit(), Qt::Key_Return);
        break;
    }
    }
    // Nothing has come back from the device yet, so nothing shows the operator's choice.
    QCOMPARE(shownBy(shows), shown);
    QCOMPARE(asked.size(), action == Confirmed ? 1 : 0);
    QTRY_COMPARE(get(element), operatorValue);
    QTRY_COMPARE(shownBy(shows), shownAfter);
}

// Several pages' settings changed by another client; "Default values", confirmed, puts the
// device back to its start values and every page shows them again.
void TstControlEndToEnd::defaultValuesResetEveryPage()
{
    stopConsole();
    QVERIFY(startConsole({"--moment-ms", "100"}));
    Console &c = *fConsole;

    struct Change
    {
        const char *view;
        const char *element;
        int value;
    };
    const Change changes[] = {
        {"Control/SpeedButton_AUTO_TAKE", "AUTO_TAKE", 1},
        {"Control/EditUpDown_LCDBRIGHTNESS", "LCDBRIGHTNESS", 3},
        {"Control/SmartItems_SYNC_LOSS", "FRAME_ALERT", 9},
        {"Input/FrameInput2/SmartItems_IN_SYNC_LOAD", "IN_SYNC_LOAD[2]", 1},
        {"Audio/EditUpDown_Audio_Level_Input_3", "AUDIO_LEVEL[2]", 200},
        {"Output/SpeedButton_OBLACK_Out1", "OBLACK[0]", 1},
        {"Output/SmartItems_OFORMAT_Out2", "OFORMAT[1]", 4},
    };
    struct Start
    {
        QWidget *view;
        int value;
        QString shown;
    };
    QList<Start> start;
    for (const Change &change : changes) {
        QWidget *view = c.find(QLatin1String(change.view));
        QVERIFY2(view, change.view);
        const int value = get(QLatin1String(change.element));
        QVERIFY2(value >= 0 && value != change.value, change.element);
        start.append({view, value, shownBy(view)});
        QVERIFY(set(QLatin1String(change.element), change.value));
    }
    for (qsizetype i = 0; i < start.size(); ++i)
        QTRY_VERIFY2(shownBy(start[i].view) != start[i].shown, changes[i].view);

    // Whatever is connected below goes with this function's locals.
    QObject watching;
    // What the device says it is busy with, from the confirmation on.
    QList<int> busy;
    connect(&c.w.Driver(), &TClassComDriverIndexed::OnVarReceived, &watching,
            [&busy](int variable, int, const TVarArrayGetIndex &, quint16 value) {
                if (variable == Var::COPKIND)
                    busy << value;
            });
    // Any window that would hold the console waiting is noted and closed, so that the test
    // reports it rather than waiting with it.
    QStringList modals;
    QTimer modalWatch;
    modalWatch.setInterval(20);
    connect(&modalWatch, &QTimer::timeout, &watching, [&modals] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modals << modal->objectName() + QLatin1Char(' ') + modal->windowTitle();
            modal->close();
        }
    });
    modalWatch.start();
    QStringList asked;
    SetMessageResponder([&asked](const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons) {
        asked << text;
        return kind == mtConfirmation && buttons == (mbYes | mbNo) ? mrYes : mrCancel;
    });

    auto *reset = qobject_cast<QAbstractButton *>(c.find(QStringLiteral("Control/BitBtn_FACTORYRESET")));
    QVERIFY(reset);
    reset->click();
    QCOMPARE(asked, QStringList{ControlLogic::FactoryResetQuestion()});
    QTRY_VERIFY_WITH_TIMEOUT(busy.size() >= 2 && busy.last() == 0, 10000);
    QCOMPARE(busy.first(), 5);

    for (qsizetype i = 0; i < start.size(); ++i) {
        QCOMPARE(get(QLatin1String(changes[i].element)), start[i].value);
        QTRY_COMPARE(shownBy(start[i].view), start[i].shown);
    }
    QCOMPARE(get(QStringLiteral("FACTORYRESET")), 0);

    // The console is free again: no box waits, the "Wait..." window has gone and the window
    // takes the operator's input.
    QTRY_VERIFY(!c.w.Form_COPPROGRESS_fct_COPKIND()->isVisible());
    QVERIFY(c.w.centralWidget()->isEnabled());
    QVERIFY(c.w.menuBar()->isEnabled());
    QVERIFY(!QApplication::activeModalWidget());
    modalWatch.stop();
    QCOMPARE(modals, QStringList{});
    QCOMPARE(asked.size(), 1);
}

QTEST_MAIN(TstControlEndToEnd)
#include "tst_control_e2e.moc"
