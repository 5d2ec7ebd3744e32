// ostrel300: the remote-control console.

#include "ContypeCfg.h"
#include "Form_Main.h"
#include "Form_PageAccueil.h"
#include "QuitOnSignal.h"

#include <QApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("ostrel300 %s\n", OSTREL_VERSION);
            return 0;
        }
    }
    std::optional<quint16> oscPort;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--osc-port") == 0) {
            char *end = nullptr;
            const long port = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
            if (i + 1 >= argc || *end != '\0' || port < 1 || port > 65535) {
                std::fprintf(stderr, "ostrel300: --osc-port takes a UDP port, 1 to 65535\n");
                return 2;
            }
            oscPort = quint16(port);
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrel300"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ostrel300"));
    QApplication::setApplicationVersion(QStringLiteral(OSTREL_VERSION));
    // Lets the desktop match the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(OSTREL_APP_ID));
    QApplication::setWindowIcon(applicationIcon());

    // Installed first, so that a signal at any time after this is kept until the window
    // can close with its settings saved.
    TForm_Main *window = nullptr;
    bool signalled = false;
    if (QuitOnSignal *quitter = QuitOnSignal::instance()) {
        QObject::connect(quitter, &QuitOnSignal::received, &app, [&window, &signalled] {
            signalled = true;
            if (window)
                window->closeOnSignal();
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
    main.Start(TContypeCfg::DefaultPath());
    splash->StepIt();
    main.show();
    splash.reset();
    if (signalled)
        QTimer::singleShot(0, &main, &TForm_Main::closeOnSignal);
    const int code = app.exec();
    window = nullptr;
    return code;
}
