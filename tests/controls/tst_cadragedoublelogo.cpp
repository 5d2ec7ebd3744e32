#include "CadrageDoubleLogo.h"

#include <QSignalSpy>
#include <QtTest>

// The control's own enumerator names read as they do in its description.
using enum TmodeUtilLogoFrame;
using enum TFORCEMismatchx;
using enum TLogo1OrLogo2;
using enum TCadrageDoubleLogoCode;

namespace {

// Record logo mode on a 1024 x 768 output, so a 340 x 255 area. The capture window is
// 64/255 everywhere: (85, 64) 85 x 64 pixels, its inside zone 85..148 across, 64..112 down.
void setUpCapture(TCadrageDoubleLogo &c)
{
    c.SetOHSIZx(1024);
    c.SetOVSIZx(768);
    c.DISPLAY_LMODE(_EnregistrementLogoFixe);
    c.DISPLAY_LHPCAP(64);
    c.DISPLAY_LVPCAP(64);
    c.DISPLAY_LHSCAP(64);
    c.DISPLAY_LVSCAP(64);
}

// What the owner sees of one edge: the code of each event and the value it reads then.
class EdgeLog : public QObject
{
public:
    EdgeLog(TCadrageDoubleLogo &c, void (TCadrageDoubleLogo::*signal)(TCadrageDoubleLogoCode),
            quint32 (TCadrageDoubleLogo::*read)() const)
    {
        connect(&c, signal, this, [this, &c, read](TCadrageDoubleLogoCode code) {
            const QString end = code == _EndMove ? QStringLiteral("end ") : QString();
            events << end + QString::number((c.*read)());
        });
    }
    QStringList events;
};

const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

} // namespace

class TstCadrageDoubleLogo : public QObject
{
    Q_OBJECT

private slots:
    void areaSizesTheControl_data();
    void areaSizesTheControl();
    void dragRaisesValuesTheOwnerReads_data();
    void dragRaisesValuesTheOwnerReads();
    void answerTimerFollowsTheRecord();
    void windowDrawnWhereTheDeviceSaysOnly();
    void pointerOverALogoIsReported();
};

void TstCadrageDoubleLogo::areaSizesTheControl_data()
{
    QTest::addColumn<QSize>("output");
    QTest::addColumn<QSize>("size");

    QTest::newRow("no output yet") << QSize(0, 0) << QSize(255, 255);
    QTest::newRow("4:3") << QSize(1024, 768) << QSize(340, 255);
    QTest::newRow("16:9") << QSize(1920, 1080) << QSize(453, 255);
}

void TstCadrageDoubleLogo::areaSizesTheControl()
{
    QFETCH(QSize, output);
    QFETCH(QSize, size);

    QWidget owner;
    auto *c = new TCadrageDoubleLogo(&owner);
    c->SetOHSIZx(quint16(output.width()));
    c->SetOVSIZx(quint16(output.height()));
    QCOMPARE(c->size(), size);
    QCOMPARE(c->sizeHint(), size);
}

void TstCadrageDoubleLogo::dragRaisesValuesTheOwnerReads_data()
{
    QTest::addColumn<bool>("enabledMouseUp");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("top");

    // Pressed 10 pixels inside the window, dragged to x 180 then 200: the window's left
    // edge to 170 pixels, value 128 (127.5 to even); the top stays.
    QTest::newRow("end of move on release") << true << QStringList{"128", "end 128"} << QStringList{"end 64"};
    QTest::newRow("no end of move") << false << QStringList{"128"} << QStringList{};
}

void TstCadrageDoubleLogo::dragRaisesValuesTheOwnerReads()
{
    QFETCH(bool, enabledMouseUp);
    QFETCH(QStringList, left);
    QFETCH(QStringList, top);

    TCadrageDoubleLogo c;
    setUpCapture(c);
    c.SetEnabledMouseUp(enabledMouseUp);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    EdgeLog leftLog(c, &TCadrageDoubleLogo::OnFLHPCAPChange, &TCadrageDoubleLogo::LHPCAP);
    EdgeLog topLog(c, &TCadrageDoubleLogo::OnFLVPCAPChange, &TCadrageDoubleLogo::LVPCAP);
    QSignalSpy widths(&c, &TCadrageDoubleLogo::OnFLHSCAPChange);
    QSignalSpy heights(&c, &TCadrageDoubleLogo::OnFLVSCAPChange);

    QTest::mouseMove(&c, {95, 74});
    QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, {95, 74});
    QTest::mouseMove(&c, {180, 74});
    QTest::mouseMove(&c, {200, 74});
    QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, {200, 74});
    QCOMPARE(leftLog.events, left);
    QCOMPARE(topLog.events, top);
    QCOMPARE(widths.count(), 0);
    QCOMPARE(heights.count(), 0);
    // The second position waits for the device: recorded, not raised.
    QCOMPARE(c.logic().recordLength(CadrageRecord::CapLeft), 2);
}

