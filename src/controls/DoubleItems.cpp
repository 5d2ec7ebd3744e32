/*
 * A list widget whose rows carry a text and a box on the left, the right or both, with one chosen
 * item per side. It is either collapsed to the chosen rows or open. Clicks and keys emit signals
 * and leave the chosen indices to SetItemIndex_Left() and SetItemIndex_Right(), which the owner
 * calls in answer. Changes of items, indices or open state pass through itemsChanged(), which
 * repaints and starts a timer that moves the geometry step by step to the wanted height. Painting,
 * presses and hover all take their layout from rows(), so a hit matches what is drawn.
 */
#include "DoubleItems.h"

#include "AccessibleControls.h"
#include "SmartItemsLogic.h"

#include <QKeyEvent>

#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolTip>

#include <array>

using namespace DoubleItemsLogic;

namespace {

const QColor WorkspaceColour(171, 171, 171);
const QColor BoxHoverColour(Qt::red);
const QColor RowHoverColour(Qt::blue);

// The title's sign, 13 x 11 at origin: an arrow where the list will go (up while collapsed,
// since it opens upwards) and one dot per chosen row. Painted, not a picture, so that it is
// as sharp as the text beside it at any pixel ratio; the arrow in the title's text colour.
void paintTitleSign(QPainter &p, QPoint origin, const QColor &arrow, bool collapsed, int chosenRows)
{
    p.save();
    p.translate(origin);
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    const QPolygon up{QPoint(1, 6), QPoint(6, 1), QPoint(11, 6)};
    const QPolygon down{QPoint(1, 1), QPoint(6, 6), QPoint(11, 1)};
    p.drawPolygon(collapsed ? up : down);
    p.setBrush(collapsed ? QColor(0, 0, 160) : QColor(120, 120, 120));
    // A count other than 1, zero included, gives two dots. The single dot covers x 5 to 7, centred
    // under the arrow's tip at 6.
    if (chosenRows == 1) {
        p.drawRect(5, 8, 3, 3);
    } else {
        p.drawRect(2, 8, 3, 3);
        p.drawRect(8, 8, 3, 3);
    }
    p.restore();
}

// Searches the owner's whole child tree, once, from the constructor. A status bar added later is
// not found, and targetStep() then counts its height as 0.
QStatusBar *lastStatusBar(const QWidget *owner)
{
    if (!owner)
        return nullptr;
    const QList<QStatusBar *> bars = owner->findChildren<QStatusBar *>();
    return bars.isEmpty() ? nullptr : bars.last();
}

} // namespace

TDoubleItems::TDoubleItems(QWidget *owner)
    : QWidget(owner)
    , FAOwner(owner)
    , FStatusBar(lastStatusBar(owner))
    , FColor(palette().color(QPalette::Base))
    , FTitleColor(palette().color(QPalette::Button))
    , FRectangleColor(WorkspaceColour)
{
    AccessibleControls::ensureInstalled();
    QFont f = font();
    // Rows are 12 pixels apart; the text must fit in one.
    f.setPixelSize(10);
    setFont(f);
    // Without tracking, move events arrive only while a button is held and hovering would show
    // nothing.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent() must cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(width(), wantedHeight(1));
    // Only a first value: SetVisibledOnlyChecked() reads it again when the list opens, as the
    // widget may have been moved by then.
    FOriginalTop = y();
    FTimer.setInterval(AnimationInterval);
    connect(&FTimer, &QTimer::timeout, this, &TDoubleItems::AnimationTick);
}

void TDoubleItems::PutMenuArrayOfString(const QStringList &texts, int high)
{
    FTypeRect.clear();
    // high is the last index to take, not a count, and is capped by the list: high 5 with 3 texts
    // takes 3, high -1 leaves no items. The items are made anew, so flags set earlier are lost,
    // while the chosen indices stay.
    for (int i = 0; i <= high && i < texts.size(); ++i)
        FTypeRect << TItem{texts.at(i)};
    itemsChanged();
}

void TDoubleItems::PutMenuArrayOfString(const QStringList &texts)
{
    PutMenuArrayOfString(texts, int(texts.size()) - 1);
}

