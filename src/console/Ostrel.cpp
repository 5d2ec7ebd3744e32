// ostrel300: the remote-control console.

#include "CommandLine.h"
#include "ContypeCfg.h"
#include "Form_Main.h"
#include "Form_PageAccueil.h"
#include "QuitOnSignal.h"

#include <QApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

namespace {
// The installed icon, drawn at the sizes window managers ask for.
QIcon applicationIcon()
{
    QSvgRenderer svg(QStringLiteral(":/icons/" OSTREL_APP_ID ".svg"));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        svg.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
} // namespace

int main(int argc, char **argv)
{
    // Answered before any window system is needed.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Request request = CommandLine::Parse(arguments, QStringLiteral(OSTREL_VERSION));
    if (!request.run) {
        std::fputs(request.out.toLocal8Bit().constData(), stdout);
        std::fputs(request.err.toLocal8Bit().constData(), stderr);
        return request.exitCode;
    }
    const std::optional<quint16> oscPort = request.oscPort;
    QApplication app(argc, argv);
    // The desktop file name lets the desktop match the windows to the installed entry and
    // its icon.
    CommandLine::SetApplicationIdentity(QStringLiteral(OSTREL_APP_ID));
    QApplication::setApplicationVersion(QStringLiteral(OSTREL_VERSION));
    QApplication::setWindowIcon(applicationIcon());

    // Installed first, so that a signal at any time after this is kept until the window
    // can close with its settings saved.
    TForm_Main *window = nullptr;
    bool signalled = false;
    if (QuitOnSignal *quitter = QuitOnSignal::instance()) {
        QObject::connect(quitter, &QuitOnSignal::received, &app, [&window, &signalled] {
            signalled = true;
            if (window && window->isVisible()) {
                window->closeOnSignal();
                return;
            }
            // Still starting, perhaps on a question about the settings file: it is closed
            // unanswered, and the window closes as soon as it is up.
            if (QWidget *question = QApplication::activeModalWidget())
                question->close();
        });
    }

    auto splash = std::make_unique<TForm_PageAccueil>();
    splash->show();
    splash->StepIt();
    splash->StepIt();
    TForm_Main main;
    window = &main;
    for (int i = 0; i < 12; ++i)
        splash->StepIt();
    if (oscPort)
        main.SetOscPortForThisRun(*oscPort);
    if (request.offline)
        main.SetOfflineAtStart(request.offlineFile, request.offlineModel);
    splash->StepIt();
    main.Start(TContypeCfg::DefaultPath());
    splash->StepIt();
    main.show();
    // The last step: the window is up.
    splash->StepIt();
    splash.reset();
    if (signalled)
        QTimer::singleShot(0, &main, &TForm_Main::closeOnSignal);
    const int code = app.exec();
    window = nullptr;
    return code;
}
