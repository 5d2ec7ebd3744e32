#pragma once

#include "ComDriverOrvia.h"
#include "OrviaVariables.h"

#include <QObject>
#include <QPointer>
#include <QString>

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

// Receives the reports of the variables it listens to, with their element.
class ElementListener
{
public:
    virtual ~ElementListener() = default;
    // The device reported this element; the state component has handled the number.
    virtual void elementReported(int var, const TVarArrayGetIndex &indexes, quint16 value) = 0;
    // Some elements of the variable may have changed (a held-back event replayed after
    // the load): show the variable again, release nothing.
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
class DeviceSession : public QObject
{
    Q_OBJECT
public:
    explicit DeviceSession(QObject *parent = nullptr);
    ~DeviceSession() override;

    TComDriverOrvia &driver() { return *fDriver; }
    const TComDriverOrvia &driver() const { return *fDriver; }
    TOrviaVariables &variables() { return *fVariables; }
    const TOrviaVariables &variables() const { return *fVariables; }

    // Pages: told of connection, load end, loss and buffer clearing. A destroyed page's
    // owner drops out by itself.
    void registerPage(QObject *owner, SessionPage *page);
    // Element listeners, per variable: a report reaches only the listeners of its variable.
    void listen(int var, QObject *owner, ElementListener *listener);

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
    // The values a configuration save would write without the device having reported
    // them since the connection (elements the device never reports are not counted).
    int unreportedConfigurationValues() const;

signals:
    // A report that reached the windows at once (not held back by the load).
    void elementReported(int var, const TVarArrayGetIndex &indexes, quint16 value);
    // A held-back event replayed.
    void variableRefreshed(int var);
    // The connected device is of a model this console does not drive; the link is closed.
    void modelRefused(int dev);

private:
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

    void report(int var, int, const TVarArrayGetIndex &indexes, quint16 value);
    void varChanged(int var);
    void connectedChanged();
    void dieseChanged();
    void connected();
    void loading();
    void loadFinished();
    void lost();
    template<typename F> void forEachPage(F f);

    TComDriverOrvia *fDriver;
    TOrviaVariables *fVariables;
    std::vector<PageEntry> fPages;
    std::vector<std::vector<ListenerEntry>> fListeners;
    // Per variable, per element in first-index-slowest order.
    std::vector<std::vector<bool>> fReported;
    bool fRefused = false;
    // The report being handed to the state component, and whether it let it through.
    int fReportVar = -1;
    bool fReportLive = false;
    struct
    {
        bool received = false;
        quint16 value = 0;
    } fLastPeInputNum;
};
