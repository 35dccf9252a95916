// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/compare/CompareAxis.h"

#include <algorithm>
#include <cmath>

namespace vurodor
{

namespace
{

constexpr double kMostSteps = 1073741824.0; // 2^30: far inside the index type
constexpr double kFewestSteps = 1000.0;

// The mean interval between samples; 0 for fewer than two or equal time stamps.
double MeanInterval(const std::vector<double>& times)
{
    if (times.size() < 2)
        return 0;
    const double d = (times.back() - times.front()) / static_cast<double>(times.size() - 1);
    return d > 0 ? d : 0;
}

} // namespace

CompareAxis CompareAxis::Of(const std::vector<double>& timesA, const std::vector<double>& timesB,
                            const AlignedOffsets& offsets)
{
    CompareAxis axis;
    const auto span = UnionSpan(timesA, timesB, offsets);
    if (!span || !(span->Length() > 0))
        return axis;
    const double a = MeanInterval(timesA);
    const double b = MeanInterval(timesB);
    double step = a > 0 && b > 0 ? std::min(a, b) : std::max(a, b);
    if (!(step > 0))
        step = span->Length() / kFewestSteps; // single samples: still something to zoom into
    step = std::max(step, span->Length() / kMostSteps);
    axis.Start = span->From;
    axis.Step = step;
    axis.Last = static_cast<int32_t>(std::ceil(span->Length() / step));
    return axis;
}

int32_t CompareAxis::IndexAt(double t) const
{
    if (!(Step > 0))
        return 0;
    const double i = std::nearbyint((t - Start) / Step);
    if (!(i > 0))
        return 0;
    return i >= Last ? Last : static_cast<int32_t>(i);
}

} // namespace vurodor
