// The Keying page, the Logos/Frames page's mode and the projector messages against
// ostrel-sim, each read back with ostrel-cli: what the console sends is what the device
// holds, and what another client changes reaches the console.

#include "Form_Main.h"
#include "Form_MessageProjector.h"
#include "Page_Keying.h"
#include "common/LoadedConsole.h"

#include <QAction>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Console
{
    QTemporaryDir dir;
    TForm_Main w;
    bool start(const SimProcess &sim) { return StartLoaded(w, sim, dir.path()); }
};

} // namespace

class TstPagesSimEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void keyingReachesTheKeyedInput();
    void logosFramesFollowsTheDevicesMode();
    void projectorMessageReadBack();
};

void TstPagesSimEndToEnd::keyingReachesTheKeyedInput()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0"}));
    Console c;
    QVERIFY(c.start(sim));
    // Input 5 on the previewed layer 2 of the next preset: the page keys input index 4.
    QCOMPARE(runCli({"--tcp", sim.tcp(), "set", "PE_INPUTNUM[1][2]", "5"}).code, 0);
    QCOMPARE(runCli({"--tcp", sim.tcp(), "set", "PREVIEWED_LAYER", "2"}).code, 0);
    c.w.OpenPage(TForm_Main::pgKeying);
    TPage_Keying *page = c.w.Page_Keying();
    QTRY_COMPARE(page->GetTabSheet_Keying_DIM_INPUT(), 4);
    QCOMPARE(cliGet(sim, "IN_KEYING_GRAB_ENABLE"), 0);

    auto *red = page->findChild<QScrollBar *>(QStringLiteral("ScrollBar_P_KEYING_R_LEVEL_FTabSheet_Keying_DIM_INPUT"));
    QVERIFY(red);
    red->setValue(77);
    QTRY_COMPARE(cliGet(sim, "IN_KEYING_R_LEVEL[4]"), 77);
    QCOMPARE(cliGet(sim, "IN_KEYING_R_LEVEL[3]"), int(OrviaDictionary[Var::IN_KEYING_R_LEVEL].Default));

    // "Get": the device takes the colour at the grab point and reports it.
    page->SpeedButton_IN_KEYING_GRAB_GETClick();
    QTRY_COMPARE(int(c.w.Driver().GetVarDim1(4, Var::IN_KEYING_R_LEVEL)), 32);
    QCOMPARE(red->value(), 32);
}

void TstPagesSimEndToEnd::logosFramesFollowsTheDevicesMode()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0"}));
    Console c;
    QVERIFY(c.start(sim));
    c.w.OpenPage(TForm_Main::pgLogoFrame);
    QTRY_COMPARE(cliGet(sim, "PMODE"), 2);
    // Another client puts the device back to normal: the page closes.
    QCOMPARE(runCli({"--tcp", sim.tcp(), "set", "PMODE", "0"}).code, 0);
    QTRY_VERIFY(c.w.OpenPageIndex() != TForm_Main::pgLogoFrame);
    // Opened again and left: the device records nothing behind the operator's back.
    c.w.OpenPage(TForm_Main::pgLogoFrame);
    QTRY_COMPARE(cliGet(sim, "PMODE"), 2);
    c.w.OpenPage(TForm_Main::pgImage);
    QTRY_COMPARE(cliGet(sim, "PMODE"), 0);
}

void TstPagesSimEndToEnd::projectorMessageReadBack()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0"}));
    Console c;
    QVERIFY(c.start(sim));
    auto *messageOn = c.w.findChild<QAction *>(QStringLiteral("MessageOn1"));
    QVERIFY(messageOn);
    messageOn->trigger();
    TForm_MessageProjector &window = c.w.Form_MessageProjector();
    QTRY_VERIFY(window.isVisible());
    window.GestionClear();
    for (int code : {int('A'), int('B'), 13})
        QVERIFY(window.Edit_MessageKeyPress(code));
    window.Button_okClick();
    QTRY_COMPARE(cliGet(sim, "STDBYPROJ_ON[0]"), 65);
    QCOMPARE(cliGet(sim, "STDBYPROJ_ON[1]"), 66);
    QCOMPARE(cliGet(sim, "STDBYPROJ_ON[2]"), 13);
    QCOMPARE(cliGet(sim, "STDBYPROJ_ON[3]"), 0);
}

QTEST_MAIN(TstPagesSimEndToEnd)
#include "tst_pages_sim_e2e.moc"
