#pragma once

#include "Page_OutputLogic.h"

#include <QString>

// What the Control page computes without a window: which controls a model and a switcher
// mode offer, the on-screen display fields' values, and the questions of the two resets.
namespace ControlLogic {

// The items of the alternative input list: "None" and the 14 inputs.
inline constexpr int SyncLossItemCount = 15;
// The on-screen display check group: bit k of the fields value for item k.
inline constexpr int OsdFieldCount = 8;
// Items 0 and 7 stand for fields the device does not offer yet.
inline constexpr int OsdMaskedFirst = 0;
inline constexpr int OsdMaskedLast = 7;

struct TVisibility
{
    bool dynamicFit = false;
    bool transparentBackground = false;
    bool frontPanelTbar = false;
};
// What the model offers; nothing for a model this console does not drive.
TVisibility ModelVisibility(int dev, const OutputLogic::TCapability &cap = OutputLogic::ModelCapability());
bool SyncLossItemShown(int item, int dev, const OutputLogic::TCapability &cap = OutputLogic::ModelCapability());
// "Disable Preview IDs" is a Mixer control, and the models of the 80 and 90 ranges
// (80, 82, 84, 91, 92, 94, 95) have no preview identifiers to disable.
bool PreviewIdsShown(int mode, int dev);
// The mosaic preview exists in a mode that shows it and on a model that has it.
bool MosaicShown(bool modeShowsMosaic, int dev, const OutputLogic::TCapability &cap = OutputLogic::ModelCapability());

// What "Enabled" sends with the enable: the reported fields with the first one on and the
// last one off, in one message.
int OsdFieldsOnEnable(int reported);
// What a click on item k of the check group sends: the shown fields with that one flipped.
int OsdFieldsAfterClick(int shown, int item);
bool OsdFieldTicked(int fields, int item);

QString PosMemoryResetQuestion();
QString FactoryResetQuestion();

} // namespace ControlLogic
