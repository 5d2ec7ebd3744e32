// The device lost under the whole console: the simulator's device, served in-process on a
// loopback port and ticked fast by the test, stopped or made silent, while the console connects, during the dump, with a page open, during a
// drag on the framing control or on the preview's canvas, while the device stores a
// picture, while a configuration is read and while it is sent, while the reset question
// waits for an answer, with projector codes typed, during a drag of the blending curve or
// of the combined black slider, and with the alarm window up. Each
// time the console must say "Device not connected", give the window back, leave no modal
// window up, keep nothing dragged or typed for the lost device, and reconnect and reload
// when a simulator comes back on the same port, sending it nothing of the old session.
// Two rows run against the real ostrel-sim program instead, for the whole path: its
// process stopped, and its --silent-after.

#include "CadrageDoubleLogo.h"
#include "CadreLayer_Orvia.h"
#include "CustomMessageDialog.h"
#include "EditUpDown.h"
#include "Form_COPPROGRESS_fct_COPKIND.h"
#include "Form_Fan_Temp.h"
#include "Form_Main.h"
#include "Form_MessageProjector.h"
#include "Form_Preset.h"
#include "Form_SaveLoadConfigTotal.h"
#include "Merak_Softedge.h"
#include "ModeArea.h"
#include "OrviaProgressWindow.h"
#include "Page_Control.h"
#include "Page_LogoFrame.h"
#include "Page_SoftEdge.h"
#include "SmartItems.h"
#include "TamponVar.h"
#include "common/FastConsole.h"
#include "common/ScrollBarThumb.h"
#include "common/ServedDevice.h"
#include "common/SimProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <tuple>

namespace {

enum Moment {
    mConnecting, mDump, mPageOpen, mFramingDrag, mCanvasDrag, mStoring, mConfigLoad, mConfigSend,
    mResetQuestion, mProjectorCodes, mCurveDrag, mBlackDrag, mAlarm,
};
enum Way { wStopped = 1, wSilent = 2 };

// The real ostrel-sim's silence comes this long after it started: time for the console to
// load and to set the moment up while the device still answers. The device in-process is
// silenced by the test when the moment is set up.
constexpr double SilentAfterS = 3.5;
// The dump at this line speed takes several seconds, so a loss falls inside it.
constexpr int DumpBaud = 57600;
constexpr int LogoTwo = 2;
constexpr int PipOne = 3;
constexpr int PreviewSlot = 1;
// A soft-edge model; no device the console accepts is one, so the page is told it is.
constexpr int SoftEdgeCode = 94;
constexpr int SoftEdgeMode = 3;
// The border the black slider moves, and the levels the lost device held there: any of
// them on the returning device would be the old session's.
constexpr int BlackBorder = 0;
constexpr int LostLevels[3] = {10, 20, 30};
constexpr int BlackLevelVars[3] = {Var::SOFTEDGE_BLACK_R_LEVEL, Var::SOFTEDGE_BLACK_G_LEVEL,
                                   Var::SOFTEDGE_BLACK_B_LEVEL};
// Typed and sent to the lost device, then one more code typed and not sent.
const QString SentCodes = QStringLiteral("ON");
const QString TypedCodes = QStringLiteral("X");

const QString NotConnected = QStringLiteral("Device not connected");
// The one box a loss may raise: a device left with part of a configuration is worth an
// operator's click.
const QString LoadInterrupted = QStringLiteral("The configuration load was interrupted: the device was lost. "
                                               "The device holds only part of the configuration.");

// What the console showed and kept the moment it said the device was gone, after every
// one of its own handlers of that news had run.
struct AtLoss
{
    bool taken = false;
    QString panel;
    bool bodyEnabled = false;
    bool menuEnabled = false;
    bool operationShown = false;
    bool configWindowShown = false;
    bool configRunning = false;
    bool loaderRunning = false;
    QWidget *modal = nullptr;
    bool pageBufferHolds = false;
    int framingRecorded = 0;
    bool canvasHolds = false;
    bool projectorShown = false;
    int projectorCodes = 0;
};

// What became of a question asked for real.
struct Asked
{
    bool up = false;       // it was shown
    bool answered = false; // the test answered it
    bool timedOut = false; // it stayed up, unanswered, and the test closed it
};

struct Console : FastConsole
{
    // Paced gestures wait for the device's echo on a clock of their own; held still here,
    // what they keep stays kept until the console drops it.
    qint64 pacingNow = 1;
    AtLoss atLoss;
    QMetaObject::Connection watch;
    QStringList boxes;

