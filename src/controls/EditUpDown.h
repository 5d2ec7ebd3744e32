#pragma once

#include "EditUpDownLogic.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

// The text of a caption too long for its box, drawn at a sliding offset over the box. It
// only paints; the owner moves the offset from its timer.
class TCaptionSlideView : public QWidget
{
    Q_OBJECT
public:
    explicit TCaptionSlideView(QWidget *parent = nullptr);
    void setSlideText(const QString &text);
    void setOffset(int px);
    int offset() const { return FJovPX; }
    QString slideText() const { return FText; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString FText;
    int FJovPX = 0;
};

// Numeric entry: an edit box with an up/down button pair. It holds a device position and
// shows it through a display range. Operator input never changes what it shows: every action
// becomes an OnUserChange proposal, and the text changes when the owner writes Position
// back after the device has answered.
class TEditUpDown : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(QString StrValue READ StrValue)
    Q_PROPERTY(double AffichageMin READ AffichageMin WRITE SetAffichageMin)
    Q_PROPERTY(double AffichageMax READ AffichageMax WRITE SetAffichageMax)
    Q_PROPERTY(QString AffichageSuffix READ AffichageSuffix WRITE SetAffichageSuffix)
    Q_PROPERTY(TArronditOrFloat ArronditOrFloat READ ArronditOrFloat WRITE SetArronditOrFloat)
    Q_PROPERTY(bool DelLastZeroIfFloat READ DelLastZeroIfFloat WRITE SetDelLastZeroIfFloat)
    Q_PROPERTY(TSpecialAudio SpecialAudio READ SpecialAudio WRITE SetSpecialAudio)
    Q_PROPERTY(bool AffichageUpDown READ AffichageUpDown WRITE SetAffichageUpDown)
    Q_PROPERTY(QString Caption_AffichageUpDownFalse READ Caption_AffichageUpDownFalse WRITE SetCaption_AffichageUpDownFalse)
    Q_PROPERTY(bool Caption_AutoSlide READ Caption_AutoSlide WRITE SetCaption_AutoSlide)
    Q_PROPERTY(TSens Caption_SensSlide READ Caption_SensSlide WRITE SetCaption_SensSlide)
    Q_PROPERTY(int Caption_SpeedSlide READ Caption_SpeedSlide WRITE SetCaption_SpeedSlide)
    Q_PROPERTY(int Caption_IntervalTimerSlide READ Caption_IntervalTimerSlide WRITE SetCaption_IntervalTimerSlide)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool IncrementAuto READ IncrementAuto WRITE SetIncrementAuto)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool BorderStyle READ BorderStyle WRITE SetBorderStyle)

