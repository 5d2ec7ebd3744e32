#pragma once

// Nearest integer of num / den (num >= 0, den > 0), a half going to the even neighbour, as
// every rounding of the console does. Integer arithmetic keeps the halves exact.
inline constexpr long long RoundHalfEven(long long num, long long den)
{
    long long q = num / den;
    const long long twiceRest = 2 * (num % den);
    if (twiceRest > den || (twiceRest == den && (q & 1)))
        ++q;
    return q;
}
