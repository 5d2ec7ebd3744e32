// shot_preset: pictures of the Preview window for a person to look at, connected to the
// simulator, PiP1 selected. Not a test: it checks nothing.
//   shot_preset <folder>   writes preset_preview.png, preset_layers.png and preset_layer_page.png.

#include "CadreLayer_Orvia.h"
#include "Form_Main.h"
#include "Form_Preset.h"
#include "common/LoadedConsole.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: shot_preset <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    SimProcess sim;
    if (!sim.start({QStringLiteral("--port"), QStringLiteral("0")}))
        return 1;
    QTemporaryDir dir;
    TForm_Main w;
    if (!StartLoaded(w, sim, dir.path()))
        return 1;
    w.ClosePage();
    TForm_Preset &preview = *w.Form_Preset_Next();
    // A second PiP whose centre is PiP1's, so their captions would meet.
    runCli({QStringLiteral("--tcp"), sim.tcp(), QStringLiteral("set"), QStringLiteral("PE_INPUTNUM[1][4]"),
            QStringLiteral("3")});
    preview.layerButton(4)->click();
    preview.sourceButton(3)->click();
    QTest::qWait(300);
    preview.layerButton(3)->click();
    QTest::qWait(300);
    w.grab().save(QDir(folder).filePath(QStringLiteral("preset_main.png")));
    preview.grab().save(QDir(folder).filePath(QStringLiteral("preset_preview.png")));
    preview.OpenPage(1);
    for (int i = 0; i < 60; ++i)
        QTest::qWait(10);
    preview.grab().save(QDir(folder).filePath(QStringLiteral("preset_layer_page.png")));
    return 0;
}
