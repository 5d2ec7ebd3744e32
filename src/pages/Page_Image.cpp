/*
 * Edits the picture settings of one input at a time and follows the layer the operator picked. A
 * static table describes the controls; the constructor builds them with bindings that share one
 * index, FTabSheet_Image_DIM_INPUT, so changing that index and refreshing moves the rows to
 * another input. The layer methods turn a PE_INPUTNUM source, where 0 means none and n means input
 * n - 1, into that index through SetTabSheet_Image_DIM_INPUT. Signal reports decide which rows are
 * shown and how far the clock slider goes. A black cover with a moving arrow lies over the
 * controls while no layer is selected or the last scan reports the inputs inactive.
 */
#include "Page_Image.h"

#include "CustomMessageDialog.h"
#include "Page_KeyingLogic.h"

#include "BindingWidgets.h"
#include "Dictionary.h"
#include "EditUpDown.h"
#include "LabelLists.h"
#include "SmartItems.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Binding;
using namespace PageTable;

namespace {

// The values index the groups array, the areas and the boxes in the constructor, so a new area
// needs its row at the same position in groups. AreaCount has to stay last, since it sizes those
// arrays.
enum TArea { aBlanking, aOptimize, aColour, aAdvanced, aMotion, aCrop, aLists, AreaCount };

// Every field of the page shows its value as a truncated percentage of its range, except
// the phase and the clock total, which show the device's own numbers.
const TControl ImageTable[] = {
    {.name = "SET_HPOS", .caption = "Position H.", .area = aBlanking, .place = pSlider, .variable = Var::SET_HPOS,
     .kind = kSlider, .shownMin = 0, .shownMax = 100, .rounding = _Vers0},
    {.name = "SET_VPOS", .caption = "Position V.", .area = aBlanking, .place = pSlider, .variable = Var::SET_VPOS,
     .kind = kVSlider, .shownMin = 0, .shownMax = 100, .rounding = _Vers0},
    {.name = "SET_HSIZE", .caption = "Size H.", .area = aBlanking, .place = pSlider, .variable = Var::SET_HSIZE,
     .kind = kSlider, .shownMin = 0, .shownMax = 100, .rounding = _Vers0},
    {.name = "SET_VSIZE", .caption = "Size V.", .area = aBlanking, .place = pSlider, .variable = Var::SET_VSIZE,
     .kind = kVSlider, .shownMin = 0, .shownMax = 100, .rounding = _Vers0},

    {.name = "SET_PHASE", .caption = "Phase", .area = aOptimize, .place = pSlider, .variable = Var::SET_PHASE,
     .kind = kSlider, .shownMin = 0, .shownMax = 31, .rounding = _Vers0},
    {.name = "SET_HTOTAL", .caption = "Clock", .area = aOptimize, .place = pSlider, .variable = Var::SET_HTOTAL,
     .kind = kSlider, .rounding = _Vers0},
    {.name = "BitBtn_SET_AUTOCAD", .caption = "Auto centering", .area = aOptimize, .place = pCorner,
     .variable = Var::SET_AUTOCAD, .kind = kToolToggle, .ticked = [](int value) { return value == 1; }},

    {.name = "SET_BRIGHTNESS", .caption = "Brightness", .area = aColour, .place = pSlider,
     .variable = Var::SET_BRIGHTNESS, .kind = kSlider, .shownMin = 0, .shownMax = 100, .rounding = _Vers0},
    {.name = "SET_CONTRAST", .caption = "Contrast", .area = aColour, .place = pSlider, .variable = Var::SET_CONTRAST,
     .kind = kSlider, .shownMin = 0, .shownMax = 100, .rounding = _Vers0},
    {.name = "SET_COLOR", .caption = "Color", .area = aColour, .place = pSlider, .variable = Var::SET_COLOR,
     .kind = kSlider, .shownMin = 0, .shownMax = 100, .rounding = _Vers0},
    {.name = "SET_HUE", .caption = "Hue", .area = aColour, .place = pSlider, .variable = Var::SET_HUE,
     .kind = kSlider, .shownMin = 0, .shownMax = 100, .rounding = _Vers0},

    {.name = "SET_USER_GAIN_R", .caption = "Gain R", .area = aAdvanced, .place = pSlider,
     .variable = Var::SET_USER_GAIN_R, .kind = kSlider, .shownMin = 0, .shownMax = 100, .rounding = _Vers0},
    {.name = "SET_USER_GAIN_G", .caption = "Gain G", .area = aAdvanced, .place = pSlider,
     .variable = Var::SET_USER_GAIN_G, .kind = kSlider, .shownMin = 0, .shownMax = 100, .rounding = _Vers0},
    {.name = "SET_USER_GAIN_B", .caption = "Gain B", .area = aAdvanced, .place = pSlider,
     .variable = Var::SET_USER_GAIN_B, .kind = kSlider, .shownMin = 0, .shownMax = 100, .rounding = _Vers0},

    // The device's value is a threshold: more correction is a lower value.
    {.name = "SET_MOTION_DETECT", .caption = "Correction", .area = aMotion, .place = pSlider,
     .variable = Var::SET_MOTION_DETECT, .kind = kSlider, .transform = TTransform::Inverted, .shownMin = 0,
     .shownMax = 100, .rounding = _Vers0},

    // The cropping edges are signed on the wire, centred on 32768.
    {.name = "SET_CROP_HSTART", .caption = "Start H.", .area = aCrop, .place = pSlider,
     .variable = Var::SET_CROP_WIN_POS_H, .kind = kSlider, .transform = TTransform::Centred, .shownMin = 0,
     .shownMax = 100, .rounding = _Vers0},
    {.name = "SET_CROP_VSTART", .caption = "Start V.", .area = aCrop, .place = pSlider,
     .variable = Var::SET_CROP_WIN_POS_V, .kind = kVSlider, .transform = TTransform::Centred, .shownMin = 0,
     .shownMax = 100, .rounding = _Vers0},
    {.name = "SET_CROP_HEND", .caption = "End H.", .area = aCrop, .place = pSlider,
     .variable = Var::SET_CROP_WIN_SIZE_H, .kind = kSlider, .transform = TTransform::Centred, .shownMin = 0,
     .shownMax = 100, .rounding = _Vers0},
    {.name = "SET_CROP_VEND", .caption = "End V.", .area = aCrop, .place = pSlider,
     .variable = Var::SET_CROP_WIN_SIZE_V, .kind = kVSlider, .transform = TTransform::Centred, .shownMin = 0,
     .shownMax = 100, .rounding = _Vers0},

    {.name = "SmartItems_SET_PULLDOWN_2_2", .area = aLists, .place = pWide, .variable = Var::SET_PULLDOWN_2_2,
     .kind = kCheckList, .list = &Labels::Tab_DisabledAuto, .title = "2/2 Pull down"},
    {.name = "SmartItems_SET_PULLDOWN_3_2", .area = aLists, .place = pWide, .variable = Var::SET_PULLDOWN_3_2,
     .kind = kCheckList, .list = &Labels::Tab_DisabledAuto, .title = "3/2 Pull down"},
    {.name = "SmartItems_ASPECT_INPUT", .area = aLists, .place = pWide, .variable = Var::SET_ASPECT_RATIO_IN,
     .kind = kCheckList, .list = &Labels::Tab_ASPECT_RATIO_IN, .title = "Aspect ratio In"},
    {.name = "SmartItems_ASPECT_OUTPUT", .area = aLists, .place = pWide, .variable = Var::SET_ASPECT_RATIO_OUT,
     .kind = kCheckList, .list = &Labels::Tab_ASPECT_RATIO_OUT, .title = "Aspect ratio Out"},
    {.name = "SmartItems_PE_OVER_SCAN", .area = aLists, .place = pWide, .variable = Var::SET_OVER_SCAN,
     .kind = kCheckList, .list = &Labels::Tab_OVER_SCAN, .title = "Under/ Over scan"},
    {.name = "LMDCheckBox_Force43", .caption = "Force 4/3", .area = aLists, .place = pCorner,
     .variable = Var::SET_FORCE_4_3, .kind = kCheckBox},
};

// The sliders whose fields show a percentage.
const char *const PercentFields[] = {
    "SET_HPOS",          "SET_VPOS",        "SET_HSIZE",       "SET_VSIZE",       "SET_BRIGHTNESS",
    "SET_CONTRAST",      "SET_COLOR",       "SET_HUE",         "SET_USER_GAIN_R", "SET_USER_GAIN_G",
    "SET_USER_GAIN_B",   "SET_MOTION_DETECT", "SET_CROP_HSTART", "SET_CROP_VSTART", "SET_CROP_HEND",
    "SET_CROP_VEND",
};

// PercentFields plus the phase and the clock. The names are looked up with the prefix EditUpDown_,
// so each one must match a slider row of ImageTable; a slider added there needs its name here too
// to get the automatic increment.
const char *const AllSliders[] = {
    "SET_HPOS",        "SET_VPOS",        "SET_HSIZE",         "SET_VSIZE",       "SET_PHASE",      "SET_HTOTAL",
    "SET_BRIGHTNESS",  "SET_CONTRAST",    "SET_COLOR",         "SET_HUE",         "SET_USER_GAIN_R", "SET_USER_GAIN_G",
    "SET_USER_GAIN_B", "SET_MOTION_DETECT", "SET_CROP_HSTART", "SET_CROP_VSTART", "SET_CROP_HEND",  "SET_CROP_VEND",
};

// Colours of the input line: this one for kind 0, the next one for any other kind.
const QColor CurrentPresetColour(255, 0, 0);
const QColor NextPresetColour(0, 128, 0);

} // namespace

