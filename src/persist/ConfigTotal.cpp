/*
 * Saves a device's settings to a text file of key=value lines and loads them back. One layout of
 * variable groups, cut into numbered steps, drives both directions and yields the keys in order.
 * The sequencer walks those steps one per timer tick, or in a plain loop for the Run calls. A save
 * collects lines in memory and writes them near the end; a load reads and checks the whole file
 * first, then queues its values in the loader step by step and starts it last. Completed, failed
 * and aborted runs end in finish, which resets the shared state and reports the result.
 */
#include "ConfigTotal.h"

#include "TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace ConfigTotal {

namespace {

using G = TConfigGroup;

G scalars(std::vector<int> vars)
{
    return G{std::move(vars), G::lpScalar};
}

// Both bounds are inclusive: first 0 and last 9 give ten elements per variable.
G overI(std::vector<int> vars, int first, int last)
{
    G g{std::move(vars), G::lpI};
    g.iFirst = first;
    g.iLast = last;
    return g;
}

// Takes its left side by value, so chaining several lists leaves the layout's own lists unchanged.
std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The building blocks of the file's layout. Save and load share them, so that a
// variable added to one is added to the other; only where the load deliberately
// differs (the version variables, the order of the preset elements, the audio
// outputs) do the two step tables below differ.
struct TLayout
{
    G dev = scalars({Var::DEV});
    G controls = scalars({Var::QUIET, Var::LOCK, Var::LCDBRIGHTNESS, Var::KEYBRIGHTNESS, Var::TBAR_ENABLE,
                          Var::SWITCHER_MODE, Var::TRAVIK, Var::AUTO_LOCK, Var::AUTO_TAKE, Var::AUTO_STEPBACK,
                          Var::FREEZE_MODE});
    G matrixMirror = overI({Var::MATRIX_MIRROR}, 0, 9);
    G stdbyproj = overI({Var::STDBYPROJ_ON, Var::STDBYPROJ_OFF}, 0, 49);
    G stdbyprojRate = scalars({Var::STDBYPROJ_RATE});
    G versions = scalars({Var::VERI1, Var::VERI2, Var::VERI3, Var::VERI4});
    G verk = overI({Var::VERK}, 0, 6);
    G versionTail = scalars({Var::VERV, Var::VERUPD});
    G inputs = overI({Var::IN_USR_FORMAT, Var::IN_TYPE, Var::IN_SYNC_LOAD, Var::IN_USED, Var::IN_SD_STD,
                      Var::IN_SD_STA},
                     0, 13);
    // Only the two keying inputs carry keying settings worth keeping.
    G keying = overI({Var::IN_KEYING_TYPE, Var::IN_KEYING_R_LEVEL, Var::IN_KEYING_G_LEVEL, Var::IN_KEYING_B_LEVEL,
                      Var::IN_KEYING_TOLER, Var::IN_KEYING_LUMA_LOW_LEVEL, Var::IN_KEYING_LUMA_HIGH_LEVEL,
                      Var::IN_KEYING_DSK_ALPHA, Var::IN_KEYING_INVERT},
                     8, 9);
    // The preset element's variables in four groups: the file keeps one element's lines
    // together, the load sends each group over every element before the next one.
    // PE_FLIP is not part of a saved configuration.
    std::vector<int> peSource{Var::PE_INPUTNUM, Var::PE_SOURCENUM, Var::PE_AUDIO_AUX_MUTE, Var::PE_SMOOTH_MOVE,
                              Var::PE_NEW_ID, Var::PE_POS_H, Var::PE_POS_V, Var::PE_SIZE_H, Var::PE_SIZE_V};
    std::vector<int> peCrop{Var::PE_CROP_WIN_POS_H, Var::PE_CROP_WIN_POS_V, Var::PE_CROP_WIN_SIZE_H,
                            Var::PE_CROP_WIN_SIZE_V};
    std::vector<int> peLook{Var::PE_ALPHA, Var::PE_BORDER_STYLE, Var::PE_BORDER_COLOR, Var::PE_BORDER_ALPHA,
                            Var::PE_BORDER_SIZE_H, Var::PE_BORDER_SIZE_V, Var::PE_BORDER_SHADOW_POS};
    std::vector<int> peTransitions{Var::PE_OPENING_TRANSITION, Var::PE_OPENING_TRANSITION_WAY,
                                   Var::PE_OPENING_DURATION, Var::PE_CLOSING_TRANSITION,
                                   Var::PE_CLOSING_TRANSITION_WAY, Var::PE_CLOSING_DURATION};
    // Sets only the last index of each loop; the first ones keep the defaults of TConfigGroup. The
    // j loop is the outer one, so every i is visited for one j before the next j begins.
    G presetElements(std::vector<int> vars) const
    {
        G g{std::move(vars), G::lpJThenI};
        g.iLast = 10;
        g.jLast = 9;
        return g;
    }
    // Has a single index, unlike the other preset variables, so it needs a group of its own. The
    // load sends it after all four preset groups.
    G peWasSetted = overI({Var::PE_WAS_SETTED}, 0, 10);
    G reglages = overI({Var::R_FLICK, Var::R_GAMMA}, 0, 2);
    G outputs = overI({Var::OFORMAT, Var::ORATE, Var::OSIGTYPEANALOG, Var::OSIGTYPEDIGITAL, Var::OSYNCPOL,
                       Var::OBACKCOLORPREDEF, Var::OBACKCOLORHUE, Var::OBACKCOLORSAT, Var::OBACKCOLORLUMA,
                       Var::OPATTERN, Var::OBLACK},
                      0, 2);
    G syncOutput = scalars({Var::OSYNCOUTPUT});
    G reference = overI({Var::REFREQUEST}, 0, 2);
    G edid = overI({Var::EDID_RATE, Var::EDID_FORMAT}, 0, 4);
    G audioInputMode = scalars({Var::AUDIO_INPUT_MODE});
    G audioInputs = overI({Var::AUDIO_INPUT_MAP, Var::AUDIO_LEVEL}, 0, 13);
    G audioAuxLevel = scalars({Var::AUDIO_AUX_LEVEL});
    G audioBalance = overI({Var::AUDIO_BALANCE}, 0, 13);
    G audioAuxBalance = scalars({Var::AUDIO_AUX_BALANCE});
    // A bare list rather than a group, because save and load run it over different numbers of
    // outputs.
    std::vector<int> audioOutputVars{Var::AUDIO_MUTE, Var::AUDIO_MASTER_VOLUME, Var::AUDIO_MODE, Var::AUDIO_DELAY};
    G audioAutoDelay = scalars({Var::AUDIO_AUTO_DELAY});
    G audioSdi = overI({Var::AUDIO_SDI_CHAN_LEFT, Var::AUDIO_SDI_CHAN_RIGHT}, 10, 13);
    G recording = scalars({Var::RECORDING_MODE, Var::RECORDING_IMAGE_ADJUST_POS_H, Var::RECORDING_IMAGE_ADJUST_POS_V,
                           Var::RECORDING_IMAGE_ADJUST_SIZE_H, Var::RECORDING_IMAGE_ADJUST_SIZE_V});
    G softedge = scalars({Var::SOFTEDGE_MODE, Var::SOFTEDGE_COVERING_SIZE, Var::SOFTEDGE_ENABLE_CURVES,
                          Var::PREVIEW_MODE});
    G softedgeBlack = overI({Var::SOFTEDGE_BLACK_R_LEVEL, Var::SOFTEDGE_BLACK_G_LEVEL, Var::SOFTEDGE_BLACK_B_LEVEL}, 0, 1);
    G softedgeBlackSize() const
    {
        G g{{Var::SOFTEDGE_BLACK_SIZE}, G::lpIThenJ};
        g.iLast = 1;
        g.jLast = 1;
        return g;
    }
    G softedgePoint() const
    {
        G g{{Var::SOFTEDGE_POINT}, G::lpIThenJThenK};
        g.iLast = g.jLast = g.kLast = 1;
        return g;
    }

