#pragma once

#include <cmath>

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

} // namespace vurodor
