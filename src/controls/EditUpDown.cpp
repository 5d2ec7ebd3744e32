#include "EditUpDown.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>

using namespace EditUpDownLogic;

TCaptionSlideView::TCaptionSlideView(QWidget *parent)
    : QWidget(parent)
{
    // The view only shows the text; the edit underneath keeps the mouse, so that moving over
    // it still reads as moving over the edit.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
}

void TCaptionSlideView::setSlideText(const QString &text)
{
    FText = text;
    update();
}

void TCaptionSlideView::setOffset(int px)
{
    FJovPX = px;
    update();
}

void TCaptionSlideView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    // A couple of pixels in, where the edit itself starts its text, so the start of the
    // slide does not jump.
    p.drawText(rect().adjusted(FJovPX + 3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, FText);
}

TEditUpDown::TEditUpDown(QWidget *parent)
    : QWidget(parent)
{
    FEdit = new QLineEdit(this);
    FEdit->setObjectName(QStringLiteral("FEdit"));
    FEdit->setMouseTracking(true);
    FEdit->installEventFilter(this);
    connect(FEdit, &QLineEdit::textEdited, this, [this] { FEdited = true; });

    FUpDown = new QWidget(this);
    FUpDown->setObjectName(QStringLiteral("FUpDown"));
    FUpButton = new QToolButton(FUpDown);
    FUpButton->setObjectName(QStringLiteral("FUpButton"));
    FUpButton->setArrowType(Qt::UpArrow);
    FDownButton = new QToolButton(FUpDown);
    FDownButton->setObjectName(QStringLiteral("FDownButton"));
    FDownButton->setArrowType(Qt::DownArrow);
    FUpButton->setAccessibleName(QStringLiteral("Increase"));
    FDownButton->setAccessibleName(QStringLiteral("Decrease"));
    for (QToolButton *b : {FUpButton, FDownButton}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
    }
    // A step on every press and every automatic repeat, like a spin box, not on release.
    connect(FUpButton, &QToolButton::pressed, this, [this] { UpDownClick(btNext); });
    connect(FDownButton, &QToolButton::pressed, this, [this] { UpDownClick(btPrev); });

    FTimerAccl.setSingleShot(true);
    FTimerAccl.setInterval(AccelerationInterval);
    connect(&FTimerAccl, &QTimer::timeout, this, &TEditUpDown::AccelerationTick);
    FTimer.setInterval(SlideInterval);
    connect(&FTimer, &QTimer::timeout, this, &TEditUpDown::CaptionSlideTick);

    FColor = FEdit->palette().color(QPalette::Base);
    resize(DesignWidth, DesignHeight);
    refreshText();
}

void TEditUpDown::SetMin(int v)
{
    FRange.Min = clampPosition(v, PositionLowest, PositionHighest);
    rangeChanged();
}

void TEditUpDown::SetMax(int v)
{
    FRange.Max = clampPosition(v, PositionLowest, PositionHighest);
    rangeChanged();
}

void TEditUpDown::SetPosition(int v)
{
    FPosition = clampPosition(v, FRange.Min, FRange.Max);
    FUpDownPosition = FPosition;
    refreshText();
}

QString TEditUpDown::StrValue() const
{
    return FEdit->text();
}

void TEditUpDown::SetAffichageMin(double v)
{
    FRange.AffichageMin = v;
    rangeChanged();
}

void TEditUpDown::SetAffichageMax(double v)
{
    FRange.AffichageMax = v;
    rangeChanged();
}

void TEditUpDown::SetAffichageSuffix(const QString &v)
{
    FRange.Suffix = v;
    refreshText();
}

void TEditUpDown::SetArronditOrFloat(TArronditOrFloat v)
{
    FRange.ArronditOrFloat = v;
    refreshText();
}

void TEditUpDown::SetDelLastZeroIfFloat(bool v)
{
    FRange.DelLastZeroIfFloat = v;
    refreshText();
}

void TEditUpDown::SetAffichageUpDown(bool v)
{
    FAffichageUpDown = v;
    FUpDown->setVisible(v);
    // Without its buttons the control is a caption: nothing to type into.
    FEdit->setReadOnly(FReadOnly || !v);
    applyLayout();
    // Showing the buttons again keeps a caption written while they were hidden: a page
    // shows a computed text over the position that way, until the position changes.
    if (!v)
        refreshText();
}

