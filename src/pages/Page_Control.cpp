/*
 * Builds the Control page and keeps it in step with the connected device. Most controls come from
 * ControlTable through build(); the reset buttons, the mosaic refresh radios and the on-screen
 * display group are made by hand in the constructor and tied to the same bindings. Values reach
 * the widgets through those bindings, while the click handlers here send through the session's
 * changes inside a named gesture. What is visible depends on the model, set by
 * GestionAffichageFctDEV, and on the mode, set by GestionModeControlPage; both meet in
 * applyMosaic. A counter of session changes ties each reset question to the device it was asked
 * about.
 */
#include "Page_Control.h"

#include "BindingWidgets.h"
#include "CustomMessageDialog.h"
#include "DeviceModel.h"
#include "Dictionary.h"
#include "EditUpDown.h"
#include "SmartItems.h"

#include <QLabel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Binding;
using namespace ControlLogic;
using namespace PageTable;

namespace {

// The values follow the order of the grids handed to build() in the constructor: left,
// syncLossGrid, right. Reordering one without the other puts controls in the wrong column.
enum { Left, SyncLoss, Right };

constexpr int ColumnLeft = 264;
constexpr int ColumnWidth = 249;
// What is left between the end of the left column and x = 520, where the right column starts: 520
// - 264 - 249 = 7.
constexpr int ColumnGap = 520 - ColumnLeft - ColumnWidth;

bool blackFillTicked(int value)
{
    // Dynamic Fit is the device's black fill switched off.
    return value == 0;
}

// The names are also keys: the constructor and the visibility methods fetch widgets from fBuilt by
// these strings, so a renamed row needs its lookups renamed too. The order of the rows matters
// less for the lock and TBAR lists, which the constructor places again below the sync-loss group.
const TControl ControlTable[] = {
    {.name = "SpeedButton_PREVIEWED_MOSAIC", .caption = "Mosaic mode", .area = Left, .place = pWide,
     .variable = Var::PREVIEWED_MOSAIC, .kind = kToolToggle},
    {.name = "SpeedButton_BLACK_FILL", .caption = "Dynamic Fit", .area = Left, .place = pWide,
     .variable = Var::BLACK_FILL, .kind = kToolToggle, .ticked = blackFillTicked},
    {.name = "SpeedButton_DISABLE_ID", .caption = "Disable Preview IDs", .area = Left, .place = pWide,
     .variable = Var::DISABLE_ID, .kind = kToolToggle},
    {.name = "SpeedButton_TRANSPARENT_BACKGROUND", .caption = "Transparent Blackground", .area = Left,
     .place = pWide, .variable = Var::TRANSPARENT_BACKGROUND, .kind = kToolToggle},
    {.name = "SpeedButton_AUTO_LOCK", .caption = "Inputs Auto Lock", .area = Left, .place = pWide,
     .variable = Var::AUTO_LOCK, .kind = kToolToggle},
    {.name = "SpeedButton_AUTO_TAKE", .caption = "Auto Take", .area = Left, .place = pWide,
     .variable = Var::AUTO_TAKE, .kind = kToolToggle},
    {.name = "SpeedButton_AUTO_STEPBACK", .caption = "Preset Toggle", .area = Left, .place = pWide,
     .variable = Var::AUTO_STEPBACK, .kind = kToolToggle},
    {.name = "SmartItems_SYNC_LOSS", .caption = "Alternative input :", .captionName = "Label_SYNC_LOSS",
     .area = SyncLoss, .variable = Var::FRAME_ALERT, .kind = kCombo, .list = &Labels::Tab_Source},
    {.name = "SmartItems_LOCK", .area = Left, .place = pWide, .variable = Var::LOCK, .kind = kRadioList,
     .list = &Labels::Tab_LOCK, .title = "Key locking"},
    {.name = "SmartItems_TBAR_ENABLE", .area = Left, .place = pWide, .variable = Var::TBAR_ENABLE,
     .kind = kRadioList, .list = &Labels::Tab_OnOff, .title = "Front Panel TBAR"},
    {.name = "LCDBRIGHTNESS", .caption = "LCD brightness", .area = Right, .place = pSlider,
     .variable = Var::LCDBRIGHTNESS, .kind = kSlider, .shownMin = 0, .shownMax = 8, .rounding = _Vers0},
    {.name = "KEYBRIGHTNESS", .caption = "Key brightness", .area = Right, .place = pSlider,
     .variable = Var::KEYBRIGHTNESS, .kind = kSlider, .shownMin = 0, .shownMax = 100, .rounding = _Vers0,
     .suffix = "%"},
};

// The mosaic refresh radios: "All inputs" stands for 1, "Current input" for 0.
const Labels::TLabelList Tab_MosaicRefresh{
    "Tab_MosaicRefresh", {QStringLiteral("All inputs"), QStringLiteral("Current input")}, {1, 0}};

// The position in this array is the field number passed to OsdFieldTicked and to the click
// handler, so entries cannot be reordered for looks. The names are shown as they stand, without
// translation.
const char *const OsdFieldNames[OsdFieldCount] = {
    "Bit 0 : Nom de la layer", "Input", "Transparency", "Border", "Opening effect", "Closing effect",
    "Smooth Move", "Bit 7 : Type de keying"};

// The check group shows the reported fields; a click shows nothing until the device says.
class TOsdFieldsBinding : public QObject, public TBindingView
{
public:
    // Taking the array by reference to its exact size makes the compiler refuse a list of another
    // length. Only the pointers are copied; the boxes stay owned by their parent widget.
    TOsdFieldsBinding(TPageBindings &bindings, int row, QCheckBox *const (&items)[OsdFieldCount], QObject *parent)
        : QObject(parent)
    {
        for (int k = 0; k < OsdFieldCount; ++k)
            fItems[k] = items[k];
        bindings.attachView(row, this, this);
    }
    void showValue(int value) override
    {
        for (int k = 0; k < OsdFieldCount; ++k) {
            // setChecked emits toggled when the state changes; the blocker keeps a value coming
            // from the device from looking like a change to a listener.
            const QSignalBlocker block(fItems[k]);
            fItems[k]->setChecked(OsdFieldTicked(value, k));
        }
    }
private:
    QCheckBox *fItems[OsdFieldCount] = {};
};

} // namespace

