// The show's group table and its labelled differences.

#include "ConfigTotal.h"
#include "Dictionary.h"
#include "ShowDifference.h"
#include "ShowGroups.h"

#include <QtTest>

#include <set>

using ConfigTotal::TConfigElement;
using ConfigTotal::TLoadElement;

// The tests need no device: values on the device side are passed in directly or supplied by a
// lambda. Qt Test feeds each slot from the function of the same name ending in _data, so the two
// have to be renamed together.
class TstShowGroups : public QObject
{
    Q_OBJECT
private slots:
    void everyLoadedElementHasAGroup();
    void notLoadedHasNoGroup_data();
    void notLoadedHasNoGroup();
    void mapping_data();
    void mapping();
    void parseList_data();
    void parseList();
    void differenceText_data();
    void differenceText();
    void differencesInGroupOrder();
};

// The indexes default to none, for variables that hold a single value.
static TConfigElement element(int var, TVarsIndexList indexes = {})
{
    return TConfigElement{var, std::move(indexes)};
}

void TstShowGroups::everyLoadedElementHasAGroup()
{
    // Collects each group that was hit. The last loop then requires every group but "image" to be
    // in it, and "image" to be absent, so a new group that no load step fills fails here.
    std::set<int> used;
    int count = 0;
    for (int step = 2; step <= 15; ++step) {
        for (const TConfigElement &e : ConfigTotal::Elements(ConfigTotal::LoadStep(step))) {
            const int g = ShowGroups::GroupOf(e);
            // Checked before the insert, so -1 for an element without a group cannot enter the
            // set. The key is printed to show which element failed.
            QVERIFY2(g >= 0 && g < int(ShowGroups::All().size()), qPrintable(ConfigTotal::Key(e)));
            // Every difference must be readable: no element falls back to its raw key.
            QVERIFY2(ShowCompare::Caption(e) != ConfigTotal::Key(e), qPrintable(ConfigTotal::Key(e)));
            used.insert(g);
            ++count;
        }
    }
    // Without a lower bound the loop above would also pass if the steps returned few elements or
    // none.
    QVERIFY(count > 2750); // the preset elements alone are 2750
    // Every area but the per-input image settings (which the device keeps in its own
    // memory, outside a configuration) holds something a load sets.
    for (std::size_t g = 0; g < ShowGroups::All().size(); ++g)
        QVERIFY2(used.count(int(g)) == (qstrcmp(ShowGroups::All()[g].key, "image") != 0),
                 ShowGroups::All()[g].key);
}

void TstShowGroups::notLoadedHasNoGroup_data()
{
    QTest::addColumn<int>("var");
    QTest::addColumn<TVarsIndexList>("indexes");
    QTest::newRow("device version") << int(Var::DEV) << TVarsIndexList{};
    QTest::newRow("firmware version") << int(Var::VERK) << TVarsIndexList{3};
    // Indexes count from 0, so 2 is the third output.
    QTest::newRow("third audio output") << int(Var::AUDIO_MUTE) << TVarsIndexList{2};
    // The index decides as well as the variable: input 0 has no keying group, while the mapping
    // table puts input 9 under "keying".
    QTest::newRow("keying of a non-keying input") << int(Var::IN_KEYING_TYPE) << TVarsIndexList{0};
    QTest::newRow("image setting") << int(Var::SET_BRIGHTNESS) << TVarsIndexList{0};
}

void TstShowGroups::notLoadedHasNoGroup()
{
    QFETCH(int, var);
    QFETCH(TVarsIndexList, indexes);
    // Both lookups have to agree: -1 from one goes with an empty key from the other.
    QCOMPARE(ShowGroups::GroupOf(element(var, indexes)), -1);
    QVERIFY(ShowGroups::KeyOf(element(var, indexes)).isEmpty());
}

