/*
 * Builds the page that captures a picture into a logo or frame memory and erases such memories,
 * and keeps it in step with the device. The constructor creates the widgets, registers one rule
 * per device variable, brings the screen up to date and registers the page with the session.
 * Operator actions go out through fSession.changes() and, as a rule, leave the screen alone; the
 * device's report then runs a rule that reads the variable from fDriver and redraws the part that
 * depends on it. The pressed mode button and the two sets of valid flags are shared by the layout,
 * the memory choice and the Execute button.
 */
#include "Page_LogoFrame.h"

#include "CustomMessageDialog.h"
#include "Page_KeyingLogic.h"

#include "BindingWidgets.h"
#include "CadrageDoubleLogo.h"
#include "Dictionary.h"
#include "EditUpDown.h"
#include "LabelLists.h"
#include "Page_OutputLogic.h"
#include "SmartItems.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "OnStateLook.h"
#include <QVBoxLayout>

using namespace Binding;
using namespace LogoFrameLogic;
using namespace PageTable;

namespace {

// Minimum width of the caption column in the keying sheet, so that the sliders of different rows
// start at the same place. The two luma boxes take 4 less, 68, to make up for their own margins.
constexpr int CaptionWidth = 72;
// Narrow enough that the layer status block, the mode column, the framing control and
// the keying sheet share the window's width.
constexpr int KeyingWidth = 204;
// Also sets the button's place: applyKeyingGeometry() puts its left edge at KeyingWidth -
// OpenWidth - 6, that is 204 - 70 - 6 = 128.
constexpr int OpenWidth = 70;
// The framing area's 4:3 width: beside the layer block, the mode column and the keying
// sheet, the page has no room for a wider one, so wider pictures are drawn smaller.
constexpr int FramingMaxWidth = 340;
// Below what the folded sheet shows.
constexpr int LowerTop = 250;

// The memory and the output the capture comes from.
const TControl ChoiceTable[] = {
    {.name = "SmartItems_PCAPTURE_INDEX", .place = pWide, .variable = Var::PCAPTURE_INDEX, .index = ixNone,
     .kind = kCheckList, .list = &Labels::Tab_PCAPTURE_INDEX, .title = "Index", .hiddenShowsNone = true},
    {.name = "SmartItems_PCAPTURE_ORIG", .place = pWide, .variable = Var::PCAPTURE_ORIGIN, .index = ixNone,
     .kind = kCheckList, .list = &Labels::Tab_PCAPTURE_ORIGIN, .title = "Out."},
};

// The capture window in pixels of output 1; the fields read it as a share of the output.
const TControl PosSizeTable[] = {
    {.name = "PCAPTURE_LEFT", .caption = "Left", .place = pSlider, .variable = Var::PCAPTURE_LEFT, .index = ixNone,
     .kind = kSlider, .transform = TTransform::Centred, .shownMin = 0, .shownMax = 100},
    {.name = "PCAPTURE_TOP", .caption = "Top", .place = pSlider, .variable = Var::PCAPTURE_TOP, .index = ixNone,
     .kind = kSlider, .transform = TTransform::Centred, .shownMin = 0, .shownMax = 100},
    {.name = "PCAPTURE_WIDTH", .caption = "Width", .place = pSlider, .variable = Var::PCAPTURE_WIDTH, .index = ixNone,
     .kind = kSlider, .shownMin = 0, .shownMax = 100},
    {.name = "PCAPTURE_HEIGHT", .caption = "Height", .place = pSlider, .variable = Var::PCAPTURE_HEIGHT,
     .index = ixNone, .kind = kSlider, .shownMin = 0, .shownMax = 100},
};

// Positions in the list of layouts that buildKeyingSheet() collects: the upper grid, the black
// box, the white box, the lower grid. A row's .area picks its layout by this number, so the enum
// and the order of the push_back calls must change together.
enum { UpperArea, BlackArea, WhiteArea, LowerArea };

// A table of its own because it is built before the two luma boxes exist: the boxes are then added
// below the rows already in the grid, which keeps the type list on top. It is built with the upper
// grid as its only layout, so UpperArea is the one area it can name.
const TControl KeyingTypeTable[] = {
    {.name = "SmartItems_KEYING_TYPE", .area = UpperArea, .place = pWide, .variable = Var::PCAPTURE_KEYING_TYPE,
     .index = ixNone, .kind = kCheckList, .list = &Labels::Tab_KEYING_TYPE, .title = "Type"},
};

// These rows are shown and hidden as one group, by lumaAndCutColor in GestionAffichageLogoFrame().
// The two levels go into their own boxes, while the cut colour goes straight into the upper grid.
const TControl KeyingUpperTable[] = {
    {.name = "PCAPTURE_KEYING_LUMA_LOW_LEVEL", .caption = "Luma Black", .area = BlackArea, .place = pSlider,
     .variable = Var::PCAPTURE_KEYING_LUMA_LOW_LEVEL, .index = ixNone, .kind = kSlider, .shownMin = 0,
     .shownMax = 255},
    {.name = "PCAPTURE_KEYING_LUMA_HIGH_LEVEL", .caption = "Luma White", .area = WhiteArea, .place = pSlider,
     .variable = Var::PCAPTURE_KEYING_LUMA_HIGH_LEVEL, .index = ixNone, .kind = kSlider, .shownMin = 0,
     .shownMax = 255},
    {.name = "PCAPTURE_BACK_COLOR", .caption = "Cut color", .area = UpperArea, .place = pSlider,
     .variable = Var::PCAPTURE_BACK_COLOR, .index = ixNone, .kind = kSlider, .shownMin = 0, .shownMax = 7},
};

// Rows of the part that comes into sight when the sheet is opened. Each .name is also the key by
// which the layout code finds the row again, with Label_, ScrollBar_ or EditUpDown_ in front for a
// slider, so renaming a row here means renaming it there.
const TControl KeyingLowerTable[] = {
    {.name = "SmartItems_KEYING_Invert", .area = LowerArea, .place = pWide, .variable = Var::PCAPTURE_KEYING_INVERT,
     .index = ixNone, .kind = kCheckList, .list = &Labels::Tab_OffOn, .title = "Invert"},
    {.name = "SmartItems_KEYING_Grab_Enable", .area = LowerArea, .place = pWide,
     .variable = Var::PCAPTURE_KEYING_GRAB_ENABLE, .index = ixNone, .kind = kCheckList,
     .list = &Labels::Tab_GrabEnable, .title = "Grab Enable"},
    {.name = "PCAPTURE_KEYING_R_LEVEL", .caption = "R Level", .area = LowerArea, .place = pSlider,
     .variable = Var::PCAPTURE_KEYING_R_LEVEL, .index = ixNone, .kind = kSlider, .shownMin = 0, .shownMax = 255},
    {.name = "PCAPTURE_KEYING_G_LEVEL", .caption = "G Level", .area = LowerArea, .place = pSlider,
     .variable = Var::PCAPTURE_KEYING_G_LEVEL, .index = ixNone, .kind = kSlider, .shownMin = 0, .shownMax = 255},
    {.name = "PCAPTURE_KEYING_B_LEVEL", .caption = "B Level", .area = LowerArea, .place = pSlider,
     .variable = Var::PCAPTURE_KEYING_B_LEVEL, .index = ixNone, .kind = kSlider, .shownMin = 0, .shownMax = 255},
    {.name = "PCAPTURE_KEYING_TOLER", .caption = "Toler", .area = LowerArea, .place = pSlider,
     .variable = Var::PCAPTURE_KEYING_TOLER, .index = ixNone, .kind = kSlider, .shownMin = 0, .shownMax = 255},
    {.name = "PCAPTURE_KEYING_GRAB_H", .caption = "Grab H. pos", .area = LowerArea, .place = pSlider,
     .variable = Var::PCAPTURE_KEYING_GRAB_H, .index = ixNone, .kind = kSlider, .transform = TTransform::Centred,
     .shownMin = 0, .shownMax = 100},
    {.name = "PCAPTURE_KEYING_GRAB_V", .caption = "Grab V. pos", .area = LowerArea, .place = pSlider,
     .variable = Var::PCAPTURE_KEYING_GRAB_V, .index = ixNone, .kind = kSlider, .transform = TTransform::Centred,
     .shownMin = 0, .shownMax = 100},
};

// Entry i belongs to layer FreezeLayerFirst + i, in the same order as layerCaptions in
// buildModeColumn() and the loop in GestionFreeze().
const char *const FreezeNames[FreezeButtonCount] = {
    "SpeedButton_Freeze_LAYERLIVE_Background_LogoFrame_Current", "SpeedButton_Freeze_LAYERLIVE_Pip1_LogoFrame_Current",
    "SpeedButton_Freeze_LAYERLIVE_Pip2_LogoFrame_Current", "SpeedButton_Freeze_LAYERLIVE_Pip3_LogoFrame_Current"};

// The button is checkable, so Qt has already flipped its state by the time clicked() is handled.
// Handlers of buttons that show a device state must therefore put the old state back themselves,
// as the mode and freeze clicks do.
QToolButton *toolButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setCheckable(true);
    return b;
}

