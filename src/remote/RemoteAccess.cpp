/*
 * Decides which senders are obeyed and keeps the list of those subscribed to state messages. Both
 * compare addresses with IPv4-mapped IPv6 forms treated as plain IPv4, so a peer is recognised
 * whichever form the socket reports. Time is always passed in by the caller, so subscribing and
 * expiring must use the same millisecond clock.
 */
#include "RemoteAccess.h"

#include "OscMessage.h"

#include <QRegularExpression>

#include <algorithm>

QList<QHostAddress> RemoteSettings::ParseAllowList(const QString &text, QStringList *bad)
{
    QList<QHostAddress> list;
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    for (const QString &word : text.split(separators, Qt::SkipEmptyParts)) {
        QHostAddress a;
        // Only literal addresses pass; host names are not looked up and end up in bad.
        if (a.setAddress(word)) {
            if (!list.contains(a))
                list.append(a);
        } else if (bad) {
            bad->append(word);
        }
    }
    return list;
}

QString RemoteSettings::AllowListText(const QList<QHostAddress> &list)
{
    QStringList words;
    for (const QHostAddress &a : list)
        words.append(a.toString());
    return words.join(QStringLiteral(", "));
}

namespace Remote {

bool SenderAllowed(const QHostAddress &sender, const RemoteSettings &settings)
{
    // The allow-list is not consulted in this mode. In the other one an empty list admits nobody.
    if (!settings.allInterfaces)
        return sender.isLoopback();
    return std::any_of(settings.allowList.begin(), settings.allowList.end(), [&](const QHostAddress &a) {
        return a.isEqual(sender, QHostAddress::ConvertV4MappedToIPv4);
    });
}

} // namespace Remote

bool RemoteSubscribers::subscribe(const OscPeer &peer, const QByteArray &pattern, qint64 now)
{
    for (Entry &e : fEntries) {
        // Address and port together identify a peer, so two programs on one computer hold separate
        // entries.
        if (e.peer == peer) {
            e.pattern = pattern;
            e.renewedAt = now;
            return false;
        }
    }
    fEntries.push_back({peer, pattern, now});
    return true;
}

void RemoteSubscribers::unsubscribe(const OscPeer &peer)
{
    std::erase_if(fEntries, [&](const Entry &e) { return e.peer == peer; });
}

int RemoteSubscribers::expire(qint64 now)
{
    // A subscription renewed at 1000 survives a check at 60999 and goes at 61000.
    return int(std::erase_if(fEntries, [&](const Entry &e) { return now - e.renewedAt >= LifetimeMs; }));
}

bool RemoteSubscribers::wants(const Entry &e, const QByteArray &address) const
{
    // An empty pattern is settled here and never reaches the matcher.
    return e.pattern.isEmpty() || Osc::Matches(address, e.pattern);
}

std::vector<OscPeer> RemoteSubscribers::listeners(const QByteArray &address) const
{
    std::vector<OscPeer> out;
    for (const Entry &e : fEntries)
        if (wants(e, address))
            out.push_back(e.peer);
    return out;
}
