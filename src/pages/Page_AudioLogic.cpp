/*
 * Turns device steps into the texts the audio fields show, and typed texts back into device steps.
 * A level goes through a logarithmic curve with its own factor, 0 dB step and rounding; a balance
 * is a whole percentage that falls with the distance from its centre. StepOfTypedText searches a
 * field's steps for the one whose text matches what was typed, so both directions must keep the
 * same constants and rounding. The row functions at the end compare a row's place within its kind
 * with the count the capability table gives for the model.
 */
#include "Page_AudioLogic.h"

#include "DeviceModel.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace AudioLogic {

namespace {

QString decibels(int db)
{
    return QString::number(db) + QLatin1String("dB");
}

QString balance(int v, int centre, const char *below, const char *above)
{
    // The centre is the divisor below, so zero or less has to leave here.
    if (centre <= 0)
        return QStringLiteral("100%");
    // Whole numbers: in floating point 100 - 9 / 45 x 100 falls just under 80 and would
    // floor to 79.
    const int distance = std::abs(centre - v);
    // With centre 45, step 36 lies 9 away and gives 100 * 36 / 45 = 80. A step more than one whole
    // centre away would turn negative and is held at 0.
    const int percent = std::max(0, 100 * (centre - distance) / centre);
    const char *side = v < centre ? below : v > centre ? above : "";
    return QLatin1String(side) + QString::number(percent) + QLatin1Char('%');
}

} // namespace

namespace {

// The curve and the rounding of a level's text, so that a typed number is read on the
// same table that writes it.
struct TLevelCurve
{
    double k;
    double reference;
    bool ceiling; // else truncated
    // The lower bound of 1 keeps the logarithm finite at step 0. The reference step gives 0 dB;
    // input step 30 gives 10.38 * ln(30 / 45), about -4.2.
    double exact(int v) const { return k * std::log(std::max(v, 1) / reference); }
    int shown(double x) const { return int(ceiling ? std::ceil(x) : std::trunc(x)); }
};

// These numbers repeat those in MasterVolumeText, InputLevelText and AuxLevelText; change both
// places together, or a typed number lands on a step that shows another. The default serves the
// master volume, as balances never get here.
TLevelCurve curveOf(TAudioScale scale)
{
    switch (scale) {
    case asInputLevel: return {10.38, 45.0, false};
    case asAuxLevel: return {8.67, 32.0, false};
    default: return {8.67, 255.0, true};
    }
}

// Takes the first number found anywhere in the text, with a comma or a point as decimal mark, so
// "-6,5 dB" gives -6.5.
std::optional<double> typedNumber(const QString &typed)
{
    static const QRegularExpression number(QStringLiteral("[-+]?\\d+(?:[.,]\\d*)?|[-+]?[.,]\\d+"));
    const QRegularExpressionMatch m = number.match(typed);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double x = m.captured().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(x) : std::nullopt;
}

// Of the steps lo..hi, those whose shown number is `want` if any, the one whose exact value
// is nearest x.
template<typename Exact, typename Shown>
std::optional<int> nearestStep(int lo, int hi, double x, int want, Exact exact, Shown shown)
{
    // Typing -4 as an input level shows why two candidates are kept: step 31 (about -3.87) is
    // nearer than step 30 (about -4.21), but it reads "-3dB", so 30 wins. An empty range gives no
    // value.
    std::optional<int> best, bestReading;
    double dist = 0, distReading = 0;
    for (int v = lo; v <= hi; ++v) {
        const double d = std::abs(exact(v) - x);
        // The strict comparison leaves a tie with the lower step.
        if (!best || d < dist) {
            best = v;
            dist = d;
        }
        if (shown(v) == want && (!bestReading || d < distReading)) {
            bestReading = v;
            distReading = d;
        }
    }
    return bestReading ? bestReading : best;
}

} // namespace