// For fields that show a position or a size as a share of the output. captureAxisRanges() applies
// it again each time it gives a field a new maximum.
void setPercentField(TEditUpDown *field)
{
    field->SetAffichageSuffix(QStringLiteral("%"));
    field->SetIncrementAuto(true);
}

} // namespace

// The order matters. The build functions come first because the geometry, the rules and the first
// refresh all use the widgets they create. The refresh calls at the end draw the page from what
// the driver holds now, without waiting for a report. Registration comes last, since
// sessionConnected(), sessionLost() and RefreshAll() work on everything built before.
TPage_LogoFrame::TPage_LogoFrame(DeviceSession &session, QWidget *parent)
    : QWidget(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fBindings(session, this)
{
    setObjectName(QStringLiteral("Page_LogoFrame"));
    setWindowTitle(tr("Logos/Frames"));

    auto *columns = new QHBoxLayout(this);
    columns->setSpacing(3);
    columns->setContentsMargins(0, 0, 0, 0);
    fLayerBlock = new QWidget(this);
    fLayerBlock->setObjectName(QStringLiteral("Panel_LogoFrame_LayerBlock"));
    fLayerBlock->setFixedSize(298, 596);
    columns->addWidget(fLayerBlock, 0, Qt::AlignTop);
    auto *left = new QWidget(this);
    buildModeColumn(left);
    left->setFixedWidth(134);
    columns->addWidget(left, 0, Qt::AlignTop);

    GroupBox_LogoFramePosSize = new QGroupBox(tr("Pos Size Adjust"), this);
    GroupBox_LogoFramePosSize->setObjectName(QStringLiteral("GroupBox_LogoFramePosSize"));
    buildPosSizeGroup(GroupBox_LogoFramePosSize);
    columns->addWidget(GroupBox_LogoFramePosSize, 0, Qt::AlignTop);

    PageControl_LogoFrame_Selected_Output = new QTabWidget(this);
    PageControl_LogoFrame_Selected_Output->setObjectName(QStringLiteral("PageControl_LogoFrame_Selected_Output"));
    TabSheet_Output1 = new QWidget;
    TabSheet_Output1->setObjectName(QStringLiteral("TabSheet_Output1"));
    PageControl_LogoFrame_Selected_Output->addTab(TabSheet_Output1, tr("Output 1"));
    // One sheet only: its tab says nothing, so it stays covered.
    PageControl_LogoFrame_Selected_Output->tabBar()->hide();
    auto *cover = new QWidget(PageControl_LogoFrame_Selected_Output);
    cover->setObjectName(QStringLiteral("Panel_Cache_PageControl_LogoFrame_Selected_Output"));
    cover->setGeometry(0, 0, KeyingWidth, 0);
    // No pane frame: the sheet's bevel frames the keying controls, and the page has no
    // width to spare.
    PageControl_LogoFrame_Selected_Output->setDocumentMode(true);
    PageControl_LogoFrame_Selected_Output->setFixedWidth(KeyingWidth + 2);
    buildKeyingSheet(TabSheet_Output1);
    columns->addWidget(PageControl_LogoFrame_Selected_Output, 0, Qt::AlignTop);
    columns->addStretch(1);
    buildHidden();

    // Needs the bevel and the Open button, so it can only follow buildKeyingSheet(). The Open
    // button starts unchecked, which matches the collapsed geometry.
    applyKeyingGeometry(KeyingCollapsed);
    // At start the normal and animated-logo modes are not offered, and transfer not yet.
    FTabSpeedButtonLogoFrame[0]->setChecked(true);
    FTabSpeedButtonLogoFrame[0]->hide();
    FTabSpeedButtonLogoFrame[2]->hide();
    FTabSpeedButtonLogoFrame[5]->hide();
    FTabSpeedButtonLogoFrame[6]->setEnabled(false);

    // Number-only rules: any element of these variables recomputes its part of the page.
    fBindings.addRule({Var::PMODE}, [this] { OrviaVariables1PMODEChange(); });
    fBindings.addRule({Var::PLOGOS_VALID}, [this] { OrviaVariables1PLOGOS_VALIDChange(); });
    fBindings.addRule({Var::PFRAMES_VALID}, [this] { OrviaVariables1PFRAMES_VALIDChange(); });
    fBindings.addRule({Var::PCAPTURE_KEYING_TYPE}, [this] { OrviaVariables1PCAPTURE_KEYING_TYPEChange(); });
    // The grab switch decides which keying rows stay on screen, so its report goes straight to the
    // layout.
    fBindings.addRule({Var::PCAPTURE_KEYING_GRAB_ENABLE}, [this] { GestionAffichageLogoFrame(); });
    fBindings.addRule({Var::PCAPTURE_LEFT}, [this] { OrviaVariables1PCAPTURE_LEFTChange(); });
    fBindings.addRule({Var::PCAPTURE_TOP}, [this] { OrviaVariables1PCAPTURE_TOPChange(); });
    fBindings.addRule({Var::PCAPTURE_WIDTH}, [this] { OrviaVariables1PCAPTURE_WIDTHChange(); });
    fBindings.addRule({Var::PCAPTURE_HEIGHT}, [this] { OrviaVariables1PCAPTURE_HEIGHTChange(); });
    fBindings.addRule({Var::PCAPTURE_INDEX}, [this] { OrviaVariables1PCAPTURE_INDEXChange(); });
    // A freeze button depends on three things: which input its layer shows, whether that input is
    // frozen, and the switcher mode. A change of any of them redraws all the buttons.
    fBindings.addRule({Var::SET_FREEZE, Var::PE_INPUTNUM, Var::SWITCHER_MODE}, [this] { GestionFreeze(); });

    GestionInitCadrageLogo();
    GestionAffichageLogoFrame();
    GestionExecuteEnabled();
    GestionFreeze();
    session.registerPage(this, this);
}

TPage_LogoFrame::~TPage_LogoFrame() = default;

// One index b runs through the names, captions, tags and FTabSpeedButtonLogoFrame, and the click
// handler captures it by value. The index is only a place in the column; the device's mode value
// is the tag at that index.
void TPage_LogoFrame::buildModeColumn(QWidget *column)
{
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int b = 0; b < ModeButtonCount; ++b) {
        QToolButton *button = toolButton(QLatin1String(ModeButtonNames[std::size_t(b)]),
                                         QString::fromUtf8(ModeButtonCaptions[std::size_t(b)]),
                                         column);
        button->setProperty("Tag", ModeButtonTags[std::size_t(b)]);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QToolButton::clicked, this, [this, b] { SpeedButton_PICTURE_MODE_Click(b); });
        layout->addWidget(button);
        FTabSpeedButtonLogoFrame[std::size_t(b)] = button;
    }

    auto *lists = new QGridLayout;
    layout->addLayout(lists);
    build(fBindings, ChoiceTable, noIndex(), QString(), column, {lists}, {}, fModeBuilt);
    SmartItems_PCAPTURE_INDEX = fModeBuilt.get<TSmartItems>("SmartItems_PCAPTURE_INDEX");
    // "Frame 8 (Empty)" must fit the column, which the page has no pixel more for.
    QFont indexFont = SmartItems_PCAPTURE_INDEX->font();
    // Scales the point size, so a 9 point font becomes 8.28 points. It counts on a font sized in
    // points, as pointSizeF() gives -1 for one sized in pixels.
    indexFont.setPointSizeF(indexFont.pointSizeF() * 0.92);
    SmartItems_PCAPTURE_INDEX->setFont(indexFont);
    SmartItems_PCAPTURE_ORIG = fModeBuilt.get<TSmartItems>("SmartItems_PCAPTURE_ORIG");
    SmartItems_PCAPTURE_ORIG->SetStyleType(_RadioButton);

    Button_PEXECUTE = new QPushButton(tr("Execute"), column);
    Button_PEXECUTE->setObjectName(QStringLiteral("Button_PEXECUTE"));
    connect(Button_PEXECUTE, &QPushButton::clicked, this, &TPage_LogoFrame::Button_PEXECUTEClick);
    layout->addWidget(Button_PEXECUTE);

    auto *freeze = new QGridLayout;
    layout->addLayout(freeze);
    const char *const layerCaptions[FreezeButtonCount] = {"Background", "Pip1", "Pip2", "Pip3"};
    for (int i = 0; i < FreezeButtonCount; ++i) {
        auto *caption = new QLabel(QLatin1String(layerCaptions[i]), column);
        QToolButton *b = toolButton(QLatin1String(FreezeNames[i]), tr("Freeze"), column);
        OnStateLook::markAlert(b);
        // The handler gets the layer number, not the row: row 0 is FreezeLayerFirst. The copy is
        // captured by value because i changes with the loop.
        const int layer = FreezeLayerFirst + i;
        connect(b, &QToolButton::clicked, this, [this, layer] { SpeedButton_FreezeClick(layer); });
        freeze->addWidget(caption, i, 0);
        freeze->addWidget(b, i, 1);
        fFreezeButtons[std::size_t(i)] = b;
        // The device's models have two picture-in-picture windows.
        if (i == FreezeButtonCount - 1) {
            caption->hide();
            b->hide();
        }
    }
    // Sticky: it only says how the other buttons act.
    SpeedButton_AllFreeze = toolButton(QStringLiteral("SpeedButton_AllFreeze"), tr("All freeze"), column);
    // Goes into the row after the last layer and spans both columns. No click handler is
    // connected: GestionAskFreezeAll() reads its state when a layer's button is clicked.
    freeze->addWidget(SpeedButton_AllFreeze, FreezeButtonCount, 0, 1, 2);
    layout->addStretch(1);
}

