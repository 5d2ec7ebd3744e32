#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The fixed tables that turn an enumerated device value into the text of a list item and
// back. Windows, the command-line client and the tests all read these; no other copy of a
// label or of a device code for a label exists.
namespace Labels {

// Item i of a list control shows labels[i] and stands for values[i]. Most lists use the
// item index as the value; the others carry the device's codes in display order.
// Labels are kept exactly as the device's tools show them: "&&" is the escape for one "&"
// in menus, and trailing blanks are part of the text.
struct TLabelList
{
    const char *name;
    QStringList labels;
    QList<int> values;

    int Count() const { return int(labels.size()); }
    int High() const { return Count() - 1; }
};

extern const TLabelList Tab_LayerName;
extern const TLabelList Tab_Source;
extern const TLabelList Tab_AudioSource;
extern const TLabelList Tab_Input;
extern const TLabelList Tab_DragSource;
extern const TLabelList Tab_BorderStyle;
extern const TLabelList Tab_ShadowPos;
extern const TLabelList Tab_Transition;
extern const TLabelList Tab_OpeningWay;
extern const TLabelList Tab_ClosingWay;
extern const TLabelList Tab_KeyingLayer;
extern const TLabelList Tab_OFORMAT;
extern const TLabelList Tab_SIG_FORMAT;
extern const TLabelList Tab_ORATE;
extern const TLabelList Tab_ORATE_3G;
extern const TLabelList Tab_EDID_RATE;
extern const TLabelList Tab_OSIGTYPEANALOG;
extern const TLabelList Tab_OSIGTYPEDIGITAL;
extern const TLabelList Tab_IN_TYPE;
extern const TLabelList Tab_IN_SD_STD;
extern const TLabelList Tab_IN_SYNCHRONIZED;
extern const TLabelList Tab_IN_SYNC_LOAD;
extern const TLabelList Tab_OPATTERN;
extern const TLabelList Tab_OPATTERN_SoftEdge;
extern const TLabelList Tab_REFREQUEST;
extern const TLabelList Tab_REFMODE;
extern const TLabelList Tab_DisabledAuto;
extern const TLabelList Tab_ASPECT_RATIO_IN;
extern const TLabelList Tab_ASPECT_RATIO_OUT;
extern const TLabelList Tab_OVER_SCAN;
extern const TLabelList Tab_PMODE;
extern const TLabelList Tab_PCAPTURE_ORIGIN;
extern const TLabelList Tab_PCAPTURE_INDEX;
extern const TLabelList Tab_DeviceState;
extern const TLabelList Tab_LOCK;
extern const TLabelList Tab_RECORDING_MODE;
extern const TLabelList Tab_EDID_FORMAT;
extern const TLabelList Tab_EdidInput;
extern const TLabelList Tab_TAKEINFO;
extern const TLabelList Tab_AUDIO_SDI_CHAN;
extern const TLabelList Tab_AUDIO_INPUT_MODE;
extern const TLabelList Tab_OSYNCPOL;
extern const TLabelList Tab_OnOff;
extern const TLabelList Tab_TempAlert;
extern const TLabelList Tab_OIMAGE_OVERSCAN;
extern const TLabelList Tab_OSETDETECTHDCP;
extern const TLabelList Tab_KEYING_TYPE;
extern const TLabelList Tab_OffOn;
extern const TLabelList Tab_GrabEnable;
extern const TLabelList Tab_OBACKCOLORPREDEF;
extern const TLabelList Tab_MATRIX_MIRROR;

// Every list above, in the order they are declared.
const QList<const TLabelList *> &AllLabelLists();
// The list of that name ("Tab_OFORMAT"), or nullptr.
const TLabelList *FindLabelList(QStringView name);

// Item that shows a device value, -1 when the list has no such value (no item selected).
int ItemOfValue(const TLabelList &list, int value);
// Device value an item stands for; an item outside the list gives 0 and a link warning,
// because that is what the device then receives.
int ValueOfItem(const TLabelList &list, int item);
// Label of a device value, an empty text when the list has no such value.
QString LabelOfValue(const TLabelList &list, int value);
// Item showing that exact text, -1 when none does.
int ItemOfLabel(const TLabelList &list, const QString &label);
// Items standing for the given values, in the same order; values not in the list are left out.
QList<int> ItemsOfValues(const TLabelList &list, const QList<int> &values);

// How a list control is filled once at start-up: its list and the items, named by value,
// that it never offers (hidden) or shows greyed (disabled). Controls whose items change
// with the device state (input types, formats, rates) start from these and are filtered
// by their page.
struct TListControlSetup
{
    const char *control;
    const TLabelList *list;
    QList<int> hiddenValues;
    QList<int> disabledValues;
};

const QList<TListControlSetup> &ListControlSetups();
// The set-up of the control of that object name, or nullptr.
const TListControlSetup *FindListControlSetup(QStringView control);

} // namespace Labels
