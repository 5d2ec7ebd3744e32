#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

enum TTypeReadWrite { _Read, _Write };

// Stamps a text file with a "CheckSum=" line and verifies it after reading. It catches
// accidental damage and hand edits of the settings file; it protects nothing.
class TCheckSum_Paldrin : public QObject
{
    Q_OBJECT
public:
    static constexpr char KeyName[] = "CheckSum";
    // The warning the window shows (and the command-line client prints) on a mismatch.
    static QString InvalideFileMessage() { return QStringLiteral("Invalid ini file"); }

    explicit TCheckSum_Paldrin(QObject *parent = nullptr);

    // Sticky: one failed verification marks the component for its whole life, so that
    // the file is not silently overwritten at exit.
    bool InvalideFile() const { return FInvalideFile; }

    TTypeReadWrite Read_or_Write() const { return FTypeReadWrite; }
    void SetRead_or_Write(TTypeReadWrite mode) { FTypeReadWrite = mode; }

    // Runs what Read_or_Write selects: _Write stamps the list (adds or replaces its
    // checksum line), _Read verifies it and leaves it unchanged. Returns false only when
    // a verification found a mismatch.
    bool SetStringlist_With_CheckSum(QStringList &list);

    void Stamp(QStringList &list);
    bool Verify(const QStringList &list);

    // The sum over the lines, each followed by CR LF, up to and including the "C" of the
    // first "CheckSum"; the first character is counted twice. Characters from 128 up all
    // count as 128, so the sum does not depend on how the file's encoding is read.
    static quint32 Sum(const QStringList &lines);

    int PosChecksum() const { return FPosChecksum; }
    quint32 NumChecksum() const { return FNumChecksum; }

signals:
    void OnInvalideFileNotifyChange();

private:
    static quint32 sum(const QString &text, int &pos);

    TTypeReadWrite FTypeReadWrite = _Read;
    int FPosChecksum = 0;
    quint32 FNumChecksum = 0;
    bool FInvalideFile = false;
};
