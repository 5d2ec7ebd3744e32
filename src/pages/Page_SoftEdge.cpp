/*
 * Runs the soft-edge controls: blend direction and covering, a two-point blending curve, the
 * output pattern, and the black area and levels of a selected border. Table-built rows carry the
 * simple values through fBindings, while the curve and the combined black bar have handlers of
 * their own. A curve edit is converted to the device's raw scale and sent through
 * fSession.changes(); the SOFTEDGE_POINT rule then sets the fields and draws the curve from them.
 * Border rows find their element through FSOFTEDGEBORDER at the moment of use, so selecting a
 * border must store it before refreshing the rows. The combined bar shows the mean of three levels
 * and moves them together, with fBlackDrag holding the state of a drag from press to release.
 */
#include "Page_SoftEdge.h"
#include "Page_KeyingLogic.h"

#include "BindingWidgets.h"
#include "Dictionary.h"
#include "EditUpDown.h"
#include "Merak_Softedge.h"
#include "SmartItems.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Binding;
using namespace PageTable;
using namespace SoftEdgeLogic;

namespace {

// The blend's direction as its radio buttons offer it.
const Labels::TLabelList Tab_SOFTEDGE_MODE{"Tab_SOFTEDGE_MODE", {QStringLiteral("Horizontal"), QStringLiteral("Vertical")},
                                           {0, 1}};

// Used as positions in the list of layouts passed to build, so the order here must match the order
// of those lists.
enum TArea { aSoftedge, aCurve, aBlack };

// The scalars, and the pattern of output 1 (the instance index), which output 2 follows.
const TControl SettingTable[] = {
    {.name = "SOFTEDGE_COVERING_SIZE", .caption = "Covering", .area = aSoftedge, .place = pSlider,
     .variable = Var::SOFTEDGE_COVERING_SIZE, .index = ixNone, .kind = kSlider, .shownMin = 0, .shownMax = 1023},
    {.name = "LMDCheckBox_SOFTEDGEENABLE_CURVES", .caption = "Enable Blending", .area = aCurve, .place = pWide,
     .variable = Var::SOFTEDGE_ENABLE_CURVES, .index = ixNone, .kind = kCheckBox},
    {.name = "SmartItems_OPATTERN", .caption = "Pattern", .captionName = "Label_OPATTERN", .area = aCurve,
     .variable = Var::OPATTERN, .kind = kCombo, .list = &Labels::Tab_OPATTERN_SoftEdge, .title = "Pattern",
     .hiddenShowsNone = true},
};

// The border's black area; the instance is the element the border keeps it in.
const TControl BlackSizeTable[] = {
    {.name = "SOFTEDGE_BLACK_SIZE", .caption = "Black Area", .area = aBlack, .place = pSlider,
     .variable = Var::SOFTEDGE_BLACK_SIZE, .kind = kSlider, .shownMin = 0, .shownMax = 127},
};

// The border's black levels; the instance is the border.
const TControl BlackLevelTable[] = {
    {.name = "SOFTEDGE_BLACK_R_LEVEL", .caption = "Red", .area = aBlack, .place = pSlider,
     .variable = Var::SOFTEDGE_BLACK_R_LEVEL, .kind = kSlider, .shownMin = 0, .shownMax = 63},
    {.name = "SOFTEDGE_BLACK_G_LEVEL", .caption = "Green", .area = aBlack, .place = pSlider,
     .variable = Var::SOFTEDGE_BLACK_G_LEVEL, .kind = kSlider, .shownMin = 0, .shownMax = 63},
    {.name = "SOFTEDGE_BLACK_B_LEVEL", .caption = "Blue", .area = aBlack, .place = pSlider,
     .variable = Var::SOFTEDGE_BLACK_B_LEVEL, .kind = kSlider, .shownMin = 0, .shownMax = 63},
};

// Shared by the covering grid and the black grid, so the sliders of both group boxes start after
// captions of equal width.
constexpr int CaptionWidth = 72;

// Radio buttons that propose their item as soon as the mouse goes down on one (or a key
// picks it), and show the device's item otherwise: the check a click leaves is taken back
// until the device reports. A value with no button leaves the check where it was.
class TPressedRadioBinding : public QObject, public TBindingView
{
public:
    // Pressing proposes the item and the click that follows restores the shown one, so the check
    // moves only through showValue. Take a press on item 1 while item 0 is shown: 1 is proposed,
    // the click checks button 1, check() puts the mark back on 0, and a later showValue(1) moves
    // it. The object is a child of the group and goes away with it.
    TPressedRadioBinding(TPageBindings &bindings, int row, QButtonGroup *group)
        : QObject(group)
        , fGroup(group)
    {
        // A key that moves the check clicks the button, which presses it first.
        connect(group, &QButtonGroup::idPressed, this, [&bindings, row](int item) { bindings.userItem(row, item); });
        // Qt has already checked the clicked button when this arrives, which is why the shown item
        // has to be set again here.
        connect(group, &QButtonGroup::idClicked, this, [this] { check(); });
        for (QAbstractButton *button : group->buttons())
            bindings.attach(row, button);
        bindings.attachView(row, this, this);
    }

