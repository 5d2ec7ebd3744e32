/*
 * Keeps one flag per element of each variable that can answer, and a running count of the flags
 * still unset. The constructor shapes the flags from the driver, note() sets them one at a time,
 * and clear() resets them without reshaping. fUnreported equals the number of false flags
 * throughout, so firstUnreported() can stop at once when it is 0.
 */
#include "ReportedElements.h"

#include <algorithm>
#include <cstring>

ReportedElements::ReportedElements(const TClassComDriverIndexed &driver)
    : fDriver(&driver)
    , fReported(std::size_t(driver.VarCount()))
{
    for (int n = 0; n < driver.VarCount(); ++n) {
        const TVariable &v = driver.GetVarData(n);
        // A variable skipped here keeps an empty vector, which note() and reported() read as
        // having no elements to report.
        if (std::strcmp(v.Answer(), NoAnswerMnemonic) == 0)
            continue;
        fReported[std::size_t(n)].assign(std::size_t(v.ElementCount()), false);
        fElements += v.ElementCount();
    }
    fUnreported = fElements;
}

bool ReportedElements::note(int var, const TVarArrayGetIndex &indexes)
{
    if (var < 0 || std::size_t(var) >= fReported.size())
        return false;
    std::vector<bool> &seen = fReported[std::size_t(var)];
    const int flat = seen.empty() ? -1 : fDriver->GetVarData(var).FlatIndexOf(indexes);
    // A repeated report stops here, so fUnreported drops once per element: of 3 elements with one
    // reported twice, 2 remain.
    if (flat < 0 || std::size_t(flat) >= seen.size() || seen[std::size_t(flat)])
        return false;
    seen[std::size_t(flat)] = true;
    --fUnreported;
    return true;
}

void ReportedElements::clear()
{
    if (fUnreported == fElements)
        return;
    for (std::vector<bool> &seen : fReported)
        std::fill(seen.begin(), seen.end(), false);
    fUnreported = fElements;
}

bool ReportedElements::reported(int var, const TVarArrayGetIndex &indexes) const
{
    if (var < 0 || std::size_t(var) >= fReported.size())
        return false;
    const std::vector<bool> &seen = fReported[std::size_t(var)];
    if (seen.empty())
        return false;
    const int flat = fDriver->GetVarData(var).FlatIndexOf(indexes);
    return flat >= 0 && std::size_t(flat) < seen.size() && seen[std::size_t(flat)];
}

ReportedElements::Element ReportedElements::firstUnreported() const
{
    if (fUnreported == 0)
        return {};
    for (std::size_t n = 0; n < fReported.size(); ++n) {
        const std::vector<bool> &seen = fReported[n];
        const auto missing = std::find(seen.cbegin(), seen.cend(), false);
        if (missing != seen.cend())
            return {int(n), fDriver->GetVarData(int(n)).IndexesOf(int(missing - seen.cbegin()))};
    }
    return {};
}
