#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>

// Style of an item list: framed check boxes, framed radio buttons, or a read-only box with
// a drop-down menu.
enum TType { _CheckBox, _RadioButton, _ComboBox };
// Side of the text of the boxes: taRightJustify puts it right of the box, as usual.
enum TLeftRight { taLeftJustify, taRightJustify };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// What the item list computes without a window: captions as menus show them, which item a
// shown text stands for, and where the visible items sit.
namespace SmartItemsLogic {

// A caption as a menu shows it: "&&" is a literal "&", a single "&" only marks the
// mnemonic and is not shown.
QString menuCaptionText(const QString &caption);

// The read-only box text of an item, followed by " [ sub ]" when a sub-item is chosen.
QString comboText(const QString &itemCaption, const QString *subCaption = nullptr);

// The first item whose caption, as shown, as written, or with every "&" dropped, equals
// text (a text carrying a " [ sub ]" tail matches its item); -1 when none does.
int indexOfShownText(const QStringList &captions, const QString &text);

// What a key does to a focused list in combo style.
enum class TListKey {
    None,
    Open,     // Space, Enter, Alt+Down, F4: the menu drops down
    Previous, // Up
    Next,     // Down
    First,    // Home
    Last,     // End
};
TListKey listKeyOf(int key, Qt::KeyboardModifiers modifiers);

// The item a stepping key proposes from `from` (-1: no choice shown): the next one in its
// direction that can be chosen, or -1 when none is left that way.
int steppedItem(const QList<bool> &choosable, int from, TListKey key);

// Position of item index among the visible ones, -1 when it is hidden or out of range.
int visibleSlot(const QList<bool> &visible, int index);

// Tops of n visible items in a control height pixels high (clientHeight inside): even
// spacing from 8 pixels down, or the default spacing that leaves room for the frame's title.
QList<int> itemTops(int height, int clientHeight, int visibleCount, bool ecartSpecial);

// An item is enabled only while its own flag and the whole list's flag are both set, so
// that switching the whole list back on restores each item's own state.
inline bool effectiveEnabled(bool itemEnabled, bool allEnabled) { return itemEnabled && allEnabled; }

struct TComboGeometry
{
    QRect box;
    QRect button;
};
// The read-only box at (1, 1) and the drop-down button just right of it.
TComboGeometry comboGeometry(int width, int height, int buttonWidth = 17);

} // namespace SmartItemsLogic
