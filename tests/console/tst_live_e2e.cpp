// Live switching against ostrel-sim: a preset memory saved and recalled, a take by the
// button and by the T-bar, and the matrix mode, with the notices the operator sees while
// the device works.

#include "Form_Main.h"
#include "Form_Preset.h"
#include "Form_SavePreset.h"
#include "LiveArea.h"
#include "LiveNotices.h"
#include "ModeArea.h"
#include "Page_Audio.h"
#include "Page_VideoOut.h"
#include "SmartItems.h"
#include "common/LoadedConsole.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The window connected to a simulator and loaded.
struct Console
{
    QTemporaryDir dir;
    TForm_Main w;

    bool start(const SimProcess &sim)
    {
        const bool loaded = StartLoaded(w, sim, dir.path());
        w.ClosePage();
        return loaded;
    }
    // The elements of every preset variable in one slot, as the window's mirror holds them.
    QList<int> slot(int s)
    {
        QList<int> values;
        for (int var : {Var::PE_INPUTNUM, Var::PE_POS_H, Var::PE_POS_V, Var::PE_SIZE_H, Var::PE_SIZE_V, Var::PE_ALPHA,
                        Var::PE_BORDER_STYLE, Var::PE_OPENING_TRANSITION})
            for (int layer = 0; layer < w.Driver().GetVarData(var).DimensionLength(1); ++layer)
                values << w.Driver().GetVarDim2(s, layer, var);
        return values;
    }
    // The preview made different from every memory: its background shows input 7.
    void changePreview(int input)
    {
        w.Driver().SetVarDim2(1, 2, Var::PE_INPUTNUM, quint16(input));
        QTRY_COMPARE(w.Driver().GetVarDim2(1, 2, Var::PE_INPUTNUM), quint16(input));
    }
};

// Every element of PE_ variables in one slot, from the simulator's own dump.
QMap<QString, QString> dumpedSlot(const SimProcess &sim, int slot)
{
    QMap<QString, QString> out;
    const CliResult r = runCli({"--tcp", sim.tcp(), "dump"});
    for (const QByteArray &line : r.out.split('\n')) {
        const QString l = QString::fromLatin1(line).trimmed();
        const QString prefix = QStringLiteral("[%1][").arg(slot);
        const int at = l.indexOf(prefix);
        if (l.startsWith(QLatin1String("PE_")) && at > 0)
            out.insert(l.left(at) + l.mid(at + prefix.size() - 1), l);
    }
    return out;
}

} // namespace

class TstLiveEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void memorySavedRecalledAndTaken();
    void tbarTakesAtTheOtherEnd();
    void matrixModeOnTheLargerModel();
    void smallerModelHasOneMode();
    void freezeAllReachesTheDevice();
};

void TstLiveEndToEnd::memorySavedRecalledAndTaken()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--take-ms", "400", "--copy-ms", "400"}));
    Console c;
    QVERIFY(c.start(sim));
    LiveArea &live = c.w.Live();
    c.changePreview(7);

    // Preset 2, "Save from preview": the notice stands while the device copies.
    live.SpeedButton_Preset[1]->click();
    live.Form_SavePreset->BitBtn_COPY_FROM_Preview->click();
    QTRY_VERIFY(!live.Form_StepBack->isHidden());
    QCOMPARE(live.Form_StepBack->text(), QStringLiteral("Save from preview"));
    QVERIFY(live.SpeedButton_StepBack->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(live.Form_StepBack->isHidden(), 5000);
    QVERIFY(!live.SpeedButton_Preset[1]->isChecked());
    const QMap<QString, QString> memory = dumpedSlot(sim, 4);
    QVERIFY(!memory.isEmpty());
    QMap<QString, QString> preview = dumpedSlot(sim, 1);
    for (auto it = memory.cbegin(); it != memory.cend(); ++it)
        if (!it.key().startsWith(QLatin1String("PE_WAS_SETTED")))
            QCOMPARE(it.value().section('=', 1), preview.value(it.key()).section('=', 1));

    // The preview changed again, then memory 2 loaded back to it and taken.
    c.changePreview(9);
    live.SpeedButton_Preset[1]->click();
    live.Form_SavePreset->BitBtn_COPY_TO_Preview->click();
    QTRY_VERIFY(!live.Form_StepBack->isHidden());
    QCOMPARE(live.Form_StepBack->text(), QStringLiteral("Load to preview"));
    QTRY_VERIFY_WITH_TIMEOUT(live.Form_StepBack->isHidden(), 5000);
    QCOMPARE(c.slot(1), c.slot(4));

    live.SpeedButton_Take->click();
    QTRY_VERIFY(!live.Form_Take->isHidden());
    QVERIFY(live.SpeedButton_Take->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(live.Form_Take->isHidden(), 5000);
    QVERIFY(!live.SpeedButton_Take->isChecked());
    QCOMPARE(c.slot(0), c.slot(4));
    QCOMPARE(c.w.Driver().GetVarDim2(0, 2, Var::PE_INPUTNUM), quint16(7));
}

void TstLiveEndToEnd::tbarTakesAtTheOtherEnd()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--take-ms", "100"}));
    Console c;
    QVERIFY(c.start(sim));
    c.changePreview(6);
    const QList<int> preview = c.slot(1);
    QSlider *bar = c.w.Live().ScrollBar_Tbar;
    QVERIFY(bar->isEnabled());
    const int from = bar->value();
    const int to = from == bar->minimum() ? bar->maximum() : bar->minimum();
    // Dragged across, step by step, and let go at the other end.
    bar->setSliderDown(true);
    emit bar->sliderPressed();
    for (int k = 1; k <= 10; ++k)
        bar->setValue(from + (to - from) * k / 10);
    bar->setSliderDown(false);
    emit bar->sliderReleased();
    QTRY_VERIFY_WITH_TIMEOUT(c.w.Driver().GetVar(Var::TAKE) == 0 && c.slot(0) == preview, 5000);
    QCOMPARE(c.w.Driver().GetVarDim2(0, 2, Var::PE_INPUTNUM), quint16(6));
}

