#pragma once

#include "ComDriverOrvia.h"
#include "VarsLoader.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <vector>

// The whole-configuration file: one "NAME[i][j]=value" line per stored element, first
// line "Orvia_VERSION_INI_FILE=3", no checksum. Files are written with CR LF; CR LF and
// LF both read.
namespace ConfigTotal {

inline constexpr char VersionKey[] = "Orvia_VERSION_INI_FILE";
inline constexpr char Version[] = "3";
inline constexpr int MaxValue = 65535;

// One group of the file's layout: for every index tuple, in loop order, one element of
// each variable, in `vars` order.
struct TConfigGroup
{
    enum Loop {
        lpScalar,   // no index
        lpI,        // for i
        lpJThenI,   // for j, for i: the first index varies fastest
        lpIThenJ,   // for i, for j: the first index varies slowest
        lpIThenJThenK,
    };
    std::vector<int> vars;
    Loop loop = lpScalar;
    int iFirst = 0, iLast = 0;
    int jFirst = 0, jLast = 0;
    int kFirst = 0, kLast = 0;
};

struct TConfigElement
{
    int var = 0;
    TVarsIndexList indexes;
};

using TConfigStep = std::vector<TConfigGroup>;

// Save steps 3..14 and load steps 2..15; other steps have no lines.
const TConfigStep &SaveStep(int step);
const TConfigStep &LoadStep(int step);

std::vector<TConfigElement> Elements(const TConfigStep &step);
// "NAME", "NAME[i]", "NAME[i][j]"...
QString Key(const TConfigElement &element);

// The lines of one save step (2..14), values read from the driver's mirror.
QStringList SaveLines(int step, TComDriverOrvia &driver);
// The whole file's lines, in the order a save writes them.
QStringList SaveLines(TComDriverOrvia &driver);

// The file's keys, upper-cased and trimmed, to their values; the first line of a key wins.
using TConfigValues = QHash<QString, QString>;
// `order`, when given, gets the keys as above in the order of their first lines.
TConfigValues ParseLines(const QStringList &lines, QStringList *order = nullptr);

// A whole number 0..65535 in decimal digits.
bool ParseValue(const QString &text, quint16 &value);

// The version line names the one version this program reads; spaces around the value
// do not matter. On failure `error` names the file, `badKey` the version key.
bool CheckVersion(const TConfigValues &values, const QString &fileName, QString &error, QString &badKey);

// The one reader of configuration files, for every program that reads them: reads the
// file (refusing what TextFile::ReadLines refuses), takes its lines apart and checks
// the version. On failure `error` says why and `badKey` names the version key when that
// was the fault (empty when the file could not be read).
bool ReadFile(const QString &path, TConfigValues &values, QString &error, QString &badKey,
              QStringList *order = nullptr);

// The set messages of one load step, in sending order.
struct TLoadElement
{
    TConfigElement element;
    quint16 value = 0;
};

// Checks the version and every key and value that the load steps need, before anything
// is queued. On success `steps[s]` holds the messages of load step s (2..15); on
// failure `error` names the file and the first key at fault, and `badKey` that key.
bool CheckLoad(const TConfigValues &values, const QString &fileName,
               std::vector<std::vector<TLoadElement>> &steps, QString &error, QString &badKey);

// The refusal check of a load, for everything that loads a file or compares one:
// ReadFile, then CheckLoad. `order` as for ParseLines.
bool ReadLoad(const QString &path, std::vector<std::vector<TLoadElement>> &steps, QString &error,
              QString &badKey, QStringList *order = nullptr);

} // namespace ConfigTotal

struct TConfigTotalResult
{
    enum Outcome {
        crStarted, // a paced sequence was started; the end comes through OnEnd
        crOk,      // saved, or loaded and handed to the loader
        crNoFile,  // load of a file that does not exist: nothing sent
        crError,   // a file that cannot be read, written or loaded: see text
        crAborted,
        crRefused, // not started: see text
    };
    Outcome outcome = crOk;
    QString text;   // a message for the operator, empty for crOk and crStarted
    QString badKey; // crError of a load: the first key at fault
    bool ok() const { return outcome == crOk || outcome == crStarted; }
};
Q_DECLARE_METATYPE(TConfigTotalResult)

