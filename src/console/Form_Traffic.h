#pragma once

#include <QDialog>

class QPlainTextEdit;
class QCheckBox;
class QLabel;

// The raw lines exchanged with the device and the link's warnings, for when a device
// misbehaves. Lines are recorded only while the window is open, so a flood of reports
// costs nothing when nobody looks; warnings are always kept.
class TForm_Traffic : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxLines = 5000;

    explicit TForm_Traffic(QWidget *parent = nullptr);

    bool Recording() const;
    void AddSent(const QString &line);
    void AddReceived(const QString &line);
    void AddWarning(const QString &text);
    // The remote surface's messages, marked apart from the device's lines; its counts
    // (errors and ignored senders among them) are kept whether or not the window records.
    void AddOsc(bool received, const QString &peer, const QString &text);
    void SetOscCounts(const QString &text);
    QString OscCounts() const;
    QString Text() const;

private:
    void add(const QString &prefix, const QString &line, qsizetype maxChars = -1);

    QPlainTextEdit *Memo_Traffic;
    QCheckBox *CheckBox_Pause;
    QLabel *Label_OscCounts;
};
