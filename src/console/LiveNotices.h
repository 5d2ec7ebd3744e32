#pragma once

#include <QFrame>
#include <QPixmap>

class QLabel;
class QTimer;

// The notices of the live column: "Take....." while a take runs, the copy text while a copy
// runs, and the shot window beside the T-bar. They are children raised over the main
// window rather than windows of their own, since not every desktop lets a program place a
// window or keep it on top.

// A 480 x 41 strip with one red italic text, centred over its parent when shown.
class TNoticeStrip : public QFrame
{
    Q_OBJECT
public:
    static constexpr int NoticeWidth = 480;
    static constexpr int NoticeHeight = 41;

    TNoticeStrip(const QString &name, const QString &text, QWidget *parent);
    QString text() const;
    void setText(const QString &text);
    // Shows or hides the strip, centred over the parent and above its other children.
    void setShown(bool shown);

protected:
    QLabel *fLabel;
};

// "Take.....", blinking 350 ms on and 350 ms off while shown.
class TForm_Take : public TNoticeStrip
{
    Q_OBJECT
public:
    explicit TForm_Take(QWidget *parent);
    bool TextVisible() const { return fTextOn; }
    // One blink; the timer calls it.
    void BlinkTick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer *fBlink;
    bool fTextOn = true;
};

// The running copy's text ("Step Back.....", "Save from preview", ...).
class TForm_StepBack : public TNoticeStrip
{
    Q_OBJECT
public:
    explicit TForm_StepBack(QWidget *parent);
};

// The shot window beside the T-bar: a picture whose white surround is cut away, and a
// "Shot Again" text blinking red and lime, 750 ms each.
class TForm_ShotAgain : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 115;
    static constexpr int DesignHeight = 64;

    explicit TForm_ShotAgain(QWidget *parent);
    QString LabelText() const { return fText; }
    void SetLabelText(const QString &text);
    // 1 while a shot message is meant to be shown (a page may be covering it), else 0.
    int Tag = 0;
    bool Lime() const { return fLime; }
    void BlinkTick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPixmap fPicture;
    QString fText = QStringLiteral("Shot Again");
    QTimer *fBlink;
    bool fLime = false;
};
