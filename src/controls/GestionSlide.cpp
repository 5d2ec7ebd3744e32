/*
 * Runs the strip: it takes over a tab widget's pages, gives each a button and slides the chosen
 * page in on a panel. A press or a program call reaches SpeedButtonClick, where fRules decides
 * what opens and closes; perform updates the buttons and starts the slide, SlideTimer advances it
 * and finishSlide ends it. FFinishSlide is the state they share: while it is false, presses go to
 * fQueue, and finishSlide takes the next one out. Button placement runs apart from this, on its
 * own timer, through GestionLayout and LayoutTimer.
 */
#include "GestionSlide.h"

#include <QFontMetrics>

#include "CustomMessageDialog.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace GestionSlideLogic;

namespace {
// Queued in place of a page: the open page is to close.
constexpr int CloseTag = -1;
} // namespace

TGestionSlide::TGestionSlide(QWidget *parent)
    : QWidget(parent)
    , FTabTimer(new QTimer(this))
    , fLayoutTimer(new QTimer(this))
    , FColor(palette().color(QPalette::Button))
{
    // Neither timer runs yet: a slide starts the first, a layout with buttons out of place starts
    // the second.
    FTabTimer->setInterval(TickInterval);
    connect(FTabTimer, &QTimer::timeout, this, &TGestionSlide::SlideTimer);
    fLayoutTimer->setInterval(TickInterval);
    connect(fLayoutTimer, &QTimer::timeout, this, &TGestionSlide::LayoutTimer);
}

// Timers and buttons are children of the strip and are deleted with it. The panels are children of
// the strip's parent and live as long as that does.
TGestionSlide::~TGestionSlide() = default;

void TGestionSlide::SetBorderStyle(QFrame::Shape shape)
{
    // Stored as well as applied, because panels made later by CreateForms take their look from the
    // same fields.
    FBorderStyle = shape;
    for (const Item &item : std::as_const(fItems))
        if (item.form)
            applyFormLook(item.form);
}

void TGestionSlide::SetColor(const QColor &colour)
{
    FColor = colour;
    for (const Item &item : std::as_const(fItems))
        if (item.form)
            applyFormLook(item.form);
    update();
}

void TGestionSlide::applyFormLook(QFrame *form) const
{
    QPalette p = form->palette();
    p.setColor(QPalette::Window, FColor);
    form->setPalette(p);
    // Without this a child widget lets its parent's background show through, and the Window colour
    // set above would not be seen.
    form->setAutoFillBackground(true);
    form->setFrameShape(FBorderStyle);
}

void TGestionSlide::SetLayouts(Qt::ToolButtonStyle layout)
{
    FLayout = layout;
    for (const Item &item : std::as_const(fItems))
        item.button->setToolButtonStyle(layout);
}

void TGestionSlide::SetEnlarge(bool on)
{
    FEnlarge = on;
    GestionLayout();
}

void TGestionSlide::SetPosition(TPosition position)
{
    FPosition = position;
    // Changing orientation moves every button to another axis, so they are placed at once instead
    // of creeping there pixel by pixel.
    FFirstRun = true;
    GestionLayout();
}

void TGestionSlide::SetPageControl(QTabWidget *pages)
{
    // The former page control gets back its visibility and loses the filter. FPageControl is a
    // QPointer, so one already destroyed reads as null and is skipped.
    if (FPageControl) {
        FPageControl->removeEventFilter(this);
        FPageControl->show();
    }
    for (const Item &item : std::as_const(fItems))
        delete item.button;
    fItems.clear();
    // Makes the next opening build panels for the new pages.
    fFormsCreated = false;
    FPageControl = pages;
    if (!pages)
        return;
    pages->hide();
    pages->installEventFilter(this);
    // What the buttons need is read now: the pages leave the control when their panels
    // are made.
    for (int i = 0; i < pages->count(); ++i) {
        Item item;
        item.page = pages->widget(i);
        item.name = item.page->objectName();
        item.caption = pages->tabText(i);
        item.visible = pages->isTabVisible(i);
        item.enabled = pages->isTabEnabled(i);
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("SpeedButtonOf_") + item.name);
        b->setText(item.caption);
        b->setCheckable(true);
        b->setAutoExclusive(false); // every button may be up: no page open
        // The filter reads this back to tell OnMouseDown which page's button was pressed.
        b->setProperty("Tag", i);
        b->setProperty("GroupIndex", 1);
        b->setEnabled(item.enabled);
        b->setToolButtonStyle(FLayout);
        if (!pages->tabIcon(i).isNull())
            b->setIcon(pages->tabIcon(i));
        b->setVisible(item.visible);
        // Once a layout has been done, new buttons travel from this corner to their places; before
        // that, GestionLayout puts them there directly.
        b->move(1, 1);
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, i] { SpeedButtonClick(i); });
        item.button = b;
        fItems.append(item);
    }
    GestionLayout();
}

