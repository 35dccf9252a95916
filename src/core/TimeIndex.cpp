// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TimeIndex.h"

#include "core/DateTime.h"

#include <cmath>

namespace vurodor
{

namespace
{

// Halves lo..hi until one or two stamps are left and takes the nearer of them (the lower one on a
// tie); an exact hit on the way ends the search. key(i) is the stamp i in the unit of t.
template <typename T, typename Key>
int32_t Bisect(const std::vector<double>& times, int32_t lo, int32_t hi, T t, Key key)
{
    const int32_t last = static_cast<int32_t>(times.size()) - 1;
    if (lo < 0 || hi > last || hi < lo)
        return -1;
    const auto distance = [&](int32_t i) { return key(i) > t ? key(i) - t : t - key(i); };
    for (;;)
    {
        if (lo == hi)
            return lo;
        if (hi - lo == 1)
            return distance(hi) < distance(lo) ? hi : lo;
        const int32_t mid = lo + (hi - lo) / 2;
        const T tm = key(mid);
        if (tm > t)
            hi = mid;
        else if (tm == t)
            return mid;
        else
            lo = mid;
    }
}

} // namespace

int32_t IndexOfTime(const std::vector<double>& times, int32_t lo, int32_t hi, double t)
{
    return Bisect(times, lo, hi, t, [&](int32_t i) { return times[static_cast<size_t>(i)]; });
}

int32_t IndexOfTimeMs(const std::vector<double>& times, int32_t lo, int32_t hi, int64_t ms)
{
    return Bisect(times, lo, hi, ms,
                  [&](int32_t i) {
                      return static_cast<int64_t>(
                          std::nearbyint(times[static_cast<size_t>(i)] * kMsPerDay));
                  });
}

} // namespace vurodor
