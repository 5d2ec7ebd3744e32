#pragma once

#include "ComDriverOrvia.h"

#include <QString>
#include <QStringList>

// The connection dialog's rules, kept apart from its widgets so that the window only
// shows what they decide.
namespace ConTypeCfg {

inline QString SerialPortNotValidMessage() { return QStringLiteral("Serial Port not valid"); }
inline QString RemotePortNotValidMessage() { return QStringLiteral("Remote Port must be an integer between 0 and 65535."); }
inline QString LocalPortNotValidMessage() { return QStringLiteral("Local Port must be an integer between 0 and 65535."); }

enum TEditKind { ekAddress, ekPort };

struct TRetraitResult
{
    QString text;        // what the edit shows now
    bool rejected = false; // more than three dots: the edit went back (address) or was cleared (port)
    int caretDelta = 0;  // -1 when a zero was dropped from an address, else 0
    int nmbrPoint = 0;   // dots in the resulting text
};

// The filter run on every change of an address or port edit. `lastAccepted` is the
// address edit's last accepted text (fOldTcpIP or fOldUdpIP); ports ignore it.
TRetraitResult ReturnRetraitTextOfString(const QString &text, TEditKind kind, const QString &lastAccepted = QString());

// What the dialog holds when "Apply" is pressed.
struct TConTypeCfgInput
{
    TConnectionType conType = ctNONE;
    QString comPort;          // the selected entry of the port list
    QStringList comPortList;  // the ports found (TContypeCfg::EnumPorts)
    QString udpAddress;
    QString udpRemotePort;
    QString udpLocalPort;
    QString tcpAddress;
    QString tcpRemotePort;
};

// The accepted settings; fields of other connection types keep their current values.
struct TConTypeCfgValues
{
    TConnectionType conType = ctNONE;
    QString comPort;
    int ipLocalPort = 0;
    int ipRemotePort = 0;
    QString ipRemoteAddress;
};

// Validation on "Apply". Returns the error messages in the order the dialog shows them;
// empty when the settings are valid, and only then `values` is complete. `values` comes
// in with the current settings.
QStringList maj_parameters(const TConTypeCfgInput &input, TConTypeCfgValues &values);

// A whole number 0..65535 written in decimal digits, as a port edit must hold.
bool ParsePortNumber(const QString &text, int &port);

// The port a dialog selects for `name`: the name itself when listed, else the first
// listed port, else none.
QString SelectComPort(const QString &name, const QStringList &list);

} // namespace ConTypeCfg