    Console() { answerBoxes(); }
    void answerBoxes()
    {
        SetMessageResponder([this](const QString &text, TMsgDlgType, TMsgDlgButtons) {
            boxes << text;
            return mrOk;
        });
    }
    // From now on the first news of a lost device is looked at. Connected after the
    // console has wired itself up, so it runs after every handler of the console's own.
    void arm()
    {
        watch = QObject::connect(&w.Driver(), &TClassComDriverIndexed::OnConnectedChange, &w, [this] {
            if (!atLoss.taken && !w.Driver().Connected())
                atLoss = snapshot();
        });
        // From the loss on, the supervision ticks twenty times a second: the silence, the
        // reconnection and the next handshake are seen at once instead of a second apart.
        fast = true;
    }
    ~Console()
    {
        // The window's own teardown may close the link; that is no loss to look at.
        QObject::disconnect(watch);
        ticker.stop();
        SetMessageResponder(nullptr);
    }

    TOrviaVariables::TReadInfoStatusConnection status() { return w.OrviaVariables1().READ_INFO_STATUS_Connection(); }
    TPage_LogoFrame &logoFrame() { return *w.Page_LogoFrame(); }
    TCadrageDoubleLogo &framing() { return *logoFrame().CadrageDoubleLogo1; }
    TForm_COPPROGRESS_fct_COPKIND &operation() { return *w.Form_COPPROGRESS_fct_COPKIND(); }
    TForm_SaveLoadConfigTotal &configWindow() { return w.Form_SaveLoadConfigTotal(); }
    TForm_Preset &preview() { return *w.Form_Preset_Next(); }
    QScrollBar *keyBrightness()
    {
        return w.Page_Control()->findChild<QScrollBar *>(QStringLiteral("ScrollBar_KEYBRIGHTNESS"));
    }
    TTamponVar *keyBrightnessBuffer() { return w.Page_Control()->bindings().bufferOf(Var::KEYBRIGHTNESS, {}); }
    int framingRecorded()
    {
        int n = 0;
        for (CadrageRecord r : {CadrageRecord::CapLeft, CadrageRecord::CapTop, CadrageRecord::CapWidth,
                                CadrageRecord::CapHeight, CadrageRecord::Logo1, CadrageRecord::Logo2})
            n += framing().logic().recordLength(r) + (framing().logic().awaitingAnswer(r) ? 1 : 0);
        return n;
    }
    bool canvasHolds()
    {
        for (TForm_Preset *p : {w.Form_Preset(), w.Form_Preset_Next()}) {
            CanvasBuffers &b = p->buffers();
            if (b.waiting())
                return true;
            for (int var : {Var::PE_POS_H, Var::PE_POS_V})
                if (b.newest(var, PreviewSlot, PipOne) != -1 || b.unanswered(var, PreviewSlot, PipOne) != 0)
                    return true;
        }
        return false;
    }
    bool pageBufferHolds()
    {
        const TTamponVar *b = keyBrightnessBuffer();
        return b && !b->Vide();
    }
    TForm_MessageProjector &projector() { return w.Form_MessageProjector(); }
    QLineEdit *projectorField() { return projector().findChild<QLineEdit *>(QStringLiteral("Edit_Message")); }
    void openProjectorOn() { w.findChild<QAction *>(QStringLiteral("MessageOn1"))->trigger(); }
    TPage_SoftEdge &softEdge() { return *w.Modes().SoftEdge; }
    TMerak_Softedge &curve() { return *softEdge().Merak_Softedge1; }
    QScrollBar *blackBar()
    {
        return softEdge().GroupBox_Setting->findChild<QScrollBar *>(QStringLiteral("ScrollBar_SOFTEDGE_BLACK_RGB_LEVEL"));
    }
    // The soft-edge groups, on the Mode page: the model is forced and the simulator's model
    // has no soft-edge mode, so the mode is put in the mirror.
    bool showSoftEdge()
    {
        softEdge().DeviceCode = [] { return SoftEdgeCode; };
        w.Driver().GetVarData(Var::SWITCHER_MODE).SetValue(TVarArrayGetIndex{}, SoftEdgeMode);
        w.OrviaVariables1SWITCHER_MODEChange();
        w.OpenPage(TForm_Main::pgMode);
        return softEdge().GroupBox_Setting->isVisible() && curve().isVisible();
    }
    TEditUpDown *alarmCaption() { return w.findChild<TEditUpDown *>(QStringLiteral("EditUpDown_Info")); }

