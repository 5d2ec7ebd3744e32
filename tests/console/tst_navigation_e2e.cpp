// The whole console window on the real simulator, driven with the mouse: what the page
// strip tells the device when pages open and close, the question asked when changed
// connection settings are left, a Preview source chosen in the layer status block and a
// source changed by another client, and the Keying page's grabber. What the console sent
// is read from the simulator's trace, so it is what the device really acted on.

#include "ConTypeCfgForm_Merak.h"
#include "CustomMessageDialog.h"
#include "Form_Main.h"
#include "Form_Preset.h"
#include "GestionSlide.h"
#include "Page_Image.h"
#include "Page_Keying.h"
#include "SmartItems.h"
#include "common/LoadedConsole.h"

#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

using M = TForm_Main;

// One line of the simulator's trace: "rx <client> <message> <ms>".
struct Received
{
    int client = -1;
    QString message;
};

// A simulator with its trace on, and the console window loaded from it over TCP.
struct Console
{
    QTemporaryDir dir;
    SimProcess sim;
    M w;
    QList<Received> trace;
    qsizetype looked = 0; // trace lines already handed out
    int client = -1;      // the console's client number at the simulator

    bool start()
    {
        if (!sim.start({"--port", "0", "--trace"}) || !StartLoaded(w, sim, dir.path()))
            return false;
        sent(); // learns the console's client number and passes over the load
        return client >= 0;
    }

    void readTrace()
    {
        while (sim.process.canReadLine()) {
            const QStringList f = QString::fromLatin1(sim.process.readLine()).trimmed().split(' ');
            if (f.size() == 4 && f[0] == QLatin1String("rx"))
                trace.append({f[1].toInt(), f[2]});
        }
    }

    // What the console has sent since the last call, as the device received it, without
    // the link's supervision (its repeated device code request). A query the console sends last marks the end: one socket
    // keeps the order, so once the device has it, it has everything sent before.
    QStringList sent()
    {
        const QString fence = QString::fromLatin1(w.Driver().GetVarData(Var::IN_KEYING_GRAB_V).Request());
        const QString supervision = QString::fromLatin1(w.Driver().GetVarData(Var::DEV).Request());
        w.Driver().QueryVar(Var::IN_KEYING_GRAB_V);
        QStringList got;
        const bool fenced = QTest::qWaitFor([&] {
            readTrace();
            while (looked < trace.size()) {
                const Received &r = trace.at(looked++);
                if (r.message == fence && (client < 0 || r.client == client)) {
                    client = r.client;
                    return true;
                }
                if (r.client == client && r.message != supervision)
                    got << r.message;
            }
            return false;
        }, 10000);
        if (!fenced)
            got << QStringLiteral("(the console's query never reached the device)");
        return got;
    }

    TGestionSlide &strip() { return *w.GestionSlide_Main(); }
    // The operator's press on a page's button of the strip.
    void press(int page) { QTest::mouseClick(strip().Button(page), Qt::LeftButton); }
    // The close picture of the open page.
    QToolButton *closePicture()
    {
        const int page = w.OpenPageIndex();
        return w.findChild<QToolButton *>(page == 0 ? QStringLiteral("Image_Close") : QStringLiteral("Image_Close_%1").arg(page));
    }
    CliResult cli(const QStringList &args) { return runCli(QStringList{"--tcp", sim.tcp()} + args); }
    QString get(const QString &element)
    {
        const CliResult r = cli({"get", element});
        return r.code == 0 ? QString::fromLatin1(r.out.trimmed()) : QStringLiteral("(get failed: %1)").arg(r.code);
    }
};

// One thing done to the window, what the device then received from the console, and
// the page open afterwards (-1: none).
struct Step
{
    QString action; // a page caption, "close" or "device normal mode"
    QStringList sent;
    int openAfter;
};
using Steps = QList<Step>;

// The operator picks an item of a combo-style selector: its drop-down button, then the
// item in the menu that opens.
bool choose(TSmartItems &items, const QString &text)
{
    QTest::mouseClick(items.dropDownButton(), Qt::LeftButton);
    QMenu *menu = items.PopupMenu();
    if (!menu || !QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
        return false;
    for (QAction *a : menu->actions()) {
        if (a->text() == text && a->isVisible() && a->isEnabled()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return true;
        }
    }
    menu->close();
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Step)

class TstNavigationEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase() { fConsole.reset(); }
    void pagesTellTheDevice_data();
    void pagesTellTheDevice();
    void leavingChangedConnectionSettingsAsks_data();
    void leavingChangedConnectionSettingsAsks();
    void previewSourceChoiceAndReportsElsewhere();
    void grabberGetTakesTheKeyColour();

private:
    // The load is the slow part: the rows of one test function share one simulator and
    // one console; the next function starts afresh.
    Console *console();

    QTemporaryDir fConfigHome;
    std::unique_ptr<Console> fConsole;
    QByteArray fConsoleOf;
};

