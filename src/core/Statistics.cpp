#include "core/Statistics.h"

#include "core/EdgeTest.h"
#include "core/TAufzeichnung.h"
#include "core/TKanal.h"
#include "core/VError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

namespace vurodor
{

namespace
{

constexpr int kFewestClasses = 10;
constexpr int kMostClasses = 399;
// A range whose values differ by no more than this has no meaningful spread or histogram.
constexpr double kFlatRange = 0.01;
// Below this mean interval (days) the time stamps are equal in effect; the rate keeps its value.
constexpr double kShortestInterval = 1e-10;
constexpr int32_t kDefaultCriterion = AbsThreshold;

// About one class per unit of the range, but no fewer than 10 and no more than 399. Decided in
// floating point so that an enormous or undefined range cannot overflow the conversion.
int ClassCount(double range)
{
    const double n = std::nearbyint(range);
    if (n >= kMostClasses + 1)
        return kMostClasses;
    if (n >= kFewestClasses)
        return static_cast<int>(n);
    return kFewestClasses;
}

// The class of a value: its position in the range scaled to n classes and rounded, then clamped
// (the maximum itself rounds to n and belongs to the last class). NaN lands in class 0.
int ClassOf(double v, double min, double range, int n)
{
    const double b = std::nearbyint((v - min) / range * n);
    if (!(b >= 0))
        return 0;
    if (b > n - 1)
        return n - 1;
    return static_cast<int>(b);
}

// Pixel column of the i-th step of the range: round(columns * i / span), ties to even. Kept as
// an exact quotient and remainder advanced by one step at a time, so that long ranges neither
// overflow nor need a division per sample.
class ColumnStepper
{
public:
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

void Compute(TKanal& k)
{
    const int32_t from = k.Params.FromIndex;
    const int32_t to = k.Params.ToIndex;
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

    const int n = ClassCount(max - min);
    k.Histogram.assign(static_cast<size_t>(n), 0);
    if (max <= min + kFlatRange)
        return;

    const double range = max - min;
    int32_t* histogram = k.Histogram.data();
    double squares = 0;
    for (int32_t i = from; i <= to; ++i)
    {
        const double v = s[i];
        squares += (v - mean) * (v - mean);
        ++histogram[ClassOf(v, min, range, n)];
    }
    const double stdDev = std::sqrt(squares / count);
    k.StdDev = stdDev;
    k.BinWidth = range / n;

    // The mark is 95 % of the steps, not of the samples: one less than the sample count.
    const double mark = std::nearbyint(static_cast<double>(span) * 0.95);
    double running = 0;
    for (int c = 0; c < n; ++c)
    {
        running += histogram[c];
        if (!(running < mark))
            break;
        const double f = histogram[c] >= 1 ? 1.0 : 0.5;
        k.Percentile95 = min + (c + f) / n * range;
    }

    if (k.Params.EdgeThreshold < 0)
    {
        k.Params.EdgeThreshold = mean + stdDev;
        k.Params.EdgeCriterion = kDefaultCriterion;
    }

    const int32_t columns = k.Params.Columns;
    k.EdgeColumns.assign(static_cast<size_t>(std::max(columns, 0)), 0);
    uint8_t* edgeColumns = k.EdgeColumns.data();
    const TStatsParams params = k.Params;
    const double interval = k.SampleInterval;
    ColumnStepper stepper(std::max(columns, 0), span);
    double prev = s[from];
    double prevPrev = prev;
    int64_t edges = 0;
    int64_t peaks = 0;
    double peakSum = 0;
    // One edge per rise: after an edge the signal has to fall before the next one counts.
    bool armed = true;
    bool inPeak = false;
    for (int32_t i = from + 1; i <= to; ++i)
    {
        const double v = s[i];
        const int64_t column = stepper.Next();
        // Without a branch: noisy signals fall at every other sample.
        armed = armed || v < prev;
        if (armed && IsEdge(params, interval, prev, v))
        {
            // The last sample maps one past the last column; an edge there is not counted.
            if (column >= 0 && column <= columns - 1)
            {
                edgeColumns[column] = 1;
                ++edges;
            }
            armed = false;
            inPeak = true;
        }
        if (inPeak && prev >= prevPrev && prev > v)
        {
            ++peaks;
            peakSum += prev;
            inPeak = false;
        }
        prevPrev = prev;
        prev = v;
    }

    if (interval > kShortestInterval)
        k.EdgesPerHour = static_cast<double>(edges) / (static_cast<double>(span) * interval * 24.0);
    k.MeanPeak = peaks >= 1 ? peakSum / static_cast<double>(peaks) : -1.0;
    k.LastParams = k.Params;
    k.StatsValid = true;
}

template <class Visible>
void MakeStats(TAufzeichnung& rec, Visible isVisible, bool allChannels, int columns)
{
    const int32_t from = rec.ViewFrom;
    const int32_t to = rec.ViewTo;
    if (from >= to || from < 0 || rec.SampleCount() - 1 < to)
        return;
    // Never more edge columns than steps between samples.
    if (to - from < columns)
        columns = to - from;
    const double interval =
        (rec.Times[static_cast<size_t>(to)] - rec.Times[static_cast<size_t>(from)]) / (to - from);
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        if (!allChannels && !isVisible(i))
            continue;
        TKanal& k = rec.Channel(i);
        k.SampleInterval = interval;
        k.Params.Columns = columns;
        k.Params.FromIndex = from;
        k.Params.ToIndex = to;
        k.EnsureStats();
    }
}

} // namespace

void ComputeStats(TKanal& k)
{
    k.StatsValid = false;
    try
    {
        Compute(k);
    }
    catch (const std::exception& e)
    {
        k.StatsValid = false;
        throw VError(std::string(e.what()) + "\r\n" + k.DisplayName());
    }
}

void makestats(TAufzeichnung& rec, std::span<const bool> channelVisible, bool allChannels,
               int columns)
{
    MakeStats(
        rec,
        [&](int i) { return static_cast<size_t>(i) < channelVisible.size() && channelVisible[i]; },
        allChannels, columns);
}

void makestats(TAufzeichnung& rec, const std::vector<bool>& channelVisible, bool allChannels,
               int columns)
{
    MakeStats(
        rec,
        [&](int i) { return static_cast<size_t>(i) < channelVisible.size() && channelVisible[i]; },
        allChannels, columns);
}

} // namespace vurodor
