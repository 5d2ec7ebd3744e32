/*
 * Puts a Qt widget around FLogic, which holds the framing state and decides what a drag or a
 * device value does to it. Mouse events and the program's setters go into FLogic, and follow then
 * brings size, cursor, answer timers and repainting into line with it. Changes come back through
 * the onChange callback, where raiseChange starts the record's answer timer and emits the signal
 * of that edge. Painting draws whatever scene FLogic gives at that moment, so the widget keeps no
 * geometry of its own.
 */
#include "CadrageDoubleLogo.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The outline of a rectangle kept with right and bottom one past it, filled with the
// painter's brush.
void drawRectangle(QPainter &p, const CadrageRect &r)
{
    // An empty or inverted rectangle draws nothing; without this test a zero width would reach
    // drawRect as -1.
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return;
    // A one pixel pen makes drawRect cover one pixel more than the width it is given, hence the
    // second -1: left 0 and right 10 give width 9, which paints pixels 0 to 9.
    p.drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
}

// Hatching in white on the white area would not show; a light grey keeps the window
// readable without hiding the handles.
const QColor HatchColour(160, 160, 160);

// The four capture edges have a record each, while the position and size edges of a logo share
// one, so they also share one answer timer. The default takes the logo 2 edges, and would silently
// take an edge added later too.
CadrageRecord recordOf(CadrageEdge e)
{
    switch (e) {
    case CadrageEdge::LHPCAP:
        return CadrageRecord::CapLeft;
    case CadrageEdge::LVPCAP:
        return CadrageRecord::CapTop;
    case CadrageEdge::LHSCAP:
        return CadrageRecord::CapWidth;
    case CadrageEdge::LVSCAP:
        return CadrageRecord::CapHeight;
    case CadrageEdge::LHPOS1x:
    case CadrageEdge::LVPOS1x:
    case CadrageEdge::LHSIZ1x:
    case CadrageEdge::LVSIZ1x:
        return CadrageRecord::Logo1;
    default:
        return CadrageRecord::Logo2;
    }
}

// Exact comparisons: the left button together with another button, or with Shift held, does not
// count.
bool leftAlone(const QMouseEvent *event)
{
    return event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
}

} // namespace

TCadrageDoubleLogo::TCadrageDoubleLogo(QWidget *parent)
    : QWidget(parent)
{
    // Pointing at the window's grips changes the cursor and arms the move, so moves must
    // arrive without a button held too.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover every pixel itself; its first
    // white rectangle does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Capture framing"));

    FLogic.onChange = [this](CadrageEdge e, TCadrageDoubleLogoCode code) { raiseChange(e, code); };
    FLogic.onPointer = [this](TLogo1OrLogo2 which, int x, int y) { emit OnNoneOrLogo1OrLogo2Change(which, x, y); };

    // The index of a timer is the numeric value of its CadrageRecord, so the array and the
    // enumeration must keep the same order and length.
    for (size_t i = 0; i < FAnswerTimers.size(); ++i) {
        QTimer &t = FAnswerTimers[i];
        t.setSingleShot(true);
        t.setInterval(AnswerTimeoutMs);
        connect(&t, &QTimer::timeout, this, [this, i] { answerTimeout(CadrageRecord(i)); });
    }
    follow();
}

TCadrageDoubleLogo::~TCadrageDoubleLogo()
{
    // Nothing may reach the owner while the control is half gone.
    FLogic.onChange = nullptr;
    FLogic.onPointer = nullptr;
}

QSize TCadrageDoubleLogo::sizeHint() const
{
    return FLogic.area();
}

void TCadrageDoubleLogo::SetShowHint(bool on)
{
    Fshowhint = on;
    // The text is copied now; a later change of the accessible name reaches the tooltip only when
    // this is called again.
    setToolTip(on ? accessibleName() : QString());
}

void TCadrageDoubleLogo::DISPLAY_LMODE(TmodeUtilLogoFrame mode)
{
    FLogic.DISPLAY_LMODE(mode);
    follow();
}

#define OSTREL_CADRAGE_DISPLAY(Name)                                                                                   \
    void TCadrageDoubleLogo::DISPLAY_##Name(quint32 v)                                                                 \
    {                                                                                                                  \
        FLogic.DISPLAY_##Name(v);                                                                                      \
        follow();                                                                                                      \
    }
