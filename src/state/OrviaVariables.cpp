/*
 * Turns the variable numbers arriving from the device link into events, and runs the connection
 * sequence around them. A DEV starts the sequence, a DIESE opens the dump, and numbers are then
 * held back in Private_TstringList_Receive until two more DIESE have come. The timer then replays
 * them in slices through Gestion_CallEvent(), the same path live reports take. Handlers may drop
 * the link from inside a call, which resets the sequence through backToBegin(), so the code checks
 * the state or fSequence again before it carries on.
 */
#include "OrviaVariables.h"

#include "Rounding.h"

#include <QElapsedTimer>

namespace {

// Reports whose events the windows need while the dump is still arriving: the device's
// identity and version, the dump markers and the error channel.
bool raisedDuringDump(quint16 n)
{
    // These seven are raised on arrival and held back as well, so their handlers run a second time
    // in the replay.
    switch (n) {
    case Var::ERROR:
    case Var::DOLLAR:
    case Var::DIESE:
    case Var::READY:
    case Var::DEV:
    case Var::VERV:
    case Var::VERUPD:
        return true;
    default:
        return false;
    }
}
} // namespace

TOrviaVariables::TOrviaVariables(QObject *parent)
    : QObject(parent)
    , fHandlers(std::size_t(OrviaVarCount))
{
    Private_Ttimer_Sequenceur.setInterval(ReplayInterval);
    Private_Ttimer_Sequenceur.setTimerType(Qt::PreciseTimer);
    // While fManualReplay is set the timer's ticks are ignored, and direct calls to ReplayTick()
    // advance the replay.
    connect(&Private_Ttimer_Sequenceur, &QTimer::timeout, this, [this] {
        if (!fManualReplay)
            ReplayTick();
    });
    fProgress.caption = Private_Caption_Device_not_connected;
    // An empty clock installs the default one, so that ReplayTick() can call fReplayClock without
    // testing it.
    SetReplayClock({});
}

void TOrviaVariables::SetReplayClock(std::function<qint64()> clock)
{
    if (clock) {
        fReplayClock = std::move(clock);
        return;
    }
    // Nanoseconds, as ReplayBudgetNs is compared with them. Only differences are used, so the
    // starting point does not matter.
    fReplayClock = [] {
        static QElapsedTimer monotonic = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return monotonic.nsecsElapsed();
    };
}

QString TOrviaVariables::Status() const
{
    if (Private_PourCent == 0)
        return QString();
    return fProgress.caption + QLatin1Char(' ') + QString::number(Private_PourCent) + QLatin1Char('%');
}

void TOrviaVariables::SetCaption_LabelVersion(const QString &text)
{
    fLabelVersion = text;
    emit ProgressChanged();
}

int TOrviaVariables::SemiProgressWidth() const
{
    // semi goes from 0 up to Private_Modulo itself, which is therefore the full scale here, not
    // 100. The product is taken in 64 bits before the division.
    return int(RoundHalfEven(qint64(fProgress.semi) * BarWidth, Private_Modulo));
}

int TOrviaVariables::FullProgressWidth() const
{
    return int(RoundHalfEven(qint64(fProgress.full) * BarWidth, 100));
}

// A subscription whose receiver is null does not count, just as raiseVarEvent() skips it.
bool TOrviaVariables::hasHandler(int varNumber) const
{
    if (varNumber < 0 || varNumber >= OrviaVarCount)
        return false;
    for (const Handler &h : fHandlers[std::size_t(varNumber)])
        if (h.receiver)
            return true;
    return false;
}

void TOrviaVariables::setStatus(TReadInfoStatusConnection status)
{
    Private_ReadInfoStatusConnection = status;
}

void TOrviaVariables::showSemi(int value)
{
    fProgress.semi = value;
    emit ProgressChanged();
}

