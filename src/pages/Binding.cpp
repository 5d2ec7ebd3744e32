#include "Binding.h"

#include "ClassComDriverIndexed.h"
#include "TamponVar.h"

#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>

namespace Binding {

int toBar(TTransform transform, int raw, int min, int max)
{
    return transform == TTransform::Inverted ? max - raw + min : raw;
}

int barToDevice(TTransform transform, int position, int min, int max)
{
    return transform == TTransform::Inverted ? max - position + min : position;
}

int toField(TTransform transform, int raw, int min, int max)
{
    switch (transform) {
    case TTransform::Direct: return raw;
    case TTransform::Inverted: return max - raw + min;
    case TTransform::Centred: return raw - CentreValue;
    }
    return raw;
}

int fieldToDevice(TTransform transform, int shown, int min, int max)
{
    switch (transform) {
    case TTransform::Direct: return shown;
    case TTransform::Inverted: return max - shown + min;
    case TTransform::Centred: return shown + CentreValue;
    }
    return shown;
}

TIndexSource noIndex()
{
    return [] { return TVarArrayGetIndex(); };
}

TIndexSource fixedIndex(std::initializer_list<int> indexes)
{
    TVarArrayGetIndex fixed;
    for (int i : indexes)
        fixed.append(i);
    return [fixed] { return fixed; };
}

TIndexSource currentIndex(std::function<int()> current)
{
    return [current = std::move(current)] {
        TVarArrayGetIndex indexes;
        indexes.append(current());
        return indexes;
    };
}

} // namespace Binding

using namespace Binding;

TPageBindings::TPageBindings(TClassComDriverIndexed &driver, QObject *parent)
    : QObject(parent)
    , fDriver(driver)
{
    auto monotonic = std::make_shared<QElapsedTimer>();
    monotonic->start();
    fClock = [monotonic] { return monotonic->elapsed(); };
    fTimer.setInterval(TickInterval);
    connect(&fTimer, &QTimer::timeout, this, &TPageBindings::tick);
}

TPageBindings::~TPageBindings() = default;

int TPageBindings::addRow(const TBindingRow &row)
{
    if (row.variable < 0 || row.variable >= fDriver.VarCount())
        qWarning() << "TPageBindings: a row names variable" << row.variable << "which does not exist";
    if (row.pattern == TPattern::ItemList && !row.list)
        qWarning() << "TPageBindings: an item-list row of variable" << row.variable << "has no label list";
    fRows.push_back(row);
    fControls.emplace_back();
    return int(fRows.size()) - 1;
}

void TPageBindings::attach(int row, QObject *control)
{
    if (validRow(row, "attach") && control)
        fControls[std::size_t(row)].append(control);
}

QList<QObject *> TPageBindings::controlsOf(int row) const
{
    QList<QObject *> live;
    if (row >= 0 && row < rowCount())
        for (const QPointer<QObject> &c : fControls[std::size_t(row)])
            if (c)
                live.append(c.data());
    return live;
}

std::pair<int, int> TPageBindings::barRange(int row) const
{
    const TBindingRow &r = fRows[std::size_t(row)];
    const int min = fDriver.GetVarMin(r.variable);
    const int max = fDriver.GetVarMax(r.variable);
    const int a = toBar(r.transform, min, min, max);
    const int b = toBar(r.transform, max, min, max);
    return {std::min(a, b), std::max(a, b)};
}

std::pair<int, int> TPageBindings::fieldRange(int row) const
{
    const TBindingRow &r = fRows[std::size_t(row)];
    const int min = fDriver.GetVarMin(r.variable);
    const int max = fDriver.GetVarMax(r.variable);
    const int a = toField(r.transform, min, min, max);
    const int b = toField(r.transform, max, min, max);
    return {std::min(a, b), std::max(a, b)};
}

TVarArrayGetIndex TPageBindings::elementOf(int row) const
{
    return fRows[std::size_t(row)].index();
}

TTamponVar *TPageBindings::bufferOf(int variable, const TVarArrayGetIndex &indexes) const
{
    const auto it = fElements.find(Key{variable, std::vector<int>(indexes.begin(), indexes.end())});
    return it == fElements.end() ? nullptr : it->second.buffer.get();
}

bool TPageBindings::validRow(int row, const char *action) const
{
    if (row >= 0 && row < rowCount())
        return true;
    qWarning() << "TPageBindings:" << action << "on row" << row << "which does not exist";
    return false;
}

