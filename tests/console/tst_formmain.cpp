// The console window against the simulator's device served in-process, on the offscreen
// platform, with the link's supervision and the load's replay ticked by the test.

#include "ConTypeCfgForm_Merak.h"
#include "CustomMessageDialog.h"
#include "Form_About.h"
#include "CadreLayer_Orvia.h"
#include "ConfigTotal.h"
#include "ContypeCfg.h"
#include "Form_Main.h"
#include "Form_SaveLoadConfigTotal.h"
#include "TextFile.h"
#include "Form_Preset.h"
#include "PresetArea.h"
#include "Form_Traffic.h"
#include "GestionSlide.h"
#include "common/FastConsole.h"
#include "common/OfflineConsole.h"
#include "common/ServedDevice.h"
#include "common/SettingsFile.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUdpSocket>
#include <QScreen>
#include <QtTest>

using S = TOrviaVariables;

// Each case builds a fresh console window, points it at a simulator, a loopback link or no link,
// and reads back the state of its pages, panels and driver. Message boxes go to a responder
// instead of the screen: init() installs one that records the text and answers Ok, and a case that
// needs another answer installs its own over it. The one QTemporaryDir lives as long as the test
// object, so a file left by one case is still there for the next.
class TstFormMain : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Runs after each case and each data row, also when a check has failed, so a responder that
    // captured a finished case's locals by reference does not stay installed.
    void cleanup() { SetMessageResponder(nullptr); }
    void startsFromTheSettingsFileAndFollowsEachState();
    void refusedModelKeepsTheBannerAndTheLinkClosed();
    void modelsAndOptionsAdaptThePages_data();
    void modelsAndOptionsAdaptThePages();
    void versionTextsAndUpdateNotice();
    void noSettingsFileNoSerialPortStartsUnconnected();
    void changedSettingsAreOfferedWhenLeavingTheConnectionPage();
    void serialPortThatCannotOpenShowsWhy();
    void linkWarningsReachTheStatusBarAndTraffic();
    void canvasAnimationIsASetting();
    void warningBoxOpenPastTheHandshake_data();
    void warningBoxOpenPastTheHandshake();
    void connectsToADeviceThatAnswersLate();
    void saveAsksAboutValuesNotReceived_data();
    void saveAsksAboutValuesNotReceived();
    void windowFitsTheScreen();

private:
    QTemporaryDir fDir;
    // Texts of the boxes shown, in order, since init() or the last clear(). A case that installs
    // its own responder has to append here itself if it wants to check them.
    QStringList fMessages;
};

void TstFormMain::init()
{
    fMessages.clear();
    // Captures the test object and no locals, so it stays valid for the whole case. The Ok it
    // returns counts as consent wherever the window asks something, as when changed settings are
    // offered.
    SetMessageResponder([this](const QString &text, TMsgDlgType, TMsgDlgButtons) {
        fMessages << text;
        return mrOk;
    });
}

namespace {

quint16 freeUdpPort()
{
    QUdpSocket s;
    // Port 0 lets the system pick a free port. The number is read while the socket is still bound;
    // the socket closes on return, which leaves the port free for the link under test.
    s.bind(QHostAddress::LocalHost, 0);
    return s.localPort();
}

} // namespace