    // Indexed directly by step number, which is why the first entries stay empty: the sequencer
    // spends those steps on other work. A new step must stay within the 17 entries.
    std::array<TConfigStep, 17> save;
    std::array<TConfigStep, 17> load;

    // The groups above are initialised before this body runs, so the tables can be filled with
    // copies of them.
    TLayout()
    {
        const TConfigStep audioCommon{audioInputMode, audioInputs, audioAuxLevel, audioBalance, audioAuxBalance};
        // Builds the audio step with the outputs between the balance and the automatic delay. Only
        // the last output differs between callers: 2 covers three outputs, 1 covers two.
        auto audio = [&](int lastOutput) {
            TConfigStep s = audioCommon;
            s.push_back(overI(audioOutputVars, 0, lastOutput));
            s.push_back(audioAutoDelay);
            s.push_back(audioSdi);
            return s;
        };
        const TConfigStep softedgeStep{softedge, softedgeBlack, softedgeBlackSize(), softedgePoint()};

        save[3] = {dev, controls, matrixMirror};
        save[4] = {stdbyproj, stdbyprojRate};
        save[5] = {versions, verk, versionTail};
        save[6] = {inputs, keying};
        // One group of 9 + 4 + 7 + 6 = 26 variables, so the file lists all 26 for one element
        // before it moves to the next.
        save[7] = {presetElements(peSource + peCrop + peLook + peTransitions), peWasSetted};
        save[8] = {reglages};
        save[9] = {outputs, syncOutput};
        save[10] = {reference};
        save[11] = {edid};
        save[12] = audio(2);
        save[13] = {recording};
        save[14] = softedgeStep;

        // The device and firmware versions describe the device that was saved, not
        // settings: they are never loaded.
        load[2] = {controls, matrixMirror};
        // Load numbers do not match save numbers. Save step 4 is load step 3 and save step 6 is
        // load step 4, as the versions in save step 5 are skipped; the preset elements then take
        // four load steps, so save step 8 becomes load step 9.
        load[3] = save[4];
        load[4] = save[6];
        load[5] = {presetElements(peSource)};
        load[6] = {presetElements(peCrop)};
        load[7] = {presetElements(peLook)};
        load[8] = {presetElements(peTransitions), peWasSetted};
        load[9] = save[8];
        load[10] = save[9];
        load[11] = save[10];
        load[12] = save[11];
        // The third audio output keeps what the target device has: a file restores the
        // two outputs the operator hears, not the recording output.
        load[13] = audio(1);
        load[14] = save[13];
        load[15] = save[14];
    }
};

// Built on the first call and kept for the rest of the program, so the references SaveStep and
// LoadStep hand out stay valid.
const TLayout &layout()
{
    static const TLayout l;
    return l;
}

// A static object, because callers receive a reference that must outlive the call.
const TConfigStep &noStep()
{
    static const TConfigStep empty;
    return empty;
}

// Expands one group into single elements in the order its loop kind asks for. That order decides
// both the order of the file's lines and the order in which a load queues its values.
void appendElements(const G &g, std::vector<TConfigElement> &out)
{
    // Adds every variable of the group for one set of indexes. With two variables A and B over 0
    // to 2 the result is A[0], B[0], A[1], B[1], A[2], B[2].
    auto add = [&](std::initializer_list<int> idx) {
        for (int v : g.vars) {
            TConfigElement e;
            e.var = v;
            for (int x : idx)
                e.indexes.append(x);
            out.push_back(std::move(e));
        }
    };
    switch (g.loop) {
    case G::lpScalar:
        add({});
        break;
    case G::lpI:
        for (int i = g.iFirst; i <= g.iLast; ++i)
            add({i});
        break;
    case G::lpJThenI:
        // Only the order of the loops changes here: the indexes are still stored as i, then j, so
        // the keys read the same as with the i loop outside.
        for (int j = g.jFirst; j <= g.jLast; ++j)
            for (int i = g.iFirst; i <= g.iLast; ++i)
                add({i, j});
        break;
    case G::lpIThenJ:
        for (int i = g.iFirst; i <= g.iLast; ++i)
            for (int j = g.jFirst; j <= g.jLast; ++j)
                add({i, j});
        break;
    case G::lpIThenJThenK:
        for (int i = g.iFirst; i <= g.iLast; ++i)
            for (int j = g.jFirst; j <= g.jLast; ++j)
                for (int k = g.kFirst; k <= g.kLast; ++k)
                    add({i, j, k});
        break;
    }
}

QString loadError(const QString &fileName, const QString &what)
{
    // The two-argument form fills both markers in one pass, so a file name that itself contains %2
    // is left as it is.
    return QStringLiteral("Cannot load \"%1\": %2").arg(QDir::toNativeSeparators(fileName), what);
}

} // namespace

