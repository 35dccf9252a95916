// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the time graph: a recording of a million samples in four channels into a bitmap of
// the size of a large viewer window, with the statistics already current as after a repaint's
// makestats; and the whole repaint after a turn of the wheel, statistics included, for one and
// ten million samples, in the viewer and in the comparison window (two such recordings).
#include "core/DateTime.h"
#include "core/Statistics.h"
#include "core/TAufzeichnung.h"
#include "render/graph/PaintGraph.h"
#include "render/navigation/ViewRange.h"
// bench/figures.sh --before builds this file against older trees, which have no comparison.
#if __has_include("analysis/compare/Comparison.h")
#define VURODOR_BENCH_COMPARE 1
#include "analysis/compare/CompareAxis.h"
#include "analysis/compare/Comparison.h"
#include "analysis/compare/StatsCache.h"
#include "render/compare/CompareGraph.h"
#endif

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>
#include <memory>
#include <random>

using namespace vurodor;

namespace
{

constexpr int kSamples = 1'000'000;
constexpr int kWidth = 1400;
constexpr int kHeight = 700;

// Four channels of noise over slow steps, one sample a second. after: the second recording of a
// comparison, a week and half an hour later, with other noise and the levels lowered.
TAufzeichnung& Recording(int samples = kSamples, bool after = false)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<TAufzeichnung>> made;
    std::unique_ptr<TAufzeichnung>& rec = made[{samples, after}];
    if (rec)
        return *rec;
    rec = std::make_unique<TAufzeichnung>();
    TAufzeichnung& r = *rec;
    const double start =
        after ? EncodeDateTime(2021, 3, 19, 22, 30, 0) : EncodeDateTime(2021, 3, 12, 22, 0, 0);
    r.Times.resize(size_t(samples));
    for (int i = 0; i < samples; ++i)
        r.Times[size_t(i)] = start + i / kSecondsPerDay;
    std::mt19937 random(after ? 11 : 7);
    const float lowered = after ? 0.6f : 1.0f;
    std::normal_distribution<float> noise(0, 1);
    const char* const names[] = {"B-Feld", "E-Feld", "Koerper", "HF"};
    const char units[] = {'B', 'E', 'U', 'P'};
    const uint32_t colors[] = {0x000000FF, 0x00FF0000, 0x0000FF00, 0x000080FF};
    const float levels[] = {120, 25, 330, 15};
    for (int c = 0; c < 4; ++c)
    {
        auto k = std::make_unique<TKanal>(names[c], units[c]);
        k->SetCount(samples);
        k->Color = colors[c];
        for (int i = 0; i < samples; ++i)
        {
            const float step = (i / 50000) % 2 ? 1.0f : 0.3f;
            k->Samples[size_t(i)] =
                lowered * (levels[c] * step + levels[c] * 0.05f * noise(random));
        }
        r.Channels.push_back(std::move(k));
    }
    return r;
}

void PaintView(benchmark::State& state, int from, int to, bool edges, int samples = kSamples)
{
    TAufzeichnung& rec = Recording(samples);
    rec.ViewFrom = from;
    rec.ViewTo = to;
    GraphInput in;
    in.Recording = &rec;
    in.SelectedChannel = 0;
    in.OnScreen = true;
    in.EdgeDisplay = edges;
    in.Locale = QLocale::c();
    for (int i = 0; i < 4; ++i)
        in.ChannelVisible[size_t(i)] = true;
    makestats(rec, in.ChannelVisible, edges, kWidth);

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
    {
        image.fill(Qt::white);
        QPainter p(&image);
        benchmark::DoNotOptimize(PaintGraph(p, image.rect(), in));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(to - from + 1) * 4);
}

void BM_PaintGraphMillion(benchmark::State& state) { PaintView(state, 0, kSamples - 1, false); }
void BM_PaintGraphMillionEdges(benchmark::State& state) { PaintView(state, 0, kSamples - 1, true); }
void BM_PaintGraphTenThousand(benchmark::State& state) { PaintView(state, 500000, 510000, false); }
void BM_PaintGraphDense(benchmark::State& state) { PaintView(state, 500000, 500060, false); }
void BM_PaintGraphTenMillion(benchmark::State& state)
{
    PaintView(state, 0, 10'000'000 - 1, false, 10'000'000);
}

