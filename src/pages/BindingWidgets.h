#pragma once

#include "Binding.h"

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QScrollBar;
class TEditUpDown;
class TSmartItems;

// Adapters between the page bindings and the controls. They forward what the operator does
// and apply what the device reported; applying never raises an operator signal, so a
// report can never turn into a set message.

// A scroll bar and its numeric field showing one element. Either may be null.
class TSliderPairBinding : public QObject
{
    Q_OBJECT
public:
    TSliderPairBinding(TPageBindings &bindings, int row, QScrollBar *bar, TEditUpDown *field,
                       QObject *parent = nullptr);

private:
    void show(int row, int value);
    void showField(int row, int value);

    TPageBindings &fBindings;
    int fRow;
    QPointer<QScrollBar> fBar;
    QPointer<TEditUpDown> fField;
};

// A list control filled with the row's label list (when it is still empty).
class TItemListBinding : public QObject
{
    Q_OBJECT
public:
    TItemListBinding(TPageBindings &bindings, int row, TSmartItems *items, QObject *parent = nullptr);

private:
    void show(int row, int value);

    TPageBindings &fBindings;
    int fRow;
    QPointer<TSmartItems> fItems;
};

// A checkable button. A click does not change what it shows; the report does.
class TToggleBinding : public QObject
{
    Q_OBJECT
public:
    TToggleBinding(TPageBindings &bindings, int row, QAbstractButton *button, QObject *parent = nullptr);

private:
    void show(int row, int value);

    TPageBindings &fBindings;
    int fRow;
    QPointer<QAbstractButton> fButton;
    bool fShown = false;
};
