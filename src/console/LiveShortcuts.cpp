/*
 * Catches key presses and tooltip requests through an event filter on the application, and turns a
 * live key into a press of the matching control. A key event goes through LiveKeys::Find, then
 * LiveKeys::Acts with a context gathered at that moment, then act, which clicks a button, sets the
 * T-bar's value or opens or closes a page. The press method joins the same path after the lookup,
 * for a caller that already holds an entry. The constructor also collects the key text that the
 * filter adds to tooltips. Windows registered with closeOnEscape are served before the key table
 * and independently of it.
 */
#include "LiveShortcuts.h"

#include "DeviceSession.h"
#include "Form_SavePreset.h"
#include "GestionSlide.h"
#include "LiveArea.h"
#include "PageHost.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>

using LiveKeys::Action;

LiveShortcuts::LiveShortcuts(DeviceSession &session, LiveArea &live, PageHost &pages, QWidget *window, QObject *parent)
    : QObject(parent)
    , fSession(session)
    , fLive(live)
    , fPages(pages)
    , fWindow(window)
{
    // A filter on the application object sees an event before the widget it is sent to, which is
    // what lets a live key win over the focused control.
    qApp->installEventFilter(this);
    const auto line = [](const char *what, const QStringList &keys) -> QString {
        return QLatin1String(what) + QStringLiteral(": ") + keys.join(QStringLiteral(", "));
    };
    addKeysToTip(fLive.SpeedButton_Take, {line("Keys", LiveKeys::KeysOf(Action::Take))});
    addKeysToTip(fLive.SpeedButton_StepBack, {line("Key", LiveKeys::KeysOf(Action::StepBack))});
    addKeysToTip(fLive.BitBtn_Clear, {line("Key", LiveKeys::KeysOf(Action::Clear))});
    // Memories count from 1 and the button array from 0, hence m - 1.
    for (int m = 1; m <= 4; ++m)
        addKeysToTip(fLive.SpeedButton_Preset[std::size_t(m - 1)],
                     {line("Load to preview", LiveKeys::KeysOf(Action::LoadMemory, m)),
                      line("Save preview", LiveKeys::KeysOf(Action::SaveMemory, m))});
    addKeysToTip(fLive.ScrollBar_Tbar,
                 {line("Tenths", LiveKeys::KeysOf(Action::TbarTenth, 1) + LiveKeys::KeysOf(Action::TbarTenth, -1)),
                  line("Hundredths",
                       LiveKeys::KeysOf(Action::TbarHundredth, 1) + LiveKeys::KeysOf(Action::TbarHundredth, -1)),
                  line("Ends", LiveKeys::KeysOf(Action::TbarEnd, 1) + LiveKeys::KeysOf(Action::TbarEnd, -1))});
    // Each page's button on the strip names the key that opens that page.
    if (TGestionSlide *strip = fPages.GestionSlide_Main)
        for (int page = 0; page < strip->Count(); ++page)
            if (const QStringList keys = LiveKeys::KeysOf(Action::OpenPage, page); !keys.isEmpty())
                addKeysToTip(strip->Button(page), {line("Key", keys)});
    for (QToolButton *close : fPages.CloseButtons)
        if (close)
            addKeysToTip(close, {line("Key", LiveKeys::KeysOf(Action::ClosePage))});
}

LiveShortcuts::~LiveShortcuts()
{
    qApp->removeEventFilter(this);
}

void LiveShortcuts::addKeysToTip(QWidget *control, const QStringList &lines)
{
    if (!control)
        return;
    // A second call for the same control replaces its lines instead of adding to them.
    fKeyTips.insert(control, lines.join(QLatin1Char('\n')));
    control->installEventFilter(this);
}

QString LiveShortcuts::toolTipOf(QWidget *control) const
{
    const QString keys = fKeyTips.value(control);
    // The T-bar's own tip comes and goes with the shot sequence; the keys stay under it.
    QString own = control->toolTip();
    // The first non-empty text wins: the tooltip, then the accessible name, then a button's
    // caption with its line breaks and runs of spaces collapsed. It is read at each request, so a
    // tip changed later is picked up.
    if (own.isEmpty())
        own = control->accessibleName();
    if (own.isEmpty() && qobject_cast<QAbstractButton *>(control))
        own = qobject_cast<QAbstractButton *>(control)->text().simplified();
    if (keys.isEmpty())
        return own;
    return own.isEmpty() ? keys : own + QLatin1Char('\n') + keys;
}

