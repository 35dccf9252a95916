// Statistics of a long view: one million samples spread over a graph 1400 pixels wide, the size
// of a day's recording at a tenth of a second seen whole.
#include "core/Statistics.h"
#include "core/TKanal.h"

#include <benchmark/benchmark.h>
#include <cmath>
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
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
