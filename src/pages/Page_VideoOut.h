#pragma once

#include "Binding.h"

#include <QWidget>

class QAbstractButton;
class QScrollBar;
class TComDriverOrvia;
class TEditUpDown;
class TOrviaVariables;
class TSmartItems;

// The video (recording) output: what it carries (connection), its format, rate, pattern,
// black, gamma, flicker filter, sharpness, scan and a position/size trim.
class TPage_VideoOut : public QWidget
{
    Q_OBJECT
public:
    TPage_VideoOut(TComDriverOrvia &driver, TOrviaVariables &variables, QWidget *parent = nullptr);

    // Format items the model offers on this output.
    void GestionAffichageFctDEV(int dev);
    // Connection items offered in a switcher mode; the mode page calls it on every mode change.
    void GestionSmartItemsRECORDING_MODEChange(int switcherMode);

    TPageBindings &bindings() { return fBindings; }

    // Every control shows the mirror again, without sending (after a connection, or when
    // the page was built after the values arrived).
    void RefreshAll();

public slots:
    void OnVarChange(int varNumber);

private:
    static constexpr int CaptionWidth = 96;
    static constexpr int FieldWidth = 70;
    static constexpr int VerticalBarHeight = 64;

    void GestionSmartItemSmartItems_ORATE_Out();

    TComDriverOrvia &fDriver;
    TPageBindings fBindings;
    TSmartItems *fRecordingMode = nullptr;
    TSmartItems *fRecordingModeES = nullptr;
    TSmartItems *fRecordingModeSM = nullptr;
    int fRecordingModeRow = -1;
    TSmartItems *fFormat = nullptr;
    TSmartItems *fRate = nullptr;
    TSmartItems *fRefInput = nullptr;
    TSmartItems *fAnalog = nullptr;
    TSmartItems *fDigital = nullptr;
    TSmartItems *fPattern = nullptr;
    QAbstractButton *fBlack = nullptr;
    TSmartItems *fOverscan = nullptr;
};
