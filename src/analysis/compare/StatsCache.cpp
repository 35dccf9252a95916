// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/compare/StatsCache.h"

#include "core/TKanal.h"

#include <utility>

namespace vurodor
{

// Every field the statistics write is swapped rather than copied, so a second call restores both
// sides exactly. BorrowedStats relies on this in its constructor and destructor. Any field added
// to the computation must be added here too.
void StatsCache::SwapWith(TKanal& k)
{
    using std::swap;
    swap(statsValid_, k.StatsValid);
    swap(histogram_, k.Histogram);
    swap(edgeColumns_, k.EdgeColumns);
    swap(minValue_, k.MinValue);
    swap(maxValue_, k.MaxValue);
    swap(meanValue_, k.MeanValue);
    swap(stdDev_, k.StdDev);
    swap(percentile95_, k.Percentile95);
    swap(binWidth_, k.BinWidth);
    swap(edgesPerHour_, k.EdgesPerHour);
    swap(meanPeak_, k.MeanPeak);
    swap(lastParams_, k.LastParams);
    swap(params_, k.Params);
    swap(sampleInterval_, k.SampleInterval);
    swap(summary_, k.Summary);
}

} // namespace vurodor
