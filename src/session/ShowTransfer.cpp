/*
 * Reads a device's whole dump over a driver of its own, compares it with a show, then loads the
 * chosen differences and checks them against what the device reports. The phase steers every
 * handler: Connecting, Reading, Compared, Sending, Checking, then Idle again. The link stays open
 * in Compared, because send() reuses the driver and the differences that compare() left. One
 * watchdog limits the silence while connecting, reading and checking. Failures close the link and
 * return to Idle before failed() is raised.
 */
#include "ShowTransfer.h"

#include "DeviceModel.h"
#include "Dictionary.h"
#include "ReportedElements.h"
#include "ShowGroups.h"

#include <QLocale>
#include <QSet>

namespace {

QString count(qint64 n)
{
    // Thousands grouped as an operator reads them, whatever the system's language.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

// Gives "an", the name and the code in brackets, or "a device (74)" when code 74 has no name.
QString modelText(int code)
{
    const QString name = DeviceModel::ModelName(code);
    return (name.isEmpty() ? QStringLiteral("a device") : QStringLiteral("an ") + name)
           + QStringLiteral(" (%1)").arg(code);
}

// The dictionary marks elements the device gives no answer for: deviceValue() has no value for
// them, and send() does not wait for their report.
bool neverReported(int var)
{
    return qstrcmp(OrviaDictionary[var].Answer, NoAnswerMnemonic) == 0;
}

} // namespace

ShowTransfer::ShowTransfer(const ConnectionSettings &device, QObject *parent)
    : QObject(parent)
    , fSettings(device)
    , fLoader(this)
{
    // Lets compared() and sent() carry the list over a queued connection.
    qRegisterMetaType<std::vector<ShowDifference>>();
    fWatchdog.setSingleShot(true);
    connect(&fWatchdog, &QTimer::timeout, this, &ShowTransfer::watchdog);
    connect(&fLoader, &TVarsLoader::OnElementSent, this, [this] {
        ++fSentCount;
        emit progress(fSentCount, fToSend,
                      QStringLiteral("Sending to the device: %1 of %2").arg(count(fSentCount), count(fToSend)));
    });
    connect(&fLoader, &TVarsLoader::OnFinished, this, [this] {
        fLoaderFinished = true;
        // Every report may already have come during the send, so the check is tried at once
        // instead of waiting for another one; the watchdog limits the wait for the rest.
        fPhase = Checking;
        fWatchdog.start(fAnswerTimeoutMs);
        sendingDone();
    });
    connect(&fLoader, &TVarsLoader::OnInterrupted, this, [this] {
        fail(QStringLiteral("The link to the device was lost during the send: the device holds only part of the show."));
    });
}

ShowTransfer::~ShowTransfer()
{
    fLoader.Stop();
    close();
}

QString ShowTransfer::where() const
{
    switch (fSettings.conType) {
    case ctRS232:
        return fSettings.port;
    case ctTCP:
    case ctUDP:
        return QStringLiteral("%1:%2").arg(fSettings.ipRemoteAddress).arg(fSettings.ipRemotePort);
    case ctNONE:
        break;
    }
    return QStringLiteral("no connection");
}

QString ShowTransfer::modelMismatch() const
{
    if (modelMatches())
        return QString();
    return QStringLiteral("This show is for %1; the device is %2.").arg(modelText(fShowModel), modelText(fDeviceModel));
}

bool ShowTransfer::linkOpen() const
{
    return fDriver && fDriver->Opened();
}

// Drops whatever was under way without raising failed() for it, then starts afresh. With no
// connection set, failed() is raised before this returns.
void ShowTransfer::compare(std::vector<ConfigTotal::TLoadElement> show, int showModel)
{
    fLoader.Stop();
    fLoader.Flush();
    close();
    fShow = std::move(show);
    fShowModel = showModel;
    fDeviceModel = 0;
    fDifferences.clear();
    if (fSettings.conType == ctNONE) {
        fPhase = Idle;
        emit failed(QStringLiteral("No device connection is set: choose one on the Connection page."));
        return;
    }
    open();
}

void ShowTransfer::open()
{
    fDriver = std::make_unique<TComDriverOrvia>();
    TComDriverOrvia &d = *fDriver;
    fReported = std::make_unique<ReportedElements>(d);
    // Counted before any report arrives, so it is the full number of elements awaited and serves
    // as the total of the reading progress.
    fDumpTotal = fReported->unreportedCount();
    // A negative value lets the first report through to the progress whatever its count.
    fLastShown = -1;
    fDumpStarted = false;
    fPhase = Connecting;
    connect(&d, &TClassComDriverIndexed::OnVarReceived, this,
            [this](int var, int, const TVarArrayGetIndex &idx, quint16 value) { received(var, idx, value); });
    connect(&d, &TClassComDriverIndexed::OnConnectedChange, this, &ShowTransfer::connectedChange);
    // The supervision's own ticks are for a console that waits for its device; here the
    // operator waits: ask as soon as the link is up, and check as soon as it answered.
    connect(&d, &TClassComDriverIndexed::OnLinkOpened, this, [&d] {
        // The driver is the timer's context, so the call is dropped if the driver is deleted
        // first.
        QTimer::singleShot(0, &d, [&d] { d.ConnectionProcess(); });
    });
    d.SetConType(fSettings.conType);
    d.SetPort(fSettings.port);
    d.SetIPLocalPort(fSettings.ipLocalPort);
    d.SetIPRemotePort(fSettings.ipRemotePort);
    d.SetIPRemoteAddress(fSettings.ipRemoteAddress);
    d.SetConMode(cmVAR);
    d.SetBaudRate(9600);
    d.SetQueryAllVarsOnConnect(true);
    fLoader.SetDriver(&d);
    if (!d.Open()) {
        fail(QStringLiteral("Cannot open %1: %2").arg(where(), d.LastOpenError()));
        return;
    }
    fWatchdog.start(fAnswerTimeoutMs);
    emit progress(0, int(fDumpTotal), QStringLiteral("Connecting to %1").arg(where()));
}

void ShowTransfer::close()
{
    fWatchdog.stop();
    if (!fDriver)
        return;
    fLoader.SetDriver(nullptr);
    fReported.reset();
    // The driver's signals must not reach a transfer that is done with it; and this may
    // run inside one of them (a report's progress aborted), so the link closes once the
    // driver has returned.
    fDriver->disconnect(this);
    // Releasing empties fDriver at once, so the other methods see the link as gone while the
    // object lives on until the event loop runs. The queued call captures only the driver and
    // therefore still works after this transfer is destroyed.
    TComDriverOrvia *d = fDriver.release();
    QMetaObject::invokeMethod(d, [d] {
        d->Close();
        delete d;
    }, Qt::QueuedConnection);
}

void ShowTransfer::fail(const QString &reason)
{
    fLoader.Stop();
    fLoader.Flush();
    close();
    // Idle is set before the signal, so a listener may call compare() again from its handler.
    fPhase = Idle;
    emit failed(reason);
}

void ShowTransfer::abort()
{
    // Taken before anything is stopped. From Idle or Compared nothing is running, so the link
    // closes without failed().
    const bool wasRunning = running();
    fLoader.Stop();
    fLoader.Flush();
    if (wasRunning) {
        fail(fPhase == Sending || fPhase == Checking
                 ? QStringLiteral("Aborted: the device may hold only part of what was to be sent.")
                 : QStringLiteral("Aborted."));
        return;
    }
    close();
    fPhase = Idle;
}

void ShowTransfer::connectedChange()
{
    if (!fDriver)
        return;
    if (fDriver->Connected()) {
        if (fPhase == Connecting) {
            // The model is known from here on; modelMatches() compares against 0 until then.
            fDeviceModel = fDriver->GetVar(Var::DEV);
            fPhase = Reading;
            fWatchdog.start(fAnswerTimeoutMs);
        }
        return;
    }
    // Compared counts as well: a link lost while the operator is choosing groups fails here, since
    // a send needs that same link.
    if (fPhase != Idle)
        fail(fPhase == Sending || fPhase == Checking
                 ? QStringLiteral("The link to the device was lost during the send: the device holds only part of the show.")
                 : fPhase == Reading ? QStringLiteral("The link to the device on %1 was lost while reading its values.").arg(where())
                                     : QStringLiteral("The link to the device on %1 was lost.").arg(where()));
}

void ShowTransfer::received(int var, const TVarArrayGetIndex &indexes, quint16 value)
{
    if (!fDriver)
        return;
    // Noted in every phase, so an element reported during the handshake also counts towards the
    // dump.
    fReported->note(var, indexes);
    if (var == Var::DEV && fPhase == Connecting && !fDriver->Connected()
        && fDriver->ConnectionState() == csWAIT) {
        TComDriverOrvia *d = fDriver.get();
        // Deferred so that the driver's own report signal returns before its connection step runs.
        QTimer::singleShot(0, d, [d] { d->ConnectionProcess(); });
    }
    switch (fPhase) {
    case Reading:
        fWatchdog.start(fAnswerTimeoutMs);
        // DIESE at 0 ends the dump only after a 1 was seen while reading; otherwise a 0 held
        // before the dump began would pass for its end.
        if (var == Var::DIESE && value == 1)
            fDumpStarted = true;
        reportReading();
        // A listener of the progress may have aborted.
        if (fDriver && fDumpStarted && fDriver->GetVar(Var::DIESE) == 0)
            readingDone();
        break;
    case Sending:
    case Checking:
        // Reports count during Sending too, as the device may answer before the loader has
        // finished. An element that was not sent is not in the index and is ignored.
        if (const auto it = fSentAt.constFind(QPair<int, int>(var, fDriver->GetVarData(var).FlatIndexOf(indexes)));
            it != fSentAt.cend())
            fSent[*it].reported = true;
        if (fPhase == Checking) {
            fWatchdog.start(fAnswerTimeoutMs);
            sendingDone();
        }
        break;
    default:
        break;
    }
}

void ShowTransfer::reportReading()
{
    // With 4,588 awaited and 3,348 still missing, 1,240 are done. If 1,200 was shown last, nothing
    // is emitted until 1,250; the complete count is shown regardless of the step.
    const qint64 done = fDumpTotal - fReported->unreportedCount();
    // A few dozen steps of the bar are plenty; one per element would flood the window.
    if (done != fDumpTotal && fLastShown >= 0 && done - fLastShown < 50)
        return;
    fLastShown = done;
    emit progress(int(done), int(fDumpTotal),
                  QStringLiteral("Reading the device: %1 of %2").arg(count(done), count(fDumpTotal)));
}

void ShowTransfer::watchdog()
{
    switch (fPhase) {
    case Connecting: {
        // A model number can have arrived without the driver counting as connected, which tells an
        // unsupported model from silence.
        const int dev = fDriver ? fDriver->GetVar(Var::DEV) : 0;
        if (dev != 0 && fDriver && !fDriver->DevSupported(dev))
            fail(QStringLiteral("The device on %1 answers as model %2, which this console does not drive.")
                     .arg(where())
                     .arg(dev));
        else
            fail(QStringLiteral("No device answered on %1.").arg(where()));
        break;
    }
    case Reading:
        fail(QStringLiteral("The device on %1 stopped sending its values: %2 of %3 elements not reported.")
                 .arg(where(), count(fReported->unreportedCount()), count(fDumpTotal)));
        break;
    case Checking:
        // What has not come by now will not: the check says so element by element.
        sendingDone(true);
        break;
    default:
        break;
    }
}

void ShowTransfer::readingDone()
{
    // No time limit applies while the operator looks at the differences.
    fWatchdog.stop();
    // The check the command-line client makes: a comparison with values the device never
    // gave would list what is not there, or hide what is.
    if (fReported->unreportedCount() > 0) {
        const ReportedElements::Element missing = fReported->firstUnreported();
        fail(QStringLiteral("The device on %1 did not report all of its values (%2 missing, first %3).")
                 .arg(where(), count(fReported->unreportedCount()),
                      ElementName(fDriver->GetVarData(missing.var), missing.indexes)));
        return;
    }
    fPhase = Compared;
    fDifferences = ShowCompare::Differences(fShow, [this](const ConfigTotal::TLoadElement &e) { return deviceValue(e); });
    emit compared(fDifferences);
}

std::optional<quint16> ShowTransfer::deviceValue(const ConfigTotal::TLoadElement &e) const
{
    if (!fDriver || neverReported(e.element.var) || !fReported->reported(e.element.var, e.element.indexes))
        return std::nullopt;
    const TVariable &v = fDriver->GetVarData(e.element.var);
    return v.ElementAt(v.FlatIndexOf(e.element.indexes));
}

void ShowTransfer::send(const QStringList &groups)
{
    // A call in any other phase ends the transfer through fail(), even one that is running.
    if (fPhase != Compared || !fDriver || !fDriver->Connected()) {
        fail(QStringLiteral("Compare the show with the device before sending it."));
        return;
    }
    // Before anything goes out: another model reads the same numbers otherwise.
    if (!modelMatches()) {
        fail(modelMismatch());
        return;
    }
    // Keys of the differing elements in the chosen groups; the loop over the show below picks its
    // elements by them.
    QSet<QString> differing;
    for (const ShowDifference &d : fDifferences)
        if (groups.contains(d.group))
            differing.insert(d.key);
    fSent.clear();
    fSentAt.clear();
    fSentCount = 0;
    fLoaderFinished = false;
    // In the show's order, which is the load's: the memories' stored flags after their
    // elements, as a load sends them.
    for (const ConfigTotal::TLoadElement &e : fShow) {
        if (!differing.contains(ConfigTotal::Key(e.element)))
            continue;
        fLoader.VarsSetRequest(quint16(e.element.var), e.element.indexes, e.value);
        if (neverReported(e.element.var))
            continue;
        const QPair<int, int> key(e.element.var, fDriver->GetVarData(e.element.var).FlatIndexOf(e.element.indexes));
        // An element listed twice is handed to the loader twice but checked once, against the
        // later value: with 5 and then 9, the check expects 9.
        if (const auto it = fSentAt.constFind(key); it != fSentAt.cend()) {
            fSent[*it] = TSent{e};
        } else {
            fSentAt.insert(key, fSent.size());
            fSent.push_back(TSent{e});
        }
    }
    fToSend = fLoader.Count();
    // Set before the loader starts, so that it cannot overwrite the Checking phase that OnFinished
    // sets.
    fPhase = Sending;
    if (fToSend > 0)
        fDriver->SetVar(Var::PMODE, 0); // logo and frame capture back to normal, as a load does
    fLoader.Start();
    emit progress(0, fToSend, QStringLiteral("Sending to the device: 0 of %1").arg(count(fToSend)));
}

// Tried when the loader finishes, on each report while checking, and at the timeout. Without a
// timeout it returns until every tracked element has been reported.
void ShowTransfer::sendingDone(bool timedOut)
{
    if (fPhase != Checking || !fLoaderFinished)
        return;
    if (!timedOut)
        for (const TSent &s : fSent)
            if (!s.reported)
                return;
    fWatchdog.stop();
    std::vector<ShowDifference> still;
    for (const TSent &s : fSent) {
        // An element without a report has no value, which never equals the one sent, so it is
        // listed. If 40 was sent and 38 reported, it is listed with 38.
        const std::optional<quint16> now = s.reported ? deviceValue(s.element) : std::nullopt;
        if (now != s.element.value)
            still.push_back(ShowCompare::Difference(s.element, now));
    }
    // Only now, because deviceValue() needs the driver and the record of reports, and close()
    // gives up both.
    close();
    fPhase = Idle;
    emit sent(still);
}
