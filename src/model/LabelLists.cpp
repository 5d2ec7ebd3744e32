/*
 * Holds the fixed label tables and the lookups between a device value, the item that shows it and
 * its text. Most tables go through indexed(), where a label's position is its device code; four
 * spell out their values because display order and code differ. The small converters work on
 * whichever list they are given, while the control set-ups tie a control name to a table and to
 * the values it hides or disables. Tables are filled during static initialisation, so a static
 * initialiser in another file must not read them. Inserting a label into an indexed table shifts
 * the code of those after it.
 */
#include "LabelLists.h"

#include "ComDriverTypesIndexed.h"

namespace Labels {

namespace {

// Lists whose value is the item index say so once here instead of spelling out 0..n-1,
// which is where a typed table goes wrong.
TLabelList indexed(const char *name, QStringList labels)
{
    // The values are filled while labels still holds its texts; after the move in the return
    // statement its size could no longer be relied on.
    QList<int> values;
    values.reserve(labels.size());
    for (int i = 0; i < labels.size(); ++i)
        values.append(i);
    // Aggregate initialisation, so the order has to stay that of the TLabelList members: name,
    // labels, values.
    return {name, std::move(labels), std::move(values)};
}

} // namespace

// Positions match Tab_KeyingLayer, although items 0 and 2 carry other texts there: 0 is
// "Background Frame" here and "Frame1" in that table.
const TLabelList Tab_LayerName = indexed("Tab_LayerName", {
    "Background Frame", "Frame2", "Background Live", "Pip1", "Pip2", "Pip3", "Logo1", "Logo2",
    "Audio1", "Audio2"
});

// "None" takes 0, so a source is one higher than the same plug in Tab_Input: "Input DVI 1" is 9
// here and 8 there. Values of the two tables must not be mixed.
const TLabelList Tab_Source = indexed("Tab_Source", {
    "None", "Input 1", "Input 2", "Input 3", "Input 4", "Input 5", "Input 6", "Input 7", "Input 8",
    "Input DVI 1", "Input DVI 2", "Input SDI 1", "Input SDI 2", "Input SDI 3", "Input SDI 4"
});

// Numbered like Tab_Source, with 1 to 8 for the plain inputs, 9 and 10 for DVI and 11 to 14 for
// SDI.
const TLabelList Tab_AudioSource = indexed("Tab_AudioSource", {
    "None", "Audio 1", "Audio 2", "Audio 3", "Audio 4", "Audio 5", "Audio 6", "Audio 7", "Audio 8",
    "Audio DVI 1", "Audio DVI 2", "Audio SDI 1", "Audio SDI 2", "Audio SDI 3", "Audio SDI 4"
});

// Starts at 0 without a "None" entry, so this table has no value meaning that nothing is selected.
const TLabelList Tab_Input = indexed("Tab_Input", {
    "Input 1", "Input 2", "Input 3", "Input 4", "Input 5", "Input 6", "Input 7", "Input 8",
    "Input DVI 1", "Input DVI 2", "Input SDI 1", "Input SDI 2", "Input SDI 3", "Input SDI 4"
});

// Inputs 1 to 4 fill three consecutive values each: 1 to 3 read "Input 1" and 10 to 12 read "Input
// 4", then 13 to 16 are inputs 5 to 8. The text alone therefore cannot give back which of the
// three values was meant.
const TLabelList Tab_DragSource = indexed("Tab_DragSource", {
    "Black", "Input 1", "Input 1", "Input 1", "Input 2", "Input 2", "Input 2", "Input 3",
    "Input 3", "Input 3", "Input 4", "Input 4", "Input 4", "Input 5", "Input 6", "Input 7",
    "Input 8"
});

// "Smooth Border" is 4 and is a separate choice from "Smooth", which is 2.
const TLabelList Tab_BorderStyle = indexed("Tab_BorderStyle", {
    "None", "Edge", "Smooth", "Shadow", "Smooth Border"
});

// The corners run clockwise from bottom right. The first label ends in a blank, so an exact search
// has to include it, while the texts made in VariableLabels are trimmed.
const TLabelList Tab_ShadowPos = indexed("Tab_ShadowPos", {
    "Bottom Right ", "Bottom Left", "Top Left", "Top Right"
});

// "Cut" and "Clean Cut" are distinct codes, 0 and 1; the other effects follow from 2 to 6.
const TLabelList Tab_Transition = indexed("Tab_Transition", {
    "Cut", "Clean Cut", "Fade", "Slide", "Wipe", "Circle", "Stretch"
});

// Items pair up by position with Tab_ClosingWay, so a change of order here has to be made there
// too.
const TLabelList Tab_OpeningWay = indexed("Tab_OpeningWay", {
    "Left to Right", "Right to Left", "Bottom to Top", "Top to Bottom", "V. From Center",
    "H From Center", "H. V. From Center", "From BL corner", "From BR corner", "From TL corner",
    "From TR corner"
});

// The corner entries name the opposite corner of the opening with the same value: 7 is "From BL
// corner" when opening and "To TR corner" when closing, which keeps the diagonal of the movement.
const TLabelList Tab_ClosingWay = indexed("Tab_ClosingWay", {
    "Left to Right", "Right to Left", "Bottom to Top", "Top to Bottom", "V. to Center",
    "H to Center", "H. V. to Center", "To TR corner", "To TL corner", "To BR corner",
    "To BL corner"
});

// Same ten positions as Tab_LayerName, so one layer number can be looked up in either table.
const TLabelList Tab_KeyingLayer = indexed("Tab_KeyingLayer", {
    "Frame1", "Frame2", "Background", "Pip1", "Pip2", "Pip3", "Logo1", "Logo2", "Audio1", "Audio2"
});

// Sorted for display; the values are the device's own codes, hence the permutation.
const TLabelList Tab_OFORMAT = {"Tab_OFORMAT", {
    "SDTV PAL", "SDTV NTSC", "EDTV 480p", "EDTV 576p", "HDTV 720p", "HDTV 1035i", "HDTV 1080i",
    "HDTV 1080p", "HDTV 1080sF", "640x480 4/3", "800x600 4/3", "848x480 16/9", "1024x768 4/3",
    "1280x720 16/9", "1280x768 15/9", "1280x800 16/10", "1280x1024 5/4", "1360x768 16/9",
    "1366x768 15/9", "1366x800 15/9", "1400x1050 4/3", "1440x900 16/10", "1600x1200 4/3",
    "1680x1050 16/10", "1920x1080 16/9", "1920x1080 16/9 HD", "1920x1080 B", "1920x1080 C",
    "1920x1200 16/10", "2048x1080 19/10", "Computer Custom1", "Computer Custom2",
    "Computer Custom3", "Computer Custom4", "Computer Custom5", "Computer Custom6",
    "Computer Custom7", "Computer Custom8"
}, {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10, 12, 21, 27, 14, 15, 13, 29,
    28, 16, 26, 18, 17, 22, 23, 24, 25, 19, 20, 30, 31, 32, 33, 34, 35, 36, 37
}};

// Codes here are unrelated to those of Tab_OFORMAT: PAL is 4 in this table and 0 in that one.
// "1366x768" sits at the end as 42; moving it up among the similar sizes would renumber the
// formats behind it.
const TLabelList Tab_SIG_FORMAT = indexed("Tab_SIG_FORMAT", {
    "None", "Invalid", "Unknown", "SDTV NTSC", "SDTV PAL", "SDTV SECAM", "SDTV Black&&White",
    "SDTV 480i", "SDTV 576i", "EDTV 480p", "EDTV 576p", "HDTV 720p", "HDTV 1035i", "HDTV 1080i",
    "HDTV 1080p", "HDTV 1080sF", "640x480", "800x480", "848x480", "800x600", "1280x600",
    "1280x720", "1024x768", "1280x768", "1360x768", "1280x800", "1366x800", "1152x864", "1440x900",
    "1600x900", "1280x960", "1280x1024", "1360x1024", "1364x1024", "1400x1050", "1680x1050",
    "1920x1080", "2048x1080", "1600x1200", "1920x1200", "1920x1440", "2048x1536", "1366x768"
});

// "Custom" is 0 here, so the fixed rates start at 1 and 60Hz is 8.
const TLabelList Tab_ORATE = indexed("Tab_ORATE", {
    "Custom", "23.97Hz", "24Hz", "25Hz", "29.97Hz", "30Hz", "50Hz", "59.94Hz", "60Hz", "72Hz",
    "75Hz"
});

// Same codes as Tab_ORATE, with other texts at 6, 7 and 8 only. Both tables have to keep the same
// order, or one rate value would read differently depending on the table used.
const TLabelList Tab_ORATE_3G = indexed("Tab_ORATE_3G", {
    "Custom", "23.97Hz", "24Hz", "25Hz", "29.97Hz", "30Hz", "50Hz (3G)", "59.94Hz (3G)",
    "60Hz (3G)", "72Hz", "75Hz"
});

// Numbered apart from Tab_ORATE: 60Hz is 1 here and 8 there, and "Custom" comes last as 5 instead
// of first.
const TLabelList Tab_EDID_RATE = indexed("Tab_EDID_RATE", {
    "50Hz", "60Hz", "72Hz", "75Hz", "85Hz", "Custom"
});

// The doubled "&" in item 2 is shown as "RGB H&V". "YUV" is 3 here but 2 in the digital table, so
// a signal type means nothing without knowing which of the two lists it belongs to.
const TLabelList Tab_OSIGTYPEANALOG = indexed("Tab_OSIGTYPEANALOG", {
    "RGBs", "RGsB(SOG)", "RGB H&&V", "YUV"
});

// Full and limited range are separate values, 0 and 1, and the range in brackets is part of the
// text to match.
const TLabelList Tab_OSIGTYPEDIGITAL = indexed("Tab_OSIGTYPEDIGITAL", {
    "RGB full(0-255)", "RGB lim(16-235)", "YUV"
});

// Display order groups the types; the values are the device's codes.
const TLabelList Tab_IN_TYPE = {"Tab_IN_TYPE", {
    "SDTV composite", "SDTV Y/C", "SD/ED/HD RGBS", "SD/ED/HD RGsB", "SD/ED/HD YUV", "computer SOG",
    "computer HV/C", "DVI video RGB", "DVI video YUV", "computer 0-255", "computer 16-235", "SDI",
    "computer H&&V", "computer C TTL", "computer C Ana.", "computer BW", "SD/ED/HD RGBS TTL",
    "SD/ED/HD RGBS Ana."
}, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 7, 16, 17}};

