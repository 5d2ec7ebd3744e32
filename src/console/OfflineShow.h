#pragma once

#include "ConfigTotal.h"
#include "DeviceSession.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class SimServer;
class TComDriverOrvia;

// A show prepared without the device: the console drives the simulator's device of the
// show's model, started from the show file and served on a loopback port of its own that
// lives as long as the show. The link the console is given for it is never saved, and
// the link it had before is kept whole, to be put back when the show is closed.
//
// A change is counted on the device itself, from every set it accepts: whatever sent it
// (a page, a preset window, Take, a memory), nothing the show holds can change unseen.
class OfflineShow : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultModel = 74;

    explicit OfflineShow(QObject *parent = nullptr);
    ~OfflineShow() override;

    // The models a show can be prepared for.
    static bool ModelOffered(int model);
    // What the driver's link is, every field the settings file keeps.
    struct SavedLink
    {
        ConnectionSettings settings;
        TConnectionMode conMode = cmVAR;
        quint32 baudRate = 9600;
    };
    static SavedLink LinkOf(const TComDriverOrvia &driver);
    // Puts `link` on the driver without opening it.
    static void PutLink(TComDriverOrvia &driver, const SavedLink &link);

    // Starts the device of `model` loaded from `file`, or in its factory state for an
    // empty `file` (a new show). False, with the reason, for a file the loader refuses
    // or a port that cannot be had; nothing is then open.
    bool open(const QString &file, int model, QString *error = nullptr);
    // The keys of the file that the show's device refused at the last open.
    const QStringList &skipped() const { return fSkipped; }
    // Stops the device; the show's file and model are forgotten.
    void close();
    bool isOpen() const { return fServer != nullptr; }

    QString file() const { return fFile; }
    int model() const { return fModel; }
    // "show.orvia", or "New show" before the show has a file.
    QString displayName() const;
    // The link that reaches the show's device: TCP on 127.0.0.1.
    ConnectionSettings linkSettings() const;
    quint16 port() const;

    // The link the console had before the show; kept by whoever opens the show.
    void setSavedLink(const SavedLink &link) { fSavedLink = link; }
    const SavedLink &savedLink() const { return fSavedLink; }

    // Sets the device accepted since the load or the last save.
    bool changed() const { return fChanges > 0; }
    int changesSinceSave() const { return fChanges; }
    // The console has the show's device loaded: what was set to get there is no change.
    void markUnchanged();

    // Writes the show's configuration as the console's mirror of its device holds it,
    // atomically; the show then has that file and is unchanged. False with the reason.
    bool save(TComDriverOrvia &driver, const QString &path, QString *error = nullptr);

    // The configuration as a load of it would set it on a device: what a compare or a
    // send starts from. False, with the reason, when the mirror cannot make a whole one.
    static bool LoadElements(TComDriverOrvia &driver, std::vector<ConfigTotal::TLoadElement> &elements,
                             QString *error = nullptr);

    // For tests: the device served.
    SimServer *server() const { return fServer.get(); }

signals:
    void changedChanged(bool changed);

private:
    void deviceAccepted();

    std::unique_ptr<SimServer> fServer;
    QString fFile;
    int fModel = DefaultModel;
    int fChanges = 0;
    SavedLink fSavedLink;
    QStringList fSkipped;
};
