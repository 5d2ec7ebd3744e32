#pragma once

#include "DeviceSession.h"
#include "UndoHistory.h"

#include <QObject>

class QAction;
class QMenuBar;
class QWidget;

// The Edit menu: undo and redo of the operator's changes of device values, whichever
// window made them. The items carry the step's label and are disabled when there is
// nothing to undo or redo. Ctrl+Z and Ctrl+Shift+Z are window shortcuts of the main
// window; a text field with focus takes them first (its own undo of the text), as Qt's
// line and text edits claim their undo keys before any window shortcut.
class EditMenu : public QObject
{
    Q_OBJECT
public:
    // bar: where the menu goes, after the menus already in it; window: the shortcuts'
    // window and the question's parent.
    EditMenu(DeviceSession &session, QMenuBar *bar, QWidget *window, QObject *parent = nullptr);

    QAction *Undo1 = nullptr;
    QAction *Redo1 = nullptr;
    UndoHistory &history() { return *fHistory; }

    // A step whose elements the device changed since is only sent again once the operator
    // agrees: it would overwrite what another console or a take did.
    void Undo1Click();
    void Redo1Click();
    // The texts and enabled states from the history and the device's reports now.
    void refresh();

private:
    bool confirm(const QString &action, const QStringList &conflicts);

    UndoHistory *fHistory;
    QWidget *fWindow;
};
