#include "SimDevice.h"

#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

bool isReported(const TVarDescriptor &d)
{
    return std::strcmp(d.Answer, NoAnswerMnemonic) != 0;
}

} // namespace

SimDevice::SimDevice(int deviceCode, QObject *parent)
    : QObject(parent)
    , fCode(std::clamp(deviceCode, 0, 65535))
{
    fVars.reserve(std::size_t(OrviaVarCount));
    for (int n = 0; n < OrviaVarCount; ++n) {
        TVariable &var = fVars.emplace_back(OrviaDictionary[n]);
        // The console's mirror starts at 0; a device starts at its defaults.
        if (var.DimensionCount() == 0) {
            var.ForceValue(var.DefaultValue());
        } else {
            for (int flat = 0; flat < var.ElementCount(); ++flat)
                var.SetValue(var.IndexesOf(flat), var.DefaultValue());
        }
    }
    // The code is whatever model is being played, even one outside DEV's limits.
    fVars[Var::DEV].ForceValue(std::uint16_t(fCode));
    connectSources();
}

void SimDevice::connectSources()
{
    // A device on a bench: a computer on input 1, a camera on DVI 1 (with HDCP) and on
    // SDI 1, nothing elsewhere; every input accepts every format.
    struct Source { int input; std::uint16_t format; std::uint16_t field; std::uint16_t hdcp; };
    const Source sources[] = {{0, 19, 6000, 0}, {8, 14, 5994, 1}, {10, 13, 5000, 0}};
    for (const Source &src : sources) {
        const TVarArrayGetIndex i{src.input};
        fVars[Var::SIG_DETECTED_FORMAT].SetValue(i, src.format);
        fVars[Var::SIG_CURRENT_FORMAT].SetValue(i, src.format);
        fVars[Var::SIG_FREQ_FIELD].SetValue(i, src.field);
        fVars[Var::SIG_HDCP].SetValue(i, src.hdcp);
    }
    // Each input kind set to a type of its own kind, as a device leaves its factory: the
    // DVI inputs to DVI video RGB and computer 0-255, the SDI inputs to SDI.
    fVars[Var::IN_TYPE].SetValue(TVarArrayGetIndex{8}, 8);
    fVars[Var::IN_TYPE].SetValue(TVarArrayGetIndex{9}, 10);
    for (int sdi = 10; sdi <= 13; ++sdi)
        fVars[Var::IN_TYPE].SetValue(TVarArrayGetIndex{sdi}, 12);
    // The two outputs leave the factory at 1024x768, the video output at HDTV 1080i.
    for (int out = 0; out <= 1; ++out)
        fVars[Var::OFORMAT].SetValue(TVarArrayGetIndex{out}, 12);
    fVars[Var::OFORMAT].SetValue(TVarArrayGetIndex{2}, 6);
    TVariable &formats = fVars[Var::SIG_FORMAT_LIST];
    for (int flat = 0; flat < formats.ElementCount(); ++flat)
        formats.SetValue(formats.IndexesOf(flat), 255);
}

SimDevice::~SimDevice() = default;

SimDevice::ClientId SimDevice::addClient()
{
    const ClientId id = fNextClient++;
    fClients.emplace(id, Client{});
    return id;
}

void SimDevice::removeClient(ClientId client)
{
    const auto it = fClients.find(client);
    if (it == fClients.end())
        return;
    const bool dumping = it->second.dump.running;
    fClients.erase(it);
    if (dumping)
        finishDump();
}

QList<SimDevice::ClientId> SimDevice::clients() const
{
    QList<ClientId> ids;
    for (const auto &entry : fClients)
        ids.append(entry.first);
    return ids;
}

void SimDevice::receive(ClientId client, QByteArrayView bytes)
{
    const auto it = fClients.find(client);
    if (it == fClients.end())
        return;
    it->second.splitter.append(bytes);
    processAll(client, it->second);
}

void SimDevice::receiveDatagram(ClientId client, QByteArrayView bytes)
{
    const auto it = fClients.find(client);
    if (it == fClients.end())
        return;
    // A datagram never continues in the next one: whatever a previous one left is stale.
    it->second.splitter.discardPending();
    it->second.splitter.append(bytes);
    processAll(client, it->second);
    if (const auto again = fClients.find(client); again != fClients.end())
        again->second.splitter.discardPending();
}

void SimDevice::processAll(ClientId client, Client &c)
{
    // Copy the messages out first: a slot connected directly to outputReady may remove
    // this client while one of them is being processed.
    std::vector<SimMessage> messages;
    SimMessage message;
    while (c.splitter.next(message))
        messages.push_back(message);
    for (const SimMessage &m : messages) {
        if (!hasClient(client))
            return;
        process(client, m);
    }
}

int SimDevice::flatIndex(const TVariable &var, const TVarArrayGetIndex &indexes) const
{
    return var.FlatIndexOf(indexes);
}

std::uint16_t SimDevice::elementValue(const TVariable &var, const TVarArrayGetIndex &indexes) const
{
    return var.ElementAt(flatIndex(var, indexes));
}

bool SimDevice::value(int varNumber, const TVarArrayGetIndex &indexes, std::uint16_t &out) const
{
    if (varNumber < 0 || varNumber >= OrviaVarCount)
        return false;
    const TVariable &var = fVars[std::size_t(varNumber)];
    if (flatIndex(var, indexes) < 0)
        return false;
    out = elementValue(var, indexes);
    return true;
}

