// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TStatsParams.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace vurodor
{

// Whether the step from prev to cur is an edge under the channel's criterion and threshold
// (only EdgeCriterion and EdgeThreshold of params are read). sampleInterval is in days; the
// slope criterion needs it to be longer than a hundredth of a second. Inline because the
// statistics ask it for every sample of the view.
inline bool IsEdge(const TStatsParams& params, double sampleInterval, double prev, double cur)
{
    constexpr double kSecondsPerDay = 3600.0 * 24.0;
    // Below this interval (a hundredth of a second, in days) a slope is meaningless: equal or
    // nearly equal time stamps would divide by almost nothing.
    constexpr double kShortestSlopeInterval = 1.0 / 8640000.0;
    const double p = params.EdgeThreshold;
    switch (params.EdgeCriterion)
    {
    case AbsIncrement:
        return cur - prev > p;
    case RelIncrement:
        return cur > p * prev;
    case Slope:
        return std::fabs(sampleInterval) > kShortestSlopeInterval &&
               (cur - prev) / (sampleInterval * kSecondsPerDay) > p;
    case AbsThreshold:
        return prev < p && cur > p;
    default:
        return false;
    }
}

// The short name of a criterion as the statistics panel labels its threshold row (texts 9..12);
// empty for a criterion outside 0..3.
std::string EdgeCriterionName(int32_t criterion);

} // namespace vurodor
