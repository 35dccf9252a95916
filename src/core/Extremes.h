// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vurodor::stats
{

// The minimum and maximum as the walk "if v <= min then min := v" (and its mirror) from the first
// sample finds them, taken four samples at a time: a NaN is passed over (once the first sample
// is one, the walk keeps it), equal values are the same but for the sign of a zero, and a zero
// result takes the sign of the last zero, which the walk takes last.
class Extremes
{
public:
    explicit Extremes(float first) : first_(first) {}

    void Add(const float* s, int64_t count)
    {
        int64_t j = 0;
#if defined(__SSE2__)
        for (; j + 4 <= count; j += 4)
        {
            const __m128 v = _mm_loadu_ps(s + j);
            low4_ = _mm_min_ps(v, low4_); // the second operand for a NaN
            high4_ = _mm_max_ps(v, high4_);
        }
#endif
        for (; j < count; ++j)
        {
            low_ = s[j] < low_ ? s[j] : low_;
            high_ = s[j] > high_ ? s[j] : high_;
        }
    }

    // The results for the samples that were added, the first included; s[to] is the last.
    void Finish(const float* s, int32_t to, double& min, double& max)
    {
#if defined(__SSE2__)
        alignas(16) float l[4];
        alignas(16) float h[4];
        _mm_store_ps(l, low4_);
        _mm_store_ps(h, high4_);
        for (int k = 0; k < 4; ++k)
        {
            low_ = l[k] < low_ ? l[k] : low_;
            high_ = h[k] > high_ ? h[k] : high_;
        }
#endif
        low_ = first_ < low_ ? first_ : low_;
        high_ = first_ > high_ ? first_ : high_;
        if (std::isnan(first_))
        {
            min = max = first_;
            return;
        }
        if (low_ == 0 || high_ == 0)
        {
            int32_t i = to;
            while (s[i] != 0)
                --i;
            const float lastZero = s[i];
            if (low_ == 0)
                low_ = lastZero;
            if (high_ == 0)
                high_ = lastZero;
        }
        min = low_;
        max = high_;
    }

private:
    float first_;
    float low_ = std::numeric_limits<float>::infinity();
    float high_ = -std::numeric_limits<float>::infinity();
#if defined(__SSE2__)
    __m128 low4_ = _mm_set1_ps(std::numeric_limits<float>::infinity());
    __m128 high4_ = _mm_set1_ps(-std::numeric_limits<float>::infinity());
#endif
};

} // namespace vurodor::stats