void SimDevice::process(ClientId client, const SimMessage &message)
{
    emit messageReceived(client, message);
    TVariable &var = fVars[std::size_t(message.varNumber)];
    const TVarDescriptor &desc = var.Descriptor();
    if (flatIndex(var, message.indexes) < 0)
        return; // an element that does not exist gets no answer at all

    if (message.varNumber == Var::DEV) {
        // The code is the model's identity: a set (the console's "0?" when it gives the
        // device up) cannot change it and is answered like a query.
        send(client, SimReportLine(desc, message.indexes, std::uint16_t(fCode)));
        return;
    }
    if (message.varNumber == Var::DIESE && message.isSet && message.value == 1) {
        const auto it = fClients.find(client);
        if (!it->second.dump.running)
            startDump(client, it->second);
        return;
    }

    const bool reported = isReported(desc);
    if (!message.isSet) {
        if (reported)
            send(client, SimReportLine(desc, message.indexes, elementValue(var, message.indexes)));
        return;
    }
    if (message.value < var.Min() || message.value > var.Max()) {
        // Refused: the setter learns the value it failed to change.
        if (reported)
            send(client, SimReportLine(desc, message.indexes, elementValue(var, message.indexes)));
        return;
    }
    const auto value = std::uint16_t(message.value);
    var.SetValue(message.indexes, value);
    if (reported)
        broadcast(SimReportLine(desc, message.indexes, value));
    onSetApplied(client, message.varNumber, message.indexes, value);
}

bool SimDevice::deviceSet(int varNumber, const TVarArrayGetIndex &indexes, std::uint16_t value)
{
    if (varNumber < 0 || varNumber >= OrviaVarCount)
        return false;
    TVariable &var = fVars[std::size_t(varNumber)];
    if (flatIndex(var, indexes) < 0 || value < var.Min() || value > var.Max())
        return false;
    var.SetValue(indexes, value);
    if (isReported(var.Descriptor()))
        broadcast(SimReportLine(var.Descriptor(), indexes, value));
    return true;
}

void SimDevice::onSetApplied(ClientId, int varNumber, const TVarArrayGetIndex &indexes, std::uint16_t value)
{
    // An EDID request (2) is done a moment later: the device reports the request back at 0.
    if (varNumber == Var::EDID_REQUEST && value == 2) {
        QTimer::singleShot(EdidRequestMs, this, [this, indexes] { deviceSet(Var::EDID_REQUEST, indexes, 0); });
    }
}

void SimDevice::startDump(ClientId client, Client &c)
{
    if (fRunningDumps++ == 0)
        fVars[Var::DIESE].ForceValue(1);
    c.dump = Dump{true, 0, 0};
    send(client, SimReportLine(OrviaDictionary[Var::DIESE], {}, 1));
}

void SimDevice::finishDump()
{
    // DIESE reads 1 for as long as any client's dump is under way.
    if (--fRunningDumps == 0)
        fVars[Var::DIESE].ForceValue(0);
}

QByteArray SimDevice::nextDumpLine(Client &c)
{
    Dump &d = c.dump;
    while (d.varNumber < OrviaVarCount) {
        const TVariable &var = fVars[std::size_t(d.varNumber)];
        if (isReported(var.Descriptor()) && d.flat < var.ElementCount()) {
            const int flat = d.flat++;
            return SimReportLine(var.Descriptor(), var.IndexesOf(flat), var.ElementAt(flat));
        }
        ++d.varNumber;
        d.flat = 0;
    }
    d.running = false;
    finishDump();
    return SimReportLine(OrviaDictionary[Var::DIESE], {}, 0);
}

bool SimDevice::hasOutput(ClientId client) const
{
    const auto it = fClients.find(client);
    return it != fClients.end() && (!it->second.lines.empty() || it->second.dump.running);
}

bool SimDevice::dumpRunning(ClientId client) const
{
    const auto it = fClients.find(client);
    return it != fClients.end() && it->second.dump.running;
}

QByteArray SimDevice::takeLine(ClientId client)
{
    const auto it = fClients.find(client);
    if (it == fClients.end())
        return {};
    Client &c = it->second;
    // Answers and reports overtake the rest of a dump: a console that keeps asking for
    // DEV during a long dump on a slow line must still hear back. The echo that opens a
    // dump is queued as an ordinary line, so it still precedes every dumped element.
    if (!c.lines.empty()) {
        QByteArray line = std::move(c.lines.front());
        c.lines.pop_front();
        return line;
    }
    if (c.dump.running)
        return nextDumpLine(c);
    return {};
}

QList<QByteArray> SimDevice::takeAll(ClientId client)
{
    QList<QByteArray> lines;
    while (hasOutput(client))
        lines.append(takeLine(client));
    return lines;
}

void SimDevice::send(ClientId client, QByteArray line)
{
    const auto it = fClients.find(client);
    if (it == fClients.end())
        return;
    it->second.lines.push_back(std::move(line));
    emit outputReady(client);
}

void SimDevice::broadcast(const QByteArray &line)
{
    for (auto &entry : fClients)
        entry.second.lines.push_back(line);
    for (const ClientId id : clients())
        emit outputReady(id);
}
