// Working offline on a show: the console drives the simulator's device of the show's
// model in-process, saves what was changed into the show file, asks before unsaved
// changes are lost, and leaves the saved connection and its device alone meanwhile.

#include "CustomMessageDialog.h"
#include "ConTypeCfgForm_Merak.h"
#include "Form_Main.h"
#include "LiveSwitching.h"
#include "OfflineArea.h"
#include "SimServer.h"
#include "StatusArea.h"
#include "common/ServedDevice.h"
#include "common/SettingsFile.h"
#include "common/SimProcess.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {
constexpr int LoadMs = 30000;

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every connection the served device accepted took the next client number: a new number
// now, one above the last, tells that none was accepted between two calls.
int nextClientNumber(SimDevice &device)
{
    const SimDevice::ClientId id = device.addClient();
    device.removeClient(id);
    return id;
}

// The element of memory 2's PiP layer, and the output 1 format.
const TVarArrayGetIndex PipOfMemory2{*LiveSwitching::MemorySlot(2, 74), 1};
const TVarArrayGetIndex Output1{0};
// An input whose keying a show keeps.
const TVarArrayGetIndex KeyedInput{8};

// A console started offline on `show` (empty: a new show), its settings file naming
// `savedPort` on loopback.
struct ShowConsole
{
    QTemporaryDir dir;
    QString ini;
    std::unique_ptr<TForm_Main> w;
    int savedMark = 0;

    // saved: the saved connection's device, whose trace then starts with this console.
    ShowConsole(const QString &show, quint16 savedPort, bool offlineAtStart = true, ServedDevice *saved = nullptr)
    {
        ini = dir.filePath(QStringLiteral("Ostrel300.ini"));
        WriteTcpSettings(ini, savedPort);
        {
            // The file as the console writes it, with its own keys besides the link's.
            TForm_Main once;
            once.Start(ini);
            once.close();
        }
        if (saved) {
            // Its connection is taken in and let go on the device's own turns.
            QTest::qWait(300);
            QTest::qWaitFor([saved] { return saved->device().clients().isEmpty(); }, 5000);
            saved->trace.clear();
            savedMark = nextClientNumber(saved->device());
        }
        w = std::make_unique<TForm_Main>();
        if (offlineAtStart)
            w->SetOfflineAtStart(show, 74);
        w->Start(ini);
        w->show();
    }
    OfflineArea &offline() { return w->Offline(); }
    bool loaded() { return QTest::qWaitFor([this] { return w->Session().deviceLoaded(); }, LoadMs); }
    // A value set as the operator's, and its report back.
    bool change(int var, const TVarArrayGetIndex &indexes, quint16 value)
    {
        w->Session().changes().send(var, indexes, value);
        TComDriverOrvia &d = w->Driver();
        return QTest::qWaitFor([&] {
            const quint16 now = indexes.size() == 1 ? d.GetVarDim1(indexes[0], var) : d.GetVarDim2(indexes[0], indexes[1], var);
            return now == value;
        }, 10000);
    }
};
} // namespace

class TstOfflineEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { SetMessageResponder(nullptr); }
    void savedShowHoldsExactlyTheChanges();
    void savedConnectionUntouched_data();
    void savedConnectionUntouched();
    void unsavedChangeAsksBeforeClosing_data();
    void unsavedChangeAsksBeforeClosing();
    void refusedShowLeavesTheConsoleWhereItWas();
    void saveQuestionDefaultsToSave_data();
    void saveQuestionDefaultsToSave();
    void showDialogSaysWhatIsMissing_data();
    void showDialogSaysWhatIsMissing();
    void showOpensOnItsOwnModel();
    void connectionAppliedWhileOffline_data();
    void connectionAppliedWhileOffline();
};

