/*
 * Turns menu captions into shown text, finds the item a shown text stands for, and places items
 * and the combo parts. menuCaptionText feeds both comboText and indexOfShownText, so a text built
 * by the former matches its caption in the latter. The functions keep no state and work only on
 * their arguments.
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
        // A lone "&" is dropped even at the end of the caption: "R&&D &Mode" gives "R&D Mode".
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                shown += QLatin1Char('&');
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
        for (const QString &form : {menuCaptionText(caption), caption, stripped}) {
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
    // Counts the visible items before index: for {true, false, true}, index 2 gives slot 1.
    return int(std::count(visible.begin(), visible.begin() + index, true));
}

QList<int> itemTops(int height, int clientHeight, int visibleCount, bool ecartSpecial)
{
    using EditUpDownLogic::roundHalfEven;
    QList<int> tops;
    for (int k = 0; k < visibleCount; ++k) {
        // With 3 items, height 100 gives tops 21, 45 and 68; the special spacing with clientHeight
        // 98 gives 8, 38 and 68.
        const double top = ecartSpecial ? 8.0 + k * double(clientHeight - 8) / visibleCount
                                        : height / (visibleCount + 1.25) * (k + 0.9);
        tops << int(roundHalfEven(top));
    }
    return tops;
}

TComboGeometry comboGeometry(int width, int height, int buttonWidth)
{
    // Width 100 and button 17 give a box 81 wide and the button at x = 82.
    const int bw = std::clamp(buttonWidth, 0, std::max(0, width - 2));
    const int boxWidth = std::max(0, width - 2 - bw);
    const int h = std::max(0, height - 2);
    return {QRect(1, 1, boxWidth, h), QRect(1 + boxWidth, 1, bw, h)};
}

} // namespace SmartItemsLogic
