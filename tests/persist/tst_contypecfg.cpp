/*
 * Checks how TContypeCfg writes a settings file, reads it back and behaves when the file is
 * absent, damaged or holds bad values. The load and save tests use a temporary folder and a driver
 * whose open step is replaced by a counter, so no link is opened. The load tables state what the
 * driver must hold afterwards, which shows how far a load got before it stopped. The last tests
 * cover the question asked before a damaged file is overwritten, and the list of ports.
 */
#include "ContypeCfg.h"
#include "TextFile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Test tables keep their cells in QVariant, so both types have to be declared before addColumn and
// QFETCH use them.
Q_DECLARE_METATYPE(TConnectionType)
Q_DECLARE_METATYPE(TIniLoadResult::Outcome)

namespace {

// A settings file and a driver whose link is never really opened: the load's open
// step is counted instead.
struct Fixture
{
    QTemporaryDir dir;
    TComDriverOrvia driver;
    // Declared after the driver because it takes the driver's address: members are built in this
    // order and destroyed in reverse.
    TContypeCfg cfg{&driver};
    int opens = 0;

    Fixture()
    {
        // The lambda captures this, so the fixture has to stay at one address. Returning true
        // reports a successful open while the driver itself stays closed.
        cfg.SetOpener([this](TComDriverOrvia &) { ++opens; return true; });
    }
    QString path() const { return dir.filePath(QStringLiteral("Ostrel300.ini")); }
    // Takes the list by value because Stamp changes it in place. Pass stamp = false when the lines
    // already carry a checksum that has to stay as it is. A failing QVERIFY in here leaves only
    // this helper: the failure is recorded, but the calling test runs on.
    void write(QStringList lines, bool stamp = true)
    {
        if (stamp) {
            TCheckSum_Paldrin sum;
            sum.Stamp(lines);
        }
        QVERIFY(TextFile::WriteLines(path(), lines));
    }
    // An unreadable file gives the same empty array as an empty one.
    QByteArray bytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The order matters: the save test compares these lines with the start of the written file, the
// load table relies on which line precedes which, and the checksum test changes the entry at index
// 2.
QStringList goodLines()
{
    return {"VERSION_INI_FILE=3",           "Port_Merak=ttyUSB1",       "IpLocalPort_Merak=12000",
            "IpRemotePort_Merak=10600",     "IpRemoteAddress_Merak=127.0.1.20", "ConType_Merak=ctUDP",
            "ConMode_Merak=cmRAW",          "BaudRate_Merak=115200",    "PresetCadreLayerModeAnimation=True"};
}

QStringList replaced(QStringList lines, const QString &key, const QString &value)
{
    for (QString &l : lines) {
        // The match is case-sensitive and includes the '='. A key that is not in the list changes
        // nothing, so a misspelt key in a table row would silently test the intact file.
        if (l.startsWith(key + '='))
            l = key + '=' + value;
    }
    return lines;
}

} // namespace

class TestContypeCfg : public QObject
{
    Q_OBJECT
private slots:
    void defaultPathIsInTheConfigFolder();
    void saveWritesTheExactFormat();
    void roundTrip();
    void load_data();
    void load();
    void noFile_data();
    void noFile();
    void invalidChecksumAsksBeforeOverwriting_data();
    void invalidChecksumAsksBeforeOverwriting();
    void portListHoldsAnExistingConfiguredPort();
};

void TestContypeCfg::defaultPathIsInTheConfigFolder()
{
    // An unset variable reads as empty text, which would make the expected path
    // /Ostrel300/Ostrel300.ini.
    QCOMPARE(TContypeCfg::DefaultPath(),
             qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Ostrel300/Ostrel300.ini"));
}

void TestContypeCfg::saveWritesTheExactFormat()
{
    // The values set below mirror goodLines(), so a change to one needs the same change to the
    // other.
    Fixture f;
    f.driver.SetPort("ttyUSB1");
    f.driver.SetIPLocalPort(12000);
    f.driver.SetIPRemotePort(10600);
    f.driver.SetIPRemoteAddress("127.0.1.20");
    f.driver.SetConType(ctUDP);
    f.driver.SetConMode(cmRAW);
    f.driver.SetBaudRate(115200);
    f.cfg.SetPresetCadreLayerModeAnimation(true);
    // The folder of a first start does not exist yet.
    const QString nested = f.dir.filePath("Ostrel300/Ostrel300.ini");
    // No file exists at this path, so the save succeeds without a function to ask the operator.
    QVERIFY(f.cfg.SaveConfig(nested, nullptr));
    QFile file(nested);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // join puts CRLF only between the lines, so the one after the last line is added by hand.
    const QByteArray body = goodLines().join("\r\n").toLatin1() + "\r\n";
    QVERIFY2(text.startsWith(body), text.constData());
    QVERIFY(text.endsWith("\r\n"));
    const QStringList lines = TextFile::SplitLines(QString::fromLatin1(text));
    // The window's preferences follow the link's settings, before the checksum.
    QCOMPARE(lines.mid(9, 2), (QStringList{"LiveShortcuts=True", "ConfigurationFolder="}));
    // Nine lines from goodLines(), two preferences and the checksum make 12. The closing CRLF does
    // not count as a further, empty line.
    QCOMPARE(lines.size(), 12);
    QVERIFY(lines.last().startsWith("CheckSum="));
    TCheckSum_Paldrin check;
    QVERIFY(check.Verify(lines));
}

void TestContypeCfg::roundTrip()
{
    // Saving and loading use separate drivers and settings objects, so a value can only reach the
    // second pair through the file.
    Fixture from;
    from.driver.SetPort("ttyUSB1");
    from.driver.SetIPLocalPort(12000);
    from.driver.SetIPRemotePort(10600);
    from.driver.SetIPRemoteAddress("127.0.1.20");
    from.driver.SetConType(ctTCP);
    from.driver.SetConMode(cmRAW);
    from.driver.SetBaudRate(115200);
    from.cfg.SetPresetCadreLayerModeAnimation(true);
    // The default is true, so only a value really read back can make the check below pass.
    from.cfg.SetLiveShortcuts(false);
    // The value itself holds '=', blanks and an accented letter: a load that split at the last '='
    // or trimmed inside the value would fail here.
    from.cfg.SetConfigFolder(QStringLiteral("/home/op/Vidéo = shows"));
    QVERIFY(from.cfg.SaveConfig(from.path(), nullptr));

    TComDriverOrvia driver;
    TContypeCfg to(&driver);
    int opens = 0;
    to.SetOpener([&](TComDriverOrvia &) { ++opens; return true; });
    // The configured port is second in the list, which tells it apart from a fallback to the first
    // port.
    const TIniLoadResult r = to.LoadConfig(from.path(), {"ttyUSB0", "ttyUSB1"});
    QCOMPARE(r.outcome, TIniLoadResult::ilLoaded);
    QVERIFY(!r.invalidChecksum);
    QVERIFY(r.messages.isEmpty());
    QCOMPARE(opens, 1);
    QCOMPARE(driver.Port(), QStringLiteral("ttyUSB1"));
    QCOMPARE(driver.IPLocalPort(), 12000);
    QCOMPARE(driver.IPRemotePort(), 10600);
    QCOMPARE(driver.IPRemoteAddress(), QStringLiteral("127.0.1.20"));
    QCOMPARE(driver.ConType(), ctTCP);
    QCOMPARE(driver.ConMode(), cmRAW);
    QCOMPARE(driver.BaudRate(), 115200u);
    QVERIFY(to.PresetCadreLayerModeAnimation());
    QVERIFY(!to.LiveShortcuts());
    QCOMPARE(to.ConfigFolder(), QStringLiteral("/home/op/Vidéo = shows"));
}

void TestContypeCfg::load_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<TIniLoadResult::Outcome>("outcome");
    QTest::addColumn<QString>("badKey");
    QTest::addColumn<int>("opens");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("localPort");
    QTest::addColumn<TConnectionType>("type");
    QTest::addColumn<uint>("baud");

    // The driver starts as: no port, local port 10000, ctNONE, 9600 baud (see init below:
    // the type is preset to ctUDP to show what "unchanged" means).
    const QStringList ports{"ttyUSB1"};
    // The version is refused before any setting is applied: even the port, on the very next line,
    // stays empty.
    QTest::newRow("wrong version") << replaced(goodLines(), "VERSION_INI_FILE", "2") << ports
                                   << TIniLoadResult::ilWrongVersion << "" << 0 << "" << 10000 << ctUDP << 9600u;
    // Lines are applied in file order. The port line comes first and is kept; the failing line
    // leaves 10000 in place.
    QTest::newRow("bad local port stops at once")
        << replaced(goodLines(), "IpLocalPort_Merak", "12x") << ports << TIniLoadResult::ilConversionError
        << "IpLocalPort_Merak" << 0 << "ttyUSB1" << 10000 << ctUDP << 9600u;
    // The type and local port come before the baud rate, so both are already changed when the load
    // fails.
    QTest::newRow("bad baud rate keeps earlier lines")
        << replaced(replaced(goodLines(), "ConType_Merak", "ctTCP"), "BaudRate_Merak", "fast") << ports
        << TIniLoadResult::ilConversionError << "BaudRate_Merak" << 0 << "ttyUSB1" << 12000 << ctTCP << 9600u;
    // This is the last line of the file, so each link setting is applied, 115200 baud included,
    // and still the opener is not called.
    QTest::newRow("animation not Boolean keeps the link shut")
        << replaced(goodLines(), "PresetCadreLayerModeAnimation", "maybe") << ports
        << TIniLoadResult::ilConversionError << "PresetCadreLayerModeAnimation" << 0 << "ttyUSB1" << 12000 << ctUDP
        << 115200u;
    // Cut to 16 bits, 76136 would be 10600: a port that was never written.
    QTest::newRow("remote port above 65535")
        << replaced(goodLines(), "IpRemotePort_Merak", "76136") << ports << TIniLoadResult::ilConversionError
        << "IpRemotePort_Merak" << 0 << "ttyUSB1" << 12000 << ctUDP << 9600u;
    QTest::newRow("negative local port")
        << replaced(goodLines(), "IpLocalPort_Merak", "-1") << ports << TIniLoadResult::ilConversionError
        << "IpLocalPort_Merak" << 0 << "ttyUSB1" << 10000 << ctUDP << 9600u;
    QTest::newRow("ports at the ends of the range")
        << replaced(replaced(goodLines(), "IpLocalPort_Merak", "0"), "IpRemotePort_Merak", "65535") << ports
        << TIniLoadResult::ilLoaded << "" << 1 << "ttyUSB1" << 0 << ctUDP << 115200u;
    // With no port available, ctRS232 is not taken over: the type stays at the preset ctUDP and
    // the port stays empty. The load still succeeds and calls the opener.
    QTest::newRow("serial type without ports")
        << replaced(goodLines(), "ConType_Merak", "ctRS232") << QStringList() << TIniLoadResult::ilLoaded << ""
        << 1 << "" << 12000 << ctUDP << 115200u;
    QTest::newRow("serial type with ports") << replaced(goodLines(), "ConType_Merak", "ctRS232") << ports
                                            << TIniLoadResult::ilLoaded << "" << 1 << "ttyUSB1" << 12000 << ctRS232
                                            << 115200u;
    // Unlike a bad number, an unknown type name is not a conversion error, and the load goes on to
    // the opener.
    QTest::newRow("unknown type left unchanged")
        << replaced(goodLines(), "ConType_Merak", "ctUSB") << ports << TIniLoadResult::ilLoaded << "" << 1
        << "ttyUSB1" << 12000 << ctUDP << 115200u;
    QTest::newRow("type none") << replaced(goodLines(), "ConType_Merak", "ctNONE") << ports
                               << TIniLoadResult::ilLoaded << "" << 1 << "ttyUSB1" << 12000 << ctNONE << 115200u;
    // The address and mode lines are absent and the port comes last: missing keys are no error,
    // and after the version the order is free.
    QTest::newRow("line ends LF and keys in another case")
        << QStringList{"version_ini_file=3", "IPLOCALPORT_MERAK=12000", "IpRemotePort_Merak=1",
                       "ConType_Merak=ctTCP", "BaudRate_Merak=115200", "PresetCadreLayerModeAnimation=false",
                       "Port_Merak=ttyUSB1"}
        << ports << TIniLoadResult::ilLoaded << "" << 1 << "ttyUSB1" << 12000 << ctTCP << 115200u;
}

void TestContypeCfg::load()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, ports);
    QFETCH(TIniLoadResult::Outcome, outcome);
    QFETCH(QString, badKey);
    QFETCH(int, opens);
    Fixture f;
    f.driver.SetConType(ctUDP);
    f.driver.SetConMode(cmRAW);
    // The row's name selects this branch, so renaming the row would send its lines through write()
    // and stamp them.
    if (QByteArray(QTest::currentDataTag()).contains("LF")) {
        // Hand-edited on this system: LF line ends, no checksum.
        QFile file(f.path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines.join('\n').toLatin1() + '\n');
    } else {
        f.write(lines);
    }
    // The spy has to exist before the load, since it records only signals emitted after it is
    // connected.
    QSignalSpy messages(&f.cfg, &TContypeCfg::OnMessage);
    const TIniLoadResult r = f.cfg.LoadConfig(f.path(), ports);
    QCOMPARE(r.outcome, outcome);
    QCOMPARE(r.badKey, badKey);
    QCOMPARE(f.opens, opens);
    QTEST(f.driver.Port(), "port");
    QTEST(f.driver.IPLocalPort(), "localPort");
    QTEST(f.driver.ConType(), "type");
    // QTEST needs the exact type of the column, hence the cast to uint.
    QTEST(uint(f.driver.BaudRate()), "baud");
    QVERIFY(!f.driver.Opened());
    // None of these files names the window's preferences: the defaults hold.
    QVERIFY(f.cfg.LiveShortcuts());
    QVERIFY(f.cfg.ConfigFolder().isEmpty());
    // Only rows with a bad key expect a message. The wrong version and the file without a checksum
    // emit none.
    if (!badKey.isEmpty()) {
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.at(0).at(0).toString().contains(badKey));
    } else {
        QCOMPARE(messages.count(), 0);
    }
}