QToolButton *TGestionSlide::Button(int index) const
{
    return validIndex(index) ? fItems[index].button : nullptr;
}

void TGestionSlide::SetItemVisible(int index, bool visible)
{
    if (!validIndex(index))
        return;
    fItems[index].visible = visible;
    // Pages leave the tab widget when their panels are made, so the page is looked up by pointer
    // and its tab is changed only if it is still there.
    if (FPageControl && FPageControl->indexOf(fItems[index].page) >= 0)
        FPageControl->setTabVisible(FPageControl->indexOf(fItems[index].page), visible);
    GestionLayout();
}

bool TGestionSlide::ItemVisible(int index) const
{
    return validIndex(index) && fItems[index].visible;
}

void TGestionSlide::SetItemEnabled(int index, bool enabled)
{
    if (!validIndex(index))
        return;
    fItems[index].enabled = enabled;
    fItems[index].button->setEnabled(enabled);
}

bool TGestionSlide::ItemEnabled(int index) const
{
    return validIndex(index) && fItems[index].enabled;
}

void TGestionSlide::SetItemString(int index, const QString &text)
{
    if (!validIndex(index))
        return;
    // The full caption is kept here while the button may show a shortened one, so a later resize
    // can fit it afresh.
    fItems[index].caption = text;
    fitButtonText(index);
}

void TGestionSlide::fitButtonText(int index)
{
    QToolButton *b = fItems[index].button;
    const QString &caption = fItems[index].caption;
    const QFontMetrics fm(b->font());
    // The button's frame and its text margins take a few pixels on each side.
    const int room = b->width() - 8 - (b->icon().isNull() || FLayout == Qt::ToolButtonTextOnly ? 0 : b->iconSize().width());
    const QString shown = GestionSlideLogic::FitCaption(caption, b->width() > 0 ? room : 0,
                                                        [&fm](const QString &t) { return fm.horizontalAdvance(t); });
    b->setText(shown);
    // A cut caption is read whole from the tooltip.
    QString whole = caption;
    whole.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // An ellipsis in the shown text is taken as the sign of a cut, so a caption that contains one
    // itself gets a tooltip too.
    b->setToolTip(shown.contains(QChar(0x2026)) ? whole : QString());
}

QString TGestionSlide::ItemString(int index) const
{
    return validIndex(index) ? fItems[index].caption : QString();
}

void TGestionSlide::SetNumGlyphs(int index, int count)
{
    if (!validIndex(index))
        return;
    fItems[index].numGlyphs = std::clamp(count, 1, 4);
    fItems[index].button->setProperty("NumGlyphs", fItems[index].numGlyphs);
}

int TGestionSlide::NumGlyphs(int index) const
{
    return validIndex(index) ? fItems[index].numGlyphs : 0;
}

QWidget *TGestionSlide::GetTabForm(int index)
{
    if (!validIndex(index))
        return nullptr;
    // Builds the panels if need be, so a caller can reach one before any page was opened. The
    // result is still null while the strip has no parent.
    CreateForms();
    return fItems[index].form;
}

// ---- pressing