// Steps outside 3 to 14 have no variables and give an empty list instead of reading outside the
// table. The version line of step 2 is made by SaveLines.
const TConfigStep &SaveStep(int step)
{
    return step >= 3 && step <= 14 ? layout().save[std::size_t(step)] : noStep();
}

// Loading has variables in steps 2 to 15; any other number gives the empty step.
const TConfigStep &LoadStep(int step)
{
    return step >= 2 && step <= 15 ? layout().load[std::size_t(step)] : noStep();
}

std::vector<TConfigElement> Elements(const TConfigStep &step)
{
    std::vector<TConfigElement> out;
    for (const G &g : step)
        appendElements(g, out);
    return out;
}

// A variable X with indexes 3 and 1 gives X[3][1], and one without indexes gives just X. Saving
// and checking both build their keys here, so the two cannot drift apart. The variable number must
// be a valid entry of the dictionary.
QString Key(const TConfigElement &element)
{
    QString key = QLatin1String(OrviaDictionary[element.var].Name);
    for (int i : element.indexes)
        key += QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
    return key;
}

// Produces the lines of one step from the driver's current values. Step 2 is the version line,
// without which CheckVersion refuses the file; a step with no variables gives an empty list.
QStringList SaveLines(int step, TComDriverOrvia &driver)
{
    QStringList lines;
    if (step == 2) {
        lines.append(QLatin1String(VersionKey) + QLatin1Char('=') + QLatin1String(Version));
        return lines;
    }
    for (const TConfigElement &e : Elements(SaveStep(step))) {
        const quint16 value = driver.GetVarData(e.var).GetValue(e.indexes);
        lines.append(Key(e) + QLatin1Char('=') + QString::number(value));
    }
    return lines;
}