// Saves or loads the whole configuration in 16 steps, one per tick. The "Wait..."
// window drives it at 500 ms per step with a progress bar; the command-line client
// runs it to the end at once.
class TConfigTotalSequencer : public QObject
{
    Q_OBJECT
public:
    enum TSequenceur_SaveTotalConfig {
        _SEQ_SaveTotalConfig_Wait, _SEQ_SaveTotalConfig_Run, _SEQ_SaveTotalConfig_VERSION_INI_FILE,
        _SEQ_SaveTotalConfig_Controls, _SEQ_SaveTotalConfig_STDBYPROJ, _SEQ_SaveTotalConfig_Version,
        _SEQ_SaveTotalConfig_KEYING, _SEQ_SaveTotalConfig_PresetElement, _SEQ_SaveTotalConfig_Reglages,
        _SEQ_SaveTotalConfig_Sortie, _SEQ_SaveTotalConfig_Reference, _SEQ_SaveTotalConfig_EDID,
        _SEQ_SaveTotalConfig_AUDIO, _SEQ_SaveTotalConfig_RECORDING, _SEQ_SaveTotalConfig_SOFTEDGE,
        _SEQ_SaveTotalConfig_Checksum, _SEQ_SaveTotalConfig_End,
    };
    enum TSequenceur_LoadTotalConfig {
        _SEQ_LoadTotalConfig_Wait, _SEQ_LoadTotalConfig_Run, _SEQ_LoadTotalConfig_Controls,
        _SEQ_LoadTotalConfig_STDBYPROJ, _SEQ_LoadTotalConfig_KEYING, _SEQ_LoadTotalConfig_PresetElement_1,
        _SEQ_LoadTotalConfig_PresetElement_2, _SEQ_LoadTotalConfig_PresetElement_3,
        _SEQ_LoadTotalConfig_PresetElement_4, _SEQ_LoadTotalConfig_Reglages, _SEQ_LoadTotalConfig_Sortie,
        _SEQ_LoadTotalConfig_Reference, _SEQ_LoadTotalConfig_EDID, _SEQ_LoadTotalConfig_AUDIO,
        _SEQ_LoadTotalConfig_RECORDING, _SEQ_LoadTotalConfig_SOFTEDGE, _SEQ_LoadTotalConfig_End,
    };
    static constexpr int TimerIntervalMs = 500;
    static constexpr int ProgressMin = 1;
    static constexpr int ProgressMax = 16;

    explicit TConfigTotalSequencer(QObject *parent = nullptr);

    TComDriverOrvia *Driver() const { return fDriver; }
    // Also the loader's driver.
    void SetDriver(TComDriverOrvia *driver);
    TVarsLoader &VarsLoader() { return FVarsLoader; }
    QTimer &Timer() { return Timer_TEMPORAIRE; }

    QString FileName() const { return FFileName; }
    int SaveStep() const { return FSequenceur_SaveTotalConfig; }
    int LoadStep() const { return FSequenceur_LoadTotalConfig; }
    bool IsRunning() const { return FSequenceur_SaveTotalConfig != 0 || FSequenceur_LoadTotalConfig != 0; }
    // What the progress bar shows: the step last run, 0 once the end step ran.
    int Progress() const { return fProgress; }

    // `deviceLoaded`: the device's state has been read completely. Saving before that
    // would write zeros, loading would go to a device that is not there.
    // Both return crStarted, or crRefused with the reason.
    TConfigTotalResult StartSave(const QString &fileName, bool deviceLoaded);
    TConfigTotalResult StartLoad(const QString &fileName, bool deviceLoaded);
    // The same sequences without pacing. A load ends with the loader started: its
    // messages go out at the loader's own pace afterwards (VarsLoader().OnFinished).
    TConfigTotalResult RunSave(const QString &fileName, bool deviceLoaded);
    TConfigTotalResult RunLoad(const QString &fileName, bool deviceLoaded);

    // Ends a running save or load; also stops the loader and drops what it still holds.
    // An aborted save writes no file.
    void Abort();

public slots:
    // One step of the running save, then one of the running load.
    void TimerTick();

signals:
    void OnProgress(int value);
    // The sequence is over (the window closes); not raised for a refused start.
    void OnEnd(const TConfigTotalResult &result);

private:
    void saveStep();
    void loadStep();
    void finish(TConfigTotalResult::Outcome outcome, const QString &text = QString(), const QString &badKey = QString());
    void setProgress(int step);
    TConfigTotalResult refuse(const QString &fileName, bool deviceLoaded, bool load);
    TConfigTotalResult runToEnd();
    void driverConnectedChange();

    int FSequenceur_SaveTotalConfig = 0;
    int FSequenceur_LoadTotalConfig = 0;
    QStringList F_SAVEConfigTotal_;
    std::vector<std::vector<ConfigTotal::TLoadElement>> F_LOADConfigTotal_;
    QString FFileName;
    bool fLoadFileMissing = false;
    int fProgress = 0;
    TConfigTotalResult fLastResult;
    QPointer<TComDriverOrvia> fDriver;
    QMetaObject::Connection fConnectedLink;
    TVarsLoader FVarsLoader;
    QTimer Timer_TEMPORAIRE;
};
