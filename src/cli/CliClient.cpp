#include "CliClient.h"

#include "CliText.h"
#include "VariableLabels.h"
#include "DeviceModel.h"
#include "QuitOnSignal.h"

#include "ConfigTotal.h"
#include "ShowGroups.h"
#include "TerminalText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QHostInfo>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>

#include <poll.h>

struct TCliClient::Options
{
    TConnectionType type = ctNONE;
    QString host;
    int port = 0;
    int localPort = 10000;
    QString serialPath;
    int timeoutMs = 10000;
    int dumpTimeoutMs = -1; // none given: see defaultDumpTimeoutMs
    QString command;
    int var = -1;
    TVarArrayGetIndex indexes;
    quint16 value = 0;
    QString file;
    QString otherFile; // diff of two files: the second
    int paceMs = TVarsLoader::TickIntervalMs;
    bool labels = false;
    bool json = false;
    QStringList only; // --only: the groups load-config sends and diff compares, all when empty
};

TCliClient::TCliClient(QObject *parent)
    : QObject(parent)
{
}

TCliClient::~TCliClient() = default;

QString TCliClient::usage()
{
    return QStringLiteral(
        "usage: ostrel-cli (--tcp HOST:PORT | --udp HOST:PORT [--local-port P] | --serial PATH)\n"
        "                  [--timeout S] [--dump-timeout S] COMMAND\n"
        "commands:\n"
        "  dump                 print every element after the full dump; fails\n"
        "                       (exit 3) unless the device reported every element\n"
        "  get NAME[i][j]       query one element and print the device's report; names are\n"
        "                       matched in any case\n"
        "  set NAME[i][j] VALUE set one element and print the device's report; VALUE may\n"
        "                       also be the label of a listed value, e.g. \"1024x768 4/3\"\n"
        "  monitor              print every report until interrupted\n"
        "  save-config FILE     save the device's configuration to FILE, in a folder that\n"
        "                       exists; no file unless the device reported every element\n"
        "                       (FILE - : standard output)\n"
        "  load-config FILE     load a configuration file into the device; lists the\n"
        "                       elements the device reports otherwise than the file (exit 4)\n"
        "                       (FILE - : standard input)\n"
        "  diff FILE            compare a configuration file with the device: one line\n"
        "                       \"NAME[i][j]: FILE_VALUE -> DEVICE_VALUE\" per element a load\n"
        "                       would set otherwise, in the file's order\n"
        "  diff FILE_A FILE_B   (no connection) the same for two files: \"NAME: A -> B\";\n"
        "                       one of them may be - (standard input)\n"
        "options:\n"
        "  --timeout S          wait at most S seconds for each answer (default 10)\n"
        "  --dump-timeout S     give the full dump at most S seconds in all (default 120, plus\n"
        "                       the time a full dump takes at the serial baud rate)\n"
        "  --pace-ms MS         time between the messages of a load (default 16)\n"
        "  --labels             print a listed value's label beside it: OFORMAT[0]=12 (1024x768 4/3)\n"
        "  --only GROUP,...     load-config, diff: only the elements of these groups; the\n"
        "                       groups are inputs, outputs, videoout, image, keying, audio,\n"
        "                       control, live (main and preview), memory1 ... memory8\n"
        "  --json               dump, get, set, monitor, diff: one JSON object a line, e.g.\n"
        "                       {\"name\":\"PE_POS_H\",\"indexes\":[3,2],\"value\":120}\n"
        "  --version            print the program's version\n"
        "exit codes: 0 ok, 1 failure, 2 usage, 3 no device (or an incomplete dump, or one\n"
        "            past --dump-timeout, or a refused connection), 4 value refused by the\n"
        "            device, 5 configuration file refused; diff: 0 nothing differs, 1\n"
        "            something does\n");
}

int TCliClient::fail(int code, const QString &message)
{
    QString text = message;
    if (!fStdinPath.isEmpty())
        text.replace(fStdinPath, QStringLiteral("(standard input)"));
    std::fprintf(fErr, "ostrel-cli: %s\n", qPrintable(text));
    std::fflush(fErr);
    return code;
}

