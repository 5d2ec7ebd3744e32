// The Connection page left with settings typed and not applied: whatever field was
// changed, the operator is asked, and an OK puts exactly what was typed on the link.

#include "ConTypeCfgForm_Merak.h"
#include "CustomMessageDialog.h"
#include "Form_Main.h"
#include "ContypeCfg.h"
#include "common/OfflineConsole.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// Each row starts a console on saved settings, types into one field of the Connection page and
// leaves for another page. The question asked and the three link settings in the driver are then
// compared with what the row predicts.
class TstConnectionEdits : public QObject
{
    Q_OBJECT
private slots:
    // The responder set in the test captures locals by reference. A failed check returns early, so
    // it is removed here, where QtTest gets to after every row.
    void cleanup() { SetMessageResponder(nullptr); }
    void leavingAsks_data();
    void leavingAsks();
};

void TstConnectionEdits::leavingAsks_data()
{
    QTest::addColumn<QString>("type");    // the connection type the console starts on
    QTest::addColumn<QString>("field");   // the edit typed into, empty for none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");

    // QtTest checks each value streamed into a row against its column's type, so the answers go in
    // as int.
    const int ok = mrOk, cancel = mrCancel;
    QTest::newRow("TCP port, OK") << "TCP" << "Edit_TCP_RemotePort" << "10777" << ok << true;
    QTest::newRow("TCP port, Cancel") << "TCP" << "Edit_TCP_RemotePort" << "10777" << cancel << true;
    QTest::newRow("TCP address, OK") << "TCP" << "Edit_TCP_RemoteAddress" << "127.0.0.2" << ok << true;
    QTest::newRow("UDP address, OK") << "UDP" << "Edit_UDP_RemoteAddress" << "127.0.0.2" << ok << true;
    QTest::newRow("UDP remote port, OK") << "UDP" << "Edit_UDP_RemotePort" << "10778" << ok << true;
    QTest::newRow("UDP local port, OK") << "UDP" << "Edit_UDP_LocalPort" << "10779" << ok << true;
    QTest::newRow("nothing typed") << "TCP" << "" << "" << ok << false;
    // "=" stands for the text the field already holds, which is known only once the console runs.
    QTest::newRow("typed back as it was") << "TCP" << "Edit_TCP_RemotePort" << "=" << ok << false;
}

void TstConnectionEdits::leavingAsks()
{
    QFETCH(QString, type);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, asked);

    // The console starts on a link of that type, to loopback ports no one uses.
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Ostrel300.ini"));
    {
        // This driver only carries the settings into the ini file, and is gone before the console
        // reads them.
        TComDriverOrvia settingsOf;
        settingsOf.SetIPRemoteAddress(QStringLiteral("127.0.0.1"));
        settingsOf.SetIPRemotePort(unusedLoopbackPort());
        settingsOf.SetIPLocalPort(unusedLoopbackPort());
        settingsOf.SetConType(type == QLatin1String("TCP") ? ctTCP : ctUDP);
        QVERIFY(TContypeCfg(&settingsOf).SaveConfig(ini, [](const QString &) { return true; }));
    }
    OfflineConsole c(ini);
    TForm_Main &w = c.w;
    TConTypeCfgForm_Merak &d = w.ConTypeCfgForm_Merak();
    QCOMPARE(w.OpenPageIndex(), int(TForm_Main::pgConnection));
    QCOMPARE(d.ConType(), type == QLatin1String("TCP") ? ctTCP : ctUDP);
    // Taken before any typing: these are the values the link must keep wherever no edit is
    // applied.
    const int remotePort = d.IpRemotePort();
    const int localPort = d.IpLocalPort();
    const QString address = d.IpRemoteAddress();

    if (!field.isEmpty()) {
        auto *edit = d.findChild<QLineEdit *>(field);
        QVERIFY(edit);
        const QString text = typed == QLatin1String("=") ? edit->text() : typed;
        // With the old text selected, the first key replaces it instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QCOMPARE(edit->text(), text);
    }
    QStringList questions;
    // Set only now, so the list holds just what is asked on leaving the page.
    SetMessageResponder([&](const QString &text, TMsgDlgType, TMsgDlgButtons) {
        questions << text;
        return TModalResult(answer);
    });
    // The page changes whichever answer is given: Cancel refuses the settings, not the move.
    w.OpenPage(TForm_Main::pgAudio);
    QCOMPARE(w.OpenPageIndex(), int(TForm_Main::pgAudio));
    QCOMPARE(questions, asked ? QStringList{QStringLiteral("Connection Settings has been changed. Apply new settings ?")}
                              : QStringList());

    const bool applied = asked && answer == mrOk;
    // The typed text is expected only in the field edited, and only after an OK. In "TCP port, OK"
    // the remote port becomes 10777 while the local port and address stay; in "TCP port, Cancel"
    // all three stay.
    auto expect = [&](const char *name, const QString &old) { return applied && field == QLatin1String(name) ? typed : old; };
    QCOMPARE(QString::number(w.Driver().IPRemotePort()),
             expect(type == QLatin1String("TCP") ? "Edit_TCP_RemotePort" : "Edit_UDP_RemotePort",
                    QString::number(remotePort)));
    QCOMPARE(QString::number(w.Driver().IPLocalPort()), expect("Edit_UDP_LocalPort", QString::number(localPort)));
    QCOMPARE(w.Driver().IPRemoteAddress(),
             expect(type == QLatin1String("TCP") ? "Edit_TCP_RemoteAddress" : "Edit_UDP_RemoteAddress", address));
    // Asked once: coming back and leaving again says nothing more of an edit answered.
    questions.clear();
    // In the Cancel row too, the refused text must not raise the question again.
    w.OpenPage(TForm_Main::pgConnection);
    w.OpenPage(TForm_Main::pgAudio);
    QCOMPARE(questions, QStringList());
}

QTEST_MAIN(TstConnectionEdits)
#include "tst_connectionedits.moc"
