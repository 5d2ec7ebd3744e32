// The live column and the Mode page on the main window, on a link that is never opened:
// what each control sends, and what the window shows of the device's reports.

#include "CustomMessageDialog.h"
#include "Form_Main.h"
#include "Form_Preset.h"
#include "Form_SavePreset.h"
#include "GestionSlide.h"
#include "LiveArea.h"
#include "LiveNotices.h"
#include "ModeArea.h"
#include "Page_SoftEdge.h"
#include "PresetArea.h"
#include "common/OfflineConsole.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// The window as it starts, with its handlers, on a loopback link.
struct Fixture : OfflineConsole
{
    // Both references are bound from w, which the base class owns and builds first. They stay
    // valid for as long as the fixture lives.
    LiveArea &live = w.Live();
    ModeArea &modes = w.Modes();

    // Text exactly as it comes over the link.
    void receive(const QString &text) { link->receiveText(text); }
};

using Action = std::function<void(Fixture &)>;

} // namespace

// QTest keeps column values by metatype, so addColumn<Action>() and QFETCH need the std::function
// type declared. The macro specialises a Qt template and so has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Action)

class TstLiveArea : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this after each test function and after each data row, so an answer installed by
    // one row cannot reply to a question raised in the next.
    void cleanup() { SetMessageResponder(nullptr); }
    // QtTest pairs a slot with the one of the same name ending in _data and runs it once per row,
    // so the two names must change together.
    void controlsSend_data();
    void controlsSend();
    void copyNoticeFollowsTheDevice();
    void takeFollowsTheDevice();
    void takeStatusDisablesTheTbar();
    void tbarReportWaitsForTheRelease();
    void tbarEndRunsTheShotSequence();
    void presetButtonOpensTheMemoDialog();
    void memoDialogLayoutFollowsTheMode();
    void layoutButtonFollowsTheReport_data();
    void layoutButtonFollowsTheReport();
    void modeReportReconfiguresTheWindow_data();
    void modeReportReconfiguresTheWindow();
    void softEdgeGroupsFollowTheModeReport_data();
    void softEdgeGroupsFollowTheModeReport();
    void modeButtonsGlideOnTheTimer();
};