    AtLoss snapshot()
    {
        AtLoss s;
        s.taken = true;
        s.panel = w.PanelText(TForm_Main::spDeviceConnected);
        s.bodyEnabled = w.centralWidget()->isEnabled();
        s.menuEnabled = w.menuBar()->isEnabled();
        s.operationShown = operation().isVisible();
        s.configWindowShown = configWindow().isVisible();
        s.configRunning = configWindow().Sequencer().IsRunning();
        s.loaderRunning = configWindow().Sequencer().VarsLoader().IsRunning();
        s.modal = QApplication::activeModalWidget();
        s.pageBufferHolds = pageBufferHolds();
        s.framingRecorded = framingRecorded();
        s.canvasHolds = canvasHolds();
        s.projectorShown = projector().isVisible();
        s.projectorCodes = projector().Message().count();
        return s;
    }

    // The Control page's reset question, a real box. The box waits in an event loop of
    // its own, so what happens while it is up runs from inside that loop: `whileUp` runs at
    // each turn once the box is shown, and when it says done the box is answered with the
    // button `answer`. The driver's time runs fast there as in hurry(). A box left up long
    // after is closed, so that a console that keeps it does not hang the test; any other
    // box is noted and closed as the responder would.
    Asked askReset(const std::function<bool()> &whileUp, const QString &answer)
    {
        auto *reset = w.Page_Control()->findChild<QAbstractButton *>(QStringLiteral("BitBtn_FACTORYRESET"));
        Asked a;
        QElapsedTimer t;
        QTimer under;
        under.setInterval(50);
        QObject::connect(&under, &QTimer::timeout, &w, [&] {
            skipped += 500;
            QWidget *modal = QApplication::activeModalWidget();
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (box && box->text() == ControlLogic::FactoryResetQuestion()) {
                if (!a.up) {
                    a.up = true;
                    t.start();
                }
                if (whileUp()) {
                    a.answered = true;
                    box->findChild<QAbstractButton *>(answer)->click();
                } else if (t.hasExpired(20000)) {
                    a.timedOut = true;
                    box->reject();
                }
            } else if (modal) {
                boxes << (box ? box->text() : modal->objectName());
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
            }
        });
        SetMessageResponder(nullptr);
        under.start();
        reset->click();
        under.stop();
        answerBoxes();
        return a;
    }

    void holdPacing()
    {
        w.Page_Control()->bindings().setClock([this] { return pacingNow; });
        for (TForm_Preset *p : {w.Form_Preset(), w.Form_Preset_Next()})
            p->buffers().setClock([this] { return pacingNow; });
    }
    void releasePacing()
    {
        w.Page_Control()->bindings().setClock([this] { return real.elapsed(); });
        for (TForm_Preset *p : {w.Form_Preset(), w.Form_Preset_Next()})
            p->buffers().setClock([this] { return real.elapsed(); });
    }

