#pragma once

#include "DeviceSession.h"

#include <QObject>
#include <QString>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;
class QWidget;
class TEditUpDown;
class TForm_About;
class TForm_Fan_Temp;
class TForm_Traffic;

// What the main window tells of the device besides its pages: the status bar's panels,
// the alarms (fan and temperature) in the status bar and their window, the banner of a
// refused device, the update notice, link warnings and the versions the About window lists.
class StatusArea : public QObject
{
    Q_OBJECT
public:
    static constexpr int StatusBarHeight = 22;
    static constexpr int BannerHeight = 29;
    static constexpr int UpdateNoticeHeight = 28;
    // The status bar's panels, left to right.
    enum Panel { spIcon, spDeviceConnected, spInfoComm, spVersionSoftware, spVersionDevice, spDeviceState, PanelCount };

    // bar: the window's status bar; body: where the banner and the update notice go;
    // window: the alarm window's parent.
    StatusArea(DeviceSession &session, QStatusBar *bar, QWidget *body, QWidget *window, TForm_About &about,
               TForm_Traffic &traffic, QObject *parent = nullptr);

    void setPanel(int panel, const QString &text);
    QString PanelText(int panel) const;

    // Working offline on a show: the connection panel says so, on a colour of its own,
    // whatever the connection to the show's device goes through (that stays in its tip).
    // An empty name: the panel shows the connection again.
    static constexpr char OfflineColour[] = "darkorange";
    void setOffline(const QString &showName);
    bool OfflineShown() const { return !fOfflineText.isEmpty(); }

    // The alarms.
    TForm_Fan_Temp &Form_Fan_Temp() { return *fForm_Fan_Temp; }
    QString InfoTxtSlide(int i) const { return FInfoTxtSlide[std::size_t(i)]; }
    void OrviaVariables1FAN_SPEED_ALERTChange();
    void OrviaVariables1TEMP_ALERT_GLOBALChange();
    void GestionInfoSlide();

    // The banner of a device this console refuses; it blinks while shown.
    void showNotCompatible();
    void hideNotCompatible();
    bool NotCompatibleShown() const;

    // The update notice.
    QPushButton *Button_ok_updater = nullptr;
    void OrviaVariables1VERVChange();
    void Button_ok_updaterClick();
    bool UpdateNoticeShown() const;
    QString UpdateNoticeText() const;

    // The versions and the state lines of the device.
    void OrviaVariables1VERUPDChange();
    void OrviaVariables1VERI1Change();
    void OrviaVariables1VERI2Change();
    void OrviaVariables1VERI3Change();
    void OrviaVariables1VERI4Change();
    void OrviaVariables1VERKChange();
    void OrviaVariables1OPTChange();
    void OrviaVariables1REVChange();
    void OrviaVariables1DOLLARChange();

    // A warning of the link or of a sequence: the device state panel and the traffic log.
    void linkWarning(const QString &text);

    // Values the device reported above 65535 were stored as 0: while the device is loaded
    // and any such value came since it connected, the status bar says the mirror may differ
    // from the device, with a new dump one click away.
    void followValuesStoredAsZero();
    bool MirrorNoticeShown() const;
    QString MirrorNoticeText() const;
    QPushButton *RefreshFromDeviceButton() const { return fRefreshFromDevice; }

    // The small "OSC" mark while the remote surface listens; tip: where.
    void setRemoteIndicator(bool running, const QString &tip);
    bool RemoteIndicatorShown() const;

private:
    void buildBanner(QWidget *body);
    void buildUpdateNotice(QWidget *window);
    void setUpdateNoticeShown(bool shown);

    TComDriverOrvia &fDriver;
    TForm_About &fForm_About;
    TForm_Traffic &fForm_Traffic;
    std::array<QLabel *, PanelCount> fPanels{};
    TEditUpDown *EditUpDown_Info = nullptr;
    TForm_Fan_Temp *fForm_Fan_Temp = nullptr;
    std::array<QString, 2> FInfoTxtSlide; // the fan's, then the temperature's
    QFrame *Panel_Not_Compatible = nullptr;
    QLabel *fNotCompatibleLabel = nullptr;
    QTimer *fBlink = nullptr;
    bool fBlinkOn = true; // the banner's text is in its bright phase
    QFrame *Panel_updater = nullptr;
    QToolBar *fUpdaterRow = nullptr;
    QLabel *fUpdaterText = nullptr;
    QStatusBar *fBar;
    QLabel *fRemoteIndicator = nullptr;
    DeviceSession &fSession;
    QLabel *fMirrorNotice = nullptr;
    QPushButton *fRefreshFromDevice = nullptr;
    int fZeroedShown = 0;
    QString fOfflineText;
    QString fConnectionText; // what the connection panel would show online
};
