#pragma once

#include "ClassComDriverIndexed.h"

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The connection dialog, hosted on the main window's "Connection" page: the link type
// and its parameters. It only collects and checks them; the main window applies them
// to the driver when "Apply" is accepted.
class TConTypeCfgForm_Merak : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 337;
    static constexpr int DesignHeight = 326;

    explicit TConTypeCfgForm_Merak(QWidget *parent = nullptr);

    TConnectionType ConType() const { return fConType; }
    void SetConType(TConnectionType type);
    QString ComPort() const { return fComPort; }
    void SetComPort(const QString &name);
    int IpLocalPort() const { return fIpLocalPort; }
    void SetIpLocalPort(int port);
    int IpRemotePort() const { return fIpRemotePort; }
    void SetIpRemotePort(int port);
    QString IpRemoteAddress() const { return fIpRemoteAddress; }
    void SetIpRemoteAddress(const QString &address);

    void ClearComPortList();
    void AddComPortList(const QString &name);
    QStringList ComPortList() const { return fComPortList; }

    // Remembers the current values, to restore them on "Cancel".
    void MemoState();
    void ReCallState();
    // The values differ from those remembered by MemoState.
    bool ParametersModified() const;
    // An edit holds text other than the remembered settings it shows (typed, not applied).
    bool FieldsEdited() const;
    // The fields checked and taken as the settings, the errors shown; no OnConTypeCfgOk.
    bool AcceptFields();
    bool Exit() const { return fExit; }

    QPushButton *ApplyButton() const { return fApply; }
    QPushButton *CancelButton() const { return fCancel; }

    // The "Apply" button's work: validation, then OnConTypeCfgOk. False when a message
    // was shown and the dialog stays.
    bool Apply();
    void Cancel();

signals:
    void OnConTypeCfgChange();
    void OnConTypeCfgOk();
    void OnConTypeCfgCancel();

private:
    void filterEdit(QLineEdit *edit, bool address, QString *lastAccepted);

    TConnectionType fConType = ctNONE;
    int fIpLocalPort = 10000;
    int fIpRemotePort = 10500;
    QString fIpRemoteAddress;
    QString fComPort;
    QStringList fComPortList;
    TConnectionType fOldConType = ctNONE;
    int fOldIpLocalPort = 10000;
    int fOldIpRemotePort = 10500;
    QString fOldIpRemoteAddress;
    QString fOldComPort;
    QString fOldTcpIP;
    QString fOldUdpIP;
    int fNmbrPoint = 0;
    bool fExit = false;

    QButtonGroup *fTypes;
    QRadioButton *fRadio[4];
    QStackedWidget *fPanels;
    QComboBox *fPort;
    QLineEdit *fUdpAddress;
    QLineEdit *fUdpRemotePort;
    QLineEdit *fUdpLocalPort;
    QLineEdit *fTcpAddress;
    QLineEdit *fTcpRemotePort;
    QPushButton *fApply;
    QPushButton *fCancel;
};
