#pragma once

#include "ClassComDriverIndexed.h"

#include <QObject>
#include <QString>

// The one way out for the operator's changes of device values. Every control, the canvas,
// the framing control and the live column send through here instead of calling the
// driver's setters, and say which gesture a value belongs to (a drag from press to
// release, a click, a typed value), so that whatever records the operator's work (undo,
// a remote surface, offline editing) listens in one place.
//
// A value sent outside a gesture is a gesture of its own. A gesture begun while another
// is under way joins it (a handler of one control that moves another): the outer one's
// label stands and only the outermost end ends it.
class OperatorChanges : public QObject
{
    Q_OBJECT
public:
    explicit OperatorChanges(TClassComDriverIndexed &driver, QObject *parent = nullptr);

    void beginGesture(const QString &label);
    // Through the driver's SendVar. An element the variable lacks, or a link not in
    // variable mode, sends nothing and records nothing.
    void send(int var, const TVarArrayGetIndex &indexes, quint16 value);
    void send(int var, quint16 value) { send(var, TVarArrayGetIndex(), value); }
    // Unmatched ends are ignored: a gesture may have been ended by the loss of the device.
    void endGesture();
    // The device the gesture was for is gone: what is under way ends here, and the
    // window's own end later is ignored.
    void abandonGesture();

    bool inGesture() const { return fDepth > 0; }
    QString gestureLabel() const { return fDepth > 0 ? fLabel : QString(); }
    // Values sent since the gesture under way began.
    int gestureValues() const { return fValues; }

    // Begins on construction, ends on destruction: one gesture for a click handler.
    class Gesture
    {
    public:
        Gesture(OperatorChanges &changes, const QString &label) : fChanges(changes) { changes.beginGesture(label); }
        ~Gesture() { fChanges.endGesture(); }
        Gesture(const Gesture &) = delete;
        Gesture &operator=(const Gesture &) = delete;

    private:
        OperatorChanges &fChanges;
    };

signals:
    void gestureBegun(const QString &label);
    // previous: what the mirror held for the element just before, that is the value the
    // device last reported (0 when it has not reported the element).
    void valueSent(int var, const TVarArrayGetIndex &indexes, quint16 value, quint16 previous);
    // values: how many were sent during the gesture (a click may send none).
    void gestureEnded(const QString &label, int values);

private:
    TClassComDriverIndexed &fDriver;
    int fDepth = 0;
    QString fLabel;
    int fValues = 0;
};
