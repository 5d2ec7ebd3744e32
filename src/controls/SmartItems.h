#pragma once

#include "EditUpDownLogic.h"
#include "SmartItemsLogic.h"

#include <QColor>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QAbstractButton;
class QAction;
class QGroupBox;
class QLineEdit;
class QToolButton;
class TCaptionSlideView;

// One choice among the items of a menu, shown as framed check boxes, framed radio buttons
// or a read-only box with a drop-down menu. The operator's pick is only proposed through
// OnSmartItemsClickChange; what the control shows changes when the program sets ItemIndex
// (after the device has reported the value), and setting it never raises the click event.
class TSmartItems : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int count READ count)
    Q_PROPERTY(bool AllEnabled READ AllEnabled WRITE SetAllEnabled)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(int SUBItemIndex READ SUBItemIndex WRITE SetSUBItemIndex)
    Q_PROPERTY(TType StyleType READ StyleType WRITE SetStyleType)
    Q_PROPERTY(TLeftRight Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool IncludeSubGroupIndex READ IncludeSubGroupIndex WRITE SetIncludeSubGroupIndex)
    Q_PROPERTY(bool EcartSpecial READ EcartSpecial WRITE SetEcartSpecial)
    Q_PROPERTY(int ConteurBoucleSlide READ ConteurBoucleSlide WRITE SetConteurBoucleSlide)

public:
    static constexpr int SlideInterval = 100;

    explicit TSmartItems(QWidget *parent = nullptr);
    ~TSmartItems() override;

    // The items become the menu's actions, in order; an action's submenu gives its
    // sub-items. The menu stays its owner's; the control checks and enables its actions.
    void PutMenuPopupMenu(QMenu *menu);
    QMenu *PopupMenu() const { return FPopUpMenu; }
    // Convenience for label lists: a menu of the control's own with one item per text
    // ("&&" writes a literal "&").
    void PutMenuArrayOfString(const QStringList &texts);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &caption);
    QColor Color() const { return FColor; }
    void SetColor(const QColor &color);
    int count() const { return int(FItemVisible.size()); }
    bool AllEnabled() const { return FAllEnabled; }
    void SetAllEnabled(bool enabled);

    // Read: the item shown as chosen, -1 when none.
    int ItemIndex() const;
    // The program shows item i (-1 shows none); an index outside the list changes nothing
    // visible. Never raises OnSmartItemsClickChange.
    void SetItemIndex(int i);
    int SUBItemIndex() const { return FSubItemIndex; }
    void SetSUBItemIndex(int s);

    TType StyleType() const { return FType; }
    void SetStyleType(TType style);
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight alignment);
    bool IncludeSubGroupIndex() const { return FIncludeSubGroupIndex; }
    void SetIncludeSubGroupIndex(bool v) { FIncludeSubGroupIndex = v; }
    bool EcartSpecial() const { return FEcartSpecial; }
    void SetEcartSpecial(bool v);
    int ConteurBoucleSlide() const { return FConteurBoucleSlide; }
    void SetConteurBoucleSlide(int v) { FConteurBoucleSlide = v; }

    QString ItemString(int i) const;
    void SetItemString(int i, const QString &text);
    bool ItemEnabled(int i) const;
    void SetItemEnabled(int i, bool enabled);
    bool ItemVisible(int i) const;
    void SetItemVisible(int i, bool visible);
    bool SubItemVisibleOfItemIndex(int i, int s) const;
    void SetSubItemVisibleOfItemIndex(int i, int s, bool visible);
    bool SubItemEnabledOfItemIndex(int i, int s) const;
    void SetSubItemEnabledOfItemIndex(int i, int s, bool enabled);

    // Raises OnSmartItemsClickChange for item i as if the operator had chosen it.
    void CallEventItemIndex(int i);

    int ResultItemIndex() const { return FResultItemIndex; }
    QString ResultItemString() const { return FResultItemString; }

    // The item widgets, for tests and for windows that place hints on them: the boxes of
    // the box styles (one per item, hidden ones included), the read-only box and the
    // drop-down button of the combo style.
    QList<QAbstractButton *> itemButtons() const { return FButtons; }
    QGroupBox *groupBox() const { return FGroupBox; }
    QLineEdit *edit() const { return FEdit; }
    QToolButton *dropDownButton() const { return FPanel; }
    bool SlideRunning() const { return FSlide.running; }
    int SlideOffset() const { return FSlide.px; }

signals:
    void OnSmartItemsClickChange(Qt::MouseButton Button, bool UserEvent, int ItemIndex, const QString &ItemString);
    void OnSmartSubItemsClickChange(Qt::MouseButton Button, bool UserEvent, int ItemIndex, const QString &ItemString,
                                    int SUBItemIndex, const QString &SUBItemString);
    void OnDragDropChange(QObject *Source, int X, int Y);
    // Receivers set Accept to take the drop; connect directly (Accept is a reference).
    void OnDragOverChange(QObject *Source, int X, int Y, TDragState State, bool &Accept);

public slots:
    // Opens the item menu just below the read-only box (the drop-down button's click).
    void DropDown();
    void StartCaptionSlide();
    void CaptionSlideTick();

    // Box styles ask for a row per visible item, so a layout never squeezes them.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QList<QAction *> actions() const;
    QAction *subAction(int i, int s) const;
    void rebuild();
    void applyLayout();
    void applyShown();
    void applyEnabled();
    void boxClicked(int i);
    void menuItemChosen(int i, Qt::MouseButton button);
    // A key on the focused box: the menu drops down, or an arrow proposes the next item
    // as a click would. True when the key was the list's.
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void subItemChosen(int i, int s);
    void setHover(QAbstractButton *button);
    void stopCaptionSlide();
    int textWidth() const;

    TType FType = _RadioButton;
    QGroupBox *FGroupBox = nullptr;
    QList<QAbstractButton *> FButtons;
    QLineEdit *FEdit = nullptr;
    QToolButton *FPanel = nullptr;
    QPointer<QMenu> FPopUpMenu;
    QMenu *FOwnedMenu = nullptr;
    // Context of every connection to the current menu's actions, so that a new menu drops
    // the old connections in one go.
    QObject *FMenuLink = nullptr;
    TCaptionSlideView *FJovImage = nullptr;
    QTimer FTimer;
    EditUpDownLogic::TCaptionSlide FSlide;

    QList<bool> FItemEnabled;
    QList<bool> FItemVisible;
    QString FCaption;
    QColor FColor;
    int FResultItemIndex = -1;
    QString FResultItemString;
    int FReceivedItemIndex = -1;
    // The item the keys last proposed, stepped on from until the device reports (-1: step
    // from what is shown). Repeated arrows on a slow device then walk on instead of
    // proposing the same item again.
    int FKeyProposed = -1;
    // The item the program last showed; the boxes and menu checks are always restored to
    // it after an operator click.
    int FShownIndex = -1;
    int FSubItemIndex = -1;
    bool FIncludeSubGroupIndex = true;
    bool FEcartSpecial = false;
    TLeftRight FAlignment = taRightJustify;
    bool FUserEvent = true;
    bool FAllEnabled = true;
    int FConteurBoucleSlide = 1;
    QAbstractButton *FHover = nullptr;
};
