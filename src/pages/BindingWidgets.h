#pragma once

#include "Binding.h"

#include <QObject>
#include <QPointer>

#include <functional>

class AudioControlBase;
class QAbstractButton;
class QButtonGroup;
class QScrollBar;
class TDoubleItems;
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
        Paced, // a dragged bar waits for each echo of its element (the pacer)
        // Paced, and a report leaves a bar the operator is dragging (and its field) where
        // the operator holds it, also between two echoes: the other bars of the variable
        // still follow.
        PacedHeldWhileDragged,
        // Every position goes out at once. Only for a bar the operator watches the result of
        // live and whose every position the device must take; a late device then gets the
        // whole drag, so say at the use why that is wanted.
        Unpaced,
        UnpacedHeldWhileDragged,
    };

    TSliderPairBinding(TPageBindings &bindings, int row, QScrollBar *bar, TEditUpDown *field,
                       QObject *parent = nullptr, TBarPacing pacing = Paced);

    void showValue(int value) override;
    void showField(int value) override;
    void showPending(bool pending) override;

private:
    TPageBindings &fBindings;
    int fRow;
    QPointer<QScrollBar> fBar;
    QPointer<TEditUpDown> fField;
    bool fHeldWhileDragged = false;
};

// A level or balance control and its numeric field showing one element. The control
// proposes a position at every mouse move, also the same one again; only a position that
// differs from the last one sent or shown goes out, paced like a dragged bar, so a slow
// link is not flooded.
class TAudioControlBinding : public QObject, public Binding::TBindingView
{
    Q_OBJECT
public:
    TAudioControlBinding(TPageBindings &bindings, int row, AudioControlBase *control, TEditUpDown *field,
                         QObject *parent = nullptr);

    void showValue(int value) override;
    void showField(int value) override;
    void showPending(bool pending) override;

private:
    TPageBindings &fBindings;
    int fRow;
    QPointer<AudioControlBase> fControl;
    QPointer<TEditUpDown> fField;
    int fLast = -1;
};

// One side of a double item list, filled with the row's label list.
class TDoubleItemsSideBinding : public QObject, public Binding::TBindingView
{
    Q_OBJECT
public:
    enum TSide { Left, Right };

    TDoubleItemsSideBinding(TPageBindings &bindings, int row, TDoubleItems *items, TSide side,
                            QObject *parent = nullptr);

    void showValue(int value) override;

private:
    QPointer<TDoubleItems> fItems;
    TSide fSide;
};

// Radio buttons whose ids are the items of the row's label list. Any operator choice, by
// mouse or keyboard, goes out; the checked button stays the device's until it reports.
class TRadioGroupBinding : public QObject, public Binding::TBindingView
{
    Q_OBJECT
public:
    TRadioGroupBinding(TPageBindings &bindings, int row, QButtonGroup *group, QObject *parent = nullptr);

    void showValue(int value) override;

private:
    void check(int item);

    TPageBindings &fBindings;
    int fRow;
    QPointer<QButtonGroup> fGroup;
    int fShown = -1;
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

// A field showing a text row.
class TTextBinding : public QObject, public Binding::TBindingView
{
    Q_OBJECT
public:
    enum TTextPlace {
        Caption,      // a read-only field that only ever shows the text
        OverPosition, // an editable field whose shown position is replaced by the text
                      // until its position changes; its buttons stay
    };

    TTextBinding(TPageBindings &bindings, int textRow, TEditUpDown *field, QObject *parent = nullptr,
                 TTextPlace place = Caption);

    void showText(const QString &text) override;

private:
    QPointer<TEditUpDown> fField;
    TTextPlace fPlace;
};
