#include "CadreLayer_Orvia.h"

#include "CanvasSnap.h"
#include "Dictionary.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// The outline of (left, top) .. (right, bottom) with right and bottom one past the last
// pixel, as frames are kept.
void frameRect(QPainter &p, int left, int top, int right, int bottom)
{
    // The inner outline in paintLayer() is shrunk by a pixel on each side, so a frame two pixels
    // wide arrives here with no width left.
    if (right - left < 1 || bottom - top < 1)
        return;
    // With a one-pixel pen drawRect() covers one pixel more than the rectangle's width and height,
    // hence the -1. Left 10 and right 20 give a width of 9 and paint columns 10 to 19.
    p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

// All three channels are equal, so the byte order makes no difference to this one.
constexpr quint32 SlideTextColour = 0xD2D2D2;

// Shift and Alt shape a drag rather than start something else: a press or a move with them
// still takes the layer.
bool dragModifiers(Qt::KeyboardModifiers m)
{
    return (m & ~(Qt::ShiftModifier | Qt::AltModifier)) == Qt::NoModifier;
}

// What a screen reader reads of the canvas: a canvas named as the window names it, whose
// value is the selected layer's text, and whose description is the preset's title.
class AccessibleCanvas : public QAccessibleWidget
{
public:
    explicit AccessibleCanvas(tCadreLayer_Orvia *canvas)
        : QAccessibleWidget(canvas, QAccessible::Canvas)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        const auto *canvas = static_cast<const tCadreLayer_Orvia *>(widget());
        if (t == QAccessible::Value) {
            const int layer = canvas->DIM_LAYER();
            return layer >= 0 && layer < 8 ? canvas->layerCaption(layer) : QString();
        }
        if (t == QAccessible::Description && !canvas->Caption().isEmpty())
            return canvas->Caption();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *canvasInterface(const QString &className, QObject *object)
{
    if (object && className == QLatin1String("tCadreLayer_Orvia"))
        return new AccessibleCanvas(static_cast<tCadreLayer_Orvia *>(object));
    return nullptr;
}

} // namespace

tCadreLayer_Orvia::tCadreLayer_Orvia(QWidget *parent)
    : QWidget(parent)
{
    // Hover names the layers under the pointer and sets the grip cursors, so moves must
    // arrive without a button held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    static const bool accessible = [] {
        QAccessible::installFactory(&canvasInterface);
        return true;
    }();
    Q_UNUSED(accessible);
    setAccessibleName(QStringLiteral("Layer canvas"));
    // A click gives the canvas the keys, for nudging the selected layer.
    setFocusPolicy(Qt::ClickFocus);
    setToolTip(QStringLiteral("Layer canvas"));

    FTimer.setInterval(BlinkInterval);
    connect(&FTimer, &QTimer::timeout, this, &tCadreLayer_Orvia::blinkTick);
    FTimerSlide.setInterval(SlideInterval);
    connect(&FTimerSlide, &QTimer::timeout, this, &tCadreLayer_Orvia::slideTick);

    resize(DesignWidth, DesignHeight);
    FGeometry.setClientSize(width(), height());
}

tCadreLayer_Orvia::~tCadreLayer_Orvia() = default;

QSize tCadreLayer_Orvia::sizeHint() const
{
    return {DesignWidth, DesignHeight};
}

