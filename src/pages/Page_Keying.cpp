/*
 * Builds the keying page from three control tables, then keeps it in step with the device through
 * rules tied to device variables. The methods share FTabSheet_Keying_DIM_INPUT, the 0-based number
 * of the keyed input: GestionKEYING derives it from the previewed layer and its source, then
 * GestionAffichageKeying reads that input's variables, lets KeyingLogic::Display decide what is
 * shown and refreshes the bound rows. A change of model joins the same path at its second step.
 * The grabber runs beside it on variables without an input index. Rows must be built before they
 * are looked up by name, and the keyed input must be settled before the page is refreshed.
 */
#include "Page_Keying.h"

#include "DeviceModel.h"
#include "Dictionary.h"
#include "EditUpDown.h"
#include "SmartItems.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Binding;
using namespace KeyingLogic;
using namespace PageTable;

namespace {

// The order is that of the areas vector in the constructor (key grid, grab buttons, grab point);
// change both together.
enum { KeyArea, GrabEnableArea, GrabPointArea };

// The keyed input's settings, in Panel_Keying_Input.
const TControl KeyingTable[] = {
    {.name = "SmartItems_P_KEYING_TYPE_FTabSheet_Keying_DIM_INPUT", .area = KeyArea, .place = pWide,
     .variable = Var::IN_KEYING_TYPE, .kind = kCheckList, .list = &Labels::Tab_KEYING_TYPE, .title = "Keying type"},
    {.name = "P_KEYING_R_LEVEL_FTabSheet_Keying_DIM_INPUT", .caption = "R Level",
     .captionName = "Label_P_KEYING_R_LEVEL_FTabSheet_Keying_DIM_INPUT", .area = KeyArea, .place = pSlider,
     .variable = Var::IN_KEYING_R_LEVEL, .kind = kSlider, .shownMin = 0, .shownMax = 255},
    {.name = "P_KEYING_G_LEVEL_FTabSheet_Keying_DIM_INPUT", .caption = "G Level",
     .captionName = "Label_P_KEYING_G_LEVEL_FTabSheet_Keying_DIM_INPUT", .area = KeyArea, .place = pSlider,
     .variable = Var::IN_KEYING_G_LEVEL, .kind = kSlider, .shownMin = 0, .shownMax = 255},
    {.name = "P_KEYING_B_LEVEL_FTabSheet_Keying_DIM_INPUT", .caption = "B Level",
     .captionName = "Label_P_KEYING_B_LEVEL_FTabSheet_Keying_DIM_INPUT", .area = KeyArea, .place = pSlider,
     .variable = Var::IN_KEYING_B_LEVEL, .kind = kSlider, .shownMin = 0, .shownMax = 255},
    {.name = "P_KEYING_TOLER_FTabSheet_Keying_DIM_INPUT", .caption = "Tolerance",
     .captionName = "Label_P_KEYING_TOLER_FTabSheet_Keying_DIM_INPUT", .area = KeyArea, .place = pSlider,
     .variable = Var::IN_KEYING_TOLER, .kind = kSlider, .shownMin = 0, .shownMax = 255},
    {.name = "IN_KEYING_LUMA_LOW_LEVEL_FTabSheet_Keying_DIM_INPUT", .caption = "Luma low level",
     .captionName = "Label_IN_KEYING_LUMA_LOW_LEVEL_FTabSheet_Keying_DIM_INPUT", .area = KeyArea, .place = pSlider,
     .variable = Var::IN_KEYING_LUMA_LOW_LEVEL, .kind = kSlider, .shownMin = 0, .shownMax = 255},
    {.name = "IN_KEYING_LUMA_HIGH_LEVEL_FTabSheet_Keying_DIM_INPUT", .caption = "Luma high level",
     .captionName = "Label_IN_KEYING_LUMA_HIGH_LEVEL_FTabSheet_Keying_DIM_INPUT", .area = KeyArea, .place = pSlider,
     .variable = Var::IN_KEYING_LUMA_HIGH_LEVEL, .kind = kSlider, .shownMin = 0, .shownMax = 255},
    {.name = "IN_KEYING_DSK_ALPHA_FTabSheet_Keying_DIM_INPUT", .caption = "Shadow",
     .captionName = "Label_IN_KEYING_DSK_ALPHA_FTabSheet_Keying_DIM_INPUT", .area = KeyArea, .place = pSlider,
     .variable = Var::IN_KEYING_DSK_ALPHA, .kind = kSlider, .shownMin = 0, .shownMax = 255},
    {.name = "Button_P_KEYING_INV_FTabSheet_Keying_DIM_INPUT", .caption = "Invert", .area = KeyArea,
     .place = pCorner, .variable = Var::IN_KEYING_INVERT, .kind = kToolToggle, .alert = true},
};

// The grabber works on the device's single grab point, whatever the input.
const TControl GrabEnableTable[] = {
    {.name = "SpeedButton_IN_KEYING_GRAB_ENABLE", .caption = "Enable", .area = GrabEnableArea, .place = pLine,
     .variable = Var::IN_KEYING_GRAB_ENABLE, .index = ixNone, .kind = kToolToggle},
};

// Shown as 0 to 100 through the Centred transform; the constructor adds the "%" suffix. ixNone
// because the point belongs to no input.
const TControl GrabPointTable[] = {
    {.name = "IN_KEYING_GRAB_H", .caption = "H.", .captionName = "Label_IN_KEYING_GRAB_H", .area = GrabPointArea,
     .place = pSlider, .variable = Var::IN_KEYING_GRAB_H, .index = ixNone, .kind = kSlider,
     .transform = TTransform::Centred, .shownMin = 0, .shownMax = 100},
    {.name = "IN_KEYING_GRAB_V", .caption = "V.", .captionName = "Label_IN_KEYING_GRAB_V", .area = GrabPointArea,
     .place = pSlider, .variable = Var::IN_KEYING_GRAB_V, .index = ixNone, .kind = kSlider,
     .transform = TTransform::Centred, .shownMin = 0, .shownMax = 100},
};

// These lists repeat row names of the tables letter for letter, since widgets are found by prefix
// plus row name. A row renamed in a table must be renamed here too.
const char *const ColourRows[] = {"P_KEYING_R_LEVEL_FTabSheet_Keying_DIM_INPUT",
                                  "P_KEYING_G_LEVEL_FTabSheet_Keying_DIM_INPUT",
                                  "P_KEYING_B_LEVEL_FTabSheet_Keying_DIM_INPUT"};
const char *const LumaRows[] = {"IN_KEYING_LUMA_LOW_LEVEL_FTabSheet_Keying_DIM_INPUT",
                                "IN_KEYING_LUMA_HIGH_LEVEL_FTabSheet_Keying_DIM_INPUT"};
const char ToleranceRow[] = "P_KEYING_TOLER_FTabSheet_Keying_DIM_INPUT";
const char ShadowRow[] = "IN_KEYING_DSK_ALPHA_FTabSheet_Keying_DIM_INPUT";
// Switched between enabled and disabled with the grabber, where the rows above are shown or hidden
// by the key in use.
const char *const GrabRows[] = {"IN_KEYING_GRAB_H", "IN_KEYING_GRAB_V"};

// What the colour rows set: three primaries mixing, beside the swatch of their result.
QPixmap colourPicture()
{
    QPixmap pixmap(40, 40);
    // A new pixmap holds undefined pixels, and the additive mode below would mix them into the
    // discs.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Plus adds the channels where discs overlap: red over green gives yellow, and the middle,
    // covered by all three, gives white.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    const QColor primaries[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    // The centres lie closer than two radii of 11, so each pair overlaps, and the discs span 3 to
    // 37 across, inside the 40 pixels.
    const QPointF centres[] = {{14, 14}, {26, 14}, {20, 25}};
    for (int k = 0; k < 3; ++k) {
        p.setBrush(primaries[k]);
        p.drawEllipse(centres[k], 11, 11);
    }
    return pixmap;
}

} // namespace