// A row gives the reports fed in before the action, the action itself, and the exact list of
// commands it must send, in order. A command puts its value before the mnemonic and any indexes
// before the value: "1,2,0IN" is indexes 1 and 2 with value 0. Reports run the other way round, as
// in "CM1".
void TstLiveArea::controlsSend_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("expected");
    // The rows are built before any window exists, so a button is named by a pointer to member and
    // looked up only when the row runs with its own fixture. The parameter is auto because the
    // members may differ in type.
    auto click = [](auto member) { return Action([member](Fixture &f) { (f.live.*member)->click(); }); };
    QTest::newRow("Take") << "" << click(&LiveArea::SpeedButton_Take) << QStringList{"1TK"};
    QTest::newRow("the take status label")
        << "" << Action([](Fixture &f) {
               // A QLabel has no click(), so the press and release are sent as mouse events. The
               // expected command is the same as for the Take button.
               QTest::mouseClick(f.live.Label_TAKEINFO, Qt::LeftButton);
           })
        << QStringList{"1TK"};
    // A copy takes three commands: the source slot (Nf), the destination slot (Nt), then the start
    // (Nc). The start comes last, when both ends are already named. Here slot 2 goes to the
    // preview, slot 1.
    QTest::newRow("Step back") << "" << click(&LiveArea::SpeedButton_StepBack) << QStringList{"2Nf", "1Nt", "1Nc"};
    QTest::newRow("Reload main") << "" << click(&LiveArea::BitBtn_Reload) << QStringList{"0Nf", "1Nt", "1Nc"};
    // The questions before a Clear and before loading an empty memory, answered Yes.
    const auto yes = [](Action a) {
        // The responder is installed when the row runs, not when the table is built; otherwise
        // cleanup() would drop it after the first row. It has to be in place before the click,
        // because the question is asked while the click is being handled.
        return Action([a](Fixture &f) {
            SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrYes; });
            a(f);
        });
    };
    // Clear sends one command for each second index from 0 to 7, all on slot 1 and with value 0.
    // Slot 0, the main preset, is not touched.
    QTest::newRow("Clear") << "" << yes(click(&LiveArea::BitBtn_Clear))
                           << QStringList{"1,0,0IN", "1,1,0IN", "1,2,0IN", "1,3,0IN",
                                          "1,4,0IN", "1,5,0IN", "1,6,0IN", "1,7,0IN"};
    // Memory slots follow the working ones, so a button's array index plus 3 gives its slot: index
    // 7 is memory 8 in slot 10. The source is slot 0, the main preset.
    QTest::newRow("memory 8, Save from main") << "" << Action([](Fixture &f) {
        f.live.SpeedButton_Preset[7]->setVisible(true);
        f.live.SpeedButton_Preset[7]->click();
        f.live.Form_SavePreset->BitBtn_COPY_FROM_Main->click();
    }) << QStringList{"0Nf", "10Nt", "1Nc"};
    // The memory button comes first because it selects the memory that the dialog's copy buttons
    // act on. Index 1 is slot 4, here the source, with the preview in slot 1 as the destination.
    QTest::newRow("memory 2, Load to preview") << "" << yes([](Fixture &f) {
        f.live.SpeedButton_Preset[1]->click();
        f.live.Form_SavePreset->BitBtn_COPY_TO_Preview->click();
    }) << QStringList{"4Nf", "1Nt", "1Nc"};
    QTest::newRow("memory 1, Save from preview") << "" << Action([](Fixture &f) {
        f.live.SpeedButton_Preset[0]->click();
        f.live.Form_SavePreset->BitBtn_COPY_FROM_Preview->click();
    }) << QStringList{"1Nf", "3Nt", "1Nc"};
    // CM1 puts the window in matrix mode first, the mode in which the dialog shows its output
    // selector.
    QTest::newRow("output choice Output 2") << "CM1\r\n" << Action([](Fixture &f) {
        QComboBox *c = f.live.Form_SavePreset->ComboBox_OutputSelection;
        c->setCurrentIndex(1);
        // QComboBox emits activated() only for a user's choice, not for setCurrentIndex(), so the
        // signal is raised by hand. Index 1 must send 2.
        emit c->activated(1);
    }) << QStringList{"2Ns"};
    // The value sent is not simply the index plus one: index 2, both outputs, is sent as 0.
    QTest::newRow("output choice Output 1 & 2") << "CM1\r\n" << Action([](Fixture &f) {
        emit f.live.Form_SavePreset->ComboBox_OutputSelection->activated(2);
    }) << QStringList{"0Ns"};
    QTest::newRow("Matrix") << "" << Action([](Fixture &f) { f.modes.ModeButtons[1]->click(); }) << QStringList{"1CM"};
    // Layouts are numbered from 1 on the link and from 0 in the array, so button 6 sends 7.
    QTest::newRow("layout 7") << "" << Action([](Fixture &f) { f.modes.SpeedButton_SET_QUAD_LAYOUT[6]->click(); })
                              << QStringList{"7NQ"};
    // The responder checks the question as well as answering it. With another text, or without
    // both a Yes and a No button, it answers No, nothing is sent and the row fails. The reset goes
    // out as layout 13, one past the twelve layout buttons.
    QTest::newRow("PIP reset, Yes") << "" << Action([](Fixture &f) {
        SetMessageResponder([](const QString &text, TMsgDlgType, TMsgDlgButtons b) {
            return text == QLatin1String("Reset will affect all outputs. Continue?") && (b & mbYes) && (b & mbNo) ? mrYes
                                                                                                                : mrNo;
        });
        f.modes.BitBtn_Reset->click();
    }) << QStringList{"13NQ"};
    // The empty list requires that a refused reset sends nothing at all.
    QTest::newRow("PIP reset, No") << "" << Action([](Fixture &f) {
        SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrNo; });
        f.modes.BitBtn_Reset->click();
    }) << QStringList{};
}

