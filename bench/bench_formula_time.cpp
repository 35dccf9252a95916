// SPDX-License-Identifier: GPL-3.0-or-later
// The one-pass operations on a whole recording: deriving a channel by the unit formula, finding
// a typed time span, and shifting the time axis by a clock comment. One million samples, a day
// at a tenth of a second.
#include "analysis/ClockCorrection.h"
#include "analysis/TimeRange.h"
#include "analysis/UnitFormula.h"
#include "core/DateTime.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace
{

using namespace vurodor;

constexpr int kSamples = 1000000;
constexpr double kStep = 0.1 / 86400;

TAufzeichnung MakeRecording()
{
    TAufzeichnung rec;
    rec.Channels.push_back(std::make_unique<TKanal>("HF", 'P'));
    TKanal& k = rec.Channel(0);
    k.SetCount(kSamples);
    rec.Times.resize(kSamples);
    const double start = EncodeDateTime(2021, 3, 12, 22, 0);
    for (int i = 0; i < kSamples; ++i)
    {
        rec.Times[static_cast<size_t>(i)] = start + i * kStep;
        k.Samples[static_cast<size_t>(i)] = static_cast<float>(5 + 4 * std::sin(i / 7000.0));
    }
    return rec;
}

void BM_FormulaChannel(benchmark::State& state)
{
    TAufzeichnung rec = MakeRecording();
    for (auto _ : state)
    {
        const int k = FormulaChannel(rec, 0, PowerToFieldFormula(), kPowerToFieldUnit);
        benchmark::DoNotOptimize(rec.Channel(k).Samples.data());
        state.PauseTiming();
        rec.Channels.pop_back();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_FormulaChannel)->Unit(benchmark::kMillisecond);

void BM_TypedTimeSpan(benchmark::State& state)
{
    const TAufzeichnung rec = MakeRecording();
    const double von = rec.Times[250000] + kStep / 3;
    const double bis = rec.Times[750000];
    for (auto _ : state)
        benchmark::DoNotOptimize(TypedTimeSpan(rec.Times, von, bis, {0, kSamples - 1}));
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_TypedTimeSpan)->Unit(benchmark::kMillisecond);

void BM_ClockCorrection(benchmark::State& state)
{
    TAufzeichnung rec = MakeRecording();
    ShortDateTimeFormat format;
    format.DatePattern = "dd.MM.yy";
    format.TimePattern = "HH:mm";
    // A hundred notes without a date before the one that sets the clock.
    for (int i = 0; i < 100; ++i)
        rec.Comments.push_back({"CFenster auf", -1, -1, -1, -1, i * 1000});
    rec.Comments.push_back({"C12.03.21 23:00", -1, -1, -1, -1, 0});
    // The first round moves the axis; later ones find a difference of 0 but still add it to
    // every stamp, which is the work measured.
    for (auto _ : state)
        benchmark::DoNotOptimize(ApplyClockCorrection(rec, format));
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_ClockCorrection)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
