/*
 * Maps key combinations to live actions by scanning one constant table, and decides from a context
 * supplied by the caller whether a key may act. Find turns a press into a table entry, and Acts
 * then judges that entry against the context. KeysOf and Rows read the same table the other way,
 * from an action or a description to key text, so an edit to the table changes the behaviour and
 * the displayed keys together. Nothing here keeps state between calls.
 */
#include "LiveKeys.h"

#include <QKeySequence>

#include <array>

namespace LiveKeys {

namespace {

constexpr QKeyCombination key(Qt::Key k) { return QKeyCombination(Qt::NoModifier, k); }
constexpr QKeyCombination ctrl(Qt::Key k) { return QKeyCombination(Qt::ControlModifier, k); }
constexpr QKeyCombination shift(Qt::Key k) { return QKeyCombination(Qt::ShiftModifier, k); }

// The order shows: KeysOf returns keys in it, and Rows joins only neighbours with the same
// description. Keep the size equal to the number of entries, since a missing one would be
// value-initialised to Action::Take with a null description.
const std::array<Key, 29> Keys{{
    {ctrl(Qt::Key_Space), Action::Take, 0, "Take"},
    {QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), Action::Take, 0, "Take"},
    {ctrl(Qt::Key_Backspace), Action::StepBack, 0, "Step back"},
    {key(Qt::Key_F1), Action::LoadMemory, 1, "Load memory 1 to preview"},
    {key(Qt::Key_F2), Action::LoadMemory, 2, "Load memory 2 to preview"},
    {key(Qt::Key_F3), Action::LoadMemory, 3, "Load memory 3 to preview"},
    {key(Qt::Key_F4), Action::LoadMemory, 4, "Load memory 4 to preview"},
    {shift(Qt::Key_F1), Action::SaveMemory, 1, "Save preview to memory 1"},
    {shift(Qt::Key_F2), Action::SaveMemory, 2, "Save preview to memory 2"},
    {shift(Qt::Key_F3), Action::SaveMemory, 3, "Save preview to memory 3"},
    {shift(Qt::Key_F4), Action::SaveMemory, 4, "Save preview to memory 4"},
    {ctrl(Qt::Key_Delete), Action::Clear, 0, "Clear the preview (asks first)"},
    {key(Qt::Key_PageUp), Action::TbarTenth, 1, "T-bar up a tenth"},
    {key(Qt::Key_PageDown), Action::TbarTenth, -1, "T-bar down a tenth"},
    {key(Qt::Key_Up), Action::TbarHundredth, 1, "T-bar up a hundredth"},
    {key(Qt::Key_Down), Action::TbarHundredth, -1, "T-bar down a hundredth"},
    {key(Qt::Key_End), Action::TbarEnd, 1, "T-bar to its top"},
    {key(Qt::Key_Home), Action::TbarEnd, -1, "T-bar to its bottom"},
    {ctrl(Qt::Key_1), Action::OpenPage, 0, "Open the Connection page"},
    {ctrl(Qt::Key_2), Action::OpenPage, 1, "Open the Mode page"},
    {ctrl(Qt::Key_3), Action::OpenPage, 2, "Open the Input page"},
    {ctrl(Qt::Key_4), Action::OpenPage, 3, "Open the Output page"},
    {ctrl(Qt::Key_5), Action::OpenPage, 4, "Open the Video Out page"},
    {ctrl(Qt::Key_6), Action::OpenPage, 5, "Open the Image page"},
    {ctrl(Qt::Key_7), Action::OpenPage, 6, "Open the Logos/Frames page"},
    {ctrl(Qt::Key_8), Action::OpenPage, 7, "Open the Keying page"},
    {ctrl(Qt::Key_9), Action::OpenPage, 8, "Open the Audio page"},
    {ctrl(Qt::Key_0), Action::OpenPage, 9, "Open the Control page"},
    {key(Qt::Key_Escape), Action::ClosePage, 0, "Close the open page"},
}};

} // namespace

std::span<const Key> Table()
{
    return Keys;
}

const Key *Find(QKeyCombination pressed)
{
    // The exact match comes first, so that the keypad Enter is found before its keypad modifier is
    // dropped below.
    for (const Key &k : Keys)
        if (k.combination == pressed)
            return &k;
    if (!(pressed.keyboardModifiers() & Qt::KeypadModifier))
        return nullptr;
    // Page Up on the keypad is Page Up; only the keypad Enter has a meaning of its own.
    const QKeyCombination main(pressed.keyboardModifiers() & ~Qt::KeypadModifier, pressed.key());
    // For example, Ctrl with the keypad's 1 has no entry of its own, becomes Ctrl+1 here and opens
    // page 0. Ctrl with the keypad Enter still finds nothing, as no entry has that pair.
    for (const Key &k : Keys)
        if (k.combination == main)
            return &k;
    return nullptr;
}

QString KeyText(QKeyCombination combination)
{
    if (combination == QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter))
        return QStringLiteral("Enter (keypad)");
    return QKeySequence(combination).toString(QKeySequence::NativeText);
}

QStringList KeysOf(Action action, int arg)
{
    QStringList keys;
    // Both action and arg must match: Take with 0 gives two keys, while LoadMemory with the
    // default 0 gives an empty list.
    for (const Key &k : Keys)
        if (k.action == action && k.arg == arg)
            keys << KeyText(k.combination);
    return keys;
}

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (const Key &k : Keys) {
        const QString description = QLatin1String(k.description);
        // Only the last row is compared. The two Take entries are neighbours and become one row,
        // "Take", with both keys; apart, they would make two rows.
        if (!rows.empty() && rows.back().description == description)
            rows.back().keys += QStringLiteral(", ") + KeyText(k.combination);
        else
            rows.push_back({description, KeyText(k.combination)});
    }
    return rows;
}

bool Moves(Action action)
{
    return action == Action::TbarTenth || action == Action::TbarHundredth || action == Action::TbarEnd;
}

bool Repeats(Action action)
{
    return Moves(action);
}

bool Acts(const Context &c, const Key &key)
{
    if (!c.shortcutsOn || !c.windowActive || c.modalOpen || !c.deviceLoaded)
        return false;
    // Text focus refuses function keys, Ctrl combinations and Escape as well as plain characters.
    if (c.focus == Focus::Text)
        return false;
    // The arrows, pages and ends belong to a list or a slider that has the focus.
    if (c.focus == Focus::Navigating && Moves(key.action))
        return false;
    return true;
}

} // namespace LiveKeys
