// The OSC surface without a socket: the dispatcher's mapping of decoded messages to
// commands, the decoder on bad packets, the allow-list, the subscribers' lifetime, the
// settings file's keys, and the executor's guards and replies on an offline session.

#include "ComDriverOrvia.h"
#include "CheckSum_Paldrin.h"
#include "OscMessage.h"
#include "RemoteAccess.h"
#include "RemoteCommand.h"
#include "RemoteControl.h"
#include "RemoteSettingsFile.h"
#include "TextFile.h"

#include <QTemporaryDir>
#include <QtTest>

// Lets an OscMessage be stored in a QVariant, which is how addColumn and QFETCH carry it. The
// macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(OscMessage)

namespace {
// The path is read up to its first zero byte, which is enough for an address. Packets with zero
// bytes inside are built as a QByteArray with a length instead.
OscMessage msg(const char *path, std::vector<OscArg> args = {})
{
    return {QByteArray(path), std::move(args)};
}
// I, F and S make one integer, real or text argument. A 64-bit integer has no short form and is
// written out with its type tag, as OscArg{'h', ...}.
OscArg I(qint64 v) { return OscArg::integer(v); }
OscArg F(double v) { return OscArg::real(v); }
OscArg S(const char *v) { return OscArg::text(v); }
} // namespace

// The parser, decoder and allow-list tests are tables of one message, packet or sender per row.
// The others tell one story in order, with time passed in as a number, so none of them waits.
class TstOscDispatch : public QObject
{
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void refused_data();
    void refused();
    void roundTrip();
    void malformed_data();
    void malformed();
    void allowList_data();
    void allowList();
    void subscribersExpire();
    void settingsKeys();
    void executorReplies();
};

// a and b hold a command's integer arguments in order and f the T-bar's position. Rows that use
// none of them expect zeros, so a value left in the wrong field is noticed.
void TstOscDispatch::commands_data()
{
    QTest::addColumn<OscMessage>("m");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<double>("f");
    QTest::addColumn<QString>("element"); // Set/Get: the element named, "=value" for Set
    using C = RemoteCommand;
    QTest::newRow("take") << msg("/ostrel/take") << int(C::Take) << 0 << 0 << 0.0 << QString();
    QTest::newRow("stepback") << msg("/ostrel/stepback") << int(C::StepBack) << 0 << 0 << 0.0 << QString();
    QTest::newRow("reloadmain") << msg("/ostrel/reloadmain") << int(C::ReloadMain) << 0 << 0 << 0.0 << QString();
    QTest::newRow("clear") << msg("/ostrel/clear") << int(C::Clear) << 0 << 0 << 0.0 << QString();
    QTest::newRow("memory load") << msg("/ostrel/memory/load", {I(2)}) << int(C::MemoryLoad) << 2 << 0 << 0.0 << QString();
    // Tag 'h' marks a 64-bit integer. A sender that writes its integers that way must be
    // understood like one that writes 32 bits.
    QTest::newRow("memory save 64-bit") << msg("/ostrel/memory/save", {OscArg{'h', 3, 0, {}}}) << int(C::MemorySave) << 3 << 0 << 0.0 << QString();
    QTest::newRow("tbar float") << msg("/ostrel/tbar", {F(0.25)}) << int(C::Tbar) << 0 << 0 << 0.25 << QString();
    // The T-bar takes an integer too, so a sender that drops the decimals at the end of the travel
    // still gets 1.0.
    QTest::newRow("tbar integer end") << msg("/ostrel/tbar", {I(1)}) << int(C::Tbar) << 0 << 0 << 1.0 << QString();
    QTest::newRow("preview source") << msg("/ostrel/preview/source", {I(2), I(7)}) << int(C::PreviewSource) << 2 << 7 << 0.0 << QString();
    QTest::newRow("mode") << msg("/ostrel/mode", {I(1)}) << int(C::Mode) << 1 << 0 << 0.0 << QString();
    QTest::newRow("set scalar") << msg("/ostrel/set", {S("TBAR"), I(10000)}) << int(C::Set) << 0 << 0 << 0.0 << QStringLiteral("TBAR=10000");
    // The last integer is the value and those before it are indexes: 10, 9, 14 sets element
    // [10][9] to 14. With index 11 in the refused rows, this pins the first dimension's end at 10.
    QTest::newRow("set 2-D at its ends") << msg("/ostrel/set", {S("PE_INPUTNUM"), I(10), I(9), I(14)}) << int(C::Set) << 0 << 0 << 0.0
                                         << QStringLiteral("PE_INPUTNUM[10][9]=14");
    // A get has no value, so both integers are indexes.
    QTest::newRow("get") << msg("/ostrel/get", {S("PE_INPUTNUM"), I(0), I(2)}) << int(C::Get) << 0 << 0 << 0.0 << QStringLiteral("PE_INPUTNUM[0][2]");
    QTest::newRow("subscribe") << msg("/ostrel/subscribe") << int(C::Subscribe) << 0 << 0 << 0.0 << QString();
    QTest::newRow("subscribe pattern") << msg("/ostrel/subscribe", {S("/ostrel/tally/*")}) << int(C::Subscribe) << 0 << 0 << 0.0 << QString();
}

