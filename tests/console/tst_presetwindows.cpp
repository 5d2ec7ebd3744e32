// The two preset windows as the main window holds them, on a session whose link is never
// opened: what each operator action sends, and what the windows show of the reports.

#include "CadreLayer_Orvia.h"
#include "DeviceModel.h"
#include "DeviceSession.h"
#include "EditUpDown.h"
#include "Form_Preset.h"
#include "GestionSlide.h"
#include "PresetArea.h"
#include "SmartItems.h"
#include "common/LoopbackLink.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLayout>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QToolButton>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include <functional>

namespace {

struct Fixture
{
    DeviceSession session;
    QWidget body;
    PresetArea area{session, &body};
    TForm_Preset &main = *area.Form_Preset();
    TForm_Preset &preview = *area.Form_Preset_Next();
    LoopbackLink link{session.driver(), &body};
    QStringList &sent = link.sent;
    qint64 clock = 1000;

    Fixture()
    {
        for (TForm_Preset *w : {&main, &preview})
            w->buffers().setClock([this] { return clock; });
    }
    // Text exactly as it comes over the link.
    void receive(const QString &text) { link.receiveText(text); }
    // The device ends its dump and the state component has shown the load: the windows read
    // the connection phase from the session.
    void finishLoad()
    {
        receive("#1\r\n#1\r\n#1\r\n");
        session.variables().ReplayTick();
        QCOMPARE(session.variables().READ_INFO_STATUS_Connection(), TOrviaVariables::_RemoteControlSoftware_LoadFinish);
    }
    // Device 74 in Mixer mode, a background and a PiP in both slots, the load shown.
    void load(bool unlockMain = true)
    {
        receive("DEV74\r\nCM0\r\nNC2\r\n");
        for (int slot : {0, 1})
            // A full-screen background under a centred PiP, as a show starts.
            receive(QStringLiteral("IN%1,2,1\r\npW%1,2,1024\r\npS%1,2,768\r\n"
                                   "IN%1,3,2\r\npW%1,3,512\r\npS%1,3,384\r\n").arg(slot));
        receive("OH0,1024\r\nOV0,768\r\nOH1,1024\r\nOV1,768\r\n");
        finishLoad();
        area.loadFinished();
        // The operator unlocked the current preset.
        if (unlockMain)
            area.SetLocked(false);
        link.clear();
    }
    // The main window's part of a mode change that reaches the windows.
    void applyMode(int mode)
    {
        area.ApplyModeLayout(*LiveSwitching::LayoutOfMode(mode), DeviceModel::ModeName(mode));
        area.SetSWITCHER_MODE(mode);
    }
    // What was written, without the questions a layer selection asks.
    QStringList takeWrites()
    {
        static const QRegularExpression write(QStringLiteral("^\\d+(,\\d+)*[A-Za-z]+$"));
        return take().filter(write);
    }
    QStringList take() { return link.take(); }
};

} // namespace

// Lets a std::function travel through a test data column and QFETCH, as attributeControlsSend
// needs. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::function<void(Fixture &)>)

class TstPresetWindows : public QObject
{
    Q_OBJECT
private slots:
    void sourceButtonSends_data();
    void sourceButtonSends();
    void layerSelectionWritesThePreviewedLayer_data();
    void layerSelectionWritesThePreviewedLayer();
    void clearWritesTheBackgroundLast();
    void layoutButtonsSendTheirLayout();
    void noLayerPageWithoutSources();
    void pageStripSlidesThePagesIn();
    void lockedUntilTheLoadIsShown();
    void reportMovesTheLayerAndItsFields();
    void dragWaitsForEachEchoUnlessTurbo();
    void dragEndsOnTheMouseAfterAnotherLayerIsSelected();
    void unusedInputsAreNotOffered();
    void attributeControlsSend_data();
    void attributeControlsSend();
    void transitionShowsItsWays();
    void borderPageFollowsTheStyle();
    void waysAreAskedOnlyOnceLoadedAndNotDuringAFileLoad();
    void freezePanelsAndMirrorItemsFollowTheWindow();
    void matrixModeEditsTheNextPresetInBothWindows();
    void previewedLayerIsSentOnce();
    void templateIsNotUndoneByTheRestOfADrag();
    void lockReachesTheLayerPage();
    void sizeFieldFollowsTheOutputSize();
    void scaledFieldStepsOneShownUnit_data();
    void scaledFieldStepsOneShownUnit();
    void lockButtonsFollowTheSelectedLayer_data();
    void lockButtonsFollowTheSelectedLayer();
    void typedLockedWidthSendsOnlyTheBoundedValue();
    void stripCaptionFitsItsButton();
};

void TstPresetWindows::sourceButtonSends_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("previewed"); // PREVIEWED_LAYER the device holds
    QTest::addColumn<QStringList>("expected");
    // Order matters in the expected list: the source of layer 3 in slot 1 is written first, then
    // the previewed layer moves from 2 to 3. The next row starts with 3 already held, so the
    // second write falls away.
    QTest::newRow("preview, another layer previewed") << 1 << 2 << QStringList{"1,3,5IN", "3NC"};
    QTest::newRow("preview, PiP1 already previewed") << 1 << 3 << QStringList{"1,3,5IN"};
    QTest::newRow("main never changes the previewed layer") << 0 << 2 << QStringList{"0,3,5IN"};
}

