#include "BindingWidgets.h"

#include "EditUpDown.h"
#include "SmartItems.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

TSliderPairBinding::TSliderPairBinding(TPageBindings &bindings, int row, QScrollBar *bar, TEditUpDown *field,
                                       QObject *parent, TBarPacing pacing)
    : QObject(parent ? parent : static_cast<QObject *>(&bindings))
    , fBindings(bindings)
    , fRow(row)
    , fBar(bar)
    , fField(field)
{
    if (bar) {
        const auto [lo, hi] = bindings.barRange(row);
        const QSignalBlocker block(bar);
        bar->setRange(lo, hi);
        bar->setPageStep(std::max(1, (hi - lo) / 10));
        // valueChanged covers dragging, clicks, keys and the wheel; programmatic moves are
        // made under a blocker, so every emission here is the operator's.
        if (pacing == Paced) {
            connect(bar, &QScrollBar::valueChanged, this, [this](int v) { fBindings.userSlider(fRow, v); });
            connect(bar, &QScrollBar::sliderReleased, this, [this] { fBindings.userEndOfDrag(fRow); });
        } else {
            connect(bar, &QScrollBar::valueChanged, this, [this](int v) { fBindings.userBarUnpaced(fRow, v); });
        }
        bindings.attach(row, bar);
    }
    if (field) {
        const auto [lo, hi] = bindings.fieldRange(row);
        const QSignalBlocker block(field);
        field->SetMin(lo);
        field->SetMax(hi);
        connect(field, &TEditUpDown::OnUserChange, this,
                [this](int v, TUDBtnType) { fBindings.userField(fRow, v); });
        bindings.attach(row, field);
    }
    bindings.attachView(row, this, this);
}

void TSliderPairBinding::showValue(int value)
{
    if (!fBar)
        return;
    const QSignalBlocker block(fBar.data());
    fBar->setValue(value);
}

void TSliderPairBinding::showField(int value)
{
    if (!fField)
        return;
    const QSignalBlocker block(fField.data());
    fField->SetPosition(value);
}

namespace {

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
        fShown = button->isChecked();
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
    fShown = fTicked ? fTicked(value) : value != 0;
    const QSignalBlocker block(fButton.data());
    fButton->setChecked(fShown);
}

TTextBinding::TTextBinding(TPageBindings &bindings, int textRow, TEditUpDown *field, QObject *parent)
    : QObject(parent ? parent : static_cast<QObject *>(&bindings))
    , fField(field)
{
    bindings.attachTextView(textRow, this, this);
}

void TTextBinding::showText(const QString &text)
{
    if (fField)
        fField->SetCaption_AffichageUpDownFalse(text);
}
