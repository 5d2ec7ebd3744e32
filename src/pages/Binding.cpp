/*
 * Connects the controls of a page to device variables in both directions. Operator input enters
 * through the user methods: slider moves go through fPacer, which hands values to send() through
 * its callback, while fields, items and toggles call send() directly. Reports enter through
 * elementReported() and variableRefreshed(), which run the rules first, then update rows, then
 * texts. The pacer, the pending marks and the row lookup all name an element by the same packed
 * key. A row has to be added before views or controls are attached to its number.
 */
#include "Binding.h"

#include "ClassComDriverIndexed.h"
#include "Rounding.h"
#include "TamponVar.h"

#include <QDebug>

#include <algorithm>
#include <chrono>

namespace Binding {

int toBar(TTransform transform, int raw, int min, int max)
{
    // Centred and Scaled rows move the bar in raw device units. Inverted mirrors within the
    // limits: with 0..255 a raw 10 stands at 245, and the same formula in barToDevice() gives 10
    // back.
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
    // The product is formed in 64 bits before dividing, so it cannot overflow an int. A raw value
    // equal to max gives exactly ScaledFull, and a max of 0 shows 0 instead of dividing by zero.
    case TTransform::Scaled: return max > 0 ? int(RoundHalfEven(qint64(raw) * ScaledFull, max)) : 0;
    }
    return raw;
}

int fieldToDevice(TTransform transform, int shown, int min, int max)
{
    switch (transform) {
    case TTransform::Direct: return shown;
    case TTransform::Inverted: return max - shown + min;
    case TTransform::Centred: return shown + CentreValue;
    // Without a usable maximum no device value corresponds to the field, and -1 says so:
    // sendUnpaced() drops a result that is still negative after the row's outgoing rule.
    case TTransform::Scaled: return max > 0 ? int(RoundHalfEven(qint64(shown) * max, ScaledFull)) : -1;
    }
    return shown;
}

TElementKey elementKey(int variable, const TVarArrayGetIndex &indexes)
{
    // Packs the variable and up to three indexes into 16-bit fields, variable on top. Variable 2
    // with indexes 1, 3 becomes 0x0002000100030000. Missing indexes count as 0, so {1, 3} and {1,
    // 3, 0} of one variable share a key, and an index after the third is not part of it.
    TElementKey key = quint16(variable);
    for (int d = 0; d < 3; ++d)
        key = (key << 16) | (d < indexes.size() ? quint16(indexes[d]) : 0);
    return key;
}

TIndexSource TIndexSource::fixed(const TVarArrayGetIndex &indexes)
{
    TIndexSource s;
    s.fFixed = indexes;
    return s;
}

TIndexSource operator+(const TIndexSource &first, const TIndexSource &then)
{
    // Two fixed sources are joined once and stay fixed, which lets addRow() file the row under its
    // key. Otherwise both are evaluated again at each call, with the indexes of first ahead of
    // those of then.
    if (first.isFixed() && then.isFixed()) {
        TVarArrayGetIndex both = first.fFixed;
        both.append(then.fFixed.constData(), then.fFixed.size());
        return TIndexSource::fixed(both);
    }
    return TIndexSource([first, then] {
        TVarArrayGetIndex both = first();
        const TVarArrayGetIndex rest = then();
        both.append(rest.constData(), rest.size());
        return both;
    });
}

TIndexSource noIndex()
{
    return TIndexSource();
}

TIndexSource fixedIndex(std::initializer_list<int> indexes)
{
    TVarArrayGetIndex fixed;
    for (int i : indexes)
        fixed.append(i);
    return TIndexSource::fixed(fixed);
}

TIndexSource currentIndex(std::function<int()> current)
{
    return TIndexSource([current = std::move(current)] {
        TVarArrayGetIndex indexes;
        indexes.append(current());
        return indexes;
    });
}

TIndexSource presetLayer(std::function<int()> preset, std::function<int()> layer)
{
    return currentIndex(std::move(preset)) + currentIndex(std::move(layer));
}

} // namespace Binding

using namespace Binding;

quint64 TPageBindings::sViewsTouched = 0;

