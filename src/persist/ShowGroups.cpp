/*
 * Sorts the elements of a show into named groups, so that a show can be listed or loaded in part.
 * A group is a number inside this code and a short key outside it, and the table in All() links
 * the two. GroupOf() first checks that a load sets the element, then picks the group by variable,
 * or by slot for preset elements. ParseList() turns typed text into keys, and Only() keeps the
 * elements whose group is among such keys. The group table and the set of loaded keys are each
 * built once, on first use.
 */
#include "ShowGroups.h"

#include "Dictionary.h"

#include <QSet>

namespace ShowGroups {

namespace {

// The values are positions in All() and also the order in which differences are listed, so both
// lists must change together. The memories must stay consecutive, because presetGroup() counts up
// from gMemory1. No group is -1.
enum Group {
    gInputs, gOutputs, gVideoOut, gImage, gKeying, gAudio, gControl, gLive,
    gMemory1, gMemory2, gMemory3, gMemory4, gMemory5, gMemory6, gMemory7, gMemory8,
};

// Third output index: the video out of the models that have it.
constexpr int VideoOutIndex = 2;
// Preset slots (the first index of a preset element): 0 main, 1 preview, 2 the previous
// main kept for Step back, 3.. the memories.
constexpr int FirstMemorySlot = 3;

// The range test depends on how Var numbers its entries: a variable numbered between the two ends
// counts as a preset element. PE_SOURCENUM and PE_NEW_ID are tested by name.
bool isPresetElement(int var)
{
    return (var >= Var::PE_INPUTNUM && var <= Var::PE_CLOSING_DURATION) || var == Var::PE_SOURCENUM
           || var == Var::PE_NEW_ID;
}

// Slots 0 to 2 share the live group. Slot 3 gives gMemory1 (8) and slot 10 gives gMemory8 (15),
// the last entry of All(). The result is used as an index there, so a higher slot must not reach
// this point.
int presetGroup(int slot)
{
    return slot < FirstMemorySlot ? gLive : gMemory1 + (slot - FirstMemorySlot);
}

// Per output: the third output's settings are the Video Out page's.
int outputGroup(const ConfigTotal::TConfigElement &e)
{
    // An element without indexes counts as an output setting; the empty test must come first,
    // since first() needs an element.
    return !e.indexes.isEmpty() && e.indexes.first() == VideoOutIndex ? gVideoOut : gOutputs;
}

// Expects an element that GroupOf() has already found among the loaded ones.
int groupOfLoaded(const ConfigTotal::TConfigElement &e)
{
    const int var = e.var;
    // Preset elements are grouped by slot, not by variable, so PE_POS_H falls under live or a
    // memory depending on its first index. Without an index there is no slot to go by, hence -1.
    if (isPresetElement(var) || var == Var::PE_WAS_SETTED)
        return e.indexes.isEmpty() ? -1 : presetGroup(e.indexes.first());
    switch (var) {
    case Var::IN_USR_FORMAT: case Var::IN_TYPE: case Var::IN_SYNC_LOAD: case Var::IN_USED:
    case Var::IN_SD_STD: case Var::IN_SD_STA:
    // The EDID an input offers its source is set from the Input page.
    case Var::EDID_RATE: case Var::EDID_FORMAT:
        return gInputs;
    case Var::OFORMAT: case Var::ORATE: case Var::OSIGTYPEANALOG: case Var::OSIGTYPEDIGITAL:
    case Var::OSYNCPOL: case Var::OBACKCOLORPREDEF: case Var::OBACKCOLORHUE: case Var::OBACKCOLORSAT:
    case Var::OBACKCOLORLUMA: case Var::OPATTERN: case Var::OBLACK: case Var::REFREQUEST:
    case Var::R_FLICK: case Var::R_GAMMA:
        return outputGroup(e);
    // Output 2 locked to output 1, and the soft edge blending the two outputs.
    case Var::OSYNCOUTPUT:
    case Var::SOFTEDGE_MODE: case Var::SOFTEDGE_COVERING_SIZE: case Var::SOFTEDGE_ENABLE_CURVES:
    case Var::SOFTEDGE_BLACK_R_LEVEL: case Var::SOFTEDGE_BLACK_G_LEVEL: case Var::SOFTEDGE_BLACK_B_LEVEL:
    case Var::SOFTEDGE_BLACK_SIZE: case Var::SOFTEDGE_POINT: case Var::PREVIEW_MODE:
        return gOutputs;
    case Var::RECORDING_MODE: case Var::RECORDING_IMAGE_ADJUST_POS_H: case Var::RECORDING_IMAGE_ADJUST_POS_V:
    case Var::RECORDING_IMAGE_ADJUST_SIZE_H: case Var::RECORDING_IMAGE_ADJUST_SIZE_V:
        return gVideoOut;
    case Var::IN_KEYING_TYPE: case Var::IN_KEYING_R_LEVEL: case Var::IN_KEYING_G_LEVEL:
    case Var::IN_KEYING_B_LEVEL: case Var::IN_KEYING_TOLER: case Var::IN_KEYING_LUMA_LOW_LEVEL:
    case Var::IN_KEYING_LUMA_HIGH_LEVEL: case Var::IN_KEYING_DSK_ALPHA: case Var::IN_KEYING_INVERT:
        return gKeying;
    // An input's audio source is the Audio page's matter, though the Input page shows it.
    case Var::AUDIO_INPUT_MODE: case Var::AUDIO_INPUT_MAP: case Var::AUDIO_LEVEL: case Var::AUDIO_AUX_LEVEL:
    case Var::AUDIO_BALANCE: case Var::AUDIO_AUX_BALANCE: case Var::AUDIO_MUTE: case Var::AUDIO_MASTER_VOLUME:
    case Var::AUDIO_MODE: case Var::AUDIO_DELAY: case Var::AUDIO_AUTO_DELAY: case Var::AUDIO_SDI_CHAN_LEFT:
    case Var::AUDIO_SDI_CHAN_RIGHT:
        return gAudio;
    case Var::QUIET: case Var::LOCK: case Var::LCDBRIGHTNESS: case Var::KEYBRIGHTNESS: case Var::TBAR_ENABLE:
    case Var::SWITCHER_MODE: case Var::TRAVIK: case Var::AUTO_LOCK: case Var::AUTO_TAKE: case Var::AUTO_STEPBACK:
    case Var::FREEZE_MODE: case Var::MATRIX_MIRROR:
    case Var::STDBYPROJ_ON: case Var::STDBYPROJ_OFF: case Var::STDBYPROJ_RATE:
        return gControl;
    default:
        // A variable that a load sets but that has no case here ends up without a group:
        // differences leave it out and Only() drops it. A new loaded variable therefore needs a
        // case above.
        return -1;
    }
}

// Only what a load sets has a group: an element outside the load (a version, the third
// audio output) is no part of a show.
const QSet<QString> &loadedKeys()
{
    // The set holds full keys with their indexes, not variables, so one index of a variable can
    // belong to a show while another does not.
    static const QSet<QString> keys = [] {
        QSet<QString> k;
        // Both ends count, 2 and 15. An element found only in a step outside this range gets no
        // group.
        for (int step = 2; step <= 15; ++step)
            for (const ConfigTotal::TConfigElement &e : ConfigTotal::Elements(ConfigTotal::LoadStep(step)))
                k.insert(ConfigTotal::Key(e));
        return k;
    }();
    return keys;
}

} // namespace

// The order must match enum Group, whose values index this table: position 2 is both gVideoOut and
// "videoout".
const std::vector<TShowGroup> &All()
{
    static const std::vector<TShowGroup> groups{
        {"inputs", "Inputs"},     {"outputs", "Outputs"},   {"videoout", "Video out"},
        {"image", "Image"},       {"keying", "Keying"},     {"audio", "Audio"},
        {"control", "Control"},   {"live", "Main and preview"},
        {"memory1", "Memory 1"},  {"memory2", "Memory 2"},  {"memory3", "Memory 3"},
        {"memory4", "Memory 4"},  {"memory5", "Memory 5"},  {"memory6", "Memory 6"},
        {"memory7", "Memory 7"},  {"memory8", "Memory 8"},
    };
    return groups;
}

QStringList Keys()
{
    QStringList keys;
    for (const TShowGroup &g : All())
        keys << QLatin1String(g.key);
    return keys;
}

// Ignores case and outer spaces, so " Outputs " gives 1. It matches keys, not captions: "Video
// out" is not found, as the key is "videoout". Unknown or empty text gives -1.
int IndexOf(const QString &key)
{
    const QString k = key.trimmed();
    const std::vector<TShowGroup> &groups = All();
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (k.compare(QLatin1String(groups[i].key), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString Caption(const QString &key)
{
    const int i = IndexOf(key);
    return i < 0 ? QString() : QLatin1String(All()[std::size_t(i)].caption);
}

int GroupOf(const ConfigTotal::TConfigElement &element)
{
    // The variable number is checked against the dictionary's size first, and the || then keeps
    // Key() from being called with a number outside it.
    if (element.var < 0 || element.var >= int(std::size(OrviaDictionary)) || !loadedKeys().contains(ConfigTotal::Key(element)))
        return -1;
    return groupOfLoaded(element);
}

// An empty result means that the element has no group.
QString KeyOf(const ConfigTotal::TConfigElement &element)
{
    const int g = GroupOf(element);
    return g < 0 ? QString() : QLatin1String(All()[std::size_t(g)].key);
}

// Stops at the first unknown name and returns false, with `keys` holding the names accepted before
// it. An empty text or a trailing comma also fails, because split() yields an empty part. On
// success `error` is left as it was.
bool ParseList(const QString &text, QStringList &keys, QString &error)
{
    keys.clear();
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        const int i = IndexOf(part);
        if (i < 0) {
            error = QStringLiteral("unknown group '%1'; the groups are %2")
                        .arg(part.trimmed(), Keys().join(QStringLiteral(", ")));
            return false;
        }
        // Stores the table's spelling, not the typed one, so that repeats are noticed: "audio,
        // AUDIO" gives one key.
        const QString key = QLatin1String(All()[std::size_t(i)].key);
        if (!keys.contains(key))
            keys << key;
    }
    return true;
}

// Keeps the elements in their given order. An empty key list keeps nothing.
std::vector<ConfigTotal::TLoadElement> Only(const std::vector<ConfigTotal::TLoadElement> &elements,
                                            const QStringList &keys)
{
    // Holds only numbers from 0 up. Were the -1 of an unknown key let in, every element without a
    // group would match it.
    QSet<int> wanted;
    for (const QString &k : keys)
        if (const int i = IndexOf(k); i >= 0)
            wanted.insert(i);
    std::vector<ConfigTotal::TLoadElement> out;
    for (const ConfigTotal::TLoadElement &e : elements)
        if (wanted.contains(GroupOf(e.element)))
            out.push_back(e);
    return out;
}

} // namespace ShowGroups