// The four slider rows and the framing control edit the same four variables but never talk to each
// other. A change made in one goes to the device, and the report of it moves the other, through
// the row's binding or through GestionRefreshGestionLogo().
void TPage_LogoFrame::buildPosSizeGroup(QGroupBox *group)
{
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(2, 4, 2, 4);
    auto *grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 50);
    layout->addLayout(grid);
    build(fBindings, PosSizeTable, noIndex(), QString(), group, {grid}, {}, fPosSize);
    for (const char *name : {"PCAPTURE_LEFT", "PCAPTURE_TOP", "PCAPTURE_WIDTH", "PCAPTURE_HEIGHT"}) {
        setPercentField(fPosSize.get<TEditUpDown>("EditUpDown_", name));
        auto *bar = fPosSize.get<QScrollBar>("ScrollBar_", name);
        // A two-hundredth of the range the bar has now, so 10 for a range of 2000.
        // captureAxisRanges() works it out again when it sets a new range.
        bar->setSingleStep(KeyingLogic::ScrollSteps(bar->minimum(), bar->maximum()).small);
    }

    CadrageDoubleLogo1 = new TCadrageDoubleLogo(group);
    CadrageDoubleLogo1->setObjectName(QStringLiteral("CadrageDoubleLogo1"));
    CadrageDoubleLogo1->SetMaxAreaWidth(FramingMaxWidth);
    CadrageDoubleLogo1->SetColor(QColor(Qt::black));
    CadrageDoubleLogo1->SetLogo1(false);
    CadrageDoubleLogo1->SetLogo2(false);
    CadrageDoubleLogo1->SetTotalLogoPossible(2);
    // Starting shape only: 4 by 3 gives the area its proportions until OutputSizeChanged() brings
    // a real width and height.
    CadrageDoubleLogo1->SetOHSIZx(4);
    CadrageDoubleLogo1->SetOVSIZx(3);
    CadrageDoubleLogo1->SetFORCEMismatch1(TFORCEMismatchx::_FMIDontCare);
    CadrageDoubleLogo1->SetFORCEMismatch2(TFORCEMismatchx::_FMIDontCare);
    CadrageDoubleLogo1->SetEnabledMouseUp(false);
    // The filter sees a mouse press before the control does, so eventFilter() has opened the
    // gesture by the time the control raises its first edge change.
    CadrageDoubleLogo1->installEventFilter(this);
    // Polls every 40 ms after the mouse is released, until no edge of the drag waits for an answer
    // any more. It is started and stopped in eventFilter() and endFramingWhenDrained(), and
    // stopped by sessionLost().
    fFramingDrain = new QTimer(this);
    fFramingDrain->setInterval(40);
    connect(fFramingDrain, &QTimer::timeout, this, &TPage_LogoFrame::endFramingWhenDrained);
    connect(CadrageDoubleLogo1, &TCadrageDoubleLogo::OnFLHPCAPChange, this,
            &TPage_LogoFrame::CadrageDoubleLogo1FLHPCAPChange);
    connect(CadrageDoubleLogo1, &TCadrageDoubleLogo::OnFLVPCAPChange, this,
            &TPage_LogoFrame::CadrageDoubleLogo1FLVPCAPChange);
    connect(CadrageDoubleLogo1, &TCadrageDoubleLogo::OnFLHSCAPChange, this,
            &TPage_LogoFrame::CadrageDoubleLogo1FLHSCAPChange);
    connect(CadrageDoubleLogo1, &TCadrageDoubleLogo::OnFLVSCAPChange, this,
            &TPage_LogoFrame::CadrageDoubleLogo1FLVSCAPChange);
    layout->addWidget(CadrageDoubleLogo1, 0, Qt::AlignLeft);

    // The animated logo's recording time, paced like every dragged slider.
    auto *time = new QHBoxLayout;
    auto *label = new QLabel(tr("Recording time:"), group);
    label->setObjectName(QStringLiteral("Label_PCAPTURE_CAPTURE_TIME"));
    auto *bar = new QScrollBar(Qt::Horizontal, group);
    bar->setObjectName(QStringLiteral("ScrollBar_PCAPTURE_CAPTURE_TIME"));
    auto *field = new TEditUpDown(group);
    field->setObjectName(QStringLiteral("EditUpDown_PCAPTURE_CAPTURE_TIME"));
    field->SetAffichageMin(0);
    field->SetAffichageMax(10);
    field->SetAffichageSuffix(QStringLiteral("s"));
    field->SetArronditOrFloat(_Float);
    field->setFixedWidth(64);
    new TSliderPairBinding(fBindings, fBindings.addRow({Var::PCAPTURE_CAPTURE_TIME, noIndex()}), bar, field, field);
    time->addWidget(label);
    time->addWidget(bar, 1);
    time->addWidget(field);
    layout->addLayout(time);
    // Hidden from the start; GestionAffichageLogoFrame() shows the three widgets in the modes
    // whose layout asks for a recording time. The casts give the list a single element type, which
    // the loop needs.
    for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(bar), static_cast<QWidget *>(field)})
        w->hide();
    layout->addStretch(1);
}