// ---------------------------------------------------------------------------------------

TPanel_Input_Black::TPanel_Input_Black(QWidget *parent)
    : QFrame(parent)
    , fArrowTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("Panel_Input_Black"));
    // A child widget does not fill its background by default; without this the controls underneath
    // would show through the cover.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    Label_Selection = new QLabel(QStringLiteral("Select."), this);
    Label_Selection->setObjectName(QStringLiteral("Label_Selection"));
    QFont f = Label_Selection->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    Label_Selection->setFont(f);
    Label_Selection->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    // The spare height is split 2 to 3, which puts the caption above the middle and leaves room
    // below it for the arrow. With 500 spare pixels, 200 go above and 300 below.
    layout->addStretch(2);
    layout->addWidget(Label_Selection);
    layout->addStretch(3);
    // Only the interval is set here; showEvent starts the timer.
    fArrowTimer->setInterval(ArrowInterval);
    connect(fArrowTimer, &QTimer::timeout, this, &TPanel_Input_Black::ArrowTick);
}

void TPanel_Input_Black::ArrowTick()
{
    // Four pixels a tick. The remainder keeps the step below ArrowTravel, so the arrow jumps back
    // to the right once it has covered the distance.
    fStep = (fStep + 4) % ArrowTravel;
    update();
}

