#pragma once

#include "ClassComDriverIndexed.h"

#include <string>
#include <string_view>
#include <unordered_map>

// One report line of the device, taken apart. Pure data, so the parser can be used
// (and tested) without a link.
struct TReportLine
{
    enum Kind {
        rlEmpty,    // no mnemonic: the line starts with a digit or a control character
        rlFound,    // the mnemonic of a known variable, well formed
        rlUnknown,  // a mnemonic no variable answers with, well formed
        rlRejected, // a field that is not a number, too many indexes, a value out of range
    };
    Kind kind = rlEmpty;
    int varNumber = -1;          // rlFound: the variable; rlUnknown: the number of variables
    std::string_view mnemonic;   // points into the parsed line
    TVarArrayGetIndex indexes;
    quint16 value = 0;
    bool valueAboveLimit = false; // a value above 65535, replaced by 0
    long long rawValue = 0;
};

// The first to hear of a stored report, called straight from the parser: a dump is
// thousands of lines, and a signal per line costs more than parsing it.
class ReportSink
{
public:
    virtual ~ReportSink() = default;
    virtual void reportReceived(int varNumOfVar, int VarNmbrArrayIndex, const TVarArrayGetIndex &VarArrayGetIndex,
                                quint16 value) = 0;
};

// The text protocol: builds set and query messages and parses the device's reports
// into the variable store.
class TComDriverIndexed : public TClassComDriverIndexed
{
    Q_OBJECT
public:
    static constexpr int MaxIndexes = 3;

    TComDriverIndexed(const TVarDescriptor *dictionary, int count, QObject *parent = nullptr);

    void AnalyseRec() override;
    void SendVar(int varNumber, quint16 value) override;
    void SendVar(int varNumber, const TVarArrayGetIndex &indexes, quint16 value) override;
    void QueryVar(int varNumber) override;
    void QueryVar(int varNumber, const TVarArrayGetIndex &indexes) override;
    void UpdateVariable(bool found, int varNumber, quint16 value, const TVarArrayGetIndex &indexes,
                        std::string_view mnemonic);

    // The one direct receiver of every stored report, told before OnVarReceived's
    // listeners (none: only the signal).
    void SetReportSink(ReportSink *sink) { fSink = sink; }

    // Takes one line (without its CR LF) apart.
    TReportLine ParseLine(std::string_view line) const;

    // The message texts, exactly as sent.
    static QByteArray BuildSet(const char *request, const TVarArrayGetIndex &indexes, quint16 value);
    static QByteArray BuildQuery(const char *request, const TVarArrayGetIndex &indexes);

protected:
    // A report was stored and its receivers told: the driver's own follow-up.
    virtual void reportStored(int varNumber) { Q_UNUSED(varNumber) }
    // Which optional signals have receivers, asked of Qt only after a connection changed:
    // a full dump is thousands of lines, and most of these signals have no receiver.
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    void sendMessage(int varNumber, const QByteArray &message);
    void handleLine(std::string_view line);
    void refreshReceivers();

    std::unordered_map<std::string_view, int> fByAnswer;
    // Reports come in runs of one variable: the last mnemonic found is tried first. It
    // points into the dictionary, never into a received line.
    mutable std::string_view fLastMnemonic;
    mutable int fLastVar = -1;
    bool fReceiversDirty = true;
    bool fWantRecString = true;
    bool fWantBefore = true;
    bool fWantAfter = true;
    bool fWantReceived = true;
    ReportSink *fSink = nullptr;
};