    // fShown changes only for a value that has a button, so it always names a button once a first
    // such value has come.
    void showValue(int item) override
    {
        if (!fGroup->button(item))
            return;
        fShown = item;
        check();
    }

private:
    // Puts the mark on the fShown button, or on none while no value has been shown. The blockers
    // keep this from looking like a click or toggle by the operator.
    void check()
    {
        const QSignalBlocker blockGroup(fGroup);
        QAbstractButton *shown = fGroup->button(fShown);
        if (shown) {
            const QSignalBlocker block(shown);
            shown->setChecked(true);
            return;
        }
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while all are cleared and then restored. This path serves fShown = -1, for
        // example a click before the first value has arrived.
        fGroup->setExclusive(false);
        for (QAbstractButton *button : fGroup->buttons()) {
            const QSignalBlocker block(button);
            button->setChecked(false);
        }
        fGroup->setExclusive(true);
    }

    QButtonGroup *fGroup;
    int fShown = -1;
};

// The tag is also the button's id in the group, so idPressed and idClicked deliver it directly and
// group->button(tag) finds the button again.
QRadioButton *radio(const char *name, const QString &text, int tag, QButtonGroup *group, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setProperty("Tag", tag);
    group->addButton(button, tag);
    return button;
}

} // namespace

// The order matters: the two build methods create the border buttons, the pattern row and the
// curve that the calls further down use without a test. fBlackDrag receives the red level's
// maximum, the same limit buildBlackLevel gives the bar.
TPage_SoftEdge::TPage_SoftEdge(DeviceSession &session, QWidget *page, QObject *parent)
    : QObject(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fBindings(session, this)
    , fBlackDrag(fDriver.GetVarMax(Var::SOFTEDGE_BLACK_R_LEVEL))
{
    setObjectName(QStringLiteral("Page_SoftEdge"));
    // The model is asked for at each use instead of being stored, so the pattern list and the
    // group visibility follow whatever DEV holds at that time.
    DeviceCode = [this] { return int(fDriver.GetVar(Var::DEV)); };

    GroupBox_Softedge = new QGroupBox(tr("Softedge"), page);
    GroupBox_Softedge->setObjectName(QStringLiteral("GroupBox_Softedge"));
    GroupBox_Softedge->setGeometry(SoftedgeGeometry);
    GroupBox_Setting = new QGroupBox(tr("Setting"), page);
    GroupBox_Setting->setObjectName(QStringLiteral("GroupBox_Setting"));
    GroupBox_Setting->setGeometry(SettingGeometry);
    buildSoftedge();
    buildSetting();

    fBindings.addRule({Var::SOFTEDGE_POINT}, [this] { OrviaVariables1SOFTEDGE_POINTChange(); });
    fBindings.addRule({Var::SOFTEDGE_BLACK_R_LEVEL, Var::SOFTEDGE_BLACK_G_LEVEL, Var::SOFTEDGE_BLACK_B_LEVEL},
                      [this] { GestionMoyennageBlackRGBLevel(); });

    // No model shows them until the switcher mode says so.
    GroupBox_Softedge->hide();
    GroupBox_Setting->hide();
    SetSOFTEDGEBORDER(BorderLeftTop);
    GestionAffichageFctDEV();
    fBindings.refresh();
    session.registerPage(this, this);
}

void TPage_SoftEdge::buildSoftedge()
{
    auto *layout = new QVBoxLayout(GroupBox_Softedge);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    auto *modes = new QHBoxLayout;
    layout->addLayout(modes);
    auto *group = new QButtonGroup(GroupBox_Softedge);
    modes->addWidget(radio("LMDRadioButton_SOFTEDGE_MODE_H", tr("Horizontal"), 0, group, GroupBox_Softedge));
    modes->addWidget(radio("LMDRadioButton_SOFTEDGE_MODE_V", tr("Vertical"), 1, group, GroupBox_Softedge));
    modes->addStretch(1);
    new TPressedRadioBinding(
        fBindings, fBindings.addRow({Var::SOFTEDGE_MODE, noIndex(), TPattern::ItemList, TTransform::Direct, &Tab_SOFTEDGE_MODE}),
        group);

    auto *grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, CaptionWidth);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    // The other areas are filled with the curve's group; only the covering row lands here.
    build(fBindings, std::span(SettingTable, 1), noIndex(), {}, GroupBox_Softedge, {grid}, {}, fBuilt);
    // The slider row also has a numeric field, found under the "EditUpDown_" prefix. Only the way
    // its number is displayed changes here.
    fBuilt.get<TEditUpDown>("EditUpDown_", "SOFTEDGE_COVERING_SIZE")->SetAffichageSuffix(QStringLiteral("px."));
}

