/*
 * Computes the texts, positions and key steps of an item list from plain values, without touching
 * a widget. comboText builds the shown text from captions and indexOfShownText finds the way back
 * to the item. listKeyOf classifies a key press and steppedItem turns the result into an item,
 * while visibleSlot gives the index to use in the list from itemTops. No state is kept between
 * calls.
 */
#include "SmartItemsLogic.h"

#include "EditUpDownLogic.h"

#include <algorithm>

namespace SmartItemsLogic {

QString menuCaptionText(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                shown += QLatin1Char('&');
                // Skips the second half of the pair, so "A&&B &C" becomes "A&B C" and "&&&&"
                // becomes "&&", not three signs.
                ++i;
            }
            continue;
        }
        shown += caption.at(i);
    }
    return shown;
}

QString comboText(const QString &itemCaption, const QString *subCaption)
{
    QString text = menuCaptionText(itemCaption);
    if (subCaption)
        text += QStringLiteral(" [ ") + menuCaptionText(*subCaption) + QStringLiteral(" ]");
    return text;
}

int indexOfShownText(const QStringList &captions, const QString &text)
{
    for (int i = 0; i < captions.size(); ++i) {
        const QString &caption = captions.at(i);
        QString stripped = caption;
        stripped.remove(QLatin1Char('&'));
        // For the caption "A&&B" the forms tried are "A&B", "A&&B" and "AB".
        for (const QString &form : {menuCaptionText(caption), caption, stripped}) {
            // The prefix must be followed by " [ ", so "Auto" matches "Auto [ Fast ]" but not
            // "Automatic".
            if (text == form || text.startsWith(form + QStringLiteral(" [ ")))
                return i;
        }
    }
    return -1;
}

int visibleSlot(const QList<bool> &visible, int index)
{
    if (index < 0 || index >= visible.size() || !visible.at(index))
        return -1;
    // Counts the visible items before this one: flags on, off, on, on put index 3 in slot 2.
    return int(std::count(visible.begin(), visible.begin() + index, true));
}

QList<int> itemTops(int height, int clientHeight, int visibleCount, bool ecartSpecial)
{
    using EditUpDownLogic::roundHalfEven;
    QList<int> tops;
    for (int k = 0; k < visibleCount; ++k) {
        // Three items in 89 pixels get tops 19, 40 and 61 by default; the special spacing with 98
        // pixels gives 8, 38 and 68. The division by visibleCount happens only inside the loop, so
        // an empty list never divides by zero.
        const double top = ecartSpecial ? 8.0 + k * double(clientHeight - 8) / visibleCount
                                        : height / (visibleCount + 1.25) * (k + 0.9);
        tops << int(roundHalfEven(top));
    }
    return tops;
}

TComboGeometry comboGeometry(int width, int height, int buttonWidth)
{
    // A narrow control gives up the box before the button: 140 pixels give a box of 121 and a
    // button of 17, but 10 pixels give 0 and 8. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    const int bw = std::clamp(buttonWidth, 0, std::max(0, width - 2));
    const int boxWidth = std::max(0, width - 2 - bw);
    const int h = std::max(0, height - 2);
    return {QRect(1, 1, boxWidth, h), QRect(1 + boxWidth, 1, bw, h)};
}

TListKey listKeyOf(int key, Qt::KeyboardModifiers modifiers)
{
    // Ctrl and Meta belong to the window's shortcuts; Shift changes nothing here.
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier))
        return TListKey::None;
    const bool alt = modifiers & Qt::AltModifier;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        // None lets the key press travel on, which leaves Alt+F4 and Alt+Space to the window
        // system.
        return alt ? TListKey::None : TListKey::Open;
    case Qt::Key_Down:
        return alt ? TListKey::Open : TListKey::Next;
    case Qt::Key_Up:
        return alt ? TListKey::None : TListKey::Previous;
    case Qt::Key_Home:
        return alt ? TListKey::None : TListKey::First;
    case Qt::Key_End:
        return alt ? TListKey::None : TListKey::Last;
    default:
        return TListKey::None;
    }
}

// Walks in one direction past items that cannot be chosen and does not wrap: with flags on, off,
// on, Next from 0 gives 2 and Next from 2 gives -1.
int steppedItem(const QList<bool> &choosable, int from, TListKey key)
{
    const int n = int(choosable.size());
    int i = 0;
    int step = 1;
    switch (key) {
    case TListKey::Next:
        i = from < 0 ? 0 : from + 1;
        break;
    case TListKey::Previous:
        i = from < 0 ? n - 1 : from - 1;
        step = -1;
        break;
    case TListKey::First:
        i = 0;
        break;
    case TListKey::Last:
        i = n - 1;
        step = -1;
        break;
    default:
        return -1;
    }
    // The range is tested before each read, which also covers an empty list, where Last starts at
    // -1.
    for (; i >= 0 && i < n; i += step)
        if (choosable.at(i))
            return i;
    return -1;
}

} // namespace SmartItemsLogic
