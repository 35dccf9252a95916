// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/EdgeScan.h"

#include <algorithm>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vurodor::stats
{

// With a set at step 2, a reset at step 5 and init false, the doublings spread the set over steps
// 2, 3 and 4. With init true, steps 0 and 1 are on as well.
uint64_t StateAfterSteps(uint64_t set, uint64_t reset, bool init)
{
    const uint64_t events = set | reset;
    uint64_t on = set & ~reset;
    uint64_t keep = ~events;
    // After the rounds with d = 1, 2, ..., 32, a set has been carried across up to 63 steps that
    // do not switch, stopping at the first step that does.
    for (int d = 1; d < 64; d *= 2)
    {
        on |= keep & (on << d);
        keep &= keep << d;
    }
    if (init)
        on |= events != 0 ? (events & (0 - events)) - 1 : ~uint64_t(0);
    return on;
}

#if defined(__SSE2__)
void EdgeScan::RunAbsThreshold(const float* s, int64_t first, int64_t last)
{
    // The bounds are worked out once per EdgeScan, from the threshold it sees first.
    if (!boundsSet_)
        SetBounds(Params->EdgeThreshold);
    const int n = static_cast<int>(last - first);
    const float* cur = s + first;
    uint64_t rises = 0;
    uint64_t falls = 0;
    uint64_t tops = 0;
    const __m128 below = _mm_set1_ps(below_);
    const __m128 above = _mm_set1_ps(above_);
    int j = 0;
    for (; j + 4 <= n; j += 4)
    {
        const __m128 c = _mm_loadu_ps(cur + j);
        // This reads up to two samples before first. Run steps From + 1 on its own first, so here
        // first is at least From + 2 and index first - 2 never falls below From.
        const __m128 pr = _mm_loadu_ps(cur + j - 1);
        const __m128 pp = _mm_loadu_ps(cur + j - 2);
        const auto x = static_cast<uint64_t>(
            _mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(pr, below), _mm_cmpge_ps(c, above))));
        const auto f = static_cast<uint64_t>(_mm_movemask_ps(_mm_cmplt_ps(c, pr)));
        const auto q = static_cast<uint64_t>(
            _mm_movemask_ps(_mm_and_ps(_mm_cmpge_ps(pr, pp), _mm_cmpgt_ps(pr, c))));
        rises |= x << j;
        falls |= f << j;
        tops |= q << j;
    }
    // The remaining zero to three steps, with the same tests done one at a time.
    for (; j < n; ++j)
    {
        const float c = cur[j];
        const float pr = cur[j - 1];
        const float pp = cur[j - 2];
        rises |= uint64_t(pr <= below_ && c >= above_) << j;
        falls |= uint64_t(c < pr) << j;
        tops |= uint64_t(pr >= pp && pr > c) << j;
    }

    // armed after step j: (armed before | falls) and not an edge; an edge is a rise while
    // armed. Awaiting a peak: set by an edge, cleared by a top.
    const uint64_t valid = n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
    const uint64_t armed = StateAfterSteps(falls & valid, rises & valid, Armed);
    const uint64_t armedBefore = (armed << 1) | uint64_t(Armed);
    const uint64_t edges = (armedBefore | falls) & rises & valid;
    const uint64_t waiting = StateAfterSteps(edges, tops & valid, InPeak);
    const uint64_t waitingBefore = (waiting << 1) | uint64_t(InPeak);
    const uint64_t peaks = (waitingBefore | edges) & tops & valid;
    // Run only calls this with first < last, so n is at least 1. The state after the last step
    // carries over to the next block.
    Armed = ((armed >> (n - 1)) & 1) != 0;
    InPeak = ((waiting >> (n - 1)) & 1) != 0;

    if (edges != 0)
    {
        // A column holds thousands of samples in a wide view: where the first and the last edge
        // of the block fall into one column, so do those between (the column grows with the
        // sample), and one division stands for all.
        const auto columnOf = [&](int64_t i)
        { return DivideRoundingToEven(int64_t(std::max(Columns, 0)) * (i - From), Span); };
        const int64_t low = columnOf(first + __builtin_ctzll(edges));
        // The lowest set bit gives the first edge and the highest gives the last.
        const bool one = low == columnOf(first + 63 - __builtin_clzll(edges));
        for (uint64_t e = edges; e != 0; e &= e - 1)
        {
            const int64_t column = one ? low : columnOf(first + __builtin_ctzll(e));
            if (column >= 0 && column <= Columns - 1)
            {
                EdgeColumns[column] = 1;
                ++Edges;
            }
        }
    }
    // In sample order, as the steps add them.
    for (uint64_t k = peaks; k != 0; k &= k - 1)
    {
        ++Peaks;
        // A top at step k is a peak at the sample before it, cur[k - 1].
        PeakSum += static_cast<double>(cur[__builtin_ctzll(k) - 1]);
    }
    // These keep Step correct if the next block goes through the scalar path.
    PrevPrev = s[last - 2];
    Prev = s[last - 1];
}

void EdgeScan::SetBounds(double p)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kMax = std::numeric_limits<float>::max();
    // When the threshold lies beyond the float range, the two bounds are set at the limits of that
    // range.
    if (p > kMax)
    {
        below_ = kMax;
        above_ = kInf;
    }
    else if (p < -kMax)
    {
        below_ = -kInf;
        above_ = -kMax;
    }
    else
    {
        below_ = static_cast<float>(p);
        // below must be strictly smaller than p and above strictly larger. For p = 0.1 the float
        // 0.1f lies above p, so below moves down one float and above stays at 0.1f.
        if (!(static_cast<double>(below_) < p))
            below_ = std::nextafter(below_, -kInf);
        above_ = static_cast<float>(p);
        if (!(static_cast<double>(above_) > p))
            above_ = std::nextafter(above_, kInf);
    }
    boundsSet_ = true;
}
#endif

namespace
{

template <int32_t Criterion> void ScanBlocks(const float* s, int32_t from, int32_t to, EdgeScan& e)
{
    // Blocks of 64 steps starting at from + 1; the last block ends at to + 1, so it may be
    // shorter.
    for (int64_t first = int64_t(from) + 1; first <= to; first += 64)
        e.template Run<Criterion>(s, first, std::min<int64_t>(first + 64, int64_t(to) + 1));
}

} // namespace

void ScanEdges(int32_t criterion, const float* s, int32_t from, int32_t to, EdgeScan& e)
{
    WithCriterion(criterion, [&](auto c) { ScanBlocks<decltype(c)::value>(s, from, to, e); });
}

} // namespace vurodor::stats