QColor tCadreLayer_Orvia::colourFromBgr(quint32 bgr)
{
    // Red sits in the low byte: 0xF0CAA6 becomes red 166, green 202, blue 240.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 tCadreLayer_Orvia::bgrFromColour(const QColor &c)
{
    // The inverse of colourFromBgr(); alpha is dropped.
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

QPixmap tCadreLayer_Orvia::padlockPicture()
{
    QPixmap pm(22, 28);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Shackle
    p.setPen(QPen(QColor(70, 70, 70), 3, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(5.5, 14);
    shackle.lineTo(5.5, 8);
    // The arc starts at the left end of its box, (5.5, 7.5), and the negative sweep takes it
    // clockwise over the top to (16.5, 7.5), where the right leg goes down.
    shackle.arcTo(QRectF(5.5, 2, 11, 11), 180, -180);
    shackle.lineTo(16.5, 14);
    p.drawPath(shackle);
    // Body
    p.setPen(QPen(QColor(120, 85, 0), 1));
    p.setBrush(QColor(230, 180, 30));
    // Drawn after the shackle so that the body, which starts at y 12.5, covers the leg ends at y
    // 14.
    p.drawRoundedRect(QRectF(1.5, 12.5, 19, 14), 2, 2);
    // Keyhole
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 0));
    p.drawEllipse(QRectF(9, 16, 4, 4));
    p.drawRect(QRectF(10.25, 19, 1.5, 4));
    return pm;
}

// Selecting from code emits no signal. Mouse press and menu emit OnDIMLAYERMouseDown themselves,
// so an owner may call this from its handler without a loop.
void tCadreLayer_Orvia::SetDIM_LAYER(int layer)
{
    FGeometry.SetDIM_LAYER(layer);
    selectionChanged();
}

void tCadreLayer_Orvia::selectionChanged()
{
    // A layer without a source has no frame to blink: the next tick ends the blinking.
    FRequestEndCligno = PE_INPUT(DIM_LAYER()) == 0;
    if (FDIM_PRESET == TL_DIM_PRESET_Next) {
        // Not restarted when running: the owner reselects every layer on each refresh,
        // which would otherwise hold the blinking back for as long as a drag lasts.
        if (!FTimer.isActive())
            FTimer.start();
    } else {
        FTimer.stop();
    }
    if (QAccessible::isActive() && DIM_LAYER() >= 0 && DIM_LAYER() < 8) {
        QAccessibleValueChangeEvent changed(this, layerCaption(DIM_LAYER()));
        QAccessible::updateAccessibility(&changed);
    }
    update();
}

void tCadreLayer_Orvia::SetOSCREEN_UTIL_H(int v)
{
    FGeometry.SetOSCREEN_UTIL_H(v);
    update();
}

void tCadreLayer_Orvia::SetOSCREEN_UTIL_V(int v)
{
    FGeometry.SetOSCREEN_UTIL_V(v);
    update();
}

void tCadreLayer_Orvia::SetDeep(bool on)
{
    FDeep = on;
    update();
}

void tCadreLayer_Orvia::SetImage(const QPixmap &picture)
{
    // A null pixmap takes the picture away, since paintEvent() draws only one that is not null.
    FImage = picture;
    update();
}

void tCadreLayer_Orvia::SetCaption(const QString &s)
{
    // FOldCaption keeps the caption for good, while FPanelText is what gets painted and is emptied
    // while the layer names scroll. Both are set so the caption can be restored later.
    FOldCaption = s;
    FPanelText = s;
    setAccessibleDescription(s);
    if (FGeometry.FNmbrLayerMax() == 0)
        setToolTip(s.isEmpty() ? QStringLiteral("Layer canvas") : s);
    update();
}

void tCadreLayer_Orvia::SetPE_INPUT(int layer, int v)
{
    // The geometry returns false for an unknown layer or an unchanged value, so an owner that
    // rewrites everything on each refresh causes no needless repaint. The other layer setters work
    // the same way.
    if (FGeometry.SetPE_INPUT(layer, v))
        update();
}

void tCadreLayer_Orvia::setValue(int layer, CadreValue which, int v)
{
    if (FGeometry.setValue(layer, which, v)) {
        // The read-out follows what the device answered, as the frame does.
        if (!FReadout.isEmpty() && layer == DIM_LAYER())
            updateReadout();
        update();
    }
}

void tCadreLayer_Orvia::setLayerCaption(int layer, const QString &caption)
{
    if (FGeometry.setCaption(layer, caption))
        update();
}

void tCadreLayer_Orvia::setLayerColour(int layer, const QColor &colour)
{
    if (FGeometry.setColour(layer, bgrFromColour(colour)))
        update();
}

void tCadreLayer_Orvia::setLayerUsed(int layer, bool used)
{
    if (FGeometry.SetUSED(layer, used))
        update();
}

void tCadreLayer_Orvia::setLayerSizeable(int layer, bool sizeable)
{
    if (FGeometry.SetSIZEABLE(layer, sizeable))
        update();
}

void tCadreLayer_Orvia::blinkTick()
{
    const int layer = DIM_LAYER();
    // The first tick after a change of selection only adopts the new layer. Going from layer 2 to
    // 3, that tick shows the frame, the second hides it and the third shows it again.
    if (layer != old_clign) {
        // The former layer is drawn in its colour again by itself (only the selected layer
        // is ever hidden); the new one starts visible.
        FClignoTrueFalse = CTF_False;
        if (!(FDIM_PRESET == TL_DIM_PRESET_Next && PE_INPUT(layer) != 0))
            FTimer.stop();
    } else if (layerUsed(layer)) {
        // The request is used up once and leaves the frame in its visible phase.
        if (FRequestEndCligno) {
            FRequestEndCligno = false;
            FTimer.stop();
            FClignoTrueFalse = CTF_False;
        } else {
            FClignoTrueFalse = FClignoTrueFalse == CTF_True ? CTF_False : CTF_True;
        }
    }
    old_clign = layer;
    update();
}

QFont tCadreLayer_Orvia::slideFont() const
{
    // Asked for by name alone, a missing "Impact" can come back as a symbol font and the
    // running text turns into dingbats: take it only when the machine has it.
    static const bool hasImpact = QFontDatabase::hasFamily(QStringLiteral("Impact"));
    QFont f = hasImpact ? QFont(QStringLiteral("Impact")) : QFont(QStringLiteral("Sans Serif"));
    if (!hasImpact) {
        f.setStyleHint(QFont::SansSerif);
        f.setBold(true);
    }
    f.setPointSize(48);
    return f;
}

void tCadreLayer_Orvia::slideTick()
{
    if (FGeometry.FNmbrLayerMax() > 0 && FModeAnimation) {
        // The text moves one pixel left per tick and re-enters at the right edge once its end has
        // passed the left one: a text 900 wide restarts when FslideX reaches -901.
        --FslideX;
        if (QFontMetrics(slideFont()).horizontalAdvance(FTextALignerDeHint) + FslideX < 0)
            FslideX = width();
    } else {
        // With no layer hovered or the animation off, the scroll ends itself here and the caption
        // returns to the panel.
        FTextALignerDeHint.clear();
        FTimerSlide.stop();
        FslideX = (width() - QFontMetrics(slideFont()).horizontalAdvance(FOldCaption)) / 2;
        FPanelText = FOldCaption;
    }
    update();
}

void tCadreLayer_Orvia::resizeEvent(QResizeEvent *event)
{
    // The drawing area and the bars depend on the client size, so this must be passed on before
    // the next paint.
    FGeometry.setClientSize(width(), height());
    QWidget::resizeEvent(event);
}

void tCadreLayer_Orvia::applyCursor(CadreZone zone)
{
    switch (zone) {
    case CadreZone::Move:
        setCursor(Qt::PointingHandCursor);
        break;
    case CadreZone::Corner:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case CadreZone::RightStrip:
        setCursor(Qt::SizeHorCursor);
        break;
    case CadreZone::BottomStrip:
        setCursor(Qt::SizeVerCursor);
        break;
    case CadreZone::None:
        unsetCursor();
        break;
    }
}

// Unlike QWidget::raise() this does not touch the stacking order; it emits one signal per proposed
// value, in list order, horizontal before vertical.
void tCadreLayer_Orvia::raise(const QList<CadreDragEvent> &events)
{
    for (const CadreDragEvent &e : events) {
        switch (e.variable) {
        case CadreValue::PE_POS_H:
            emit ONNotifyPE_POS_HEvent(e.value, e.layer);
            break;
        case CadreValue::PE_POS_V:
            emit ONNotifyPE_POS_VEvent(e.value, e.layer);
            break;
        case CadreValue::PE_SIZE_H:
            emit ONNotifyPE_SIZE_HEvent(e.value, e.layer);
            break;
        case CadreValue::PE_SIZE_V:
            emit ONNotifyPE_SIZE_VEvent(e.value, e.layer);
            break;
        default:
            break;
        }
    }
}

void tCadreLayer_Orvia::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    const CadreLayerGeometry::Hover h = FGeometry.hover(p);
    applyCursor(h.zone);
    setToolTip(h.layers.isEmpty() ? (FOldCaption.isEmpty() ? QStringLiteral("Layer canvas") : FOldCaption)
                                  : FGeometry.hint(h.layers));

    if (event->buttons() == Qt::LeftButton && dragModifiers(event->modifiers()) && FGeometry.catchState() != C_None) {
        // Alt lets the layer go anywhere; Shift keeps a move on one axis.
        CadreLayerGeometry::DragOptions options;
        options.snap = !(event->modifiers() & Qt::AltModifier);
        options.oneAxis = event->modifiers() & Qt::ShiftModifier;
        const CadreLayerGeometry::DragResult d = FGeometry.drag(p, options);
        FGuideX = d.guideX;
        FGuideY = d.guideY;
        FReadoutAt = p;
        raise(d.events);
        updateReadout();
    }

    FTextALignerDeHint = FGeometry.runningText(FOldCaption, h.layers);
    if (!h.layers.isEmpty()) {
        if (FTextALignerDeHint != FOLDTextALignerDeHint) {
            FOLDTextALignerDeHint = FTextALignerDeHint;
            FPanelText = FOldCaption;
        }
        if (FModeAnimation) {
            FPanelText.clear();
            if (!FTimerSlide.isActive())
                FTimerSlide.start();
        }
    }
    update();
}

void tCadreLayer_Orvia::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    buildPopupMenu(p);
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton
        || !dragModifiers(event->modifiers()))
        return;
    if (FGeometry.press(p)) {
        selectionChanged();
        emit OnDIMLAYERMouseDown();
    }
    switch (FGeometry.catchState()) {
    case C_CatchPos:
        setCursor(Qt::PointingHandCursor);
        break;
    case C_CatchSize_HV:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case C_CatchSize_H:
        setCursor(Qt::SizeHorCursor);
        break;
    case C_CatchSize_V:
        setCursor(Qt::SizeVerCursor);
        break;
    case C_None:
        break;
    }
}

