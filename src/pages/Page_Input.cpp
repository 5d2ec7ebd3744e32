#include "Page_Input.h"

#include "BindingWidgets.h"
#include "ComDriverOrvia.h"
#include "ConsoleCore.h"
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

TSmartItems *comboList(QWidget *parent, const char *name, const Labels::TLabelList &list)
{
    auto *items = new TSmartItems(parent);
    items->setObjectName(QLatin1StringView(name));
    items->SetStyleType(_ComboBox);
    items->PutMenuArrayOfString(list.labels);
    // Items the device never accepts from this console are never offered.
    if (const Labels::TListControlSetup *setup = Labels::FindListControlSetup(QString::fromLatin1(name))) {
        for (int item : Labels::ItemsOfValues(list, setup->hiddenValues))
            items->SetItemVisible(item, false);
        for (int item : Labels::ItemsOfValues(list, setup->disabledValues))
            items->SetItemEnabled(item, false);
    }
    return items;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1StringView(name));
    return box;
}

} // namespace

// ---- row

TFrame_Input::TFrame_Input(int input, QWidget *parent)
    : QFrame(parent)
    , FDIM_INPUT(input)
{
    setObjectName(rowFrameName(input));
    setMinimumSize(DesignWidth, DesignHeight);

    CheckBox_IN_USED = checkBox(this, "CheckBox_IN_USED");
    SmartItems_IN_TYPE = comboList(this, "SmartItems_IN_TYPE", Labels::Tab_IN_TYPE);
    SmartItems_IN_USR_FORMAT = comboList(this, "SmartItems_IN_USR_FORMAT", Labels::Tab_SIG_FORMAT);
    SmartItems_IN_SD_STD = comboList(this, "SmartItems_IN_SD_STD", Labels::Tab_IN_SD_STD);
    SmartItems_IN_SYNC_LOAD = comboList(this, "SmartItems_IN_SYNC_LOAD", Labels::Tab_IN_SYNC_LOAD);
    SmartItems_IN_SYNCHRONIZED = comboList(this, "SmartItems_IN_SYNCHRONIZED", Labels::Tab_IN_SYNCHRONIZED);
    LMDCheckBox_IN_SD_STA = checkBox(this, "LMDCheckBox_IN_SD_STA");
    CheckBox_IN_NOT_EXTENDED = checkBox(this, "CheckBox_IN_NOT_EXTENDED");
    // The row never offers this setting.
    CheckBox_IN_NOT_EXTENDED->setVisible(false);
    CheckBox_IN_NOT_EXTENDED->setEnabled(false);
    CheckBox_IN_HDCP = checkBox(this, "CheckBox_IN_HDCP");
    SmartItems_AUDIO_INPUT_MAP = comboList(this, "SmartItems_AUDIO_INPUT_MAP", Labels::Tab_AudioSource);

    // The rows of the three input kinds show different columns, so no header fits them
    // all: each control names its setting itself.
    CheckBox_IN_USED->setToolTip(tr("Input used"));
    SmartItems_IN_TYPE->setToolTip(tr("Input type"));
    SmartItems_IN_USR_FORMAT->setToolTip(tr("Format"));
    SmartItems_IN_SD_STD->setToolTip(tr("Video standard"));
    SmartItems_IN_SYNC_LOAD->setToolTip(tr("Sync load"));
    SmartItems_IN_SYNCHRONIZED->setToolTip(tr("Synchronized with"));
    LMDCheckBox_IN_SD_STA->setToolTip(tr("VCR"));
    CheckBox_IN_HDCP->setToolTip(tr("HDCP"));
    SmartItems_AUDIO_INPUT_MAP->setToolTip(tr("Audio Mapping"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{
             CheckBox_IN_USED, SmartItems_IN_TYPE, SmartItems_IN_USR_FORMAT, SmartItems_IN_SD_STD,
             SmartItems_IN_SYNC_LOAD, SmartItems_IN_SYNCHRONIZED, LMDCheckBox_IN_SD_STA, CheckBox_IN_NOT_EXTENDED,
             CheckBox_IN_HDCP, SmartItems_AUDIO_INPUT_MAP})
        layout->addWidget(w);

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

TPage_Input::TPage_Input(TComDriverOrvia &driver, TOrviaVariables &variables, QWidget *parent)
    : QWidget(parent)
    , fDriver(driver)
    , fVariables(variables)
{
    setObjectName(QStringLiteral("Page_Input"));
    fBindings = new TPageBindings(driver, this);
    fForm_Edid = new TForm_Edid(driver, this);
    fEdidShower = [](TForm_Edid &form) { form.exec(); };

    for (int i = 0; i < InputCount; ++i) {
        FStatus_FormatRateFORMAT_PlugAna << QString();
        FStatus_FormatRateRATE_PlugAna << QString();
        FStatus_FormatRateHDCP_PlugAna << QString();
    }

    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(40 - TFrame_Input::DesignHeight);
    // The rows fill the designed window's width: every pixel goes to the status column.
    grid->setHorizontalSpacing(4);
    grid->setContentsMargins(8, 8, 4, 8);
    for (int i = 0; i < InputCount; ++i) {
        auto *caption = new QLabel(rowCaption(i), this);
        caption->setObjectName(QStringLiteral("Label_") + rowFrameName(i));
        fCaptions[std::size_t(i)] = caption;

        auto *frame = new TFrame_Input(i, this);
        fFrames[std::size_t(i)] = frame;
        bindToggle(i, Var::IN_USED, frame->CheckBox_IN_USED, nullptr);
        bindList(i, Var::IN_TYPE, Labels::Tab_IN_TYPE, frame->SmartItems_IN_TYPE);
        bindList(i, Var::IN_USR_FORMAT, Labels::Tab_SIG_FORMAT, frame->SmartItems_IN_USR_FORMAT);
        bindList(i, Var::IN_SD_STD, Labels::Tab_IN_SD_STD, frame->SmartItems_IN_SD_STD);
        bindList(i, Var::IN_SYNC_LOAD, Labels::Tab_IN_SYNC_LOAD, frame->SmartItems_IN_SYNC_LOAD);
        bindList(i, Var::IN_SYNCHRONIZED, Labels::Tab_IN_SYNCHRONIZED, frame->SmartItems_IN_SYNCHRONIZED);
        bindToggle(i, Var::IN_SD_STA, frame->LMDCheckBox_IN_SD_STA, nullptr);
        // Other values mean something else to the device than "protected".
        bindToggle(i, Var::IN_HDCP_ENABLE, frame->CheckBox_IN_HDCP, [](int value) { return value == 1; });
        bindList(i, Var::AUDIO_INPUT_MAP, Labels::Tab_AudioSource, frame->SmartItems_AUDIO_INPUT_MAP);

        auto *status = new TEditUpDown(this);
        status->setObjectName(statusFieldName(i));
        status->SetAffichageUpDown(false);
        status->SetReadOnly(true);
        // Wide enough for the usual "format rate HDCP" text; longer ones slide.
        status->setMinimumWidth(StatusMinimumWidth);
        status->setToolTip(tr("Format, rate and HDCP of the signal received"));
        fStatus[std::size_t(i)] = status;

        grid->addWidget(caption, i, 0);
        grid->addWidget(frame, i, 1);
        grid->addWidget(status, i, 2);

        const int e = edidOfInput(i);
        if (e >= 0) {
            auto *button = new QPushButton(QStringLiteral("Edid"), this);
            button->setObjectName(edidButtonName(e));
            button->setProperty("Tag", e);
            button->setFixedWidth(EdidButtonWidth);
            connect(button, &QPushButton::clicked, this, [this, e] { Button_Edid_Click(e); });
            fEdidButtons[std::size_t(e)] = button;
            grid->addWidget(button, i, 3);
        }
    }
    fAutoset = new QToolButton(this);
    fAutoset->setObjectName(QStringLiteral("SpeedButton_AUTOSET"));
    fAutoset->setText(QStringLiteral("Auto setting"));
    connect(fAutoset, &QToolButton::clicked, this, &TPage_Input::SpeedButton_AUTOSETClick);
    grid->addWidget(fAutoset, InputCount, 2);
    grid->setRowStretch(InputCount + 1, 1);
    grid->setColumnStretch(2, 1);

    fVariables.subscribe(Var::IN_TYPE, this, &TPage_Input::OrviaVariables1IN_TYPEChange);
    fVariables.subscribe(Var::IN_USR_FORMAT, this, &TPage_Input::OrviaVariables1IN_USR_FORMATChange);
    fVariables.subscribe(Var::IN_HDCP_ENABLE, this, &TPage_Input::OrviaVariables1IN_HDCP_ENABLEChange);
    fVariables.subscribe(Var::IN_SD_STA, this, &TPage_Input::OrviaVariables1IN_SD_STAChange);
    fVariables.subscribe(Var::IN_SD_STD, this, &TPage_Input::OrviaVariables1IN_SD_STDChange);
    fVariables.subscribe(Var::IN_SYNC_LOAD, this, &TPage_Input::OrviaVariables1IN_SYNC_LOADChange);
    fVariables.subscribe(Var::IN_SYNCHRONIZED, this, &TPage_Input::OrviaVariables1IN_SYNCHRONIZEDChange);
    fVariables.subscribe(Var::IN_USED, this, &TPage_Input::OrviaVariables1IN_USEDChange);
    fVariables.subscribe(Var::AUDIO_INPUT_MAP, this, &TPage_Input::OrviaVariables1AUDIO_INPUT_MAPChange);
    fVariables.subscribe(Var::SIG_DETECTED_FORMAT, this, &TPage_Input::OrviaVariables1SIG_DETECTED_FORMATChange);
    fVariables.subscribe(Var::SIG_FREQ_FIELD, this, &TPage_Input::OrviaVariables1SIG_FREQ_FIELDChange);
    fVariables.subscribe(Var::SIG_HDCP, this, &TPage_Input::OrviaVariables1SIG_HDCPChange);
    fVariables.subscribe(Var::SIG_FORMAT_LIST, this, &TPage_Input::OrviaVariables1SIG_FORMAT_LISTChange);
    fVariables.subscribe(Var::EDID_REQUEST, this, &TPage_Input::OrviaVariables1EDID_REQUESTChange);
    fVariables.subscribe(Var::EDID_RATE, this, &TPage_Input::OrviaVariables1EDID_RATEChange);
    fVariables.subscribe(Var::EDID_FORMAT, this, &TPage_Input::OrviaVariables1EDID_FORMATChange);
    // Use reports held back during the load were not shown; the load's end shows them.
    connect(&fVariables, &TOrviaVariables::CONNECTION_RCSoftwareLoadFinish, this,
            &TPage_Input::OrviaVariables1IN_USEDChange);

    // The rows start from the mirror, so that a page made after a load shows the device.
    for (int i = 0; i < InputCount; ++i)
        fFrames[std::size_t(i)]->GestionDesignComponentFctVar(mirror(i, Var::IN_TYPE));
    fBindings->refresh();
}

TPage_Input::~TPage_Input() = default;

int TPage_Input::mirror(int input, int variable) const
{
    return fDriver.GetVarDim1(input, variable);
}

void TPage_Input::bindList(int input, int variable, const Labels::TLabelList &list, TSmartItems *items)
{
    const int row = fBindings->addRow(
        {variable, Binding::fixedIndex({input}), Binding::TPattern::ItemList, Binding::TTransform::Direct, &list});
    new TItemListBinding(*fBindings, row, items, items, {{}, true});
}

void TPage_Input::bindToggle(int input, int variable, QCheckBox *box, std::function<bool(int)> ticked)
{
    const int row = fBindings->addRow(
        {variable, Binding::fixedIndex({input}), Binding::TPattern::Toggle, Binding::TTransform::Direct, nullptr});
    new TToggleBinding(*fBindings, row, box, box, std::move(ticked));
}

void TPage_Input::GestionAffichageFctDEV(int dev)
{
    if (!ConsoleCore::ReturnDevValid(dev))
        return;
    for (int i = 0; i < InputCount; ++i) {
        const bool exists = ConsoleCore::Capability(ConsoleCore::Cap::AnalogInput1 + i, dev) != 0;
        fFrames[std::size_t(i)]->setVisible(exists);
        fCaptions[std::size_t(i)]->setVisible(exists);
        fStatus[std::size_t(i)]->setVisible(exists);
        const int e = edidOfInput(i);
        if (e >= 0)
            fEdidButtons[std::size_t(e)]->setVisible(exists);
    }
}

void TPage_Input::OrviaVariables1IN_TYPEChange()
{
    // The items offered must be in place before the value picks one of them.
    for (int i = 0; i < InputCount; ++i)
        fFrames[std::size_t(i)]->GestionDesignComponentFctVar(mirror(i, Var::IN_TYPE));
    fBindings->report(Var::IN_TYPE);
    emit InputTypesChanged();
}

void TPage_Input::OrviaVariables1IN_USR_FORMATChange()
{
    fBindings->report(Var::IN_USR_FORMAT);
}

void TPage_Input::OrviaVariables1IN_HDCP_ENABLEChange()
{
    fBindings->report(Var::IN_HDCP_ENABLE);
}

void TPage_Input::OrviaVariables1IN_SD_STAChange()
{
    fBindings->report(Var::IN_SD_STA);
}

void TPage_Input::OrviaVariables1IN_SD_STDChange()
{
    fBindings->report(Var::IN_SD_STD);
}

void TPage_Input::OrviaVariables1IN_SYNC_LOADChange()
{
    fBindings->report(Var::IN_SYNC_LOAD);
}

void TPage_Input::OrviaVariables1IN_SYNCHRONIZEDChange()
{
    fBindings->report(Var::IN_SYNCHRONIZED);
}

void TPage_Input::OrviaVariables1IN_USEDChange()
{
    // During the load the device reports its defaults before its real state; showing them
    // would flash rows on and off.
    if (fVariables.READ_INFO_STATUS_Connection() != TOrviaVariables::_RemoteControlSoftware_LoadFinish)
        return;
    fBindings->report(Var::IN_USED);
    for (int i = 0; i < InputCount; ++i)
        fFrames[std::size_t(i)]->SetUsedEnabled(mirror(i, Var::IN_USED) != 0);
    emit InputUseChanged();
}

void TPage_Input::OrviaVariables1AUDIO_INPUT_MAPChange()
{
    fBindings->report(Var::AUDIO_INPUT_MAP);
}

void TPage_Input::OrviaVariables1SIG_DETECTED_FORMATChange()
{
    for (int i = 0; i < InputCount; ++i)
        FStatus_FormatRateFORMAT_PlugAna[i] = formatText(mirror(i, Var::SIG_DETECTED_FORMAT));
    GestionAffichageStatus_FormatRateHDCP();
}

void TPage_Input::OrviaVariables1SIG_FREQ_FIELDChange()
{
    for (int i = 0; i < InputCount; ++i)
        FStatus_FormatRateRATE_PlugAna[i] = rateText(mirror(i, Var::SIG_FREQ_FIELD));
    GestionAffichageStatus_FormatRateHDCP();
}

void TPage_Input::OrviaVariables1SIG_HDCPChange()
{
    for (int i = 0; i < InputCount; ++i)
        FStatus_FormatRateHDCP_PlugAna[i] = hdcpText(mirror(i, Var::SIG_HDCP));
    GestionAffichageStatus_FormatRateHDCP();
}

void TPage_Input::GestionAffichageStatus_FormatRateHDCP()
{
    for (int i = 0; i < InputCount; ++i)
        fStatus[std::size_t(i)]->SetCaption_AffichageUpDownFalse(
            statusText(FStatus_FormatRateFORMAT_PlugAna[i], FStatus_FormatRateRATE_PlugAna[i],
                       FStatus_FormatRateHDCP_PlugAna[i]));
}

void TPage_Input::OrviaVariables1SIG_FORMAT_LISTChange()
{
    GestionReturnBitsSIG_FORMAT_LISTActif();
}

void TPage_Input::GestionReturnBitsSIG_FORMAT_LISTActif()
{
    for (int i = 0; i < InputCount; ++i)
        for (int k = 0; k < FormatMaskCount; ++k)
            fFrames[std::size_t(i)]->SetSIG_FORMAT_LIST(k, fDriver.GetVarDim2(i, k, Var::SIG_FORMAT_LIST));
    // A format that stopped being offered must not stay shown as chosen.
    fBindings->report(Var::IN_USR_FORMAT);
}

void TPage_Input::OrviaVariables1EDID_REQUESTChange()
{
    // 0: the device has finished reading the EDID it was asked for.
    if (fDriver.GetVarDim1(fForm_Edid->GetDIM_INPUT(), Var::EDID_REQUEST) == 0)
        fForm_Edid->Refresh_ComboFormatRate();
}

void TPage_Input::OrviaVariables1EDID_RATEChange()
{
    if (fForm_Edid->isVisible())
        fForm_Edid->Refresh_ComboFormatRate();
}

void TPage_Input::OrviaVariables1EDID_FORMATChange()
{
    if (fForm_Edid->isVisible())
        fForm_Edid->Refresh_ComboFormatRate();
}

void TPage_Input::SpeedButton_AUTOSETClick()
{
    if (CustomMessageDialog(QStringLiteral("AutoSetting"), mtWarning, mbYes | mbNo, this) == mrYes)
        fDriver.SetVar(Var::IN_AUTOSET_ALL, 1);
}

void TPage_Input::Button_Edid_Click(int edid)
{
    // Each click asks the device to read the connected EDID again, even for the same input.
    fDriver.SetVarDim1(edid, Var::EDID_REQUEST, 2);
    fForm_Edid->SetDIM_INPUT(edid);
    if (fEdidShower)
        fEdidShower(*fForm_Edid);
}
