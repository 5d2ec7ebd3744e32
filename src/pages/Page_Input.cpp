#include "Page_Input.h"

#include "BindingWidgets.h"
#include "ComDriverOrvia.h"
#include "DeviceModel.h"
#include "CustomMessageDialog.h"
#include "EditUpDown.h"
#include "Form_Edid.h"
#include "OrviaVariables.h"
#include "SmartItems.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <memory>

using namespace InputPage;

namespace {

// One input's row, left to right.
const PageTable::TControl InputRowTable[] = {
    {.name = "CheckBox_IN_USED", .place = PageTable::pLine, .variable = Var::IN_USED, .kind = PageTable::kCheckBox,
     .tooltip = "Input used", .afterLoad = true},
    {.name = "SmartItems_IN_TYPE", .place = PageTable::pLine, .variable = Var::IN_TYPE, .list = &Labels::Tab_IN_TYPE,
     .tooltip = "Input type", .hiddenShowsNone = true},
    {.name = "SmartItems_IN_USR_FORMAT", .place = PageTable::pLine, .variable = Var::IN_USR_FORMAT,
     .list = &Labels::Tab_SIG_FORMAT, .tooltip = "Format", .hiddenShowsNone = true},
    {.name = "SmartItems_IN_SD_STD", .place = PageTable::pLine, .variable = Var::IN_SD_STD,
     .list = &Labels::Tab_IN_SD_STD, .tooltip = "Video standard", .hiddenShowsNone = true},
    {.name = "SmartItems_IN_SYNC_LOAD", .place = PageTable::pLine, .variable = Var::IN_SYNC_LOAD,
     .list = &Labels::Tab_IN_SYNC_LOAD, .tooltip = "Sync load", .hiddenShowsNone = true},
    {.name = "SmartItems_IN_SYNCHRONIZED", .place = PageTable::pLine, .variable = Var::IN_SYNCHRONIZED,
     .list = &Labels::Tab_IN_SYNCHRONIZED, .tooltip = "Synchronized with", .hiddenShowsNone = true},
    {.name = "LMDCheckBox_IN_SD_STA", .place = PageTable::pLine, .variable = Var::IN_SD_STA,
     .kind = PageTable::kCheckBox, .tooltip = "VCR"},
    // Other values mean something else to the device than "protected".
    {.name = "CheckBox_IN_HDCP", .place = PageTable::pLine, .variable = Var::IN_HDCP_ENABLE,
     .kind = PageTable::kCheckBox, .tooltip = "HDCP", .ticked = [](int value) { return value == 1; }},
    {.name = "SmartItems_AUDIO_INPUT_MAP", .place = PageTable::pLine, .variable = Var::AUDIO_INPUT_MAP,
     .list = &Labels::Tab_AudioSource, .tooltip = "Audio Mapping", .hiddenShowsNone = true},
};

QString inputStatusText(const std::vector<int> &v)
{
    return statusText(formatText(v[0]), rateText(v[1]), hdcpText(v[2]));
}

} // namespace

// ---- row

// Each list as wide as its longest item ("computer 0-255", "Group Analog 1").
const TFrame_Input::TColumn TFrame_Input::Columns[9] = {
    {"CheckBox_IN_USED", "Used", CheckColumnWidth},
    {"SmartItems_IN_TYPE", "Type", 124},
    {"SmartItems_IN_USR_FORMAT", "Format", 100},
    {"SmartItems_IN_SD_STD", "Standard", 90},
    {"SmartItems_IN_SYNC_LOAD", "Sync load", 80},
    {"SmartItems_IN_SYNCHRONIZED", "Synchronized", 108},
    {"LMDCheckBox_IN_SD_STA", "VCR", CheckColumnWidth},
    {"CheckBox_IN_HDCP", "HDCP", CheckColumnWidth},
    {"SmartItems_AUDIO_INPUT_MAP", "Audio", 92},
};

