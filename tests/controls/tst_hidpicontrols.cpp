// The painted controls on a screen of pixel ratio 2: every device pixel drawn, not each
// logical one doubled.

#include "AudioBalance.h"
#include "AudioLevel.h"

#include <QApplication>
#include <QtTest>

class TstHidpiControls : public QObject
{
    Q_OBJECT
private slots:
    void audioPicturesAtThePixelRatio_data();
    void audioPicturesAtThePixelRatio();
};

void TstHidpiControls::audioPicturesAtThePixelRatio_data()
{
    QTest::addColumn<bool>("balance");
    QTest::newRow("level") << false;
    QTest::newRow("balance") << true;
}

void TstHidpiControls::audioPicturesAtThePixelRatio()
{
    QFETCH(bool, balance);
    QWidget host;
    AudioControlBase *c = balance ? static_cast<AudioControlBase *>(new TAudioBalance(&host))
                                  : static_cast<AudioControlBase *>(new TAudioLevel(&host));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(c->devicePixelRatioF(), 2.0);
    const QPixmap shot = c->grab();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    const QImage picture = c->picture(AudioControlBase::PictureNormal);
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(picture.size(), c->size() * 2);
    // The arrow's slanted edge has shades between the arrow and the face where a doubled
    // 1x picture has only the two colours.
    const QImage drawn = shot.toImage();
    QSet<QRgb> colours;
    for (int y = 2 * 16; y < 2 * 54; ++y)
        for (int x = 2 * 2; x < 2 * 18; ++x)
            colours.insert(drawn.pixel(x, y));
    QVERIFY2(colours.size() > 6, qPrintable(QString::number(colours.size())));
}

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TstHidpiControls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpicontrols.moc"
