// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/GuidanceBands.h"

#include "core/TKanal.h"
#include "core/Units.h"

#include <cmath>

namespace vurodor
{

namespace
{

bool HasLevels(char unitCode) { return GuidanceLevel(unitCode, 0) > 0; }

} // namespace

bool HasGuidanceLevels(char unitCode) { return HasLevels(unitCode); }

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
    if (!HasLevels(unitCode))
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
    if (!HasLevels(k.UnitCode) || from < 0 || from > to || to >= k.Count())
        return std::nullopt;
    const double l0 = GuidanceLevel(k.UnitCode, 0);
    const double l1 = GuidanceLevel(k.UnitCode, 1);
    const double l2 = GuidanceLevel(k.UnitCode, 2);
    // Counts below each level; the bands are their differences. Compared in double, as the
    // histogram colours its bars, so that a value on a level lands where its bar is coloured.
    int64_t below0 = 0, below1 = 0, below2 = 0;
    const float* s = k.Samples.data();
    for (int32_t i = from; i <= to; ++i)
    {
        const double v = std::fabs(static_cast<double>(s[i]));
        below0 += v < l0;
        below1 += v < l1;
        below2 += v < l2;
    }
    return SharesOfCounts({below0, below1, below2}, static_cast<int64_t>(to) - from + 1);
}

} // namespace vurodor
