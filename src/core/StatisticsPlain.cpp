// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Statistics.h"
#include "core/StatsRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vurodor
{

using namespace stats;

namespace
{

// The reference's way to the same column: round(columns * i / span) advanced one step at a time
// as an exact quotient and remainder.
class ColumnStepper
{
public:
    // Splits columns / span into a whole and a fractional step so that each call adds exactly
    // columns / span with no rounding drift; span must be positive, which ComputePlain ensures by
    // building it only after from < to.
    ColumnStepper(int64_t columns, int64_t span)
        : span_(span), stepQuot_(columns / span), stepRem_(columns % span)
    {
    }

    int64_t Next()
    {
        quot_ += stepQuot_;
        rem_ += stepRem_;
        if (rem_ >= span_)
        {
            rem_ -= span_;
            ++quot_;
        }
        // Rounds half to even: an exact half (2 * rem == span) goes up only when quot is odd.
        // Example: columns 3, span 2, the first call gives quot 1, rem 1, a tie with odd quot, so
        // 2 (1.5 rounded to even).
        const bool up = 2 * rem_ > span_ || (2 * rem_ == span_ && (quot_ & 1) != 0);
        return up ? quot_ + 1 : quot_;
    }

private:
    int64_t span_;
    int64_t stepQuot_;
    int64_t stepRem_;
    int64_t quot_ = 0;
    int64_t rem_ = 0;
};

// The computation as it is written down: three passes over the range, moments, then deviation
// and histogram, then the edge scan. Kept as the reference that the fused one is compared with.
void ComputePlain(TKanal& k)
{
    const int32_t from = k.Params.FromIndex;
    const int32_t to = k.Params.ToIndex;
    // An empty or out-of-range view returns before anything is written, so StatsValid stays false
    // and LastParams keeps its old value.
    if (!(from < to && from >= 0 && to < k.Count()))
        return;
    const float* s = k.Samples.data();
    const int64_t span = static_cast<int64_t>(to) - from;
    const double count = static_cast<double>(span + 1);

    double sum = s[from];
    double min = sum;
    double max = sum;
    for (int32_t i = from + 1; i <= to; ++i)
    {
        const double v = s[i];
        sum += v;
        if (v <= min)
            min = v;
        if (v >= max)
            max = v;
    }
    const double mean = sum / count;
    k.MinValue = min;
    k.MaxValue = max;
    k.MeanValue = mean;

    // The histogram is sized and zeroed before the flat test, so a flat range still leaves n empty
    // classes while StdDev, BinWidth and the rest keep their old values.
    const int n = ClassCount(max - min);
    k.Histogram.assign(static_cast<size_t>(n), 0);
    if (max <= min + kFlatRange)
        return;

    const double range = max - min;
    double squares = 0;
    for (int32_t i = from; i <= to; ++i)
    {
        const double v = s[i];
        squares += (v - mean) * (v - mean);
        ++k.Histogram[static_cast<size_t>(ClassOf(v, min, range, n))];
    }
    const double stdDev = std::sqrt(squares / count);
    k.StdDev = stdDev;
    k.BinWidth = range / n;

    SetPercentile95(k, span, min, range, n);

    // A negative threshold means none is set (the constructor stores -1); it becomes mean +
    // stdDev, and because this changes Params before LastParams is copied, the next EnsureStats
    // sees no difference.
    if (k.Params.EdgeThreshold < 0)
    {
        k.Params.EdgeThreshold = mean + stdDev;
        k.Params.EdgeCriterion = kDefaultCriterion;
    }

    const int32_t columns = k.Params.Columns;
    k.EdgeColumns.assign(static_cast<size_t>(std::max(columns, 0)), 0);
    const TStatsParams params = k.Params;
    const double interval = k.SampleInterval;
    // Sample i maps to round(columns * (i - from) / span), so the last sample maps to columns
    // itself and is dropped by the check below; negative columns leave every column out of range.
    ColumnStepper stepper(std::max(columns, 0), span);
    double prev = s[from];
    double prevPrev = prev;
    int64_t edges = 0;
    int64_t peaks = 0;
    double peakSum = 0;
    bool armed = true;
    bool inPeak = false;
    for (int32_t i = from + 1; i <= to; ++i)
    {
        const double v = s[i];
        const int64_t column = stepper.Next();
        // After an edge no further edge counts until some step falls.
        if (v < prev)
            armed = true;
        if (armed && IsEdge(params, interval, prev, v))
        {
            if (column >= 0 && column <= columns - 1)
            {
                k.EdgeColumns[static_cast<size_t>(column)] = 1;
                ++edges;
            }
            armed = false;
            inPeak = true;
        }
        // A peak is the first local maximum after an edge: the previous value did not fall from
        // its predecessor and is above the current one.
        if (inPeak && prev >= prevPrev && prev > v)
        {
            ++peaks;
            peakSum += prev;
            inPeak = false;
        }
        prevPrev = prev;
        prev = v;
    }

    // span * interval is the time covered in days, times 24 in hours. Example: 1000 steps of 1 s
    // (1/86400 day) cover 0.278 h, so 5 edges give 18 per hour. Too small an interval leaves the
    // old rate.
    if (interval > kShortestInterval)
        k.EdgesPerHour = static_cast<double>(edges) / (static_cast<double>(span) * interval * 24.0);
    // -1 marks that no peak was found.
    k.MeanPeak = peaks >= 1 ? peakSum / static_cast<double>(peaks) : -1.0;
    k.LastParams = k.Params;
    k.StatsValid = true;
}

} // namespace

// Guarded clears StatsValid first and rethrows any std::exception as VError with the display name
// appended.
void ComputeStatsPlain(TKanal& k) { Guarded<ComputePlain>(k); }

} // namespace vurodor