void TstPresetWindows::sourceButtonSends()
{
    QFETCH(int, slot);
    QFETCH(int, previewed);
    QFETCH(QStringList, expected);
    Fixture f;
    f.load();
    // Replaces the NC2 that load reported, so the row decides which layer the device holds.
    f.receive(QStringLiteral("NC%1\r\n").arg(previewed));
    TForm_Preset &w = slot == 0 ? f.main : f.preview;
    w.SetDIMLayer(3);
    f.take();
    w.sourceButton(5)->click();
    QCOMPARE(f.take(), expected);
    // The button shows the device's answer, not the click.
    QVERIFY(!w.sourceButton(5)->isChecked());
    // Until this answer the click has only sent a request. The report checks button 5 and must
    // also leave button 2, the source set by load, unchecked.
    f.receive(QStringLiteral("IN%1,3,5\r\n").arg(slot));
    QVERIFY(w.sourceButton(5)->isChecked());
    QVERIFY(!w.sourceButton(2)->isChecked());
}

void TstPresetWindows::layerSelectionWritesThePreviewedLayer_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("by");
    QTest::addColumn<QStringList>("expected");
    for (int slot : {0, 1}) {
        const QStringList write{"3NC"};
        QTest::addRow("slot %d, layer button", slot) << slot << "button" << write;
        QTest::addRow("slot %d, canvas", slot) << slot << "canvas" << write;
        // A layer button and the canvas write the previewed layer from either slot, while the grid
        // and the combo do so from slot 1 alone. The combo also writes its source first, since
        // choosing item 4 assigns input 4 to the layer.
        QTest::addRow("slot %d, grid", slot) << slot << "grid" << (slot == 1 ? write : QStringList{});
        QTest::addRow("slot %d, combo", slot) << slot << "combo"
                                              << (slot == 1 ? QStringList{QStringLiteral("%1,3,4IN").arg(slot), "3NC"}
                                                            : QStringList{QStringLiteral("%1,3,4IN").arg(slot)});
    }
}

