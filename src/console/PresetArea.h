#pragma once

#include "DeviceSession.h"
#include "LiveSwitching.h"

#include <QObject>

#include <array>
#include <functional>

class QLabel;
class QToolButton;
class QWidget;
class TForm_Preset;

// The main window's two preset windows: the current preset ("Main", slot 0) and the next
// one ("Preview", slot 1), their places on the window's body, what the main window tells
// them of the connection, of the screen sizes and of the previewed layer, and the pick
// flags the windows and the image page share. The connection phase itself they read from
// the session's state component whenever they need it, so no copy of it can lag behind.
class PresetArea : public QObject
{
    Q_OBJECT
public:
    // The left edge of the next preset window: right of the preset memory buttons.
    static constexpr int PresetButtonsRight = 66;
    static constexpr int PresetButtonsTop = 28;
    static constexpr int PictureHeight = 17;

    PresetArea(DeviceSession &session, QWidget *body, QObject *parent = nullptr);

    TForm_Preset *Form_Preset() const { return fCurrent; }
    TForm_Preset *Form_Preset_Next() const { return fNext; }

    // Places both windows for the advanced or the plain layout; each records where it went.
    void GestionDesignAdvanceUser(bool advanced, int tabStripBottom);

    // A device is connected: nothing is editable until its load has been shown.
    void connected();
    // The load has been shown: the current preset is editable in the matrix mode only,
    // the next one always.
    void loadFinished();
    // The link dropped: buffered drags are not sent to the next device.
    void lost();

    // The main window's Lock button.
    void SetLocked(bool locked);
    // "Turbo": canvas moves go out at once in both windows.
    void SetTurbo(bool on);
    // "Animation" and "Depth": display options that the Preview canvas takes.
    bool Form_PresetCadreLayerModeAnimation() const { return fAnimation; }
    void SetForm_PresetCadreLayerModeAnimation(bool on);
    bool Deep() const { return fDeep; }
    void SetDeep(bool on);
    QToolButton *SpeedButton_Turbo = nullptr;
    QToolButton *SpeedButton_Animation = nullptr;
    QToolButton *SpeedButton_Depth = nullptr;

    // Output o's active size changed (OUTIL_H/_V).
    void OutputSizeChanged(int output, int width, int height);
    // The whole screen's size changed (OSCREEN_UTIL_H/_V).
    void ScreenSizeChanged(int width, int height);
    void OrviaVariables1PREVIEWED_LAYERChange();
    void OrviaVariables1PE_INPUTNUMChange();
    // Each window's preset audio source, from its preset's audio layer.
    void GestionAudioSources();
    void SetOPT(int opt);
    // The mode's layout: which preset each window edits, the layer it selects, its caption,
    // its canvas's layers, and the pictures and labels that say what each window shows.
    void ApplyModeLayout(const LiveSwitching::ModeLayout &layout, const QString &modeName);
    // Both windows take the switcher mode.
    void SetSWITCHER_MODE(int mode);
    // Both windows show again which of their buttons the model and the mode offer.
    void GestionAffichageFormPresetXSpeedButton();
    // MATRIX_MIRROR: each window takes the entry of its own selected layer, next first.
    void OrviaVariables1MATRIX_MIRRORChange();

    // The pictures above the windows, one pair shown per mode, and their labels.
    enum Picture { Image_Preset_Preview, Image_Preset_Main, Image_Preset_Output1, Image_Preset_Output2 };
    std::array<QLabel *, 4> Pictures{};
    QLabel *EditUpDown_PreviewOutput1 = nullptr;
    QLabel *EditUpDown_MainOutput2 = nullptr;
    // The one way both windows and the image page write PREVIEWED_LAYER: a value already on
    // its way is not sent again before the device reports it.
    void WritePreviewedLayer(int layer);
    void SetIN_USED(int input, bool used);
    // Both windows' source rows, after a change of the inputs in use.
    void GestionEnabledButtonInterfacePreset();

    // Shows the layer's input on the image page and, for the next preset, makes the layer
    // the previewed one.
    void GestionPreSendIndexSmartItems_INPUTPLUG(int layer, int slot);

    // The pick flags, and the layer picked.
    int JusteMe = 0;
    bool ValSelected = false;
    int Valpreset = 0;
    int fDIM_LAYER = 0;
    // Shows a picked layer's input on the image page (slot 0: the current preset).
    std::function<void(int layer, int slot)> ShowLayerInput;

private:
    void placePictures();

    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    TForm_Preset *fCurrent;
    TForm_Preset *fNext;
    int fPreviewedSent = -1;
    bool fAnimation = false;
    bool fDeep = false;
};
