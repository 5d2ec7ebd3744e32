#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class OperatorChanges;

// Copies a whole preset between a preset memory of the device and the main or preview
// preset. The device does the copy; this window only asks for it (COPY_FROM, COPY_TO, then
// COPY_CTRL) and closes. In the matrix mode it also chooses which output a copy applies to.
class TForm_SavePreset : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 209;

    TForm_SavePreset(OperatorChanges &changes, QWidget *parent = nullptr);

    int mem() const { return Fmem; }
    void setMem(int slot) { Fmem = slot; }
    // The output choice shown: 1 "Output 1", 2 "Output 2", 0 "Output 1 & 2"; other values
    // leave it as it is.
    void setSplit(int split);
    int split() const { return fSplit; }
    void ShowOutputSelector(bool show);
    bool OutputSelectorShown() const;

    QPushButton *BitBtn_COPY_FROM_Preview = nullptr;
    QPushButton *BitBtn_COPY_FROM_Main = nullptr;
    QPushButton *BitBtn_COPY_TO_Preview = nullptr;
    QPushButton *BitBtn_COPY_TO_Main = nullptr;
    QLabel *Label_OutputSelection = nullptr;
    QComboBox *ComboBox_OutputSelection = nullptr;
    // Whether the memory in a slot holds nothing: loading it then asks first.
    std::function<bool(int slot)> MemoryEmpty;

signals:
    // The window was closed, by its close box or after a copy.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void copy(QPushButton *button, int from, int to);
    void outputChosen(int item);

    OperatorChanges &fChanges;
    int Fmem = 3;
    int fSplit = 0;
};