void TestContypeCfg::noFile_data()
{
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<TIniLoadResult::Outcome>("outcome");
    QTest::addColumn<TConnectionType>("type");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("opens");
    // Without a file the first listed port is taken as a serial link and opened; with no ports the
    // type is ctNONE and nothing is opened.
    QTest::newRow("ports") << QStringList{"ttyS1", "ttyS3"} << TIniLoadResult::ilNoFileFirstPort << ctRS232
                           << "ttyS1" << 1;
    QTest::newRow("no ports") << QStringList() << TIniLoadResult::ilNoFileNoPort << ctNONE << "" << 0;
}

void TestContypeCfg::noFile()
{
    QFETCH(QStringList, ports);
    Fixture f;
    // Mode and baud rate start away from the values expected below, so the checks prove that the
    // load reset them.
    f.driver.SetConMode(cmRAW);
    f.driver.SetBaudRate(115200);
    const TIniLoadResult r = f.cfg.LoadConfig(f.path(), ports);
    QTEST(r.outcome, "outcome");
    QTEST(f.driver.ConType(), "type");
    QTEST(f.driver.Port(), "port");
    QTEST(f.opens, "opens");
    if (!ports.isEmpty()) {
        QCOMPARE(f.driver.ConMode(), cmVAR);
        QCOMPARE(f.driver.BaudRate(), 9600u);
    }
}

