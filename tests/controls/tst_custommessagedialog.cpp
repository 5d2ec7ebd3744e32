/*
 * Checks a modal message dialog from outside: the title given for each kind, the result returned
 * for a press, and the answer coming from a responder callback. The data-driven tests take their
 * rows from the matching _data slots. Because the dialog call blocks until it is answered, the
 * press is queued before the call and carried out inside the dialog's own event loop.
 */
#include "CustomMessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TstCustomMessageDialog : public QObject
{
    Q_OBJECT
private slots:
    void titles_data();
    void titles();
    void pressedButtonIsTheResult_data();
    void pressedButtonIsTheResult();
    void responderAnswersInstead();
};

void TstCustomMessageDialog::titles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("0") << 0 << "Warning";
    QTest::newRow("1") << 1 << "Error";
    QTest::newRow("2") << 2 << "Information";
    QTest::newRow("3") << 3 << "Confirmation";
    QTest::newRow("4") << 4 << "Custom";
}

void TstCustomMessageDialog::titles()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QCOMPARE(MessageDialogTitle(TMsgDlgType(kind)), title);
}

void TstCustomMessageDialog::pressedButtonIsTheResult_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("ok") << int(mbOK) << "Ok" << int(mrOk) << QStringList{"Ok"};
    QTest::newRow("ok/cancel, cancel") << int(mbOK | mbCancel) << "Cancel" << int(mrCancel) << QStringList{"Ok", "Cancel"};
    QTest::newRow("no to all") << int(mbYes | mbNo | mbNoToAll | mbYesToAll) << "No To All" << int(mrNoToAll)
                               << QStringList{"Yes", "No", "No To All", "Yes To All"};
    QTest::newRow("abort/retry/ignore") << int(mbAbort | mbRetry | mbIgnore) << "Retry" << int(mrRetry)
                                        << QStringList{"Abort", "Retry", "Ignore"};
    // An empty press stands for closing the box through reject(); with Ok and Cancel offered the
    // result is then mrCancel.
    QTest::newRow("closed without a button") << int(mbOK | mbCancel) << QString() << int(mrCancel)
                                             << QStringList{"Ok", "Cancel"};
}

void TstCustomMessageDialog::pressedButtonIsTheResult()
{
    QFETCH(int, buttons);
    QFETCH(QString, press);
    QFETCH(int, result);
    QFETCH(QStringList, labels);
    QStringList seen;
    QString title;
    // Queued first because CustomMessageDialog() does not return until the box is answered; the
    // timer fires once the dialog's event loop runs. The locals can be captured by reference since
    // this function is still waiting in that call. Title and labels are read before the press ends
    // the dialog.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        for (QAbstractButton *b : box->buttons())
            seen << b->text();
        if (press.isEmpty()) {
            box->reject();
            return;
        }
        for (QAbstractButton *b : box->buttons())
            if (b->text() == press)
                b->click();
    });
    QCOMPARE(int(CustomMessageDialog(QStringLiteral("text"), mtConfirmation, TMsgDlgButtons(buttons))), result);
    QCOMPARE(title, QStringLiteral("Confirmation"));
    // The order of the buttons depends on the platform, so both lists are sorted and only their
    // contents count.
    seen.sort();
    labels.sort();
    QCOMPARE(seen, labels);
}

void TstCustomMessageDialog::responderAnswersInstead()
{
    QString asked;
    SetMessageResponder([&](const QString &text, TMsgDlgType kind, TMsgDlgButtons) {
        asked = text + QLatin1Char('/') + MessageDialogTitle(kind);
        return mrYes;
    });
    QCOMPARE(CustomMessageDialog(QStringLiteral("Sure?"), mtWarning, mbYes | mbNo), mrYes);
    QCOMPARE(asked, QStringLiteral("Sure?/Warning"));
    // The lambda refers to the local asked, so it must not stay installed once this function is
    // left.
    SetMessageResponder(nullptr);
}

QTEST_MAIN(TstCustomMessageDialog)
#include "tst_custommessagedialog.moc"
