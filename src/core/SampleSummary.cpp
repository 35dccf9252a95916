// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SampleSummary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vurodor
{

namespace
{

// a < x ? a : x and its mirror leave x as it is when a is not a number, as the walk's fold does,
// and compile to the processor's min and max instructions.
inline float Lower(float a, float x) { return a < x ? a : x; }
inline float Higher(float a, float x) { return a > x ? a : x; }

} // namespace

void SampleSummary::Begin(const float* samples, const FlagColumn& flags, int32_t count,
                          int32_t from, int32_t to)
{
    samples_ = samples;
    flags_ = flags.data();
    flaggedEnd_ = static_cast<int64_t>(flags.FlaggedEnd());
    count_ = count;
    firstBlock_ = from >> kShift;
    const auto blocks = static_cast<size_t>((to >> kShift) - firstBlock_ + 1);
    low_.clear();
    high_.clear();
    flagged_.clear();
    low_.reserve(blocks);
    high_.reserve(blocks);
    flagged_.reserve(blocks);
}

void SampleSummary::Add(int64_t b)
{
    const int64_t start = b << kShift;
    const int64_t end = std::min<int64_t>(start + kBlock, count_);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float low = kInf;
    float high = -kInf;
    uint8_t flagged = 0;
    const float* s = samples_ + start;
    const uint8_t* f = flags_ + start;
#if defined(__SSE2__)
    if (end - start == kBlock)
    {
        // Four lanes at a time: the extremes of numbers do not depend on the order in which
        // they are taken, and min and max return their second operand for a NaN, as Lower and
        // Higher do.
        const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
        __m128 lows = _mm_set1_ps(kInf);
        __m128 highs = _mm_set1_ps(-kInf);
        __m128i any = _mm_setzero_si128();
        for (int i = 0; i < kBlock; i += 4)
        {
            const __m128 a = _mm_and_ps(_mm_loadu_ps(s + i), magnitude);
            lows = _mm_min_ps(a, lows);
            highs = _mm_max_ps(a, highs);
        }
        for (int i = 0; i < kBlock && start < flaggedEnd_; i += 16)
            any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + i)));
        alignas(16) float l[4];
        alignas(16) float h[4];
        _mm_store_ps(l, lows);
        _mm_store_ps(h, highs);
        for (int k = 0; k < 4; ++k)
        {
            low = Lower(l[k], low);
            high = Higher(h[k], high);
        }
        flagged = _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) != 0xFFFF;
    }
    else
#endif
    {
        for (int64_t i = 0; i < end - start; ++i)
        {
            const float a = std::fabs(s[i]);
            low = Lower(a, low);
            high = Higher(a, high);
            if (start + i < flaggedEnd_)
                flagged |= f[i];
        }
    }
    low_.push_back(low);
    high_.push_back(high);
    flagged_.push_back(flagged != 0);
}

void SampleSummary::Clear()
{
    samples_ = nullptr;
    flags_ = nullptr;
    flaggedEnd_ = 0;
    count_ = 0;
    low_.clear();
    high_.clear();
    flagged_.clear();
}

bool SampleSummary::Covers(const std::vector<float>& samples, const FlagColumn& flags, int32_t from,
                           int32_t to) const
{
    return !low_.empty() && samples.data() == samples_ && flags.data() == flags_ &&
           static_cast<int32_t>(samples.size()) == count_ &&
           static_cast<int32_t>(flags.size()) == count_ && from >= 0 && from <= to && to < count_ &&
           (from >> kShift) >= firstBlock_ &&
           (to >> kShift) < firstBlock_ + static_cast<int64_t>(low_.size());
}

bool SampleSummary::AnyFlagged(int32_t from, int32_t end) const
{
    int64_t i = from;
    uint8_t flagged = 0;
    const int64_t firstWhole = (i + kBlock - 1) >> kShift;
    const int64_t lastWhole = static_cast<int64_t>(end) >> kShift; // exclusive
    for (; i < std::min<int64_t>(firstWhole << kShift, end); ++i)
        flagged |= flags_[i];
    for (int64_t b = firstWhole; b < lastWhole; ++b)
        flagged |= flagged_[static_cast<size_t>(b - firstBlock_)];
    for (i = std::max(i, lastWhole << kShift); i < end; ++i)
        flagged |= flags_[i];
    return flagged != 0;
}

void SampleSummary::FoldMagnitudes(int32_t from, int32_t end, float& low, float& high) const
{
    // The blocks hold the extremes of their numbers, so folding them in gives what folding their
    // samples one by one gives, a low or high that is not a number included.
    int64_t i = from;
    const int64_t firstWhole = (i + kBlock - 1) >> kShift;
    const int64_t lastWhole = static_cast<int64_t>(end) >> kShift;
    for (; i < std::min<int64_t>(firstWhole << kShift, end); ++i)
    {
        const float a = std::fabs(samples_[i]);
        low = Lower(a, low);
        high = Higher(a, high);
    }
    for (int64_t b = firstWhole; b < lastWhole; ++b)
    {
        low = Lower(low_[static_cast<size_t>(b - firstBlock_)], low);
        high = Higher(high_[static_cast<size_t>(b - firstBlock_)], high);
    }
    for (i = std::max(i, lastWhole << kShift); i < end; ++i)
    {
        const float a = std::fabs(samples_[i]);
        low = Lower(a, low);
        high = Higher(a, high);
    }
}

} // namespace vurodor
