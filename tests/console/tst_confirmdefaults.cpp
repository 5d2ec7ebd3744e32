// The questions before a destructive send, as real boxes answered from the keyboard: the
// key an operator hits without reading (Enter, Escape) never lets the send go.

#include "CustomMessageDialog.h"
#include "Form_Main.h"
#include "Page_Control.h"
#include "Page_Image.h"
#include "Page_Input.h"
#include "common/AnswerBox.h"
#include "common/OfflineConsole.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace {

// Raises each confirmation box by clicking the real button in an offline console, answers it with
// one key and checks that nothing was sent. The data slot pairs every button with every key, and
// keyNeverSends() builds a new Fixture for each pair, so no row sees the state of another. The
// order inside a row matters: pending sends are taken out before the click, so what is taken
// afterwards can only come from the answer.
struct Fixture : OfflineConsole
{
    // Clicks `button` and answers the box it raises with `key`; the text of that box, or an
    // empty text when none came up.
    QString answerWith(QAbstractButton *button, Qt::Key key)
    {
        return AnswerWith(&w, [button] { button->click(); }, key);
    }
};

} // namespace

class TestConfirmDefaults : public QObject
{
    Q_OBJECT

private slots:
    void keyNeverSends_data();
    void keyNeverSends();
};

void TestConfirmDefaults::keyNeverSends_data()
{
    // Written as "place/object name"; keyNeverSends() splits it at the slash to find the widget to
    // search.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("question");

    const struct
    {
        const char *name;
        const char *button;
        const char *question;
    } sites[] = {
        {"factory reset", "Control/BitBtn_FACTORYRESET", "Device will be reset to factory settings. Are you sure?"},
        {"position memory reset", "Control/Button_POSMEMORYRESET", "All image settings will be erased. Are you sure?"},
        {"picture reset", "Image/BitBtn_SET_RESET_SETTINGS", "Reset every picture setting of this input?"},
        {"autosetting", "Input/SpeedButton_AUTOSET", "AutoSetting"},
        {"layout reset", "Main/BitBtn_Reset", "Reset will affect all outputs. Continue?"},
    };
    // Five sites with three keys each make fifteen rows. Qt reports the main Enter key and the
    // keypad's as different keys, so each has its own row.
    for (const auto &s : sites) {
        QTest::addRow("%s, enter", s.name) << QString::fromLatin1(s.button) << int(Qt::Key_Return)
                                           << QString::fromLatin1(s.question);
        QTest::addRow("%s, keypad enter", s.name) << QString::fromLatin1(s.button) << int(Qt::Key_Enter)
                                                  << QString::fromLatin1(s.question);
        QTest::addRow("%s, escape", s.name) << QString::fromLatin1(s.button) << int(Qt::Key_Escape)
                                            << QString::fromLatin1(s.question);
    }
}

void TestConfirmDefaults::keyNeverSends()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, question);

    Fixture f;
    QVERIFY(f.connectFedDevice());
    f.w.show();
    // "Control/Button_POSMEMORYRESET" gives where = "Control" and name = "Button_POSMEMORYRESET".
    const QString where = button.section(QLatin1Char('/'), 0, 0);
    const QString name = button.section(QLatin1Char('/'), 1);
    // A place not listed here falls through to the main window, which is how "Main" is handled.
    // The casts give the branches one common type.
    QWidget *owner = where == QLatin1String("Control") ? static_cast<QWidget *>(f.w.Page_Control())
                     : where == QLatin1String("Image") ? static_cast<QWidget *>(f.w.Page_Image())
                     : where == QLatin1String("Input") ? static_cast<QWidget *>(f.w.Page_Input())
                                                       : static_cast<QWidget *>(&f.w);
    auto *b = owner->findChild<QAbstractButton *>(name);
    QVERIFY(b);
    // Clicking a disabled button does nothing, so no box would come up to be answered.
    QVERIFY(b->isEnabled());
    f.take();
    // This check must come before the next: without a box the text is empty and nothing is sent,
    // which alone would look like a pass.
    QCOMPARE(f.answerWith(b, Qt::Key(key)), question);
    QCOMPARE(f.take(), QStringList());
}

QTEST_MAIN(TestConfirmDefaults)
#include "tst_confirmdefaults.moc"