void TstCadrageDoubleLogo::answerTimerFollowsTheRecord()
{
    TCadrageDoubleLogo c;
    setUpCapture(c);
    QCOMPARE(c.answerTimer(CadrageRecord::CapLeft).interval(), 500);
    QSignalSpy left(&c, &TCadrageDoubleLogo::OnFLHPCAPChange);
    QSignalSpy top(&c, &TCadrageDoubleLogo::OnFLVPCAPChange);

    QTest::mouseMove(&c, {95, 74});
    QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, {95, 74});
    QTest::mouseMove(&c, {180, 74});
    QTest::mouseMove(&c, {200, 74});
    QCOMPARE(left.count(), 1);
    QVERIFY(c.answerTimer(CadrageRecord::CapLeft).isActive());
    QVERIFY(!c.answerTimer(CadrageRecord::CapTop).isActive());

    // The answer raises the next entry, which waits in its turn.
    c.DISPLAY_LHPCAP(128);
    QCOMPARE(left.count(), 2);
    QVERIFY(c.answerTimer(CadrageRecord::CapLeft).isActive());

    // That answer is lost: the newest position goes out (190 pixels: 142.5 to even) and the
    // edge is free again.
    c.answerTimeout(CadrageRecord::CapLeft);
    QCOMPARE(left.count(), 3);
    QCOMPARE(c.LHPCAP(), 142u);
    QVERIFY(!c.answerTimer(CadrageRecord::CapLeft).isActive());
    QCOMPARE(c.logic().recordLength(CadrageRecord::CapLeft), 0);

    // A disconnection in the middle of a drag: nothing waits any more.
    QTest::mouseMove(&c, {120, 120});
    QVERIFY(c.answerTimer(CadrageRecord::CapTop).isActive());
    c.ClearRecords();
    for (int r = 0; r < 6; ++r)
        QVERIFY(!c.answerTimer(CadrageRecord(r)).isActive());
    QCOMPARE(c.logic().recordLength(CadrageRecord::CapTop), 0);
    QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, {120, 120});
}

void TstCadrageDoubleLogo::windowDrawnWhereTheDeviceSaysOnly()
{
    TCadrageDoubleLogo c;
    setUpCapture(c);
    c.DISPLAY_LHPCAP(128);
    QImage image = c.grab().toImage();
    QCOMPARE(image.pixel(171, 90), Black); // the window's left edge
    QCOMPARE(image.pixel(170, 90), White);
    QCOMPARE(image.pixel(339, 0), Black); // the area's frame
    QCOMPARE(image.size(), QSize(340, 255));

    // A drag proposes; the window stays until the device answers.
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QTest::mouseMove(&c, {30, 200});
    QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, {30, 200});
    QTest::mouseMove(&c, {40, 200});
    QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, {40, 200});
    image = c.grab().toImage();
    QCOMPARE(image.pixel(171, 90), Black);
    QCOMPARE(image.pixel(40, 210), White);
}

void TstCadrageDoubleLogo::pointerOverALogoIsReported()
{
    TCadrageDoubleLogo c;
    c.SetLogo1(true);
    c.DISPLAY_LHSIZ1x(100);
    c.DISPLAY_LVSIZ1x(100);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QSignalSpy which(&c, &TCadrageDoubleLogo::OnNoneOrLogo1OrLogo2Change);

    QTest::mouseMove(&c, {50, 40});
    QTest::mouseMove(&c, {150, 40});
    QCOMPARE(which.count(), 2);
    QCOMPARE(which.at(0).at(0).value<TLogo1OrLogo2>(), _Logo1);
    QCOMPARE(which.at(0).at(1).toInt(), 50);
    QCOMPARE(which.at(1).at(0).value<TLogo1OrLogo2>(), _None);
}

QTEST_MAIN(TstCadrageDoubleLogo)
#include "tst_cadragedoublelogo.moc"
