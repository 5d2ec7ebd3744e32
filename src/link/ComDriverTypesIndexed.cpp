/*
 * Keeps the value or array of each variable within its limits, and finds variables and table
 * entries by name or value. A TVariable takes its shape and limits from its descriptor; reads and
 * writes turn the indexes into one position through flatIndex. Every access leaves its outcome in
 * fInfoOutOfLimited, which the next access overwrites, so callers read it at once. The free
 * functions convert between element names and variable numbers with indexes, and search small
 * tables from both ends.
 */
#include "ComDriverTypesIndexed.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <string_view>

Q_LOGGING_CATEGORY(lcLink, "ostrel.link")

TVariable::TVariable(const TVarDescriptor &descriptor)
    : fDescriptor(&descriptor)
    , fMin(descriptor.Min)
    , fMax(descriptor.Max)
    , fDefaultValue(descriptor.Default)
    , fDimCount(descriptor.VarNmbrArrayIndex)
    , fDimLen(ParseDimensions(descriptor.VarArrayMinMaxIndex, descriptor.VarNmbrArrayIndex))
{
    // Lengths 5 and 13 give 65 elements, all starting at 0 even if Min is higher. A scalar leaves
    // fValues empty and lives in fValuesDim0.
    if (fDimCount > 0) {
        std::size_t total = 1;
        for (int d = 0; d < fDimCount; ++d)
            total *= std::size_t(fDimLen[std::size_t(d)]);
        fValues.assign(total, 0);
    }
}

// For "[0..4][0..12]" and count 2 the result is 5, 13 and 0; dimensions beyond count keep length
// 0.
std::array<int, 3> TVariable::ParseDimensions(const char *text, int count)
{
    // Each dimension is read as "low..high" with a small three-state scanner: the low
    // bound is read and ignored (every dimension starts at 0), the length is high + 1.
    // The closing bracket of the last group is never looked at, and each scan resumes
    // just after the character that ended the previous high bound.
    std::array<int, 3> lengths{};
    const std::size_t len = std::strlen(text);
    std::size_t pos = 0;
    for (int d = 0; d < count && d < 3; ++d) {
        int state = 1;
        bool haveLow = false, haveHigh = false;
        int high = 0;
        std::size_t i = pos;
        for (; i + 1 < len; ++i) {
            const char c = text[i];
            const bool digit = c >= '0' && c <= '9';
            if (state == 1) {
                if (digit)
                    haveLow = true;
                else if (haveLow)
                    state = 2;
            } else {
                if (digit) {
                    high = high * 10 + (c - '0');
                    haveHigh = true;
                } else if (haveHigh) {
                    state = 3;
                    break;
                }
            }
        }
        pos = i + 1;
        lengths[std::size_t(d)] = high + 1;
    }
    return lengths;
}

// The last index varies fastest: with lengths 5 and 13, indexes 2 and 3 give 2 * 13 + 3 = 29. A
// scalar, a wrong number of indexes or an index out of range gives -1.
int TVariable::flatIndex(int nDims, const int *indexes) const
{
    if (nDims != fDimCount || nDims == 0)
        return -1;
    int flat = 0;
    for (int d = 0; d < nDims; ++d) {
        const int idx = indexes[d];
        if (idx < 0 || idx >= fDimLen[std::size_t(d)])
            return -1;
        flat = flat * fDimLen[std::size_t(d)] + idx;
    }
    return flat;
}

// A refused value leaves the store untouched, and InfoOutOfLimited is the only sign of it.
void TVariable::SetValue(int nDims, const int *indexes, std::uint16_t value)
{
    if (value < fMin || value > fMax) {
        fInfoOutOfLimited = true;
        return;
    }
    if (nDims == 0) {
        if (fDimCount != 0) {
            fInfoOutOfLimited = true;
            return;
        }
        fValuesDim0 = value;
        fInfoOutOfLimited = false;
        return;
    }
    const int flat = flatIndex(nDims, indexes);
    if (flat < 0) {
        fInfoOutOfLimited = true;
        return;
    }
    fValues[std::size_t(flat)] = value;
    fInfoOutOfLimited = false;
}

// Does the work of GetValue and SetValue with a single index calculation. changed is written only
// on success, so the caller has to initialise it.
bool TVariable::Store(int nDims, const int *indexes, std::uint16_t value, bool &changed)
{
    if (value < fMin || value > fMax || nDims != fDimCount) {
        fInfoOutOfLimited = true;
        return false;
    }
    // The count already matches fDimCount, so no indexes here means a scalar.
    std::uint16_t *slot = &fValuesDim0;
    if (nDims != 0) {
        const int flat = flatIndex(nDims, indexes);
        if (flat < 0) {
            fInfoOutOfLimited = true;
            return false;
        }
        slot = &fValues[std::size_t(flat)];
    }
    // An array element outside the limits reads as 0.
    const std::uint16_t before = (nDims != 0 && (*slot < fMin || *slot > fMax)) ? 0 : *slot;
    // Compared with what GetValue would have returned, so both ways of updating agree on what
    // counts as a change.
    changed = before != value;
    *slot = value;
    fInfoOutOfLimited = false;
    return true;
}

