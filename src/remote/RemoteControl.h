#pragma once

#include "EchoPacer.h"

#include "DeviceSession.h"
#include "OscMessage.h"
#include "RemoteAccess.h"
#include "RemoteCommand.h"

#include <QObject>

#include <functional>
#include <map>
#include <optional>

class QTimer;

// The remote-control surface without a socket: obeys decoded OSC commands through the
// session's one way out, with the guards the console's own controls have, answers gets
// from the mirror, and feeds the subscribers the device's reported state. What it sends
// leaves through datagramOut; the socket glue (OscServer) delivers it.
class RemoteControl : public QObject, private ElementListener
{
    Q_OBJECT
public:
    struct Counts
    {
        int received = 0;  // datagrams from obeyed senders
        int sent = 0;      // datagrams sent (replies and state)
        int errors = 0;    // malformed, unknown or refused messages
        int ignored = 0;   // datagrams from senders not on the allow-list
        int expired = 0;   // subscribers dropped for silence
        bool operator==(const Counts &) const = default;
    };

    explicit RemoteControl(DeviceSession &session, QObject *parent = nullptr);
    ~RemoteControl() override;

    // A datagram from a sender the allow-list lets through.
    void handleDatagram(const QByteArray &packet, const OscPeer &from);
    // One the allow-list refused: counted, never answered.
    void ignoreDatagram(const QByteArray &packet, const OscPeer &from);

    const Counts &counts() const { return fCounts; }
    RemoteSubscribers &subscribers() { return fSubscribers; }
    // Milliseconds of a steady clock; tests give their own.
    void setClock(std::function<qint64()> clock) { fClock = std::move(clock); }
    // Drops subscribers silent for too long (the owner's timer calls it every few seconds).
    void expireSubscribers();
    // Everything else that goes: the subscribers, the T-bar's queue (the server stopped).
    void reset();

    // The T-bar's wire value for 0.0..1.0, and back.
    int tbarValue(double f) const;
    double tbarFraction(int value) const;

signals:
    void datagramOut(const QByteArray &packet, const OscPeer &to);
    // For the traffic window: a message received or sent (text as Osc::Text), or a
    // datagram refused (then text says why).
    void traffic(bool received, const OscPeer &peer, const QString &text);
    void countsChanged();

private:
    void elementReported(int var, const TVarArrayGetIndex &indexes, quint16 value) override;
    void variableRefreshed(int var) override;

    void execute(const RemoteCommand &c, const OscPeer &from);
    void reply(const OscPeer &to, const OscMessage &m);
    void replyError(const OscPeer &to, const QString &text);
    // Device commands: the guard's refusal, or nothing when the command may go.
    std::optional<QString> guard(const RemoteCommand &c) const;

    void tbarRequest(int value);
    void tbarSend(int value);

    // The state messages as the mirror has them now.
    std::vector<OscMessage> stateMessages() const;
    // Sends what changed since last published; force: to one peer, everything.
    void publish();
    void publishTo(const OscPeer &peer);
    void phaseChanged(TOrviaVariables::TReadInfoStatusConnection phase);

    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    RemoteSubscribers fSubscribers;
    Counts fCounts;
    std::function<qint64()> fClock;
    // The state last published, by address.
    std::map<QByteArray, OscMessage> fPublished;

    // Latest wins, as the operator's own drags are paced: one T-bar value on its way,
    // released by the device's report of it or given up on after the answer timeout.
    EchoPacer fTbarPacer;
    QTimer *fTbarTick;
};
