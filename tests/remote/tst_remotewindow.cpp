// The remote surface in the console's window, without a device: Control > Remote
// control... starts and stops it, the status bar shows it, the settings file keeps the
// choice beside the connection's keys (still valid for the console's own reader), and
// --osc-port's run leaves the file as it was.

#include "ContypeCfg.h"
#include "Form_Main.h"
#include "OscServer.h"
#include "RemoteControlDialog.h"
#include "RemoteSettingsFile.h"
#include "common/SettingsFile.h"
#include "common/SimProcess.h"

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
    d.Edit_AllowList->setText(QStringLiteral("127.0.0.1 192.0.2.4, nonsense"));
    s.allInterfaces = true;
    s.allowList = {QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("192.0.2.4"))};
    QCOMPARE(d.settings(), s);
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
    RemoteSettings kept;
    kept.enabled = true;
    kept.port = port;
    QCOMPARE(RemoteSettingsFile::Read(ini), kept);
    // The console's own reader still finds the file whole.
    TComDriverOrvia driver;
    TContypeCfg cfg(&driver);
    cfg.SetOpener([](TComDriverOrvia &) { return true; });
    const TIniLoadResult r = cfg.LoadConfig(ini, {});
    QCOMPARE(r.outcome, TIniLoadResult::ilLoaded);
    QVERIFY(!r.invalidChecksum);

    // A run on another port, for that run only.
    const quint16 other = freeUdpPort();
    {
        TForm_Main w;
        w.SetOscPortForThisRun(other);
        w.Start(ini);
        QCOMPARE(w.Remote().server().port(), other);
        QVERIFY(!w.Remote().server().settings().allInterfaces);
        w.close();
    }
    QCOMPARE(RemoteSettingsFile::Read(ini), kept);
}

QTEST_MAIN(TstRemoteWindow)
#include "tst_remotewindow.moc"
