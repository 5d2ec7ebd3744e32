#pragma once

#include "LabelLists.h"

#include <QString>
#include <QStringList>

// Which label list belongs to a variable, for showing its values as texts and taking texts
// in place of numbers (the command-line client). The console's pages make the same pairs
// where they bind a list control, and this table has to agree with them.
namespace VariableLabels {

// The list of the variable of that number, nullptr when its values are plain numbers.
const Labels::TLabelList *ListOfVar(int var);

// The text shown for a value: the item's label as the console shows it (one "&" for the
// menu escape "&&", no trailing blanks); empty when no item stands for the value.
QString TextOfValue(const Labels::TLabelList &list, int value);

// The value a text stands for, matched without regard to case or surrounding blanks;
// -1 when no item of a value from min to max shows it. Items outside that range are left
// out: the device would only refuse them. Where two items show one text (TAKEINFO's two
// DISABLED), the first wins.
int ValueOfText(const Labels::TLabelList &list, const QString &text, int min, int max);

// Every text ValueOfText takes, in list order, each once.
QStringList AcceptedTexts(const Labels::TLabelList &list, int min, int max);

} // namespace VariableLabels