void TstNavigationEndToEnd::initTestCase()
{
    QVERIFY(fConfigHome.isValid());
    qputenv("XDG_CONFIG_HOME", fConfigHome.path().toLocal8Bit());
}

void TstNavigationEndToEnd::cleanup()
{
    SetMessageResponder(nullptr);
    // A failed row may leave a page or the link in any state: the next row starts afresh.
    if (QTest::currentTestFailed())
        fConsole.reset();
}

Console *TstNavigationEndToEnd::console()
{
    if (fConsole && fConsoleOf == QTest::currentTestFunction())
        return fConsole.get();
    fConsole.reset();
    auto c = std::make_unique<Console>();
    if (!c->start())
        return nullptr;
    fConsole = std::move(c);
    fConsoleOf = QTest::currentTestFunction();
    return fConsole.get();
}

void TstNavigationEndToEnd::pagesTellTheDevice_data()
{
    QTest::addColumn<Steps>("steps");
    const QString logos = QStringLiteral("Logos/Frames");
    const QString keying = QStringLiteral("Keying");
    QTest::newRow("Logos/Frames opened, then another page")
        << Steps{{logos, {"2PM"}, M::pgLogoFrame}, {"Input", {"0PM"}, M::pgInput}};
    QTest::newRow("Logos/Frames closed by its close picture")
        << Steps{{logos, {"2PM"}, M::pgLogoFrame}, {"close", {"0PM"}, -1}};
    QTest::newRow("Logos/Frames closed by its own button")
        << Steps{{logos, {"2PM"}, M::pgLogoFrame}, {logos, {"0PM"}, -1}};
    // The console ends the recording it stood for as on any other way out of the page.
    QTest::newRow("the device back in normal mode closes Logos/Frames")
        << Steps{{logos, {"2PM"}, M::pgLogoFrame}, {"device normal mode", {"0PM"}, -1}};
    QTest::newRow("Keying entered, then another page")
        << Steps{{keying, {"0Kg"}, M::pgKeying}, {"Audio", {"0Kg"}, M::pgAudio}};
    QTest::newRow("Keying closed by its close picture")
        << Steps{{keying, {"0Kg"}, M::pgKeying}, {"close", {"0Kg"}, -1}};
    QTest::newRow("Logos/Frames straight to Keying and out")
        << Steps{{logos, {"2PM"}, M::pgLogoFrame}, {keying, {"0PM", "0Kg"}, M::pgKeying}, {"close", {"0Kg"}, -1}};
    QTest::newRow("other pages tell nothing")
        << Steps{{"Input", {}, M::pgInput}, {"Image", {}, M::pgImage}, {"close", {}, -1}};
}

void TstNavigationEndToEnd::pagesTellTheDevice()
{
    QFETCH(Steps, steps);
    Console *c = console();
    QVERIFY(c);
    c->w.ClosePage();
    c->sent();
    for (const Step &step : steps) {
        if (step.action == QLatin1String("close")) {
            QToolButton *close = c->closePicture();
            QVERIFY(close && close->isVisible());
            QTest::mouseClick(close, Qt::LeftButton);
        } else if (step.action == QLatin1String("device normal mode")) {
            QCOMPARE(c->cli({"set", "PMODE", "0"}).code, 0);
        } else {
            int page = 0;
            while (page < M::PageCount && c->strip().Button(page)->text() != step.action)
                ++page;
            QVERIFY2(page < M::PageCount, qPrintable(step.action));
            QVERIFY(c->strip().Button(page)->isVisible());
            c->press(page);
        }
        QTRY_COMPARE(c->w.OpenPageIndex(), step.openAfter);
        if (step.openAfter >= 0)
            QVERIFY(c->strip().GetTabForm(step.openAfter)->isVisible());
        QCOMPARE(c->sent(), step.sent);
    }
}

void TstNavigationEndToEnd::leavingChangedConnectionSettingsAsks_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("press");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("openAfter");
    QTest::newRow("type switched to UDP, another page") << "UDP" << int(M::pgAudio) << true << int(M::pgAudio);
    QTest::newRow("address typed, another page") << "address" << int(M::pgInput) << true << int(M::pgInput);
    QTest::newRow("address typed, the Connection page's own button")
        << "address" << int(M::pgConnection) << true << -1;
    QTest::newRow("nothing changed") << "" << int(M::pgInput) << false << int(M::pgInput);
}

