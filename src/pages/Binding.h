#pragma once

#include "ComDriverTypesIndexed.h"
#include "LabelLists.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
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
};

// The device value the centred fields show as 0.
inline constexpr int CentreValue = 32768;

int toBar(TTransform transform, int raw, int min, int max);
int barToDevice(TTransform transform, int position, int min, int max);
int toField(TTransform transform, int raw, int min, int max);
int fieldToDevice(TTransform transform, int shown, int min, int max);

// Where a row's element index comes from. Evaluated at every use, so a row bound to "the
// input this page shows" follows the page without being rebuilt.
using TIndexSource = std::function<TVarArrayGetIndex()>;

// A scalar variable.
TIndexSource noIndex();
// An element whose indexes never change (an output row, an input row).
TIndexSource fixedIndex(std::initializer_list<int> indexes);
// One index taken from the page each time (the input, output or layer it shows).
TIndexSource currentIndex(std::function<int()> current);

struct TBindingRow
{
    int variable = -1;
    TIndexSource index = noIndex();
    TPattern pattern = TPattern::SliderPair;
    TTransform transform = TTransform::Direct; // slider pairs only
    const Labels::TLabelList *list = nullptr;  // item lists only
};

} // namespace Binding

// The bindings of one page: operator actions become set messages, device reports become
// "show this" requests. The controls never show what the operator did, only what the
// device reported (the echo rule), so nothing here writes the driver's mirror.
//
// Each element (variable and indexes) dragged through a slider has its own value buffer:
// a buffer shared between sliders would hand one slider's position to another variable,
// and one missing echo would stall them all.
class TPageBindings : public QObject
{
    Q_OBJECT
public:
    // Without an echo for this long, the newest pending value goes out and the element
    // stops waiting, so a lost report never freezes a control.
    static constexpr int EchoTimeout = 500;
    // How often the waiting elements are checked while any is waiting.
    static constexpr int TickInterval = 100;

    explicit TPageBindings(TClassComDriverIndexed &driver, QObject *parent = nullptr);
    ~TPageBindings() override;

    // Returns the row number used by every other call and by Show.
    int addRow(const Binding::TBindingRow &row);
    int rowCount() const { return int(fRows.size()); }
    const Binding::TBindingRow &row(int r) const { return fRows[std::size_t(r)]; }

    // The ranges a slider pair's controls get: the variable's limits through the transform.
    std::pair<int, int> barRange(int row) const;
    std::pair<int, int> fieldRange(int row) const;
    // The element the row addresses now, as the current index source gives it.
    TVarArrayGetIndex elementOf(int row) const;

    // The controls that show and change a row's element, as their adapters registered them;
    // controls that have been destroyed are left out.
    void attach(int row, QObject *control);
    QList<QObject *> controlsOf(int row) const;

    // Monotonic milliseconds; tests inject their own.
    void setClock(std::function<qint64()> clock) { fClock = std::move(clock); }
    QTimer &tickTimer() { return fTimer; }

    // The buffer of an element, nullptr until a slider of that element has been moved.
    TTamponVar *bufferOf(int variable, const TVarArrayGetIndex &indexes) const;

public slots:
    // Operator actions, in the control's units (bar position, field value, item index).
    // A moved bar is paced by the element's value buffer.
    void userSlider(int row, int position);
    void userEndOfDrag(int row);
    // A bar whose every position goes out at once (colour bars the operator watches live).
    void userBarUnpaced(int row, int position);
    void userField(int row, int value);
    void userItem(int row, int itemIndex);
    void userToggle(int row);

    // The device reported this variable (the state component's change event).
    void report(int varNumber);
    // Every row shows its element again, e.g. after the page's current input changed.
    void refresh();
    // One row shows its element again, e.g. after the items its control offers changed.
    void refreshRow(int row);
    // The link dropped: nothing pending is worth sending any more.
    void ClearAll();
    // Sends what waited too long for its echo; the tick timer calls it.
    void tick();

signals:
    // Show this on the row's control: a slider pair's bar position, the item of a list
    // (-1: none), the device value of a toggle.
    void Show(int row, int value);
    // The value of a slider pair's numeric field. Raised alone while the bar is still under
    // the operator's drag: only the field follows the device then.
    void ShowField(int row, int value);

private:
    struct Element
    {
        std::unique_ptr<TTamponVar> buffer;
        qint64 sentAt = 0;
        bool endOfDrag = false;
    };
    using Key = std::pair<int, std::vector<int>>;

    bool validRow(int row, const char *action) const;
    bool addressable(int row, TVarArrayGetIndex &indexes) const;
    Element &elementState(int variable, const TVarArrayGetIndex &indexes);
    int mirror(int variable, const TVarArrayGetIndex &indexes) const;
    void send(int variable, const TVarArrayGetIndex &indexes, int value);
    void sendUnpaced(int row, const char *action, int shown, int (*toDevice)(Binding::TTransform, int, int, int));
    void sendPaced(Element &element, int variable, const TVarArrayGetIndex &indexes, int value);
    bool consumeEcho(Element &element, int variable, const TVarArrayGetIndex &indexes);
    void showRow(int row);
    void showField(int row);
    void updateTimer();
    qint64 now() const { return fClock(); }

    TClassComDriverIndexed &fDriver;
    std::vector<Binding::TBindingRow> fRows;
    std::vector<QList<QPointer<QObject>>> fControls;
    std::map<Key, Element> fElements;
    std::function<qint64()> fClock;
    QTimer fTimer;
};
