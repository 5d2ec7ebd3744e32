// Fuzz target of the settings file reader (TContypeCfg::LoadConfig) and its checksum
// (TCheckSum_Paldrin).
//
// Input: the file's bytes, written to a file and read back through the real reader, with a
// fixed port list and an opener that opens nothing (no link is ever opened).
//
// Checked on every input:
//   - no crash, no undefined behaviour, no memory error (the sanitizers);
//   - the outcome is consistent: a conversion error names its key and says why; a file
//     that is read has its checksum verified, and a stamped list always verifies;
//   - round trip: a file accepted once (loaded), saved, is accepted again: loaded, with a
//     valid checksum, and every setting the same as after the first read; a third read
//     of the saved file writes the same bytes again.

#include "FuzzCheck.h"
#include "ContypeCfg.h"
#include "TextFile.h"

#include <cstdint>

namespace {

const QStringList &ports()
{
    static const QStringList list{QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")};
    return list;
}

// What a read leaves in the driver and the preference: all that a save writes.
struct TSettings
{
    QString port, address;
    int localPort = 0, remotePort = 0;
    TConnectionType type = ctNONE;
    TConnectionMode mode = cmVAR;
    quint32 baud = 0;
    bool animation = false;
    bool operator==(const TSettings &) const = default;
};

struct TRead
{
    TIniLoadResult result;
    TSettings settings;
    QStringList saved; // the lines a save writes, checksum included
};

TRead read(const QString &path)
{
    TComDriverOrvia driver;
    TContypeCfg cfg(&driver);
    cfg.SetOpener([](TComDriverOrvia &) { return true; });
    TRead r;
    r.result = cfg.LoadConfig(path, ports());
    r.settings = {driver.Port(),        driver.IPRemoteAddress(), driver.IPLocalPort(), driver.IPRemotePort(),
                  driver.ConType(),     driver.ConMode(),         driver.BaudRate(),    cfg.PresetCadreLayerModeAnimation()};
    r.saved = cfg.BuildLines();
    // A list just stamped verifies, whatever it holds.
    TCheckSum_Paldrin check;
    check.SetRead_or_Write(_Read);
    FUZZ_CHECK(check.SetStringlist_With_CheckSum(r.saved));
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzCheck::ensureApplication();
    const QString path = FuzzCheck::writeInput(QStringLiteral("Ostrel300.ini"), data, size);

    // The checksum on the raw lines, as the reader sees them.
    {
        QStringList lines;
        FUZZ_CHECK(TextFile::ReadLines(path, lines));
        TCheckSum_Paldrin check;
        check.SetRead_or_Write(_Read);
        const QStringList unchanged = lines;
        check.SetStringlist_With_CheckSum(lines);
        FUZZ_CHECK(lines == unchanged); // verifying changes nothing
        (void)TCheckSum_Paldrin::Sum(lines);
    }

    const TRead first = read(path);
    switch (first.result.outcome) {
    case TIniLoadResult::ilConversionError:
        FUZZ_CHECK(!first.result.badKey.isEmpty() && first.result.errorText.contains(first.result.badKey));
        return 0;
    case TIniLoadResult::ilWrongVersion:
    case TIniLoadResult::ilUnreadable:
    case TIniLoadResult::ilNoFileFirstPort:
    case TIniLoadResult::ilNoFileNoPort:
        return 0;
    case TIniLoadResult::ilLoaded:
        break;
    }

    const QString saved = FuzzCheck::tempPath(QStringLiteral("saved.ini"));
    FUZZ_CHECK(TextFile::WriteLines(saved, first.saved));
    const TRead second = read(saved);
    FUZZ_CHECK(second.result.outcome == TIniLoadResult::ilLoaded);
    FUZZ_CHECK(!second.result.invalidChecksum);
    FUZZ_CHECK(second.settings == first.settings);
    FUZZ_CHECK(second.saved == first.saved);
    return 0;
}
