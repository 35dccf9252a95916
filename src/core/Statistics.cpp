#include "core/Statistics.h"

#include "core/EdgeTest.h"
#include "core/RoundEven.h"
#include "core/TAufzeichnung.h"
#include "core/TKanal.h"
#include "core/VError.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vurodor
{

namespace
{

constexpr int kFewestClasses = 10;
constexpr int kMostClasses = 399;
// A range whose values differ by no more than this has no meaningful spread or histogram.
constexpr double kFlatRange = 0.01;
// Below this mean interval (days) the time stamps are equal in effect; the rate keeps its value.
constexpr double kShortestInterval = 1e-10;
constexpr int32_t kDefaultCriterion = AbsThreshold;

// About one class per unit of the range, but no fewer than 10 and no more than 399. Decided in
// floating point so that an enormous or undefined range cannot overflow the conversion.
int ClassCount(double range)
{
    const double n = std::nearbyint(range);
    if (n >= kMostClasses + 1)
        return kMostClasses;
    if (n >= kFewestClasses)
        return static_cast<int>(n);
    return kFewestClasses;
}

// The class of a value: its position in the range scaled to n classes and rounded, then clamped
// (the maximum itself rounds to n and belongs to the last class). NaN lands in class 0.
inline int ClassOf(double v, double min, double range, int n)
{
    const double b = RoundEven((v - min) / range * n);
    if (!(b >= 0))
        return 0;
    if (b > n - 1)
        return n - 1;
    return static_cast<int>(b);
}

// Pixel column of the i-th step of the range: round(columns * i / span), ties to even, exactly.
// The quotient of doubles is off by less than one and is corrected in integers.
int64_t ColumnOfStep(int64_t columns, int64_t i, int64_t span)
{
    const int64_t product = columns * i;
    auto quot = static_cast<int64_t>(static_cast<double>(product) / static_cast<double>(span));
    int64_t rem = product - quot * span;
    while (rem < 0)
    {
        --quot;
        rem += span;
    }
    while (rem >= span)
    {
        ++quot;
        rem -= span;
    }
    const bool up = 2 * rem > span || (2 * rem == span && (quot & 1) != 0);
    return up ? quot + 1 : quot;
}

// Of the steps j = 0..63 of a block, those after which a state is on, where set and reset say
// which steps switch it on and off (off when both do), and init is the state before the block.
// A prefix scan in six doublings (Kogge-Stone): a set reaches every later step up to the next
// step that switches.
uint64_t StateAfterSteps(uint64_t set, uint64_t reset, bool init)
{
    const uint64_t events = set | reset;
    uint64_t on = set & ~reset;
    uint64_t keep = ~events;
    for (int d = 1; d < 64; d *= 2)
    {
        on |= keep & (on << d);
        keep &= keep << d;
    }
    if (init)
        on |= events != 0 ? (events & (0 - events)) - 1 : ~uint64_t(0);
    return on;
}

// The edge scan: one edge per rise (after an edge the signal has to fall before the next one
// counts) and the peak that follows each edge.
struct EdgeScan
{
    const TStatsParams* Params = nullptr;
    double Interval = 0;
    int32_t From = 0;
    int64_t Span = 0;
    int32_t Columns = 0;
    uint8_t* EdgeColumns = nullptr;

    double Prev = 0;
    double PrevPrev = 0;
    bool Armed = true;
    bool InPeak = false;
    int64_t Edges = 0;
    int64_t Peaks = 0;
    double PeakSum = 0;

    // The criterion is a template argument so that the test is resolved outside the loop.
    template <int32_t Criterion> void Step(int32_t i, double v)
    {
        TStatsParams p = *Params;
        p.EdgeCriterion = Criterion;
        // Without a branch: noisy signals fall at every other sample.
        Armed = Armed || v < Prev;
        if (Armed && IsEdge(p, Interval, Prev, v))
        {
            // The last sample maps one past the last column; an edge there is not counted.
            const int64_t column = ColumnOfStep(std::max(Columns, 0), i - From, Span);
            if (column >= 0 && column <= Columns - 1)
            {
                EdgeColumns[column] = 1;
                ++Edges;
            }
            Armed = false;
            InPeak = true;
        }
        if (InPeak && Prev >= PrevPrev && Prev > v)
        {
            ++Peaks;
            PeakSum += Prev;
            InPeak = false;
        }
        PrevPrev = Prev;
        Prev = v;
    }

    // Steps through the samples first..last - 1 of s, at most 64 of them.
    template <int32_t Criterion> void Run(const float* s, int64_t first, int64_t last)
    {
#if defined(__SSE2__)
        if constexpr (Criterion == AbsThreshold)
        {
            // The first step of the range compares with the first sample twice.
            if (first == int64_t(From) + 1 && first < last)
            {
                Step<Criterion>(static_cast<int32_t>(first), s[first]);
                ++first;
            }
            if (first < last && std::isfinite(Params->EdgeThreshold))
            {
                RunAbsThreshold(s, first, last);
                return;
            }
        }
#endif
        for (int64_t i = first; i < last; ++i)
            Step<Criterion>(static_cast<int32_t>(i), s[i]);
    }

#if defined(__SSE2__)
    // The absolute threshold for up to 64 steps at once: which steps cross the threshold upwards,
    // fall, or pass a top is found four at a time, then the states (armed, awaiting a peak) from
    // step to step by bit operations on the block, with no branch per sample. The threshold is
    // compared as two floats: prev < p exactly when prev <= below, cur > p when cur >= above.
    void RunAbsThreshold(const float* s, int64_t first, int64_t last)
    {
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
        Armed = ((armed >> (n - 1)) & 1) != 0;
        InPeak = ((waiting >> (n - 1)) & 1) != 0;

        for (uint64_t e = edges; e != 0; e &= e - 1)
        {
            const int64_t i = first + __builtin_ctzll(e);
            const int64_t column = ColumnOfStep(std::max(Columns, 0), i - From, Span);
            if (column >= 0 && column <= Columns - 1)
            {
                EdgeColumns[column] = 1;
                ++Edges;
            }
        }
        // In sample order, as the steps add them.
        for (uint64_t k = peaks; k != 0; k &= k - 1)
        {
            ++Peaks;
            PeakSum += static_cast<double>(cur[__builtin_ctzll(k) - 1]);
        }
        PrevPrev = s[last - 2];
        Prev = s[last - 1];
    }

    // The floats next to a finite threshold on either side.
    void SetBounds(double p)
    {
        constexpr float kInf = std::numeric_limits<float>::infinity();
        constexpr float kMax = std::numeric_limits<float>::max();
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
            if (!(static_cast<double>(below_) < p))
                below_ = std::nextafter(below_, -kInf);
            above_ = static_cast<float>(p);
            if (!(static_cast<double>(above_) > p))
                above_ = std::nextafter(above_, kInf);
        }
        boundsSet_ = true;
    }

    float below_ = 0;
    float above_ = 0;
    bool boundsSet_ = false;
#endif
};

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

// Sum, minimum and maximum from sample from on; with Scan also the edge scan, once its threshold
// is known. The samples are visited a block of the summary at a time: the sum sample after
// sample, as it must be, the extremes four samples at a time, the edge scan as its criterion
// allows, and the block is summarised while it is still in the cache.
template <int32_t Criterion, bool Scan>
void FirstPass(const TKanal& k, int32_t from, int32_t to, double& sum, double& min, double& max,
               EdgeScan& edges, SampleSummary& summary)
{
    const float* s = k.Samples.data();
    double total = s[from];
    Extremes extremes(s[from]);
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
    }
    sum = total;
    extremes.Finish(s, to, min, max);
}

