// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/compare/RangeFigures.h"

#include "analysis/compare/StatsCache.h"
#include "core/Statistics.h"
#include "core/StatsRules.h"
#include "core/TKanal.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <map>
#include <system_error>
#include <thread>

namespace vurodor
{

RangeFigures ComputedFigures(const TKanal& k, SampleRange range)
{
    RangeFigures f;
    f.Range = range;
    f.Computed = true;
    f.StatsValid = k.StatsValid;
    f.Min = k.MinValue;
    f.Max = k.MaxValue;
    f.Mean = k.MeanValue;
    f.EdgeCriterion = k.Params.EdgeCriterion;
    f.EdgeThreshold = k.Params.EdgeThreshold;
    if (!k.StatsValid)
        return f; // a flat range: the rest is what an earlier range left
    f.StdDev = k.StdDev;
    // The percentile walk leaves the value of an earlier range when the first class already
    // reaches its mark: there is no class below the mark to read it from.
    const int32_t span = range.To - range.From;
    const double mark = std::nearbyint(static_cast<double>(span) * 0.95);
    if (!k.Histogram.empty() && k.Histogram.front() < mark)
        f.Percentile95 = k.Percentile95;
    if (k.SampleInterval > stats::kShortestInterval)
        f.EdgesPerHour = k.EdgesPerHour;
    return f;
}

RangeFigures FiguresOver(TKanal& k, StatsCache& cache, const std::vector<double>& times,
                         SampleRange range, int columns)
{
    const int32_t last = std::min<int32_t>(k.Count(), static_cast<int32_t>(times.size())) - 1;
    if (!(range.From >= 0 && range.From < range.To && range.To <= last))
    {
        RangeFigures f;
        f.Range = range;
        f.EdgeCriterion = k.Params.EdgeCriterion;
        f.EdgeThreshold = k.Params.EdgeThreshold;
        if (range.From >= 0 && range.From == range.To && range.To <= last)
            f.FirstTime = f.LastTime = times[static_cast<size_t>(range.From)];
        return f;
    }

    // What makestats sets for a view of this range on a graph columns pixels wide. A channel
    // without an edge criterion of its own keeps the default that the first computation in this
    // cache chose, as a panel keeps it from its first view.
    TStatsParams request = k.Params;
    if (request.EdgeThreshold < 0 && cache.LastAnswer && cache.LastAnswer->Figures.Computed &&
        cache.LastAnswer->Figures.EdgeThreshold >= 0)
    {
        request.EdgeCriterion = cache.LastAnswer->Figures.EdgeCriterion;
        request.EdgeThreshold = cache.LastAnswer->Figures.EdgeThreshold;
    }
    request.FromIndex = range.From;
    request.ToIndex = range.To;
    request.Columns = std::min(std::max(columns, 1), range.To - range.From);
    const double interval =
        (times[static_cast<size_t>(range.To)] - times[static_cast<size_t>(range.From)]) /
        (range.To - range.From);

    if (!cache.LastAnswer || !(cache.LastAnswer->Request == request) ||
        !(cache.LastAnswer->SampleInterval == interval))
    {
        RangeFigures f;
        {
            const BorrowedStats borrowed(k, cache);
            k.SampleInterval = interval;
            k.Params = request;
            if (HasGuidanceLevels(k.UnitCode))
            {
                // The bands are counted while the statistics read the samples: no pass of
                // their own.
                LevelCounts counts;
                counts.Levels = GuidanceLevelsOf(k.UnitCode);
                ComputeStats(k, counts);
                f = ComputedFigures(k, range);
                if (counts.Counted)
                    f.Bands = SharesOfCounts(counts.Below, range.Count());
            }
            else
            {
                ComputeStats(k);
                f = ComputedFigures(k, range);
            }
        }
        f.FirstTime = times[static_cast<size_t>(range.From)];
        f.LastTime = times[static_cast<size_t>(range.To)];
        cache.LastAnswer = StatsCache::Answer{request, interval, f};
    }
    return cache.LastAnswer->Figures;
}

RangeFigures FiguresOver(TKanal& k, const std::vector<double>& times, SampleRange range,
                         int columns)
{
    StatsCache cache;
    return FiguresOver(k, cache, times, range, columns);
}

void FiguresOfAll(std::vector<FigureRequest>& requests, int threads)
{
    // The requests of one channel form a group, answered in order by one thread.
    std::map<const TKanal*, std::vector<size_t>> byChannel;
    for (size_t i = 0; i < requests.size(); ++i)
        byChannel[requests[i].Channel].push_back(i);
    std::vector<std::vector<size_t>> groups;
    for (auto& entry : byChannel)
        groups.push_back(std::move(entry.second));

    std::vector<std::exception_ptr> errors(requests.size());
    std::atomic<size_t> next{0};
    auto work = [&]
    {
        for (size_t g = next++; g < groups.size(); g = next++)
            for (const size_t i : groups[g])
            {
                FigureRequest& r = requests[i];
                try
                {
                    r.Result = r.Cache
                                   ? FiguresOver(*r.Channel, *r.Cache, *r.Times, r.Range, r.Columns)
                                   : FiguresOver(*r.Channel, *r.Times, r.Range, r.Columns);
                }
                catch (...)
                {
                    errors[i] = std::current_exception();
                    break; // the channel's later requests would meet the same trouble
                }
            }
    };

    const unsigned cores = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
    const size_t wanted = threads > 0 ? static_cast<size_t>(threads) : cores;
    std::vector<std::thread> helpers;
    try
    {
        for (size_t t = 1; t < std::min(wanted, groups.size()); ++t)
            helpers.emplace_back(work);
    }
    catch (const std::system_error&)
    {
        // Fewer threads, or none: this one takes what is left.
    }
    work();
    for (std::thread& t : helpers)
        t.join();
    for (const std::exception_ptr& e : errors)
        if (e)
            std::rethrow_exception(e);
}

std::array<Figure, kFigureCount> AllFigures()
{
    return {Figure::Min,          Figure::Max,          Figure::Mean,        Figure::StdDev,
            Figure::Percentile95, Figure::EdgesPerHour, Figure::BelowLevel0, Figure::Level0To1,
            Figure::Level1To2,    Figure::AboveLevel2};
}

bool IsBandShare(Figure f) { return f >= Figure::BelowLevel0; }

std::optional<double> FigureValue(const RangeFigures& f, Figure which)
{
    switch (which)
    {
    case Figure::Min:
        return f.Min;
    case Figure::Max:
        return f.Max;
    case Figure::Mean:
        return f.Mean;
    case Figure::StdDev:
        return f.StdDev;
    case Figure::Percentile95:
        return f.Percentile95;
    case Figure::EdgesPerHour:
        return f.EdgesPerHour;
    default:
        break;
    }
    if (!f.Computed || !f.Bands)
        return std::nullopt;
    return (*f.Bands)[static_cast<size_t>(static_cast<int>(which) -
                                          static_cast<int>(Figure::BelowLevel0))];
}

FigureChange ChangeOf(std::optional<double> a, std::optional<double> b)
{
    FigureChange c;
    if (!a || !b)
        return c;
    c.Absolute = *b - *a;
    if (*a != 0)
        c.PerCent = (*b - *a) / std::fabs(*a) * 100.0;
    return c;
}

} // namespace vurodor
