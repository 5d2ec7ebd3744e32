#pragma once

#include <QDialog>
#include <QVector>

class QLabel;
class QPlainTextEdit;
class QTabWidget;

// The About window: the console's version, the device's version and checksums, and the
// device's status lines.
class TForm_About : public QDialog
{
    Q_OBJECT
public:
    static constexpr int CardCount = 6;

    explicit TForm_About(QWidget *parent = nullptr);

    void SetSoftwareVersion(const QString &text);
    void SetDeviceVersion(const QString &text);
    void SetVERI1(quint16 value);
    void SetVERI2(quint16 value);
    void SetVERI3(quint16 value);
    void SetVERI4(quint16 value);
    void SetOPT(int card, quint16 value);
    void SetREV(int card, quint16 value);
    void SetVERK(int card, int component, quint16 value);
    // The card and the component the next checksum is for.
    void SetDIM_CARD(int card) { FDIM_CARD = card; }
    void SetDIM_COMPONENT(int component) { FDIM_COMPONENT = component; }
    int DIM_CARD() const { return FDIM_CARD; }
    int DIM_COMPONENT() const { return FDIM_COMPONENT; }
    void AddStatusLine(const QString &line);
    // The seventh card page is for a model this console does not drive.
    void HideRfPage();

    QString VersionText() const;
    QString DeviceVersionText() const;
    QString StatusText() const;

private:
    QLabel *Image_About;
    QLabel *Label_Version;
    QLabel *label_verupd;
    QLabel *Label_VERI[4];
    QLabel *Label_Opt;
    QTabWidget *fCards;
    QPlainTextEdit *Label_test_code;
    quint16 FOPT = 0, FREV = 0;
    int FDIM_CARD = 0, FDIM_COMPONENT = 0;
    QVector<QVector<quint16>> fVERK;
};
