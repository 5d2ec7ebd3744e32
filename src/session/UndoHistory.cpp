#include "UndoHistory.h"

#include "DeviceSession.h"
#include "OperatorChanges.h"

#include <algorithm>

namespace {
// Variables whose value makes the device act rather than hold a setting: sending the
// value before again would not bring back what the action changed (a take swaps the
// presets, a copy or a memory store overwrites them, an autoset measures anew), and
// stand-by is left to the operator's own deliberate choice, never to a Ctrl+Z.
constexpr int ActionVariables[] = {
    Var::UPDATER,          Var::FACTORYRESET,          Var::POSMEMORYRESET,  Var::CSTORE,
    Var::STDBYREQUEST,     Var::IN_AUTOSET_ALL,        Var::IN_AUTOSET,      Var::IN_KEYING_GRAB_GET,
    Var::SET_AUTOCAD,      Var::SET_RESET_SETTINGS,    Var::SET_MEM_REQUEST, Var::TAKE,
    Var::COPY_CTRL,        Var::PREVIEWED_REFRESH_ALL, Var::OCEXECUTE,       Var::PEXECUTE,
    Var::PABORT,           Var::PCAPTURE_KEYING_GRAB_GET, Var::LANRESET,     Var::LANSTORE,
    Var::EDID_REQUEST,     Var::REFRESH_TEMP,          Var::REFRESH_FAN_SPEED, Var::DEBUG_REFRESH_VARS,
};

bool isAction(int var)
{
    return std::find(std::begin(ActionVariables), std::end(ActionVariables), var) != std::end(ActionVariables);
}
} // namespace

UndoHistory::UndoHistory(OperatorChanges &changes, TClassComDriverIndexed &mirror, QObject *parent)
    : QObject(parent)
    , fChanges(changes)
    , fMirror(mirror)
{
    connect(&changes, &OperatorChanges::gestureBegun, this, &UndoHistory::begun);
    connect(&changes, &OperatorChanges::valueSent, this, &UndoHistory::sent);
    connect(&changes, &OperatorChanges::gestureEnded, this, &UndoHistory::ended);
}

UndoHistory::UndoHistory(DeviceSession &session, QObject *parent)
    : UndoHistory(session.changes(), session.driver(), parent)
{
    // The loss is told before the gesture under way is abandoned: clearing drops that
    // gesture too, so nothing of the lost device comes back as a step.
    connect(&session, &DeviceSession::connectionPhaseChanged, this, [this](TOrviaVariables::TReadInfoStatusConnection p) {
        if (p == TOrviaVariables::_DeviceNotConnected || p == TOrviaVariables::_Device_connected)
            clear();
    });
}

void UndoHistory::setLimit(int steps)
{
    fLimit = std::max(1, steps);
    const bool trimmed = int(fUndo.size()) > fLimit || int(fRedo.size()) > fLimit;
    while (int(fUndo.size()) > fLimit)
        fUndo.pop_front();
    while (int(fRedo.size()) > fLimit)
        fRedo.pop_back();
    if (trimmed)
        emit changed();
}

bool UndoHistory::canUndo() const
{
    return !fUndo.empty() && !fChanges.inGesture();
}

bool UndoHistory::canRedo() const
{
    return !fRedo.empty() && !fChanges.inGesture();
}

QStringList UndoHistory::conflicts(const Step &step, bool forward) const
{
    // Undo expects what the step left, redo what its undo left.
    QStringList names;
    for (const Element &e : step.elements) {
        TVariable &v = fMirror.GetVarData(e.var);
        if (v.GetValue(e.indexes) != (forward ? e.before : e.after))
            names << ElementName(v, e.indexes);
    }
    return names;
}

QStringList UndoHistory::undoConflicts() const
{
    return fUndo.empty() ? QStringList() : conflicts(fUndo.back(), false);
}

QStringList UndoHistory::redoConflicts() const
{
    return fRedo.empty() ? QStringList() : conflicts(fRedo.front(), true);
}

bool UndoHistory::canUndoCleanly() const
{
    return !fUndo.empty() && undoConflicts().isEmpty();
}

bool UndoHistory::canRedoCleanly() const
{
    return !fRedo.empty() && redoConflicts().isEmpty();
}

QString UndoHistory::undoText() const
{
    if (fUndo.empty())
        return tr("Undo");
    if (!canUndoCleanly())
        return tr("Undo %1 (changed on the device since)").arg(undoLabel());
    return tr("Undo %1").arg(undoLabel());
}

QString UndoHistory::redoText() const
{
    if (fRedo.empty())
        return tr("Redo");
    if (!canRedoCleanly())
        return tr("Redo %1 (changed on the device since)").arg(redoLabel());
    return tr("Redo %1").arg(redoLabel());
}

void UndoHistory::replay(const Step &step, const QString &label, bool forward)
{
    fReplaying = true;
    fChanges.beginGesture(label);
    if (forward) {
        for (const Element &e : step.elements)
            fChanges.send(e.var, e.indexes, e.after);
    } else {
        // Backwards, so that an element set because of another goes back before it.
        for (auto e = step.elements.rbegin(); e != step.elements.rend(); ++e)
            fChanges.send(e->var, e->indexes, e->before);
    }
    fChanges.endGesture();
    fReplaying = false;
}

bool UndoHistory::undo()
{
    if (!canUndo())
        return false;
    Step step = std::move(fUndo.back());
    fUndo.pop_back();
    replay(step, tr("Undo %1").arg(step.label), false);
    fRedo.push_front(std::move(step));
    emit changed();
    return true;
}

bool UndoHistory::redo()
{
    if (!canRedo())
        return false;
    Step step = std::move(fRedo.front());
    fRedo.pop_front();
    replay(step, tr("Redo %1").arg(step.label), true);
    fUndo.push_back(std::move(step));
    emit changed();
    return true;
}

void UndoHistory::clear()
{
    fUndo.clear();
    fRedo.clear();
    fPending = {};
    fRecording = false;
    emit changed();
}

void UndoHistory::begun(const QString &label)
{
    if (!fReplaying) {
        fPending = {label, {}};
        fRecording = true;
        fUnrecordable = false;
    }
    emit changed(); // nothing can be undone while it is under way
}

void UndoHistory::sent(int var, const TVarArrayGetIndex &indexes, quint16 value, quint16 previous)
{
    if (fReplaying || !fRecording)
        return;
    if (isAction(var))
        fUnrecordable = true;
    const int flat = fMirror.GetVarData(var).FlatIndexOf(indexes);
    for (Element &e : fPending.elements) {
        if (e.var == var && e.flat == flat) {
            e.after = value; // the first previous stands: a drag goes back to before it began
            return;
        }
    }
    fPending.elements.push_back({var, indexes, flat, previous, value});
}

void UndoHistory::ended()
{
    if (fReplaying || !fRecording) {
        emit changed();
        return;
    }
    fRecording = false;
    Step step = std::exchange(fPending, {});
    // An element dragged away and back to where it was has nothing to undo.
    std::erase_if(step.elements, [](const Element &e) { return e.before == e.after; });
    if (!fUnrecordable && !step.elements.empty()) {
        fUndo.push_back(std::move(step));
        fRedo.clear();
        while (int(fUndo.size()) > fLimit)
            fUndo.pop_front();
    }
    emit changed();
}
