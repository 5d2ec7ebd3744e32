#pragma once

#include "ComDriverOrvia.h"
#include "ConfigTotal.h"
#include "DeviceSession.h"
#include "ShowDifference.h"
#include "VarsLoader.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class ReportedElements;

// Compares a show with a device and sends chosen groups of it, on a link of its own to the
// connection it is given: the console's own session is left as it is. A comparison reads
// the device's whole dump (every element reported, or it fails); a send loads only the
// ticked groups' differing elements, paced by the loader, and then compares what the
// device reports with what was sent.
class ShowTransfer : public QObject
{
    Q_OBJECT
public:
    ShowTransfer(const ConnectionSettings &device, QObject *parent = nullptr);
    ~ShowTransfer() override;

    // `show`: the show's elements; `showModel`: the show's device code (74 or 75).
    void compare(std::vector<ConfigTotal::TLoadElement> show, int showModel);
    // After compared(); loads only those groups' differing elements.
    void send(const QStringList &groups);
    // Stops whatever runs; the link is closed and failed() says "aborted".
    void abort();

    // The device's code once it answered; 0 before.
    int deviceModel() const { return fDeviceModel; }
    // The device is of the show's model: a send may go ahead.
    bool modelMatches() const { return fDeviceModel == fShowModel; }
    // "This show is for an Ostrel300 (74); the device is an Ostrel200 (75)."; empty when
    // the models match.
    QString modelMismatch() const;
    bool linkOpen() const;
    bool running() const { return fPhase != Idle && fPhase != Compared; }
    const std::vector<ShowDifference> &differences() const { return fDifferences; }

    // How long the device may take to answer the handshake, and to send its next line.
    void setAnswerTimeoutMs(int ms) { fAnswerTimeoutMs = ms; }
    // Time between the messages of a send.
    void setPaceMs(int ms) { fLoader.Timer().setInterval(ms); }
    TComDriverOrvia &driver() { return *fDriver; }

signals:
    // "Reading the device: 1,240 of 4,588", "Sending: 12 of 62".
    void progress(int done, int total, QString what);
    void compared(std::vector<ShowDifference> differences);
    // Empty: the device reports what was sent.
    void sent(std::vector<ShowDifference> stillDiffering);
    // No device, lost link, refused model, incomplete dump, aborted.
    void failed(QString reason);

private:
    enum Phase { Idle, Connecting, Reading, Compared, Sending, Checking };
    void open();
    void close();
    void fail(const QString &reason);
    void connectedChange();
    void received(int var, const TVarArrayGetIndex &indexes, quint16 value);
    void watchdog();
    void readingDone();
    // The device has reported every element sent (or, timed out, will not any more).
    void sendingDone(bool timedOut = false);
    void reportReading();
    std::optional<quint16> deviceValue(const ConfigTotal::TLoadElement &e) const;
    QString where() const;

    ConnectionSettings fSettings;
    std::unique_ptr<TComDriverOrvia> fDriver;
    std::unique_ptr<ReportedElements> fReported;
    TVarsLoader fLoader;
    QTimer fWatchdog;
    Phase fPhase = Idle;
    int fAnswerTimeoutMs = 10000;
    int fShowModel = 0;
    int fDeviceModel = 0;
    bool fDumpStarted = false;
    qint64 fDumpTotal = 0;
    qint64 fLastShown = -1;
    std::vector<ConfigTotal::TLoadElement> fShow;
    std::vector<ShowDifference> fDifferences;
    // A send: what went out, by (variable, flat index), and whether the device has
    // reported each since.
    struct TSent
    {
        ConfigTotal::TLoadElement element;
        bool reported = false;
    };
    std::vector<TSent> fSent;
    QHash<QPair<int, int>, std::size_t> fSentAt;
    int fSentCount = 0;
    int fToSend = 0;
    bool fLoaderFinished = false;
};
