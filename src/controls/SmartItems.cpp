/*
 * Presents the actions of a menu as check boxes, radio buttons or a read-only box with a drop-down
 * menu, and turns clicks and keys into proposals. A pick passes through boxClicked, menuItemChosen
 * or subItemChosen, which put the old marks back with applyShown and then emit a signal; the
 * display moves on when SetItemIndex stores a new FShownIndex. FItemEnabled and FItemVisible run
 * parallel to the menu's actions, and in the box styles FButtons has the same order. A new menu or
 * style goes through rebuild, which recreates the boxes and the menu connections.
 */
#include "SmartItems.h"

#include "EditUpDown.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

using namespace SmartItemsLogic;

TSmartItems::TSmartItems(QWidget *parent)
    : QWidget(parent)
{
    FGroupBox = new QGroupBox(this);
    FGroupBox->setObjectName(QStringLiteral("FGroupBox"));
    FGroupBox->installEventFilter(this);

    FEdit = new QLineEdit(this);
    FEdit->setObjectName(QStringLiteral("FEdit"));
    FEdit->setReadOnly(true);
    // Without tracking, move events arrive only while a mouse button is held, and hovering could
    // not start the caption slide.
    FEdit->setMouseTracking(true);
    // Drops go to the control, which hands them to its owner.
    FEdit->setAcceptDrops(false);
    FEdit->installEventFilter(this);

    FPanel = new QToolButton(this);
    FPanel->setObjectName(QStringLiteral("FPanel"));
    FPanel->setArrowType(Qt::DownArrow);
    FPanel->setAccessibleName(QStringLiteral("Open list"));
    // A click on the arrow leaves the keyboard focus where it was; the list's keys are handled on
    // FEdit alone.
    FPanel->setFocusPolicy(Qt::NoFocus);
    connect(FPanel, &QToolButton::clicked, this, &TSmartItems::DropDown);

    FTimer.setInterval(SlideInterval);
    connect(&FTimer, &QTimer::timeout, this, &TSmartItems::CaptionSlideTick);

    FColor = palette().color(QPalette::Window);
    setAcceptDrops(true);
    rebuild();
}

TSmartItems::~TSmartItems()
{
    // Children go in creation order: an owned menu dying after the boxes must not find its
    // destroyed handler still connected and rebuild from deleted widgets.
    delete FMenuLink;
    FMenuLink = nullptr;
}

void TSmartItems::PutMenuPopupMenu(QMenu *menu)
{
    // Only a menu the control made itself is released here. The deletion is deferred, so a call
    // made from one of that menu's own signals does not destroy it in the middle of the emission;
    // by then rebuild has cut its connections.
    if (FOwnedMenu && FOwnedMenu != menu) {
        FOwnedMenu->deleteLater();
        FOwnedMenu = nullptr;
    }
    FPopUpMenu = menu;
    FItemEnabled.clear();
    FItemVisible.clear();
    for (QAction *a : actions()) {
        FItemEnabled << a->isEnabled();
        FItemVisible << a->isVisible();
    }
    // Indexes of the old menu mean nothing in the new one, so no item is marked until SetItemIndex
    // is called again.
    FShownIndex = -1;
    FReceivedItemIndex = -1;
    rebuild();
}

void TSmartItems::PutMenuArrayOfString(const QStringList &texts)
{
    auto *menu = new QMenu(this);
    for (const QString &text : texts)
        menu->addAction(text);
    PutMenuPopupMenu(menu);
    // Recorded after the call: PutMenuPopupMenu needs FOwnedMenu to still name the previous menu
    // in order to release it.
    FOwnedMenu = menu;
}

void TSmartItems::SetCaption(const QString &caption)
{
    FCaption = caption;
    FGroupBox->setTitle(caption);
}

