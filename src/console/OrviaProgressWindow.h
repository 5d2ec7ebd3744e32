#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

class QLabel;
class TOrviaVariables;

// The small window that counts the device's dump and then the replay of its events:
// the first bar cycles once every Modulo variables received, the second shows the
// replay's percentage, with the count of the elements reported of those the dump brings.
// It shows what the state component says and nothing else.
class TOrviaProgressWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 340;
    static constexpr int ClientHeight = 112;
    static constexpr int BarTop = 8;
    static constexpr int BarHeight = 24;
    // The bars move at most this often (ms): a slow link reports thousands of pieces a
    // dump, and a bar that moves five times a second reads as smooth as one that moves
    // sixty, at a tenth of the painting.
    static constexpr int RepaintInterval = 200;

    explicit TOrviaProgressWindow(TOrviaVariables &state, QWidget *owner = nullptr);

    void SetImage(const QPixmap &picture);
    QString VersionText() const;
    // The elements the device has reported since the link came up, and those its dump
    // brings; without it the window shows no count.
    std::function<std::pair<qint64, qint64>()> DumpCount;
    QString CountText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();
    // The bars' part of the window, repainted at most once a RepaintInterval and only
    // when what it shows changed.
    void barsChanged();
    QRect barsRect() const;

    TOrviaVariables &fState;
    QWidget *fOwner;
    QPixmap fImage;
    QLabel *fLabelVersion;
    QLabel *fLabelCount;
    QTimer fFrame;
    bool fBarsDirty = false;
    // Shows the dump's count; true when its text changed.
    bool showCount();
    struct
    {
        int semi = -1;
        int full = -1;
        bool inv = false;
    } fShownBars;
};