namespace {
// Seconds for --timeout and --dump-timeout: a NaN compares false with every bound, so
// the range is written to let only real numbers through.
bool parseSeconds(const QString &text, int &ms)
{
    bool ok = false;
    const double s = text.toDouble(&ok);
    if (!ok || !(s > 0 && s <= 86400))
        return false;
    // Rounded up to whole milliseconds, so a tiny wait does not become 0: 0.0004 s gives 1 ms, 2.5
    // s gives 2500. The upper bound of 86400 s is 86400000 ms, which fits an int.
    ms = qMax(1, int(std::ceil(s * 1000)));
    return true;
}

// A dump over UDP: how long the device may stay quiet during the dump, and after an ask,
// before what is missing is asked for again; how many asks in a row that bring nothing new
// end it; and how many elements one ask names (each is a datagram of its own, and the
// device's buffer takes only so many at once). The answers to an ask come in a few
// milliseconds on a quiet link; an ask made too early only asks twice.
constexpr int UdpQuietMs = 500;
constexpr int UdpAskQuietMs = 150;
constexpr int UdpFruitlessAsks = 12;
constexpr int UdpAskedAtOnce = 256;

// The first `max` elements the device has not reported yet, by variable and then first index
// slowest.
std::vector<ReportedElements::Element> unreportedElements(const TComDriverOrvia &driver,
                                                          const ReportedElements &reported, int max)
{
    std::vector<ReportedElements::Element> out;
    for (int n = 0; n < driver.VarCount() && int(out.size()) < max; ++n) {
        const TVariable &v = driver.GetVarData(n);
        if (qstrcmp(v.Answer(), NoAnswerMnemonic) == 0)
            continue;
        for (int e = 0; e < v.ElementCount() && int(out.size()) < max; ++e) {
            TVarArrayGetIndex indexes = v.IndexesOf(e);
            if (!reported.reported(n, indexes))
                out.push_back({n, std::move(indexes)});
        }
    }
    return out;
}

// Two minutes plus the time the dump's bytes need on the wire, capped at one day: 96000 bytes at
// 9600 baud take 100000 ms, so the limit becomes 220000 ms.
int defaultDumpTimeoutMs(const TComDriverOrvia &driver)
{
    // Ten bits a byte on the serial line (start, eight data, stop).
    const qint64 wireMs = TCliClient::FullDumpBytes(driver) * 10 * 1000 / qMax<quint32>(driver.BaudRate(), 1);
    return int(qMin<qint64>(120000 + wireMs, 86400000));
}

int digits(int n)
{
    return int(QByteArray::number(n).size());
}

// The elements a load of `file` would send, in the order of the file's lines; false, with
// the load's own message, for a file that load-config refuses.
bool loadableElements(const QString &file, std::vector<ConfigTotal::TLoadElement> &elements, QString &error)
{
    std::vector<std::vector<ConfigTotal::TLoadElement>> steps;
    QString badKey;
    QStringList order;
    if (!ConfigTotal::ReadLoad(file, steps, error, badKey, &order))
        return false;
    // The map points into steps, which is not changed from here on, and the elements are copied
    // out before steps goes away. Only the map's keys are put in upper case, so the lookup below
    // needs order to hold upper-case keys.
    QHash<QString, const ConfigTotal::TLoadElement *> byKey;
    for (const auto &step : steps)
        for (const ConfigTotal::TLoadElement &e : step)
            byKey.insert(ConfigTotal::Key(e.element).toUpper(), &e);
    // The check found every element a load sends among the file's keys.
    elements.clear();
    // A key in the file that no step sends is left out, so elements holds just what a load would
    // set.
    for (const QString &key : order)
        if (const auto it = byKey.constFind(key); it != byKey.cend())
            elements.push_back(**it);
    return true;
}

// Splits at the last colon, so the host part may hold colons itself: "switcher:10500" gives host
// "switcher" and port 10500. A text without a colon and one with nothing before it are both
// refused by colon <= 0. A bad port is noticed after host and port have been written, so they
// count only when this returns true.
bool parseHostPort(const QString &text, QString &host, int &port)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    bool ok = false;
    port = text.mid(colon + 1).toInt(&ok);
    host = text.left(colon);
    return ok && port > 0 && port < 65536;
}
} // namespace

