// The main window's page strip on a link that is never opened: what opening and leaving
// pages sends, the close picture, the shot window, and the connection settings asked about
// when the Connection page is left.

#include "ConTypeCfgForm_Merak.h"
#include "CustomMessageDialog.h"
#include "Form_Main.h"
#include "GestionSlide.h"
#include "LiveArea.h"
#include "LiveNotices.h"
#include "common/OfflineConsole.h"

#include <QGroupBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The window as it starts, with its handlers, on a loopback link, shown.
struct Fixture : OfflineConsole
{
    TGestionSlide &strip = *w.GestionSlide_Main();
    QStringList &sent = link->sent;

    // What the window sends as it is shown is not what a test looks at.
    Fixture()
    {
        w.show();
        link->clear();
    }
    // Text exactly as it comes over the link.
    void receive(const QString &text) { link->receiveText(text); }
    // The operator's press on a page's button: mouse down, then the click.
    void press(int page) { QTest::mouseClick(strip.Button(page), Qt::LeftButton); }
    // The close picture of a page: the first page's, and its copies on the others.
    QToolButton *closePicture(int page = 0)
    {
        return w.findChild<QToolButton *>(page == 0 ? QStringLiteral("Image_Close") : QStringLiteral("Image_Close_%1").arg(page));
    }
};

constexpr int Close = -1; // the close picture, in a list of presses

} // namespace

class TstMainSlide : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { SetMessageResponder(nullptr); }
    void stripAsDesigned();
    void pagesTellTheDevice_data();
    void pagesTellTheDevice();
    void openPageButtonClosesIt();
    void normalModeReportClosesLogosFrames();
    void layerBlockMovesWithThePage_data();
    void layerBlockMovesWithThePage();
    void closePictureFollowsTheConnection();
    void shotWindowWaitsWhileAPageIsOpen_data();
    void shotWindowWaitsWhileAPageIsOpen();
    void leavingChangedConnectionSettingsAsks_data();
    void leavingChangedConnectionSettingsAsks();
};

void TstMainSlide::stripAsDesigned()
{
    Fixture f;
    QCOMPARE(f.strip.objectName(), QStringLiteral("GestionSlide_Main"));
    QCOMPARE(f.strip.geometry(), QRect(0, 0, 1008, 29));
    QCOMPARE(f.strip.SlideTop(), 29);
    QCOMPARE(f.strip.SlideLeft(), 0);
    QCOMPARE(f.strip.Speed(), 1);
    QVERIFY(f.strip.WithClose());
    QCOMPARE(f.strip.Layer(), TGestionSlide::_BringToFront);
    QCOMPARE(f.strip.Position(), TGestionSlide::_Horizontal);
    QCOMPARE(f.strip.Button(TForm_Main::pgLogoFrame)->objectName(), QStringLiteral("SpeedButtonOf_TabSheet_LogoFrame"));
    QCOMPARE(f.strip.Button(TForm_Main::pgLogoFrame)->text(), QStringLiteral("Logos/Frames"));
    // The window starts on its Connection page, under the strip.
    QCOMPARE(f.w.OpenPageIndex(), int(TForm_Main::pgConnection));
    QCOMPARE(f.strip.GetTabForm(TForm_Main::pgConnection)->pos(), QPoint(0, 29));
}

void TstMainSlide::pagesTellTheDevice_data()
{
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<QStringList>("expected");
    using M = TForm_Main;
    QTest::newRow("Logos/Frames opens in logo recording") << QList<int>{M::pgLogoFrame} << QStringList{"2PM"};
    QTest::newRow("another page ends it") << QList<int>{M::pgLogoFrame, M::pgInput} << QStringList{"2PM", "0PM"};
    QTest::newRow("closing ends it") << QList<int>{M::pgLogoFrame, Close} << QStringList{"2PM", "0PM"};
    QTest::newRow("Keying in and out stops the grabber") << QList<int>{M::pgKeying, M::pgAudio} << QStringList{"0Kg", "0Kg"};
    QTest::newRow("Logos/Frames to Keying") << QList<int>{M::pgLogoFrame, M::pgKeying} << QStringList{"2PM", "0PM", "0Kg"};
    QTest::newRow("Keying closed") << QList<int>{M::pgKeying, M::pgKeying} << QStringList{"0Kg", "0Kg"};
    QTest::newRow("other pages say nothing") << QList<int>{M::pgInput, M::pgAudio, Close} << QStringList{};
}

void TstMainSlide::pagesTellTheDevice()
{
    QFETCH(QList<int>, presses);
    Fixture f;
    f.press(TForm_Main::pgControl); // away from the Connection page first
    f.sent.clear();
    for (int page : presses) {
        if (page == Close)
            QTest::mouseClick(f.closePicture(f.w.OpenPageIndex()), Qt::LeftButton);
        else
            f.press(page);
    }
    QTEST(f.sent, "expected");
}

void TstMainSlide::openPageButtonClosesIt()
{
    Fixture f;
    f.press(TForm_Main::pgAudio);
    QWidget *audio = f.strip.GetTabForm(TForm_Main::pgAudio);
    QVERIFY(audio->isVisible());
    const QWidget *body = f.w.findChild<QWidget *>("Body_Main");
    QCOMPARE(audio->geometry(), QRect(0, 29, body->width(), body->height() - 29));
    QVERIFY(!f.strip.GetTabForm(TForm_Main::pgConnection)->isVisible());
    f.press(TForm_Main::pgAudio);
    QCOMPARE(f.w.OpenPageIndex(), -1);
    QVERIFY(!audio->isVisible());
    // A program's opening of the open page leaves it open.
    f.w.OpenPage(TForm_Main::pgInput);
    f.w.OpenPage(TForm_Main::pgInput);
    QCOMPARE(f.w.OpenPageIndex(), int(TForm_Main::pgInput));
}

