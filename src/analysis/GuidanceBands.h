// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vurodor
{

class TKanal;

// The four guidance bands of a unit, as the histogram colours them: below level 0, from level 0
// to below level 1, from level 1 to below level 2, and at or above level 2. A value exactly on a
// level belongs to the band above it.
constexpr int kGuidanceBandCount = 4;

// The band of a value's magnitude for a unit; -1 for a unit without guidance levels.
int GuidanceBandOf(char unitCode, double value);

// The shares of the bands in per cent for n samples of which below[i] lie below level i (the
// counts that GuidanceBandShares makes, or the statistics make with the levels of the unit).
std::array<double, kGuidanceBandCount> SharesOfCounts(const std::array<int64_t, 3>& below,
                                                      int64_t n);

// The three levels of a unit, as the bands are counted with them.
std::array<double, 3> GuidanceLevelsOf(char unitCode);

// True for a unit with guidance levels.
bool HasGuidanceLevels(char unitCode);

// The share of the samples from..to (inclusive, every sample as the statistics count them) that
// lies in each band, in per cent. Nothing for a unit without guidance levels or for a range that
// is empty or lies outside the samples.
std::optional<std::array<double, kGuidanceBandCount>> GuidanceBandShares(const TKanal& k,
                                                                         int32_t from, int32_t to);

} // namespace vurodor