template <bool Scan>
void FirstPassFor(int32_t criterion, const TKanal& k, int32_t from, int32_t to, double& sum,
                  double& min, double& max, EdgeScan& edges, SampleSummary& summary)
{
    switch (criterion)
    {
    case AbsIncrement:
        return FirstPass<AbsIncrement, Scan>(k, from, to, sum, min, max, edges, summary);
    case RelIncrement:
        return FirstPass<RelIncrement, Scan>(k, from, to, sum, min, max, edges, summary);
    case Slope:
        return FirstPass<Slope, Scan>(k, from, to, sum, min, max, edges, summary);
    case AbsThreshold:
        return FirstPass<AbsThreshold, Scan>(k, from, to, sum, min, max, edges, summary);
    default:
        return FirstPass<-1, Scan>(k, from, to, sum, min, max, edges, summary);
    }
}

// The edge scan alone, for a first computation, whose threshold follows from the deviation.
template <int32_t Criterion> void ScanEdges(const float* s, int32_t from, int32_t to, EdgeScan& e)
{
    for (int64_t first = int64_t(from) + 1; first <= to; first += 64)
        e.template Run<Criterion>(s, first, std::min<int64_t>(first + 64, int64_t(to) + 1));
}

void ScanEdgesFor(int32_t criterion, const float* s, int32_t from, int32_t to, EdgeScan& e)
{
    switch (criterion)
    {
    case AbsIncrement:
        return ScanEdges<AbsIncrement>(s, from, to, e);
    case RelIncrement:
        return ScanEdges<RelIncrement>(s, from, to, e);
    case Slope:
        return ScanEdges<Slope>(s, from, to, e);
    case AbsThreshold:
        return ScanEdges<AbsThreshold>(s, from, to, e);
    default:
        return ScanEdges<-1>(s, from, to, e);
    }
}

