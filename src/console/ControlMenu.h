#pragma once

#include "DeviceSession.h"

#include <QObject>
#include <QVector>

#include <vector>

class QAction;
class QActionGroup;
class QMenuBar;
class QWidget;
class TForm_MessageProjector;

// The Control menu and the Help menu: the setup items, stand-by and wake-up, the
// projector's baud rate and the codes that put it to stand-by. The radio items show what
// the device reports; an operator's choice only asks the device, whose report marks it.
class ControlMenu : public QObject
{
    Q_OBJECT
public:
    // bar: where the menu goes, after the menus already in it; window: the projector
    // message window's parent.
    ControlMenu(DeviceSession &session, QMenuBar *bar, QWidget *window, QObject *parent = nullptr);

    // The items, for the main window to wire and tests to find by name.
    QAction *RS232LANSetup1 = nullptr;
    QAction *AdvancedUser1 = nullptr;
    QAction *Traffic1 = nullptr;
    QAction *RemoteControl1 = nullptr;
    QAction *MenuItem_STDBY_REQUEST_StandBy = nullptr;
    QAction *MenuItem_STDBY_REQUEST_WakeUp = nullptr;
    std::vector<QAction *> RateItems; // in the order of ControlServices::RateItems
    QAction *MessageOn1 = nullptr;
    QAction *MessageOff1 = nullptr;
    QAction *Erasememories1 = nullptr;
    // The live keys on or off; saved with the settings.
    QAction *KeyboardShortcuts1 = nullptr;
    // The Help menu: the list of the keys, and About.
    QAction *ShortcutsList1 = nullptr;
    QAction *About1 = nullptr;
    TForm_MessageProjector &Form_MessageProjector() { return *fForm_MessageProjector; }

    void MenuItem_STDBY_REQUEST_StandByClick();
    void MenuItem_STDBY_REQUEST_WakeUpClick();
    void OrviaVariables1STDBYREQUESTChange();
    void STDBY_PROJ_RATEClick(int tag);
    void OrviaVariables1STDBYPROJ_RATEChange();
    void MessageOn1Click();
    void MessageOff1Click();
    void OrviaVariables1STDBYPROJ_ONChange();
    void OrviaVariables1STDBYPROJ_OFFChange();
    void POnMSGOKChange(QObject *sender, int onOff, int count, const QVector<int> &codes);
    // Codes typed for a device that is gone would go nowhere; its messages come again
    // with the next load.
    void lost();

private:
    // A radio item shows the device's state: an operator's choice goes back to it.
    void markMenuItem(QActionGroup *group, QAction *item);
    void openMessage(int onOff);

    TComDriverOrvia &fDriver;
    OperatorChanges &fChanges;
    TForm_MessageProjector *fForm_MessageProjector;
    QActionGroup *fStandByItems = nullptr;
    QAction *fStandByMarked = nullptr;
    QActionGroup *fRateItems = nullptr;
    QAction *fRateMarked = nullptr;
};