bool TCliClient::parse(const QStringList &args, Options &o, QString &error)
{
    // usage() stays the one help text (scripts may read its layout), so the options carry
    // no descriptions of their own.
    const QCommandLineOption valueOptions[] = {
        {QStringLiteral("tcp"), QString(), QStringLiteral("HOST:PORT")},
        {QStringLiteral("udp"), QString(), QStringLiteral("HOST:PORT")},
        {QStringLiteral("serial"), QString(), QStringLiteral("PATH")},
        {QStringLiteral("local-port"), QString(), QStringLiteral("P")},
        {QStringLiteral("timeout"), QString(), QStringLiteral("S")},
        {QStringLiteral("dump-timeout"), QString(), QStringLiteral("S")},
        {QStringLiteral("pace-ms"), QString(), QStringLiteral("MS")},
        {QStringLiteral("only"), QString(), QStringLiteral("GROUP,...")},
    };
    QCommandLineParser parser;
    for (const QCommandLineOption &option : valueOptions)
        parser.addOption(option);
    parser.addOption(QCommandLineOption(QStringLiteral("labels"), QString()));
    parser.addOption(QCommandLineOption(QStringLiteral("json"), QString()));
    if (!parser.parse(QStringList{QStringLiteral("ostrel-cli")} + args)) {
        // The parser's own texts differ from the ones scripts already match; keep those.
        const QStringList unknown = parser.unknownOptionNames();
        // Only the last argument can lack its value: any other takes the next one.
        bool lastLacksValue = false;
        for (const QCommandLineOption &option : valueOptions)
            lastLacksValue = lastLacksValue || args.last() == QLatin1String("--") + option.names().first();
        if (!unknown.isEmpty()) {
            const QString &name = unknown.first();
            error = QStringLiteral("unknown option %1%2").arg(QLatin1String(name.size() == 1 ? "-" : "--"), name);
        } else if (lastLacksValue) {
            error = args.last() + QStringLiteral(" needs a value");
        } else if (const auto flag = std::find_if(args.cbegin(), args.cend(),
                                                  [](const QString &a) {
                                                      return a.startsWith(QLatin1String("--labels="))
                                                             || a.startsWith(QLatin1String("--json="));
                                                  });
                   flag != args.cend()) {
            error = flag->left(flag->indexOf(QLatin1Char('='))) + QStringLiteral(" takes no value");
        } else {
            error = parser.errorText();
        }
        return false;
    }
    // Options apply in the order given, which scripts may rely on: the last connection named
    // wins, and the first bad value is the one reported.
    QHash<QString, int> seen;
    for (const QString &name : parser.optionNames()) {
        const QString v = parser.values(name).value(seen[name]++);
        const QString a = QStringLiteral("--") + name;
        if (name == QLatin1String("tcp") || name == QLatin1String("udp")) {
            if (!parseHostPort(v, o.host, o.port)) {
                error = QStringLiteral("%1 wants HOST:PORT, not '%2'").arg(a, v);
                return false;
            }
            o.type = name == QLatin1String("tcp") ? ctTCP : ctUDP;
        } else if (name == QLatin1String("serial")) {
            o.serialPath = v;
            o.type = ctRS232;
        } else if (name == QLatin1String("local-port")) {
            bool ok = false;
            o.localPort = v.toInt(&ok);
            if (!ok || o.localPort <= 0 || o.localPort > 65535) {
                error = QStringLiteral("--local-port wants a port number, not '%1'").arg(v);
                return false;
            }
        } else if (name == QLatin1String("timeout") || name == QLatin1String("dump-timeout")) {
            if (!parseSeconds(v, name == QLatin1String("timeout") ? o.timeoutMs : o.dumpTimeoutMs)) {
                error = QStringLiteral("%1 wants seconds above 0 and at most 86400, not '%2'").arg(a, v);
                return false;
            }
        } else if (name == QLatin1String("pace-ms")) {
            bool ok = false;
            o.paceMs = v.toInt(&ok);
            if (!ok || o.paceMs < 0 || o.paceMs > 1000) {
                error = QStringLiteral("--pace-ms wants milliseconds from 0 to 1000, not '%1'").arg(v);
                return false;
            }
        } else if (name == QLatin1String("only")) {
            QString why;
            if (!ShowGroups::ParseList(v, o.only, why)) {
                error = QStringLiteral("--only: ") + why;
                return false;
            }
        } else if (name == QLatin1String("labels")) {
            o.labels = true;
        } else if (name == QLatin1String("json")) {
            o.json = true;
        }
    }
    QStringList rest = parser.positionalArguments();
    // Two files are compared without a device; every other command needs one.
    const bool diff = !rest.isEmpty() && rest.first() == QLatin1String("diff");
    if (o.type == ctNONE && !diff) {
        error = QStringLiteral("no connection given (--tcp, --udp or --serial)");
        return false;
    }
    if (rest.isEmpty()) {
        error = QStringLiteral("no command given");
        return false;
    }
    o.command = rest.takeFirst();
    const bool fileCommand =
        diff || o.command == QLatin1String("save-config") || o.command == QLatin1String("load-config");
    const int wanted = o.command == QLatin1String("set")                       ? 2
                       : diff                                                  ? (o.type == ctNONE ? 2 : 1)
                       : (o.command == QLatin1String("get") || fileCommand)    ? 1
                                                                               : 0;
    if (o.command != QLatin1String("dump") && o.command != QLatin1String("monitor") && wanted == 0) {
        error = QStringLiteral("unknown command '%1'").arg(o.command);
        return false;
    }
    if (diff && rest.size() != wanted) {
        error = QStringLiteral("'diff' takes two files, or one file and a connection (--tcp, --udp or --serial)");
        return false;
    }
    if (rest.size() != wanted) {
        error = QStringLiteral("'%1' takes %2 argument(s)").arg(o.command).arg(wanted);
        return false;
    }
    if (!o.only.isEmpty() && o.command != QLatin1String("load-config") && !diff) {
        error = QStringLiteral("--only applies to load-config and diff");
        return false;
    }
    if (fileCommand) {
        o.file = rest[0];
        o.otherFile = rest.value(1);
        if (o.file == QLatin1String("-") && o.otherFile == o.file) {
            error = QStringLiteral("'diff' reads standard input once: only one of its files may be -");
            return false;
        }
        return true;
    }
    if (wanted >= 1) {
        if (!CliText::parseElement(rest[0], o.var, o.indexes)) {
            error = CliText::unknownVariable(rest[0]);
            return false;
        }
        const TVariable probe(OrviaDictionary[o.var]);
        if (!DeviceModel::AddressesElement(probe, o.indexes)) {
            QString dims = QString::fromLatin1(OrviaDictionary[o.var].VarArrayMinMaxIndex);
            error = QStringLiteral("'%1' does not address an element of %2%3")
                        .arg(rest[0], QString::fromLatin1(probe.Name()),
                             dims.isEmpty() ? QStringLiteral(" (a scalar)") : dims);
            return false;
        }
    }
    if (wanted == 2) {
        bool ok = false;
        const uint v = rest[1].toUInt(&ok);
        const Labels::TLabelList *list = VariableLabels::ListOfVar(o.var);
        if (!ok && list) {
            const TVarDescriptor &d = OrviaDictionary[o.var];
            const int value = VariableLabels::ValueOfText(*list, rest[1], d.Min, d.Max);
            if (value < 0) {
                error = QStringLiteral("'%1' is no label of %2; give a number or one of: \"%3\"")
                            .arg(rest[1], QString::fromLatin1(d.Name),
                                 VariableLabels::AcceptedTexts(*list, d.Min, d.Max).join(QStringLiteral("\", \"")));
                return false;
            }
            o.value = quint16(value);
        } else if (!ok || v > 65535) {
            error = QStringLiteral("a value is a whole number from 0 to 65535, not '%1'").arg(rest[1]);
            return false;
        } else {
            o.value = quint16(v);
        }
    }
    return true;
}

