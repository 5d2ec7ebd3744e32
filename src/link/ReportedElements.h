#pragma once

#include "ClassComDriverIndexed.h"

#include <QtGlobal>

#include <vector>

// Which elements the device has reported since the link last came up. The mirror starts
// at 0 and keeps what a lost device said, so only this tells a value the device gave from
// one the mirror guesses (a dump cut short, or ended by another client). Variables the
// device never reports are not counted: nothing of theirs can be missing.
class ReportedElements
{
public:
    // Shaped after the driver's variables; the driver must outlive this.
    explicit ReportedElements(const TClassComDriverIndexed &driver);

    // Counts the element as reported; false when it already was, or is no element of a
    // variable the device reports.
    bool note(int var, const TVarArrayGetIndex &indexes);
    // The link went down: what the last device said is no report of the next one.
    void clear();

    bool reported(int var, const TVarArrayGetIndex &indexes) const;
    // Elements of reported variables that have not come yet.
    qint64 unreportedCount() const { return fUnreported; }
    // Elements of the variables the device reports: what a full dump brings.
    qint64 elementCount() const { return fElements; }
    // The first of them, by variable number and then first index slowest; var is -1 once
    // every element came.
    struct Element
    {
        int var = -1;
        TVarArrayGetIndex indexes;
    };
    Element firstUnreported() const;

private:
    const TClassComDriverIndexed *fDriver;
    // Per variable, per element in first-index-slowest order; empty for a variable the
    // device never reports.
    std::vector<std::vector<bool>> fReported;
    qint64 fElements = 0;
    qint64 fUnreported = 0;
};
