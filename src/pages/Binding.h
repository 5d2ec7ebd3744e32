#pragma once

#include "ComDriverTypesIndexed.h"
#include "DeviceSession.h"
#include "EchoPacer.h"
#include "LabelLists.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

class TClassComDriverIndexed;
class TTamponVar;

namespace Binding {

// How a page control reaches its device value.
enum class TPattern {
    SliderPair, // scroll bar + numeric field, paced by a value buffer
    ItemList,   // a list control filled with a label list
    Toggle,     // a checkable button
};

// How a slider pair shows a device value. Each side (scroll bar, numeric field) has a pair
// of pure functions, one the inverse of the other over the variable's range.
enum class TTransform {
    Direct,
    Inverted, // both show max - v + min: a control whose "more" is the device's "less"
    Centred,  // the field shows v - 32768 so that the device's centre reads 0; the bar keeps v
    Scaled,   // the field shows v on 0..32767 of a maximum M (round(v x 32767 / M)); the bar keeps v
};

// The field position that stands for a scaled value's maximum.
inline constexpr int ScaledFull = 32767;

// The device value the centred fields show as 0.
inline constexpr int CentreValue = 32768;

int toBar(TTransform transform, int raw, int min, int max);
int barToDevice(TTransform transform, int position, int min, int max);
int toField(TTransform transform, int raw, int min, int max);
int fieldToDevice(TTransform transform, int shown, int min, int max);

// One element of one variable as a single number: the variable, then each index, on 16
// bits each. Every element of the dictionary fits.
using TElementKey = quint64;
TElementKey elementKey(int variable, const TVarArrayGetIndex &indexes);

// Where a row's element indexes come from, dimension by dimension. A fixed source is
// known once; a computed one is evaluated at every use, so a row bound to "the input this
// page shows" or "the layer this window edits" follows without being rebuilt. Sources
// compose with +, one dimension after the other.
class TIndexSource
{
public:
    TIndexSource() = default; // a scalar: no index
    template<typename F,
             typename = std::enable_if_t<std::is_convertible_v<std::invoke_result_t<F &>, TVarArrayGetIndex>>>
    TIndexSource(F compute)
        : fCompute(std::move(compute))
    {
    }
    static TIndexSource fixed(const TVarArrayGetIndex &indexes);

    bool isFixed() const { return !fCompute; }
    TVarArrayGetIndex operator()() const { return fCompute ? fCompute() : fFixed; }
    friend TIndexSource operator+(const TIndexSource &first, const TIndexSource &then);

private:
    TVarArrayGetIndex fFixed;
    std::function<TVarArrayGetIndex()> fCompute;
};

// A scalar variable.
TIndexSource noIndex();
// Indexes that never change (an output row, an input row).
TIndexSource fixedIndex(std::initializer_list<int> indexes);
// One index taken from the page each time (the input or output it shows).
TIndexSource currentIndex(std::function<int()> current);
// The preset and the layer a preset window edits ({DIM_PRESET, DIM_LAYER}).
TIndexSource presetLayer(std::function<int()> preset, std::function<int()> layer);

struct TBindingRow
{
    int variable = -1;
    TIndexSource index = noIndex();
    TPattern pattern = TPattern::SliderPair;
    TTransform transform = TTransform::Direct; // slider pairs only
    const Labels::TLabelList *list = nullptr;  // item lists only
    // While this says no, reports of the row's element are not shown (null: always shown).
    std::function<bool()> shownWhen = {};
    // Scaled rows: the maximum the field's full scale stands for, asked at every use
    // (null: the variable's maximum). A maximum of 0 or less shows 0 and sends nothing.
    std::function<int()> scaleMax = {};
    // A rule of the owner that may still change the device value a field or an unpaced bar
    // is about to send (null: sent as it came), so that one value goes out, not two.
    std::function<int(int deviceValue)> outgoing = {};
};

// A text computed from some elements: each variable is read at the row's indexes.
struct TTextRow
{
    std::vector<int> variables;
    TIndexSource index = noIndex();
    std::function<QString(const std::vector<int> &values)> format;
};

// What a row shows on: a control, through its adapter.
class TBindingView
{
public:
    virtual ~TBindingView() = default;
    // The ranges of a slider pair's two sides, in their own units.
    virtual void setRange(int barMin, int barMax, int fieldMin, int fieldMax) {}
    // A slider pair's bar position, the item of a list (-1: none), the device value of a toggle.
    virtual void showValue(int value) {}
    // A slider pair's numeric field. Shown alone while the bar is still under the
    // operator's drag: only the field follows the device then.
    virtual void showField(int value) {}
    virtual void showText(const QString &text) {}
    // A value of the row's element is on its way to the device (a slider pair's paced
    // values): shown from the send until the element's report, or until the answer is
    // overdue, so a slow device leaves a trace of the change it has not taken yet.
    virtual void showPending(bool pending) {}
};

} // namespace Binding