// The set-up of SmartItems_IN_SD_STD hides 4 to 7, which leaves "Auto", "NTSC", "PAL" and "PAL M"
// on offer. The hidden entries stay in the table so that such a value still has a label.
const TLabelList Tab_IN_SD_STD = indexed("Tab_IN_SD_STD", {
    "Auto", "NTSC", "PAL", "PAL M", "PAL N Comb", "NTSC 4 43", "SECAM", "PAL 60"
});

// Value 0 is "Not VIS", so the group number in the text equals the value for 1 to 4.
const TLabelList Tab_IN_SYNCHRONIZED = indexed("Tab_IN_SYNCHRONIZED", {
    "Not VIS", "Group Analog 1", "Group Analog 2", "Group Analog 3", "Group Analog 4"
});

const TLabelList Tab_IN_SYNC_LOAD = indexed("Tab_IN_SYNC_LOAD", {
    "Load HiZ", "75 ohms"
});

// The first nine entries are shared with Tab_OPATTERN_SoftEdge. The set-up of
// SmartItems_OPATTERN_Out hides 7 and 8, "Vertical Burst" and "Centering".
const TLabelList Tab_OPATTERN = indexed("Tab_OPATTERN", {
    "No Pattern (Off)", "Vertical Grey Scale", "Horizontal Grey Scale", "Vertical Color Bar",
    "Horizontal Color Bar", "Grid", "SMPTE", "Vertical Burst", "Centering"
});

