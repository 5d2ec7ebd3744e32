/*
 * Runs one TCliClient on the arguments after the program name; its result is the process exit
 * code.
 */
#include "CliClient.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ostrel-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(OSTREL_VERSION));
    TCliClient client;
    return client.run(app.arguments().mid(1));
}
