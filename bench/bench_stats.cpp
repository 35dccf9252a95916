// SPDX-License-Identifier: GPL-3.0-or-later
// Statistics of a long view: one million samples spread over a graph 1400 pixels wide, the size
// of a day's recording at a tenth of a second seen whole; and the statistics of a whole view of
// four such channels, of one and ten million samples, as makestats computes them for a repaint.
#include "core/Statistics.h"
#include "core/TAufzeichnung.h"
#include "core/TKanal.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>

namespace
{

using vurodor::TKanal;

TKanal MakeChannel(int samples)
{
    TKanal k("Bx", 'B');
    k.SetCount(samples);
    std::mt19937 rng(1);
    std::normal_distribution<double> noise(0, 3);
    for (int i = 0; i < samples; ++i)
    {
        // A slow swing, noise, and an appliance that switches on for a while every few minutes.
        double v = 40 + 20 * std::sin(i / 5000.0) + noise(rng);
        if ((i / 3000) % 5 == 2)
            v += 120;
        k.Samples[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    k.Params.FromIndex = 0;
    k.Params.ToIndex = samples - 1;
    k.Params.Columns = 1400;
    k.SampleInterval = 0.1 / 86400;
    return k;
}

void BM_ComputeStats(benchmark::State& state)
{
    TKanal k = MakeChannel(static_cast<int>(state.range(0)));
    k.Params.EdgeCriterion = static_cast<int32_t>(state.range(1));
    k.Params.EdgeThreshold = state.range(1) == vurodor::AbsThreshold ? 100 : 50;
    for (auto _ : state)
    {
        vurodor::ComputeStats(k);
        benchmark::DoNotOptimize(k.MeanPeak);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComputeStats)
    ->ArgNames({"samples", "criterion"})
    ->Args({1000000, vurodor::AbsThreshold})
    ->Args({1000000, vurodor::Slope})
    ->Args({10000000, vurodor::AbsThreshold})
    ->Unit(benchmark::kMillisecond);

// A full view of four channels, each computed anew (the view alternates between two ranges that
// differ by one sample at the end).
void BM_MakeStatsFullView(benchmark::State& state)
{
    const auto samples = static_cast<int>(state.range(0));
    vurodor::TAufzeichnung rec;
    rec.Times.resize(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i)
        rec.Times[static_cast<size_t>(i)] = 44000 + i * 0.1 / 86400;
    for (int c = 0; c < 4; ++c)
    {
        auto k = std::make_unique<TKanal>(MakeChannel(samples));
        k->Params.EdgeThreshold = 100;
        k->Params.EdgeCriterion = vurodor::AbsThreshold;
        rec.Channels.push_back(std::move(k));
    }
    const std::vector<bool> visible(4, true);
    bool shorter = false;
    for (auto _ : state)
    {
        rec.ViewFrom = 0;
        rec.ViewTo = samples - 1 - (shorter ? 1 : 0);
        shorter = !shorter;
        vurodor::makestats(rec, visible, false, 1400);
        benchmark::DoNotOptimize(rec.Channel(3).MeanPeak);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(samples) * 4);
}
// Wall time: the channels are computed on several threads.
BENCHMARK(BM_MakeStatsFullView)
    ->ArgName("samples")
    ->Arg(1000000)
    ->Arg(10000000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
