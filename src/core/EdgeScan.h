// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/EdgeTest.h"
#include "core/RoundEven.h"
#include "core/TStatsParams.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace vurodor::stats
{

// Of the steps j = 0..63 of a block, those after which a state is on, where set and reset say
// which steps switch it on and off (off when both do), and init is the state before the block.
// A prefix scan in six doublings (Kogge-Stone): a set reaches every later step up to the next
// step that switches.
uint64_t StateAfterSteps(uint64_t set, uint64_t reset, bool init);

// The edge scan: one edge per rise (after an edge the signal has to fall before the next one
// counts) and the peak that follows each edge.
struct EdgeScan
{
    const TStatsParams* Params = nullptr;
    double Interval = 0;
    int32_t From = 0;
    int64_t Span = 0;
    int32_t Columns = 0;
    uint8_t* EdgeColumns = nullptr;

    double Prev = 0;
    double PrevPrev = 0;
    bool Armed = true;
    bool InPeak = false;
    int64_t Edges = 0;
    int64_t Peaks = 0;
    double PeakSum = 0;

    // The criterion is a template argument so that the test is resolved outside the loop.
    template <int32_t Criterion> void Step(int32_t i, double v)
    {
        TStatsParams p = *Params;
        p.EdgeCriterion = Criterion;
        // Without a branch: noisy signals fall at every other sample.
        Armed = Armed || v < Prev;
        if (Armed && IsEdge(p, Interval, Prev, v))
        {
            // The pixel column of the step: round(columns * step / span). The last sample maps
            // one past the last column; an edge there is not counted.
            const int64_t column =
                DivideRoundingToEven(int64_t(std::max(Columns, 0)) * (i - From), Span);
            if (column >= 0 && column <= Columns - 1)
            {
                EdgeColumns[column] = 1;
                ++Edges;
            }
            Armed = false;
            InPeak = true;
        }
        if (InPeak && Prev >= PrevPrev && Prev > v)
        {
            ++Peaks;
            PeakSum += Prev;
            InPeak = false;
        }
        PrevPrev = Prev;
        Prev = v;
    }

    // Steps through the samples first..last - 1 of s, at most 64 of them.
    template <int32_t Criterion> void Run(const float* s, int64_t first, int64_t last)
    {
#if defined(__SSE2__)
        if constexpr (Criterion == AbsThreshold)
        {
            // The first step of the range compares with the first sample twice.
            if (first == int64_t(From) + 1 && first < last)
            {
                Step<Criterion>(static_cast<int32_t>(first), s[first]);
                ++first;
            }
            if (first < last && std::isfinite(Params->EdgeThreshold))
            {
                RunAbsThreshold(s, first, last);
                return;
            }
        }
#endif
        for (int64_t i = first; i < last; ++i)
            Step<Criterion>(static_cast<int32_t>(i), s[i]);
    }

#if defined(__SSE2__)
    // The absolute threshold for up to 64 steps at once: which steps cross the threshold upwards,
    // fall, or pass a top is found four at a time, then the states (armed, awaiting a peak) from
    // step to step by bit operations on the block, with no branch per sample. The threshold is
    // compared as two floats: prev < p exactly when prev <= below, cur > p when cur >= above.
    void RunAbsThreshold(const float* s, int64_t first, int64_t last);
    // The floats next to a finite threshold on either side.
    void SetBounds(double p);

    float below_ = 0;
    float above_ = 0;
    bool boundsSet_ = false;
#endif
};

// Calls scan with the criterion as a std::integral_constant, so that a scan can take it as a
// template argument. A criterion outside 0..3 is passed as -1, under which no step is an edge.
template <class Scan> void WithCriterion(int32_t criterion, Scan&& scan)
{
    switch (criterion)
    {
    case AbsIncrement:
        return scan(std::integral_constant<int32_t, AbsIncrement>{});
    case RelIncrement:
        return scan(std::integral_constant<int32_t, RelIncrement>{});
    case Slope:
        return scan(std::integral_constant<int32_t, Slope>{});
    case AbsThreshold:
        return scan(std::integral_constant<int32_t, AbsThreshold>{});
    default:
        return scan(std::integral_constant<int32_t, -1>{});
    }
}

// The edge scan alone over from + 1..to, block by block, for a channel's first computation,
// whose threshold follows from the deviation.
void ScanEdges(int32_t criterion, const float* s, int32_t from, int32_t to, EdgeScan& e);

} // namespace vurodor::stats
