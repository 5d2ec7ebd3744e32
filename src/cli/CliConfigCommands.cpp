// The configuration file commands of ostrel-cli: save-config, load-config and diff.

#include "CliClient.h"

#include "CliText.h"
#include "Dictionary.h"
#include "ShowGroups.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

int TCliClient::cmdSaveConfig(const QString &file)
{
    TConfigTotalSequencer sequencer;
    sequencer.SetDriver(fDriver.get());
    if (file != QLatin1String("-")) {
        const TConfigTotalResult r = sequencer.RunSave(file, true);
        fDriver->Flush();
        return r.ok() ? int(exOk) : fail(exFailure, r.text);
    }
    // The file is written whole, checksum included, before any of it is shown: a save that
    // fails leaves nothing half-written in a pipe.
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("standard-output.orvia"));
    const TConfigTotalResult r = sequencer.RunSave(path, true);
    fDriver->Flush();
    if (!r.ok())
        return fail(exFailure, QString(r.text).replace(path, QStringLiteral("(standard output)")));
    QFile saved(path);
    if (!saved.open(QIODevice::ReadOnly))
        return fail(exFailure, QStringLiteral("cannot read back the saved configuration: %1").arg(saved.errorString()));
    const QByteArray bytes = saved.readAll();
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), fOut) != std::size_t(bytes.size()))
        fOutErrno = errno != 0 ? errno : EIO;
    return exOk;
}

namespace {
// A load of some groups only: the same check of the whole file first (a file refused as a
// whole is refused for a part of it too), then the load's order, the other groups left out.
TConfigTotalResult loadGroups(TConfigTotalSequencer &sequencer, const QString &file, const QStringList &only)
{
    TConfigTotalResult r;
    if (!QFileInfo::exists(file)) {
        r.outcome = TConfigTotalResult::crNoFile;
        return r;
    }
    std::vector<std::vector<ConfigTotal::TLoadElement>> steps;
    if (!ConfigTotal::ReadLoad(file, steps, r.text, r.badKey)) {
        r.outcome = TConfigTotalResult::crError;
        return r;
    }
    TVarsLoader &loader = sequencer.VarsLoader();
    // As a whole load does: logo and frame capture back to normal first.
    sequencer.Driver()->SetVar(Var::PMODE, 0);
    for (const auto &step : steps)
        for (const ConfigTotal::TLoadElement &e : ShowGroups::Only(step, only))
            loader.VarsSetRequest(quint16(e.element.var), e.element.indexes, e.value);
    loader.Start();
    r.outcome = TConfigTotalResult::crOk;
    return r;
}
} // namespace