// Connecting only sets the flag, as the sequence waits for a DEV. Disconnecting resets first and
// announces last, so handlers of CONNECTION_NOTConnectED find the sequence at its beginning and
// the status already changed.
void TOrviaVariables::SET_Connected_Of_TComDriverxx(bool connected)
{
    Private_Bool_Connected = connected;
    if (connected)
        return;
    backToBegin();
    setStatus(_DeviceNotConnected);
    emit CONNECTION_NOTConnectED();
}

void TOrviaVariables::backToBegin()
{
    // A replay of a link that is gone would declare the console ready while disconnected.
    Private_Ttimer_Sequenceur.stop();
    // Tells a ReplayTick() further up the call stack that its list has been emptied under it.
    ++fSequence;
    Private_TstringList_Receive.clear();
    Private_MAXandPointer = TMAXandPointer();
    Private_PourCent = 0;
    Private_TSeqConnection_Sequenceure = _SeqConnection_Begin;
    fProgress.caption = Private_Caption_Device_not_connected;
    fProgress.full = 0;
    emit ProgressChanged();
}

bool TOrviaVariables::SET_VarNumber_Of_TComDriverxx(quint16 n)
{
    FVarNumber = n;
    return Gestion_CallEvent(n);
}

// Moves on by at most one state per number, before that number is held back or raised, so the
// number that changes the state is treated under the new one: the DIESE that opens the dump is the
// first entry held, and the one that closes it is raised at once.
void TOrviaVariables::Gestion_SeqConnection()
{
    const quint16 n = FVarNumber;
    TMAXandPointer &mp = Private_MAXandPointer;
    switch (Private_TSeqConnection_Sequenceure) {
    case _SeqConnection_Begin:
        fProgress.visible = true;
        fProgress.invColor = false;
        fProgress.semi = 0;
        fProgress.full = 0;
        if (n == Var::DEV) {
            Private_TstringList_Receive.clear();
            mp.MP_Max = 0;
            mp.MP_Pointer = 0;
            // The opening DIESE is used up by the next state without being counted; the second
            // then makes this -1 and the third 0, which ends the dump.
            mp.MP_PtrForDIESE = -2;
            Private_PourCent = 0;
            Private_TSeqConnection_Sequenceure = _SeqConnection_PresenceDevConnu;
        }
        emit ProgressChanged();
        break;
    case _SeqConnection_PresenceDevConnu:
        if (n == Var::DIESE) {
            fProgress.caption = Private_Caption_Connecting;
            Private_TSeqConnection_Sequenceure = _SeqConnection_WriteVarTampon;
            setStatus(_DeviceConnecting);
            emit ProgressChanged();
            emit CONNECTION_ConnectING();
        }
        break;
    case _SeqConnection_WriteVarTampon:
        if (n == Var::DIESE)
            ++mp.MP_PtrForDIESE;
        if (mp.MP_PtrForDIESE == 0) {
            fProgress.caption = Private_Caption_Connected;
            fProgress.invColor = false;
            Private_TSeqConnection_Sequenceure = _SeqConnection_ReadVarTampon;
            setStatus(_Device_connected);
            showSemi(Private_Modulo);
            emit CONNECTION_ConnectED();
            // A handler may have dropped the link already.
            if (Private_TSeqConnection_Sequenceure == _SeqConnection_ReadVarTampon)
                Private_Ttimer_Sequenceur.start();
        } else {
            // The total is not known yet, so the bar fills again and again and flips its colours
            // at each wrap. MP_Max does not yet include the present number.
            if (mp.MP_Max > 1 && mp.MP_Max % Private_Modulo == 0)
                fProgress.invColor = !fProgress.invColor;
            showSemi(mp.MP_Max % Private_Modulo);
        }
        break;
    case _SeqConnection_ReadVarTampon:
        // MP_Pointer counts the entries whose replay is finished: with 50 of 200 done, this gives
        // 25.
        if (mp.MP_Pointer != 0 && mp.MP_Max != 0) {
            Private_PourCent = int(RoundHalfEven(qint64(mp.MP_Pointer) * 100, mp.MP_Max));
            fProgress.full = Private_PourCent;
            emit ProgressChanged();
        }
        break;
    }
}

