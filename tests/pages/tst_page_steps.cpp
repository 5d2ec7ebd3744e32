// How far a page's scroll bars move per arrow click and per page click: a tenth of the range
// per page and, on the wide bars, a two-hundredth per arrow, both rounded half to even.

#include "Page_Image.h"
#include "Page_LogoFrame.h"
#include "common/PageFixture.h"

#include <QScrollBar>
#include <QTest>

class TstPageSteps : public QObject
{
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
};

void TstPageSteps::steps_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("single");
    QTest::addColumn<int>("pageStep");
    QTest::addColumn<QString>("arrowSends"); // the set message of one arrow click ("": not checked)

    // 0..65535: 327.675 and 6553.5, which goes to the even 6554.
    QTest::newRow("crop start H") << "image" << "ScrollBar_SET_CROP_HSTART" << 328 << 6554 << "1,328SI";
    // 0..58981: 294.9 and 5898.1.
    QTest::newRow("crop end V") << "image" << "ScrollBar_SET_CROP_VEND" << 295 << 5898 << "";
    // 0..255: 25.5 goes to 26, not truncated to 25; an arrow stays one step.
    QTest::newRow("brightness") << "image" << "ScrollBar_SET_BRIGHTNESS" << 1 << 26 << "";
    // A 1024-pixel output: the left edge's bar spans 1024 positions, 5.12 and 102.4.
    QTest::newRow("capture left") << "logoframe" << "ScrollBar_PCAPTURE_LEFT" << 5 << 102 << "32773PL";
}

void TstPageSteps::steps()
{
    QFETCH(QString, page);
    QFETCH(QString, bar);
    QFETCH(int, single);
    QFETCH(int, pageStep);
    QFETCH(QString, arrowSends);
    std::unique_ptr<PageFixture<TPage_Image>> image;
    std::unique_ptr<PageFixture<TPage_LogoFrame>> logo;
    QScrollBar *b = nullptr;
    std::function<QStringList()> take;
    if (page == QLatin1String("image")) {
        image = std::make_unique<PageFixture<TPage_Image>>();
        b = image->find<QScrollBar>(bar);
        take = [&] { return image->take(); };
    } else {
        logo = std::make_unique<PageFixture<TPage_LogoFrame>>();
        logo->page->OutputSizeChanged(1024, 768);
        b = logo->find<QScrollBar>(bar);
        take = [&] { return logo->take(); };
    }
    QCOMPARE(b->singleStep(), single);
    QCOMPARE(b->pageStep(), pageStep);
    if (!arrowSends.isEmpty()) {
        take();
        b->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(take(), QStringList{arrowSends});
    }
}

QTEST_MAIN(TstPageSteps)
#include "tst_page_steps.moc"