void TstFormMain::startsFromTheSettingsFileAndFollowsEachState()
{
    ServedDevice sim;
    QVERIFY(sim.start());
    const int port = sim.port();
    FastConsole c;
    TForm_Main &w = c.w;
    const QString ini = c.settingsFor(port);
    // The open page's panel.
    QWidget *pages = w.GestionSlide_Main()->GetTabForm(TForm_Main::pgConnection);
    QStringList seen; // panel 1 and whether the pages take input, at each state
    // Flattens a state into one string, such as "connected: Device connected / enabled", so a
    // single list comparison checks the order of the signals as well as what the window showed at
    // each.
    auto record = [&](const char *state) {
        seen << QStringLiteral("%1: %2 / %3").arg(QLatin1String(state), w.PanelText(TForm_Main::spDeviceConnected),
                                                  pages->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    };
    w.Start(ini);
    // Connected after the window's own handlers, so they see what those handlers did;
    // the link opens only once the event loop runs.
    connect(&w.OrviaVariables1(), &S::CONNECTION_ConnectING, this, [&] { record("connecting"); });
    connect(&w.OrviaVariables1(), &S::CONNECTION_ConnectED, this, [&] { record("connected"); });
    connect(&w.OrviaVariables1(), &S::CONNECTION_RCSoftwareLoadFinish, this, [&] { record("loaded"); });
    connect(&w.OrviaVariables1(), &S::CONNECTION_NOTConnectED, this, [&] { record("lost"); });
    w.show();
    // Read before the event loop has run, so this text and the next come from the settings and the
    // console itself, not from the device.
    QCOMPARE(w.PanelText(TForm_Main::spInfoComm), QStringLiteral("Communication : TCP-IP"));
    QCOMPARE(w.PanelText(TForm_Main::spVersionSoftware), QStringLiteral("Software Version : 4.00.00.04"));
    QVERIFY(c.waitLoaded());
    // The Connection page stays usable while the device is read.
    QCOMPARE(seen, (QStringList{"connecting: Connecting..... / enabled", "connected: Device connected / enabled",
                                "loaded: Device connected / enabled"}));
    QCOMPARE(w.windowTitle(), QStringLiteral("Ostrel300 - Mixer"));
    QVERIFY(!w.NotCompatibleShown());

    // The device goes away: the Connection page comes back, Apply works, no banner.
    w.OpenPage(TForm_Main::pgControl);
    // Drops the entries of the handshake, so that the first one found afterwards is the loss.
    // Later entries, if there are more, do not matter.
    seen.clear();
    sim.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty(), 5000);
    QCOMPARE(seen.first(), QStringLiteral("lost: Device not connected / enabled"));
    QCOMPARE(w.OpenPageIndex(), int(TForm_Main::pgConnection));
    QVERIFY(w.ConTypeCfgForm_Merak().ApplyButton()->isEnabled());
    QVERIFY(!w.ConTypeCfgForm_Merak().CancelButton()->isEnabled());
    QVERIFY(!w.NotCompatibleShown());

    // Closing writes the settings file, with its checksum.
    QFile::remove(ini);
    w.close();
    QFile f(ini);
    // Opened without the Text flag, so the CRLF line endings are compared exactly as they were
    // written.
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.startsWith("VERSION_INI_FILE=3\r\n"));
    QVERIFY(text.contains(QStringLiteral("IpRemotePort_Merak=%1\r\n").arg(port).toLatin1()));
    QVERIFY(text.contains("ConType_Merak=ctTCP\r\n"));
    QVERIFY(text.contains("\r\nCheckSum="));
    QVERIFY(fMessages.isEmpty());
}

void TstFormMain::refusedModelKeepsTheBannerAndTheLinkClosed()
{
    ServedDevice sim;
    // The simulator announces model code 80, which the console turns down during the handshake.
    QVERIFY(sim.start(ServedDevice::withCode(80)));
    FastConsole c;
    TForm_Main &w = c.w;
    bool refusedSeen = false;
    connect(&w.OrviaVariables1(), &S::CONNECTION_NOTConnectED, this, [&] { refusedSeen = true; });
    // Opened before Start(), so that finding the Connection page afterwards shows that the refusal
    // switched to it.
    w.OpenPage(TForm_Main::pgControl);
    w.Start(c.settingsFor(sim.port()));
    QTRY_VERIFY_WITH_TIMEOUT(refusedSeen, 20000);
    QVERIFY(w.NotCompatibleShown());
    QCOMPARE(w.OpenPageIndex(), int(TForm_Main::pgConnection));
    QCOMPARE(w.PanelText(TForm_Main::spDeviceConnected), QStringLiteral("Device not connected"));
    QVERIFY(!w.Driver().Connected());

    // Past several supervision periods, the device hears nothing more from the console.
    QSignalSpy sent(&w.Driver(), &TClassComDriverIndexed::OnSentString);
    // Calls the supervision by hand instead of waiting for its timer. The spy was set up after the
    // refusal, so the lines sent during the handshake are not in its count.
    for (int tick = 0; tick < 3; ++tick)
        w.Driver().ConnectionProcess();
    QCOMPARE(sent.count(), 0);
    QVERIFY(!w.Driver().Opened());
    QVERIFY(w.NotCompatibleShown());
}

void TstFormMain::modelsAndOptionsAdaptThePages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("modeTab");
    // Whether the Video Out tab appears once the device reports OPT as 4. With OPT at 0 the tab is
    // hidden on both models.
    QTest::addColumn<bool>("videoOutWithOption");
    QTest::addColumn<QString>("caption");
    QTest::newRow("74") << 74 << true << true << "Ostrel300 - Mixer";
    QTest::newRow("75") << 75 << false << false << "Ostrel200 - Mixer";
}