void TestContypeCfg::invalidChecksumAsksBeforeOverwriting_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("written");
    // The answer is false and yet the file is written, which shows that nobody was asked.
    QTest::newRow("intact file, no question") << false << false << true;
    QTest::newRow("damaged, operator declines") << true << false << false;
    QTest::newRow("damaged, operator agrees") << true << true << true;
}

void TestContypeCfg::invalidChecksumAsksBeforeOverwriting()
{
    QFETCH(bool, damaged);
    QFETCH(bool, answer);
    QFETCH(bool, written);
    Fixture f;
    QStringList lines = goodLines();
    // Stamped before the damage, so the checksum belongs to 12000 while the line then says 12001.
    // Stamping again in write() would hide the damage.
    TCheckSum_Paldrin().Stamp(lines);
    if (damaged)
        lines[2] = "IpLocalPort_Merak=12001";
    f.write(lines, false);
    const TIniLoadResult r = f.cfg.LoadConfig(f.path(), {"ttyUSB1"});
    // A damaged file still loads.
    QCOMPARE(r.outcome, TIniLoadResult::ilLoaded);
    QCOMPARE(r.invalidChecksum, damaged);
    QCOMPARE(r.messages, damaged ? QStringList{"Invalid ini file"} : QStringList());

    const QByteArray before = f.bytes();
    // A changed port makes the new content differ from the old; without it, the byte comparison
    // below could not tell a save from a refusal.
    f.driver.SetIPLocalPort(4000);
    QStringList asked;
    const bool saved = f.cfg.SaveConfig(f.path(), [&](const QString &text) {
        asked << text;
        return answer;
    });
    QCOMPARE(saved, written);
    // Comparing the whole list checks the wording and also that the question came exactly once.
    QCOMPARE(asked, damaged ? QStringList{"ini File is not valide, do you want to save it?"} : QStringList());
    QCOMPARE(f.bytes() == before, !written);
}

void TestContypeCfg::portListHoldsAnExistingConfiguredPort()
{
    QTemporaryDir dir;
    const QString present = dir.filePath("pts-like");
    QFile file(present);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // An ordinary file is enough: the configured path is listed because it exists, and the missing
    // one in the next check is left out.
    QVERIFY(TContypeCfg::EnumPorts(present).contains(present));
    QVERIFY(!TContypeCfg::EnumPorts(dir.filePath("gone")).contains(dir.filePath("gone")));
}

QTEST_GUILESS_MAIN(TestContypeCfg)
#include "tst_contypecfg.moc"
