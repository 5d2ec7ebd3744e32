/*
 * Converts between positions, the numbers shown for them and the text an operator types, and works
 * out button, wheel and caption movements. displayText goes from position to text through
 * displayValue and formatDisplayNumber; positionOfTypedText goes back through parseTypedNumber and
 * ends in clampPosition. Both directions switch on the same rounding mode, so a change to how a
 * mode is written needs a matching change in how it is read. Only TCaptionSlide carries state
 * between calls, and its start must come before tick.
 */
#include "EditUpDownLogic.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace EditUpDownLogic {

double roundHalfEven(double x)
{
    if (!std::isfinite(x))
        return x;
    const double r = std::round(x); // halves away from zero
    // Exact halves only: 2.5 gives 2 * round(1.25) = 2 and 3.5 gives 2 * round(1.75) = 4, where
    // std::round alone would give 3 and 4.
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return r;
}

int clampPosition(qint64 v, int min, int max)
{
    if (max < min)
        max = min;
    return int(std::clamp<qint64>(v, min, max));
}

namespace {

// Products like 0.1 * 30 land a hair away from the integer they stand for; truncating or
// taking the ceiling of such a value would be off by one position or one display unit.
double snapToInteger(double x)
{
    const double r = std::nearbyint(x);
    // The tolerance is relative above 1, because the error of a double grows with its size: 1e-9
    // near zero, 0.001 at a million.
    if (std::fabs(x - r) < 1e-9 * std::max(1.0, std::fabs(x)))
        return r;
    return x;
}

qint64 toInteger(double x)
{
    // Casting a non-finite or out-of-range double to an integer is undefined, hence both guards.
    // The limit of 9.0e15 stays below 2^53, up to which a double holds every integer exactly.
    if (!std::isfinite(x))
        return 0;
    return qint64(std::clamp(x, -9.0e15, 9.0e15));
}

} // namespace

double displayValue(int position, const TDisplayRange &range)
{
    // A range of one position would divide by zero below. Otherwise position 128 of 0..255 shown
    // as 0..100 gives 100 * 128 / 255, about 50.2.
    if (range.Max == range.Min)
        return range.AffichageMin;
    // Multiplying before dividing keeps whole display ranges exact at the limits
    // (100 * 255 / 255 is 100, 100 / 255 * 255 need not be).
    return (range.AffichageMax - range.AffichageMin) * double(qint64(position) - range.Min)
               / double(qint64(range.Max) - range.Min)
           + range.AffichageMin;
}

QString formatDisplayNumber(double d, TArronditOrFloat mode, bool delLastZeroIfFloat, const QString &decimalPoint)
{
    const double s = snapToInteger(d);
    switch (mode) {
    case _Superieur:
        return QString::number(toInteger(roundHalfEven(s)));
    case _Inferieur:
        return QString::number(toInteger(std::trunc(s)));
    case _Vers0:
        // Truncated when positive and floored when negative: both are the floor.
        return QString::number(toInteger(std::floor(s)));
    case _Ceil:
        return QString::number(toInteger(std::ceil(s)));
    case _Floor:
        return QString::number(toInteger(std::floor(s)));
    case _Float: {
        double v = roundHalfEven(d * 100.0) / 100.0;
        if (v == 0)
            v = 0; // no "-0.00" for a tiny negative value
        QString text = QString::number(v, 'f', 2);
        text.replace(QLatin1Char('.'), decimalPoint);
        // Only the last zero is blanked, and by a space, so the length stays the same: "1.50"
        // becomes "1.5 " and "2.00" becomes "2.0 ".
        if (delLastZeroIfFloat && text.contains(decimalPoint) && text.endsWith(QLatin1Char('0')))
            text[text.size() - 1] = QLatin1Char(' ');
        return text;
    }
    }
    return QString();
}

QString displayText(int position, const TDisplayRange &range, const QString &decimalPoint)
{
    return formatDisplayNumber(displayValue(position, range), range.ArronditOrFloat, range.DelLastZeroIfFloat,
                               decimalPoint)
           + range.Suffix;
}