bool TCliClient::waitUntil(const std::function<bool()> &done, int timeoutMs, bool idleTimeout,
                           const QDeadlineTimer &deadline)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Lines that keep coming restart the idle timer; only this one ends a dump that never does.
    QTimer overall;
    overall.setSingleShot(true);
    fDeadlinePassed = false;
    connect(&overall, &QTimer::timeout, &loop, [&] {
        // A coarse timer may fire a little before the deadline: the timer is the word.
        fDeadlinePassed = true;
        loop.quit();
    });
    if (!deadline.isForever())
        overall.start(int(qMax<qint64>(0, deadline.remainingTime())));
    auto check = [&] {
        if (done() || fLost)
            loop.quit();
    };
    const auto c1 = connect(fDriver.get(), &TClassComDriverIndexed::OnRecString, &loop, [&] {
        if (idleTimeout)
            timer.start();
        check();
    });
    // A line is announced before it is applied: look again once it is stored.
    const auto c2 = connect(fDriver.get(), &TClassComDriverIndexed::OnVarReceived, &loop, check);
    const auto c3 = connect(fDriver.get(), &TClassComDriverIndexed::OnConnectedChange, &loop, check);
    const auto c4 = connect(this, &TCliClient::linkFailed, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (fLinkError.isEmpty())
        loop.exec();
    disconnect(c1);
    disconnect(c2);
    disconnect(c3);
    disconnect(c4);
    return done();
}

// Estimates the length of a full dump by taking each element's line at its widest: answer
// mnemonic, indexes with commas, value and line end. A two-letter mnemonic with Max 255 and one
// dimension of 8 makes 2 + 3 + 2 + (1 + 1) = 9 bytes a line, 72 for its 8 elements. Variables that
// the device does not report add nothing.
qint64 TCliClient::FullDumpBytes(const TComDriverOrvia &driver)
{
    qint64 bytes = 0;
    for (int n = 0; n < driver.VarCount(); ++n) {
        const TVariable &v = driver.GetVarData(n);
        if (qstrcmp(v.Answer(), NoAnswerMnemonic) == 0)
            continue;
        qint64 line = qint64(std::strlen(v.Answer())) + digits(v.Max()) + 2; // CR LF
        for (int dim = 0; dim < v.DimensionCount(); ++dim)
            line += digits(v.DimensionLength(dim) - 1) + 1; // the comma
        bytes += line * v.ElementCount();
    }
    return bytes;
}

QString TCliClient::unreportedSummary() const
{
    const ReportedElements::Element missing = fReported->firstUnreported();
    if (missing.var < 0)
        return QString();
    return QStringLiteral("%1 elements not reported, first %2")
        .arg(fReported->unreportedCount())
        .arg(ElementName(fDriver->GetVarData(missing.var), missing.indexes));
}

