#pragma once

#include <QKeyCombination>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

// The live keys of the main window, one table for the keys themselves and for the list
// that shows them, and the rule deciding whether a key acts. No window here: the window
// tells what it sees (active, focus, a question open, a device) and acts on the answer.
namespace LiveKeys {

enum class Action {
    Take,
    StepBack,
    LoadMemory, // arg: the memory, 1..4
    SaveMemory, // arg: the memory, 1..4
    Clear,
    TbarTenth,     // arg: +1 up, -1 down
    TbarHundredth, // arg: +1 up, -1 down
    TbarEnd,       // arg: +1 the top end, -1 the bottom end
    OpenPage,      // arg: the page's index on the strip
    ClosePage,
};

struct Key
{
    QKeyCombination combination;
    Action action;
    int arg;
    const char *description; // what the list says it does; keys of one description share a row
};

std::span<const Key> Table();
// The table's entry for a key pressed; a key of the keypad counts as its main-block key
// unless the table names the keypad one (the keypad Enter).
const Key *Find(QKeyCombination pressed);
// The key's text as the desktop writes it ("Ctrl+Space").
QString KeyText(QKeyCombination combination);
// The keys of an action, as the desktop writes them, in table order.
QStringList KeysOf(Action action, int arg = 0);

// The rows of the keyboard list: what a key does, and the keys that do it.
struct Row
{
    QString description;
    QString keys;
};
std::vector<Row> Rows();

// What the focused control is, as far as the keys are concerned: a field that takes text
// keeps every key; a control that moves with the arrows (a list, a table, a slider other
// than the T-bar) keeps the keys that move things.
enum class Focus { None, Plain, Text, Navigating };

struct Context
{
    bool windowActive = false;
    Focus focus = Focus::None;
    bool modalOpen = false;
    bool shortcutsOn = true;
    bool deviceLoaded = false;
};

// Keys that move a control of their own (arrows, pages, ends).
bool Moves(Action action);
bool Acts(const Context &context, const Key &key);
// A key held down repeats: the T-bar follows it, but a take or a copy happens once.
bool Repeats(Action action);

} // namespace LiveKeys
