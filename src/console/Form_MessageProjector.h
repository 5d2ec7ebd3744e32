#pragma once

#include "ControlServices.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The codes the device sends a projector to switch it on or off. The operator types them
// in the message field, one key a code, and the line under it spells them, control codes
// by name, so that what will be sent can be read.
class TForm_MessageProjector : public QWidget
{
    Q_OBJECT
public:
    using TOnOFF = ControlServices::TOnOFF;
    static constexpr int DesignWidth = 840;
    static constexpr int DesignHeight = 146;

    explicit TForm_MessageProjector(QWidget *parent = nullptr);

    // The kind of message the window edits; the label names it.
    void SetOnOFF(TOnOFF kind);
    TOnOFF GetOnOFF() const { return FOnOFF; }
    void SetLabel_Message(const QString &text);
    // The messages the device holds. The one the window shows is taken again at once, so
    // that the field, the spelled line and what "Ok" sends stay the device's.
    void SetEdit_Message_On(const QString &text);
    void SetEdit_Message_Off(const QString &text);
    QString Edit_Message_On() const { return FEdit_Message_On; }
    QString Edit_Message_Off() const { return FEdit_Message_Off; }

    // One key of the message field; false when the message is full and the key is refused.
    bool Edit_MessageKeyPress(int code);
    void Button_okClick();
    void Button_cancelClick();
    void Button_ClearClick();
    // Empties the field, the spelled line and the codes.
    void GestionClear();
    // Shows the stored message of the kind shown, spelled and counted as if it were typed.
    void GestionRefresh();

    const ControlServices::TProjectorMessage &Message() const { return fMessage; }

signals:
    // "Ok": the kind, the number of codes and the codes, with 0 after the last one.
    void OnMSGOKChange(QObject *sender, int onOff, int count, const QVector<int> &codes);
    // "Clear": the device is asked to empty the stored message of that kind.
    void OnMSGClear(int onOff);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow() { GestionRefresh(); }
    QString stored() const { return FOnOFF == ControlServices::_ON ? FEdit_Message_On : FEdit_Message_Off; }

    TOnOFF FOnOFF = ControlServices::_ON;
    QString FLabel_Message;
    QString FEdit_Message_On;
    QString FEdit_Message_Off;
    ControlServices::TProjectorMessage fMessage;
    QLabel *Label_Message;
    QLineEdit *Edit_Message;
    QLineEdit *Edit_InfoMessage;
};