// The complete content in one call, with the version line first and the steps in the same order as
// the sequencer takes them.
QStringList SaveLines(TComDriverOrvia &driver)
{
    QStringList lines;
    for (int step = 2; step <= 14; ++step)
        lines += SaveLines(step, driver);
    return lines;
}

// Turns the lines into a lookup table. A line is cut at its first equals sign, its key trimmed and
// put in upper case, its value kept as written: " dev = 5" becomes DEV with the value " 5". Lines
// without an equals sign are skipped. Keys are appended to order, if given, without emptying it
// first.
TConfigValues ParseLines(const QStringList &lines, QStringList *order)
{
    TConfigValues values;
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toUpper();
        // The first of several lines with the same key wins; later ones change neither the value
        // nor the order.
        if (!values.contains(key)) {
            values.insert(key, line.mid(eq + 1));
            if (order)
                order->append(key);
        }
    }
    return values;
}

// Accepts decimal digits only, with blanks around them: " 12 " is 12 and "007" is 7, while "-1",
// "+1", "1.5" and an empty text are refused. On failure value keeps what it had.
bool ParseValue(const QString &text, quint16 &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    quint32 n = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        n = n * 10 + quint32(c.unicode() - '0');
        // Tested after each digit, so a long row of digits is refused as soon as it passes the
        // limit instead of wrapping round to a small number.
        if (n > quint32(MaxValue))
            return false;
    }
    value = quint16(n);
    return true;
}

// Fails for a missing version as well as for a different one. The error text and the key to blame
// are set only on failure, so callers must look at the return value first.
bool CheckVersion(const TConfigValues &values, const QString &fileName, QString &error, QString &badKey)
{
    const QString versionKey = QLatin1String(VersionKey);
    // ParseLines stores its keys in upper case, so the lookup has to use the same form.
    const auto version = values.constFind(versionKey.toUpper());
    if (version == values.cend()) {
        badKey = versionKey;
        error = loadError(fileName, QStringLiteral("the key %1 is missing.").arg(versionKey));
        return false;
    }
    // Blanks around the number are ignored in the comparison, but the message quotes the value
    // exactly as the file has it.
    if (version->trimmed() != QLatin1String(Version)) {
        badKey = versionKey;
        error = loadError(fileName, QStringLiteral("%1 is \"%2\"; only version %3 can be loaded.")
                                        .arg(versionKey, *version, QLatin1String(Version)));
        return false;
    }
    return true;
}

