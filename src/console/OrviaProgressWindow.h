#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QLabel;
class TOrviaVariables;

// The small window that counts the device's dump and then the replay of its events:
// the first bar cycles once every Modulo variables received, the second shows the
// replay's percentage. It shows what the state component says and nothing else.
class TOrviaProgressWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 340;
    static constexpr int ClientHeight = 112;
    static constexpr int BarTop = 8;
    static constexpr int BarHeight = 24;

    explicit TOrviaProgressWindow(TOrviaVariables &state, QWidget *owner = nullptr);

    void SetImage(const QPixmap &picture);
    QString VersionText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();
    // The bars' part of the window, repainted at most once a frame and only when what
    // it shows changed: a slow link reports thousands of pieces a dump.
    void barsChanged();
    QRect barsRect() const;

    TOrviaVariables &fState;
    QWidget *fOwner;
    QPixmap fImage;
    QLabel *fLabelVersion;
    QTimer fFrame;
    bool fBarsDirty = false;
    struct
    {
        int semi = -1;
        int full = -1;
        bool inv = false;
    } fShownBars;
};
