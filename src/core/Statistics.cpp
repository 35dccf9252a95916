// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Statistics.h"

#include "core/EdgeScan.h"
#include "core/Extremes.h"
#include "core/LevelCounter.h"
#include "core/StatsRules.h"
#include "core/TAufzeichnung.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace vurodor
{

using namespace stats;

namespace
{

// Sum, minimum and maximum from sample from on; with Scan also the edge scan under Criterion, once
// its threshold is known (without Scan the criterion is not read). The samples are visited a block
// of the summary at a time: the sum sample after sample, as it must be, the extremes four samples
// at a time, the edge scan as its criterion allows, and the block is summarised while it is still
// in the cache.
template <bool Scan, int32_t Criterion = -1, bool Count = false>
void FirstPass(const TKanal& k, int32_t from, int32_t to, double& sum, double& min, double& max,
               EdgeScan& edges, SampleSummary& summary, LevelCounter* counter = nullptr)
{
    const float* s = k.Samples.data();
    double total = s[from];
    Extremes extremes(s[from]);
    if constexpr (Count)
        counter->Add(s + from, 1);
    constexpr int kShift = SampleSummary::kShift;
    for (int64_t b = from >> kShift; b <= to >> kShift; ++b)
    {
        const int64_t first = std::max<int64_t>(b << kShift, int64_t(from) + 1);
        const int64_t last = std::min<int64_t>((b + 1) << kShift, int64_t(to) + 1);
        if constexpr (Scan && Criterion != AbsThreshold)
        {
            // Stepped along with the sum, whose additions wait on each other anyway.
            for (int64_t i = first; i < last; ++i)
            {
                const double v = s[i];
                total += v;
                edges.template Step<Criterion>(static_cast<int32_t>(i), v);
            }
        }
        else
        {
            for (int64_t i = first; i < last; ++i)
                total += s[i];
            if constexpr (Scan)
                edges.template Run<Criterion>(s, first, last);
        }
        extremes.Add(s + first, last - first);
        summary.Add(b);
        if constexpr (Count)
        {
            // While the block is in the cache: a whole one without NaN (the sum stays a number,
            // which a NaN would end) is counted from its summary, as a level rarely falls into
            // it; any other sample by sample.
            if (first == b << kShift && last == (b + 1) << kShift && !std::isnan(total))
                counter->AddKnownBlock(s + first, last - first, summary.LowOf(b),
                                       summary.HighOf(b));
            else
                counter->Add(s + first, last - first);
        }
    }
    sum = total;
    extremes.Finish(s, to, min, max);
}

// The classes of a chunk of samples, each as ClassOf finds it. On x86-64 several samples are done
// at a time: there the position is clamped into 0..n - 1 before it is rounded rather than after,
// which changes no class (a NaN lands in 0), so that it is never negative and rounds by adding and
// taking away 2^52. Each lane does the same correctly rounded operations as ClassOf, so the
// width of the lanes changes nothing but the speed.
void ClassesOfScalar(const float* s, int j, int count, double min, double range, int n,
                     int32_t* classes)
{
    for (; j < count; ++j)
        classes[j] = ClassOf(s[j], min, range, n);
}

constexpr double kTwoPow52 = 4503599627370496.0;

#if defined(__x86_64__) && defined(__GNUC__)
// Four samples at a time where the processor has AVX2 (the division, the costliest step, then
// takes four lanes per instruction instead of two).
__attribute__((target("avx2"))) void ClassesOfAvx2(const float* s, int count, double min,
                                                   double range, int n, int32_t* classes)
{
    const __m256d vmin = _mm256_set1_pd(min);
    const __m256d vrange = _mm256_set1_pd(range);
    const __m256d vn = _mm256_set1_pd(n);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d last = _mm256_set1_pd(n - 1);
    const __m256d twoPow52 = _mm256_set1_pd(kTwoPow52);
    int j = 0;
    for (; j + 4 <= count; j += 4)
    {
        const __m256d v = _mm256_cvtps_pd(_mm_loadu_ps(s + j));
        __m256d q = _mm256_mul_pd(_mm256_div_pd(_mm256_sub_pd(v, vmin), vrange), vn);
        q = _mm256_min_pd(_mm256_max_pd(q, zero), last); // max gives its second operand for a NaN
        const __m256d b = _mm256_sub_pd(_mm256_add_pd(q, twoPow52), twoPow52);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(classes + j), _mm256_cvttpd_epi32(b));
    }
    ClassesOfScalar(s, j, count, min, range, n, classes);
}

bool HasAvx2()
{
    static const bool has = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

void ClassesOf(const float* s, int count, double min, double range, int n, int32_t* classes)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (HasAvx2())
        return ClassesOfAvx2(s, count, min, range, n, classes);
#endif
    int j = 0;
#if defined(__SSE2__)
    const __m128d vmin = _mm_set1_pd(min);
    const __m128d vrange = _mm_set1_pd(range);
    const __m128d vn = _mm_set1_pd(n);
    const __m128d zero = _mm_setzero_pd();
    const __m128d last = _mm_set1_pd(n - 1);
    const __m128d twoPow52 = _mm_set1_pd(kTwoPow52);
    for (; j + 2 <= count; j += 2)
    {
        const __m128d v = _mm_cvtps_pd(
            _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + j))));
        __m128d q = _mm_mul_pd(_mm_div_pd(_mm_sub_pd(v, vmin), vrange), vn);
        q = _mm_min_pd(_mm_max_pd(q, zero), last); // max gives its second operand for a NaN
        const __m128d b = _mm_sub_pd(_mm_add_pd(q, twoPow52), twoPow52);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(classes + j), _mm_cvttpd_epi32(b));
    }