// The sheet has no layout of its own: the upper and lower parts sit at fixed places, the lower one
// starting at LowerTop, 250. Folding and opening only change the height of the page around them,
// so the lower part is cut off or uncovered and never moved. Whether a single row shows is a
// separate matter, settled in GestionAffichageLogoFrame().
void TPage_LogoFrame::buildKeyingSheet(QWidget *sheet)
{
    Bevel8 = new QFrame(sheet);
    Bevel8->setObjectName(QStringLiteral("Bevel8"));
    Bevel8->setFrameShape(QFrame::StyledPanel);
    Bevel8->setFrameShadow(QFrame::Raised);
    Bevel8->setGeometry(0, 0, KeyingWidth, KeyingCollapsed.bevelHeight);

    fKeyingUpper = new QWidget(sheet);
    auto *upper = new QGridLayout(fKeyingUpper);
    upper->setContentsMargins(4, 4, 4, 0);
    upper->setVerticalSpacing(2);
    upper->setColumnMinimumWidth(0, CaptionWidth);
    build(fBindings, KeyingTypeTable, noIndex(), QString(), fKeyingUpper, {upper}, {}, fKeying);
    SmartItems_KEYING_TYPE = fKeying.get<TSmartItems>("SmartItems_KEYING_TYPE");
    // The order in which layouts enter this list is what UpperArea, BlackArea, WhiteArea and
    // LowerArea stand for. The upper grid must be first and the lower grid last, with the two
    // boxes between them in the order of the loop.
    std::vector<QLayout *> areas{upper};
    for (const char *name : {"GroupBox_Output1_LumaKeyBlack", "GroupBox_Output1_LumaKeyWhite"}) {
        auto *box = new QGroupBox(fKeyingUpper);
        box->setObjectName(QLatin1String(name));
        auto *grid = new QGridLayout(box);
        // The box's own frame is in the sheet's narrow width too: its rows keep the
        // captions whole and let the slider give way.
        grid->setContentsMargins(2, 2, 0, 2);
        grid->setHorizontalSpacing(2);
        grid->setColumnMinimumWidth(0, CaptionWidth - 4);
        // rowCount() is read anew for each box, so the second goes below the first and both below
        // the type list. The box spans three columns to cover a whole slider row.
        upper->addWidget(box, upper->rowCount(), 0, 1, 3);
        areas.push_back(grid);
    }
    fKeyingUpper->findChild<QGroupBox *>(QStringLiteral("GroupBox_Output1_LumaKeyBlack"))->setTitle(tr("Key"));
    fKeyingLower = new QWidget(sheet);
    auto *lower = new QGridLayout(fKeyingLower);
    lower->setContentsMargins(4, 0, 4, 4);
    lower->setVerticalSpacing(2);
    lower->setColumnMinimumWidth(0, CaptionWidth);
    areas.push_back(lower);
    // Both calls get the whole list although the upper table uses areas 0 to 2 and the lower table
    // only area 3. That way an area number means the same layout in either table.
    build(fBindings, KeyingUpperTable, noIndex(), QString(), fKeyingUpper, areas, {}, fKeying);
    build(fBindings, KeyingLowerTable, noIndex(), QString(), fKeyingLower, areas, {}, fKeying);
    for (const char *name : {"PCAPTURE_KEYING_GRAB_H", "PCAPTURE_KEYING_GRAB_V"}) {
        setPercentField(fKeying.get<TEditUpDown>("EditUpDown_", name));
        // "Grab H. pos" is wider than the other captions of the box: its bar gives way.
        QLabel *caption = fKeyingLower->findChild<QLabel *>(QStringLiteral("Label_") + QLatin1String(name));
        // With its size hint as minimum the caption cannot be squeezed by the grid, so the bar has
        // to shrink instead. The bar's own minimum is lowered to 36 to allow it.
        caption->setMinimumWidth(caption->sizeHint().width());
        fKeying.get<QScrollBar>("ScrollBar_", name)->setMinimumWidth(36);
    }
    for (const char *name : {"PCAPTURE_KEYING_LUMA_LOW_LEVEL", "PCAPTURE_KEYING_LUMA_HIGH_LEVEL"}) {
        QLabel *caption = fKeyingUpper->findChild<QLabel *>(QStringLiteral("Label_") + QLatin1String(name));
        caption->setMinimumWidth(caption->sizeHint().width());
        // The bar is what gives way in the box's narrow width, down to what still drags.
        fKeying.get<QScrollBar>("ScrollBar_", name)->setMinimumWidth(36);
    }

    Button_KEYING_Grab_Get = new QPushButton(tr("Grab get"), fKeyingLower);
    Button_KEYING_Grab_Get->setObjectName(QStringLiteral("Button_KEYING_Grab_Get"));
    connect(Button_KEYING_Grab_Get, &QPushButton::clicked, this, &TPage_LogoFrame::Button_KEYING_Grab_GetClick);
    lower->addWidget(Button_KEYING_Grab_Get, lower->rowCount(), 1, 1, 2, Qt::AlignLeft);

    // Each part ends 2 pixels above the place the Open button takes: the upper one above the
    // collapsed openTop, the lower one above the expanded openTop. The lower height is what
    // remains between LowerTop and that limit.
    fKeyingUpper->setGeometry(0, 0, KeyingWidth, KeyingCollapsed.openTop - 2);
    fKeyingLower->setGeometry(0, LowerTop, KeyingWidth, KeyingExpanded.openTop - LowerTop - 2);

    // A child of the sheet and not of either part, because it must stay in sight when the lower
    // part is cut off and must move when the sheet opens.
    SpeedButton_ConfigKeying = toolButton(QStringLiteral("SpeedButton_ConfigKeying"), tr("Open"), sheet);
    SpeedButton_ConfigKeying->resize(OpenWidth, 22);
    connect(SpeedButton_ConfigKeying, &QToolButton::clicked, this, &TPage_LogoFrame::SpeedButton_ConfigKeyingClick);
}