void TstFormMain::modelsAndOptionsAdaptThePages()
{
    QFETCH(int, code);
    QFETCH(bool, modeTab);
    QFETCH(bool, videoOutWithOption);
    QFETCH(QString, caption);
    ServedDevice sim;
    QVERIFY(sim.start(ServedDevice::withCode(code)));
    FastConsole c;
    TForm_Main &w = c.w;
    w.Start(c.settingsFor(sim.port()));
    QVERIFY(c.waitLoaded());
    QCOMPARE(w.PageTabVisible(TForm_Main::pgMode), modeTab);
    QVERIFY(w.PageTabVisible(TForm_Main::pgLogoFrame));
    QVERIFY(!w.PageTabVisible(TForm_Main::pgVideoOut));
    QCOMPARE(w.windowTitle(), caption);

    // Another client of the device changes the option.
    sim.set(Var::OPT, 4);
    QTRY_COMPARE(w.Driver().GetVar(Var::OPT), quint16(4));
    // The wait above ends when the driver holds the new value; the tab and the About label are
    // then read without waiting, so the window has to have followed the same report by then.
    QCOMPARE(w.PageTabVisible(TForm_Main::pgVideoOut), videoOutWithOption);
    QCOMPARE(w.Form_About().findChild<QLabel *>("Label_Opt")->text(), QStringLiteral("O= 0004"));
    sim.set(Var::OPT, 0);
    QTRY_COMPARE(w.Driver().GetVar(Var::OPT), quint16(0));
    QVERIFY(!w.PageTabVisible(TForm_Main::pgVideoOut));
    // The buttons left share the strip between them.
    TGestionSlide *strip = w.GestionSlide_Main();
    QVERIFY(strip->Button(TForm_Main::pgVideoOut)->isHidden());
    // The buttons move to their places step by step, so the test plays the timer itself. The limit
    // of 2000 steps turns a strip that does not settle into a failed comparison instead of an
    // endless loop.
    for (int tick = 0; tick < 2000 && !strip->ButtonsPlaced(); ++tick)
        strip->LayoutTimer();
    int shown = 0;
    for (int page = 0; page < TForm_Main::PageCount; ++page)
        shown += strip->ItemVisible(page) ? 1 : 0;
    // Control takes the rightmost place. On a strip 1000 wide with four pages showing, each button
    // is 250 wide and Control starts at 750. The division is done in double and rounded at the
    // end, so rounding errors do not add up along the strip.
    QCOMPARE(strip->Button(TForm_Main::pgControl)->width(), qRound(strip->width() / double(shown)));
    QCOMPARE(strip->Button(TForm_Main::pgControl)->x(), qRound(strip->width() / double(shown) * (shown - 1)));
}

void TstFormMain::versionTextsAndUpdateNotice()
{
    ServedDevice sim;
    QVERIFY(sim.start());
    FastConsole c;
    TForm_Main &w = c.w;
    w.Start(c.settingsFor(sim.port()));
    QVERIFY(c.waitLoaded());
    QCOMPARE(w.Form_About().VersionText(), QStringLiteral("Software Version : 4.00.00.04"));
    QVERIFY(!w.UpdateNoticeShown()); // the simulator reports the version this console expects

    // Each set by another client of the device.
    auto set = [&](int var, int value) { sim.set(var, quint16(value)); };
    set(Var::VERUPD, 0x8105);
    // The same reported word feeds the status panel and the About page, each with its own prefix.
    // The panel is waited for and the page is then read at once.
    QTRY_COMPARE(w.PanelText(TForm_Main::spVersionDevice), QStringLiteral("Device Version : 1.05 Beta"));
    QCOMPARE(w.Form_About().DeviceVersionText(), QStringLiteral("Version : 1.05 Beta"));
    set(Var::VERV, 43);
    // VERV is stepped around 42, the value at which the notice goes away. At 43 the device is
    // ahead of the console and new console software is recommended; at 41 it is behind, and
    // firmware is offered instead.
    QTRY_VERIFY(w.UpdateNoticeShown());
    QVERIFY(w.UpdateNoticeText().contains(QStringLiteral("Software available, download update recommended !")));
    set(Var::VERV, 41);
    QTRY_VERIFY(w.UpdateNoticeText().contains(QStringLiteral("Firmware available")));
    set(Var::VERV, 42);
    QTRY_VERIFY(!w.UpdateNoticeShown());
    set(Var::DOLLAR, 17);
    QTRY_VERIFY(w.Form_About().StatusText().endsWith(QStringLiteral("17")));
}