// The order of the steps matters here: the grids must exist before build() fills them, the widgets
// must be built before they are looked up, and the page is registered with the session last.
TPage_Control::TPage_Control(DeviceSession &session, QWidget *parent)
    : QWidget(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fBindings(session, this)
{
    setObjectName(QStringLiteral("Page_Control"));
    setWindowTitle(tr("Control"));

    auto *columns = new QHBoxLayout(this);
    columns->setAlignment(Qt::AlignTop);
    // The page's columns sit where the live column's buttons are on the window under it.
    columns->addSpacing(ColumnLeft - columns->contentsMargins().left());
    auto *leftBox = new QWidget(this);
    leftBox->setFixedWidth(ColumnWidth);
    auto *leftColumn = new QVBoxLayout(leftBox);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    auto *left = new QGridLayout;
    left->setVerticalSpacing(4);
    leftColumn->addLayout(left);
    // Created ahead of build(), which needs its grid, but put into the left column only
    // afterwards, so that it lands below the toggles.
    auto *syncLoss = new QGroupBox(tr("Sync Loss"), this);
    syncLoss->setObjectName(QStringLiteral("GroupBox_SYNC_LOSS"));
    auto *syncLossGrid = new QGridLayout(syncLoss);
    columns->addWidget(leftBox, 0, Qt::AlignTop);
    columns->addSpacing(ColumnGap);

    auto *rightBox = new QWidget(this);
    rightBox->setFixedWidth(ColumnWidth + 80);
    auto *rightColumn = new QVBoxLayout(rightBox);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    auto *right = new QGridLayout;
    right->setVerticalSpacing(6);
    right->setColumnStretch(1, 1);
    rightColumn->addLayout(right);
    columns->addWidget(rightBox, 0, Qt::AlignTop);
    columns->addStretch(1);

    build(fBindings, ControlTable, noIndex(), QString(), this, {left, syncLossGrid, right}, {}, fBuilt);
    // The list gives its caption room: the longest input name still fits it.
    fBuilt.widget("SmartItems_SYNC_LOSS")->setMaximumWidth(112);
    if (auto *caption = findChild<QLabel *>(QStringLiteral("Label_SYNC_LOSS")))
        caption->setMinimumWidth(caption->sizeHint().width());
    // The sync-loss group sits between the toggles and the key locking list.
    left->addWidget(syncLoss, left->rowCount(), 0, 1, 3);
    left->addWidget(fBuilt.widget("SmartItems_LOCK"), left->rowCount(), 0, 1, 3);
    left->addWidget(fBuilt.widget("SmartItems_TBAR_ENABLE"), left->rowCount(), 0, 1, 3);
    leftColumn->addStretch(1);
    fMosaicButton = fBuilt.widget("SpeedButton_PREVIEWED_MOSAIC");

    // The two resets: a question first, and nothing at all unless the operator says yes.
    auto *erase = new QPushButton(tr("Erase memory"), this);
    erase->setObjectName(QStringLiteral("Button_POSMEMORYRESET"));
    connect(erase, &QPushButton::clicked, this, &TPage_Control::Button_POSMEMORYRESETClick);
    auto *factory = new QPushButton(tr("Default values"), this);
    factory->setObjectName(QStringLiteral("BitBtn_FACTORYRESET"));
    factory->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    connect(factory, &QPushButton::clicked, this, &TPage_Control::BitBtn_FACTORYRESETClick);
    auto *resets = new QHBoxLayout;
    resets->addWidget(erase);
    resets->addWidget(factory);
    rightColumn->addLayout(resets);

    fMosaicRefresh = new QGroupBox(tr("Mosaic refresh mode"), this);
    fMosaicRefresh->setObjectName(QStringLiteral("GroupBox_MosaicRefresh"));
    auto *refreshLayout = new QVBoxLayout(fMosaicRefresh);
    auto *refreshGroup = new QButtonGroup(fMosaicRefresh);
    // One name per entry of Tab_MosaicRefresh, read by the same index in the loop; a longer list
    // needs more names here.
    const char *const refreshNames[] = {"RadioButton_Mosaic_RefreshAll", "RadioButton_Mosaic_RefreshCurrent"};
    for (int i = 0; i < Tab_MosaicRefresh.Count(); ++i) {
        auto *radio = new QRadioButton(Tab_MosaicRefresh.labels[i], fMosaicRefresh);
        radio->setObjectName(QLatin1String(refreshNames[i]));
        refreshLayout->addWidget(radio);
        // The button's id is its index in the list, not the device value: id 0 is "All inputs" and
        // stands for 1, id 1 is "Current input" and stands for 0.
        refreshGroup->addButton(radio, i);
    }
    // Gives the group a choice to start with. It is set before the binding below exists, so it
    // cannot pass through it.
    refreshGroup->button(0)->setChecked(true);
    new TRadioGroupBinding(
        fBindings,
        fBindings.addRow({Var::PREVIEWED_REFRESH_ALL, noIndex(), TPattern::ItemList, TTransform::Direct,
                          &Tab_MosaicRefresh}),
        refreshGroup, fMosaicRefresh);
    rightColumn->addWidget(fMosaicRefresh);

    fOsd = new QGroupBox(tr("OSD Fields"), this);
    fOsd->setObjectName(QStringLiteral("GroupBox_OSD"));
    auto *osdLayout = new QVBoxLayout(fOsd);
    auto *enable = new QCheckBox(tr("Enabled"), fOsd);
    enable->setObjectName(QStringLiteral("LMDCheckBox_OSD_ENABLE"));
    osdLayout->addWidget(enable);
    // The row number is kept because the rule on OSD_NB_MAX_FIELDS further down refreshes this
    // same row.
    const int enableRow = fBindings.addRow({Var::OSD_ENABLE, noIndex(), TPattern::Toggle});
    new TToggleBinding(fBindings, enableRow, enable, enable);
    // After the toggle binding's own handler, so that the enable goes out first.
    connect(enable, &QCheckBox::clicked, this, &TPage_Control::LMDCheckBox_OSD_ENABLEClick);
    auto *fields = new QWidget(fOsd);
    fields->setObjectName(QStringLiteral("LMDCheckGroup_OSD_DISPLAYED_FIELDS"));
    auto *fieldsLayout = new QVBoxLayout(fields);
    for (int k = 0; k < OsdFieldCount; ++k) {
        auto *item = new QCheckBox(QString::fromUtf8(OsdFieldNames[k]), fields);
        item->setObjectName(QStringLiteral("LMDCheckGroup_OSD_DISPLAYED_FIELDS_%1").arg(k));
        fieldsLayout->addWidget(item);
        // Stored before the masked fields leave the loop, because the binding below works on every
        // slot of the array.
        fOsdFields[k] = item;
        if (k == OsdMaskedFirst || k == OsdMaskedLast) {
            // Fields the device does not offer yet: a blank panel covers them.
            auto *mask = new QFrame(item);
            mask->setObjectName(k == OsdMaskedFirst ? QStringLiteral("Panel_Mask_Nom_de_la_layer")
                                                    : QStringLiteral("Panel_Mask_Type_de_keying"));
            // Without its own background the panel would let the box and its text show through.
            mask->setAutoFillBackground(true);
            mask->setGeometry(0, 0, 400, item->sizeHint().height());
            item->setFocusPolicy(Qt::NoFocus);
            // Skips the connection below, so a masked box has no handler and sends nothing, though
            // it still receives its state from the binding.
            continue;
        }
        connect(item, &QCheckBox::clicked, this, [this, k] { LMDCheckGroup_OSD_DISPLAYED_FIELDSClick(k); });
    }
    osdLayout->addWidget(fields);
    auto *osdFields = new TOsdFieldsBinding(
        fBindings, fBindings.addRow({Var::OSD_DISPLAYED_FIELDS, noIndex(), TPattern::Toggle}), fOsdFields, fields);
    // Shows what the driver holds now, so the boxes do not wait for the next report to be right.
    osdFields->showValue(fDriver.GetVar(Var::OSD_DISPLAYED_FIELDS));
    rightColumn->addWidget(fOsd);
    rightColumn->addStretch(1);
    // The enable is shown again whenever the device tells how many fields it offers.
    fBindings.addRule({Var::OSD_NB_MAX_FIELDS}, [this, enableRow] { fBindings.refreshRow(enableRow); });
    // The page is built for models that have no on-screen display.
    fOsd->setVisible(false);
    fMosaicButton->setVisible(false);
    fMosaicRefresh->setVisible(false);

    // Registration comes last because sessionConnected works on fBuilt, the mosaic button and the
    // refresh group, which all have to exist by then.
    session.registerPage(this, this);
}

// Runs for each connected model. An invalid one changes nothing: the page keeps the layout and the
// fDev of the last valid model.
void TPage_Control::GestionAffichageFctDEV(int dev)
{
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    // Stored before applyMosaic at the end, which reads it, as GestionModeControlPage does later.
    fDev = dev;
    const TVisibility v = ModelVisibility(dev, Capability);
    fBuilt.widget("SpeedButton_BLACK_FILL")->setVisible(v.dynamicFit);
    fBuilt.widget("SpeedButton_TRANSPARENT_BACKGROUND")->setVisible(v.transparentBackground);
    fBuilt.widget("SmartItems_TBAR_ENABLE")->setVisible(v.frontPanelTbar);
    auto *syncLoss = fBuilt.get<TSmartItems>("SmartItems_SYNC_LOSS");
    // The alternative inputs are filtered one by one, so the list offers just those the model has.
    for (int item = 0; item < SyncLossItemCount; ++item)
        syncLoss->SetItemVisible(item, SyncLossItemShown(item, dev, Capability));
    applyMosaic();
}

// Adapts the page to the mode. It uses the model stored in fDev, so for a new device
// GestionAffichageFctDEV has to come first. Without a value in mosaicByModel, the mosaic controls
// stay as the last call left them.
void TPage_Control::GestionModeControlPage(int mode, std::optional<bool> mosaicByModel)
{
    fOsd->setVisible(false);
    fBuilt.widget("SpeedButton_DISABLE_ID")->setVisible(PreviewIdsShown(mode, fDev));
    if (mosaicByModel) {
        // Remembered, so that a later change of model can weigh it again without a new call for
        // the mode.
        fModeShowsMosaic = *mosaicByModel;
        applyMosaic();
    }
}

// The single place that decides on the mosaic controls, called when either the mode's choice or
// the model changes. The button and its refresh group appear and disappear together.
void TPage_Control::applyMosaic()
{
    const bool shown = MosaicShown(fModeShowsMosaic, fDev, Capability);
    fMosaicButton->setVisible(shown);
    fMosaicRefresh->setVisible(shown);
}

void TPage_Control::confirmAndSend(const QString &question, const QString &label, int variable)
{
    // The answer is about the device the question was asked on: another one that came
    // meanwhile was never asked about.
    const int asked = fSessionChanges;
    // The dialog stands on the left of the test, so the counter is compared only after the
    // operator has answered.
    if (CustomMessageDialog(question, mtConfirmation, mbYes | mbNo, this, mbNo) != mrYes || fSessionChanges != asked)
        return;
    // Has to be alive while send() runs, so that the command goes out under its label; it ends
    // with the function.
    const OperatorChanges::Gesture gesture(fSession.changes(), label);
    fSession.changes().send(variable, 1);
}

// Withdraws open questions when the session changes. It finds them as children of this page, so a
// question must be given the page as its parent, as confirmAndSend does.
void TPage_Control::closeQuestions()
{
    // Counted even when no box is visible, so a Yes from a box that has already closed is dropped
    // as well if confirmAndSend has not yet compared the counter.
    ++fSessionChanges;
    for (QDialog *box : findChildren<QDialog *>())
        if (box->isVisible())
            box->reject();
}

// The questions about the previous device go first, then the page takes the shape of the new one.
void TPage_Control::sessionConnected(int dev)
{
    closeQuestions();
    GestionAffichageFctDEV(dev);
}

// Only the questions are withdrawn; the controls keep the visibility they had for the last model.
void TPage_Control::sessionLost()
{
    closeQuestions();
}

void TPage_Control::Button_POSMEMORYRESETClick()
{
    confirmAndSend(PosMemoryResetQuestion(), QStringLiteral("Position memory reset"), Var::POSMEMORYRESET);
}

void TPage_Control::BitBtn_FACTORYRESETClick()
{
    confirmAndSend(FactoryResetQuestion(), QStringLiteral("Factory reset"), Var::FACTORYRESET);
}

// Follows each click on the enable box, whether it ticks or unticks. The new fields are worked out
// from those the driver holds, not from the boxes on the page.
void TPage_Control::LMDCheckBox_OSD_ENABLEClick()
{
    // The fields go with the enable in one message: the first field on, the last one off.
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("OSD"));
    fSession.changes().send(Var::OSD_DISPLAYED_FIELDS,
                            quint16(OsdFieldsOnEnable(fDriver.GetVar(Var::OSD_DISPLAYED_FIELDS))));
}

// Works from the fields the driver holds rather than from the box, whose state has already changed
// by the time this runs. The box is first put back, then the new set of fields is sent, and the
// box changes for good only when the binding shows a reported value.
void TPage_Control::LMDCheckGroup_OSD_DISPLAYED_FIELDSClick(int item)
{
    const int shown = fDriver.GetVar(Var::OSD_DISPLAYED_FIELDS);
    // The box has flipped itself; it shows the device's fields until they are reported.
    {
        // Putting the box back is a state change of its own, so its toggled signal is held back;
        // the blocker ends with the inner braces, before anything is sent.
        const QSignalBlocker block(fOsdFields[item]);
        fOsdFields[item]->setChecked(OsdFieldTicked(shown, item));
    }
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("OSD fields"));
    fSession.changes().send(Var::OSD_DISPLAYED_FIELDS, quint16(OsdFieldsAfterClick(shown, item)));
}