KeyColourCircle::KeyColourCircle(QWidget *parent)
    : QWidget(parent)
    , fColour(Qt::black)
{
    setFixedSize(sizeHint());
    // A swatch, not a control.
    setEnabled(false);
}

void KeyColourCircle::setColour(const QColor &colour)
{
    // The page sets the colour at each refresh, so an unchanged one costs no repaint.
    if (colour == fColour)
        return;
    fColour = colour;
    update();
}

void KeyColourCircle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fColour);
    // The inset leaves room for the outline: a side of 40 becomes 1.5 to 38.5, and the pen, one
    // pixel wide and centred on the edge, reaches 1 to 39, so nothing is cut off.
    p.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

// Works in a fixed order: containers and layouts, the table rows placed in them, the pointers
// looked up among those rows, the rules, and last the first display, which uses all of these.
TPage_Keying::TPage_Keying(DeviceSession &session, QWidget *parent)
    : QWidget(parent)
    , fDriver(session.driver())
    , fChanges(session.changes())
    , fBindings(session, this)
{
    setObjectName(QStringLiteral("Page_Keying"));
    setWindowTitle(tr("Keying"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 4, 4);
    // The gap of 306 - 298 = 8 pixels makes the controls start exactly at ControlsLeft.
    layout->setSpacing(ControlsLeft - LayerBlockWidth);
    fLayerBlock = new QWidget(this);
    fLayerBlock->setObjectName(QStringLiteral("Panel_Keying_LayerBlock"));
    // A fixed width keeps the place reserved even while the block is empty, so the controls don't
    // shift when the layer grid comes or goes.
    fLayerBlock->setFixedWidth(LayerBlockWidth);
    layout->addWidget(fLayerBlock, 0, Qt::AlignTop);

    auto *controls = new QWidget(this);
    controls->setObjectName(QStringLiteral("Panel_Keying_Controls"));
    controls->setFixedWidth(ControlsWidth);
    auto *column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controls);
    layout->addStretch(1);

    Panel_Keying_Input = new QFrame(controls);
    Panel_Keying_Input->setObjectName(QStringLiteral("Panel_Keying_Input"));
    column->addWidget(Panel_Keying_Input);
    auto *keyBox = new QVBoxLayout(Panel_Keying_Input);
    keyBox->setContentsMargins(0, 0, 0, 0);
    Label_Info_InputPlugBis = new QLabel(Panel_Keying_Input);
    Label_Info_InputPlugBis->setObjectName(QStringLiteral("Label_Info_InputPlugBis"));
    keyBox->addWidget(Label_Info_InputPlugBis);
    auto *keyColumns = new QHBoxLayout;
    keyBox->addLayout(keyColumns);
    QGridLayout *keyGrid = settingsColumn(keyColumns, 90, 4);
    auto *swatches = new QVBoxLayout;
    keyColumns->addLayout(swatches);
    Shape_Keying = new KeyColourCircle(Panel_Keying_Input);
    Shape_Keying->setObjectName(QStringLiteral("Shape_Keying"));
    Shape_Keying->setToolTip(tr("Key colour"));
    Shape_Keying->setAccessibleName(tr("Key colour"));
    swatches->addWidget(Shape_Keying);
    Image_Keying = new QLabel(Panel_Keying_Input);
    Image_Keying->setObjectName(QStringLiteral("Image_Keying"));
    Image_Keying->setPixmap(colourPicture());
    Image_Keying->setToolTip(tr("Red, green and blue levels of the key colour"));
    Image_Keying->setAccessibleName(tr("Key colour levels"));
    swatches->addWidget(Image_Keying);
    swatches->addStretch(1);

    Panel_Grabber = new QGroupBox(tr("Grabber"), controls);
    Panel_Grabber->setObjectName(QStringLiteral("Panel_Grabber"));
    column->addWidget(Panel_Grabber);
    column->addStretch(1);
    auto *grabBox = new QVBoxLayout(Panel_Grabber);
    auto *grabButtons = new QHBoxLayout;
    grabBox->addLayout(grabButtons);
    Label_Position = new QLabel(tr("Position"), Panel_Grabber);
    Label_Position->setObjectName(QStringLiteral("Label_IN_KEYING_GRAB_Position"));
    grabBox->addWidget(Label_Position);
    auto *grabPoint = new QGridLayout;
    grabPoint->setColumnMinimumWidth(0, 24);
    grabPoint->setColumnStretch(1, 1);
    grabBox->addLayout(grabPoint);

    // The lambda reads the member when it is called, not now, so the rows follow the keyed input
    // when it changes and need not be built again.
    const TIndexSource keyed = currentIndex([this] { return FTabSheet_Keying_DIM_INPUT; });
    const std::vector<QLayout *> areas{keyGrid, grabButtons, grabPoint};
    build(fBindings, KeyingTable, keyed, QString(), Panel_Keying_Input, areas, {}, fBuilt);
    build(fBindings, GrabEnableTable, keyed, QString(), Panel_Grabber, areas, {}, fBuilt);
    build(fBindings, GrabPointTable, keyed, QString(), Panel_Grabber, areas, {}, fBuilt);
    // Kept so that GestionAffichageKeying can refresh just these rows after the keyed input has
    // changed; the grabber's rows don't depend on it.
    for (const TControl &c : KeyingTable)
        fKeyedRows.push_back(fBuilt.row(c.name));

    fType = fBuilt.get<TSmartItems>("SmartItems_P_KEYING_TYPE_FTabSheet_Keying_DIM_INPUT");
    fInvert = fBuilt.get<QToolButton>("Button_P_KEYING_INV_FTabSheet_Keying_DIM_INPUT");
    SpeedButton_IN_KEYING_GRAB_ENABLE = fBuilt.get<QToolButton>("SpeedButton_IN_KEYING_GRAB_ENABLE");

    // Made by hand rather than from a table because its click sends two variables and its checked
    // state is set from the device.
    SpeedButton_IN_KEYING_GRAB_GET = new QToolButton(Panel_Grabber);
    SpeedButton_IN_KEYING_GRAB_GET->setObjectName(QStringLiteral("SpeedButton_IN_KEYING_GRAB_GET"));
    SpeedButton_IN_KEYING_GRAB_GET->setText(tr("Get"));
    SpeedButton_IN_KEYING_GRAB_GET->setCheckable(true);
    // clicked comes from the operator only; setChecked emits toggled but not clicked, so showing
    // the device's state can't start a grab.
    connect(SpeedButton_IN_KEYING_GRAB_GET, &QToolButton::clicked, this,
            &TPage_Keying::SpeedButton_IN_KEYING_GRAB_GETClick);
    grabButtons->addWidget(SpeedButton_IN_KEYING_GRAB_GET);
    grabButtons->addStretch(1);

    // Every bar steps by a tenth of its range; the grab point, whose range is wide, also
    // by a two-hundredth per arrow click.
    for (QScrollBar *bar : findChildren<QScrollBar *>()) {
        // Steps come from the span of each bar and are at least 1, so a short range still moves; a
        // span of 1000 gives 100 and 5.
        const TScrollSteps steps = ScrollSteps(bar->minimum(), bar->maximum());
        bar->setPageStep(steps.large);
        if (bar->objectName().startsWith(QLatin1String("ScrollBar_IN_KEYING_GRAB_")))
            bar->setSingleStep(steps.small);
    }
    for (const char *row : GrabRows)
        fBuilt.get<TEditUpDown>("EditUpDown_", row)->SetAffichageSuffix(QStringLiteral("%"));

    // The same nine variables as KeyingTable. A new type changes which rows are shown, a new level
    // changes the swatch, so each runs the whole refresh.
    fBindings.addRule({Var::IN_KEYING_TYPE, Var::IN_KEYING_R_LEVEL, Var::IN_KEYING_G_LEVEL, Var::IN_KEYING_B_LEVEL,
                       Var::IN_KEYING_TOLER, Var::IN_KEYING_LUMA_LOW_LEVEL, Var::IN_KEYING_LUMA_HIGH_LEVEL,
                       Var::IN_KEYING_DSK_ALPHA, Var::IN_KEYING_INVERT},
                      [this] { GestionKEYING(); });
    // The text names the keyed input's signal type, which the Input page can change.
    fBindings.addRule({Var::IN_TYPE}, [this] { GestionInfoInputPlug(); });
    fBindings.addRule({Var::IN_KEYING_GRAB_ENABLE}, [this] { OrviaVariables1IN_KEYING_GRAB_ENABLEChange(); });
    fBindings.addRule({Var::IN_KEYING_GRAB_GET}, [this] { OrviaVariables1IN_KEYING_GRAB_GETChange(); });

    // A page made after the device's load shows the device at once.
    fBindings.refreshRows();
    // The rules answer later changes; what the device already holds is shown by these direct
    // calls. GestionKEYING also refreshes the keyed rows again, since refreshRows above still read
    // input 0.
    OrviaVariables1IN_KEYING_GRAB_ENABLEChange();
    OrviaVariables1IN_KEYING_GRAB_GETChange();
    GestionKEYING();
    // Registered last, so that a call from the session finds the widgets and rows in place.
    session.registerPage(this, this);
}