void TstLiveArea::controlsSend()
{
    QFETCH(QString, reports);
    QFETCH(Action, action);
    QFETCH(QStringList, expected);
    Fixture f;
    // The live controls wait for a device.
    QVERIFY(f.connectFedDevice(reports.toLatin1()));
    // Connecting and feeding the reports may already have sent commands. Taking them here empties
    // the list, so the comparison below sees only what the action sent.
    f.take();
    action(f);
    QCOMPARE(f.take(), expected);
}

void TstLiveArea::copyNoticeFollowsTheDevice()
{
    Fixture f;
    // The notice text depends on both ends of the copy: from memory slot 5 to slot 1 reads "Load
    // to preview". The ends are reported before Nc1 starts the copy.
    f.receive("Nf5\r\nNt1\r\nNc1\r\n");
    // isHidden() tells only whether the notice itself was hidden, so the check holds even if its
    // parent window is not on screen.
    QVERIFY(f.live.Form_StepBack->isVisible() || !f.live.Form_StepBack->isHidden());
    QCOMPARE(f.live.Form_StepBack->text(), QStringLiteral("Load to preview"));
    QVERIFY(f.live.SpeedButton_StepBack->isChecked());
    f.receive("Nc0\r\n");
    QVERIFY(f.live.Form_StepBack->isHidden());
    QCOMPARE(f.live.Form_StepBack->text(), QString());
    QVERIFY(!f.live.SpeedButton_StepBack->isChecked());
    // The click alone does not press the button: the device's report does.
    f.live.SpeedButton_StepBack->click();
    QVERIFY(!f.live.SpeedButton_StepBack->isChecked());
}

void TstLiveArea::takeFollowsTheDevice()
{
    Fixture f;
    f.live.SpeedButton_Take->click();
    QVERIFY(!f.live.SpeedButton_Take->isChecked());
    f.receive("TK1\r\n");
    QVERIFY(f.live.SpeedButton_Take->isChecked());
    QVERIFY(!f.live.Form_Take->isHidden());
    QCOMPARE(f.live.Form_Take->text(), QStringLiteral("Take....."));
    // Centred over the main window.
    QCOMPARE(f.live.Form_Take->geometry().center().x(), f.w.rect().center().x());
    f.receive("TK0\r\n");
    QVERIFY(!f.live.SpeedButton_Take->isChecked());
    QVERIFY(f.live.Form_Take->isHidden());
    // Any TAKEAVA report gives Take back.
    f.live.SpeedButton_Take->setEnabled(false);
    f.receive("TA0\r\n");
    QVERIFY(f.live.SpeedButton_Take->isEnabled());
}

void TstLiveArea::takeStatusDisablesTheTbar()
{
    Fixture f;
    const struct
    {
        const char *report;
        const char *text;
        QColor colour;
        bool tbar;
    } rows[] = {{"TI2\r\n", "DISABLED", QColor(255, 0, 0), false},
                {"TI1\r\n", "DISABLED", QColor(255, 0, 0), false},
                {"TI0\r\n", "ENABLED", QColor(0, 128, 0), true}};
    // The rows share one window and run in this order, so TI0 must give back a bar that the two
    // earlier statuses had disabled.
    for (const auto &r : rows) {
        f.receive(QLatin1String(r.report));
        QCOMPARE(f.live.Label_TAKEINFO->text(), QLatin1String(r.text));
        QCOMPARE(f.live.Label_TAKEINFO->palette().color(QPalette::WindowText), r.colour);
        QCOMPARE(f.live.ScrollBar_Tbar->isEnabled(), r.tbar);
    }
}

void TstLiveArea::tbarReportWaitsForTheRelease()
{
    Fixture f;
    QSlider *bar = f.live.ScrollBar_Tbar;
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 10000);
    f.receive("NT2500\r\n");
    QCOMPARE(bar->value(), 2500);
    // The operator holds the bar: the device's echoes do not pull it back.
    bar->setSliderDown(true);
    emit bar->sliderPressed();
    bar->setValue(4000);
    // The single entry also shows that the position set by the NT2500 report was not sent back to
    // the device as a command.
    QCOMPARE(f.take(), QStringList{"4000NT"});
    f.receive("NT3000\r\n");
    QCOMPARE(bar->value(), 4000);
    // Once the bar is released, reports move it again, so 5000 is applied where 3000 was ignored.
    bar->setSliderDown(false);
    emit bar->sliderReleased();
    f.receive("NT5000\r\n");
    QCOMPARE(bar->value(), 5000);
}

