#include "LiveArea.h"

#include "CustomMessageDialog.h"
#include "DeviceModel.h"
#include "Form_Preset.h"
#include "Form_SavePreset.h"
#include "LiveNotices.h"
#include "MemoryPictures.h"
#include "PresetArea.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

using namespace LiveSwitching;

namespace {

// The take status: a click on it is a click on Take.
class TakeInfoLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // A plain callback instead of a signal, so this local class needs no Q_OBJECT. It may stay
    // empty; the release handler tests it before the call.
    std::function<void()> clicked;

protected:
    // Acts on release inside the label, so a press can be called off by moving away before letting
    // go.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked)
            clicked();
    }
};

// Take's picture: an arrow onto the air, lit while a take runs.
QIcon takeIcon()
{
    // Draws one arrow per fill colour. The On pictures appear while the button is checked, which
    // follows TAKE; the Disabled pair keeps that difference in duller colours.
    auto arrow = [](QColor fill) {
        QPixmap pm(40, 40);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.setBrush(fill);
        p.drawPolygon(QPolygonF({QPointF(4, 12), QPointF(22, 12), QPointF(22, 3), QPointF(37, 20), QPointF(22, 37),
                                 QPointF(22, 28), QPointF(4, 28)}));
        return pm;
    };
    QIcon icon;
    icon.addPixmap(arrow(QColor(230, 230, 230)), QIcon::Normal, QIcon::Off);
    icon.addPixmap(arrow(QColor(255, 60, 40)), QIcon::Normal, QIcon::On);
    icon.addPixmap(arrow(QColor(180, 180, 180)), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(arrow(QColor(200, 120, 110)), QIcon::Disabled, QIcon::On);
    return icon;
}

// Lock's picture: a padlock, shut while the main preset is locked. The button is never
// enabled, so its disabled pictures are the ones that must tell the two apart.
QIcon lockIcon()
{
    auto padlock = [](bool shut, QColor body, QColor shackle) {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(shackle, 2));
        p.setBrush(Qt::NoBrush);
        // Open, the shackle stands up and off to the right of its hole.
        const QRectF arc = shut ? QRectF(4, 1.5, 8, 9) : QRectF(7, -1.5, 8, 9);
        p.drawArc(arc, 0, 180 * 16);
        p.drawLine(QPointF(arc.left(), arc.center().y()), QPointF(arc.left(), shut ? 8 : 5));
        p.drawLine(QPointF(arc.right(), arc.center().y()), QPointF(arc.right(), 8));
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        p.drawRoundedRect(QRectF(2, 7, 12, 8), 1.5, 1.5);
        return pm;
    };
    QIcon icon;
    icon.addPixmap(padlock(false, QColor(60, 150, 60), QColor(70, 70, 70)), QIcon::Normal, QIcon::Off);
    icon.addPixmap(padlock(true, QColor(200, 60, 40), QColor(70, 70, 70)), QIcon::Normal, QIcon::On);
    icon.addPixmap(padlock(false, QColor(110, 170, 110), QColor(120, 120, 120)), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(padlock(true, QColor(190, 110, 100), QColor(90, 90, 90)), QIcon::Disabled, QIcon::On);
    return icon;
}

QToolButton *toggle(QWidget *body, const QString &name, const QString &text, QRect geometry)
{
    auto *b = new QToolButton(body);
    b->setObjectName(name);
    b->setText(text);
    b->setCheckable(true);
    b->setGeometry(geometry);
    return b;
}

} // namespace