int TCliClient::connectAndDump(const Options &o)
{
    TComDriverOrvia &d = *fDriver;
    // Whatever the device reports counts, the handshake's DEV included: the mirror holds
    // only values that came, and a save must not write the 0 it starts with for one that
    // did not. A dump ended early (a short dump, another client clearing DIESE) shows here.
    fReported = std::make_unique<ReportedElements>(d);
    connect(&d, &TClassComDriverIndexed::OnVarReceived, this,
            [this](int var, int, const TVarArrayGetIndex &idx, quint16) { fReported->note(var, idx); });
    connect(&d, &TClassComDriverIndexed::OnLinkWarning, this, [this](TLinkWarning, const QString &text) {
        std::fprintf(fErr, "ostrel-cli: warning: %s\n", qPrintable(TerminalText::Printable(text, TerminalText::MaxQuoted)));
        std::fflush(fErr);
    });
    connect(&d, &TClassComDriverIndexed::OnVarReceived, this, [this](int var, int, const TVarArrayGetIndex &, quint16 v) {
        if (var == Var::DEV)
            fLastDevReported = v;
    });

    QString where;
    switch (o.type) {
    case ctRS232:
        d.SetPort(o.serialPath);
        where = o.serialPath;
        break;
    case ctUDP:
        d.SetIPLocalPort(o.localPort);
        [[fallthrough]];
    case ctTCP: {
        where = QStringLiteral("%1:%2").arg(o.host).arg(o.port);
        QString address = o.host;
        // Datagrams go to an address: a name is looked up here, once, so that one that
        // does not resolve is said at once rather than after a silent wait.
        if (o.type == ctUDP && QHostAddress(address).isNull()) {
            const QHostInfo info = QHostInfo::fromName(address);
            const QList<QHostAddress> addresses = info.addresses();
            const auto v4 = std::find_if(addresses.cbegin(), addresses.cend(), [](const QHostAddress &a) {
                return a.protocol() == QAbstractSocket::IPv4Protocol;
            });
            if (info.error() != QHostInfo::NoError || v4 == addresses.cend())
                return fail(exNoDevice, QStringLiteral("cannot reach %1: %2")
                                            .arg(where, info.error() != QHostInfo::NoError
                                                            ? info.errorString()
                                                            : QStringLiteral("no IPv4 address")));
            address = v4->toString();
        }
        d.SetIPRemoteAddress(address);
        d.SetIPRemotePort(o.port);
        break;
    }
    case ctNONE:
        break;
    }
    d.SetConType(o.type);
    // get, set and monitor read or set single elements and need only the handshake: a full
    // dump over a 9600-baud line takes most of a minute. The others show, keep or compare
    // with the whole mirror (a load sends only what differs from it).
    const bool wholeMirror = o.command != QLatin1String("get") && o.command != QLatin1String("set")
                             && o.command != QLatin1String("monitor");
    d.SetQueryAllVarsOnConnect(wholeMirror);
    if (o.type == ctTCP) {
        // The driver retries a network link for as long as it lives, as a console should;
        // a script wants the system's reason now. Only failures that waiting cannot mend
        // count, and only until the link first came up.
        if (auto *socket = d.findChild<QTcpSocket *>()) {
            connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError e) {
                if (fDriver->Connected() || !fLinkError.isEmpty())
                    return;
                switch (e) {
                case QAbstractSocket::ConnectionRefusedError:
                case QAbstractSocket::HostNotFoundError:
                case QAbstractSocket::NetworkError:
                case QAbstractSocket::SocketAccessError:
                    fLinkError = socket->errorString();
                    if (fLinkError.isEmpty())
                        fLinkError = QStringLiteral("the connection failed");
                    emit linkFailed();
                    break;
                default:
                    break;
                }
            });
        }
    }
    fLost = false;
    connect(&d, &TClassComDriverIndexed::OnConnectedChange, this, [this] {
        if (!fDriver->Connected())
            fLost = true;
    });
    // A script should not wait for the supervision's ticks: ask as soon as the link is
    // up, and check as soon as the device has answered.
    connect(&d, &TClassComDriverIndexed::OnLinkOpened, this, [&d] {
        QTimer::singleShot(0, &d, [&d] { d.ConnectionProcess(); });
    });
    connect(&d, &TClassComDriverIndexed::OnVarReceived, this, [&d](int var, int, const TVarArrayGetIndex &, quint16) {
        if (var == Var::DEV && !d.Connected() && d.ConnectionState() == csWAIT)
            QTimer::singleShot(0, &d, [&d] { d.ConnectionProcess(); });
    });
    if (!d.Open())
        return fail(exNoDevice, QStringLiteral("cannot open %1: %2").arg(where, d.LastOpenError()));

    if (!waitUntil([&] { return d.Connected(); }, o.timeoutMs)) {
        if (!fLinkError.isEmpty())
            return fail(exNoDevice, QStringLiteral("cannot connect to %1: %2").arg(where, fLinkError));
        if (fLastDevReported >= 0 && !d.DevSupported(fLastDevReported))
            return fail(exNoDevice, QStringLiteral("the device on %1 answers as model %2, which is not supported")
                                        .arg(where).arg(fLastDevReported));
        return fail(exNoDevice, QStringLiteral("no device answered on %1 within %2 s").arg(where).arg(o.timeoutMs / 1000.0));
    }
    fLost = false;
    if (!wholeMirror)
        return exOk;
    // The dump ends with DIESE reported back to 0; the wait restarts with every line.
    bool dumpStarted = false;
    connect(&d, &TClassComDriverIndexed::OnVarReceived, this,
            [&dumpStarted](int var, int, const TVarArrayGetIndex &, quint16 v) {
                if (var == Var::DIESE && v == 1)
                    dumpStarted = true;
            });
    const int dumpTimeoutMs = o.dumpTimeoutMs > 0 ? o.dumpTimeoutMs : defaultDumpTimeoutMs(d);
    const QDeadlineTimer deadline(dumpTimeoutMs);
    const auto ended = [&] { return dumpStarted && d.GetVar(Var::DIESE) == 0; };
    bool complete = false;
    if (o.type != ctUDP) {
        complete = waitUntil(ended, o.timeoutMs, true, deadline);
    } else {
        // A datagram is lost without a word when the machine is too busy to take it in time:
        // whatever is still missing once the device has gone quiet, or once the dump has
        // ended, is asked for element by element. Asks that bring nothing new are given up
        // after a few; a device that answers keeps the dump going until the deadline.
        std::vector<ReportedElements::Element> asked;
        const auto askedCame = [&] {
            return std::all_of(asked.cbegin(), asked.cend(), [&](const ReportedElements::Element &e) {
                return fReported->reported(e.var, e.indexes);
            });
        };
        int fruitless = 0;
        qint64 missingBefore = -1;
        for (;;) {
            waitUntil([&] { return ended() && (fReported->unreportedCount() == 0 || askedCame()); },
                      std::min(o.timeoutMs, missingBefore < 0 ? UdpQuietMs : UdpAskQuietMs), true, deadline);
            if (ended() && fReported->unreportedCount() == 0) {
                complete = true;
                break;
            }
            if (fLost || fDeadlinePassed)
                break;
            const qint64 missing = fReported->unreportedCount();
            fruitless = missingBefore >= 0 && missing >= missingBefore ? fruitless + 1 : 0;
            if (fruitless > UdpFruitlessAsks)
                break;
            missingBefore = missing;
            asked = unreportedElements(d, *fReported, UdpAskedAtOnce);
            for (const ReportedElements::Element &e : asked)
                d.QueryVar(e.var, e.indexes);
            // The dump's start or end marker may be what was lost; the device has gone
            // quiet after it was asked for the dump, so its answer is the dump's end.
            dumpStarted = true;
            if (!fReported->reported(Var::DIESE, {}) || d.GetVar(Var::DIESE) != 0)
                d.QueryVar(Var::DIESE);
        }
        // Only the end marker is missing, however often it was asked for: the dump did not
        // complete. Elements missing say which.
        if (!complete && !fLost && !fDeadlinePassed && fReported->unreportedCount() > 0)
            return fail(exNoDevice, QStringLiteral("incomplete dump: %1").arg(unreportedSummary()));
    }
    if (!complete) {
        if (fLost)
            return fail(exNoDevice, QStringLiteral("the device on %1 was lost during the full dump").arg(where));
        if (fDeadlinePassed)
            return fail(exNoDevice, QStringLiteral("the full dump from %1 did not end within %2 s (--dump-timeout)")
                                        .arg(where).arg(dumpTimeoutMs / 1000.0));
        return fail(exNoDevice, QStringLiteral("the full dump from %1 did not complete").arg(where));
    }
    // A load needs the mirror only to know what differs; the others show or keep all of it.
    const bool needsEveryValue = o.command != QLatin1String("load-config");
    if (needsEveryValue && fReported->unreportedCount() > 0)
        return fail(exNoDevice, QStringLiteral("incomplete dump: %1").arg(unreportedSummary()));
    return exOk;
}

