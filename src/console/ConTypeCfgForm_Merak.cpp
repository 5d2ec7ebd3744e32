/*
 * Shows the connection settings as one panel per connection type and keeps the accepted values in
 * members beside the edits. Typed text is filtered at once, but ports and the UDP address reach
 * the members only when AcceptFields has validated them. MemoState takes the snapshot that
 * ReCallState, ParametersModified and FieldsEdited work against, so it has to run before them. The
 * setters update member and widgets together and emit OnConTypeCfgChange, while Apply and Cancel
 * report the outcome through signals of their own.
 */
#include "ConTypeCfgForm_Merak.h"

#include "ConTypeCfgForm.h"
#include "CustomMessageDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Panel order in the stack: none shows an empty panel.
enum Panel { pnNone, pnSerial, pnUdp, pnTcp };

QLineEdit *makeEdit(const QString &name, const QString &text, QWidget *parent)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(name);
    return e;
}
} // namespace

// Both fallback addresses are copied from fIpRemoteAddress, which must therefore stay declared
// before them, as members are initialised in declaration order.
TConTypeCfgForm_Merak::TConTypeCfgForm_Merak(QWidget *parent)
    : QWidget(parent)
    , fIpRemoteAddress(TClassComDriverIndexed::FactoryDeviceAddress())
    , fOldTcpIP(fIpRemoteAddress)
    , fOldUdpIP(fIpRemoteAddress)
{
    setObjectName(QStringLiteral("ConTypeCfgForm_Merak"));
    setWindowTitle(QStringLiteral("Connection Configuration"));
    setFixedSize(DesignWidth, DesignHeight);

    auto *types = new QGroupBox(QStringLiteral("Connection Type"), this);
    types->setObjectName(QStringLiteral("GroupBox_ConType"));
    auto *typeRow = new QHBoxLayout(types);
    fTypes = new QButtonGroup(this);
    const QString captions[] = {QStringLiteral("NONE"), QStringLiteral("RS232"), QStringLiteral("TCP"), QStringLiteral("UDP")};
    // The order on screen, paired with captions by position. fRadio and the button ids use the
    // enum value instead, so the radios can be rearranged here without touching SetConType.
    const TConnectionType order[] = {ctNONE, ctRS232, ctTCP, ctUDP};
    for (int i = 0; i < 4; ++i) {
        fRadio[order[i]] = new QRadioButton(captions[i], types);
        fRadio[order[i]]->setObjectName(QStringLiteral("RadioButton_") + captions[i]);
        fTypes->addButton(fRadio[order[i]], order[i]);
        typeRow->addWidget(fRadio[order[i]]);
    }
    // idClicked comes from clicks and not from setChecked, so SetConType can check the radio
    // without being called again.
    connect(fTypes, &QButtonGroup::idClicked, this, [this](int id) { SetConType(TConnectionType(id)); });

    fPanels = new QStackedWidget(this);
    // The empty page for pnNone. Pages take their index from the order they are added, which must
    // remain that of Panel: none, serial, UDP, TCP.
    fPanels->addWidget(new QWidget(fPanels));

    auto *serial = new QWidget(fPanels);
    serial->setObjectName(QStringLiteral("Panel_RS232"));
    auto *serialForm = new QFormLayout(serial);
    fPort = new QComboBox(serial);
    fPort->setObjectName(QStringLiteral("ComboBox_Port"));
    fPort->setMinimumWidth(160);
    serialForm->addRow(QStringLiteral("Port :"), fPort);
    connect(fPort, &QComboBox::activated, this, [this](int i) { SetComPort(fPort->itemText(i)); });
    fPanels->addWidget(serial);

    const QString port = QString::number(10500);
    auto *udp = new QWidget(fPanels);
    udp->setObjectName(QStringLiteral("Panel_UDP"));
    auto *udpForm = new QFormLayout(udp);
    fUdpAddress = makeEdit(QStringLiteral("Edit_UDP_RemoteAddress"), fIpRemoteAddress, udp);
    fUdpRemotePort = makeEdit(QStringLiteral("Edit_UDP_RemotePort"), port, udp);
    fUdpLocalPort = makeEdit(QStringLiteral("Edit_UDP_LocalPort"), port, udp);
    udpForm->addRow(QStringLiteral("Remote Address :"), fUdpAddress);
    udpForm->addRow(QStringLiteral("Remote Port :"), fUdpRemotePort);
    udpForm->addRow(QStringLiteral("Local Port :"), fUdpLocalPort);
    fPanels->addWidget(udp);

    auto *tcp = new QWidget(fPanels);
    tcp->setObjectName(QStringLiteral("Panel_TCP"));
    auto *tcpForm = new QFormLayout(tcp);
    fTcpAddress = makeEdit(QStringLiteral("Edit_TCP_RemoteAddress"), fIpRemoteAddress, tcp);
    fTcpRemotePort = makeEdit(QStringLiteral("Edit_TCP_RemotePort"), port, tcp);
    tcpForm->addRow(QStringLiteral("Remote Address :"), fTcpAddress);
    tcpForm->addRow(QStringLiteral("Remote Port :"), fTcpRemotePort);
    fPanels->addWidget(tcp);

    // textEdited reports typing only, not setText, so the corrections filterEdit writes back do
    // not run the filter again. A UDP address stays in its own edit until it is accepted, whereas
    // a TCP address is passed on at once to fIpRemoteAddress and the UDP edit.
    connect(fUdpAddress, &QLineEdit::textEdited, this, [this] { filterEdit(fUdpAddress, true, &fOldUdpIP); });
    connect(fTcpAddress, &QLineEdit::textEdited, this, [this] {
        filterEdit(fTcpAddress, true, &fOldTcpIP);
        SetIpRemoteAddress(fTcpAddress->text());
    });
    for (QLineEdit *e : {fUdpRemotePort, fUdpLocalPort, fTcpRemotePort})
        connect(e, &QLineEdit::textEdited, this, [this, e] { filterEdit(e, false, nullptr); });

    fApply = new QPushButton(QStringLiteral("Apply"), this);
    fApply->setObjectName(QStringLiteral("Button_Apply"));
    fCancel = new QPushButton(QStringLiteral("Cancel"), this);
    fCancel->setObjectName(QStringLiteral("Button_Cancel"));
    connect(fApply, &QPushButton::clicked, this, &TConTypeCfgForm_Merak::Apply);
    connect(fCancel, &QPushButton::clicked, this, &TConTypeCfgForm_Merak::Cancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fApply);
    buttons->addWidget(fCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(types);
    layout->addWidget(fPanels, 1);
    layout->addLayout(buttons);

    // RS232 can be chosen only once AddComPortList has supplied a port.
    fRadio[ctRS232]->setEnabled(false);
    // Comes last because it uses the stack and the radios built above.
    SetConType(ctNONE);
}

// Replaces the edit's text with what the filter allows. With address set, lastAccepted must not be
// null: it supplies the text to go back to and receives the new one. Ports pass null, as a
// rejected port is cleared rather than restored.
void TConTypeCfgForm_Merak::filterEdit(QLineEdit *edit, bool address, QString *lastAccepted)
{
    // Read before setText, which moves the caret to the end. If a zero is dropped with the caret
    // at 5, the delta of -1 puts it back at 4, and qBound keeps it inside a text that became
    // shorter.
    const int caret = edit->cursorPosition();
    const auto r = ConTypeCfg::ReturnRetraitTextOfString(edit->text(), address ? ConTypeCfg::ekAddress : ConTypeCfg::ekPort,
                                                         lastAccepted ? *lastAccepted : QString());
    if (r.text != edit->text()) {
        edit->setText(r.text);
        edit->setCursorPosition(qBound(0, caret + r.caretDelta, int(r.text.size())));
    }
    if (address) {
        fNmbrPoint = r.nmbrPoint;
        if (!r.rejected)
            *lastAccepted = r.text;
    }
}

void TConTypeCfgForm_Merak::SetConType(TConnectionType type)
{
    fConType = type;
    // Indexed by the TConnectionType value, not by the order of the radios; a new type needs an
    // entry here and a page in the stack.
    static const int panels[] = {pnNone, pnSerial, pnUdp, pnTcp};
    fPanels->setCurrentIndex(panels[type]);
    fRadio[type]->setChecked(true);
    emit OnConTypeCfgChange();
}

void TConTypeCfgForm_Merak::SetComPort(const QString &name)
{
    // A name that is not listed is replaced by the first listed port, or by an empty name when
    // there is none. If the combo has no such entry its selection is left alone.
    fComPort = ConTypeCfg::SelectComPort(name, fComPortList);
    const int i = fPort->findText(fComPort);
    if (i >= 0)
        fPort->setCurrentIndex(i);
    emit OnConTypeCfgChange();
}

void TConTypeCfgForm_Merak::SetIpLocalPort(int port)
{
    fIpLocalPort = port;
    fUdpLocalPort->setText(QString::number(port));
    emit OnConTypeCfgChange();
}

void TConTypeCfgForm_Merak::SetIpRemotePort(int port)
{
    // UDP and TCP share one remote port, so both edits are rewritten whichever type is selected.
    fIpRemotePort = port;
    fUdpRemotePort->setText(QString::number(port));
    fTcpRemotePort->setText(QString::number(port));
    emit OnConTypeCfgChange();
}

void TConTypeCfgForm_Merak::SetIpRemoteAddress(const QString &address)
{
    fIpRemoteAddress = address;
    // The caret stays where the operator types.
    for (QLineEdit *e : {fUdpAddress, fTcpAddress}) {
        // When the call comes from typing in the TCP edit, that edit already holds the address and
        // is skipped; only the UDP edit is rewritten.
        if (e->text() != address) {
            const int caret = e->cursorPosition();
            e->setText(address);
            e->setCursorPosition(qMin(caret, int(address.size())));
        }
    }
    // The filter's fallbacks follow, otherwise the next rejected keystroke would bring back an
    // older address.
    fOldTcpIP = fOldUdpIP = address;
    emit OnConTypeCfgChange();
}

void TConTypeCfgForm_Merak::ClearComPortList()
{
    // Empties the list and the combo only: fComPort keeps its name until SetComPort or an accepted
    // Apply changes it.
    fComPortList.clear();
    fPort->clear();
    fRadio[ctRS232]->setEnabled(false);
}

void TConTypeCfgForm_Merak::AddComPortList(const QString &name)
{
    fComPortList << name;
    fPort->addItem(name);
    fRadio[ctRS232]->setEnabled(true);
}

void TConTypeCfgForm_Merak::MemoState()
{
    fOldConType = fConType;
    fOldIpLocalPort = fIpLocalPort;
    fOldIpRemotePort = fIpRemotePort;
    fOldIpRemoteAddress = fIpRemoteAddress;
    fOldComPort = fComPort;
}

// Goes through the setters so that the widgets follow the members, which emits OnConTypeCfgChange
// once per setter. The port list should be filled beforehand: a remembered port that is no longer
// listed is replaced as SetComPort describes.
void TConTypeCfgForm_Merak::ReCallState()
{
    SetConType(fOldConType);
    SetIpLocalPort(fOldIpLocalPort);
    SetIpRemotePort(fOldIpRemotePort);
    SetIpRemoteAddress(fOldIpRemoteAddress);
    SetComPort(fOldComPort);
}

// Compares the members only, so a port or UDP address typed but not yet accepted does not count
// here; FieldsEdited covers those.
bool TConTypeCfgForm_Merak::ParametersModified() const
{
    return fConType != fOldConType || fIpLocalPort != fOldIpLocalPort || fIpRemotePort != fOldIpRemotePort
           || fIpRemoteAddress != fOldIpRemoteAddress || fComPort != fOldComPort;
}

// Compares the edits as text with the snapshot, whichever panel is showing. The serial port counts
// only under RS232, since the combo may show an entry that was never chosen. A change of
// connection type alone is left to ParametersModified.
bool TConTypeCfgForm_Merak::FieldsEdited() const
{
    const QString remotePort = QString::number(fOldIpRemotePort);
    return fTcpAddress->text() != fOldIpRemoteAddress || fUdpAddress->text() != fOldIpRemoteAddress
           || fTcpRemotePort->text() != remotePort || fUdpRemotePort->text() != remotePort
           || fUdpLocalPort->text() != QString::number(fOldIpLocalPort)
           || (fConType == ctRS232 && fPort->currentText() != fOldComPort);
}

bool TConTypeCfgForm_Merak::Apply()
{
    if (!AcceptFields())
        return false;
    // Emitted after the members are updated, so a receiver can read the accepted settings. Calling
    // AcceptFields directly stores them without this signal.
    emit OnConTypeCfgOk();
    return true;
}

bool TConTypeCfgForm_Merak::AcceptFields()
{
    ConTypeCfg::TConTypeCfgInput input;
    input.conType = fConType;
    input.comPort = fPort->currentText();
    input.comPortList = fComPortList;
    input.udpAddress = fUdpAddress->text();
    input.udpRemotePort = fUdpRemotePort->text();
    input.udpLocalPort = fUdpLocalPort->text();
    input.tcpAddress = fTcpAddress->text();
    input.tcpRemotePort = fTcpRemotePort->text();
    // Starts from the current settings because validation fills in only the fields of the selected
    // type; the others are then copied back unchanged.
    ConTypeCfg::TConTypeCfgValues values{fConType, fComPort, fIpLocalPort, fIpRemotePort, fIpRemoteAddress};
    const QStringList errors = ConTypeCfg::maj_parameters(input, values);
    for (const QString &e : errors)
        CustomMessageDialog(e, mtError, mbOK, this);
    // One error is enough to keep every member as it was, and fExit is not set.
    if (!errors.isEmpty())
        return false;
    fComPort = values.comPort;
    fIpLocalPort = values.ipLocalPort;
    fIpRemotePort = values.ipRemotePort;
    fIpRemoteAddress = values.ipRemoteAddress;
    fExit = true;
    return true;
}

// Only marks the exit as cancelled and says so: the edits and members keep their contents, and
// going back to the snapshot takes a call to ReCallState.
void TConTypeCfgForm_Merak::Cancel()
{
    fExit = false;
    emit OnConTypeCfgCancel();
}