void TstFormMain::noSettingsFileNoSerialPortStartsUnconnected()
{
    TForm_Main w;
    // Nothing creates the "none" folder, so the window starts on its defaults.
    w.Start(fDir.filePath(QStringLiteral("none/Ostrel300.ini")));
    // The default depends on the machine running the test: RS-232 if the dialog lists a serial
    // port, no link at all if the list is empty. The communication text is checked in the second
    // case, where it names no port.
    QCOMPARE(w.Driver().ConType(), w.ConTypeCfgForm_Merak().ComPortList().isEmpty() ? ctNONE : ctRS232);
    if (w.Driver().ConType() == ctNONE)
        QCOMPARE(w.PanelText(TForm_Main::spInfoComm), QStringLiteral("Communication : NONE"));
    QCOMPARE(w.PanelText(TForm_Main::spDeviceConnected), QStringLiteral("Device not connected"));
    QVERIFY(!w.NotCompatibleShown());
    QCOMPARE(w.OpenPageIndex(), int(TForm_Main::pgConnection));
    // Asks for 1200 by 900; whatever exceeds the window's own maximum has to be cut back.
    w.resize(1200, 900);
    QVERIFY(w.width() <= TForm_Main::MaxWidth && w.height() <= TForm_Main::MaxHeight);
}

void TstFormMain::changedSettingsAreOfferedWhenLeavingTheConnectionPage()
{
    TForm_Main w;
    w.Start(fDir.filePath(QStringLiteral("none/Ostrel300.ini")));
    // The question is asked on leaving this page, so the case depends on starting from it.
    QCOMPARE(w.OpenPageIndex(), int(TForm_Main::pgConnection));
    TConTypeCfgForm_Merak &dialog = w.ConTypeCfgForm_Merak();
    // The setters change the dialog alone. The driver keeps its connection type until the settings
    // are applied, and that difference is what the window notices when the page is left.
    dialog.SetConType(ctUDP);
    dialog.SetIpRemoteAddress(QStringLiteral("127.0.0.1"));
    // Both ports are free ones on the loopback address, so applying the settings opens a UDP link
    // that reaches nothing outside the machine.
    dialog.SetIpRemotePort(freeUdpPort());
    dialog.SetIpLocalPort(freeUdpPort());
    w.OpenPage(TForm_Main::pgControl);
    QCOMPARE(fMessages, QStringList{QStringLiteral("Connection Settings has been changed. Apply new settings ?")});
    QCOMPARE(w.Driver().ConType(), ctUDP); // answered Ok: applied
    QCOMPARE(w.Driver().IPRemotePort(), dialog.IpRemotePort());
    QCOMPARE(w.PanelText(TForm_Main::spInfoComm), QStringLiteral("Communication : UDP"));

    // Unchanged settings ask nothing.
    fMessages.clear();
    w.OpenPage(TForm_Main::pgConnection);
    w.OpenPage(TForm_Main::pgAudio);
    QVERIFY(fMessages.isEmpty());
}

void TstFormMain::serialPortThatCannotOpenShowsWhy()
{
    TForm_Main w;
    w.Start(fDir.filePath(QStringLiteral("none/Ostrel300.ini")));
    TConTypeCfgForm_Merak &dialog = w.ConTypeCfgForm_Merak();
    // The made-up port is put in the list before it is selected, as the machine would not list it
    // by itself.
    dialog.AddComPortList(QStringLiteral("/dev/ostrel-no-such-port"));
    dialog.SetComPort(QStringLiteral("/dev/ostrel-no-such-port"));
    dialog.SetConType(ctRS232);
    // Apply() returns true although the port cannot be opened: accepting the settings and opening
    // the link are separate matters, and the failure shows in the status panel.
    QVERIFY(dialog.Apply());
    const QString text = w.PanelText(TForm_Main::spInfoComm);
    QVERIFY2(text.startsWith(QStringLiteral("Communication : RS-232 (/dev/ostrel-no-such-port) - ")), qPrintable(text));
    // The prefix checked above is 52 characters long, so a text of more than 60 has at least nine
    // left for the reason. Its wording varies with the system and is not compared.
    QVERIFY(text.size() > 60); // the system's reason follows
}

