#include "ComDriverOrvia.h"

TComDriverOrvia::TComDriverOrvia(QObject *parent)
    : TComDriverIndexed(OrviaDictionary, OrviaVarCount, parent)
{
}

void TComDriverOrvia::reportStored(int varNumber)
{
    // After every receiver has seen the report: taking the answer may connect the device
    // and ask its dump, which the receivers are to hear of after the answer itself.
    if (varNumber == Var::DEV) {
        fDevAnswered = true;
        connectionAnswerArrived();
    }
    else if (varNumber == Var::DIESE && GetVar(Var::DIESE) != 0)
        fDumpStarted = true;
}

TVarDescriptor TComDriverOrvia::VarAbout(int number) const
{
    return OrviaDictionary[number];
}

void TComDriverOrvia::VarsSet(int number, const TVarsIndexList &indexes, quint16 value)
{
    SendVar(number, indexes, value);
}

bool TComDriverOrvia::IsSupportedCode(int code)
{
    return (code >= 74 && code <= 86) || (code >= 91 && code <= 95);
}

void TComDriverOrvia::SendConnectionRequest()
{
    // The next test passes only if the device answers this request. The mirror keeps the
    // model meanwhile: every window that reads it would otherwise see no device for one
    // answer's delay each supervision period, and drop the reports that came in then.
    fDevAnswered = false;
    QueryVar(Var::DEV);
}

bool TComDriverOrvia::IsConnectionAcknowledged()
{
    return fDevAnswered && DevSupported(GetVar(Var::DEV));
}

void TComDriverOrvia::RepeatConnectionRequest()
{
    // Not cleared: an answer to the first request may have arrived since.
    QueryVar(Var::DEV);
}

void TComDriverOrvia::NotifyDisconnection()
{
    fDevAnswered = false;
    SetVar(Var::DEV, 0);
}

void TComDriverOrvia::QueryAllVars()
{
    // Asked at once on the device's answer, the supervision may look before the echo.
    fDumpStarted = ConMode() != cmVAR;
    if (ConMode() == cmVAR)
        SetVar(Var::DIESE, 1);
}

bool TComDriverOrvia::QueryAllVarsDone()
{
    return fDumpStarted && GetVar(Var::DIESE) == 0;
}
