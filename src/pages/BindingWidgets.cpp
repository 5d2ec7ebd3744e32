#include "BindingWidgets.h"

#include <QLineEdit>
#include <QPointer>
#include "Page_KeyingLogic.h"

#include "AudioControlBase.h"
#include "DoubleItems.h"
#include "EditUpDown.h"
#include "PendingMark.h"
#include "SmartItems.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// A numeric field takes the row's field range and sends what the operator proposes.
void bindField(TPageBindings &bindings, int row, TEditUpDown *field, QObject *receiver)
{
    // The range is in the units the field shows, not the device's: a centred row over 0..65535
    // gives -32768..32767.
    const auto [lo, hi] = bindings.fieldRange(row);
    {
        const QSignalBlocker block(field);
        field->SetMin(lo);
        field->SetMax(hi);
    }
    // The receiver is the connection's context, so destroying the adapter ends the connection even
    // if the field lives on. The lambda holds bindings by reference and relies on that.
    QObject::connect(field, &TEditUpDown::OnUserChange, receiver,
                     [&bindings, row](int v, TUDBtnType) { bindings.userField(row, v); });
    bindings.attach(row, field);
}

} // namespace

TSliderPairBinding::TSliderPairBinding(TPageBindings &bindings, int row, QScrollBar *bar, TEditUpDown *field,
                                       QObject *parent, TBarPacing pacing)
    : QObject(parent ? parent : static_cast<QObject *>(&bindings))
    , fBindings(bindings)
    , fRow(row)
    , fBar(bar)
    , fField(field)
    , fHeldWhileDragged(pacing == UnpacedHeldWhileDragged || pacing == PacedHeldWhileDragged)
{
    if (bar) {
        const auto [lo, hi] = bindings.barRange(row);
        const QSignalBlocker block(bar);
        bar->setRange(lo, hi);
        bar->setPageStep(KeyingLogic::ScrollSteps(lo, hi).large);
        // valueChanged covers dragging, clicks, keys and the wheel; programmatic moves are
        // made under a blocker, so every emission here is the operator's.
        if (pacing == Paced || pacing == PacedHeldWhileDragged) {
            connect(bar, &QScrollBar::sliderPressed, this, [this] { fBindings.userBeginDrag(fRow); });
            connect(bar, &QScrollBar::valueChanged, this, [this](int v) { fBindings.userSlider(fRow, v); });
            connect(bar, &QScrollBar::sliderReleased, this, [this] {
                fBindings.userReleaseDrag(fRow);
                // Reports that came while the bar was held were not shown; the bar and its
                // field take the device's last one now, or the field would stay stale.
                if (fHeldWhileDragged)
                    fBindings.refreshRow(fRow);
            });
        } else {
            connect(bar, &QScrollBar::valueChanged, this, [this](int v) { fBindings.userBarUnpaced(fRow, v); });
            if (fHeldWhileDragged)
                connect(bar, &QScrollBar::sliderReleased, this, [this] { fBindings.refreshRow(fRow); });
        }
        bindings.attach(row, bar);
    }
    if (field)
        bindField(bindings, row, field, this);
    bindings.attachView(row, this, this);
}

void TSliderPairBinding::showValue(int value)
{
    // In the held mode a report arriving during a drag is dropped, not stored, so the bar does not
    // jump away from the operator's hand. In the other modes the value is applied even then.
    if (!fBar || (fHeldWhileDragged && fBar->isSliderDown()))
        return;
    const QSignalBlocker block(fBar.data());
    fBar->setValue(value);
}

void TSliderPairBinding::showField(int value)
{
    // The hold depends on the bar, so a field bound without a bar follows the device at any time.
    if (!fField || (fHeldWhileDragged && fBar && fBar->isSliderDown()))
        return;
    const QSignalBlocker block(fField.data());
    fField->SetPosition(value);
}

void TSliderPairBinding::showPending(bool pending)
{
    PendingMark::setShown(fBar.data(), pending);
    PendingMark::setShown(fField.data(), pending);
}

namespace {

// True when the control has the same texts in the same order. The counts are compared first, so
// the loop never asks for an item the control lacks.
bool holdsLabels(const TSmartItems &items, const Labels::TLabelList &list)
{
    if (items.count() != list.Count())
        return false;
    for (int i = 0; i < list.Count(); ++i)
        if (items.ItemString(i) != list.labels[i])
            return false;
    return true;
}

} // namespace