void TEditUpDown::SetCaption_AffichageUpDownFalse(const QString &text)
{
    FCaption = text;
    if (!FAffichageUpDown)
        refreshText();
}

void TEditUpDown::SetReadOnly(bool v)
{
    FReadOnly = v;
    FEdit->setReadOnly(FReadOnly || !FAffichageUpDown);
}

void TEditUpDown::SetIncrementAuto(bool v)
{
    FIncrementAutoBool = v;
    FIncrementAutoInt = v ? autoIncrement(FRange, FShownStep) : 1;
    FIncrement = FIncrementAutoInt;
}

void TEditUpDown::SetShownStep(double step)
{
    FShownStep = step > 0 ? step : 1.0;
    if (FIncrementAutoBool)
        SetIncrementAuto(true);
}

void TEditUpDown::SetHint(const QString &v)
{
    FHint = v;
    FEdit->setToolTip(v);
}

void TEditUpDown::SetColor(const QColor &c)
{
    FColor = c;
    QPalette pal = FEdit->palette();
    pal.setColor(QPalette::Base, c);
    FEdit->setPalette(pal);
    if (FJovImage)
        FJovImage->setPalette(pal);
}

void TEditUpDown::SetBorderStyle(bool single)
{
    FBorderStyle = single;
    FEdit->setFrame(single);
}

void TEditUpDown::UpDownClick(TUDBtnType button)
{
    if (!FAffichageUpDown)
        return;
    startAcceleration();
    const TProposal proposal = stepPosition(FUpDownPosition, FIncrement, button == btNext, FRange.Min, FRange.Max);
    FUpDownPosition = proposal.value;
    emit OnUserChange(proposal.value, button);
}

void TEditUpDown::AccelerationTick()
{
    FTimerAccl.stop();
    if (!FBTNDown)
        return;
    FIncrement += accelerationGrowth(FRange.Min, FRange.Max);
    FBTNDown = false;
}

void TEditUpDown::ReleaseHold()
{
    FTimerAccl.stop();
    FIncrement = FIncrementAutoInt;
    FBTNDown = false;
}

void TEditUpDown::StartCaptionSlide()
{
    if (FSlide.running || !TCaptionSlide::tooWide(textWidth(), FEdit->width()))
        return;
    if (!FJovImage) {
        FJovImage = new TCaptionSlideView(FEdit);
        FJovImage->setPalette(FEdit->palette());
    }
    FJovImage->setFont(FEdit->font());
    FJovImage->setGeometry(1, 1, std::max(0, FEdit->width() - 2), std::max(0, FEdit->height() - 2));
    FJovImage->setSlideText(FEdit->text());
    FSlide.start();
    FJovImage->setOffset(FSlide.px);
    FJovImage->show();
    FJovImage->raise();
    FTimer.start();
}

void TEditUpDown::CaptionSlideTick()
{
    if (!FSlide.tick(textWidth(), FEdit->width())) {
        stopCaptionSlide();
        return;
    }
    if (FJovImage)
        FJovImage->setOffset(FSlide.px);
}

void TEditUpDown::stopCaptionSlide()
{
    FTimer.stop();
    FSlide.running = false;
    FSlide.px = 0;
    if (FJovImage)
        FJovImage->hide();
}

bool TEditUpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FEdit) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!FAffichageUpDown)
                break;
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                startAcceleration();
                const TProposal proposal
                    = stepPosition(FUpDownPosition, FIncrement, key->key() == Qt::Key_Up, FRange.Min, FRange.Max);
                FUpDownPosition = proposal.value;
                emit OnUserChange(proposal.value, proposal.button);
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (FEdited)
                    proposeTypedText();
            }
            break;
        }
        case QEvent::KeyRelease:
            // The window system repeats a held key as release and press pairs; only the real
            // release ends the hold, or the step could never grow.
            if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
                ReleaseHold();
            break;
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // A popup or another application taking the focus is not the operator leaving
            // the field.
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
                break;
            ReleaseHold();
            if (FAffichageUpDown && FEdited)
                proposeTypedText();
            break;
        }
        case QEvent::MouseMove:
            StartCaptionSlide();
            break;
        case QEvent::Resize:
            if (FSlide.running)
                stopCaptionSlide();
            break;
        default:
            break;
        }
    } else if ((watched == FUpButton || watched == FDownButton) && event->type() == QEvent::MouseButtonRelease) {
        // The buttons' own released() also fires on every automatic repeat, so the real
        // release is taken from the mouse.
        ReleaseHold();
    }
    return QWidget::eventFilter(watched, event);
}

