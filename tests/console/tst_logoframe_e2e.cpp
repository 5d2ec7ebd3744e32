// The Logos/Frames page against ostrel-sim: the capture window dragged on the framing
// control over a slow link, a logo stored, an operation aborted, and the device lost in
// the middle of one.

#include "CadrageDoubleLogo.h"
#include "Form_COPPROGRESS_fct_COPKIND.h"
#include "Form_Main.h"
#include "Form_Preset.h"
#include "Page_LogoFrame.h"
#include "SmartItems.h"
#include "common/LoadedConsole.h"

#include <QAbstractButton>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {

constexpr int LogoTwo = 2;
constexpr int LogoThree = 3;

struct Console
{
    QTemporaryDir dir;
    TForm_Main w;

    bool start(const SimProcess &sim)
    {
        if (!StartLoaded(w, sim, dir.path()))
            return false;
        w.OpenPage(TForm_Main::pgLogoFrame);
        // Record logo: the capture window shows on the framing control.
        w.Driver().SetVar(Var::PMODE, 2);
        QTest::qWait(0);
        for (int i = 0; i < 200 && w.Driver().GetVar(Var::PMODE) != 2; ++i)
            QTest::qWait(20);
        return w.Driver().GetVar(Var::PMODE) == 2;
    }
    TPage_LogoFrame &page() { return *w.Page_LogoFrame(); }
    TForm_COPPROGRESS_fct_COPKIND &progress() { return *w.Form_COPPROGRESS_fct_COPKIND(); }
    QWidget *abort() { return progress().findChild<QWidget *>(QStringLiteral("BitBtn_Pabort")); }
    TSmartItems *memories() { return page().findChild<TSmartItems *>(QStringLiteral("SmartItems_PCAPTURE_INDEX")); }
    void execute(int memory)
    {
        memories()->CallEventItemIndex(memory);
        QTRY_COMPARE(int(w.Driver().GetVar(Var::PCAPTURE_INDEX)), memory);
        page().Button_PEXECUTEClick();
    }
    bool logoValid(int memory) { return (w.Driver().GetVar(Var::PLOGOS_VALID) >> (memory - 1) & 1) != 0; }
};

} // namespace

class TstLogoFrameEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void dragKeepsOneValuePerEdgeOnTheWay();
    void logoStoredThroughTheProgressWindow();
    void abortStoresNothing();
    void simulatorStoppedWhileStoring();
};

// Every capture variable the console sends is counted until the device reports it back;
// with 100 ms on every message a drag outruns the link, and the control must wait.
void TstLogoFrameEndToEnd::dragKeepsOneValuePerEdgeOnTheWay()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--delay", "100"}));
    Console c;
    QVERIFY(c.start(sim));
    TComDriverOrvia &driver = c.w.Driver();
    const int edges[] = {Var::PCAPTURE_LEFT, Var::PCAPTURE_TOP, Var::PCAPTURE_WIDTH, Var::PCAPTURE_HEIGHT};
    // The device echoes every value it takes. A value sent while the mirror does not yet
    // hold the previous one sent means two values of that edge were on their way at once.
    // (A report is answered inside its own dispatch, so counting reports would be late.)
    std::map<int, int> lastSent;
    int doubles = 0;
    int sentCount = 0;
    QObject::connect(&driver, &TClassComDriverIndexed::OnSentString, &c.w, [&](quint16 var, const QString &text) {
        if (std::find(std::begin(edges), std::end(edges), int(var)) == std::end(edges))
            return;
        ++sentCount;
        if (lastSent.count(var) && driver.GetVar(var) != lastSent[var])
            ++doubles;
        lastSent[var] = QStringView(text).left(text.indexOf(QRegularExpression(QStringLiteral("[^0-9]")))).toInt();
    });

    TCadrageDoubleLogo *framing = c.page().CadrageDoubleLogo1;
    QTRY_VERIFY(framing->isVisible());
    // Grab the capture window's middle and move it right and down in small steps.
    QPoint at = framing->logic().drawnWindow().center();
    // The window's corner keeps its distance to the pointer where it was grabbed.
    const QPoint grab = at - framing->logic().drawnWindow().topLeft();
    QTest::mousePress(framing, Qt::LeftButton, Qt::NoModifier, at);
    for (int step = 0; step < 40; ++step) {
        at += QPoint(1, 1);
        QMouseEvent move(QEvent::MouseMove, at, framing->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(framing, &move);
        QTest::qWait(10);
    }
    QTest::mouseRelease(framing, Qt::LeftButton, Qt::NoModifier, at);
    // Where the operator let go, in the control's units.
    const QSize drawn = framing->logic().area();
    const int droppedLeft = int(CadrageDoubleLogoLogic::toValue(std::clamp(at.x() - grab.x(), 0, drawn.width()), drawn.width()));
    const int droppedTop = int(CadrageDoubleLogoLogic::toValue(std::clamp(at.y() - grab.y(), 0, drawn.height()), drawn.height()));
    QVERIFY(sentCount > 0);
    for (int e : edges)
        if (lastSent.count(e))
            QTRY_COMPARE_WITH_TIMEOUT(int(driver.GetVar(e)), lastSent[e], 10000);
    QCOMPARE(doubles, 0);
    // The control and the device both end where the window was dropped, however many
    // of the moves between were skipped on the way.
    QTRY_COMPARE(int(framing->LHPCAP()), droppedLeft);
    QTRY_COMPARE(int(framing->LVPCAP()), droppedTop);
    const int width = driver.GetVarDim1(0, Var::OUTIL_H);
    QVERIFY(width > 0);
    const int expected = int(std::nearbyint(double(width) * droppedLeft / 255.0)) + 32768;
    QTRY_COMPARE(int(driver.GetVar(Var::PCAPTURE_LEFT)), expected);
}