void TstOscDispatch::commands()
{
    QFETCH(OscMessage, m);
    QFETCH(int, kind);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(double, f);
    QFETCH(QString, element);
    TComDriverOrvia driver;
    // A driver that was never connected is enough: parsing needs it only to look up variables by
    // name, with their dimensions and limits.
    const RemoteParse p = Remote::ParseCommand(m, driver);
    // Checked before anything is read through p.command, which is empty when the message was
    // refused. The parser's own reason is printed then.
    QVERIFY2(p.command, qPrintable(p.error));
    QCOMPARE(int(p.command->kind), kind);
    QCOMPARE(p.command->a, a);
    QCOMPARE(p.command->b, b);
    QCOMPARE(p.command->f, f);
    // The variable and its indexes are turned back into text, such as "PE_INPUTNUM[10][9]=14", so
    // one comparison covers the name looked up, the order of the indexes and the value.
    if (!element.isEmpty()) {
        QString named = ElementName(driver.GetVarData(p.command->var), p.command->indexes);
        if (kind == RemoteCommand::Set)
            named += QLatin1Char('=') + QString::number(p.command->value);
        QCOMPARE(named, element);
    }
    if (kind == RemoteCommand::Subscribe && !m.args.empty())
        QCOMPARE(p.command->pattern, m.args[0].s);
}

