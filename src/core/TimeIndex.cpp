#include "core/TimeIndex.h"

#include <cmath>

namespace vurodor
{

int32_t IndexOfTime(const std::vector<double>& times, int32_t lo, int32_t hi, double t)
{
    // The bisection of the original is recursive; the loop visits the same indices.
    const int32_t last = static_cast<int32_t>(times.size()) - 1;
    if (lo < 0 || hi > last || hi < lo)
        return -1;
    for (;;)
    {
        if (lo == hi)
            return lo;
        if (hi - lo == 1)
        {
            const auto at = [&](int32_t i) { return times[static_cast<size_t>(i)]; };
            return std::fabs(at(hi) - t) < std::fabs(at(lo) - t) ? hi : lo;
        }
        const int32_t mid = lo + (hi - lo) / 2;
        const double tm = times[static_cast<size_t>(mid)];
        if (tm > t)
            hi = mid;
        else if (tm == t)
            return mid;
        else
            lo = mid;
    }
}

} // namespace vurodor