void TGestionSlide::GestionSlideCallNumber(int index)
{
    if (!FPageControl)
        return;
    if (index < 0) {
        CloseForm();
        return;
    }
    if (!validIndex(index)) {
        CustomMessageDialog(QStringLiteral("Property PageControl of GestionSlide is Empty!"), mtError, mbOK, this);
        return;
    }
    // From here a program call is treated like an operator's press, including the wait while a
    // slide runs. The item's visible and enabled flags are not checked here.
    SpeedButtonClick(index);
}

void TGestionSlide::CloseForm()
{
    if (Running()) {
        fQueue.push(CloseTag);
        return;
    }
    perform(fRules.close());
}

void TGestionSlide::SpeedButtonClick(int tag)
{
    if (Running()) {
        // The press waits for the slide; meanwhile the buttons keep showing what is open.
        fQueue.push(tag);
        showButtonStates();
        return;
    }
    perform(fRules.click(tag));
}

void TGestionSlide::perform(const ClickOutcome &outcome)
{
    // Needed even when nothing slides: a checkable button toggles itself on a click, and this sets
    // it back to what the rules say is open.
    showButtonStates();
    if (outcome.slide)
        GestionOpenCloseTabForm(outcome.closing, outcome.opening, outcome.sens);
}

void TGestionSlide::showButtonStates()
{
    for (int i = 0; i < Count(); ++i) {
        QToolButton *b = fItems[i].button;
        // setChecked would emit toggled to listeners, though this is only a refresh.
        const QSignalBlocker block(b);
        b->setChecked(i == ItemIndex());
        QFont f = b->font();
        f.setBold(i == fRules.BoldTag());
        b->setFont(f);
        // After the font, because bold text is wider and may need a shorter cut.
        fitButtonText(i);
    }
}

// ---- sliding

void TGestionSlide::CreateForms()
{
    // Without a parent there is nothing to hold the panels. The flag stays false, so a later call
    // tries again.
    if (fFormsCreated || !parentWidget())
        return;
    fFormsCreated = true;
    const QSize pageSize = FPageControl ? FPageControl->size() : QSize();
    for (Item &item : fItems) {
        // A panel lies outside the strip's rectangle, where a child of the strip would be clipped,
        // so it is made a child of the strip's parent.
        auto *form = new QFrame(parentWidget());
        form->setObjectName(QStringLiteral("FormOf_") + item.name);
        form->setWindowTitle(item.caption);
        applyFormLook(form);
        auto *layout = new QVBoxLayout(form);
        layout->setContentsMargins(0, 0, 0, 0);
        // Adding the page to the layout reparents it, which takes it out of the tab widget. A tab
        // widget keeps pages other than the current one hidden, hence the show that follows.
        layout->addWidget(item.page);
        item.page->show();
        // The panel matches the strip along the strip's length and the page control in the other
        // direction.
        if (FPosition == _Horizontal)
            form->resize(width(), pageSize.height());
        else
            form->resize(pageSize.width(), height());
        form->move(SlideMotion::HiddenLeft(x(), form->width()), FSlideTop);
        form->hide();
        item.form = form;
    }
}