QString TDoubleItems::ItemString(int i) const
{
    // value() returns a default TItem for an index outside the list, so no range check is needed
    // here.
    return FTypeRect.value(i).Str;
}

bool TDoubleItems::ItemEnabled(int i) const
{
    return i >= 0 && i < count() && FTypeRect.at(i).Enabled;
}

void TDoubleItems::SetItemEnabled(int i, bool enabled)
{
    setItemField(i, &TItem::Enabled, enabled);
}

bool TDoubleItems::ItemVisible(int i) const
{
    return i >= 0 && i < count() && FTypeRect.at(i).Visibled;
}

void TDoubleItems::SetItemVisible(int i, bool visible)
{
    setItemField(i, &TItem::Visibled, visible);
}

TCoterUnVisibleOnlyIndexVisible TDoubleItems::CoterUnVisibleOnlyIndexVisible(int i) const
{
    return FTypeRect.value(i).Coter;
}

void TDoubleItems::SetCoterUnVisibleOnlyIndexVisible(int i, TCoterUnVisibleOnlyIndexVisible v)
{
    setItemField(i, &TItem::Coter, v);
}

// One range check for the three item setters, with the field passed as a member pointer. An index
// outside the list is dropped without a repaint. Otherwise itemsChanged() runs even if the value
// is the same.
template<typename T>
void TDoubleItems::setItemField(int i, T TItem::*field, T value)
{
    if (i < 0 || i >= count())
        return;
    FTypeRect[i].*field = value;
    itemsChanged();
}

void TDoubleItems::SetCaption(const QString &caption)
{
    FCaption = caption;
    update();
}

void TDoubleItems::SetColor(const QColor &c)
{
    FColor = c;
    update();
}

void TDoubleItems::SetItemIndex_Left(int i)
{
    FItemIndex_Left = i;
    // The owner has answered, so the key proposal ends and the next key steps from the index set
    // here.
    FKeyLeft = -1;
    itemsChanged();
}

void TDoubleItems::SetItemIndex_Right(int i)
{
    FItemIndex_Right = i;
    FKeyRight = -1;
    itemsChanged();
}

void TDoubleItems::SetVisibledOnlyChecked(bool b)
{
    // Only the change from collapsed to open records the top. If a list at 200 has been lifted to
    // 150 by the animation, a second call with false must not store 150 as its original place.
    if (!b && FVisibledOnlyChecked) {
        FOriginalTop = y();
        // An opened list grows over its neighbours: it must not open under them.
        raise();
    }
    FVisibledOnlyChecked = b;
    // The hover names a row of the layout being left, so it is dropped until the pointer moves
    // again.
    setHover({});
    itemsChanged();
}

void TDoubleItems::SetTitleColor(const QColor &c)
{
    FTitleColor = c;
    update();
}

void TDoubleItems::SetRectangleColor(const QColor &c)
{
    FRectangleColor = c;
    update();
}

int TDoubleItems::WantedHeight() const
{
    return wantedHeight(FVisibledOnlyChecked ? collapsedRows(FItemIndex_Left, FItemIndex_Right) : count());
}

QList<TRow> TDoubleItems::rows() const
{
    // Measured on each call and never cached, so a new font, width or index takes effect at the
    // next paint or press. The widths run parallel to FTypeRect and must keep its order.
    QList<int> widths;
    for (const TItem &item : FTypeRect)
        widths << fontMetrics().horizontalAdvance(item.Str);
    return rowLayout(FTypeRect, widths, width(), FVisibledOnlyChecked, FItemIndex_Left, FItemIndex_Right);
}

void TDoubleItems::itemsChanged()
{
    startAnimation();
    update();
}

void TDoubleItems::startAnimation()
{
    // AnimationTick() resizes the widget, and resizeEvent() leads back here. The active check
    // keeps the timer from being restarted in mid-run, and the comparison keeps it from starting
    // when there is nothing to move.
    if (!FTimer.isActive() && targetStep() != TGeometry{y(), height()})
        FTimer.start();
}

