#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <vector>

// Who may drive the console over OSC and who hears its state. OSC carries no
// authentication, so the address a datagram came from is all there is to judge by.

struct OscPeer
{
    QHostAddress address;
    quint16 port = 0;
    bool operator==(const OscPeer &o) const { return port == o.port && address.isEqual(o.address, QHostAddress::ConvertV4MappedToIPv4); }
    QString text() const { return address.toString() + QLatin1Char(':') + QString::number(port); }
};

// What the Remote control dialog sets, and --osc-port for one run.
struct RemoteSettings
{
    static constexpr quint16 DefaultPort = 10700;
    bool enabled = false;
    quint16 port = DefaultPort;
    // false: 127.0.0.1 only; true: every interface, obeying only the allow-list.
    bool allInterfaces = false;
    QList<QHostAddress> allowList;

    bool operator==(const RemoteSettings &) const = default;

    // The allow-list as the dialog and the settings file write it: addresses separated by
    // commas or blanks. Parsing drops what is not an address and says so in bad.
    static QList<QHostAddress> ParseAllowList(const QString &text, QStringList *bad = nullptr);
    static QString AllowListText(const QList<QHostAddress> &list);
};

namespace Remote {
// Whether a sender is obeyed: on loopback every local sender (no one else can reach the
// socket); on all interfaces only those listed, loopback included.
bool SenderAllowed(const QHostAddress &sender, const RemoteSettings &settings);
} // namespace Remote

// The senders that asked for the console's state, each with the address pattern it
// wants. One that does not renew its subscription within Lifetime is dropped.
class RemoteSubscribers
{
public:
    static constexpr qint64 LifetimeMs = 60'000;

    struct Entry
    {
        OscPeer peer;
        QByteArray pattern; // empty: every state message
        qint64 renewedAt = 0;
    };

    // A new subscriber, or a renewal (which also replaces the pattern). True when new.
    bool subscribe(const OscPeer &peer, const QByteArray &pattern, qint64 now);
    void unsubscribe(const OscPeer &peer);
    // Drops the silent ones; how many went.
    int expire(qint64 now);
    void clear() { fEntries.clear(); }
    // Who hears a state message of this address.
    std::vector<OscPeer> listeners(const QByteArray &address) const;
    const std::vector<Entry> &entries() const { return fEntries; }
    bool wants(const Entry &e, const QByteArray &address) const;

private:
    std::vector<Entry> fEntries;
};
