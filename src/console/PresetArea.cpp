/*
 * Builds the two preset windows, places them on the main window's body and keeps both in step with
 * the device. Device changes come in through the Change and Changed methods, are filtered by
 * connection state and switcher mode, and go on to one or both windows; what the user picks comes
 * back through callbacks installed in the constructor. SWITCHER_MODE decides most of the
 * branching: with value 1, the matrix mode, each window stands for one output, otherwise they are
 * the two presets of one screen. A connection runs through connected(), then loadFinished(), then
 * lost(). fPreviewedSent links WritePreviewedLayer() with the device's answer, so that a repeated
 * pick is not sent twice.
 */
#include "PresetArea.h"

#include "CadreLayer_Orvia.h"
#include "Form_Preset.h"

#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

// The labels and tool buttons made here are children of body, not of this object, so the pointers
// kept to them are valid only while body lives.
PresetArea::PresetArea(DeviceSession &session, QWidget *body, QObject *parent)
    : QObject(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fCurrent(new TForm_Preset(session, body))
    , fNext(new TForm_Preset(session, body))
{
    fCurrent->MatrixBackgroundIsLayer3 = true;
    struct Setup
    {
        TForm_Preset *window;
        const char *name;
        int slot;
        const char *title;
        const char *caption;
    };
    for (const Setup &s : {Setup{fCurrent, "Form_Preset", 0, "Main", "MAIN/OUT1"},
                           Setup{fNext, "Form_Preset_Next", 1, "Preview", "PREVIEW/OUT2"}}) {
        s.window->setObjectName(QLatin1String(s.name));
        s.window->SetDIM_PRESET(s.slot);
        // Both windows take the screen size of output 1 in every mode.
        s.window->SetDIM_OUTPUT(0);
        s.window->setWindowTitle(QLatin1String(s.title));
        s.window->CadreLayer1->SetCaption(QLatin1String(s.caption));
        // These callbacks capture this, so a window must not call them once this object is
        // destroyed.
        s.window->GestionPreSendIndexSmartItems_INPUTPLUG = [this](int layer, int slot) {
            GestionPreSendIndexSmartItems_INPUTPLUG(layer, slot);
        };
        // The callback reads the member at each call, so a window sees the present value rather
        // than the one at construction.
        s.window->JusteMe = [this] { return JusteMe; };
        s.window->WritePreviewedLayer = [this](int layer) { WritePreviewedLayer(layer); };
        // -1: a source was given to a live layer; a slot: a layer of that slot was picked.
        s.window->MarkSelected = [this](int slot) {
            // The early return leaves the last picked slot alone: after MarkSelected(1) and then
            // MarkSelected(-1), ValSelected is still true and Valpreset still 1.
            if (slot < 0) {
                JusteMe = 1;
                return;
            }
            ValSelected = true;
            Valpreset = slot;
        };
        // The matrix blink marks the audio sources of the output's two presets as it marks
        // the video sources: the next one lime, the one on air red.
        TForm_Preset *w = s.window;
        // w is captured by value because s refers to an entry of the loop's temporary list, which
        // no longer exists when the callback runs.
        w->ClignoAudioCaptions = [this, w](bool phaseOn, int audioLayer) {
            const int next = fDriver.GetVarDim2(1, audioLayer, Var::PE_INPUTNUM);
            const int current = fDriver.GetVarDim2(0, audioLayer, Var::PE_INPUTNUM);
            const QColor lime(0, 255, 0), red(255, 0, 0);
            if (phaseOn) {
                // Order matters when both presets use the same source: with current and next both
                // 3, the lime call comes last and decides the colour of caption 3.
                w->SetAudioCaptionColour(current, red);
                w->SetAudioCaptionColour(next, lime);
                return;
            }
            // The off phase touches only the next source's caption. It goes black when the
            // window's selected layer has different inputs in the two presets, and stays lime when
            // they are equal, so there is then no blink.
            const bool same = fDriver.GetVarDim2(1, w->DIM_LAYER(), Var::PE_INPUTNUM)
                              == fDriver.GetVarDim2(0, w->DIM_LAYER(), Var::PE_INPUTNUM);
            w->SetAudioCaptionColour(next, same ? lime : QColor(Qt::black));
        };
        s.window->OpenPage(0);
        s.window->show();
    }
    fNext->SetModeMatrix_MainPrev(MMMP_next);

    // The canvases' options, in the left column under the preset memories.
    auto option = [body](const char *name, const char *text, int top) {
        auto *b = new QToolButton(body);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(text));
        b->setCheckable(true);
        // With PresetButtonsRight at 66 a button spans x 2 to 64. The tops 400, 428 and 456 leave
        // 4 pixels between buttons 24 high.
        b->setGeometry(2, top, PresetButtonsRight - 4, 24);
        return b;
    };
    // What each window shows, above it: a band in the colour of its output.
    const char *const pictureNames[4] = {"Image_Preset_Preview", "Image_Preset_Main", "Image_Preset_Output1",
                                         "Image_Preset_Output2"};
    const QColor pictureColours[4] = {QColor(0x31, 0x96, 0x31), QColor(0xC0, 0x30, 0x28), QColor(0x18, 0x5A, 0xCE),
                                      QColor(0x18, 0x5A, 0xCE)};
    // i is also the Picture value used as index into Pictures, so the names and colours above must
    // stay in the enum's order: i = 1 gives Image_Preset_Main and the red band.
    for (int i = 0; i < 4; ++i) {
        auto *picture = new QLabel(body);
        picture->setObjectName(QLatin1String(pictureNames[i]));
        QPixmap band(TForm_Preset::DesignWidth, PictureHeight);
        band.fill(pictureColours[i].lighter(185));
        QPainter p(&band);
        p.fillRect(0, 0, 6, PictureHeight, pictureColours[i]);
        p.fillRect(0, PictureHeight - 2, band.width(), 2, pictureColours[i]);
        // The painter is ended by hand because band is handed to the label while p is still in
        // scope.
        p.end();
        picture->setPixmap(band);
        picture->resize(band.size());
        // All four bands stay hidden until ApplyModeLayout() shows the pair that fits the mode.
        picture->hide();
        Pictures[std::size_t(i)] = picture;
    }
    auto pictureLabel = [body](const char *name) {
        auto *l = new QLabel(body);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        // The label is narrower than the band by 6 pixels on each side, matching the offset in
        // placePictures(), and 2 pixels lower so that the band's bottom line stays visible.
        l->resize(TForm_Preset::DesignWidth - 12, PictureHeight - 2);
        return l;
    };
    EditUpDown_PreviewOutput1 = pictureLabel("EditUpDown_PreviewOutput1");
    EditUpDown_MainOutput2 = pictureLabel("EditUpDown_MainOutput2");

    SpeedButton_Turbo = option("SpeedButton_Turbo", "Turbo", 400);
    SpeedButton_Animation = option("SpeedButton_Animation", "Animation", 428);
    SpeedButton_Depth = option("SpeedButton_Depth", "Depth", 456);
    SpeedButton_Turbo->setToolTip(QStringLiteral("Send every move of a layer at once"));
    connect(SpeedButton_Turbo, &QToolButton::toggled, this, &PresetArea::SetTurbo);
    connect(SpeedButton_Animation, &QToolButton::toggled, this, &PresetArea::SetForm_PresetCadreLayerModeAnimation);
    connect(SpeedButton_Depth, &QToolButton::toggled, this, &PresetArea::SetDeep);
}

