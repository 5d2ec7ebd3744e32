#pragma once

#include "DeviceSession.h"

#include <QObject>

#include <array>

class QToolButton;

// Keeps the picture on each preset memory button: what the memory holds, drawn from the
// mirror, or that it holds nothing. Only the reports of a memory's own elements redraw its
// button; the screen's size and the stored pictures' sizes redraw them all.
class MemoryPictures : public QObject, public ElementListener, public SessionPage
{
    Q_OBJECT
public:
    static constexpr int MemoryCount = 8;

    MemoryPictures(DeviceSession &session, const std::array<QToolButton *, MemoryCount> &buttons,
                   QObject *parent = nullptr);

    // Memory 1..8 (slot 3..10) holds a preset, as the device last said.
    bool holdsPreset(int memory) const;
    // The buttons were given another size: pictures to fit it.
    void relayout();
    // Draws one memory's picture again (1..8), or every one.
    void redraw(int memory);
    void redrawAll();

    void elementReported(int var, const TVarArrayGetIndex &indexes, quint16 value) override;
    void variableRefreshed(int var) override;
    void sessionLoadFinished() override { redrawAll(); }
    void sessionLost() override { redrawAll(); }

protected:
    // A new palette (a dark desktop theme) paints the screens anew in its colours.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize pictureSize(const QToolButton *button) const;

    DeviceSession &fSession;
    std::array<QToolButton *, MemoryCount> fButtons;
};
