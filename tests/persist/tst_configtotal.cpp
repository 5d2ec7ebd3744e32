/*
 * Checks that a device's whole configuration can be saved to a text file and sent back from it,
 * without a real device. A loopback link feeds report lines into a driver, whose stored values
 * become one reference file; the tests load that file, or altered copies of it, into fresh drivers
 * and compare the messages sent. Loading has two stages: the sequencer reads the file and queues
 * the values, then its variable loader sends them, so a test must drain the loader before looking
 * at the full log. Ticks are called by hand, so no test waits for a timer.
 */
#include "ConfigTotal.h"
#include "TextFile.h"
#include "common/LoopbackLink.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace ConfigTotal;

namespace {

// A driver whose mirror was filled by report lines, as a device would fill it.
void fillMirror(TComDriverOrvia &driver)
{
    // The link lives only as long as this call. What a later save finds is therefore what the
    // driver itself kept from the reports.
    LoopbackLink link(driver);
    QByteArray reports;
    int k = 0;
    for (int n = 0; n < OrviaVarCount; ++n) {
        TVariable &var = driver.GetVarData(n);
        if (QByteArray(var.Answer()) == NoAnswerMnemonic)
            continue;
        for (int flat = 0; flat < var.ElementCount(); ++flat) {
            const int span = int(var.Max()) - int(var.Min()) + 1;
            // Values step by 7 and wrap within the variable's range, so neighbouring elements
            // mostly differ and a swapped index shows up. For a range of 0..255 the 1st element
            // gets 7 and the 37th gets 259 % 256 = 3.
            const int value = int(var.Min()) + (++k * 7) % span;
            QByteArray line = var.Answer();
            for (int i : var.IndexesOf(flat))
                line += QByteArray::number(i) + ',';
            reports += line + QByteArray::number(value) + "\r\n";
        }
    }
    // These lines come last so that they override the generated values: the tests look for
    // PE_POS_H[3][2]=1000 and AUDIO_MUTE[2]=1 by name.
    reports += "pH3,2,1000\r\nAu2,1\r\n";
    link.receiveText(reports);
}

// What a driver on a loopback link sent, as "KEY=value" (set messages only), in sending order.
struct SentLog
{
    LoopbackLink link;
    explicit SentLog(TComDriverOrvia &driver)
        : link(driver)
    {
    }
    QStringList sentKeys() const
    {
        // link.sent and link.sentVars run in parallel: entry k of the second is the dictionary
        // number of the variable that message k was sent for.
        QStringList keys;
        for (qsizetype k = 0; k < link.sent.size(); ++k) {
            const int n = link.sentVars[k];
            const QString &text = link.sent[k];
            const QString request = QLatin1String(OrviaDictionary[n].Request);
            if (!text.endsWith(request)) {
                // An unexpected message is kept in the list under a marker instead of being
                // dropped, so that comparisons with the expected keys fail on it.
                keys << QStringLiteral("<not a set: %1>").arg(text);
                continue;
            }
            // The request mnemonic ends the message; before it stand the indexes and then the
            // value. With request SI, the text 1,328SI gives the fields 1 and 328, and the entry
            // becomes the variable's name followed by [1]=328.
            QStringList fields = text.chopped(request.size()).split(',');
            const QString value = fields.takeLast();
            QString key = QLatin1String(OrviaDictionary[n].Name);
            for (const QString &i : fields)
                key += '[' + i + ']';
            keys << key + '=' + value;
        }
        return keys;
    }
};

// Runs a started loader to its end without waiting for its timer.
void drain(TVarsLoader &loader)
{
    // Returns at once if the loader is not running, so a load must have queued its values first.
    // The loop ends only when the loader itself stops.
    while (loader.IsRunning())
        loader.TimerTick();
}

qsizetype indexOfKey(const QStringList &lines, const QString &key)
{
    // The equals sign is part of the match, so a key that is merely the beginning of a longer one
    // is not taken for it. The result is -1 if the key is absent, which callers must rule out
    // before comparing positions.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(key + '='))
            return i;
    }
    return -1;
}

QStringList readLines(const QString &path)
{
    QStringList lines;
    TextFile::ReadLines(path, lines);
    return lines;
}