// Serves both as the button's slot and as a call from code. The blocker keeps setChecked() from
// emitting toggled, which would enter this method again.
void PresetArea::SetForm_PresetCadreLayerModeAnimation(bool on)
{
    fAnimation = on;
    for (TForm_Preset *w : {fCurrent, fNext})
        w->SetCanvasOptions(fAnimation, fDeep);
    const QSignalBlocker block(SpeedButton_Animation);
    SpeedButton_Animation->setChecked(on);
}

// SetCanvasOptions() takes both options at once, so the stored animation flag is passed along
// unchanged.
void PresetArea::SetDeep(bool on)
{
    fDeep = on;
    for (TForm_Preset *w : {fCurrent, fNext})
        w->SetCanvasOptions(fAnimation, fDeep);
    const QSignalBlocker block(SpeedButton_Depth);
    SpeedButton_Depth->setChecked(on);
}

// The 18 added in the advanced layout is the band's height plus its gap. With tabStripBottom 40
// the windows start at max(40, 28) + 18 = 58 and the next one at x = 70; the plain layout uses 28
// and 0. The pictures are placed last because they take their position from the windows.
void PresetArea::GestionDesignAdvanceUser(bool advanced, int tabStripBottom)
{
    const int top = advanced ? std::max(tabStripBottom, PresetButtonsTop) + 18 : PresetButtonsTop;
    const int nextLeft = advanced ? PresetButtonsRight + 4 : 0;
    fNext->move(nextLeft, top);
    fCurrent->move(nextLeft + fNext->width() + 6, top);
    for (TForm_Preset *w : {fCurrent, fNext}) {
        w->FixedTop = w->y();
        w->FixedLeft = w->x();
    }
    placePictures();
}