// Repeats Tab_OPATTERN and adds one pattern as 9; a new common pattern cannot be appended to the
// shorter table without clashing with that value.
const TLabelList Tab_OPATTERN_SoftEdge = indexed("Tab_OPATTERN_SoftEdge", {
    "No Pattern (Off)", "Vertical Grey Scale", "Horizontal Grey Scale", "Vertical Color Bar",
    "Horizontal Color Bar", "Grid", "SMPTE", "Vertical Burst", "Centering", "Soft-Edge Centering"
});

// The first fourteen values name the same plugs as Tab_Input, then 14 and 15 are the outputs and
// 16 is "Video Out".
const TLabelList Tab_REFREQUEST = indexed("Tab_REFREQUEST", {
    "Input 1 Analog", "Input 2 Analog", "Input 3 Analog", "Input 4 Analog", "Input 5 Analog",
    "Input 6 Analog", "Input 7 Analog", "Input 8 Analog", "Input DVI 1", "Input DVI 2",
    "Input SDI 1", "Input SDI 2", "Input SDI 3", "Input SDI 4", "Output1", "Output2", "Video Out"
});

// The factor in the text is not the value: "Follow x1.2" is 1, "Follow x1" is 2 and "Follow x2" is
// 3. The set-ups for Out1 and Out2 hide 5, "Follow Asynch".
const TLabelList Tab_REFMODE = indexed("Tab_REFMODE", {
    "Internal", "Follow x1.2", "Follow x1", "Follow x2", "Follow x3", "Follow Asynch"
});