// The animation is tied to visibility: the timer runs from show to hide, so a lifted cover costs
// no ticks or repaints.
void TPanel_Input_Black::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    fArrowTimer->start();
}

void TPanel_Input_Black::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    fArrowTimer->stop();
}

void TPanel_Input_Black::paintEvent(QPaintEvent *event)
{
    // The frame paints first so that the arrow lies on top, and before the painter below exists,
    // because two painters cannot be active on one widget at once.
    QFrame::paintEvent(event);
    // An arrow sliding left, towards the layer grids where the pick is made.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Measured from the caption, so the arrow follows it when the layout moves it.
    const int y = Label_Selection->geometry().bottom() + 40;
    // A growing step lowers x, which makes the arrow travel left: at step 0 the tip is at 40 +
    // ArrowTravel, and it stays to the right of 40.
    const int x = 40 + ArrowTravel - fStep;
    QPainterPath arrow;
    // The outline starts at the tip and runs clockwise: a head 28 wide and 36 high, then a shaft
    // 14 thick that ends 80 to the right of the tip.
    arrow.moveTo(x, y);
    arrow.lineTo(x + 28, y - 18);
    arrow.lineTo(x + 28, y - 7);
    arrow.lineTo(x + 80, y - 7);
    arrow.lineTo(x + 80, y + 7);
    arrow.lineTo(x + 28, y + 7);
    arrow.lineTo(x + 28, y + 18);
    arrow.closeSubpath();
    painter.fillPath(arrow, QColor(255, 255, 0));
}

