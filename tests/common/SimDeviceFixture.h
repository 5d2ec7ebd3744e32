#pragma once

// The simulated device in-process with two clients: one that sends, and one that only
// listens, so a test reads what every other client of the device would have been told.

#include "SimDevice.h"

#include <QByteArrayList>

// Report lines without their CR LF; a line without one is kept, marked, so that it fails
// any comparison instead of passing unnoticed.
inline QByteArrayList lines(const QList<QByteArray> &withCrLf)
{
    QByteArrayList out;
    for (const QByteArray &l : withCrLf)
        out.append(l.endsWith("\r\n") ? l.chopped(2) : "<line without CR LF: " + l + ">");
    return out;
}

// Takes and copies end on the next turn of the event loop instead of after their real time.
struct SimDeviceFixture
{
    SimDevice device;
    SimDevice::ClientId setter = device.addClient();
    SimDevice::ClientId observer = device.addClient();

    explicit SimDeviceFixture(int code = SimDevice::DefaultCode)
        : device(code)
    {
        device.setTakeMs(0);
        device.setCopyMs(0);
    }
};
