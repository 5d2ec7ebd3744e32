// The remote surface in the console's window, without a device: Control > Remote
// control... starts and stops it, the status bar shows it, the settings file keeps the
// choice beside the connection's keys (still valid for the console's own reader), and
// --osc-port's run leaves the file as it was.

#include "ContypeCfg.h"
#include "OscMessage.h"
#include "Form_Main.h"
#include "OscServer.h"
#include "RemoteControlDialog.h"
#include "RemoteSettingsFile.h"
#include "common/SettingsFile.h"
#include "common/SimProcess.h"

#include <QNetworkDatagram>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Listening on port 0 lets the system pick a free port. Once the probe is closed nothing listens
// there, so the settings name a TCP port with no device behind it.
QString settingsFile(const QTemporaryDir &dir)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const int unused = probe.serverPort();
    probe.close();
    const QString ini = dir.filePath(QStringLiteral("Ostrel300.ini"));
    WriteTcpSettings(ini, unused);
    return ini;
}

// isHidden() reads the label's own flag, so the answer does not depend on the window being on
// screen, as isVisible() would. A missing label counts as not shown.
bool indicatorShown(TForm_Main &w)
{
    auto *label = w.findChild<QLabel *>(QStringLiteral("Label_OSC"));
    return label && !label->isHidden();
}

} // namespace

class TstRemoteWindow : public QObject
{
    Q_OBJECT
private slots:
    void dialogFields();
    void dialogStartsItAndTheFileKeepsIt();
    void programOption();
};

void TstRemoteWindow::dialogFields()
{
    RemoteControlDialog d;
    RemoteSettings s;
    s.enabled = true;
    s.port = 10800;
    d.setSettings(s);
    QVERIFY(!d.Edit_AllowList->isEnabled()); // loopback: nobody to list
    d.ComboBox_Listen->setCurrentIndex(1);
    QVERIFY(d.Edit_AllowList->isEnabled());
    // A space and a comma both separate entries, and a word that is no address is dropped without
    // spoiling the others: two addresses come back from these three words.
    d.Edit_AllowList->setText(QStringLiteral("127.0.0.1 192.0.2.4, nonsense"));
    s.allInterfaces = true;
    s.allowList = {QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("192.0.2.4"))};
    QCOMPARE(d.settings(), s);
    // The list goes grey although "all interfaces" is still chosen: it needs both choices, the
    // port only the first.
    d.CheckBox_Enabled->setChecked(false);
    QVERIFY(!d.SpinBox_Port->isEnabled() && !d.Edit_AllowList->isEnabled());
}

void TstRemoteWindow::dialogStartsItAndTheFileKeepsIt()
{
    QTemporaryDir dir;
    const QString ini = settingsFile(dir);
    const quint16 port = freeUdpPort();
    {
        TForm_Main w;
        w.Start(ini);
        QVERIFY(!w.Remote().server().running()); // off by default
        QVERIFY(!indicatorShown(w));
        RemoteControlDialog &d = w.Remote().dialog();
        // Queued before the trigger, because the action runs the dialog and the checks after it do
        // not wait. The lambda fires once the dialog's events are processed, and accept() ends it.
        QTimer::singleShot(0, &d, [&] {
            d.CheckBox_Enabled->setChecked(true);
            d.SpinBox_Port->setValue(port);
            d.accept();
        });
        w.findChild<QAction *>(QStringLiteral("RemoteControl1"))->trigger();
        QVERIFY(w.Remote().server().running());
        QCOMPARE(w.Remote().server().port(), port);
        QVERIFY(indicatorShown(w));
        w.close();
    }
    // The fields not set here stay at their defaults, so the comparison also covers the interface
    // choice and the allow-list.
    RemoteSettings kept;
    kept.enabled = true;
    kept.port = port;
    QCOMPARE(RemoteSettingsFile::Read(ini), kept);
    // The console's own reader still finds the file whole.
    TComDriverOrvia driver;
    TContypeCfg cfg(&driver);
    // The opener reports success without connecting, so the outcome depends on the file and not on
    // the unused port it names.
    cfg.SetOpener([](TComDriverOrvia &) { return true; });
    const TIniLoadResult r = cfg.LoadConfig(ini, {});
    QCOMPARE(r.outcome, TIniLoadResult::ilLoaded);
    QVERIFY(!r.invalidChecksum);

    // A run on another port, for that run only.
    const quint16 other = freeUdpPort();
    {
        TForm_Main w;
        // Set before Start(), which reads the file and brings the server up; the port given here
        // wins over the one the file keeps.
        w.SetOscPortForThisRun(other);
        w.Start(ini);
        QCOMPARE(w.Remote().server().port(), other);
        QVERIFY(!w.Remote().server().settings().allInterfaces);
        w.close();
    }
    // Read after the second window has closed, so a write on closing would show here too.
    QCOMPARE(RemoteSettingsFile::Read(ini), kept);
}

void TstRemoteWindow::programOption()
{
    // The program itself, on a settings file of its own that names no reachable device.
    QTemporaryDir home;
    // QFile::copy() creates no directories, so the folder has to exist first.
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Ostrel300")));
    QTemporaryDir dir;
    QVERIFY(QFile::copy(settingsFile(dir), home.filePath(QStringLiteral("Ostrel300/Ostrel300.ini"))));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess bad;
    bad.setProcessEnvironment(env);
    // "port" is not a number: the program must end by itself with code 2 instead of opening its
    // window.
    bad.start(qEnvironmentVariable("OSTREL_CONSOLE"), {QStringLiteral("--osc-port"), QStringLiteral("port")});
    QVERIFY(bad.waitForFinished(10000));
    QCOMPARE(bad.exitCode(), 2);

    const quint16 port = freeUdpPort();
    QProcess console;
    console.setProcessEnvironment(env);
    console.start(qEnvironmentVariable("OSTREL_CONSOLE"), {QStringLiteral("--osc-port"), QString::number(port)});
    QVERIFY(console.waitForStarted(10000));
    QUdpSocket osc;
    osc.bind(QHostAddress::LocalHost, 0);
    const QByteArray get = Osc::Encode({"/ostrel/get", {OscArg::text("TAKE")}});
    QDeadlineTimer deadline(20000);
    // A datagram sent before the console has bound its port is lost, so the request is repeated
    // about every 100 ms, for up to 20 seconds.
    while (!osc.hasPendingDatagrams() && !deadline.hasExpired()) {
        osc.writeDatagram(get, QHostAddress::LocalHost, port);
        osc.waitForReadyRead(100);
    }
    QVERIFY(osc.hasPendingDatagrams());
    // Repeated requests may have queued several replies; the first is enough.
    QCOMPARE(Osc::Text(*Osc::Decode(osc.receiveDatagram().data())), QStringLiteral("/ostrel/value \"TAKE\" 0"));
    console.terminate();
    if (!console.waitForFinished(5000))
        console.kill();
    // Waits for the end after a kill, so that the QProcess is not destroyed while its program
    // runs; after a normal exit it returns at once.
    console.waitForFinished(5000);
}

QTEST_MAIN(TstRemoteWindow)
#include "tst_remotewindow.moc"
