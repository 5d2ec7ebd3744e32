#pragma once

#include "ComDriverOrvia.h"
#include "OperatorChanges.h"
#include "OrviaVariables.h"
#include "ReportedElements.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <map>
#include <vector>

// A window area that follows the device: what the session tells every registered page.
class SessionPage
{
public:
    virtual ~SessionPage() = default;
    // A device of a model this console drives is connected: adapt to what it offers.
    virtual void sessionConnected(int dev) {}
    // The device's full load has been shown.
    virtual void sessionLoadFinished() {}
    // The device is gone (or was refused).
    virtual void sessionLost() {}
    // Values waiting for the device's answer are worth nothing any more.
    virtual void clearBuffers() {}
};

// Receives the reports of the elements it listens to, with their element.
class ElementListener
{
public:
    virtual ~ElementListener() = default;
    // The device reported this element; the state component has handled the number.
    virtual void elementReported(int var, const TVarArrayGetIndex &indexes, quint16 value) = 0;
    // Some elements of the variable may have changed (a held-back event replayed after
    // the load): show the variable again, release nothing. Told once per replayed event,
    // however many of the variable's elements the listener listens to.
    virtual void variableRefreshed(int var) = 0;
};

// Where a link goes.
struct ConnectionSettings
{
    TConnectionType conType = ctNONE;
    QString port;
    int ipLocalPort = 0;
    int ipRemotePort = 0;
    QString ipRemoteAddress;

    bool operator==(const ConnectionSettings &) const = default;
};

// The console's device session, without a window: owns the driver and the state
// component, feeds the one from the other, follows the dump marker, refuses a model this
// console cannot drive, applies connection settings, and tells the registered pages and
// element listeners what happened. Windows sit on top of it and only show.
class DeviceSession : public QObject, private ReportSink
{
    Q_OBJECT
public:
    explicit DeviceSession(QObject *parent = nullptr);
    ~DeviceSession() override;

    TComDriverOrvia &driver() { return *fDriver; }
    const TComDriverOrvia &driver() const { return *fDriver; }
    TOrviaVariables &variables() { return *fVariables; }
    const TOrviaVariables &variables() const { return *fVariables; }
    // The one way out for the operator's changes of device values. A gesture under way
    // when the device is lost ends there.
    OperatorChanges &changes() { return *fChanges; }

    // Pages: told of connection, load end, loss and buffer clearing. A destroyed page's
    // owner drops out by itself.
    void registerPage(QObject *owner, SessionPage *page);
    // Element listeners. A report reaches the listeners of its variable and those of its
    // element, each once; a listener of the whole variable needs no element of it. A
    // destroyed owner's listener drops out by itself.
    void listen(int var, QObject *owner, ElementListener *listener);
    // One element only: a view bound to a fixed element hears no report of its neighbours.
    void listen(int var, const TVarArrayGetIndex &indexes, QObject *owner, ElementListener *listener);

    // The connection phase the state component follows (not connected, connecting,
    // connected, loading, loaded). Always current, also inside a handler of the state.
    TOrviaVariables::TReadInfoStatusConnection connectionPhase() const
    {
        return fVariables->READ_INFO_STATUS_Connection();
    }

    // The settings the link uses now, and whether others differ from them.
    ConnectionSettings linkSettings() const;
    bool differsFromLink(const ConnectionSettings &settings) const;
    // Closes the link, takes the settings and opens it again. Clears a refusal.
    void applyConnectionSettings(const ConnectionSettings &settings);

    // The last device was of a model this console does not drive; stays until settings
    // are applied again or another connection starts.
    bool refused() const { return fRefused; }
    // The device's full load has been shown and the link is up.
    bool deviceLoaded() const;
    // DIESE still at 1 on a live link: the device is in the middle of its dump.
    bool deviceDumping() const;
    // The last source number a preset element reported (1..14 on the wire), 0-based.
    bool lastPeInputNumReceived() const { return fLastPeInputNum.received; }
    quint16 lastPeInputNum() const { return fLastPeInputNum.value; }
    // The Image page has followed that source.
    void clearLastPeInputNum() { fLastPeInputNum.received = false; }

    // Whether the device reported this element since the link was last down. A dump cut
    // short, or ended by another client, leaves elements the mirror only guesses.
    bool reportedSinceConnection(int var, const TVarArrayGetIndex &indexes) const;
    const ReportedElements &reportedElements() const { return fReported; }
    // The values a configuration save would write without the device having reported
    // them since the connection (elements the device never reports are not counted).
    int unreportedConfigurationValues() const;

    // How long a full dump may take from its start: its wire time at the link's rate, plus
    // a margin. Past it the device is given up as lost, as after a dump too long to hold.
    static constexpr int DumpMarginMs = 120000;
    int dumpLimitMs() const;
    QTimer &DumpLimitTimer() { return fDumpLimit; }

signals:
    // The connected device is of a model this console does not drive; the link is closed.
    void modelRefused(int dev);
    // The connection phase is another one than when this was last raised; raised before
    // the pages hear of the connection, the load's end or the loss. A refused model goes
    // from connected straight back to not connected, never to loading.
    void connectionPhaseChanged(TOrviaVariables::TReadInfoStatusConnection phase);

private:
    void dumpTooLong(const QString &reason);
    QTimer fDumpLimit;
    struct PageEntry
    {
        QPointer<QObject> owner;
        SessionPage *page;
    };
    struct ListenerEntry
    {
        QPointer<QObject> owner;
        ElementListener *listener;
    };
    struct VarListeners
    {
        std::vector<ListenerEntry> whole;
        // By element, in first-index-slowest order.
        std::map<int, std::vector<ListenerEntry>> elements;
        // Every listener of the variable once, whole or by element, in the order they came.
        std::vector<ListenerEntry> all;
    };

    bool listed(std::vector<ListenerEntry> &list, const ElementListener *listener);
    void report(int var, int, const TVarArrayGetIndex &indexes, quint16 value);
    void reportReceived(int var, int count, const TVarArrayGetIndex &indexes, quint16 value) override
    {
        report(var, count, indexes, value);
    }
    void replayed(int var);
    void followPhase();
    void connectedChanged();
    void dieseChanged();
    void connected();
    void loading();
    void loadFinished();
    void lost();
    template<typename F> void forEachPage(F f);

    TComDriverOrvia *fDriver;
    TOrviaVariables *fVariables;
    OperatorChanges *fChanges;
    std::vector<PageEntry> fPages;
    std::vector<VarListeners> fListeners;
    ReportedElements fReported;
    // Reports being handed out: the listener lists keep their places meanwhile.
    int fDispatching = 0;
    bool fRefused = false;
    TOrviaVariables::TReadInfoStatusConnection fPhase = TOrviaVariables::_DeviceNotConnected;
    struct
    {
        bool received = false;
        quint16 value = 0;
    } fLastPeInputNum;
};