QString TCliClient::valueText(int var, quint16 value) const
{
    QString text = QString::number(value);
    if (fLabels) {
        // A value no item stands for (a newer device, a refused set) prints bare, as a
        // variable without a list does.
        if (const Labels::TLabelList *list = VariableLabels::ListOfVar(var)) {
            const QString label = VariableLabels::TextOfValue(*list, value);
            if (!label.isEmpty())
                text += QStringLiteral(" (%1)").arg(label);
        }
    }
    return text;
}

bool TCliClient::writeLine(const QString &line)
{
    if (fOutErrno != 0)
        return false;
    const QByteArray bytes = line.toUtf8() + '\n';
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), fOut) != std::size_t(bytes.size())
        || std::ferror(fOut))
        fOutErrno = errno != 0 ? errno : EIO;
    return fOutErrno == 0;
}

int TCliClient::finishOutput(int code)
{
    errno = 0;
    if (fOutErrno == 0 && (std::fflush(fOut) != 0 || std::ferror(fOut)))
        fOutErrno = errno != 0 ? errno : EIO;
    // A reader that has read enough (`| head`) is no failure of this program.
    if (fOutErrno == EPIPE)
        return exOk;
    if (fOutErrno != 0)
        return fail(exFailure, QStringLiteral("cannot write the output: %1").arg(QString::fromLocal8Bit(std::strerror(fOutErrno))));
    return code;
}

QString TCliClient::jsonValue(int var, const TVarArrayGetIndex &idx, quint16 value, const char *key) const
{
    QString text = QStringLiteral(",\"%1\":%2").arg(QLatin1String(key)).arg(value);
    if (fLabels) {
        if (const Labels::TLabelList *list = VariableLabels::ListOfVar(var)) {
            const QString label = VariableLabels::TextOfValue(*list, value);
            if (!label.isEmpty()) {
                const QString labelKey = qstrcmp(key, "value") == 0 ? QStringLiteral("label")
                                                                     : QLatin1String(key) + QStringLiteral("_label");
                text += QStringLiteral(",\"%1\":%2").arg(labelKey, CliText::jsonString(label));
            }
        }
    }
    return text;
}

void TCliClient::printLine(int var, const TVarArrayGetIndex &idx, quint16 value)
{
    const char *name = fDriver->GetVarData(var).Name();
    if (fJson)
        writeLine(QLatin1Char('{') + CliText::jsonElement(name, idx) + jsonValue(var, idx, value) + QLatin1Char('}'));
    else
        writeLine(ElementName(fDriver->GetVarData(var), idx) + QLatin1Char('=') + valueText(var, value));
}

void TCliClient::printReport(int var, const TVarArrayGetIndex &idx, quint16 value)
{
    printLine(var, idx, value);
    if (fOutErrno == 0 && std::fflush(fOut) != 0)
        fOutErrno = errno != 0 ? errno : EIO;
}

int TCliClient::cmdDump()
{
    for (int n = 0; n < fDriver->VarCount() && fOutErrno == 0; ++n) {
        const TVariable &var = fDriver->GetVarData(n);
        for (int e = 0; e < var.ElementCount(); ++e)
            printLine(n, var.IndexesOf(e), var.ElementAt(e));
    }
    return exOk;
}

