#pragma once

#include "ConfigTotal.h"
#include "DeviceSession.h"
#include "ShowDifference.h"

#include <QDialog>

#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class ShowTransfer;

// The differences between a show and the device, grouped by area; in send mode with a
// tick box per group and Send. All the work is the transfer engine's: this only shows it.
class ShowCompareDialog : public QDialog
{
    Q_OBJECT
public:
    ShowCompareDialog(const ConnectionSettings &device, std::vector<ConfigTotal::TLoadElement> show, int showModel,
                      bool send, QWidget *parent = nullptr);
    ~ShowCompareDialog() override;

    // Compares (and, in send mode, offers to send) and returns when the operator closes it.
    static void run(QWidget *parent, const ConnectionSettings &device, std::vector<ConfigTotal::TLoadElement> show,
                    int showModel, bool send);

    // Reads the device; the list fills once it has.
    void start();
    ShowTransfer &transfer() { return *fTransfer; }
    // The ticked groups' keys, in display order.
    QStringList tickedGroups() const;

public slots:
    // Closing aborts whatever runs.
    void reject() override;

private:
    void showDifferences(const std::vector<ShowDifference> &differences, bool checkable);
    void setRunning(bool running);
    void sendClicked();

    ShowTransfer *fTransfer;
    std::vector<ConfigTotal::TLoadElement> fShow;
    int fShowModel;
    bool fSendMode;
    QTreeWidget *fList;
    QLabel *fStatus;
    QProgressBar *fProgress;
    QPushButton *fAbort;
    QPushButton *fSend;
    QPushButton *fClose;
};
