#pragma once

#include <QDialog>

class QTableWidget;

// Help > Keyboard shortcuts: the live keys and what each does, read from the one key table.
class ShortcutsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ShortcutsDialog(QWidget *parent = nullptr);

    QTableWidget *Table_Shortcuts = nullptr;
};
