// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/GuidanceBands.h"

#include "core/LevelCounter.h"
#include "core/TKanal.h"
#include "core/Units.h"

#include <cmath>

namespace vurodor
{

bool HasGuidanceLevels(char unitCode) { return GuidanceLevel(unitCode, 0) > 0; }

std::array<double, 3> GuidanceLevelsOf(char unitCode)
{
    return {GuidanceLevel(unitCode, 0), GuidanceLevel(unitCode, 1), GuidanceLevel(unitCode, 2)};
}

std::array<double, kGuidanceBandCount> SharesOfCounts(const std::array<int64_t, 3>& below,
                                                      int64_t n)
{
    const double perCent = 100.0 / static_cast<double>(n);
    return {static_cast<double>(below[0]) * perCent,
            static_cast<double>(below[1] - below[0]) * perCent,
            static_cast<double>(below[2] - below[1]) * perCent,
            static_cast<double>(n - below[2]) * perCent};
}

int GuidanceBandOf(char unitCode, double value)
{
    if (!HasGuidanceLevels(unitCode))
        return -1;
    const double v = std::fabs(value);
    int band = 0;
    while (band < kGuidanceBandCount - 1 && !(v < GuidanceLevel(unitCode, band)))
        ++band;
    return band;
}

std::optional<std::array<double, kGuidanceBandCount>> GuidanceBandShares(const TKanal& k,
                                                                         int32_t from, int32_t to)
{
    if (!HasGuidanceLevels(k.UnitCode) || from < 0 || from > to || to >= k.Count())
        return std::nullopt;
    // Counted as the histogram colours its bars (|double(v)| < level), so that a value on a level
    // lands where its bar is coloured; the bands are the differences of the counts.
    stats::LevelCounter counter(GuidanceLevelsOf(k.UnitCode));
    counter.Add(k.Samples.data() + from, static_cast<int64_t>(to) - from + 1);
    return SharesOfCounts(counter.Below(), static_cast<int64_t>(to) - from + 1);
}

} // namespace vurodor