// The widgets keep their object names and can still be found by them, although their parent is
// never shown. The animation limits and the frame count follow the device through bindings, while
// the status bar only takes its range from the driver.
void TPage_LogoFrame::buildHidden()
{
    // The animated logo's other parameters and the memories' status: bound, never shown.
    auto *hidden = new QWidget(this);
    hidden->setObjectName(QStringLiteral("Panel_LogoFrame_Hidden"));
    hidden->hide();
    // The casts to int make both pairs the same type, without which the braced list could not be
    // looped over.
    for (auto [name, var] : {std::pair{"PCAPTURE_MAX_FRAME", int(Var::PCAPTURE_MAX_FRAME)},
                             std::pair{"PCAPTURE_REFRESH_INTERVAL", int(Var::PCAPTURE_REFRESH_INTERVAL)}}) {
        auto *bar = new QScrollBar(Qt::Horizontal, hidden);
        bar->setObjectName(QStringLiteral("ScrollBar_") + QLatin1String(name));
        auto *field = new TEditUpDown(hidden);
        field->setObjectName(QStringLiteral("EditUpDown_") + QLatin1String(name));
        new TSliderPairBinding(fBindings, fBindings.addRow({var, noIndex()}), bar, field, field);
    }
    auto *count = new TEditUpDown(hidden);
    count->setObjectName(QStringLiteral("EditUpDown_PCAPTURE_FRAME_COUNT"));
    // The frame count has a field but no bar, hence the null pointer in the bar's place.
    new TSliderPairBinding(fBindings, fBindings.addRow({Var::PCAPTURE_FRAME_COUNT, noIndex()}), nullptr, count, count);
    auto *status = new QScrollBar(Qt::Horizontal, hidden);
    status->setObjectName(QStringLiteral("ScrollBar_PSTATUS_REFRESH_INTERVAL"));
    status->setRange(fDriver.GetVarMin(Var::PSTATUS_REFRESH_INTERVAL), fDriver.GetVarMax(Var::PSTATUS_REFRESH_INTERVAL));
    auto *style = new TSmartItems(hidden);
    style->setObjectName(QStringLiteral("SmartItems_Style"));
    style->SetCaption(tr("Style"));
}

// Changes the geometry only and leaves the Open button's checked state to the caller. A caller
// that folds the sheet without a click must also uncheck the button, or the next click would ask
// for the wrong state. The button is raised because it shares the sheet with the two parts and
// must stay on top of them.
void TPage_LogoFrame::applyKeyingGeometry(const TKeyingSheetGeometry &g)
{
    PageControl_LogoFrame_Selected_Output->setFixedHeight(g.pageHeight);
    Bevel8->resize(Bevel8->width(), g.bevelHeight);
    SpeedButton_ConfigKeying->move(KeyingWidth - OpenWidth - 6, g.openTop);
    SpeedButton_ConfigKeying->raise();
}

// Searches the whole page, so a row name must be unique across the tables. A widget that is not
// found is skipped without notice: a mistyped name shows up only as a row that never hides.
void TPage_LogoFrame::setSliderRowShown(const char *name, bool shown)
{
    // The builder keeps the bar and the field of a row; its caption is found by name.
    for (const char *prefix : {"Label_", "ScrollBar_", "EditUpDown_"})
        if (auto *w = findChild<QWidget *>(QLatin1String(prefix) + QLatin1String(name)))
            w->setVisible(shown);
}

// ---- operator

void TPage_LogoFrame::SpeedButton_PICTURE_MODE_Click(int button)
{
    // The buttons show the device's mode; the click only asks for another.
    showModeButton(fDownButton);
    // Lives to the end of the method, so the send below falls inside a gesture named after the
    // button's caption.
    const OperatorChanges::Gesture gesture(fSession.changes(),
                                           QString::fromUtf8(ModeButtonCaptions[std::size_t(button)]));
    // Sends the tag, which is the device's mode value, and not the button's index. When the device
    // reports the new PMODE, OrviaVariables1PMODEChange() presses the matching button.
    fSession.changes().send(Var::PMODE, quint16(ModeButtonTags[std::size_t(button)]));
}

// Presses one button and releases the others, and remembers it in fDownButton so that a click can
// be undone before the device answers. setChecked() never emits clicked(), so no mode is sent from
// here; the blocker keeps toggled() quiet as well.
void TPage_LogoFrame::showModeButton(int button)
{
    fDownButton = button;
    for (int b = 0; b < ModeButtonCount; ++b) {
        QToolButton *t = FTabSpeedButtonLogoFrame[std::size_t(b)];
        const QSignalBlocker block(t);
        t->setChecked(b == button);
    }
}

// Reads the mode from the buttons and not from PMODE. Since a click is undone at once, this is the
// last reported mode that has a button, or the one set at start. A report of a mode without a
// button does not change it.
int TPage_LogoFrame::currentMode() const
{
    std::array<bool, ModeButtonCount> down{};
    for (int b = 0; b < ModeButtonCount; ++b)
        down[std::size_t(b)] = FTabSpeedButtonLogoFrame[std::size_t(b)]->isChecked();
    return ModeOfButtons(down);
}

// A memory the mode does not offer (a logo while recording a frame, an empty memory to
// erase) is no choice: the list shows none, and Execute has nothing to work on.
int TPage_LogoFrame::selectedMemory() const
{
    const int memory = fDriver.GetVar(Var::PCAPTURE_INDEX);
    // The variable holds a memory number, while visibility and enabling are kept per list item, so
    // the value is first turned into its item. A negative item means the list has no entry for
    // that value.
    const int item = Labels::ItemOfValue(Labels::Tab_PCAPTURE_INDEX, memory);
    if (memory < 1 || memory > MemoryCount || item < 0)
        return -1;
    // Relies on what GestionAffichageLogoFrame() last set on the list. Code that changes the
    // visible or enabled items must therefore call GestionExecuteEnabled() afterwards, not before.
    return SmartItems_PCAPTURE_INDEX->ItemVisible(item) && SmartItems_PCAPTURE_INDEX->ItemEnabled(item) ? memory : -1;
}

// A negative index marks a variable without elements; 0 and above name one element of an array
// variable. The value always goes out as 16 bits.
void TPage_LogoFrame::send(const TWrite &w)
{
    if (w.index < 0)
        fSession.changes().send(w.variable, quint16(w.value));
    else
        fSession.changes().send(w.variable, TVarArrayGetIndex{w.index}, quint16(w.value));
}

// Mode and memory are read once and used for the whole action. The confirmation box runs its own
// event loop, so device reports are still handled while it is open and can change either of them.
// If memory 3 was chosen and a report moves the choice to 5 before the operator says yes, the
// comparison fails and nothing is erased.
void TPage_LogoFrame::Button_PEXECUTEClick()
{
    const int mode = currentMode();
    const int memory = selectedMemory();
    if (!ExecuteEnabled(mode, memory))
        return;
    // An erased memory is gone for good: the operator says so first.
    if (mode == pmErase
        && (CustomMessageDialog(tr("Erase the chosen memory?"), mtConfirmation, mbYes | mbNo, this, mbNo) != mrYes
            || mode != currentMode() || memory != selectedMemory()))
        return;
    // Opened only after the question has been answered, so no gesture stands open while the box
    // waits. All the writes of one Execute go inside it, in the order ExecuteWrites() gives them.
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Execute"));
    for (const TWrite &w : ExecuteWrites(mode, memory))
        send(w);
}

// Uses the same test as the click, so the button is enabled exactly when a click would get past
// its first check. It has to run after a change of mode, of memory or of the items the list
// offers.
void TPage_LogoFrame::GestionExecuteEnabled()
{
    Button_PEXECUTE->setEnabled(ExecuteEnabled(currentMode(), selectedMemory()));
}

void TPage_LogoFrame::SpeedButton_ConfigKeyingClick()
{
    // Qt has already flipped the button, so isChecked() is the state the operator has just asked
    // for.
    applyKeyingGeometry(SpeedButton_ConfigKeying->isChecked() ? KeyingExpanded : KeyingCollapsed);
}

