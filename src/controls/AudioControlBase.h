#pragma once

#include "AudioControlsLogic.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

// What the level and the balance control share: a 237 x 55 picture with a left arrow, a bar
// area and a right arrow, the range and position, the caption at the top left, and the mouse.
// The operator's clicks and drags are only proposed through OnPositionEvent; the bars follow
// when the program sets Position (after the device has reported the value), and setting it
// never raises the event.
class AudioControlBase : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)

public:
    enum Picture { PictureNormal, PictureLeftPressed, PictureRightPressed };

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &caption);
    int Position() const { return FPosition; }
    // Clamped to Min..Max; the program's way to show the device's value.
    void SetPosition(int v);
    int Min() const { return FMin; }
    void SetMin(int v);
    int Max() const { return FMax; }
    void SetMax(int v);

    // The drawn fill in per cent of the range.
    int Pour100() const { return AudioControlsLogic::percentOf(FPosition, FMin, FMax); }
    TReturnZone ReturnZone() const { return FReturnZone; }
    Picture ShownPicture() const { return FShownPicture; }
    // The pictures as drawn, the transparent colour already replaced by the button face.
    QImage picture(Picture which) const { return FPictures.at(which); }
    QColor TransparentColor() const { return FTransparentColor; }

    QSize sizeHint() const override;

    // The value as the operator reads it, for assistive tools: by default the fill in per
    // cent; a page that shows the value in a field beside the control gives that field's text.
    QString ValueText() const;
    void SetValueText(std::function<QString(int position)> text) { FValueText = std::move(text); }
    // An operator's proposal from elsewhere than the mouse (an assistive tool): raises
    // OnPositionEvent as a click would, clamped to the range.
    void ProposePosition(int position);

signals:
    // Every operator change, also when the proposed position is the one shown (an arrow held
    // at a bound still reports).
    void OnPositionEvent(int Position);
    // Passed on after the control's own handling of a mouse move or press.
    void OnMouseMoveEvent(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y);

protected:
    // columnTop gives the top of each bar column, which the artwork outlines.
    AudioControlBase(QWidget *owner, int (*columnTop)(int));

    // Draws the bars (and the marker) for the fill over the picture.
    virtual void paintPosition(QPainter &painter, int percent) const = 0;
    void paintColumns(QPainter &painter, const QList<QColor> &colors) const;
    int columnTop(int i) const { return FColumnTop(i); }

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void drawPictures(qreal ratio);
    void handleMouse(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint p);
    void propose(int position, Picture shown);

    int (*FColumnTop)(int);
    std::array<QImage, 3> FPictures;
    QColor FTransparentColor;
    Picture FShownPicture = PictureNormal;
    TReturnZone FReturnZone = Wr_Empty;
    QString FCaption;
    std::function<QString(int)> FValueText;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
};