void LiveShortcuts::LetTabThrough(QWidget *window)
{
    // Reaches nested views too, but only those that exist at the time of the call.
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>())
        view->setTabKeyNavigation(false);
}

void LiveShortcuts::closeOnEscape(QWidget *toolWindow, std::function<void()> close)
{
    // The filter looks the entry up by the target's window(), so toolWindow has to be a top-level
    // window. Registering it again replaces the earlier callback.
    fEscapeCloses.insert(toolWindow, std::move(close));
}

LiveKeys::Focus LiveShortcuts::FocusOf(const QWidget *focus, const QWidget *tbar)
{
    using LiveKeys::Focus;
    if (!focus)
        return Focus::None;
    // The text classes must be tested before the scroll areas below: QTextEdit and QPlainTextEdit
    // are scroll areas too and would otherwise count as Navigating, letting keys such as
    // Ctrl+Backspace act while the operator types.
    if (qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QAbstractSpinBox *>(focus)
        || qobject_cast<const QTextEdit *>(focus) || qobject_cast<const QPlainTextEdit *>(focus))
        return Focus::Text;
    if (const auto *combo = qobject_cast<const QComboBox *>(focus))
        return combo->isEditable() ? Focus::Text : Focus::Navigating;
    // The T-bar is what the arrow keys drive: in its hands too, they step by the keys' steps.
    if (focus == tbar)
        return Focus::Plain;
    // Lists, tables, sliders, tab bars and the custom controls that move with the arrows.
    // Radio buttons step through their group, a scrolled page scrolls.
    if (qobject_cast<const QAbstractScrollArea *>(focus) || qobject_cast<const QAbstractSlider *>(focus)
        || qobject_cast<const QTabBar *>(focus) || qobject_cast<const QRadioButton *>(focus))
        return Focus::Navigating;
    // These controls are matched by class name through the meta-object, so renaming one of the
    // classes drops it from the list without a compile error, and the arrows would then move the
    // T-bar.
    for (const char *custom : {"TDoubleItems", "TSmartItems", "AudioControlBase", "TMerak_Softedge",
                               "tCadreLayer_Orvia", "TCadrageDoubleLogo", "TEditUpDown"})
        if (focus->inherits(custom))
            return Focus::Navigating;
    return Focus::Plain;
}

LiveKeys::Context LiveShortcuts::context() const
{
    LiveKeys::Context c;
    c.windowActive = QApplication::activeWindow() == fWindow;
    c.focus = FocusOf(QApplication::focusWidget(), fLive.ScrollBar_Tbar);
    // An open popup, such as a menu or a combo box's list, blocks the keys just as a modal dialog
    // does.
    c.modalOpen = QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
    // With no callback set, the shortcuts count as on.
    c.shortcutsOn = !ShortcutsOn || ShortcutsOn();
    c.deviceLoaded = fSession.deviceLoaded();
    return c;
}

bool LiveShortcuts::press(const LiveKeys::Key &key)
{
    // The result tells whether the rule let the key through. It is also true when act then found
    // the control disabled or hidden.
    if (!LiveKeys::Acts(context(), key))
        return false;
    act(key);
    return true;
}

namespace {

// A control the operator could press now: a key does no more than a click could.
bool pressable(const QWidget *w)
{
    // isHidden is true only for a widget hidden itself, not for one whose parent is closed. That
    // lets act click the buttons of the preset window while that window is not open; isVisible
    // would refuse them.
    return w && w->isEnabled() && !w->isHidden();
}

void click(QAbstractButton *b)
{
    if (pressable(b))
        b->click();
}

} // namespace

