#include "BindingWidgets.h"

#include "EditUpDown.h"
#include "SmartItems.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QSignalBlocker>

TSliderPairBinding::TSliderPairBinding(TPageBindings &bindings, int row, QScrollBar *bar, TEditUpDown *field,
                                       QObject *parent)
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
        // valueChanged covers dragging, clicks, keys and the wheel; programmatic moves are
        // made under a blocker, so every emission here is the operator's.
        connect(bar, &QScrollBar::valueChanged, this, [this](int v) { fBindings.userSlider(fRow, v); });
        connect(bar, &QScrollBar::sliderReleased, this, [this] { fBindings.userEndOfDrag(fRow); });
    }
    if (field) {
        const auto [lo, hi] = bindings.fieldRange(row);
        const QSignalBlocker block(field);
        field->SetMin(lo);
        field->SetMax(hi);
        connect(field, &TEditUpDown::OnUserChange, this,
                [this](int v, TUDBtnType) { fBindings.userField(fRow, v); });
    }
    connect(&bindings, &TPageBindings::Show, this, &TSliderPairBinding::show);
    connect(&bindings, &TPageBindings::ShowField, this, &TSliderPairBinding::showField);
}

void TSliderPairBinding::show(int row, int value)
{
    if (row != fRow || !fBar)
        return;
    const QSignalBlocker block(fBar.data());
    fBar->setValue(value);
}

void TSliderPairBinding::showField(int row, int value)
{
    if (row != fRow || !fField)
        return;
    const QSignalBlocker block(fField.data());
    fField->SetPosition(value);
}

TItemListBinding::TItemListBinding(TPageBindings &bindings, int row, TSmartItems *items, QObject *parent)
    : QObject(parent ? parent : static_cast<QObject *>(&bindings))
    , fBindings(bindings)
    , fRow(row)
    , fItems(items)
{
    const Labels::TLabelList *list = bindings.row(row).list;
    if (items && list && items->count() == 0)
        items->PutMenuArrayOfString(list->labels);
    if (items)
        connect(items, &TSmartItems::OnSmartItemsClickChange, this,
                [this](Qt::MouseButton, bool, int item, const QString &) { fBindings.userItem(fRow, item); });
    connect(&bindings, &TPageBindings::Show, this, &TItemListBinding::show);
}

void TItemListBinding::show(int row, int value)
{
    if (row != fRow || !fItems)
        return;
    const QSignalBlocker block(fItems.data());
    fItems->SetItemIndex(value);
}

TToggleBinding::TToggleBinding(TPageBindings &bindings, int row, QAbstractButton *button, QObject *parent)
    : QObject(parent ? parent : static_cast<QObject *>(&bindings))
    , fBindings(bindings)
    , fRow(row)
    , fButton(button)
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
    }
    connect(&bindings, &TPageBindings::Show, this, &TToggleBinding::show);
}

void TToggleBinding::show(int row, int value)
{
    if (row != fRow || !fButton)
        return;
    fShown = value != 0;
    const QSignalBlocker block(fButton.data());
    fButton->setChecked(fShown);
}
