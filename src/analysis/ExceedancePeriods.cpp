// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ExceedancePeriods.h"

#include "analysis/GuidanceBands.h"
#include "core/DateTime.h"
#include "core/LevelCounter.h"
#include "core/TKanal.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vurodor
{

int64_t TimeMs(double t) { return static_cast<int64_t>(std::nearbyint(t * kMsPerDay)); }

namespace
{

int64_t SecondsToMs(double s) { return static_cast<int64_t>(std::nearbyint(s * 1000.0)); }

// The first index from i on (below end) whose magnitude is not below limit, or end. limit is the
// least float not below the level: for a float magnitude m, m < limit exactly when the double m
// is below the level, so the lanes compare in float and agree with the band shares (a NaN is
// below no level).
int32_t SkipBelow(const float* s, int32_t i, int32_t end, float limit)
{
#if defined(__SSE2__)
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 lane = _mm_set1_ps(limit);
    for (; i + 8 <= end; i += 8)
    {
        const __m128 a = _mm_and_ps(_mm_loadu_ps(s + i), magnitude);
        const __m128 b = _mm_and_ps(_mm_loadu_ps(s + i + 4), magnitude);
        if (_mm_movemask_ps(_mm_or_ps(_mm_cmpnlt_ps(a, lane), _mm_cmpnlt_ps(b, lane))) != 0)
            break;
    }
#endif
    while (i < end && std::fabs(s[i]) < limit)
        ++i;
    return i;
}

// The scan's state: the period being built (perhaps joined from several runs) and, after a run
// has ended, the samples of the gap that would join it to the next.
class PeriodScan
{
public:
    PeriodScan(const std::vector<double>& times, const PeriodSettings& settings,
               ExceedanceResult& result)
        : times_(times), mergeMs_(settings.MergeSeconds > 0 ? SecondsToMs(settings.MergeSeconds) : -1),
          minMs_(SecondsToMs(settings.MinSeconds)), result_(result)
    {
    }

    bool Idle() const { return !open_ && !pending_; }

    void Exceeding(int32_t i, double v, double m)
    {
        if (pending_)
        {
            if (TimeMs(times_[static_cast<size_t>(i)]) - lastMs_ <= mergeMs_)
            {
                sum_ += gapSum_;
                values_ += gapValues_;
                pending_ = false;
                open_ = true;
            }
            else
                Finish();
        }
        if (!open_)
        {
            current_ = ExceedancePeriod{};
            current_.First = i;
            current_.PeakIndex = i;
            current_.Peak = -1;
            sum_ = 0;
            values_ = 0;
            open_ = true;
        }
        current_.Last = i;
        sum_ += v;
        ++values_;
        if (m > current_.Peak)
        {
            current_.Peak = m;
            current_.PeakIndex = i;
        }
    }

    void Below(int32_t i, double v)
    {
        if (open_)
        {
            if (mergeMs_ < 0)
                return Finish();
            open_ = false;
            pending_ = true;
            lastMs_ = TimeMs(times_[static_cast<size_t>(current_.Last)]);
            gapSum_ = 0;
            gapValues_ = 0;
        }
        if (!pending_)
            return;
        // Times rise: once the gap is longer than the merge, no later run can join.
        if (TimeMs(times_[static_cast<size_t>(i)]) - lastMs_ > mergeMs_)
            return Finish();
        gapSum_ += v;
        ++gapValues_;
    }

    // Ends the period being built, if any, and keeps it unless it is too short.
    void Finish()
    {
        if (!open_ && !pending_)
            return;
        open_ = false;
        pending_ = false;
        ExceedancePeriod& p = current_;
        const size_t last = static_cast<size_t>(p.Last);
        p.Start = times_[static_cast<size_t>(p.First)];
        if (last + 1 < times_.size())
            p.End = times_[last + 1];
        else
            p.End = times_[last] + (last > 0 ? times_[last] - times_[last - 1] : 0.0);
        const int64_t ms = TimeMs(p.End) - TimeMs(p.Start);
        if (ms < minMs_)
            return;
        p.Seconds = static_cast<double>(ms) / 1000.0;
        p.Samples = static_cast<int64_t>(p.Last) - p.First + 1;
        p.PeakTime = times_[static_cast<size_t>(p.PeakIndex)];
        p.Mean = sum_ / static_cast<double>(values_);
        result_.Periods.push_back(p);
    }

private:
    const std::vector<double>& times_;
    int64_t mergeMs_; // -1: no merging
    int64_t minMs_;
    ExceedanceResult& result_;

    ExceedancePeriod current_;
    bool open_ = false;    // inside a run of exceeding samples
    bool pending_ = false; // a run has ended; the next may still join it
    double sum_ = 0;
    int64_t values_ = 0;
    int64_t lastMs_ = 0;
    double gapSum_ = 0;
    int64_t gapValues_ = 0;
};

} // namespace

std::optional<ExceedanceResult> FindExceedancePeriods(const TKanal& k,
                                                      const std::vector<double>& times,
                                                      int32_t from, int32_t to,
                                                      const PeriodSettings& settings)
{
    if (!HasGuidanceLevels(k.UnitCode) || settings.Level < 0 || settings.Level > 2 || from < 0 ||
        from > to || to >= k.Count() || static_cast<size_t>(to) >= times.size())
        return std::nullopt;
    ExceedanceResult result;
    result.Level = settings.Level;
    result.LevelValue = GuidanceLevelsOf(k.UnitCode)[static_cast<size_t>(settings.Level)];
    result.From = from;
    result.To = to;

    const double level = result.LevelValue;
    const float limit = stats::LevelCounter::LeastFloatNotBelow(level);
    const float* s = k.Samples.data();
    const uint8_t* flags = k.SampleFlags.data();
    const int32_t flagged =
        static_cast<int32_t>(std::min<size_t>(k.SampleFlags.FlaggedEnd(), INT32_MAX));
    const int32_t end = to + 1;
    PeriodScan scan(times, settings, result);
    for (int32_t i = from; i < end; ++i)
    {
        if (scan.Idle())
        {
            i = SkipBelow(s, i, end, limit);
            if (i == end)
                break;
        }
        if (i < flagged && flags[i] != 0)
            continue;
        const double v = s[i];
        const double m = std::fabs(v);
        if (m < level)
            scan.Below(i, v);
        else
            scan.Exceeding(i, v, m);
    }
    scan.Finish();

    for (size_t p = 0; p < result.Periods.size(); ++p)
    {
        result.TotalSeconds += result.Periods[p].Seconds;
        if (result.Longest < 0 ||
            result.Periods[p].Seconds > result.Periods[static_cast<size_t>(result.Longest)].Seconds)
            result.Longest = static_cast<int>(p);
    }
    return result;
}

std::vector<int> LongestPeriods(const ExceedanceResult& r, size_t n)
{
    std::vector<int> order(r.Periods.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b)
                     { return r.Periods[size_t(a)].Seconds > r.Periods[size_t(b)].Seconds; });
    order.resize(std::min(n, order.size()));
    return order;
}

int HighestLevelReached(const TKanal& k, int32_t from, int32_t to)
{
    if (!HasGuidanceLevels(k.UnitCode) || from < 0 || from > to || to >= k.Count())
        return -1;
    const std::array<double, 3> levels = GuidanceLevelsOf(k.UnitCode);
    const size_t flagged = k.SampleFlags.FlaggedEnd();
    int reached = -1;
    for (int32_t i = from; i <= to && reached < 2; ++i)
    {
        const size_t at = static_cast<size_t>(i);
        if (at < flagged && k.SampleFlags[at] != 0)
            continue;
        const double m = std::fabs(static_cast<double>(k.Samples[at]));
        while (reached < 2 && !(m < levels[static_cast<size_t>(reached + 1)]))
            ++reached;
    }
    return reached;
}

} // namespace vurodor