// ---------------------------------------------------------------------------------------

TPage_Image::TPage_Image(DeviceSession &session, QWidget *parent)
    : QWidget(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fBindings(session, this)
{
    setObjectName(QStringLiteral("Page_Image"));
    setWindowTitle(tr("Image"));

    fLayerHost = new QWidget(this);
    fLayerHost->setObjectName(QStringLiteral("Panel_LayerBlock_Image"));
    // Fixed geometry outside any layout: resizeEvent moves the controls and the cover, and this
    // block keeps its place.
    fLayerHost->setGeometry(0, LayerBlockTop, 298, 596);

    fControls = new QWidget(this);
    fControls->setObjectName(QStringLiteral("Panel_Controls_Image"));
    auto *outer = new QVBoxLayout(fControls);
    outer->setContentsMargins(4, 0, 4, 0);
    outer->setSpacing(4);
    Label_Info_InputPlug = new QLabel(fControls);
    Label_Info_InputPlug->setObjectName(QStringLiteral("Label_Info_InputPlug"));
    QFont bold = Label_Info_InputPlug->font();
    bold.setBold(true);
    Label_Info_InputPlug->setFont(bold);
    // The input line and the reset of its settings share the top row: below the groups the
    // button would be pushed out of the page by an interlaced NTSC input's extra rows.
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(Label_Info_InputPlug, 1);
    outer->addLayout(top);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(8);
    outer->addLayout(columns, 1);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    left->setSpacing(2);
    right->setSpacing(2);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    struct GroupDef
    {
        const char *name;
        const char *caption;
        QVBoxLayout *column;
    };
    // One row for each TArea value, in the same order, because the loop below reads groups[a]. The
    // column decides whether the box goes left or right.
    const GroupDef groups[AreaCount] = {
        {"GroupBox_BlankingAdjust", "Blanking adjust", left},
        {"GroupBox_Optimize", "Optimize", left},
        {"GroupBox_Colorimetry", "Colorimetry", left},
        {"GroupBox_Advanced", "Advanced", left},
        {"GroupBox_MotionCorrection", "Motion correction", right},
        {"GroupBox_Cropping", "Cropping", right},
        {"GroupBox_ImageLists", nullptr, right},
    };
    std::vector<QLayout *> areas;
    std::array<QGroupBox *, AreaCount> boxes{};
    for (int a = 0; a < AreaCount; ++a) {
        auto *box = new QGroupBox(groups[a].caption ? QString::fromLatin1(groups[a].caption) : QString(), fControls);
        box->setObjectName(QLatin1String(groups[a].name));
        // The lists group has no caption, and its check lists bring titles of their own, so its
        // frame is flattened.
        if (!groups[a].caption)
            box->setFlat(true);
        auto *grid = new QGridLayout(box);
        grid->setVerticalSpacing(1);
        grid->setContentsMargins(6, 2, 6, 2);
        // Each box has a grid of its own, so a common minimum width for the first column helps the
        // rows line up from one box to the next.
        grid->setColumnMinimumWidth(0, 72);
        grid->setColumnStretch(1, 1);
        groups[a].column->addWidget(box);
        areas.push_back(grid);
        boxes[std::size_t(a)] = box;
    }
    // Takes up the spare height, so the boxes stay together at the top when
    // GestionAffichageControl hides some of them.
    left->addStretch(1);

    // The lambda captures the page, not the number, so the index is read when a row needs it. This
    // is why the rows need no rebuilding when the page goes to another input.
    const Binding::TIndexSource input = currentIndex([this] { return FTabSheet_Image_DIM_INPUT; });
    TStyle style;
    style.fieldWidth = 58;
    style.verticalBarHeight = 40;
    // Fills fBuilt, which the lookups by name below depend on, so those adjustments have to come
    // after it.
    build(fBindings, ImageTable, input, QString(), fControls, areas, style, fBuilt);

    for (const char *name : PercentFields)
        fBuilt.get<TEditUpDown>("EditUpDown_", name)->SetAffichageSuffix(QStringLiteral("%"));
    for (const char *name : AllSliders)
        fBuilt.get<TEditUpDown>("EditUpDown_", name)->SetIncrementAuto(true);
    // The crop bars span the whole 16-bit range: an arrow click of one position would show
    // nothing, so it moves a two-hundredth of it.
    for (const char *name : {"SET_CROP_HSTART", "SET_CROP_VSTART", "SET_CROP_HEND", "SET_CROP_VEND"}) {
        auto *bar = fBuilt.get<QScrollBar>("ScrollBar_", name);
        // The step is worked out from the range the bar was given by the build, not from a
        // constant.
        bar->setSingleStep(KeyingLogic::ScrollSteps(bar->minimum(), bar->maximum()).small);
    }

    // The two aspect lists side by side: one above the other, the column is taller than
    // the page for an interlaced NTSC input, which also shows its pull-down and 4/3 rows.
    {
        // The cast holds because the loop above made every entry of areas a QGridLayout.
        auto *lists = static_cast<QGridLayout *>(areas[aLists]);
        auto *aspectIn = fBuilt.widget("SmartItems_ASPECT_INPUT");
        auto *aspectOut = fBuilt.widget("SmartItems_ASPECT_OUTPUT");
        // Leaving a layout neither deletes nor hides a widget, so both lists can be placed again
        // in the nested row.
        lists->removeWidget(aspectIn);
        lists->removeWidget(aspectOut);
        auto *aspects = new QHBoxLayout;
        aspects->setSpacing(4);
        aspects->addWidget(aspectIn, 1);
        aspects->addWidget(aspectOut, 1);
        // Rows count from 0, so rowCount() is the first row after the existing ones: with rows 0
        // to 5 it is 6. The pair spans the full width of the grid.
        lists->addLayout(aspects, lists->rowCount(), 0, 1, lists->columnCount());
    }
    auto *cropping = static_cast<QGridLayout *>(areas[aCrop]);
    auto *finder = new QToolButton(boxes[aCrop]);
    finder->setObjectName(QStringLiteral("SpeedButton_IN_CROPPING"));
    finder->setText(QStringLiteral("Enable Finder"));
    finder->setCheckable(true);
    cropping->addWidget(finder, cropping->rowCount(), 0, 1, 3);

    auto *reset = new QPushButton(QStringLiteral("Reset Setting"), fControls);
    reset->setObjectName(QStringLiteral("BitBtn_SET_RESET_SETTINGS"));
    connect(reset, &QPushButton::clicked, this, &TPage_Image::BitBtn_SET_RESET_SETTINGSClick);
    top->addWidget(reset, 0, Qt::AlignRight);
    right->addStretch(1);

    // Never shown: it holds which input the page shows and which ones the layers use.
    SmartItems_INPUTPLUG = new TSmartItems(this);
    SmartItems_INPUTPLUG->setObjectName(QStringLiteral("SmartItems_INPUTPLUG"));
    SmartItems_INPUTPLUG->PutMenuArrayOfString(Labels::Tab_Input.labels);
    SmartItems_INPUTPLUG->setVisible(false);

    fCover = new TPanel_Input_Black(this);
    // The cover shares the rectangle of fControls, so it must be above it in the stacking order to
    // hide the controls and take the clicks meant for them.
    fCover->raise();

    // The clock total's range is the input's own; the rule runs before the row shows.
    fBindings.addRule({Var::SIG_HTOTAL_MAXI}, [this] { OrviaVariables1SIG_HTOTAL_MAXIChange(); });
    fBindings.addRule({Var::SIG_CURRENT_FORMAT, Var::SIG_SCANTYPE, Var::SIG_FREQ_FIELD},
                      [this] { GestionAffichageControl(); });

    session.registerPage(this, this);

    // The height matches the layer block, which is 596 high and starts at LayerBlockTop, so the
    // minimum size does not cut it off.
    setMinimumSize(CoverLeft + 600, LayerBlockTop + 596);
    // Comes last because it uses the built rows, the hidden input list and the cover. It also asks
    // Pick, which therefore has to answer already during construction.
    GestionTabSheet_Image_DIM_INPUT();
}

TPage_Image::~TPage_Image() = default;

int TPage_Image::mirror(int variable) const
{
    return fDriver.GetVarDim1(FTabSheet_Image_DIM_INPUT, variable);
}

void TPage_Image::SetSelectionText(const QString &text)
{
    fCover->Label_Selection->setText(text);
}

void TPage_Image::SetTabSheet_Image_DIM_INPUT(int input)
{
    // Out-of-range inputs are pulled to the nearest end. The callers that compute source - 1 can
    // pass -1 for a layer without a source, and that lands on input 0.
    FTabSheet_Image_DIM_INPUT = std::clamp(input, 0, ImageLogic::InputCount - 1);
    GestionTabSheet_Image_DIM_INPUT();
    // Sent after the page has been updated, so a receiver finds the new input in place. It is sent
    // even when the input is the same as before.
    InputShownChanged();
}

// The plug is stored without a range check and does not address the rows, which are indexed by
// input alone. The page is still refreshed and InputShownChanged still sent.
void TPage_Image::SetTabSheet_Image_DIM_PLUG(int plug)
{
    FTabSheet_Image_DIM_PLUG = plug;
    GestionTabSheet_Image_DIM_INPUT();
    InputShownChanged();
}

// Brings the whole page in line with the current input and plug: the hidden list, the cover, the
// input line, the row values and then their visibility. It relies on the last scan in fInputUse
// and does not scan again.
void TPage_Image::GestionTabSheet_Image_DIM_INPUT()
{
    {
        // The list is being told the index, not operated, so its signals are held back until the
        // end of this block.
        const QSignalBlocker block(SmartItems_INPUTPLUG);
        SmartItems_INPUTPLUG->SetItemIndex(FTabSheet_Image_DIM_INPUT);
        SmartItems_INPUTPLUG->SetSUBItemIndex(FTabSheet_Image_DIM_PLUG);
    }
    // The cover is lifted when both hold: the scan did not find the inputs inactive, and a layer
    // is selected.
    GestionActivationmenuImage(!(fInputUse.FAllOnlyInputInactif || !Pick.ValSelected()));
    GestionSendIndexSmartItems_INPUTPLUG(FTabSheet_Image_DIM_INPUT, FTabSheet_Image_DIM_PLUG, Pick.Valpreset());
    // Every row reads the new input's element, Auto centering and Force 4/3 included:
    // keeping the previous input's state on them would show a setting the input lacks.
    fBindings.refresh();
    GestionAffichageControl();
}

void TPage_Image::OrviaVariables1SIG_HTOTAL_MAXIChange()
{
    // The lower end comes from the dictionary and is the same for every input; the upper end is
    // what the shown input reports.
    const int lo = OrviaDictionary[Var::SET_HTOTAL].Min;
    const ImageLogic::TRange r = ImageLogic::clockRange(lo, mirror(Var::SIG_HTOTAL_MAXI));
    auto *bar = fBuilt.get<QScrollBar>("ScrollBar_", "SET_HTOTAL");
    {
        // Narrowing the range can move the bar's value and emit a change, which must not pass for
        // an operator's move.
        const QSignalBlocker block(bar);
        bar->setRange(r.min, r.max);
        bar->setPageStep(KeyingLogic::ScrollSteps(r.min, r.max).large);
    }
    auto *field = fBuilt.get<TEditUpDown>("EditUpDown_", "SET_HTOTAL");
    field->SetMin(r.min);
    field->SetMax(r.max);
    // The shown range equals the value range, so the field displays the device's number unscaled,
    // unlike the percentage fields.
    field->SetAffichageMin(r.min);
    field->SetAffichageMax(r.max);
}

// The plug parameter is left unnamed because the line depends on the input and its type. The kind
// only picks the colour.
void TPage_Image::GestionSendIndexSmartItems_INPUTPLUG(int input, int, int kind)
{
    // Without a selected layer the line keeps its old text; the cover lies over it in that state.
    if (!Pick.ValSelected())
        return;
    Label_Info_InputPlug->setText(ImageLogic::inputLine(input, fDriver.GetVarDim1(input, Var::IN_TYPE)));
    QPalette p = Label_Info_InputPlug->palette();
    p.setColor(QPalette::WindowText, kind == 0 ? CurrentPresetColour : NextPresetColour);
    Label_Info_InputPlug->setPalette(p);
}

void TPage_Image::GestionAffichageControl()
{
    const int in = FTabSheet_Image_DIM_INPUT;
    // The decision is made in shownFor from four values of the shown input; the rest of this
    // method applies the flags. Colorimetry, Cropping and the two aspect lists have no flag here,
    // so no signal hides them.
    const ImageLogic::TImageShown s = ImageLogic::shownFor(
        fDriver.GetVarDim1(in, Var::IN_TYPE), fDriver.GetVarDim1(in, Var::SIG_CURRENT_FORMAT),
        fDriver.GetVarDim1(in, Var::SIG_SCANTYPE), fDriver.GetVarDim1(in, Var::SIG_FREQ_FIELD));
    // Run for every report of the input's signal: no search of the page each time.
    auto show = [this](const QString &name, bool shown) {
        auto it = fShownControls.find(name);
        // The search result is kept even when it is null, so a name not found the first time is
        // not searched again. The controls must therefore exist before the first call, which is
        // why the constructor calls it at its end.
        if (it == fShownControls.end())
            it = fShownControls.insert(name, fControls->findChild<QWidget *>(name));
        if (QWidget *w = it.value())
            w->setVisible(shown);
    };
    auto showSlider = [&](const char *name, bool shown) {
        // One slider row is three widgets: SET_HUE stands for ScrollBar_SET_HUE,
        // EditUpDown_SET_HUE and Label_SET_HUE. They are switched together so that no label or
        // field stays behind alone.
        for (const char *prefix : {"ScrollBar_", "EditUpDown_", "Label_"})
            show(QLatin1String(prefix) + QLatin1String(name), shown);
    };
    show(QStringLiteral("GroupBox_BlankingAdjust"), s.blanking);
    showSlider("SET_HUE", s.hue);
    show(QStringLiteral("SmartItems_PE_OVER_SCAN"), s.overScan);
    show(QStringLiteral("GroupBox_Optimize"), s.optimize);
    // The box and its contents have separate flags. A child marked visible inside a hidden box
    // appears once the box itself is shown.
    showSlider("SET_PHASE", s.optimizeControls);
    showSlider("SET_HTOTAL", s.optimizeControls);
    show(QStringLiteral("BitBtn_SET_AUTOCAD"), s.optimizeControls);
    show(QStringLiteral("GroupBox_Advanced"), s.advanced);
    show(QStringLiteral("GroupBox_MotionCorrection"), s.motion);
    show(QStringLiteral("SmartItems_SET_PULLDOWN_2_2"), s.pullDown22);
    show(QStringLiteral("SmartItems_SET_PULLDOWN_3_2"), s.pullDown32);
    show(QStringLiteral("LMDCheckBox_Force43"), s.force43);
}

void TPage_Image::GestionActivationmenuImage(bool active)
{
    // The controls are covered rather than disabled, so their own enabled state is left alone.
    fCover->setVisible(!active);
}

void TPage_Image::GestionPreSendIndexSmartItems_INPUTPLUG(int layer, int kind)
{
    // Only kind 1 moves the preview, and only if another layer is previewed now, which spares a
    // needless write.
    if (kind == 1 && fDriver.GetVar(Var::PREVIEWED_LAYER) != layer)
        Pick.WritePreviewedLayer(layer);
    const int source = fDriver.GetVarDim2(1, layer, Var::PE_INPUTNUM);
    // Source 3 shows input 2. Source 0, no source, gives -1 and is raised to input 0, so the page
    // changes in that case too.
    SetTabSheet_Image_DIM_INPUT(std::max(source - 1, 0));
    // The call above already wrote the line with the colour of Pick.Valpreset(); this one colours
    // it by the kind that was passed in.
    GestionSendIndexSmartItems_INPUTPLUG(FTabSheet_Image_DIM_INPUT, FTabSheet_Image_DIM_PLUG, kind);
}

void TPage_Image::PickCurrentLayer(int layer)
{
    const int source = fDriver.GetVarDim2(0, layer, Var::PE_INPUTNUM);
    // Unlike GestionPreSendIndexSmartItems_INPUTPLUG, a layer without a source leaves the page on
    // the input it had.
    if (source == 0)
        return;
    SetTabSheet_Image_DIM_INPUT(source - 1);
    GestionSendIndexSmartItems_INPUTPLUG(FTabSheet_Image_DIM_INPUT, FTabSheet_Image_DIM_PLUG, 0);
}

void TPage_Image::GestionRefreshStatusSmartItems_INPUTPLUG()
{
    const int layer = Pick.DIM_LAYER();
    // Done before the test below, so a layer that has just lost its source in preset 0 ends the
    // method there and the page keeps its input.
    if (fDriver.GetVarDim2(0, layer, Var::PE_INPUTNUM) == 0)
        Pick.SetValSelected(false);
    if (!Pick.ValSelected())
        return;
    // Anything other than 1 counts as 0, which keeps the preset index to the two values used on
    // this page.
    const int preset = Pick.Valpreset() == 1 ? 1 : 0;
    SetTabSheet_Image_DIM_INPUT(fDriver.GetVarDim2(preset, layer, Var::PE_INPUTNUM) - 1);
    GestionSendIndexSmartItems_INPUTPLUG(FTabSheet_Image_DIM_INPUT, FTabSheet_Image_DIM_PLUG, Pick.Valpreset());
}

void TPage_Image::GestionReturnInputActif()
{
    // The scan is given a reader instead of the driver: it asks for the source of a preset and
    // layer and gets the PE_INPUTNUM value. The result stays in fInputUse for later cover
    // decisions.
    fInputUse = ImageLogic::scanInputUse(
        [this](int preset, int layer) { return fDriver.GetVarDim2(preset, layer, Var::PE_INPUTNUM); });
    for (int i = 0; i < ImageLogic::InputCount; ++i)
        SmartItems_INPUTPLUG->SetItemEnabled(i, fInputUse.used(i));
    // -1 stands for no source report since the last clear.
    const int last = fSession.lastPeInputNumReceived() ? fSession.lastPeInputNum() : -1;
    // The layer the operator picked is what the page edits: a new source of another layer
    // must not take the page away from it while the grid still highlights it. Only with
    // no source under the pick does the page look for another input.
    const int pickedSource = Pick.ValSelected()
        ? int(fDriver.GetVarDim2(Pick.Valpreset() == 1 ? 1 : 0, Pick.DIM_LAYER(), Var::PE_INPUTNUM))
        : 0;
    // A picked source of 5 means input 4, taken if the scan found it in use. Otherwise chooseInput
    // decides from the input now shown, the scan and the last report.
    const int chosen = pickedSource > 0 && fInputUse.used(pickedSource - 1)
        ? pickedSource - 1
        : ImageLogic::chooseInput(FTabSheet_Image_DIM_INPUT, fInputUse, last);
    // The report has been used for this choice and is dropped, so that it does not steer the next
    // one as well.
    fSession.clearLastPeInputNum();
    // Has to follow the new scan, because the cover decision made inside reads fInputUse.
    SetTabSheet_Image_DIM_INPUT(chosen);
    GestionActivationmenuImage(!(fInputUse.FAllOnlyInputInactif || !Pick.ValSelected()));
}

void TPage_Image::BitBtn_SET_RESET_SETTINGSClick()
{
    // Every picture setting of the input goes back to its default: the operator says so
    // first, and the question is about the input shown when it was asked.
    const int input = FTabSheet_Image_DIM_INPUT;
    // Reports can move the page to another input while the question is open. If it was asked on
    // input 2 and the page is on 4 when Yes comes, nothing is sent.
    if (CustomMessageDialog(tr("Reset every picture setting of this input?"), mtConfirmation, mbYes | mbNo, this,
                            mbNo)
            != mrYes
        || input != FTabSheet_Image_DIM_INPUT)
        return;
    // A named object, because it must live until the send below has run; a temporary would be gone
    // before it.
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Reset settings"));
    fSession.changes().send(Var::SET_RESET_SETTINGS, TVarArrayGetIndex{FTabSheet_Image_DIM_INPUT}, 1);
}

void TPage_Image::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A page narrower than CoverLeft would give a negative width, so it is held at 0.
    fControls->setGeometry(CoverLeft, 0, std::max(0, width() - CoverLeft), height());
    // Taken from the controls after they were placed, so the cover matches them exactly and no
    // edge of them shows.
    fCover->setGeometry(fControls->geometry());
}
