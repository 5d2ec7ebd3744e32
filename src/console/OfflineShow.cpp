/*
 * Serves a show as a simulated device inside the console and counts what is set on it. open()
 * builds the device, loads the file into it and starts a server; the console then reaches it
 * through linkSettings() like any other device. Sets flow from ShowDevice to deviceAccepted, which
 * keeps the change count that save, markUnchanged and close put back to zero. Saving and
 * LoadElements read the driver's copy of the configuration, so the driver must have loaded the
 * show first.
 */
#include "OfflineShow.h"

#include "ComDriverOrvia.h"
#include "SimPreload.h"
#include "SimServer.h"
#include "TextFile.h"

#include <QFileInfo>

#include <functional>

namespace {
// The device of a show: the simulator's, which also tells of every set it stored.
class ShowDevice : public SimDevice
{
public:
    ShowDevice(int code, std::function<void()> accepted) : SimDevice(code), fAccepted(std::move(accepted)) {}

protected:
    // The base class handles the set before it is counted. The value is not compared with the
    // previous one, so setting something back by hand still leaves the show changed.
    void onSetApplied(ClientId from, int varNumber, const TVarArrayGetIndex &indexes, std::uint16_t value) override
    {
        SimDevice::onSetApplied(from, varNumber, indexes, value);
        fAccepted();
    }

private:
    std::function<void()> fAccepted;
};
} // namespace

OfflineShow::OfflineShow(QObject *parent) : QObject(parent) {}

// Defined here because the header only declares SimServer, and unique_ptr needs the full type to
// delete it.
OfflineShow::~OfflineShow() = default;

bool OfflineShow::ModelOffered(int model)
{
    return model == 74 || model == 75;
}

OfflineShow::SavedLink OfflineShow::LinkOf(const TComDriverOrvia &driver)
{
    SavedLink link;
    // Filled by position, so the order must match the fields of ConnectionSettings.
    link.settings = {driver.ConType(), driver.Port(), driver.IPLocalPort(), driver.IPRemotePort(),
                     driver.IPRemoteAddress()};
    link.conMode = driver.ConMode();
    link.baudRate = driver.BaudRate();
    return link;
}

void OfflineShow::PutLink(TComDriverOrvia &driver, const SavedLink &link)
{
    // Each setter reopens a link that is active; a closed one stays closed.
    driver.Close();
    const ConnectionSettings &s = link.settings;
    driver.SetConType(s.conType);
    driver.SetPort(s.port);
    driver.SetIPLocalPort(s.ipLocalPort);
    driver.SetIPRemotePort(s.ipRemotePort);
    driver.SetIPRemoteAddress(s.ipRemoteAddress);
    driver.SetConMode(link.conMode);
    driver.SetBaudRate(link.baudRate);
}

// The server stays in a local until it has started, so each failure leaves the show closed. The
// previous show is closed even then.
bool OfflineShow::open(const QString &file, int model, QString *error)
{
    close();
    fSkipped.clear();
    if (!ModelOffered(model)) {
        if (error)
            *error = QStringLiteral("A show is prepared for an Ostrel300 (74) or an Ostrel200 (75), not for model %1.")
                         .arg(model);
        return false;
    }
    SimServerOptions options;
    // Port 0 leaves the choice of a free port to the system; port() asks the server which one it
    // got.
    options.port = 0;
    options.code = model;
    auto *device = new ShowDevice(model, [this] { deviceAccepted(); });
    auto server = std::make_unique<SimServer>(options, device);
    if (!file.isEmpty()) {
        QString why;
        QStringList skipped;
        // The file is loaded before the server starts, so no client can connect to a half-loaded
        // device.
        if (!PreloadConfiguration(*device, file, &why, &skipped)) {
            if (error)
                *error = why;
            return false;
        }
        fSkipped = skipped;
    }
    QString why;
    if (!server->start(&why)) {
        if (error)
            *error = QStringLiteral("The show's device could not be served on 127.0.0.1 (%1).").arg(why);
        return false;
    }
    fServer = std::move(server);
    fFile = file;
    fModel = model;
    fChanges = 0;
    return true;
}

void OfflineShow::close()
{
    // Read before the count is cleared, and signalled last, so a listener that asks isOpen()
    // already gets false. The saved link and the skipped keys are kept.
    const bool was = changed();
    fServer.reset();
    fFile.clear();
    fModel = DefaultModel;
    fChanges = 0;
    if (was)
        emit changedChanged(false);
}

QString OfflineShow::displayName() const
{
    return fFile.isEmpty() ? QStringLiteral("New show") : QFileInfo(fFile).fileName();
}

ConnectionSettings OfflineShow::linkSettings() const
{
    ConnectionSettings s;
    s.conType = ctTCP;
    s.ipRemoteAddress = QStringLiteral("127.0.0.1");
    s.ipRemotePort = port();
    // The driver keeps a local port for UDP only; the saved link's stays out of the way.
    s.ipLocalPort = fSavedLink.settings.ipLocalPort;
    s.port = fSavedLink.settings.port;
    return s;
}

quint16 OfflineShow::port() const
{
    return fServer ? fServer->tcpPort() : 0;
}

void OfflineShow::markUnchanged()
{
    const bool was = changed();
    fChanges = 0;
    if (was)
        emit changedChanged(false);
}

void OfflineShow::deviceAccepted()
{
    // Signals only the step from unchanged to changed: three sets make the count 3 but emit once.
    if (++fChanges == 1)
        emit changedChanged(true);
}

bool OfflineShow::save(TComDriverOrvia &driver, const QString &path, QString *error)
{
    QString why;
    // The file name and the count change only after the write succeeds; a failed save leaves the
    // show changed and under its old name.
    if (!TextFile::WriteLines(path, ConfigTotal::SaveLines(driver), &why)) {
        if (error)
            *error = QStringLiteral("The show could not be saved to %1 (%2).").arg(path, why);
        return false;
    }
    fFile = path;
    markUnchanged();
    return true;
}

bool OfflineShow::LoadElements(TComDriverOrvia &driver, std::vector<ConfigTotal::TLoadElement> &elements,
                               QString *error)
{
    std::vector<std::vector<ConfigTotal::TLoadElement>> steps;
    QString why;
    QString badKey;
    // The driver's values pass through the same lines and check as a saved file would, without
    // writing one.
    if (!ConfigTotal::CheckLoad(ConfigTotal::ParseLines(ConfigTotal::SaveLines(driver)), QStringLiteral("the show"),
                                steps, why, badKey)) {
        if (error)
            *error = why;
        return false;
    }
    elements.clear();
    // The steps are joined in their order: steps of 2 and 3 elements give one list of 5, the first
    // step's in front.
    for (const std::vector<ConfigTotal::TLoadElement> &step : steps)
        elements.insert(elements.end(), step.begin(), step.end());
    return true;
}
