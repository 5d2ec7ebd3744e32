#include "Page_ImageLogic.h"

#include "LabelLists.h"
#include "Page_InputLogic.h"

#include <algorithm>

namespace ImageLogic {

namespace {

// The six standard-definition formats of the format list.
constexpr int FirstSdFormat = 3;
constexpr int LastSdFormat = 8;
constexpr int NtscFormat = 3;

bool interlaced(int scanType)
{
    return scanType == 1 || scanType == 2;
}

} // namespace

TImageShown shownFor(int inType, int format, int scanType, int fieldRate)
{
    const InputPage::TSignalType t = InputPage::signalTypeOf(inType);
    TImageShown s;
    s.blanking = !t.blankingF && !t.blankingG;
    s.hue = format == NtscFormat;
    s.overScan = t.underOver;
    s.optimize = t.optimize;
    s.optimizeControls = !t.underOver;
    s.advanced = t.colourGains;
    s.motion = interlaced(scanType);
    s.pullDown22 = format == 4 || format == 5 || format == 8;
    s.pullDown32 = interlaced(scanType) && fieldRate > PullDown32MinField;
    s.force43 = format >= FirstSdFormat && format <= LastSdFormat;
    return s;
}

QString inputLine(int input, int inType)
{
    // The labels are written for menus, where "&&" stands for one "&"; a label shows it as
    // written.
    QString type = Labels::LabelOfValue(Labels::Tab_IN_TYPE, inType);
    type.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return QStringLiteral(" [") + Labels::LabelOfValue(Labels::Tab_Input, input) + QStringLiteral("], ") + QStringLiteral(" [")
           + type + QStringLiteral("]");
}

TInputUse scanInputUse(const std::function<int(int preset, int layer)> &source)
{
    TInputUse use;
    for (int p = 0; p < PresetCount; ++p) {
        for (int l = 0; l < LayerCount; ++l) {
            const int v = source(p, l);
            // A value outside the inputs counts as no source, as 0 does.
            const std::size_t slot = v >= 1 && v <= InputCount ? std::size_t(v - 1) : std::size_t(InputCount);
            TInputActif &a = use.actif[slot];
            a.AllActif = true;
            if (l >= 1)
                a.InputOnly = true;
            a.Preset |= p == 0 ? 1 : 2;
        }
    }
    use.FAllInputInactif = true;
    use.FAllOnlyInputInactif = true;
    for (int i = 0; i < InputCount; ++i) {
        if (use.actif[std::size_t(i)].AllActif)
            use.FAllInputInactif = false;
        if (use.actif[std::size_t(i)].InputOnly)
            use.FAllOnlyInputInactif = false;
    }
    return use;
}

int chooseInput(int current, const TInputUse &use, int lastReported)
{
    // The search starts at the reported source, else at the input shown.
    const bool reported = lastReported >= 0 && lastReported < InputCount;
    const int start = reported ? lastReported : std::clamp(current, 0, InputCount - 1);
    for (int step = 0; step < InputCount; ++step) {
        const int item = (start + step) % InputCount;
        if (use.used(item))
            return item;
    }
    return current;
}

TRange clockRange(int lo, int m)
{
    return {std::min(lo, m), std::max(lo, m)};
}

} // namespace ImageLogic
