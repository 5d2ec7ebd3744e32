#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class DeviceSession;
class TPageBindings;
class TSmartItems;

// The EDID choice of one of the five inputs that offer one: format and rate lists that
// send on every pick and show what the device reported.
class TForm_Edid : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_Edid(DeviceSession &session, QWidget *parent = nullptr);

    int GetDIM_INPUT() const { return fDIM_INPUT; }
    // Also shows the new input's values at once.
    void SetDIM_INPUT(int edid);
    int GetDIM_PLUG() const { return fDIM_PLUG; }
    void SetDIM_PLUG(int plug) { fDIM_PLUG = plug; }

    void Refresh_ComboFormatRate();
    TPageBindings &bindings() { return *fBindings; }

    TSmartItems *SmartItems_EDID_FORMAT = nullptr;
    TSmartItems *SmartItems_EDID_RATE = nullptr;
    QLabel *Label_Edid = nullptr;
    QPushButton *Ok = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TPageBindings *fBindings = nullptr;
    int fDIM_INPUT = 0;
    int fDIM_PLUG = 0;
};
