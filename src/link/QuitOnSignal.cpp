#include "QuitOnSignal.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] is watched by the event loop, [1] is written by the handler. Kept for the whole
// process: the handlers stay installed even if the application object is replaced.
int gSignalPipe[2] = {-1, -1};

void onSignal(int signalNumber)
{
    // Only async-signal-safe work here; the event loop does the rest. A full pipe means a
    // quit is already pending, so a lost byte loses nothing.
    const int savedErrno = errno;
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[1], &byte, 1);
    errno = savedErrno;
}

bool openPipeAndHandlers()
{
    if (gSignalPipe[0] >= 0)
        return true;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return false;
    // The handler must never block, and draining must stop when the pipe is empty.
    for (int fd : fds)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    gSignalPipe[0] = fds[0];
    gSignalPipe[1] = fds[1];
    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &sa, nullptr) == 0 && ::sigaction(SIGTERM, &sa, nullptr) == 0;
}

} // namespace

QuitOnSignal::QuitOnSignal(QObject *parent)
    : QObject(parent)
{
    auto *notifier = new QSocketNotifier(qintptr(gSignalPipe[0]), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &QuitOnSignal::drain);
}

QuitOnSignal *QuitOnSignal::instance()
{
    static QPointer<QuitOnSignal> instance;
    if (!instance) {
        if (!QCoreApplication::instance() || !openPipeAndHandlers())
            return nullptr;
        // Owned by the application: it goes with it, and a later one gets a fresh notifier.
        instance = new QuitOnSignal(QCoreApplication::instance());
    }
    return instance;
}

void QuitOnSignal::drain()
{
    // The notifier is level-triggered: bytes left behind would wake the loop forever.
    char bytes[16];
    ssize_t n;
    while ((n = ::read(gSignalPipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i)
            emit received(int(bytes[i]));
    }
}