void TstPresetWindows::layerSelectionWritesThePreviewedLayer()
{
    QFETCH(int, slot);
    QFETCH(QString, by);
    QFETCH(QStringList, expected);
    Fixture f;
    f.load();
    TForm_Preset &w = slot == 0 ? f.main : f.preview;
    if (by == "button") {
        w.layerButton(3)->click();
    } else if (by == "canvas") {
        // A press on PiP1, which lies over the background.
        const CadreRect r = w.CadreLayer1->Geometry().CalculHeightWidhtPixelDePourcentage(3).TabDesignLayer;
        // The rectangle is in the canvas's own pixels, so its centre can be used as the mouse
        // position directly. The centre stays clear of the edges, and the release without a move
        // keeps this a selection, so no position write is expected.
        const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        QTest::mouseMove(w.CadreLayer1, centre);
        QTest::mousePress(w.CadreLayer1, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(w.CadreLayer1, Qt::LeftButton, Qt::NoModifier, centre);
    }
    else if (by == "grid")
        w.GridLayerClick(3);
    else
        w.findChild<TSmartItems *>("SmartItems_LAYERLIVE_Pip1")->CallEventItemIndex(4);
    // A selection also asks for the layer's transition ways; only the writes count here.
    QCOMPARE(f.takeWrites(), expected);
    // The selection itself must reach layer 3 by all four ways, including those that write no
    // previewed layer.
    QCOMPARE(w.DIM_LAYER(), 3);
}

void TstPresetWindows::clearWritesTheBackgroundLast()
{
    Fixture f;
    f.load();
    f.preview.BitBtn_Clear->click();
    // Compared with take and not takeWrites, so a question or an NC sent by the click would fail
    // too. Layers 0 to 7 go in rising order except 2, the background, which is held back to the
    // end.
    QCOMPARE(f.take(), (QStringList{"1,0,0IN", "1,1,0IN", "1,3,0IN", "1,4,0IN", "1,5,0IN", "1,6,0IN", "1,7,0IN",
                                    "1,2,0IN"}));
}

void TstPresetWindows::layoutButtonsSendTheirLayout()
{
    Fixture f;
    f.load();
    for (const auto &b : TForm_Preset::LayoutButtons) {
        // The object name is built from the table's value, so each entry must have a button whose
        // name, caption and sent number agree: value n gives SpeedButton_Layoutn and nNQ.
        auto *button = f.preview.findChild<QAbstractButton *>(QStringLiteral("SpeedButton_Layout%1").arg(b.value));
        QVERIFY(button);
        QCOMPARE(button->text(), QString::fromLatin1(b.caption));
        button->click();
        QCOMPARE(f.take(), QStringList{QStringLiteral("%1NQ").arg(b.value)});
    }
}

void TstPresetWindows::pageStripSlidesThePagesIn()
{
    Fixture f;
    f.load();
    TGestionSlide *strip = f.preview.GestionSlide1;
    QCOMPARE(strip->geometry(), QRect(0, TForm_Preset::PagesTop, 97, TForm_Preset::DesignHeight - TForm_Preset::PagesTop));
    QCOMPARE(strip->Speed(), 4);
    QCOMPARE(strip->Position(), TGestionSlide::_Vertical);
    QCOMPARE(strip->ItemString(0), QStringLiteral("Preset"));
    QVERIFY(strip->ItemString(1).contains(QLatin1Char('[')));
    QCOMPARE(f.preview.OpenedPage(), 0);
    QWidget *layerPage = strip->GetTabForm(1);
    const int hidden = GestionSlideLogic::SlideMotion::HiddenLeft(0, layerPage->width());
    // The operator's press: the "Layer" page comes in from behind the strip, tick by tick.
    f.preview.stripButton(1)->click();
    QCOMPARE(f.preview.OpenedPage(), 1);
    QVERIFY(strip->Running());
    QCOMPARE(layerPage->x(), hidden);
    strip->SlideTimer();
    QCOMPARE(layerPage->x(), GestionSlideLogic::SlideStep(hidden, 97, 4));
    strip->CompleteSlide();
    QCOMPARE(layerPage->pos(), QPoint(97, TForm_Preset::PagesTop));
    QVERIFY(!strip->GetTabForm(0)->isVisibleTo(&f.preview));
    // Pressed again, the open page stays: this strip never closes its page.
    f.preview.stripButton(1)->click();
    QVERIFY(!strip->Running());
    QCOMPARE(f.preview.OpenedPage(), 1);
}

void TstPresetWindows::noLayerPageWithoutSources()
{
    Fixture f;
    f.load();
    f.preview.OpenPage(1);
    QCOMPARE(f.preview.OpenedPage(), 1);
    // Layers 2 and 3 are the two that load gave a source in slot 1, so zeroing both leaves the
    // preset empty while the "Layer" page is open.
    f.receive("IN1,2,0\r\nIN1,3,0\r\n");
    // The last source gone, the "Layer" page gives way to the "Preset" page.
    QCOMPARE(f.preview.OpenedPage(), 0);
    QVERIFY(!f.preview.stripButton(1)->isEnabled());
    // Opening the page by code is refused too, not just by the disabled strip button.
    f.preview.OpenPage(1);
    QCOMPARE(f.preview.OpenedPage(), 0);
    f.receive("IN1,3,4\r\n");
    QVERIFY(f.preview.stripButton(1)->isEnabled());
}

void TstPresetWindows::lockedUntilTheLoadIsShown()
{
    Fixture f;
    f.area.connected();
    for (TForm_Preset *w : {&f.main, &f.preview}) {
        QVERIFY(!w->CadreLayer1->Image().isNull()); // the padlock
        QVERIFY(!w->CadreLayer1->isEnabled());
        QVERIFY(!w->sourceButton(1)->isEnabled());
    }
    f.load(false);
    // In Mixer mode the current preset stays locked; the next one opens.
    QVERIFY(!f.main.CadreLayer1->Image().isNull());
    QVERIFY(f.preview.CadreLayer1->Image().isNull());
    QVERIFY(f.preview.CadreLayer1->isEnabled());
    QVERIFY(f.preview.sourceButton(1)->isEnabled());
}

void TstPresetWindows::reportMovesTheLayerAndItsFields()
{
    Fixture f;
    f.load();
    f.preview.SetDIMLayer(3);
    f.take(); // the selection's questions
    f.receive("pH1,3,33500\r\n");
    QCOMPARE(f.preview.CadreLayer1->PE_POS_H(3), 33500);
    auto *bar = f.preview.findChild<QScrollBar *>("ScrollBar_PE_POS_H");
    // The scroll bar carries the device's raw position, without the 32768 offset taken off.
    QCOMPARE(bar->value(), 33500);
    // The other window's preset is another slot.
    QCOMPARE(f.main.CadreLayer1->PE_POS_H(3), 0);
    // Nothing was sent since the take above: a report that moves the rectangle and the bar must
    // not be written back, or each report would set off a new write.
    QVERIFY(f.sent.isEmpty());
    // A transparency shows on the field's full scale and goes back in device units.
    auto *alpha = f.preview.findChild<TEditUpDown *>("EditUpDown_PE_ALPHA");
    f.receive("pA1,3,255\r\n");
    QCOMPARE(alpha->Position(), 32767);
    // The way back is scaled by 255 / 32767: 16384 * 255 / 32767 is about 127.5 and goes out as
    // 128.
    emit alpha->OnUserChange(16384, btPrev);
    QCOMPARE(f.take(), QStringList{"1,3,128pA"});
}

void TstPresetWindows::dragWaitsForEachEchoUnlessTurbo()
{
    Fixture f;
    f.load();
    TForm_Preset &w = f.preview;
    w.SetDIMLayer(3);
    f.take();
    for (int x = 33000; x < 33010; ++x)
        w.ONNotifyPE_POS_HEvent(x, 3);
    // Ten moves, one write: the first goes out at once, and the others wait because the element
    // has an unanswered value.
    QCOMPARE(f.take(), QStringList{"1,3,33000pH"});
    QVERIFY(w.FTimeBuffer().isActive());
    // Further moves leave the send timer running: restarted at every move, it would
    // never fire while the operator keeps dragging. No event is processed here, so the
    // timer cannot fire meanwhile: only a restart could give it its full interval back.
    QElapsedTimer spin;
    spin.start();
    // Spins until at least 5 ms of the interval have passed, with a limit of one second so that a
    // stopped or restarted timer cannot hang the test. A restart by the next move would lift the
    // remaining time above the threshold again.
    while (w.FTimeBuffer().remainingTime() > CanvasBuffers::TickInterval - 5 && spin.elapsed() < 1000) {
    }
    w.ONNotifyPE_POS_HEvent(33010, 3);
    QVERIFY(w.FTimeBuffer().remainingTime() <= CanvasBuffers::TickInterval - 5);
    // With the answer in and the clock moved on, the tick is called by hand, since no event loop
    // runs here. The held moves collapse into one write, which is then itself the single
    // unanswered value.
    f.receive("pH1,3,33000\r\n");
    f.clock += CanvasBuffers::TickInterval;
    QMetaObject::invokeMethod(&w.FTimeBuffer(), "timeout", Qt::DirectConnection);
    QCOMPARE(f.take().size(), 1);
    QVERIFY(f.preview.buffers().unanswered(Var::PE_POS_H, 1, 3) == 1);

    // Turbo drops the waiting: five moves give five writes although the value sent by the tick is
    // still unanswered.
    w.SetTurbo(true);
    for (int x = 33100; x < 33105; ++x)
        w.ONNotifyPE_POS_HEvent(x, 3);
    QCOMPARE(f.take(), (QStringList{"1,3,33100pH", "1,3,33101pH", "1,3,33102pH", "1,3,33103pH", "1,3,33104pH"}));
    // A drag past the screen's right edge stops at the edge.
    w.ONNotifyPE_POS_HEvent(40000, 3);
    // The right edge is 32768 plus the output width of 1024, so 40000 is sent as 33792.
    QCOMPARE(f.take(), QStringList{"1,3,33792pH"});
}

void TstPresetWindows::dragEndsOnTheMouseAfterAnotherLayerIsSelected()
{
    Fixture f;
    f.load();
    TForm_Preset &w = f.preview;
    w.SetDIMLayer(3);
    // Eleven values from 32960 to 33060. The first is sent at once, so the end of the drag is
    // still held when the layer changes.
    for (int y = 32960; y <= 33060; y += 10)
        w.ONNotifyPE_POS_VEvent(y, 3);
    // The operator picks another layer before the device has answered.
    w.layerButton(4)->click();
    QStringList sentForPip1;
    // Each round plays the device: it answers every pV write with the same value, so 1,3,32960pV
    // becomes pV1,3,32960, then moves the clock and fires the tick. Twenty rounds leave ample room
    // for the held value to go out.
    for (int round = 0; round < 20; ++round) {
        for (const QString &m : f.take())
            if (m.endsWith("pV")) {
                sentForPip1 << m;
                f.receive(QStringLiteral("pV%1\r\n").arg(m.chopped(2)));
            }
        f.clock += CanvasBuffers::TickInterval;
        QMetaObject::invokeMethod(&w.FTimeBuffer(), "timeout", Qt::DirectConnection);
    }
    // Which values go out in between is left open; the first and the last are fixed. The last must
    // still be addressed to layer 3 although layer 4 is now selected.
    QCOMPARE(sentForPip1.first(), QStringLiteral("1,3,32960pV"));
    QCOMPARE(sentForPip1.last(), QStringLiteral("1,3,33060pV"));
    QCOMPARE(f.session.driver().GetVarDim2(1, 3, Var::PE_POS_V), quint16(33060));
}

void TstPresetWindows::unusedInputsAreNotOffered()
{
    Fixture f;
    f.load();
    auto *pip1 = f.preview.findChild<TSmartItems *>("SmartItems_LAYERLIVE_Pip1");
    // SetIN_USED counts from 0 and the combo's items from "Input 1" as item 1, so index 4 governs
    // item 5. Item 4 is checked as well, to catch a shift by one.
    f.area.SetIN_USED(4, false);
    QVERIFY(!pip1->ItemEnabled(5)); // "Input 5"
    QVERIFY(pip1->ItemEnabled(4));
    f.area.SetIN_USED(4, true);
    QVERIFY(pip1->ItemEnabled(5));
}

using WindowAction = std::function<void(Fixture &)>;

void TstPresetWindows::attributeControlsSend_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<WindowAction>("action");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("smooth move on") << "ps1,3,0\r\n" << WindowAction([](Fixture &f) {
        f.preview.SpeedButton_PE_SMOOTH_MOVE->click();
    }) << QStringList{"1,3,1ps"};
    QTest::newRow("smooth move with a stray high bit") << "ps1,3,1\r\n" << WindowAction([](Fixture &f) {
        // Stored straight into the driver, past the report. 129 is 128 + 1: the low bit says on,
        // so the click must send 0.
        f.session.driver().GetVarData(Var::PE_SMOOTH_MOVE).SetValue(TVarArrayGetIndex{1, 3}, 129);
        f.preview.SpeedButton_PE_SMOOTH_MOVE->click();
    }) << QStringList{"1,3,0ps"};
    // The flips share one value: with 1 reported, the vertical flip adds 2 and keeps the first
    // bit, giving 3.
    QTest::newRow("both flips") << "pf1,3,1\r\n" << WindowAction([](Fixture &f) {
        f.preview.LMDCheckBox_PE_FLIPV->click();
    }) << QStringList{"1,3,3pf"};
    QTest::newRow("audio source of the preview") << "" << WindowAction([](Fixture &f) {
        f.preview.audioSourceButton(5)->click();
    }) << QStringList{"1,8,5IN"};
    // Both windows edit slot 1 in this mode, so the layer index tells the outputs apart: main
    // writes audio layer 9 and preview writes 8.
    QTest::newRow("matrix: output 2 owns the second audio layer") << "CM1\r\n" << WindowAction([](Fixture &f) {
        f.applyMode(1);
        f.take();
        f.main.audioSourceButton(5)->click();
        f.preview.audioSourceButton(5)->click();
    }) << QStringList{"1,9,5IN", "1,8,5IN"};
    // The inputs come from slot 0, although the button pressed is in the preview window. Sf counts
    // inputs from 0, so inputs 3 and 4 are written as 2 and 3. With just one of them frozen the
    // click freezes both; the next row shows that it thaws when both are.
    QTest::newRow("freeze all: one of two frozen freezes both") << "Sf3,1\r\n" << WindowAction([](Fixture &f) {
        f.receive("IN0,2,3\r\nIN0,3,4\r\n");
        f.take();
        f.preview.SpeedButton_Freeze_InputActif->click();
    }) << QStringList{"2,1Sf", "3,1Sf"};
    QTest::newRow("freeze all: both frozen thaw") << "Sf2,1\r\nSf3,1\r\n" << WindowAction([](Fixture &f) {
        f.receive("IN0,2,3\r\nIN0,3,4\r\n");
        f.take();
        f.preview.SpeedButton_Freeze_InputActif->click();
    }) << QStringList{"2,0Sf", "3,0Sf"};
    QTest::newRow("a layer's own freeze") << "" << WindowAction([](Fixture &f) {
        // PiP1 of the preview shows input 2.
        f.preview.findChild<QToolButton *>("SpeedButton_Freeze_Next_3")->click();
    }) << QStringList{"1,1Sf"};
}