void TPage_LogoFrame::Button_KEYING_Grab_GetClick()
{
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Grab"));
    fSession.changes().send(Var::PCAPTURE_KEYING_GRAB_GET, 1);
}

bool TPage_LogoFrame::GestionAskFreezeAll() const
{
    return SpeedButton_AllFreeze->isChecked();
}

// A freeze belongs to an input and not to a layer: the layer's source gives the input number, and
// SET_FREEZE is read for that input. Two layers with the same input therefore share one freeze.
// The list of writes is worked out once, before the first is sent, so sending cannot alter what
// the later ones do.
void TPage_LogoFrame::SpeedButton_FreezeClick(int layer)
{
    const auto source = [this](int preset, int l) { return int(fDriver.GetVarDim2(preset, l, Var::PE_INPUTNUM)); };
    const auto frozen = [this](int input) { return fDriver.GetVarDim1(input, Var::SET_FREEZE) != 0; };
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Freeze"));
    for (const TWrite &w : FreezeClickWrites(layer, GestionAskFreezeAll(), source, frozen))
        send(w);
    // The buttons show the device's freeze until it reports the new one.
    GestionFreeze();
}

// Sets each button from the driver's values alone, whatever the last click did to it. That is why
// the click handler can call it to undo Qt's toggling, and why it can run at any time.
void TPage_LogoFrame::GestionFreeze()
{
    const auto source = [this](int preset, int l) { return int(fDriver.GetVarDim2(preset, l, Var::PE_INPUTNUM)); };
    const auto frozen = [this](int input) { return fDriver.GetVarDim1(input, Var::SET_FREEZE) != 0; };
    const int mode = fDriver.GetVar(Var::SWITCHER_MODE);
    for (int i = 0; i < FreezeButtonCount; ++i) {
        const TFreezeButton state = FreezeButtonState(FreezeLayerFirst + i, mode, source, frozen);
        QToolButton *b = fFreezeButtons[std::size_t(i)];
        const QSignalBlocker block(b);
        b->setEnabled(state.enabled);
        b->setChecked(state.down);
    }
}

// ---- device

void TPage_LogoFrame::OrviaVariables1PMODEChange()
{
    const int mode = fDriver.GetVar(Var::PMODE);
    // A mode without a button leaves the pressed button and the framing control as they are. The
    // layout and the Execute button below are still brought up to date.
    if (const int button = ButtonOfMode(mode); button >= 0) {
        showModeButton(button);
        if (const std::optional<int> display = DisplayModeOf(mode))
            CadrageDoubleLogo1->DISPLAY_LMODE(TmodeUtilLogoFrame(*display));
        // Part 0 asks for all four edges, since the framing may not have followed the capture
        // window in the mode just left.
        GestionRefreshGestionLogo(0);
    }
    GestionAffichageLogoFrame();
    // Called here although the layout ends with the same call: the layout returns early for a mode
    // that changes nothing on screen, and the pressed button may have changed all the same.
    GestionExecuteEnabled();
    // Only a page on screen asks to be closed; a report of the normal mode that arrives while it
    // is hidden must not.
    if (mode == pmNormal && isVisible())
        emit CloseRequested();
}

// The list follows the variable through its own row binding; what remains is to see whether the
// new memory is one Execute can work on.
void TPage_LogoFrame::OrviaVariables1PCAPTURE_INDEXChange()
{
    GestionExecuteEnabled();
}

// The flags are unpacked first because the item texts and the layout read the unpacked copy and
// not the variable. Listeners to ValidFlagsChanged also find the new flags in place.
void TPage_LogoFrame::OrviaVariables1PLOGOS_VALIDChange()
{
    GestionActiveFlagLogoActive();
    emit ValidFlagsChanged();
    GestionAffichageLogoFrame();
}

// Same order as for the logos, and for the same reason: flags, signal, layout.
void TPage_LogoFrame::OrviaVariables1PFRAMES_VALIDChange()
{
    GestionActiveFlagFrameActive();
    emit ValidFlagsChanged();
    GestionAffichageLogoFrame();
}

void TPage_LogoFrame::GestionActiveFlagLogoActive()
{
    fFlagLogoActive = FlagsOfValue(fDriver.GetVar(Var::PLOGOS_VALID));
}

void TPage_LogoFrame::GestionActiveFlagFrameActive()
{
    fFlagFrameActive = FlagsOfValue(fDriver.GetVar(Var::PFRAMES_VALID));
}

void TPage_LogoFrame::OrviaVariables1PCAPTURE_KEYING_TYPEChange()
{
    GestionAffichageLogoFrame();
    // 2 is the chroma key in Tab_KEYING_TYPE. For any other type the sheet is folded and the Open
    // button unchecked with it, so that it does not stay open when the type changes and the next
    // click opens it again.
    if (fDriver.GetVar(Var::PCAPTURE_KEYING_TYPE) != 2) {
        const QSignalBlocker block(SpeedButton_ConfigKeying);
        SpeedButton_ConfigKeying->setChecked(false);
        applyKeyingGeometry(KeyingCollapsed);
    }
}

// The one place that decides what the page shows, from the mode, the model's memory counts, the
// valid flags and the keying variables. It works everything out afresh on each call, so a rule can
// call it without knowing what was on screen before.
void TPage_LogoFrame::GestionAffichageLogoFrame()
{
    // Memory m is item m of the list, so the loops start at 1 and leave item 0 alone. The texts
    // are set before the early return, as an empty memory may have been filled in a mode that
    // changes nothing else.
    for (int m = 1; m <= MemoryCount; ++m)
        SmartItems_PCAPTURE_INDEX->SetItemString(m, MemoryItemText(m, fFlagLogoActive, fFlagFrameActive));

    // The counts depend on the connected model, so sessionConnected() stores fDev and then runs
    // this method again.
    const auto [logos, frames] = MemoryCounts(fDev);
    const TModeLayout l = ModeLayout(fDriver.GetVar(Var::PMODE), logos, frames, fFlagLogoActive, fFlagFrameActive);
    if (!l.changes)
        return;
    // The list counts from 1 and the layout's array from 0: item 3 takes memories[2].
    for (int m = 1; m <= MemoryCount; ++m) {
        SmartItems_PCAPTURE_INDEX->SetItemVisible(m, l.memories[std::size_t(m - 1)].visible);
        SmartItems_PCAPTURE_INDEX->SetItemEnabled(m, l.memories[std::size_t(m - 1)].enabled);
    }
    SmartItems_PCAPTURE_INDEX->setVisible(l.indexList);
    GroupBox_LogoFramePosSize->setVisible(l.posSize);
    PageControl_LogoFrame_Selected_Output->setVisible(l.keyingSheet);
    // The keying type and the grab switch are read only when the mode has keying controls.
    // Otherwise a default TKeyingShown goes through the same lines below, so both cases share one
    // path.
    const TKeyingShown k = l.keyingControls
                               ? KeyingShown(fDriver.GetVar(Var::PCAPTURE_KEYING_TYPE),
                                             fDriver.GetVar(Var::PCAPTURE_KEYING_GRAB_ENABLE))
                               : TKeyingShown{};
    // Depends on the mode and not on the keying type: if the type could hide its own list, the
    // operator would have no way to choose another.
    SmartItems_KEYING_TYPE->setVisible(l.keyingControls);
    SpeedButton_ConfigKeying->setVisible(k.configKeying);
    Bevel8->setVisible(k.lumaAndCutColor);
    for (const char *name : {"GroupBox_Output1_LumaKeyBlack", "GroupBox_Output1_LumaKeyWhite"})
        fKeyingUpper->findChild<QWidget *>(QLatin1String(name))->setVisible(k.lumaAndCutColor);
    setSliderRowShown("PCAPTURE_BACK_COLOR", k.lumaAndCutColor);
    fKeying.widget("SmartItems_KEYING_Invert")->setVisible(k.invertAndGrabEnable);
    fKeying.widget("SmartItems_KEYING_Grab_Enable")->setVisible(k.invertAndGrabEnable);
    for (const char *name : {"PCAPTURE_KEYING_R_LEVEL", "PCAPTURE_KEYING_G_LEVEL", "PCAPTURE_KEYING_B_LEVEL"})
        setSliderRowShown(name, k.rgbLevels);
    setSliderRowShown("PCAPTURE_KEYING_TOLER", k.tolerance);
    setSliderRowShown("PCAPTURE_KEYING_GRAB_H", k.grabPoint);
    setSliderRowShown("PCAPTURE_KEYING_GRAB_V", k.grabPoint);
    Button_KEYING_Grab_Get->setVisible(k.grabPoint);
    for (const char *name :
         {"Label_PCAPTURE_CAPTURE_TIME", "ScrollBar_PCAPTURE_CAPTURE_TIME", "EditUpDown_PCAPTURE_CAPTURE_TIME"})
        GroupBox_LogoFramePosSize->findChild<QWidget *>(QLatin1String(name))->setVisible(l.recordingTime);
    Button_PEXECUTE->setVisible(l.execute);
    // The chosen memory may have just been hidden or shown.
    fBindings.refreshRow(fModeBuilt.row("SmartItems_PCAPTURE_INDEX"));
    GestionExecuteEnabled();
}

