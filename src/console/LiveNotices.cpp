/*
 * Implements the notices laid over the main window: centred text strips for a take or a copy, and
 * a bubble beside the T-bar for the shot sequence. Their owner sets the text and shows or hides
 * them. The blinking ones tie their timer to the show and hide events, so it runs only while they
 * are shown and starts each time from the same phase.
 */
#include "LiveNotices.h"

#include <QBitmap>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

TNoticeStrip::TNoticeStrip(const QString &name, const QString &text, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setFixedSize(NoticeWidth, NoticeHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    fLabel = new QLabel(text, this);
    fLabel->setObjectName(name + QStringLiteral("_Label"));
    fLabel->setAlignment(Qt::AlignCenter);
    QFont f = fLabel->font();
    f.setItalic(true);
    f.setPixelSize(32);
    fLabel->setFont(f);
    fLabel->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(fLabel);
    // Hidden explicitly, since a child widget would otherwise appear together with its parent.
    hide();
}

QString TNoticeStrip::text() const
{
    return fLabel->text();
}

void TNoticeStrip::setText(const QString &text)
{
    fLabel->setText(text);
}

void TNoticeStrip::setShown(bool shown)
{
    if (!shown) {
        hide();
        return;
    }
    // Positions are relative to the parent: a strip 400 wide in a parent 1000 wide goes to x =
    // 300. This is worked out at each call, so a parent resized meanwhile is allowed for at the
    // next one.
    if (QWidget *p = parentWidget())
        move((p->width() - width()) / 2, (p->height() - height()) / 2);
    show();
    raise();
}

TForm_Take::TForm_Take(QWidget *parent)
    : TNoticeStrip(QStringLiteral("Form_Take"), QStringLiteral("Take....."), parent)
    , fBlink(new QTimer(this))
{
    fBlink->setInterval(350);
    connect(fBlink, &QTimer::timeout, this, &TForm_Take::BlinkTick);
}

void TForm_Take::BlinkTick()
{
    fTextOn = !fTextOn;
    // Kept in the layout while dark, so the strip does not jump.
    fLabel->setStyleSheet(fTextOn ? QStringLiteral("color: red") : QStringLiteral("color: transparent"));
}

void TForm_Take::showEvent(QShowEvent *event)
{
    TNoticeStrip::showEvent(event);
    // BlinkTick flips the flag, so starting from false gives red text at once instead of a dark
    // first interval.
    fTextOn = false;
    BlinkTick();
    fBlink->start();
}

void TForm_Take::hideEvent(QHideEvent *event)
{
    fBlink->stop();
    TNoticeStrip::hideEvent(event);
}

// The initial text is a default; setText can replace it before each showing. This strip does not
// blink.
TForm_StepBack::TForm_StepBack(QWidget *parent)
    : TNoticeStrip(QStringLiteral("Form_StepBack"), QStringLiteral("Step Back....."), parent)
{
}

namespace {
// A speech bubble pointing right, at the T-bar, on white: white is the colour cut away.
QPixmap shotPicture()
{
    QPixmap pm(TForm_ShotAgain::DesignWidth, TForm_ShotAgain::DesignHeight);
    pm.fill(Qt::white);
    QPainter p(&pm);
    // Smoothed edges would mix in shades that are not exactly white, and the mask would leave them
    // as a fringe.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(2, 4, 96, 56), 10, 10);
    QPolygonF tip;
    tip << QPointF(96, 22) << QPointF(113, 32) << QPointF(96, 42);
    bubble.addPolygon(tip);
    // Body and tip overlap between x = 96 and 98. Winding fill joins them where the default rule
    // would leave a hole, and simplified() then removes the inner outlines.
    bubble.setFillRule(Qt::WindingFill);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(255, 248, 200));
    p.drawPath(bubble.simplified());
    return pm;
}
} // namespace

TForm_ShotAgain::TForm_ShotAgain(QWidget *parent)
    : QWidget(parent)
    , fPicture(shotPicture())
    , fBlink(new QTimer(this))
{
    setObjectName(QStringLiteral("Form_ShotAgain"));
    setFixedSize(DesignWidth, DesignHeight);
    // Only the picture's shape takes the mouse and hides what is under it.
    setMask(fPicture.createMaskFromColor(fPicture.toImage().pixelColor(0, 0), Qt::MaskInColor));
    fBlink->setInterval(750);
    connect(fBlink, &QTimer::timeout, this, &TForm_ShotAgain::BlinkTick);
    hide();
}

void TForm_ShotAgain::SetLabelText(const QString &text)
{
    fText = text;
    update();
}

void TForm_ShotAgain::BlinkTick()
{
    fLime = !fLime;
    update();
}

// The text rectangle matches the bubble's body, which keeps the words off the tip.
void TForm_ShotAgain::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, fPicture);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(fLime ? QColor(0, 255, 0) : QColor(255, 0, 0));
    p.drawText(QRect(2, 4, 96, 56), Qt::AlignCenter, fText);
}

void TForm_ShotAgain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each showing starts in red and turns green at the first tick, 750 ms later.
    fLime = false;
    fBlink->start();
}

void TForm_ShotAgain::hideEvent(QHideEvent *event)
{
    fBlink->stop();
    QWidget::hideEvent(event);
}
