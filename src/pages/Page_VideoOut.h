#pragma once

#include "Binding.h"
#include "DeviceSession.h"
#include "PageTable.h"

#include <QWidget>

class TSmartItems;

// The video (recording) output: what it carries (connection), its format, rate, pattern,
// black, gamma, flicker filter, sharpness, scan and a position/size trim.
class TPage_VideoOut : public QWidget, public SessionPage
{
    Q_OBJECT
public:
    explicit TPage_VideoOut(DeviceSession &session, QWidget *parent = nullptr);

    // Format items the model offers on this output.
    void GestionAffichageFctDEV(int dev);
    // Connection items offered in a switcher mode; the mode page calls it on every mode change.
    void GestionSmartItemsRECORDING_MODEChange(int switcherMode);
    // The connection's caption and list; a mode whose recording output has one fixed
    // connection hides them.
    void SetRecordingShown(bool shown);

    TPageBindings &bindings() { return fBindings; }

    // Every control shows the mirror again, without sending (after a connection, or when
    // the page was built after the values arrived).
    void RefreshAll();

    void sessionConnected(int dev) override { GestionAffichageFctDEV(dev); }
    void clearBuffers() override { fBindings.ClearAll(); }

private:
    static constexpr int CaptionWidth = 96;

    void GestionSmartItemSmartItems_ORATE_Out();
    // The analog type items the video output's format allows.
    void GestionSmartItemSmartItems_OSIGTYPEANALOG_Out();
    TSmartItems *items(const char *name) const;

    TComDriverOrvia &fDriver;
    TPageBindings fBindings;
    PageTable::TBuilt fBuilt;
};