// Layout rows in the black grid are taken in the order of the calls: border buttons, black area,
// combined bar, then red, green and blue. Moving one of the build calls moves its row on screen.
void TPage_SoftEdge::buildSetting()
{
    auto *layout = new QGridLayout(GroupBox_Setting);
    layout->setContentsMargins(8, 4, 8, 4);
    Merak_Softedge1 = new TMerak_Softedge(GroupBox_Setting);
    Merak_Softedge1->setObjectName(QStringLiteral("Merak_Softedge1"));
    Merak_Softedge1->setFixedSize(TMerak_Softedge::DesignSize, TMerak_Softedge::DesignSize);
    layout->addWidget(Merak_Softedge1, 0, 0, Qt::AlignTop);
    // The page has to see the left button's release before the curve does, so that eventFilter can
    // open a gesture around it.
    Merak_Softedge1->installEventFilter(this);
    using C = SoftEdgeLogic::TCoordinate;
    // The four signals differ only in point and coordinate, so they share one handler. Points
    // count from 0 there, which makes X1 point 0 and X2 point 1.
    connect(Merak_Softedge1, &TMerak_Softedge::OnValueOfX1change, this,
            [this](int v, bool moving) { Merak_Softedge1ValueChange(0, C::coX, v, moving); });
    connect(Merak_Softedge1, &TMerak_Softedge::OnValueOfY1change, this,
            [this](int v, bool moving) { Merak_Softedge1ValueChange(0, C::coY, v, moving); });
    connect(Merak_Softedge1, &TMerak_Softedge::OnValueOfX2change, this,
            [this](int v, bool moving) { Merak_Softedge1ValueChange(1, C::coX, v, moving); });
    connect(Merak_Softedge1, &TMerak_Softedge::OnValueOfY2change, this,
            [this](int v, bool moving) { Merak_Softedge1ValueChange(1, C::coY, v, moving); });

    auto *side = new QVBoxLayout;
    layout->addLayout(side, 0, 1);
    side->addWidget(buildPoints(GroupBox_Setting));
    auto *defaults = new QToolButton(GroupBox_Setting);
    defaults->setObjectName(QStringLiteral("SpeedButton_DefaultCurves"));
    defaults->setText(tr("Default \nBlending Curve"));
    defaults->setMinimumSize(150, 44);
    connect(defaults, &QToolButton::clicked, this, &TPage_SoftEdge::SpeedButton_DefaultCurvesClick);
    side->addWidget(defaults, 0, Qt::AlignLeft);
    auto *curve = new QGridLayout;
    curve->setColumnMinimumWidth(0, 56);
    curve->setColumnStretch(1, 1);
    side->addLayout(curve);
    side->addStretch(1);

    auto *black = new QGridLayout;
    black->setColumnMinimumWidth(0, CaptionWidth);
    black->setColumnStretch(1, 1);
    black->setVerticalSpacing(2);
    layout->addLayout(black, 1, 0, 1, 2);
    layout->setRowStretch(2, 1);
    auto *borders = new QHBoxLayout;
    fBorders = new QButtonGroup(GroupBox_Setting);
    borders->addWidget(radio("LMDRadioButton_IDX_SOFTEDGEBORDER_LeftTop", tr("Left / Top"), BorderLeftTop, fBorders,
                             GroupBox_Setting));
    borders->addWidget(radio("LMDRadioButton_IDX_SOFTEDGEBORDER_RightBottom", tr("Right / Bottom"), BorderRightBottom,
                             fBorders, GroupBox_Setting));
    borders->addStretch(1);
    black->addLayout(borders, 0, 0, 1, 3);
    // Connected to the press and not the click, so the border switches as soon as the mouse button
    // goes down.
    connect(fBorders, &QButtonGroup::idPressed, this, &TPage_SoftEdge::LMDRadioButton_IDX_SOFTEDGEBORDERMouseDown);

    // The slot for aSoftedge is null because the covering row, the only one using that area, was
    // built in buildSoftedge and is skipped by subspan(1). A new aSoftedge row placed later in the
    // table would have no layout here.
    const std::vector<QLayout *> areas{nullptr, curve, black};
    build(fBindings, std::span(SettingTable).subspan(1), fixedIndex({0}), {}, GroupBox_Setting, areas, {}, fBuilt);
    // Both outputs show the one pattern: output 2 takes each choice right after output 1.
    // The row has no view, so output 1's value is the one the list shows.
    const int output2 = fBindings.addRow(
        {Var::OPATTERN, fixedIndex({1}), TPattern::ItemList, TTransform::Direct, &Labels::Tab_OPATTERN_SoftEdge});
    fPatternRow = fBuilt.row("SmartItems_OPATTERN");
    // The list itself is bound to output 1 only. This second connection passes the same item to
    // output 2's row, so a change of pattern reaches both elements.
    connect(fBuilt.get<TSmartItems>("SmartItems_OPATTERN"), &TSmartItems::OnSmartItemsClickChange, this,
            [this, output2](Qt::MouseButton, bool, int item, const QString &) { fBindings.userItem(output2, item); });

    // The lambda is evaluated when a row needs its element, so one slider serves both borders.
    // BlackSizeElement may have no answer for a border value, and element {1, 0} then stands in.
    const TIndexSource blackSize([this] { return BlackSizeElement(FSOFTEDGEBORDER).value_or(TVarArrayGetIndex{1, 0}); });
    build(fBindings, BlackSizeTable, blackSize, {}, GroupBox_Setting, areas, {}, fBuilt);
    buildBlackLevel(GroupBox_Setting, black);
    // The three level rows use the border number directly as their element, unlike the black area,
    // whose element has two indexes.
    const TIndexSource border([this] { return TVarArrayGetIndex{FSOFTEDGEBORDER}; });
    build(fBindings, BlackLevelTable, border, {}, GroupBox_Setting, areas, {}, fBuilt);
}