void TstPresetWindows::attributeControlsSend()
{
    QFETCH(QString, reports);
    QFETCH(WindowAction, action);
    QFETCH(QStringList, expected);
    Fixture f;
    f.load();
    f.preview.SetDIMLayer(3);
    f.main.SetDIMLayer(3);
    // The reports follow the selection of layer 3 in both windows, so the controls already show
    // that layer when its values arrive. The take after them drops the selection's traffic.
    f.receive(reports);
    f.take();
    action(f);
    QCOMPARE(f.takeWrites(), expected);
}

void TstPresetWindows::transitionShowsItsWays()
{
    Fixture f;
    f.load();
    f.preview.SetDIMLayer(3);
    auto *ways = f.preview.findChild<TSmartItems *>("SmartItems_PE_OPENING_TRANSITION_WAY");
    f.receive("oT1,3,5\r\n"); // Circle
    // The windows are never shown, so isVisible would be false for every control. isHidden tells
    // whether the control itself was hidden.
    QVERIFY(!ways->isHidden());
    for (int w = 0; w <= 10; ++w)
        QCOMPARE(ways->ItemVisible(w), w >= 6);
    QCOMPARE(ways->ItemString(6), QStringLiteral("From Center"));
    f.receive("oT1,3,2\r\n"); // Fade: a duration, no way
    QVERIFY(ways->isHidden());
    QVERIFY(!f.preview.findChild<QWidget *>("ScrollBar_PE_OPENING_DURATION")->isHidden());
    // The same item changes its caption with the transition, so an index has no fixed text.
    QCOMPARE(ways->ItemString(6), QStringLiteral("H. V. From Center"));
    f.receive("oT1,3,0\r\n"); // Cut
    QVERIFY(f.preview.findChild<QWidget *>("ScrollBar_PE_OPENING_DURATION")->isHidden());
}

