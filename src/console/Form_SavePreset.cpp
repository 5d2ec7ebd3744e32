/*
 * Builds a small tool window whose four buttons ask for a preset copy between the slot held in
 * Fmem and the preview or main slot. A click ends in copy(), which passes the writes listed by
 * LiveSwitching::CopyRequest to OperatorChanges in their order and then closes the window, and
 * closeEvent() reports that as closed(). The output list works both ways: outputChosen() sends the
 * operator's pick as COPY_SPLIT, while setSplit() shows a value without sending it. The button
 * handlers read Fmem at the click, so setMem() also takes effect on a window already open.
 */
#include "Form_SavePreset.h"

#include "CustomMessageDialog.h"
#include "Dictionary.h"
#include "LiveSwitching.h"
#include "OperatorChanges.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
// The list's items, in order, and the COPY_SPLIT value each stands for.
constexpr int SplitOfItem[3] = {1, 2, 0};
} // namespace

TForm_SavePreset::TForm_SavePreset(OperatorChanges &changes, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , fChanges(changes)
{
    setObjectName(QStringLiteral("Form_SavePreset"));
    Label_OutputSelection = new QLabel(QStringLiteral("Apply to "), this);
    Label_OutputSelection->setObjectName(QStringLiteral("Label_OutputSelection"));
    Label_OutputSelection->setGeometry(8, 10, 60, 20);
    ComboBox_OutputSelection = new QComboBox(this);
    ComboBox_OutputSelection->setObjectName(QStringLiteral("ComboBox_OutputSelection"));
    ComboBox_OutputSelection->addItems({QStringLiteral("Output 1"), QStringLiteral("Output 2"), QStringLiteral("Output 1 & 2")});
    // Item 2 stands for split 0, which is also the initial fSplit, so the list and split() agree
    // from the start.
    ComboBox_OutputSelection->setCurrentIndex(2);
    ComboBox_OutputSelection->setGeometry(72, 8, DesignWidth - 80, 24);
    // Qt emits activated for a user's pick and not for setCurrentIndex(), so setSplit() can follow
    // a reported value without sending it back.
    connect(ComboBox_OutputSelection, &QComboBox::activated, this, &TForm_SavePreset::outputChosen);

    using namespace LiveSwitching;
    // The member pointer tells the loop which public field to fill; the connects and
    // ShowOutputSelector() below need all four filled.
    const struct
    {
        const char *name, *caption;
        QStyle::StandardPixmap glyph;
        QPushButton *TForm_SavePreset::*member;
    } buttons[] = {
        {"BitBtn_COPY_FROM_Preview", "Save from preview", QStyle::SP_DialogSaveButton, &TForm_SavePreset::BitBtn_COPY_FROM_Preview},
        {"BitBtn_COPY_FROM_Main", "Save from main", QStyle::SP_DialogSaveButton, &TForm_SavePreset::BitBtn_COPY_FROM_Main},
        {"BitBtn_COPY_TO_Preview", "Load to preview", QStyle::SP_DialogOpenButton, &TForm_SavePreset::BitBtn_COPY_TO_Preview},
        {"BitBtn_COPY_TO_Main", "Load to main", QStyle::SP_DialogOpenButton, &TForm_SavePreset::BitBtn_COPY_TO_Main},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(style()->standardIcon(b.glyph), QString::fromLatin1(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        this->*b.member = button;
    }
    connect(BitBtn_COPY_FROM_Preview, &QPushButton::clicked, this, [this] { copy(BitBtn_COPY_FROM_Preview, SlotPreview, Fmem); });
    connect(BitBtn_COPY_FROM_Main, &QPushButton::clicked, this, [this] { copy(BitBtn_COPY_FROM_Main, SlotMain, Fmem); });
    // Without a MemoryEmpty callback the load goes ahead unasked. Any answer but Yes leaves the
    // window open with nothing sent.
    connect(BitBtn_COPY_TO_Preview, &QPushButton::clicked, this, [this] {
        // An empty memory copied onto the preview wipes it: a slip of the hand on the wrong
        // memory must not cost the preview.
        if (MemoryEmpty && MemoryEmpty(Fmem)
            && CustomMessageDialog(QStringLiteral("Preset memory %1 is empty: loading it clears the preview. Load it?")
                                       .arg(Fmem - SlotPreviousMain),
                                   // Over the console when a key asked, with this window hidden.
                                   mtConfirmation, mbYes | mbNo, isVisible() ? this : parentWidget(), mbNo)
                   != mrYes)
            return;
        copy(BitBtn_COPY_TO_Preview, Fmem, SlotPreview);
    });
    connect(BitBtn_COPY_TO_Main, &QPushButton::clicked, this, [this] { copy(BitBtn_COPY_TO_Main, Fmem, SlotMain); });
    // A memory is never loaded straight onto the air.
    BitBtn_COPY_TO_Main->setEnabled(false);
    // This also gives the buttons their first geometry and the window its size, so it runs after
    // the buttons exist.
    ShowOutputSelector(false);
}

void TForm_SavePreset::copy(QPushButton *button, int from, int to)
{
    {
        // The memory load or save is one change of the operator's, named as its button.
        const OperatorChanges::Gesture gesture(fChanges, button->text());
        for (const LiveSwitching::CopyWrite &w : LiveSwitching::CopyRequest(from, to))
            fChanges.send(w.var, w.value);
    }
    // The gesture's scope has ended by now, so whatever listens to closed() runs outside this
    // change.
    close();
}

void TForm_SavePreset::outputChosen(int item)
{
    if (item < 0 || item >= 3)
        return;
    const OperatorChanges::Gesture gesture(fChanges, QStringLiteral("Apply to"));
    fChanges.send(Var::COPY_SPLIT, quint16(SplitOfItem[item]));
}

void TForm_SavePreset::setSplit(int split)
{
    // A value missing from the table changes neither fSplit nor the list: 2 selects item 1, while
    // 5 matches nothing.
    for (int item = 0; item < 3; ++item)
        if (SplitOfItem[item] == split) {
            fSplit = split;
            ComboBox_OutputSelection->setCurrentIndex(item);
        }
}

void TForm_SavePreset::ShowOutputSelector(bool show)
{
    Label_OutputSelection->setVisible(show);
    ComboBox_OutputSelection->setVisible(show);
    // The bool picks the row: with the selector shown each button sits 32 pixels lower, the first
    // at 40 instead of 8.
    const int tops[2][4] = {{8, 48, 96, 136}, {40, 80, 128, 168}};
    QPushButton *order[] = {BitBtn_COPY_FROM_Preview, BitBtn_COPY_FROM_Main, BitBtn_COPY_TO_Preview, BitBtn_COPY_TO_Main};
    for (int i = 0; i < 4; ++i)
        order[i]->setGeometry(8, tops[show][i], DesignWidth - 16, 34);
    setFixedSize(DesignWidth, show ? 249 : 216);
}

bool TForm_SavePreset::OutputSelectorShown() const
{
    // isHidden() reports the selector's own state; isVisible() would also be false whenever the
    // window itself is not shown.
    return !ComboBox_OutputSelection->isHidden();
}

void TForm_SavePreset::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit closed();
}
