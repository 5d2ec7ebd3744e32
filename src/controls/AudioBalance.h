#pragma once

#include "AudioControlBase.h"

// A balance control drawn as a valley of bars with a black marker at the position: the bars
// fade from white to ColorAskLeft towards the marker and from ColorAskRight back to white.
class TAudioBalance : public AudioControlBase
{
    Q_OBJECT
    Q_PROPERTY(QColor ColorAskLeft READ ColorAskLeft WRITE SetColorAskLeft)
    Q_PROPERTY(QColor ColorAskRight READ ColorAskRight WRITE SetColorAskRight)

public:
    // The owner becomes the parent.
    explicit TAudioBalance(QWidget *owner = nullptr);

    QColor ColorAskLeft() const { return FColorAskLeft; }
    void SetColorAskLeft(const QColor &c);
    QColor ColorAskRight() const { return FColorAskRight; }
    void SetColorAskRight(const QColor &c);

protected:
    void paintPosition(QPainter &painter, int percent) const override;

private:
    QColor FColorAskLeft = QColor(0, 0, 255);
    QColor FColorAskRight = QColor(0, 0, 255);
};
