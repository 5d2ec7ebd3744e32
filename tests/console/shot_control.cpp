// shot_control: pictures of the Control page and of the Control menu's windows, connected to
// the simulator, for a person to look at. Not a test: it checks nothing.
//   shot_control <folder>   writes control_74.png, control_75.png, message_projector.png,
//   alarm.png and about.png there.

#include "Form_About.h"
#include "Form_Fan_Temp.h"
#include "Form_Main.h"
#include "Form_MessageProjector.h"
#include "common/LoadedConsole.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

bool shootControlPage(const QString &folder, int code, bool windows)
{
    SimProcess sim;
    if (!sim.start({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--code"), QString::number(code)}))
        return false;
    QTemporaryDir dir;
    TForm_Main w;
    if (!StartLoaded(w, sim, dir.path()))
        return false;
    w.OpenPage(TForm_Main::pgControl);
    QTest::qWait(200);
    w.grab().save(QDir(folder).filePath(QStringLiteral("control_%1.png").arg(code)));
    if (!windows)
        return true;

    w.findChild<QAction *>(QStringLiteral("MessageOn1"))->trigger();
    auto *edit = w.Form_MessageProjector().findChild<QLineEdit *>(QStringLiteral("Edit_Message"));
    for (char c : QByteArrayLiteral("PWR ON"))
        if (c)
            QTest::keyClick(edit, c);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::qWait(100);
    w.Form_MessageProjector().grab().save(QDir(folder).filePath(QStringLiteral("message_projector.png")));
    w.Form_MessageProjector().close();

    // A fan and the temperature, as the device would report them.
    w.Driver().SetVarDim1(2, Var::FAN_SPEED_ALERT, 1);
    w.Driver().SetVar(Var::TEMP_ALERT_GLOBAL, 1);
    QTest::qWait(500);
    w.Form_Fan_Temp().grab().save(QDir(folder).filePath(QStringLiteral("alarm.png")));
    w.grab().save(QDir(folder).filePath(QStringLiteral("alarm_status.png")));

    w.findChild<QAction *>(QStringLiteral("About1"))->trigger();
    QTest::qWait(100);
    w.Form_About().grab().save(QDir(folder).filePath(QStringLiteral("about.png")));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    if (!shootControlPage(folder, 74, true) || !shootControlPage(folder, 75, false)) {
        std::fprintf(stderr, "no simulator (set OSTREL_SIM), or it did not load\n");
        return 1;
    }
    return 0;
}
