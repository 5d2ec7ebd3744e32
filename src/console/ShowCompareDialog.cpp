/*
 * Compares a show with what a device holds, lists the differences by group and, in send mode,
 * sends the ticked groups. start() hands the show to ShowTransfer, whose compared, sent, failed
 * and progress signals drive the rest of the dialog. A comparison fills the list; sendClicked()
 * passes the ticked group keys back to the transfer, and the result replaces the list with
 * whatever still differs. The Send button depends on three things together: send mode, a matching
 * model and at least one ticked group.
 */
#include "ShowCompareDialog.h"

#include "ShowGroups.h"
#include "ShowTransfer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Holds a group's key on its heading item, because the visible text is replaced by a caption with
// a count.
constexpr int GroupKeyRole = Qt::UserRole + 1;
}

// The show is taken by value and moved into the dialog, which keeps it for the comparison that
// start() begins. Nothing is read from the device yet.
ShowCompareDialog::ShowCompareDialog(const ConnectionSettings &device, std::vector<ConfigTotal::TLoadElement> show,
                                     int showModel, bool send, QWidget *parent)
    : QDialog(parent)
    , fTransfer(new ShowTransfer(device, this))
    , fShow(std::move(show))
    , fShowModel(showModel)
    , fSendMode(send)
{
    setObjectName(QStringLiteral("ShowCompareDialog"));
    setWindowTitle(send ? QStringLiteral("Send show to device") : QStringLiteral("Compare with device"));
    resize(640, 480);

    fList = new QTreeWidget(this);
    fList->setObjectName(QStringLiteral("TreeWidget_Differences"));
    fList->setHeaderHidden(true);
    fList->setColumnCount(1);
    fList->setUniformRowHeights(true);
    fList->setSelectionMode(QAbstractItemView::NoSelection);
    fStatus = new QLabel(this);
    fStatus->setObjectName(QStringLiteral("Label_Status"));
    fStatus->setWordWrap(true);
    fProgress = new QProgressBar(this);
    fProgress->setObjectName(QStringLiteral("ProgressBar_Transfer"));
    fProgress->setTextVisible(true);
    fAbort = new QPushButton(QStringLiteral("Abort"), this);
    fAbort->setObjectName(QStringLiteral("Button_Abort"));
    fSend = new QPushButton(QStringLiteral("Send"), this);
    fSend->setObjectName(QStringLiteral("Button_Send"));
    fSend->setVisible(send);
    fSend->setEnabled(false);
    fClose = new QPushButton(QStringLiteral("Close"), this);
    fClose->setObjectName(QStringLiteral("Button_Close"));
    // Keeps Enter pressed elsewhere in the dialog from choosing Close.
    fClose->setAutoDefault(false);

    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(fProgress, 1);
    progressRow->addWidget(fAbort);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(fSend);
    buttons->addWidget(fClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fList, 1);
    layout->addWidget(fStatus);
    layout->addLayout(progressRow);
    layout->addLayout(buttons);

    connect(fAbort, &QPushButton::clicked, fTransfer, &ShowTransfer::abort);
    connect(fClose, &QPushButton::clicked, this, &ShowCompareDialog::reject);
    connect(fSend, &QPushButton::clicked, this, &ShowCompareDialog::sendClicked);
    // Follows the user's ticks. While a transfer runs, Send stays as setRunning() left it.
    connect(fList, &QTreeWidget::itemChanged, this, [this] {
        if (fSendMode && !fTransfer->running())
            fSend->setEnabled(fTransfer->modelMatches() && !tickedGroups().isEmpty());
    });
    connect(fTransfer, &ShowTransfer::progress, this, [this](int done, int total, const QString &what) {
        // A range of 0 to 0 would turn the bar into a busy indicator, so a total of 0 is shown as
        // 0 to 1.
        fProgress->setRange(0, qMax(total, 1));
        fProgress->setValue(done);
        fProgress->setFormat(what);
    });
    connect(fTransfer, &ShowTransfer::compared, this, [this](const std::vector<ShowDifference> &differences) {
        setRunning(false);
        showDifferences(differences, fSendMode);
        if (differences.empty())
            fStatus->setText(QStringLiteral("The device already holds this show."));
        else if (fSendMode && !fTransfer->modelMatches())
            fStatus->setText(fTransfer->modelMismatch() + QStringLiteral(" Nothing can be sent."));
        else
            fStatus->setText(QStringLiteral("%1 setting(s) differ. Left of each arrow the device, right of it the show.")
                                 .arg(differences.size()));
        // Worked out here because showDifferences() blocks the list's signals, so the itemChanged
        // handler does not run for the freshly ticked groups. It has to follow the filling of the
        // list, which tickedGroups() reads.
        fSend->setEnabled(fSendMode && fTransfer->modelMatches() && !tickedGroups().isEmpty());
        if (!fSendMode)
            fTransfer->abort(); // nothing more to read: the link is let go
    });
    // The remaining differences are listed without boxes and Send is switched off, so a further
    // attempt needs a new comparison.
    connect(fTransfer, &ShowTransfer::sent, this, [this](const std::vector<ShowDifference> &still) {
        setRunning(false);
        showDifferences(still, false);
        fSend->setEnabled(false);
        fStatus->setText(still.empty()
                             ? QStringLiteral("Sent: the device reports every setting that was sent.")
                             : QStringLiteral("Sent, but the device reports %1 setting(s) otherwise:").arg(still.size()));
    });
    connect(fTransfer, &ShowTransfer::failed, this, [this](const QString &reason) {
        setRunning(false);
        fSend->setEnabled(false);
        fStatus->setText(reason);
    });
    // Hides the progress bar and Abort until start() shows them.
    setRunning(false);
}

