/*
 * Shows the live keys in a read-only two-column table. The rows come from LiveKeys::Rows() when
 * the dialog is built, so the list has no key texts of its own to keep up to date.
 */
#include "ShortcutsDialog.h"

#include "LiveKeys.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ShortcutsDialog::ShortcutsDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ShortcutsDialog"));
    setWindowTitle(QStringLiteral("Keyboard shortcuts"));
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(QStringLiteral("These keys work in the main window while a device is connected, "
                                           "unless a text field has the focus. Control > Keyboard shortcuts "
                                           "turns them off."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    // One copy of the rows supplies both the table's size and its contents, so the indices in the
    // loop below stay in range.
    const std::vector<LiveKeys::Row> rows = LiveKeys::Rows();
    Table_Shortcuts = new QTableWidget(int(rows.size()), 2, this);
    Table_Shortcuts->setObjectName(QStringLiteral("Table_Shortcuts"));
    Table_Shortcuts->setHorizontalHeaderLabels({QStringLiteral("Action"), QStringLiteral("Keys")});
    Table_Shortcuts->verticalHeader()->hide();
    Table_Shortcuts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table_Shortcuts->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the list for the Close button rather than walking its cells.
    Table_Shortcuts->setTabKeyNavigation(false);
    for (int r = 0; r < int(rows.size()); ++r) {
        Table_Shortcuts->setItem(r, 0, new QTableWidgetItem(rows[std::size_t(r)].description));
        Table_Shortcuts->setItem(r, 1, new QTableWidgetItem(rows[std::size_t(r)].keys));
    }
    // Columns can be fitted only once the cells are filled; the last column then takes the width
    // that is left.
    Table_Shortcuts->resizeColumnsToContents();
    Table_Shortcuts->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Table_Shortcuts);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A Close button has the reject role, so the box emits rejected and there is no accepted
    // signal to connect.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(460, 560);
}
