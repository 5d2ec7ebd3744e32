#include "DeviceSession.h"

#include "ConfigTotal.h"
#include "DeviceModel.h"

#include <algorithm>
#include <cstring>

DeviceSession::DeviceSession(QObject *parent)
    : QObject(parent)
    , fDriver(new TComDriverOrvia(this))
    , fVariables(new TOrviaVariables(this))
    , fChanges(new OperatorChanges(*fDriver, this))
    , fListeners(std::size_t(OrviaVarCount))
    , fReported(*fDriver)
{
    fDriver->setObjectName(QStringLiteral("Fdriver_Orvia"));
    fVariables->setObjectName(QStringLiteral("OrviaVariables1"));
    // Called straight from the parser: the session hears of every report of a dump.
    fDriver->SetReportSink(this);
    connect(fDriver, &TClassComDriverIndexed::OnConnectedChange, this, &DeviceSession::connectedChanged);
    connect(fVariables, &TOrviaVariables::OnVarReplayed, this, &DeviceSession::replayed);
    connect(fVariables, &TOrviaVariables::CONNECTION_ConnectING, this, [this] {
        fRefused = false;
        followPhase();
    });
    connect(fVariables, &TOrviaVariables::CONNECTION_ConnectED, this, &DeviceSession::connected);
    connect(fVariables, &TOrviaVariables::CONNECTION_RCSoftwareLoadING, this, &DeviceSession::loading);
    connect(fVariables, &TOrviaVariables::CONNECTION_RCSoftwareLoadFinish, this, &DeviceSession::loadFinished);
    connect(fVariables, &TOrviaVariables::CONNECTION_NOTConnectED, this, &DeviceSession::lost);
    // The state component has stopped following a dump longer than it can hold; the
    // driver would otherwise keep the link as fine and the windows wait for ever.
    connect(fVariables, &TOrviaVariables::OnSequenceFailed, this, &DeviceSession::dumpTooLong);
    fDumpLimit.setSingleShot(true);
    connect(&fDumpLimit, &QTimer::timeout, this, [this] {
        const QString text = QStringLiteral("The device's dump did not end within %1 s").arg(dumpLimitMs() / 1000);
        emit TLinkWarnings::instance().OnWarning(text);
        dumpTooLong(text);
    });
    connect(fVariables, &TOrviaVariables::CONNECTION_ConnectING, this, [this] { fDumpLimit.start(dumpLimitMs()); });
    connect(fVariables, &TOrviaVariables::CONNECTION_ConnectED, &fDumpLimit, &QTimer::stop);
    connect(fVariables, &TOrviaVariables::CONNECTION_NOTConnectED, &fDumpLimit, &QTimer::stop);
    fVariables->subscribe(Var::DIESE, this, &DeviceSession::dieseChanged);
}

DeviceSession::~DeviceSession()
{
    // Reports must not reach listeners while the session is half destroyed.
    fDriver->disconnect(this);
    fDriver->SetReportSink(nullptr);
    fVariables->disconnect(this);
}

void DeviceSession::registerPage(QObject *owner, SessionPage *page)
{
    fPages.push_back({owner, page});
}

void DeviceSession::listen(int var, QObject *owner, ElementListener *listener)
{
    if (var < 0 || var >= OrviaVarCount)
        return;
    VarListeners &l = fListeners[std::size_t(var)];
    if (listed(l.whole, listener))
        return;
    l.whole.push_back({owner, listener});
    // The whole variable covers its elements: no report reaches the listener twice. The
    // element entries are emptied, not erased, as a report may be walking them.
    for (auto &[flat, list] : l.elements)
        for (ListenerEntry &e : list)
            if (e.listener == listener)
                e.owner = nullptr;
    if (!listed(l.all, listener))
        l.all.push_back({owner, listener});
}

