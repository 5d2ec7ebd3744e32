#include "Form_Fan_Temp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStyle>

TForm_Fan_Temp::TForm_Fan_Temp(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form_Fan_Temp"));
    setWindowTitle(QStringLiteral("Warning"));
    resize(DesignWidth, DesignHeight);
    auto *layout = new QHBoxLayout(this);
    Image_Fan = new QLabel(this);
    Image_Fan->setObjectName(QStringLiteral("Image_Fan"));
    Image_Fan->setFixedSize(64, 64);
    Image_Fan->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(64, 64));
    Image_Fan->setToolTip(QStringLiteral("Device alarm"));
    Image_Fan->setAccessibleName(QStringLiteral("Device alarm"));
    layout->addWidget(Image_Fan, 0, Qt::AlignTop);
    Memo_Fan = new QPlainTextEdit(this);
    Memo_Fan->setObjectName(QStringLiteral("Memo_Fan"));
    Memo_Fan->setReadOnly(true);
    QPalette tip = Memo_Fan->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    Memo_Fan->setPalette(tip);
    layout->addWidget(Memo_Fan, 1);
}

void TForm_Fan_Temp::SetMemo(const QString &text)
{
    // The memo keeps lines as the device's tools write them, with a carriage return.
    Memo_Fan->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString TForm_Fan_Temp::MemoText() const
{
    return Memo_Fan->toPlainText();
}

void TForm_Fan_Temp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // Centred on the console each time it opens.
    if (const QWidget *owner = parentWidget())
        move(owner->geometry().center() - rect().center());
}