    bool recordMode()
    {
        w.OpenPage(TForm_Main::pgLogoFrame);
        w.Driver().SetVar(Var::PMODE, 2);
        QDeadlineTimer deadline(5000);
        while (w.Driver().GetVar(Var::PMODE) != 2 && !deadline.hasExpired())
            QTest::qWait(20);
        return w.Driver().GetVar(Var::PMODE) == 2 && framing().isVisible();
    }
};

void moveMouse(QWidget *on, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, on->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(on, &move);
}

// The sets among the messages a device read: every message with a value but the dump
// request.
QStringList setsIn(const QStringList &messages)
{
    static const QRegularExpression set(QStringLiteral("^(?:\\d+,)*\\d+[^\\d,]"));
    QStringList sets;
    for (const QString &message : messages) {
        if (message != QLatin1String("1#") && set.match(message).hasMatch())
            sets << message;
    }
    return sets;
}

// What the row's device is made to do, for either kind of device.
struct DeviceSetUp
{
    int port = 0;
    int code = SimDevice::DefaultCode;
    int delayMs = 0;
    int baud = 0;
    int opMs = -1;          // -1: the device's own
    double silentAfterS = -1; // the program only: the wall-clock silence
};

DeviceSetUp setUpFor(Moment moment)
{
    DeviceSetUp d;
    switch (moment) {
    case mConnecting:
        // Every answer comes after the loss: the device is never accepted.
        d.delayMs = 1500;
        break;
    case mDump:
        d.baud = DumpBaud;
        break;
    case mPageOpen:
    case mFramingDrag:
    case mCanvasDrag:
    case mBlackDrag:
        // Echoes come late, so a gesture keeps values while it waits for them.
        d.delayMs = 300;
        break;
    case mStoring:
        d.opMs = 60000;
        break;
    case mConfigLoad:
    case mConfigSend:
    case mResetQuestion:
    case mProjectorCodes:
    case mCurveDrag:
    case mAlarm:
        break;
    }
    return d;
}

// The device a row loses, and the one that comes back: the simulator's device in-process,
// or the ostrel-sim program for the rows that keep the whole path.
class Peer
{
public:
    explicit Peer(bool program)
        : fProgram(program)
    {
    }
    bool start(const DeviceSetUp &d)
    {
        if (fProgram) {
            QStringList args{"--port", QString::number(d.port), "--code", QString::number(d.code), "--trace"};
            if (d.delayMs > 0)
                args << "--delay" << QString::number(d.delayMs);
            if (d.baud > 0)
                args << "--baud" << QString::number(d.baud);
            if (d.opMs >= 0)
                args << "--op-ms" << QString::number(d.opMs);
            if (d.silentAfterS >= 0)
                args << "--silent-after" << QString::number(d.silentAfterS);
            fProcess = std::make_unique<SimProcess>();
            return fProcess->start(args);
        }
        SimServerOptions o;
        o.port = quint16(d.port);
        o.code = d.code;
        o.delayMs = d.delayMs;
        o.baud = d.baud;
        if (!fServed.start(o))
            return false;
        if (d.opMs >= 0)
            fServed.device().setOpMs(d.opMs);
        return true;
    }
    bool program() const { return fProgram; }
    int port() const { return fProgram ? fProcess->port() : fServed.port(); }
    void stop()
    {
        if (fProgram)
            fProcess->stop();
        else
            fServed.stop();
    }
    // The program falls silent on its own clock; the device in-process when told.
    void silence()
    {
        if (!fProgram)
            fServed.setSilent(true);
    }
    // A set by another client, as ostrel-cli makes it.
    bool set(const char *element, int var, const TVarArrayGetIndex &indexes, quint16 value)
    {
        if (fProgram)
            return runCli({"--tcp", fProcess->tcp(), "set", element, QString::number(value)}).code == 0;
        fServed.set(var, indexes, value);
        return true;
    }
    // The device's value of an element, as text.
    QString get(const char *element, int var, const TVarArrayGetIndex &indexes)
    {
        if (fProgram) {
            const CliResult r = runCli({"--tcp", fProcess->tcp(), "get", element});
            return r.code == 0 ? QString::fromLatin1(r.out) : QStringLiteral("<get failed>");
        }
        return QString::number(fServed.value(var, indexes));
    }
    // The messages the device read so far, in order.
    QStringList messages()
    {
        if (!fProgram)
            return fServed.trace;
        fTrace += fProcess->process.readAllStandardOutput();
        QStringList out;
        for (const QByteArray &line : fTrace.split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 4 && fields[0] == "rx")
                out << QString::fromLatin1(fields[2]);
        }
        return out;
    }

private:
    bool fProgram;
    std::unique_ptr<SimProcess> fProcess;
    ServedDevice fServed;
    QByteArray fTrace;
};

// The rows that keep the real program.
bool overTheProgram(Moment moment, Way way)
{
    return (moment == mConfigSend && way == wStopped) || (moment == mPageOpen && way == wSilent);
}

} // namespace

class TstLinkLossEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void deviceLost_data();
    void deviceLost();
};

void TstLinkLossEndToEnd::deviceLost_data()
{
    QTest::addColumn<int>("moment");
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("program");
    // Each row loads a console; a moment whose console does the same under either way of
    // losing the device is lost one way only.
    constexpr int both = wStopped | wSilent;
    const std::tuple<Moment, const char *, int> moments[] = {
        {mConnecting, "connecting", both},
        {mDump, "dump", both},
        {mPageOpen, "page open", both},
        {mFramingDrag, "framing drag", both},
        {mCanvasDrag, "canvas drag", both},
        {mStoring, "storing", both},
        {mConfigLoad, "configuration load", both},
        {mConfigSend, "configuration sending", both},
        {mResetQuestion, "reset question", wStopped},
        {mProjectorCodes, "projector codes", wStopped},
        {mCurveDrag, "curve drag", wStopped},
        {mBlackDrag, "black level drag", wStopped},
        {mAlarm, "alarm shown", wStopped},
    };
    for (const auto &[moment, name, ways] : moments) {
        for (Way way : {wStopped, wSilent}) {
            if (!(ways & way))
                continue;
            const bool program = overTheProgram(moment, way);
            QTest::addRow("%s, %s%s", name, way == wStopped ? "stopped" : "silent", program ? ", ostrel-sim" : "")
                << int(moment) << int(way) << program;
        }
    }
}

