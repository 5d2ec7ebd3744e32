#include "VarsLoader.h"

#include "ComDriverOrvia.h"

TVarsLoader::TVarsLoader(QObject *parent)
    : QObject(parent)
{
    fTimer.setInterval(TickIntervalMs);
    fTimer.setTimerType(Qt::PreciseTimer);
    connect(&fTimer, &QTimer::timeout, this, &TVarsLoader::TimerTick);
}

void TVarsLoader::SetDriver(TComDriverOrvia *driver)
{
    if (driver == fDriver)
        return;
    disconnect(fConnectedLink);
    fDriver = driver;
    if (driver)
        fConnectedLink = connect(driver, &TClassComDriverIndexed::OnConnectedChange, this,
                                 &TVarsLoader::driverConnectedChange);
}

void TVarsLoader::VarsSetRequest(quint16 number, const TVarsIndexList &indexes, quint16 value)
{
    fVarsFifo.push_back(TVarsFifoElement{number, indexes, value});
}

void TVarsLoader::Start()
{
    if (!fTimer.isActive() && fDriver)
        fTimer.start();
}

void TVarsLoader::Stop()
{
    fTimer.stop();
}

void TVarsLoader::Flush()
{
    fVarsFifo.clear();
}

std::optional<TVarsFifoElement> TVarsLoader::Pop()
{
    if (fVarsFifo.empty())
        return std::nullopt;
    TVarsFifoElement e = std::move(fVarsFifo.front());
    fVarsFifo.pop_front();
    return e;
}

void TVarsLoader::TimerTick()
{
    // A tick that arrives after Stop (already queued) must not send.
    if (!fTimer.isActive())
        return;
    if (!fDriver) { // the driver was destroyed under a running load
        interrupt();
        return;
    }
    if (std::optional<TVarsFifoElement> e = Pop()) {
        fDriver->VarsSet(e->VarNumber, e->VarIndex, e->VarValue);
        emit OnElementSent(e->VarNumber, e->VarIndex, e->VarValue);
        return;
    }
    fTimer.stop();
    emit OnFinished();
}

void TVarsLoader::driverConnectedChange()
{
    if (fTimer.isActive() && fDriver && !fDriver->Connected())
        interrupt();
}

void TVarsLoader::interrupt()
{
    // Messages sent into a dead link are lost, and resuming later would leave the device
    // with the start of one configuration and whatever it had before: better drop it all.
    fTimer.stop();
    Flush();
    emit OnInterrupted();
}
