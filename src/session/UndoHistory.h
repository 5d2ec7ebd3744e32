#pragma once

#include "ClassComDriverIndexed.h"

#include <QObject>
#include <QString>

#include <deque>
#include <vector>

class DeviceSession;
class OperatorChanges;

// The operator's finished gestures as steps that can be undone and redone. A step keeps,
// per element the gesture touched, the value before it (the device's report when the
// gesture first touched the element) and the value the operator last sent. Undo and redo
// send again through the one way out, as a gesture of their own that is not a step.
//
// A step only resends values, so a gesture that made the device act (a take, a copy, a
// memory store, an autoset, stand-by) is no step: resending the value before it would
// not bring back what the action changed.
class UndoHistory : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultLimit = 100;

    // mirror: where the device's last reports are read, to tell whether a step still holds.
    UndoHistory(OperatorChanges &changes, TClassComDriverIndexed &mirror, QObject *parent = nullptr);
    // On the session's changes and mirror; the history is cleared whenever the link goes
    // down and when a device connects, so no step reaches a device it was not made on.
    explicit UndoHistory(DeviceSession &session, QObject *parent = nullptr);

    // The oldest steps go first once there are more.
    void setLimit(int steps);
    int limit() const { return fLimit; }

    // Nothing can be undone or redone while a gesture is under way: its sends would join it.
    bool canUndo() const;
    bool canRedo() const;
    int undoCount() const { return int(fUndo.size()); }
    int redoCount() const { return int(fRedo.size()); }
    QString undoLabel() const { return fUndo.empty() ? QString() : fUndo.back().label; }
    QString redoLabel() const { return fRedo.empty() ? QString() : fRedo.front().label; }

    // Whether the device still holds what the step left (undo) or what its undo left
    // (redo). False means another client, a take or the device itself changed an element
    // since: undoing then overwrites that change, which the operator should be asked about.
    bool canUndoCleanly() const;
    bool canRedoCleanly() const;
    // The menu's texts: "Undo Move layer", "Undo Move layer (changed on the device since)",
    // "Undo" when there is nothing.
    QString undoText() const;
    QString redoText() const;
    // The elements of the next undo (redo) the device changed since, by element name.
    QStringList undoConflicts() const;
    QStringList redoConflicts() const;

    // Sends the step's values as the gesture "Undo <label>" ("Redo <label>"); false when
    // there is nothing to do or a gesture is under way.
    bool undo();
    bool redo();
    void clear();

signals:
    // What can be undone or redone, or whether it can be now, may have changed.
    void changed();

private:
    struct Element
    {
        int var;
        TVarArrayGetIndex indexes;
        int flat; // the element's place in its variable, to find it again cheaply
        quint16 before;
        quint16 after;
    };
    struct Step
    {
        QString label;
        std::vector<Element> elements; // in the order the gesture first touched them
    };

    void begun(const QString &label);
    void sent(int var, const TVarArrayGetIndex &indexes, quint16 value, quint16 previous);
    void ended();
    void replay(const Step &step, const QString &label, bool forward);
    QStringList conflicts(const Step &step, bool forward) const;

    OperatorChanges &fChanges;
    TClassComDriverIndexed &fMirror;
    int fLimit = DefaultLimit;
    std::deque<Step> fUndo; // newest last
    std::deque<Step> fRedo; // next to redo first
    Step fPending;
    bool fRecording = false;
    bool fReplaying = false;
    bool fUnrecordable = false;
};