std::optional<double> parseTypedNumber(const QString &text, const TDisplayRange &range, const QString &decimalPoint)
{
    QString t = text.trimmed();
    // A suffix such as " sec." would otherwise leave its own separator in the number.
    const QString suffix = range.Suffix.trimmed();
    if (!suffix.isEmpty() && t.endsWith(suffix))
        t.chop(suffix.size());
    if (!decimalPoint.isEmpty())
        t.replace(decimalPoint, QStringLiteral(","));
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    QString cleaned;
    for (QChar c : std::as_const(t))
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') || c == QLatin1Char('-'))
            cleaned += c;
    // Text holding only letters or blanks ends here too, not just an empty one. The minimum is
    // formatted by the mode first, so it reads back as it would be shown.
    if (cleaned.isEmpty())
        cleaned = formatDisplayNumber(range.AffichageMin, range.ArronditOrFloat, false, QStringLiteral(","));
    // Filtering leaves signs and commas wherever they stood, so the shape is checked here: "5,"
    // and "-,5" pass, "1,2,3", "5-3" and a lone "-" do not.
    static const QRegularExpression number(QStringLiteral("^-?([0-9]+,?[0-9]*|,[0-9]+)$"));
    if (!number.match(cleaned).hasMatch())
        return std::nullopt;
    cleaned.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = cleaned.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<TProposal> positionOfTypedText(const QString &text, int currentPosition, const TDisplayRange &range,
                                             const QString &decimalPoint)
{
    if (range.AffichageMax == range.AffichageMin)
        return std::nullopt;
    const std::optional<double> number = parseTypedNumber(text, range, decimalPoint);
    if (!number)
        return std::nullopt;
    // Snapped before the ceil or floor below, which would otherwise turn a tiny excess over a
    // whole position into a step of one.
    const double p = snapToInteger((*number - range.AffichageMin) * (double(qint64(range.Max) - range.Min))
                                       / (range.AffichageMax - range.AffichageMin)
                                   + range.Min);
    double whole = 0;
    // With 0..255 shown as 0..100, a typed 50 gives p = 127.5. _Inferieur takes 128, whose 50.2 is
    // cut to 50, as 127 would show 49; _Ceil takes 127, whose 49.8 is raised to 50.
    switch (range.ArronditOrFloat) {
    case _Superieur:
    case _Float:
        whole = roundHalfEven(p);
        break;
    case _Inferieur:
    case _Vers0:
    case _Floor:
        // These modes show the display value rounded down, so a typed number names the
        // smallest position showing it.
        whole = std::ceil(p);
        break;
    case _Ceil:
        // Shown rounded up: the largest position showing the typed number.
        whole = std::floor(p);
        break;
    }
    TProposal proposal;
    proposal.value = clampPosition(toInteger(whole), range.Min, range.Max);
    proposal.button = proposal.value < currentPosition ? btPrev : btNext;
    return proposal;
}

int autoIncrement(const TDisplayRange &range, double shownStep)
{
    if (range.AffichageMax == range.AffichageMin || !(shownStep > 0))
        return 1;
    // Positions 0..1000 shown as 0..100 give 10 positions for one display unit. A display range
    // that runs downwards makes this negative, so the size alone is used.
    const double step = roundHalfEven(double(qint64(range.Max) - range.Min) * shownStep
                                      / (range.AffichageMax - range.AffichageMin));
    return int(std::clamp(std::fabs(step), 1.0, 65535.0));
}

TProposal stepPosition(int from, int increment, bool up, int min, int max)
{
    // Widened to 64 bits so that a step near the limits of int cannot overflow before it is
    // clamped.
    const qint64 target = up ? qint64(from) + increment : qint64(from) - increment;
    TProposal proposal;
    proposal.value = clampPosition(target, min, max);
    proposal.button = proposal.value < from ? btPrev : btNext;
    return proposal;
}

int wheelStep(int min, int max)
{
    // 0..255 gives 5.1, so 5; 0..25 gives 0.5, which rounds to 0 and is lifted to 1.
    return std::max(1, int(roundHalfEven(double(qint64(max) - min) / 50.0)));
}

TProposal wheelPosition(int from, int notches, int min, int max)
{
    TProposal proposal;
    proposal.value = clampPosition(qint64(from) + qint64(wheelStep(min, max)) * notches, min, max);
    proposal.button = proposal.value < from ? btPrev : btNext;
    return proposal;
}

int accelerationGrowth(int min, int max)
{
    // No lower limit here: a range of 50 or less gives 0, and the increment then does not grow.
    return int(roundHalfEven(double(qint64(max) - min) / 100.0));
}

TEditUpDownGeometry editUpDownGeometry(int width, bool buttonsShown)
{
    if (!buttonsShown)
        return {width, width, 0};
    // The edit overlaps the buttons by one pixel: a width of 100 gives an edit of 76 and buttons
    // 25 wide starting at 75, which end exactly at 100.
    const int w = int(roundHalfEven(width / 4.0));
    const int editWidth = width - w + 1;
    return {editWidth, editWidth - 1, w};
}

void TCaptionSlide::start(int passes)
{
    px = 0;
    signe = -1;
    conteur = passes;
    running = true;
}

bool TCaptionSlide::tick(int textWidth, int boxWidth)
{
    if (!running)
        return false;
    if (!tooWide(textWidth, boxWidth)) {
        running = false;
        px = 0;
        return false;
    }
    // Turns back once the end of the text is more than 4 pixels inside the box: a 50 pixel text in
    // a box of 40 turns at px = -15.
    if (textWidth + px + 4 < boxWidth)
        signe = +1;
    if (px >= 0) {
        // conteur drops by one per pixel moved, not per round trip. Starting at 1, it lets the
        // first tick leave px = 0 and is far below 1 on return, so the slide ends there; starting
        // at 0 it would end at once.
        if (conteur < 1) {
            running = false;
            px = 0;
            return false;
        }
        signe = -1;
    }
    px += signe;
    --conteur;
    return true;
}

} // namespace EditUpDownLogic