// Reads, parses and checks the version, nothing more. The values are replaced as soon as the file
// has been read, even if the version check then fails.
bool ReadFile(const QString &path, TConfigValues &values, QString &error, QString &badKey, QStringList *order)
{
    QStringList lines;
    QString why;
    if (!TextFile::ReadLines(path, lines, &why)) {
        // No key is at fault when the file itself cannot be read, so a name left from an earlier
        // call must not remain.
        badKey.clear();
        error = QStringLiteral("Cannot read \"%1\": %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    values = ParseLines(lines, order);
    return CheckVersion(values, path, error, badKey);
}

// Walks the layout rather than the file: every variable to be loaded must be present and valid,
// while other keys, such as the saved device versions, are ignored. It stops at the first problem
// and names that key.
bool CheckLoad(const TConfigValues &values, const QString &fileName,
               std::vector<std::vector<TLoadElement>> &steps, QString &error, QString &badKey)
{
    if (!CheckVersion(values, fileName, error, badKey))
        return false;
    // Filled apart from the caller's list, which therefore changes only when the whole file has
    // passed. Its 17 entries let the step number serve as the index.
    std::vector<std::vector<TLoadElement>> result(17);
    for (int step = 2; step <= 15; ++step) {
        for (TConfigElement &e : Elements(LoadStep(step))) {
            const QString key = Key(e);
            const auto it = values.constFind(key.toUpper());
            if (it == values.cend()) {
                badKey = key;
                error = loadError(fileName, QStringLiteral("the key %1 is missing.").arg(key));
                return false;
            }
            quint16 value = 0;
            if (!ParseValue(*it, value)) {
                badKey = key;
                error = loadError(fileName, QStringLiteral("the value of %1 (\"%2\") is not a whole number between 0 and %3.")
                                                .arg(key, *it)
                                                .arg(MaxValue));
                return false;
            }
            // The element is moved out here, so nothing after this line may use it; the key for
            // the messages was made beforehand.
            result[std::size_t(step)].push_back(TLoadElement{std::move(e), value});
        }
    }
    steps = std::move(result);
    return true;
}

bool ReadLoad(const QString &path, std::vector<std::vector<TLoadElement>> &steps, QString &error,
              QString &badKey, QStringList *order)
{
    TConfigValues values;
    // The variables are checked only after the file was read and its version accepted. On any
    // failure steps stays as the caller passed it.
    return ReadFile(path, values, error, badKey, order) && CheckLoad(values, path, steps, error, badKey);
}

} // namespace ConfigTotal

using namespace ConfigTotal;

TConfigTotalSequencer::TConfigTotalSequencer(QObject *parent)
    : QObject(parent)
    , FVarsLoader(this)
    , Timer_TEMPORAIRE(this)
{
    // Makes the result type known to Qt, so that a signal carrying it can also cross a queued
    // connection.
    qRegisterMetaType<TConfigTotalResult>();
    FVarsLoader.setObjectName(QStringLiteral("FVarsLoader"));
    Timer_TEMPORAIRE.setObjectName(QStringLiteral("Timer_TEMPORAIRE"));
    Timer_TEMPORAIRE.setInterval(TimerIntervalMs);
    connect(&Timer_TEMPORAIRE, &QTimer::timeout, this, &TConfigTotalSequencer::TimerTick);
}

// May be called with null, which leaves the sequencer without a device: a run in progress then
// ends with an error at its next step, and new ones are refused.
void TConfigTotalSequencer::SetDriver(TComDriverOrvia *driver)
{
    // Without this, losing the former device would still abort a load meant for the new one.
    disconnect(fConnectedLink);
    fDriver = driver;
    FVarsLoader.SetDriver(driver);
    if (driver)
        fConnectedLink = connect(driver, &TClassComDriverIndexed::OnConnectedChange, this,
                                 &TConfigTotalSequencer::driverConnectedChange);
}

void TConfigTotalSequencer::driverConnectedChange()
{
    // A configuration read for a device that is gone has nowhere to go, and the loader
    // would hand it to whichever device answers next, in the middle of its dump.
    if (FSequenceur_LoadTotalConfig != 0 && fDriver && !fDriver->Connected())
        Abort();
}

// Tests the conditions common to save and load, in order, so the first that fails gives the
// message. The outcome crStarted means only that nothing stands in the way; the caller does the
// starting. The load flag changes nothing but the wording.
TConfigTotalResult TConfigTotalSequencer::refuse(const QString &fileName, bool deviceLoaded, bool load)
{
    TConfigTotalResult r;
    r.outcome = TConfigTotalResult::crRefused;
    const QString what = load ? QStringLiteral("load") : QStringLiteral("save");
    if (IsRunning())
        r.text = QStringLiteral("A configuration is already being saved or loaded.");
    else if (!fDriver || !deviceLoaded)
        r.text = QStringLiteral("Cannot %1 the configuration: the device's state has not finished loading.").arg(what);
    else if (fileName.isEmpty())
        r.text = QStringLiteral("Cannot %1 the configuration: no file name.").arg(what);
    else
        r.outcome = TConfigTotalResult::crStarted;
    return r;
}

// Only prepares the run: the first step happens at the next timer tick. A refusal returns before
// any member is touched, so a run already in progress keeps its file name and its step.
TConfigTotalResult TConfigTotalSequencer::StartSave(const QString &fileName, bool deviceLoaded)
{
    TConfigTotalResult r = refuse(fileName, deviceLoaded, false);
    if (r.outcome != TConfigTotalResult::crStarted)
        return r;
    FFileName = fileName;
    F_SAVEConfigTotal_.clear();
    fProgress = 0;
    FSequenceur_SaveTotalConfig = _SEQ_SaveTotalConfig_Run;
    Timer_TEMPORAIRE.start();
    return r;
}

// Does not look at the file yet. A missing or faulty file is therefore reported at the end of the
// run through OnEnd, not by the value returned here.
TConfigTotalResult TConfigTotalSequencer::StartLoad(const QString &fileName, bool deviceLoaded)
{
    TConfigTotalResult r = refuse(fileName, deviceLoaded, true);
    if (r.outcome != TConfigTotalResult::crStarted)
        return r;
    FFileName = fileName;
    F_LOADConfigTotal_.clear();
    // Left set from an earlier load, this would make the next one end as if its file were missing
    // too.
    fLoadFileMissing = false;
    fProgress = 0;
    FSequenceur_LoadTotalConfig = _SEQ_LoadTotalConfig_Run;
    Timer_TEMPORAIRE.start();
    return r;
}

// Does the whole sequence inside the call and returns the result finish stored. The loop ends
// because each step either advances or finishes; a load step that finds the loader busy does
// neither, which is why RunLoad refuses that case beforehand.
TConfigTotalResult TConfigTotalSequencer::runToEnd()
{
    Timer_TEMPORAIRE.stop(); // no pacing: the caller's loop below is the clock
    while (IsRunning())
        TimerTick();
    return fLastResult;
}

// A refusal is returned directly and emits no OnEnd, since no run ever began.
TConfigTotalResult TConfigTotalSequencer::RunSave(const QString &fileName, bool deviceLoaded)
{
    const TConfigTotalResult r = StartSave(fileName, deviceLoaded);
    return r.outcome == TConfigTotalResult::crStarted ? runToEnd() : r;
}

TConfigTotalResult TConfigTotalSequencer::RunLoad(const QString &fileName, bool deviceLoaded)
{
    // A load waits for the loader to finish the previous one; without a clock that
    // would never happen.
    if (FVarsLoader.IsRunning() && !IsRunning()) {
        TConfigTotalResult r;
        r.outcome = TConfigTotalResult::crRefused;
        r.text = QStringLiteral("The previous configuration is still being sent to the device.");
        return r;
    }
    const TConfigTotalResult r = StartLoad(fileName, deviceLoaded);
    return r.outcome == TConfigTotalResult::crStarted ? runToEnd() : r;
}

// Stops and flushes the loader even when no sequence is running, because a load that has finished
// may still have values there. OnEnd is emitted only if there was a run to end.
void TConfigTotalSequencer::Abort()
{
    const bool wasRunning = IsRunning();
    FVarsLoader.Stop();
    FVarsLoader.Flush();
    if (wasRunning)
        finish(TConfigTotalResult::crAborted);
}

// Does one step of whichever sequence is active. A step number of 0 means idle, and as refuse
// turns down a second start, save and load can share the one timer.
void TConfigTotalSequencer::TimerTick()
{
    if (FSequenceur_SaveTotalConfig >= 1 && FSequenceur_SaveTotalConfig <= 16)
        saveStep();
    if (FSequenceur_LoadTotalConfig >= 1 && FSequenceur_LoadTotalConfig <= 16)
        loadStep();
}

void TConfigTotalSequencer::setProgress(int step)
{
    // Step 15 is reported as 15, but step 16, the last, as 0, so listeners see the progress return
    // to its start.
    fProgress = step == 16 ? 0 : step;
    emit OnProgress(fProgress);
}

// The common end of every run that was started. Steps, timer, collected data and last result are
// all settled before the signal goes out, so a handler of OnEnd finds the sequencer idle and may
// start another run.
void TConfigTotalSequencer::finish(TConfigTotalResult::Outcome outcome, const QString &text, const QString &badKey)
{
    FSequenceur_SaveTotalConfig = 0;
    FSequenceur_LoadTotalConfig = 0;
    Timer_TEMPORAIRE.stop();
    F_SAVEConfigTotal_.clear();
    F_LOADConfigTotal_.clear();
    fLastResult = TConfigTotalResult{outcome, text, badKey};
    emit OnEnd(fLastResult);
}

// Performs one step of a save. Cases that break go on to the increment at the bottom; those that
// finish return first, as the increment would otherwise give the idle sequence a step number
// again.
void TConfigTotalSequencer::saveStep()
{
    const int step = FSequenceur_SaveTotalConfig;
    setProgress(step);
    // Looked at in every step, since SetDriver can take the driver away between two ticks.
    if (!fDriver) {
        finish(TConfigTotalResult::crError, QStringLiteral("Cannot save the configuration: the device driver is gone."));
        return;
    }
    switch (step) {
    case _SEQ_SaveTotalConfig_Run:
        break;
    case _SEQ_SaveTotalConfig_VERSION_INI_FILE:
        F_SAVEConfigTotal_ = SaveLines(step, *fDriver);
        // Logo and frame capture back to normal before the settings are read.
        fDriver->SetVar(Var::PMODE, 0);
        break;
    // The file is touched only here, in one write. A save aborted earlier leaves an existing file
    // of that name as it was.
    case _SEQ_SaveTotalConfig_Checksum: {
        QString error;
        if (!TextFile::WriteLines(FFileName, F_SAVEConfigTotal_, &error)) {
            finish(TConfigTotalResult::crError, QStringLiteral("Cannot write \"%1\": %2")
                                                    .arg(QDir::toNativeSeparators(FFileName), error));
            return;
        }
        F_SAVEConfigTotal_.clear();
        break;
    }
    case _SEQ_SaveTotalConfig_End:
        finish(TConfigTotalResult::crOk);
        return;
    default:
        // Lines are appended in step order, and that order is the layout of the file.
        F_SAVEConfigTotal_ += SaveLines(step, *fDriver);
        break;
    }
    ++FSequenceur_SaveTotalConfig;
}

// Performs one step of a load. Nothing is handed to the loader before the first step has accepted
// the entire file.
void TConfigTotalSequencer::loadStep()
{
    // One configuration at a time: a new load waits while the loader still sends the last.
    if (FVarsLoader.IsRunning())
        return;
    const int step = FSequenceur_LoadTotalConfig;
    setProgress(step);
    if (!fDriver) {
        finish(TConfigTotalResult::crError, QStringLiteral("Cannot load the configuration: the device driver is gone."));
        return;
    }
    switch (step) {
    case _SEQ_LoadTotalConfig_Run: {
        if (!QFileInfo::exists(FFileName)) {
            fLoadFileMissing = true;
            // Jumps to the last step, where the missing file gets its own outcome instead of a
            // general error. The return matters: the increment at the bottom would carry the
            // sequence past that step.
            FSequenceur_LoadTotalConfig = _SEQ_LoadTotalConfig_End;
            return;
        }
        QString error;
        QString badKey;
        // The whole file is checked before the first message is queued: a device must
        // never be left with half of a configuration because of a typo near the end.
        if (!ReadLoad(FFileName, F_LOADConfigTotal_, error, badKey)) {
            finish(TConfigTotalResult::crError, error, badKey);
            return;
        }
        // Done only after the file has passed, so a refused file leaves the device as it was.
        fDriver->SetVar(Var::PMODE, 0);
        break;
    }
    case _SEQ_LoadTotalConfig_End:
        if (fLoadFileMissing) {
            finish(TConfigTotalResult::crNoFile, QStringLiteral("The configuration file \"%1\" does not exist.")
                                                     .arg(QDir::toNativeSeparators(FFileName)));
            return;
        }
        // The loader gets its start only once all steps are queued. The success reported next
        // means the values were handed over, not that the device has received them.
        FVarsLoader.Start();
        finish(TConfigTotalResult::crOk);
        return;
    default:
        // The list was sorted into steps by CheckLoad, so the step number picks exactly the values
        // due now, in layout order.
        for (const TLoadElement &e : F_LOADConfigTotal_[std::size_t(step)])
            FVarsLoader.VarsSetRequest(quint16(e.element.var), e.element.indexes, e.value);
        break;
    }
    ++FSequenceur_LoadTotalConfig;
}
