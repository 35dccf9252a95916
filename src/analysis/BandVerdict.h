// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/GuidanceBands.h"

#include <array>

namespace vurodor
{

// The share of the time above which a band counts as reached: a single spike does not make a
// night "red", a level exceeded for a few minutes of it does.
constexpr double kBandReachedShare = 1.0;

// The highest guidance band reached for more than minShare per cent of the time. A band counts as
// reached by the time spent in it or in any band above it: "the red level was exceeded for 3 % of
// the night" holds when 2 % were red and 1 % magenta, although neither alone passes 1 %. Band 0
// when no level was exceeded long enough.
int HighestBandReached(const std::array<double, kGuidanceBandCount>& shares,
                       double minShare = kBandReachedShare);

// The per cent of the time spent in band or above it.
double ShareAtOrAbove(const std::array<double, kGuidanceBandCount>& shares, int band);

} // namespace vurodor