void TstPresetWindows::borderPageFollowsTheStyle()
{
    Fixture f;
    f.load();
    f.preview.SetDIMLayer(3);
    auto shown = [&f](const char *name) { return !f.preview.findChild<QWidget *>(QLatin1String(name))->isHidden(); };
    f.receive("bS1,3,0\r\n");
    for (const char *name : {"ScrollBar_PE_BORDER_COLOR", "ScrollBar_PE_BORDER_ALPHA", "ScrollBar_PE_BORDER_SIZE_H",
                             "SpeedButton_PE_BORDER_SIZE", "SmartItems_PE_BORDER_SHADOW_POS"})
        QVERIFY2(!shown(name), name);
    // The style selector stays when the other controls go, or the operator could not leave style
    // 0.
    QVERIFY(shown("SmartItems_BORDERSTYLE"));
    f.receive("bS1,3,3\r\n");
    for (const char *name : {"ScrollBar_PE_BORDER_COLOR", "ScrollBar_PE_BORDER_ALPHA", "ScrollBar_PE_BORDER_SIZE_H",
                             "SpeedButton_PE_BORDER_SIZE", "SmartItems_PE_BORDER_SHADOW_POS"})
        QVERIFY2(shown(name), name);
    // Another layer's style says nothing about this one's page.
    f.receive("bS1,4,0\r\n");
    QVERIFY(shown("ScrollBar_PE_BORDER_COLOR"));
}