void DeviceSession::listen(int var, const TVarArrayGetIndex &indexes, QObject *owner, ElementListener *listener)
{
    if (var < 0 || var >= OrviaVarCount)
        return;
    const int flat = fDriver->GetVarData(var).FlatIndexOf(indexes);
    if (flat < 0)
        return;
    VarListeners &l = fListeners[std::size_t(var)];
    if (listed(l.whole, listener))
        return;
    std::vector<ListenerEntry> &list = l.elements[flat];
    if (listed(list, listener))
        return;
    list.push_back({owner, listener});
    if (!listed(l.all, listener))
        l.all.push_back({owner, listener});
}

bool DeviceSession::listed(std::vector<ListenerEntry> &list, const ElementListener *listener)
{
    // A destroyed listener is no longer listed, even when a new one takes its address; its
    // entry goes unless a report is walking the list.
    if (fDispatching == 0)
        std::erase_if(list, [](const ListenerEntry &e) { return !e.owner; });
    return std::any_of(list.cbegin(), list.cend(),
                       [listener](const ListenerEntry &e) { return e.owner && e.listener == listener; });
}

template<typename F>
void DeviceSession::forEachPage(F f)
{
    // Copied: a page may register another while the list is walked.
    const std::vector<PageEntry> pages = fPages;
    for (const PageEntry &e : pages)
        if (e.owner)
            f(*e.page);
}

void DeviceSession::report(int var, int, const TVarArrayGetIndex &indexes, quint16 value)
{
    fReported.note(var, indexes);
    if (var == Var::PE_INPUTNUM && value >= 1 && value <= 14) {
        fLastPeInputNum.received = true;
        fLastPeInputNum.value = quint16(value - 1);
    }
    // The state component decides whether the windows see this report now or only when
    // the load is replayed.
    if (!fVariables->SET_VarNumber_Of_TComDriverxx(quint16(var)) || var < 0 || var >= OrviaVarCount)
        return;
    const int flat = fDriver->GetVarData(var).FlatIndexOf(indexes);
    VarListeners &l = fListeners[std::size_t(var)];
    ++fDispatching;
    // Indexed, not iterated: a listener may start listening while the lists are walked.
    for (std::size_t i = 0; i < l.whole.size(); ++i)
        if (l.whole[i].owner)
            l.whole[i].listener->elementReported(var, indexes, value);
    if (const auto it = l.elements.find(flat); it != l.elements.end()) {
        // The map's lists stay where they are while it grows.
        std::vector<ListenerEntry> &list = it->second;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].owner)
                list[i].listener->elementReported(var, indexes, value);
    }
    --fDispatching;
}

void DeviceSession::replayed(int var)
{
    if (var < 0 || var >= OrviaVarCount)
        return;
    std::vector<ListenerEntry> &list = fListeners[std::size_t(var)].all;
    ++fDispatching;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].owner)
            list[i].listener->variableRefreshed(var);
    --fDispatching;
}

void DeviceSession::followPhase()
{
    const TOrviaVariables::TReadInfoStatusConnection phase = connectionPhase();
    if (phase == fPhase)
        return;
    fPhase = phase;
    emit connectionPhaseChanged(phase);
}

void DeviceSession::connectedChanged()
{
    if (!fDriver->Connected())
        fReported.clear(); // what the last device said is no report of the next one, even at the same address
    fVariables->SET_Connected_Of_TComDriverxx(fDriver->Connected());
}

void DeviceSession::dieseChanged()
{
    fVariables->SET_Diese_Of_TComDriverxx(fDriver->GetVar(Var::DIESE));
}

void DeviceSession::connected()
{
    followPhase();
    const int dev = fDriver->GetVar(Var::DEV);
    if (DeviceModel::ReturnDevValid(dev))
        forEachPage([dev](SessionPage &p) { p.sessionConnected(dev); });
}

void DeviceSession::loading()
{
    const int dev = fDriver->GetVar(Var::DEV);
    if (DeviceModel::ReturnDevValid(dev)) {
        followPhase();
        return;
    }
    // Not a model this console can drive: the link stays closed until the operator
    // applies connection settings again.
    fRefused = true;
    // Closing reports the loss once, through the connected flag.
    fDriver->Close();
    emit modelRefused(dev);
}

