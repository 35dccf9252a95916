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

// The share of the samples from..to (inclusive, every sample as the statistics count them) that
// lies in each band, in per cent. Nothing for a unit without guidance levels or for a range that
// is empty or lies outside the samples.
std::optional<std::array<double, kGuidanceBandCount>> GuidanceBandShares(const TKanal& k,
                                                                         int32_t from, int32_t to);

} // namespace vurodor
