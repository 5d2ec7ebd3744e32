#pragma once

#include "Binding.h"
#include "DeviceSession.h"
#include "PageTable.h"
#include "Page_SoftEdgeLogic.h"

#include <QObject>
#include <QRect>

#include <array>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QScrollBar;
class QToolButton;
class QWidget;
class TEditUpDown;
class TMerak_Softedge;

// Edge blending of two overlapping projectors, as two groups of the Mode page: "Softedge"
// (horizontal or vertical blend and the covering width) and "Setting" (the blending curve
// and its two points, the default curve, the enable switch, the test pattern, and each
// border's black area and black levels). The groups show only on the soft-edge models in
// the embedded soft-edge mode.
class TPage_SoftEdge : public QObject, public SessionPage
{
    Q_OBJECT
public:
    // Right of the mode buttons where the soft-edge mode glides them.
    static constexpr QRect SoftedgeGeometry{368, 4, 600, 86};
    static constexpr QRect SettingGeometry{368, 94, 600, 470};

    // The groups are made on page (the Mode page's contents) and start hidden.
    TPage_SoftEdge(DeviceSession &session, QWidget *page, QObject *parent = nullptr);

    QGroupBox *GroupBox_Softedge = nullptr;
    QGroupBox *GroupBox_Setting = nullptr;
    TMerak_Softedge *Merak_Softedge1 = nullptr;

    // The model the groups adapt to: the device's code. The soft-edge models are never
    // accepted from a device, so tests bring one of their own here.
    std::function<int()> DeviceCode;

    // The switcher mode changed: the groups show for a soft-edge model in its mode.
    void GestionModeSoftedgeGroups(int mode);
    // The pattern list a model offers.
    void GestionAffichageFctDEV();

    // The border whose black area and levels the sliders adjust (0 "Left / Top", 1 "Right /
    // Bottom"); setting it checks its radio button and shows that border's values.
    quint16 SOFTEDGEBORDER() const { return FSOFTEDGEBORDER; }
    void SetSOFTEDGEBORDER(quint16 border);

    // The combined black slider shows the mean of the border's levels, unless it is being
    // dragged.
    void GestionMoyennageBlackRGBLevel();

    TPageBindings &bindings() { return fBindings; }
    // Every control shows the mirror again, without sending.
    void RefreshAll();

    void sessionConnected(int) override { GestionAffichageFctDEV(); }
    // A drag in progress was for the device that is gone: it ends without sending.
    void sessionLost() override;
    void clearBuffers() override { fBindings.ClearAll(); }

    // Operator handlers, public for the keyboard-free paths of the tests.
    void LMDRadioButton_IDX_SOFTEDGEBORDERMouseDown(int tag);
    void SpeedButton_DefaultCurvesClick();

protected:
    // The curve's release sends the dragged point's coordinates: one gesture holds them.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct PointField
    {
        TEditUpDown *field = nullptr;
        int point = 0;
        SoftEdgeLogic::TCoordinate coordinate = SoftEdgeLogic::coX;
    };

    void buildSoftedge();
    void buildSetting();
    QWidget *buildPoints(QWidget *parent);
    void buildBlackLevel(QWidget *parent, QGridLayout *grid);

    void OrviaVariables1SOFTEDGE_POINTChange();
    void EditUpDown_IDX_SOFTEDGEUserChange(const PointField &f, int value);
    void Merak_Softedge1ValueChange(int point, SoftEdgeLogic::TCoordinate coordinate, int value, bool moving);
    void ScrollBar_SOFTEDGE_BLACK_RGB_LEVELChange(int position);
    void ScrollBar_SOFTEDGE_BLACK_RGB_LEVELEndDrag();
    void sendLevels(const SoftEdgeLogic::TLevels &levels);
    SoftEdgeLogic::TLevels borderLevels();
    void showBlackLevel(int position);

    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    TPageBindings fBindings;
    PageTable::TBuilt fBuilt;
    std::array<PointField, 4> fPoints{};
    QButtonGroup *fBorders = nullptr;
    QScrollBar *fBlackBar = nullptr;
    TEditUpDown *fBlackField = nullptr;
    int fBlackShown = 0;
    int fPatternRow = -1;
    quint16 FSOFTEDGEBORDER = SoftEdgeLogic::BorderLeftTop;
    SoftEdgeLogic::TBlackLevelDrag fBlackDrag;
};
