// SPDX-License-Identifier: GPL-3.0-or-later
// Exceedance periods of four channels of ten million samples for one level, against the
// statistics of the same four channels over the same range, both on one thread, so that one run
// on a busy machine compares them under the same load.
#include "analysis/ExceedancePeriods.h"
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

constexpr int kSamples = 10000000;

// Ten values a second: a slow swing around 40 nT with noise, and an appliance that adds 120 nT
// for five minutes in every twenty-five, so that level 1 (100 nT) is exceeded a fifth of the
// time; level 0 nearly always, level 2 never.
std::unique_ptr<TKanal> MakeChannel(int samples, unsigned seed)
{
    auto k = std::make_unique<TKanal>("Bx", 'B');
    k->SetCount(samples);
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0, 3);
    for (int i = 0; i < samples; ++i)
    {
        double v = 40 + 20 * std::sin(i / 5000.0) + noise(rng);
        if ((i / 3000) % 5 == 2)
            v += 120;
        k->Samples[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    k->Params.FromIndex = 0;
    k->Params.ToIndex = samples - 1;
    k->Params.Columns = 1400;
    k->Params.EdgeCriterion = vurodor::AbsThreshold;
    k->Params.EdgeThreshold = 100;
    k->SampleInterval = 0.1 / 86400;
    return k;
}

const vurodor::TAufzeichnung& Recording()
{
    static const auto rec = []
    {
        auto r = std::make_unique<vurodor::TAufzeichnung>();
        r->Times.resize(kSamples);
        for (int i = 0; i < kSamples; ++i)
            r->Times[static_cast<size_t>(i)] = 46000 + i * 0.1 / 86400;
        for (unsigned c = 0; c < 4; ++c)
            r->Channels.push_back(MakeChannel(kSamples, c + 1));
        return r;
    }();
    return *rec;
}

void BM_ExceedancePeriods(benchmark::State& state)
{
    const vurodor::TAufzeichnung& rec = Recording();
    const vurodor::PeriodSettings settings{static_cast<int>(state.range(0)),
                                           static_cast<double>(state.range(1)), 0};
    size_t periods = 0;
    for (auto _ : state)
    {
        periods = 0;
        for (int c = 0; c < rec.ChannelCount(); ++c)
        {
            const auto r =
                vurodor::FindExceedancePeriods(rec.Channel(c), rec.Times, 0, kSamples - 1, settings);
            periods += r->Periods.size();
            benchmark::DoNotOptimize(r->TotalSeconds);
        }
    }
    state.counters["periods"] = static_cast<double>(periods);
    state.SetItemsProcessed(state.iterations() * int64_t(kSamples) * 4);
}
BENCHMARK(BM_ExceedancePeriods)
    ->ArgNames({"level", "merge"})
    ->Args({0, 0})
    ->Args({0, 60})
    ->Args({1, 0})
    ->Args({1, 60})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond);

// The statistics of the same four channels over the same range, one after the other on this
// thread, as the periods are found.
void BM_StatisticsSameRange(benchmark::State& state)
{
    auto& rec = const_cast<vurodor::TAufzeichnung&>(Recording());
    for (auto _ : state)
    {
        for (int c = 0; c < rec.ChannelCount(); ++c)
        {
            vurodor::ComputeStats(rec.Channel(c));
            benchmark::DoNotOptimize(rec.Channel(c).MeanPeak);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kSamples) * 4);
}
BENCHMARK(BM_StatisticsSameRange)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
