/*
 * Turns presses and ticks into numbers for a caller to apply to its windows. ClickRules answers a
 * press with the page to open, the page to close and the direction; SlideMotion then moves both
 * windows through SlideStep until step returns false. The classes do not know one another, so the
 * caller carries tags and positions between them.
 */
#include "GestionSlideLogic.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace GestionSlideLogic {

quint8 StoredSpeed(int speed)
{
    return quint8(std::clamp(speed, 1, 255));
}

int SlideStep(int left, int target, int speed)
{
    // From 0 to 100 at speed 4, 25.5 rounds to 26 pixels, then 19 of the remaining 74. At speed 1,
    // 10 pixels would give 11, which the min holds to 10.
    const int distance = target - left;
    if (distance == 0)
        return left;
    // The half added keeps the last pixels moving: a window one pixel short still covers it.
    const int covered = std::min(std::abs(distance), qRound(std::abs(distance) / double(StoredSpeed(speed)) + 0.5));
    return distance > 0 ? left + covered : left - covered;
}

int ButtonLength(int length, int count)
{
    return count > 0 ? qRound(length / double(count)) : length;
}

int ButtonOffset(int length, int count, int k)
{
    // Rounding the exact product keeps errors from adding up: 3 buttons on 100 pixels start at 0,
    // 33 and 67, though each is 33 long.
    return count > 0 ? qRound(length / double(count) * k) : 0;
}

int MoveOnePixel(int pos, int target)
{
    return pos < target ? pos + 1 : pos > target ? pos - 1 : pos;
}

bool ClickQueue::push(int tag)
{
    // Indexes run from 0 to 254, so the slot before 0 is 254. The empty test comes first because a
    // taken tag stays in its slot and would otherwise block the same button's next press.
    if (!isEmpty() && fRing[fWrite == 0 ? 254 : fWrite - 1] == tag)
        return false;
    // A full ring keeps what it has: the oldest presses are the ones the operator saw wait.
    if (next(fWrite) == fRead)
        return false;
    fRing[fWrite] = tag;
    fWrite = next(fWrite);
    return true;
}

std::optional<int> ClickQueue::take()
{
    if (isEmpty())
        return std::nullopt;
    const int tag = fRing[fRead];
    fRead = next(fRead);
    return tag;
}

void ClickRules::SetWithClose(bool on)
{
    fWithClose = on;
    if (on)
        fWithSens = false;
}

void ClickRules::SetWithSensThereforeNotWithClose(bool on)
{
    fWithSens = on;
    if (on)
        fWithClose = false;
}

ClickOutcome ClickRules::click(int tag)
{
    ClickOutcome out;
    // The direction follows the button order only where a press never closes.
    out.sens = fWithClose || !fWithSens ? _Droite : tag > fOldSpeedButton ? _Droite : _Gauche;
    // Set after the comparison, and on a closing press too: the direction follows the last button
    // pressed, not the open page. With fWithSens, 3 then 1 gives _Gauche.
    fOldSpeedButton = tag;
    if (fWithClose && fItemIndex >= 0 && tag == fItemIndex) {
        out.slide = true;
        out.closing = fItemIndex;
        fItemIndex = -1;
        fBold = -1;
        return out;
    }
    fBold = out.bold = tag;
    if (tag == fItemIndex)
        return out;
    out.slide = true;
    out.closing = fItemIndex;
    out.opening = tag;
    fItemIndex = tag;
    return out;
}

ClickOutcome ClickRules::close()
{
    ClickOutcome out;
    if (fItemIndex < 0)
        return out;
    out.slide = true;
    out.closing = fItemIndex;
    fItemIndex = -1;
    fBold = -1;
    return out;
}

void SlideMotion::start(TSens sens, int stripLeft, int target, int speed, Window opening, Window closing)
{
    fSens = sens;
    fStripLeft = stripLeft;
    fTarget = target;
    fSpeed = StoredSpeed(speed);
    fOpen = opening;
    fClose = closing;
}

bool SlideMotion::closingAway() const
{
    // With the strip at 100 and a width of 50, the page counts as gone from 52 down, before
    // reaching its HiddenLeft of 46.
    return !fClose.present || fClose.left <= fStripLeft - fClose.width + 2;
}

bool SlideMotion::step()
{
    if (fSens == _Droite || !fClose.present) {
        if (fOpen.present && fOpen.left != fTarget) {
            fOpen.left = SlideStep(fOpen.left, fTarget, fSpeed);
            // The page coming in pushes the one going out ahead of it.
            if (fClose.present)
                fClose.left = std::max(fClose.left, fOpen.left + fOpen.width + 1);
            return true;
        }
        // Reached only when the opening page is at its target or absent: a pushed page now turns
        // back to hide behind the strip.
        if (!closingAway()) {
            fClose.left = SlideStep(fClose.left, HiddenLeft(fStripLeft, fClose.width), fSpeed);
            return true;
        }
        return false;
    }
    // The closing page moves first because the opening one is placed from its new right edge: left
    // 150 and width 300 give 451.
    bool moved = false;
    if (!closingAway()) {
        fClose.left = SlideStep(fClose.left, HiddenLeft(fStripLeft, fClose.width), fSpeed);
        moved = true;
    }
    if (fOpen.present && fOpen.left != fTarget) {
        // Close behind the page going out; on its own once that one has gone.
        fOpen.left = closingAway() ? SlideStep(fOpen.left, fTarget, fSpeed)
                                   : std::max(fTarget, fClose.left + fClose.width + 1);
        moved = true;
    }
    return moved;
}

} // namespace GestionSlideLogic

namespace GestionSlideLogic {

namespace {

QString elideRight(const QString &word, int width, const std::function<int(const QString &)> &widthOf)
{
    if (widthOf(word) <= width)
        return word;
    const QString ellipsis(QChar(0x2026));
    QString cut = word;
    while (!cut.isEmpty() && widthOf(cut + ellipsis) > width)
        cut.chop(1);
    return cut + ellipsis;
}

} // namespace

QString FitCaption(const QString &caption, int width, const std::function<int(const QString &)> &widthOf)
{
    if (width <= 0)
        return caption;
    QStringList out;
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QString current;
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (widthOf(joined) <= width) {
                current = joined;
                continue;
            }
            if (!current.isEmpty())
                out << current;
            current = elideRight(word, width, widthOf);
        }
        // An empty line has no words, so this adds an empty row and blank lines survive.
        out << current;
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace GestionSlideLogic