void TstFormMain::linkWarningsReachTheStatusBarAndTraffic()
{
    ServedDevice sim;
    SimServerOptions noisy = ServedDevice::portZero();
    // Makes the simulator mix garbage lines into its answers, which the driver has to reject
    // without losing the load.
    noisy.garbageEvery = 1000;
    QVERIFY(sim.start(noisy));
    FastConsole c;
    TForm_Main &w = c.w;
    w.Start(c.settingsFor(sim.port()));
    QVERIFY(c.waitLoaded());
    // Checked without waiting, so a garbage line must have been rejected before the load finished.
    // The same warning goes to both places, marked with "! " in the traffic.
    QCOMPARE(w.PanelText(TForm_Main::spDeviceState), QStringLiteral("Rejected line: %garbage%"));
    QVERIFY(w.Form_Traffic().Text().contains(QStringLiteral("! Rejected line: %garbage%")));
}

void TstFormMain::canvasAnimationIsASetting()
{
    // A settings file that asks for the animation, pointing nowhere.
    const QString ini = fDir.filePath(QStringLiteral("Ostrel300/animation.ini"));
    {
        TComDriverOrvia driver;
        TContypeCfg settings(&driver);
        settings.SetPresetCadreLayerModeAnimation(true);
        // The callback returns true whatever text it is given. Nothing in the test creates the
        // Ostrel300 folder, so the save has to do it.
        QVERIFY(settings.SaveConfig(ini, [](const QString &) { return true; }));
    }
    {
        TForm_Main w;
        w.Start(ini);
        // The loaded choice has to arrive in three places: the preset area's setting, the canvas
        // itself and the button's checked state.
        QVERIFY(w.Presets().Form_PresetCadreLayerModeAnimation());
        QVERIFY(w.Form_Preset_Next()->CadreLayer1->ModeAnimation());
        QVERIFY(w.Presets().SpeedButton_Animation->isChecked());
        // The operator turns it off; closing keeps the choice.
        w.Presets().SpeedButton_Animation->click();
        QVERIFY(!w.Form_Preset_Next()->CadreLayer1->ModeAnimation());
        w.close();
    }
    // A new driver and a new settings object read the file, so the value comes from the disk and
    // not from the window that was just closed.
    TComDriverOrvia driver;
    TContypeCfg settings(&driver);
    QStringList ports;
    settings.LoadConfig(ini, ports);
    QVERIFY(!settings.PresetCadreLayerModeAnimation());
}

void TstFormMain::warningBoxOpenPastTheHandshake_data()
{
    // How far the link has gone, at least, when the operator closes the settings file's warning.
    QTest::addColumn<int>("closedAt");
    // The thresholds are compared by their numbers, so the rows rely on the connection states
    // being declared in the order the link goes through them.
    QTest::newRow("at once") << int(S::_DeviceNotConnected);
    QTest::newRow("once connecting") << int(S::_DeviceConnecting);
    QTest::newRow("after the load") << int(S::_RemoteControlSoftware_LoadFinish);
}