void tCadreLayer_Orvia::keyPressEvent(QKeyEvent *event)
{
    // One output pixel a press, ten with Shift, through the same values and pacing as a
    // drag: each press is a drag of its own, let go at once.
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    QList<CadreDragEvent> events;
    switch (event->key()) {
    case Qt::Key_Left: events = FGeometry.nudge(-step, 0); break;
    case Qt::Key_Right: events = FGeometry.nudge(step, 0); break;
    case Qt::Key_Up: events = FGeometry.nudge(0, -step); break;
    case Qt::Key_Down: events = FGeometry.nudge(0, step); break;
    case Qt::Key_Home: events = FGeometry.centre(); break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (events.isEmpty())
        return;
    raise(events);
    emit dragReleased();
}

void tCadreLayer_Orvia::updateReadout()
{
    const int l = DIM_LAYER();
    if (FGeometry.catchState() == C_None || !FGeometry.isHittable(l)) {
        FReadout.clear();
        return;
    }
    // The position fields read pixels from the screen's edge: the device centres them.
    FReadout = CanvasSnap::readout(PE_POS_H(l) - int(OrviaDictionary[Var::PE_POS_H].Default),
                                   PE_POS_V(l) - int(OrviaDictionary[Var::PE_POS_V].Default), PE_SIZE_H(l),
                                   PE_SIZE_V(l));
}

void tCadreLayer_Orvia::endDragFeedback()
{
    FGuideX.reset();
    FGuideY.reset();
    FReadout.clear();
    update();
}

void tCadreLayer_Orvia::mouseReleaseEvent(QMouseEvent *event)
{
    FGeometry.release();
    endDragFeedback();
    emit dragReleased();
    QWidget::mouseReleaseEvent(event);
}

void tCadreLayer_Orvia::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The double click stands in for the second press; taking a catch here would leave
    // it held, since the release goes to the menu.
    FGeometry.release();
    endDragFeedback();
    emit dragReleased();
    openPopupMenu(mapToGlobal(FGeometry.memo()));
    event->accept();
}