// The driver must be declared before the log, whose link is built on it. Members are destroyed in
// reverse order, so the link also goes before the driver does.
struct Fixture
{
    QTemporaryDir dir;
    TComDriverOrvia driver;
    TConfigTotalSequencer seq;
    SentLog log{driver};
    Fixture() { seq.SetDriver(&driver); }
    QString file(const char *name = "MyOrviaConfig.orvia") const { return dir.filePath(QLatin1String(name)); }
};

} // namespace

// The tests share one saved file and its lines, made once in initTestCase. They only read them; a
// test that needs other content writes its own file in its fixture's directory.
class TestConfigTotal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void layoutAddressesRealElements();
    void savedFileLayout();
    void roundTrip();
    void shuffledLinesLoadTheSame();
    void badFile_data();
    void badFile();
    void missingFile();
    void refusedWithoutLoadedDevice_data();
    void refusedWithoutLoadedDevice();
    void pacedSaveProgressAndAbort();
    void abortDuringLoadStep9SendsNothing();

private:
    QTemporaryDir fDir;
    QString fSaved;           // a file saved from a filled mirror
    QStringList fSavedLines;
};

void TestConfigTotal::initTestCase()
{
    TComDriverOrvia source;
    fillMirror(source);
    // Proves that the report lines reached the mirror before anything is saved. If this function
    // fails, Qt Test skips the remaining tests, which all rest on the saved file or the same
    // classes.
    QCOMPARE(source.GetVarDim2(3, 2, Var::PE_POS_H), quint16(1000));
    TConfigTotalSequencer seq;
    seq.SetDriver(&source);
    fSaved = fDir.filePath("saved.orvia");
    QCOMPARE(seq.RunSave(fSaved, true).outcome, TConfigTotalResult::crOk);
    fSavedLines = readLines(fSaved);
}

void TestConfigTotal::layoutAddressesRealElements()
{
    // A range beyond a dimension would read or send an element the device does not have.
    TComDriverOrvia driver;
    for (int step = 0; step <= 16; ++step) {
        for (const auto *table : {&SaveStep(step), &LoadStep(step)}) {
            for (const TConfigElement &e : Elements(*table)) {
                const TVariable &var = driver.GetVarData(e.var);
                // The index count is compared first because the loop below asks for the length of
                // each of these dimensions; a failed comparison leaves the test before that.
                QCOMPARE(int(e.indexes.size()), var.DimensionCount());
                for (int d = 0; d < e.indexes.size(); ++d)
                    QVERIFY2(e.indexes[d] < var.DimensionLength(d), qPrintable(Key(e)));
            }
        }
    }
}

void TestConfigTotal::savedFileLayout()
{
    QFile file(fSaved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is opened without the Text flag, so the line ends arrive as they are on disk. Equal
    // counts of CRLF and LF then mean that no LF stands alone.
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("Orvia_VERSION_INI_FILE=3\r\nDEV="));
    QCOMPARE(text.count("\r\n"), text.count('\n'));
    QVERIFY(fSavedLines.contains("PE_POS_H[3][2]=1000"));
    // Every two-index preset variable but PE_FLIP, for each of the 11 x 10 elements.
    QStringList presetVars;
    for (const TVarDescriptor &d : OrviaDictionary) {
        if (QByteArray(d.Name).startsWith("PE_") && d.VarNmbrArrayIndex == 2 && QByteArray(d.Name) != "PE_FLIP")
            presetVars << QLatin1String(d.Name);
    }
    const QRegularExpression element("^PE_\\w+\\[\\d+\\]\\[\\d+\\]=\\d+$");
    // An exact count catches both missing and surplus elements: each variable collected above
    // contributes 110 lines.
    QCOMPARE(fSavedLines.filter(element).size(), 11 * 10 * presetVars.size());
    QVERIFY(fSavedLines.filter("PE_FLIP").isEmpty());
    // For each layer, every preset slot; all of one element's lines together.
    const qsizetype first = indexOfKey(fSavedLines, "PE_INPUTNUM[0][0]");
    // One block holds one line per collected variable. The first index runs fastest: one block
    // further on is element [1][0], and 11 blocks further on, after [10][0], comes [0][1].
    const qsizetype perElement = presetVars.size();
    // Greater than zero, not just found, since the version line has to come first.
    QVERIFY(first > 0);
    QCOMPARE(fSavedLines.mid(first, perElement).filter("[0][0]=").size(), perElement);
    QVERIFY(fSavedLines.at(first + perElement).startsWith("PE_INPUTNUM[1][0]="));
    QVERIFY(fSavedLines.at(first + perElement * 11).startsWith("PE_INPUTNUM[0][1]="));
    QVERIFY(fSavedLines.contains("AUDIO_MUTE[2]=1"));
}