void TstFormMain::warningBoxOpenPastTheHandshake()
{
    // Start() is still running while the box is open, so the link may connect, or even finish
    // loading, inside that call. What Start() does once the box closes must not put an earlier
    // state back on the panel.
    QFETCH(int, closedAt);
    ServedDevice sim;
    QVERIFY(sim.start());
    FastConsole c;
    TForm_Main &w = c.w;
    // A settings file whose checksum no longer matches: a warning, and the load goes on.
    const QString ini = c.settingsFor(sim.port());
    QStringList lines;
    QVERIFY(TextFile::ReadLines(ini, lines));
    for (QString &line : lines) {
        // The other lines stay as they are, so the port in the file still leads to the simulator.
        if (line.startsWith(QLatin1String("CheckSum=")))
            line = QStringLiteral("CheckSum=0");
    }
    QVERIFY(TextFile::WriteLines(ini, lines));

    int closedIn = -1;
    // Replaces the responder of init() and, like it, records the text, because the check after
    // Start() compares the recorded messages.
    SetMessageResponder([&](const QString &text, TMsgDlgType, TMsgDlgButtons) {
        fMessages << text;
        // The box is modal: the link works on while the operator reads.
        QDeadlineTimer deadline(20000);
        // qWait() runs the event loop, which is what lets the link advance under the box. For the
        // "at once" row the state has already reached the threshold and the loop body is skipped;
        // for the others the deadline stops a link that gets stuck.
        while (!deadline.hasExpired() && int(w.OrviaVariables1().READ_INFO_STATUS_Connection()) < closedAt)
            QTest::qWait(20);
        closedIn = int(w.OrviaVariables1().READ_INFO_STATUS_Connection());
        return mrOk;
    });
    w.Start(ini);
    QCOMPARE(fMessages, QStringList{TCheckSum_Paldrin::InvalideFileMessage()});
    // Falls short if the deadline ran out before the link had reached the row's state.
    QVERIFY(closedIn >= closedAt);
    // The expected text follows the state in which the box really closed, not the row's threshold:
    // a link waited for until "connecting" may already be connected when it is looked at. The
    // states past connecting all share the last text.
    const QString shown = closedIn == S::_DeviceNotConnected ? QStringLiteral("Device not connected")
                          : closedIn == S::_DeviceConnecting ? QStringLiteral("Connecting.....")
                                                             : QStringLiteral("Device connected");
    QCOMPARE(w.PanelText(TForm_Main::spDeviceConnected), shown);
    QVERIFY(c.waitLoaded());
    QCOMPARE(w.PanelText(TForm_Main::spDeviceConnected), QStringLiteral("Device connected"));
    QVERIFY(w.Driver().Connected());
}

void TstFormMain::connectsToADeviceThatAnswersLate()
{
    // Every answer comes later than the next supervision tick.
    ServedDevice sim;
    SimServerOptions late = ServedDevice::portZero();
    late.delayMs = 1100;
    QVERIFY(sim.start(late));
    FastConsole c;
    TForm_Main &w = c.w;
    w.Start(c.settingsFor(sim.port()));
    // Forty seconds leave room for the 1100 ms added to each answer.
    QVERIFY(c.waitLoaded(40000));
    QCOMPARE(w.PanelText(TForm_Main::spDeviceConnected), QStringLiteral("Device connected"));
    // A full dump leaves nothing to ask about before a save.
    QCOMPARE(w.Session().unreportedConfigurationValues(), 0);
}

namespace {

// Report lines for every element of every variable the device reports, at its minimum;
// the connection's own markers (DEV, DIESE) are left to the caller.
QByteArray fullDump()
{
    QByteArray text;
    for (int n = 0; n < OrviaVarCount; ++n) {
        const TVariable var(OrviaDictionary[n]);
        // A variable with NoAnswerMnemonic has no report form, so a line for it could not be
        // written.
        if (n == Var::DEV || n == Var::DIESE || QByteArray(var.Answer()) == NoAnswerMnemonic)
            continue;
        // Elements are counted flat and turned back into indexes. Each index is followed by a
        // comma and the value comes last, as in "IN0,2,1"; a variable without indexes gives its
        // mnemonic and the value alone.
        for (int flat = 0; flat < var.ElementCount(); ++flat) {
            text += var.Answer();
            for (int i : var.IndexesOf(flat))
                text += QByteArray::number(i) + ',';
            // The minimum is within the variable's range, so the line is a valid report whatever
            // the variable.
            text += QByteArray::number(var.Min()) + "\r\n";
        }
    }
    return text;
}

QByteArray reportLine(int var, const QByteArray &indexes, int value)
{
    // The indexes come with their closing comma: "0," and 12 give the mnemonic followed by "0,12",
    // and an empty string suits a variable without indexes.
    return OrviaDictionary[var].Answer + indexes + QByteArray::number(value) + "\r\n";
}

// The values a save writes that a device can report at all.
int savedReportedValues()
{
    int count = 0;
    // Goes through the save's steps 0 to 16. A step outside these bounds would be missing from the
    // count, and so from the number expected in the question.
    for (int step = 0; step <= 16; ++step)
        for (const ConfigTotal::TConfigElement &e : ConfigTotal::Elements(ConfigTotal::SaveStep(step)))
            count += QByteArray(OrviaDictionary[e.var].Answer) != NoAnswerMnemonic;
    return count;
}

} // namespace