OSTREL_CADRAGE_DISPLAY(LHPCAP)
OSTREL_CADRAGE_DISPLAY(LVPCAP)
OSTREL_CADRAGE_DISPLAY(LHSCAP)
OSTREL_CADRAGE_DISPLAY(LVSCAP)
OSTREL_CADRAGE_DISPLAY(LHPOS1x)
OSTREL_CADRAGE_DISPLAY(LVPOS1x)
OSTREL_CADRAGE_DISPLAY(LHSIZ1x)
OSTREL_CADRAGE_DISPLAY(LVSIZ1x)
OSTREL_CADRAGE_DISPLAY(LHPOS2x)
OSTREL_CADRAGE_DISPLAY(LVPOS2x)
OSTREL_CADRAGE_DISPLAY(LHSIZ2x)
OSTREL_CADRAGE_DISPLAY(LVSIZ2x)
#undef OSTREL_CADRAGE_DISPLAY

QColor TCadrageDoubleLogo::Color() const
{
    const quint32 c = FLogic.Color();
    // These two values stand for no actual colour and read as an invalid QColor; SetColor turns an
    // invalid colour into ColorNone.
    if (c == CadrageDoubleLogoLogic::ColorNone || c == CadrageDoubleLogoLogic::ColorDefault)
        return {};
    return QColor::fromRgb(QRgb(c));
}

void TCadrageDoubleLogo::SetColor(const QColor &c)
{
    // Stored only: the outlines change colour at the next redraw.
    FLogic.setColor(c.isValid() ? (c.rgb() & 0xFFFFFF) : CadrageDoubleLogoLogic::ColorNone);
}

void TCadrageDoubleLogo::SetLogo1(bool on)
{
    FLogic.setLogo1(on);
    follow();
}

void TCadrageDoubleLogo::SetLogo2(bool on)
{
    FLogic.setLogo2(on);
    follow();
}

void TCadrageDoubleLogo::SetOHSIZx(quint16 v)
{
    FLogic.setOHSIZx(v);
    follow();
}

void TCadrageDoubleLogo::SetOVSIZx(quint16 v)
{
    FLogic.setOVSIZx(v);
    follow();
}

void TCadrageDoubleLogo::SetMaxAreaWidth(int width)
{
    FLogic.setMaxAreaWidth(width);
    follow();
}

void TCadrageDoubleLogo::ClearRecords()
{
    FLogic.ClearRecords();
    follow();
}

void TCadrageDoubleLogo::answerTimeout(CadrageRecord record)
{
    // Stopped before the logic runs, so that a timer raiseChange might start during that call is
    // not cancelled here.
    FAnswerTimers[size_t(record)].stop();
    FLogic.answerTimeout(record);
    follow();
}

void TCadrageDoubleLogo::raiseChange(CadrageEdge e, TCadrageDoubleLogoCode code)
{
    // Each value raised for a record starts that record's wait for its answer afresh.
    const CadrageRecord record = recordOf(e);
    // Started before the signal goes out: a slot that answers at once through a DISPLAY_ method
    // then finds the timer running, and follow can stop it.
    if (FLogic.awaitingAnswer(record))
        FAnswerTimers[size_t(record)].start();
    switch (e) {
    case CadrageEdge::LHPCAP:
        emit OnFLHPCAPChange(code);
        break;
    case CadrageEdge::LVPCAP:
        emit OnFLVPCAPChange(code);
        break;
    case CadrageEdge::LHSCAP:
        emit OnFLHSCAPChange(code);
        break;
    case CadrageEdge::LVSCAP:
        emit OnFLVSCAPChange(code);
        break;
    case CadrageEdge::LHPOS1x:
        emit OnFLHPOS1xChange(code);
        break;
    case CadrageEdge::LVPOS1x:
        emit OnFLVPOS1xChange(code);
        break;
    case CadrageEdge::LHSIZ1x:
        emit OnFLHSIZ1xChange(code);
        break;
    case CadrageEdge::LVSIZ1x:
        emit OnFLVSIZ1xChange(code);
        break;
    case CadrageEdge::LHPOS2x:
        emit OnFLHPOS2xChange(code);
        break;
    case CadrageEdge::LVPOS2x:
        emit OnFLVPOS2xChange(code);
        break;
    case CadrageEdge::LHSIZ2x:
        emit OnFLHSIZ2xChange(code);
        break;
    case CadrageEdge::LVSIZ2x:
        emit OnFLVSIZ2xChange(code);
        break;
    }
}