void DeviceSession::loadFinished()
{
    followPhase();
    forEachPage([](SessionPage &p) { p.sessionLoadFinished(); });
}

int DeviceSession::dumpLimitMs() const
{
    // Every reported element with its largest indexes and value, ten bits a byte on the
    // serial line (start, eight data, stop).
    const auto digits = [](int n) { return qint64(QByteArray::number(n).size()); };
    qint64 bytes = 0;
    for (int n = 0; n < fDriver->VarCount(); ++n) {
        const TVariable &v = fDriver->GetVarData(n);
        if (qstrcmp(v.Answer(), NoAnswerMnemonic) == 0)
            continue;
        qint64 line = qint64(std::strlen(v.Answer())) + digits(v.Max()) + 2;
        for (int dim = 0; dim < v.DimensionCount(); ++dim)
            line += digits(v.DimensionLength(dim) - 1) + 1;
        bytes += line * v.ElementCount();
    }
    const qint64 wireMs = bytes * 10 * 1000 / qMax<quint32>(fDriver->BaudRate(), 1);
    return int(qMin<qint64>(DumpMarginMs + wireMs, 86400000));
}

void DeviceSession::dumpTooLong(const QString &)
{
    fDumpLimit.stop();
    fDriver->GiveUpDevice();
}

void DeviceSession::lost()
{
    followPhase();
    // Nothing of a gesture for a device that is gone belongs with what comes next.
    fChanges->abandonGesture();
    // Values dragged for a device that is gone must not reach the next one.
    forEachPage([](SessionPage &p) { p.clearBuffers(); });
    forEachPage([](SessionPage &p) { p.sessionLost(); });
}

ConnectionSettings DeviceSession::linkSettings() const
{
    return {fDriver->ConType(), fDriver->Port(), fDriver->IPLocalPort(), fDriver->IPRemotePort(),
            fDriver->IPRemoteAddress()};
}

bool DeviceSession::differsFromLink(const ConnectionSettings &settings) const
{
    return !(settings == linkSettings());
}

void DeviceSession::applyConnectionSettings(const ConnectionSettings &s)
{
    fRefused = false;
    TComDriverOrvia &d = *fDriver;
    d.Close();
    d.SetConType(s.conType);
    d.SetPort(s.port);
    d.SetIPLocalPort(s.ipLocalPort);
    d.SetIPRemotePort(s.ipRemotePort);
    d.SetIPRemoteAddress(s.ipRemoteAddress);
    // Mode and speed are fixed here and are not part of ConnectionSettings, so differsFromLink()
    // does not compare them.
    d.SetConMode(cmVAR);
    d.SetBaudRate(9600);
    d.Open();
}

bool DeviceSession::deviceLoaded() const
{
    return fDriver->Connected()
           && fVariables->READ_INFO_STATUS_Connection() == TOrviaVariables::_RemoteControlSoftware_LoadFinish;
}

bool DeviceSession::reportedSinceConnection(int var, const TVarArrayGetIndex &indexes) const
{
    return fReported.reported(var, indexes);
}

int DeviceSession::unreportedConfigurationValues() const
{
    int count = 0;
    // The bound is inclusive: ProgressMax is walked as a step too. An element listed under two
    // steps is counted twice.
    for (int step = 0; step <= TConfigTotalSequencer::ProgressMax; ++step) {
        for (const ConfigTotal::TConfigElement &e : ConfigTotal::Elements(ConfigTotal::SaveStep(step))) {
            if (std::strcmp(OrviaDictionary[e.var].Answer, NoAnswerMnemonic) != 0
                && !reportedSinceConnection(e.var, e.indexes))
                ++count;
        }
    }
    return count;
}

bool DeviceSession::deviceDumping() const
{
    // The marker is read from the driver, not from the copy in fVariables, and a leftover 1 on a
    // closed link does not count.
    return fDriver->Connected() && const_cast<TComDriverOrvia &>(*fDriver).GetVar(Var::DIESE) == 1;
}