// Creates the X and Y fields of both points and records in fPoints which element each one edits.
// The field's own range and its displayed range are set separately, because the number shown has a
// different scale for X and Y.
QWidget *TPage_SoftEdge::buildPoints(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(tr("X"), box), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(tr("Y"), box), 0, 2, Qt::AlignHCenter);
    for (int point = 0; point < 2; ++point) {
        auto *label = new QLabel(tr("Point %1").arg(point + 1), box);
        label->setObjectName(QStringLiteral("Label_%1_IDX_SOFTEDGE").arg(point + 1));
        grid->addWidget(label, point + 1, 0);
        for (const TCoordinate c : {coX, coY}) {
            auto *field = new TEditUpDown(box);
            field->setObjectName(
                QStringLiteral("EditUpDown_%1_%2_IDX_SOFTEDGE").arg(point + 1).arg(c == coX ? QLatin1Char('X') : QLatin1Char('Y')));
            field->SetMin(PointFieldMin);
            field->SetMax(PointFieldMax);
            field->SetAffichageMin(c == coX ? PointXShownMin : PointYShownMin);
            field->SetAffichageMax(c == coX ? PointXShownMax : PointYShownMax);
            field->setFixedWidth(64);
            grid->addWidget(field, point + 1, c == coX ? 1 : 2);
            // The order is X1, Y1, X2, Y2: point 1 with coY lands at 2 * 1 + 1 = 3.
            // OrviaVariables1SOFTEDGE_POINTChange relies on these positions. The lambda below
            // keeps a reference to the slot, so fPoints must not move or be reallocated
            // afterwards.
            PointField &f = fPoints[std::size_t(2 * point + c)];
            f = {field, point, c};
            connect(field, &TEditUpDown::OnUserChange, this,
                    [this, &f](int value, TUDBtnType) { EditUpDown_IDX_SOFTEDGEUserChange(f, value); });
        }
    }
    return box;
}

