/*
 * Counts nested gestures and passes values to the driver, announcing both by signal. The depth
 * counter decides everything: gestureBegun fires on the step from 0 to 1, gestureEnded on the step
 * back to 0.
 */
#include "OperatorChanges.h"

OperatorChanges::OperatorChanges(TClassComDriverIndexed &driver, QObject *parent)
    : QObject(parent)
    , fDriver(driver)
{
}

void OperatorChanges::beginGesture(const QString &label)
{
    if (fDepth++ > 0)
        return;
    fLabel = label;
    fValues = 0;
    emit gestureBegun(label);
}

void OperatorChanges::send(int var, const TVarArrayGetIndex &indexes, quint16 value)
{
    if (var < 0 || var >= fDriver.VarCount() || fDriver.ConMode() != cmVAR)
        return;
    TVariable &v = fDriver.GetVarData(var);
    if (!AddressesElement(v, indexes)) {
        fDriver.SendVar(var, indexes, value); // it says why nothing goes out
        return;
    }
    if (fDepth == 0) {
        // A lone value is a gesture of its own, named after its element.
        Gesture lone(*this, ElementName(v, indexes));
        // The guard has raised the depth to 1, so this second call takes the path below.
        send(var, indexes, value);
        return;
    }
    const quint16 previous = v.GetValue(indexes);
    fDriver.SendVar(var, indexes, value);
    ++fValues;
    emit valueSent(var, indexes, value, previous);
}

void OperatorChanges::endGesture()
{
    if (fDepth == 0 || --fDepth > 0)
        return;
    const QString label = fLabel;
    fLabel.clear();
    emit gestureEnded(label, fValues);
}

void OperatorChanges::abandonGesture()
{
    if (fDepth == 0)
        return;
    // Collapses any nesting: from depth 3, the end below still reaches 0 and is announced once.
    fDepth = 1;
    endGesture();
}
