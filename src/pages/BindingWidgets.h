#pragma once

#include "Binding.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QScrollBar;
class TEditUpDown;
class TSmartItems;

// Adapters between the page bindings and the controls. They forward what the operator does
// and apply what the device reported; applying never raises an operator signal, so a
// report can never turn into a set message. Each registers its controls with the row, so
// the row's controls can be found from the bindings.

// A scroll bar and its numeric field showing one element. Either may be null.
class TSliderPairBinding : public QObject, public Binding::TBindingView
{
    Q_OBJECT
public:
    enum TBarPacing {
        Paced,   // a dragged bar waits for each echo (the value buffer)
        Unpaced, // every position goes out at once: the operator watches the result live
    };

    TSliderPairBinding(TPageBindings &bindings, int row, QScrollBar *bar, TEditUpDown *field,
                       QObject *parent = nullptr, TBarPacing pacing = Paced);

    void showValue(int value) override;
    void showField(int value) override;

private:
    TPageBindings &fBindings;
    int fRow;
    QPointer<QScrollBar> fBar;
    QPointer<TEditUpDown> fField;
};

struct TItemListOptions
{
    // Decides, from the device value an item stands for, whether the operator's choice
    // goes out at all (null: always).
    std::function<bool(int)> sends;
    // A value whose item the control does not offer shows no choice rather than a hidden
    // one.
    bool hiddenShowsNone = false;
};

// A list control filled with the row's label list.
class TItemListBinding : public QObject, public Binding::TBindingView
{
    Q_OBJECT
public:
    using TOptions = TItemListOptions;

    TItemListBinding(TPageBindings &bindings, int row, TSmartItems *items, QObject *parent = nullptr,
                     TOptions options = {});

    void showValue(int value) override;

private:
    TPageBindings &fBindings;
    int fRow;
    QPointer<TSmartItems> fItems;
    TOptions fOptions;
};

// A checkable button. A click does not change what it shows; the report does.
class TToggleBinding : public QObject, public Binding::TBindingView
{
    Q_OBJECT
public:
    // ticked: whether a device value shows as checked (null: any value but 0).
    TToggleBinding(TPageBindings &bindings, int row, QAbstractButton *button, QObject *parent = nullptr,
                   std::function<bool(int)> ticked = {});

    void showValue(int value) override;

private:
    TPageBindings &fBindings;
    int fRow;
    QPointer<QAbstractButton> fButton;
    std::function<bool(int)> fTicked;
    bool fShown = false;
};

// A read-only field showing a text row.
class TTextBinding : public QObject, public Binding::TBindingView
{
    Q_OBJECT
public:
    TTextBinding(TPageBindings &bindings, int textRow, TEditUpDown *field, QObject *parent = nullptr);

    void showText(const QString &text) override;

private:
    QPointer<TEditUpDown> fField;
};