void TstMainSlide::normalModeReportClosesLogosFrames()
{
    Fixture f;
    f.press(TForm_Main::pgLogoFrame);
    f.receive(QStringLiteral("PM2\r\n"));
    QCOMPARE(f.w.OpenPageIndex(), int(TForm_Main::pgLogoFrame));
    f.receive(QStringLiteral("PM0\r\n"));
    QCOMPARE(f.w.OpenPageIndex(), -1);
    // Elsewhere the report leaves the page alone.
    f.press(TForm_Main::pgInput);
    f.receive(QStringLiteral("PM2\r\nPM0\r\n"));
    QCOMPARE(f.w.OpenPageIndex(), int(TForm_Main::pgInput));
}

void TstMainSlide::layerBlockMovesWithThePage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("mainShown");
    QTest::addColumn<bool>("previewShown");

    QTest::newRow("Image") << int(TForm_Main::pgImage) << 0 << true << true;
    QTest::newRow("Logos/Frames") << int(TForm_Main::pgLogoFrame) << 0 << true << true;
    // Keying keys the next preset, in Matrix each output its own current one.
    QTest::newRow("Keying in Mixer") << int(TForm_Main::pgKeying) << 0 << false << true;
    QTest::newRow("Keying in Matrix") << int(TForm_Main::pgKeying) << 1 << true << false;
}

void TstMainSlide::layerBlockMovesWithThePage()
{
    QFETCH(int, page);
    QFETCH(int, mode);
    QFETCH(bool, mainShown);
    QFETCH(bool, previewShown);
    Fixture f;
    f.receive(QStringLiteral("CM%1\r\n").arg(mode));
    // From another page, so that the block really has to move.
    f.press(page == TForm_Main::pgImage ? TForm_Main::pgKeying : TForm_Main::pgImage);
    f.press(page);
    QCOMPARE(f.w.OpenPageIndex(), page);
    QWidget *block = f.w.GroupBox_LayersInput_Image();
    QVERIFY(f.w.findChild<QWidget *>(QStringLiteral("TabSheet_") + QStringList{"Image", "LogoFrame", "Keying"}
                                         .at(page == TForm_Main::pgImage ? 0 : page == TForm_Main::pgLogoFrame ? 1 : 2))
                ->isAncestorOf(block));
    const auto shown = [block](const char *grid) {
        return !block->findChild<QWidget *>(QLatin1String(grid))->visibleRegion().isEmpty();
    };
    QCOMPARE(shown("StringGrid_Layer_Current"), mainShown);
    QCOMPARE(shown("StringGrid_Layer_Next"), previewShown);
    if (page != TForm_Main::pgKeying)
        return;
    // A mode change while the page is open changes the preset being keyed.
    f.receive(QStringLiteral("CM%1\r\n").arg(1 - mode));
    QCOMPARE(shown("StringGrid_Layer_Current"), !mainShown);
    QCOMPARE(shown("StringGrid_Layer_Next"), !previewShown);
}

void TstMainSlide::closePictureFollowsTheConnection()
{
    Fixture f;
    QVERIFY(f.closePicture()->isHidden());
    emit f.w.OrviaVariables1().CONNECTION_ConnectING();
    QVERIFY(!f.closePicture()->isHidden());
    emit f.w.OrviaVariables1().CONNECTION_NOTConnectED();
    QVERIFY(f.closePicture()->isHidden());
}

void TstMainSlide::shotWindowWaitsWhileAPageIsOpen_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("Connection") << int(TForm_Main::pgConnection);
    QTest::newRow("Input") << int(TForm_Main::pgInput);
}

void TstMainSlide::shotWindowWaitsWhileAPageIsOpen()
{
    QFETCH(int, page);
    Fixture f;
    f.w.ClosePage();
    TForm_ShotAgain *shot = f.w.Live().Form_ShotAgain;
    shot->Tag = 1; // a shot message waits
    shot->show();
    f.w.OpenPage(page);
    QVERIFY(shot->isHidden());
    f.w.ClosePage();
    QVERIFY(!shot->isHidden());
}

void TstMainSlide::leavingChangedConnectionSettingsAsks_data()
{
    QTest::addColumn<int>("press");
    QTest::newRow("another page") << int(TForm_Main::pgAudio);
    QTest::newRow("the Connection page's own button") << int(TForm_Main::pgConnection);
}

void TstMainSlide::leavingChangedConnectionSettingsAsks()
{
    QFETCH(int, press);
    Fixture f;
    QStringList asked;
    SetMessageResponder([&](const QString &text, TMsgDlgType, TMsgDlgButtons) {
        asked << text;
        return mrCancel;
    });
    TConTypeCfgForm_Merak &dialog = f.w.ConTypeCfgForm_Merak();
    dialog.SetIpRemotePort(freePort());
    f.press(press);
    QCOMPARE(asked, QStringList{QStringLiteral("Connection Settings has been changed. Apply new settings ?")});
    QVERIFY(f.w.OpenPageIndex() != TForm_Main::pgConnection);
    // Declined: the link keeps what it had.
    QVERIFY(f.w.Driver().IPRemotePort() != dialog.IpRemotePort());
}

QTEST_MAIN(TstMainSlide)
#include "tst_mainslide.moc"