void TstShowGroups::mapping_data()
{
    QTest::addColumn<int>("var");
    QTest::addColumn<TVarsIndexList>("indexes");
    QTest::addColumn<QString>("group");
    QTest::newRow("input format") << int(Var::IN_USR_FORMAT) << TVarsIndexList{4} << "inputs";
    QTest::newRow("EDID") << int(Var::EDID_FORMAT) << TVarsIndexList{1} << "inputs";
    QTest::newRow("output 1 format") << int(Var::OFORMAT) << TVarsIndexList{0} << "outputs";
    QTest::newRow("output 2 gamma") << int(Var::R_GAMMA) << TVarsIndexList{1} << "outputs";
    // The same variable changes group with its index: outputs 0 and 1 belong to "outputs", output
    // 2 to "videoout".
    QTest::newRow("third output format") << int(Var::OFORMAT) << TVarsIndexList{2} << "videoout";
    QTest::newRow("third output follow") << int(Var::REFREQUEST) << TVarsIndexList{2} << "videoout";
    QTest::newRow("recording mode") << int(Var::RECORDING_MODE) << TVarsIndexList{} << "videoout";
    QTest::newRow("soft edge") << int(Var::SOFTEDGE_POINT) << TVarsIndexList{1, 0, 1} << "outputs";
    QTest::newRow("keying") << int(Var::IN_KEYING_TOLER) << TVarsIndexList{9} << "keying";
    QTest::newRow("audio map, on the input page") << int(Var::AUDIO_INPUT_MAP) << TVarsIndexList{3} << "audio";
    QTest::newRow("SDI audio channel") << int(Var::AUDIO_SDI_CHAN_LEFT) << TVarsIndexList{12} << "audio";
    QTest::newRow("lock") << int(Var::LOCK) << TVarsIndexList{} << "control";
    QTest::newRow("mirror") << int(Var::MATRIX_MIRROR) << TVarsIndexList{4} << "control";
    QTest::newRow("projector message") << int(Var::STDBYPROJ_OFF) << TVarsIndexList{49} << "control";
    // For the preset variables the first index is the slot. Slots 0 and 2 are "live", and from
    // slot 3 on the memory number is the slot minus 2: 3 gives memory1, 6 gives memory4 and 10
    // gives memory8. The second index does not affect the group in these rows.
    QTest::newRow("main preset") << int(Var::PE_POS_H) << TVarsIndexList{0, 3} << "live";
    QTest::newRow("previous main") << int(Var::PE_ALPHA) << TVarsIndexList{2, 9} << "live";
    QTest::newRow("first memory") << int(Var::PE_POS_H) << TVarsIndexList{3, 3} << "memory1";
    QTest::newRow("memory 2 transition") << int(Var::PE_CLOSING_DURATION) << TVarsIndexList{4, 0} << "memory2";
    QTest::newRow("memory 4 stored") << int(Var::PE_WAS_SETTED) << TVarsIndexList{6} << "memory4";
    QTest::newRow("last slot") << int(Var::PE_SIZE_V) << TVarsIndexList{10, 5} << "memory8";
}

void TstShowGroups::mapping()
{
    QFETCH(int, var);
    QFETCH(TVarsIndexList, indexes);
    QFETCH(QString, group);
    QCOMPARE(ShowGroups::KeyOf(element(var, indexes)), group);
}

void TstShowGroups::parseList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("unknown");
    QTest::newRow("one") << "audio" << QStringList{"audio"} << QString();
    // Items are trimmed and matched without regard to case, and a repeated group is kept once, at
    // its first place.
    QTest::newRow("case, spaces, twice") << " Audio, CONTROL ,audio" << QStringList{"audio", "control"} << QString();
    // The result follows the order typed, not the order of the numbers.
    QTest::newRow("memories") << "memory2,memory1" << QStringList{"memory2", "memory1"} << QString();
    // One unknown item refuses the whole list, even though "audio" is valid.
    QTest::newRow("misspelt") << "audio,ouputs" << QStringList{} << "ouputs";
    // A trailing comma leaves an empty item, which the message shows as ''. An empty text counts
    // as one such item.
    QTest::newRow("empty item") << "audio," << QStringList{} << "''";
    QTest::newRow("empty") << "" << QStringList{} << "''";
}

void TstShowGroups::parseList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, keys);
    QFETCH(QString, unknown);
    QStringList got;
    QString error;
    const bool ok = ShowGroups::ParseList(text, got, error);
    QCOMPARE(ok, unknown.isEmpty());
    // After a refusal only the message is checked; what the list then holds is left open.
    if (ok) {
        QCOMPARE(got, keys);
    } else {
        QVERIFY2(error.contains(unknown), qPrintable(error));
        // The message names the groups there are.
        QVERIFY2(error.contains("inputs") && error.contains("videoout") && error.contains("memory4"), qPrintable(error));
    }
}