void TstOfflineEndToEnd::savedShowHoldsExactlyTheChanges()
{
    // No device listens on the saved connection's port.
    ServedDevice nobody;
    QVERIFY(nobody.start());
    const quint16 deadPort = nobody.port();
    nobody.stop();

    // The fixture: a new show, one keying level away from the factory, saved as a file.
    ShowConsole c(QString(), deadPort);
    QVERIFY(c.offline().offline());
    QVERIFY(c.loaded());
    QCOMPARE(c.w->PanelText(TForm_Main::spDeviceConnected), QStringLiteral("Offline: New show"));
    QVERIFY(c.w->windowTitle().endsWith(QStringLiteral(" - Offline")));
    // The panel stands out on its colour, clear of its frame and text.
    auto *panel = c.w->statusBar()->findChild<QLabel *>(QStringLiteral("StatusPanel_%1").arg(TForm_Main::spDeviceConnected));
    QVERIFY(panel);
    QCOMPARE(panel->grab().toImage().pixelColor(3, 3), QColor(QLatin1String(StatusArea::OfflineColour)));
    QVERIFY(!c.offline().show().changed());
    QVERIFY(c.change(Var::IN_KEYING_R_LEVEL, KeyedInput, 77));
    QVERIFY(c.offline().show().changed());
    // Unsaved changes are marked on the panel and the title alike.
    QCOMPARE(c.w->PanelText(TForm_Main::spDeviceConnected), QStringLiteral("Offline: New show *"));
    QVERIFY2(c.w->windowTitle().endsWith(QStringLiteral(" - Offline *")), qPrintable(c.w->windowTitle()));
    const QString fixture = c.dir.filePath(QStringLiteral("fixture.orvia"));
    c.offline().SetSaveChooser([&] { return fixture; });
    // A new show has no file yet: Save asks for one.
    c.offline().SaveShow1->trigger();
    QVERIFY(QFile::exists(fixture));
    QVERIFY(!c.offline().show().changed());
    QCOMPARE(c.w->PanelText(TForm_Main::spDeviceConnected), QStringLiteral("Offline: fixture.orvia"));
    QVERIFY2(c.w->windowTitle().endsWith(QStringLiteral(" - Offline")), qPrintable(c.w->windowTitle()));

    // The show worked on: memory 2's PiP moved and the output 1 format changed.
    const QString show = c.dir.filePath(QStringLiteral("show.orvia"));
    QVERIFY(QFile::copy(fixture, show));
    QVERIFY(c.offline().workOffline(show, 74));
    QVERIFY(c.loaded());
    QCOMPARE(c.w->PanelText(TForm_Main::spDeviceConnected), QStringLiteral("Offline: show.orvia"));
    QCOMPARE(c.w->Driver().GetVarDim1(KeyedInput[0], Var::IN_KEYING_R_LEVEL), 77);
    TComDriverOrvia &d = c.w->Driver();
    const quint16 pip = d.GetVarDim2(PipOfMemory2[0], PipOfMemory2[1], Var::PE_POS_H);
    const quint16 format = d.GetVarDim1(0, Var::OFORMAT);
    QVERIFY(c.change(Var::PE_POS_H, PipOfMemory2, quint16(pip + 500)));
    QVERIFY(c.change(Var::OFORMAT, Output1, format == 10 ? 11 : 10));
    QVERIFY(c.offline().show().changed());
    QCOMPARE(c.w->PanelText(TForm_Main::spDeviceConnected), QStringLiteral("Offline: show.orvia *"));
    QTest::keyClick(c.w.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!c.offline().show().changed());
    QCOMPARE(c.w->PanelText(TForm_Main::spDeviceConnected), QStringLiteral("Offline: show.orvia"));
    QVERIFY2(c.w->windowTitle().endsWith(QStringLiteral(" - Offline")), qPrintable(c.w->windowTitle()));

    // The comparison is given the show as a load would set it.
    QVERIFY(c.offline().CompareWithDevice1->isEnabled());
    QVERIFY(c.offline().SendShowToDevice1->isEnabled());
    std::vector<ConfigTotal::TLoadElement> handed;
    int handedModel = 0;
    bool handedSend = false;
    c.offline().SetCompareHook([&](std::vector<ConfigTotal::TLoadElement> elements, int model, bool send) {
        handed = std::move(elements);
        handedModel = model;
        handedSend = send;
    });
    QVERIFY(c.offline().CompareWithDevice1->isEnabled());
    c.offline().SendShowToDevice1->trigger();
    QCOMPARE(handedModel, 74);
    QVERIFY(handedSend);
    const auto formatHanded = std::find_if(handed.begin(), handed.end(), [](const ConfigTotal::TLoadElement &e) {
        return e.element.var == Var::OFORMAT && e.element.indexes == TVarsIndexList{0};
    });
    QVERIFY(formatHanded != handed.end());
    QCOMPARE(formatHanded->value, d.GetVarDim1(0, Var::OFORMAT));

    const CliResult diff = runCli({"diff", fixture, show});
    QCOMPARE(diff.code, 1);
    QStringList lines = QString::fromUtf8(diff.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.section(QLatin1Char(':'), 0, 0);
    lines.sort();
    QCOMPARE(lines, (QStringList{QStringLiteral("OFORMAT[0]"),
                                 QStringLiteral("PE_POS_H[%1][%2]").arg(PipOfMemory2[0]).arg(PipOfMemory2[1])}));
}

void TstOfflineEndToEnd::savedConnectionUntouched_data()
{
    QTest::addColumn<bool>("offlineAtStart");
    QTest::newRow("offline from the start") << true;
    QTest::newRow("offline from the menu") << false;
}

void TstOfflineEndToEnd::savedConnectionUntouched()
{
    QFETCH(bool, offlineAtStart);
    ServedDevice saved;
    QVERIFY(saved.start());
    int asked = 0;
    std::unique_ptr<ShowConsole> c = std::make_unique<ShowConsole>(QString(), saved.port(), offlineAtStart, &saved);
    c->offline().SetSaveQuestion([&](const QString &) {
        ++asked;
        return QMessageBox::Cancel;
    });
    const QByteArray before = contents(c->ini);
    QVERIFY(!before.isEmpty());
    if (!offlineAtStart) {
        QVERIFY(c->loaded());
        QVERIFY(!c->offline().GoOnline1->isEnabled());
        QVERIFY(c->offline().workOffline(QString(), 75));
        // The saved device's connection ends with the show's start.
        QVERIFY(QTest::qWaitFor([&] { return saved.device().clients().isEmpty(); }, 5000));
        saved.trace.clear();
        c->savedMark = nextClientNumber(saved.device());
    }
    QVERIFY(c->loaded());
    QCOMPARE(c->w->Driver().GetVar(Var::DEV), offlineAtStart ? 74 : 75);
    // The show's device is the one driven, on loopback, and the saved one hears nothing.
    QCOMPARE(c->w->Driver().IPRemoteAddress(), QStringLiteral("127.0.0.1"));
    QCOMPARE(c->w->Driver().IPRemotePort(), int(c->offline().show().port()));
    QTest::qWait(300);
    QCOMPARE(nextClientNumber(saved.device()), c->savedMark + 1);
    QCOMPARE(saved.trace, QStringList());

    QVERIFY(c->offline().GoOnline1->isEnabled());
    c->offline().GoOnline1->trigger();
    QCOMPARE(asked, 0); // nothing was changed
    QVERIFY(!c->offline().offline());
    QCOMPARE(c->w->Driver().IPRemotePort(), int(saved.port()));
    QVERIFY(c->loaded());
    QVERIFY(!saved.device().clients().isEmpty());
    QVERIFY(!c->w->windowTitle().endsWith(QStringLiteral(" - Offline")));
    QVERIFY(c->w->PanelText(TForm_Main::spDeviceConnected) != QStringLiteral("Offline: New show"));
    QVERIFY(c->w->close());
    QCOMPARE(contents(c->ini), before);
}

void TstOfflineEndToEnd::unsavedChangeAsksBeforeClosing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    QTest::newRow("save") << int(QMessageBox::Save) << true << true;
    QTest::newRow("discard") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
}

