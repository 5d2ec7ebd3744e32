/*
 * Paints a frameless start-up window with the product name, description and version, and moves a
 * bar along as the caller reports steps. The constructor fixes size and position once; after that,
 * StepIt advances the bar, which itself holds the count that Position returns.
 */
#include "Form_PageAccueil.h"

#include "ConsoleCore.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

TForm_PageAccueil::TForm_PageAccueil()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    , ProgressBar_accueil(new QProgressBar(this))
{
    setObjectName(QStringLiteral("Form_PageAccueil"));
    // The design size, cut to a smaller desktop.
    QSize size(1007, 713);
    if (const QScreen *s = QGuiApplication::primaryScreen())
        size = size.boundedTo(s->availableGeometry().size());
    // Must come before the bar's geometry and the centring, which both read the final size: at
    // 1007 x 713 the bar starts at x 251, y 653 and is 503 wide.
    setFixedSize(size);
    ProgressBar_accueil->setObjectName(QStringLiteral("ProgressBar_accueil"));
    ProgressBar_accueil->setRange(0, Steps);
    // A new bar holds -1, so without this the first StepIt would only reach 0.
    ProgressBar_accueil->setValue(0);
    ProgressBar_accueil->setTextVisible(false);
    ProgressBar_accueil->setGeometry(width() / 4, height() - 60, width() / 2, 14);
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TForm_PageAccueil::StepIt()
{
    // Calls beyond Steps leave the bar full at 17.
    ProgressBar_accueil->setValue(qMin(Steps, ProgressBar_accueil->value() + 1));
    // The start-up runs before the event loop: paint the progress now.
    if (isVisible())
        repaint();
}

int TForm_PageAccueil::Position() const
{
    return ProgressBar_accueil->value();
}

void TForm_PageAccueil::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), Qt::black);
    QLinearGradient glow(0, 0, 0, height());
    glow.setColorAt(0, QColor(0x10, 0x24, 0x40));
    glow.setColorAt(1, Qt::black);
    g.fillRect(rect().adjusted(0, 0, 0, -height() / 3), glow);
    g.setPen(Qt::white);
    QFont f = font();
    f.setPixelSize(56);
    f.setBold(true);
    g.setFont(f);
    g.drawText(rect().adjusted(0, 0, 0, -120), Qt::AlignCenter, ConsoleCore::ProductName());
    f.setPixelSize(18);
    f.setBold(false);
    g.setFont(f);
    g.setPen(QColor(0xa0, 0xb0, 0xc8));
    // These offsets move the text centre down 20 pixels, while the name's moves up 60, keeping the
    // lines apart.
    g.drawText(rect().adjusted(0, 80, 0, -40), Qt::AlignCenter,
               ConsoleCore::FileDescription() + QStringLiteral("  ") + ConsoleCore::VersionDigits(ConsoleCore::GetApplicationVersion()));
}