ShowCompareDialog::~ShowCompareDialog() = default;

// Returns only when the dialog is closed. The comparison is started first because exec() blocks
// until then.
void ShowCompareDialog::run(QWidget *parent, const ConnectionSettings &device,
                            std::vector<ConfigTotal::TLoadElement> show, int showModel, bool send)
{
    ShowCompareDialog dialog(device, std::move(show), showModel, send, parent);
    dialog.start();
    dialog.exec();
}

void ShowCompareDialog::start()
{
    fList->clear();
    fStatus->setText(QStringLiteral("Reading the device..."));
    setRunning(true);
    fTransfer->compare(fShow, fShowModel);
}

// Returns group keys, not captions. Headings of a read-only list carry no check flag and are
// passed over, so such a list gives an empty result.
QStringList ShowCompareDialog::tickedGroups() const
{
    QStringList keys;
    for (int i = 0; i < fList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *group = fList->topLevelItem(i);
        if ((group->flags() & Qt::ItemIsUserCheckable) && group->checkState(0) == Qt::Checked)
            keys << group->data(0, GroupKeyRole).toString();
    }
    return keys;
}

// Escape and the window's close button end up here as well as Close, so a transfer is aborted
// whichever way the dialog is left.
void ShowCompareDialog::reject()
{
    fTransfer->abort();
    QDialog::reject();
}

// Ending a run does not switch Send back on; each result handler decides that for itself.
void ShowCompareDialog::setRunning(bool running)
{
    fProgress->setVisible(running);
    fAbort->setVisible(running);
    if (running)
        fSend->setEnabled(false);
}

// A new heading begins whenever the group differs from the previous entry's, so entries of one
// group must be adjacent: groups a, a, b give headings with 2 and 1 rows, but a, b, a would give
// three headings.
void ShowCompareDialog::showDifferences(const std::vector<ShowDifference> &differences, bool checkable)
{
    // Setting data, fonts and check states would otherwise emit itemChanged for each step while
    // the list is half built.
    const QSignalBlocker quiet(fList);
    fList->clear();
    QTreeWidgetItem *group = nullptr;
    QString groupKey;
    for (const ShowDifference &d : differences) {
        if (!group || d.group != groupKey) {
            groupKey = d.group;
            group = new QTreeWidgetItem(fList);
            group->setData(0, GroupKeyRole, d.group);
            group->setFirstColumnSpanned(true);
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
            // An item is checkable from its birth; a read-only list shows no boxes.
            if (checkable) {
                group->setFlags(group->flags() | Qt::ItemIsUserCheckable);
                group->setCheckState(0, Qt::Checked);
            } else {
                group->setFlags(group->flags() & ~Qt::ItemIsUserCheckable);
            }
        }
        auto *row = new QTreeWidgetItem(group, QStringList{d.text()});
        // Single settings get no box: a group is sent as a whole or not at all.
        row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
        row->setToolTip(0, d.key);
    }
    // Captions with their counts, once each group is complete.
    for (int i = 0; i < fList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *g = fList->topLevelItem(i);
        g->setText(0, QStringLiteral("%1 (%2)").arg(ShowGroups::Caption(g->data(0, GroupKeyRole).toString()))
                          .arg(g->childCount()));
    }
    fList->expandAll();
}

void ShowCompareDialog::sendClicked()
{
    // Read before anything changes, and checked again although the button is normally disabled
    // with no group ticked.
    const QStringList groups = tickedGroups();
    if (groups.isEmpty())
        return;
    fStatus->setText(QStringLiteral("Sending to the device..."));
    setRunning(true);
    // The list keeps the differences until the result replaces them; no tick changes meanwhile.
    fList->setEnabled(false);
    // Both outcomes are connected before send() is called, so the list is enabled again even if
    // the transfer fails at once. Using fList as context ends the connections with the list.
    connect(fTransfer, &ShowTransfer::sent, fList, [this] { fList->setEnabled(true); }, Qt::SingleShotConnection);
    connect(fTransfer, &ShowTransfer::failed, fList, [this] { fList->setEnabled(true); }, Qt::SingleShotConnection);
    fTransfer->send(groups);
}
