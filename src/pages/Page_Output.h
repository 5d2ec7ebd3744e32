#pragma once

#include "Binding.h"
#include "DeviceSession.h"
#include "PageTable.h"
#include "Page_OutputLogic.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;

// The two main outputs: format, rate, signal types, sync polarity, pattern, black,
// genlock reference, gamma, HDCP and background colour of each, and output 2's lock to
// output 1.
class TPage_Output : public QWidget, public SessionPage
{
    Q_OBJECT
public:
    static constexpr int CaptionWidth = 76;

    explicit TPage_Output(DeviceSession &session, QWidget *parent = nullptr);

    // Adapts the page to the connected model (second output, reference items, formats).
    void GestionAffichageFctDEV(int dev);
    // Format items each output offers.
    void GestionAffichageOutputFormat(int dev);

    // Seams for parts that live elsewhere; the main window fills them.
    // Output 1's format changed: the logo capture framing follows it.
    std::function<void()> GestionRefreshGestionLogo;
    // The active picture size of output o changed (OUTIL_H/OUTIL_V): capture controls
    // and the preset windows' layer limits follow it.
    std::function<void(int output, int width, int height)> OutputSizeChanged;
    // The whole screen size changed (OSCREEN_UTIL_H/V); the receiver knows the switcher
    // mode and ignores it in matrix mode.
    std::function<void(int width, int height)> ScreenSizeChanged;

    // The model capability table the adaptation reads; tests bring a model of their own.
    OutputLogic::TCapability Capability = OutputLogic::ModelCapability();

    TPageBindings &bindings() { return fBindings; }

    // A switcher mode was applied: output 2's format and rate are its own again unless it
    // is locked to output 1 or to a reference; the sizes are told again for the new mode.
    void SwitcherModeChanged();

    // Every control shows the mirror again, without sending (after a connection, or when
    // the page was built after the values arrived).
    void RefreshAll();

    void sessionConnected(int dev) override { GestionAffichageFctDEV(dev); }
    void clearBuffers() override { fBindings.ClearAll(); }

private:
    int value(int var, int o);
    QWidget *control(int o, const char *name) const { return fCol[std::size_t(o)].widget(name); }

    void GestionSmartItemSmartItems_ORATE_Out();
    void GestionSmartItemSmartItems_OSIGTYPEANALOG_Out();
    void OrviaVariables1REFMODEChange();
    void OrviaVariables1OSYNCOUTPUTChange();
    void GestionSyncPolVisible();

    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    TPageBindings fBindings;
    std::array<PageTable::TBuilt, 2> fCol;
    std::array<QWidget *, 2> fBox{};
    QCheckBox *fSyncOut = nullptr;
    int fDev = -1;
};
