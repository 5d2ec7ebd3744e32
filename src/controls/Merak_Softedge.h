#pragma once

#include "Merak_SoftedgeLogic.h"

#include <QWidget>

// The blending curve of an edge-blended projection: a cubic Bezier from the bottom of the
// blending square to its top-right corner, bent by two control points the operator drags.
// The control never moves a point itself: a drag is only proposed through the four events,
// and a point moves when the owner sets X1 .. Y2 (from the device's values, or from the
// events while it lets the point follow the mouse). Setting a point never raises an event.
class TMerak_Softedge : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int X1 READ X1 WRITE SetX1)
    Q_PROPERTY(int Y1 READ Y1 WRITE SetY1)
    Q_PROPERTY(int X2 READ X2 WRITE SetX2)
    Q_PROPERTY(int Y2 READ Y2 WRITE SetY2)
    Q_PROPERTY(int ValueOfX1 READ ValueOfX1)
    Q_PROPERTY(int ValueOfY1 READ ValueOfY1)
    Q_PROPERTY(int ValueOfX2 READ ValueOfX2)
    Q_PROPERTY(int ValueOfY2 READ ValueOfY2)

public:
    // The background outside the blending square ($EBE0D2 as the form designs keep it).
    static constexpr QRgb BackgroundColor = 0xFFD2E0EB;
    static constexpr int DesignSize = 285;

    explicit TMerak_Softedge(QWidget *parent = nullptr);

    // The points, in curve units.
    int X1() const { return FPoint1.x; }
    int Y1() const { return FPoint1.y; }
    int X2() const { return FPoint2.x; }
    int Y2() const { return FPoint2.y; }
    void SetX1(int x);
    void SetY1(int y);
    void SetX2(int x);
    void SetY2(int y);
    // Where point 1 or 2 is drawn.
    QPoint PointPixel(int point) const;

    // The coordinates of the drag in progress, or of the last one.
    int ValueOfX1() const { return FDrag.value(1).x; }
    int ValueOfY1() const { return FDrag.value(1).y; }
    int ValueOfX2() const { return FDrag.value(2).x; }
    int ValueOfY2() const { return FDrag.value(2).y; }

    // An operator's value for one coordinate from elsewhere than the mouse (an assistive
    // tool): raised, clamped to the curve's range, as the final value of a drag.
    void ProposeCoordinate(int point, bool x, int value);

    // Drops a drag in progress: neither the release nor a later move raises anything of it.
    void CancelDrag() { FDrag.cancel(); }

    QSize sizeHint() const override { return {DesignSize, DesignSize}; }

signals:
    // moving is true during a drag and false for the final values when the button is released.
    void OnValueOfX1change(int value, bool moving);
    void OnValueOfY1change(int value, bool moving);
    void OnValueOfX2change(int value, bool moving);
    void OnValueOfY2change(int value, bool moving);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setPoint(MerakSoftedgeLogic::TUnits &point, MerakSoftedgeLogic::TUnits value);
    void raiseEvents(const std::vector<MerakSoftedgeLogic::TPointEvent> &events);

    MerakSoftedgeLogic::TUnits FPoint1;
    MerakSoftedgeLogic::TUnits FPoint2;
    MerakSoftedgeLogic::TDrag FDrag;
};
