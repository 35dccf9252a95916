// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rules that both computations of the statistics share: the plain one in the order the steps
// are written down, and the fused one that ComputeStats runs.

#include "core/EdgeTest.h"
#include "core/RoundEven.h"
#include "core/TKanal.h"
#include "core/VError.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

namespace vurodor::stats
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
inline int ClassCount(double range)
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
inline int ClassOf(double v, double min, double range, int n)
{
    const double b = RoundEven((v - min) / range * n);
    if (!(b >= 0))
        return 0;
    if (b > n - 1)
        return n - 1;
    return static_cast<int>(b);
}

// The 95th percentile from the histogram: the mark is 95 % of the steps, not of the samples (one
// less than the sample count); the value is the upper edge of the last class that stays below the
// mark, or its middle when the class is empty. Left as it was when the first class reaches it.
inline void SetPercentile95(TKanal& k, int32_t span, double min, double range, int n)
{
    const double mark = std::nearbyint(static_cast<double>(span) * 0.95);
    double running = 0;
    for (int c = 0; c < n; ++c)
    {
        running += k.Histogram[static_cast<size_t>(c)];
        if (!(running < mark))
            break;
        const double f = k.Histogram[static_cast<size_t>(c)] >= 1 ? 1.0 : 0.5;
        k.Percentile95 = min + (c + f) / n * range;
    }
}

// Runs a computation of the statistics as ComputeStats does: StatsValid stays false unless the
// computation completes, and an error carries the channel's display name on a new line.
template <class Compute> void GuardedCall(TKanal& k, Compute&& compute)
{
    k.StatsValid = false;
    try
    {
        compute(k);
    }
    catch (const std::exception& e)
    {
        k.StatsValid = false;
        throw VError(std::string(e.what()) + "\r\n" + k.DisplayName());
    }
}

template <void (*Compute)(TKanal&)> void Guarded(TKanal& k) { GuardedCall(k, Compute); }

} // namespace vurodor::stats
