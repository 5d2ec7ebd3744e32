#include "EditMenu.h"

#include "CustomMessageDialog.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

EditMenu::EditMenu(DeviceSession &session, QMenuBar *bar, QWidget *window, QObject *parent)
    : QObject(parent)
    , fHistory(new UndoHistory(session, this))
    , fWindow(window)
{
    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    Undo1 = edit->addAction(QStringLiteral("Undo"));
    Undo1->setObjectName(QStringLiteral("Undo1"));
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1 = edit->addAction(QStringLiteral("Redo"));
    Redo1->setObjectName(QStringLiteral("Redo1"));
    Redo1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Window shortcuts through the menu bar: while the device is busy and the bar is
    // disabled, the keys are too.
    for (QAction *a : {Undo1, Redo1})
        a->setShortcutContext(Qt::WindowShortcut);
    connect(Undo1, &QAction::triggered, this, &EditMenu::Undo1Click);
    connect(Redo1, &QAction::triggered, this, &EditMenu::Redo1Click);
    connect(fHistory, &UndoHistory::changed, this, &EditMenu::refresh);
    // Whether a step still holds depends on reports that came since: looked at again when
    // the menu opens, and again when an item is chosen.
    connect(edit, &QMenu::aboutToShow, this, &EditMenu::refresh);
    refresh();
}

void EditMenu::refresh()
{
    // The texts name the step, which may hold an "&" of its own: only the first letter is the key.
    const auto withMnemonic = [](QString text) -> QString { return QLatin1Char('&') + text.replace(QLatin1Char('&'), QStringLiteral("&&")); };
    Undo1->setText(withMnemonic(fHistory->undoText()));
    Undo1->setEnabled(fHistory->canUndo());
    Redo1->setText(withMnemonic(fHistory->redoText()));
    Redo1->setEnabled(fHistory->canRedo());
}

bool EditMenu::confirm(const QString &action, const QStringList &conflicts)
{
    if (conflicts.isEmpty())
        return true;
    const QString text = tr("%1: the device has changed %2 since (another console, a take or the device itself). "
                            "Send the values again and overwrite that change?")
                             .arg(action, conflicts.join(QStringLiteral(", ")));
    return CustomMessageDialog(text, mtConfirmation, mbYes | mbNo, fWindow, mbNo) == mrYes;
}

void EditMenu::Undo1Click()
{
    if (!fHistory->canUndo())
        return;
    if (confirm(tr("Undo %1").arg(fHistory->undoLabel()), fHistory->undoConflicts()))
        fHistory->undo();
}

void EditMenu::Redo1Click()
{
    if (!fHistory->canRedo())
        return;
    if (confirm(tr("Redo %1").arg(fHistory->redoLabel()), fHistory->redoConflicts()))
        fHistory->redo();
}
