// Configuration files end to end: saved by ostrel-cli from one simulator, loaded into
// another, compared element by element with ostrel-cli dump.

#include "ComDriverOrvia.h"
#include "ConfigTotal.h"
#include "common/SimProcess.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

class TstConfigEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void savedConfigurationLoadsIntoAnotherDevice();
    void refusedFileSendsNothing();
    void simulatorStartsFromAFile();

private:
    static QMap<QByteArray, QByteArray> dump(const SimProcess &sim);
    static QStringList cli(const SimProcess &sim) { return {"--tcp", sim.tcp(), "--pace-ms", "1"}; }
};

QMap<QByteArray, QByteArray> TstConfigEndToEnd::dump(const SimProcess &sim)
{
    const CliResult r = runCli(cli(sim) + QStringList{"dump"});
    QMap<QByteArray, QByteArray> values;
    if (r.code != 0)
        return values;
    for (const QByteArray &line : r.out.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1));
    }
    return values;
}

// Every element a load sets, as dump keys.
static std::set<QByteArray> loadedKeys()
{
    std::set<QByteArray> keys;
    for (int step = 2; step <= 15; ++step)
        for (const auto &e : ConfigTotal::Elements(ConfigTotal::LoadStep(step)))
            keys.insert(ConfigTotal::Key(e).toLatin1());
    return keys;
}

// The device works out the active sizes from the output formats and the switcher mode
// the load sets; they are not the load's to set.
static bool followsTheLoadedFormats(const QByteArray &key)
{
    return key.startsWith("OUTIL_H[") || key.startsWith("OUTIL_V[") || key == "OSCREEN_UTIL_H"
           || key == "OSCREEN_UTIL_V";
}

void TstConfigEndToEnd::savedConfigurationLoadsIntoAnotherDevice()
{
    QTemporaryDir dir;
    SimProcess source, target, third;
    QVERIFY(source.start({"--port", "0"}));
    QVERIFY(target.start({"--port", "0"}));
    QVERIFY(third.start({"--port", "0"}));

    // A source unlike any fresh device: every loadable element gets a value of its own.
    const QString seeded = dir.filePath("seeded.orvia");
    {
        TComDriverOrvia d;
        QStringList lines{"Orvia_VERSION_INI_FILE=3"};
        QRandomGenerator rng(7);
        for (int n = 0; n < d.VarCount(); ++n) {
            const TVariable &v = d.GetVarData(n);
            for (int e = 0; e < v.ElementCount(); ++e) {
                int value = v.Min() + rng.bounded(v.Max() - v.Min() + 1);
                // A code-74 device refuses the modes it does not offer: Mixer and Matrix only.
                if (n == Var::SWITCHER_MODE)
                    value %= 2;
                lines << ElementName(v, v.IndexesOf(e)) + '=' + QString::number(value);
            }
        }
        QFile f(seeded);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lines.join("\r\n").toLatin1() + "\r\n");
    }
    CliResult r = runCli(cli(source) + QStringList{"load-config", seeded});
    QVERIFY2(r.code == 0, r.err.constData());
    // An element the load leaves alone, set differently on both sides.
    QCOMPARE(runCli(cli(source) + QStringList{"set", "AUDIO_MUTE[2]", "1"}).code, 0);
    QCOMPARE(runCli(cli(target) + QStringList{"set", "AUDIO_MUTE[2]", "0"}).code, 0);

    const QString saved = dir.filePath("show.orvia");
    r = runCli(cli(source) + QStringList{"save-config", saved});
    QVERIFY2(r.code == 0, r.err.constData());
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArrayList lines = file.readAll().split('\n');
    QCOMPARE(lines[0], QByteArray("Orvia_VERSION_INI_FILE=3\r"));
    QVERIFY(lines[1].startsWith("DEV=74"));

    const auto before = dump(target);
    r = runCli(cli(target) + QStringList{"load-config", saved});
    QVERIFY2(r.code == 0, r.err.constData());
    const auto src = dump(source);
    const auto dst = dump(target);
    QVERIFY(!src.isEmpty() && !dst.isEmpty());
    const auto keys = loadedKeys();
    int differing = 0;
    for (auto it = dst.cbegin(); it != dst.cend(); ++it) {
        if (keys.count(it.key())) {
            QVERIFY2(it.value() == src.value(it.key()), it.key().constData());
            differing += before.value(it.key()) != it.value();
        } else if (it.key() != "PMODE" && it.key() != "DIESE" && !followsTheLoadedFormats(it.key())) {
            QVERIFY2(it.value() == before.value(it.key()), it.key().constData());
        }
    }
    QVERIFY(differing > 1000); // the load really changed the target
    QCOMPARE(dst.value("AUDIO_MUTE[2]"), QByteArray("0"));

    // The same file shuffled, with keys in lower case and LF ends, loads the same.
    QByteArrayList shuffled;
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf('=');
        shuffled << line.left(eq).toLower() + line.mid(eq);
    }
    std::shuffle(shuffled.begin(), shuffled.end(), *QRandomGenerator::global());
    const QString mixed = dir.filePath("mixed.orvia");
    QFile m(mixed);
    QVERIFY(m.open(QIODevice::WriteOnly));
    m.write(shuffled.join('\n') + '\n');
    m.close();
    r = runCli(cli(third) + QStringList{"load-config", mixed});
    QVERIFY2(r.code == 0, r.err.constData());
    const auto other = dump(third);
    for (const QByteArray &k : keys)
        QVERIFY2(other.value(k) == dst.value(k), k.constData());
}

void TstConfigEndToEnd::refusedFileSendsNothing()
{
    QTemporaryDir dir;
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0"}));
    const QString bad = dir.filePath("bad.orvia");
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Orvia_VERSION_INI_FILE=3\r\nQUIET=1\r\nLOCK=x\r\n");
    f.close();
    const auto before = dump(sim);
    const CliResult r = runCli(cli(sim) + QStringList{"load-config", bad});
    QCOMPARE(r.code, 5);
    QVERIFY2(r.err.contains("bad.orvia"), r.err.constData());
    QCOMPARE(dump(sim).value("QUIET"), before.value("QUIET"));
}

void TstConfigEndToEnd::simulatorStartsFromAFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("prepared.orvia");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Orvia_VERSION_INI_FILE=3\r\nDEV=74\r\nPE_POS_H[3][2]=33000\r\nlcdbrightness=3\r\nTAKE=9999\r\n");
    f.close();
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--code", "75", "--load", file}));
    const auto values = dump(sim);
    QCOMPARE(values.value("PE_POS_H[3][2]"), QByteArray("33000"));
    QCOMPARE(values.value("LCDBRIGHTNESS"), QByteArray("3"));
    QCOMPARE(values.value("DEV"), QByteArray("75")); // the simulator's code, not the file's
    QCOMPARE(values.value("TAKE"), QByteArray("0"));  // outside its limits: not applied

    SimProcess refused;
    QVERIFY(!refused.start({"--port", "0", "--load", dir.filePath("missing.orvia")}));
}

QTEST_GUILESS_MAIN(TstConfigEndToEnd)
#include "tst_config_e2e.moc"