// Gives the next step, not the final geometry. Without an owner the bottom leaves room for the
// full height: at y 10 with height 40 and 100 wanted, it is 110.
TGeometry TDoubleItems::targetStep() const
{
    // Without an owner there is no bottom to keep clear of.
    const int bottom = FAOwner ? bottomLimit(FAOwner->height(), FStatusBar ? FStatusBar->height() : 0)
                               : y() + std::max(height(), WantedHeight());
    return animationStep({y(), height()}, WantedHeight(), FVisibledOnlyChecked, FOriginalTop, bottom);
}

void TDoubleItems::AnimationTick()
{
    const TGeometry next = targetStep();
    // A step that changes nothing means the list has arrived. The timer then rests until
    // startAnimation() finds a difference.
    if (next == TGeometry{y(), height()}) {
        FTimer.stop();
        return;
    }
    setGeometry(x(), next.top, width(), next.height);
}

void TDoubleItems::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A height set from outside is brought back to what the rows need.
    startAnimation();
}

void TDoubleItems::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), FColor);

    const QList<TRow> shown = rows();
    const QColor disabledText = palette().color(QPalette::Disabled, QPalette::Text);
    for (const TRow &row : shown) {
        p.setBrush(Qt::NoBrush);
        p.setPen(row.enabled ? FRectangleColor : palette().color(QPalette::Midlight));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the
        // outline is shrunk by one to stay within the box.
        if (row.drawA)
            p.drawRect(row.RectA.adjusted(0, 0, -1, -1));
        if (row.drawB)
            p.drawRect(row.RectB.adjusted(0, 0, -1, -1));
        p.setPen(row.enabled ? palette().color(QPalette::Text) : disabledText);
        const QRect text(row.textAt, QSize(row.RectStr.width() - 4, RowHeight + 2 * RowGap));
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, FTypeRect.at(row.item).Str);

        // Drawn over the normal outlines. A hovered box marks itself and the text in red; the
        // centre marks the text and whichever boxes the row has in blue.
        if (FHover.item == row.item && FHover.part != PartNone) {
            const bool onBox = FHover.part != PartCentre;
            p.setPen(onBox ? BoxHoverColour : RowHoverColour);
            if (FHover.part != PartRight && row.drawA)
                p.drawRect(row.RectA.adjusted(0, 0, -1, -1));
            if (FHover.part != PartLeft && row.drawB)
                p.drawRect(row.RectB.adjusted(0, 0, -1, -1));
            p.drawRect(row.RectStr.adjusted(0, 0, -1, -1));
        }

        // The ticks are text on the list's base, in the palette's text colour.
        p.setPen(palette().color(QPalette::Text));
        p.setBrush(palette().color(QPalette::Text));
        if (row.item == FItemIndex_Left)
            p.drawPolygon(tick(row.RectA.topLeft()));
        if (row.item == FItemIndex_Right)
            p.drawPolygon(tick(row.RectB.topLeft()));
    }

    // Title strip with its sign at the right.
    const QRect title(0, 0, w, TopLigne);
    p.fillRect(title, FTitleColor);
    p.setPen(palette().color(QPalette::ButtonText));
    // Clear of the two shadow columns drawn over the left edge below.
    p.drawText(title.adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, FCaption);
    // The sign is 13 wide, so starting at w - 16 leaves three pixels free at the right edge.
    paintTitleSign(p, QPoint(w - 16, 2), palette().color(QPalette::ButtonText), FVisibledOnlyChecked,
                   collapsedRows(FItemIndex_Left, FItemIndex_Right));

    // Frame: a sunken edge at the top and left, the button-face margin at the right.
    p.setPen(FRectangleColor);
    p.drawLine(0, TopLigne, w - 19, TopLigne);
    // A QRect made from two points includes both: at width 100 this fills columns 82 to 99, from
    // the end of the rows to the last line.
    p.fillRect(QRect(QPoint(w - 18, rowsBottom(shown)), QPoint(w - 1, h - 1)), FTitleColor);
    p.setPen(FTitleColor);
    p.drawLine(w - 20, TopLigne + 1, w - 20, h - 1);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(1, 1, w - 1, 1);
    p.drawLine(1, 1, 1, h - 1);
}