// Shared by both pulldown settings, so a change of text shows up in each of them.
const TLabelList Tab_DisabledAuto = indexed("Tab_DisabledAuto", {
    "Disabled", "Auto"
});

// The ratios are written with a decimal comma, and a search by text has to use it as well.
const TLabelList Tab_ASPECT_RATIO_IN = indexed("Tab_ASPECT_RATIO_IN", {
    "Native", "Letter Box 1,78", "Letter Box 2,35", "Anamorphic", "Pillar Box"
});

const TLabelList Tab_ASPECT_RATIO_OUT = indexed("Tab_ASPECT_RATIO_OUT", {
    "Full Screen", "Centered", "Cropped", "1:1"
});

const TLabelList Tab_OVER_SCAN = indexed("Tab_OVER_SCAN", {
    "Under", "Over"
});

const TLabelList Tab_PMODE = indexed("Tab_PMODE", {
    "Normal", "Recall logo frame", "Record logo", "Record animated logo", "Record frame", "Erase",
    "Transfert"
});

// "Recording" is 2 and is hidden by the set-up of SmartItems_PCAPTURE_ORIG, so that control offers
// just the two outputs.
const TLabelList Tab_PCAPTURE_ORIGIN = indexed("Tab_PCAPTURE_ORIGIN", {
    "Output 1", "Output 2", "Recording"
});

// Logo n is value n and frame n is 8 + n, so "Frame 3" is 11. Value 0 has a label but is hidden by
// the set-up of SmartItems_PCAPTURE_INDEX.
const TLabelList Tab_PCAPTURE_INDEX = indexed("Tab_PCAPTURE_INDEX", {
    "No picture", "Logo 1", "Logo 2", "Logo 3", "Logo 4", "Logo 5", "Logo 6", "Logo 7", "Logo 8",
    "Frame 1", "Frame 2", "Frame 3", "Frame 4", "Frame 5", "Frame 6", "Frame 7", "Frame 8"
});

const TLabelList Tab_DeviceState = indexed("Tab_DeviceState", {
    "None", "Auto Centering", "Auto Setting", "Stand By", "Storing...", "Factory Reset",
    "Setting Reset"
});

const TLabelList Tab_LOCK = indexed("Tab_LOCK", {
    "None", "Menus", "All"
});

