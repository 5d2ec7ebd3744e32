/*
 * Owns the UDP socket and moves datagrams between it and the remote control. Incoming ones are
 * sorted by sender address into handled or ignored, and outgoing ones arrive through the
 * datagramOut signal. A non-null socket pointer is what running means, so each path that loses the
 * socket also clears the pointer.
 */
#include "OscServer.h"

#include "RemoteControl.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

OscServer::OscServer(RemoteControl &remote, QObject *parent)
    : QObject(parent)
    , fRemote(remote)
    , fExpiry(new QTimer(this))
{
    fExpiry->setInterval(ExpiryCheckMs);
    connect(fExpiry, &QTimer::timeout, &fRemote, &RemoteControl::expireSubscribers);
    connect(&fRemote, &RemoteControl::datagramOut, this, &OscServer::send);
}

OscServer::~OscServer() = default;

bool OscServer::apply(const RemoteSettings &settings)
{
    const bool wasRunning = running();
    if (fSocket) {
        fSocket->close();
        // Deferred, since this may be called while the socket is still delivering readyRead.
        fSocket->deleteLater();
        fSocket = nullptr;
    }
    fRemote.reset();
    fExpiry->stop();
    // Kept even if the bind below fails, so settings() tells what was asked for and running() what
    // was achieved.
    fSettings = settings;
    fError.clear();
    if (settings.enabled) {
        fSocket = new QUdpSocket(this);
        const QHostAddress where = settings.allInterfaces ? fAllInterfaces : QHostAddress(QHostAddress::LocalHost);
        if (!fSocket->bind(where, settings.port)) {
            fError = QStringLiteral("OSC port %1: %2").arg(settings.port).arg(fSocket->errorString());
            // The error text has to be taken before this. Nothing is connected to the socket yet,
            // so it can go at once.
            delete fSocket;
            fSocket = nullptr;
        } else {
            connect(fSocket, &QUdpSocket::readyRead, this, &OscServer::readPending);
            fExpiry->start();
        }
    }
    // Moving to another port while running emits nothing, because both states are true.
    if (wasRunning != running())
        emit runningChanged(running());
    return settings.enabled == running();
}

void OscServer::stop()
{
    RemoteSettings off = fSettings;
    off.enabled = false;
    apply(off);
}

bool OscServer::running() const
{
    return fSocket != nullptr;
}

quint16 OscServer::port() const
{
    // The port really bound, which differs from the setting when that is 0 and the system picks
    // one.
    return fSocket ? fSocket->localPort() : 0;
}

void OscServer::readPending()
{
    // A bounded batch per wake-up: a flood cannot hold the event loop, the rest waits for
    // the next readyRead.
    for (int n = 0; n < 256 && fSocket && fSocket->hasPendingDatagrams(); ++n) {
        const QNetworkDatagram d = fSocket->receiveDatagram();
        const OscPeer from{d.senderAddress(), quint16(d.senderPort())};
        if (Remote::SenderAllowed(from.address, fSettings))
            fRemote.handleDatagram(d.data(), from);
        else
            fRemote.ignoreDatagram(d.data(), from);
    }
    // A zero timer takes up the remainder after other events: 600 waiting datagrams go as 256, 256
    // and 88.
    if (fSocket && fSocket->hasPendingDatagrams())
        QTimer::singleShot(0, this, &OscServer::readPending);
}

void OscServer::send(const QByteArray &packet, const OscPeer &to)
{
    if (fSocket)
        fSocket->writeDatagram(packet, to.address, to.port);
}