void TstPresetWindows::waysAreAskedOnlyOnceLoadedAndNotDuringAFileLoad()
{
    Fixture f;
    const QRegularExpression query(QStringLiteral("[oc]W"));
    f.preview.SetDIMLayer(3);
    QVERIFY(f.take().filter(query).isEmpty());
    f.load();
    f.preview.SetDIMLayer(4);
    QCOMPARE(f.take().filter(query).size(), 2);
    bool loading = true;
    f.preview.ConfigurationLoading = [&loading] { return loading; };
    f.preview.SetDIMLayer(3);
    QVERIFY(f.take().filter(query).isEmpty());
    // Once loaded, a transition report of the edited layer asks for its ways again; the
    // reports of every other layer and preset (a reset) ask nothing.
    loading = false;
    f.receive("oT1,3,1\r\n");
    QCOMPARE(f.take().filter(query), (QStringList{QStringLiteral("1,3,oW"), QStringLiteral("1,3,cW")}));
    for (int slot = 0; slot <= 10; ++slot)
        for (int layer = 0; layer <= 9; ++layer)
            if (slot != 1 || layer != 3)
                f.receive(QStringLiteral("oT%1,%2,3\r\ncT%1,%2,3\r\n").arg(slot).arg(layer));
    // Only the current preset's window had its own layer among them: one opening and one
    // closing report, each asking for both ways of that layer.
    const QString own = QStringLiteral("%1,%2,").arg(f.main.DIM_PRESET()).arg(f.main.DIM_LAYER());
    const QStringList both{own + QStringLiteral("oW"), own + QStringLiteral("cW")};
    QCOMPARE(f.take().filter(query), both + both);
}

void TstPresetWindows::freezePanelsAndMirrorItemsFollowTheWindow()
{
    Fixture f;
    f.load();
    // Each window's freeze buttons act on its own preset.
    QVERIFY(!f.main.Panel_Preset_Current_Freeze->isHidden());
    QVERIFY(f.main.Panel_Preset_Next_Freeze->isHidden());
    QVERIFY(!f.preview.Panel_Preset_Next_Freeze->isHidden());
    // The panel, laid out beside the grid, is as tall as the buttons it holds.
    auto *inputs = f.preview.findChild<QWidget *>("TabSheet_LayersInput");
    inputs->resize(300, 260);
    inputs->layout()->activate();
    QWidget *panel = f.preview.Panel_Preset_Next_Freeze;
    const QList<QToolButton *> freezeButtons = panel->findChildren<QToolButton *>();
    QCOMPARE(freezeButtons.size(), 4);
    for (QToolButton *b : freezeButtons)
        QVERIFY2(panel->rect().contains(b->geometry()), qPrintable(b->objectName()));
    f.applyMode(1);
    QVERIFY(!f.main.Panel_Preset_Next_Freeze->isHidden());
    f.applyMode(0);
    auto *mirror = f.preview.findChild<TSmartItems *>("SmartItems_MATRIX_MIRROR");
    const struct
    {
        int layer;
        bool position, positionAndLive;
    } rows[] = {{0, false, false}, {3, true, true}, {6, true, false}};
    for (const auto &r : rows) {
        f.preview.SetDIMLayer(r.layer);
        QCOMPARE(mirror->ItemVisible(0), true);
        QCOMPARE(mirror->ItemVisible(2), r.position);
        QCOMPARE(mirror->ItemVisible(3), r.positionAndLive);
    }
    // Every audio input of model 74 has its source button; model 75 has no eighth.
    QVERIFY(!f.preview.audioSourceButton(8)->isHidden());
    f.receive("DEV75\r\n");
    f.preview.GestionAffichageFctDEV();
    QVERIFY(f.preview.audioSourceButton(8)->isHidden());
    QVERIFY(!f.preview.audioSourceButton(12)->isHidden());
    QVERIFY(f.preview.audioSourceButton(13)->isHidden());
}