// Each row gives a part of the reply's text, so the message may be reworded around it. The part
// also shows which check refused the command: a wrong count gives the usage, a wrong index "no
// element".
void TstOscDispatch::refused_data()
{
    QTest::addColumn<OscMessage>("m");
    QTest::addColumn<QString>("error"); // a part of the reply's text
    QTest::newRow("other prefix") << msg("/other/take") << QStringLiteral("unknown address");
    QTest::newRow("unknown command") << msg("/ostrel/explode") << QStringLiteral("unknown address");
    QTest::newRow("prefix alone") << msg("/ostrel/") << QStringLiteral("unknown address");
    QTest::newRow("take with an argument") << msg("/ostrel/take", {I(1)}) << QStringLiteral("takes no argument");
    QTest::newRow("memory without index") << msg("/ostrel/memory/load") << QStringLiteral("one integer");
    // No conversion is made: the text "2" is refused here and the real number 2.0 in the next row,
    // although both could be read as a memory number.
    QTest::newRow("memory as text") << msg("/ostrel/memory/load", {S("2")}) << QStringLiteral("one integer");
    QTest::newRow("memory as float") << msg("/ostrel/memory/save", {F(2)}) << QStringLiteral("one integer");
    QTest::newRow("tbar above") << msg("/ostrel/tbar", {F(1.01)}) << QStringLiteral("outside 0.0..1.0");
    QTest::newRow("tbar below") << msg("/ostrel/tbar", {F(-0.5)}) << QStringLiteral("outside 0.0..1.0");
    // NaN compares false with both ends of the range, so a test for "below 0 or above 1" would let
    // it pass. The range check has to be one that fails for it.
    QTest::newRow("tbar NaN") << msg("/ostrel/tbar", {F(std::nan(""))}) << QStringLiteral("outside 0.0..1.0");
    QTest::newRow("tbar text") << msg("/ostrel/tbar", {S("half")}) << QStringLiteral("one number");
    QTest::newRow("tbar two") << msg("/ostrel/tbar", {F(0.1), F(0.2)}) << QStringLiteral("one number");
    QTest::newRow("source one argument") << msg("/ostrel/preview/source", {I(2)}) << QStringLiteral("two integers");
    QTest::newRow("mode text") << msg("/ostrel/mode", {S("Mixer")}) << QStringLiteral("one integer");
    QTest::newRow("set unknown name") << msg("/ostrel/set", {S("NOPE"), I(1)}) << QStringLiteral("unknown variable NOPE");
    QTest::newRow("set name as integer") << msg("/ostrel/set", {I(158), I(1)}) << QStringLiteral("usage");
    QTest::newRow("set without value") << msg("/ostrel/set", {S("TBAR")}) << QStringLiteral("usage");
    // One above the value 10000 that the accepted rows use, so the two together pin the upper
    // limit as inclusive.
    QTest::newRow("set over the limit") << msg("/ostrel/set", {S("TBAR"), I(10001)}) << QStringLiteral("outside 0..10000");
    QTest::newRow("set negative") << msg("/ostrel/set", {S("TAKE"), I(-1)}) << QStringLiteral("outside 0..1");
    // The value is 2 to the power of 32. Cut to 32 bits it would be 0 and within range, so the
    // limits have to be checked before the value is narrowed.
    QTest::newRow("set value beyond 32 bits") << msg("/ostrel/set", {S("TBAR"), OscArg{'h', 0x100000000LL, 0, {}}}) << QStringLiteral("outside");
    QTest::newRow("set index past the end") << msg("/ostrel/set", {S("PE_INPUTNUM"), I(11), I(0), I(1)}) << QStringLiteral("no element");
    // Two integers look like two indexes, but the last one is the value, which leaves a single
    // index for a variable with two dimensions.
    QTest::newRow("set too few indexes") << msg("/ostrel/set", {S("PE_INPUTNUM"), I(1), I(1)}) << QStringLiteral("no element");
    QTest::newRow("set index to a scalar") << msg("/ostrel/set", {S("TBAR"), I(0), I(1)}) << QStringLiteral("no element");
    // Four indexes and a value are too many for any element, and the reply is the usage, not "no
    // element".
    QTest::newRow("set four indexes") << msg("/ostrel/set", {S("PE_INPUTNUM"), I(0), I(0), I(0), I(0), I(1)}) << QStringLiteral("usage");
    QTest::newRow("set float value") << msg("/ostrel/set", {S("TBAR"), F(3)}) << QStringLiteral("integers after the name");
    QTest::newRow("get negative index") << msg("/ostrel/get", {S("PE_INPUTNUM"), I(-1), I(0)}) << QStringLiteral("no element");
    QTest::newRow("get nothing") << msg("/ostrel/get") << QStringLiteral("usage");
    QTest::newRow("subscribe integer") << msg("/ostrel/subscribe", {I(1)}) << QStringLiteral("address pattern");
}

void TstOscDispatch::refused()
{
    QFETCH(OscMessage, m);
    QFETCH(QString, error);
    TComDriverOrvia driver;
    const RemoteParse p = Remote::ParseCommand(m, driver);
    QVERIFY(!p.command);
    QVERIFY2(p.error.contains(error), qPrintable(p.error));
}

void TstOscDispatch::roundTrip()
{
    // 0.5 has an exact binary form, so it prints as it went in. 1 << 40 is 1099511627776, too
    // large for 32 bits, and shows that the 'h' argument keeps its full width.
    const OscMessage m = msg("/ostrel/value", {S("PE_INPUTNUM"), I(0), I(2), I(7), F(0.5), OscArg{'h', 1LL << 40, 0, {}}});
    const std::optional<OscMessage> back = Osc::Decode(Osc::Encode(m));
    QVERIFY(back);
    QCOMPARE(back->path, m.path);
    QCOMPARE(Osc::Text(*back), QStringLiteral("/ostrel/value \"PE_INPUTNUM\" 0 2 7 0.5 1099511627776"));
    // The * stands in the middle here and the part after it still has to match.
    QVERIFY(Osc::Matches("/ostrel/tally/input/3", "/ostrel/tally/*/3"));
    QVERIFY(!Osc::Matches("/ostrel/state/tbar", "/ostrel/tally/*"));
}

