// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/compare/CompareAlignment.h"

#include <cstdint>
#include <vector>

namespace vurodor
{

// The common time axis of two aligned recordings cut into equal steps, so that zoom, scroll and
// scroll bar can work on step indices as the viewer works on sample indices: step 0 is the first
// sample of either recording, step Last reaches the last one. A step is the shorter of the two
// mean sample intervals, so "at least 10 samples" keeps meaning about that much of the finer
// recording (and never fewer than 2^30 steps would need).
struct CompareAxis
{
    double Start = 0;
    double Step = 0;   // days; 0 when there is nothing to navigate
    int32_t Last = -1; // the last step index

    // Builds the axis over both recordings; Last stays -1 when they hold no duration.
    static CompareAxis Of(const std::vector<double>& timesA, const std::vector<double>& timesB,
                          const AlignedOffsets& offsets);

    double TimeAt(int32_t i) const { return Start + static_cast<double>(i) * Step; }
    // The step nearest to t, within 0..Last.
    int32_t IndexAt(double t) const;
};

} // namespace vurodor