LiveArea::LiveArea(DeviceSession &session, PresetArea &presets, QWidget *body, QWidget *window, QObject *parent)
    : QObject(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fPresets(presets)
    , fWindow(window)
{
    buildControls(body);
    Form_Take = new TForm_Take(window);
    Form_StepBack = new TForm_StepBack(window);
    Form_ShotAgain = new TForm_ShotAgain(window);
    Form_SavePreset = new TForm_SavePreset(session.changes(), window);
    connect(Form_SavePreset, &TForm_SavePreset::closed, this, &LiveArea::releasePresetButtons);
    Memories = new MemoryPictures(session, SpeedButton_Preset, this);
    Form_SavePreset->MemoryEmpty = [this](int slot) {
        return !Memories->holdsPreset(slot - LiveSwitching::FirstMemorySlot + 1);
    };

    TOrviaVariables &ov = session.variables();
    ov.subscribe(Var::TAKE, this, &LiveArea::OrviaVariables1TAKEChange);
    ov.subscribe(Var::TAKEAVA, this, &LiveArea::OrviaVariables1TAKEAVAChange);
    ov.subscribe(Var::TAKEINFO, this, &LiveArea::OrviaVariables1TAKEINFOChange);
    ov.subscribe(Var::TBAR, this, &LiveArea::OrviaVariables1TBARChange);
    ov.subscribe(Var::COPY_CTRL, this, &LiveArea::OrviaVariables1COPY_CTRLChange);
    ov.subscribe(Var::COPY_SPLIT, this, &LiveArea::OrviaVariables1COPY_SPLITChange);
}

void LiveArea::buildControls(QWidget *body)
{
    for (int n = 1; n <= PresetButtonCount; ++n) {
        QToolButton *b = toggle(body, QStringLiteral("SpeedButton_Preset%1").arg(n), QStringLiteral("%1\r\nPreset").arg(n),
                                QRect(2, 28 + 88 * (n - 1), LeftColumnWidth, 88));
        b->setText(QStringLiteral("%1\nPreset").arg(n));
        b->setProperty("Tag", n);
        b->setVisible(n <= 4);
        connect(b, &QToolButton::clicked, this, [this, n] { SpeedButton_PresetClick(n); });
        SpeedButton_Preset[std::size_t(n - 1)] = b;
    }

    Label_TAKEINFO = new TakeInfoLabel(body);
    Label_TAKEINFO->setObjectName(QStringLiteral("Label_TAKEINFO"));
    Label_TAKEINFO->setAlignment(Qt::AlignCenter);
    // Right of the Main window's caption, which ends where the T-bar's column starts, and
    // small enough for the longest status to fit there whole.
    Label_TAKEINFO->setGeometry(TakeInfoLeft, 30, body->width() - TakeInfoLeft, 16);
    QFont small = Label_TAKEINFO->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    small.setBold(true);
    const auto widest = [](const QFont &font) {
        const QFontMetrics m(font);
        int w = 0;
        for (int info = 0; info <= 2; ++info)
            w = qMax(w, m.horizontalAdvance(TakeInfoText(info)));
        return w;
    };
    while (widest(small) > Label_TAKEINFO->width() - 2 && small.pointSizeF() > 5)
        small.setPointSizeF(small.pointSizeF() - 0.5);
    Label_TAKEINFO->setFont(small);
    Label_TAKEINFO->setCursor(Qt::PointingHandCursor);
    static_cast<TakeInfoLabel *>(Label_TAKEINFO)->clicked = [this] { SpeedButton_TakeClick(); };

    // A direct child of the body, so that disabling the window's controls while it
    // connects leaves the bar to the take status alone.
    ScrollBar_Tbar = new QSlider(Qt::Vertical, body);
    ScrollBar_Tbar->setObjectName(QStringLiteral("ScrollBar_Tbar"));
    ScrollBar_Tbar->setGeometry(RightColumnLeft, 47, TbarWidth, TbarHeight);
    ScrollBar_Tbar->setRange(tbarMin(), tbarMax());
    ScrollBar_Tbar->setPageStep((tbarMax() - tbarMin()) / 10);
    ScrollBar_Tbar->setAccessibleName(QStringLiteral("T-bar"));
    // A fader: a wide slot and a handle to take hold of, as on the device's panel. The slot
    // in the window's text colour, so that it shows on a dark desktop as on a light one.
    ScrollBar_Tbar->setStyleSheet(QStringLiteral(
        "QSlider::groove:vertical { background: palette(window-text); width: 10px; border-radius: 4px; margin: 12px 0; }"
        "QSlider::handle:vertical { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f4f4,"
        " stop:0.45 #c8c8c8, stop:0.5 #505050, stop:0.55 #c8c8c8, stop:1 #e8e8e8);"
        " border: 1px solid #404040; border-radius: 3px; height: 22px; margin: 0 -20px; }"
        "QSlider::handle:vertical:disabled { background: #b0b0b0; }"));
    // The bar held from press to release is one gesture; a step by key, wheel or a click
    // on the groove is one of its own.
    connect(ScrollBar_Tbar, &QSlider::sliderPressed, this, [this] {
        fScrollBar_TbarTScollCode = scTrack;
        fSession.changes().beginGesture(QStringLiteral("T-bar"));
    });
    connect(ScrollBar_Tbar, &QSlider::valueChanged, this, [this](int v) {
        const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("T-bar"));
        ScrollBar_TbarTrack(ScrollBar_Tbar->isSliderDown() ? scTrack : scPosition, v);
        // A step by key, wheel or a click on the groove is over at once.
        if (!ScrollBar_Tbar->isSliderDown())
            fScrollBar_TbarTScollCode = scEndScroll;
    });
    connect(ScrollBar_Tbar, &QSlider::sliderReleased, this, [this] {
        ScrollBar_TbarTrack(scEndScroll, ScrollBar_Tbar->value());
        fSession.changes().endGesture();
    });

    SpeedButton_Take = toggle(body, QStringLiteral("SpeedButton_Take"), QStringLiteral("Take"),
                              QRect(RightColumnLeft, 398, TbarWidth, 72));
    SpeedButton_Take->setIcon(takeIcon());
    SpeedButton_Take->setIconSize(QSize(40, 40));
    SpeedButton_Take->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(SpeedButton_Take, &QToolButton::clicked, this, &LiveArea::SpeedButton_TakeClick);

    SpeedButton_StepBack = toggle(body, QStringLiteral("SpeedButton_StepBack"), QStringLiteral("Step\nback"),
                                  QRect(RightColumnLeft, 476, TbarWidth, 40));
    connect(SpeedButton_StepBack, &QToolButton::clicked, this, &LiveArea::SpeedButton_StepBackClick);
    SpeedButton_Lock = toggle(body, QStringLiteral("SpeedButton_Lock"), QStringLiteral("Lock"),
                              QRect(RightColumnLeft, 522, TbarWidth, 28));
    // It only shows whether the main preset may be edited; the mode decides that.
    SpeedButton_Lock->setEnabled(false);
    SpeedButton_Lock->setIcon(lockIcon());
    SpeedButton_Lock->setIconSize(QSize(16, 16));
    SpeedButton_Lock->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton_Lock->setToolTip(QStringLiteral("Main preset locked or unlocked"));

    BitBtn_Reload = new QPushButton(QStringLiteral("Reload\nmain"), body);
    BitBtn_Reload->setObjectName(QStringLiteral("BitBtn_Reload"));
    BitBtn_Reload->setGeometry(2, 490, LeftColumnWidth, 40);
    connect(BitBtn_Reload, &QPushButton::clicked, this, &LiveArea::BitBtn_ReloadClick);
    BitBtn_Clear = new QPushButton(QStringLiteral("Clear"), body);
    BitBtn_Clear->setObjectName(QStringLiteral("BitBtn_Clear"));
    BitBtn_Clear->setGeometry(2, 534, LeftColumnWidth, 28);
    connect(BitBtn_Clear, &QPushButton::clicked, this, &LiveArea::BitBtn_ClearClick);
}

