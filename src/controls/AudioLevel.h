#pragma once

#include "AudioControlBase.h"

// A level fader drawn as a rising ramp of bars that fills from black to ColorAsk up to the
// position and stays white beyond it.
class TAudioLevel : public AudioControlBase
{
    Q_OBJECT
    Q_PROPERTY(QColor ColorAsk READ ColorAsk WRITE SetColorAsk)

public:
    // The owner becomes the parent.
    explicit TAudioLevel(QWidget *owner = nullptr);

    QColor ColorAsk() const { return FColorAsk; }
    void SetColorAsk(const QColor &c);

protected:
    void paintPosition(QPainter &painter, int percent) const override;

private:
    QColor FColorAsk = QColor(0, 0, 255);
};