void TstLogoFrameEndToEnd::logoStoredThroughTheProgressWindow()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--op-ms", "600"}));
    Console c;
    QVERIFY(c.start(sim));
    QVERIFY(!c.logoValid(LogoTwo));
    QCOMPARE(c.memories()->ItemString(LogoTwo), QStringLiteral("Logo 2 (Empty)"));

    c.execute(LogoTwo);
    QTRY_VERIFY(c.progress().isVisible());
    QVERIFY(c.abort()->isVisible());
    QVERIFY(c.abort()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!c.progress().isVisible(), 10000);
    QVERIFY(c.w.centralWidget()->isEnabled());
    QTRY_VERIFY(c.logoValid(LogoTwo));
    QCOMPARE(c.memories()->ItemString(LogoTwo), QStringLiteral("Logo 2"));

    // The preset windows offer the stored logo on their logo layers.
    TForm_Preset *next = c.w.Form_Preset_Next();
    next->SetDIMLayer(6);
    QTRY_VERIFY(next->sourceButton(LogoTwo)->isEnabled());

    const CliResult r = runCli({"--tcp", sim.tcp(), "get", "PSTATUS_WIDTH[2]"});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.trimmed().endsWith(QByteArray::number(c.w.Driver().GetVar(Var::PCAPTURE_WIDTH))), r.out.constData());
}

void TstLogoFrameEndToEnd::abortStoresNothing()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--op-ms", "5000"}));
    Console c;
    QVERIFY(c.start(sim));
    c.execute(LogoThree);
    QTRY_VERIFY(c.progress().isVisible());
    QTRY_VERIFY(c.abort()->isVisible());
    QTest::mouseClick(c.abort(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!c.progress().isVisible(), 10000);
    QVERIFY(c.w.centralWidget()->isEnabled());
    QVERIFY(!c.logoValid(LogoThree));
    QCOMPARE(c.memories()->ItemString(LogoThree), QStringLiteral("Logo 3 (Empty)"));
}

void TstLogoFrameEndToEnd::simulatorStoppedWhileStoring()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--op-ms", "20000"}));
    Console c;
    QVERIFY(c.start(sim));
    c.execute(LogoTwo);
    QTRY_VERIFY(c.progress().isVisible());
    QVERIFY(!c.w.centralWidget()->isEnabled());
    sim.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!c.progress().isVisible(), 20000);
    QVERIFY(c.w.centralWidget()->isEnabled());
    QVERIFY(c.w.menuBar()->isEnabled());
}

QTEST_MAIN(TstLogoFrameEndToEnd)
#include "tst_logoframe_e2e.moc"
