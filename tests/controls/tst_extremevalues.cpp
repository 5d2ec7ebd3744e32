// Values far outside what a device sends, and a page control that goes before its page
// strip, keep the controls within defined behaviour: these cases are what the sanitized
// build (scripts/sanitize.sh) runs to find an overflow or a bad downcast.

#include "CadrageDoubleLogoLogic.h"
#include "GestionSlide.h"

#include <QTabWidget>
#include <QtTest>

class TstExtremeValues : public QObject
{
    Q_OBJECT
private slots:
    void captureWindowFromAnyValue_data();
    void captureWindowFromAnyValue();
    void pageControlGoesFirst_data();
    void pageControlGoesFirst();
};

void TstExtremeValues::captureWindowFromAnyValue_data()
{
    QTest::addColumn<quint32>("value");
    QTest::newRow("in range") << quint32(128);
    QTest::newRow("largest report") << quint32(65535);
    // A capture position left of the origin, once made unsigned.
    QTest::newRow("wrapped negative") << quint32(4294967000u);
    QTest::newRow("largest") << quint32(0xFFFFFFFFu);
}

void TstExtremeValues::captureWindowFromAnyValue()
{
    QFETCH(quint32, value);
    CadrageDoubleLogoLogic c;
    c.DISPLAY_LMODE(TmodeUtilLogoFrame::_EnregistrementLogoFixe);
    c.DISPLAY_LHPCAP(value);
    c.DISPLAY_LVPCAP(value);
    c.DISPLAY_LHSCAP(value);
    c.DISPLAY_LVSCAP(value);
    const QRect w = c.drawnWindow();
    QVERIFY(w.left() >= 0 && w.width() >= 0);
    QVERIFY(w.right() >= w.left() - 1 && w.bottom() >= w.top() - 1); // no edge wrapped round
    // The pointer measured against every edge and corner of such a window.
    for (const QPoint at : {QPoint(0, 0), QPoint(254, 254), QPoint(-5, 300)})
        c.PaintBox1MouseMove(at.x(), at.y(), false, true);
}

void TstExtremeValues::pageControlGoesFirst_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("hidden") << false;
    QTest::newRow("shown") << true;
}

void TstExtremeValues::pageControlGoesFirst()
{
    QFETCH(bool, shown);
    QWidget window;
    auto *pages = new QTabWidget(&window);
    pages->addTab(new QWidget, QStringLiteral("One"));
    pages->addTab(new QWidget, QStringLiteral("Two"));
    auto *slide = new TGestionSlide(&window);
    slide->SetPageControl(pages);
    if (shown) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    delete pages; // its last events reach the strip while it is half destroyed
    QVERIFY(!slide->PageControl());
    pages = new QTabWidget(&window);
    pages->addTab(new QWidget, QStringLiteral("Three"));
    slide->SetPageControl(pages);
    pages->resize(300, 200);
    QCOMPARE(slide->PageControl(), pages);
}

QTEST_MAIN(TstExtremeValues)
#include "tst_extremevalues.moc"