bool TOrviaVariables::raiseVarEvent(quint16 n, bool replayed)
{
    // The number indexes fHandlers, so one outside the table is dropped before any signal goes
    // out.
    if (n >= OrviaVarCount)
        return false;
    emit OnVarChange(n);
    // Copied: a handler may subscribe another one while this list is walked.
    const std::vector<Handler> handlers = fHandlers[n];
    for (const Handler &h : handlers)
        if (h.receiver)
            h.call();
    emit OnVarHandled(n);
    if (replayed)
        emit OnVarReplayed(n);
    return true;
}

// Returns whether events went out for n during this call: false when it was merely held back or
// lies outside the table.
bool TOrviaVariables::Gestion_CallEvent(quint16 n, bool replayed)
{
    Gestion_SeqConnection();
    if (Private_TSeqConnection_Sequenceure == _SeqConnection_WriteVarTampon) {
        // Bounds the list when the closing DIESE does not come. The reset precedes the signals and
        // leaves Private_Bool_Connected alone, and a later DEV starts the sequence afresh.
        if (Private_TstringList_Receive.size() >= std::size_t(MaxHeldBack)) {
            backToBegin();
            setStatus(_DeviceNotConnected);
            emit OnSequenceFailed(QStringLiteral("The device sent more than %1 values while connecting").arg(MaxHeldBack));
            emit CONNECTION_NOTConnectED();
            return false;
        }
        Private_TstringList_Receive.push_back(n);
        ++Private_MAXandPointer.MP_Max;
        return raisedDuringDump(n) && raiseVarEvent(n, false);
    }
    // A live report arriving during the replay passes here at once, ahead of older entries still
    // held.
    const bool raised = raiseVarEvent(n, replayed);
    emit CONNECTION_Traitement_PREDebug(n);
    return raised;
}

void TOrviaVariables::ReplayTick()
{
    TMAXandPointer &mp = Private_MAXandPointer;
    if (Private_TSeqConnection_Sequenceure != _SeqConnection_ReadVarTampon)
        return;
    const quint64 sequence = fSequence;
    if (mp.MP_Pointer == 0) {
        setStatus(_RemoteControlSoftware_LoadING);
        emit CONNECTION_RCSoftwareLoadING();
        // A handler may have refused the device and dropped the link: nothing was loaded.
        if (sequence != fSequence)
            return;
    }
    const qint64 start = fReplayClock();
    for (int k = 0; k < FSPEED_LoadingVar && mp.MP_Pointer < mp.MP_Max; ++k) {
        // The first entry of a tick is not held to the budget, so slow handlers cannot stall the
        // replay. It also takes MP_Pointer off 0, so the loading is announced on the first tick
        // only.
        if (k > 0 && fReplayClock() - start >= ReplayBudgetNs)
            break; // the rest at the next tick: the windows paint in between
        FVarNumber = Private_TstringList_Receive[mp.MP_Pointer];
        Gestion_CallEvent(FVarNumber, true);
        if (sequence != fSequence)
            return; // the link dropped inside a handler: the replay is abandoned
        ++mp.MP_Pointer;
    }
    if (mp.MP_Pointer < mp.MP_Max)
        return;
    // The windows' work at the load's end is a frame's worth of its own: not on top of a
    // tick that used its budget.
    if (fReplayClock() - start >= ReplayBudgetNs)
        return;
    // May be reached one tick after the last entry, with nothing left to loop over. The state
    // stays at _SeqConnection_ReadVarTampon, so later reports are raised directly, and the zeroed
    // counters keep them from moving the progress.
    Private_PourCent = 0;
    mp.MP_Max = 0;
    mp.MP_Pointer = 0;
    Private_TstringList_Receive.clear();
    Private_Ttimer_Sequenceur.stop();
    setStatus(_RemoteControlSoftware_LoadFinish);
    fProgress.visible = false;
    fProgress.full = 0;
    emit ProgressChanged();
    // Comes last, so its handlers find the list empty, the timer stopped and the status at its
    // final value.
    emit CONNECTION_RCSoftwareLoadFinish();
}