// The classes of a chunk of samples, each as ClassOf finds it. The position is clamped into
// 0..n - 1 before it is rounded rather than after, which changes no class (a NaN lands in 0), so
// that it is never negative and rounds by adding and taking away 2^52. On x86-64 two samples
// are done at a time with the same operations in the same order.
void ClassesOf(const float* s, int count, double min, double range, int n, int32_t* classes)
{
    constexpr double kTwoPow52 = 4503599627370496.0;
    const double top = n - 1;
    int j = 0;
#if defined(__SSE2__)
    const __m128d vmin = _mm_set1_pd(min);
    const __m128d vrange = _mm_set1_pd(range);
    const __m128d vn = _mm_set1_pd(n);
    const __m128d zero = _mm_setzero_pd();
    const __m128d last = _mm_set1_pd(top);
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
    for (; j < count; ++j)
    {
        double q = (static_cast<double>(s[j]) - min) / range * n;
        q = q > 0 ? q : 0; // NaN too
        q = q < top ? q : top;
        classes[j] = static_cast<int32_t>((q + kTwoPow52) - kTwoPow52);
    }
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

// The reference's way to the same column: round(columns * i / span) advanced one step at a time
// as an exact quotient and remainder.
class ColumnStepper
{
public:
    ColumnStepper(int64_t columns, int64_t span)
        : span_(span), stepQuot_(columns / span), stepRem_(columns % span)
    {
    }

    int64_t Next()
    {
        quot_ += stepQuot_;
        rem_ += stepRem_;
        if (rem_ >= span_)
        {
            rem_ -= span_;
            ++quot_;
        }
        const bool up = 2 * rem_ > span_ || (2 * rem_ == span_ && (quot_ & 1) != 0);
        return up ? quot_ + 1 : quot_;
    }

private:
    int64_t span_;
    int64_t stepQuot_;
    int64_t stepRem_;
    int64_t quot_ = 0;
    int64_t rem_ = 0;
};

// The computation as it is written down: three passes over the range, moments, then deviation
// and histogram, then the edge scan. Kept as the reference that the fused one is compared with.
void ComputePlain(TKanal& k)
{
    const int32_t from = k.Params.FromIndex;
    const int32_t to = k.Params.ToIndex;
    if (!(from < to && from >= 0 && to < k.Count()))
        return;
    const float* s = k.Samples.data();
    const int64_t span = static_cast<int64_t>(to) - from;
    const double count = static_cast<double>(span + 1);

    double sum = s[from];
    double min = sum;
    double max = sum;
    for (int32_t i = from + 1; i <= to; ++i)
    {
        const double v = s[i];
        sum += v;
        if (v <= min)
            min = v;
        if (v >= max)
            max = v;
    }
    const double mean = sum / count;
    k.MinValue = min;
    k.MaxValue = max;
    k.MeanValue = mean;

    const int n = ClassCount(max - min);
    k.Histogram.assign(static_cast<size_t>(n), 0);
    if (max <= min + kFlatRange)
        return;

    const double range = max - min;
    double squares = 0;
    for (int32_t i = from; i <= to; ++i)
    {
        const double v = s[i];
        squares += (v - mean) * (v - mean);
        ++k.Histogram[static_cast<size_t>(ClassOf(v, min, range, n))];
    }
    const double stdDev = std::sqrt(squares / count);
    k.StdDev = stdDev;
    k.BinWidth = range / n;

    // The mark is 95 % of the steps, not of the samples: one less than the sample count.
    const double mark = std::nearbyint(static_cast<double>(span) * 0.95);
    double running = 0;
    for (int c = 0; c < n; ++c)
    {
        running += k.Histogram[static_cast<size_t>(c)];
        if (!(running < mark))
            break;
        const double f = k.Histogram[static_cast<size_t>(c)] >= 1 ? 1.0 : 0.5;
        k.Percentile95 = min + (c + f) / n * range;
    }

    if (k.Params.EdgeThreshold < 0)
    {
        k.Params.EdgeThreshold = mean + stdDev;
        k.Params.EdgeCriterion = kDefaultCriterion;
    }

    const int32_t columns = k.Params.Columns;
    k.EdgeColumns.assign(static_cast<size_t>(std::max(columns, 0)), 0);
    const TStatsParams params = k.Params;
    const double interval = k.SampleInterval;
    ColumnStepper stepper(std::max(columns, 0), span);
    double prev = s[from];
    double prevPrev = prev;
    int64_t edges = 0;
    int64_t peaks = 0;
    double peakSum = 0;
    bool armed = true;
    bool inPeak = false;
    for (int32_t i = from + 1; i <= to; ++i)
    {
        const double v = s[i];
        const int64_t column = stepper.Next();
        if (v < prev)
            armed = true;
        if (armed && IsEdge(params, interval, prev, v))
        {
            if (column >= 0 && column <= columns - 1)
            {
                k.EdgeColumns[static_cast<size_t>(column)] = 1;
                ++edges;
            }
            armed = false;
            inPeak = true;
        }
        if (inPeak && prev >= prevPrev && prev > v)
        {
            ++peaks;
            peakSum += prev;
            inPeak = false;
        }
        prevPrev = prev;
        prev = v;
    }

    if (interval > kShortestInterval)
        k.EdgesPerHour = static_cast<double>(edges) / (static_cast<double>(span) * interval * 24.0);
    k.MeanPeak = peaks >= 1 ? peakSum / static_cast<double>(peaks) : -1.0;
    k.LastParams = k.Params;
    k.StatsValid = true;
}

// The same results, bit for bit, in two passes: the edge scan runs with the moments when the
// threshold is already chosen (always but for a channel's first computation), and the summary of
// the curve is built on the way. Every sum is still taken in sample order.
void ComputeFused(TKanal& k)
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
    k.Summary.Begin(s, k.SampleFlags.data(), k.Count(), from, to);
    if (scanFirst)
        FirstPassFor<true>(params.EdgeCriterion, k, from, to, sum, min, max, e, k.Summary);
    else
        FirstPassFor<false>(params.EdgeCriterion, k, from, to, sum, min, max, e, k.Summary);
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

    const double mark = std::nearbyint(static_cast<double>(span) * 0.95);
    double running = 0;
    for (int c = 0; c < n; ++c)
    {
        running += k.Histogram[static_cast<size_t>(c)];
        if (!(running < mark))
            break;
        const double f = k.Histogram[static_cast<size_t>(c)] >= 1 ? 1.0 : 0.5;
        k.Percentile95 = min + (c + f) / n * range;
    }

    if (!scanFirst)
    {
        k.Params.EdgeThreshold = mean + stdDev;
        k.Params.EdgeCriterion = kDefaultCriterion;
        const TStatsParams chosen = k.Params;
        e.Params = &chosen;
        ScanEdgesFor(chosen.EdgeCriterion, s, from, to, e);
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

// Computes the channels, on several threads when there is enough to do. Each computation reads
// and writes only its own channel, so the results are those of computing them one after the
// other; an error is raised for the first failing channel in index order.
void ComputeChannels(const std::vector<TKanal*>& channels)
{
    int64_t samples = 0;
    for (const TKanal* k : channels)
        samples += int64_t(k->Params.ToIndex) - k->Params.FromIndex + 1;
    const auto cores = static_cast<size_t>(std::min(4u, std::thread::hardware_concurrency()));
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
    for (size_t t = 1; t < std::min(cores, channels.size()); ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

template <class Visible>
void MakeStats(TAufzeichnung& rec, Visible isVisible, bool allChannels, int columns)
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
    ComputeChannels(stale);
}

template <void (*Compute)(TKanal&)> void Guarded(TKanal& k)
{
    k.StatsValid = false;
    try
    {
        Compute(k);
    }
    catch (const std::exception& e)
    {
        k.StatsValid = false;
        throw VError(std::string(e.what()) + "\r\n" + k.DisplayName());
    }
}

} // namespace

void ComputeStats(TKanal& k) { Guarded<ComputeFused>(k); }

void ComputeStatsPlain(TKanal& k) { Guarded<ComputePlain>(k); }

void makestats(TAufzeichnung& rec, std::span<const bool> channelVisible, bool allChannels,
               int columns)
{
    MakeStats(
        rec,
        [&](int i) { return static_cast<size_t>(i) < channelVisible.size() && channelVisible[i]; },
        allChannels, columns);
}

void makestats(TAufzeichnung& rec, const std::vector<bool>& channelVisible, bool allChannels,
               int columns)
{
    MakeStats(
        rec,
        [&](int i) { return static_cast<size_t>(i) < channelVisible.size() && channelVisible[i]; },
        allChannels, columns);
}

} // namespace vurodor