void TstLiveEndToEnd::matrixModeOnTheLargerModel()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0"}));
    Console c;
    QVERIFY(c.start(sim));
    // A take status that holds the T-bar: the matrix mode gives it back.
    QCOMPARE(runCli({"--tcp", sim.tcp(), "set", "TAKEINFO", "2"}).code, 0);
    QTRY_VERIFY(!c.w.Live().ScrollBar_Tbar->isEnabled());
    c.w.OpenPage(TForm_Main::pgMode);
    c.w.Modes().ModeButtons[1]->click();
    QTRY_COMPARE(c.w.windowTitle(), QStringLiteral("Ostrel300 - Matrix"));
    QCOMPARE(c.w.Form_Preset()->windowTitle(), QStringLiteral("Output 2"));
    QCOMPARE(c.w.Form_Preset_Next()->windowTitle(), QStringLiteral("Output 1"));
    QVERIFY(c.w.Live().ScrollBar_Tbar->isEnabled());
    QVERIFY(c.w.Live().Form_SavePreset->OutputSelectorShown());
    QCOMPARE(c.w.Page_Audio()->findChild<QLabel *>("Label_Audio_Main")->text(), QStringLiteral("Output 1"));
    QCOMPARE(c.w.Page_Audio()->findChild<QLabel *>("Label_Audio_Prelist")->text(), QStringLiteral("Output 2"));
    auto *recording = c.w.Page_VideoOut()->findChild<TSmartItems *>(QStringLiteral("SmartItems_USER_RECORDING_MODE_MI"));
    QVERIFY(!recording->isHidden());
    for (int item = 0; item < 4; ++item)
        QVERIFY(recording->ItemVisible(item));
    // Both windows edit the next preset; the main one is no longer locked.
    QCOMPARE(c.w.Form_Preset()->DIM_PRESET(), 1);
    QVERIFY(!c.w.Live().SpeedButton_Lock->isChecked());
    QVERIFY(c.w.Form_Preset()->EnabledPreset());

    c.w.Modes().ModeButtons[0]->click();
    QTRY_COMPARE(c.w.windowTitle(), QStringLiteral("Ostrel300 - Mixer"));
    QVERIFY(recording->isHidden());
    QCOMPARE(c.w.Page_Audio()->findChild<QLabel *>("Label_Audio_Main")->text(), QStringLiteral("Main (1)"));
    QVERIFY(c.w.Live().SpeedButton_Lock->isChecked());
    QVERIFY(!c.w.Form_Preset()->EnabledPreset());
}

void TstLiveEndToEnd::smallerModelHasOneMode()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--code", "75"}));
    Console c;
    QVERIFY(c.start(sim));
    QCOMPARE(c.w.windowTitle(), QStringLiteral("Ostrel200 - Mixer"));
    QVERIFY(!c.w.PageTabVisible(TForm_Main::pgMode));
    QVERIFY(!c.w.Modes().ModeButtons[1]->isVisibleTo(c.w.Modes().ModeButtons[1]->parentWidget()));
    // The device keeps its one mode whatever it is asked.
    runCli({"--tcp", sim.tcp(), "set", "SWITCHER_MODE", "1"});
    QTest::qWait(300);
    QCOMPARE(c.w.windowTitle(), QStringLiteral("Ostrel200 - Mixer"));
}

void TstLiveEndToEnd::freezeAllReachesTheDevice()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0"}));
    Console c;
    QVERIFY(c.start(sim));
    // The inputs the main preset shows live.
    QList<int> used;
    for (int layer : {2, 3, 4})
        if (const int input = c.w.Driver().GetVarDim2(0, layer, Var::PE_INPUTNUM); input != 0)
            used << input;
    QVERIFY(!used.isEmpty());
    QToolButton *freezeAll = c.w.Form_Preset_Next()->SpeedButton_Freeze_InputActif;
    QVERIFY(!freezeAll->isChecked());
    freezeAll->click();
    for (int input : used) {
        const CliResult r = runCli({"--tcp", sim.tcp(), "get", QStringLiteral("SET_FREEZE[%1]").arg(input - 1)});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.trimmed().endsWith("=1"), r.out.constData());
    }
    // Everything frozen: the button is down, and a second click thaws it all.
    QTRY_VERIFY(freezeAll->isChecked());
    freezeAll->click();
    QTRY_VERIFY(!freezeAll->isChecked());
    for (int input : used)
        QTRY_COMPARE(c.w.Driver().GetVarDim1(input - 1, Var::SET_FREEZE), quint16(0));
}

QTEST_MAIN(TstLiveEndToEnd)
#include "tst_live_e2e.moc"