int TCliClient::cmdLoadConfig(const QString &file, int paceMs, int timeoutMs, const QStringList &only)
{
    TConfigTotalSequencer sequencer;
    sequencer.SetDriver(fDriver.get());
    TVarsLoader &loader = sequencer.VarsLoader();
    loader.Timer().setInterval(paceMs);

    // Done once the loader has sent everything and the device has reported the last
    // element sent: then every message before it has been taken too.
    int lastVar = -1;
    TVarsIndexList lastIndexes;
    bool lastReported = false;
    bool finished = false;
    bool interrupted = false;
    // What each element was sent and what the device reported for it since: a device
    // keeps its own limits (a brightness above its maximum stays at the maximum), and a
    // load that ends as if all was taken would leave the operator believing the file's
    // values are in place. Listed in the order they were sent.
    struct TSent
    {
        int var;
        TVarArrayGetIndex idx;
        quint16 value;
        bool reported = false;
        quint16 report = 0;
    };
    std::vector<TSent> sent;
    QHash<QPair<int, int>, std::size_t> sentAt; // (variable, flat index) -> place in sent
    connect(&loader, &TVarsLoader::OnElementSent, this, [&](quint16 n, const TVarsIndexList &idx, quint16 value) {
        lastVar = n;
        lastIndexes = idx;
        lastReported = false;
        const TVariable &v = fDriver->GetVarData(n);
        if (qstrcmp(v.Answer(), NoAnswerMnemonic) == 0)
            return; // never reported: nothing to compare
        const QPair<int, int> key(n, v.FlatIndexOf(idx));
        const auto it = sentAt.constFind(key);
        if (it == sentAt.cend()) {
            sentAt.insert(key, sent.size());
            sent.push_back({n, idx, value});
        } else {
            sent[*it] = {n, idx, value};
        }
    });
    connect(fDriver.get(), &TClassComDriverIndexed::OnVarReceived, this,
            [&](int n, int, const TVarArrayGetIndex &idx, quint16 value) {
                if (n == lastVar && idx == lastIndexes)
                    lastReported = true;
                const auto it = sentAt.constFind(QPair<int, int>(n, fDriver->GetVarData(n).FlatIndexOf(idx)));
                if (it != sentAt.cend()) {
                    sent[*it].reported = true;
                    sent[*it].report = value;
                }
            });
    connect(&loader, &TVarsLoader::OnFinished, this, [&] { finished = true; });
    connect(&loader, &TVarsLoader::OnInterrupted, this, [&] { interrupted = true; });

    const TConfigTotalResult r = only.isEmpty() ? sequencer.RunLoad(file, true) : loadGroups(sequencer, file, only);
    switch (r.outcome) {
    case TConfigTotalResult::crOk:
    case TConfigTotalResult::crStarted:
        break;
    case TConfigTotalResult::crNoFile:
        return fail(exRefusedFile, QStringLiteral("cannot load \"%1\": no such file").arg(file));
    case TConfigTotalResult::crError:
        return fail(exRefusedFile, r.text);
    case TConfigTotalResult::crAborted:
    case TConfigTotalResult::crRefused:
        return fail(exFailure, r.text);
    }
    const int messages = loader.Count();
    const int bound = timeoutMs + messages * (qMax(paceMs, 1) + 5);
    // A load of groups that hold nothing sends nothing, and nothing is reported back.
    const bool done = waitUntil([&] { return (finished && (lastReported || lastVar < 0)) || interrupted; }, bound);
    if (interrupted || fLost)
        return fail(exNoDevice, QStringLiteral("the device was lost during the load: it holds only part of \"%1\"").arg(file));
    if (!done)
        return fail(exNoDevice, QStringLiteral("the device did not take the whole of \"%1\" in time").arg(file));
    int refused = 0;
    for (const TSent &e : sent) {
        if (e.reported && e.report == e.value)
            continue;
        ++refused;
        const QString name = ElementName(fDriver->GetVarData(e.var), e.idx);
        if (e.reported)
            fail(exRefused, QStringLiteral("the device refused %1=%2 and reports %3").arg(name).arg(e.value).arg(e.report));
        else
            fail(exRefused, QStringLiteral("the device did not report %1 after the set to %2").arg(name).arg(e.value));
    }
    if (refused > 0)
        return fail(exRefused, QStringLiteral("the device holds %1 value(s) other than \"%2\" sets").arg(refused).arg(file));
    return exOk;
}

int TCliClient::cmdDiff(const std::vector<ConfigTotal::TLoadElement> &file,
                        const std::function<std::optional<quint16>(const ConfigTotal::TLoadElement &)> &other)
{
    int differing = 0;
    for (const ConfigTotal::TLoadElement &e : file) {
        const std::optional<quint16> theirs = other(e);
        if (!theirs || *theirs == e.value)
            continue;
        ++differing;
        const int var = e.element.var;
        if (fJson)
            writeLine(QLatin1Char('{') + CliText::jsonElement(OrviaDictionary[var].Name, e.element.indexes)
                      + jsonValue(var, e.element.indexes, e.value) + jsonValue(var, e.element.indexes, *theirs, "other")
                      + QLatin1Char('}'));
        else
            writeLine(ConfigTotal::Key(e.element) + QStringLiteral(": ") + valueText(var, e.value)
                      + QStringLiteral(" -> ") + valueText(var, *theirs));
    }
    return differing > 0 ? exFailure : exOk;
}
