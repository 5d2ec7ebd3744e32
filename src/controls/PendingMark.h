#pragma once

#include <QColor>
#include <QWidget>

// A thin outline drawn over a control whose value is on its way to the device: a slow
// device then leaves a trace of the change it has not taken yet. It covers its host, takes
// no mouse and no focus, and follows the host's size.
class PendingMark : public QWidget
{
    Q_OBJECT
public:
    // Readable on a light and a dark palette, and apart from the alert colour of the on-air
    // buttons: pending is news, not a warning.
    static constexpr QColor Colour = QColor(0x3d, 0x9b, 0xe9);

    // Shows or hides the mark over control (made on first use). The control also carries a
    // "pending" property, for a style or a test to read.
    static void setShown(QWidget *control, bool shown);
    static bool isShown(const QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit PendingMark(QWidget *host);
};
