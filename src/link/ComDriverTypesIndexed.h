#pragma once

#include "Dictionary.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVarLengthArray>

#include <array>
#include <cstdint>
#include <vector>

// Index list of one element, first dimension first. Inline storage for the three
// dimensions a device variable can have, so parsing a report never allocates.
using TVarArrayGetIndex = QVarLengthArray<int, 3>;
using TVarsIndexList = TVarArrayGetIndex;

// The mirror of one device variable: a scalar or an array of one to three dimensions,
// each indexed from 0. Values start at 0, not at the default: the mirror holds only
// what the device has reported.
class TVariable
{
public:
    explicit TVariable(const TVarDescriptor &descriptor);

    const char *Name() const { return fDescriptor->Name; }
    std::uint16_t Min() const { return fMin; }
    std::uint16_t Max() const { return fMax; }
    std::uint16_t DefaultValue() const { return fDefaultValue; }
    const char *Request() const { return fDescriptor->Request; }
    const char *Answer() const { return fDescriptor->Answer; }
    const TVarDescriptor &Descriptor() const { return *fDescriptor; }

    bool InfoOutOfLimited() const { return fInfoOutOfLimited; }
    bool GetInfoOutOfLimited() const { return fInfoOutOfLimited; }
    void SetInfoOutOfLimited(bool value) { fInfoOutOfLimited = value; }

    // Number of dimensions and the length of each (unused lengths are 0).
    int DimensionCount() const { return fDimCount; }
    int DimensionLength(int dim) const { return dim >= 0 && dim < fDimCount ? fDimLen[dim] : 0; }
    // Number of stored elements (1 for a scalar).
    int ElementCount() const { return fDimCount == 0 ? 1 : int(fValues.size()); }

    // nDims is the number of indexes given. A count that does not match the variable's
    // dimensions addresses storage that does not exist and is refused like an index
    // beyond the end.
    void SetValue(int nDims, const int *indexes, std::uint16_t value);
    void SetValue(const TVarArrayGetIndex &indexes, std::uint16_t value)
    {
        SetValue(int(indexes.size()), indexes.constData(), value);
    }
    std::uint16_t GetValue(int nDims, const int *indexes);
    // The element's place in first-index-slowest order (0 for a scalar), -1 outside the variable.
    int FlatIndexOf(const TVarArrayGetIndex &indexes) const
    {
        if (fDimCount == 0)
            return indexes.isEmpty() ? 0 : -1;
        return flatIndex(int(indexes.size()), indexes.constData());
    }
    // Whether the indexes name an element: as many as the dimensions, each within its length.
    bool Addresses(int nDims, const int *indexes) const
    {
        return nDims == fDimCount && (nDims == 0 || flatIndex(nDims, indexes) >= 0);
    }
    // SetValue that also says whether the element read (as GetValue reads it) another
    // value before; one lookup instead of two on the receive path. False when refused.
    bool Store(int nDims, const int *indexes, std::uint16_t value, bool &changed);
    std::uint16_t GetValue(const TVarArrayGetIndex &indexes)
    {
        return GetValue(int(indexes.size()), indexes.constData());
    }
    // Stores a scalar without any check (clears DEV before the device is asked for it).
    void ForceValue(std::uint16_t value) { fValuesDim0 = value; }

    // Flat element access in first-index-slowest order, for dumps and files.
    std::uint16_t ElementAt(int flat) const { return fDimCount == 0 ? fValuesDim0 : fValues[std::size_t(flat)]; }
    TVarArrayGetIndex IndexesOf(int flat) const;

    // Reads the dimension lengths out of a dimension text such as "[0..10][0..9]".
    static std::array<int, 3> ParseDimensions(const char *text, int count);

private:
    int flatIndex(int nDims, const int *indexes) const; // -1 when outside the storage

    const TVarDescriptor *fDescriptor;
    bool fInfoOutOfLimited = false;
    std::uint16_t fMin, fMax, fDefaultValue;
    int fDimCount;
    std::array<int, 3> fDimLen{};
    std::uint16_t fValuesDim0 = 0;
    std::vector<std::uint16_t> fValues; // arrays, first index slowest
};

// The one check of an element's address, for everything that reads, stores or sends one.
inline bool AddressesElement(const TVariable &var, const TVarArrayGetIndex &indexes)
{
    return var.Addresses(int(indexes.size()), indexes.constData());
}

// "NAME[i][j]" for an element, "NAME" for a scalar.
QString ElementName(const TVariable &var, const TVarArrayGetIndex &indexes);
// Parses "NAME", "NAME[i]", "NAME[i][j]"...; false if the text is not of that form or the
// name is unknown. The indexes are not checked against the dimensions.
bool ParseElementName(const QString &text, int &varNumber, TVarArrayGetIndex &indexes);
// The variable number of a name, or -1.
int FindVarNumber(QStringView name);

// Value lookups over tables of device codes or texts.
int FindIndexOfVar(int value, const int *table, int count);
template<std::size_t N> int FindIndexOfVar(int value, const int (&table)[N]) { return FindIndexOfVar(value, table, int(N)); }
inline int FindIndexOfVar(int value, const QList<int> &table) { return FindIndexOfVar(value, table.constData(), int(table.size())); }

int FindVarOfIndex(int index, const int *table, int count);
template<std::size_t N> int FindVarOfIndex(int index, const int (&table)[N]) { return FindVarOfIndex(index, table, int(N)); }
inline int FindVarOfIndex(int index, const QList<int> &table) { return FindVarOfIndex(index, table.constData(), int(table.size())); }

bool IfStringInTab(const QString &text, const QStringList &table, int &position);

inline bool ReturnIfBitOfValue(int bit, int value)
{
    const unsigned mask = 1u << bit;
    return (unsigned(value) & mask) == mask;
}

// Warnings of the link that are not tied to one driver (a list position that has no
// entry). The console shows them; the command-line client prints them.
class TLinkWarnings : public QObject
{
    Q_OBJECT
public:
    static TLinkWarnings &instance();
signals:
    void OnWarning(const QString &text);
};
