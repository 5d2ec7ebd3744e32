#pragma once

#include "LiveKeys.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class DeviceSession;
class LiveArea;
class PageHost;

// The live keys of the main window. Each key does what its control does, by pressing that
// control, so a key asks what the control asks and does nothing while the control is
// disabled or hidden. The keys are watched for the whole application, ahead of the
// focused control, and act only while the rule of LiveKeys says so. Escape also closes the
// small tool windows that have no Cancel of their own.
class LiveShortcuts : public QObject
{
    Q_OBJECT
public:
    LiveShortcuts(DeviceSession &session, LiveArea &live, PageHost &pages, QWidget *window, QObject *parent = nullptr);
    ~LiveShortcuts() override;

    // Whether the operator wants the keys (the Control menu's item).
    std::function<bool()> ShortcutsOn;

    // What the key rule is told now.
    LiveKeys::Context context() const;
    static LiveKeys::Focus FocusOf(const QWidget *focus, const QWidget *tbar);
    // Does what the key does when the rule lets it; true when it did.
    bool press(const LiveKeys::Key &key);

    // Tab in a table that holds controls walks its cells round and round: in the window's
    // tables it moves on to the next control instead.
    static void LetTabThrough(QWidget *window);
    // Escape on this window (a tool window of the main one) runs `close`.
    void closeOnEscape(QWidget *toolWindow, std::function<void()> close);
    // The tooltip a control shows: its own, and the keys that press it.
    QString toolTipOf(QWidget *control) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addKeysToTip(QWidget *control, const QStringList &lines);
    void act(const LiveKeys::Key &key);
    void moveTbar(int to);

    DeviceSession &fSession;
    LiveArea &fLive;
    PageHost &fPages;
    QWidget *fWindow;
    QHash<QWidget *, QString> fKeyTips;
    QHash<QWidget *, std::function<void()>> fEscapeCloses;
};
