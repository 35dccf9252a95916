// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vurodor::stats
{

// Counts the samples whose magnitude lies below each of three levels, as the comparison
// |double(v)| < level counts them (a NaN lies below none), four samples at a time. For a float
// magnitude m and a double level L, m < L holds exactly when m < the least float not below L,
// so the lanes compare in float and lose nothing.
class LevelCounter
{
public:
    explicit LevelCounter(const std::array<double, 3>& levels) : levels_(levels)
    {
#if defined(__SSE2__)
        for (size_t i = 0; i < 3; ++i)
        {
            limits_[i] = LeastFloatNotBelow(levels[i]);
            lanes_[i] = _mm_set1_ps(limits_[i]);
        }
#endif
    }

    void Add(const float* s, int64_t count)
    {
        int64_t j = 0;
#if defined(__SSE2__)
        const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
        for (; j + 4 <= count; j += 4)
        {
            const __m128 m = _mm_and_ps(_mm_loadu_ps(s + j), magnitude);
            // A true comparison is -1 in its lane: subtracting it counts one.
            for (size_t i = 0; i < 3; ++i)
                counts_[i] =
                    _mm_sub_epi32(counts_[i], _mm_castps_si128(_mm_cmplt_ps(m, lanes_[i])));
        }
#endif
        for (; j < count; ++j)
        {
            const double m = std::fabs(static_cast<double>(s[j]));
            for (size_t i = 0; i < 3; ++i)
                below_[i] += m < levels_[i];
        }
    }

    // A block of count samples, none of them NaN, whose magnitudes lie from low to high: where
    // the block lies wholly below or wholly at or above every level it is counted at once, and
    // sample by sample only where a level falls inside it.
    void AddKnownBlock(const float* s, int64_t count, float low, float high)
    {
#if defined(__SSE2__)
        std::array<int64_t, 3> add{};
        for (size_t i = 0; i < 3; ++i)
        {
            const float level = limits_[i];
            if (high < level)
                add[i] = count;
            else if (low < level)
                return Add(s, count);
        }
        for (size_t i = 0; i < 3; ++i)
            below_[i] += add[i];
#else
        (void)low;
        (void)high;
        Add(s, count);
#endif
    }

    // The counts of all samples added.
    std::array<int64_t, 3> Below() const
    {
        std::array<int64_t, 3> below = below_;
#if defined(__SSE2__)
        for (size_t i = 0; i < 3; ++i)
        {
            alignas(16) uint32_t lane[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(lane), counts_[i]);
            below[i] += int64_t(lane[0]) + lane[1] + lane[2] + lane[3];
        }
#endif
        return below;
    }

    static float LeastFloatNotBelow(double level)
    {
        float f = static_cast<float>(level);
        if (static_cast<double>(f) < level)
            f = std::nextafter(f, HUGE_VALF);
        return f;
    }

private:
    std::array<double, 3> levels_;
    std::array<int64_t, 3> below_{};
#if defined(__SSE2__)
    // Each lane counts a quarter of the samples: at most 2^29 for a channel's 2^31, far inside
    // its 32 bits.
    float limits_[3];
    __m128 lanes_[3];
    __m128i counts_[3] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()};
#endif
};

} // namespace vurodor::stats
