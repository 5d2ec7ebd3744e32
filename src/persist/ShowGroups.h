#pragma once

#include "ConfigTotal.h"

#include <QString>
#include <QStringList>

#include <vector>

// The areas a show is compared and sent by: every element a configuration load sets
// belongs to exactly one of them. The console's compare list and `ostrel-cli --only`
// read this one table, so a script sends the same groups an operator ticks.
namespace ShowGroups {

struct TShowGroup
{
    const char *key;     // what --only takes: "audio"
    const char *caption; // what the operator reads: "Audio"
};

// In display order: inputs, outputs, video out, image, keying, audio, control, the main
// and preview presets, then the preset memories one by one.
const std::vector<TShowGroup> &All();
QStringList Keys();
// The group's place in All(); -1 for an unknown key. Keys match in any case.
int IndexOf(const QString &key);
QString Caption(const QString &key);

// The group of an element a load sets: its place in All(), or -1 for an element no
// load sets.
int GroupOf(const ConfigTotal::TConfigElement &element);
QString KeyOf(const ConfigTotal::TConfigElement &element);

// "audio,control" (spaces and case do not matter, a group given twice counts once) into
// keys as All() writes them; false with `error` naming the first unknown group and the
// known ones.
bool ParseList(const QString &text, QStringList &keys, QString &error);

// The elements of `elements` that belong to one of `keys`, in their order.
std::vector<ConfigTotal::TLoadElement> Only(const std::vector<ConfigTotal::TLoadElement> &elements,
                                            const QStringList &keys);

} // namespace ShowGroups
