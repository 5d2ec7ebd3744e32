/*
 * Gives the level and balance controls their shared artwork, painting and mouse handling. The
 * constructor draws three pictures once, one per arrow state; painting lays down the picture in
 * use, then the derived class's bars or marker, then the caption. Presses and moves meet in
 * handleMouse, which finds the zone and lets propose emit a clamped position without storing it.
 * Only SetPosition changes the position, so whoever receives OnPositionEvent has to set it for the
 * bars to move. Set the limits before the position, because changing them does not clamp it again.
 */
#include "AudioControlBase.h"

#include "EditUpDownLogic.h"

#include <QMouseEvent>
#include <QPainter>

using namespace AudioControlsLogic;

namespace {

// Never shown: the pictures are drawn on it and it becomes the button face, so the control
// matches whatever window it sits on.
const QColor KeyColour(255, 0, 255);
const QColor BodyColour(212, 208, 200);
const QColor WellColour(196, 202, 210);
const QColor SlotColour(178, 186, 196);
const QColor Light(255, 255, 255);
const QColor Shadow(128, 128, 128);
const QColor DarkShadow(64, 64, 64);

// Bevel of an inclusive rectangle: raised puts the light on the top and left edges.
void bevel(QPainter &p, const QRect &r, bool raised)
{
    p.setPen(raised ? Light : DarkShadow);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(raised ? DarkShadow : Light);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(Shadow);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (raised) {
        p.drawLine(inner.bottomLeft(), inner.bottomRight());
        p.drawLine(inner.topRight(), inner.bottomRight());
    } else {
        p.drawLine(inner.topLeft(), inner.topRight());
        p.drawLine(inner.topLeft(), inner.bottomLeft());
    }
}

void arrowButton(QPainter &p, const QRect &r, bool pointsLeft, bool pressed)
{
    p.fillRect(r, BodyColour);
    bevel(p, r, !pressed);
    // A pressed arrow moves one pixel right and down, along with the inverted bevel.
    const int shift = pressed ? 1 : 0;
    const int cx = r.center().x() + shift;
    const int cy = r.center().y() + shift;
    const int d = pointsLeft ? -1 : 1;
    const QPolygon triangle{QPoint(cx + 3 * d, cy), QPoint(cx - 2 * d, cy - 5), QPoint(cx - 2 * d, cy + 5)};
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(triangle);
    p.setBrush(Qt::NoBrush);
}

// The slots follow columnTop, so each derived control gets artwork with its own outline. Rows 0 to
// 14 keep the key colour.
QImage drawPicture(int (*columnTop)(int), AudioControlBase::Picture which)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(KeyColour);
    QPainter p(&image);
    const QRect body(QPoint(0, 15), QPoint(Width - 1, Height - 1));
    p.fillRect(body, BodyColour);
    bevel(p, body, true);

    const QRect well(QPoint(18, 16), QPoint(219, 53));
    p.fillRect(well, WellColour);
    bevel(p, well, false);
    // The slot of each column, so that the shape of the bars shows even where they are white.
    for (int i = 0; i < ColumnCount; ++i) {
        p.setPen(SlotColour);
        p.drawLine(columnX(i), columnTop(i) - 1, columnX(i), ColumnBottom);
    }

    // Drawn after the well because both arrows overlap it by one pixel column, x 18 and 219;
    // zoneAt gives those columns to the arrows too.
    arrowButton(p, QRect(QPoint(1, 16), QPoint(18, 53)), true, which == AudioControlBase::PictureLeftPressed);
    arrowButton(p, QRect(QPoint(219, 16), QPoint(236, 53)), false, which == AudioControlBase::PictureRightPressed);
    return image;
}

} // namespace

AudioControlBase::AudioControlBase(QWidget *owner, int (*columnTop)(int))
    : QWidget(owner)
    , FColumnTop(columnTop)
{
    setFixedSize(Width, Height);
    // Without tracking, moves with no button down would not arrive, and the cursor could not
    // follow the zone under the mouse.
    setMouseTracking(true);
    // paintEvent covers the whole widget with the picture, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int i = 0; i < int(FPictures.size()); ++i)
        FPictures[i] = drawPicture(columnTop, Picture(i));
    // Pixel (0, 0) lies above the body, which starts at row 15, so it still holds the key colour.
    FTransparentColor = FPictures[PictureNormal].pixelColor(0, 0);
    const QRgb face = palette().color(QPalette::Button).rgb();
    const QRgb key = FTransparentColor.rgb();
    for (QImage &image : FPictures) {
        for (int y = 0; y < image.height(); ++y) {
            // RGB32 holds one QRgb per pixel with alpha 255, so whole values can be compared.
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] == key)
                    line[x] = face;
            }
        }
    }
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
    FPosition = EditUpDownLogic::clampPosition(v, FMin, FMax);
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