void TstFormMain::saveAsksAboutValuesNotReceived_data()
{
    // DEV, QUIET and OFORMAT[0] are what the short dump reports of the saved values.
    const QByteArray shortDump = reportLine(Var::QUIET, "", 1) + reportLine(Var::OFORMAT, "0,", 12);
    // The three are those just named. If 500 saved values could be reported, the question would
    // have to speak of 497.
    const int unreported = savedReportedValues() - 3;
    QTest::addColumn<QByteArray>("before"); // a dump of an earlier connection, lost since
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("asked");         // values named in the question; 0: no question
    QTest::addColumn<bool>("saved");
    // The answer is No, yet the save goes ahead: with nothing outstanding the question is not
    // asked.
    QTest::newRow("full dump") << QByteArray() << fullDump() << int(mrNo) << 0 << true;
    QTest::newRow("short dump, No") << QByteArray() << shortDump << int(mrNo) << unreported << false;
    // Closing the box arrives as Cancel and has to stop the save just as No does.
    QTest::newRow("short dump, box closed") << QByteArray() << shortDump << int(mrCancel) << unreported << false;
    QTest::newRow("short dump, Yes") << QByteArray() << shortDump << int(mrYes) << unreported << true;
    // Values received over the earlier connection no longer count once it is lost, so the number
    // asked about is the same as without that dump.
    QTest::newRow("full dump of the last connection") << fullDump() << shortDump << int(mrNo) << unreported << false;
}

void TstFormMain::saveAsksAboutValuesNotReceived()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, dump);
    QFETCH(int, answer);
    QFETCH(int, asked);
    QFETCH(bool, saved);
    // Settings that name no link, so nothing real is ever opened.
    const QString ini = fDir.filePath(QStringLiteral("Ostrel300/unlinked.ini"));
    {
        TComDriverOrvia driver;
        TContypeCfg settings(&driver);
        QVERIFY(settings.SaveConfig(ini, [](const QString &) { return true; }));
    }
    // A device of the test's own on a loopback link.
    OfflineConsole c(ini);
    TForm_Main &w = c.w;
    if (!before.isEmpty()) {
        QVERIFY(c.connectFedDevice(before));
        // Forced connection is switched off before closing, so that the link stays down until the
        // second device is connected.
        w.Driver().SetForceConnection(false);
        w.Driver().Close();
        QVERIFY(!w.Driver().Connected());
    }
    QVERIFY(c.connectFedDevice(dump));

    QList<QPair<QString, TMsgDlgButtons>> questions;
    // Keeps the buttons along with the text, since the case also checks that the question offers
    // Yes and No.
    SetMessageResponder([&](const QString &text, TMsgDlgType, TMsgDlgButtons buttons) {
        questions.append({text, buttons});
        return TModalResult(answer);
    });
    int chosen = 0;
    const QString file = fDir.filePath(QStringLiteral("asked.orvia"));
    // Stands in for the file dialog and counts its calls. The count shows that the question comes
    // first: when the answer is not Yes, the operator is not asked for a file.
    w.SetFileChooser([&](bool save) {
        ++chosen;
        return save ? file : QString();
    });
    w.SaveConfig1Click();
    if (asked == 0) {
        QVERIFY(questions.isEmpty());
    } else {
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.first().first,
                 QStringLiteral("%1 values have not been received from the device. Save anyway?").arg(asked));
        QCOMPARE(questions.first().second, TMsgDlgButtons(mbYes | mbNo));
    }
    QCOMPARE(chosen, saved ? 1 : 0);
    TConfigTotalSequencer &seq = w.Form_SaveLoadConfigTotal().Sequencer();
    QCOMPARE(seq.IsRunning(), saved);
    // Stops the save that has just started, so that it is not still running when the window is
    // destroyed.
    seq.Abort();
}

// The test screen is smaller than the window's design, as a laptop's is at a large scale
// factor: the window fits in it, title bar and all, rather than hang off its edges.
void TstFormMain::windowFitsTheScreen()
{
    TForm_Main w;
    const QRect free = w.screen()->availableGeometry();
    // A precondition rather than a result: on a screen large enough for the design, the checks
    // below would hold without the window having adapted.
    QVERIFY2(free.width() < TForm_Main::DesignWidth || free.height() < TForm_Main::DesignHeight,
             "the test screen holds the whole design");
    QVERIFY(free.contains(w.geometry().topLeft()));
    QVERIFY(w.width() <= free.width() && w.height() <= free.height());
}

QTEST_MAIN(TstFormMain)
#include "tst_formmain.moc"
