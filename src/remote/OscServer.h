#pragma once

#include "RemoteAccess.h"

#include <QObject>
#include <QString>

class QTimer;
class QUdpSocket;
class RemoteControl;

// The OSC socket: a QUdpSocket, so datagrams arrive on the event loop's thread like the
// device link's, the sender's address is known before a byte is decoded (the allow-list
// is judged first), and replies leave from the port the sender knows. liblo only decodes
// and encodes: its own server would need a thread, or polling of its socket beside Qt's.
class OscServer : public QObject
{
    Q_OBJECT
public:
    // How often silent subscribers are looked for.
    static constexpr int ExpiryCheckMs = 5000;

    OscServer(RemoteControl &remote, QObject *parent = nullptr);
    ~OscServer() override;

    // Binds as the settings say (not enabled: stops). False, with the reason in error(),
    // when the port cannot be had.
    bool apply(const RemoteSettings &settings);
    void stop();
    bool running() const;
    quint16 port() const;
    const RemoteSettings &settings() const { return fSettings; }
    QString error() const { return fError; }
    // Where "all interfaces" binds (every IPv4 interface). Tests put it on a loopback
    // address so that they judge the allow-list without listening beyond this computer.
    void setAllInterfacesAddress(const QHostAddress &address) { fAllInterfaces = address; }

signals:
    void runningChanged(bool running);

private:
    void readPending();
    void send(const QByteArray &packet, const OscPeer &to);

    RemoteControl &fRemote;
    QUdpSocket *fSocket = nullptr;
    QTimer *fExpiry;
    RemoteSettings fSettings;
    QHostAddress fAllInterfaces{QHostAddress::AnyIPv4};
    QString fError;
};