// Builds the combined bar that moves the border's red, green and blue levels together. The red
// level's maximum serves as the range for all three.
void TPage_SoftEdge::buildBlackLevel(QWidget *parent, QGridLayout *grid)
{
    const int max = fDriver.GetVarMax(Var::SOFTEDGE_BLACK_R_LEVEL);
    auto *caption = new QLabel(tr("Black"), parent);
    caption->setObjectName(QStringLiteral("Label_SOFTEDGE_BLACK_RGB_LEVEL"));
    fBlackBar = new QScrollBar(Qt::Horizontal, parent);
    fBlackBar->setObjectName(QStringLiteral("ScrollBar_SOFTEDGE_BLACK_RGB_LEVEL"));
    fBlackBar->setRange(0, max);
    fBlackBar->setPageStep(KeyingLogic::ScrollSteps(0, max).large);
    fBlackField = new TEditUpDown(parent);
    fBlackField->setObjectName(QStringLiteral("EditUpDown_SOFTEDGE_BLACK_RGB_LEVEL"));
    fBlackField->SetMin(0);
    fBlackField->SetMax(max);
    fBlackField->SetAffichageMin(0);
    fBlackField->SetAffichageMax(max);
    fBlackField->setFixedWidth(64);
    // It only shows the mean; the three levels are moved through the bar.
    fBlackField->setEnabled(false);
    // Taken before anything is added, so the bar lands just below the rows already in the grid.
    const int r = grid->rowCount();
    grid->addWidget(caption, r, 0);
    grid->addWidget(fBlackBar, r, 1);
    grid->addWidget(fBlackField, r, 2, Qt::AlignVCenter);

    // Shown values are set under a blocker: every emission here is the operator's.
    connect(fBlackBar, &QScrollBar::sliderPressed, this, [this] {
        // Opened on the press and closed in ScrollBar_SOFTEDGE_BLACK_RGB_LEVELEndDrag, so all the
        // values of one drag belong to a single gesture. The levels at this moment are handed to
        // fBlackDrag as the starting point of the drag.
        fSession.changes().beginGesture(QStringLiteral("Black"));
        fBlackDrag.press(fBlackBar->value(), borderLevels());
    });
    connect(fBlackBar, &QScrollBar::valueChanged, this, &TPage_SoftEdge::ScrollBar_SOFTEDGE_BLACK_RGB_LEVELChange);
    connect(fBlackBar, &QScrollBar::sliderReleased, this, &TPage_SoftEdge::ScrollBar_SOFTEDGE_BLACK_RGB_LEVELEndDrag);
}