void TstLiveArea::tbarEndRunsTheShotSequence()
{
    Fixture f;
    f.receive("DEV74\r\nTI1\r\nTI0\r\n");
    QSlider *bar = f.live.ScrollBar_Tbar;
    f.w.ClosePage();
    // TI1 also disables the bar, as takeStatusDisablesTheTbar() checks, so the test enables it by
    // hand before moving it to an end.
    f.receive("TI1\r\n");
    // Two shots: the take is announced at the end reached...
    bar->setEnabled(true);
    bar->setValue(10000);
    QCOMPARE(bar->toolTip(), QStringLiteral("Two Shot"));
    QVERIFY(!f.live.Form_ShotAgain->isHidden());
    QCOMPARE(f.live.Form_ShotAgain->Tag, 1);
    // ...beside the bar, at its top end, but under the page strip rather than over it.
    const QPoint barOrigin = bar->mapTo(&f.w, QPoint(0, 0));
    QWidget *strip = f.w.GestionSlide_Main();
    // All positions are in main window coordinates. The notice starts two thirds of its width left
    // of the bar and its own height above the bar's top, but never above the strip's lower edge.
    // With a bar top at 100, a height of 120 and a strip ending at 40, for example, -20 gives way
    // to 40.
    QCOMPARE(f.live.Form_ShotAgain->pos(),
             QPoint(barOrigin.x() - qRound(TForm_ShotAgain::DesignWidth / 1.5),
                    std::max(barOrigin.y() - TForm_ShotAgain::DesignHeight, strip->mapTo(&f.w, QPoint(0, strip->height())).y())));
    // An open page covers it; closing the page shows it again.
    f.w.OpenPage(TForm_Main::pgInput);
    QVERIFY(f.live.Form_ShotAgain->isHidden());
    f.w.ClosePage();
    QVERIFY(!f.live.Form_ShotAgain->isHidden());
    // ...and the second shot is asked for at the other end.
    bar->setValue(0);
    QCOMPARE(bar->toolTip(), QStringLiteral("Shot Again"));
    QCOMPARE(f.live.Form_ShotAgain->LabelText(), QStringLiteral("Shot Again"));
    // Earlier moves of the bar can have left commands in the list too, so only the last one is
    // compared.
    QCOMPARE(f.take().last(), QStringLiteral("0NT"));
}

void TstLiveArea::presetButtonOpensTheMemoDialog()
{
    Fixture f;
    QVERIFY(f.connectFedDevice());
    QToolButton *p3 = f.live.SpeedButton_Preset[2];
    p3->click();
    TForm_SavePreset *d = f.live.Form_SavePreset;
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Preset 3"));
    // The third button has index 2, and 2 + 3 gives slot 5, the same numbering that the copy
    // commands use.
    QCOMPARE(d->mem(), 5);
    // One group with Take: pressing another releases this one.
    f.live.SpeedButton_Preset[0]->click();
    QVERIFY(!p3->isChecked());
    QCOMPARE(d->mem(), 3);
    // A click on the memory already selected closes the dialog instead of opening it again.
    f.live.SpeedButton_Preset[0]->click();
    QVERIFY(!d->isVisible());
    // Closing the dialog releases every memory button.
    p3->click();
    d->close();
    QVERIFY(!p3->isChecked());
    // With no memory selected a copy would have no source, so the button must be disabled after
    // the dialog closes.
    QVERIFY(!d->BitBtn_COPY_TO_Main->isEnabled());
}

