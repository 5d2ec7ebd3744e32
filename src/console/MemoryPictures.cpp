/*
 * Listens to the mirror elements that shape each memory's picture and redraws the buttons they
 * concern. A report for one slot leads to that memory's button, while a screen variable, a
 * finished load or a lost session redraws them all. Each redraw composes the memory from the
 * mirror, turns the composition into tooltip and accessible text, and then, where the button has
 * room, into its icon. Nothing drawn is cached, so a redraw always starts from the mirror's
 * current values.
 */
#include "MemoryPictures.h"

#include "LiveSwitching.h"
#include "MemoryMiniature.h"

#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

using namespace MemoryMiniature;

namespace {

int memoryOfSlot(int slot)
{
    // Slot 3 is memory 1 and slot 10 is memory 8; holdsPreset and redraw use the inverse.
    return slot - LiveSwitching::FirstMemorySlot + 1;
}

} // namespace

MemoryPictures::MemoryPictures(DeviceSession &session, const std::array<QToolButton *, MemoryCount> &buttons,
                               QObject *parent)
    : QObject(parent)
    , fSession(session)
    , fButtons(buttons)
{
    for (int slot = LiveSwitching::FirstMemorySlot; slot <= LiveSwitching::LastMemorySlot; ++slot) {
        // Registered element by element, so that presets in other slots cause no redraw here.
        session.listen(Var::PE_WAS_SETTED, TVarArrayGetIndex{slot}, this, this);
        for (int var : LayerVariables)
            for (int layer : DrawnLayers)
                session.listen(var, TVarArrayGetIndex{slot, layer}, this, this);
    }
    for (int var : ScreenVariables)
        session.listen(var, this, this);
    session.registerPage(this, this);
    for (QToolButton *b : fButtons) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->installEventFilter(this);
    }
    // Sets the icon sizes and draws the first pictures, from whatever the mirror holds by then.
    relayout();
}

bool MemoryPictures::holdsPreset(int memory) const
{
    return fSession.driver().GetVarDim1(memory + LiveSwitching::FirstMemorySlot - 1, Var::PE_WAS_SETTED) != 0;
}

QSize MemoryPictures::pictureSize(const QToolButton *button) const
{
    // The caption's two lines stay below the picture, inside the button.
    const int captionHeight = 2 * button->fontMetrics().height();
    // A button of 80 by 90 with a line height of 15 leaves 70 by 46. A very small button gives a
    // negative size, which relayout's test for room turns down.
    return {button->width() - 10, button->height() - captionHeight - 14};
}

void MemoryPictures::relayout()
{
    for (QToolButton *b : fButtons) {
        const QSize size = pictureSize(b);
        // Too small a button shows its caption alone rather than a picture nobody can read.
        const bool room = size.width() >= 24 && size.height() >= 14;
        b->setToolButtonStyle(room ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextOnly);
        // Style and icon size are set before redrawAll, since redraw reads both back from the
        // button.
        b->setIconSize(room ? size : QSize());
    }
    redrawAll();
}

void MemoryPictures::redraw(int memory)
{
    if (memory < 1 || memory > MemoryCount)
        return;
    QToolButton *b = fButtons[std::size_t(memory - 1)];
    TComDriverOrvia &driver = fSession.driver();
    const MirrorRead read = [&driver](int var, int i, int j) -> quint16 {
        // The miniature passes two indexes for any variable; the variable's own dimension count
        // decides how many of them are used.
        switch (driver.GetVarData(var).DimensionCount()) {
        case 0: return driver.GetVar(var);
        case 1: return driver.GetVarDim1(i, var);
        default: return driver.GetVarDim2(i, j, var);
        }
    };
    const int slot = memory + LiveSwitching::FirstMemorySlot - 1;
    const QSize size = b->iconSize().isEmpty() ? pictureSize(b) : b->iconSize();
    const Composition c = Compose(read, slot, size);
    const QString text = Describe(c, memory);
    // The texts and the MemoryEmpty property are set before the early return below, so a button
    // too small for a picture still tells what its memory holds.
    b->setToolTip(text);
    // The button's own text is a bare digit; a screen reader says which memory it is.
    b->setAccessibleName(QStringLiteral("Memory %1").arg(memory));
    b->setAccessibleDescription(text);
    b->setProperty("MemoryEmpty", c.empty);
    if (b->toolButtonStyle() == Qt::ToolButtonTextOnly || size.isEmpty())
        return;
    Look look;
    look.panel = b->palette().color(QPalette::Window);
    look.text = b->palette().color(QPalette::WindowText);
    const qreal ratio = b->devicePixelRatioF();
    b->setIcon(QIcon(QPixmap::fromImage(Draw(c, size, ratio, look))));
}

void MemoryPictures::redrawAll()
{
    for (int m = 1; m <= MemoryCount; ++m)
        redraw(m);
}

void MemoryPictures::elementReported(int var, const TVarArrayGetIndex &indexes, quint16)
{
    // Screen variables are tested first because their indexes, if they have any, are not memory
    // slots.
    for (int v : ScreenVariables)
        if (v == var) {
            redrawAll();
            return;
        }
    if (!indexes.isEmpty())
        redraw(memoryOfSlot(indexes[0]));
}

void MemoryPictures::variableRefreshed(int)
{
    // A load replays every element of the dump; its end draws them all once.
    if (!fSession.deviceLoaded())
        return;
    redrawAll();
}

bool MemoryPictures::eventFilter(QObject *watched, QEvent *event)
{
    // The picture has the palette's colours painted into it, so it must be drawn again when they
    // change. The event itself still goes on to the button.
    if (event->type() == QEvent::PaletteChange)
        for (int m = 1; m <= MemoryCount; ++m)
            if (fButtons[std::size_t(m - 1)] == watched)
                redraw(m);
    return QObject::eventFilter(watched, event);
}
