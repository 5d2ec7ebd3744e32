#pragma once

#include <QFlags>
#include <QString>

#include <functional>

class QWidget;

// The console's only message box. Titles and button labels are the console's own English
// texts whatever the system language, so an operator's screenshot reads the same
// everywhere.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn {
    mbOK = 0x001,
    mbCancel = 0x002,
    mbAbort = 0x004,
    mbRetry = 0x008,
    mbIgnore = 0x010,
    mbYes = 0x020,
    mbNo = 0x040,
    mbAll = 0x080,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

enum TModalResult { mrNone, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrYes, mrNo, mrAll, mrNoToAll, mrYesToAll };

QString MessageDialogTitle(TMsgDlgType kind);
QString MessageDialogButtonText(TMsgDlgBtn button);
TModalResult MessageDialogResultOf(TMsgDlgBtn button);

// Shows the box modally and returns the result of the button pressed; mrCancel when no
// box can be shown (no application object). defaultButton, when it is one of the buttons,
// is the one Return presses; without one, a box that offers mbNo defaults to it. Escape
// answers mbNo (or mbCancel when there is no mbNo).
TModalResult CustomMessageDialog(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons,
                                 QWidget *parent = nullptr, TMsgDlgButtons defaultButton = {});

// Tests answer the box instead of a person: while set, the responder is called in place
// of showing anything and its answer is returned.
using TMessageResponder = std::function<TModalResult(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons)>;
void SetMessageResponder(TMessageResponder responder);