#endif
    ClassesOfScalar(s, j, count, min, range, n, classes);
}

// Sum of squares and histogram in one pass. The squares are summed in sample order; the counts go
// to four histograms in turn, so that a run of samples in one class does not wait on its own
// count, and are added up after.
double SecondPass(const float* s, int32_t from, int32_t to, double mean, double min, double range,
                  int n, int32_t* histogram)
{
    constexpr int kChunk = 256;
    std::vector<int32_t> counts(static_cast<size_t>(4 * n), 0);
    int32_t* c = counts.data();
    int32_t classes[kChunk];
    double squares = 0;
    for (int64_t start = from; start <= to; start += kChunk)
    {
        const int count = static_cast<int>(std::min<int64_t>(kChunk, int64_t(to) + 1 - start));
        const float* chunk = s + start;
        ClassesOf(chunk, count, min, range, n, classes);
        int j = 0;
        for (; j + 4 <= count; j += 4)
        {
            for (int lane = 0; lane < 4; ++lane)
            {
                const double v = chunk[j + lane];
                squares += (v - mean) * (v - mean);
            }
            ++c[classes[j]];
            ++c[n + classes[j + 1]];
            ++c[2 * n + classes[j + 2]];
            ++c[3 * n + classes[j + 3]];
        }
        for (; j < count; ++j)
        {
            const double v = chunk[j];
            squares += (v - mean) * (v - mean);
            ++c[classes[j]];
        }
    }
    for (int b = 0; b < n; ++b)
        histogram[b] = c[b] + c[n + b] + c[2 * n + b] + c[3 * n + b];
    return squares;
}

// The same results, bit for bit, in two passes: the edge scan runs with the moments when the
// threshold is already chosen (always but for a channel's first computation), and the summary of
// the curve is built on the way. Every sum is still taken in sample order.
void ComputeFused(TKanal& k, LevelCounts* counts)
{
    const int32_t from = k.Params.FromIndex;
    const int32_t to = k.Params.ToIndex;
    k.Summary.Clear();
    if (!(from < to && from >= 0 && to < k.Count()))
        return;
    const float* s = k.Samples.data();
    const int64_t span = static_cast<int64_t>(to) - from;
    const double count = static_cast<double>(span + 1);

    // The edge results are kept aside: a flat range leaves the previous ones in place.
    const int32_t columns = k.Params.Columns;
    std::vector<uint8_t> edgeColumns(static_cast<size_t>(std::max(columns, 0)), 0);
    const bool scanFirst = !(k.Params.EdgeThreshold < 0);
    const TStatsParams params = k.Params;
    EdgeScan e{&params, k.SampleInterval, from, span, columns, edgeColumns.data()};
    e.Prev = s[from];
    e.PrevPrev = e.Prev;

    double sum = 0;
    double min = 0;
    double max = 0;
    k.Summary.Begin(s, k.SampleFlags, k.Count(), from, to);
    if (counts)
    {
        LevelCounter counter(counts->Levels);
        if (scanFirst)
            WithCriterion(params.EdgeCriterion,
                          [&](auto c) {
                              FirstPass<true, decltype(c)::value, true>(k, from, to, sum, min, max,
                                                                        e, k.Summary, &counter);
                          });
        else
            FirstPass<false, -1, true>(k, from, to, sum, min, max, e, k.Summary, &counter);
        counts->Below = counter.Below();
        counts->Counted = true;
    }
    else if (scanFirst)
        WithCriterion(
            params.EdgeCriterion, [&](auto c)
            { FirstPass<true, decltype(c)::value>(k, from, to, sum, min, max, e, k.Summary); });
    else
        FirstPass<false>(k, from, to, sum, min, max, e, k.Summary);
    const double mean = sum / count;
    k.MinValue = min;
    k.MaxValue = max;
    k.MeanValue = mean;

    const int n = ClassCount(max - min);
    k.Histogram.assign(static_cast<size_t>(n), 0);
    if (max <= min + kFlatRange)
        return;

    const double range = max - min;
    const double squares = SecondPass(s, from, to, mean, min, range, n, k.Histogram.data());
    const double stdDev = std::sqrt(squares / count);
    k.StdDev = stdDev;
    k.BinWidth = range / n;

    SetPercentile95(k, span, min, range, n);

    if (!scanFirst)
    {
        k.Params.EdgeThreshold = mean + stdDev;
        k.Params.EdgeCriterion = kDefaultCriterion;
        const TStatsParams chosen = k.Params;
        e.Params = &chosen;
        ScanEdges(chosen.EdgeCriterion, s, from, to, e);
    }

    k.EdgeColumns = std::move(edgeColumns);
    if (k.SampleInterval > kShortestInterval)
        k.EdgesPerHour =
            static_cast<double>(e.Edges) / (static_cast<double>(span) * k.SampleInterval * 24.0);
    k.MeanPeak = e.Peaks >= 1 ? e.PeakSum / static_cast<double>(e.Peaks) : -1.0;
    k.LastParams = k.Params;
    k.StatsValid = true;
}

