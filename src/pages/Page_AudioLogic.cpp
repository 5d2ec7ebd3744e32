/*
 * Turns raw audio settings into display text and decides which audio rows a device model offers.
 * The level and balance functions depend only on their arguments. The row checks validate the
 * device index, then compare a position with the count read from the capability table passed in.
 */
#include "Page_AudioLogic.h"

#include "DeviceModel.h"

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
    if (centre <= 0)
        return QStringLiteral("100%");
    // Whole numbers: in floating point 100 - 9 / 45 x 100 falls just under 80 and would
    // floor to 79.
    const int distance = std::abs(centre - v);
    // With centre 45, v = 36 is 9 away and gives 100 * 36 / 45 = 80; beyond twice the centre the
    // result would turn negative, so it stops at 0.
    const int percent = std::max(0, 100 * (centre - distance) / centre);
    const char *side = v < centre ? below : v > centre ? above : "";
    return QLatin1String(side) + QString::number(percent) + QLatin1Char('%');
}

} // namespace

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
    // Truncation rounds toward 0 dB on both sides of 45: 90 gives 7.19, shown as 7dB, and 1 gives
    // -39.5, shown as -39dB.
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
    // No range check here: negative inputs count as analog and those past the last row as SDI, so
    // InputRowShown checks bounds first.
    if (input < AnalogRowCount)
        return rkAnalog;
    return input < SdiFirstInput ? rkDvi : rkSdi;
}

bool InputRowShown(int input, int dev, const OutputLogic::TCapability &cap)
{
    if (!DeviceModel::ReturnDevValid(dev) || input < 0 || input >= InputRowCount)
        return false;
    switch (RowKind(input)) {
    case rkAnalog: return cap(DeviceModel::Cap::AnalogAudioInputs, dev) > input;
    // Counts are per kind, so the row becomes a position within its kind: input 9 is DVI position
    // 1 and needs a count of at least 2.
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