void TstOscDispatch::malformed_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("take\n");
    // The length is given because the literal holds zero bytes and would otherwise end at the
    // first one. The path's 12 characters and 4 zeros make 16 bytes, a well-padded path with no
    // type tags after it.
    QTest::newRow("no type tags") << QByteArray("/ostrel/take\0\0\0\0", 16);
    QTest::newRow("path unterminated") << QByteArray("/ostrel/tak");
    // The path takes 16 bytes and the tags 4, which makes 20. The tag f promises four more bytes
    // that are not there, so the decoder must check the length before it reads an argument.
    QTest::newRow("missing argument bytes") << QByteArray("/ostrel/tbar\0\0\0\0,f\0\0", 20);
    // A bundle is valid OSC, but this decoder takes single messages only and has to say so instead
    // of reading it as a path.
    QTest::newRow("bundle") << QByteArray("#bundle\0\0\0\0\0\0\0\0\1", 16);
    // This packet is 28 bytes: 20 for the padded path, 4 for the tags and 4 for the integer. The
    // rows below make it 26 and 29, so only the length is wrong.
    const QByteArray good = Osc::Encode(msg("/ostrel/memory/load", {I(2)}));
    QTest::newRow("cut short") << good.left(good.size() - 2);
    QTest::newRow("odd length") << good + QByteArray(1, '\0');
}

void TstOscDispatch::malformed()
{
    QFETCH(QByteArray, packet);
    QString why;
    QVERIFY(!Osc::Decode(packet, &why));
    // A refusal must come with a reason as well.
    QVERIFY(!why.isEmpty());
}

// allInterfaces decides which rule holds: without it local senders are obeyed and the list plays
// no part; with it the list alone decides.
void TstOscDispatch::allowList_data()
{
    QTest::addColumn<bool>("allInterfaces");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("obeyed");
    QTest::newRow("loopback: local") << false << QString() << "127.0.0.1" << true;
    QTest::newRow("loopback: the list is not used") << false << "192.0.2.1" << "192.0.2.1" << false;
    QTest::newRow("all: listed") << true << "127.0.0.1, 192.0.2.1" << "192.0.2.1" << true;
    QTest::newRow("all: another loopback address") << true << "127.0.0.1" << "127.0.0.2" << false;
    // A socket that serves both IPv4 and IPv6 can report an IPv4 sender in this mapped form, which
    // has to count as the same address.
    QTest::newRow("all: v4-mapped sender") << true << "127.0.0.1" << "::ffff:127.0.0.1" << true;
    QTest::newRow("all: empty list obeys nobody") << true << QString() << "127.0.0.1" << false;
}

void TstOscDispatch::allowList()
{
    QFETCH(bool, allInterfaces);
    QFETCH(QString, list);
    QFETCH(QString, sender);
    QFETCH(bool, obeyed);
    RemoteSettings s;
    s.enabled = true;
    s.allInterfaces = allInterfaces;
    QStringList bad;
    // A word that is no address is added to each row's list, after a blank. It must be reported in
    // bad without costing the good entries, and it must not turn an empty list into one that lets
    // somebody in.
    s.allowList = RemoteSettings::ParseAllowList(list + QStringLiteral(" not-an-address"), &bad);
    QCOMPARE(bad, QStringList{QStringLiteral("not-an-address")});
    QCOMPARE(Remote::SenderAllowed(QHostAddress(sender), s), obeyed);
}

