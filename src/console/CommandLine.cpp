#include "CommandLine.h"

#include <QCommandLineParser>
#include <QGuiApplication>

namespace CommandLine {

Request Parse(const QStringList &argumentsGiven, const QString &version)
{
    // The show file is an optional value of --offline, which the parser cannot take: the
    // word after --offline is its file unless it is an option. Taken out here, it cannot
    // be read as a stray argument either.
    QStringList arguments = argumentsGiven;
    QString offlineFile;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--"))
            break;
        if (a.startsWith(QLatin1String("--offline="))) {
            offlineFile = a.mid(10);
            arguments[i] = QStringLiteral("--offline");
        } else if (a == QLatin1String("--offline") && i + 1 < arguments.size()
                   && !arguments.at(i + 1).startsWith(QLatin1Char('-'))) {
            offlineFile = arguments.takeAt(i + 1);
        }
    }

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
    const QCommandLineOption offline(QStringLiteral("offline"),
                                     QStringLiteral("Works offline on the show FILE, or on a new show without "
                                                    "one; the saved connection is not opened."));
    const QCommandLineOption model(QStringLiteral("model"),
                                   QStringLiteral("The model of the show worked on offline: 74 (Ostrel300, the "
                                                  "default) or 75 (Ostrel200)."),
                                   QStringLiteral("CODE"));
    parser.addOption(help);
    parser.addOption(offline);
    parser.addOption(model);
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
        // The parser knows no optional value: the file is shown by hand, its text below.
        const qsizetype at = r.out.indexOf(QLatin1String("  --offline "));
        const qsizetype text0 = at < 0 ? -1 : r.out.indexOf(QLatin1String("Works offline"), at);
        if (text0 > at)
            r.out.replace(at, text0 - at,
                          QStringLiteral("  --offline [FILE]\n") + QString(text0 - at, QLatin1Char(' ')));
        return r;
    }
    if (parser.isSet(showVersion)) {
        r.run = false;
        r.out = QStringLiteral("ostrel300 ") + version + QLatin1Char('\n');
        return r;
    }
    const QString oscError = QStringLiteral("ostrel300: --osc-port takes a UDP port, 1 to 65535\n");
    const QString modelError = QStringLiteral("ostrel300: --model takes 74 (Ostrel300) or 75 (Ostrel200), with --offline\n");
    const auto usageError = [&r](const QString &text) {
        r.run = false;
        r.exitCode = 2;
        r.err = text;
        return r;
    };
    // The only error the parser can find in the options it knows: an option without its value.
    if (!parsed && parser.unknownOptionNames().isEmpty())
        return usageError(parser.errorText().contains(QLatin1String("model")) ? modelError : oscError);
    if (parser.isSet(model)) {
        bool ok = false;
        const int code = parser.value(model).toInt(&ok, 10);
        if (!ok || (code != 74 && code != 75) || !parser.isSet(offline))
            return usageError(modelError);
        r.offlineModel = code;
    }
    if (parser.isSet(offline)) {
        r.offline = true;
        r.offlineFile = offlineFile;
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