void TestConfigTotal::roundTrip()
{
    Fixture f;
    const TConfigTotalResult r = f.seq.RunLoad(fSaved, true);
    QCOMPARE(r.outcome, TConfigTotalResult::crOk);
    // RunLoad sends just this message itself. The saved values are queued and go out while the
    // loader is drained.
    QCOMPARE(f.log.sentKeys(), QStringList{"PMODE=0"}); // the rest is left to the loader
    QVERIFY(f.seq.VarsLoader().IsRunning());
    drain(f.seq.VarsLoader());

    // Everything saved is sent back with its saved value, once, except what describes
    // the saved device and the third audio output.
    QSet<QString> expected;
    const QRegularExpression notLoaded("^(Orvia_VERSION_INI_FILE|DEV|VERI\\d|VERK\\[\\d\\]|VERV|VERUPD|"
                                       "AUDIO_(MUTE|MASTER_VOLUME|MODE|DELAY)\\[2\\])=");
    for (const QString &line : fSavedLines) {
        if (!notLoaded.match(line).hasMatch())
            expected << line;
    }
    const QStringList loaded = f.log.sentKeys().mid(1);
    // The sizes are compared as well as the sets because a set hides duplicates: a value sent
    // twice would pass the set comparison alone.
    QCOMPARE(loaded.size(), expected.size());
    QCOMPARE(QSet<QString>(loaded.begin(), loaded.end()), expected);
    QVERIFY(loaded.contains("PE_POS_H[3][2]=1000"));
    QVERIFY(loaded.filter("AUDIO_MUTE[2]").isEmpty());
    // Sources and geometry of every element before any crop.
    QVERIFY(indexOfKey(loaded, "PE_SIZE_V[10][9]") >= 0);
    // [10][9] is the last element and [0][0] the first, so this one comparison spans the whole
    // grid. The check above is needed because a missing key gives -1, which would count as
    // earlier.
    QVERIFY(indexOfKey(loaded, "PE_SIZE_V[10][9]") < indexOfKey(loaded, "PE_CROP_WIN_POS_H[0][0]"));
}

void TestConfigTotal::shuffledLinesLoadTheSame()
{
    Fixture plain;
    QCOMPARE(plain.seq.RunLoad(fSaved, true).outcome, TConfigTotalResult::crOk);
    drain(plain.seq.VarsLoader());

    Fixture f;
    QStringList lines = fSavedLines;
    std::reverse(lines.begin(), lines.end());
    // The rotation needs a file of at least 1234 lines. Together with the reversal it moves the
    // version line away from the top.
    std::rotate(lines.begin(), lines.begin() + 1234, lines.end());
    // Every second line gets a lower-case name, so the load must find keys regardless of case.
    for (qsizetype i = 0; i < lines.size(); i += 2)
        lines[i] = TextFile::NameOf(lines[i]).toLower() + '=' + TextFile::ValueOf(lines[i]);
    QFile file(f.file());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.join('\n').toLatin1()); // LF only, no final line end
    file.close();
    QCOMPARE(f.seq.RunLoad(f.file(), true).outcome, TConfigTotalResult::crOk);
    drain(f.seq.VarsLoader());
    // Compares the lists in order, not as sets: the sending order must not depend on the order of
    // lines in the file.
    QCOMPARE(f.log.sentKeys(), plain.log.sentKeys());
}