void TstOfflineEndToEnd::unsavedChangeAsksBeforeClosing()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    ServedDevice saved;
    QVERIFY(saved.start());
    QTemporaryDir dir;
    const QString show = dir.filePath(QStringLiteral("show.orvia"));
    {
        // The show file: a new show saved as it is.
        ShowConsole maker(QString(), saved.port());
        QVERIFY(maker.loaded());
        maker.offline().SetSaveChooser([&] { return show; });
        QVERIFY(maker.offline().saveShow());
        QVERIFY(maker.w->close());
    }
    const QByteArray original = contents(show);
    QVERIFY(!original.isEmpty());

    ShowConsole c(show, saved.port());
    const QByteArray settings = contents(c.ini);
    QVERIFY(c.loaded());
    QStringList questions;
    c.offline().SetSaveQuestion([&](const QString &text) {
        questions << text;
        return QMessageBox::StandardButton(answer);
    });
    QVERIFY(c.change(Var::IN_KEYING_R_LEVEL, KeyedInput, 91));
    QCOMPARE(c.w->close(), closed);
    QCOMPARE(questions, QStringList{QStringLiteral("Save changes to show.orvia?")});
    QCOMPARE(c.w->isVisible(), !closed);
    QCOMPARE(contents(show) != original, written);
    QCOMPARE(c.offline().offline(), !closed);
    // Closed offline, the settings file still names the saved connection.
    QCOMPARE(contents(c.ini), settings);
    if (!closed) {
        // The show goes on as it was, still on the show's device.
        QVERIFY(c.w->Session().deviceLoaded());
        QVERIFY(c.offline().show().changed());
        QVERIFY(saved.device().clients().isEmpty());
    }
}