int TCliClient::cmdGet(int var, const TVarArrayGetIndex &idx, int timeoutMs)
{
    bool got = false;
    quint16 value = 0;
    // Connected before the query is sent and before waitUntil() connects its own check, which
    // therefore finds got already set when the awaited report arrives. Reports of other elements
    // are passed over.
    const auto c = connect(fDriver.get(), &TClassComDriverIndexed::OnVarReceived, this,
                           [&](int n, int, const TVarArrayGetIndex &i, quint16 v) {
                               if (n == var && i == idx) {
                                   got = true;
                                   value = v;
                               }
                           });
    fDriver->QueryVar(var, idx);
    const bool ok = waitUntil([&] { return got; }, timeoutMs);
    disconnect(c);
    if (!ok)
        return fail(exNoDevice, fLost ? QStringLiteral("the device was lost")
                                      : QStringLiteral("the device did not report %1").arg(ElementName(fDriver->GetVarData(var), idx)));
    printReport(var, idx, value);
    return exOk;
}

// Sends the value and takes the next report of the same element as the device's answer. The report
// is printed even when it differs: a set of 300 that the device holds at 255 prints 255, then the
// refusal, and returns exRefused.
int TCliClient::cmdSet(int var, const TVarArrayGetIndex &idx, quint16 value, int timeoutMs)
{
    // A script's value is no operator gesture: nothing here is undone or mirrored to a
    // remote surface, so it goes to the driver directly.
    const TVariable &v = fDriver->GetVarData(var);
    const QString name = ElementName(v, idx);
    if (qstrcmp(v.Answer(), NoAnswerMnemonic) == 0) {
        // The device never reports this one: sent is all there is.
        fDriver->SendVar(var, idx, value);
        // Flushed here because no answer will be waited for, and run() closes the link soon after.
        fDriver->Flush();
        return exOk;
    }
    bool got = false;
    quint16 reported = 0;
    const auto c = connect(fDriver.get(), &TClassComDriverIndexed::OnVarReceived, this,
                           [&](int n, int, const TVarArrayGetIndex &i, quint16 r) {
                               if (n == var && i == idx) {
                                   got = true;
                                   reported = r;
                               }
                           });
    fDriver->SendVar(var, idx, value);
    const bool ok = waitUntil([&] { return got; }, timeoutMs);
    disconnect(c);
    if (!ok)
        return fail(exNoDevice, fLost ? QStringLiteral("the device was lost")
                                      : QStringLiteral("the device did not report %1 after the set").arg(name));
    printReport(var, idx, reported);
    if (reported != value)
        return fail(exRefused, QStringLiteral("the device refused %1=%2 and reports %3").arg(name).arg(value).arg(reported));
    return exOk;
}

namespace {
// Received bytes a monitor lets wait for its output: a few screens of reports.
constexpr qint64 MonitorReadBuffer = 64 * 1024;
} // namespace

int TCliClient::cmdMonitor()
{
    // A line is printed as a report once the codec has stored it; any other line is
    // printed raw after its whole chunk has been parsed.
    QByteArray pending;
    bool hasPending = false;
    bool stored = false;
    bool flushQueued = false;
    auto flush = [&] {
        flushQueued = false;
        if (hasPending && !stored) {
            // Cut like a warning's quote: a line of noise, escaped, would otherwise come
            // out several times longer than it went in.
            const QString text = TerminalText::Printable(QString::fromLatin1(pending), TerminalText::MaxQuoted);
            writeLine(fJson ? QStringLiteral("{\"unparsed\":%1}").arg(CliText::jsonString(text))
                            : QStringLiteral("? ") + text);
            if (fOutErrno == 0 && std::fflush(fOut) != 0)
                fOutErrno = errno != 0 ? errno : EIO;
        }
        hasPending = false;
    };
    connect(fDriver.get(), &TClassComDriverIndexed::OnRecString, this, [&] {
        flush();
        pending = fDriver->ReceivedBytes();
        hasPending = true;
        stored = false;
        // The next line prints this one; only a chunk's last line waits for the loop, so
        // one call is queued however many lines a chunk holds.
        if (!flushQueued) {
            flushQueued = true;
            QTimer::singleShot(0, this, flush);
        }
    });
    connect(fDriver.get(), &TClassComDriverIndexed::OnVarReceived, this,
            [&](int n, int, const TVarArrayGetIndex &i, quint16 v) {
                stored = true;
                printReport(n, i, v);
            });

    // The output may be read more slowly than the device sends: writes then wait, and the
    // link's small buffer keeps what waits meanwhile in the device's hands.
    fDriver->SetReadBufferLimit(MonitorReadBuffer);

    QEventLoop loop;
    // Ctrl-C is how a monitor ends: it leaves the loop so the last raw line is still printed.
    // Without handlers it would still end, only less tidily, so a failure is not fatal.
    if (const QuitOnSignal *quit = QuitOnSignal::instance())
        connect(quit, &QuitOnSignal::received, &loop, &QEventLoop::quit);
    int code = exOk;
    connect(fDriver.get(), &TClassComDriverIndexed::OnConnectedChange, &loop, [&] {
        if (!fDriver->Connected()) {
            code = fail(exNoDevice, QStringLiteral("the device was lost"));
            loop.quit();
        }
    });
    // A monitor piped into `head` ends with its reader: at the first write that fails, or,
    // while the device is quiet, when the pipe says its reader is gone.
    QTimer readerGone;
    connect(&readerGone, &QTimer::timeout, &loop, [&] {
        pollfd p{fileno(fOut), 0, 0};
        if (fOutErrno != 0 || (::poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP)))) {
            if (fOutErrno == 0)
                fOutErrno = EPIPE;
            loop.quit();
        }
    });
    readerGone.start(200);
    connect(fDriver.get(), &TClassComDriverIndexed::OnVarReceived, &loop, [&] {
        if (fOutErrno != 0)
            loop.quit();
    });
    if (fOutErrno == 0)
        loop.exec();
    flush();
    return code;
}

