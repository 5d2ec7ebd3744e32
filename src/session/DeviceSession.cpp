/*
 * Passes driver reports through the connection state component and on to listeners and pages.
 * report() marks the element as reported and hands the variable number to fVariables; if
 * varChanged() is called back for it during that call, the report is live and goes to the
 * variable's listeners with its element and value. A report held back during the dump reaches them
 * later, when the replay calls varChanged() again, as a plain refresh. Connection events from
 * fVariables become calls on the registered pages.
 */
#include "DeviceSession.h"

#include "ConfigTotal.h"
#include "DeviceModel.h"

#include <cstring>

DeviceSession::DeviceSession(QObject *parent)
    : QObject(parent)
    , fDriver(new TComDriverOrvia(this))
    , fVariables(new TOrviaVariables(this))
    , fListeners(std::size_t(OrviaVarCount))
    , fReported(std::size_t(OrviaVarCount))
{
    // One flag per element, sized from the driver's own table, so an index from FlatIndexOf can be
    // used directly.
    for (int n = 0; n < OrviaVarCount; ++n)
        fReported[std::size_t(n)].assign(std::size_t(fDriver->GetVarData(n).ElementCount()), false);
    fDriver->setObjectName(QStringLiteral("Fdriver_Orvia"));
    fVariables->setObjectName(QStringLiteral("OrviaVariables1"));
    connect(fDriver, &TClassComDriverIndexed::OnVarReceived, this, &DeviceSession::report);
    connect(fDriver, &TClassComDriverIndexed::OnConnectedChange, this, &DeviceSession::connectedChanged);
    connect(fVariables, &TOrviaVariables::OnVarHandled, this, &DeviceSession::varChanged);
    connect(fVariables, &TOrviaVariables::CONNECTION_ConnectING, this, [this] { fRefused = false; });
    connect(fVariables, &TOrviaVariables::CONNECTION_ConnectED, this, &DeviceSession::connected);
    connect(fVariables, &TOrviaVariables::CONNECTION_RCSoftwareLoadING, this, &DeviceSession::loading);
    connect(fVariables, &TOrviaVariables::CONNECTION_RCSoftwareLoadFinish, this, &DeviceSession::loadFinished);
    connect(fVariables, &TOrviaVariables::CONNECTION_NOTConnectED, this, &DeviceSession::lost);
    fVariables->subscribe(Var::DIESE, this, &DeviceSession::dieseChanged);
}

DeviceSession::~DeviceSession()
{
    // Reports must not reach listeners while the session is half destroyed.
    fDriver->disconnect(this);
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
    // The listener pointer alone decides what is a duplicate: a second call with another owner
    // changes nothing and the first owner stays.
    auto &list = fListeners[std::size_t(var)];
    for (const ListenerEntry &e : list)
        if (e.listener == listener)
            return;
    list.push_back({owner, listener});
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
    if (var >= 0 && var < OrviaVarCount) {
        const int flat = fDriver->GetVarData(var).FlatIndexOf(indexes);
        if (flat >= 0)
            fReported[std::size_t(var)][std::size_t(flat)] = true;
    }
    // The wire counts from 1, so 14 is kept as 13; 0 or 15 leaves the previous value. This runs
    // for held-back reports too.
    if (var == Var::PE_INPUTNUM && value >= 1 && value <= 14) {
        fLastPeInputNum.received = true;
        fLastPeInputNum.value = quint16(value - 1);
    }
    // The state component decides whether the windows see this report now or only when
    // the load is replayed; it says so by raising the variable's event at once.
    const int outerVar = fReportVar;
    // A handler may cause a second report before the first returns. Saving both fields lets the
    // inner report use them and still leaves the outer one able to recognise its own event.
    const bool outerLive = fReportLive;
    fReportVar = var;
    fReportLive = false;
    fVariables->SET_VarNumber_Of_TComDriverxx(quint16(var));
    const bool live = fReportLive;
    fReportVar = outerVar;
    fReportLive = outerLive;
    if (!live)
        return;
    // No range check is needed: live is set only by an event that fVariables raises for numbers
    // below OrviaVarCount.
    auto &list = fListeners[std::size_t(var)];
    // Indexed, not iterated: a listener may start listening while the list is walked.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].owner)
            list[i].listener->elementReported(var, indexes, value);
    emit elementReported(var, indexes, value);
}

void DeviceSession::varChanged(int var)
{
    // Only the first event of the report under way is taken as its answer; report() then notifies
    // the listeners itself. Further events, and those from the replay, are refreshes.
    if (var == fReportVar && !fReportLive) {
        fReportLive = true;
        return;
    }
    if (var < 0 || var >= OrviaVarCount)
        return;
    auto &list = fListeners[std::size_t(var)];
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].owner)
            list[i].listener->variableRefreshed(var);
    emit variableRefreshed(var);
}

void DeviceSession::connectedChanged()
{
    if (!fDriver->Connected()) {
        // What the last device said is no report of the next one, even at the same address.
        for (std::vector<bool> &elements : fReported)
            std::fill(elements.begin(), elements.end(), false);
    }
    // On a loss this runs lost() before it returns, so the flags have to be cleared first or pages
    // would still see the old device's reports.
    fVariables->SET_Connected_Of_TComDriverxx(fDriver->Connected());
}

void DeviceSession::dieseChanged()
{
    fVariables->SET_Diese_Of_TComDriverxx(fDriver->GetVar(Var::DIESE));
}

void DeviceSession::connected()
{
    const int dev = fDriver->GetVar(Var::DEV);
    // A model that is not driven is passed over here; loading() refuses it at the first replay
    // tick.
    if (DeviceModel::ReturnDevValid(dev))
        forEachPage([dev](SessionPage &p) { p.sessionConnected(dev); });
}

void DeviceSession::loading()
{
    const int dev = fDriver->GetVar(Var::DEV);
    if (DeviceModel::ReturnDevValid(dev))
        return;
    // Not a model this console can drive: the link stays closed until the operator
    // applies connection settings again.
    fRefused = true;
    // Closing reports the loss once, through the connected flag.
    fDriver->Close();
    emit modelRefused(dev);
}

void DeviceSession::loadFinished()
{
    forEachPage([](SessionPage &p) { p.sessionLoadFinished(); });
}

void DeviceSession::lost()
{
    // Values dragged for a device that is gone must not reach the next one.
    forEachPage([](SessionPage &p) { p.clearBuffers(); });
    // A second pass, so the registered pages have dropped their buffers before the first one
    // reacts to the loss.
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
    if (var < 0 || var >= OrviaVarCount)
        return false;
    const int flat = fDriver->GetVarData(var).FlatIndexOf(indexes);
    return flat >= 0 && fReported[std::size_t(var)][std::size_t(flat)];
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
