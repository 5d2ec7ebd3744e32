#pragma once

#include "Binding.h"
#include "EditUpDownLogic.h"
#include "Page_OutputLogic.h"

#include <QWidget>

#include <array>
#include <functional>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QLabel;
class QScrollBar;
class TComDriverOrvia;
class TEditUpDown;
class TOrviaVariables;
class TSmartItems;

// Wiring shared by the Output and Video Out pages.
namespace OutputPageBind {

// A list row. sendValue decides, from the device value an item stands for, whether the
// operator's choice goes out at all (null: always).
void list(TPageBindings &bindings, int row, TSmartItems *items, std::function<bool(int)> sendValue = {});
// A slider pair whose every movement is sent at once: on these pages the device answers
// fast enough that no value needs to wait for an echo.
void directSlider(TPageBindings &bindings, int row, QScrollBar *bar, TEditUpDown *field);
// A field that only shows a text.
TEditUpDown *textField(QWidget *parent, const char *name);
TSmartItems *items(QWidget *parent, const char *name, int style, const char *caption = nullptr);
// The items of a list control that its set-up hides or greys.
void applySetup(TSmartItems *items);
// A scroll bar, and the numeric field showing the device range as shownMin..shownMax.
QScrollBar *bar(QWidget *parent, const QString &name, Qt::Orientation orientation = Qt::Horizontal);
TEditUpDown *field(QWidget *parent, const QString &name, double shownMin, double shownMax,
                   TArronditOrFloat rounding = _Vers0);
// A direct slider on a row of its own: its caption, the bar, and the field at the far right.
// A vertical bar stands centred in its cell.
void sliderRow(TPageBindings &bindings, int row, QGridLayout *column, QLabel *caption, QScrollBar *bar,
               TEditUpDown *field, int fieldWidth);
// A column of settings added to a row of columns: captions on the left, controls beside
// them, a numeric field at the far right.
QGridLayout *settingsColumn(QBoxLayout *columns, int captionWidth, int spacing);
// A control beside its caption, or alone across the column.
void putRow(QGridLayout *column, QWidget *control, QLabel *caption = nullptr);

} // namespace OutputPageBind

// The two main outputs: format, rate, signal types, sync polarity, pattern, black,
// genlock reference, gamma, HDCP and background colour of each, and output 2's lock to
// output 1.
class TPage_Output : public QWidget
{
    Q_OBJECT
public:
    TPage_Output(TComDriverOrvia &driver, TOrviaVariables &variables, QWidget *parent = nullptr);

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

    // Every control shows the mirror again, without sending (after a connection, or when
    // the page was built after the values arrived).
    void RefreshAll();

public slots:
    void OnVarChange(int varNumber);

private:
    struct Column
    {
        QLabel *caption = nullptr;
        TSmartItems *format = nullptr;
        QLabel *formatLabel = nullptr;
        TSmartItems *rate = nullptr;
        QLabel *rateLabel = nullptr;
        TSmartItems *analog = nullptr;
        TSmartItems *digital = nullptr;
        TSmartItems *syncPol = nullptr;
        TSmartItems *pattern = nullptr;
        QAbstractButton *black = nullptr;
        TSmartItems *refRequest = nullptr;
        QLabel *followLabel = nullptr;
        TSmartItems *refMode = nullptr;
        QLabel *modeLabel = nullptr;
        TEditUpDown *refCurrentRequest = nullptr;
        TEditUpDown *refFormat = nullptr;
        TEditUpDown *refFreq = nullptr;
        TEditUpDown *refLockStatus = nullptr;
        QScrollBar *gammaBar = nullptr;
        TEditUpDown *gamma = nullptr;
        TEditUpDown *isHdcp = nullptr;
        TSmartItems *detectHdcp = nullptr;
        TSmartItems *backColor = nullptr;
        QScrollBar *hueBar = nullptr;
        TEditUpDown *hue = nullptr;
        QScrollBar *satBar = nullptr;
        TEditUpDown *sat = nullptr;
        QScrollBar *lumaBar = nullptr;
        TEditUpDown *luma = nullptr;
        QWidget *box = nullptr;
    };

    static constexpr int CaptionWidth = 76;
    static constexpr int FieldWidth = 64;

    void buildColumn(int o);
    int value(int var, int o);

    void OrviaVariables1OFORMATChange();
    void GestionSmartItemSmartItems_ORATE_Out();
    void GestionSmartItemSmartItems_OSIGTYPEANALOG_Out();
    void OrviaVariables1OSIGTYPEANALOGChange();
    void OrviaVariables1REFMODEChange();
    void OrviaVariables1REFCURRENTREQUESTChange();
    void OrviaVariables1REFLOCKSTATUSChange();
    void OrviaVariables1OISHDCPChange();
    void OrviaVariables1OSYNCOUTPUTChange();
    void GestionREFFREQ_Out();
    void GestionSyncPolVisible();

    TComDriverOrvia &fDriver;
    TPageBindings fBindings;
    std::array<Column, 2> fCol;
    QCheckBox *fSyncOut = nullptr;
    int fDev = -1;
};