void TstLiveArea::memoDialogLayoutFollowsTheMode()
{
    Fixture f;
    TForm_SavePreset *d = f.live.Form_SavePreset;
    f.receive("DEV74\r\nCM1\r\n");
    QVERIFY(d->OutputSelectorShown());
    // The matrix layout is 33 pixels taller than the mixer one checked below, 249 against 216, and
    // the selector is shown only in the taller one.
    QCOMPARE(d->height(), 249);
    QCOMPARE(d->BitBtn_COPY_TO_Main->y(), 168);
    f.receive("Ns2\r\n");
    // The report uses the same numbering as the command: 2 is Output 2, which sits at index 1 of
    // the list.
    QCOMPARE(d->ComboBox_OutputSelection->currentText(), QStringLiteral("Output 2"));
    f.receive("CM0\r\n");
    QVERIFY(!d->OutputSelectorShown());
    QCOMPARE(d->height(), 216);
    QCOMPARE(d->BitBtn_COPY_FROM_Preview->y(), 8);
}

void TstLiveArea::layoutButtonFollowsTheReport_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("pressed"); // 0: none
    QTest::newRow("layout 5") << "NQ5" << 5;
    QTest::newRow("the reset leaves layout 1") << "NQ13" << 1;
    QTest::newRow("no layout") << "NQ0" << 0;
}

void TstLiveArea::layoutButtonFollowsTheReport()
{
    QFETCH(QString, report);
    QFETCH(int, pressed);
    Fixture f;
    // Layout 3 is reported first so that a button is already down. The report under test must then
    // release it, even for NQ0, where no other button takes its place.
    f.receive("NQ3\r\n" + report + "\r\n");
    for (int tag = 1; tag <= 12; ++tag)
        QCOMPARE(f.modes.SpeedButton_SET_QUAD_LAYOUT[std::size_t(tag - 1)]->isChecked(), tag == pressed);
}

void TstLiveArea::modeReportReconfiguresTheWindow_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("currentTitle");
    QTest::addColumn<QString>("nextTitle");
    QTest::addColumn<bool>("outputPictures");
    QTest::addColumn<QString>("currentLabel");
    QTest::newRow("74 Matrix") << 74 << 1 << "Ostrel300 - Matrix" << "Output 2" << "Output 1" << true
                               << "Matrix - Output 2";
    QTest::newRow("74 Mixer") << 74 << 0 << "Ostrel300 - Mixer" << "Main" << "Preview" << false << "Mixer - Main";
    QTest::newRow("75 Mixer") << 75 << 0 << "Ostrel200 - Mixer" << "Main" << "Preview" << false << "Mixer - Main";
    QTest::newRow("a model that keeps the caption") << 77 << 0 << "Ostrel series" << "Main" << "Preview" << false
                                                    << "Mixer - Main";
    // Mode 9 comes after a CM0 report, so the mixer titles, pictures and labels must remain as
    // they were.
    QTest::newRow("a mode past the known ones keeps the windows")
        << 74 << 9 << "Ostrel300 - Mixer" << "Main" << "Preview" << false << "Mixer - Main";
}

void TstLiveArea::modeReportReconfiguresTheWindow()
{
    QFETCH(int, dev);
    QFETCH(int, mode);
    QFETCH(QString, caption);
    QFETCH(QString, currentTitle);
    QFETCH(QString, nextTitle);
    QFETCH(bool, outputPictures);
    QFETCH(QString, currentLabel);
    Fixture f;
    // TI2 disables the T-bar before any mode arrives, and CM0 gives every row the same mixer
    // starting point. Without TI2 the T-bar check further down could not tell the modes apart.
    f.receive(QStringLiteral("DEV%1\r\nTI2\r\nCM0\r\n").arg(dev));
    // The caption is refreshed by a direct call after each batch of reports, so the title compared
    // below is up to date.
    f.w.GestionCaptionMain();
    f.receive(QStringLiteral("CM%1\r\n").arg(mode));
    f.w.GestionCaptionMain();
    QCOMPARE(f.w.windowTitle(), caption);
    QCOMPARE(f.w.Form_Preset()->windowTitle(), currentTitle);
    QCOMPARE(f.w.Form_Preset_Next()->windowTitle(), nextTitle);
    PresetArea &p = f.w.Presets();
    QCOMPARE(!p.Pictures[PresetArea::Image_Preset_Output1]->isHidden(), outputPictures);
    QCOMPARE(!p.Pictures[PresetArea::Image_Preset_Main]->isHidden(), !outputPictures);
    QCOMPARE(p.EditUpDown_MainOutput2->text(), currentLabel);
    // Only the matrix mode gives the T-bar back while the take status holds it.
    QCOMPARE(f.live.ScrollBar_Tbar->isEnabled(), mode == 1);
    // In matrix mode the window that was Main works on slot 1, the next preset; otherwise it stays
    // on slot 0.
    QCOMPARE(f.w.Form_Preset()->DIM_PRESET(), mode == 1 ? 1 : 0);
    QCOMPARE(f.modes.GroupBox_Tessaview->isVisible(), false);
    QCOMPARE(f.modes.ModeButtons[1]->isChecked(), mode == 1);
}