void TSmartItems::SetColor(const QColor &color)
{
    FColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

void TSmartItems::SetAllEnabled(bool enabled)
{
    FAllEnabled = enabled;
    applyEnabled();
}

// Reads the answer back from the widgets, not from FShownIndex. In combo style the text of the box
// is matched against the captions, so captions must be distinct to be told apart.
int TSmartItems::ItemIndex() const
{
    if (FType == _ComboBox) {
        QStringList captions;
        for (QAction *a : actions())
            captions << a->text();
        return indexOfShownText(captions, FEdit->text());
    }
    for (int i = 0; i < FButtons.size(); ++i)
        if (FButtons.at(i)->isChecked())
            return i;
    return -1;
}

void TSmartItems::SetItemIndex(int i)
{
    FUserEvent = false;
    FResultItemIndex = i;
    FReceivedItemIndex = i;
    // The program has answered, so the next arrow key steps from the shown item again, not from
    // the last proposal.
    FKeyProposed = -1;
    // An index out of range, or hidden in combo style, leaves FShownIndex alone: with three items,
    // SetItemIndex(7) keeps the current mark, although FReceivedItemIndex becomes 7.
    if (i == -1) {
        FShownIndex = -1;
    } else if (i >= 0 && i < count() && (FType != _ComboBox || FItemVisible.at(i))) {
        FShownIndex = i;
    }
    applyShown();
    FUserEvent = true;
}

// Replays the last received index, so that the submenu marks and the " [ sub ]" tail of the box
// pick up the new sub-item. The replay also ends a pending key proposal.
void TSmartItems::SetSUBItemIndex(int s)
{
    FSubItemIndex = s;
    SetItemIndex(FReceivedItemIndex);
}

void TSmartItems::SetStyleType(TType style)
{
    FType = style;
    rebuild();
}

// The side of the text comes from the layout direction: right-to-left puts the box after its text.
// Existing boxes are turned here, and rebuild applies the same rule to new ones.
void TSmartItems::SetAlignment(TLeftRight alignment)
{
    FAlignment = alignment;
    for (QAbstractButton *b : std::as_const(FButtons))
        b->setLayoutDirection(alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TSmartItems::SetEcartSpecial(bool v)
{
    FEcartSpecial = v;
    applyLayout();
}

QString TSmartItems::ItemString(int i) const
{
    const QList<QAction *> list = actions();
    return i >= 0 && i < list.size() ? list.at(i)->text() : QString();
}

void TSmartItems::SetItemString(int i, const QString &text)
{
    const QList<QAction *> list = actions();
    if (i < 0 || i >= list.size())
        return;
    list.at(i)->setText(text);
    if (i < FButtons.size())
        FButtons.at(i)->setText(text);
    // The combo box holds a copy of the caption. Left stale, it would no longer match any action's
    // text and ItemIndex could lose the item.
    if (i == FShownIndex)
        applyShown();
}

// Gives the item's own flag, which can be true while the item is greyed out because the whole list
// is disabled.
bool TSmartItems::ItemEnabled(int i) const
{
    return i >= 0 && i < FItemEnabled.size() && FItemEnabled.at(i);
}

void TSmartItems::SetItemEnabled(int i, bool enabled)
{
    if (i < 0 || i >= FItemEnabled.size())
        return;
    FItemEnabled[i] = enabled;
    applyEnabled();
}

bool TSmartItems::ItemVisible(int i) const
{
    return i >= 0 && i < FItemVisible.size() && FItemVisible.at(i);
}

void TSmartItems::SetItemVisible(int i, bool visible)
{
    // Lists are re-masked on every report of a format mask: only a real change relays out.
    if (i < 0 || i >= FItemVisible.size() || FItemVisible.at(i) == visible)
        return;
    // The flag must change before applyLayout, which counts the visible rows from it: hiding item
    // 1 of four moves item 2 from row 2 to row 1.
    FItemVisible[i] = visible;
    actions().at(i)->setVisible(visible);
    if (i < FButtons.size())
        FButtons.at(i)->setVisible(visible && FType != _ComboBox);
    applyLayout();
}

// Sub-item flags live in the submenu's actions themselves, with no list beside them. An item
// without a submenu, or an index out of range, reads as false, and the setters ignore it.
bool TSmartItems::SubItemVisibleOfItemIndex(int i, int s) const
{
    QAction *a = subAction(i, s);
    return a && a->isVisible();
}

void TSmartItems::SetSubItemVisibleOfItemIndex(int i, int s, bool visible)
{
    if (QAction *a = subAction(i, s))
        a->setVisible(visible);
}

bool TSmartItems::SubItemEnabledOfItemIndex(int i, int s) const
{
    QAction *a = subAction(i, s);
    return a && a->isEnabled();
}

void TSmartItems::SetSubItemEnabledOfItemIndex(int i, int s, bool enabled)
{
    if (QAction *a = subAction(i, s))
        a->setEnabled(enabled);
}

// Leaves the marks untouched, unlike a real click. An index out of range still emits, with an
// empty string.
void TSmartItems::CallEventItemIndex(int i)
{
    FResultItemIndex = i;
    FResultItemString = ItemString(i);
    emit OnSmartItemsClickChange(Qt::LeftButton, FUserEvent, FResultItemIndex, FResultItemString);
}

void TSmartItems::DropDown()
{
    if (FType != _ComboBox || !FPopUpMenu)
        return;
    // popup returns at once; the choice arrives later through the triggered connections made in
    // rebuild.
    FPopUpMenu->popup(FEdit->mapToGlobal(QPoint(0, FEdit->height())));
}

void TSmartItems::StartCaptionSlide()
{
    // Each mouse move over the box lands here, so a running slide must be left alone or it would
    // start over with every move.
    if (FType != _ComboBox || FSlide.running
        || !EditUpDownLogic::TCaptionSlide::tooWide(textWidth(), FEdit->width()))
        return;
    // The overlay is created at the first slide and reused; font, palette and size are copied each
    // time because the box may have changed since.
    if (!FJovImage)
        FJovImage = new TCaptionSlideView(FEdit);
    FJovImage->setPalette(FEdit->palette());
    FJovImage->setFont(FEdit->font());
    FJovImage->setGeometry(1, 1, std::max(0, FEdit->width() - 2), std::max(0, FEdit->height() - 2));
    FJovImage->setSlideText(FEdit->text());
    FSlide.start(FConteurBoucleSlide);
    FJovImage->setOffset(FSlide.px);
    FJovImage->show();
    FJovImage->raise();
    FTimer.start();
}

void TSmartItems::CaptionSlideTick()
{
    // Both widths are measured again at each tick, so the slide follows a box resized under it.
    if (!FSlide.tick(textWidth(), FEdit->width())) {
        stopCaptionSlide();
        return;
    }
    if (FJovImage)
        FJovImage->setOffset(FSlide.px);
}

bool TSmartItems::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FEdit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only a key the list has used is swallowed; the other branches let their events continue
        // to the watched widget.
        if (keyPressed(key->key(), key->modifiers()))
            return true;
    } else if (watched == FEdit && event->type() == QEvent::MouseMove) {
        StartCaptionSlide();
    } else if (watched == FGroupBox && event->type() == QEvent::Enter) {
        setHover(nullptr);
    } else if (auto *button = qobject_cast<QAbstractButton *>(watched); button && FButtons.contains(button)) {
        // A Leave clears the highlight only while this box still holds it, so it cannot undo the
        // highlight of another box.
        if (event->type() == QEvent::Enter)
            setHover(button);
        else if (event->type() == QEvent::Leave && FHover == button)
            setHover(nullptr);
    }
    return QWidget::eventFilter(watched, event);
}

void TSmartItems::resizeEvent(QResizeEvent *)
{
    applyLayout();
}

void TSmartItems::dragEnterEvent(QDragEnterEvent *event)
{
    // Refused unless a receiver of the signal says otherwise; the source is null when the drag
    // began in another application.
    bool accept = false;
    emit OnDragOverChange(event->source(), event->position().toPoint().x(), event->position().toPoint().y(),
                          dsDragEnter, accept);
    if (accept)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TSmartItems::dragMoveEvent(QDragMoveEvent *event)
{
    bool accept = false;
    emit OnDragOverChange(event->source(), event->position().toPoint().x(), event->position().toPoint().y(),
                          dsDragMove, accept);
    if (accept)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TSmartItems::dragLeaveEvent(QDragLeaveEvent *)
{
    // A leave event has no position, hence -1, and the answer in accept is not used.
    bool accept = false;
    emit OnDragOverChange(nullptr, -1, -1, dsDragLeave, accept);
}

void TSmartItems::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    emit OnDragDropChange(event->source(), event->position().toPoint().x(), event->position().toPoint().y());
}

// Hides QWidget::actions: in this class the name means the menu's items, and the list is empty
// once the menu is gone.
QList<QAction *> TSmartItems::actions() const
{
    return FPopUpMenu ? FPopUpMenu->actions() : QList<QAction *>();
}

QAction *TSmartItems::subAction(int i, int s) const
{
    const QList<QAction *> list = actions();
    if (i < 0 || i >= list.size() || !list.at(i)->menu())
        return nullptr;
    const QList<QAction *> subs = list.at(i)->menu()->actions();
    return s >= 0 && s < subs.size() ? subs.at(s) : nullptr;
}

void TSmartItems::rebuild()
{
    stopCaptionSlide();
    // Cleared before the boxes are deleted, since setHover would otherwise restore the font of a
    // dead widget.
    FHover = nullptr;
    qDeleteAll(FButtons);
    FButtons.clear();
    // Deleting the context object cuts the lambdas tied to it. Without this each rebuild would add
    // another set, and one trigger would be reported several times.
    delete FMenuLink;
    FMenuLink = new QObject(this);

    // A combo with nothing to list gets a single "..." item. The nested rebuild finds that action,
    // skips this branch and does the whole job, so the outer call only records the owner and
    // returns.
    if (FType == _ComboBox && actions().isEmpty()) {
        auto *menu = new QMenu(this);
        menu->addAction(QStringLiteral("..."));
        PutMenuPopupMenu(menu); // rebuilds again, now with the item
        FOwnedMenu = menu;
        return;
    }
    if (FPopUpMenu) {
        QMenu *menu = FPopUpMenu;
        // When the menu is destroyed from outside, flags and mark are dropped with it. The rebuild
        // then leaves no boxes, or the "..." item in combo style.
        connect(menu, &QObject::destroyed, FMenuLink, [this] {
            FPopUpMenu = nullptr;
            FItemEnabled.clear();
            FItemVisible.clear();
            FShownIndex = -1;
            rebuild();
        });
    }

    const QList<QAction *> list = actions();
    // Actions added to the menu since the flags were taken get theirs here: with 3 flags and 5
    // actions, entries 3 and 4 are appended and the first three keep their state.
    while (FItemEnabled.size() < list.size()) {
        FItemEnabled << list.at(FItemEnabled.size())->isEnabled();
        FItemVisible << list.at(FItemVisible.size())->isVisible();
    }
    for (int i = 0; i < list.size(); ++i) {
        QAction *a = list.at(i);
        a->setProperty("Tag", i);
        // setChecked has no effect on an action that is not checkable, so applyShown could not
        // mark it.
        a->setCheckable(true);
        connect(a, &QAction::triggered, FMenuLink, [this, i] { menuItemChosen(i, Qt::LeftButton); });
        if (QMenu *sub = a->menu()) {
            // The item of a submenu is chosen by opening it; its choice is marked with the
            // middle button so that the owner waits for the sub-item.
            connect(sub, &QMenu::aboutToShow, FMenuLink, [this, i] { menuItemChosen(i, Qt::MiddleButton); });
            const QList<QAction *> subs = sub->actions();
            for (int s = 0; s < subs.size(); ++s) {
                subs.at(s)->setCheckable(true);
                connect(subs.at(s), &QAction::triggered, FMenuLink, [this, i, s] { subItemChosen(i, s); });
            }
        }
        // FButtons stays empty in combo style, which is why other methods test an index against
        // its size before using it.
        if (FType == _ComboBox)
            continue;
        QAbstractButton *b = FType == _CheckBox ? static_cast<QAbstractButton *>(new QCheckBox(FGroupBox))
                                                : static_cast<QAbstractButton *>(new QRadioButton(FGroupBox));
        b->setObjectName(QStringLiteral("Item%1").arg(i));
        b->setProperty("Tag", i);
        b->setText(a->text());
        b->setToolTip(a->toolTip());
        // The control decides what is checked, never the click itself.
        b->setAutoExclusive(false);
        b->setCursor(Qt::PointingHandCursor);
        b->setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
        b->installEventFilter(this);
        connect(b, &QAbstractButton::clicked, this, [this, i] { boxClicked(i); });
        // A child created while its parent is already on screen stays hidden until told to show,
        // so a rebuild at run time depends on this call.
        b->setVisible(FItemVisible.at(i));
        FButtons << b;
    }

    FGroupBox->setVisible(FType != _ComboBox);
    FEdit->setVisible(FType == _ComboBox);
    FPanel->setVisible(FType == _ComboBox);
    applyEnabled();
    applyLayout();
    // A style change keeps showing what the device last reported.
    applyShown();
}

QSize TSmartItems::sizeHint() const
{
    if (FType == _ComboBox)
        return {140, 22};
    // Rows count visible items only, while the width covers hidden boxes too, so hiding an item
    // does not narrow the list. Three visible items give (3 + 1.25) * 21 = 89.25, cut to 89 pixels
    // high.
    const int visibleCount = int(std::count(FItemVisible.begin(), FItemVisible.end(), true));
    int widest = 0;
    for (const QAbstractButton *b : FButtons)
        widest = std::max(widest, b->sizeHint().width());
    // The item rows are spread as itemTops spreads them: (count + 1.25) rows of 21 pixels.
    return {std::max(140, widest + 20), int((visibleCount + 1.25) * 21)};
}

QSize TSmartItems::minimumSizeHint() const
{
    return sizeHint();
}

void TSmartItems::applyLayout()
{
    // Tells the parent layout to ask for sizeHint again, since the number of visible rows may have
    // changed.
    updateGeometry();
    FGroupBox->setGeometry(0, 0, std::max(0, width() - 1), std::max(0, height() - 1));
    const TComboGeometry g = comboGeometry(width(), height());
    FEdit->setGeometry(g.box);
    FPanel->setGeometry(g.button);

    const int visibleCount = int(std::count(FItemVisible.begin(), FItemVisible.end(), true));
    const QList<int> tops = itemTops(height(), height(), visibleCount, FEcartSpecial);
    for (int i = 0; i < FButtons.size(); ++i) {
        // Slots and visibleCount come from the same flags, so a slot that is not negative is a
        // valid index into tops.
        const int slot = visibleSlot(FItemVisible, i);
        if (slot < 0)
            continue;
        QAbstractButton *b = FButtons.at(i);
        // A narrow list keeps its items' texts whole: they reach to just inside the frame.
        b->setGeometry(10, tops.at(slot), std::max(0, width() - 13), b->sizeHint().height());
    }
}

// Restores boxes, menu marks and combo text from FShownIndex and FSubItemIndex. It can run at any
// time without raising a proposal, because setChecked emits toggled, not clicked or triggered.
void TSmartItems::applyShown()
{
    for (int i = 0; i < FButtons.size(); ++i)
        FButtons.at(i)->setChecked(i == FShownIndex);

    const QList<QAction *> list = actions();
    for (int i = 0; i < list.size(); ++i) {
        list.at(i)->setChecked(i == FShownIndex);
        if (QMenu *sub = list.at(i)->menu()) {
            const QList<QAction *> subs = sub->actions();
            // Both indexes must match: with item 1 and sub-item 2 shown, sub-item 2 of item 0
            // stays unmarked.
            for (int s = 0; s < subs.size(); ++s)
                subs.at(s)->setChecked(i == FShownIndex && s == FSubItemIndex);
        }
    }
    if (FType != _ComboBox)
        return;
    // The overlay still carries the old text and would cover the new one.
    stopCaptionSlide();
    if (FShownIndex < 0 || FShownIndex >= list.size()) {
        FEdit->clear();
        return;
    }
    QAction *item = list.at(FShownIndex);
    QAction *sub = subAction(FShownIndex, FSubItemIndex);
    const QString subCaption = sub ? sub->text() : QString();
    FEdit->setText(comboText(item->text(), sub ? &subCaption : nullptr));
    // setText leaves the cursor at the end, which would scroll a long text away from its
    // beginning.
    FEdit->setCursorPosition(0);
}

// Combines the two flags without changing either: own flags on, off become off, off while the list
// is disabled, and on, off again afterwards.
void TSmartItems::applyEnabled()
{
    const QList<QAction *> list = actions();
    for (int i = 0; i < list.size() && i < FItemEnabled.size(); ++i) {
        const bool enabled = effectiveEnabled(FItemEnabled.at(i), FAllEnabled);
        list.at(i)->setEnabled(enabled);
        if (i < FButtons.size())
            FButtons.at(i)->setEnabled(enabled);
    }
    FEdit->setEnabled(FAllEnabled);
    FPanel->setEnabled(FAllEnabled);
}

void TSmartItems::boxClicked(int i)
{
    // The click has already toggled the box; the device decides what is shown.
    applyShown();
    FResultItemIndex = i;
    FResultItemString = FButtons.at(i)->text();
    emit OnSmartItemsClickChange(Qt::LeftButton, FUserEvent, FResultItemIndex, FResultItemString);
}

void TSmartItems::menuItemChosen(int i, Qt::MouseButton button)
{
    // Triggering a checkable action checks it; the check marks follow the device only.
    applyShown();
    // Stored before the signal, so that a slot reading ResultItemIndex or ResultItemString sees
    // this pick.
    FResultItemIndex = i;
    FResultItemString = ItemString(i);
    emit OnSmartItemsClickChange(button, FUserEvent, FResultItemIndex, FResultItemString);
}

// Returns true for a list key even when no item is left to propose, so that the key does not move
// the cursor inside FEdit.
bool TSmartItems::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    if (FType != _ComboBox || !FAllEnabled)
        return false;
    const TListKey what = listKeyOf(key, modifiers);
    if (what == TListKey::None)
        return false;
    if (what == TListKey::Open) {
        DropDown();
        return true;
    }
    // An item with sub-items waits for one of them: only the menu can choose it.
    const QList<QAction *> list = actions();
    QList<bool> choosable;
    for (int i = 0; i < list.size(); ++i)
        choosable << (i < FItemEnabled.size() && FItemEnabled.at(i) && i < FItemVisible.size() && FItemVisible.at(i)
                      && !list.at(i)->menu());
    // With item 2 shown and all items choosable, Down proposes 3 and a second Down proposes 4 even
    // if nothing was reported in between.
    const int next = steppedItem(choosable, FKeyProposed >= 0 ? FKeyProposed : FShownIndex, what);
    if (next >= 0) {
        FKeyProposed = next;
        menuItemChosen(next, Qt::LeftButton);
    }
    return true;
}

// Follows the middle-button signal sent when the submenu opened. The stored result keeps the
// parent item's caption; the sub-item's text travels in the signal only.
void TSmartItems::subItemChosen(int i, int s)
{
    applyShown();
    QAction *sub = subAction(i, s);
    FResultItemIndex = i;
    FResultItemString = ItemString(i);
    emit OnSmartSubItemsClickChange(Qt::LeftButton, FUserEvent, i, FResultItemString, s,
                                    sub ? sub->text() : QString());
}

// Keeps at most one box bold by restoring the previous one first; a null button just clears the
// highlight.
void TSmartItems::setHover(QAbstractButton *button)
{
    if (FHover == button)
        return;
    if (FHover) {
        QFont f = FHover->font();
        f.setBold(false);
        FHover->setFont(f);
    }
    FHover = button;
    if (FHover) {
        QFont f = FHover->font();
        f.setBold(true);
        FHover->setFont(f);
    }
}

// Also runs when no slide was ever started, as in the constructor's rebuild, hence the test for
// the overlay.
void TSmartItems::stopCaptionSlide()
{
    FTimer.stop();
    FSlide.running = false;
    FSlide.px = 0;
    if (FJovImage)
        FJovImage->hide();
}

int TSmartItems::textWidth() const
{
    return FEdit->fontMetrics().horizontalAdvance(FEdit->text());
}
