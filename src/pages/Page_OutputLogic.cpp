/*
 * Holds the decisions of the output page as plain functions of numbers: which formats, rates,
 * analog types and reference items are offered, what the status texts say and how far the capture
 * bars reach. Model-dependent answers come through a TCapability argument, so a caller can supply
 * its own table.
 */
#include "Page_OutputLogic.h"

#include "Binding.h"
#include "DeviceModel.h"
#include "Rounding.h"

#include <QCoreApplication>

#include <algorithm>

namespace OutputLogic {

namespace {

// Rate items as bits, bit r = item r of Tab_ORATE.
enum : unsigned {
    Custom = 1u << 0,
    R23_97 = 1u << 1,
    R24 = 1u << 2,
    R25 = 1u << 3,
    R29_97 = 1u << 4,
    R30 = 1u << 5,
    R50 = 1u << 6,
    R59_94 = 1u << 7,
    R60 = 1u << 8,
    R72 = 1u << 9,
    R75 = 1u << 10,
    // Sets bits 0 to RateCount - 1. It is the only mask that includes Custom, so only formats 30
    // to 37 allow a custom rate.
    AllRates = (1u << RateCount) - 1,
};

// Rates a format value allows, as item bits. The switch covers 0 to 8 and the ranges cover 9 to
// 37; other values give 0, which disables every rate.
unsigned rateMask(int f)
{
    switch (f) {
    case 0: case 3: return R50;
    case 1: case 2: return R59_94;
    case 4: case 6: case 8: return R50 | R59_94 | R60;
    case 5: return R59_94 | R60;
    case 7: return R23_97 | R24 | R25 | R29_97 | R30 | R50 | R59_94 | R60;
    default: break;
    }
    if ((f >= 9 && f <= 16) || f == 21 || (f >= 26 && f <= 29))
        return R50 | R60 | R72 | R75;
    if ((f >= 17 && f <= 20) || (f >= 22 && f <= 25))
        return R50 | R60;
    if (f >= 30 && f <= 37)
        return AllRates;
    return 0;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("OutputLogic", text);
}

} // namespace

bool FormatSends(int oformat)
{
    return oformat > 3;
}

bool RateEnabled(int oformat, int rate)
{
    if (rate < 0 || rate >= RateCount)
        return false;
    // The range check above keeps the shift defined. Format 5 has mask 0x180: rate 7 tests 0x80
    // and passes, rate 6 tests 0x40 and fails.
    return (rateMask(oformat) & (1u << rate)) != 0;
}

bool AnalogTypeEnabled(int oformat, int type)
{
    if (type < 0 || type >= AnalogTypeCount)
        return false;
    if (oformat >= 4 && oformat <= 8)
        return type == 1 || type == 3; // HD over analog: sync on green or component only
    return oformat >= 9 && oformat <= 29;
}

bool FormatOffered(int output, int oformat)
{
    if (output == VideoOut)
        return oformat >= 0 && oformat <= 8;
    // Values 4 to 8 are common to both ranges; 0 to 3 are left to the video output.
    return oformat >= 4 && oformat <= 29;
}

const Labels::TLabelList &RateList(int output, int oformat)
{
    return output == VideoOut && oformat == Format1080p ? Labels::Tab_ORATE_3G : Labels::Tab_ORATE;
}

QString WrongRefSyncText()
{
    return tr("Wrong Ref. Sync.");
}

// With REFMODE 0 the output's own rate is shown. Otherwise 5994 gives "60Hz" and 5050 gives
// "50Hz"; 50 or less, negatives included, rounds to 0 and gives the wrong-sync text.
QString RefFreqText(int refmode, int reffreq, int orate)
{
    if (refmode == 0)
        return Labels::LabelOfValue(Labels::Tab_ORATE, orate);
    // The device measures in hundredths of a hertz; halves go to the even neighbour as in
    // every unit conversion of the console.
    const int hz = int(RoundHalfEven(std::max(reffreq, 0), 100));
    if (hz == 0)
        return WrongRefSyncText();
    return QString::number(hz) + QStringLiteral("Hz");
}

QString RefLockStatusText(int lockStatus)
{
    return lockStatus != 0 ? tr("Locked") : tr("Unlocked");
}

QString HdcpStatusText(int isHdcp)
{
    return isHdcp != 0 ? tr("HDCP") : tr("Idle");
}

// Switcher mode 1 shows recording modes 0 to 3, mode 2 only 0, and mode 3 only 2 and 3.
bool RecordingModeVisible(int recordingMode, int switcherMode)
{
    switch (recordingMode) {
    case 0: return switcherMode == 1 || switcherMode == 2;
    case 1: return switcherMode == 1;
    case 2:
    case 3: return switcherMode == 1 || switcherMode == 3;
    default: return false;
    }
}

const TCapability &ModelCapability()
{
    static const TCapability cap = [](int row, int code) { return DeviceModel::Capability(row, code); };
    return cap;
}

bool SecondOutputShown(int dev, const TCapability &cap)
{
    // The validity test comes first, so the table isn't asked about an unknown model.
    return DeviceModel::ReturnDevValid(dev) && cap(DeviceModel::Cap::SecondOutput, dev) != 0;
}

bool SyncPolOut2Allowed(int dev, const TCapability &cap)
{
    return SecondOutputShown(dev, cap);
}

bool RefRequestItemVisible(int item, int dev, quint16 opt, const TCapability &cap)
{
    if (item >= 0 && item <= 13)
        return cap(DeviceModel::Cap::AnalogInput1 + item, dev) != 0;
    // Items 0 to 13 rely on consecutive capability rows: item 3 reads AnalogInput1 + 3.
    if (item == 14 || item == 15)
        return true;
    if (item == 16)
        return (opt & 4) != 0 && cap(DeviceModel::Cap::VideoOutputOption, dev) != 0;
    return false;
}

// Min and max keep each bar's ends in order even when the variable's minimum exceeds the output
// size: size 1920 with minimum 64 gives 64 to 1920, with minimum 2000 it gives 1920 to 2000.
TCaptureAxis CaptureAxis(int outputSize, int positionVarMin, int sizeVarMin)
{
    TCaptureAxis a;
    a.positionBarMin = std::min(positionVarMin, Binding::CentreValue + outputSize);
    a.positionBarMax = std::max(positionVarMin, Binding::CentreValue + outputSize);
    a.sizeBarMin = std::min(sizeVarMin, outputSize);
    a.sizeBarMax = std::max(sizeVarMin, outputSize);
    a.fieldMax = outputSize;
    return a;
}

} // namespace OutputLogic