// The grab point's range depends on the capture window, so each edge report works it out again
// before passing that one edge to the framing control. The top, width and height handlers below do
// the same with their own part number.
void TPage_LogoFrame::OrviaVariables1PCAPTURE_LEFTChange()
{
    GestionMinMaxPcaptureKeyingGrab();
    GestionRefreshGestionLogo(1);
}

void TPage_LogoFrame::OrviaVariables1PCAPTURE_TOPChange()
{
    GestionMinMaxPcaptureKeyingGrab();
    GestionRefreshGestionLogo(2);
}

void TPage_LogoFrame::OrviaVariables1PCAPTURE_WIDTHChange()
{
    GestionMinMaxPcaptureKeyingGrab();
    GestionRefreshGestionLogo(3);
}

void TPage_LogoFrame::OrviaVariables1PCAPTURE_HEIGHTChange()
{
    GestionMinMaxPcaptureKeyingGrab();
    GestionRefreshGestionLogo(4);
}

// Part 1 is the left edge, 2 the top, 3 the width, 4 the height, and 0 all of them. The output
// size comes from OUTIL_H and OUTIL_V, the same values the change handlers of the framing control
// use to convert the other way.
void TPage_LogoFrame::GestionRefreshGestionLogo(int part)
{
    if (!FramingFollowsCapture(fDriver.GetVar(Var::PMODE)))
        return;
    const int h = fDriver.GetVarDim1(0, Var::OUTIL_H);
    const int v = fDriver.GetVarDim1(0, Var::OUTIL_V);
    // Each value written counts as the device's answer to that edge. A full refresh that
    // comes from another report must leave an edge alone while its last change is on the
    // way, or the control would send its next value before the device answered.
    const auto refresh = [&](int edge, CadrageRecord record) {
        // A report of the width calls with part 3, which passes the width on even while the
        // control awaits it, as this is the answer. Part 0 passes on each edge that is not
        // awaited.
        return part == edge || (part == 0 && !CadrageDoubleLogo1->logic().awaitingAnswer(record));
    };
    // A position left of the origin (PCAPTURE_LEFT not reported yet) is the area's edge.
    const auto toControl = [](int c) { return quint32(std::max(c, 0)); };
    // A conversion may give no result, and the control then keeps the edge it has. A negative
    // result is raised to 0 first: -12 turned straight into an unsigned number would be
    // 4294967284.
    if (refresh(1, CadrageRecord::CapLeft))
        if (const auto c = DeviceToControlPosition(h, fDriver.GetVar(Var::PCAPTURE_LEFT)))
            CadrageDoubleLogo1->DISPLAY_LHPCAP(toControl(*c));
    if (refresh(3, CadrageRecord::CapWidth))
        if (const auto c = DeviceToControlSize(h, fDriver.GetVar(Var::PCAPTURE_WIDTH)))
            CadrageDoubleLogo1->DISPLAY_LHSCAP(toControl(*c));
    if (refresh(2, CadrageRecord::CapTop))
        if (const auto c = DeviceToControlPosition(v, fDriver.GetVar(Var::PCAPTURE_TOP)))
            CadrageDoubleLogo1->DISPLAY_LVPCAP(toControl(*c));
    if (refresh(4, CadrageRecord::CapHeight))
        if (const auto c = DeviceToControlSize(v, fDriver.GetVar(Var::PCAPTURE_HEIGHT)))
            CadrageDoubleLogo1->DISPLAY_LVSCAP(toControl(*c));
}

// Gives the grab sliders the range that GrabRange() derives from the capture window, each axis
// from its own output size, position and extent. The same steps serve both axes, so a change to
// the rule is made once.
void TPage_LogoFrame::GestionMinMaxPcaptureKeyingGrab()
{
    const struct
    {
        int size;
        int position;
        int extent;
        const char *name;
    } axes[] = {{fDriver.GetVarDim1(0, Var::OUTIL_H), fDriver.GetVar(Var::PCAPTURE_LEFT),
                 fDriver.GetVar(Var::PCAPTURE_WIDTH), "PCAPTURE_KEYING_GRAB_H"},
                {fDriver.GetVarDim1(0, Var::OUTIL_V), fDriver.GetVar(Var::PCAPTURE_TOP),
                 fDriver.GetVar(Var::PCAPTURE_HEIGHT), "PCAPTURE_KEYING_GRAB_V"}};
    for (const auto &a : axes) {
        // No range can be derived from these values, so the axis keeps the one it has and the
        // other axis is still handled.
        const std::optional<TGrabRange> r = GrabRange(a.size, a.position, a.extent);
        if (!r)
            continue;
        auto *bar = fKeying.get<QScrollBar>("ScrollBar_", a.name);
        auto *field = fKeying.get<TEditUpDown>("EditUpDown_", a.name);
        {
            // A narrower range can make Qt move the bar's value and signal it, and that must not
            // pass for a change by the operator. The blockers end with this block, so the row is
            // refreshed below with its signals working again.
            const QSignalBlocker blockBar(bar);
            const QSignalBlocker blockField(field);
            bar->setRange(r->barMin, r->barMax);
            // A tenth of the range: a bar from 0 to 500 gets a page step of 50.
            bar->setPageStep(KeyingLogic::ScrollSteps(r->barMin, r->barMax).large);
            field->SetMin(r->fieldMin);
            field->SetMax(r->fieldMax);
        }
        // A new range may have moved what they show: the device's value again.
        fBindings.refreshRow(fKeying.row(a.name));
    }
}

// The size is kept as it comes, zero included, for the slider ranges. The framing control is given
// only a value other than zero and otherwise keeps its last proportions, which at start are 4 by
// 3.
void TPage_LogoFrame::OutputSizeChanged(int width, int height)
{
    fOutputH = width;
    fOutputV = height;
    captureAxisRanges();
    GestionMinMaxPcaptureKeyingGrab();
    if (width != 0)
        CadrageDoubleLogo1->SetOHSIZx(quint16(width));
    if (height != 0)
        CadrageDoubleLogo1->SetOVSIZx(quint16(height));
}

