#include "Page_InputLogic.h"

#include "LabelLists.h"
#include "Rounding.h"

namespace InputPage {

namespace {

constexpr TSignalType TabSignalType[SignalTypeCount] = {
    {1, 1, 1, 1, 0, 0, 0}, // SDTV composite
    {1, 1, 1, 1, 0, 0, 0}, // SDTV Y/C
    {0, 1, 1, 1, 0, 0, 0}, // SD/ED/HD RGBS
    {0, 1, 1, 1, 0, 0, 0}, // SD/ED/HD RGsB
    {0, 1, 1, 1, 0, 0, 0}, // SD/ED/HD YUV
    {0, 0, 0, 1, 1, 0, 0}, // computer SOG
    {0, 0, 0, 0, 1, 0, 0}, // computer HV/C
    {0, 0, 0, 1, 1, 0, 0}, // computer BW
    {0, 1, 1, 0, 0, 1, 1}, // DVI video RGB
    {0, 1, 1, 0, 0, 1, 1}, // DVI video YUV
    {0, 0, 0, 0, 0, 1, 1}, // computer 0-255
    {0, 0, 0, 0, 0, 1, 1}, // computer 16-235
    {0, 1, 1, 0, 0, 1, 1}, // SDI
    {0, 0, 0, 1, 1, 0, 0}, // computer H&V
    {0, 0, 0, 1, 1, 0, 0}, // computer C TTL
    {0, 0, 0, 1, 1, 0, 0}, // computer C Ana.
    {0, 1, 1, 0, 1, 0, 0}, // SD/ED/HD RGBS TTL
    {0, 1, 1, 0, 1, 0, 0}, // SD/ED/HD RGBS Ana.
};

constexpr int EdidInputs[EdidCount] = {0, 1, 7, 8, 9};

} // namespace

TRowKind rowKindOf(int input)
{
    if (input >= 8 && input <= 9)
        return TRowKind::Dvi;
    if (input >= 10)
        return TRowKind::Sdi;
    return TRowKind::Analog;
}

TSignalType signalTypeOf(int inType)
{
    if (inType < 0 || inType >= SignalTypeCount)
        return {};
    return TabSignalType[inType];
}

TRowLayout rowLayout(int input, int inType)
{
    const TSignalType t = signalTypeOf(inType);
    TRowLayout l;
    const int items = Labels::Tab_IN_TYPE.Count();
    l.typeItems = QList<bool>(items, false);
    l.sdStandard = t.sdStandard;
    switch (rowKindOf(input)) {
    case TRowKind::Analog:
        // Positions, not values: the list is in display order and its values are permuted.
        for (int p = 0; p < items; ++p)
            l.typeItems[p] = (p >= 0 && p <= 5) || (p >= 12 && p <= 15);
        l.typeList = true;
        l.syncLoad = true;
        l.vcr = t.vcr;
        l.synchronized = true;
        break;
    case TRowKind::Dvi:
        for (int p = 7; p <= 10 && p < items; ++p)
            l.typeItems[p] = true;
        l.typeList = true;
        l.hdcp = true;
        break;
    case TRowKind::Sdi:
        break;
    }
    return l;
}

QList<bool> formatItemsVisible(const std::array<int, FormatMaskCount> &masks)
{
    QList<bool> visible(HighestFormat + 1, false);
    for (int k = 0; k < FormatMaskCount; ++k)
        for (int b = 0; b < 8; ++b) {
            const int f = 8 * k + b;
            if (f <= HighestFormat)
                visible[f] = (masks[std::size_t(k)] >> b) & 1;
        }
    return visible;
}

bool formatListVisible(const std::array<int, FormatMaskCount> &masks)
{
    return formatItemsVisible(masks).contains(true);
}

QString formatText(int detectedFormat)
{
    // The labels are written for menus, where "&&" stands for one "&"; a text box shows
    // text as it is.
    QString label = Labels::LabelOfValue(Labels::Tab_SIG_FORMAT, detectedFormat);
    return label.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QString rateText(int freqField)
{
    // The device reports hundredths of a hertz; 0 means no signal, so no rate at all.
    if (freqField <= 0)
        return QString();
    return QString::number(RoundHalfEven(freqField, 100)) + QStringLiteral("Hz");
}

QString hdcpText(int sigHdcp)
{
    return sigHdcp != 0 ? QStringLiteral("HDCP") : QStringLiteral(".");
}

QString statusText(const QString &format, const QString &rate, const QString &hdcp)
{
    return format + QLatin1Char(' ') + rate + QLatin1Char(' ') + hdcp;
}

QString rowCaption(int input)
{
    switch (rowKindOf(input)) {
    case TRowKind::Analog: return QStringLiteral("Input %1:").arg(input + 1);
    case TRowKind::Dvi: return QStringLiteral("DVI %1:").arg(input - 7);
    case TRowKind::Sdi: return QStringLiteral("SDI %1:").arg(input - 9);
    }
    return QString();
}

QString rowFrameName(int input)
{
    return QStringLiteral("FrameInput%1").arg(input);
}

QString statusFieldName(int input)
{
    // The first four analog connectors have a second plug, hence their longer names.
    if (input < 4)
        return QStringLiteral("Edit_Status_Format_Input%1_PlugAna").arg(input + 1);
    return QStringLiteral("Edit_Status_Format_Input%1").arg(input + 1);
}

int edidInputOf(int edid)
{
    return edid >= 0 && edid < EdidCount ? EdidInputs[edid] : -1;
}

int edidOfInput(int input)
{
    for (int e = 0; e < EdidCount; ++e)
        if (EdidInputs[e] == input)
            return e;
    return -1;
}

QString edidButtonName(int edid)
{
    switch (edid) {
    case 0: return QStringLiteral("Button_Edid_Input1");
    case 1: return QStringLiteral("Button_Edid_Input2");
    case 2: return QStringLiteral("Button_Edid_input8");
    case 3: return QStringLiteral("Button_Edid_input9");
    case 4: return QStringLiteral("Button_Edid_input10");
    }
    return QString();
}

QString edidCaption(int edid)
{
    return QStringLiteral("Edid - ") + Labels::LabelOfValue(Labels::Tab_EdidInput, edid);
}

} // namespace InputPage
