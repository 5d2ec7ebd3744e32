/*
 * Pairs variable numbers with label lists and converts between a value and the text an operator
 * reads or types. ListOfVar picks the list from a hash built once, and the caller passes that list
 * to the other functions. These share shown(), so the text printed for a value, the texts offered
 * and the texts accepted follow the same clean-up. The range limits come from the caller, because
 * the lists know nothing of what a variable allows.
 */
#include "VariableLabels.h"

#include "Dictionary.h"

#include <QHash>

namespace VariableLabels {

namespace {

// One line of the pairing below; it exists so that the table can be written as a plain array.
struct TVarList
{
    int var;
    const Labels::TLabelList *list;
};

// The pairs the console's pages bind, then the variables whose list control is set up
// under the variable's own name, then the few whose list is named after them.
const QHash<int, const Labels::TLabelList *> &table()
{
    using namespace Labels;
    // The lambda runs once, on the first call, and later calls reuse the finished hash.
    static const QHash<int, const TLabelList *> byVar = [] {
        const TVarList pairs[] = {
            // Output pages
            {Var::OFORMAT, &Tab_OFORMAT},
            {Var::ORATE, &Tab_ORATE},
            {Var::OSIGTYPEANALOG, &Tab_OSIGTYPEANALOG},
            {Var::OSIGTYPEDIGITAL, &Tab_OSIGTYPEDIGITAL},
            {Var::OSYNCPOL, &Tab_OSYNCPOL},
            {Var::OPATTERN, &Tab_OPATTERN},
            {Var::REFREQUEST, &Tab_REFREQUEST},
            {Var::REFMODE, &Tab_REFMODE},
            {Var::OSETDETECTHDCP, &Tab_OSETDETECTHDCP},
            {Var::OBACKCOLORPREDEF, &Tab_OBACKCOLORPREDEF},
            {Var::OIMAGE_OVERSCAN, &Tab_OIMAGE_OVERSCAN},
            {Var::RECORDING_MODE, &Tab_RECORDING_MODE},
            // Input page
            {Var::IN_TYPE, &Tab_IN_TYPE},
            {Var::IN_USR_FORMAT, &Tab_SIG_FORMAT},
            {Var::IN_SD_STD, &Tab_IN_SD_STD},
            {Var::IN_SYNC_LOAD, &Tab_IN_SYNC_LOAD},
            {Var::IN_SYNCHRONIZED, &Tab_IN_SYNCHRONIZED},
            {Var::AUDIO_INPUT_MAP, &Tab_AudioSource},
            // EDID dialog
            {Var::EDID_FORMAT, &Tab_EDID_FORMAT},
            {Var::EDID_RATE, &Tab_EDID_RATE},
            // List controls named after their variable
            {Var::LOCK, &Tab_LOCK},
            {Var::TBAR_ENABLE, &Tab_OnOff},
            {Var::AUDIO_INPUT_MODE, &Tab_AUDIO_INPUT_MODE},
            {Var::PCAPTURE_INDEX, &Tab_PCAPTURE_INDEX},
            {Var::SET_PULLDOWN_2_2, &Tab_DisabledAuto},
            {Var::SET_PULLDOWN_3_2, &Tab_DisabledAuto},
            // Lists named after their variable
            {Var::TAKEINFO, &Tab_TAKEINFO},
            {Var::PMODE, &Tab_PMODE},
            {Var::MATRIX_MIRROR, &Tab_MATRIX_MIRROR},
            {Var::PCAPTURE_ORIGIN, &Tab_PCAPTURE_ORIGIN},
            {Var::SET_ASPECT_RATIO_IN, &Tab_ASPECT_RATIO_IN},
            {Var::SET_ASPECT_RATIO_OUT, &Tab_ASPECT_RATIO_OUT},
            {Var::SET_OVER_SCAN, &Tab_OVER_SCAN},
            {Var::AUDIO_SDI_CHAN_LEFT, &Tab_AUDIO_SDI_CHAN},
            {Var::AUDIO_SDI_CHAN_RIGHT, &Tab_AUDIO_SDI_CHAN},
            {Var::IN_KEYING_TYPE, &Tab_KEYING_TYPE},
            {Var::PCAPTURE_KEYING_TYPE, &Tab_KEYING_TYPE},
        };
        QHash<int, const TLabelList *> h;
        // insert replaces an earlier entry with the same key, so a variable named twice above
        // would keep its last list.
        for (const TVarList &p : pairs)
            h.insert(p.var, p.list);
        return h;
    }();
    return byVar;
}

// Turns "SDTV Black&&White" into "SDTV Black&White" and removes the trailing blank of "Bottom
// Right ".
QString shown(const QString &label)
{
    // Works on a copy because replace() changes the string in place and the label belongs to a
    // shared table.
    QString text = label;
    text.replace(QLatin1String("&&"), QLatin1String("&"));
    return text.trimmed();
}

} // namespace

const Labels::TLabelList *ListOfVar(int var)
{
    // value() leaves the hash unchanged for an unknown number, where operator[] would add an
    // entry.
    return table().value(var, nullptr);
}

QString TextOfValue(const Labels::TLabelList &list, int value)
{
    return shown(Labels::LabelOfValue(list, value));
}

// Scans in list order and returns at the first match. For Tab_TAKEINFO, "disabled" gives 1 with
// the range 0 to 2, but 2 if min is 2.
int ValueOfText(const Labels::TLabelList &list, const QString &text, int min, int max)
{
    const QString wanted = text.trimmed();
    // Blank input is turned away first, so it cannot match a label that is blank once trimmed.
    if (wanted.isEmpty())
        return -1;
    for (int item = 0; item < list.Count(); ++item) {
        const int value = list.values.at(item);
        if (value >= min && value <= max && shown(list.labels.at(item)).compare(wanted, Qt::CaseInsensitive) == 0)
            return value;
    }
    return -1;
}

QStringList AcceptedTexts(const Labels::TLabelList &list, int min, int max)
{
    QStringList texts;
    for (int item = 0; item < list.Count(); ++item) {
        const int value = list.values.at(item);
        const QString text = shown(list.labels.at(item));
        // The range test is the same as in ValueOfText, which keeps the offered texts in step with
        // the accepted ones. Tab_TAKEINFO yields two texts for its three values.
        if (value >= min && value <= max && !text.isEmpty() && !texts.contains(text))
            texts << text;
    }
    return texts;
}

} // namespace VariableLabels
