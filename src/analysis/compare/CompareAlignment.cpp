// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/compare/CompareAlignment.h"

#include <algorithm>
#include <cmath>

namespace vurodor
{

namespace
{

double Middle(const std::vector<double>& times) { return (times.front() + times.back()) / 2; }

} // namespace

AlignedOffsets AlignOffsets(const std::vector<double>& timesA, const std::vector<double>& timesB,
                            const Alignment& alignment)
{
    AlignedOffsets o;
    switch (alignment.Mode)
    {
    case AlignMode::Clock:
        // The overlap of two spans shifted against each other is largest when their middles
        // meet and shrinks as they part, so the whole number of days nearest to that shift gives
        // the most overlap there is, whatever the lengths.
        if (!timesA.empty() && !timesB.empty())
            o.B = std::nearbyint(Middle(timesA) - Middle(timesB));
        break;
    case AlignMode::Start:
        if (!timesA.empty())
            o.A = -timesA.front();
        if (!timesB.empty())
            o.B = -timesB.front();
        break;
    case AlignMode::Shift:
        o.B = alignment.ShiftSeconds / 86400.0;
        break;
    }
    return o;
}

std::optional<TimeSpan> RecordingSpan(const std::vector<double>& times, double offset)
{
    if (times.empty())
        return std::nullopt;
    return TimeSpan{times.front() + offset, times.back() + offset};
}

std::optional<TimeSpan> CommonSpan(const std::vector<double>& timesA,
                                   const std::vector<double>& timesB, const AlignedOffsets& offsets)
{
    const auto a = RecordingSpan(timesA, offsets.A);
    const auto b = RecordingSpan(timesB, offsets.B);
    if (!a || !b)
        return std::nullopt;
    const TimeSpan common{std::max(a->From, b->From), std::min(a->To, b->To)};
    if (!(common.From < common.To))
        return std::nullopt;
    return common;
}

std::optional<TimeSpan> UnionSpan(const std::vector<double>& timesA,
                                  const std::vector<double>& timesB, const AlignedOffsets& offsets)
{
    const auto a = RecordingSpan(timesA, offsets.A);
    const auto b = RecordingSpan(timesB, offsets.B);
    if (!a)
        return b;
    if (!b)
        return a;
    return TimeSpan{std::min(a->From, b->From), std::max(a->To, b->To)};
}

SampleRange SamplesWithin(const std::vector<double>& times, double offset, const TimeSpan& span)
{
    // The comparisons are those of the spans above (time plus offset), so that the sample that
    // defines a bound of a span is always inside it.
    const auto first = std::partition_point(times.begin(), times.end(),
                                            [&](double t) { return t + offset < span.From; });
    const auto end =
        std::partition_point(first, times.end(), [&](double t) { return t + offset <= span.To; });
    return {static_cast<int32_t>(first - times.begin()),
            static_cast<int32_t>(end - times.begin()) - 1};
}

} // namespace vurodor