void TstNavigationEndToEnd::leavingChangedConnectionSettingsAsks()
{
    QFETCH(QString, change);
    QFETCH(int, press);
    QFETCH(bool, asked);
    QFETCH(int, openAfter);
    Console *c = console();
    QVERIFY(c);
    // Opening the page loads the link's settings into the dialog.
    if (c->w.OpenPageIndex() != M::pgConnection)
        c->press(M::pgConnection);
    QCOMPARE(c->w.OpenPageIndex(), int(M::pgConnection));
    TConTypeCfgForm_Merak &dialog = c->w.ConTypeCfgForm_Merak();
    QCOMPARE(dialog.ConType(), ctTCP);
    if (change == QLatin1String("UDP")) {
        auto *udp = dialog.findChild<QRadioButton *>(QStringLiteral("RadioButton_UDP"));
        QVERIFY(udp && udp->isVisible());
        QTest::mouseClick(udp, Qt::LeftButton);
        QCOMPARE(dialog.ConType(), ctUDP);
    } else if (change == QLatin1String("address")) {
        auto *address = dialog.findChild<QLineEdit *>(QStringLiteral("Edit_TCP_RemoteAddress"));
        QVERIFY(address && address->isVisible());
        QCOMPARE(address->text(), QStringLiteral("127.0.0.1"));
        QTest::keyClick(address, Qt::Key_End);
        QTest::keyClick(address, Qt::Key_Backspace);
        QTest::keyClicks(address, QStringLiteral("2"));
        QCOMPARE(dialog.IpRemoteAddress(), QStringLiteral("127.0.0.2"));
    }

    QStringList questions;
    SetMessageResponder([&](const QString &text, TMsgDlgType, TMsgDlgButtons buttons) {
        questions << text;
        // Declined: the link stays on the simulator.
        return buttons & mbCancel ? mrCancel : mrNo;
    });
    c->press(press);
    QCOMPARE(questions, asked ? QStringList{QStringLiteral("Connection Settings has been changed. Apply new settings ?")}
                              : QStringList{});
    QTRY_COMPARE(c->w.OpenPageIndex(), openAfter);
    QCOMPARE(c->w.Driver().ConType(), ctTCP);
    QCOMPARE(c->w.Driver().IPRemoteAddress(), QStringLiteral("127.0.0.1"));
    QCOMPARE(c->w.Driver().IPRemotePort(), c->sim.port());
    QVERIFY(c->w.Driver().Connected());
}

void TstNavigationEndToEnd::previewSourceChoiceAndReportsElsewhere()
{
    Console *c = console();
    QVERIFY(c);
    M &w = c->w;
    c->press(M::pgImage);
    QCOMPARE(w.OpenPageIndex(), int(M::pgImage));
    auto *pip1Next = w.findChild<TSmartItems *>(QStringLiteral("SmartItems_LAYERLIVE_Pip1_Next"));
    auto *pip1Current = w.findChild<TSmartItems *>(QStringLiteral("SmartItems_LAYERLIVE_Pip1_Current"));
    QVERIFY(pip1Next && pip1Current);
    QVERIFY(pip1Next->isVisible());
    QVERIFY(w.Page_Image()->isAncestorOf(pip1Next));
    // The simulator's show: input 2 in the current PiP1, input 4 in the next one.
    QCOMPARE(pip1Next->ItemIndex(), 4);
    QCOMPARE(pip1Current->ItemIndex(), 2);
    c->sent();

    // What the box shows, each time it changes, next to what the device had reported.
    QStringList shown;
    connect(pip1Next->edit(), &QLineEdit::textChanged, this, [&](const QString &text) {
        shown << QStringLiteral("%1 with %2 reported").arg(text).arg(w.Driver().GetVarDim2(1, 3, Var::PE_INPUTNUM));
    });
    QVERIFY(choose(*pip1Next, QStringLiteral("Input 3")));
    QCOMPARE(pip1Next->ItemIndex(), 4);
    QCOMPARE(pip1Next->edit()->text(), QStringLiteral("Input 4"));
    // The choice, then the layer it makes the previewed one; the next preset window asks
    // about that layer's transitions besides, which writes nothing.
    static const QRegularExpression write(QStringLiteral("^(\\d+,)*\\d+[A-Za-z]+$"));
    QCOMPARE(c->sent().filter(write), (QStringList{"1,3,3IN", "3NC"}));
    QTRY_COMPARE(pip1Next->ItemIndex(), 3);
    QCOMPARE(shown, QStringList{QStringLiteral("Input 3 with 3 reported")});
    disconnect(pip1Next->edit(), nullptr, this, nullptr);
    QCOMPARE(c->get(QStringLiteral("PE_INPUTNUM[1][3]")), QStringLiteral("PE_INPUTNUM[1][3]=3"));

    // Another client puts input 5 into the current PiP1.
    QCOMPARE(c->cli({"set", "PE_INPUTNUM[0][3]", "5"}).code, 0);
    QTRY_COMPARE(pip1Current->ItemIndex(), 5);
    QCOMPARE(pip1Next->ItemIndex(), 3);
    // Each preset window's box shows its own slot; the marks say which inputs each preset
    // uses: background and PiP1 on inputs 1 and 5 on air; in the next one input 3 twice,
    // and logo 1, whose picture number counts as input 1 as in the Image page's usage.
    struct Window
    {
        TForm_Preset *form;
        int pip1;
        QList<int> inputs;
    };
    for (const Window &p : {Window{w.Form_Preset(), 5, {1, 5}}, Window{w.Form_Preset_Next(), 3, {1, 3}}}) {
        const QString which = p.form == w.Form_Preset() ? QStringLiteral("current") : QStringLiteral("next");
        auto *box = p.form->findChild<TSmartItems *>(QStringLiteral("SmartItems_LAYERLIVE_Pip1"));
        QVERIFY(box);
        QCOMPARE(w.Driver().GetVarDim2(p.form->DIM_PRESET(), 3, Var::PE_INPUTNUM), quint16(p.pip1));
        QTRY_COMPARE(box->ItemIndex(), p.pip1);
        for (int input = 0; input <= 14; ++input)
            QVERIFY2(p.form->InputActif(input) == p.inputs.contains(input),
                     qPrintable(QStringLiteral("%1 window, input %2").arg(which).arg(input)));
    }
}

