// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/compare/RangeFigures.h"
#include "core/SampleSummary.h"
#include "core/TStatsParams.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vurodor
{

class TKanal;

// A statistics cache of a channel kept apart from the channel's own, which the viewer's panels
// and graph show. Lending it to the channel (BorrowedStats) lets the statistics code compute
// another range in it, unchanged and at full speed, without touching what the viewer shows:
// the exchange moves a handful of fields and vectors and copies no samples.
class StatsCache
{
public:
    // Exchanges everything the statistics computation writes (results, histogram, edge columns,
    // parameters, sample interval, the curve's summary) with the channel's own cache.
    void SwapWith(TKanal& k);

    // The curve's summary built by the last computation in this cache (while it is not lent).
    const SampleSummary& Summary() const { return summary_; }

    // The last figures computed in this cache and what they were asked for with (FiguresOver).
    struct Answer
    {
        TStatsParams Request;
        double SampleInterval = 0;
        RangeFigures Figures;
    };
    std::optional<Answer> LastAnswer;

private:
    bool statsValid_ = false;
    std::vector<int32_t> histogram_;
    std::vector<uint8_t> edgeColumns_;
    double minValue_ = 0;
    double maxValue_ = 0;
    double meanValue_ = 0;
    double stdDev_ = 0;
    double percentile95_ = 0;
    double binWidth_ = 0;
    double edgesPerHour_ = 0;
    double meanPeak_ = 0;
    TStatsParams lastParams_;
    TStatsParams params_;
    double sampleInterval_ = 0;
    SampleSummary summary_;
};

// While it lives, the channel works on the given cache; its own comes back at the end, also when
// the computation throws.
class BorrowedStats
{
public:
    BorrowedStats(TKanal& k, StatsCache& cache) : k_(k), cache_(cache) { cache_.SwapWith(k_); }
    ~BorrowedStats() { cache_.SwapWith(k_); }
    BorrowedStats(const BorrowedStats&) = delete;
    BorrowedStats& operator=(const BorrowedStats&) = delete;

private:
    TKanal& k_;
    StatsCache& cache_;
};

} // namespace vurodor