void LiveShortcuts::moveTbar(int to)
{
    QSlider *bar = fLive.ScrollBar_Tbar;
    if (!pressable(bar))
        return;
    // Through the bar's value, as its own keys would: the step leaves as a T-bar gesture.
    bar->setValue(qBound(bar->minimum(), to, bar->maximum()));
}

void LiveShortcuts::act(const LiveKeys::Key &key)
{
    QSlider *bar = fLive.ScrollBar_Tbar;
    // Read before the switch, so the T-bar has to exist for every action, not only for those that
    // move it.
    const int range = bar->maximum() - bar->minimum();
    switch (key.action) {
    case Action::Take:
        click(fLive.SpeedButton_Take);
        break;
    case Action::StepBack:
        click(fLive.SpeedButton_StepBack);
        break;
    case Action::Clear:
        click(fLive.BitBtn_Clear);
        break;
    case Action::LoadMemory:
    case Action::SaveMemory: {
        // The memory's own button says whether the model has it; its window does the copy
        // exactly as when the operator chooses there.
        if (!pressable(fLive.SpeedButton_Preset[std::size_t(key.arg - 1)]))
            break;
        TForm_SavePreset *memo = fLive.Form_SavePreset;
        const int before = memo->mem();
        const bool wasOpen = memo->isVisible();
        // The memory is set before the click, so that the copy button finds it chosen. Memory 1 is
        // passed as 3, the number LiveSwitching gives the first memory slot.
        memo->setMem(key.arg + 2);
        click(key.action == Action::LoadMemory ? memo->BitBtn_COPY_TO_Preview : memo->BitBtn_COPY_FROM_Preview);
        // If the operator had the window open and it stayed open, the memory chosen there is put
        // back, so the key leaves no trace in it.
        if (wasOpen && memo->isVisible())
            memo->setMem(before);
        break;
    }
    case Action::TbarTenth:
        // Integer division, with at least 1 so that a short bar still moves. A range of 255 gives
        // steps of 25 here and 2 for a hundredth; a range of 50 would give 0 for a hundredth
        // without qMax. moveTbar clamps the result to the bar's ends.
        moveTbar(bar->value() + key.arg * qMax(1, range / 10));
        break;
    case Action::TbarHundredth:
        moveTbar(bar->value() + key.arg * qMax(1, range / 100));
        break;
    case Action::TbarEnd:
        moveTbar(key.arg > 0 ? bar->maximum() : bar->minimum());
        break;
    case Action::OpenPage:
        // Only a page whose button the strip shows, while the strip may be used.
        if (pressable(fPages.GestionSlide_Main) && fPages.PageTabVisible(key.arg))
            fPages.OpenPage(key.arg);
        break;
    case Action::ClosePage:
        if (fPages.OpenPageIndex() >= 0 && pressable(fPages.GestionSlide_Main))
            fPages.ClosePage();
        break;
    }
}

bool LiveShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto *control = static_cast<QWidget *>(watched);
        if (fKeyTips.contains(control)) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), toolTipOf(control), control);
            return true;
        }
        // Controls without key lines keep their normal tooltip handling.
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    auto *ke = static_cast<QKeyEvent *>(event);
    QWidget *window = target->window();
    // Tested before the main-window check below, since these are other windows. Neither
    // ShortcutsOn nor a focused text field matters here; an open popup does, so that Escape
    // reaches the popup first.
    if (ke->key() == Qt::Key_Escape && ke->modifiers() == Qt::NoModifier && fEscapeCloses.contains(window)
        && !QApplication::activePopupWidget()) {
        fEscapeCloses.value(window)();
        return true;
    }
    if (window != fWindow)
        return false;
    const LiveKeys::Key *key = LiveKeys::Find(ke->keyCombination());
    // A key that is unknown or not allowed now is passed on, so the focused control still gets it.
    if (!key || !LiveKeys::Acts(context(), *key))
        return false;
    // A key held down: the T-bar follows it; a take or a copy happens once.
    if (!ke->isAutoRepeat() || LiveKeys::Repeats(key->action))
        act(*key);
    // Consumed even when a repeat is ignored; otherwise a held Ctrl+Space would act once and then
    // send its repeats to the focused control.
    return true;
}
