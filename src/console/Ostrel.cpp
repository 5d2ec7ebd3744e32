// ostrel300: the remote-control console.

#include "ContypeCfg.h"
#include "Form_Main.h"
#include "Form_PageAccueil.h"

#include <QApplication>

#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrel300"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ostrel300"));

    auto splash = std::make_unique<TForm_PageAccueil>();
    splash->show();
    splash->StepIt();
    splash->StepIt();
    TForm_Main main;
    for (int i = 0; i < 12; ++i)
        splash->StepIt();
    main.Start(TContypeCfg::DefaultPath());
    splash->StepIt();
    main.show();
    splash.reset();
    return app.exec();
}