TFrame_Input::TFrame_Input(int input, TPageBindings &bindings, QWidget *parent)
    : QFrame(parent)
    , FDIM_INPUT(input)
{
    setObjectName(rowFrameName(input));
    setMinimumSize(DesignWidth, DesignHeight);

    // The rows of the three input kinds show different settings; each keeps its column
    // (and its tooltip names it), so one caption row fits them all.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ColumnSpacing);
    PageTable::TBuilt built;
    PageTable::build(bindings, InputRowTable, Binding::fixedIndex({input}), QString(), this, {layout}, {}, built);
    CheckBox_IN_USED = built.get<QCheckBox>("CheckBox_IN_USED");
    SmartItems_IN_TYPE = built.get<TSmartItems>("SmartItems_IN_TYPE");
    SmartItems_IN_USR_FORMAT = built.get<TSmartItems>("SmartItems_IN_USR_FORMAT");
    SmartItems_IN_SD_STD = built.get<TSmartItems>("SmartItems_IN_SD_STD");
    SmartItems_IN_SYNC_LOAD = built.get<TSmartItems>("SmartItems_IN_SYNC_LOAD");
    SmartItems_IN_SYNCHRONIZED = built.get<TSmartItems>("SmartItems_IN_SYNCHRONIZED");
    LMDCheckBox_IN_SD_STA = built.get<QCheckBox>("LMDCheckBox_IN_SD_STA");
    CheckBox_IN_HDCP = built.get<QCheckBox>("CheckBox_IN_HDCP");
    SmartItems_AUDIO_INPUT_MAP = built.get<TSmartItems>("SmartItems_AUDIO_INPUT_MAP");

    // The row never offers this setting; it keeps its place for the layouts that do.
    CheckBox_IN_NOT_EXTENDED = new QCheckBox(this);
    CheckBox_IN_NOT_EXTENDED->setObjectName(QStringLiteral("CheckBox_IN_NOT_EXTENDED"));
    CheckBox_IN_NOT_EXTENDED->setVisible(false);
    CheckBox_IN_NOT_EXTENDED->setEnabled(false);
    layout->insertWidget(layout->indexOf(CheckBox_IN_HDCP), CheckBox_IN_NOT_EXTENDED);
    for (const TColumn &c : Columns) {
        QWidget *w = built.widget(c.name);
        w->setFixedWidth(c.width);
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    layout->addStretch(1);

    GestionDesignComponentFctVar(-1);
}

void TFrame_Input::GestionDesignComponentFctVar(int inType)
{
    const TRowLayout l = rowLayout(FDIM_INPUT, inType);
    for (int p = 0; p < l.typeItems.size(); ++p)
        SmartItems_IN_TYPE->SetItemVisible(p, l.typeItems[p]);
    SmartItems_IN_TYPE->setVisible(l.typeList);
    SmartItems_IN_SYNC_LOAD->setVisible(l.syncLoad);
    SmartItems_IN_SD_STD->setVisible(l.sdStandard);
    LMDCheckBox_IN_SD_STA->setVisible(l.vcr);
    SmartItems_IN_SYNCHRONIZED->setVisible(l.synchronized);
    CheckBox_IN_HDCP->setVisible(l.hdcp);
}

void TFrame_Input::SetUsedEnabled(bool used)
{
    for (TSmartItems *items : {SmartItems_IN_TYPE, SmartItems_IN_SD_STD, SmartItems_IN_SYNC_LOAD,
                               SmartItems_IN_SYNCHRONIZED, SmartItems_AUDIO_INPUT_MAP})
        items->SetAllEnabled(used);
    LMDCheckBox_IN_SD_STA->setEnabled(used);
}

void TFrame_Input::SetSIG_FORMAT_LIST(int k, int mask)
{
    if (k < 0 || k >= FormatMaskCount)
        return;
    // A dump reports the 84 masks one by one, and each report re-reads them all.
    if (fMasksShown && FSIG_FORMAT_LIST[std::size_t(k)] == mask)
        return;
    fMasksShown = true;
    FSIG_FORMAT_LIST[std::size_t(k)] = mask;
    const QList<bool> visible = formatItemsVisible(FSIG_FORMAT_LIST);
    for (int f = 0; f < visible.size(); ++f)
        SmartItems_IN_USR_FORMAT->SetItemVisible(Labels::ItemOfValue(Labels::Tab_SIG_FORMAT, f), visible[f]);
    SmartItems_IN_USR_FORMAT->setVisible(formatListVisible(FSIG_FORMAT_LIST));
}

// ---- page

TPage_Input::TPage_Input(DeviceSession &session, QWidget *parent)
    : QWidget(parent)
    , fDriver(session.driver())
    , fChanges(session.changes())
    , fVariables(session.variables())
{
    setObjectName(QStringLiteral("Page_Input"));
    fBindings = new TPageBindings(session, this);
    fForm_Edid = new TForm_Edid(session, this);
    fEdidShower = [](TForm_Edid &form) { form.exec(); };

    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(40 - TFrame_Input::DesignHeight);
    // The captions sit just above the first row, not a row's pitch away.
    grid->setContentsMargins(8, 0, 4, 8);
    // The rows fill the designed window's width: every pixel goes to the status column.
    grid->setHorizontalSpacing(4);
    // The column captions, over the columns every row keeps.
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("Panel_InputColumns"));
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(TFrame_Input::ColumnSpacing);
    for (const TFrame_Input::TColumn &c : TFrame_Input::Columns) {
        auto *label = new QLabel(tr(c.caption), header);
        label->setObjectName(QStringLiteral("Label_Column_") + QLatin1String(c.name));
        label->setFixedWidth(c.width);
        QFont small = label->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        label->setFont(small);
        headerLayout->addWidget(label);
    }
    headerLayout->addStretch(1);
    grid->addWidget(header, 0, 1, Qt::AlignBottom);
    auto *signalCaption = new QLabel(tr("Signal"), this);
    signalCaption->setObjectName(QStringLiteral("Label_Column_Signal"));
    QFont small = signalCaption->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    signalCaption->setFont(small);
    grid->addWidget(signalCaption, 0, 2, Qt::AlignBottom);
    for (int i = 0; i < InputCount; ++i) {
        auto *caption = new QLabel(rowCaption(i), this);
        caption->setObjectName(QStringLiteral("Label_") + rowFrameName(i));
        fCaptions[std::size_t(i)] = caption;

        auto *frame = new TFrame_Input(i, *fBindings, this);
        fFrames[std::size_t(i)] = frame;

        // The signal received: format, rate and HDCP in one text.
        auto *status = new TEditUpDown(this);
        status->setObjectName(statusFieldName(i));
        status->SetAffichageUpDown(false);
        status->SetReadOnly(true);
        // Wide enough for the usual "format rate HDCP" text; longer ones slide.
        status->setMinimumWidth(StatusMinimumWidth);
        // And whatever the row's columns leave, so "HDTV 1080p 60Hz HDCP" fits whole.
        status->setSizePolicy(QSizePolicy::Expanding, status->sizePolicy().verticalPolicy());
        status->setToolTip(tr("Format, rate and HDCP of the signal received"));
        new TTextBinding(*fBindings,
                         fBindings->addText({{Var::SIG_DETECTED_FORMAT, Var::SIG_FREQ_FIELD, Var::SIG_HDCP},
                                             Binding::fixedIndex({i}), inputStatusText}),
                         status, status);
        fStatus[std::size_t(i)] = status;

        grid->addWidget(caption, i + 1, 0);
        grid->addWidget(frame, i + 1, 1);
        grid->addWidget(status, i + 1, 2);

        const int e = edidOfInput(i);
        if (e >= 0) {
            auto *button = new QPushButton(QStringLiteral("Edid"), this);
            button->setObjectName(edidButtonName(e));
            button->setProperty("Tag", e);
            button->setFixedWidth(EdidButtonWidth);
            connect(button, &QPushButton::clicked, this, [this, e] { Button_Edid_Click(e); });
            fEdidButtons[std::size_t(e)] = button;
            grid->addWidget(button, i + 1, 3);
        }
    }
    fAutoset = new QToolButton(this);
    fAutoset->setObjectName(QStringLiteral("SpeedButton_AUTOSET"));
    fAutoset->setText(QStringLiteral("Auto setting"));
    connect(fAutoset, &QToolButton::clicked, this, &TPage_Input::SpeedButton_AUTOSETClick);
    grid->addWidget(fAutoset, InputCount + 1, 2);
    grid->setRowStretch(InputCount + 2, 1);
    grid->setColumnStretch(2, 1);

    // The items offered must be in place before the value picks one of them: rules run
    // before the rows show.
    fBindings->addRule({Var::IN_TYPE}, [this] {
        for (int i = 0; i < InputCount; ++i)
            fFrames[std::size_t(i)]->GestionDesignComponentFctVar(mirror(i, Var::IN_TYPE));
        emit InputTypesChanged();
    });
    fBindings->addRule({Var::IN_USED}, [this] { OrviaVariables1IN_USEDChange(); });
    // The rows start from the mirror, so that a page made after a load shows the device.
    fBindings->refresh();
    // Masks are applied from their first report on: until then every format is offered.
    fBindings->addRule({Var::SIG_FORMAT_LIST}, [this] { GestionReturnBitsSIG_FORMAT_LISTActif(); });
    fBindings->addRule({Var::EDID_REQUEST}, [this] {
        // 0: the device has finished reading the EDID it was asked for.
        GestionEdidRefresh(fDriver.GetVarDim1(fForm_Edid->GetDIM_INPUT(), Var::EDID_REQUEST) == 0);
    });
    fBindings->addRule({Var::EDID_RATE, Var::EDID_FORMAT}, [this] { GestionEdidRefresh(fForm_Edid->isVisible()); });
    session.registerPage(this, this);
}