void PresetArea::placePictures()
{
    // With PictureHeight 17 a window at y = 58 gets its band at y = 40, leaving one free pixel row
    // between them. The two pictures of a place can share it because ApplyModeLayout() shows one
    // or the other.
    const QPoint current = fCurrent->pos() - QPoint(0, PictureHeight + 1);
    const QPoint next = fNext->pos() - QPoint(0, PictureHeight + 1);
    Pictures[Image_Preset_Main]->move(current);
    Pictures[Image_Preset_Output2]->move(current);
    Pictures[Image_Preset_Preview]->move(next);
    Pictures[Image_Preset_Output1]->move(next);
    EditUpDown_MainOutput2->move(current + QPoint(6, 0));
    EditUpDown_PreviewOutput1->move(next + QPoint(6, 0));
}

void PresetArea::connected()
{
    for (TForm_Preset *w : {fCurrent, fNext}) {
        w->SetPresetEnabled(false, false);
        w->GestionAffichageFctDEV();
    }
}

// The session must already report the finished load when this is called:
// OrviaVariables1PE_INPUTNUMChange() returns early otherwise and the sources would not be shown.
void PresetArea::loadFinished()
{
    fCurrent->SetPresetEnabled(true, fDriver.GetVar(Var::SWITCHER_MODE) == 1);
    fNext->SetPresetEnabled(true, true);
    OrviaVariables1PE_INPUTNUMChange();
    fNext->RefreshFctDIMPRESETDIMLAYER();
    fCurrent->RefreshFctDIMPRESETDIMLAYER();
}

// The pending layer is forgotten because its answer may never come; otherwise picking that same
// layer after a reconnect would be dropped as already sent.
void PresetArea::lost()
{
    fPreviewedSent = -1;
    fCurrent->clearBuffers();
    fNext->clearBuffers();
}

// Only the current preset's window is affected. The mode is not consulted, so this replaces
// whatever loadFinished() had set for that window.
void PresetArea::SetLocked(bool locked)
{
    fCurrent->SetPresetEnabled(true, !locked);
}

// No flag is stored for this option, so the button's checked state is the only record of it in
// this class.
void PresetArea::SetTurbo(bool on)
{
    fCurrent->SetTurbo(on);
    fNext->SetTurbo(on);
    const QSignalBlocker block(SpeedButton_Turbo);
    SpeedButton_Turbo->setChecked(on);
}

void PresetArea::OutputSizeChanged(int output, int width, int height)
{
    if (output != 0 && output != 1)
        return;
    // The position and size limits are refreshed in both windows whatever the mode; the screen
    // size below is set only in the matrix mode, and only for one window.
    fCurrent->RefreshLayerPosSizeMinMax();
    fNext->RefreshLayerPosSizeMinMax();
    // In the matrix mode each window shows one output: the next preset output 1, the
    // current one output 2.
    if (fDriver.GetVar(Var::SWITCHER_MODE) == 1) {
        TForm_Preset *w = output == 0 ? fNext : fCurrent;
        w->SetOSCREEN_UTIL_H(width);
        w->SetOSCREEN_UTIL_V(height);
    }
}