void TstLiveArea::softEdgeGroupsFollowTheModeReport_data()
{
    QTest::addColumn<int>("dev"); // the model forced on the groups; 0: the device's own
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("shown");

    QTest::newRow("94 soft-edge") << 94 << 3 << true;
    QTest::newRow("95 soft-edge") << 95 << 3 << true;
    QTest::newRow("95 mixer") << 95 << 0 << false;
    // Mode 3 alone is not enough: the groups also need a model that has them, and 74 does not show
    // them.
    QTest::newRow("device 74 soft-edge") << 0 << 3 << false;
}

void TstLiveArea::softEdgeGroupsFollowTheModeReport()
{
    QFETCH(int, dev);
    QFETCH(int, mode);
    QFETCH(bool, shown);
    Fixture f;
    // The model is replaced before the reports arrive, because the mode report is what decides
    // whether the groups are shown. With 0 the groups go by the device's own code, 74 from the DEV
    // report.
    if (dev)
        f.modes.SoftEdge->DeviceCode = [dev] { return dev; };
    f.receive(QStringLiteral("DEV74\r\nCM%1\r\n").arg(mode));
    // The mode buttons' parent is the page itself. Asking isVisibleTo(page) leaves out whether the
    // page is open, so the groups can be checked while it is closed.
    QWidget *page = f.modes.ModeButtons[0]->parentWidget();
    QCOMPARE(f.modes.SoftEdge->GroupBox_Softedge->parentWidget(), page);
    QCOMPARE(f.modes.SoftEdge->GroupBox_Softedge->isVisibleTo(page), shown);
    QCOMPARE(f.modes.SoftEdge->GroupBox_Setting->isVisibleTo(page), shown);
    f.receive("CM0\r\n");
    QVERIFY(!f.modes.SoftEdge->GroupBox_Setting->isVisibleTo(page));
}

void TstLiveArea::modeButtonsGlideOnTheTimer()
{
    Fixture f;
    f.receive("DEV74\r\nCM1\r\n");
    QVERIFY(f.modes.IdleTimer().isActive());
    QList<int> lefts;
    // The steps are run by direct calls, with no waiting on the clock. The limit of 20 ends the
    // loop if the timer never stops, and the list would then fail the comparison.
    while (f.modes.IdleTimer().isActive() && lefts.size() < 20) {
        f.modes.IdleEvent();
        lefts << f.modes.ModeButtons[0]->x();
    }
    // Each step covers about half of the way left to 369: from 217, 152 remain and the button
    // moves 76; from 293, 76 remain and it moves 38. The last value appears twice because the
    // timer stops only on a step that finds the button already in place.
    QCOMPARE(lefts, (QList<int>{217, 293, 331, 351, 361, 365, 367, 369, 369}));
    // The others move with it.
    QCOMPARE(f.modes.ModeButtons[1]->x(), 369);
    QCOMPARE(f.modes.SpeedButton_Sync_Matrix->x(), 369);
    // Already there: the next mode stops at the first step.
    f.receive("CM0\r\n");
    f.modes.IdleEvent();
    QVERIFY(!f.modes.IdleTimer().isActive());
    QCOMPARE(f.modes.ModeButtons[0]->x(), 369);
}

// The macro supplies main() with the application object that widgets need. The test class is
// declared in a .cpp, so its moc file has to be included after it, or its meta-object would be
// undefined at link time.
QTEST_MAIN(TstLiveArea)
#include "tst_livearea.moc"
