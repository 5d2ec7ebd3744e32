#include "Page_KeyingLogic.h"

#include "DeviceModel.h"
#include "LabelLists.h"
#include "Rounding.h"

#include <algorithm>
#include <cstdlib>

namespace KeyingLogic {

bool LayerNamesInput(int previewedLayer, int source)
{
    return previewedLayer >= FirstVideoLayer && previewedLayer <= LastVideoLayer && source >= 1
           && source <= InputCount;
}

int KeyedInput(int previewedLayer, int source, int current)
{
    return LayerNamesInput(previewedLayer, source) ? source - 1 : current;
}

TKeyingCaps Caps(int dev, const OutputLogic::TCapability &cap)
{
    if (!DeviceModel::ReturnDevValid(dev))
        return {};
    return {cap(DeviceModel::Cap::KeyingLevel, dev) != 0, cap(DeviceModel::Cap::KeyingLuma, dev) != 0,
            cap(DeviceModel::Cap::KeyingShadow, dev) != 0};
}

TKeyingDisplay Display(int previewedLayer, int source, bool inputUsed, int keyingType, const TKeyingCaps &caps)
{
    TKeyingDisplay d;
    d.panel = previewedLayer >= FirstVideoLayer && previewedLayer <= LastVideoLayer && inputUsed && source != 0;

    // What the model offers; the items of the type list follow its three capabilities one
    // for one, the tolerance and Invert are always there.
    d.typeItems = {true, true, caps.chroma, caps.luma, caps.titling};
    d.colour = caps.chroma;
    d.luma = caps.luma;
    d.shadow = caps.titling;
    d.tolerance = true;
    d.invert = true;
    // The grabber picks a chroma key's colour: useless for any other key.
    d.grabber = caps.chroma && d.panel && (keyingType == ktChroma || keyingType == ktChromaTitling);

    // Then what the key in use needs; a type the device does not define takes nothing away.
    switch (keyingType) {
    case ktNone:
        d.colour = d.tolerance = d.luma = d.shadow = d.invert = false;
        break;
    case ktLuma:
        d.colour = d.tolerance = d.shadow = false;
        break;
    case ktChroma:
        d.shadow = false;
        break;
    case ktLumaTitling:
        d.colour = d.tolerance = false;
        break;
    default:
        break;
    }
    return d;
}

QString InfoText(int source, int inType)
{
    QString type = Labels::LabelOfValue(Labels::Tab_IN_TYPE, inType);
    // The labels are written for menus, where "&&" stands for one "&".
    type.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return QStringLiteral(" [") + Labels::LabelOfValue(Labels::Tab_Input, source - 1) + QStringLiteral("], ")
           + QStringLiteral(" [") + type + QStringLiteral("]");
}

quint32 KeyColour(int r, int g, int b)
{
    const auto byte = [](int v) { return quint32(std::clamp(v, 0, 255)); };
    return 0xFF000000u | byte(r) << 16 | byte(g) << 8 | byte(b);
}

TScrollSteps ScrollSteps(int a, int b)
{
    const long long span = std::llabs(static_cast<long long>(b) - a);
    return {int(std::max(1LL, RoundHalfEven(span, 10))), int(std::max(1LL, RoundHalfEven(span, 200)))};
}

} // namespace KeyingLogic
