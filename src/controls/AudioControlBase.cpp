#include "AudioControlBase.h"

#include "AccessibleControls.h"
#include "EditUpDownLogic.h"

#include <QAccessible>
#include <QEvent>

#include <QMouseEvent>
#include <QPainter>

using namespace AudioControlsLogic;

namespace {

// Never shown: the pictures are drawn on it and it becomes the button face, so the control
// matches whatever window it sits on.
const QColor KeyColour(255, 0, 255);

// The chrome comes from the palette, so that the control sits on a dark desktop as well as
// on a light one; only the bars' own colours say something about the device's value.
struct Chrome
{
    QColor body, well, slot, light, shadow, darkShadow, arrow;
    explicit Chrome(const QPalette &p)
        : body(p.color(QPalette::Button))
        , well(p.color(QPalette::Midlight))
        , slot(p.color(QPalette::Mid))
        , light(p.color(QPalette::Light))
        , shadow(p.color(QPalette::Dark))
        , darkShadow(p.color(QPalette::Shadow))
        , arrow(p.color(QPalette::ButtonText))
    {
    }
};

// Bevel of an inclusive rectangle: raised puts the light on the top and left edges.
void bevel(QPainter &p, const Chrome &c, const QRect &r, bool raised)
{
    p.setPen(raised ? c.light : c.darkShadow);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(raised ? c.darkShadow : c.light);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(c.shadow);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (raised) {
        p.drawLine(inner.bottomLeft(), inner.bottomRight());
        p.drawLine(inner.topRight(), inner.bottomRight());
    } else {
        p.drawLine(inner.topLeft(), inner.topRight());
        p.drawLine(inner.topLeft(), inner.bottomLeft());
    }
}

void arrowButton(QPainter &p, const Chrome &c, const QRect &r, bool pointsLeft, bool pressed)
{
    p.fillRect(r, c.body);
    bevel(p, c, r, !pressed);
    const int shift = pressed ? 1 : 0;
    const int cx = r.center().x() + shift;
    const int cy = r.center().y() + shift;
    const int d = pointsLeft ? -1 : 1;
    const QPolygon triangle{QPoint(cx + 3 * d, cy), QPoint(cx - 2 * d, cy - 5), QPoint(cx - 2 * d, cy + 5)};
    // Smooth edges where there are device pixels between the logical ones.
    p.setRenderHint(QPainter::Antialiasing, p.device()->devicePixelRatioF() > 1);
    p.setPen(c.arrow);
    p.setBrush(c.arrow);
    p.drawPolygon(triangle);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
}

// At the screen's pixel ratio, so that a 2x screen gets every device pixel drawn rather
// than each logical one doubled.
QImage drawPicture(int (*columnTop)(int), AudioControlBase::Picture which, const Chrome &c, qreal ratio)
{
    QImage image(QSize(qRound(Width * ratio), qRound(Height * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(KeyColour);
    QPainter p(&image);
    const QRect body(QPoint(0, 15), QPoint(Width - 1, Height - 1));
    p.fillRect(body, c.body);
    bevel(p, c, body, true);

    const QRect well(QPoint(18, 16), QPoint(219, 53));
    p.fillRect(well, c.well);
    bevel(p, c, well, false);
    // The slot of each column, so that the shape of the bars shows even where they are white.
    for (int i = 0; i < ColumnCount; ++i) {
        p.setPen(c.slot);
        p.drawLine(columnX(i), columnTop(i) - 1, columnX(i), ColumnBottom);
    }

    arrowButton(p, c, QRect(QPoint(1, 16), QPoint(18, 53)), true, which == AudioControlBase::PictureLeftPressed);
    arrowButton(p, c, QRect(QPoint(219, 16), QPoint(236, 53)), false, which == AudioControlBase::PictureRightPressed);
    return image;
}

} // namespace

AudioControlBase::AudioControlBase(QWidget *owner, int (*columnTop)(int))
    : QWidget(owner)
    , FColumnTop(columnTop)
{
    AccessibleControls::ensureInstalled();
    setFixedSize(Width, Height);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    drawPictures(devicePixelRatioF());
}

void AudioControlBase::drawPictures(qreal ratio)
{
    const Chrome chrome(palette());
    for (int i = 0; i < int(FPictures.size()); ++i)
        FPictures[i] = drawPicture(FColumnTop, Picture(i), chrome, ratio);
    FTransparentColor = FPictures[PictureNormal].pixelColor(0, 0);
    const QRgb face = palette().color(QPalette::Button).rgb();
    const QRgb key = FTransparentColor.rgb();
    for (QImage &image : FPictures) {
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] == key)
                    line[x] = face;
            }
        }
    }
}