// In the matrix mode the window sizes come from OutputSizeChanged(), and the whole screen's size
// would overwrite them. The limits are refreshed after both dimensions are set.
void PresetArea::ScreenSizeChanged(int width, int height)
{
    if (fDriver.GetVar(Var::SWITCHER_MODE) == 1)
        return;
    for (TForm_Preset *w : {fCurrent, fNext}) {
        w->SetOSCREEN_UTIL_H(width);
        w->SetOSCREEN_UTIL_V(height);
        w->RefreshLayerPosSizeMinMax();
    }
}

// The pending value is cleared ahead of the connection check, so a report that arrives during
// loading also frees the next pick.
void PresetArea::OrviaVariables1PREVIEWED_LAYERChange()
{
    // The device has answered: the next pick may send again.
    fPreviewedSent = -1;
    if (fSession.variables().READ_INFO_STATUS_Connection() != TOrviaVariables::_RemoteControlSoftware_LoadFinish)
        return;
    const int layer = fDriver.GetVar(Var::PREVIEWED_LAYER);
    // Outside the matrix mode the previewed layer is the one both windows edit.
    if (fDriver.GetVar(Var::SWITCHER_MODE) != 1 && layer >= 0 && layer < TForm_Preset::LayerCount) {
        if (fCurrent->DIM_LAYER() != layer)
            fCurrent->SetDIMLayer(layer);
        if (fNext->DIM_LAYER() != layer)
            fNext->SetDIMLayer(layer);
    }
    // The canvases repaint even if no window changed its layer, as in the matrix mode.
    fCurrent->CadreLayer1->update();
    fNext->CadreLayer1->update();
}

void PresetArea::OrviaVariables1PE_INPUTNUMChange()
{
    if (fSession.variables().READ_INFO_STATUS_Connection() != TOrviaVariables::_RemoteControlSoftware_LoadFinish)
        return;
    fNext->GestionActiveItemInBoxLayer();
    fCurrent->GestionActiveItemInBoxLayer();
    GestionAudioSources();
}

// Only the current window's source depends on the mode: slot 1, layer 9 in the matrix mode, slot
// 0, layer 8 otherwise. The next window reads slot 1, layer 8 in both, so a mode change requires
// this to run again.
void PresetArea::GestionAudioSources()
{
    // In the matrix mode the window of output 2 shows the second audio layer of the next
    // preset; otherwise each window shows its own preset's audio.
    const bool matrix = fDriver.GetVar(Var::SWITCHER_MODE) == 1;
    fCurrent->SetAUDIO_SOURCE(matrix ? fDriver.GetVarDim2(1, 9, Var::PE_INPUTNUM) : fDriver.GetVarDim2(0, 8, Var::PE_INPUTNUM));
    fNext->SetAUDIO_SOURCE(fDriver.GetVarDim2(1, 8, Var::PE_INPUTNUM));
}

void PresetArea::SetOPT(int opt)
{
    fCurrent->SetOPT(opt);
    fNext->SetOPT(opt);
}

void PresetArea::SetIN_USED(int input, bool used)
{
    fCurrent->SetIN_USED(input, used);
    fNext->SetIN_USED(input, used);
}

void PresetArea::GestionEnabledButtonInterfacePreset()
{
    fCurrent->GestionEnabledButtonInterfacePreset();
    fNext->GestionEnabledButtonInterfacePreset();
}

// When ShowLayerInput is set, writing PREVIEWED_LAYER is left to it. Without it a layer of slot 1
// is written here, and for slot 0 the layer is only remembered.
void PresetArea::GestionPreSendIndexSmartItems_INPUTPLUG(int layer, int slot)
{
    fDIM_LAYER = layer;
    // The image page, once there, writes PREVIEWED_LAYER for a layer of the next preset.
    if (ShowLayerInput)
        ShowLayerInput(layer, slot);
    else if (slot == 1)
        WritePreviewedLayer(layer);
}

void PresetArea::WritePreviewedLayer(int layer)
{
    // If the device holds 2 and layer 5 is picked twice before it answers, the first pick sends 5
    // and the second stops here on fPreviewedSent.
    if (fDriver.GetVar(Var::PREVIEWED_LAYER) == layer || fPreviewedSent == layer)
        return;
    // Noted before sending, so that an answer arriving during send() could still clear it.
    fPreviewedSent = layer;
    fSession.changes().send(Var::PREVIEWED_LAYER, quint16(layer));
}