void TstLinkLossEndToEnd::deviceLost()
{
    QFETCH(int, moment);
    QFETCH(int, way);
    QFETCH(bool, program);
    const auto m = Moment(moment);
    const auto lose = Way(way);

    DeviceSetUp setUp = setUpFor(m);
    if (program && lose == wSilent)
        setUp.silentAfterS = SilentAfterS;
    auto sim = std::make_unique<Peer>(program);
    QVERIFY(sim->start(setUp));
    const int port = sim->port();
    Console c;
    // Silent from the start: no request is ever answered.
    if (m == mConnecting && lose == wSilent)
        sim->silence();
    const QString config = c.dir.filePath(QStringLiteral("saved.orvia"));

    // --- The moment, set up while the device still answers.
    switch (m) {
    case mConnecting:
        QVERIFY(c.start(port));
        QTRY_VERIFY(c.w.Driver().AwaitingConnectionAnswer());
        QCOMPARE(c.status(), TOrviaVariables::_DeviceNotConnected);
        break;
    case mDump:
        QVERIFY(c.start(port));
        QTRY_VERIFY_WITH_TIMEOUT(c.status() == TOrviaVariables::_DeviceConnecting, 10000);
        // The window takes no input while the dump arrives.
        QVERIFY(!c.preview().isEnabled());
        break;
    case mPageOpen:
        QVERIFY(c.startLoaded(port));
        c.w.OpenPage(TForm_Main::pgControl);
        QVERIFY(c.keyBrightness());
        break;
    case mFramingDrag:
    case mStoring:
        QVERIFY(c.startLoaded(port));
        QVERIFY(c.recordMode());
        break;
    case mCanvasDrag:
        QVERIFY(c.startLoaded(port));
        c.w.ClosePage();
        c.preview().SetDIMLayer(PipOne);
        QTRY_VERIFY(c.preview().CadreLayer1->PE_POS_H(PipOne) != 0);
        break;
    case mConfigLoad:
    case mConfigSend:
        QVERIFY(c.startLoaded(port));
        // A value the returning device does not have: it shows whether the file reached it.
        c.w.Driver().SetVar(Var::LCDBRIGHTNESS, 3);
        QTRY_COMPARE(int(c.w.Driver().GetVar(Var::LCDBRIGHTNESS)), 3);
        QCOMPARE(c.configWindow().Sequencer().RunSave(config, true).outcome, TConfigTotalResult::crOk);
        c.w.SetFileChooser([config](bool) { return config; });
        break;
    case mResetQuestion:
        QVERIFY(c.startLoaded(port));
        c.w.OpenPage(TForm_Main::pgControl);
        break;
    case mProjectorCodes:
        QVERIFY(c.startLoaded(port));
        // The lost device holds a message of its own, typed and sent with "Ok".
        c.openProjectorOn();
        QTest::keyClicks(c.projectorField(), SentCodes);
        c.projector().findChild<QPushButton *>(QStringLiteral("Button_ok"))->click();
        QTRY_COMPARE(int(c.w.Driver().GetVarDim1(1, Var::STDBYPROJ_ON)), int(SentCodes.at(1).unicode()));
        break;
    case mCurveDrag:
    case mBlackDrag:
        QVERIFY(c.startLoaded(port));
        QVERIFY(c.showSoftEdge());
        // The lost device's curve and levels are not the returning device's start values.
        if (m == mCurveDrag) {
            c.softEdge().SpeedButton_DefaultCurvesClick();
            QTRY_COMPARE(int(c.w.Driver().GetVarDim3(0, 1, 1, Var::SOFTEDGE_POINT)), SoftEdgeLogic::DefaultCurve[3].raw);
        } else {
            for (int k = 0; k < 3; ++k)
                c.w.Driver().SetVarDim1(BlackBorder, BlackLevelVars[k], quint16(LostLevels[k]));
            QTRY_COMPARE(c.blackBar()->value(), LostLevels[1]);
        }
        break;
    case mAlarm:
        QVERIFY(c.startLoaded(port));
        // Another client tells of a stopped fan, as the device's own supervision would.
        QVERIFY(sim->set("FAN_SPEED_ALERT[1]", Var::FAN_SPEED_ALERT, {1}, 1));
        QTRY_VERIFY(c.w.Form_Fan_Temp().isVisible());
        QVERIFY(!c.alarmCaption()->Caption_AffichageUpDownFalse().isEmpty());
        break;
    }
    if (m == mStoring) {
        auto *memories = c.logoFrame().findChild<TSmartItems *>(QStringLiteral("SmartItems_PCAPTURE_INDEX"));
        memories->CallEventItemIndex(LogoTwo);
        QTRY_COMPARE(int(c.w.Driver().GetVar(Var::PCAPTURE_INDEX)), LogoTwo);
        c.logoFrame().Button_PEXECUTEClick();
        QTRY_VERIFY(c.operation().isVisible());
        QVERIFY(!c.w.centralWidget()->isEnabled());
    }

    // A silent device: the rest of the moment comes once it has stopped answering, when
    // nothing the console sends can be answered any more.
    if (lose == wSilent && m != mConnecting) {
        if (program) {
            // The program falls silent on its own clock. That has happened once a ping of the
            // console's has gone unanswered (a ping counts only the device code its own answer
            // brings back) for a whole supervision period, which a device answering within its delay
            // never lets pass.
            QElapsedTimer sincePing;
            const QMetaObject::Connection pings = QObject::connect(
                &c.w.Driver(), &TClassComDriverIndexed::OnSentString, &c.w, [&sincePing](quint16 var, const QString &) {
                    if (var == Var::DEV)
                        sincePing.start();
                });
            const bool silent = c.waitFor([&] {
                return sincePing.isValid() && sincePing.hasExpired(TClassComDriverIndexed::TimerInterval)
                       && !c.w.Driver().IsConnectionAcknowledged();
            });
            QObject::disconnect(pings);
            QVERIFY(silent);
        } else {
            sim->silence();
        }
        // The console has not noticed yet: the silence falls inside the moment.
        if (m == mDump)
            QCOMPARE(c.status(), TOrviaVariables::_DeviceConnecting);
        else
            QVERIFY(c.w.Session().deviceLoaded());
    }

    // The gestures start before the loss and go on until the console has seen it.
    c.holdPacing();
    std::function<void()> gesture;
    int step = 0;
    QPoint at;
    QScrollBar *bar = c.keyBrightness();
    TCadrageDoubleLogo &framing = c.framing();
    tCadreLayer_Orvia &canvas = *c.preview().CadreLayer1;
    // Back and forth, so a long wait never runs off the control.
    const auto wiggle = [&step] { return (step++ / 8) % 2 == 0 ? QPoint(1, 1) : QPoint(-1, -1); };
    switch (m) {
    case mPageOpen:
        gesture = [&] { bar->setValue(bar->value() > bar->minimum() + 10 ? bar->value() - 3 : bar->maximum()); };
        for (int k = 0; k < 6; ++k)
            gesture();
        QVERIFY(c.pageBufferHolds());
        break;
    case mFramingDrag:
        at = QPoint(framing.width() / 2, framing.height() / 2);
        QTest::mousePress(&framing, Qt::LeftButton, Qt::NoModifier, at);
        gesture = [&] {
            at += wiggle();
            moveMouse(&framing, at);
        };
        for (int k = 0; k < 6; ++k)
            gesture();
        QVERIFY(c.framingRecorded() > 0);
        break;
    case mCanvasDrag: {
        const CadreRect r = canvas.Geometry().CalculHeightWidhtPixelDePourcentage(PipOne).TabDesignLayer;
        at = QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        QTest::mouseMove(&canvas, at);
        QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, at);
        gesture = [&] {
            at += 2 * wiggle();
            QTest::mouseMove(&canvas, at);
        };
        for (int k = 0; k < 6; ++k)
            gesture();
        QVERIFY(c.canvasHolds());
        break;
    }
    case mConfigLoad:
        c.w.LoadConfig1Click();
        QTRY_VERIFY(c.configWindow().isVisible());
        QTRY_VERIFY(c.configWindow().Sequencer().LoadStep() >= 3);
        QVERIFY(QApplication::activeModalWidget() == &c.configWindow());
        break;
    case mConfigSend:
        // Read at once, as the command-line client does, so the sending starts without the
        // Wait window's eight seconds.
        QCOMPARE(c.configWindow().Sequencer().RunLoad(config, true).outcome, TConfigTotalResult::crOk);
        QVERIFY(c.configWindow().Sequencer().VarsLoader().IsRunning());
        break;
    case mProjectorCodes:
        // The window shows the device's message, and one more code waits for "Ok".
        c.openProjectorOn();
        QCOMPARE(c.projectorField()->text(), SentCodes);
        QTest::keyClicks(c.projectorField(), TypedCodes);
        QCOMPARE(c.projector().Message().count(), int(SentCodes.size() + TypedCodes.size()));
        break;
    case mCurveDrag: {
        const int x1 = c.curve().X1();
        at = c.curve().PointPixel(1);
        QTest::mousePress(&c.curve(), Qt::LeftButton, Qt::NoModifier, at);
        gesture = [&] {
            at += wiggle();
            moveMouse(&c.curve(), at);
        };
        for (int k = 0; k < 6; ++k)
            gesture();
        // The point follows the hand; the device hears of it when the button comes up.
        QVERIFY(c.curve().X1() != x1);
        break;
    }
    case mBlackDrag: {
        QScrollBar *black = c.blackBar();
        at = ScrollBarThumbCentre(black);
        QTest::mousePress(black, Qt::LeftButton, Qt::NoModifier, at);
        gesture = [&, black] {
            at += 4 * wiggle();
            moveMouse(black, at);
        };
        for (int k = 0; k < 6; ++k)
            gesture();
        QVERIFY(black->isSliderDown());
        QVERIFY(black->value() != LostLevels[1]);
        break;
    }
    default:
        break;
    }

    // --- The loss.
    const bool wasConnected = c.w.Driver().Connected();
    QCOMPARE(wasConnected, m != mConnecting);
    c.arm();
    if (m == mResetQuestion) {
        // The device goes while the question waits.
        bool gone = false;
        const Asked a = c.askReset(
            [&] {
                if (!std::exchange(gone, true) && lose == wStopped)
                    sim->stop();
                return false;
            },
            {});
        QVERIFY(a.up);
        // Closed unanswered: the device it was about is gone, and the box would hold the
        // window until someone answered it.
        QVERIFY(!a.timedOut);
    } else if (lose == wStopped) {
        sim->stop();
        if (m == mConnecting)
            QTRY_VERIFY(c.w.Driver().TimeToReconnectMs() != 0);
    } else if (m == mConnecting) {
        // Requests keep going out and none is answered.
        QVERIFY(c.hurry([&] { return c.skipped >= 10000; }, 5000));
    }
    if (wasConnected) {
        QVERIFY(c.hurry([&] { return c.atLoss.taken; }, 20000, gesture));
        const AtLoss &s = c.atLoss;
        // A drop in the middle of the dump asks the operator to wait for the device.
        QCOMPARE(s.panel, m == mDump ? QStringLiteral("Please wait device deconnection...") : NotConnected);
        QVERIFY(s.bodyEnabled);
        QVERIFY(s.menuEnabled);
        QVERIFY(!s.operationShown);
        QVERIFY(!s.configWindowShown);
        QVERIFY(!s.configRunning);
        QVERIFY(!s.loaderRunning);
        QCOMPARE(s.modal, nullptr);
        QVERIFY(!s.pageBufferHolds);
        QCOMPARE(s.framingRecorded, 0);
        QVERIFY(!s.canvasHolds);
        QVERIFY(!s.projectorShown);
        QCOMPARE(s.projectorCodes, 0);
    }

    // --- What stays after the loss.
    QCOMPARE(c.status(), TOrviaVariables::_DeviceNotConnected);
    QVERIFY(!c.w.Driver().Connected());
    QCOMPARE(c.w.PanelText(TForm_Main::spDeviceConnected),
             m == mDump ? QStringLiteral("Please wait device deconnection...") : NotConnected);
    QCOMPARE(c.w.OpenPageIndex(), int(TForm_Main::pgConnection));
    QVERIFY(c.w.isEnabled());
    QVERIFY(c.w.centralWidget()->isEnabled());
    QVERIFY(c.w.menuBar()->isEnabled());
    QVERIFY(c.preview().isEnabled());
    QVERIFY(!c.operation().isVisible());
    QVERIFY(!c.configWindow().isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The dump's progress window may stay to say so, but it holds nothing up.
    if (c.w.ProgressWindow().isVisible()) {
        QCOMPARE(c.w.ProgressWindow().windowTitle(), NotConnected);
        QVERIFY(!c.w.ProgressWindow().isModal());
    }
    QVERIFY(!c.pageBufferHolds());
    QCOMPARE(c.framingRecorded(), 0);
    QVERIFY(!c.canvasHolds());
    QVERIFY(!c.configWindow().Sequencer().IsRunning());
    QVERIFY(!c.configWindow().Sequencer().VarsLoader().IsRunning());
    QVERIFY(!c.projector().isVisible());
    QCOMPARE(c.projector().Message().count(), 0);
    QCOMPARE(c.boxes, QStringList());
    // A load cut short says so without a dialog: the device holds part of the file.
    if (m == mConfigSend)
        QCOMPARE(c.w.PanelText(TForm_Main::spDeviceState), LoadInterrupted);

    // The operator lets go of what was held; real time runs again. The hand stays on the
    // black slider: the reconnection must let go of it.
    c.releasePacing();
    if (m == mCanvasDrag)
        QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, at);
    if (m == mFramingDrag)
        QTest::mouseRelease(&framing, Qt::LeftButton, Qt::NoModifier, at);
    if (m == mCurveDrag)
        QTest::mouseRelease(&c.curve(), Qt::LeftButton, Qt::NoModifier, at);
    if (m != mBlackDrag)
        gesture = {};

    // --- Another device comes back on the same port: the console finds it and loads it.
    sim.reset();
    auto back = std::make_unique<Peer>(program);
    DeviceSetUp backSetUp;
    backSetUp.port = port;
    backSetUp.code = 75;
    if (m == mResetQuestion) {
        // Asked again with no device there, and the device comes back while the box waits:
        // the console finds it and loads it from under the box, and closes the box, which
        // was about no device at all. Were it still up once the device is loaded, the test
        // answers "Yes", and the check of what reached the device below would catch the
        // reset going to a device nobody was asked about.
        c.w.OpenPage(TForm_Main::pgControl);
        bool tried = false;
        bool started = false;
        const Asked a = c.askReset(
            [&] {
                if (!std::exchange(tried, true))
                    started = back->start(backSetUp);
                return c.w.Session().deviceLoaded();
            },
            QStringLiteral("Button_Yes"));
        QVERIFY(started);
        QVERIFY(a.up);
        QVERIFY(!a.answered);
        QVERIFY(!a.timedOut);
    } else {
        QVERIFY(back->start(backSetUp));
    }
    QVERIFY(c.hurry([&] { return c.w.Session().deviceLoaded(); }, 30000, gesture));
    QCOMPARE(c.w.PanelText(TForm_Main::spDeviceConnected), QStringLiteral("Device connected"));
    QCOMPARE(c.w.windowTitle(), QStringLiteral("Ostrel200 - Mixer"));
    QVERIFY(c.w.centralWidget()->isEnabled());
    QVERIFY(!c.w.ProgressWindow().isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(!c.canvasHolds());
    QVERIFY(!c.configWindow().Sequencer().VarsLoader().IsRunning());
    QCOMPARE(c.boxes, QStringList());
    switch (m) {
    case mAlarm:
        // The new device reports no alarm: nothing says the old one's.
        QVERIFY(!c.w.Form_Fan_Temp().isVisible());
        QCOMPARE(c.alarmCaption()->Caption_AffichageUpDownFalse(), QString());
        break;
    case mProjectorCodes:
        // Opened again, the window holds the new device's message, not the codes typed.
        c.openProjectorOn();
        QCOMPARE(c.projectorField()->text(), QString());
        QCOMPARE(c.projector().Message().count(), 0);
        c.projector().Button_cancelClick();
        break;
    case mCurveDrag:
        QVERIFY(c.showSoftEdge());
        // The curve is the new device's (its points at their start value, 0 in curve
        // units), and a move over it finishes no drag.
        QCOMPARE(c.curve().X1(), 0);
        QCOMPARE(c.curve().Y1(), 0);
        {
            const QPoint over(c.curve().width() / 2, c.curve().height() / 2);
            QMouseEvent move(QEvent::MouseMove, over, c.curve().mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(&c.curve(), &move);
        }
        break;
    case mBlackDrag:
        QVERIFY(!c.blackBar()->isSliderDown());
        QTest::mouseRelease(c.blackBar(), Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(c.showSoftEdge());
        // The combined slider shows the new device's levels.
        QCOMPARE(c.blackBar()->value(), 0);
        break;
    default:
        break;
    }
    // Nothing dragged or loaded for the lost device reached the new one.
    if (m != mConnecting && m != mDump) {
        Peer fresh(program);
        DeviceSetUp freshSetUp;
        freshSetUp.code = 75;
        QVERIFY(fresh.start(freshSetUp));
        const std::tuple<const char *, int, TVarArrayGetIndex> elements[] = {
            {"KEYBRIGHTNESS", Var::KEYBRIGHTNESS, {}},
            {"LCDBRIGHTNESS", Var::LCDBRIGHTNESS, {}},
            {"PCAPTURE_LEFT", Var::PCAPTURE_LEFT, {}},
            {"PCAPTURE_TOP", Var::PCAPTURE_TOP, {}},
            {"PE_POS_H[1][3]", Var::PE_POS_H, {1, 3}},
            {"PE_POS_V[1][3]", Var::PE_POS_V, {1, 3}},
        };
        for (const auto &[element, var, indexes] : elements)
            QCOMPARE(back->get(element, var, indexes), fresh.get(element, var, indexes));
    }
    // Nor did anything else: up to a query sent now, the console only asked.
    c.w.Driver().ReadVarDim1(49, Var::STDBYPROJ_OFF);
    const QString marker = QStringLiteral("49,wF");
    QTRY_VERIFY(back->messages().contains(marker));
    const QStringList messages = back->messages();
    QCOMPARE(setsIn(messages.mid(0, messages.indexOf(marker))).join(QLatin1Char(' ')), QString());
    if (m == mBlackDrag) {
        // The next step starts from the new device's levels, not from the lost one's.
        c.blackBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        for (int var : BlackLevelVars)
            QTRY_COMPARE(int(c.w.Driver().GetVarDim1(BlackBorder, var)), 1);
    }
}

QTEST_MAIN(TstLinkLossEndToEnd)
#include "tst_linkloss_e2e.moc"