void TestConfigTotal::badFile_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // a null value removes the line
    QTest::addColumn<QString>("badKey");

    QTest::newRow("other version") << "Orvia_VERSION_INI_FILE" << "2" << "Orvia_VERSION_INI_FILE";
    QTest::newRow("no version") << "Orvia_VERSION_INI_FILE" << QString() << "Orvia_VERSION_INI_FILE";
    QTest::newRow("missing key") << "PE_POS_H[3][2]" << QString() << "PE_POS_H[3][2]";
    // 65536 is one more than 16 bits can hold; 65535, used in a row further down, must still be
    // accepted.
    QTest::newRow("above 65535") << "QUIET" << "65536" << "QUIET";
    QTest::newRow("negative") << "LOCK" << "-1" << "LOCK";
    QTest::newRow("fraction") << "R_GAMMA[1]" << "1.5" << "R_GAMMA[1]";
    QTest::newRow("empty") << "EDID_RATE[4]" << "" << "EDID_RATE[4]";
    QTest::newRow("last key of the file") << "SOFTEDGE_POINT[1][1][1]" << "abc" << "SOFTEDGE_POINT[1][1][1]";
    // A device value the dictionary would refuse is still a device value: sent as read.
    QTest::newRow("beyond the dictionary limit") << "LCDBRIGHTNESS" << "65535" << "";
    // Saved but never loaded: a damaged value there harms nothing.
    QTest::newRow("bad value of a key not loaded") << "DEV" << "x" << "";
}

void TestConfigTotal::badFile()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, badKey);
    Fixture f;
    // Rebuilds the reference file with one line changed. The test is for a null value, not an
    // empty one, so an empty value keeps the line with nothing after the equals sign.
    QStringList lines;
    for (const QString &line : fSavedLines) {
        if (TextFile::NameOf(line) != key)
            lines << line;
        else if (!value.isNull())
            lines << key + '=' + value;
    }
    QVERIFY(TextFile::WriteLines(f.file(), lines));

    const TConfigTotalResult r = f.seq.RunLoad(f.file(), true);
    if (badKey.isEmpty()) {
        QCOMPARE(r.outcome, TConfigTotalResult::crOk);
        drain(f.seq.VarsLoader());
        if (key == "LCDBRIGHTNESS")
            QVERIFY(f.log.sentKeys().contains("LCDBRIGHTNESS=65535"));
        return;
    }
    QCOMPARE(r.outcome, TConfigTotalResult::crError);
    QCOMPARE(r.badKey, badKey);
    QVERIFY2(r.text.contains(f.file()) && r.text.contains(badKey), qPrintable(r.text));
    QCOMPARE(f.seq.VarsLoader().Count(), 0);
    QVERIFY(!f.seq.VarsLoader().IsRunning());
    QVERIFY(!f.seq.IsRunning());
    // Not even PMODE=0 may go out, although a successful load sends it: the whole file has to be
    // checked before the first message.
    QCOMPARE(f.log.sentKeys(), QStringList());
}

void TestConfigTotal::missingFile()
{
    Fixture f;
    QSignalSpy end(&f.seq, &TConfigTotalSequencer::OnEnd);
    // The start succeeds even though the file does not exist. The failure is found during the
    // ticks and reported through OnEnd, with an outcome of its own rather than crError.
    QVERIFY(f.seq.StartLoad(f.file("none.orvia"), true).ok());
    f.seq.TimerTick();
    f.seq.TimerTick();
    QVERIFY(!f.seq.IsRunning());
    QVERIFY(!f.seq.Timer().isActive());
    QCOMPARE(end.count(), 1);
    QCOMPARE(end.at(0).at(0).value<TConfigTotalResult>().outcome, TConfigTotalResult::crNoFile);
    QVERIFY(!f.seq.VarsLoader().IsRunning());
    QCOMPARE(f.log.sentKeys(), QStringList());
}

void TestConfigTotal::refusedWithoutLoadedDevice_data()
{
    QTest::addColumn<bool>("load");
    QTest::newRow("save") << false;
    QTest::newRow("load") << true;
}

