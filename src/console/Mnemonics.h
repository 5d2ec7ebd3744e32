#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Menu texts with a key each (the "&" before a letter), none twice within a menu.
namespace Mnemonics {

// The letter a text's "&" marks, lower case; a null QChar without one ("&&" is a literal &).
QChar Of(const QString &text);
// The texts with a mnemonic each: a text that already marks one keeps it; the others take
// the first free letter or digit that starts a word, else the first free one anywhere.
QStringList Assign(const QStringList &texts);

} // namespace Mnemonics