int TPage_Keying::previewedLayer()
{
    return fDriver.GetVar(Var::PREVIEWED_LAYER);
}

// Returns the 1-based source of the previewed layer, with 0 for none. A layer outside the array
// also gives 0, and is checked first so that no element is read that does not exist. With 0 the
// keyed input stays as it was and the settings panel is hidden.
int TPage_Keying::previewedSource()
{
    const int layer = previewedLayer();
    const TVarArrayGetIndex element{KeyedSlot, layer};
    if (!DeviceModel::AddressesElement(fDriver.GetVarData(Var::PE_INPUTNUM), element))
        return 0;
    return fDriver.GetVarDim2(KeyedSlot, layer, Var::PE_INPUTNUM);
}

// The number is settled first because everything after it reads that input's elements. Source 3 in
// a video layer gives input 2; a layer that names no input keeps the current number, so the index
// remains usable.
void TPage_Keying::GestionKEYING()
{
    FTabSheet_Keying_DIM_INPUT = KeyedInput(previewedLayer(), previewedSource(), FTabSheet_Keying_DIM_INPUT);
    GestionAffichageKeying();
}

// Hides a slider row as a whole: bar, edit box and caption. It relies on each captionName in
// KeyingTable being "Label_" plus the row's name.
void TPage_Keying::setSliderShown(const char *name, bool shown)
{
    for (const char *prefix : {"ScrollBar_", "EditUpDown_", "Label_"})
        fBuilt.get<QWidget>(prefix, name)->setVisible(shown);
}

