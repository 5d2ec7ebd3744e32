#pragma once

// A question box answered as a person at the keyboard would: with a key pressed on the
// box itself, not through the message responder, so that its default button and its
// Escape are what is tried.

#include "CustomMessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs `action` and answers the box it raises with `key`; the box's text, or an empty
// text when none came up. `context` owns the poll's connection.
inline QString AnswerWith(QObject *context, const std::function<void()> &action, Qt::Key key)
{
    QString asked;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, context, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        asked = box->text();
        QTest::keyClick(box, key);
        // A box that ignored the key is not left up to hang the test.
        if (box->isVisible())
            box->done(QDialog::Rejected);
    });
    SetMessageResponder(nullptr);
    poll.start();
    action();
    poll.stop();
    return asked;
}