QString AudioControlBase::ValueText() const
{
    if (FValueText)
        return FValueText(FPosition);
    return QStringLiteral("%1 %").arg(Pour100());
}

void AudioControlBase::ProposePosition(int position)
{
    propose(position, FShownPicture);
}

void AudioControlBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        drawPictures(FPictures[PictureNormal].devicePixelRatio());
    QWidget::changeEvent(event);
}

QSize AudioControlBase::sizeHint() const
{
    return QSize(Width, Height);
}

void AudioControlBase::SetCaption(const QString &caption)
{
    FCaption = caption;
    update();
}

void AudioControlBase::SetPosition(int v)
{
    const int shown = EditUpDownLogic::clampPosition(v, FMin, FMax);
    if (shown != FPosition && QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, shown);
        QAccessible::updateAccessibility(&changed);
    }
    FPosition = shown;
    update();
}

void AudioControlBase::SetMin(int v)
{
    FMin = v;
    update();
}

void AudioControlBase::SetMax(int v)
{
    FMax = v;
    update();
}

void AudioControlBase::paintColumns(QPainter &painter, const QList<QColor> &colors) const
{
    for (int i = 0; i < colors.size(); ++i) {
        painter.setPen(colors.at(i));
        // The first level column has its top at 51 and is thus a single pixel.
        painter.drawLine(columnX(i), columnTop(i), columnX(i), ColumnBottom - 1);
    }
}

void AudioControlBase::paintEvent(QPaintEvent *)
{
    // Moved to a screen of another pixel ratio (or shown for the first time on one).
    if (!qFuzzyCompare(FPictures[PictureNormal].devicePixelRatio(), devicePixelRatioF()))
        drawPictures(devicePixelRatioF());
    QPainter painter(this);
    const QImage &shown = FPictures.at(FShownPicture);
    painter.drawImage(0, 0, shown);
    paintPosition(painter, Pour100());
    // The caption sits on the picture's own background, like a label on the window.
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect text = painter.boundingRect(QRect(0, 0, Width, Height), Qt::AlignLeft | Qt::AlignTop, FCaption);
    painter.fillRect(text, FPictures.at(PictureNormal).pixelColor(0, 0));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, FCaption);
}

void AudioControlBase::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    handleMouse(event->buttons() | Qt::LeftButton, event->modifiers(), event->position().toPoint());
}

void AudioControlBase::mouseMoveEvent(QMouseEvent *event)
{
    handleMouse(event->buttons(), event->modifiers(), event->position().toPoint());
}

void AudioControlBase::mouseReleaseEvent(QMouseEvent *)
{
    // The release of any button brings back the normal picture, wherever the mouse is by then.
    FShownPicture = PictureNormal;
    update();
}

void AudioControlBase::handleMouse(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint p)
{
    FReturnZone = zoneAt(p);
    setCursor(FReturnZone == Wr_Empty ? Qt::ArrowCursor : Qt::PointingHandCursor);
    if (buttons & Qt::LeftButton) {
        switch (FReturnZone) {
        case Wr_ArrowLeft:
            // Steps count from the position last set by the program: at 40, each event here
            // proposes 39 until SetPosition(39) is called. Moves with the button held step as well
            // as presses.
            propose(FPosition - 1, PictureLeftPressed);
            break;
        case Wr_Centre:
            // A drag from an arrow onto the bars keeps that arrow drawn as pressed until a release
            // or the other arrow.
            propose(positionFromX(p.x(), FMin, FMax), FShownPicture);
            break;
        case Wr_ArrowRight:
            propose(FPosition + 1, PictureRightPressed);
            break;
        case Wr_Empty:
            break;
        }
    }
    emit OnMouseMoveEvent(buttons, modifiers, p.x(), p.y());
}

void AudioControlBase::propose(int position, Picture shown)
{
    if (shown != FShownPicture) {
        FShownPicture = shown;
        update();
    }
    emit OnPositionEvent(EditUpDownLogic::clampPosition(position, FMin, FMax));
}
