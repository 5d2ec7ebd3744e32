#pragma once

#include "DoubleItemsLogic.h"

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QStatusBar;

// Picks a left and a right item from one list of texts: a box at each end of a row, the
// text centred between them. Collapsed it shows only the chosen rows, ticked; a press opens
// it upwards from the bottom of its owner, and a press on a box of the open list proposes
// that item for the box's side through OnSelectedItemLeftChange or
// OnSelectedItemRightChange and closes it. The ticks move when the program sets
// ItemIndex_Left or ItemIndex_Right (after the device has reported the choice), which never
// raises an event. Nothing reacts with fewer than two items.
class TDoubleItems : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int ItemIndex_Left READ ItemIndex_Left WRITE SetItemIndex_Left)
    Q_PROPERTY(int ItemIndex_Right READ ItemIndex_Right WRITE SetItemIndex_Right)
    Q_PROPERTY(bool VisibledOnlyChecked READ VisibledOnlyChecked WRITE SetVisibledOnlyChecked)
    Q_PROPERTY(QColor TitleColor READ TitleColor WRITE SetTitleColor)
    Q_PROPERTY(QColor RectangleColor READ RectangleColor WRITE SetRectangleColor)

public:
    // Opening and closing step on this timer.
    static constexpr int AnimationInterval = 16;

    // The owner becomes the parent; the control opens towards the top of it, keeping clear
    // of the last status bar found in it now.
    explicit TDoubleItems(QWidget *owner = nullptr);

    // The items become texts[0..high], all enabled, visible and with both boxes.
    void PutMenuArrayOfString(const QStringList &texts, int high);
    void PutMenuArrayOfString(const QStringList &texts);
    int count() const { return int(FTypeRect.size()); }
    QString ItemString(int i) const;
    bool ItemEnabled(int i) const;
    void SetItemEnabled(int i, bool enabled);
    bool ItemVisible(int i) const;
    void SetItemVisible(int i, bool visible);
    TCoterUnVisibleOnlyIndexVisible CoterUnVisibleOnlyIndexVisible(int i) const;
    void SetCoterUnVisibleOnlyIndexVisible(int i, TCoterUnVisibleOnlyIndexVisible v);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &caption);
    QColor Color() const { return FColor; }
    void SetColor(const QColor &c);
    // The program shows the device's choice (-1 none); never raises an event.
    int ItemIndex_Left() const { return FItemIndex_Left; }
    void SetItemIndex_Left(int i);
    int ItemIndex_Right() const { return FItemIndex_Right; }
    void SetItemIndex_Right(int i);
    // True while collapsed; setting it starts the control opening or closing.
    bool VisibledOnlyChecked() const { return FVisibledOnlyChecked; }
    void SetVisibledOnlyChecked(bool b);
    QColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(const QColor &c);
    QColor RectangleColor() const { return FRectangleColor; }
    void SetRectangleColor(const QColor &c);

    // The height the control opens or closes to.
    int WantedHeight() const;
    bool AnimationRunning() const { return FTimer.isActive(); }
    // Rows as they are painted now, for windows and tests that point at a box.
    QList<DoubleItemsLogic::TRow> rows() const;
    // What the mouse last hovered, framed red on a box and blue on a row.
    DoubleItemsLogic::THit Hover() const { return FHover; }

signals:
    void OnSelectedItemLeftChange(int ItemIndex);
    void OnSelectedItemRightChange(int ItemIndex);
    void OnMouseMoveItemLeftEvent(int ItemIndex);
    void OnMouseMoveItemRightEvent(int ItemIndex);
    void OnMouseMoveItemCenterEvent(int ItemIndex);
    void OnMouseMoveItemAllEvent(int ItemIndex);

public slots:
    // One step of opening or closing; the timer stops once the height is reached.
    void AnimationTick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // Focused: Space, Enter or Alt+Down opens and closes it (Escape closes), the arrows,
    // Home and End propose the left item, with Shift the right one, as a press on its box.
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void itemsChanged();
    template<typename T>
    void setItemField(int i, T DoubleItemsLogic::TItem::*field, T value);
    void startAnimation();
    void setHover(const DoubleItemsLogic::THit &hover);
    DoubleItemsLogic::TGeometry targetStep() const;

    QWidget *FAOwner = nullptr;
    QPointer<QStatusBar> FStatusBar;
    QList<DoubleItemsLogic::TItem> FTypeRect;
    QString FCaption;
    QColor FColor;
    QColor FTitleColor;
    QColor FRectangleColor;
    bool FVisibledOnlyChecked = true;
    int FItemIndex_Left = -1;
    int FItemIndex_Right = -1;
    // What the keys last proposed for each side, stepped on from until the device reports.
    int FKeyLeft = -1;
    int FKeyRight = -1;
    int FOriginalTop = 0;
    DoubleItemsLogic::THit FHover;
    QTimer FTimer;
};
