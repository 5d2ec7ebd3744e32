/*
 * Shows the alarm text in a tool window whose height follows the text. SetMemo() puts in the text
 * and refits the window; it does not show it, so the caller does that. Acknowledge and Escape both
 * just close the window, and each opening puts the focus on the button and centres the window on
 * its parent.
 */
#include "Form_Fan_Temp.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

TForm_Fan_Temp::TForm_Fan_Temp(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form_Fan_Temp"));
    setWindowTitle(QStringLiteral("Warning"));
    auto *layout = new QHBoxLayout(this);
    Image_Fan = new QLabel(this);
    Image_Fan->setObjectName(QStringLiteral("Image_Fan"));
    Image_Fan->setFixedSize(64, 64);
    Image_Fan->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(64, 64));
    Image_Fan->setToolTip(QStringLiteral("Device alarm"));
    Image_Fan->setAccessibleName(QStringLiteral("Device alarm"));
    layout->addWidget(Image_Fan, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    Memo_Fan = new QLabel(this);
    Memo_Fan->setObjectName(QStringLiteral("Memo_Fan"));
    Memo_Fan->setTextFormat(Qt::PlainText);
    Memo_Fan->setWordWrap(true);
    Memo_Fan->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Memo_Fan->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Memo_Fan->setAutoFillBackground(true);
    Memo_Fan->setMargin(4);
    QPalette tip = Memo_Fan->palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    Memo_Fan->setPalette(tip);
    column->addWidget(Memo_Fan, 1);
    // Closing is all an acknowledgement does: the next report of an alarm shows it again.
    Button_Acknowledge = new QPushButton(QStringLiteral("&Acknowledge"), this);
    Button_Acknowledge->setObjectName(QStringLiteral("Button_Acknowledge"));
    Button_Acknowledge->setDefault(true);
    connect(Button_Acknowledge, &QPushButton::clicked, this, &QWidget::close);
    column->addWidget(Button_Acknowledge, 0, Qt::AlignRight);
    layout->addLayout(column, 1);
    // Giving the window the focus passes it to the button.
    setFocusProxy(Button_Acknowledge);
    fitToText();
}

void TForm_Fan_Temp::SetMemo(const QString &text)
{
    // The alarms come as the device's tools write lines, with a carriage return.
    Memo_Fan->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    fitToText();
}

QString TForm_Fan_Temp::MemoText() const
{
    return Memo_Fan->text();
}

void TForm_Fan_Temp::fitToText()
{
    // As wide as designed, as high as the alarms need and never lower than designed.
    setFixedWidth(DesignWidth);
    // The layout is brought up to date first, so that the height is worked out from the new text.
    // A need of 150 gives 150, a need of 60 gives the designed 99.
    layout()->activate();
    setFixedHeight(qMax(DesignHeight, layout()->heightForWidth(DesignWidth)));
}

void TForm_Fan_Temp::keyPressEvent(QKeyEvent *event)
{
    // A plain QWidget does not close on Escape as a QDialog does.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm_Fan_Temp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for instance on restoring a minimised
    // window; focus and position then stay as they are.
    if (event->spontaneous())
        return;
    Button_Acknowledge->setFocus();
    // Centred on the console each time it opens.
    if (const QWidget *owner = parentWidget())
        move(owner->geometry().center() - rect().center());
}
