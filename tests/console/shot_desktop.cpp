// shot_desktop: the console connected to the simulator on a dark desktop palette, for a
// person to look at how the chrome follows the palette and how sharp it is at 2x. Not a
// test: it checks nothing.
//   shot_desktop <folder> [--dark]   writes main.png, audio.png and input.png there;
//   run it with QT_SCALE_FACTOR=2 for the 2x pictures.

#include "Form_Main.h"
#include "common/DarkPalette.h"
#include "common/LoadedConsole.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString folder = args.size() > 1 ? args.at(1) : QStringLiteral(".");
    QDir().mkpath(folder);
    if (args.contains(QStringLiteral("--dark"))) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
        QApplication::setPalette(DarkPalette());
    }

    SimProcess sim;
    if (!sim.start({QStringLiteral("--port"), QStringLiteral("0")})) {
        std::fprintf(stderr, "no simulator (set OSTREL_SIM)\n");
        return 1;
    }
    QTemporaryDir dir;
    TForm_Main w;
    StartLoaded(w, sim, dir.path());
    // No page open: the live column, its T-bar and the preset windows.
    w.ClosePage();
    QTest::qWait(600);
    w.grab().save(QDir(folder).filePath(QStringLiteral("main.png")));
    for (const auto &[page, file] : {std::pair{int(TForm_Main::pgAudio), "audio.png"},
                                     std::pair{int(TForm_Main::pgInput), "input.png"}}) {
        w.OpenPage(page);
        QTest::qWait(600);
        w.grab().save(QDir(folder).filePath(QLatin1String(file)));
    }
    return 0;
}