void TstPresetWindows::matrixModeEditsTheNextPresetInBothWindows()
{
    Fixture f;
    f.load();
    f.receive("CM1\r\n");
    f.applyMode(1);
    QCOMPARE(f.main.DIM_PRESET(), 1);
    QCOMPARE(f.main.DIM_LAYER(), 3);
    QCOMPARE(f.preview.DIM_LAYER(), 2);
    QCOMPARE(f.main.windowTitle(), QStringLiteral("Output 2"));
    // Each canvas shows its output's layers of the next preset: Output 1 the background,
    // Output 2 the PiP.
    QVERIFY(f.preview.CadreLayer1->Geometry().isDrawn(2));
    QVERIFY(!f.preview.CadreLayer1->Geometry().isDrawn(3));
    QVERIFY(f.main.CadreLayer1->Geometry().isDrawn(3));
    QVERIFY(!f.main.CadreLayer1->Geometry().isDrawn(2));
    f.take();
    f.main.sourceButton(6)->click();
    // Only the first write is compared, since the click may send more after it. Its leading 1 is
    // the point: the main window now edits slot 1, where it would otherwise write 0,3,6IN.
    QCOMPARE(f.take().first(), QStringLiteral("1,3,6IN"));
    f.applyMode(0);
    QCOMPARE(f.main.DIM_PRESET(), 0);
    QCOMPARE(f.main.windowTitle(), QStringLiteral("Main"));
}

void TstPresetWindows::previewedLayerIsSentOnce()
{
    Fixture f;
    f.load();
    f.preview.SetDIMLayer(3);
    f.preview.sourceButton(5)->click(); // the pick flags are set from here on
    f.take();
    f.preview.layerButton(4)->click();
    // The device still holds layer 2 here, because no answer to the earlier 3NC was fed in. The
    // repeated click below is therefore held back by what was last asked, not by what the device
    // reported.
    QCOMPARE(f.take().filter("NC"), QStringList{"4NC"});
    // Until the device answers, the same layer is not asked for again.
    f.preview.layerButton(4)->click();
    QVERIFY(f.take().filter("NC").isEmpty());
}

void TstPresetWindows::templateIsNotUndoneByTheRestOfADrag()
{
    Fixture f;
    f.load();
    TForm_Preset &w = f.preview;
    w.SetDIMLayer(3);
    // Ten moves up to 33090: 33000 is sent and 33090 is left waiting. The template must discard
    // that waiting value, or the tick at the end would write it over 32768.
    for (int x = 33000; x < 33100; x += 10)
        w.ONNotifyPE_POS_HEvent(x, 3);
    f.take();
    w.ResizePipCentered(1.0); // "Full Screen"
    QVERIFY(f.take().contains("1,3,32768pH"));
    // The answers to the drag and to the template arrive: nothing of the drag follows.
    f.receive("pH1,3,33000\r\npH1,3,32768\r\n");
    f.clock += CanvasBuffers::TickInterval;
    QMetaObject::invokeMethod(&w.FTimeBuffer(), "timeout", Qt::DirectConnection);
    QVERIFY(f.take().filter("pH").isEmpty());
}

void TstPresetWindows::lockReachesTheLayerPage()
{
    Fixture f;
    f.load();
    QVERIFY(f.main.TabSheet_Layer->isEnabled());
    f.area.SetLocked(true);
    QVERIFY(!f.main.TabSheet_Layer->isEnabled());
    // The bar is checked too, as a control on the page: a disabled page disables its children with
    // it.
    QVERIFY(!f.main.findChild<QScrollBar *>("ScrollBar_PE_POS_H")->isEnabled());
}

void TstPresetWindows::sizeFieldFollowsTheOutputSize()
{
    Fixture f;
    f.load();
    f.preview.SetDIMLayer(3);
    auto *field = f.preview.findChild<TEditUpDown *>("EditUpDown_PE_SIZE_H");
    const int onXga = field->Position();
    // The same 512 pixels on a wider output take less of the field.
    f.receive("OH0,1920\r\n");
    QVERIFY(field->Position() < onXga);
    // The field's full scale of 32767 stands for the output width: 512 * 32767 / 1920 gives 8738,
    // against about 16384 at 1024. Just OH0 changed, so the preview's field is scaled by output 0
    // here.
    QCOMPARE(field->Position(), int(qRound(512.0 * 32767 / 1920)));
}

void TstPresetWindows::scaledFieldStepsOneShownUnit_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("mnemonic");
    QTest::addColumn<int>("start"); // what the device holds
    QTest::addColumn<bool>("up");
    QTest::addColumn<QList<int>>("expected"); // the device values three presses send
    // One pixel of the 1024 the field shows.
    QTest::newRow("size") << "EditUpDown_PE_SIZE_H" << "pW" << 512 << true << QList<int>{513, 514, 515};
    // One per cent of 0..255.
    QTest::newRow("opacity") << "EditUpDown_PE_BORDER_ALPHA" << "bA" << 255 << false << QList<int>{252, 249, 246};
    QTest::newRow("alpha") << "EditUpDown_PE_ALPHA" << "pA" << 0 << true << QList<int>{3, 6, 9};
    QTest::newRow("border size") << "EditUpDown_PE_BORDER_SIZE_H" << "bH" << 10 << true << QList<int>{11, 12, 13};
    QTest::newRow("colour") << "EditUpDown_PE_BORDER_COLOR" << "bC" << 33 << true << QList<int>{34, 35, 36};
    // A tenth of a second, the device's own step, not a whole second of 0..25.5 s.
    QTest::newRow("opening duration") << "EditUpDown_PE_OPENING_DURATION" << "oD" << 10 << true << QList<int>{11, 12, 13};
    QTest::newRow("closing duration") << "EditUpDown_PE_CLOSING_DURATION" << "cD" << 20 << false << QList<int>{19, 18, 17};
}

