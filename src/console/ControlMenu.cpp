/*
 * Builds the Control and Help menus and carries values both ways between their items and the
 * device. A click handler first puts the radio mark back to the last reported state, then sends
 * the wanted value through fChanges; the matching Change handler later reads the device's value
 * from fDriver and moves the mark. fStandByMarked and fRateMarked hold that state between the two.
 * The projector message window follows the same cycle: reported codes fill its texts, and the
 * codes entered for a message are sent one element at a time.
 */
#include "ControlMenu.h"

#include "ControlServices.h"
#include "Form_MessageProjector.h"
#include "MainWindowLogic.h"
#include "Mnemonics.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

// Apart from the message window's clear signal, nothing is connected here, so an item has no
// effect until its owner connects it to a handler. The session's driver and changes are kept by
// reference and must outlive this object.
ControlMenu::ControlMenu(DeviceSession &session, QMenuBar *bar, QWidget *window, QObject *parent)
    : QObject(parent)
    , fDriver(session.driver())
    , fChanges(session.changes())
{
    QMenu *control = bar->addMenu(QStringLiteral("&Control"));
    RS232LANSetup1 = control->addAction(QStringLiteral("&RS232/LAN Setup"));
    RS232LANSetup1->setObjectName(QStringLiteral("RS232LANSetup1"));
    RS232LANSetup1->setVisible(false);
    AdvancedUser1 = control->addAction(QStringLiteral("&Advanced User"));
    AdvancedUser1->setObjectName(QStringLiteral("AdvancedUser1"));
    AdvancedUser1->setVisible(false);
    Traffic1 = control->addAction(QStringLiteral("&Traffic"));
    Traffic1->setObjectName(QStringLiteral("Traffic1"));
    RemoteControl1 = control->addAction(QStringLiteral("Re&mote control\u2026"));
    RemoteControl1->setObjectName(QStringLiteral("RemoteControl1"));

    QMenu *standBy = control->addMenu(QStringLiteral("&Stand by"));
    standBy->setObjectName(QStringLiteral("Standby1"));
    fStandByItems = new QActionGroup(this);
    MenuItem_STDBY_REQUEST_StandBy = standBy->addAction(QStringLiteral("&Stand By"));
    MenuItem_STDBY_REQUEST_StandBy->setObjectName(QStringLiteral("MenuItem_STDBY_REQUEST_StandBy"));
    MenuItem_STDBY_REQUEST_WakeUp = standBy->addAction(QStringLiteral("&Wake Up"));
    MenuItem_STDBY_REQUEST_WakeUp->setObjectName(QStringLiteral("MenuItem_STDBY_REQUEST_WakeUp"));
    for (QAction *item : {MenuItem_STDBY_REQUEST_StandBy, MenuItem_STDBY_REQUEST_WakeUp}) {
        item->setCheckable(true);
        fStandByItems->addAction(item);
    }
    // Stand By is the mark shown until the device reports a value that has an item.
    fStandByMarked = MenuItem_STDBY_REQUEST_StandBy;
    fStandByMarked->setChecked(true);

    QMenu *rate = standBy->addMenu(QStringLiteral("&Baud Rate"));
    rate->setObjectName(QStringLiteral("BaudRate1"));
    fRateItems = new QActionGroup(this);
    QStringList rateTexts;
    for (const ControlServices::TRateItem &r : ControlServices::RateItems)
        rateTexts << QString::fromLatin1(r.text);
    rateTexts = Mnemonics::Assign(rateTexts);
    for (const ControlServices::TRateItem &r : ControlServices::RateItems) {
        // Here RateItems is the member vector, not the table being looped over: its size before
        // the push_back is the index of the current item, 0 for the first and 3 for the fourth.
        QAction *item = rate->addAction(rateTexts.value(int(RateItems.size())));
        item->setObjectName(QStringLiteral("STDBY_PROJ_RATE%1").arg(r.tag));
        item->setData(r.tag);
        item->setCheckable(true);
        // Adding in table order lets an index from RateItemOfValue pick the right action from the
        // group's list later.
        fRateItems->addAction(item);
        RateItems.push_back(item);
    }
    // Value 3 stands at index 0 of the table, so "19200 bauds" is marked until a rate is reported.
    fRateMarked = fRateItems->actions().value(ControlServices::RateItemOfValue(3));
    fRateMarked->setChecked(true);

    QMenu *codes = standBy->addMenu(QStringLiteral("&Register codes to stand by projector"));
    codes->setObjectName(QStringLiteral("Registercodestostandbyprojector1"));
    MessageOn1 = codes->addAction(QStringLiteral("Message &On"));
    MessageOn1->setObjectName(QStringLiteral("MessageOn1"));
    MessageOff1 = codes->addAction(QStringLiteral("Message O&ff"));
    MessageOff1->setObjectName(QStringLiteral("MessageOff1"));

    Erasememories1 = control->addAction(QStringLiteral("&Erase memories"));
    Erasememories1->setObjectName(QStringLiteral("Erasememories1"));
    Erasememories1->setVisible(false);

    control->addSeparator();
    KeyboardShortcuts1 = control->addAction(QStringLiteral("&Keyboard shortcuts"));
    KeyboardShortcuts1->setObjectName(QStringLiteral("KeyboardShortcuts1"));
    KeyboardShortcuts1->setCheckable(true);
    KeyboardShortcuts1->setChecked(true);

    fForm_MessageProjector = new TForm_MessageProjector(window);
    connect(fForm_MessageProjector, &TForm_MessageProjector::OnMSGClear, this, [this](int onOff) {
        const OperatorChanges::Gesture gesture(fChanges, QStringLiteral("Clear projector message"));
        // Clearing goes out as 3 for the On message and 4 for the Off message. _ON is 0, so onOff
        // has to be compared with it and not tested as a truth value.
        fChanges.send(Var::STDBYPROJ_CTRL, onOff == ControlServices::_ON ? 3 : 4);
    });

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    ShortcutsList1 = help->addAction(QStringLiteral("&Keyboard shortcuts"));
    ShortcutsList1->setObjectName(QStringLiteral("ShortcutsList1"));
    About1 = help->addAction(QStringLiteral("&About"));
    About1->setObjectName(QStringLiteral("About1"));
}

