#pragma once

#include "ComDriverTypesIndexed.h"

#include <QString>
#include <QStringList>

// The texts of ostrel-cli that need no device: element names as a script types them, and
// JSON lines.
namespace CliText {

// "PE_POS_H[3][2]" in any case, as configuration file keys are read: scripts should not
// fail over how a name was typed.
bool parseElement(const QString &text, int &var, TVarArrayGetIndex &indexes);
// The dictionary's names nearest to the name part of text (at most three, nearest first),
// none when nothing is near enough to be a slip of the keyboard.
QStringList nearestNames(const QString &text);
// "unknown variable 'X'", with the nearest names when there are any.
QString unknownVariable(const QString &text);

// A JSON string literal, quotes included.
QString jsonString(const QString &text);
// "\"name\":\"PE_POS_H\",\"indexes\":[3,2]": the start of every JSON line about an element.
QString jsonElement(const char *name, const TVarArrayGetIndex &indexes);

} // namespace CliText