void TstPresetWindows::scaledFieldStepsOneShownUnit()
{
    QFETCH(QString, field);
    QFETCH(QString, mnemonic);
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(QList<int>, expected);
    Fixture f;
    f.load();
    f.preview.SetDIMLayer(3);
    f.receive(QStringLiteral("%1%2,3,%3\r\n").arg(mnemonic).arg(1).arg(start));
    auto *edit = f.preview.findChild<TEditUpDown *>(field);
    QVERIFY(edit);
    f.take();
    QList<int> sent;
    for (int press = 0; press < 3; ++press) {
        edit->UpDownClick(up ? btNext : btPrev);
        edit->ReleaseHold();
        const QStringList writes = f.takeWrites().filter(mnemonic);
        QCOMPARE(writes.size(), 1);
        const int value = writes.first().section(QLatin1Char(','), 2).chopped(2).toInt();
        sent << value;
        // The device answers before the next press.
        f.receive(QStringLiteral("%1%2,3,%3\r\n").arg(mnemonic).arg(1).arg(value));
    }
    QCOMPARE(sent, expected);
}

void TstPresetWindows::lockButtonsFollowTheSelectedLayer_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("size") << "SpeedButton_PE_SIZE_ASP";
    QTest::newRow("zoom") << "SpeedButton_PE_CROP_WIN_SIZE_ASP";
    QTest::newRow("border size") << "SpeedButton_PE_BORDER_SIZE";
}

void TstPresetWindows::lockButtonsFollowTheSelectedLayer()
{
    QFETCH(QString, button);
    Fixture f;
    f.load();
    TForm_Preset &w = f.preview;
    auto *lock = w.findChild<QToolButton *>(button);
    QVERIFY(lock);
    // Every pair of both PiPs at a ratio the lock can hold.
    for (int layer : {3, 4})
        for (int var : {int(Var::PE_SIZE_H), int(Var::PE_SIZE_V), int(Var::PE_CROP_WIN_SIZE_H), int(Var::PE_CROP_WIN_SIZE_V),
                        int(Var::PE_BORDER_SIZE_H), int(Var::PE_BORDER_SIZE_V)})
            f.session.driver().UpdateVariable(true, var, 100, {1, layer}, {});
    w.SetDIMLayer(3);
    lock->click();
    QVERIFY(lock->isChecked());
    w.SetDIMLayer(4);
    QVERIFY(!lock->isChecked());
    w.SetDIMLayer(3);
    QVERIFY(lock->isChecked());
}

void TstPresetWindows::typedLockedWidthSendsOnlyTheBoundedValue()
{
    Fixture f;
    f.load();
    TForm_Preset &w = f.preview;
    w.SetDIMLayer(3);
    // 512 x 384 locked at 4:3: a 1024 width would need 770 lines of a 768-line screen.
    w.findChild<QToolButton *>("SpeedButton_PE_SIZE_ASP")->click();
    auto *field = w.findChild<TEditUpDown *>("EditUpDown_PE_SIZE_H");
    QVERIFY(field);
    f.take();
    field->edit()->selectAll();
    QTest::keyClicks(field->edit(), QStringLiteral("1024"));
    QTest::keyClick(field->edit(), Qt::Key_Return);
    const QStringList writes = f.takeWrites();
    QCOMPARE(writes.filter(QStringLiteral("pW")), QStringList{QStringLiteral("1,3,1021pW")});
    QCOMPARE(writes.filter(QStringLiteral("pS")), QStringList{QStringLiteral("1,3,768pS")});
}

void TstPresetWindows::stripCaptionFitsItsButton()
{
    Fixture f;
    f.load();
    TForm_Preset &w = f.preview;
    w.show();
    // Layer 2, "Background Live" on DVI 1, opened: its button is drawn bold.
    w.SetDIMLayer(2);
    w.stripButton(1)->click();
    QToolButton *b = w.stripButton(1);
    const QFontMetrics fm(b->font());
    QVERIFY(b->width() > 0);
    for (const QString &line : b->text().split(QLatin1Char('\n')))
        QVERIFY2(fm.horizontalAdvance(line) < b->width(), qPrintable(line));
    // Word by word, from its first letter: a centred line too wide lost both ends.
    QVERIFY2(b->text().startsWith(QStringLiteral("Background")), qPrintable(b->text()));
    QVERIFY2(b->text().contains(QStringLiteral("Live")), qPrintable(b->text()));
}

QTEST_MAIN(TstPresetWindows)
#include "tst_presetwindows.moc"
