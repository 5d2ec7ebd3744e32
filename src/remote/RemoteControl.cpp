/*
 * Turns OSC datagrams into device commands and sends subscribers what the device reports back. A
 * packet is decoded, parsed into a RemoteCommand and executed: gets are answered from the driver's
 * mirror, while device commands must pass guard() before they go out through the session's
 * OperatorChanges. T-bar moves take a detour through a pacer, which calls tbarSend() when a value
 * may go. In the other direction, reports, refreshes and phase changes end in publish(), which
 * rebuilds the whole state and sends only the messages that differ from fPublished. Both
 * directions leave through reply().
 */
#include "RemoteControl.h"

#include "LayerGridLogic.h"
#include "LiveSwitching.h"

#include <QElapsedTimer>
#include <QTimer>

#include <cmath>

using namespace LiveSwitching;

namespace {

// Layers 0 to 7 each get a source message per window, and the same number picks the layer's bit in
// a LayerMask.
constexpr int VideoLayers = 8;
constexpr int Inputs = LayerGridLogic::InputCount;

OscMessage message(const char *path, std::vector<OscArg> args = {})
{
    return {QByteArray(path), std::move(args)};
}

// These words go out as the argument of /ostrel/state/connection, so a client that compares them
// depends on the exact text. A phase outside the listed ones gives an empty string.
QString phaseText(TOrviaVariables::TReadInfoStatusConnection phase)
{
    switch (phase) {
    case TOrviaVariables::_DeviceNotConnected: return QStringLiteral("not connected");
    case TOrviaVariables::_DeviceConnecting: return QStringLiteral("connecting");
    case TOrviaVariables::_Device_connected: return QStringLiteral("connected");
    case TOrviaVariables::_RemoteControlSoftware_LoadING: return QStringLiteral("loading");
    case TOrviaVariables::_RemoteControlSoftware_LoadFinish: return QStringLiteral("loaded");
    }
    return {};
}

// c.var is read for Set alone; it defaults to -1, which names no variable. Kinds that end before a
// gesture opens, such as Get, share the plain label.
QString gestureLabel(const RemoteCommand &c, const TClassComDriverIndexed &driver)
{
    switch (c.kind) {
    case RemoteCommand::Take: return QStringLiteral("Remote: take");
    case RemoteCommand::StepBack: return QStringLiteral("Remote: step back");
    case RemoteCommand::ReloadMain: return QStringLiteral("Remote: reload main");
    case RemoteCommand::Clear: return QStringLiteral("Remote: clear");
    case RemoteCommand::MemoryLoad: return QStringLiteral("Remote: load memory %1").arg(c.a);
    case RemoteCommand::MemorySave: return QStringLiteral("Remote: save memory %1").arg(c.a);
    case RemoteCommand::Tbar: return QStringLiteral("Remote: T-bar");
    case RemoteCommand::PreviewSource: return QStringLiteral("Remote: preview source");
    case RemoteCommand::Mode: return QStringLiteral("Remote: mode");
    case RemoteCommand::Set: return QStringLiteral("Remote: set ") + ElementName(driver.GetVarData(c.var), c.indexes);
    default: return QStringLiteral("Remote");
    }
}

} // namespace