// The pattern list is adapted to the model before the groups can appear. Both groups share one
// answer, which depends on the model and the switcher mode together.
void TPage_SoftEdge::GestionModeSoftedgeGroups(int mode)
{
    GestionAffichageFctDEV();
    const bool shown = GroupsShown(DeviceCode(), mode);
    GroupBox_Softedge->setVisible(shown);
    GroupBox_Setting->setVisible(shown);
}

void TPage_SoftEdge::GestionAffichageFctDEV()
{
    // Both lists share their first nine items; the soft-edge one adds its centering.
    auto *pattern = fBuilt.get<TSmartItems>("SmartItems_OPATTERN");
    const Labels::TLabelList &list = PatternList(DeviceCode());
    // Items are matched by position, so a model list of 9 entries leaves items 0 to 8 visible and
    // hides those from 9 on.
    for (int item = 0; item < Labels::Tab_OPATTERN_SoftEdge.Count(); ++item)
        pattern->SetItemVisible(item, item < list.Count());
    // The row shows no pattern when the device's value belongs to a hidden item, so it has to be
    // evaluated again after the visibility changes.
    fBindings.refreshRow(fPatternRow);
}

void TPage_SoftEdge::SetSOFTEDGEBORDER(quint16 border)
{
    // Any other number is ignored and the current border stays, because FSOFTEDGEBORDER is used as
    // an element index by the rows and by borderLevels.
    if (border != BorderLeftTop && border != BorderRightBottom)
        return;
    // Stored before the refreshes below, since the index sources of the sliders read it to find
    // their element.
    FSOFTEDGEBORDER = border;
    if (QAbstractButton *button = fBorders->button(border)) {
        const QSignalBlocker block(button);
        button->setChecked(true);
    }
    // The sliders show the new border's values as the mirror holds them until its reports
    // come back.
    for (int var : {Var::SOFTEDGE_BLACK_SIZE, Var::SOFTEDGE_BLACK_R_LEVEL, Var::SOFTEDGE_BLACK_G_LEVEL,
                    Var::SOFTEDGE_BLACK_B_LEVEL})
        fBindings.refreshVariable(var);
}

// Switches to the border at once with the values already held, then asks the device for fresh
// ones.
void TPage_SoftEdge::LMDRadioButton_IDX_SOFTEDGEBORDERMouseDown(int tag)
{
    // Tested here as well because SetSOFTEDGEBORDER refuses silently, and the reads below would
    // still go out with the bad number.
    if (tag != BorderLeftTop && tag != BorderRightBottom)
        return;
    SetSOFTEDGEBORDER(quint16(tag));
    // Ask for the elements the controls now show, so they follow the device's values.
    const TVarArrayGetIndex size = *BlackSizeElement(tag);
    // The result of BlackSizeElement was dereferenced without a test, so it has to give an element
    // for both borders accepted above. The black area is addressed by two indexes and the levels
    // by one, hence the two read calls.
    fDriver.ReadVarDim2(size[0], size[1], Var::SOFTEDGE_BLACK_SIZE);
    for (int var : {Var::SOFTEDGE_BLACK_R_LEVEL, Var::SOFTEDGE_BLACK_G_LEVEL, Var::SOFTEDGE_BLACK_B_LEVEL})
        fDriver.ReadVarDim1(tag, var);
}

