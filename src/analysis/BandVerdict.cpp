// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/BandVerdict.h"

namespace vurodor
{

double ShareAtOrAbove(const std::array<double, kGuidanceBandCount>& shares, int band)
{
    double sum = 0;
    for (int b = kGuidanceBandCount - 1; b >= band && b >= 0; --b)
        sum += shares[static_cast<size_t>(b)];
    return sum;
}

int HighestBandReached(const std::array<double, kGuidanceBandCount>& shares, double minShare)
{
    // The shares are counts times 100 / n: 3 samples of 300 may come out a hair above 1 %. A share
    // that close to the limit is on it, and on it is not more than it.
    constexpr double kRounding = 1e-9;
    for (int band = kGuidanceBandCount - 1; band > 0; --band)
        if (ShareAtOrAbove(shares, band) > minShare + kRounding)
            return band;
    return 0;
}

} // namespace vurodor