void TstNavigationEndToEnd::grabberGetTakesTheKeyColour()
{
    Console *c = console();
    QVERIFY(c);
    M &w = c->w;
    // The next preset's background (layer 2, previewed) is input 3; chroma keyed, so that
    // the grabber is offered.
    QCOMPARE(c->cli({"set", "IN_KEYING_TYPE[2]", "2"}).code, 0);
    QTRY_COMPARE(w.Driver().GetVarDim1(2, Var::IN_KEYING_TYPE), quint16(2));
    c->press(M::pgKeying);
    QCOMPARE(w.OpenPageIndex(), int(M::pgKeying));
    QCOMPARE(c->sent(), QStringList{"0Kg"});
    QCOMPARE(w.Page_Keying()->GetTabSheet_Keying_DIM_INPUT(), 2);
    const QStringList levels = {"IN_KEYING_R_LEVEL[2]", "IN_KEYING_G_LEVEL[2]", "IN_KEYING_B_LEVEL[2]"};
    QStringList before;
    for (const QString &l : levels)
        before << c->get(l);
    QCOMPARE(before, (QStringList{"IN_KEYING_R_LEVEL[2]=0", "IN_KEYING_G_LEVEL[2]=255", "IN_KEYING_B_LEVEL[2]=0"}));

    auto *enable = w.findChild<QToolButton *>(QStringLiteral("SpeedButton_IN_KEYING_GRAB_ENABLE"));
    auto *get = w.findChild<QToolButton *>(QStringLiteral("SpeedButton_IN_KEYING_GRAB_GET"));
    QVERIFY(enable && get);
    QVERIFY(enable->isVisible());
    QVERIFY(!get->isEnabled());
    QTest::mouseClick(enable, Qt::LeftButton);
    QTRY_VERIFY(get->isEnabled());
    QVERIFY(enable->isChecked());
    QCOMPARE(c->sent(), QStringList{"1Kg"});

    QTest::mouseClick(get, Qt::LeftButton);
    QCOMPARE(c->sent(), (QStringList{"1Kc", "0Kg"}));
    QStringList after;
    for (const QString &l : levels)
        after << c->get(l);
    QCOMPARE(after, (QStringList{"IN_KEYING_R_LEVEL[2]=32", "IN_KEYING_G_LEVEL[2]=192", "IN_KEYING_B_LEVEL[2]=64"}));
    // The page follows: the grabber off again, "Get" up, the colour rows on the new colour.
    QTRY_VERIFY(!get->isEnabled());
    QVERIFY(!enable->isChecked());
    QVERIFY(!get->isChecked());
    auto *red = w.findChild<QScrollBar *>(QStringLiteral("ScrollBar_P_KEYING_R_LEVEL_FTabSheet_Keying_DIM_INPUT"));
    QVERIFY(red);
    QTRY_COMPARE(red->value(), 32);
}

QTEST_MAIN(TstNavigationEndToEnd)
#include "tst_navigation_e2e.moc"
