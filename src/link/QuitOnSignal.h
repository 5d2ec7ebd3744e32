#pragma once

#include <QObject>

// SIGINT and SIGTERM arrive as a Qt signal, so a program ends by leaving its event loop
// the ordinary way (destructors run, sockets close, buffered output is flushed) instead
// of dying inside a handler. The simulator quits the application on it; the command-line
// client ends its monitor loop.
class QuitOnSignal : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers the first time; nullptr when that fails, with errno telling why.
    // Needs the application object and must be called from its thread.
    static QuitOnSignal *instance();

signals:
    void received(int signalNumber);

private:
    explicit QuitOnSignal(QObject *parent);
    void drain();
};
