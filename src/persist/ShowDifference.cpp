/*
 * Compares the values a show would load with those the device holds, and words each mismatch for
 * an operator. Differences() drives the work: it asks ShowGroups for the group of an element, asks
 * the caller's lookup for the device value, and has Difference() build a record for what does not
 * match. The record gets its caption from a static table of prefixes and texts, and its two value
 * texts from label lists or number formats. Nothing here changes the show or keeps state between
 * calls, apart from a caption lookup built on first use.
 */
#include "ShowDifference.h"

#include "DeviceModel.h"
#include "Dictionary.h"
#include "LabelLists.h"
#include "ShowGroups.h"
#include "VariableLabels.h"

#include <QHash>

#include <algorithm>

// Tests the optional and not deviceText, so a device value of 0 still prints as a value. Only an
// element the device gave no value for reads "(not on the device)".
QString ShowDifference::text() const
{
    const QString device = deviceValue ? deviceText : QStringLiteral("(not on the device)");
    return caption + QStringLiteral(": ") + device + QStringLiteral(" \u2192 ") + showText;
}

namespace ShowCompare {

namespace {

// What the first index of a variable names.
enum Prefix {
    pNone,    // a scalar, or indexes shown after the text
    pInput,   // 0..13
    pOutput,  // 0..2
    // Zero-based in the element, shown from 1: index 0 reads "Audio output 1".
    pAudioOut,
    pEdid,    // 0..4
    pPreset,  // [slot][layer]
    pSlot,    // [slot]
    pLayer,   // [layer]
    pNumber,  // a list: "code 3"
};

// Says how one variable is captioned: the prefix decides how the indexes are worded, and the text
// names the setting. Texts that follow a prefix start in lower case unless they are abbreviations;
// those for pNone and pNumber open the caption and start with a capital.
struct TCaption
{
    int var;
    Prefix prefix;
    const char *text;
};

// Holds one row per variable. With two rows for the same variable the later one would win, because
// the lookup replaces on insert. A variable without a row is still listed, under its file key such
// as "NAME[0]".
const TCaption Captions[] = {
    {Var::IN_USR_FORMAT, pInput, "format"},
    {Var::IN_TYPE, pInput, "type"},
    {Var::IN_SYNC_LOAD, pInput, "sync load"},
    {Var::IN_USED, pInput, "in use"},
    {Var::IN_SD_STD, pInput, "SD standard"},
    {Var::IN_SD_STA, pInput, "VCR"},
    {Var::EDID_RATE, pEdid, "rate"},
    {Var::EDID_FORMAT, pEdid, "format"},
    {Var::IN_KEYING_TYPE, pInput, "keying type"},
    {Var::IN_KEYING_R_LEVEL, pInput, "keying red level"},
    {Var::IN_KEYING_G_LEVEL, pInput, "keying green level"},
    {Var::IN_KEYING_B_LEVEL, pInput, "keying blue level"},
    {Var::IN_KEYING_TOLER, pInput, "keying tolerance"},
    {Var::IN_KEYING_LUMA_LOW_LEVEL, pInput, "keying luma low level"},
    {Var::IN_KEYING_LUMA_HIGH_LEVEL, pInput, "keying luma high level"},
    {Var::IN_KEYING_DSK_ALPHA, pInput, "keying DSK alpha"},
    {Var::IN_KEYING_INVERT, pInput, "keying invert"},
    {Var::OFORMAT, pOutput, "format"},
    {Var::ORATE, pOutput, "rate"},
    {Var::OSIGTYPEANALOG, pOutput, "analog signal type"},
    {Var::OSIGTYPEDIGITAL, pOutput, "digital signal type"},
    {Var::OSYNCPOL, pOutput, "sync polarity"},
    {Var::OBACKCOLORPREDEF, pOutput, "background colour"},
    {Var::OBACKCOLORHUE, pOutput, "background hue"},
    {Var::OBACKCOLORSAT, pOutput, "background saturation"},
    {Var::OBACKCOLORLUMA, pOutput, "background luma"},
    {Var::OPATTERN, pOutput, "pattern"},
    {Var::OBLACK, pOutput, "black"},
    {Var::REFREQUEST, pOutput, "follow"},
    {Var::R_FLICK, pOutput, "flicker filter"},
    {Var::R_GAMMA, pOutput, "gamma"},
    {Var::OSYNCOUTPUT, pNone, "Output 2 synchronised with output 1"},
    {Var::SOFTEDGE_MODE, pNone, "Soft edge mode"},
    {Var::SOFTEDGE_COVERING_SIZE, pNone, "Soft edge covering size"},
    {Var::SOFTEDGE_ENABLE_CURVES, pNone, "Soft edge curves"},
    {Var::PREVIEW_MODE, pNone, "Soft edge preview mode"},
    {Var::SOFTEDGE_BLACK_R_LEVEL, pNone, "Soft edge black red level"},
    {Var::SOFTEDGE_BLACK_G_LEVEL, pNone, "Soft edge black green level"},
    {Var::SOFTEDGE_BLACK_B_LEVEL, pNone, "Soft edge black blue level"},
    {Var::SOFTEDGE_BLACK_SIZE, pNone, "Soft edge black size"},
    {Var::SOFTEDGE_POINT, pNone, "Soft edge curve point"},
    {Var::RECORDING_MODE, pNone, "Video out mode"},
    {Var::RECORDING_IMAGE_ADJUST_POS_H, pNone, "Video out image position H"},
    {Var::RECORDING_IMAGE_ADJUST_POS_V, pNone, "Video out image position V"},
    {Var::RECORDING_IMAGE_ADJUST_SIZE_H, pNone, "Video out image size H"},
    {Var::RECORDING_IMAGE_ADJUST_SIZE_V, pNone, "Video out image size V"},
    {Var::AUDIO_INPUT_MODE, pNone, "Audio input mode"},
    {Var::AUDIO_INPUT_MAP, pInput, "audio source"},
    {Var::AUDIO_LEVEL, pInput, "audio level"},
    {Var::AUDIO_BALANCE, pInput, "audio balance"},
    {Var::AUDIO_AUX_LEVEL, pNone, "Audio aux level"},
    {Var::AUDIO_AUX_BALANCE, pNone, "Audio aux balance"},
    {Var::AUDIO_MUTE, pAudioOut, "mute"},
    {Var::AUDIO_MASTER_VOLUME, pAudioOut, "master volume"},
    {Var::AUDIO_MODE, pAudioOut, "mode"},
    {Var::AUDIO_DELAY, pAudioOut, "delay"},
    {Var::AUDIO_AUTO_DELAY, pNone, "Audio auto delay"},
    {Var::AUDIO_SDI_CHAN_LEFT, pInput, "audio left channel"},
    {Var::AUDIO_SDI_CHAN_RIGHT, pInput, "audio right channel"},
    {Var::QUIET, pNone, "Quiet"},
    {Var::LOCK, pNone, "Front panel lock"},
    {Var::LCDBRIGHTNESS, pNone, "LCD brightness"},
    {Var::KEYBRIGHTNESS, pNone, "Key brightness"},
    {Var::TBAR_ENABLE, pNone, "T-bar"},
    {Var::SWITCHER_MODE, pNone, "Switcher mode"},
    {Var::TRAVIK, pNone, "Travik setting"},
    {Var::AUTO_LOCK, pNone, "Auto lock"},
    {Var::AUTO_TAKE, pNone, "Auto take"},
    {Var::AUTO_STEPBACK, pNone, "Auto step back"},
    {Var::FREEZE_MODE, pNone, "Freeze mode"},
    {Var::MATRIX_MIRROR, pLayer, "mirror"},
    {Var::STDBYPROJ_ON, pNumber, "Projector on message"},
    {Var::STDBYPROJ_OFF, pNumber, "Projector off message"},
    {Var::STDBYPROJ_RATE, pNone, "Projector message rate"},
    {Var::PE_INPUTNUM, pPreset, "source"},
    {Var::PE_SOURCENUM, pPreset, "source number"},
    {Var::PE_AUDIO_AUX_MUTE, pPreset, "aux audio mute"},
    {Var::PE_SMOOTH_MOVE, pPreset, "smooth move"},
    {Var::PE_NEW_ID, pPreset, "new id"},
    {Var::PE_POS_H, pPreset, "position H"},
    {Var::PE_POS_V, pPreset, "position V"},
    {Var::PE_SIZE_H, pPreset, "size H"},
    {Var::PE_SIZE_V, pPreset, "size V"},
    {Var::PE_CROP_WIN_POS_H, pPreset, "crop position H"},
    {Var::PE_CROP_WIN_POS_V, pPreset, "crop position V"},
    {Var::PE_CROP_WIN_SIZE_H, pPreset, "crop size H"},
    {Var::PE_CROP_WIN_SIZE_V, pPreset, "crop size V"},
    {Var::PE_ALPHA, pPreset, "opacity"},
    {Var::PE_BORDER_STYLE, pPreset, "border style"},
    {Var::PE_BORDER_COLOR, pPreset, "border colour"},
    {Var::PE_BORDER_ALPHA, pPreset, "border opacity"},
    {Var::PE_BORDER_SIZE_H, pPreset, "border size H"},
    {Var::PE_BORDER_SIZE_V, pPreset, "border size V"},
    {Var::PE_BORDER_SHADOW_POS, pPreset, "shadow position"},
    {Var::PE_OPENING_TRANSITION, pPreset, "opening transition"},
    {Var::PE_OPENING_TRANSITION_WAY, pPreset, "opening way"},
    {Var::PE_OPENING_DURATION, pPreset, "opening duration"},
    {Var::PE_CLOSING_TRANSITION, pPreset, "closing transition"},
    {Var::PE_CLOSING_TRANSITION_WAY, pPreset, "closing way"},
    {Var::PE_CLOSING_DURATION, pPreset, "closing duration"},
    {Var::PE_WAS_SETTED, pSlot, "stored"},
};

// Returns null for a variable that has no row, which Caption() must check.
const TCaption *captionOf(int var)
{
    // Built once, on the first call. The stored pointers stay good because the table they point
    // into lives as long as the program.
    static const QHash<int, const TCaption *> byVar = [] {
        QHash<int, const TCaption *> h;
        // The loop variable must remain a reference: with a copy, the hash would keep the address
        // of a local that is gone after the loop.
        for (const TCaption &c : Captions)
            h.insert(c.var, &c);
        return h;
    }();
    return byVar.value(var, nullptr);
}

// Takes a position in the list, not a value: it reads the value at that position, then the text of
// that value. A position outside the list gives the one-based number instead, so 13 in a shorter
// list reads "14", and the -1 of a missing index reads "0".
QString label(const Labels::TLabelList &list, int index)
{
    return index >= 0 && index < list.Count() ? VariableLabels::TextOfValue(list, list.values.at(index))
                                              : QString::number(index + 1);
}

// Memories start at slot 3, hence the subtraction of 2: slot 3 is "Memory 1" and slot 10 is
// "Memory 8". The numbering has to agree with FirstMemorySlot in ShowGroups.cpp.
QString slotName(int slot)
{
    switch (slot) {
    case 0: return QStringLiteral("Main");
    case 1: return QStringLiteral("Preview");
    case 2: return QStringLiteral("Previous main");
    default: return QStringLiteral("Memory %1").arg(slot - 2);
    }
}

// Index 2 is the video out, as in ShowGroups; 0 and 1 read "Output 1" and "Output 2".
QString outputName(int output)
{
    return output == 2 ? QStringLiteral("Video out") : QStringLiteral("Output %1").arg(output + 1);
}

// Writes the indexes from position `from` on, each one-based with a space before it: {0, 4} from 0
// gives " 1 5". A scalar has no indexes and gives an empty string, so its caption is the bare
// text.
QString indexSuffix(const TVarsIndexList &indexes, int from)
{
    QString s;
    for (int i = from; i < indexes.size(); ++i)
        s += QLatin1Char(' ') + QString::number(indexes.at(i) + 1);
    return s;
}

// The lists of the preset window's controls, which the console binds there rather than
// on a page; the rest come from the one variable-to-list table.
const Labels::TLabelList *listOf(int var)
{
    using namespace Labels;
    // These cases come before the shared table, so they win over whatever it holds for the same
    // variable. The result may be null, and ValueText() tests for that.
    switch (var) {
    case Var::PE_INPUTNUM: return &Tab_Source;
    case Var::PE_BORDER_STYLE: return &Tab_BorderStyle;
    case Var::PE_BORDER_SHADOW_POS: return &Tab_ShadowPos;
    case Var::PE_OPENING_TRANSITION:
    case Var::PE_CLOSING_TRANSITION: return &Tab_Transition;
    case Var::PE_OPENING_TRANSITION_WAY: return &Tab_OpeningWay;
    case Var::PE_CLOSING_TRANSITION_WAY: return &Tab_ClosingWay;
    default: return VariableLabels::ListOfVar(var);
    }
}

} // namespace

// Words the first index according to the prefix and puts the setting's text after it, or before it
// for pNumber and pNone. OFORMAT[0] becomes "Output 1 format".
QString Caption(const ConfigTotal::TConfigElement &e)
{
    const TVarsIndexList &ix = e.indexes;
    const TCaption *c = captionOf(e.var);
    if (!c)
        return ConfigTotal::Key(e);
    const QString text = QLatin1String(c->text);
    // Stands in -1 for a missing first index, so that first() is not called on an empty list. The
    // caption then shows the number 0 where a one-based number is expected.
    const int first = ix.isEmpty() ? -1 : ix.first();
    switch (c->prefix) {
    case pInput:
        return label(Labels::Tab_Input, first) + QLatin1Char(' ') + text;
    case pOutput:
        return outputName(first) + QLatin1Char(' ') + text;
    case pAudioOut:
        return QStringLiteral("Audio output %1 ").arg(first + 1) + text;
    case pEdid:
        return QStringLiteral("EDID ") + label(Labels::Tab_EdidInput, first) + QLatin1Char(' ') + text;
    case pPreset:
        // The only prefix that uses two indexes, slot then layer. Slot 4 opens the caption with
        // "Memory 2".
        return slotName(first) + QLatin1Char(' ') + label(Labels::Tab_LayerName, ix.value(1)) + QLatin1Char(' ') + text;
    case pSlot:
        return slotName(first) + QLatin1Char(' ') + text;
    case pLayer:
        return QStringLiteral("Layer ") + label(Labels::Tab_LayerName, first) + QLatin1Char(' ') + text;
    case pNumber:
        // The number follows the text here: index 2 of STDBYPROJ_ON reads "Projector on message
        // code 3".
        return text + QStringLiteral(" code %1").arg(first + 1);
    case pNone:
        return text + indexSuffix(ix, 0);
    }
    // Each enumerator returns inside the switch, so a new Prefix needs its own case; without one
    // its captions would lose their indexes and come out as the bare text.
    return text;
}

// Tries the variable's label list first, then a format with a unit, then the plain number. The
// result is for display only; Differences() compares the raw values.
QString ValueText(int var, quint16 value)
{
    if (const Labels::TLabelList *list = listOf(var)) {
        const QString text = VariableLabels::TextOfValue(*list, value);
        // A value the list has no text for falls through to the number formats, so the operator
        // sees the number and not a blank.
        if (!text.isEmpty())
            return text;
    }
    switch (var) {
    case Var::SWITCHER_MODE:
        // An unnamed mode leaves the switch and is shown as its number.
        if (const QString mode = DeviceModel::ModeName(value); !mode.isEmpty())
            return mode;
        break;
    // Tenths of a second, as the preset window's duration fields show them.
    case Var::PE_OPENING_DURATION:
    case Var::PE_CLOSING_DURATION:
        // Dividing by 10.0 and not 10 keeps the fraction: 15 gives "1.5 s".
        return QString::number(value / 10.0, 'f', 1) + QStringLiteral(" s");
    case Var::AUDIO_DELAY:
        return QString::number(value) + QStringLiteral(" ms");
    // Tenths, shown with two decimals as the output pages do.
    case Var::R_GAMMA:
        // A value of 5 gives "0.50".
        return QString::number(value / 10.0, 'f', 2);
    default:
        break;
    }
    return QString::number(value);
}

// Builds the record without checking that the values differ or that a load sets the element. For
// an element outside the load, the group is an empty string.
ShowDifference Difference(const ConfigTotal::TLoadElement &show, std::optional<quint16> device)
{
    ShowDifference d;
    d.group = ShowGroups::KeyOf(show.element);
    d.element = show.element;
    d.key = ConfigTotal::Key(show.element);
    d.caption = Caption(show.element);
    d.deviceValue = device;
    // Without a device value the text stays empty, and text() writes its own wording in that
    // place.
    if (device)
        d.deviceText = ValueText(show.element.var, *device);
    d.showValue = show.value;
    d.showText = ValueText(show.element.var, show.value);
    return d;
}

// The lookup must hold a function, since calling an empty std::function throws. It is called once
// for each element that has a group.
std::vector<ShowDifference> Differences(const std::vector<ConfigTotal::TLoadElement> &show, const DeviceLookup &device)
{
    // The group number travels beside the record because the record itself holds only the group's
    // key, which does not sort in group order.
    std::vector<std::pair<int, ShowDifference>> found;
    for (const ConfigTotal::TLoadElement &e : show) {
        // Elements without a group are dropped before the lookup, so the device is not asked about
        // them.
        const int group = ShowGroups::GroupOf(e.element);
        if (group < 0)
            continue;
        const std::optional<quint16> theirs = device(e);
        // Skips only a value that is present and equal. An element the device lacks goes on and is
        // listed as a difference.
        if (theirs && *theirs == e.value)
            continue;
        found.emplace_back(group, Difference(e, theirs));
    }
    // The sort has to be stable, as it compares group numbers alone: std::sort could shuffle
    // elements of the same group and lose the show's order. Groups 1, 0, 1 become 0, 1, 1, with
    // the two from group 1 still in their first order.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<ShowDifference> out;
    out.reserve(found.size());
    // The loop takes non-const references so that the records, with their strings, are moved out;
    // `found` is not read again.
    for (auto &f : found)
        out.push_back(std::move(f.second));
    return out;
}

} // namespace ShowCompare
