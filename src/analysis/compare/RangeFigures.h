// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/GuidanceBands.h"
#include "analysis/compare/CompareAlignment.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vurodor
{

class StatsCache;
class TKanal;

// The figures of one channel over one range of its samples, computed by the statistics code of
// the viewer's panels for a view of exactly that range. A figure the computation leaves undefined
// is absent rather than a value left over from another range:
// - fewer than two samples: no figure at all;
// - a flat range (values within 0.01): minimum, maximum and mean only;
// - the 95th percentile when the first histogram class already holds 95 % of the steps;
// - the edges per hour when the time stamps of the range are all equal.
struct RangeFigures
{
    SampleRange Range;
    double FirstTime = 0; // the channel's own time stamps of the range's ends
    double LastTime = 0;
    bool Computed = false;   // the statistics ran (at least two samples)
    bool StatsValid = false; // ... to their end (not a flat range)
    std::optional<double> Min;
    std::optional<double> Max;
    std::optional<double> Mean;
    std::optional<double> StdDev;
    std::optional<double> Percentile95;
    std::optional<double> EdgesPerHour;
    // The edge setting the count was made with: the channel's own, or for a channel without one
    // the default that the first computation of this range chooses.
    int32_t EdgeCriterion = 0;
    double EdgeThreshold = -1;
    std::optional<std::array<double, kGuidanceBandCount>> Bands; // units with guidance levels

    bool operator==(const RangeFigures&) const = default;
};

// The figures of k over range, for a view of that range on a graph columns pixels wide (the edge
// count depends on it as in the viewer), with k's own edge criterion and threshold. A channel
// without one gets the default (an absolute threshold at mean + deviation) from the first range
// computed in the cache and keeps it for the later ones, as the viewer's panel keeps the default
// of its first view. The work is done in cache, lent to the channel for the time: k's own
// statistics stay as they were, and the cache keeps the computation (and the curve's summary)
// until the next range. The same request twice is answered from the cache.
RangeFigures FiguresOver(TKanal& k, StatsCache& cache, const std::vector<double>& times,
                         SampleRange range, int columns);

// The figures of the statistics k holds now, read as computed for a view of exactly range (two
// samples or more), with those the computation left undefined absent; no bands and no times.
RangeFigures ComputedFigures(const TKanal& k, SampleRange range);

// The same with a cache of its own that is dropped afterwards: a channel without an edge criterion
// gets the default of this range.
RangeFigures FiguresOver(TKanal& k, const std::vector<double>& times, SampleRange range,
                         int columns);

// One request of FiguresOfAll.
struct FigureRequest
{
    TKanal* Channel = nullptr;
    StatsCache* Cache = nullptr; // nullptr: a cache of its own for this request alone
    const std::vector<double>* Times = nullptr;
    SampleRange Range;
    int Columns = 1;
    RangeFigures Result;
};

// Answers every request, the requests of different channels on several threads (threads = 0: as
// many as there are cores, at most 4; 1: this thread alone). The requests of one channel are
// answered one after the other in their order, so the results are those of answering all of them
// in order on one thread. An error is raised for the first failing request in order.
void FiguresOfAll(std::vector<FigureRequest>& requests, int threads = 0);

// The figures compared, as rows of a table.
enum class Figure
{
    Min,
    Max,
    Mean,
    StdDev,
    Percentile95,
    EdgesPerHour,
    BelowLevel0, // the shares of the guidance bands, in per cent
    Level0To1,
    Level1To2,
    AboveLevel2,
};
constexpr int kFigureCount = 10;

// Every figure in table order.
std::array<Figure, kFigureCount> AllFigures();

// True for the shares of the guidance bands.
bool IsBandShare(Figure f);

// A figure of f; absent where f has none.
std::optional<double> FigureValue(const RangeFigures& f, Figure which);

// B against A: the difference B − A and that difference in per cent of |A|, so that a rise is
// positive whatever A's sign. No per cent where A is 0; nothing where either is absent.
struct FigureChange
{
    std::optional<double> Absolute;
    std::optional<double> PerCent;
};
FigureChange ChangeOf(std::optional<double> a, std::optional<double> b);

} // namespace vurodor
