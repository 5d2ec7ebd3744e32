#pragma once

#include "DeviceSession.h"

#include <QObject>

#include <array>

class QGroupBox;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;
class TPage_SoftEdge;

// The Mode page: one button per switcher mode, gliding to its side of the page when the
// mode changes, the twelve layouts of the four-window mode, and PIP reset in the body's
// left column.
class ModeArea : public QObject
{
    Q_OBJECT
public:
    static constexpr int ModeButtonWidth = 297;
    static constexpr int PageBottomMargin = 0;
    static constexpr int ModeButtonDesignLeft = 64;
    static constexpr std::array<int, 4> ModeButtonTops = {32, 224, 416, 225}; // by mode

    // page: the Mode page's contents; body: the main window's body (PIP reset).
    ModeArea(DeviceSession &session, QWidget *page, QWidget *body, QObject *parent = nullptr);

    // The mode buttons by mode (Mixer, Matrix, Tessaview, Embedded Softedge).
    std::array<QToolButton *, 4> ModeButtons{};
    QToolButton *SpeedButton_Sync_Matrix = nullptr;
    QGroupBox *GroupBox_Tessaview = nullptr;
    std::array<QToolButton *, 12> SpeedButton_SET_QUAD_LAYOUT{}; // [0] is _1
    QPushButton *BitBtn_Reset = nullptr;
    // The soft-edge groups, right of the mode buttons.
    TPage_SoftEdge *SoftEdge = nullptr;
    QTimer &IdleTimer() { return *fIdle; }

    void SpeedButton_ModeClick(int mode);
    void SpeedButton_SET_QUAD_LAYOUT_Click(int tag);
    void BitBtn_ResetClick();
    void OrviaVariables1SET_QUAD_LAYOUTChange();

    // The mode's part of the window's reconfiguration: which button is down, the layouts'
    // group, and the glide.
    void ApplyMode(int mode);
    // One step of the glide; stops the timer when the buttons have arrived.
    void IdleEvent();
    // Model adaptation: the modes the model offers, PIP reset.
    void GestionAffichageFctDEV();
    // PIP Reset asks the device to act: without one it would send into nothing.
    void setDevicePresent(bool present);

private:
    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    QTimer *fIdle;
};