void TPage_Keying::GestionInfoInputPlug()
{
    // A layer that names no input leaves the text of the input keyed so far.
    const int s = previewedSource();
    // The test also guards the index: it admits sources from 1 up to the number of inputs, so s -
    // 1 is an existing element.
    if (LayerNamesInput(previewedLayer(), s))
        Label_Info_InputPlugBis->setText(InfoText(s, fDriver.GetVarDim1(s - 1, Var::IN_TYPE)));
}

// Visibility comes first, from the model, the layer and the key in use; then the rows and the
// swatch are filled from the keyed input. With a chroma key on a model offering all three
// capabilities, the colour, tolerance and luma rows, Invert and the grabber are shown and Shadow
// is hidden; with no key, only the type list remains.
void TPage_Keying::GestionAffichageKeying()
{
    const int i = FTabSheet_Keying_DIM_INPUT;
    const int t = fDriver.GetVarDim1(i, Var::IN_KEYING_TYPE);
    const TKeyingDisplay d = Display(previewedLayer(), previewedSource(), fDriver.GetVarDim1(i, Var::IN_USED) != 0, t,
                                     Caps(fDev, Capability));
    Panel_Keying_Input->setVisible(d.panel);
    GestionInfoInputPlug();
    // The offered types depend on the model alone, not on the key in use, so the operator can
    // still switch from any key to another.
    for (int item = 0; item < KeyingTypeCount; ++item)
        fType->SetItemVisible(item, d.typeItems[std::size_t(item)]);
    for (const char *row : ColourRows)
        setSliderShown(row, d.colour);
    Shape_Keying->setVisible(d.colour);
    Image_Keying->setVisible(d.colour);
    setSliderShown(ToleranceRow, d.tolerance);
    for (const char *row : LumaRows)
        setSliderShown(row, d.luma);
    setSliderShown(ShadowRow, d.shadow);
    fInvert->setVisible(d.invert);
    // The grabber is not a child of Panel_Keying_Input and would stay visible without it; Display
    // therefore makes d.grabber depend on d.panel.
    Panel_Grabber->setVisible(d.grabber);

    // The type list, the sliders and Invert show the keyed input's elements.
    for (int row : fKeyedRows)
        fBindings.refreshRow(row);
    // KeyColour limits each level to 0..255 before packing: 255, 128, 0 becomes 0xFFFF8000, and a
    // level of 300 counts as 255.
    Shape_Keying->setColour(QColor::fromRgb(KeyColour(fDriver.GetVarDim1(i, Var::IN_KEYING_R_LEVEL),
                                                      fDriver.GetVarDim1(i, Var::IN_KEYING_G_LEVEL),
                                                      fDriver.GetVarDim1(i, Var::IN_KEYING_B_LEVEL))));
}