const TLabelList Tab_RECORDING_MODE = indexed("Tab_RECORDING_MODE", {
    "Output 1", "Output 2", "Out H Tiled", "Out V Tiled"
});

// A third numbering of picture sizes: 1920x1080 is 17 here, 36 in Tab_SIG_FORMAT and 22 in
// Tab_OFORMAT. Convert between them by meaning, not by number.
const TLabelList Tab_EDID_FORMAT = indexed("Tab_EDID_FORMAT", {
    "640x480", "800x480", "848x480", "800x600", "1280x720", "1024x768", "1280x768", "1360x768",
    "1280x800", "1152x864", "1440x900", "1600x900", "1280x960", "1280x1024", "1360x1024",
    "1400x1050", "1680x1050", "1920x1080", "2048x1080", "1600x1200", "1920x1200", "Custom"
});

// Covers five plugs with its own numbering: "Input 8" is 2 and "DVI 1" is 3, against 7 and 8 in
// Tab_Input.
const TLabelList Tab_EdidInput = indexed("Tab_EdidInput", {
    "Input 1", "Input 2", "Input 8", "DVI 1", "DVI 2"
});

// Values 1 and 2 share a text, so turning a value into text and back through VariableLabels makes
// 1 out of 2.
const TLabelList Tab_TAKEINFO = indexed("Tab_TAKEINFO", {
    "ENABLED", "DISABLED", "DISABLED"
});

// The value is four times the group, A being 0, plus the channel less one: "C - Ch. 2" is 2 * 4 +
// 1 = 9.
const TLabelList Tab_AUDIO_SDI_CHAN = indexed("Tab_AUDIO_SDI_CHAN", {
    "A - Ch. 1", "A - Ch. 2", "A - Ch. 3", "A - Ch. 4", "B - Ch. 1", "B - Ch. 2", "B - Ch. 3",
    "B - Ch. 4", "C - Ch. 1", "C - Ch. 2", "C - Ch. 3", "C - Ch. 4", "D - Ch. 1", "D - Ch. 2",
    "D - Ch. 3", "D - Ch. 4"
});

const TLabelList Tab_AUDIO_INPUT_MODE = indexed("Tab_AUDIO_INPUT_MODE", {
    "Break away", "Top layer follow"
});

// H+ adds 2 and V+ adds 1, so "H+ V-" is 2 and "H- V+" is 1.
const TLabelList Tab_OSYNCPOL = indexed("Tab_OSYNCPOL", {
    "H- V-", "H- V+", "H+ V-", "H+ V+"
});

// Item 0 is "On" and stands for 1, the reverse of Tab_OffOn. Using the item index as the value
// would switch the setting the wrong way.
const TLabelList Tab_OnOff = {"Tab_OnOff", {
    "On", "Off"
}, {1, 0}};

// The first entry occupies value 0 so that the two messages stand for 1 and 2.
const TLabelList Tab_TempAlert = indexed("Tab_TempAlert", {
    "",
    "WARNING - Excessive Internal Temperature - The Unit will shut down if the unit's temperature continues to rise to prevent components damage - please COOL down the unit.",
    "WARNING : The unit is shutting down due to overheating to prevent components damage."
});

const TLabelList Tab_OIMAGE_OVERSCAN = indexed("Tab_OIMAGE_OVERSCAN", {
    "Underscan", "Overscan"
});

const TLabelList Tab_OSETDETECTHDCP = indexed("Tab_OSETDETECTHDCP", {
    "Disabled", "Automatic"
});

// The set-up of SmartItems_KEYING_TYPE hides the two titling types, 3 and 4; the DIM_INPUT control
// is given the whole list.
const TLabelList Tab_KEYING_TYPE = indexed("Tab_KEYING_TYPE", {
    "None", "Luma", "Chroma", "Luma + Titling", "Chroma + Titling"
});

const TLabelList Tab_OffOn = indexed("Tab_OffOn", {
    "Off", "On"
});