// Must run after any call that may change the logic's size, cursor, waiting records or picture.
// Repeating it is harmless, since each part acts only on a difference or a pending need.
void TCadrageDoubleLogo::follow()
{
    const QSize area = FLogic.area();
    // The minimum size is compared too, because the size alone could match by chance before it has
    // been fixed.
    if (size() != area || minimumSize() != area) {
        setFixedSize(area);
        updateGeometry();
    }
    const CadrageCursor c = FLogic.cursor();
    // Mouse moves come in quick succession, so the cursor is set only when it differs from the one
    // shown last.
    if (c != FShownCursor) {
        FShownCursor = c;
        switch (c) {
        case CadrageCursor::Default:
            unsetCursor();
            break;
        case CadrageCursor::SizeAll:
            setCursor(Qt::SizeAllCursor);
            break;
        case CadrageCursor::Hand:
            setCursor(Qt::PointingHandCursor);
            break;
        case CadrageCursor::SizeWE:
            setCursor(Qt::SizeHorCursor);
            break;
        case CadrageCursor::SizeNS:
            setCursor(Qt::SizeVerCursor);
            break;
        case CadrageCursor::SizeNWSE:
            setCursor(Qt::SizeFDiagCursor);
            break;
        }
    }
    // Only stops timers, for records whose wait is over; starting them is left to raiseChange, so
    // a follow in between does not prolong a wait.
    for (size_t i = 0; i < FAnswerTimers.size(); ++i)
        if (!FLogic.awaitingAnswer(CadrageRecord(i)))
            FAnswerTimers[i].stop();
    // The update is only queued, so several changes before the next paint merge into one.
    if (FLogic.takeRedraw())
        update();
}

void TCadrageDoubleLogo::paintEvent(QPaintEvent *)
{
    const CadrageScene s = FLogic.scene();
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    drawRectangle(p, {0, 0, s.area.width(), s.area.height()});
    // The capture view replaces the logo view: it returns before logos and texts. Handles and grip
    // come after the hatching so that they lie on top of it.
    if (s.capture) {
        p.setBrush(QBrush(HatchColour, Qt::BDiagPattern));
        drawRectangle(p, s.window);
        p.setBrush(Qt::blue);
        for (const CadrageRect &h : s.handles)
            drawRectangle(p, h);
        p.setBrush(Qt::black);
        p.drawEllipse(QRect(s.grip.left, s.grip.top, s.grip.right - s.grip.left - 1, s.grip.bottom - s.grip.top - 1));
        return;
    }
    // Without this the black brush or white fill would make each logo a solid block hiding what
    // lies under it.
    p.setBrush(Qt::NoBrush);
    for (const CadrageScene::Logo &logo : s.logos) {
        p.setPen(QPen(QColor::fromRgb(QRgb(logo.pen)), 1));
        drawRectangle(p, logo.edges);
    }
    if (s.texts.isEmpty())
        return;
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::black);
    // The rectangle starts at the text's own point but is as large as the whole area, so it does
    // not cut the text short before the widget's edge.
    for (const CadrageScene::Text &t : s.texts)
        p.drawText(QRect(t.at, QSize(s.area.width(), s.area.height())), Qt::AlignLeft | Qt::AlignTop, t.text);
}

void TCadrageDoubleLogo::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Both flags can be false, as in a drag with the right button or a move with Shift held.
    const bool idle = event->buttons() == Qt::NoButton && event->modifiers() == Qt::NoModifier;
    FLogic.PaintBox1MouseMove(pos.x(), pos.y(), leftAlone(event), idle);
    follow();
}

void TCadrageDoubleLogo::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // On a press, buttons() already includes the button just pressed, so pressing a second one
    // while the left is held passes false.
    FLogic.PaintBox1MouseDown(pos.x(), pos.y(), leftAlone(event));
    follow();
}

void TCadrageDoubleLogo::mouseReleaseEvent(QMouseEvent *event)
{
    // Whichever button is released, the logic is told, without a position.
    FLogic.PaintBox1MouseUp();
    follow();
    QWidget::mouseReleaseEvent(event);
}