TItemListBinding::TItemListBinding(TPageBindings &bindings, int row, TSmartItems *items, QObject *parent,
                                   TOptions options)
    : QObject(parent ? parent : static_cast<QObject *>(&bindings))
    , fBindings(bindings)
    , fRow(row)
    , fItems(items)
    , fOptions(std::move(options))
{
    // The click handler keeps this pointer, so the label list must stay alive as long as the
    // adapter.
    const Labels::TLabelList *list = bindings.row(row).list;
    if (!items)
        return;
    // The row's list is what the items stand for. A control that already holds exactly
    // those items keeps them, with whatever its set-up hid or greyed; anything else (a new
    // combo's placeholder) is replaced.
    if (list && !holdsLabels(*items, *list))
        items->PutMenuArrayOfString(list->labels);
    connect(items, &TSmartItems::OnSmartItemsClickChange, this,
            [this, list](Qt::MouseButton, bool, int item, const QString &) {
                // The filter is given the device value the item stands for, not the item's index,
                // and a refusal sends nothing. Without a list, or with an index outside it, the
                // filter is skipped and userItem receives the index as it is.
                if (fOptions.sends && list && item >= 0 && item < list->Count()
                    && !fOptions.sends(Labels::ValueOfItem(*list, item)))
                    return;
                fBindings.userItem(fRow, item);
            });
    bindings.attach(row, items);
    bindings.attachView(row, this, this);
}

void TItemListBinding::showValue(int value)
{
    if (!fItems)
        return;
    // Here value is an item index, with -1 for none, so -1 must not reach ItemVisible. With this
    // option, a device reporting item 3 while item 3 is hidden leaves nothing selected.
    if (fOptions.hiddenShowsNone && value >= 0 && !fItems->ItemVisible(value))
        value = -1;
    const QSignalBlocker block(fItems.data());
    fItems->SetItemIndex(value);
}

TToggleBinding::TToggleBinding(TPageBindings &bindings, int row, QAbstractButton *button, QObject *parent,
                               std::function<bool(int)> ticked)
    : QObject(parent ? parent : static_cast<QObject *>(&bindings))
    , fBindings(bindings)
    , fRow(row)
    , fButton(button)
    , fTicked(std::move(ticked))
{
    if (button) {
        // A click before the first report needs a state to go back to, so the button's initial one
        // is taken.
        fShown = button->isChecked();
        // Qt emits clicked for a user's click but not for setChecked, so showing a report cannot
        // send a toggle.
        connect(button, &QAbstractButton::clicked, this, [this] {
            // The button has already flipped itself; it goes back to what the device said
            // until the device reports the new state.
            {
                const QSignalBlocker block(fButton.data());
                fButton->setChecked(fShown);
            }
            fBindings.userToggle(fRow);
        });
        bindings.attach(row, button);
    }
    bindings.attachView(row, this, this);
}

void TToggleBinding::showValue(int value)
{
    if (!fButton)
        return;
    // Without a predicate, any nonzero value is ticked. fShown is updated too, as it is the state
    // the next click restores.
    fShown = fTicked ? fTicked(value) : value != 0;
    const QSignalBlocker block(fButton.data());
    fButton->setChecked(fShown);
}

TAudioControlBinding::TAudioControlBinding(TPageBindings &bindings, int row, AudioControlBase *control,
                                           TEditUpDown *field, QObject *parent)
    : QObject(parent ? parent : static_cast<QObject *>(&bindings))
    , fBindings(bindings)
    , fRow(row)
    , fControl(control)
    , fField(field)
{
    if (control) {
        const auto [lo, hi] = bindings.barRange(row);
        control->SetMin(lo);
        control->SetMax(hi);
        connect(control, &AudioControlBase::OnPositionEvent, this, [this](int position) {
            if (position == fLast)
                return;
            fLast = position;
            // The control has no end of drag to tell: the pacer's steps still end on the
            // newest position.
            fBindings.userSlider(fRow, position);
        });
        bindings.attach(row, control);
        // A screen reader reads the value as the field beside the control writes it.
        if (field)
            control->SetValueText([f = QPointer<TEditUpDown>(field)](int) -> QString {
                return f ? f->edit()->text() : QString();
            });
    }
    if (field)
        bindField(bindings, row, field, this);
    bindings.attachView(row, this, this);
}

void TAudioControlBinding::showValue(int value)
{
    if (!fControl)
        return;
    // What the device holds now is what a proposal has to differ from: the operator can
    // go back to a value another client moved away from.
    fLast = value;
    // There is no blocker here. If the control emits this same position, the handler finds it
    // equal to fLast and stops, which is why fLast is set first.
    fControl->SetPosition(value);
}

