/*
 * Turns the lines of a control table into widgets that are laid out and bound to device variables.
 * For each line, build works out the names and calls make, which creates the control, adds its row
 * to the bindings and attaches the matching adapter. build then records the result in TBuilt and
 * places it in the layout the line asks for. Lines are handled in table order, so that order is
 * also the order on the page.
 */
#include "PageTable.h"

#include "BindingWidgets.h"
#include "EditUpDown.h"
#include "SmartItems.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include "OnStateLook.h"

using namespace Binding;

namespace PageTable {

namespace {

// An empty suffix just drops the placeholder, which is how build gets the name that TBuilt::key
// looks up: "Mode_%1" becomes "Mode_2" with suffix "2" and "Mode_" with none.
QString named(const char *pattern, const QString &suffix)
{
    return QString::fromLatin1(pattern).replace(QLatin1String("%1"), suffix);
}

QString text(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// Items the device never accepts from this console are never offered; the set-up is
// found by the control's full name, else by the name its table gives every instance.
void applySetup(TSmartItems *items, const QString &base)
{
    const Labels::TListControlSetup *setup = Labels::FindListControlSetup(items->objectName());
    if (!setup)
        setup = Labels::FindListControlSetup(base);
    if (!setup)
        return;
    // The set-up lists device values, while the control counts items, so the values are first
    // turned into item numbers through the label list.
    for (int item : Labels::ItemsOfValues(*setup->list, setup->hiddenValues))
        items->SetItemVisible(item, false);
    for (int item : Labels::ItemsOfValues(*setup->list, setup->disabledValues))
        items->SetItemEnabled(item, false);
}

// What make hands back to build. A bar is set for the two slider kinds only, and build uses that
// to tell a bar and field pair from a single control.
struct Made
{
    QWidget *control = nullptr; // what is placed as "the control"
    QScrollBar *bar = nullptr;
    TEditUpDown *field = nullptr;
    int row = -1;
};

// Creates one line's control without placing it. Each adapter gets a widget as its QObject parent:
// the list, the button or the numeric field it serves.
Made make(TPageBindings &bindings, const TControl &c, const TIndexSource &index, const QString &name, QWidget *parent,
          const TStyle &style)
{
    Made m;
    switch (c.kind) {
    case kCombo:
    case kCheckList:
    case kRadioList: {
        auto *items = new TSmartItems(parent);
        items->setObjectName(name);
        items->SetStyleType(c.kind == kCombo ? _ComboBox : c.kind == kRadioList ? _RadioButton : _CheckBox);
        if (c.title)
            items->SetCaption(text(c.title));
        if (c.list)
            items->PutMenuArrayOfString(c.list->labels);
        // Comes after the labels are put in, since hiding and disabling address items by number.
        // The second argument is the table name without suffix, the fallback for the look-up.
        applySetup(items, named(c.name, QString()));
        m.row = bindings.addRow({c.variable, index, TPattern::ItemList, c.transform, c.list});
        TItemListOptions options;
        if (c.sends)
            options.sends = c.sends;
        options.hiddenShowsNone = c.hiddenShowsNone;
        new TItemListBinding(bindings, m.row, items, items, options);
        m.control = items;
        break;
    }
    case kCheckBox:
    case kToolToggle: {
        QAbstractButton *button = nullptr;
        if (c.kind == kCheckBox) {
            button = new QCheckBox(text(c.caption), parent);
        } else {
            auto *tool = new QToolButton(parent);
            tool->setText(text(c.caption));
            tool->setCheckable(true);
            if (c.alert)
                OnStateLook::markAlert(tool);
            button = tool;
        }
        button->setObjectName(name);
        TBindingRow row{c.variable, index, TPattern::Toggle};
        if (c.afterLoad) {
            // The condition is run later, so it keeps a pointer to the session, which must outlive
            // the row.
            DeviceSession *session = &bindings.session();
            row.shownWhen = [session] {
                return session->variables().READ_INFO_STATUS_Connection()
                       == TOrviaVariables::_RemoteControlSoftware_LoadFinish;
            };
        }
        m.row = bindings.addRow(row);
        new TToggleBinding(bindings, m.row, button, button, c.ticked);
        m.control = button;
        break;
    }
    case kSlider:
    case kVSlider: {
        m.bar = new QScrollBar(c.kind == kSlider ? Qt::Horizontal : Qt::Vertical, parent);
        m.bar->setObjectName(QStringLiteral("ScrollBar_") + name);
        m.field = new TEditUpDown(parent);
        m.field->setObjectName(QStringLiteral("EditUpDown_") + name);
        m.field->SetAffichageMin(c.shownMin);
        m.field->SetAffichageMax(c.shownMax);
        m.field->SetArronditOrFloat(TArronditOrFloat(c.rounding));
        if (c.suffix)
            m.field->SetAffichageSuffix(text(c.suffix));
        TBindingRow row{c.variable, index, TPattern::SliderPair, c.transform};
        // The function is copied into the row because style may be a temporary of the caller, gone
        // once build returns, while the row goes on asking for the maximum.
        if (c.transform == TTransform::Scaled && style.scaleMax)
            row.scaleMax = [scale = style.scaleMax, var = c.variable] { return scale(var); };
        m.row = bindings.addRow(row);
        // A dragged bar sends one value of its element at a time, the next when the device
        // answers: a late device would otherwise get the whole drag, and the thumb would
        // jump back to each old position as its echo came in after the release.
        new TSliderPairBinding(bindings, m.row, m.bar, m.field, m.field,
                               c.unpaced ? TSliderPairBinding::Unpaced : TSliderPairBinding::Paced);
        m.control = m.bar;
        break;
    }
    case kText: {
        auto *field = new TEditUpDown(parent);
        field->setObjectName(name);
        field->SetAffichageUpDown(false);
        field->SetReadOnly(true);
        // The line's own variable comes first, so the formatter finds it at values[0]. Unused
        // reads are skipped: variable 12 with reads {15, -1} gives {12, 15}.
        std::vector<int> variables{c.variable};
        for (int v : c.reads)
            if (v >= 0)
                variables.push_back(v);
        // The text row's number is not kept in m.row, so TBuilt::row answers -1 for a text
        // control.
        const int t = bindings.addText({variables, index, c.format});
        new TTextBinding(bindings, t, field, field);
        m.control = field;
        m.field = field;
        break;
    }
    }
    if (c.tooltip)
        m.control->setToolTip(text(c.tooltip));
    return m;
}

} // namespace

// Column 1 takes the spare width, so bars grow while the captions and numeric fields keep their
// size. The grid joins columns with stretch 1, sharing the width evenly with other grids added
// this way.
QGridLayout *settingsColumn(QBoxLayout *columns, int captionWidth, int spacing)
{
    auto *g = new QGridLayout;
    g->setVerticalSpacing(spacing);
    g->setColumnMinimumWidth(0, captionWidth);
    g->setColumnStretch(1, 1);
    columns->addLayout(g, 1);
    return g;
}

void build(TPageBindings &bindings, std::span<const TControl> table, const TIndexSource &instance,
           const QString &suffix, QWidget *parent, const std::vector<QLayout *> &areas, const TStyle &style,
           TBuilt &built)
{
    for (const TControl &c : table) {
        const QString name = named(c.name, suffix);
        const QString base = named(c.name, QString());
        const Made m = make(bindings, c, c.index == ixInstance ? instance : noIndex(), name, parent, style);
        // Recorded before the hidden check, so a control that is never placed can still be found
        // and still has its row.
        built.fRows.insert(base, m.row);
        if (m.bar) {
            built.fWidgets.insert(QStringLiteral("ScrollBar_") + base, m.bar);
            built.fWidgets.insert(QStringLiteral("EditUpDown_") + base, m.field);
        } else {
            built.fWidgets.insert(base, m.control);
        }
        if (c.hidden) {
            m.control->setVisible(false);
            continue;
        }

        QLabel *caption = nullptr;
        const bool labelled = c.place == pCaptionRow || c.place == pSlider;
        if (labelled && c.caption) {
            caption = new QLabel(text(c.caption), parent);
            // A slider's caption falls back to "Label_" and the control's name; other captions
            // without a name of their own get an empty one. Only a caption with captionName can be
            // found through TBuilt.
            const QString captionName = c.captionName ? named(c.captionName, suffix)
                                                      : (c.place == pSlider ? QStringLiteral("Label_") + name : QString());
            caption->setObjectName(captionName);
            if (c.captionName)
                built.fWidgets.insert(named(c.captionName, QString()), caption);
        }
        // The area number is not checked here, so it must be below areas.size(). The casts that
        // follow trust the place too: a box layout for pLine, a grid for the others.
        QLayout *area = areas[std::size_t(c.area)];
        if (c.place == pLine) {
            static_cast<QBoxLayout *>(area)->addWidget(m.control);
            continue;
        }
        auto *grid = static_cast<QGridLayout *>(area);
        // Each line opens a new row below the last. An empty QGridLayout already counts one row,
        // so the first control goes in row 1, the next in row 2.
        const int r = grid->rowCount();
        switch (c.place) {
        case pCaptionRow:
            if (caption) {
                grid->addWidget(caption, r, 0);
                grid->addWidget(m.control, r, 1, 1, 2);
            } else {
                grid->addWidget(m.control, r, 0, 1, 3);
            }
            break;
        case pWide: grid->addWidget(m.control, r, 0, 1, 3); break;
        case pCorner: grid->addWidget(m.control, r, 0); break;
        case pSlider:
            m.field->setFixedWidth(style.fieldWidth);
            if (caption)
                grid->addWidget(caption, r, 0);
            if (m.bar->orientation() == Qt::Vertical) {
                m.bar->setFixedHeight(style.verticalBarHeight);
                grid->addWidget(m.bar, r, 1, Qt::AlignHCenter);
            } else {
                grid->addWidget(m.bar, r, 1);
            }
            grid->addWidget(m.field, r, 2, Qt::AlignVCenter);
            break;
        case pLine: break;
        }
    }
}

} // namespace PageTable
