#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

// The fan and temperature alarms, in a window that stays above the console so that an
// alarm is not missed behind it.
class TForm_Fan_Temp : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 488;
    static constexpr int DesignHeight = 99;

    explicit TForm_Fan_Temp(QWidget *parent = nullptr);

    void SetMemo(const QString &text);
    QString MemoText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *Image_Fan;
    QPlainTextEdit *Memo_Fan;
};
