#pragma once

#include "DeviceSession.h"
#include "LabelLists.h"
#include "PageTable.h"
#include "Page_InputLogic.h"

#include <QFrame>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class TComDriverOrvia;
class TEditUpDown;
class TForm_Edid;
class TOrviaVariables;
class TPageBindings;
class TSmartItems;

// One input's row: what the input is used for and how its connector is set up.
class TFrame_Input : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int DIM_INPUT READ GetDIM_INPUT)
public:
    // The columns below and their spacing.
    static constexpr int DesignWidth = 720;
    static constexpr int DesignHeight = 23;
    // Every row keeps each setting in its own column, shown or not, so that the columns
    // line up under their captions whatever each input offers.
    static constexpr int CheckColumnWidth = 31;
    static constexpr int ColumnSpacing = 4;
    struct TColumn
    {
        const char *name;    // the control's object name
        const char *caption; // the caption over the column
        int width;
    };
    static const TColumn Columns[9];

    // Creates the row's controls and binds them to this input's elements.
    TFrame_Input(int input, TPageBindings &bindings, QWidget *parent = nullptr);

    int GetDIM_INPUT() const { return FDIM_INPUT; }
    // Offers the controls that the row's kind of input and its signal type use.
    void GestionDesignComponentFctVar(int inType);
    // A row not in use greys its settings; its format and HDCP stay reachable.
    void SetUsedEnabled(bool used);
    void SetSIG_FORMAT_LIST(int k, int mask);
    int SIG_FORMAT_LIST(int k) const { return FSIG_FORMAT_LIST[std::size_t(k)]; }

    QCheckBox *CheckBox_IN_USED = nullptr;
    TSmartItems *SmartItems_IN_TYPE = nullptr;
    TSmartItems *SmartItems_IN_USR_FORMAT = nullptr;
    TSmartItems *SmartItems_IN_SD_STD = nullptr;
    TSmartItems *SmartItems_IN_SYNC_LOAD = nullptr;
    TSmartItems *SmartItems_IN_SYNCHRONIZED = nullptr;
    QCheckBox *LMDCheckBox_IN_SD_STA = nullptr;
    QCheckBox *CheckBox_IN_NOT_EXTENDED = nullptr;
    QCheckBox *CheckBox_IN_HDCP = nullptr;
    TSmartItems *SmartItems_AUDIO_INPUT_MAP = nullptr;

private:
    int FDIM_INPUT;
    std::array<int, InputPage::FormatMaskCount> FSIG_FORMAT_LIST{};
    bool fMasksShown = false; // the items show FSIG_FORMAT_LIST
};

// The Input page: fourteen input rows, their signal status, the EDID choices of the five
// inputs that have one, and the automatic setting of all inputs. Every control shows what
// the device reported; every operator action becomes a set message and nothing else.
class TPage_Input : public QWidget, public SessionPage
{
    Q_OBJECT
public:
    static constexpr int StatusMinimumWidth = 144;
    static constexpr int EdidButtonWidth = 48;

    explicit TPage_Input(DeviceSession &session, QWidget *parent = nullptr);
    ~TPage_Input() override;

    // Hides what belongs to inputs the model lacks; an unknown model changes nothing.
    void GestionAffichageFctDEV(int dev);

    TFrame_Input *pFrame_Input(int input) const { return fFrames[std::size_t(input)]; }
    TEditUpDown *statusField(int input) const { return fStatus[std::size_t(input)]; }
    QLabel *rowLabel(int input) const { return fCaptions[std::size_t(input)]; }
    QPushButton *edidButton(int edid) const { return fEdidButtons[std::size_t(edid)]; }
    TForm_Edid *Form_Edid() const { return fForm_Edid; }
    TPageBindings &bindings() { return *fBindings; }
    QToolButton *SpeedButton_AUTOSET() const { return fAutoset; }

    // How the EDID dialog is shown; modal by default. Tests show it without blocking.
    void setEdidShower(std::function<void(TForm_Edid &)> shower) { fEdidShower = std::move(shower); }

    void sessionConnected(int dev) override { GestionAffichageFctDEV(dev); }
    // Use reports held back during the load were not shown; the load's end shows them.
    void sessionLoadFinished() override { fBindings->refreshVariable(Var::IN_USED); }
    void clearBuffers() override { fBindings->ClearAll(); }

    void GestionReturnBitsSIG_FORMAT_LISTActif();

    void SpeedButton_AUTOSETClick();
    void Button_Edid_Click(int edid);

signals:
    // For the windows that follow the inputs (Image page, layer sources, presets, keying):
    // raised after the rows have shown a new IN_TYPE or an IN_USED that counts.
    void InputTypesChanged();
    void InputUseChanged();

private:
    int mirror(int input, int variable) const;
    void OrviaVariables1IN_USEDChange();
    void GestionEdidRefresh(bool requestDone);

    TComDriverOrvia &fDriver;
    OperatorChanges &fChanges;
    TOrviaVariables &fVariables;
    PageTable::TBuilt fBuiltRows;
    TPageBindings *fBindings = nullptr;
    std::array<TFrame_Input *, InputPage::InputCount> fFrames{};
    std::array<TEditUpDown *, InputPage::InputCount> fStatus{};
    std::array<QLabel *, InputPage::InputCount> fCaptions{};
    std::array<QPushButton *, InputPage::EdidCount> fEdidButtons{};
    QToolButton *fAutoset = nullptr;
    TForm_Edid *fForm_Edid = nullptr;
    std::function<void(TForm_Edid &)> fEdidShower;

};