RemoteControl::RemoteControl(DeviceSession &session, QObject *parent)
    : QObject(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fTbarPacer(PacingRule::newest(), [this](EchoPacer::Key, int value) { tbarSend(value); })
    , fTbarTick(new QTimer(this))
{
    // The shared pointer keeps the timer alive inside the copyable std::function for as long as
    // that clock is in use.
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    fClock = [steady] { return steady->elapsed(); };
    // Goes through fClock at each call instead of copying it, so a clock given later with
    // setClock() also drives the pacer.
    fTbarPacer.setClock([this] { return fClock(); });
    fTbarTick->setInterval(100);
    connect(fTbarTick, &QTimer::timeout, this, [this] { fTbarPacer.tick(); });
    // The timer runs only while the pacer asks for it. Starting an active QTimer begins its 100 ms
    // again, so repeated requests could keep pushing the tick away; hence the isActive() check.
    fTbarPacer.setTicker([this](bool needed) {
        if (needed && !fTbarTick->isActive())
            fTbarTick->start();
        else if (!needed)
            fTbarTick->stop();
    });
    // These are the variables stateMessages() reads. One more read there needs an entry here, or
    // its change would go out only when something else triggers publish(). Passing this as owner
    // lets the session skip the entry once the object is destroyed.
    for (int var : {int(Var::TAKE), int(Var::TAKEINFO), int(Var::TBAR), int(Var::PE_INPUTNUM), int(Var::SWITCHER_MODE)})
        session.listen(var, this, this);
    connect(&session, &DeviceSession::connectionPhaseChanged, this, &RemoteControl::phaseChanged);
}

RemoteControl::~RemoteControl() = default;

int RemoteControl::tbarValue(double f) const
{
    const TVariable &v = fDriver.GetVarData(Var::TBAR);
    return v.Min() + int(std::lround(f * (v.Max() - v.Min())));
}

// Undoes tbarValue() up to rounding: with limits 0 and 255, 128 gives about 0.502. Equal limits
// would divide by zero, so they give 0.0.
double RemoteControl::tbarFraction(int value) const
{
    const TVariable &v = fDriver.GetVarData(Var::TBAR);
    return v.Max() > v.Min() ? double(value - v.Min()) / (v.Max() - v.Min()) : 0.0;
}

// ---- receiving

void RemoteControl::ignoreDatagram(const QByteArray &, const OscPeer &from)
{
    ++fCounts.ignored;
    emit traffic(true, from, QStringLiteral("ignored: sender not on the allow-list"));
    emit countsChanged();
}

// The datagram is counted before decoding, so received includes malformed ones. Both early returns
// leave countsChanged() to replyError().
void RemoteControl::handleDatagram(const QByteArray &packet, const OscPeer &from)
{
    ++fCounts.received;
    QString why;
    const std::optional<OscMessage> m = Osc::Decode(packet, &why);
    if (!m) {
        emit traffic(true, from, QStringLiteral("malformed packet (%1 bytes)").arg(packet.size()));
        replyError(from, why);
        return;
    }
    emit traffic(true, from, Osc::Text(*m));
    const RemoteParse parsed = Remote::ParseCommand(*m, fDriver);
    if (!parsed.command) {
        replyError(from, parsed.error);
        return;
    }
    execute(*parsed.command, from);
    emit countsChanged();
}

void RemoteControl::reply(const OscPeer &to, const OscMessage &m)
{
    const QByteArray packet = Osc::Encode(m);
    // A message that did not encode, or a peer without a port to answer to, is neither counted nor
    // shown as traffic.
    if (packet.isEmpty() || to.port == 0)
        return;
    ++fCounts.sent;
    emit traffic(false, to, Osc::Text(m));
    emit datagramOut(packet, to);
}

void RemoteControl::replyError(const OscPeer &to, const QString &text)
{
    // Counted even when reply() then drops the message, as for a peer with port 0.
    ++fCounts.errors;
    reply(to, message("/ostrel/error", {OscArg::text(text.toUtf8())}));
    emit countsChanged();
}

// ---- commands

std::optional<QString> RemoteControl::guard(const RemoteCommand &c) const
{
    // Comes first because the checks below read DEV, TAKEINFO and SWITCHER_MODE from the mirror,
    // which holds guesses until the load ends.
    if (!fSession.deviceLoaded())
        return QStringLiteral("no device loaded");
    const int dev = fDriver.GetVar(Var::DEV);
    switch (c.kind) {
    case RemoteCommand::MemoryLoad:
    case RemoteCommand::MemorySave:
        // execute() dereferences MemorySlot() for these two kinds without testing it, so this
        // refusal keeps an empty optional from getting there.
        if (!MemorySlot(c.a, dev))
            return QStringLiteral("no memory %1 on this model").arg(c.a);
        break;
    case RemoteCommand::Tbar:
        if (!TbarMovable(fDriver.GetVar(Var::TAKEINFO)))
            return QStringLiteral("the T-bar is not free: ") + TakeInfoText(fDriver.GetVar(Var::TAKEINFO));
        break;
    case RemoteCommand::PreviewSource: {
        // The layers the preview's source selectors set in this mode, and the inputs they list.
        const int mode = fDriver.GetVar(Var::SWITCHER_MODE);
        bool selectable = false;
        for (LayerGridLogic::Selector s : {LayerGridLogic::Background, LayerGridLogic::Pip1, LayerGridLogic::Pip2})
            if (const auto choice = LayerGridLogic::ChoiceOf(s, mode))
                selectable = selectable || choice->layer == c.a;
        if (!selectable)
            return QStringLiteral("layer %1 has no source selector (2 background, 3 and 4 PiPs)").arg(c.a);
        // Input 0 passes without asking the model; another number must be one it offers.
        if (c.b != 0 && !LayerGridLogic::InputOffered(c.b, dev))
            return QStringLiteral("no input %1 on this model").arg(c.b);
        break;
    }
    case RemoteCommand::Mode:
        if (!ModeOffered(c.a, dev))
            return QStringLiteral("mode %1 is not offered by this model").arg(c.a);
        break;
    default:
        break;
    }
    return std::nullopt;
}

void RemoteControl::execute(const RemoteCommand &c, const OscPeer &from)
{
    switch (c.kind) {
    case RemoteCommand::Subscribe:
        // The others hear what changed first, so the newcomer's snapshot is not theirs again.
        publish();
        fSubscribers.subscribe(from, c.pattern, fClock());
        publishTo(from);
        return;
    case RemoteCommand::Unsubscribe:
        fSubscribers.unsubscribe(from);
        return;
    // Answered ahead of guard(), so a get also works with no device loaded and then returns what
    // the mirror holds. The value comes last: a variable asked at indexes 0 and 2 and holding 7
    // answers with its name, 0, 2, 7.
    case RemoteCommand::Get: {
        std::vector<OscArg> args{OscArg::text(fDriver.GetVarData(c.var).Name())};
        for (int i : c.indexes)
            args.push_back(OscArg::integer(i));
        args.push_back(OscArg::integer(fDriver.GetVarData(c.var).GetValue(c.indexes)));
        reply(from, message("/ostrel/value", std::move(args)));
        return;
    }
    default:
        break;
    }
    if (const std::optional<QString> refused = guard(c)) {
        replyError(from, QString::fromLatin1(Remote::Prefix) + *refused);
        return;
    }
    OperatorChanges &changes = fSession.changes();
    // Returns before a gesture is opened, because the pacer decides when the value goes and
    // tbarSend() opens one for that moment.
    if (c.kind == RemoteCommand::Tbar) {
        tbarRequest(tbarValue(c.f));
        return;
    }
    // Lives to the end of the function, so the several writes of a copy are all sent within one
    // gesture.
    const OperatorChanges::Gesture gesture(changes, gestureLabel(c, fDriver));
    auto copy = [&changes](int from, int to) {
        for (const CopyWrite &w : CopyRequest(from, to))
            changes.send(w.var, w.value);
    };
    switch (c.kind) {
    // Take's one value, as its button sends it.
    case RemoteCommand::Take: changes.send(Var::TAKE, 1); break;
    case RemoteCommand::StepBack: copy(SlotPreviousMain, SlotPreview); break;
    case RemoteCommand::ReloadMain: copy(SlotMain, SlotPreview); break;
    case RemoteCommand::Clear: ClearPreview(changes); break;
    case RemoteCommand::MemoryLoad: copy(*MemorySlot(c.a, fDriver.GetVar(Var::DEV)), SlotPreview); break;
    case RemoteCommand::MemorySave: copy(SlotPreview, *MemorySlot(c.a, fDriver.GetVar(Var::DEV))); break;
    case RemoteCommand::PreviewSource: {
        // Writes to the slot stateMessages() publishes as next: layer 2 set to input 5 comes back
        // as 5 on /ostrel/state/next/source/2 once the device reports it. A mode without a layout
        // falls back to SlotPreview.
        const std::optional<ModeLayout> layout = LayoutOfMode(fDriver.GetVar(Var::SWITCHER_MODE));
        const int slot = layout ? layout->presetNext : int(SlotPreview);
        changes.send(Var::PE_INPUTNUM, TVarArrayGetIndex{slot, c.a}, quint16(c.b));
        break;
    }
    case RemoteCommand::Mode: changes.send(Var::SWITCHER_MODE, quint16(c.a)); break;
    case RemoteCommand::Set: changes.send(c.var, c.indexes, quint16(c.value)); break;
    default: break;
    }
}

// ---- the T-bar: latest wins

void RemoteControl::tbarRequest(int value)
{
    fTbarPacer.move(Var::TBAR, value);
}

void RemoteControl::tbarSend(int value)
{
    // Checked again because the pacer may call from its timer, after the device that passed
    // guard() has gone.
    if (!fSession.deviceLoaded())
        return;
    const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Remote: T-bar"));
    fSession.changes().send(Var::TBAR, quint16(value));
}

// ---- the state feed

void RemoteControl::elementReported(int var, const TVarArrayGetIndex &, quint16 value)
{
    // The pacer hears of a T-bar report only while it has a value out; the new position is
    // published either way.
    if (var == Var::TBAR && fTbarPacer.onItsWay(Var::TBAR))
        fTbarPacer.reported(Var::TBAR, value);
    publish();
}

void RemoteControl::variableRefreshed(int)
{
    publish();
}

void RemoteControl::phaseChanged(TOrviaVariables::TReadInfoStatusConnection phase)
{
    // A value still queued when the link drops would otherwise go to whatever device is loaded
    // next.
    if (phase != TOrviaVariables::_RemoteControlSoftware_LoadFinish)
        fTbarPacer.forgetAll();
    publish();
}

std::vector<OscMessage> RemoteControl::stateMessages() const
{
    std::vector<OscMessage> out;
    const TOrviaVariables::TReadInfoStatusConnection phase = fSession.connectionPhase();
    out.push_back(message("/ostrel/state/connection", {OscArg::text(phaseText(phase).toUtf8())}));
    // Before the load ends the mirror holds guesses; what it says then is not the device's state.
    if (phase != TOrviaVariables::_RemoteControlSoftware_LoadFinish)
        return out;
    TComDriverOrvia &driver = fDriver;
    const int info = driver.GetVar(Var::TAKEINFO);
    out.push_back(message("/ostrel/state/take", {OscArg::integer(driver.GetVar(Var::TAKE))}));
    out.push_back(message("/ostrel/state/takeinfo", {OscArg::integer(info), OscArg::text(TakeInfoText(info).toUtf8())}));
    out.push_back(message("/ostrel/state/tbar", {OscArg::real(tbarFraction(driver.GetVar(Var::TBAR)))}));
    const int mode = driver.GetVar(Var::SWITCHER_MODE);
    out.push_back(message("/ostrel/state/mode", {OscArg::integer(mode)}));
    const ModeLayout layout = LayoutOfMode(mode).value_or(ModeLayout{});
    // Indexed by input number, hence one entry more than there are inputs; entry 0 is not sent.
    std::array<const char *, Inputs + 1> tally{};
    tally.fill("off");
    const struct
    {
        const char *name;
        int slot;
        LayerMask used;
        const char *tally;
    } windows[2] = {
        // Named "next" before "current" so that a source on both ends as program.
        {"next", layout.presetNext, layout.usedNext, mode == 1 ? "program" : "preview"},
        {"current", layout.presetCurrent, layout.usedCurrent, "program"},
    };
    for (const auto &w : windows) {
        for (int layer = 0; layer < VideoLayers; ++layer) {
            const int input = driver.GetVarDim2(w.slot, layer, Var::PE_INPUTNUM);
            out.push_back({QByteArray("/ostrel/state/") + w.name + "/source/" + QByteArray::number(layer),
                           {OscArg::integer(input)}});
            // A layer counts only when the mode uses it: a mask of 5 takes layers 0 and 2. The
            // range test also keeps a reported input outside 1..Inputs from indexing past the
            // array.
            if ((w.used >> layer & 1) && input >= 1 && input <= Inputs)
                tally[std::size_t(input)] = w.tally;
        }
    }
    for (int input = 1; input <= Inputs; ++input)
        out.push_back({"/ostrel/tally/input/" + QByteArray::number(input), {OscArg::text(tally[std::size_t(input)])}});
    return out;
}

namespace {
// Reals are compared exactly, which is enough here: an unchanged T-bar value yields the same
// fraction each time.
bool sameArgs(const OscMessage &a, const OscMessage &b)
{
    if (a.args.size() != b.args.size())
        return false;
    for (std::size_t n = 0; n < a.args.size(); ++n)
        if (a.args[n].type != b.args[n].type || a.args[n].i != b.args[n].i || a.args[n].f != b.args[n].f
            || a.args[n].s != b.args[n].s)
            return false;
    return true;
}
} // namespace

void RemoteControl::publish()
{
    // Nobody listens: what was last published goes stale, and a newcomer gets a snapshot.
    if (fSubscribers.entries().empty())
        return;
    const std::vector<OscMessage> state = stateMessages();
    for (const OscMessage &m : state) {
        auto it = fPublished.find(m.path);
        if (it != fPublished.end() && sameArgs(it->second, m))
            continue;
        // Recorded even when no subscriber's pattern matches, so the next comparison is with the
        // latest state and not with the last one somebody heard.
        fPublished[m.path] = m;
        for (const OscPeer &peer : fSubscribers.listeners(m.path))
            reply(peer, m);
    }
}

void RemoteControl::publishTo(const OscPeer &peer)
{
    // The others have just heard every change, so the snapshot is what all now know.
    for (const OscMessage &m : stateMessages()) {
        // Without this, the next publish() could send the same values to the peer a second time.
        fPublished[m.path] = m;
        for (const RemoteSubscribers::Entry &e : fSubscribers.entries())
            if (e.peer == peer && fSubscribers.wants(e, m.path))
                reply(peer, m);
    }
}

void RemoteControl::expireSubscribers()
{
    // A result of zero skips the signal, so the regular timer call stays silent when nobody was
    // dropped.
    if (const int gone = fSubscribers.expire(fClock())) {
        fCounts.expired += gone;
        emit countsChanged();
    }
}

// The counts are left alone, so they run on when the server is started again.
void RemoteControl::reset()
{
    fSubscribers.clear();
    fTbarPacer.forgetAll();
}
