// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace vurodor
{

// A viewed range of sample indices, both ends inclusive.
struct SampleRange
{
    int32_t From = 0;
    int32_t To = 0;
};

// The index of the time stamp nearest to t; on equal distances the lowest index. Every stamp is
// looked at (a meter clock may have jumped, so the axis need not be sorted). An empty axis
// gives `current`.
int32_t NearestSampleIndex(const std::vector<double>& times, double t, int32_t current);

// Fewer steps than this between the ends of a typed span widen it by half as many on each side.
constexpr int32_t kShortestTypedSpan = 100;

// The view that the typed span von .. bis gives: each end on its nearest sample (the current
// ends stay for an empty axis), the ends swapped when bis lies before von, a span of fewer than
// 100 steps widened by 50 samples on each side, then clamped to the recording.
SampleRange TypedTimeSpan(const std::vector<double>& times, double von, double bis,
                          SampleRange current);

} // namespace vurodor
