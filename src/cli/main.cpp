#include "CliClient.h"

#include <QCoreApplication>

#include <csignal>

int main(int argc, char **argv)
{
    // A closed pipe (`ostrel-cli monitor | head`) must show as a failed write, so that the
    // client ends with a status of its own choosing rather than being killed half-way.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ostrel-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(OSTREL_VERSION));
    TCliClient client;
    return client.run(app.arguments().mid(1));
}
