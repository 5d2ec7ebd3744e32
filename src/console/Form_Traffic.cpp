/*
 * Keeps a timestamped log of the device's and the remote surface's messages in a read-only view.
 * The Add methods choose a prefix that marks origin and direction, and add() stamps the time,
 * escapes the text and appends it. Recording() gates the ordinary traffic, while warnings and the
 * count label are updated even when the window is hidden or paused.
 */
#include "Form_Traffic.h"

#include "TerminalText.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

TForm_Traffic::TForm_Traffic(QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , Memo_Traffic(new QPlainTextEdit(this))
    , CheckBox_Pause(new QCheckBox(QStringLiteral("Pause"), this))
    , Label_OscCounts(new QLabel(this))
{
    setObjectName(QStringLiteral("Form_Traffic"));
    setWindowTitle(QStringLiteral("Traffic"));
    resize(620, 420);
    Memo_Traffic->setObjectName(QStringLiteral("Memo_Traffic"));
    Memo_Traffic->setReadOnly(true);
    // Past this limit the view drops its oldest lines, warnings included, so warnings arriving
    // while the window is hidden cannot grow it without end.
    Memo_Traffic->setMaximumBlockCount(MaxLines);
    Memo_Traffic->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo_Traffic->setLineWrapMode(QPlainTextEdit::NoWrap);
    CheckBox_Pause->setObjectName(QStringLiteral("CheckBox_Pause"));
    auto *clear = new QPushButton(QStringLiteral("Clear"), this);
    clear->setObjectName(QStringLiteral("Button_Clear"));
    // Only the lines go; the count label keeps its text.
    connect(clear, &QPushButton::clicked, Memo_Traffic, &QPlainTextEdit::clear);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox_Pause);
    Label_OscCounts->setObjectName(QStringLiteral("Label_OscCounts"));
    buttons->addWidget(Label_OscCounts);
    buttons->addStretch();
    buttons->addWidget(clear);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo_Traffic);
    layout->addLayout(buttons);
}

bool TForm_Traffic::Recording() const
{
    // Lines arriving while this is false are dropped, not queued, so ending a pause does not bring
    // them back.
    return isVisible() && !CheckBox_Pause->isChecked();
}

void TForm_Traffic::add(const QString &prefix, const QString &line, qsizetype maxChars)
{
    // Shown escaped as the command-line client shows it: a NUL would end the line in the
    // view, and a control byte is exactly what someone reading traffic needs to see.
    Memo_Traffic->appendPlainText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + prefix
                                  + TerminalText::Printable(line, maxChars));
}

void TForm_Traffic::AddSent(const QString &line)
{
    if (Recording())
        add(QStringLiteral("> "), line);
}

void TForm_Traffic::AddReceived(const QString &line)
{
    if (Recording())
        add(QStringLiteral("< "), line);
}

void TForm_Traffic::AddWarning(const QString &text)
{
    // There is no Recording() test here, so a warning is also added during a pause.
    add(QStringLiteral("! "), text, TerminalText::MaxQuoted);
}

void TForm_Traffic::AddOsc(bool received, const QString &peer, const QString &text)
{
    // The peer is joined to the text first, so it is escaped with it and shares the MaxQuoted
    // limit.
    if (Recording())
        add(received ? QStringLiteral("OSC< ") : QStringLiteral("OSC> "), peer + QLatin1Char(' ') + text, TerminalText::MaxQuoted);
}

void TForm_Traffic::SetOscCounts(const QString &text)
{
    Label_OscCounts->setText(text);
}

QString TForm_Traffic::OscCounts() const
{
    return Label_OscCounts->text();
}

QString TForm_Traffic::Text() const
{
    return Memo_Traffic->toPlainText();
}
