#pragma once

#include <cstdint>

// The device's dictionary of variables, shared by the console, the simulator and the
// command-line client. Everything about a variable (name, dimensions, limits, default,
// mnemonics) comes from DictionaryTable.inc and nowhere else.

struct TVarDescriptor
{
    const char *Name;                // e.g. "PE_POS_H"
    int VarNmbrArrayIndex;           // number of dimensions, 0 (scalar) to 3
    const char *VarArrayMinMaxIndex; // e.g. "[0..10][0..9]", empty for a scalar
    std::uint16_t Min;
    std::uint16_t Max;
    std::uint16_t Default;
    const char *Request;             // mnemonic the console sends (set and query)
    const char *Answer;              // mnemonic of the device's report; "NULL" if never reported
};

namespace Var {
enum Number : int {
#define ORVIA_VAR(num, name, dims, ndims, mn, mx, def, req, ans) name = num,
#include "DictionaryTable.inc"
#undef ORVIA_VAR
};
} // namespace Var

inline constexpr TVarDescriptor OrviaDictionary[] = {
#define ORVIA_VAR(num, name, dims, ndims, mn, mx, def, req, ans) {#name, ndims, dims, mn, mx, def, req, ans},
#include "DictionaryTable.inc"
#undef ORVIA_VAR
};

inline constexpr int OrviaVarCount = int(sizeof(OrviaDictionary) / sizeof(OrviaDictionary[0]));
static_assert(OrviaVarCount == 311, "the device has 311 variables");
static_assert(Var::OSD_DISPLAYED_FIELDS == 310);

// The receive mnemonic of variables that the device never reports.
inline constexpr char NoAnswerMnemonic[] = "NULL";