// The bindings of one window: operator actions become set messages, device reports reach
// the views of their element and nothing else. The controls never show what the operator
// did, only what the device reported (the echo rule), so nothing here writes the driver's
// mirror.
//
// Rows are of four kinds: value rows (slider pair, item list, toggle), text rows (a
// formatter over some elements), and rules (code run when any of its variables changes:
// enabling, visibility, masks). On a report the rules run first, so that the items a list
// offers are in place before its value picks one.
//
// Each element dragged through a slider is paced on its own (the echo pacer, two thirds of
// the way to the newest position on each echo): a buffer shared between sliders would hand
// one slider's position to another variable, and one missing echo would stall them all.
class TPageBindings : public QObject, public ElementListener
{
    Q_OBJECT
public:
    // Without an echo for this long, the newest pending value goes out and the element
    // stops waiting, so a lost report never freezes a control.
    static constexpr int EchoTimeout = EchoPacer::EchoTimeout;
    // How often the waiting elements are checked while any is waiting.
    static constexpr int TickInterval = 100;

    explicit TPageBindings(DeviceSession &session, QObject *parent = nullptr);
    ~TPageBindings() override;

    DeviceSession &session() { return fSession; }
    TClassComDriverIndexed &driver() { return fDriver; }

    // Returns the row number used by every other call.
    int addRow(const Binding::TBindingRow &row);
    int addText(const Binding::TTextRow &row);
    int addRule(std::vector<int> variables, std::function<void()> run);
    // A rule about one element of its variables (the one the window edits): a report of
    // any other element leaves it alone. A whole refresh still runs it.
    int addRule(std::vector<int> variables, Binding::TIndexSource element, std::function<void()> run);
    int rowCount() const { return int(fRows.size()); }
    const Binding::TBindingRow &row(int r) const { return fRows[std::size_t(r)].def; }
    // Sets the row's rule for the value it sends (see TBindingRow::outgoing).
    void setOutgoing(int r, std::function<int(int deviceValue)> rule);

    // The ranges a slider pair's controls get: the variable's limits through the transform.
    std::pair<int, int> barRange(int row) const;
    std::pair<int, int> fieldRange(int row) const;
    // The element the row addresses now, as its index source gives it.
    TVarArrayGetIndex elementOf(int row) const;

    // A view of a value row or a text row; it is forgotten when owner is destroyed.
    void attachView(int row, QObject *owner, Binding::TBindingView *view);
    void attachTextView(int textRow, QObject *owner, Binding::TBindingView *view);
    // The controls that show and change a row's element, as their adapters registered them;
    // controls that have been destroyed are left out.
    void attach(int row, QObject *control);
    QList<QObject *> controlsOf(int row) const;

    // While this says no, reports reach no view of this window (a hidden dialog that shows
    // its values when it opens); an explicit refresh still shows. Null: always.
    void setShownWhen(std::function<bool()> shown) { fShownWhen = std::move(shown); }

    // Monotonic milliseconds; tests inject their own.
    void setClock(std::function<qint64()> clock);
    QTimer &tickTimer() { return fTimer; }

    // The buffer of an element, nullptr until a slider of that element has been moved.
    // For reading only: the pacer owns it.
    TTamponVar *bufferOf(int variable, const TVarArrayGetIndex &indexes) const;
    const EchoPacer &pacer() const { return fPacer; }
    // Whether the row's views show the element it addresses now as on its way.
    bool pendingShown(int row) const;

    // Calls made to views since the program started, over every window: how far one
    // report spreads.
    static quint64 viewsTouched() { return sViewsTouched; }

