// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>

namespace vurodor
{

// Rounds to the nearest integer, ties to the even one, in the default rounding mode. The same as
// std::nearbyint but cheap enough for per-sample loops: nearbyint is a library call on the
// baseline x86-64 target.
inline double RoundEven(double v)
{
    constexpr double kTwoPow52 = 4503599627370496.0;
    if (!(std::fabs(v) < kTwoPow52))
        return v; // already integral, or not a number
    const double magic = std::copysign(kTwoPow52, v);
    return (v + magic) - magic;
}

// num / den rounded to the nearest integer, ties to the even one, exactly, for den > 0: where a
// quotient lies exactly between two columns or classes, a division in floating point would land
// it in either. The quotient of doubles is only a first guess, corrected in integers, which is
// cheaper than an integer division in the edge scan, where it places every edge.
inline int64_t DivideRoundingToEven(int64_t num, int64_t den)
{
    auto quot = static_cast<int64_t>(static_cast<double>(num) / static_cast<double>(den));
    int64_t rem = num - quot * den;
    while (rem < 0)
    {
        --quot;
        rem += den;
    }
    while (rem >= den)
    {
        ++quot;
        rem -= den;
    }
    const bool up = 2 * rem > den || (2 * rem == den && (quot & 1) != 0);
    return up ? quot + 1 : quot;
}

} // namespace vurodor
