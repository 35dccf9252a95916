// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/mp/MPColourScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vurodor
{

// Example: lo 10, hi 100 and x = 31.6 give about 0.5, the middle of the decade. The early zero
// also keeps the logarithm away from a lo that is zero or negative.
double LogFraction(double lo, double hi, double x)
{
    if (lo < 0.001 || std::fabs(hi / lo) < 0.001 || x <= lo)
        return 0;
    if (x >= hi)
        return 1;
    return std::log(x / lo) / std::log(hi / lo);
}

QRgb Blend(QRgb a, QRgb b, double f)
{
    if (!(f >= 0)) // also a NaN
        f = 0;
    f = std::min(f, 1.0);
    auto mix = [f](int ca, int cb)
    {
        // nearbyint rounds under the current rounding mode, by default to nearest with halves to
        // even. So f = 0.5 between 0 and 255 gives 127.5, which becomes 128.
        const double v = std::nearbyint((1 - f) * ca + f * cb);
        return static_cast<int>(std::clamp(v, 0.0, 255.0));
    };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

QRgb BlendRange(QRgb a, QRgb b, double lo, double hi, double x)
{
    if (x <= lo)
        return a;
    if (x >= hi)
        return b;
    return Blend(a, b, LogFraction(lo, hi, x));
}

// All three levels being zero means the quantity has no levels, and every value gets the neutral
// grey.
MPColourScale::MPColourScale(double level1, double level2, double level3)
    : HasLevels(level1 != 0 || level2 != 0 || level3 != 0), L1(level1), L2(level2), L3(level3)
{
    // Each boundary between two level points is their geometric mean, and L3 is the geometric mean
    // of L2 and S4. With L1 = 40, L2 = 80 and L3 = 160: R = 20, S1 ≈ 28.3, S2 ≈ 56.6, S3 ≈ 113 and
    // S4 = 320.
    R = L1 / 2;
    S1 = std::sqrt(R * L1);
    S2 = std::sqrt(L1 * L2);
    S3 = std::sqrt(L2 * L3);
    // Without a second level there is no top of the scale: everything above L3 blends to violet.
    S4 = L2 != 0 ? L3 * L3 / L2 : std::numeric_limits<double>::infinity();
}

// The ranges are half-open and rise in order. Each of C1 to C6 is reached exactly at its lower
// boundary, and each range blends logarithmically toward the next colour.
QRgb MPColourScale::ScaleColour(double x) const
{
    using namespace mpcolour;
    if (!HasLevels)
        return NoLevels;
    if (x < R)
        return C0;
    if (x < S1)
        return BlendRange(C0, C1, R, S1, x);
    if (x < L1)
        return BlendRange(C1, C2, S1, L1, x);
    if (x < S2)
        return BlendRange(C2, C3, L1, S2, x);
    if (x < L2)
        return BlendRange(C3, C4, S2, L2, x);
    if (x < S3)
        return BlendRange(C4, C5, L2, S3, x);
    if (x < L3)
        return BlendRange(C5, C6, S3, L3, x);
    if (x < S4)
        return BlendRange(C6, C7, L3, S4, x);
    return C7;
}

} // namespace vurodor
