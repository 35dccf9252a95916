// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace vurodor
{

// The index in lo..hi of the time stamp nearest to t, by bisection of the ascending times; on a
// tie the lower index. -1 for a range outside times.
int32_t IndexOfTime(const std::vector<double>& times, int32_t lo, int32_t hi, double t);

// The same for a moment in whole milliseconds since 1899-12-30, the stamps taken to the nearest
// millisecond as well: the distances are exact, so a moment halfway between two stamps is always
// a tie.
int32_t IndexOfTimeMs(const std::vector<double>& times, int32_t lo, int32_t hi, int64_t ms);

} // namespace vurodor