// Channels whose statistics take longer than starting a thread.
constexpr int64_t kSamplesWorthAThread = 200000;

// Computes the channels, on several threads (at most threads, 0 for one per core) when there is
// enough to do. Each computation reads and writes only its own channel, so the results are those
// of computing them one after the other; an error is raised for the first failing channel in
// index order.
void ComputeChannels(const std::vector<TKanal*>& channels, int threads)
{
    int64_t samples = 0;
    for (const TKanal* k : channels)
        samples += int64_t(k->Params.ToIndex) - k->Params.FromIndex + 1;
    const auto cores =
        threads > 0 ? static_cast<size_t>(threads)
                    : static_cast<size_t>(std::min(4u, std::thread::hardware_concurrency()));
    if (channels.size() < 2 || cores < 2 || samples < kSamplesWorthAThread)
    {
        for (TKanal* k : channels)
            ComputeStats(*k);
        return;
    }
    std::vector<std::exception_ptr> errors(channels.size());
    std::atomic<size_t> next{0};
    auto work = [&]
    {
        for (size_t c = next++; c < channels.size(); c = next++)
        {
            try
            {
                ComputeStats(*channels[c]);
            }
            catch (...)
            {
                errors[c] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    try
    {
        for (size_t t = 1; t < std::min(cores, channels.size()); ++t)
            helpers.emplace_back(work);
    }
    catch (const std::system_error&)
    {
        // Fewer threads, or none: this one takes what is left.
    }
    work();
    for (std::thread& t : helpers)
        t.join();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

template <class Visible>
void MakeStats(TAufzeichnung& rec, Visible isVisible, bool allChannels, int columns, int threads)
{
    const int32_t from = rec.ViewFrom;
    const int32_t to = rec.ViewTo;
    if (from >= to || from < 0 || rec.SampleCount() - 1 < to)
        return;
    // Never more edge columns than steps between samples.
    if (to - from < columns)
        columns = to - from;
    const double interval =
        (rec.Times[static_cast<size_t>(to)] - rec.Times[static_cast<size_t>(from)]) / (to - from);
    std::vector<TKanal*> stale;
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        if (!allChannels && !isVisible(i))
            continue;
        TKanal& k = rec.Channel(i);
        k.SampleInterval = interval;
        k.Params.Columns = columns;
        k.Params.FromIndex = from;
        k.Params.ToIndex = to;
        // What EnsureStats decides, decided first so that the computations can run together.
        if (!(k.Params == k.LastParams))
            stale.push_back(&k);
    }
    ComputeChannels(stale, threads);
}

} // namespace

void ComputeStats(TKanal& k)
{
    GuardedCall(k, [](TKanal& c) { ComputeFused(c, nullptr); });
}

void ComputeStats(TKanal& k, LevelCounts& counts)
{
    counts.Counted = false;
    GuardedCall(k, [&counts](TKanal& c) { ComputeFused(c, &counts); });
}

void makestats(TAufzeichnung& rec, std::span<const bool> channelVisible, bool allChannels,
               int columns, int threads)
{
    MakeStats(
        rec,
        [&](int i) { return static_cast<size_t>(i) < channelVisible.size() && channelVisible[i]; },
        allChannels, columns, threads);
}

void makestats(TAufzeichnung& rec, const std::vector<bool>& channelVisible, bool allChannels,
               int columns, int threads)
{
    MakeStats(
        rec,
        [&](int i) { return static_cast<size_t>(i) < channelVisible.size() && channelVisible[i]; },
        allChannels, columns, threads);
}

} // namespace vurodor