void TstOscDispatch::subscribersExpire()
{
    RemoteSubscribers subs;
    // The two differ only in their port, so a subscriber is known by address and port together,
    // and two programs on one host can both subscribe.
    const OscPeer a{QHostAddress::LocalHost, 9001}, b{QHostAddress::LocalHost, 9002};
    QVERIFY(subs.subscribe(a, {}, 0));
    // subscribe returns true for a new peer and false for one already known, whose time is then
    // renewed.
    QVERIFY(subs.subscribe(b, "/ostrel/tally/*", 0));
    QVERIFY(!subs.subscribe(a, {}, 30'000)); // a renewal
    QCOMPARE(subs.listeners("/ostrel/state/tbar").size(), 1u);
    // Both hear this one: a gave no pattern and so gets everything, and the * that ends b's
    // pattern covers "input/1", slash included.
    QCOMPARE(subs.listeners("/ostrel/tally/input/1").size(), 2u);
    // The limit is 60,000 ms since the last subscribe, and reaching it is enough: b goes at
    // 60,000, not at 59,999. The renewal at 30,000 moves a's end to 90,000.
    QCOMPARE(subs.expire(59'999), 0);
    QCOMPARE(subs.expire(60'000), 1); // b, silent since 0
    QCOMPARE(subs.entries().front().peer, a);
    QCOMPARE(subs.expire(90'000), 1);
    QVERIFY(subs.entries().empty());
}

void TstOscDispatch::settingsKeys()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ostrel300.ini"));
    // A settings file as the console writes it.
    QStringList lines{QStringLiteral("VERSION_INI_FILE=3"), QStringLiteral("Port_Merak=/dev/ttyS0")};
    // The lines are stamped with their checksum before they are written, since Write refuses a
    // file whose stamp does not fit, as the last part of this test shows.
    TCheckSum_Paldrin stamp;
    stamp.Stamp(lines);
    QVERIFY(TextFile::WriteLines(path, lines));
    // A file without any of the remote keys reads as the default settings, not as a failure.
    QCOMPARE(RemoteSettingsFile::Read(path), RemoteSettings{});

    RemoteSettings s;
    s.enabled = true;
    s.port = 10800;
    s.allInterfaces = true;
    s.allowList = {QHostAddress(QStringLiteral("192.0.2.7")), QHostAddress(QStringLiteral("::1"))};
    QVERIFY(RemoteSettingsFile::Write(path, s));
    QCOMPARE(RemoteSettingsFile::Read(path), s);
    QStringList back;
    QVERIFY(TextFile::ReadLines(path, back));
    QCOMPARE(back.mid(0, 2), lines.mid(0, 2)); // the existing keys as they were
    TCheckSum_Paldrin check;
    // Write has changed the file, so it must have stamped it anew; the old checksum would not fit
    // the added keys.
    QVERIFY(check.Verify(back));

    // A file damaged by hand is not stamped over.
    back[1] = QStringLiteral("Port_Merak=/dev/ttyS9");
    // One line is changed and the stamp left as it was, so the checksum no longer fits when Write
    // looks at the file.
    QVERIFY(TextFile::WriteLines(path, back));
    QVERIFY(!RemoteSettingsFile::Write(path, RemoteSettings{}));
    // The refused write left the remote keys as they were, and Read still returns them: it does
    // not ask for a valid stamp.
    QCOMPARE(RemoteSettingsFile::Read(path), s);
}

void TstOscDispatch::executorReplies()
{
    DeviceSession session;
    RemoteControl remote(session);
    QList<OscMessage> replies;
    connect(&remote, &RemoteControl::datagramOut, this, [&](const QByteArray &p, const OscPeer &) {
        // A reply that cannot be decoded becomes an empty message, so the text comparison fails
        // cleanly instead of reading an empty optional.
        replies.append(Osc::Decode(p).value_or(OscMessage{}));
    });
    const OscPeer peer{QHostAddress::LocalHost, 9000};
    // The list is cleared before each message, so it holds only the replies to the last one sent.
    // They are there when handleDatagram returns, without an event loop.
    auto send = [&](const OscMessage &m) {
        replies.clear();
        remote.handleDatagram(Osc::Encode(m), peer);
    };
    // No device: a command is refused, a get answers from the mirror.
    send(msg("/ostrel/take"));
    QCOMPARE(replies.size(), 1);
    QCOMPARE(Osc::Text(replies[0]), QStringLiteral("/ostrel/error \"/ostrel/no device loaded\""));
    send(msg("/ostrel/get", {S("PE_INPUTNUM"), I(1), I(2)}));
    QCOMPARE(Osc::Text(replies.value(0)), QStringLiteral("/ostrel/value \"PE_INPUTNUM\" 1 2 0"));
    remote.handleDatagram("garbage", peer);
    // The refused take and the undecodable packet make two; the get in between was answered and
    // does not count.
    QCOMPARE(remote.counts().errors, 2);
    // The caller has already decided to turn this sender away, so the packet adds to the ignored
    // count and not to the errors.
    remote.ignoreDatagram(Osc::Encode(msg("/ostrel/take")), {QHostAddress(QStringLiteral("127.0.0.2")), 9000});
    QCOMPARE(remote.counts().ignored, 1);
    // A subscriber hears the connection state at once, and is dropped after a silent minute.
    qint64 now = 0;
    // The clock reads now by reference, so assigning to it below moves the time. It is set before
    // the subscribe, which is thereby recorded at 0.
    remote.setClock([&] { return now; });
    send(msg("/ostrel/subscribe"));
    QCOMPARE(Osc::Text(replies.value(0)), QStringLiteral("/ostrel/state/connection \"not connected\""));
    now = 59'000;
    remote.expireSubscribers();
    QCOMPARE(remote.subscribers().entries().size(), 1u);
    now = 60'000;
    remote.expireSubscribers();
    QVERIFY(remote.subscribers().entries().empty());
    QCOMPARE(remote.counts().expired, 1);
}

// Nothing here needs a window system, so the test runs on a core application and on machines
// without a display.
QTEST_GUILESS_MAIN(TstOscDispatch)
#include "tst_oscdispatch.moc"