TPageBindings::TPageBindings(DeviceSession &session, QObject *parent)
    : QObject(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fPacer(PacingRule::slider(), [this](EchoPacer::Key key, int value) {
        // The pacer knows an element only by its key; fPaced, filled by userSlider(), gives back
        // the variable and indexes that send() needs. The mark is set after each send, so its age
        // counts from the latest value.
        const auto it = fPaced.find(key);
        if (it != fPaced.end()) {
            send(it->second.first, it->second.second, value);
            markSent(key);
        }
    })
{
    fTimer.setInterval(TickInterval);
    connect(&fTimer, &QTimer::timeout, this, &TPageBindings::tick);
    fPacer.setTicker([this](bool needed) {
        fPacerTicks = needed;
        updateTimer();
    });
}

void TPageBindings::setClock(std::function<qint64()> clock)
{
    fClock = clock;
    fPacer.setClock(std::move(clock));
}

qint64 TPageBindings::now() const
{
    if (fClock)
        return fClock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The marks need the ticks too: an answer that never comes must not leave its mark on.
void TPageBindings::updateTimer()
{
    const bool needed = fPacerTicks || !fMarked.empty();
    if (needed && !fTimer.isActive())
        fTimer.start();
    else if (!needed && fTimer.isActive())
        fTimer.stop();
}

void TPageBindings::markSent(TElementKey key)
{
    const bool wasShown = fMarked.count(key) != 0;
    // Each further send restarts the timeout that tick() checks, but the views are told only on
    // the change from unmarked to marked.
    fMarked[key] = now();
    if (!wasShown) {
        showPendingOf(key, true);
        updateTimer();
    }
}

void TPageBindings::unmark(TElementKey key)
{
    if (fMarked.erase(key) == 0)
        return;
    showPendingOf(key, false);
    updateTimer();
}

void TPageBindings::showPendingOf(TElementKey key, bool pending)
{
    // Rows with a fixed index are found directly by key. The others have to be asked which element
    // they address now, and fPaced supplies the variable that narrows the search to its own
    // readers.
    if (const auto fixed = fFixedRows.find(key); fixed != fFixedRows.end())
        for (int row : fixed->second)
            showPendingOfRow(row, pending);
    const auto paced = fPaced.find(key);
    if (paced == fPaced.end())
        return;
    const auto readers = fReaders.find(paced->second.first);
    if (readers == fReaders.end())
        return;
    for (int row : readers->second.dynamicRows)
        if (elementKey(paced->second.first, elementOf(row)) == key)
            showPendingOfRow(row, pending);
}

void TPageBindings::showPendingOfRow(int row, bool pending)
{
    const std::vector<ViewRef> views = fRows[std::size_t(row)].views;
    for (const ViewRef &v : views)
        if (v.owner)
            v.view->showPending(pending);
}

bool TPageBindings::pendingShown(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    TVarArrayGetIndex indexes;
    if (!addressable(row, indexes))
        return false;
    return fMarked.count(elementKey(fRows[std::size_t(row)].def.variable, indexes)) != 0;
}

TPageBindings::~TPageBindings() = default;

TPageBindings::Readers &TPageBindings::readersOf(int variable)
{
    // The session hands this window the reports of the variables its rows read, and no other.
    fSession.listen(variable, this, this);
    return fReaders[variable];
}

int TPageBindings::addRow(const TBindingRow &row)
{
    const int r = int(fRows.size());
    if (row.variable < 0 || row.variable >= fDriver.VarCount()) {
        qWarning() << "TPageBindings: a row names variable" << row.variable << "which does not exist";
        // The row is kept though it reads nothing, so the returned number stays a valid position
        // in fRows. It is not registered with any variable, and addressable() refuses it for
        // sending and showing.
        fRows.push_back({row, {}, {}});
        return r;
    }
    if (row.pattern == TPattern::ItemList && !row.list)
        qWarning() << "TPageBindings: an item-list row of variable" << row.variable << "has no label list";
    fRows.push_back({row, {}, {}});
    Readers &readers = readersOf(row.variable);
    readers.rows.push_back(r);
    // fFixedRows lets a report find these rows with one lookup. A dynamic row cannot be filed
    // under a key, because its element may differ at the next report, so it is compared each time.
    if (row.index.isFixed())
        fFixedRows[elementKey(row.variable, row.index())].push_back(r);
    else
        readers.dynamicRows.push_back(r);
    return r;
}

int TPageBindings::addText(const TTextRow &row)
{
    const int t = int(fTexts.size());
    fTexts.push_back({row, {}});
    for (int v : row.variables)
        if (v >= 0 && v < fDriver.VarCount())
            readersOf(v).texts.push_back(t);
    return t;
}

int TPageBindings::addRule(std::vector<int> variables, std::function<void()> run)
{
    const int r = int(fRules.size());
    for (int v : variables)
        if (v >= 0 && v < fDriver.VarCount())
            readersOf(v).rules.push_back(r);
    fRules.push_back({std::move(variables), std::move(run), std::nullopt});
    return r;
}

int TPageBindings::addRule(std::vector<int> variables, TIndexSource element, std::function<void()> run)
{
    const int r = addRule(std::move(variables), std::move(run));
    fRules[std::size_t(r)].element = std::move(element);
    return r;
}

void TPageBindings::attachView(int row, QObject *owner, TBindingView *view)
{
    if (!validRow(row, "attachView") || !view)
        return;
    fRows[std::size_t(row)].views.push_back({owner, view});
    if (fRows[std::size_t(row)].def.pattern == TPattern::SliderPair) {
        const auto [barLo, barHi] = barRange(row);
        const auto [fieldLo, fieldHi] = fieldRange(row);
        view->setRange(barLo, barHi, fieldLo, fieldHi);
    }
}

void TPageBindings::attachTextView(int textRow, QObject *owner, TBindingView *view)
{
    if (textRow >= 0 && textRow < int(fTexts.size()) && view)
        fTexts[std::size_t(textRow)].views.push_back({owner, view});
}

void TPageBindings::attach(int row, QObject *control)
{
    if (validRow(row, "attach") && control)
        fRows[std::size_t(row)].controls.append(control);
}

QList<QObject *> TPageBindings::controlsOf(int row) const
{
    QList<QObject *> live;
    if (row >= 0 && row < rowCount())
        for (const QPointer<QObject> &c : fRows[std::size_t(row)].controls)
            if (c)
                live.append(c.data());
    return live;
}

std::pair<int, int> TPageBindings::barRange(int row) const
{
    const TBindingRow &r = fRows[std::size_t(row)].def;
    const int min = fDriver.GetVarMin(r.variable);
    const int max = fDriver.GetVarMax(r.variable);
    // Inverted swaps the ends: with limits 0..255, min maps to 255 and max to 0, so the pair is
    // ordered before it is returned.
    const int a = toBar(r.transform, min, min, max);
    const int b = toBar(r.transform, max, min, max);
    return {std::min(a, b), std::max(a, b)};
}

std::pair<int, int> TPageBindings::limits(int row) const
{
    const TBindingRow &r = fRows[std::size_t(row)].def;
    const int min = fDriver.GetVarMin(r.variable);
    // A Scaled row may take its full scale from scaleMax() at each call, so the same field value
    // can stand for different device values as that maximum changes. The minimum is the driver's
    // in either case.
    const int max = r.transform == TTransform::Scaled && r.scaleMax ? r.scaleMax() : fDriver.GetVarMax(r.variable);
    return {min, max};
}

std::pair<int, int> TPageBindings::fieldRange(int row) const
{
    const TBindingRow &r = fRows[std::size_t(row)].def;
    if (r.transform == TTransform::Scaled)
        return {0, ScaledFull};
    const int min = fDriver.GetVarMin(r.variable);
    const int max = fDriver.GetVarMax(r.variable);
    const int a = toField(r.transform, min, min, max);
    const int b = toField(r.transform, max, min, max);
    return {std::min(a, b), std::max(a, b)};
}

TVarArrayGetIndex TPageBindings::elementOf(int row) const
{
    return fRows[std::size_t(row)].def.index();
}

TTamponVar *TPageBindings::bufferOf(int variable, const TVarArrayGetIndex &indexes) const
{
    return const_cast<TTamponVar *>(fPacer.buffer(elementKey(variable, indexes)));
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
    const TBindingRow &r = fRows[std::size_t(row)].def;
    if (r.variable < 0 || r.variable >= fDriver.VarCount())
        return false;
    indexes = r.index();
    const TVariable &var = fDriver.GetVarData(r.variable);
    if (AddressesElement(var, indexes))
        return true;
    qWarning() << "TPageBindings: row" << row << "addresses" << ElementName(var, indexes)
               << "which the variable does not have";
    return false;
}

bool TPageBindings::pending(int variable, const TVarArrayGetIndex &indexes) const
{
    return !fPaced.empty() && fPacer.onItsWay(elementKey(variable, indexes));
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
    // Clamped to the driver's limits before narrowing to 16 bits: with limits 0..255, 300 goes out
    // as 255. Paced and unpaced values both pass here on their way to the device.
    fSession.changes().send(variable, indexes, quint16(std::clamp(value, min, max)));
}

void TPageBindings::userBeginDrag(int row)
{
    TVarArrayGetIndex indexes;
    if (!validRow(row, "userBeginDrag") || !addressable(row, indexes))
        return;
    const int variable = fRows[std::size_t(row)].def.variable;
    fSession.changes().beginGesture(ElementName(fDriver.GetVarData(variable), indexes));
}

// A drag's later values go out on the device's echoes, after the operator let go: the
// gesture they belong to stays open until the last of them is out.
void TPageBindings::holdGesture(TElementKey key)
{
    OperatorChanges &changes = fSession.changes();
    if (!changes.inGesture() || !fPacer.onItsWay(key))
        return;
    if (std::find(fHeldKeys.begin(), fHeldKeys.end(), key) == fHeldKeys.end())
        fHeldKeys.push_back(key);
    // One extra begin covers all held keys. It is matched by the endGesture() in
    // releaseGestureIfDrained(), so the one in userReleaseDrag() does not close the gesture while
    // a value is still on its way.
    if (!fHoldingGesture) {
        fHoldingGesture = true;
        changes.beginGesture(changes.gestureLabel());
    }
}

void TPageBindings::releaseGestureIfDrained()
{
    if (!fHoldingGesture)
        return;
    if (std::any_of(fHeldKeys.begin(), fHeldKeys.end(), [this](TElementKey key) { return fPacer.onItsWay(key); }))
        return;
    fHeldKeys.clear();
    fHoldingGesture = false;
    fSession.changes().endGesture();
}

void TPageBindings::userSlider(int row, int position)
{
    TVarArrayGetIndex indexes;
    if (!validRow(row, "userSlider") || !addressable(row, indexes))
        return;
    const TBindingRow &r = fRows[std::size_t(row)].def;
    const int min = fDriver.GetVarMin(r.variable);
    const int max = fDriver.GetVarMax(r.variable);
    // The position is turned into a device value before any comparison: an Inverted bar at 200
    // with limits 0..255 gives 55. The clamp makes the value compared with the mirror the same one
    // send() would write.
    const int value = std::clamp(barToDevice(r.transform, position, min, max), min, max);
    const TElementKey key = elementKey(r.variable, indexes);
    if (fPacer.onItsWay(key)) {
        // A value is in flight: queue this one for the next echo.
        if (fPacer.newest(key) != value)
            fPacer.move(key, value);
        return;
    }
    // With nothing in flight, a bar put where the mirror already stands needs no send. The check
    // must not come earlier: while a value is in flight, moving back to the mirrored value is a
    // real change and has to be queued.
    if (value == mirror(r.variable, indexes))
        return;
    // Recorded before move(), because the pacer's callback looks the element up here and sends
    // nothing when it is not found. An existing entry is left as it is.
    fPaced.try_emplace(key, r.variable, indexes);
    fPacer.move(key, value);
    holdGesture(key);
}

void TPageBindings::userEndOfDrag(int row)
{
    TVarArrayGetIndex indexes;
    if (!validRow(row, "userEndOfDrag") || !addressable(row, indexes))
        return;
    fPacer.endOfDrag(elementKey(fRows[std::size_t(row)].def.variable, indexes));
}

void TPageBindings::userReleaseDrag(int row)
{
    if (!validRow(row, "userReleaseDrag"))
        return;
    // Comes before endGesture(), so that a value the pacer sends because the drag ended still
    // belongs to the gesture.
    userEndOfDrag(row);
    fSession.changes().endGesture();
}

// Sends a control's value at once, through the transform of that control's side.
void TPageBindings::sendUnpaced(int row, const char *action, int shown, int (*toDevice)(TTransform, int, int, int))
{
    TVarArrayGetIndex indexes;
    if (!validRow(row, action) || !addressable(row, indexes))
        return;
    const TBindingRow &r = fRows[std::size_t(row)].def;
    const auto [min, max] = limits(row);
    // The value passes the transform, then the row's outgoing rule if it has one, then the clamp
    // in send(). On a Direct row without such a rule and with limits 0..255, 300 is sent as 255,
    // while -5 is dropped below rather than raised to 0. Paced slider values do not pass through
    // the outgoing rule.
    const int converted = toDevice(r.transform, shown, min, max);
    const int value = r.outgoing ? r.outgoing(converted) : converted;
    // A value the device cannot hold is not written, rather than written as something else.
    if (value < 0 || value > 65535)
        return;
    send(r.variable, indexes, value);
}

void TPageBindings::setOutgoing(int row, std::function<int(int)> rule)
{
    if (validRow(row, "setOutgoing"))
        fRows[std::size_t(row)].def.outgoing = std::move(rule);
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
    const TBindingRow &r = fRows[std::size_t(row)].def;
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
    const int variable = fRows[std::size_t(row)].def.variable;
    // Flips bit 0, keeps bits 1 to 6 and clears what is above: 0 gives 1, 3 gives 2, and 129 gives
    // 0. The starting point is the mirror, not what the control shows.
    send(variable, indexes, (mirror(variable, indexes) ^ 1) & 127);
}

void TPageBindings::elementReported(int var, const TVarArrayGetIndex &indexes, quint16 value)
{
    // Only a report of an element is that element's echo: a report of another element of
    // the same variable, or a replay of held-back events, releases nothing. The element is
    // released even when no row addresses it any more (the window moved to another input
    // while its value was in flight).
    if (pending(var, indexes)) {
        const TElementKey key = elementKey(var, indexes);
        fPacer.reported(key, value);
        // The element can still be on its way after this echo, with a later value queued behind
        // it; its mark then stays on.
        if (!fPacer.onItsWay(key))
            unmark(key);
        releaseGestureIfDrained();
    }
    // Comes after the pacer's part, so a hidden page still releases its elements and closes a held
    // gesture; only the showing is skipped.
    if (fShownWhen && !fShownWhen())
        return;
    runRules(var, &indexes);
    const TElementKey key = elementKey(var, indexes);
    if (const auto fixed = fFixedRows.find(key); fixed != fFixedRows.end())
        for (int row : fixed->second)
            showReported(row, indexes, value);
    const auto readers = fReaders.find(var);
    if (readers != fReaders.end()) {
        for (int row : readers->second.dynamicRows)
            if (elementKey(var, elementOf(row)) == key)
                showReported(row, indexes, value);
        // A text is built from the mirror rather than from value, since its other variables are
        // needed too.
        for (int t : readers->second.texts)
            if (elementKey(var, fTexts[std::size_t(t)].def.index()) == key)
                showText(t);
    }
}

void TPageBindings::variableRefreshed(int var)
{
    const auto readers = fReaders.find(var);
    if (readers == fReaders.end() || (fShownWhen && !fShownWhen()))
        return;
    // No single element is named here, so the variable's rules all run, and its rows and texts are
    // shown from the mirror. The pacer is not told, and a slider waiting for its echo keeps its
    // bar position.
    runRules(var);
    for (int row : readers->second.rows) {
        TVarArrayGetIndex indexes;
        if (addressable(row, indexes))
            showReported(row, indexes, mirror(var, indexes));
    }
    for (int t : readers->second.texts)
        showText(t);
}

void TPageBindings::runRules(int var, const TVarArrayGetIndex *reported)
{
    const auto readers = fReaders.find(var);
    if (readers == fReaders.end())
        return;
    for (int r : readers->second.rules) {
        const Rule &rule = fRules[std::size_t(r)];
        // A null reported stands for a refresh of the whole variable and lets every rule through.
        // The rule's element is evaluated at the time of the report, so a rule bound to the
        // current input follows that input.
        if (reported && rule.element && elementKey(var, (*rule.element)()) != elementKey(var, *reported))
            continue;
        rule.run();
    }
}

// A row's element was reported: a bar still waiting for its own echo stays under the
// operator's hand, everything else follows the device.
void TPageBindings::showReported(int row, const TVarArrayGetIndex &indexes, int device)
{
    const Row &r = fRows[std::size_t(row)];
    if (r.def.shownWhen && !r.def.shownWhen())
        return;
    // elementReported() has told the pacer before this, so the last echo finds nothing pending and
    // moves the bar as well. An earlier echo updates the field alone and leaves the bar where the
    // operator has it.
    if (r.def.pattern != TPattern::SliderPair || !pending(r.def.variable, indexes)) {
        showValue(row, device);
        return;
    }
    const auto [min, max] = limits(row);
    const int field = toField(r.def.transform, device, min, max);
    // Copied: a view may be destroyed, or another attached, while it shows.
    const std::vector<ViewRef> views = r.views;
    for (const ViewRef &v : views)
        if (v.owner) {
            ++sViewsTouched;
            v.view->showField(field);
        }
}

void TPageBindings::showRow(int row)
{
    TVarArrayGetIndex indexes;
    if (!addressable(row, indexes))
        return;
    const TBindingRow &r = fRows[std::size_t(row)].def;
    showValue(row, mirror(r.variable, indexes));
    // A row that now addresses another element (the page moved to another input) shows
    // that element's mark, not the one it left.
    if (r.pattern == TPattern::SliderPair)
        showPendingOfRow(row, fMarked.count(elementKey(r.variable, indexes)) != 0);
}

void TPageBindings::showValue(int row, int device)
{
    const Row &r = fRows[std::size_t(row)];
    const auto [min, max] = limits(row);
    const std::vector<ViewRef> views = r.views;
    for (const ViewRef &v : views) {
        if (!v.owner)
            continue;
        ++sViewsTouched;
        switch (r.def.pattern) {
        case TPattern::SliderPair:
            v.view->showValue(toBar(r.def.transform, device, min, max));
            v.view->showField(toField(r.def.transform, device, min, max));
            break;
        case TPattern::ItemList:
            v.view->showValue(r.def.list ? Labels::ItemOfValue(*r.def.list, device) : -1);
            break;
        case TPattern::Toggle:
            v.view->showValue(device);
            break;
        }
    }
}

void TPageBindings::showText(int t)
{
    const TextRow &row = fTexts[std::size_t(t)];
    if (!row.def.format)
        return;
    const TVarArrayGetIndex indexes = row.def.index();
    std::vector<int> values;
    values.reserve(row.def.variables.size());
    for (int v : row.def.variables) {
        const TVariable &var = fDriver.GetVarData(v);
        // An element the variable does not have contributes 0, so format() still gets one value
        // per variable, in the row's order.
        values.push_back(AddressesElement(var, indexes) ? mirror(v, indexes) : 0);
    }
    const QString text = row.def.format(values);
    const std::vector<ViewRef> views = row.views;
    for (const ViewRef &v : views)
        if (v.owner) {
            ++sViewsTouched;
            v.view->showText(text);
        }
}

void TPageBindings::refreshRow(int row)
{
    if (validRow(row, "refreshRow"))
        showRow(row);
}

void TPageBindings::refresh()
{
    // Rules first, then rows, then texts, the same order as for a report. The page-wide fShownWhen
    // is not consulted here, so a caller can fill a page before it is shown.
    for (const Rule &rule : fRules)
        rule.run();
    refreshRows();
}

void TPageBindings::refreshRows()
{
    for (int row = 0; row < rowCount(); ++row) {
        const TBindingRow &r = fRows[std::size_t(row)].def;
        // A row whose own condition fails keeps what it last showed; it catches up at the next
        // refresh or report after the condition holds.
        if (!r.shownWhen || r.shownWhen())
            showRow(row);
    }
    for (int t = 0; t < int(fTexts.size()); ++t)
        showText(t);
}

void TPageBindings::ClearAll()
{
    fPacer.clear();
    // The session has ended what was under way with the device.
    fHeldKeys.clear();
    fHoldingGesture = false;
    // Keys are gathered first because unmark() erases from fMarked, which would invalidate the
    // iterator of a loop over the map itself.
    std::vector<TElementKey> marked;
    for (const auto &[key, since] : fMarked)
        marked.push_back(key);
    for (TElementKey key : marked)
        unmark(key);
}

void TPageBindings::tick()
{
    fPacer.tick();
    // An element the pacer still waits for, with nothing queued behind it, would keep its
    // mark for ever: past the answer timeout the device is taken not to be answering it.
    const qint64 t = now();
    // Only the mark is dropped on a timeout; the pacer keeps its own state, so a late echo can
    // still release the element.
    std::vector<TElementKey> done;
    for (const auto &[key, since] : fMarked)
        if (!fPacer.onItsWay(key) || t - since >= EchoTimeout)
            done.push_back(key);
    for (TElementKey key : done)
        unmark(key);
    releaseGestureIfDrained();
}