void TstOfflineEndToEnd::refusedShowLeavesTheConsoleWhereItWas()
{
    ServedDevice saved;
    QVERIFY(saved.start());
    QTemporaryDir dir;
    const QString wrong = dir.filePath(QStringLiteral("wrong.orvia"));
    {
        QFile f(wrong);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Orvia_VERSION_INI_FILE=2\r\n");
    }
    QStringList warnings;
    SetMessageResponder([&](const QString &text, TMsgDlgType, TMsgDlgButtons) {
        warnings << text;
        return mrOk;
    });
    // At start the console falls back to the saved connection.
    ShowConsole c(wrong, saved.port());
    QCOMPARE(warnings.size(), 1);
    QVERIFY(!c.offline().offline());
    QVERIFY(c.loaded());
    QCOMPARE(c.w->Driver().IPRemotePort(), int(saved.port()));
    // From the menu, nothing changes.
    QVERIFY(!c.offline().workOffline(wrong, 74));
    QVERIFY(!c.offline().workOffline(QString(), 80));
    QCOMPARE(warnings.size(), 3);
    QVERIFY(c.w->Session().deviceLoaded());
    QCOMPARE(c.w->Driver().IPRemotePort(), int(saved.port()));
}

void TstOfflineEndToEnd::saveQuestionDefaultsToSave_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("title");
    QTest::newRow("Ostrel300 show") << 74 << "Ostrel300";
    QTest::newRow("Ostrel200 show") << 75 << "Ostrel200";
}

void TstOfflineEndToEnd::saveQuestionDefaultsToSave()
{
    QFETCH(int, model);
    QFETCH(QString, title);
    std::unique_ptr<QMessageBox> box(OfflineArea::makeSaveQuestion(QStringLiteral("show.orvia"), model, nullptr));
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->text(), QStringLiteral("Save changes to show.orvia?"));
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Save));
    QCOMPARE(box->escapeButton(), static_cast<QAbstractButton *>(box->button(QMessageBox::Cancel)));
    QVERIFY(box->button(QMessageBox::Discard));
}

void TstOfflineEndToEnd::showDialogSaysWhatIsMissing_data()
{
    QTest::addColumn<QString>("file"); // "<dir>/" stands for the test's folder
    QTest::addColumn<bool>("newShow");
    QTest::addColumn<QString>("problem"); // empty: OK may be pressed
    QTest::newRow("nothing named") << "" << false << "Name a show file, or choose a new show.";
    QTest::newRow("only blanks") << "   " << false << "Name a show file, or choose a new show.";
    QTest::newRow("no such file") << "<dir>/gone.orvia" << false << "There is no file gone.orvia.";
    QTest::newRow("a folder") << "<dir>/shows" << false << "shows is a folder, not a show file.";
    QTest::newRow("a file that is there") << "<dir>/show.orvia" << false << "";
    QTest::newRow("a new show needs no file") << "" << true << "";
}