void TstShowGroups::differenceText_data()
{
    QTest::addColumn<int>("var");
    QTest::addColumn<TVarsIndexList>("indexes");
    QTest::addColumn<int>("device"); // -1: the device lacks it
    QTest::addColumn<int>("show");
    QTest::addColumn<QString>("text");
    QTest::newRow("listed, per output") << int(Var::OFORMAT) << TVarsIndexList{0} << 12 << 21
                                        << QString::fromUtf8("Output 1 format: 1024x768 4/3 → 1280x720 16/9");
    // Slot 4 is named Memory 2, and 3, the second index, is named Pip1.
    QTest::newRow("plain number, preset")
        << int(Var::PE_POS_H) << TVarsIndexList{4, 3} << 32768 << 33000
        << QString::fromUtf8("Memory 2 Pip1 position H: 32768 → 33000");
    // The text stops after the colon, since the comparison only looks at the beginning: this row
    // checks the caption and leaves the values open.
    QTest::newRow("input in the caption") << int(Var::IN_KEYING_TYPE) << TVarsIndexList{8} << 0 << 1
                                          << QString::fromUtf8("Input DVI 1 keying type: ");
    // Durations are in tenths of a second: 10 reads 1.0 s and 25 reads 2.5 s.
    QTest::newRow("unit") << int(Var::PE_OPENING_DURATION) << TVarsIndexList{0, 2} << 10 << 25
                          << QString::fromUtf8("Main Background Live opening duration: 1.0 s → 2.5 s");
    // Gamma is also in tenths but shown with two decimals: 10 reads 1.00 and 5 reads 0.50.
    QTest::newRow("gamma") << int(Var::R_GAMMA) << TVarsIndexList{2} << 10 << 5
                           << QString::fromUtf8("Video out gamma: 1.00 → 0.50");
    QTest::newRow("audio delay") << int(Var::AUDIO_DELAY) << TVarsIndexList{1} << 0 << 40
                                 << QString::fromUtf8("Audio output 2 delay: 0 ms → 40 ms");
    QTest::newRow("switcher mode") << int(Var::SWITCHER_MODE) << TVarsIndexList{} << 0 << 1
                                   << QString::fromUtf8("Switcher mode: Mixer → Matrix");
    // 999 matches no item of the list, so the plain number is shown in place of a name.
    QTest::newRow("a value no item stands for") << int(Var::OFORMAT) << TVarsIndexList{1} << 999 << 12
                                                << QString::fromUtf8("Output 2 format: 999 → 1024x768 4/3");
    QTest::newRow("missing on the device") << int(Var::QUIET) << TVarsIndexList{} << -1 << 1
                                           << QString::fromUtf8("Quiet: (not on the device) → 1");
}

void TstShowGroups::differenceText()
{
    QFETCH(int, var);
    QFETCH(TVarsIndexList, indexes);
    QFETCH(int, device);
    QFETCH(int, show);
    QFETCH(QString, text);
    // The sign is tested before the conversion to 16 bits, where -1 would turn into 65535 and pass
    // for a real value.
    const ShowDifference d = ShowCompare::Difference(TLoadElement{element(var, indexes), quint16(show)},
                                                     device < 0 ? std::nullopt : std::optional<quint16>(device));
    QVERIFY2(d.text().startsWith(text), qPrintable(d.text()));
    QCOMPARE(d.key, ConfigTotal::Key(element(var, indexes)));
    QCOMPARE(d.deviceValue.has_value(), device >= 0);
}

void TstShowGroups::differencesInGroupOrder()
{
    // A show in file order: a memory first, audio, an output, equal values, an element no
    // load sets, one the device lacks.
    const std::vector<TLoadElement> show{
        {element(Var::PE_POS_H, {3, 2}), 100},
        {element(Var::AUDIO_LEVEL, {0}), 7},
        {element(Var::OFORMAT, {0}), 22},
        {element(Var::AUDIO_MUTE, {1}), 1},
        {element(Var::LOCK), 0},
        {element(Var::DEV), 75},
        {element(Var::QUIET), 1},
    };
    // Stands in for the device: LOCK reads 0, equal to the show, QUIET has no value, and the
    // others read 5, which differs from every value given for them above.
    const auto device = [](const TLoadElement &e) -> std::optional<quint16> {
        if (e.element.var == Var::QUIET)
            return std::nullopt;
        return e.element.var == Var::LOCK ? 0 : 5;
    };
    const std::vector<ShowDifference> diffs = ShowCompare::Differences(show, device);
    QStringList keys, groups;
    for (const ShowDifference &d : diffs) {
        keys << d.key;
        groups << d.group;
    }
    // Five of the seven remain: LOCK is equal, and DEV differs (75 against 5) but has no group. A
    // value the device lacks counts as a difference, so QUIET stays. The memory, first in the
    // show, moves to the end, while the two audio elements keep their file order.
    QCOMPARE(keys, (QStringList{"OFORMAT[0]", "AUDIO_LEVEL[0]", "AUDIO_MUTE[1]", "QUIET", "PE_POS_H[3][2]"}));
    QCOMPARE(groups, (QStringList{"outputs", "audio", "audio", "control", "memory1"}));
}

// Runs on QCoreApplication, so no display is needed. The moc include after it is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstShowGroups)
#include "tst_showgroups.moc"