void TestConfigTotal::refusedWithoutLoadedDevice()
{
    QFETCH(bool, load);
    Fixture f;
    const QString target = f.file();
    // The second argument is what causes the refusal. The load row uses the good reference file,
    // so the file cannot be the reason.
    const TConfigTotalResult r = load ? f.seq.RunLoad(fSaved, false) : f.seq.RunSave(target, false);
    QCOMPARE(r.outcome, TConfigTotalResult::crRefused);
    QVERIFY(!r.text.isEmpty());
    QVERIFY(!f.seq.IsRunning());
    QVERIFY(!QFile::exists(target));
    QCOMPARE(f.log.sentKeys(), QStringList());
    QCOMPARE(f.seq.VarsLoader().Count(), 0);
}

void TestConfigTotal::pacedSaveProgressAndAbort()
{
    Fixture f;
    const QString target = f.file();
    // Known old content makes it visible whether an aborted save has touched the target.
    QVERIFY(TextFile::WriteLines(target, {"old=1"}));
    QSignalSpy progress(&f.seq, &TConfigTotalSequencer::OnProgress);
    QSignalSpy end(&f.seq, &TConfigTotalSequencer::OnEnd);

    // Aborted before the write step: the old file stays as it was.
    QVERIFY(f.seq.StartSave(target, true).ok());
    QCOMPARE(f.seq.Timer().interval(), 500);
    QVERIFY(f.seq.Timer().isActive());
    // SaveStep gives the step that the next tick will run, so the loop stops with the checksum
    // step still pending.
    while (f.seq.SaveStep() < TConfigTotalSequencer::_SEQ_SaveTotalConfig_Checksum)
        f.seq.TimerTick();
    f.seq.Abort();
    QVERIFY(!f.seq.Timer().isActive());
    QCOMPARE(end.count(), 1);
    QCOMPARE(end.at(0).at(0).value<TConfigTotalResult>().outcome, TConfigTotalResult::crAborted);
    QCOMPARE(readLines(target), QStringList{"old=1"});
    // A save also sends PMODE=0, and an abort does not take it back.
    QCOMPARE(f.log.sentKeys(), QStringList{"PMODE=0"});

    // Only the progress spy is cleared; the end spy goes on counting, so the second run's result
    // is its entry 1.
    progress.clear();
    QVERIFY(f.seq.StartSave(target, true).ok());
    // At 500 ms per tick these 16 steps would take 8 seconds on the real timer.
    for (int tick = 1; tick <= 16; ++tick) {
        QCOMPARE(f.seq.SaveStep(), tick); // one step per tick
        f.seq.TimerTick();
    }
    QVERIFY(!f.seq.IsRunning());
    QList<int> shown;
    for (const QList<QVariant> &p : progress)
        shown << p.at(0).toInt();
    // Progress goes back to 0 at the end instead of reporting a 16.
    QCOMPARE(shown, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}));
    QCOMPARE(end.count(), 2);
    QCOMPARE(end.at(1).at(0).value<TConfigTotalResult>().outcome, TConfigTotalResult::crOk);
    QCOMPARE(readLines(target).first(), QStringLiteral("Orvia_VERSION_INI_FILE=3"));
}

void TestConfigTotal::abortDuringLoadStep9SendsNothing()
{
    Fixture f;
    QVERIFY(f.seq.StartLoad(fSaved, true).ok());
    while (f.seq.LoadStep() < TConfigTotalSequencer::_SEQ_LoadTotalConfig_Reglages)
        f.seq.TimerTick();
    // The loop above leaves this step pending; this tick runs it and fills the loader's queue,
    // from which nothing has been sent yet.
    f.seq.TimerTick(); // step 9 runs
    QVERIFY(f.seq.VarsLoader().Count() > 0);
    f.seq.Abort();
    QCOMPARE(f.seq.VarsLoader().Count(), 0);
    QVERIFY(!f.seq.VarsLoader().IsRunning());
    // Late ticks of both the sequencer and the loader must do nothing after an abort; PMODE=0 had
    // already gone out before it.
    f.seq.TimerTick();
    f.seq.VarsLoader().TimerTick();
    QCOMPARE(f.log.sentKeys(), QStringList{"PMODE=0"});
}

// Creates a QCoreApplication without a GUI, which is enough for the timers that the tests start.
QTEST_GUILESS_MAIN(TestConfigTotal)
#include "tst_configtotal.moc"
