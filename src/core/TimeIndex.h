#pragma once

#include <cstdint>
#include <vector>

namespace vurodor
{

// The index in lo..hi of the time stamp nearest to t, by bisection of the ascending times; on a
// tie the lower index. -1 for a range outside times.
int32_t IndexOfTime(const std::vector<double>& times, int32_t lo, int32_t hi, double t);

} // namespace vurodor