int LiveArea::tbarMin() const
{
    return fDriver.GetVarData(Var::TBAR).Min();
}

int LiveArea::tbarMax() const
{
    return fDriver.GetVarData(Var::TBAR).Max();
}

// ---- take

void LiveArea::SpeedButton_TakeClick()
{
    // Take shares its group with the preset memories: pressing it releases them.
    for (QToolButton *b : SpeedButton_Preset)
        b->setChecked(false);
    // The memory the operator had open is done with once the preview goes on air.
    if (Form_SavePreset->isVisible())
        Form_SavePreset->close();
    {
        const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Take"));
        fSession.changes().send(Var::TAKE, 1);
    }
    // Down only while the device says a take runs.
    SpeedButton_Take->setChecked(fDriver.GetVar(Var::TAKE) != 0);
}

void LiveArea::OrviaVariables1TAKEChange()
{
    const bool running = fDriver.GetVar(Var::TAKE) != 0;
    SpeedButton_Take->setChecked(running);
    Form_Take->setShown(running);
    // The take the bubble asked for has been made.
    if (running)
        endShot();
}

void LiveArea::OrviaVariables1TAKEAVAChange()
{
    SpeedButton_Take->setEnabled(true);
}

void LiveArea::OrviaVariables1TAKEINFOChange()
{
    const int info = fDriver.GetVar(Var::TAKEINFO);
    Label_TAKEINFO->setText(TakeInfoText(info));
    QPalette pal = Label_TAKEINFO->palette();
    pal.setColor(QPalette::WindowText, TakeInfoColour(info));
    Label_TAKEINFO->setPalette(pal);
    ScrollBar_Tbar->setEnabled(TbarMovable(info));
    // No take waits for a second shot any more.
    if (info == 0)
        endShot();
}

// ---- T-bar

void LiveArea::ScrollBar_TbarTrack(TScrollCode code, int position)
{
    if (FScrollBar_Tbar_Myself) {
        FScrollBar_Tbar_Myself = false;
        return;
    }
    fScrollBar_TbarTScollCode = code;
    // The slider keeps its value within its range, so an end is reached when a new value
    // gets there: once per arrival, not again when the hand lets go there.
    if (code != scEndScroll && (position <= tbarMin() || position >= tbarMax())) {
        FScrollBar_Tbar_Myself = true;
        position = position <= tbarMin() ? tbarMin() : tbarMax();
        applyShot(fShot.step(position, tbarMin(), tbarMax(), fDriver.GetVar(Var::TAKEINFO)));
    }
    fSession.changes().send(Var::TBAR, quint16(position));
    FScrollBar_Tbar_Myself = false;
}

