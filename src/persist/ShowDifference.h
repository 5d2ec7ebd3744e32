#pragma once

#include "ConfigTotal.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One element a load of a show would change on the device, as an operator reads it.
struct ShowDifference
{
    QString group;                     // ShowGroups key: "outputs"
    ConfigTotal::TConfigElement element;
    QString key;                       // as the file writes it: "OFORMAT[0]"
    QString caption;                   // "Output 1 format"
    std::optional<quint16> deviceValue; // none: the device did not give one
    QString deviceText;                // "1024x768 4/3", "0.50", "12"
    quint16 showValue = 0;
    QString showText;

    // "Output 1 format: 1024x768 4/3 → 1280x720 16/9": the device's value, then the
    // show's, which is what a load would change.
    QString text() const;
};

namespace ShowCompare {

using DeviceLookup = std::function<std::optional<quint16>(const ConfigTotal::TLoadElement &)>;

// The show's elements whose device value differs (or that the device lacks), in group
// order and, within a group, in the show's order. Elements no load sets are left out.
std::vector<ShowDifference> Differences(const std::vector<ConfigTotal::TLoadElement> &show,
                                        const DeviceLookup &device);

// One difference, whatever the values.
ShowDifference Difference(const ConfigTotal::TLoadElement &show, std::optional<quint16> device);

// "Output 1 format", "Memory 2 Pip1 position H", "Input DVI 1 keying type".
QString Caption(const ConfigTotal::TConfigElement &element);
// The label where the value has a list, the number with the unit the console shows
// otherwise.
QString ValueText(int var, quint16 value);

} // namespace ShowCompare