// Serves both to undo the check Qt gave a clicked item and to show a new report. A null item
// clears the whole group.
void ControlMenu::markMenuItem(QActionGroup *group, QAction *item)
{
    // Silences the group's own signals until return; those of the single actions still go out.
    const QSignalBlocker block(group);
    if (item) {
        item->setChecked(true);
        return;
    }
    // A value no item stands for: none is marked.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QAction *a : group->actions())
        a->setChecked(false);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

void ControlMenu::MenuItem_STDBY_REQUEST_StandByClick()
{
    markMenuItem(fStandByItems, fStandByMarked);
    // The mark is already back before this test, so it stays right even when the model gets no
    // command.
    if (ControlServices::StandBySends(fDriver.GetVar(Var::DEV))) {
        const OperatorChanges::Gesture gesture(fChanges, QStringLiteral("Stand By"));
        fChanges.send(Var::STDBYREQUEST, 1);
    }
}

void ControlMenu::MenuItem_STDBY_REQUEST_WakeUpClick()
{
    markMenuItem(fStandByItems, fStandByMarked);
    if (ControlServices::StandBySends(fDriver.GetVar(Var::DEV))) {
        const OperatorChanges::Gesture gesture(fChanges, QStringLiteral("Wake Up"));
        fChanges.send(Var::STDBYREQUEST, 0);
    }
}

void ControlMenu::OrviaVariables1STDBYREQUESTChange()
{
    const auto item = MainWindowLogic::StandByItemOfValue(fDriver.GetVar(Var::STDBYREQUEST));
    // A value without an item leaves the last mark in place, unlike an unknown rate, which clears
    // its group.
    if (!item)
        return;
    fStandByMarked = *item == MainWindowLogic::StandByItem::WakeUp ? MenuItem_STDBY_REQUEST_WakeUp
                                                                   : MenuItem_STDBY_REQUEST_StandBy;
    markMenuItem(fStandByItems, fStandByMarked);
}

void ControlMenu::STDBY_PROJ_RATEClick(int tag)
{
    markMenuItem(fRateItems, fRateMarked);
    const OperatorChanges::Gesture gesture(fChanges, QStringLiteral("Baud Rate"));
    fChanges.send(Var::STDBYPROJ_RATE, quint16(tag));
}

void ControlMenu::OrviaVariables1STDBYPROJ_RATEChange()
{
    const int item = ControlServices::RateItemOfValue(fDriver.GetVar(Var::STDBYPROJ_RATE));
    // The null mark is remembered too: a click on a rate before the next known report leaves the
    // group cleared again.
    fRateMarked = item < 0 ? nullptr : fRateItems->actions().value(item);
    markMenuItem(fRateItems, fRateMarked);
}

void ControlMenu::openMessage(int onOff)
{
    fForm_MessageProjector->SetOnOFF(ControlServices::TOnOFF(onOff));
    // Already open on the other kind: the new kind's message replaces it at once.
    if (fForm_MessageProjector->isVisible())
        fForm_MessageProjector->GestionRefresh();
    fForm_MessageProjector->show();
    fForm_MessageProjector->raise();
}

void ControlMenu::MessageOn1Click()
{
    openMessage(ControlServices::_ON);
}

void ControlMenu::MessageOff1Click()
{
    openMessage(ControlServices::_OFF);
}

void ControlMenu::OrviaVariables1STDBYPROJ_ONChange()
{
    // The variable's own length bounds the read: ReportedMessage calls the lambda only for indexes
    // below it and stops at the first 0.
    const int length = fDriver.GetVarData(Var::STDBYPROJ_ON).DimensionLength(0);
    fForm_MessageProjector->SetEdit_Message_On(ControlServices::ReportedMessage(
        [this](int i) { return int(fDriver.GetVarDim1(i, Var::STDBYPROJ_ON)); }, length));
}

void ControlMenu::OrviaVariables1STDBYPROJ_OFFChange()
{
    const int length = fDriver.GetVarData(Var::STDBYPROJ_OFF).DimensionLength(0);
    fForm_MessageProjector->SetEdit_Message_Off(ControlServices::ReportedMessage(
        [this](int i) { return int(fDriver.GetVarDim1(i, Var::STDBYPROJ_OFF)); }, length));
}

void ControlMenu::POnMSGOKChange(QObject *, int onOff, int count, const QVector<int> &codes)
{
    // onOff chooses the array to write. Each pair below is an element index and its code, sent
    // separately under one gesture that lasts until the function returns.
    const int var = onOff == ControlServices::_ON ? Var::STDBYPROJ_ON : Var::STDBYPROJ_OFF;
    const OperatorChanges::Gesture gesture(fChanges, onOff == ControlServices::_ON ? QStringLiteral("Message On")
                                                                                   : QStringLiteral("Message Off"));
    for (const auto &[element, code] : MainWindowLogic::MessageWrites(count, codes))
        fChanges.send(var, TVarArrayGetIndex{element}, quint16(code));
}

void ControlMenu::lost()
{
    // An open window is cancelled through the handler of its own button; a hidden one is left
    // alone.
    if (fForm_MessageProjector->isVisible())
        fForm_MessageProjector->Button_cancelClick();
}