void TstOfflineEndToEnd::showDialogSaysWhatIsMissing()
{
    QFETCH(QString, file);
    QFETCH(bool, newShow);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("shows")));
    {
        QFile f(dir.filePath(QStringLiteral("show.orvia")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    std::unique_ptr<QDialog> dialog(OfflineArea::makeShowDialog(nullptr));
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("Edit_ShowFile"));
    auto *label = dialog->findChild<QLabel *>(QStringLiteral("Label_ShowProblem"));
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(edit && label && buttons);
    // Typed in, as the operator does: the reason follows each key.
    QTest::keyClicks(edit, file.replace(QStringLiteral("<dir>"), dir.path()));
    if (newShow)
        dialog->findChild<QRadioButton *>(QStringLiteral("RadioButton_NewShow"))->setChecked(true);
    dialog->show();
    QCOMPARE(label->text(), problem);
    QCOMPARE(label->isVisible(), !problem.isEmpty());
    QCOMPARE(buttons->button(QDialogButtonBox::Ok)->isEnabled(), problem.isEmpty());
    // Enter does not get round the rule.
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    QCOMPARE(dialog->result() == QDialog::Accepted, problem.isEmpty());
}

void TstOfflineEndToEnd::connectionAppliedWhileOffline_data()
{
    QTest::addColumn<int>("answer"); // to "Save changes to ...?"
    QTest::addColumn<bool>("leaves");
    QTest::newRow("discard: online on the link applied") << int(QMessageBox::Discard) << true;
    QTest::newRow("cancel: the show stays") << int(QMessageBox::Cancel) << false;
}

// The Connection page shows the saved link while offline; applying it (or another) is
// a way back online, and must not leave the show's device half-closed behind it.
void TstOfflineEndToEnd::connectionAppliedWhileOffline()
{
    QFETCH(int, answer);
    QFETCH(bool, leaves);
    ServedDevice saved;
    QVERIFY(saved.start());
    ShowConsole c(QString(), saved.port(), true, &saved);
    QVERIFY(c.loaded());
    QVERIFY(c.change(Var::IN_KEYING_R_LEVEL, KeyedInput, 91));
    int asked = 0;
    c.offline().SetSaveQuestion([&](const QString &) {
        ++asked;
        return QMessageBox::StandardButton(answer);
    });
    const quint16 showPort = c.offline().show().port();
    // The page shows where Apply goes: the saved link, never the show's own.
    TConTypeCfgForm_Merak &page = c.w->ConTypeCfgForm_Merak();
    QCOMPARE(page.IpRemotePort(), int(saved.port()));
    page.ApplyButton()->click();
    QCOMPARE(asked, 1);
    QCOMPARE(c.offline().offline(), !leaves);
    QCOMPARE(c.w->Driver().IPRemotePort(), int(leaves ? saved.port() : showPort));
    QCOMPARE(page.IpRemotePort(), int(saved.port()));
    if (leaves) {
        QVERIFY(c.loaded());
        QVERIFY(!saved.device().clients().isEmpty());
        QVERIFY2(!c.w->windowTitle().contains(QStringLiteral(" - Offline")), qPrintable(c.w->windowTitle()));
        QVERIFY(!c.w->PanelText(TForm_Main::spDeviceConnected).startsWith(QStringLiteral("Offline:")));
    } else {
        QVERIFY(c.w->Session().deviceLoaded());
        QCOMPARE(saved.trace, QStringList());
    }
}

// A show names the model it was made on: opened as another, it would be saved back as
// that other model's.
void TstOfflineEndToEnd::showOpensOnItsOwnModel()
{
    ServedDevice nobody;
    QVERIFY(nobody.start());
    const quint16 deadPort = nobody.port();
    nobody.stop();
    ShowConsole c(QString(), deadPort);
    QVERIFY(c.offline().workOffline(QString(), 75));
    QVERIFY(c.loaded());
    const QString show = c.dir.filePath(QStringLiteral("two.orvia"));
    c.offline().SetSaveChooser([&] { return show; });
    QVERIFY(c.offline().saveShowAs());
    QVERIFY(c.offline().workOffline(show, 74));
    QVERIFY(c.loaded());
    QCOMPARE(c.offline().show().model(), 75);
    QCOMPARE(int(c.w->Driver().GetVar(Var::DEV)), 75);
}

QTEST_MAIN(TstOfflineEndToEnd)
#include "tst_offline_e2e.moc"
