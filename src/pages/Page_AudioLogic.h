#pragma once

#include "Page_OutputLogic.h"

#include <QString>

#include <optional>

// What the Audio page computes without a window: the texts its fields show in place of
// their linear display, and which rows a model offers.
namespace AudioLogic {

// The 14 input rows: 8 analog, 2 DVI, then 4 SDI; the SDI de-embedders of the page are
// those of inputs 10 and 11.
inline constexpr int InputRowCount = 14;
inline constexpr int AnalogRowCount = 8;
inline constexpr int DviRowCount = 2;
inline constexpr int SdiFirstInput = AnalogRowCount + DviRowCount;
inline constexpr int SdiShownCount = 2;

// "Mute" at 0, else whole decibels under the 0 dB of 255.
QString MasterVolumeText(int v);
// "Mute" at 0, else whole decibels around the 0 dB of 45.
QString InputLevelText(int v);
QString AuxLevelText(int v);
// The share of the weaker side in per cent, with the side the sound leans to; the aux
// input is wired the other way round, so its sides are swapped.
QString BalanceText(int v, int centre);
QString AuxBalanceText(int v, int centre);

// The scales the audio fields show their text on.
enum TAudioScale { asMasterVolume, asInputLevel, asAuxLevel, asBalance, asAuxBalance };

// The device step a text typed into an audio field stands for, read in the unit the field
// shows (dB, or the balance's per cent and side) rather than through its linear display:
// among the steps whose text reads the typed number, the one nearest to it, or the nearest
// step at all when none reads it. "Mute" stands for 0 on a level. A balance typed without a
// side keeps the side of `current` (below the centre from the centre). No value when
// nothing readable was typed.
std::optional<int> StepOfTypedText(TAudioScale scale, const QString &typed, int current, int min, int max,
                                   int centre);

enum TRowKind { rkAnalog, rkDvi, rkSdi };
TRowKind RowKind(int input);
// Whether input row `input` (0..13) exists on the model.
bool InputRowShown(int input, int dev, const OutputLogic::TCapability &cap = OutputLogic::ModelCapability());
// The de-embedder of SDI input `sdi` (0, 1) exists on the model.
bool SdiShown(int sdi, int dev, const OutputLogic::TCapability &cap = OutputLogic::ModelCapability());
bool SecondAudioOutputShown(int dev, const OutputLogic::TCapability &cap = OutputLogic::ModelCapability());

} // namespace AudioLogic
