#pragma once

// A device link that is never opened, standing in for the wire: the driver is put on a
// serial line without a port, which accepts received text and sends into nothing. What the
// driver sends is captured from its announcement, and report text is fed in as if it had
// come over the line. No port, socket or timer of the system is involved.

#include "ClassComDriverIndexed.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class LoopbackLink
{
public:
    // `context` ends the capture when it goes (the window or session that owns the driver);
    // by default the driver itself.
    explicit LoopbackLink(TClassComDriverIndexed &driver, QObject *context = nullptr)
        : fDriver(driver)
    {
        driver.SetConType(ctRS232);
        fCapture = QObject::connect(&driver, &TClassComDriverIndexed::OnSentString, context ? context : &driver,
                         [this](quint16 var, const QString &text) {
                             sent << text;
                             sentVars << var;
                         });
    }
    ~LoopbackLink() { QObject::disconnect(fCapture); }
    LoopbackLink(const LoopbackLink &) = delete;
    LoopbackLink &operator=(const LoopbackLink &) = delete;

    TClassComDriverIndexed &driver() const { return fDriver; }

    // Report lines without the last line end; an empty text feeds nothing, not an empty line.
    void receive(const QString &lines)
    {
        if (!lines.isEmpty())
            receiveText(lines.toLatin1() + "\r\n");
    }
    // Text exactly as it comes over the link, line ends and all (or none), in one piece,
    // and handled before this returns, however long it takes.
    void receiveText(const QByteArray &text)
    {
        fDriver.RS232RcvCallBack(text);
        fDriver.HandleAllReceived();
    }
    void receiveText(const QString &text) { receiveText(text.toLatin1()); }
    void receiveText(const char *text) { receiveText(QByteArray(text)); }

    // The messages sent since the last take, in order, exactly as sent.
    QStringList take()
    {
        const QStringList s = sent;
        clear();
        return s;
    }
    void clear()
    {
        sent.clear();
        sentVars.clear();
    }

    QStringList sent;
    QList<quint16> sentVars; // the variable each message of `sent` was about

private:
    TClassComDriverIndexed &fDriver;
    QMetaObject::Connection fCapture;
};