    // From the session.
    void elementReported(int var, const TVarArrayGetIndex &indexes, quint16 value) override;
    void variableRefreshed(int var) override;

public slots:
    // Operator actions, in the control's units (bar position, field value, item index).
    // A moved bar is paced by the element's value buffer.
    void userSlider(int row, int position);
    void userEndOfDrag(int row);
    // A bar taken with the mouse: what it sends until its release, and the paced values
    // still on their way then, are one gesture of the operator.
    void userBeginDrag(int row);
    void userReleaseDrag(int row);
    // A bar whose every position goes out at once (colour bars the operator watches live).
    void userBarUnpaced(int row, int position);
    void userField(int row, int value);
    void userItem(int row, int itemIndex);
    void userToggle(int row);

    // Every rule runs and every row shows its element again, e.g. after the window's
    // current input changed.
    void refresh();
    // Every row and text shows its element again; no rule runs (for a rule that itself
    // re-shows its window's rows).
    void refreshRows();
    // One row shows its element again, e.g. after the items its control offers changed.
    void refreshRow(int row);
    // The rules, rows and texts of one variable run and show again.
    void refreshVariable(int var) { variableRefreshed(var); }
    // The link dropped: nothing pending is worth sending any more.
    void ClearAll();
    // Sends what waited too long for its echo; the tick timer calls it.
    void tick();

private:
    struct ViewRef
    {
        QPointer<QObject> owner;
        Binding::TBindingView *view;
    };
    struct Row
    {
        Binding::TBindingRow def;
        std::vector<ViewRef> views;
        QList<QPointer<QObject>> controls;
    };
    struct TextRow
    {
        Binding::TTextRow def;
        std::vector<ViewRef> views;
    };
    struct Rule
    {
        std::vector<int> variables;
        std::function<void()> run;
        std::optional<Binding::TIndexSource> element;
    };
    // What reads one variable.
    struct Readers
    {
        std::vector<int> rows;        // every value row
        std::vector<int> dynamicRows; // value rows whose element is computed at each use
        std::vector<int> texts;
        std::vector<int> rules;
    };

    bool validRow(int row, const char *action) const;
    // The limits a row's transform works between: the variable's, or the scale's maximum.
    std::pair<int, int> limits(int row) const;
    bool addressable(int row, TVarArrayGetIndex &indexes) const;
    Readers &readersOf(int variable);
    bool pending(int variable, const TVarArrayGetIndex &indexes) const;
    int mirror(int variable, const TVarArrayGetIndex &indexes) const;
    void send(int variable, const TVarArrayGetIndex &indexes, int value);
    void holdGesture(Binding::TElementKey key);
    void releaseGestureIfDrained();
    void sendUnpaced(int row, const char *action, int shown, int (*toDevice)(Binding::TTransform, int, int, int));
    void showReported(int row, const TVarArrayGetIndex &indexes, int device);
    void showValue(int row, int device);
    void showRow(int row);
    void showText(int textRow);
    // The pending marks: on at each paced send, off at the element's report once nothing
    // more of it is on its way, or when its answer is overdue.
    void markSent(Binding::TElementKey key);
    void unmark(Binding::TElementKey key);
    void showPendingOf(Binding::TElementKey key, bool pending);
    void showPendingOfRow(int row, bool pending);
    void updateTimer();
    qint64 now() const;
    // With the reported element's indexes, a rule about another element is passed over.
    void runRules(int variable, const TVarArrayGetIndex *reported = nullptr);

    DeviceSession &fSession;
    TClassComDriverIndexed &fDriver;
    std::vector<Row> fRows;
    std::vector<TextRow> fTexts;
    std::vector<Rule> fRules;
    std::unordered_map<Binding::TElementKey, std::vector<int>> fFixedRows;
    std::unordered_map<int, Readers> fReaders;
    // The elements moved through a slider, keyed by elementKey, and where each one's
    // (variable, indexes) is found again when the pacer sends.
    std::unordered_map<Binding::TElementKey, std::pair<int, TVarArrayGetIndex>> fPaced;
    EchoPacer fPacer;
    std::function<bool()> fShownWhen;
    // The elements whose paced values keep the operator's gesture open.
    std::vector<Binding::TElementKey> fHeldKeys;
    bool fHoldingGesture = false;
    // The elements shown as pending, with the time their newest value went out.
    std::unordered_map<Binding::TElementKey, qint64> fMarked;
    std::function<qint64()> fClock;
    bool fPacerTicks = false;
    QTimer fTimer;
    static quint64 sViewsTouched;
};
