// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/TimeRange.h"

#include <cmath>
#include <utility>

namespace vurodor
{

int32_t NearestSampleIndex(const std::vector<double>& times, double t, int32_t current)
{
    double best = 2147483647.0;
    int32_t index = current;
    for (size_t i = 0; i < times.size(); ++i)
    {
        const double d = std::fabs(times[i] - t);
        // Strict comparison keeps the earlier index on equal distances: stamps {1, 3} and t = 2
        // give 0. A NaN distance never wins.
        if (d < best)
        {
            best = d;
            index = static_cast<int32_t>(i);
        }
    }
    return index;
}

SampleRange TypedTimeSpan(const std::vector<double>& times, double von, double bis,
                          SampleRange current)
{
    SampleRange r{NearestSampleIndex(times, von, current.From),
                  NearestSampleIndex(times, bis, current.To)};
    if (r.To < r.From)
        std::swap(r.From, r.To);
    // Widening comes before clamping: ends 10 and 40 (30 steps) become -40 and 90, then From is
    // cut to 0, so a span near an edge stays shorter than 100 steps.
    if (static_cast<int64_t>(r.To) - r.From < kShortestTypedSpan)
    {
        r.From -= kShortestTypedSpan / 2;
        r.To += kShortestTypedSpan / 2;
    }
    if (r.From < 0)
        r.From = 0;
    const auto last = static_cast<int32_t>(times.size()) - 1;
    if (r.To > last)
        r.To = last;
    return r;
}

} // namespace vurodor