QSize TEditUpDown::sizeHint() const
{
    return {DesignWidth, std::max(DesignHeight, FEdit->minimumSizeHint().height())};
}

QSize TEditUpDown::minimumSizeHint() const
{
    return {DesignHeight * 2, sizeHint().height()};
}

void TEditUpDown::resizeEvent(QResizeEvent *)
{
    applyLayout();
}

void TEditUpDown::wheelEvent(QWheelEvent *event)
{
    if (!FAffichageUpDown) {
        event->ignore();
        return;
    }
    event->accept();
    // Touchpads send fractions of a notch; they add up to whole notches so that a gentle
    // swipe does not flood the device with proposals.
    FWheelRest += event->angleDelta().y();
    const int notches = FWheelRest / WheelNotch;
    FWheelRest -= notches * WheelNotch;
    if (notches == 0)
        return;
    const TProposal proposal = wheelPosition(FUpDownPosition, notches, FRange.Min, FRange.Max);
    FUpDownPosition = proposal.value;
    emit OnUserChange(proposal.value, proposal.button);
}

void TEditUpDown::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        refreshText();
    QWidget::changeEvent(event);
}

void TEditUpDown::applyLayout()
{
    const TEditUpDownGeometry g = editUpDownGeometry(width(), FAffichageUpDown);
    FEdit->setGeometry(0, 0, g.editWidth, height());
    FUpDown->setGeometry(g.buttonsLeft, 0, g.buttonsWidth, height());
    const int half = height() / 2;
    FUpButton->setGeometry(0, 0, g.buttonsWidth, half);
    FDownButton->setGeometry(0, half, g.buttonsWidth, height() - half);
    FUpDown->raise();
}

void TEditUpDown::refreshText()
{
    setEditText(FAffichageUpDown ? displayText(FPosition, FRange, decimalPoint()) : FCaption);
}

void TEditUpDown::rangeChanged()
{
    if (FIncrementAutoBool) {
        // Recomputed whatever order the owner sets the ranges and IncrementAuto in.
        FIncrementAutoInt = autoIncrement(FRange, FShownStep);
        FIncrement = FIncrementAutoInt;
    }
    FPosition = clampPosition(FPosition, FRange.Min, FRange.Max);
    FUpDownPosition = clampPosition(FUpDownPosition, FRange.Min, FRange.Max);
    refreshText();
}

void TEditUpDown::proposeTypedText()
{
    std::optional<TProposal> proposal;
    if (FTypedReader) {
        if (const std::optional<int> v = FTypedReader(FEdit->text(), FPosition))
            proposal = TProposal{clampPosition(*v, FRange.Min, FRange.Max), *v >= FPosition ? btNext : btPrev};
    } else {
        proposal = positionOfTypedText(FEdit->text(), FPosition, FRange, decimalPoint());
    }
    FEdited = false;
    if (!proposal && FTypedReader && !FCaption.isEmpty()) {
        // The page's own text is what the field showed before the typing.
        setEditText(FCaption);
        return;
    }
    if (!proposal) {
        // Nothing usable was typed: show the device's value again rather than leave text
        // that no longer says what the device holds.
        refreshText();
        return;
    }
    emit OnUserChange(proposal->value, proposal->button);
}

void TEditUpDown::startAcceleration()
{
    FBTNDown = true;
    if (!FTimerAccl.isActive())
        FTimerAccl.start();
}

void TEditUpDown::setEditText(const QString &text)
{
    if (FEdit->text() != text) {
        FEdit->setText(text);
        // A text wider than the box shows its beginning ("HDTV 1080p ..."), not its end,
        // unless the operator is in the box.
        if (!FEdit->hasFocus())
            FEdit->setCursorPosition(0);
    }
    FEdited = false;
    if (FSlide.running) {
        if (FJovImage)
            FJovImage->setSlideText(text);
        if (!TCaptionSlide::tooWide(textWidth(), FEdit->width()))
            stopCaptionSlide();
    }
}

QString TEditUpDown::decimalPoint() const
{
    return locale().decimalPoint();
}

int TEditUpDown::textWidth() const
{
    return FEdit->fontMetrics().horizontalAdvance(FEdit->text());
}