void tCadreLayer_Orvia::contextMenuEvent(QContextMenuEvent *event)
{
    openPopupMenu(event->globalPos());
    event->accept();
}

void tCadreLayer_Orvia::leaveEvent(QEvent *event)
{
    // Nothing is under the pointer once it has left; the scrolling list stops on its
    // next tick.
    FGeometry.clearHover();
    unsetCursor();
    QWidget::leaveEvent(event);
}

void tCadreLayer_Orvia::buildPopupMenu(QPoint p)
{
    FPopupLayers = FGeometry.popupLayers(p);
    const qsizetype i = FPopupLayers.indexOf(DIM_LAYER());
    // For layers 7, 3, 1 under the pointer with 3 selected the index is 1. If the selection is not
    // among them the old index stays, which is why openPopupMenu() checks again before using it.
    if (i >= 0)
        FIndexPopupOfLayerActif = int(i);
}

void tCadreLayer_Orvia::openPopupMenu(const QPoint &globalPos)
{
    if (FPopupLayers.isEmpty())
        return;
    // Deletion waits for the event loop, so a menu still busy with its own event is not destroyed
    // under it.
    if (FPopupMenu)
        FPopupMenu->deleteLater();
    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("PopupMenu_Layers"));
    for (int layer : std::as_const(FPopupLayers)) {
        QAction *a = FPopupMenu->addAction(FGeometry.layerLabel(layer));
        a->setData(layer);
        // Icons are optional; a layer beyond the end of the list gets a plain entry.
        if (layer < FCustomImageList.size())
            a->setIcon(FCustomImageList.at(layer));
        // The layer is captured by value, as the loop variable is gone when the entry is chosen.
        // The signal is emitted even if that layer was already selected, unlike on a press.
        connect(a, &QAction::triggered, this, [this, layer] {
            SetDIM_LAYER(layer);
            emit OnDIMLAYERMouseDown();
        });
    }
    if (FPopupLayers.contains(DIM_LAYER()))
        FPopupMenu->setActiveAction(FPopupMenu->actions().value(FIndexPopupOfLayerActif));
    // popup() returns at once, so the menu has to outlive this function; it is a child of the
    // canvas for that reason.
    FPopupMenu->popup(globalPos);
}

