#pragma once

#include "Binding.h"
#include "DeviceSession.h"
#include "PageTable.h"
#include "Page_LogoFrameLogic.h"

#include <QTimer>
#include <QWidget>

#include <array>

class QAbstractButton;
class QFrame;
class QGroupBox;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QToolButton;
class TCadrageDoubleLogo;
class TEditUpDown;
class TSmartItems;

// The picture memories of the device: record a part of an output as a logo (with a key that
// makes a colour or a luminance range transparent), record a whole frame, erase memories, and
// see which memories hold a picture. The device does the capture; the page chooses the
// operation, the memory, the source output, the capture window (drawn on the framing
// control) and the keying, then starts it. Freeze buttons hold a moving source still first.
class TPage_LogoFrame : public QWidget, public SessionPage
{
    Q_OBJECT
public:
    explicit TPage_LogoFrame(DeviceSession &session, QWidget *parent = nullptr);
    ~TPage_LogoFrame() override;

    // The mode buttons in their fixed order (Normal, SaveLogo, SaveLogoAnim, SaveFrame,
    // EraseLogo, EraseFrame, Transfert).
    std::array<QToolButton *, LogoFrameLogic::ModeButtonCount> FTabSpeedButtonLogoFrame{};
    TCadrageDoubleLogo *CadrageDoubleLogo1 = nullptr;

    // Which memories hold a picture, bit by bit of PLOGOS_VALID and PFRAMES_VALID; entry k
    // stands for memory k + 1. The layer grids and the preset windows enable their logo and
    // frame items from these.
    const LogoFrameLogic::TValidFlags &FlagLogoActive() const { return fFlagLogoActive; }
    const LogoFrameLogic::TValidFlags &FlagFrameActive() const { return fFlagFrameActive; }

    // The operator's actions, also reached from tests.
    void SpeedButton_PICTURE_MODE_Click(int button);
    void Button_PEXECUTEClick();
    void SpeedButton_ConfigKeyingClick();
    void SpeedButton_FreezeClick(int layer);
    void Button_KEYING_Grab_GetClick();

    // Recomputes one part of the page from the mirror.
    void GestionAffichageLogoFrame();
    // 0: the whole capture window; 1 left, 2 top, 3 width, 4 height.
    void GestionRefreshGestionLogo(int part);
    void GestionMinMaxPcaptureKeyingGrab();
    void GestionInitCadrageLogo();
    void GestionActiveFlagLogoActive();
    void GestionActiveFlagFrameActive();
    void GestionFreeze();
    bool GestionAskFreezeAll() const;
    // Output 1's active size changed: the capture controls and the framing control follow.
    void OutputSizeChanged(int width, int height);

    TPageBindings &bindings() { return fBindings; }
    void RefreshAll();

    void sessionConnected(int dev) override;
    void clearBuffers() override { fBindings.ClearAll(); }
    void sessionLost() override;

    // Where the layer status block goes while this page is on show: left of the page's own
    // controls, so that it never covers them.
    QWidget *LayerBlockArea() const { return fLayerBlock; }

signals:
    // The valid flags changed.
    void ValidFlagsChanged();
    // The device went back to the normal mode while the page is on show.
    void CloseRequested();

private:
    void buildModeColumn(QWidget *column);
    void buildPosSizeGroup(QGroupBox *group);
    void buildKeyingSheet(QWidget *sheet);
    void buildHidden();
    void setSliderRowShown(const char *name, bool shown);
    void applyKeyingGeometry(const LogoFrameLogic::TKeyingSheetGeometry &g);
    void GestionExecuteEnabled();
    int selectedMemory() const;
    int currentMode() const;
    void showModeButton(int button);
    void send(const LogoFrameLogic::TWrite &w);
    void captureAxisRanges();

    // Device handlers.
    void OrviaVariables1PMODEChange();
    void OrviaVariables1PLOGOS_VALIDChange();
    void OrviaVariables1PFRAMES_VALIDChange();
    void OrviaVariables1PCAPTURE_KEYING_TYPEChange();
    void OrviaVariables1PCAPTURE_LEFTChange();
    void OrviaVariables1PCAPTURE_TOPChange();
    void OrviaVariables1PCAPTURE_WIDTHChange();
    void OrviaVariables1PCAPTURE_HEIGHTChange();
    void OrviaVariables1PCAPTURE_INDEXChange();

    // Framing control events: the edge the operator moved goes to the device.
    void CadrageDoubleLogo1FLHPCAPChange();
    void CadrageDoubleLogo1FLVPCAPChange();
    void CadrageDoubleLogo1FLHSCAPChange();
    void CadrageDoubleLogo1FLVSCAPChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The framing control's drag is one gesture from the press until the button is up and
    // no edge it moved still waits for its answer, so the values it paces out after the
    // release stay with it.
    void endFramingWhenDrained();

    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    TPageBindings fBindings;
    QTimer *fFramingDrain = nullptr;
    bool fFramingGesture = false;
    bool fFramingHeld = false;
    PageTable::TBuilt fModeBuilt;
    PageTable::TBuilt fPosSize;
    PageTable::TBuilt fKeying;
    PageTable::TBuilt fHidden;
    LogoFrameLogic::TValidFlags fFlagLogoActive{};
    LogoFrameLogic::TValidFlags fFlagFrameActive{};
    int fDev = -1;
    int fDownButton = 0;
    int fOutputH = 0;
    int fOutputV = 0;

    TSmartItems *SmartItems_PCAPTURE_INDEX = nullptr;
    TSmartItems *SmartItems_PCAPTURE_ORIG = nullptr;
    TSmartItems *SmartItems_KEYING_TYPE = nullptr;
    QGroupBox *GroupBox_LogoFramePosSize = nullptr;
    QWidget *fLayerBlock = nullptr;
    QTabWidget *PageControl_LogoFrame_Selected_Output = nullptr;
    QWidget *TabSheet_Output1 = nullptr;
    QFrame *Bevel8 = nullptr;
    QToolButton *SpeedButton_ConfigKeying = nullptr;
    QWidget *fKeyingUpper = nullptr;
    QWidget *fKeyingLower = nullptr;
    QPushButton *Button_KEYING_Grab_Get = nullptr;
    QPushButton *Button_PEXECUTE = nullptr;
    std::array<QToolButton *, LogoFrameLogic::FreezeButtonCount> fFreezeButtons{};
    QToolButton *SpeedButton_AllFreeze = nullptr;
};