// Each axis pairs a position with an extent, and both ranges come from one CaptureAxis() result
// built from the output size and the driver's minimum for each variable.
void TPage_LogoFrame::captureAxisRanges()
{
    const struct
    {
        int size;
        const char *position;
        const char *extent;
        int positionVar;
        int extentVar;
    } axes[] = {{fOutputH, "PCAPTURE_LEFT", "PCAPTURE_WIDTH", Var::PCAPTURE_LEFT, Var::PCAPTURE_WIDTH},
                {fOutputV, "PCAPTURE_TOP", "PCAPTURE_HEIGHT", Var::PCAPTURE_TOP, Var::PCAPTURE_HEIGHT}};
    for (const auto &a : axes) {
        const OutputLogic::TCaptureAxis r =
            OutputLogic::CaptureAxis(a.size, fDriver.GetVarMin(a.positionVar), fDriver.GetVarMin(a.extentVar));
        // Used for the position and then for the extent of an axis. Both fields get the same
        // maximum, while the bars have ranges of their own. The blockers last until the lambda
        // returns, so clamping by the new range stays silent.
        const auto apply = [this, &r](const char *name, int lo, int hi) {
            auto *bar = fPosSize.get<QScrollBar>("ScrollBar_", name);
            auto *field = fPosSize.get<TEditUpDown>("EditUpDown_", name);
            const QSignalBlocker blockBar(bar);
            const QSignalBlocker blockField(field);
            bar->setRange(lo, hi);
            // The capture window's bars are wide: an arrow click moves a two-hundredth.
            const KeyingLogic::TScrollSteps steps = KeyingLogic::ScrollSteps(lo, hi);
            // For a range of 1000 the page step is 100 and the arrow step 5. Both are at least 1,
            // so a very small range can still be moved through.
            bar->setPageStep(steps.large);
            bar->setSingleStep(steps.small);
            field->SetMax(r.fieldMax);
            setPercentField(field);
        };
        apply(a.position, r.positionBarMin, r.positionBarMax);
        apply(a.extent, r.sizeBarMin, r.sizeBarMax);
        // Changing the range may have moved the bar or the field, so both rows are read again from
        // the device's values once the blockers are gone.
        fBindings.refreshRow(fPosSize.row(a.position));
        fBindings.refreshRow(fPosSize.row(a.extent));
    }
}

// Final setup of the framing control: a single logo, number 1, switched on. It replaces the state
// given while building, where both logos were off and two were possible, so it must run after
// buildPosSizeGroup().
void TPage_LogoFrame::GestionInitCadrageLogo()
{
    CadrageDoubleLogo1->SetLogo1(true);
    CadrageDoubleLogo1->SetTotalLogoPossible(1);
    CadrageDoubleLogo1->SetNumLogo(1);
}

// ---- framing control

void TPage_LogoFrame::CadrageDoubleLogo1FLHPCAPChange()
{
    // The control's position is converted to the device's before it is sent. The report of
    // PCAPTURE_LEFT then comes back through GestionRefreshGestionLogo(1), which the control takes
    // as the answer to this change.
    fSession.changes().send(Var::PCAPTURE_LEFT, quint16(ControlToDevicePosition(fDriver.GetVarDim1(0, Var::OUTIL_H), int(CadrageDoubleLogo1->LHPCAP()))));
}

void TPage_LogoFrame::CadrageDoubleLogo1FLVPCAPChange()
{
    fSession.changes().send(Var::PCAPTURE_TOP, quint16(ControlToDevicePosition(fDriver.GetVarDim1(0, Var::OUTIL_V), int(CadrageDoubleLogo1->LVPCAP()))));
}

// Width and height use the size conversion, left and top the position one. Each must stay the
// counterpart of the conversion in GestionRefreshGestionLogo(), or the edge would jump when the
// device answers.
void TPage_LogoFrame::CadrageDoubleLogo1FLHSCAPChange()
{
    fSession.changes().send(Var::PCAPTURE_WIDTH, quint16(ControlToDeviceSize(fDriver.GetVarDim1(0, Var::OUTIL_H), int(CadrageDoubleLogo1->LHSCAP()))));
}

void TPage_LogoFrame::CadrageDoubleLogo1FLVSCAPChange()
{
    fSession.changes().send(Var::PCAPTURE_HEIGHT, quint16(ControlToDeviceSize(fDriver.GetVarDim1(0, Var::OUTIL_V), int(CadrageDoubleLogo1->LVSCAP()))));
}

// ---- session

void TPage_LogoFrame::sessionConnected(int dev)
{
    // Stored before the layout runs, which looks up the model's memory counts by it.
    fDev = dev;
    GestionAffichageLogoFrame();
}

// Only watches the mouse to mark where a drag begins and ends. It returns false in every case, so
// the framing control still handles the press and the release itself.
bool TPage_LogoFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != CadrageDoubleLogo1)
        return false;
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // A new drag while the last one still drains takes what is left of it along.
        if (fFramingGesture)
            fSession.changes().endGesture();
        // One gesture spans the whole drag, so the changes of all four edges belong together,
        // including those sent after the button is released.
        fSession.changes().beginGesture(QStringLiteral("Framing"));
        fFramingGesture = true;
        fFramingHeld = true;
        // The timer may still run for the drag before; this one has to be released before its own
        // draining starts.
        fFramingDrain->stop();
    } else if (event->type() == QEvent::MouseButtonRelease && fFramingHeld) {
        fFramingHeld = false;
        // The release itself may raise the last edge: look once it has been handled.
        fFramingDrain->start();
    }
    return false;
}

// Runs on each tick of the timer and ends the drag's gesture once no edge has an active answer
// timer. If the last one stops 100 ms after the release, the ticks at 40 and 80 ms change nothing
// and the one at 120 ms ends the gesture.
void TPage_LogoFrame::endFramingWhenDrained()
{
    // Nothing to end, or the button is down again: the timer stops, and the next release starts it
    // anew.
    if (!fFramingGesture || fFramingHeld) {
        fFramingDrain->stop();
        return;
    }
    for (CadrageRecord r :
         {CadrageRecord::CapLeft, CadrageRecord::CapTop, CadrageRecord::CapWidth, CadrageRecord::CapHeight})
        if (CadrageDoubleLogo1->answerTimer(r).isActive())
            return;
    fFramingDrain->stop();
    fFramingGesture = false;
    fSession.changes().endGesture();
}

// Resets the drag's state without calling endGesture(), as there is no gesture left to end. With
// the flag down and the timer stopped, a later tick or press does not try to end it either.
void TPage_LogoFrame::sessionLost()
{
    // The session has abandoned the drag's gesture with the device.
    fFramingGesture = false;
    fFramingHeld = false;
    fFramingDrain->stop();
    // Nothing recorded during a drag is worth sending to the next device.
    CadrageDoubleLogo1->ClearRecords();
}

void TPage_LogoFrame::RefreshAll()
{
    // Rows only: running every rule would also force each framing edge back to the mirror
    // while a drag still waits for the device's answer to it.
    fBindings.refreshRows();
    // The flags come before the mode because OrviaVariables1PMODEChange() runs the layout, which
    // reads them. That call also refreshes the framing control with part 0, which leaves the edges
    // still awaiting an answer alone, and sets the Execute button.
    GestionActiveFlagLogoActive();
    GestionActiveFlagFrameActive();
    OrviaVariables1PMODEChange();
    GestionMinMaxPcaptureKeyingGrab();
    GestionFreeze();
}