void TGestionSlide::GestionOpenCloseTabForm(int closing, int opening, TSens sens)
{
    CreateForms();
    // An index outside the list, such as -1, means no panel on that side, so opening, closing and
    // swapping all share this path.
    QFrame *open = validIndex(opening) ? fItems[opening].form : nullptr;
    QFrame *close = validIndex(closing) ? fItems[closing].form : nullptr;
    if (!open && !close)
        return;
    SlideMotion::Window in, out;
    if (close) {
        close->move(close->x(), FSlideTop);
        // QRect::right() is left + width - 1, so the 1 gives the first free pixel: a panel at 100
        // that is 200 wide ends at 299 and the next starts at 300.
        FDepartRight = close->geometry().right() + 1;
        out = {true, close->x(), close->width()};
    }
    if (open) {
        // Only with a panel closing can the new one follow at its right edge; otherwise it starts
        // from the hidden place on the left.
        const bool fromRight = sens == _Gauche && close;
        open->move(fromRight ? FDepartRight : SlideMotion::HiddenLeft(x(), open->width()), FSlideTop);
        open->show();
        in = {true, open->x(), open->width()};
    }
    // The opening panel is handled last, so it ends above the closing one when raised and below it
    // when lowered. The strip is raised afterwards and covers both in either case.
    for (QFrame *form : {close, open}) {
        if (!form)
            continue;
        if (FLayer == _BringToFront)
            form->raise();
        else
            form->lower();
    }
    raise();
    FForm_Open = open;
    FForm_Close = close;
    fMotion.start(sens, x(), FSlideLeft + FSpace, FSpeed, in, out);
    FFinishSlide = false;
    // The signal goes out at the start of a slide as well as at its end; a handler tells them
    // apart by FinishSlide(), false here.
    emit OnFinishSlide(this);
    if (FSpeed == 1) {
        // One step puts everything in place: nothing to watch, so no tick to wait for.
        while (fMotion.step()) {
        }
        finishSlide();
        return;
    }
    FTabTimer->start();
}

void TGestionSlide::SlideTimer()
{
    // A step that returns false moves nothing here; finishSlide sets the last positions. A panel
    // destroyed during the slide reads as null and is passed over.
    if (Running() && fMotion.step()) {
        if (FForm_Open)
            FForm_Open->move(fMotion.opening().left, FSlideTop);
        if (FForm_Close)
            FForm_Close->move(fMotion.closing().left, FSlideTop);
        return;
    }
    if (Running())
        finishSlide();
}

void TGestionSlide::finishSlide()
{
    // Stopped before any signal, so a handler that runs its own event loop gets no further ticks
    // of this slide.
    FTabTimer->stop();
    // At speed 1 the steps ran without moving the panels, so this is what puts them in place.
    if (FForm_Open)
        FForm_Open->move(fMotion.opening().left, FSlideTop);
    if (FForm_Close) {
        FForm_Close->move(fMotion.closing().left, FSlideTop);
        FForm_Close->hide();
    }
    FForm_Close = nullptr;
    // Presses made by OnChange's handlers wait like the operator's until it returns.
    emit OnChange(this);
    // Set only after OnChange and before OnFinishSlide, so handlers of the second signal already
    // see the slide as over and can start a new one.
    FFinishSlide = true;
    emit OnFinishSlide(this);
    // The waiting presses stay queued for the end of that new slide.
    if (Running())
        return; // a handler started a slide itself
    // One press is taken per finished slide; the slide it starts takes the next when it ends.
    if (const std::optional<int> next = fQueue.take()) {
        if (*next == CloseTag)
            CloseForm();
        else
            SpeedButtonClick(*next);
    }
}

void TGestionSlide::CompleteSlide()
{
    // finishSlide may start a waiting press, which makes Running() true again, so this loop goes
    // through those slides as well.
    while (Running())
        SlideTimer();
}

// ---- layout

QRect TGestionSlide::buttonTarget(int rank, int count) const
{
    // One pixel is left free on both sides across the strip, hence the start at 1 and the length
    // less 2.
    if (FPosition == _Horizontal)
        return {ButtonOffset(width(), count, rank), 1, ButtonLength(width(), count), height() - 2};
    return {1, ButtonOffset(height(), count, rank), width() - 2, ButtonLength(height(), count)};
}

