#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The fan and temperature alarms, in a window that stays above the console so that an
// alarm is not missed behind it. It grows to show every alarm whole: an operator must not
// have to scroll to read that the unit is about to shut down.
class TForm_Fan_Temp : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 488;
    static constexpr int DesignHeight = 99;

    explicit TForm_Fan_Temp(QWidget *parent = nullptr);

    void SetMemo(const QString &text);
    QString MemoText() const;
    QPushButton *AcknowledgeButton() const { return Button_Acknowledge; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitToText();

    QLabel *Image_Fan;
    QLabel *Memo_Fan;
    QPushButton *Button_Acknowledge;
};
