/*
 * Edits the codes of a projector's on or off message, one key press at a time. An event filter
 * hands each key to the code list before the field sees it, so the field, the spelled line and the
 * list grow together. The device's two texts are kept apart from what is being typed and are
 * replayed through the same key path whenever the window is shown or the text on display changes.
 * Ok emits the list, and Clear emits a request.
 */
#include "Form_MessageProjector.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace ControlServices;

TForm_MessageProjector::TForm_MessageProjector(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Form_MessageProjector"));
    setWindowTitle(QStringLiteral("Message projector"));
    resize(DesignWidth, DesignHeight);

    auto *layout = new QVBoxLayout(this);
    Label_Message = new QLabel(QStringLiteral("Message ..."), this);
    Label_Message->setObjectName(QStringLiteral("Label_Message"));
    layout->addWidget(Label_Message);
    Edit_Message = new QLineEdit(this);
    Edit_Message->setObjectName(QStringLiteral("Edit_Message"));
    // The filter runs before the line edit handles a key, which is what lets a refused key be kept
    // out of the field.
    Edit_Message->installEventFilter(this);
    layout->addWidget(Edit_Message);
    Edit_InfoMessage = new QLineEdit(this);
    Edit_InfoMessage->setObjectName(QStringLiteral("Edit_InfoMessage"));
    Edit_InfoMessage->setReadOnly(true);
    Edit_InfoMessage->setFrame(false);
    Edit_InfoMessage->setFocusPolicy(Qt::NoFocus);
    QPalette tip = Edit_InfoMessage->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    Edit_InfoMessage->setPalette(tip);
    layout->addWidget(Edit_InfoMessage);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [&](const char *name, const char *caption, void (TForm_MessageProjector::*click)()) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QLatin1String(name));
        // Enter is a code of the message, never a press of a button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, click);
        buttons->addWidget(b);
    };
    button("Button_ok", "Ok", &TForm_MessageProjector::Button_okClick);
    button("Button_cancel", "Cancel", &TForm_MessageProjector::Button_cancelClick);
    button("Button_Clear", "Clear", &TForm_MessageProjector::Button_ClearClick);
    layout->addLayout(buttons);
}

void TForm_MessageProjector::SetOnOFF(TOnOFF kind)
{
    FOnOFF = kind;
    SetLabel_Message(kind == _ON ? QStringLiteral("Message On") : QStringLiteral("Message Off"));
}

void TForm_MessageProjector::SetLabel_Message(const QString &text)
{
    FLabel_Message = text;
    Label_Message->setText(text);
}

// The text is stored in every case, but the replay runs only if this kind is on display. A hidden
// window catches up in showEvent.
void TForm_MessageProjector::SetEdit_Message_On(const QString &text)
{
    FEdit_Message_On = text;
    if (FOnOFF == _ON && isVisible())
        GestionRefresh();
}

void TForm_MessageProjector::SetEdit_Message_Off(const QString &text)
{
    FEdit_Message_Off = text;
    if (FOnOFF == _OFF && isVisible())
        GestionRefresh();
}

bool TForm_MessageProjector::Edit_MessageKeyPress(int code)
{
    if (!fMessage.add(code)) {
        QApplication::beep();
        return false;
    }
    Edit_InfoMessage->setText(fMessage.spelled());
    return true;
}

void TForm_MessageProjector::GestionClear()
{
    Edit_Message->clear();
    Edit_InfoMessage->clear();
    fMessage.clear();
}

// Replays the stored text through Edit_MessageKeyPress and stops at the first refused code. If the
// fourth of five characters is refused, taken stays 3 and the field gets the first three. setText
// sends no key press, so the codes are not added twice.
void TForm_MessageProjector::GestionRefresh()
{
    GestionClear();
    const QString message = stored();
    int taken = 0;
    while (taken < message.size() && Edit_MessageKeyPress(message.at(taken).unicode()))
        ++taken;
    // The field holds what the codes hold, no more.
    Edit_Message->setText(message.left(taken));
}

void TForm_MessageProjector::Button_okClick()
{
    const auto &table = fMessage.codes();
    // The codes are copied into the vector before any slot runs, so a slot that stores a new text
    // and triggers a replay cannot alter what is sent.
    emit OnMSGOKChange(this, FOnOFF, fMessage.count(), QVector<int>(table.begin(), table.end()));
    fMessage.clear();
    close();
}

void TForm_MessageProjector::Button_cancelClick()
{
    fMessage.clear();
    close();
}

void TForm_MessageProjector::Button_ClearClick()
{
    // The stored text is left as it is here. The refresh drops unsent typing and shows that text
    // again until a setter brings a new one.
    emit OnMSGClear(FOnOFF);
    GestionRefresh();
}

void TForm_MessageProjector::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimized
    // window. Replaying then would lose the codes typed so far.
    if (event->spontaneous())
        return;
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    FormShow();
}

bool TForm_MessageProjector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit_Message && event->type() == QEvent::KeyPress) {
        const int code = KeyCode(static_cast<QKeyEvent *>(event)->text());
        // A key without text (an arrow, a modifier) edits the field and is no code; a
        // refused one does not reach the field either.
        if (code >= 0 && !Edit_MessageKeyPress(code))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