void TGestionSlide::GestionLayout()
{
    int visible = 0;
    for (const Item &item : std::as_const(fItems))
        visible += item.visible ? 1 : 0;
    // With FEnlarge the visible buttons share the whole strip and close up by rank. Without it
    // each keeps the slot of its index and a hidden one leaves a gap: with button 1 of 3 hidden,
    // button 2 goes to slot 1 or stays in slot 2.
    const int count = FEnlarge ? visible : Count();
    int rank = 0;
    bool moving = false;
    for (int i = 0; i < Count(); ++i) {
        Item &item = fItems[i];
        if (!item.visible) {
            item.button->hide();
            continue;
        }
        const QRect target = buttonTarget(FEnlarge ? rank : i, count);
        ++rank;
        // The size changes at once and only the position is animated. The text is refitted because
        // its room depends on the width.
        if (item.button->size() != target.size()) {
            item.button->resize(target.size());
            fitButtonText(i);
        }
        if (FFirstRun)
            item.button->move(target.topLeft());
        else
            moving = moving || item.button->pos() != target.topLeft();
        item.button->show();
    }
    // Stays true until there are buttons and a real size, so the first proper layout places them
    // directly.
    if (!fItems.isEmpty() && width() > 0 && height() > 0)
        FFirstRun = false;
    // Panels go below a horizontal strip and to the right of a vertical one, in the parent's
    // coordinates. Each layout recomputes both values, so those given through SetSlideTop or
    // SetSlideLeft last only until the next one.
    if (FPosition == _Horizontal) {
        FSlideTop = y() + height();
        FSlideLeft = x();
    } else {
        FSlideTop = y();
        FSlideLeft = x() + width();
    }
    if (moving)
        fLayoutTimer->start();
    update();
}

void TGestionSlide::LayoutTimer()
{
    int visible = 0;
    for (const Item &item : std::as_const(fItems))
        visible += item.visible ? 1 : 0;
    // Count and rank must be worked out as in GestionLayout and ButtonsPlaced. If they differed,
    // the buttons would head for other places than those tested and the timer would not stop.
    const int count = FEnlarge ? visible : Count();
    int rank = 0;
    for (int i = 0; i < Count(); ++i) {
        Item &item = fItems[i];
        if (!item.visible)
            continue;
        const QPoint target = buttonTarget(FEnlarge ? rank : i, count).topLeft();
        ++rank;
        const QPoint at = item.button->pos();
        // A button 100 pixels away needs 100 ticks of 16 ms, about 1.6 seconds.
        item.button->move(MoveOnePixel(at.x(), target.x()), MoveOnePixel(at.y(), target.y()));
    }
    if (ButtonsPlaced())
        fLayoutTimer->stop();
}

bool TGestionSlide::ButtonsPlaced() const
{
    int visible = 0;
    for (const Item &item : fItems)
        visible += item.visible ? 1 : 0;
    const int count = FEnlarge ? visible : Count();
    int rank = 0;
    for (int i = 0; i < Count(); ++i) {
        if (!fItems[i].visible)
            continue;
        if (fItems[i].button->pos() != buttonTarget(FEnlarge ? rank : i, count).topLeft())
            return false;
        ++rank;
    }
    return true;
}

void TGestionSlide::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Buttons follow a resize at once; creeping would leave them behind while the operator drags
    // the edge.
    FFirstRun = true;
    GestionLayout();
}

void TGestionSlide::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), FColor);
    // The line marks the edge facing the panels: the bottom of a horizontal strip, the right side
    // of a vertical one.
    p.setPen(palette().color(QPalette::Mid));
    if (FPosition == _Horizontal)
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
    else
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

bool TGestionSlide::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: a page control on its way out still sends events, and the guarded
    // pointer's comparison would downcast what is by then only a QWidget.
    if (event->type() == QEvent::Resize && qobject_cast<QTabWidget *>(watched) && watched == FPageControl) {
        update();
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (auto *b = qobject_cast<QToolButton *>(watched); b && b->parentWidget() == this) {
            const auto *e = static_cast<QMouseEvent *>(event);
            const QPoint at = e->position().toPoint();
            const Qt::MouseButton button = e->button();
            // Sent before the button itself sees the press, with the position in the button's own
            // coordinates.
            emit OnMouseDown(this, button, b->property("Tag").toInt(), e->modifiers(), at.x(), at.y());
            // The owner may have asked the operator something inside the press; the
            // release then went to the question and the button would stay down for good.
            // The operator did click: the click is made here, from the answered press.
            if (!(QGuiApplication::mouseButtons() & button)) {
                if (button == Qt::LeftButton)
                    b->click();
                // The press is swallowed, so the button never goes down waiting for a release that
                // has already happened. Buttons other than the left end here without a click.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
