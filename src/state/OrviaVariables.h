#pragma once

#include "Dictionary.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

// The connection life cycle as the windows see it. Fed with the number of every report
// the driver stored, it recognises a new connection (DEV), follows the device's full dump
// (DIESE), holds the dump's change events back while a progress window counts them, then
// replays them on a few milliseconds of work per 16 ms tick so the windows stay painted,
// and declares the console ready. From then on every report raises its variable's change event at once.
class TOrviaVariables : public QObject
{
    Q_OBJECT
public:
    enum TReadInfoStatusConnection {
        _DeviceNotConnected,
        _DeviceConnecting,
        _Device_connected,
        _RemoteControlSoftware_LoadING,
        _RemoteControlSoftware_LoadFinish,
    };
    Q_ENUM(TReadInfoStatusConnection)
    enum TSeqConnection {
        _SeqConnection_Begin,
        _SeqConnection_PresenceDevConnu,
        _SeqConnection_WriteVarTampon,
        _SeqConnection_ReadVarTampon,
    };
    Q_ENUM(TSeqConnection)
    struct TMAXandPointer
    {
        quint16 MP_Max = 0;        // numbers held back in this sequence
        quint16 MP_Pointer = 0;    // numbers already replayed
        qint32 MP_PtrForDIESE = 0; // DIESE reports counted during the dump
    };

    static constexpr int ReplayInterval = 16;
    // The work one replay tick may do, as many events as fit (at least one): the windows
    // still paint between ticks, and a whole dump replays in two or three.
    static constexpr qint64 ReplayBudgetNs = 4'000'000;
    // No cap on the events of a tick beyond the budget.
    static constexpr int DefaultSpeedLoadingVar = 65535;
    // The width of the held-back counter: a longer dump is not a dump of this device.
    static constexpr int MaxHeldBack = 65535;
    // The bar widths of the progress window, in pixels.
    static constexpr int BarWidth = 256;

    explicit TOrviaVariables(QObject *parent = nullptr);

    // Inputs from the driver. A report's number raises its variable's event at once, or is
    // held back for the replay after the dump; true when the event was raised by this call.
    bool SET_VarNumber_Of_TComDriverxx(quint16 n);
    void SET_Connected_Of_TComDriverxx(bool connected);
    void SET_Diese_Of_TComDriverxx(quint16 value) { Private_Word_Diese = value; }
    quint16 VarNumber() const { return FVarNumber; }

    TReadInfoStatusConnection READ_INFO_STATUS_Connection() const { return Private_ReadInfoStatusConnection; }
    TSeqConnection SeqConnection() const { return Private_TSeqConnection_Sequenceure; }
    const TMAXandPointer &MAXandPointer() const { return Private_MAXandPointer; }
    int PourCent() const { return Private_PourCent; }
    // "<caption> <percent>%" while the replay runs, empty otherwise.
    QString Status() const;

    int SPEED_LoadingVar() const { return FSPEED_LoadingVar; }
    void SetSPEED_LoadingVar(int speed) { FSPEED_LoadingVar = qMax(1, speed); }
    int Modulo() const { return Private_Modulo; }
    void SetModulo(int modulo) { Private_Modulo = qBound(1, modulo, 255); } // it divides the bar width
    QString Caption_Device_not_connected() const { return Private_Caption_Device_not_connected; }
    void SetCaption_Device_not_connected(const QString &text) { Private_Caption_Device_not_connected = text; }
    QString Caption_Connecting() const { return Private_Caption_Connecting; }
    void SetCaption_Connecting(const QString &text) { Private_Caption_Connecting = text; }
    QString Caption_Connected() const { return Private_Caption_Connected; }
    void SetCaption_Connected(const QString &text) { Private_Caption_Connected = text; }
    QString Caption_LabelVersion() const { return fLabelVersion; }
    void SetCaption_LabelVersion(const QString &text);

    // What the progress window shows; it repaints on ProgressChanged.
    struct Progress
    {
        bool visible = false;
        QString caption;
        int semi = 0;        // first bar, 0..Modulo
        bool invColor = false;
        int full = 0;        // second bar, percent
    };
    const Progress &ProgressState() const { return fProgress; }
    // Filled widths of the two bars, in pixels.
    int SemiProgressWidth() const;
    int FullProgressWidth() const;

    // One change event per variable: the generic signal, plus a table of handlers.
    template<typename Obj>
    void subscribe(int varNumber, Obj *receiver, void (Obj::*handler)())
    {
        fHandlers[std::size_t(varNumber)].push_back({receiver, [receiver, handler] { (receiver->*handler)(); }});
    }
    bool hasHandler(int varNumber) const;

    // The replay timer's tick; public so tests replay without waiting.
    void ReplayTick();
    QTimer &ReplayTimer() { return Private_Ttimer_Sequenceur; }
    // Tests run the replay's ticks themselves: the timer still starts and stops with the
    // replay, so ReplayTimer().isActive() says a tick is due, but its timeouts run nothing.
    void SetManualReplay(bool manual) { fManualReplay = manual; }
    // Monotonic nanoseconds that the replay's budget is measured on; tests inject their own.
    void SetReplayClock(std::function<qint64()> clock);

signals:
    void CONNECTION_NOTConnectED();
    void CONNECTION_ConnectING();
    void CONNECTION_ConnectED();
    void CONNECTION_RCSoftwareLoadING();
    void CONNECTION_RCSoftwareLoadFinish();
    void CONNECTION_Traitement_PREDebug(quint16 VarNumber);
    // Raised for every variable event, handled or not.
    void OnVarChange(int varNumber);
    // Raised once the variable's handlers have run.
    void OnVarHandled(int varNumber);
    // Raised after OnVarHandled when the event was a held-back one of the dump, replayed:
    // any element of the variable may have changed since its handlers last ran.
    void OnVarReplayed(int varNumber);
    void ProgressChanged();
    // The dump was longer than the held-back list can count: the connection failed.
    void OnSequenceFailed(const QString &reason);

private:
    struct Handler
    {
        QPointer<QObject> receiver;
        std::function<void()> call;
    };

    // True when the variable's event was raised.
    bool Gestion_CallEvent(quint16 n, bool replayed = false);
    void Gestion_SeqConnection();
    bool raiseVarEvent(quint16 n, bool replayed);
    void setStatus(TReadInfoStatusConnection status);
    void backToBegin();
    void showSemi(int value);

    quint16 FVarNumber = 0;
    int Private_PourCent = 0;
    int FSPEED_LoadingVar = DefaultSpeedLoadingVar;
    TMAXandPointer Private_MAXandPointer;
    std::vector<quint16> Private_TstringList_Receive; // held-back numbers, arrival order
    TSeqConnection Private_TSeqConnection_Sequenceure = _SeqConnection_Begin;
    QTimer Private_Ttimer_Sequenceur;
    bool Private_Bool_Connected = false;
    quint16 Private_Word_Diese = 0;
    int Private_Modulo = 100;
    QString Private_Caption_Device_not_connected = QStringLiteral("Device not connected");
    QString Private_Caption_Connecting = QStringLiteral("Connecting...");
    QString Private_Caption_Connected = QStringLiteral("Device connected... Loading...");
    QString fLabelVersion = QStringLiteral("Version:");
    TReadInfoStatusConnection Private_ReadInfoStatusConnection = _DeviceNotConnected;
    Progress fProgress;
    quint64 fSequence = 0; // counts the returns to Begin, so a replay notices it was abandoned
    std::vector<std::vector<Handler>> fHandlers;
    bool fManualReplay = false;
    std::function<qint64()> fReplayClock;
};