void LiveArea::OrviaVariables1TBARChange()
{
    // While the operator holds the bar, the device's echo of earlier positions would
    // pull it back under the hand.
    if (fScrollBar_TbarTScollCode != scEndScroll)
        return;
    // Without the blocker, setValue would emit valueChanged and the report would be treated as an
    // operator's move: written back to the device and, at an end, counted as a shot step.
    const QSignalBlocker block(ScrollBar_Tbar);
    ScrollBar_Tbar->setValue(fDriver.GetVar(Var::TBAR));
}

// Carries out what the shot sequence decided. None leaves a message that is showing as it is; Hide
// also clears Tag, so closing a page later does not bring the message back.
void LiveArea::applyShot(const ShotAction &action)
{
    switch (action.kind) {
    case ShotAction::None:
        return;
    case ShotAction::Hide:
        ScrollBar_Tbar->setToolTip({});
        Form_ShotAgain->hide();
        Form_ShotAgain->Tag = 0;
        return;
    case ShotAction::Show:
        ScrollBar_Tbar->setToolTip(action.hint);
        placeShotWindow(action.place);
        // An unset PageOpen counts as no page open. When a page is open the window stays hidden,
        // but Tag still becomes 1 below and PageClosed shows it later.
        Form_ShotAgain->setVisible(!(PageOpen && PageOpen()));
        Form_ShotAgain->raise();
        Form_ShotAgain->Tag = 1;
        return;
    }
}

void LiveArea::endShot()
{
    fShot.end(fDriver.GetVar(Var::TAKEINFO));
    applyShot({ShotAction::Hide, {}, ShotPlace::Unmoved});
}

void LiveArea::SwitcherModeReported(int mode)
{
    if (fLastMode != -1 && mode != fLastMode)
        endShot();
    fLastMode = mode;
}

void LiveArea::lost()
{
    // Reports of the end of a take or a copy will not come from a device that is gone.
    SpeedButton_Take->setChecked(false);
    Form_Take->setShown(false);
    SpeedButton_StepBack->setChecked(false);
    Form_StepBack->setText(QString());
    Form_StepBack->setShown(false);
    endShot();
    fLastMode = -1;
}

void LiveArea::noDevice()
{
    // Without a device these would send into nothing and show nothing back; a device that
    // answers gives them back: connected, through its own reports (take available, take
    // status, mode).
    for (QWidget *w : liveControls())
        w->setEnabled(false);
    Form_SavePreset->hide();
}

QList<QWidget *> LiveArea::liveControls() const
{
    QList<QWidget *> controls;
    for (QToolButton *b : SpeedButton_Preset)
        controls << b;
    controls << SpeedButton_Take << Label_TAKEINFO << ScrollBar_Tbar << SpeedButton_StepBack << BitBtn_Reload
             << BitBtn_Clear;
    return controls;
}

void LiveArea::placeShotWindow(ShotPlace place)
{
    const QPoint origin = ScrollBar_Tbar->mapTo(fWindow, QPoint(0, 0));
    const int w = Form_ShotAgain->width();
    const int h = Form_ShotAgain->height();
    const int x = origin.x() - qRound(w / 1.5);
    switch (place) {
    case ShotPlace::NearBottom:
        Form_ShotAgain->move(x, origin.y() + ScrollBar_Tbar->height() - qRound(h * 1.5));
        break;
    case ShotPlace::AboveTop:
        Form_ShotAgain->move(x, origin.y() - h);
        break;
    case ShotPlace::Unmoved:
        Form_ShotAgain->move(x, Form_ShotAgain->y());
        break;
    }
    // Just under the strip instead of over its buttons: the bubble takes the mouse.
    if (ShotKeepsClearOf) {
        const int below = ShotKeepsClearOf->mapTo(fWindow, QPoint(0, ShotKeepsClearOf->height())).y();
        if (Form_ShotAgain->y() < below)
            Form_ShotAgain->move(Form_ShotAgain->x(), below);
    }
}

void LiveArea::PageOpened()
{
    // Tag is left alone: it is what tells PageClosed that a message is still due.
    Form_ShotAgain->hide();
}

void LiveArea::PageClosed()
{
    if (Form_ShotAgain->Tag == 1) {
        Form_ShotAgain->show();
        Form_ShotAgain->raise();
    }
}