// As with Tab_OnOff the values run backwards: "Color grabber" is item 0 and stands for 1.
const TLabelList Tab_GrabEnable = {"Tab_GrabEnable", {
    "Color grabber", "Manuel setting"
}, {1, 0}};

// "Custom" is 32, the value that both output set-ups disable. A colour added before it would move
// it and leave those set-ups greying out something else.
const TLabelList Tab_OBACKCOLORPREDEF = indexed("Tab_OBACKCOLORPREDEF", {
    "Black", "Navy", "Blue", "Teal", "Aqua", "Turquoise", "DarkGreen", "Green", "Lime",
    "LightGreen", "DarkRed", "Red", "Tomato", "Maroon", "Brown", "Chocolate", "Orange", "Gold",
    "Yellow", "Indigo", "Purple", "Crimson", "Fuchsia", "Salmon", "Pink", "Olive", "Gray",
    "Silver", "Lavender", "Beige", "Azure", "White", "Custom"
});

const TLabelList Tab_MATRIX_MIRROR = indexed("Tab_MATRIX_MIRROR", {
    "None", "Copy", "Position", "Position and live"
});

// A new table needs an extern line in the header and an entry here; without the entry
// FindLabelList does not find it.
const QList<const TLabelList *> &AllLabelLists()
{
    // Built on the first call. It stores addresses, which are fixed even before the tables
    // themselves have been filled.
    static const QList<const TLabelList *> lists{
        &Tab_LayerName,
        &Tab_Source,
        &Tab_AudioSource,
        &Tab_Input,
        &Tab_DragSource,
        &Tab_BorderStyle,
        &Tab_ShadowPos,
        &Tab_Transition,
        &Tab_OpeningWay,
        &Tab_ClosingWay,
        &Tab_KeyingLayer,
        &Tab_OFORMAT,
        &Tab_SIG_FORMAT,
        &Tab_ORATE,
        &Tab_ORATE_3G,
        &Tab_EDID_RATE,
        &Tab_OSIGTYPEANALOG,
        &Tab_OSIGTYPEDIGITAL,
        &Tab_IN_TYPE,
        &Tab_IN_SD_STD,
        &Tab_IN_SYNCHRONIZED,
        &Tab_IN_SYNC_LOAD,
        &Tab_OPATTERN,
        &Tab_OPATTERN_SoftEdge,
        &Tab_REFREQUEST,
        &Tab_REFMODE,
        &Tab_DisabledAuto,
        &Tab_ASPECT_RATIO_IN,
        &Tab_ASPECT_RATIO_OUT,
        &Tab_OVER_SCAN,
        &Tab_PMODE,
        &Tab_PCAPTURE_ORIGIN,
        &Tab_PCAPTURE_INDEX,
        &Tab_DeviceState,
        &Tab_LOCK,
        &Tab_RECORDING_MODE,
        &Tab_EDID_FORMAT,
        &Tab_EdidInput,
        &Tab_TAKEINFO,
        &Tab_AUDIO_SDI_CHAN,
        &Tab_AUDIO_INPUT_MODE,
        &Tab_OSYNCPOL,
        &Tab_OnOff,
        &Tab_TempAlert,
        &Tab_OIMAGE_OVERSCAN,
        &Tab_OSETDETECTHDCP,
        &Tab_KEYING_TYPE,
        &Tab_OffOn,
        &Tab_GrabEnable,
        &Tab_OBACKCOLORPREDEF,
        &Tab_MATRIX_MIRROR,
    };
    return lists;
}

// Walks the tables and compares the whole name with regard to case, so "tab_oformat" finds
// nothing.
const TLabelList *FindLabelList(QStringView name)
{
    for (const TLabelList *list : AllLabelLists()) {
        if (name == QLatin1StringView(list->name))
            return list;
    }
    return nullptr;
}

// Searches the values rather than the labels. In Tab_IN_TYPE the value 7 stands at position 15, so
// the result is 15, "computer BW".
int ItemOfValue(const TLabelList &list, int value)
{
    return FindIndexOfVar(value, list.values);
}

