// Fuzz target of the .orvia configuration file reader, with the check a load makes
// (ConfigTotal::ReadLoad: the file read, its keys taken apart, the version and every key
// and value a load needs checked).
//
// Input: the file's bytes, written to a file and read back through the real reader.
//
// Checked on every input:
//   - no crash, no undefined behaviour, no memory error (the sanitizers);
//   - a refused file says why, names the file, and names the key at fault unless the file
//     could not be read at all; an accepted one has every load step's messages;
//   - round trip: a file accepted once, given to a device (a mirror that keeps its own
//     limits, as the device does) and saved from it again, is accepted again; the saved
//     file's loads are the same elements in the same order, each with the first file's
//     value when that is within the variable's limits, else with what the mirror held;
//   - reading the saved file a second time gives the same again (a save is stable).

#include "FuzzCheck.h"
#include "ConfigTotal.h"
#include "TextFile.h"

#include <QHash>

#include <cstdint>
#include <vector>

namespace {

using TSteps = std::vector<std::vector<ConfigTotal::TLoadElement>>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzCheck::ensureApplication();
    const QString path = FuzzCheck::writeInput(QStringLiteral("input.orvia"), data, size);

    TSteps steps;
    QString error, badKey;
    QStringList order;
    if (!ConfigTotal::ReadLoad(path, steps, error, badKey, &order)) {
        FUZZ_CHECK(!error.isEmpty());
        FUZZ_CHECK(error.contains(QStringLiteral("input.orvia")));
        // Only a file that could not be read has no key at fault.
        FUZZ_CHECK(!badKey.isEmpty() || error.startsWith(QStringLiteral("Cannot read")));
        return 0;
    }
    FUZZ_CHECK(steps.size() == 17);
    for (int s = 2; s <= 15; ++s)
        FUZZ_CHECK(steps[std::size_t(s)].size() == ConfigTotal::Elements(ConfigTotal::LoadStep(s)).size());
    FUZZ_CHECK(order.contains(QString::fromLatin1(ConfigTotal::VersionKey).toUpper()));

    // The file into a device, and a save from it. How often a load names each element:
    // one named once must come back with the file's value when the device keeps it.
    TComDriverOrvia device;
    QHash<QString, int> named;
    for (int s = 2; s <= 15; ++s) {
        for (const ConfigTotal::TLoadElement &e : steps[std::size_t(s)]) {
            device.GetVarData(e.element.var).SetValue(e.element.indexes, e.value);
            ++named[ConfigTotal::Key(e.element)];
        }
    }
    const QString saved = FuzzCheck::tempPath(QStringLiteral("saved.orvia"));
    FUZZ_CHECK(TextFile::WriteLines(saved, ConfigTotal::SaveLines(device)));

    TSteps again;
    FUZZ_CHECK(ConfigTotal::ReadLoad(saved, again, error, badKey));
    FUZZ_CHECK(again.size() == steps.size());
    for (int s = 2; s <= 15; ++s) {
        const auto &first = steps[std::size_t(s)];
        const auto &second = again[std::size_t(s)];
        FUZZ_CHECK(first.size() == second.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            const ConfigTotal::TConfigElement &e = first[i].element;
            FUZZ_CHECK(e.var == second[i].element.var);
            FUZZ_CHECK(e.indexes == second[i].element.indexes);
            const TVariable &v = device.GetVarData(e.var);
            FUZZ_CHECK(second[i].value == v.ElementAt(v.FlatIndexOf(e.indexes)));
            const bool kept = first[i].value >= v.Min() && first[i].value <= v.Max();
            if (kept && named.value(ConfigTotal::Key(e)) == 1)
                FUZZ_CHECK(second[i].value == first[i].value);
        }
    }

    // A saved file read twice reads the same.
    TSteps third;
    FUZZ_CHECK(ConfigTotal::ReadLoad(saved, third, error, badKey));
    for (int s = 2; s <= 15; ++s) {
        FUZZ_CHECK(third[std::size_t(s)].size() == again[std::size_t(s)].size());
        for (std::size_t i = 0; i < third[std::size_t(s)].size(); ++i)
            FUZZ_CHECK(third[std::size_t(s)][i].value == again[std::size_t(s)][i].value);
    }
    return 0;
}
