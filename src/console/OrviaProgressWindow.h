#pragma once

#include <QPixmap>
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

    TOrviaVariables &fState;
    QWidget *fOwner;
    QPixmap fImage;
    QLabel *fLabelVersion;
};
