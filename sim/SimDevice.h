#pragma once

#include "ComDriverTypesIndexed.h"
#include "SimProtocol.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

// The simulated device without any transport: variables, the reaction to each message
// and one output queue per client. A server (or a test) feeds the bytes each client sent
// and pulls the lines to send back, one at a time, so that a slow line also slows down a
// dump instead of having it sit complete in a buffer.
class SimDevice : public QObject
{
    Q_OBJECT
public:
    using ClientId = int;
    static constexpr int DefaultCode = 74;
    // How long an EDID request takes before the device reports it done.
    static constexpr int EdidRequestMs = 300;
    // How long a take, and a copy between presets, keep the device busy.
    static constexpr int DefaultTakeMs = 500;
    static constexpr int DefaultCopyMs = 300;
    // How long a factory reset and a stand-by request show their operation in COPKIND.
    static constexpr int ServiceMs = 300;

    struct PixelSize
    {
        int width = 0;
        int height = 0;
    };
    // The picture size of an output format (an OFORMAT code); none for the custom
    // computer formats, whose timings the simulator does not know.
    static std::optional<PixelSize> outputFormatSize(int format);

    explicit SimDevice(int deviceCode = DefaultCode, QObject *parent = nullptr);
    ~SimDevice() override;

    int deviceCode() const { return fCode; }

    // 0 is allowed: the take or copy then ends on the next turn of the event loop.
    void setTakeMs(int ms) { fTakeTimer.setInterval(ms); }
    void setCopyMs(int ms) { fCopyTimer.setInterval(ms); }
    // From the start of a take (TAKE reported 1) until TAKE is reported 0 again.
    bool takeRunning() const { return fTakeTimer.isActive(); }
    // From COPY_CTRL := 1 until COPY_CTRL is reported 0 again.
    bool copyRunning() const { return fCopyTimer.isActive(); }

    ClientId addClient();
    void removeClient(ClientId client);
    bool hasClient(ClientId client) const { return fClients.count(client) != 0; }
    QList<ClientId> clients() const;

    // Bytes of a stream (TCP, serial): an unfinished message waits for the next call.
    void receive(ClientId client, QByteArrayView bytes);
    // One datagram: whatever is unfinished at its end is dropped.
    void receiveDatagram(ClientId client, QByteArrayView bytes);

    bool hasOutput(ClientId client) const;
    // Bytes of the lines waiting for the client; a running dump counts only for the lines
    // already made, since the rest is read from the variables as it is taken.
    qsizetype queuedBytes(ClientId client) const;
    // The next line for the client, CR LF included; empty when there is none.
    QByteArray takeLine(ClientId client);
    // Every line waiting for the client (a dump is run to its end).
    QList<QByteArray> takeAll(ClientId client);
    // True from an accepted dump request until its closing line has been taken.
    bool dumpRunning(ClientId client) const;

    // Storage, for behaviours and tests.
    const TVariable &variable(int varNumber) const { return fVars[std::size_t(varNumber)]; }
    // The element's value; false when the indexes are outside the variable.
    bool value(int varNumber, const TVarArrayGetIndex &indexes, std::uint16_t &out) const;

    // A change made by the device itself (not by a console): stored when within the
    // limits and reported to every client unless the variable is never reported.
    // Does not run onSetApplied, so behaviours may call it freely. False if refused.
    bool deviceSet(int varNumber, const TVarArrayGetIndex &indexes, std::uint16_t value);

    // Brings the output sizes (OUTIL_H/_V, and OSCREEN_UTIL_H/_V in the modes whose
    // screen is output 1) in line with the formats and the mode, reporting what changed.
    // For values that were stored without running the behaviours, as a loaded file is.
    void followOutputFormats();

    // What the device holds now is what a factory reset returns to (a loaded file is
    // part of the start).
    void keepStartState() { fStart = fVars; }
    // Every variable back to the start state but the model, each element reported.
    void factoryReset();

signals:
    // Lines are waiting for the client. Emitted once per queued line or started dump.
    void outputReady(SimDevice::ClientId client);
    // Every whole message a client sent, before the device acts on it.
    void messageReceived(SimDevice::ClientId client, const SimMessage &message);

protected:
    // Runs after every set from a console that was stored. Device behaviours that follow
    // from a change (a Take moving presets, a signal status...) belong here, written with
    // deviceSet. A device that overrides it without calling it loses the base behaviours.
    virtual void onSetApplied(ClientId from, int varNumber, const TVarArrayGetIndex &indexes, std::uint16_t value);

private:
    struct Dump
    {
        bool running = false;
        int varNumber = 0;
        int flat = 0;
    };
    struct Client
    {
        SimMessageSplitter splitter;
        std::deque<QByteArray> lines;
        qsizetype lineBytes = 0;
        Dump dump;
    };

    void connectSources();
    void startShow();
    // deviceSet, but only when the element holds another value: a behaviour reports
    // what it changed, not what it merely confirmed.
    void deviceChange(int varNumber, const TVarArrayGetIndex &indexes, std::uint16_t value);
    std::uint16_t stored(int varNumber, const TVarArrayGetIndex &indexes) const;
    void followFormat(int output);
    void followScreen();
    void placeCornerPip(int layout);
    void placeLayer(const TVarArrayGetIndex &layer, int left, int top, int width, int height);
    void enterMatrix();
    bool offersMode(int mode) const;
    bool liveBusy() const { return takeRunning() || copyRunning(); }
    void startTake();
    void finishTake();
    void startCopy();
    void finishCopy();
    void takeAtTbarEnd(std::uint16_t position);
    void resetPositionMemories();
    void standBy(std::uint16_t request);
    void emptyProjectorMessage(int varNumber);
    // Copies the layer elements of one preset slot to another, the layers in `layers`
    // (bit n: layer n) only, reporting what changed.
    void copySlot(int from, int to, std::uint32_t layers);
    void processAll(ClientId client, Client &c);
    void process(ClientId client, const SimMessage &message);
    void startDump(ClientId client, Client &c);
    QByteArray nextDumpLine(Client &c);
    void finishDump();
    void send(ClientId client, QByteArray line);
    void broadcast(const QByteArray &line);
    int flatIndex(const TVariable &var, const TVarArrayGetIndex &indexes) const;
    std::uint16_t elementValue(const TVariable &var, const TVarArrayGetIndex &indexes) const;

    int fCode;
    std::vector<TVariable> fVars;
    // What a factory reset returns to.
    std::vector<TVariable> fStart;
    std::map<ClientId, Client> fClients;
    ClientId fNextClient = 1;
    int fRunningDumps = 0;
    // While onSetApplied runs: what the element held before the set, for behaviours that
    // react to a change rather than to a value.
    std::uint16_t fReplaced = 0;
    QTimer fTakeTimer;
    QTimer fCopyTimer;
    int fCopyTo = 0;
    // The T-bar end the bar last rested at; a take happens when it reaches the other one.
    std::uint16_t fTbarRest = 0;
};