// A row whose index source points outside the variable would send to an element that does
// not exist; refusing here keeps such a fault visible instead of reaching the device.
bool TPageBindings::addressable(int row, TVarArrayGetIndex &indexes) const
{
    const TBindingRow &r = fRows[std::size_t(row)];
    if (r.variable < 0 || r.variable >= fDriver.VarCount())
        return false;
    indexes = r.index();
    const TVariable &var = fDriver.GetVarData(r.variable);
    bool ok = int(indexes.size()) == var.DimensionCount();
    for (int d = 0; ok && d < int(indexes.size()); ++d)
        ok = indexes[d] >= 0 && indexes[d] < var.DimensionLength(d);
    if (!ok)
        qWarning() << "TPageBindings: row" << row << "addresses" << ElementName(var, indexes)
                   << "which the variable does not have";
    return ok;
}

TPageBindings::Element &TPageBindings::elementState(int variable, const TVarArrayGetIndex &indexes)
{
    Element &e = fElements[Key{variable, std::vector<int>(indexes.begin(), indexes.end())}];
    if (!e.buffer)
        e.buffer = std::make_unique<TTamponVar>();
    return e;
}

int TPageBindings::mirror(int variable, const TVarArrayGetIndex &indexes) const
{
    // GetValue only flags out-of-limit reads; the value itself is what the page shows.
    return const_cast<TClassComDriverIndexed &>(fDriver).GetVarData(variable).GetValue(indexes);
}

void TPageBindings::send(int variable, const TVarArrayGetIndex &indexes, int value)
{
    const int min = fDriver.GetVarMin(variable);
    const int max = fDriver.GetVarMax(variable);
    fDriver.SendVar(variable, indexes, quint16(std::clamp(value, min, max)));
}

// Sends and leaves exactly this value waiting for its echo in the element's buffer.
void TPageBindings::sendPaced(Element &element, int variable, const TVarArrayGetIndex &indexes, int value)
{
    send(variable, indexes, value);
    element.buffer->SetJovWrite(value);
    element.sentAt = now();
    element.endOfDrag = false;
    updateTimer();
}

void TPageBindings::userSlider(int row, int position)
{
    TVarArrayGetIndex indexes;
    if (!validRow(row, "userSlider") || !addressable(row, indexes))
        return;
    const TBindingRow &r = fRows[std::size_t(row)];
    const int min = fDriver.GetVarMin(r.variable);
    const int max = fDriver.GetVarMax(r.variable);
    const int value = std::clamp(barToDevice(r.transform, position, min, max), min, max);
    Element &e = elementState(r.variable, indexes);
    TTamponVar &buffer = *e.buffer;
    if (!buffer.Vide()) {
        // A value is in flight: queue this one for the next echo.
        if (buffer.GetJovWrite() != value)
            buffer.SetJovWrite(value);
        return;
    }
    if (value == mirror(r.variable, indexes))
        return;
    sendPaced(e, r.variable, indexes, value);
}

void TPageBindings::userEndOfDrag(int row)
{
    TVarArrayGetIndex indexes;
    if (!validRow(row, "userEndOfDrag") || !addressable(row, indexes))
        return;
    TTamponVar *buffer = bufferOf(fRows[std::size_t(row)].variable, indexes);
    if (buffer && !buffer->Vide())
        elementState(fRows[std::size_t(row)].variable, indexes).endOfDrag = true;
}

// Sends a control's value at once, through the transform of that control's side.
void TPageBindings::sendUnpaced(int row, const char *action, int shown, int (*toDevice)(TTransform, int, int, int))
{
    TVarArrayGetIndex indexes;
    if (!validRow(row, action) || !addressable(row, indexes))
        return;
    const TBindingRow &r = fRows[std::size_t(row)];
    send(r.variable, indexes, toDevice(r.transform, shown, fDriver.GetVarMin(r.variable), fDriver.GetVarMax(r.variable)));
}

void TPageBindings::userBarUnpaced(int row, int position)
{
    sendUnpaced(row, "userBarUnpaced", position, barToDevice);
}

void TPageBindings::userField(int row, int value)
{
    sendUnpaced(row, "userField", value, fieldToDevice);
}

void TPageBindings::userItem(int row, int itemIndex)
{
    TVarArrayGetIndex indexes;
    if (!validRow(row, "userItem") || !addressable(row, indexes))
        return;
    const TBindingRow &r = fRows[std::size_t(row)];
    if (!r.list)
        return;
    // Asking the list for an item it does not have yields 0, a value the operator never chose.
    if (itemIndex < 0 || itemIndex >= r.list->Count()) {
        qWarning() << "TPageBindings: item" << itemIndex << "is outside" << r.list->name << "(row" << row
                   << "), nothing sent";
        return;
    }
    send(r.variable, indexes, Labels::ValueOfItem(*r.list, itemIndex));
}

