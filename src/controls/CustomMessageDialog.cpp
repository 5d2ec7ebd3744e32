/*
 * Builds a message box from a kind, a text and a set of button flags, and turns the button pressed
 * into a TModalResult. CustomMessageDialog() first asks the stored responder, then checks that
 * widgets can exist, and otherwise adds its own labelled buttons and runs the box. A map from
 * button pointer to flag links the click back to MessageDialogResultOf(). The responder is one
 * process-wide slot with no lock, so it should be set before the calls it is to answer.
 */
#include "CustomMessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Returns a reference, so the setter and the dialog share one slot. As a function-local static it
// is made on first use and starts empty, which tests as false.
TMessageResponder &responder()
{
    static TMessageResponder r;
    return r;
}

// The order in which buttons are added. A new TMsgDlgBtn needs an entry here as well as in both
// switches below, or its flag is ignored.
constexpr TMsgDlgBtn AllButtons[] = {mbOK,     mbCancel, mbAbort, mbRetry,  mbIgnore,
                                     mbYes,    mbNo,     mbAll,   mbNoToAll, mbYesToAll};
} // namespace

void SetMessageResponder(TMessageResponder r)
{
    responder() = std::move(r);
}

QString MessageDialogTitle(TMsgDlgType kind)
{
    switch (kind) {
    case mtWarning: return QStringLiteral("Warning");
    case mtError: return QStringLiteral("Error");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Confirmation");
    case mtCustom: break;
    }
    return QStringLiteral("Custom");
}

QString MessageDialogButtonText(TMsgDlgBtn button)
{
    switch (button) {
    case mbOK: return QStringLiteral("Ok");
    case mbCancel: return QStringLiteral("Cancel");
    case mbAbort: return QStringLiteral("Abort");
    case mbRetry: return QStringLiteral("Retry");
    case mbIgnore: return QStringLiteral("Ignore");
    case mbYes: return QStringLiteral("Yes");
    case mbNo: return QStringLiteral("No");
    case mbAll: return QStringLiteral("All");
    case mbNoToAll: return QStringLiteral("No To All");
    case mbYesToAll: return QStringLiteral("Yes To All");
    }
    return QString();
}

TModalResult MessageDialogResultOf(TMsgDlgBtn button)
{
    switch (button) {
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    }
    return mrNone;
}

TModalResult CustomMessageDialog(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons, QWidget *parent,
                                 TMsgDlgButtons defaultButton)
{
    // Comes before the application check, so a responder also answers in a program without
    // widgets. It is not given the parent or the default button.
    if (responder())
        return responder()(text, kind, buttons);
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return mrCancel;

    // Indexed by the kind's ordinal, so the order must follow TMsgDlgType: mtConfirmation is 3 and
    // gives Question.
    static const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical, QMessageBox::Information,
                                              QMessageBox::Question, QMessageBox::NoIcon};
    QMessageBox box(icons[kind], MessageDialogTitle(kind), text, QMessageBox::NoButton, parent);
    // Messages quote file names and device text; markup in them is shown, never obeyed.
    box.setTextFormat(Qt::PlainText);
    // A question with a No never lets Return or Escape answer Yes: what it asks about is
    // one an operator must choose on purpose, mid-show, without reading twice.
    if (!defaultButton && buttons.testFlag(mbNo))
        defaultButton = mbNo;
    QHash<QAbstractButton *, TMsgDlgBtn> map;
    for (TMsgDlgBtn b : AllButtons) {
        if (!buttons.testFlag(b))
            continue;
        const QMessageBox::ButtonRole role = b == mbCancel || b == mbNo || b == mbAbort || b == mbNoToAll
                                                 ? QMessageBox::RejectRole
                                                 : QMessageBox::AcceptRole;
        QPushButton *pb = box.addButton(MessageDialogButtonText(b), role);
        pb->setObjectName(QStringLiteral("Button_") + MessageDialogButtonText(b).remove(QLatin1Char(' ')));
        map.insert(pb, b);
        // Compares the whole set: a defaultButton of two flags matches no button here.
        if (defaultButton == TMsgDlgButtons(b))
            box.setDefaultButton(pb);
        // With Yes, No and Cancel, Cancel is visited first but fails this test, so Escape goes to
        // No.
        if (b == mbNo || (b == mbCancel && !buttons.testFlag(mbNo)))
            box.setEscapeButton(pb);
    }
    // An empty set of flags still gets an Ok, so the box can be closed.
    if (map.isEmpty())
        map.insert(box.addButton(MessageDialogButtonText(mbOK), QMessageBox::AcceptRole), mbOK);
    box.exec();
    const auto it = map.constFind(box.clickedButton());
    return it == map.constEnd() ? mrCancel : MessageDialogResultOf(it.value());
}