// The presets are set before the layers, and a negative layer number in the layout keeps the
// window's present selection.
void PresetArea::ApplyModeLayout(const LiveSwitching::ModeLayout &m, const QString &modeName)
{
    fCurrent->SetDIM_PRESET(m.presetCurrent);
    fNext->SetDIM_PRESET(m.presetNext);
    if (m.layerCurrent >= 0)
        fCurrent->SetDIMLayer(m.layerCurrent);
    if (m.layerNext >= 0)
        fNext->SetDIMLayer(m.layerNext);

    Pictures[Image_Preset_Main]->setVisible(!m.outputPictures);
    Pictures[Image_Preset_Preview]->setVisible(!m.outputPictures);
    Pictures[Image_Preset_Output1]->setVisible(m.outputPictures);
    Pictures[Image_Preset_Output2]->setVisible(m.outputPictures);
    auto label = [&modeName](QLabel *l, const char *text, const QColor &colour) {
        l->setText(modeName + QStringLiteral(" - ") + QLatin1String(text));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, colour);
        l->setPalette(pal);
        l->raise();
    };
    label(EditUpDown_MainOutput2, m.labelCurrent, m.colourCurrent);
    label(EditUpDown_PreviewOutput1, m.labelNext, m.colourNext);
    // In the plain layout the next preset window starts at x = 0 and covers this column, so the
    // buttons are raised above it.
    for (QToolButton *b : {SpeedButton_Turbo, SpeedButton_Animation, SpeedButton_Depth})
        b->raise();

    fCurrent->setWindowTitle(QLatin1String(m.captionCurrent));
    fNext->setWindowTitle(QLatin1String(m.captionNext));
    // Both windows take the screen size of output 1 in every mode.
    fCurrent->SetDIM_OUTPUT(0);
    fNext->SetDIM_OUTPUT(0);
    for (int layer = 0; layer < TForm_Preset::LayerCount; ++layer) {
        // Each mask holds one bit per layer, and the shift binds tighter than the &. A mask of 5
        // (binary 101) gives true for layers 0 and 2 and false for layer 1.
        const bool sizeable = m.sizeable >> layer & 1;
        fCurrent->CadreLayer1->setLayerUsed(layer, m.usedCurrent >> layer & 1);
        fNext->CadreLayer1->setLayerUsed(layer, m.usedNext >> layer & 1);
        fCurrent->CadreLayer1->setLayerSizeable(layer, sizeable);
        fNext->CadreLayer1->setLayerSizeable(layer, sizeable);
    }
    for (TForm_Preset *w : {fCurrent, fNext}) {
        w->OpenPage(0);
        w->PageControlPreset->setCurrentIndex(0);
    }
}

// GestionAudioSources() reads SWITCHER_MODE from the driver and not from the argument, so the
// driver must already hold the new mode; otherwise the audio sources would follow the old one.
void PresetArea::SetSWITCHER_MODE(int mode)
{
    fCurrent->SetSWITCHER_MODE(mode);
    fNext->SetSWITCHER_MODE(mode);
    GestionAudioSources();
    // The canvases' captions and layers follow the mode the windows now have.
    fCurrent->RefreshFctDIMPRESETDIMLAYER();
    fNext->RefreshFctDIMPRESETDIMLAYER();
}

void PresetArea::GestionAffichageFormPresetXSpeedButton()
{
    for (TForm_Preset *w : {fNext, fCurrent})
        w->GestionAffichageFormPresetXSpeedButton();
}

void PresetArea::OrviaVariables1MATRIX_MIRRORChange()
{
    for (TForm_Preset *w : {fNext, fCurrent}) {
        const int layer = w->DIM_LAYER();
        // A selected layer without an entry in the array is skipped: with a length of 4 only
        // layers 0 to 3 are read.
        if (layer >= 0 && layer < fDriver.GetVarData(Var::MATRIX_MIRROR).DimensionLength(0))
            w->SetMATRIX_MIRROR(layer, fDriver.GetVarDim1(layer, Var::MATRIX_MIRROR));
    }
}
