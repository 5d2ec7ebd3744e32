#pragma once

#include "Binding.h"

#include <QHash>
#include <QString>

#include <functional>
#include <span>
#include <vector>

class QBoxLayout;
class QGridLayout;
class QLayout;
class QWidget;

// A page declared as a table: each line names one control, where it sits and what it
// shows; one builder creates, lays out and binds every line. What a table cannot say (a
// rule between controls, a control that exists on one model only) stays as code beside
// the table.
namespace PageTable {

enum TKind {
    kCombo,      // a list control in combo style
    kCheckList,  // a list control in check style, with its own caption
    kRadioList,  // a list control in radio style, with its own caption
    kCheckBox,   // a check box
    kToolToggle, // a checkable tool button
    kSlider,     // a horizontal scroll bar and its numeric field, a drag paced by the echoes
    kVSlider,    // the same with a vertical bar
    kText,       // a read-only field showing a text row
};

// How a control sits in its area.
enum TPlace {
    pCaptionRow, // its caption in the first column, the control across the others
    pWide,       // alone across the whole row
    pCorner,     // alone in the first column
    pSlider,     // caption, bar, and the numeric field at the far right
    pLine,       // next in a row of controls
};

enum TIndexFrom {
    ixInstance, // the indexes the table is built with (this output, this input)
    ixNone,     // a scalar
};

using TSends = bool (*)(int value);
using TFormat = QString (*)(const std::vector<int> &values);

struct TControl
{
    // The object name; "%1" stands for the instance's suffix. Sliders: the base the bar
    // ("ScrollBar_"), the field ("EditUpDown_") and the caption ("Label_") are named from.
    const char *name = nullptr;
    // The caption beside it; the text of a check box or a tool button.
    const char *caption = nullptr;
    const char *captionName = nullptr; // the caption's object name ("%1" as above)
    int area = 0;
    TPlace place = pCaptionRow;
    int variable = -1;
    TIndexFrom index = ixInstance;
    TKind kind = kCombo;
    Binding::TTransform transform = Binding::TTransform::Direct;
    const Labels::TLabelList *list = nullptr;
    const char *title = nullptr;   // a list control's own caption
    const char *tooltip = nullptr;
    double shownMin = 0;           // sliders: the range the field shows
    double shownMax = 0;
    int rounding = 0;              // sliders: TArronditOrFloat of the field
    TSends sends = nullptr;        // lists: whether a chosen value goes out (null: always)
    bool hiddenShowsNone = false;  // lists: a value whose item is hidden shows no choice
    bool (*ticked)(int value) = nullptr; // toggles: whether a value shows ticked (null: any but 0)
    // Tool toggles whose "on" changes what goes on air: the down state shows in the alert
    // colour, so a blacked-out output is seen at a glance.
    bool alert = false;
    // Shown only once the device's load has finished: during the load the device reports
    // its defaults before its real state, and showing them would flash the control.
    bool afterLoad = false;
    TFormat format = nullptr;      // texts: the formatter over variable and reads
    int reads[2] = {-1, -1};       // texts: further variables read at the same indexes
    bool hidden = false;           // bound but never shown (stand-ins for other layouts)
    const char *suffix = nullptr;  // sliders: what the field shows after its number
    // Sliders: every position of a drag goes out at once instead of waiting for each echo.
    // Only for a bar whose every position the device must take while the operator watches;
    // the line says why.
    bool unpaced = false;
};

// How the builder lays controls out on one page.
struct TStyle
{
    int fieldWidth = 64;
    int verticalBarHeight = 64;
    // Scaled rows: the maximum a variable's field scales against, asked at every use
    // (null: the variable's own maximum).
    std::function<int(int variable)> scaleMax = {};
};

// What one build made: the controls by their table name (before the suffix) and the rows.
class TBuilt
{
public:
    // By the table's name; "%1" in it, if any, is left out as the builder leaves it out.
    QWidget *widget(const char *name) const { return fWidgets.value(key(name)); }
    template<typename T> T *get(const char *name) const { return qobject_cast<T *>(widget(name)); }
    // A slider's bar or field: the prefix ("ScrollBar_", "EditUpDown_") and the table name.
    template<typename T> T *get(const char *prefix, const char *name) const
    {
        return qobject_cast<T *>(fWidgets.value(QLatin1String(prefix) + key(name)));
    }
    int row(const char *name) const { return fRows.value(key(name), -1); }

private:
    friend void build(TPageBindings &, std::span<const TControl>, const Binding::TIndexSource &, const QString &,
                      QWidget *, const std::vector<QLayout *> &, const TStyle &, TBuilt &);
    static QString key(const char *name) { return QString::fromLatin1(name).remove(QLatin1String("%1")); }
    QHash<QString, QWidget *> fWidgets;
    QHash<QString, int> fRows;
};

// Creates every control of the table on parent, places it in areas[control.area] (a grid
// for the caption, wide, corner and slider places, a box for pLine), and binds it.
void build(TPageBindings &bindings, std::span<const TControl> table, const Binding::TIndexSource &instance,
           const QString &suffix, QWidget *parent, const std::vector<QLayout *> &areas, const TStyle &style,
           TBuilt &built);

// A grid column of settings added to a row of columns: captions on the left, controls
// beside them, a numeric field at the far right.
QGridLayout *settingsColumn(QBoxLayout *columns, int captionWidth, int spacing);

} // namespace PageTable