QColor tCadreLayer_Orvia::panelColour() const
{
    return palette().color(QPalette::Window);
}

bool tCadreLayer_Orvia::frameHidden(int layer) const
{
    // The layer the operator is pointing at or holding stays in sight, or the grip would
    // vanish under the mouse every other tick.
    return FGeometry.blinkHides(layer, FTimer.isActive() && FClignoTrueFalse == CTF_True && layer == old_clign);
}

void tCadreLayer_Orvia::paintLayer(QPainter &p, int layer, const Captions &captions)
{
    if (!FGeometry.isDrawn(layer))
        return;
    const CadreLayerState &s = FGeometry.layer(layer);
    const CadreRect r = FGeometry.CalculHeightWidhtPixelDePourcentage(layer).TabDesignLayer;
    const QColor fill = colourFromBgr(CadreLayerGeometry::FColorFloodFill(layer));

    if (FDeep && r.right - r.left > 4 && r.bottom - r.top > 4)
        p.fillRect(QRect(QPoint(r.left + 2, r.top + 2), QPoint(r.right - 3, r.bottom - 3)), fill);

    // The blink's dark phase leaves out frame, grip and caption rather than painting them
    // in the panel colour, which would rub out the layers beneath where they cross.
    if (frameHidden(layer))
        return;
    const QColor frame = colourFromBgr(s.TabColorCadre);

    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    const QFontMetrics fm(bold);
    p.setPen(frame);
    if (const std::optional<QPoint> at = captions[size_t(layer)])
        p.drawText(at->x(), at->y() + fm.ascent(), s.TabText + s.TabDynamicText);

    p.setBrush(Qt::NoBrush);
    frameRect(p, r.left, r.top, r.right, r.bottom);
    frameRect(p, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);

    if (s.SIZEABLE && !CadreLayerGeometry::isLogo(layer)) {
        const int innerRight = r.right - 2; // last pixel of the inner frame
        const int innerBottom = r.bottom - 2;
        const int innerWidth = (r.right - 1) - (r.left + 1);
        const int innerHeight = (r.bottom - 1) - (r.top + 1);
        const int t = std::min(CadreLayerGeometry::GripWidth, std::max(0, std::min(innerHeight, innerWidth)));
        if (t > 0)
            p.drawLine(innerRight, innerBottom - t, innerRight - t, innerBottom);
    }
}