// Brings the four fields and the curve up to date from the device's raw values. The curve is set
// from the field positions and not from the raw values, so both show the same point even where the
// conversion to a field loses precision.
void TPage_SoftEdge::OrviaVariables1SOFTEDGE_POINTChange()
{
    for (const PointField &f : fPoints) {
        // Setting a position must not come back through OnUserChange and be sent as an operator's
        // edit.
        const QSignalBlocker block(f.field);
        f.field->SetPosition(FieldOfRaw(fDriver.GetVarDim3(0, f.point, f.coordinate, Var::SOFTEDGE_POINT), f.coordinate));
    }
    // The curve draws what the fields show.
    Merak_Softedge1->SetX1(UnitsOfField(fPoints[0].field->Position(), coX));
    Merak_Softedge1->SetY1(UnitsOfField(fPoints[1].field->Position(), coY));
    Merak_Softedge1->SetX2(UnitsOfField(fPoints[2].field->Position(), coX));
    Merak_Softedge1->SetY2(UnitsOfField(fPoints[3].field->Position(), coY));
}

// Converts the field's value to raw, by a scale that depends on the coordinate, and sends that one
// element. The curve is not moved here; it follows when the SOFTEDGE_POINT rule runs.
void TPage_SoftEdge::EditUpDown_IDX_SOFTEDGEUserChange(const PointField &f, int value)
{
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Blending curve"));
    fSession.changes().send(Var::SOFTEDGE_POINT, TVarArrayGetIndex{0, f.point, f.coordinate},
                            quint16(RawOfField(value, f.coordinate)));
}

// Values arrive in the curve's own units and go back to it unchanged. RawOfUnits takes no
// coordinate because those units convert the same way on both axes, unlike the fields.
void TPage_SoftEdge::Merak_Softedge1ValueChange(int point, TCoordinate coordinate, int value, bool moving)
{
    // The point follows the mouse; the device hears of it once, when the button comes up.
    if (point == 0 && coordinate == coX)
        Merak_Softedge1->SetX1(value);
    else if (point == 0)
        Merak_Softedge1->SetY1(value);
    else if (coordinate == coX)
        Merak_Softedge1->SetX2(value);
    else
        Merak_Softedge1->SetY2(value);
    // No gesture is opened here. For a release of the left button eventFilter already holds one
    // open, so the X and Y sent by the same release stay together.
    if (!moving)
        fSession.changes().send(Var::SOFTEDGE_POINT, TVarArrayGetIndex{0, point, coordinate},
                                quint16(RawOfUnits(value)));
}

// The table already holds raw values, so they go out without conversion. One gesture covers them
// all, which makes the default curve a single operation and not a series of edits.
void TPage_SoftEdge::SpeedButton_DefaultCurvesClick()
{
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Default Blending Curve"));
    for (const TPointElement &e : DefaultCurve)
        fSession.changes().send(Var::SOFTEDGE_POINT, TVarArrayGetIndex{0, e.point, e.coordinate}, quint16(e.raw));
}

// Reads the selected border's levels from the driver and not from the three sliders, so the result
// does not depend on what those display.
TLevels TPage_SoftEdge::borderLevels()
{
    return {fDriver.GetVarDim1(FSOFTEDGEBORDER, Var::SOFTEDGE_BLACK_R_LEVEL),
            fDriver.GetVarDim1(FSOFTEDGEBORDER, Var::SOFTEDGE_BLACK_G_LEVEL),
            fDriver.GetVarDim1(FSOFTEDGEBORDER, Var::SOFTEDGE_BLACK_B_LEVEL)};
}

// Receives every change of the bar that showBlackLevel did not make. During a drag the new levels
// come from fBlackDrag; otherwise the move is a single step with its own gesture.
void TPage_SoftEdge::ScrollBar_SOFTEDGE_BLACK_RGB_LEVELChange(int position)
{
    // The signal carries only the new position, so the previous one is kept in fBlackShown. One
    // arrow step from 20 arrives as 21, and the step is then computed from 20 to 21. It is updated
    // during a drag too, so a later step starts from the right place.
    const int from = std::exchange(fBlackShown, position);
    if (fBlackBar->isSliderDown()) {
        // No levels come back when there is nothing to send, as after sessionLost has ended the
        // drag while the slider is still held down.
        if (const std::optional<TLevels> levels = fBlackDrag.move(position))
            sendLevels(*levels);
        return;
    }
    // An arrow, a page step or the wheel: a drag of one step from the levels the border has.
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Black"));
    sendLevels(fBlackDrag.step(from, position, borderLevels()));
}

