/*
 * Works out what the Control page shows and sends, without touching a window: capability lookups
 * turn a model number into shown or hidden controls, and bit arithmetic derives the next on-screen
 * display fields value from the last one.
 */
#include "Page_ControlLogic.h"

#include <algorithm>

#include "DeviceModel.h"

namespace ControlLogic {

TVisibility ModelVisibility(int dev, const OutputLogic::TCapability &cap)
{
    if (!DeviceModel::ReturnDevValid(dev))
        return {};
    return {cap(DeviceModel::Cap::DynamicFit, dev) != 0, cap(DeviceModel::Cap::TransparentBackground, dev) != 0,
            cap(DeviceModel::Cap::FrontPanelTbar, dev) != 0};
}

// The bounds are tested first, so the table is not asked for a row outside the list.
bool SyncLossItemShown(int item, int dev, const OutputLogic::TCapability &cap)
{
    // The list's items line up with the capability rows: "None", then the inputs.
    return item >= 0 && item < SyncLossItemCount && cap(DeviceModel::Cap::SyncLossNone + item, dev) != 0;
}

bool MosaicShown(bool modeShowsMosaic, int dev, const OutputLogic::TCapability &cap)
{
    return modeShowsMosaic && DeviceModel::ReturnDevValid(dev) && cap(DeviceModel::Cap::MosaicMode, dev) != 0;
}

int OsdFieldsOnEnable(int reported)
{
    // Bit 0 goes on, bit 7 off, the rest stay: 194 becomes 195, then 67.
    return (reported | 1) & ~128;
}

int OsdFieldsAfterClick(int shown, int item)
{
    // With 67 shown, a click on item 1 gives 65.
    return shown ^ (1 << item);
}

bool OsdFieldTicked(int fields, int item)
{
    return (fields >> item) & 1;
}

QString PosMemoryResetQuestion()
{
    return QStringLiteral("All image settings will be erased. Are you sure?");
}

QString FactoryResetQuestion()
{
    return QStringLiteral("Device will be reset to factory settings. Are you sure?");
}

bool PreviewIdsShown(int mode, int dev)
{
    static constexpr int Without[] = {80, 82, 84, 91, 92, 94, 95};
    return mode == 0 && std::find(std::begin(Without), std::end(Without), dev) == std::end(Without);
}

} // namespace ControlLogic