// ---- copies

void LiveArea::SpeedButton_StepBackClick()
{
    requestCopy(QStringLiteral("Step back"), SlotPreviousMain, SlotPreview);
    SpeedButton_StepBack->setChecked(fDriver.GetVar(Var::COPY_CTRL) != 0);
}

void LiveArea::BitBtn_ReloadClick()
{
    requestCopy(QStringLiteral("Reload main"), SlotMain, SlotPreview);
}

void LiveArea::requestCopy(const QString &label, int copyFrom, int copyTo)
{
    const OperatorChanges::Gesture gesture(fSession.changes(), label);
    for (const CopyWrite &w : CopyRequest(copyFrom, copyTo))
        fSession.changes().send(w.var, w.value);
}

void LiveArea::OrviaVariables1COPY_CTRLChange()
{
    const bool running = fDriver.GetVar(Var::COPY_CTRL) != 0;
    SpeedButton_StepBack->setChecked(running);
    // The text is made from the slots of the copy now running, so the notice serves every copy
    // that raises COPY_CTRL, not just a step back.
    Form_StepBack->setText(running ? CopyText(fDriver.GetVar(Var::COPY_FROM), fDriver.GetVar(Var::COPY_TO)) : QString());
    Form_StepBack->setShown(running);
}

void LiveArea::OrviaVariables1COPY_SPLITChange()
{
    Form_SavePreset->setSplit(fDriver.GetVar(Var::COPY_SPLIT));
}

void LiveArea::BitBtn_ClearClick()
{
    // One click would wipe a preview that may have taken minutes to build.
    if (CustomMessageDialog(QStringLiteral("Clear every layer of the preview?"), mtConfirmation, mbYes | mbNo, fWindow,
                            mbNo)
        != mrYes)
        return;
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Clear"));
    ClearPreview(fSession.changes());
}

// ---- preset memories

void LiveArea::SpeedButton_PresetClick(int tag)
{
    QToolButton *button = SpeedButton_Preset[std::size_t(tag - 1)];
    // The click has already toggled the button, so unchecked here means a second press on the same
    // memory, which puts the window away.
    if (!button->isChecked()) {
        Form_SavePreset->hide();
        return;
    }
    // One group with Take: the pressed button releases the others.
    for (QToolButton *b : SpeedButton_Preset)
        if (b != button)
            b->setChecked(false);
    SpeedButton_Take->setChecked(false);
    Form_SavePreset->setWindowTitle(QStringLiteral("Preset %1").arg(tag));
    // Memory slots start at 3: button 1 gives slot 3 and button 8 gives slot 10. It must be set
    // before the window can be clicked, since copy uses it as source or target.
    Form_SavePreset->setMem(tag + 2);
    Form_SavePreset->show();
    // Centres the window by its own size: with the main window's centre at (600, 400) and a size
    // of 209 by 216, whose centre is (104, 107), the corner goes to (496, 293).
    Form_SavePreset->move(fWindow->geometry().center() - Form_SavePreset->rect().center());
    Form_SavePreset->raise();
}

// Runs when the save window closes, so no memory button stays down without its window.
void LiveArea::releasePresetButtons()
{
    for (QToolButton *b : SpeedButton_Preset)
        b->setChecked(false);
}

// ---- lock and model

void LiveArea::LockMain()
{
    // Until loading has finished the mode may not have been received yet, so the lock is left as
    // it was.
    if (fSession.variables().READ_INFO_STATUS_Connection() != TOrviaVariables::_RemoteControlSoftware_LoadFinish)
        return;
    SpeedButton_Lock->setChecked(fDriver.GetVar(Var::SWITCHER_MODE) != 1);
    // Called directly because setChecked does not emit clicked. Mode 1 leaves the button up and
    // unlocks the main preset; another mode locks it.
    SpeedButton_LockClick();
}

void LiveArea::SpeedButton_LockClick()
{
    fPresets.SetLocked(SpeedButton_Lock->isChecked());
}

void LiveArea::GestionAffichageFctDEV()
{
    const int dev = fDriver.GetVar(Var::DEV);
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    const int count = DeviceModel::Capability(DeviceModel::Cap::PresetMemories, dev);
    // Four memories share the column's height; eight take half of it each.
    const int height = count > 4 ? 44 : 88;
    for (int n = 1; n <= PresetButtonCount; ++n) {
        QToolButton *b = SpeedButton_Preset[std::size_t(n - 1)];
        b->setVisible(count >= n);
        b->setGeometry(2, 28 + height * (n - 1), LeftColumnWidth, height);
    }
    Memories->relayout();
}