std::optional<int> StepOfTypedText(TAudioScale scale, const QString &typed, int current, int min, int max,
                                   int centre)
{
    // Must come before the clamp below, which is undefined when its bounds are crossed.
    if (min > max)
        return std::nullopt;
    const QString lower = typed.toLower();
    const bool balance = scale == asBalance || scale == asAuxBalance;
    if (!balance && lower.contains(QLatin1String("mute")))
        return std::clamp(0, min, max);
    const std::optional<double> x = typedNumber(typed);
    if (!x)
        return std::nullopt;
    if (!balance) {
        const TLevelCurve c = curveOf(scale);
        // Step 0 is the mute, not a level.
        const int lo = std::max(min, 1);
        return nearestStep(lo, max, *x, c.shown(*x), [&](int v) { return c.exact(v); },
                           [&](int v) { return c.shown(c.exact(v)); });
    }
    if (centre <= 0 || centre < min || centre > max)
        return std::nullopt;
    const double percent = std::abs(*x);
    // Full balance exists only at the centre, whatever side was typed.
    if (int(std::floor(percent)) >= 100)
        return centre;
    // The side the text names: the input balances read "R" below the centre, the aux the
    // other way round.
    const QChar belowLetter = scale == asBalance ? QLatin1Char('r') : QLatin1Char('l');
    const QChar aboveLetter = scale == asBalance ? QLatin1Char('l') : QLatin1Char('r');
    bool below = current <= centre;
    if (lower.contains(belowLetter))
        below = true;
    else if (lower.contains(aboveLetter))
        below = false;
    // Kept unrounded to rank the steps, while the next line repeats the whole-number arithmetic of
    // balance().
    const auto exact = [centre](int v) { return 100.0 * (centre - std::abs(centre - v)) / centre; };
    const auto shown = [centre](int v) { return std::max(0, 100 * (centre - std::abs(centre - v)) / centre); };
    return below ? nearestStep(min, centre - 1, percent, int(std::floor(percent)), exact, shown)
                 : nearestStep(centre + 1, max, percent, int(std::floor(percent)), exact, shown);
}

QString MasterVolumeText(int v)
{
    if (v == 0)
        return QStringLiteral("Mute");
    return decibels(int(std::ceil(8.67 * std::log(std::max(v, 1) / 255.0))));
}

QString InputLevelText(int v)
{
    if (v == 0)
        return QStringLiteral("Mute");
    return decibels(int(std::trunc(10.38 * std::log(std::max(v, 1) / 45.0))));
}

QString AuxLevelText(int v)
{
    if (v == 0)
        return QStringLiteral("Mute");
    return decibels(int(std::trunc(8.67 * std::log(std::max(v, 1) / 32.0))));
}

QString BalanceText(int v, int centre)
{
    return balance(v, centre, "R ", "L ");
}

QString AuxBalanceText(int v, int centre)
{
    return balance(v, centre, "L ", "R ");
}

TRowKind RowKind(int input)
{
    if (input < AnalogRowCount)
        return rkAnalog;
    return input < SdiFirstInput ? rkDvi : rkSdi;
}

bool InputRowShown(int input, int dev, const OutputLogic::TCapability &cap)
{
    // An invalid model is turned away before the capability table is asked.
    if (!DeviceModel::ReturnDevValid(dev) || input < 0 || input >= InputRowCount)
        return false;
    switch (RowKind(input)) {
    case rkAnalog: return cap(DeviceModel::Cap::AnalogAudioInputs, dev) > input;
    // The count is compared with the place inside the kind: input 9 is the second DVI row and
    // needs a count of at least 2.
    case rkDvi: return cap(DeviceModel::Cap::DviAudioInputs, dev) > input - AnalogRowCount;
    case rkSdi: return cap(DeviceModel::Cap::SdiAudioInputs, dev) > input - SdiFirstInput;
    }
    return false;
}

bool SdiShown(int sdi, int dev, const OutputLogic::TCapability &cap)
{
    return InputRowShown(SdiFirstInput + sdi, dev, cap);
}

bool SecondAudioOutputShown(int dev, const OutputLogic::TCapability &cap)
{
    return DeviceModel::ReturnDevValid(dev) && cap(DeviceModel::Cap::AudioOutputs, dev) > 1;
}

} // namespace AudioLogic
