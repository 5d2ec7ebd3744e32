#pragma once

#include "ComDriverIndexed.h"

// The driver of the Orvia device family: the dictionary of its 311 variables, the test
// of a supported model and the request for a full report of every variable.
class TComDriverOrvia : public TComDriverIndexed
{
    Q_OBJECT
public:
    explicit TComDriverOrvia(QObject *parent = nullptr);

    TVarDescriptor VarAbout(int number) const;
    using TComDriverIndexed::QueryVar;
    // A set message with an explicit index list (the loader's way of sending).
    void VarsSet(int number, const TVarsIndexList &indexes, quint16 value);

    static bool IsSupportedCode(int code);
    bool DevSupported(int code) const override { return IsSupportedCode(code); }
    void SendConnectionRequest() override;
    void RepeatConnectionRequest() override;
    bool IsConnectionAcknowledged() override;
    void NotifyDisconnection() override;
    void QueryAllVars() override;
    bool QueryAllVarsDone() override;

protected:
    void reportStored(int varNumber) override;

private:
    // The device has begun the dump asked for (its DIESE echo came back): only then can a
    // DIESE of 0 mean the dump is over, and not that it has not started yet.
    bool fDumpStarted = true;
    // The device reported its model since the last identity request.
    bool fDevAnswered = false;
};