TPage_Input::~TPage_Input() = default;

int TPage_Input::mirror(int input, int variable) const
{
    return fDriver.GetVarDim1(input, variable);
}

void TPage_Input::GestionAffichageFctDEV(int dev)
{
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    for (int i = 0; i < InputCount; ++i) {
        const bool exists = DeviceModel::Capability(DeviceModel::Cap::AnalogInput1 + i, dev) != 0;
        fFrames[std::size_t(i)]->setVisible(exists);
        fCaptions[std::size_t(i)]->setVisible(exists);
        fStatus[std::size_t(i)]->setVisible(exists);
        const int e = edidOfInput(i);
        if (e >= 0)
            fEdidButtons[std::size_t(e)]->setVisible(exists);
    }
}

void TPage_Input::OrviaVariables1IN_USEDChange()
{
    // During the load the device reports its defaults before its real state; showing them
    // would flash rows on and off.
    if (fVariables.READ_INFO_STATUS_Connection() != TOrviaVariables::_RemoteControlSoftware_LoadFinish)
        return;
    for (int i = 0; i < InputCount; ++i)
        fFrames[std::size_t(i)]->SetUsedEnabled(mirror(i, Var::IN_USED) != 0);
    emit InputUseChanged();
}

void TPage_Input::GestionReturnBitsSIG_FORMAT_LISTActif()
{
    for (int i = 0; i < InputCount; ++i)
        for (int k = 0; k < FormatMaskCount; ++k)
            fFrames[std::size_t(i)]->SetSIG_FORMAT_LIST(k, fDriver.GetVarDim2(i, k, Var::SIG_FORMAT_LIST));
    // A format that stopped being offered must not stay shown as chosen.
    fBindings->refreshVariable(Var::IN_USR_FORMAT);
}

void TPage_Input::GestionEdidRefresh(bool needed)
{
    if (needed)
        fForm_Edid->Refresh_ComboFormatRate();
}

void TPage_Input::SpeedButton_AUTOSETClick()
{
    if (CustomMessageDialog(QStringLiteral("AutoSetting"), mtWarning, mbYes | mbNo, this) == mrYes) {
        const OperatorChanges::Gesture gesture(fChanges, QStringLiteral("AutoSetting"));
        fChanges.send(Var::IN_AUTOSET_ALL, 1);
    }
}

void TPage_Input::Button_Edid_Click(int edid)
{
    // Each click asks the device to read the connected EDID again, even for the same input.
    {
        const OperatorChanges::Gesture gesture(fChanges, QStringLiteral("Read EDID"));
        fChanges.send(Var::EDID_REQUEST, TVarArrayGetIndex{edid}, 2);
    }
    fForm_Edid->SetDIM_INPUT(edid);
    if (fEdidShower)
        fEdidShower(*fForm_Edid);
}