public:
    static constexpr int AccelerationInterval = 250;
    static constexpr int SlideInterval = 100;
    static constexpr int DesignWidth = 79;
    static constexpr int DesignHeight = 22;
    // One notch of a common mouse wheel.
    static constexpr int WheelNotch = 120;

    explicit TEditUpDown(QWidget *parent = nullptr);

    // The designed size, and at least a line edit's height, so that a layout never
    // squashes the field below its text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    int Min() const { return FRange.Min; }
    void SetMin(int v);
    int Max() const { return FRange.Max; }
    void SetMax(int v);
    int Position() const { return FPosition; }
    void SetPosition(int v);
    QString StrValue() const;

    double AffichageMin() const { return FRange.AffichageMin; }
    void SetAffichageMin(double v);
    double AffichageMax() const { return FRange.AffichageMax; }
    void SetAffichageMax(double v);
    QString AffichageSuffix() const { return FRange.Suffix; }
    void SetAffichageSuffix(const QString &v);
    TArronditOrFloat ArronditOrFloat() const { return FRange.ArronditOrFloat; }
    void SetArronditOrFloat(TArronditOrFloat v);
    bool DelLastZeroIfFloat() const { return FRange.DelLastZeroIfFloat; }
    void SetDelLastZeroIfFloat(bool v);
    TSpecialAudio SpecialAudio() const { return FSpecialAudio; }
    void SetSpecialAudio(TSpecialAudio v) { FSpecialAudio = v; }

    bool AffichageUpDown() const { return FAffichageUpDown; }
    void SetAffichageUpDown(bool v);
    QString Caption_AffichageUpDownFalse() const { return FCaption; }
    void SetCaption_AffichageUpDownFalse(const QString &text);
    bool Caption_AutoSlide() const { return FCaptionAutoSlide; }
    void SetCaption_AutoSlide(bool v) { FCaptionAutoSlide = v; }
    TSens Caption_SensSlide() const { return FCaptionSensSlide; }
    void SetCaption_SensSlide(TSens v) { FCaptionSensSlide = v; }
    int Caption_SpeedSlide() const { return FCaptionSpeed; }
    void SetCaption_SpeedSlide(int v) { FCaptionSpeed = quint8(v); }
    int Caption_IntervalTimerSlide() const { return FCaption_IntervalTimerSlide; }
    void SetCaption_IntervalTimerSlide(int v) { FCaption_IntervalTimerSlide = v; }

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v);
    bool IncrementAuto() const { return FIncrementAutoBool; }
    void SetIncrementAuto(bool v);
    // What one press steps with IncrementAuto, in shown units (1 unless a field says less).
    double ShownStep() const { return FShownStep; }
    void SetShownStep(double step);
    QString Hint() const { return FHint; }
    void SetHint(const QString &v);
    QColor Color() const { return FColor; }
    void SetColor(const QColor &c);
    // true: the edit has its single frame; false: no frame.
    bool BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(bool single);

    // The button pair's own step and position: they run ahead of Position while a button is
    // held, since the device has not answered yet.
    int Increment() const { return FIncrement; }
    int BaseIncrement() const { return FIncrementAutoInt; }
    int UpDownPosition() const { return FUpDownPosition; }
    bool SlideRunning() const { return FSlide.running; }
    int SlideOffset() const { return FSlide.px; }

    // Reads a typed text as a position, for a field whose text is not its linear display
    // (a page writes its own text over the position): the text the operator types is then
    // read on the scale that text is written on. No value: nothing usable was typed. Null:
    // the linear display range reads it.
    using TTypedReader = std::function<std::optional<int>(const QString &text, int position)>;
    void SetTypedReader(TTypedReader reader) { FTypedReader = std::move(reader); }

    QLineEdit *edit() const { return FEdit; }
    QToolButton *upButton() const { return FUpButton; }
    QToolButton *downButton() const { return FDownButton; }

signals:
    void OnUserChange(int value, TUDBtnType Button);

public slots:
    // A press of a button, also each automatic repeat while it is held.
    void UpDownClick(TUDBtnType button);
    // The acceleration timer fired: a button or arrow key still held makes the step grow.
    void AccelerationTick();
    // Ends a hold of a button or key: the step goes back to the base increment.
    void ReleaseHold();
    // Starts the caption slide when the text does not fit (the mouse came over the edit).
    void StartCaptionSlide();
    void CaptionSlideTick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyLayout();
    void refreshText();
    void rangeChanged();
    void proposeTypedText();
    void startAcceleration();
    void stopCaptionSlide();
    void setEditText(const QString &text);
    QString decimalPoint() const;
    int textWidth() const;

    QLineEdit *FEdit = nullptr;
    QWidget *FUpDown = nullptr;
    QToolButton *FUpButton = nullptr;
    QToolButton *FDownButton = nullptr;
    TCaptionSlideView *FJovImage = nullptr;
    QTimer FTimerAccl;
    QTimer FTimer;

    EditUpDownLogic::TDisplayRange FRange;
    int FPosition = 0;
    int FUpDownPosition = 0;
    int FIncrement = 1;
    EditUpDownLogic::TCaptionSlide FSlide;
    bool FBTNDown = false;
    // Set by the operator's typing, cleared whenever the program rewrites the text: leaving
    // an edit nobody typed in must not send the display-rounded value back to the device.
    bool FEdited = false;
    int FWheelRest = 0;
    TTypedReader FTypedReader;
    bool FAffichageUpDown = true;
    TSpecialAudio FSpecialAudio = _SAA_None;
    QColor FColor;
    QString FHint;
    QString FCaption;
    bool FCaptionAutoSlide = false;
    TSens FCaptionSensSlide = _ToLeftToRightToLeftToRight;
    quint8 FCaptionSpeed = 1;
    int FCaption_IntervalTimerSlide = 100;
    bool FReadOnly = false;
    int FIncrementAutoInt = 1;
    bool FIncrementAutoBool = false;
    double FShownStep = 1.0;
    bool FBorderStyle = true;
};