void TDoubleItems::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || count() < 2)
        return;
    // A press on a collapsed list only opens it. On an open one the signal goes out before the
    // list closes, so an index set by a directly connected slot is already in place when it
    // collapses.
    if (!FVisibledOnlyChecked) {
        const THit hit = pressAt(rows(), event->position().toPoint());
        if (hit.part == PartLeft)
            emit OnSelectedItemLeftChange(hit.item);
        else if (hit.part == PartRight)
            emit OnSelectedItemRightChange(hit.item);
    }
    SetVisibledOnlyChecked(!FVisibledOnlyChecked);
}

void TDoubleItems::keyPressEvent(QKeyEvent *event)
{
    using SmartItemsLogic::TListKey;
    if (count() < 2) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Escape is taken here only while the list is open; otherwise it goes through the general key
    // handling below.
    if (event->key() == Qt::Key_Escape && !FVisibledOnlyChecked) {
        SetVisibledOnlyChecked(true);
        return;
    }
    const TListKey what = SmartItemsLogic::listKeyOf(event->key(), event->modifiers());
    if (what == TListKey::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (what == TListKey::Open) {
        SetVisibledOnlyChecked(!FVisibledOnlyChecked);
        return;
    }
    const bool right = event->modifiers() & Qt::ShiftModifier;
    // An item without this side's box cannot be chosen for that side.
    const TCoterUnVisibleOnlyIndexVisible without = right ? _Choice_for_Right : _Choice_for_Left;
    // One entry per item, hidden and disabled ones included as false, so the index that comes back
    // is an item index.
    QList<bool> choosable;
    for (const TItem &item : std::as_const(FTypeRect))
        choosable << (item.Enabled && item.Visibled && item.Coter != without && item.Coter != _Choice_For_All);
    // A reference, so the assignment below updates this side's proposal. Keys step from the last
    // proposal while the owner has not answered: from index 2, two quick steps down propose 3 and
    // then 4 if both can be chosen, instead of 3 twice.
    int &proposed = right ? FKeyRight : FKeyLeft;
    const int from = proposed >= 0 ? proposed : right ? FItemIndex_Right : FItemIndex_Left;
    const int next = SmartItemsLogic::steppedItem(choosable, from, what);
    if (next < 0)
        return;
    // Stored before the signal, because a slot may set the index at once and so clear the
    // proposal. Storing it afterwards would bring the old proposal back.
    proposed = next;
    if (right)
        emit OnSelectedItemRightChange(next);
    else
        emit OnSelectedItemLeftChange(next);
}

void TDoubleItems::mouseMoveEvent(QMouseEvent *event)
{
    if (count() < 2) {
        setHover({});
        return;
    }
    const QPoint p = event->position().toPoint();
    const THit hit = hoverAt(rows(), p, FVisibledOnlyChecked, FItemIndex_Left == FItemIndex_Right);
    setHover(hit);
    switch (hit.part) {
    case PartLeft:
    case PartRight:
        QToolTip::showText(event->globalPosition().toPoint(), ItemString(hit.item), this);
        if (hit.part == PartLeft)
            emit OnMouseMoveItemLeftEvent(hit.item);
        else
            emit OnMouseMoveItemRightEvent(hit.item);
        emit OnMouseMoveItemAllEvent(hit.item);
        break;
    case PartCentre:
        // The centre signal needs the pointer on the text itself; the general one below covers the
        // rest of the centre part too.
        if (hit.inText)
            emit OnMouseMoveItemCenterEvent(hit.item);
        emit OnMouseMoveItemAllEvent(hit.item);
        break;
    case PartNone:
        break;
    }
}

void TDoubleItems::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHover({});
}

void TDoubleItems::setHover(const THit &hover)
{
    // Stands before the comparison below, so a tip is hidden even when the hover has not changed.
    if (hover.part != PartLeft && hover.part != PartRight)
        QToolTip::hideText();
    setCursor(hover.part == PartNone ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Moves within the same part of a row end here, which spares a repaint for each mouse event.
    if (hover == FHover)
        return;
    FHover = hover;
    update();
}