// The rows are told first that the drag is over, while the gesture is still open. The drag must be
// released before the mean is shown, because GestionMoyennageBlackRGBLevel returns early while one
// is running. The gesture opened on the press is closed last.
void TPage_SoftEdge::ScrollBar_SOFTEDGE_BLACK_RGB_LEVELEndDrag()
{
    for (const char *level : {"SOFTEDGE_BLACK_R_LEVEL", "SOFTEDGE_BLACK_G_LEVEL", "SOFTEDGE_BLACK_B_LEVEL"})
        fBindings.userEndOfDrag(fBuilt.row(level));
    fBlackDrag.release();
    GestionMoyennageBlackRGBLevel();
    fSession.changes().endGesture();
}

// Abandons both kinds of drag, on the curve and on the combined bar. As in the end of a drag, the
// release has to precede the update of the mean, which would otherwise be skipped.
void TPage_SoftEdge::sessionLost()
{
    Merak_Softedge1->CancelDrag();
    // The bar may still be under the operator's hand; what it moves to now sends nothing,
    // and it shows the next device's levels as soon as they come.
    fBlackDrag.release();
    GestionMoyennageBlackRGBLevel();
}

// Intercepts only the left button's release on the curve; other events return false and reach it
// normally. The type is tested before the cast, since only a mouse event may be read as a
// QMouseEvent.
bool TPage_SoftEdge::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Merak_Softedge1 || event->type() != QEvent::MouseButtonRelease
        || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    // The control raises the point's final coordinates from its release: the gesture has to
    // be open around the control's own handling of it.
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Blending curve"));
    // The filter is taken off while the event is sent again, otherwise sendEvent would enter this
    // method again without end. sendEvent returns only after the curve has handled the release, so
    // the gesture is still open for what it raises.
    Merak_Softedge1->removeEventFilter(this);
    QCoreApplication::sendEvent(Merak_Softedge1, event);
    Merak_Softedge1->installEventFilter(this);
    // The curve has already had this release, and returning false would deliver it a second time.
    return true;
}

// Through the level rows, so that a drag of the combined bar is paced like a drag of each
// level's own bar: one value of each level on its way to a late device.
void TPage_SoftEdge::sendLevels(const TLevels &levels)
{
    // The rows resolve their element from FSOFTEDGEBORDER, so the levels go to the selected border
    // without naming it here.
    fBindings.userSlider(fBuilt.row("SOFTEDGE_BLACK_R_LEVEL"), levels.r);
    fBindings.userSlider(fBuilt.row("SOFTEDGE_BLACK_G_LEVEL"), levels.g);
    fBindings.userSlider(fBuilt.row("SOFTEDGE_BLACK_B_LEVEL"), levels.b);
}

// Shows the mean of the border's three levels, for example 20 for 10, 20 and 30. It runs on any
// change of a level, including those caused by the bar itself.
void TPage_SoftEdge::GestionMoyennageBlackRGBLevel()
{
    // While the operator drags, the bar belongs to the hand; moving it to the mean of incoming
    // values would pull it away from the mouse.
    if (fBlackDrag.dragging())
        return;
    showBlackLevel(AverageLevel(borderLevels()));
}

// Sets the bar and its field without sending. The inner block ends the bar's blocker as soon as
// the value is in place.
void TPage_SoftEdge::showBlackLevel(int position)
{
    {
        const QSignalBlocker block(fBlackBar);
        fBlackBar->setValue(position);
    }
    // The blocked signal did not reach the change handler, so fBlackShown is updated by hand;
    // otherwise the next arrow step would start from an old position. It is read back from the bar
    // because the bar limits the value to its range.
    fBlackShown = fBlackBar->value();
    const QSignalBlocker block(fBlackField);
    fBlackField->SetPosition(position);
}

// Shows the held values again in the bound rows.
void TPage_SoftEdge::RefreshAll()
{
    fBindings.refresh();
}