void tCadreLayer_Orvia::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor panel = panelColour();
    p.fillRect(rect(), panel);

    const tCadre_LAYER &c = FGeometry.TabCadreLayer();
    if (!FPanelText.isEmpty()) {
        // Along the top of the screen rather than in its middle, where the captions of a
        // full-screen background and of a centred picture-in-picture already sit.
        p.setPen(palette().color(QPalette::WindowText));
        const QRect screen(c.ox, c.oy, c.mx, c.my);
        p.drawText(screen.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, FPanelText);
    }

    if (FTimerSlide.isActive() && !FTextALignerDeHint.isEmpty()) {
        const QFont f = slideFont();
        p.setFont(f);
        p.setPen(colourFromBgr(SlideTextColour));
        p.drawText(FslideX, height() / 2 - 40 + QFontMetrics(f).ascent(), FTextALignerDeHint);
    }

    // Whatever of the canvas lies outside the screen's proportion is blacked out.
    if (FGeometry.pASP() <= FGeometry.pASP_Container()) {
        p.fillRect(QRect(0, 0, c.ox, height()), Qt::black);
        p.fillRect(QRect(width() - c.ox, 0, c.ox, height()), Qt::black);
    } else {
        p.fillRect(QRect(0, 0, width(), c.oy), Qt::black);
        p.fillRect(QRect(0, height() - c.oy, width(), c.oy), Qt::black);
    }

    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const Captions captions = FGeometry.captionPlaces(
        [&](int layer) {
            const CadreLayerState &s = FGeometry.layer(layer);
            return fm.horizontalAdvance(s.TabText + s.TabDynamicText);
        },
        fm.height());
    for (int layer = 0; layer < CadreLayerGeometry::LayerCount; ++layer)
        paintLayer(p, layer, captions);

    // A snapped move shows what it snapped to, across the whole screen.
    const QRect screen(c.ox, c.oy, c.mx, c.my);
    if (FGuideX || FGuideY) {
        QPen guide(QColor(0x00, 0xC8, 0xFF));
        guide.setWidth(1);
        p.setPen(guide);
        if (FGuideX)
            p.drawLine(*FGuideX, screen.top(), *FGuideX, screen.bottom());
        if (FGuideY)
            p.drawLine(screen.left(), *FGuideY, screen.right(), *FGuideY);
    }
    if (!FReadout.isEmpty()) {
        // Beside the pointer, turned to the side where it stays inside the canvas.
        const QFontMetrics rm(font());
        const QRect box = rm.boundingRect(QRect(0, 0, width(), height()), Qt::AlignLeft | Qt::AlignTop, FReadout)
                              .adjusted(-3, -2, 3, 2);
        QPoint at = FReadoutAt + QPoint(14, 14);
        if (at.x() + box.width() > width())
            at.setX(FReadoutAt.x() - 14 - box.width());
        if (at.y() + box.height() > height())
            at.setY(FReadoutAt.y() - 14 - box.height());
        const QRect r(at, box.size());
        p.fillRect(r, QColor(0, 0, 0, 190));
        p.setPen(Qt::white);
        p.drawText(r.adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop, FReadout);
    }

    // Over the layers: a locked canvas must say so even under a filled depth view.
    if (!FImage.isNull())
        p.drawPixmap(width() - FImage.width() - 2, height() - FImage.height() - 2, FImage);
}