// What the window does after one notch of the wheel over the middle of the graph: the view
// changes, makestats brings the statistics of the visible channels up to date (all four channels
// change their range) and the graph is painted. The view before the step, with its statistics,
// is set up outside the measured time. Every step lands on the same view: the whole recording
// (zooming out from two thirds of it) or 1 % of it (zooming out from two thirds of that).
void BM_WheelStep(benchmark::State& state)
{
    const auto samples = int(state.range(0));
    const bool full = state.range(1) == 100;
    TAufzeichnung& rec = Recording(samples);
    GraphInput in;
    in.Recording = &rec;
    in.SelectedChannel = 0;
    in.OnScreen = true;
    in.Locale = QLocale::c();
    for (int i = 0; i < 4; ++i)
        in.ChannelVisible[size_t(i)] = true;
    const int32_t last = samples - 1;
    ViewRange target{0, last};
    if (!full)
        target = {samples / 2 - samples / 200, samples / 2 + samples / 200};
    const ViewRange before = WheelZoom(target, last, 120, kWidth / 2, kWidth);
    const ViewRange after = WheelZoom(before, last, -120, kWidth / 2, kWidth);

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
    {
        state.PauseTiming();
        rec.ViewFrom = before.From;
        rec.ViewTo = before.To;
        makestats(rec, in.ChannelVisible, false, kWidth);
        state.ResumeTiming();

        rec.ViewFrom = after.From;
        rec.ViewTo = after.To;
        makestats(rec, in.ChannelVisible, false, kWidth);
        image.fill(Qt::white);
        QPainter p(&image);
        benchmark::DoNotOptimize(PaintGraph(p, image.rect(), in));
    }
    state.counters["view"] = double(after.To - after.From + 1);
    state.SetItemsProcessed(state.iterations() * int64_t(after.To - after.From + 1) * 4);
}

#ifdef VURODOR_BENCH_COMPARE
// The same step in the comparison window: two such recordings laid over each other by clock
// time (B half an hour later), every pair shown. The view changes, the figures of all eight
// channels over the new view are computed in the window's caches (the statistics of the panels
// and the shares of the guidance bands), and the overlaid graph is painted. Its target is twice
// the viewer's step above.
void BM_CompareWheelStep(benchmark::State& state)
{
    const auto samples = int(state.range(0));
    const bool full = state.range(1) == 100;
    TAufzeichnung& a = Recording(samples);
    TAufzeichnung& b = Recording(samples, true);
    std::vector<ChannelPair> pairs;
    for (int i = 0; i < 4; ++i)
        pairs.push_back({i, i});
    const AlignedOffsets offsets = AlignOffsets(a.Times, b.Times, {});
    const CompareAxis axis = CompareAxis::Of(a.Times, b.Times, offsets);
    ViewRange target{0, axis.Last};
    if (!full)
        target = {axis.Last / 2 - axis.Last / 200, axis.Last / 2 + axis.Last / 200};
    const ViewRange before = WheelZoom(target, axis.Last, 120, kWidth / 2, kWidth);
    const ViewRange after = WheelZoom(before, axis.Last, -120, kWidth / 2, kWidth);
    auto span = [&](ViewRange v) { return TimeSpan{axis.TimeAt(v.From), axis.TimeAt(v.To)}; };
    std::vector<StatsCache> cachesA(4);
    std::vector<StatsCache> cachesB(4);

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
    {
        state.PauseTiming();
        FiguresOverSpan(a, b, pairs, offsets, span(before), kWidth, cachesA, cachesB);
        state.ResumeTiming();

        const std::vector<PairFigures> figures =
            FiguresOverSpan(a, b, pairs, offsets, span(after), kWidth, cachesA, cachesB);
        CompareGraphInput in;
        in.A = &a;
        in.B = &b;
        in.Offsets = offsets;
        in.View = span(after);
        for (int i = 0; i < 4; ++i)
            in.Pairs.push_back(
                {pairs[size_t(i)], &cachesA[size_t(i)].Summary(), &cachesB[size_t(i)].Summary()});
        in.Selected = 0;
        in.YTop = CompareScaleTop(figures);
        in.OnScreen = true;
        in.Locale = QLocale::c();
        image.fill(Qt::white);
        QPainter p(&image);
        PaintCompareGraph(p, image.rect(), in);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["view"] = double(after.To - after.From + 1);
    state.SetItemsProcessed(state.iterations() * int64_t(after.To - after.From + 1) * 8);
}
#endif

} // namespace

BENCHMARK(BM_PaintGraphMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintGraphMillionEdges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintGraphTenThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintGraphDense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintGraphTenMillion)->Unit(benchmark::kMillisecond);
// Wall time: the statistics of the channels may run on several threads. The CPU time is that of
// the whole process, all threads: the work of a step, which a busy machine does not inflate.
BENCHMARK(BM_WheelStep)
    ->ArgNames({"samples", "percent"})
    ->Args({1'000'000, 100})
    ->Args({1'000'000, 1})
    ->Args({10'000'000, 100})
    ->Args({10'000'000, 1})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

#ifdef VURODOR_BENCH_COMPARE
BENCHMARK(BM_CompareWheelStep)
    ->ArgNames({"samples", "percent"})
    ->Args({1'000'000, 100})
    ->Args({1'000'000, 1})
    ->Args({10'000'000, 100})
    ->Args({10'000'000, 1})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
#endif

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