int TCliClient::run(const QStringList &args, FILE *out, FILE *err)
{
    fOut = out;
    fErr = err;
    fLabels = false;
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(qPrintable(usage()), fOut);
        return exOk;
    }
    if (args.contains(QLatin1String("--version"))) {
        std::fprintf(fOut, "ostrel-cli %s\n", qPrintable(QCoreApplication::applicationVersion()));
        return exOk;
    }
    Options o;
    QString error;
    if (!parse(args, o, error))
        return fail(exUsage, error + QStringLiteral(" (see ostrel-cli --help)"));
    fLabels = o.labels;
    fJson = o.json;
    if (fJson && (o.command == QLatin1String("save-config") || o.command == QLatin1String("load-config")))
        return fail(exUsage, QStringLiteral("--json applies to dump, get, set, monitor and diff (see ostrel-cli --help)"));
    // "-" is standard input: read once, whole, into a file of our own, so that the checks
    // and messages of a file hold for it too.
    QTemporaryDir scratch;
    const QString stdinPath = scratch.filePath(QStringLiteral("standard-input.orvia"));
    const bool readsStdin = o.command != QLatin1String("save-config")
                            && (o.file == QLatin1String("-") || o.otherFile == QLatin1String("-"));
    if (readsStdin) {
        QFile in;
        QFile copy(stdinPath);
        if (!in.open(stdin, QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly)
            || copy.write(in.readAll()) < 0 || !copy.flush())
            return fail(exRefusedFile, QStringLiteral("cannot read standard input"));
        copy.close();
        if (o.file == QLatin1String("-"))
            o.file = stdinPath;
        else
            o.otherFile = stdinPath;
    }
    // Messages name the file; standard input has no name of its own.
    fStdinPath = readsStdin ? stdinPath : QString();
    std::vector<ConfigTotal::TLoadElement> diffFile;
    if (o.command == QLatin1String("diff")) {
        // Both files pass load-config's check before anything is compared or connected:
        // a refused file sends nothing.
        std::vector<ConfigTotal::TLoadElement> diffOther;
        if (!loadableElements(o.file, diffFile, error)
            || (!o.otherFile.isEmpty() && !loadableElements(o.otherFile, diffOther, error)))
            return fail(exRefusedFile, error);
        if (!o.only.isEmpty())
            diffFile = ShowGroups::Only(diffFile, o.only);
        if (!o.otherFile.isEmpty()) {
            QHash<QString, quint16> values;
            for (const ConfigTotal::TLoadElement &e : diffOther)
                values.insert(ConfigTotal::Key(e.element), e.value);
            return finishOutput(cmdDiff(diffFile, [&](const ConfigTotal::TLoadElement &e) -> std::optional<quint16> {
                const auto it = values.constFind(ConfigTotal::Key(e.element));
                return it == values.cend() ? std::nullopt : std::optional<quint16>(*it);
            }));
        }
    }
    if (o.command == QLatin1String("save-config") && o.file != QLatin1String("-")) {
        // A mistyped folder is the operator's to correct, not ours to create; and it is
        // better said before the long dump than after it.
        const QFileInfo target(o.file);
        if (!target.absoluteDir().exists())
            return fail(exFailure, QStringLiteral("cannot save \"%1\": the folder \"%2\" does not exist")
                                       .arg(o.file, QDir::toNativeSeparators(target.absolutePath())));
    }
    fDriver = std::make_unique<TComDriverOrvia>();
    connect(&TLinkWarnings::instance(), &TLinkWarnings::OnWarning, this, [this](const QString &text) {
        std::fprintf(fErr, "ostrel-cli: warning: %s\n", qPrintable(TerminalText::Printable(text, TerminalText::MaxQuoted)));
    });
    int code = connectAndDump(o);
    if (code == exOk) {
        if (o.command == QLatin1String("dump"))
            code = cmdDump();
        else if (o.command == QLatin1String("get"))
            code = cmdGet(o.var, o.indexes, o.timeoutMs);
        else if (o.command == QLatin1String("set"))
            code = cmdSet(o.var, o.indexes, o.value, o.timeoutMs);
        else if (o.command == QLatin1String("save-config"))
            code = cmdSaveConfig(o.file);
        else if (o.command == QLatin1String("load-config"))
            code = cmdLoadConfig(o.file, o.paceMs, o.timeoutMs, o.only);
        else if (o.command == QLatin1String("diff"))
            code = cmdDiff(diffFile, [this](const ConfigTotal::TLoadElement &e) -> std::optional<quint16> {
                const TVariable &v = fDriver->GetVarData(e.element.var);
                // The device never reports such a variable: its mirror knows nothing.
                if (qstrcmp(v.Answer(), NoAnswerMnemonic) == 0)
                    return std::nullopt;
                return v.ElementAt(v.FlatIndexOf(e.element.indexes));
            });
        else
            code = cmdMonitor();
    }
    fDriver->Close();
    return finishOutput(code);
}
