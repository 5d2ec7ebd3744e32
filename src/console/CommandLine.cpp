#include "CommandLine.h"

#include <QCommandLineParser>
#include <QGuiApplication>

namespace CommandLine {

Request Parse(const QStringList &arguments, const QString &version)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The Ostrel300 remote-control console."));
    // -platform and the like are single-dash long options of Qt; read as such they are
    // not taken apart into letters that could mean -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help and exits."));
    const QCommandLineOption showVersion(QStringLiteral("version"), QStringLiteral("Shows the version and exits."));
    const QCommandLineOption osc(QStringLiteral("osc-port"),
                                 QStringLiteral("Listens for remote control on UDP port P for this run only."),
                                 QStringLiteral("P"));
    parser.addOption(help);
    parser.addOption(showVersion);
    parser.addOption(osc);
    const bool parsed = parser.parse(arguments);

    Request r;
    if (parser.isSet(help)) {
        r.run = false;
        // The parser names the program from the application object, which is not made
        // yet: the first line says the program's own name instead.
        const QString text = parser.helpText();
        r.out = QStringLiteral("Usage: ostrel300 [options]") + text.mid(text.indexOf(QLatin1Char('\n')));
        return r;
    }
    if (parser.isSet(showVersion)) {
        r.run = false;
        r.out = QStringLiteral("ostrel300 ") + version + QLatin1Char('\n');
        return r;
    }
    const QString oscError = QStringLiteral("ostrel300: --osc-port takes a UDP port, 1 to 65535\n");
    // The only error the parser can find in the options it knows: --osc-port without its port.
    if (!parsed && parser.unknownOptionNames().isEmpty()) {
        r.run = false;
        r.exitCode = 2;
        r.err = oscError;
        return r;
    }
    // Each one given is checked; the last counts.
    for (const QString &value : parser.values(osc)) {
        bool ok = false;
        const uint port = value.toUInt(&ok, 10);
        if (!ok || port < 1 || port > 65535) {
            r.run = false;
            r.exitCode = 2;
            r.err = oscError;
            return r;
        }
        r.oscPort = quint16(port);
    }
    return r;
}

void SetApplicationIdentity(const QString &desktopFileName)
{
    QCoreApplication::setApplicationName(QStringLiteral("Ostrel300"));
    QGuiApplication::setDesktopFileName(desktopFileName);
}

} // namespace CommandLine
