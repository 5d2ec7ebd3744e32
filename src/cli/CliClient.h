#pragma once

#include "ComDriverOrvia.h"
#include "ConfigTotal.h"
#include "ReportedElements.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Exit codes of ostrel-cli, for scripts.
enum TCliExit {
    exOk = 0,
    exFailure = 1,    // diff: the configurations differ
    exUsage = 2,      // bad arguments, unknown name, index outside the variable
    exNoDevice = 3,   // nothing answered in time, refused handshake, incomplete or overlong dump, port not opened
    exRefused = 4,    // the device reported another value than the one set (set, load-config)
    exRefusedFile = 5, // a configuration file that cannot be loaded
};

// The command-line client: connects like the console (the handshake, and the full dump for
// the commands that show or keep the whole mirror), then runs one command.
class TCliClient : public QObject
{
    Q_OBJECT
public:
    explicit TCliClient(QObject *parent = nullptr);
    ~TCliClient() override;

    // args without the program name. Output goes to out, errors (one line each) to err.
    int run(const QStringList &args, FILE *out = stdout, FILE *err = stderr);
    static QString usage();
    // Bytes of a full dump on the wire, at most: every reported element with its largest
    // indexes and value. The default --dump-timeout allows for sending them at the serial
    // link's rate.
    static qint64 FullDumpBytes(const TComDriverOrvia &driver);

private:
    struct Options;
    bool parse(const QStringList &args, Options &o, QString &error);
    int connectAndDump(const Options &o);
    int cmdDump();
    int cmdGet(int var, const TVarArrayGetIndex &idx, int timeoutMs);
    int cmdSet(int var, const TVarArrayGetIndex &idx, quint16 value, int timeoutMs);
    int cmdMonitor();
    int cmdSaveConfig(const QString &file);
    // `only`: the groups to send (ShowGroups keys), every element of the file when empty.
    int cmdLoadConfig(const QString &file, int paceMs, int timeoutMs, const QStringList &only = {});
    // One "NAME[i]: FILE -> OTHER" line per element of `file` whose other value differs,
    // in the file's order; `other` gives nothing for an element it cannot compare.
    int cmdDiff(const std::vector<ConfigTotal::TLoadElement> &file,
                const std::function<std::optional<quint16>(const ConfigTotal::TLoadElement &)> &other);
    // Runs the event loop until done() holds, the device is lost or timeoutMs passes
    // (counted from the last received line when idleTimeout is set).
    // A deadline, when given, ends the wait however recently a line came.
    bool waitUntil(const std::function<bool()> &done, int timeoutMs, bool idleTimeout = false,
                   const QDeadlineTimer &deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // "N elements not reported, first NAME[i]", empty once every reported element came.
    QString unreportedSummary() const;
    // One "NAME[i]=V" line, with the value's label when --labels asked for it.
    void printLine(int var, const TVarArrayGetIndex &idx, quint16 value);
    // The value, with its label when --labels asked for it: "12 (1024x768 4/3)".
    QString valueText(int var, quint16 value) const;
    void printReport(int var, const TVarArrayGetIndex &idx, quint16 value);
    int fail(int code, const QString &message);
    // One line to the output; false once the output is gone (a closed pipe, a full disk).
    bool writeLine(const QString &line);
    // Flushes the output: code, or exOk when the reader closed the pipe early (as
    // `| head` does), or exFailure for any other write error.
    int finishOutput(int code);
    // The start of a JSON line about an element, with its value and label.
    QString jsonValue(int var, const TVarArrayGetIndex &idx, quint16 value, const char *key = "value") const;

signals:
    // The link cannot come up at all (a refused connection, an unknown host): waits end.
    void linkFailed();

private:

    std::unique_ptr<TComDriverOrvia> fDriver;
    FILE *fOut = stdout;
    FILE *fErr = stderr;
    bool fLost = false;
    bool fDeadlinePassed = false; // the last waitUntil ended at its deadline
    bool fLabels = false;
    bool fJson = false;
    int fOutErrno = 0; // why the output failed, 0 while it works
    QString fLinkError; // why the link cannot come up, empty while it may
    QString fStdinPath; // the copy of standard input ("-"), named so in messages
    int fLastDevReported = -1;
    // The elements the device has reported since this run connected.
    std::unique_ptr<ReportedElements> fReported;
};
