/*
 * Draws a small tool window with two stacked bars beside a picture, and two text labels below
 * them. Both signals of the state component lead to follow(), which copies the texts, shows or
 * hides the window and hands the bars to barsChanged(). Painting reads the state afresh, so a
 * delayed repaint draws the values of that moment. A single-shot timer paces bars and count
 * together: the first change goes out at once, and later ones wait for the running frame to end.
 */
#include "OrviaProgressWindow.h"

#include "MainWindowLogic.h"
#include "OrviaVariables.h"

#include <QLabel>
#include <QPainter>

namespace {
QPixmap defaultPicture()
{
    // A plain badge; the bars start right of it.
    QPixmap p(64, 56);
    // A new pixmap holds undefined pixels, so it is cleared before the badge covers part of it.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(0x1f, 0x3a, 0x5f));
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(4, 8, 56, 40), 6, 6);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(13);
    g.setFont(f);
    g.drawText(QRectF(4, 8, 56, 40), Qt::AlignCenter, QStringLiteral("O300"));
    return p;
}
} // namespace

TOrviaProgressWindow::TOrviaProgressWindow(TOrviaVariables &state, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , fState(state)
    , fOwner(owner)
    , fImage(defaultPicture())
    , fLabelVersion(new QLabel(this))
    , fLabelCount(new QLabel(this))
{
    setObjectName(QStringLiteral("OrviaVariables1_Progress"));
    setFixedSize(ClientWidth, ClientHeight);
    fLabelVersion->setObjectName(QStringLiteral("Label_Version"));
    fLabelCount->setObjectName(QStringLiteral("Label_Count"));
    fLabelCount->setAlignment(Qt::AlignCenter);
    // 8 + 2 * 24 + 28 puts the count at y 84, below the version text at y 64; it ends at 102 of
    // the window's 112.
    fLabelCount->setGeometry(0, BarTop + 2 * BarHeight + 28, ClientWidth, 18);
    fFrame.setSingleShot(true);
    fFrame.setInterval(RepaintInterval);
    connect(&fFrame, &QTimer::timeout, this, [this] {
        const bool counted = showCount();
        // Nothing changed during the last frame, so the timer stays stopped and the next change is
        // painted without delay.
        if (!fBarsDirty && !counted)
            return;
        if (fBarsDirty)
            update(barsRect());
        fBarsDirty = false;
        fFrame.start();
    });
    connect(&fState, &TOrviaVariables::ProgressChanged, this, &TOrviaProgressWindow::follow);
    // The bars are reset before the state says the link is down.
    connect(&fState, &TOrviaVariables::CONNECTION_NOTConnectED, this, &TOrviaProgressWindow::follow);
    // Takes up the state as it stands before any signal arrives. DumpCount is still empty here, so
    // this call sets no count.
    follow();
}

QRect TOrviaProgressWindow::barsRect() const
{
    // Starts at the picture's right edge: with the 64-pixel badge, x is 64, y is 8 and the height
    // 48.
    return QRect(fImage.width(), BarTop, TOrviaVariables::BarWidth, 2 * BarHeight);
}

void TOrviaProgressWindow::barsChanged()
{
    const auto &p = fState.ProgressState();
    const int semi = fState.SemiProgressWidth();
    const int full = fState.FullProgressWidth();
    if (semi == fShownBars.semi && full == fShownBars.full && p.invColor == fShownBars.inv)
        return;
    // Recorded even when the repaint is put off, so the next call compares with the latest values.
    // The initial -1 widths differ from any real width, which makes the first call paint.
    fShownBars = {semi, full, p.invColor};
    if (fFrame.isActive()) {
        fBarsDirty = true; // at the frame's end
        return;
    }
    update(barsRect());
    fFrame.start();
}

void TOrviaProgressWindow::SetImage(const QPixmap &picture)
{
    fImage = picture;
    // The whole window, because a picture of another width also moves the bars.
    update();
}

QString TOrviaProgressWindow::VersionText() const
{
    return fLabelVersion->text();
}

QString TOrviaProgressWindow::CountText() const
{
    return fLabelCount->text();
}

void TOrviaProgressWindow::follow()
{
    const auto &p = fState.ProgressState();
    if (windowTitle() != p.caption)
        setWindowTitle(p.caption);
    if (fLabelVersion->text() != fState.Caption_LabelVersion()) {
        fLabelVersion->setText(fState.Caption_LabelVersion());
        fLabelVersion->adjustSize();
        // Needs the width adjustSize() has just set: a label 100 wide lands at x 170 - 50 = 120.
        fLabelVersion->move(qRound(width() / 2.0 - fLabelVersion->width() / 2.0), BarTop + 2 * BarHeight + 8);
    }
    // A link that went down before its dump finished, or a device refused, leaves no bar
    // standing; the next link shows it again from the device's identity on.
    const bool shown = p.visible
                       && !(fState.SeqConnection() == TOrviaVariables::_SeqConnection_Begin
                            && fState.READ_INFO_STATUS_Connection() == TOrviaVariables::_DeviceNotConnected);
    if (shown && !isVisible()) {
        if (fOwner && fOwner->isVisible())
            move(fOwner->geometry().center() - rect().center());
        showCount(); // a new link's count, never the last one's
        show();
    } else if (!shown && isVisible()) {
        hide();
    }
    // Read before barsChanged(), which may start the frame itself; the count may still change in
    // this call, and the second check keeps it from restarting that frame.
    const bool framed = fFrame.isActive();
    barsChanged();
    // The count changes with nearly every piece of a slow line: it moves with the bars'
    // frame, not at every piece.
    if (!framed && showCount() && !fFrame.isActive())
        fFrame.start();
}

bool TOrviaProgressWindow::showCount()
{
    // Calling an empty std::function would throw.
    if (!DumpCount)
        return false;
    const auto [reported, asked] = DumpCount();
    const QString count = MainWindowLogic::DumpCountText(reported, asked);
    if (fLabelCount->text() == count)
        return false;
    fLabelCount->setText(count);
    return true;
}

void TOrviaProgressWindow::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.drawPixmap(0, 0, fImage);
    const int x = fImage.width();
    const auto &p = fState.ProgressState();
    const QColor window = palette().color(QPalette::Window);
    const QColor hot = palette().color(QPalette::Highlight);
    // Inverted, the two colours swap, so the first bar appears to empty as its width grows. The
    // second bar ignores this flag.
    const QColor filled = p.invColor ? window : hot;
    const QColor rest = p.invColor ? hot : window;
    const int bar = TOrviaVariables::BarWidth;

    const int semi = fState.SemiProgressWidth();
    g.fillRect(x, BarTop, semi, BarHeight, filled);
    g.fillRect(x + semi, BarTop, bar - semi, BarHeight, rest);

    const int full = fState.FullProgressWidth();
    g.fillRect(x, BarTop + BarHeight, full, BarHeight, Qt::blue);
    g.fillRect(x + full, BarTop + BarHeight, bar - full, BarHeight, window);

    g.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline covers one pixel more than the size given, hence the - 1 to stay inside
    // barsRect().
    g.drawRect(x, BarTop, bar - 1, 2 * BarHeight - 1);
}
