// What assistive tools find in the console: a name for every control the keyboard can
// reach, in every page and window, and a T-bar that stays visible on a dark desktop.

#include "AccessibleNames.h"
#include "CustomMessageDialog.h"
#include "GestionSlide.h"
#include "LiveArea.h"
#include "common/DarkPalette.h"
#include "common/OfflineConsole.h"

#include <QSlider>
#include <QStyle>
#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QTimer>
#include <QtTest>

namespace {


// Relative luminance contrast, as readability guides measure it.
double contrast(const QColor &a, const QColor &b)
{
    const auto lum = [](const QColor &c) {
        const auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TstAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void everyFocusableControlHasAName();
    void tbarGrooveShowsOnTheWindow_data();
    void tbarGrooveShowsOnTheWindow();
};

void TstAccessibility::everyFocusableControlHasAName()
{
    OfflineConsole c;
    QVERIFY(c.connectFedDevice());
    c.w.show();
    // The window with no page open, then with each page open in turn, as the keyboard
    // reaches them.
    QStringList offenders = AccessibleNames::unnamed(&c.w);
    for (int page = 0; page < TForm_Main::PageCount; ++page) {
        if (!c.w.PageTabVisible(page))
            continue;
        c.w.OpenPage(page);
        c.w.GestionSlide_Main()->CompleteSlide();
        offenders += AccessibleNames::unnamed(&c.w);
    }
    // The windows the console opens over itself, each shown once as it would be.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == &c.w || window->inherits("QMenu"))
            continue;
        const bool wasVisible = window->isVisible();
        window->show();
        offenders += AccessibleNames::unnamed(window);
        if (!wasVisible)
            window->hide();
    }
    // A question box, answered as soon as it is up.
    QTimer::singleShot(0, [&offenders] {
        for (QWidget *box : QApplication::topLevelWidgets())
            if (box->isVisible() && box->inherits("QDialog") && box->isModal()) {
                offenders += AccessibleNames::unnamed(box);
                box->close();
            }
    });
    CustomMessageDialog(QStringLiteral("Sure?"), mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, &c.w);
    offenders.removeDuplicates();
    for (const QString &offender : std::as_const(offenders))
        qWarning().noquote() << "without a name:" << offender;
    QVERIFY2(offenders.isEmpty(), qPrintable(QLatin1String("without a name:\n  ") + offenders.join(QLatin1String("\n  "))));
}

void TstAccessibility::tbarGrooveShowsOnTheWindow_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light desktop") << false;
    QTest::newRow("dark desktop") << true;
}

void TstAccessibility::tbarGrooveShowsOnTheWindow()
{
    QFETCH(bool, dark);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
    {
        OfflineConsole c;
        QAbstractSlider *bar = c.w.Live().ScrollBar_Tbar;
        bar->setValue(bar->maximum()); // the handle out of the groove's middle
        const QImage shot = bar->grab().toImage();
        const QColor window = bar->palette().color(QPalette::Window);
        // The groove runs down the middle; a row halfway between its ends and the handle.
        const QColor groove = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        QVERIFY2(contrast(groove, window) >= 3.0,
                 qPrintable(QStringLiteral("groove %1 on window %2").arg(groove.name(), window.name())));
    }
    QApplication::setPalette(before);
}

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
