#include "CliClient.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ostrel-cli"));
    TCliClient client;
    return client.run(app.arguments().mid(1));
}