// Returns 0 both for a stored 0 and for a refused read; InfoOutOfLimited tells them apart, which
// is why reading is not const.
std::uint16_t TVariable::GetValue(int nDims, const int *indexes)
{
    if (nDims == 0) {
        if (fDimCount != 0) {
            fInfoOutOfLimited = true;
            return 0;
        }
        // A scalar is returned as stored: DEV is cleared to 0 below its Min on purpose.
        fInfoOutOfLimited = false;
        return fValuesDim0;
    }
    const int flat = flatIndex(nDims, indexes);
    if (flat < 0) {
        fInfoOutOfLimited = true;
        return 0;
    }
    const std::uint16_t v = fValues[std::size_t(flat)];
    if (v < fMin || v > fMax) {
        // An element the device has not reported yet may sit below Min.
        fInfoOutOfLimited = true;
        return 0;
    }
    fInfoOutOfLimited = false;
    return v;
}

// The inverse of flatIndex, taking the last dimension first: with lengths 5 and 13, 29 gives 29 %
// 13 = 3, then 29 / 13 = 2, so indexes 2 and 3. A scalar gives an empty list; flat itself is not
// checked.
TVarArrayGetIndex TVariable::IndexesOf(int flat) const
{
    TVarArrayGetIndex idx;
    idx.resize(fDimCount);
    for (int d = fDimCount - 1; d >= 0; --d) {
        idx[d] = flat % fDimLen[std::size_t(d)];
        flat /= fDimLen[std::size_t(d)];
    }
    return idx;
}

// Writes the form ParseElementName reads, such as "ABC[2][3]", without checking the indexes, so it
// can also name an element that does not exist.
QString ElementName(const TVariable &var, const TVarArrayGetIndex &indexes)
{
    QString s = QString::fromLatin1(var.Name());
    for (int i : indexes)
        s += QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
    return s;
}

int FindVarNumber(QStringView name)
{
    // Built on the first call and kept. When names repeat, the lowest number wins; the comparison
    // is case-sensitive.
    static const auto table = [] {
        std::unordered_map<std::string_view, int> m;
        for (int n = 0; n < OrviaVarCount; ++n)
            m.emplace(OrviaDictionary[n].Name, n);
        return m;
    }();
    // Held in a variable because the lookup key is only a view of its bytes.
    const QByteArray latin = name.toLatin1();
    const auto it = table.find(std::string_view(latin.constData(), std::size_t(latin.size())));
    return it == table.end() ? -1 : it->second;
}

// Checks the spelling and the name, not whether the variable has such an element: negative indexes
// or too many of them still return true. On failure indexes is left alone, but varNumber becomes
// -1 if the name is unknown.
bool ParseElementName(const QString &text, int &varNumber, TVarArrayGetIndex &indexes)
{
    // At most nine digits per index, so toInt below cannot overflow.
    static const QRegularExpression re(QStringLiteral("^([A-Za-z0-9_]+)((?:\\[-?[0-9]{1,9}\\]){0,3})$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    varNumber = FindVarNumber(m.capturedView(1));
    if (varNumber < 0)
        return false;
    indexes.clear();
    static const QRegularExpression idxRe(QStringLiteral("\\[(-?[0-9]+)\\]"));
    for (auto it = idxRe.globalMatch(m.captured(2)); it.hasNext();)
        indexes.append(it.next().captured(1).toInt());
    return true;
}

namespace {
// Searches from both ends at once; a repeated entry is found at the occurrence nearest
// to either end, the front one winning at equal distance.
template<typename Matches>
int twoEndedSearch(int count, Matches matches)
{
    const int high = count - 1;
    // Two thirds of the way from both ends overlaps in the middle, so no entry is missed: for 4
    // entries high is 3, steps is 2, and the order is 0, 3, 1, 2. An empty table gives a negative
    // steps and no test at all.
    const long steps = std::lround(high * 2.0 / 3.0);
    for (long i = 0; i <= steps; ++i) {
        if (matches(int(i)))
            return int(i);
        if (matches(int(high - i)))
            return int(high - i);
    }
    return -1;
}
} // namespace

// Returns the position of the value, or -1 if the table lacks it.
int FindIndexOfVar(int value, const int *table, int count)
{
    return twoEndedSearch(count, [&](int i) { return table[i] == value; });
}

// The opposite direction. An index outside the table is logged and signalled, and 0 is returned
// instead of an entry.
int FindVarOfIndex(int index, const int *table, int count)
{
    if (index < 0 || index >= count) {
        const QString text = QStringLiteral("ItemIndex out about Tab: 0 will be send");
        qCWarning(lcLink) << text << "(index" << index << "of" << count << ")";
        emit TLinkWarnings::instance().OnWarning(text);
        return 0;
    }
    return table[index];
}

// position is always written, with -1 when the text is not found.
bool IfStringInTab(const QString &text, const QStringList &table, int &position)
{
    position = twoEndedSearch(int(table.size()), [&](int i) { return table[i] == text; });
    return position >= 0;
}

// One object shared by the whole program, created on first use, so receivers can connect before
// any warning is raised.
TLinkWarnings &TLinkWarnings::instance()
{
    static TLinkWarnings warnings;
    return warnings;
}
