#pragma once

#include "DeviceSession.h"
#include "LiveSwitching.h"

#include <QList>
#include <QObject>

#include <array>
#include <functional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;
class QWidget;
class MemoryPictures;
class PresetArea;
class TForm_SavePreset;
class TForm_ShotAgain;
class TForm_StepBack;
class TForm_Take;

// The main window's live column: the preset memory buttons, Take and its status, the T-bar
// with its shot sequence, Step back, Reload main, Clear and the Lock indicator, with the
// notices of a running take or copy. Every control writes the device; what they show
// follows the device's reports only.
class LiveArea : public QObject
{
    Q_OBJECT
public:
    // The left column holds the preset memories, the right column Take and the T-bar.
    static constexpr int LeftColumnWidth = 62;
    static constexpr int RightColumnLeft = 958;
    // The take status sits right of the Main window's caption.
    static constexpr int TakeInfoLeft = 962;
    static constexpr int TbarWidth = 57;
    static constexpr int TbarHeight = 345;
    static constexpr int PresetButtonCount = 8;

    // body: where the controls go; window: what the notices are centred over.
    LiveArea(DeviceSession &session, PresetArea &presets, QWidget *body, QWidget *window, QObject *parent = nullptr);

    // Whether a page of the main window covers the body: the shot window then waits.
    std::function<bool()> PageOpen;
    // What the shot window never covers (the page strip, whose buttons must stay clickable).
    QWidget *ShotKeepsClearOf = nullptr;

    // Controls, for the main window and tests.
    std::array<QToolButton *, PresetButtonCount> SpeedButton_Preset{}; // [0] is SpeedButton_Preset1
    QToolButton *SpeedButton_Take = nullptr;
    QLabel *Label_TAKEINFO = nullptr;
    QSlider *ScrollBar_Tbar = nullptr;
    QToolButton *SpeedButton_StepBack = nullptr;
    QToolButton *SpeedButton_Lock = nullptr;
    QPushButton *BitBtn_Reload = nullptr;
    QPushButton *BitBtn_Clear = nullptr;
    TForm_Take *Form_Take = nullptr;
    TForm_StepBack *Form_StepBack = nullptr;
    TForm_ShotAgain *Form_ShotAgain = nullptr;
    TForm_SavePreset *Form_SavePreset = nullptr;
    MemoryPictures *Memories = nullptr;
    LiveSwitching::SequenceurShot &Sequenceur() { return fShot; }

    // The operator's actions.
    void SpeedButton_TakeClick();
    void SpeedButton_StepBackClick();
    void BitBtn_ReloadClick();
    void BitBtn_ClearClick();
    void SpeedButton_PresetClick(int tag);
    // The T-bar moved by the operator: dragged (scTrack), stepped by a key, the wheel or a
    // click on the groove (scPosition), or let go (scEndScroll).
    enum TScrollCode { scTrack, scPosition, scEndScroll };
    void ScrollBar_TbarTrack(TScrollCode code, int position);

    // Reports.
    void OrviaVariables1TAKEChange();
    void OrviaVariables1TAKEAVAChange();
    void OrviaVariables1TAKEINFOChange();
    void OrviaVariables1TBARChange();
    void OrviaVariables1COPY_CTRLChange();
    void OrviaVariables1COPY_SPLITChange();

    // The switcher mode has been applied: outside the matrix mode the main preset is locked.
    void LockMain();
    void SpeedButton_LockClick();
    // Model adaptation: the preset memory buttons the model has, and the copy commands.
    void GestionAffichageFctDEV();
    // The device is gone: nothing it was doing runs any more, so every notice of it ends.
    void lost();
    // No device to drive (not connected yet, lost or refused): the live controls go disabled.
    void noDevice();
    // The switcher mode the device reports; another one ends the shot sequence.
    void SwitcherModeReported(int mode);
    // A page of the main window closed: a shot message that was waiting shows again.
    void PageClosed();
    void PageOpened();

private:
    void buildControls(QWidget *body);
    void applyShot(const LiveSwitching::ShotAction &action);
    void placeShotWindow(LiveSwitching::ShotPlace place);
    void endShot();
    void releasePresetButtons();
    QList<QWidget *> liveControls() const;
    // One gesture: the copy's source, target and order.
    void requestCopy(const QString &label, int copyFrom, int copyTo);
    int tbarMin() const;
    int tbarMax() const;

    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    PresetArea &fPresets;
    QWidget *fWindow;
    LiveSwitching::SequenceurShot fShot;
    // Only when the operator has let go of the T-bar do reports move it.
    TScrollCode fScrollBar_TbarTScollCode = scEndScroll;
    bool FScrollBar_Tbar_Myself = false;
    int fLastMode = -1;
};