// An invalid model number is ignored and the page keeps the last valid one. The keyed input is not
// looked up again, because a model change affects only what is offered.
void TPage_Keying::GestionAffichageFctDEV(int dev)
{
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    fDev = dev;
    GestionAffichageKeying();
}

// The Enable button is left alone, since it is the way to turn the grabber on again. Any value
// other than 1 counts as off.
void TPage_Keying::OrviaVariables1IN_KEYING_GRAB_ENABLEChange()
{
    // The grab point and "Get" mean something only while the grabber is on.
    const bool on = fDriver.GetVar(Var::IN_KEYING_GRAB_ENABLE) == 1;
    Label_Position->setEnabled(on);
    for (const char *row : GrabRows)
        for (const char *prefix : {"ScrollBar_", "EditUpDown_", "Label_"})
            fBuilt.get<QWidget>(prefix, row)->setEnabled(on);
    SpeedButton_IN_KEYING_GRAB_GET->setEnabled(on);
}

void TPage_Keying::OrviaVariables1IN_KEYING_GRAB_GETChange()
{
    // setChecked would emit toggled; blocked, a state coming from the device can't pass for an
    // action of the operator.
    const QSignalBlocker block(SpeedButton_IN_KEYING_GRAB_GET);
    SpeedButton_IN_KEYING_GRAB_GET->setChecked(fDriver.GetVar(Var::IN_KEYING_GRAB_GET) == 1);
}

// A checkable button has already flipped when clicked arrives, so the device's state is put back
// first. The button then changes through the IN_KEYING_GRAB_GET rule, when the variable does.
void TPage_Keying::SpeedButton_IN_KEYING_GRAB_GETClick()
{
    // The button shows the device's state, not the click.
    OrviaVariables1IN_KEYING_GRAB_GETChange();
    // A named object that lives to the end of the function, so both sends fall within the one
    // gesture.
    const OperatorChanges::Gesture gesture(fChanges, QStringLiteral("Grab colour"));
    // Sent before the grabber is switched off, so that the colour is requested while it is still
    // on.
    fChanges.send(Var::IN_KEYING_GRAB_GET, 1);
    // The colour is taken: the grabber's cross need not stay on the picture.
    fChanges.send(Var::IN_KEYING_GRAB_ENABLE, 0);
}