void TPageBindings::userToggle(int row)
{
    TVarArrayGetIndex indexes;
    if (!validRow(row, "userToggle") || !addressable(row, indexes))
        return;
    const int variable = fRows[std::size_t(row)].variable;
    send(variable, indexes, (mirror(variable, indexes) ^ 1) & 127);
}

void TPageBindings::report(int varNumber)
{
    // Only a report of an element is that element's echo: a report of another element of
    // the same variable, or a replay of held-back events, releases nothing. The element is
    // released even when no row addresses it any more (the page moved to another input
    // while its value was in flight).
    if (const TVarArrayGetIndex *reported = fDriver.ReportedElement(varNumber)) {
        const auto found = fElements.find(Key{varNumber, std::vector<int>(reported->begin(), reported->end())});
        if (found != fElements.end() && !found->second.buffer->Vide())
            consumeEcho(found->second, varNumber, *reported);
    }
    for (int row = 0; row < rowCount(); ++row) {
        const TBindingRow &r = fRows[std::size_t(row)];
        if (r.variable != varNumber)
            continue;
        TVarArrayGetIndex indexes;
        if (!addressable(row, indexes))
            continue;
        const auto found = fElements.find(Key{r.variable, std::vector<int>(indexes.begin(), indexes.end())});
        const bool pending = found != fElements.end() && !found->second.buffer->Vide();
        // A bar still waiting for its own echo stays under the operator's hand.
        if (r.pattern == TPattern::SliderPair && pending)
            showField(row);
        else
            showRow(row);
    }
    updateTimer();
}

// The device answered the value in flight: send the next one the operator moved to, if any.
// Returns whether a value is in flight again.
bool TPageBindings::consumeEcho(Element &e, int variable, const TVarArrayGetIndex &indexes)
{
    TTamponVar &buffer = *e.buffer;
    const int device = mirror(variable, indexes);
    if (e.endOfDrag) {
        // The drag is over: only its final position still matters.
        const int last = buffer.GetJovWrite();
        buffer.GetLastJovRead();
        e.endOfDrag = false;
        if (last == device)
            return false;
        sendPaced(e, variable, indexes, last);
        return true;
    }
    int next = 0;
    do
        next = buffer.GetJovRead();
    while (!buffer.Vide() && next == device);
    if (buffer.Vide())
        return false;
    send(variable, indexes, next);
    e.sentAt = now();
    return true;
}

void TPageBindings::showField(int row)
{
    TVarArrayGetIndex indexes;
    if (!addressable(row, indexes))
        return;
    const TBindingRow &r = fRows[std::size_t(row)];
    emit ShowField(row, toField(r.transform, mirror(r.variable, indexes), fDriver.GetVarMin(r.variable),
                                fDriver.GetVarMax(r.variable)));
}

void TPageBindings::showRow(int row)
{
    TVarArrayGetIndex indexes;
    if (!addressable(row, indexes))
        return;
    const TBindingRow &r = fRows[std::size_t(row)];
    const int device = mirror(r.variable, indexes);
    switch (r.pattern) {
    case TPattern::SliderPair:
        emit Show(row, toBar(r.transform, device, fDriver.GetVarMin(r.variable), fDriver.GetVarMax(r.variable)));
        emit ShowField(row, toField(r.transform, device, fDriver.GetVarMin(r.variable), fDriver.GetVarMax(r.variable)));
        break;
    case TPattern::ItemList:
        emit Show(row, r.list ? Labels::ItemOfValue(*r.list, device) : -1);
        break;
    case TPattern::Toggle:
        emit Show(row, device);
        break;
    }
}

void TPageBindings::refreshRow(int row)
{
    if (validRow(row, "refreshRow"))
        showRow(row);
}

void TPageBindings::refresh()
{
    for (int row = 0; row < rowCount(); ++row)
        showRow(row);
}

void TPageBindings::ClearAll()
{
    for (auto &[key, e] : fElements) {
        e.buffer->Clear();
        e.endOfDrag = false;
    }
    updateTimer();
}

void TPageBindings::tick()
{
    const qint64 t = now();
    for (auto &[key, e] : fElements) {
        if (e.buffer->Vide() || t - e.sentAt < EchoTimeout)
            continue;
        const int newest = e.buffer->GetJovWrite();
        e.buffer->GetLastJovRead();
        e.endOfDrag = false;
        TVarArrayGetIndex indexes;
        for (int i : key.second)
            indexes.append(i);
        send(key.first, indexes, newest);
    }
    updateTimer();
}

void TPageBindings::updateTimer()
{
    const bool waiting = std::any_of(fElements.begin(), fElements.end(),
                                     [](const auto &kv) { return !kv.second.buffer->Vide(); });
    if (waiting && !fTimer.isActive())
        fTimer.start();
    else if (!waiting && fTimer.isActive())
        fTimer.stop();
}