// Tab_OFORMAT item 13 gives 21. Since 0 is also a real value in these tables, a caller that has to
// tell a bad item apart must check the range first, as TPageBindings::userItem does.
int ValueOfItem(const TLabelList &list, int item)
{
    return FindVarOfIndex(item, list.values);
}

QString LabelOfValue(const TLabelList &list, int value)
{
    // The missing case has to be caught before at(), which requires an index inside the list.
    const int item = ItemOfValue(list, value);
    return item < 0 ? QString() : list.labels.at(item);
}

// The search reports success through its result and the place through position, so position counts
// only when the result is true. The text must be the table's own, with "&&" and trailing blanks.
int ItemOfLabel(const TLabelList &list, const QString &label)
{
    int position = -1;
    return IfStringInTab(label, list.labels, position) ? position : -1;
}

// A value given twice yields its item twice, and the result may be shorter than the input, so
// positions in the two lists need not correspond.
QList<int> ItemsOfValues(const TLabelList &list, const QList<int> &values)
{
    QList<int> items;
    for (int value : values) {
        const int item = ItemOfValue(list, value);
        if (item >= 0)
            items.append(item);
    }
    return items;
}

// The numbers in the two braces are device values, not items, and go through ItemsOfValues before
// they can be applied to a control. For Tab_IN_TYPE, hiding 7 would mean item 15.
const QList<TListControlSetup> &ListControlSetups()
{
    static const QList<TListControlSetup> setups{
        {"SmartItems_OFORMAT_Out1", &Tab_OFORMAT, {}, {}},
        {"SmartItems_OFORMAT_Out2", &Tab_OFORMAT, {}, {}},
        {"SmartItems_OFORMAT_Out", &Tab_OFORMAT, {30, 31, 32, 33, 34, 35, 36, 37}, {}},
        {"SmartItems_ORATE_Out1", &Tab_ORATE, {}, {}},
        {"SmartItems_ORATE_Out2", &Tab_ORATE, {}, {}},
        {"SmartItems_ORATE_Out", &Tab_ORATE, {}, {}},
        {"SmartItems_OSIGTYPEANALOG_Out1", &Tab_OSIGTYPEANALOG, {}, {}},
        {"SmartItems_OSIGTYPEANALOG_Out2", &Tab_OSIGTYPEANALOG, {}, {}},
        {"SmartItems_OSIGTYPEANALOG_Out", &Tab_OSIGTYPEANALOG, {}, {}},
        {"SmartItems_OSIGTYPEDIGITAL_Out1", &Tab_OSIGTYPEDIGITAL, {}, {}},
        {"SmartItems_OSIGTYPEDIGITAL_Out2", &Tab_OSIGTYPEDIGITAL, {}, {}},
        {"SmartItems_OSIGTYPEDIGITAL_Out", &Tab_OSIGTYPEDIGITAL, {}, {}},
        {"SmartItems_OPATTERN", &Tab_OPATTERN, {}, {}},
        {"SmartItems_OPATTERN_Out1", &Tab_OPATTERN, {}, {}},
        {"SmartItems_OPATTERN_Out2", &Tab_OPATTERN, {}, {}},
        {"SmartItems_OPATTERN_Out", &Tab_OPATTERN, {7, 8}, {}},
        {"SmartItems_REFREQUEST_Out1", &Tab_REFREQUEST, {}, {}},
        {"SmartItems_REFREQUEST_Out2", &Tab_REFREQUEST, {}, {}},
        {"SmartItems_REFINPUT_Out", &Tab_REFREQUEST, {}, {}},
        {"SmartItems_REFMODE_Out1", &Tab_REFMODE, {5}, {}},
        {"SmartItems_REFMODE_Out2", &Tab_REFMODE, {5}, {}},
        {"SmartItems_OSYNCPOL_Out1", &Tab_OSYNCPOL, {}, {}},
        {"SmartItems_OSYNCPOL_Out2", &Tab_OSYNCPOL, {}, {}},
        {"SmartItems_OIMAGE_OVERSCAN", &Tab_OIMAGE_OVERSCAN, {}, {}},
        {"SmartItems_OSETDETECTHDCP_Out1", &Tab_OSETDETECTHDCP, {}, {}},
        {"SmartItems_OSETDETECTHDCP_Out2", &Tab_OSETDETECTHDCP, {}, {}},
        {"SmartItems_OBACKCOLORPREDEF_Out1", &Tab_OBACKCOLORPREDEF, {}, {32}},
        {"SmartItems_OBACKCOLORPREDEF_Out2", &Tab_OBACKCOLORPREDEF, {}, {32}},
        {"SmartItems_USER_RECORDING_MODE_MI", &Tab_RECORDING_MODE, {}, {}},
        {"SmartItems_INPUTPLUG", &Tab_Input, {}, {}},
        {"SmartItems_SET_PULLDOWN_2_2", &Tab_DisabledAuto, {}, {}},
        {"SmartItems_SET_PULLDOWN_3_2", &Tab_DisabledAuto, {}, {}},
        {"SmartItems_ASPECT_INPUT", &Tab_ASPECT_RATIO_IN, {}, {}},
        {"SmartItems_ASPECT_OUTPUT", &Tab_ASPECT_RATIO_OUT, {}, {}},
        {"SmartItems_PE_OVER_SCAN", &Tab_OVER_SCAN, {}, {}},
        {"SmartItems_PCAPTURE_ORIG", &Tab_PCAPTURE_ORIGIN, {2}, {}},
        {"SmartItems_PCAPTURE_INDEX", &Tab_PCAPTURE_INDEX, {0}, {}},
        {"SmartItems_KEYING_TYPE", &Tab_KEYING_TYPE, {3, 4}, {}},
        {"SmartItems_KEYING_Invert", &Tab_OffOn, {}, {}},
        {"SmartItems_KEYING_Grab_Enable", &Tab_GrabEnable, {}, {}},
        {"SmartItems_P_KEYING_TYPE_FTabSheet_Keying_DIM_INPUT", &Tab_KEYING_TYPE, {}, {}},
        {"DoubleItems_AUDIO_SDI1_CHAN", &Tab_AUDIO_SDI_CHAN, {}, {}},
        {"DoubleItems_AUDIO_SDI2_CHAN", &Tab_AUDIO_SDI_CHAN, {}, {}},
        {"SmartItems_AUDIO_INPUT_MODE", &Tab_AUDIO_INPUT_MODE, {}, {}},
        {"SmartItems_LOCK", &Tab_LOCK, {}, {}},
        {"SmartItems_TBAR_ENABLE", &Tab_OnOff, {}, {}},
        {"SmartItems_SYNC_LOSS", &Tab_Source, {}, {}},
        // Lists of each of the fourteen rows of the Input page, filled when a row is made.
        {"SmartItems_IN_TYPE", &Tab_IN_TYPE, {}, {}},
        {"SmartItems_IN_USR_FORMAT", &Tab_SIG_FORMAT, {}, {}},
        {"SmartItems_IN_SD_STD", &Tab_IN_SD_STD, {4, 5, 6, 7}, {}},
        {"SmartItems_IN_SYNC_LOAD", &Tab_IN_SYNC_LOAD, {}, {}},
        {"SmartItems_IN_SYNCHRONIZED", &Tab_IN_SYNCHRONIZED, {}, {}},
        {"SmartItems_AUDIO_INPUT_MAP", &Tab_AudioSource, {}, {}},
    };
    return setups;
}

const TListControlSetup *FindListControlSetup(QStringView control)
{
    // Iterates by reference because the address is returned: it must point into the static list,
    // which is never changed, and not at a copy that ends with the loop.
    for (const TListControlSetup &setup : ListControlSetups()) {
        if (control == QLatin1StringView(setup.control))
            return &setup;
    }
    return nullptr;
}

} // namespace Labels