void TAudioControlBinding::showPending(bool pending)
{
    PendingMark::setShown(fControl.data(), pending);
    PendingMark::setShown(fField.data(), pending);
}

void TAudioControlBinding::showField(int value)
{
    if (!fField)
        return;
    const QSignalBlocker block(fField.data());
    fField->SetPosition(value);
}

TDoubleItemsSideBinding::TDoubleItemsSideBinding(TPageBindings &bindings, int row, TDoubleItems *items, TSide side,
                                                 QObject *parent)
    : QObject(parent ? parent : static_cast<QObject *>(&bindings))
    , fItems(items)
    , fSide(side)
{
    if (items) {
        // Both sides share one list of texts: whichever side is bound first fills it.
        const Labels::TLabelList *list = bindings.row(row).list;
        // Only the counts are compared, so the second side finds the list already in place and
        // does not refill it.
        if (list && items->count() != list->Count())
            items->PutMenuArrayOfString(list->labels);
        // Each side has its own adapter and row, and listens only to the signal of its side.
        const auto chosen = side == Left ? &TDoubleItems::OnSelectedItemLeftChange
                                         : &TDoubleItems::OnSelectedItemRightChange;
        connect(items, chosen, this, [&bindings, row](int item) { bindings.userItem(row, item); });
        bindings.attach(row, items);
    }
    bindings.attachView(row, this, this);
}

void TDoubleItemsSideBinding::showValue(int value)
{
    if (!fItems)
        return;
    const QSignalBlocker block(fItems.data());
    if (fSide == Left)
        fItems->SetItemIndex_Left(value);
    else
        fItems->SetItemIndex_Right(value);
}

// Button ids serve as item indexes, so the group's ids must match the positions in the row's list.
TRadioGroupBinding::TRadioGroupBinding(TPageBindings &bindings, int row, QButtonGroup *group, QObject *parent)
    : QObject(parent ? parent : static_cast<QObject *>(&bindings))
    , fBindings(bindings)
    , fRow(row)
    , fGroup(group)
{
    if (group) {
        fShown = group->checkedId();
        // idClicked comes from a click or a key, never from checking a button in code.
        connect(group, &QButtonGroup::idClicked, this, [this](int item) {
            // With 1 shown and 2 clicked, button 1 is checked again and item 2 is sent; button 2
            // stays checked only once a report brings showValue(2).
            check(fShown);
            fBindings.userItem(fRow, item);
        });
        // The buttons are registered one by one, as they stand now; one added to the group later
        // would not be among the row's controls.
        for (QAbstractButton *button : group->buttons())
            bindings.attach(row, button);
    }
    bindings.attachView(row, this, this);
}

void TRadioGroupBinding::showValue(int value)
{
    fShown = value;
    check(value);
}

void TRadioGroupBinding::check(int item)
{
    if (!fGroup)
        return;
    // The group and its buttons emit separate signals, so each is blocked on its own.
    const QSignalBlocker blockGroup(fGroup.data());
    // An id without a button, such as -1, gives null and falls through to clearing the group.
    // Otherwise checking one button is enough, since an exclusive group unchecks the previous one.
    if (QAbstractButton *button = fGroup->button(item)) {
        const QSignalBlocker block(button);
        button->setChecked(true);
        return;
    }
    // No item: an exclusive group cannot uncheck its last button otherwise.
    fGroup->setExclusive(false);
    for (QAbstractButton *button : fGroup->buttons()) {
        const QSignalBlocker block(button);
        button->setChecked(false);
    }
    // Exclusivity is switched on whatever it was before, so the group is expected to be an
    // exclusive one.
    fGroup->setExclusive(true);
}

// A text is display only: nothing is connected, and the field is not attached as a control of a
// row. textRow is a number returned by addText, not by addRow.
TTextBinding::TTextBinding(TPageBindings &bindings, int textRow, TEditUpDown *field, QObject *parent,
                           TTextPlace place)
    : QObject(parent ? parent : static_cast<QObject *>(&bindings))
    , fField(field)
    , fPlace(place)
{
    bindings.attachTextView(textRow, this, this);
}

void TTextBinding::showText(const QString &text)
{
    if (!fField)
        return;
    // For a caption the up/down buttons are left as they are.
    if (fPlace == Caption) {
        fField->SetCaption_AffichageUpDownFalse(text);
        return;
    }
    // The caption is written only while the buttons are hidden; showing them again keeps it.
    fField->SetAffichageUpDown(false);
    fField->SetCaption_AffichageUpDownFalse(text);
    fField->SetAffichageUpDown(true);
}
