// SPDX-License-Identifier: GPL-3.0-or-later
// Comparing two recordings: two files of a million lines in four channels (B a week and half an
// hour after A, its levels lowered), loaded as the viewer loads them, and compared as
// "zuvtool compare" and the comparison window compare them: every pair over the common span and
// over both whole recordings. The target: the comparison takes no longer than the loading. And
// the parts of one channel's figures: the statistics with a chosen edge criterion and without one
// (the default is then chosen for the range), and the shares of the guidance bands.
#include "BenchLogFile.h"
#include "analysis/GuidanceBands.h"
#include "analysis/compare/Comparison.h"
#include "core/LogReader.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace vurodor;
namespace fs = std::filesystem;

constexpr int kLines = 1'000'000;

// The recording after: the bench recording a week and half an hour later, its values lowered.
const std::string& AfterFile()
{
    static const std::string path = []
    {
        const std::unique_ptr<TAufzeichnung> rec = benchlog::MakeRecording(kLines);
        for (double& t : rec->Times)
            t += 7 + 0.5 / 24;
        for (auto& k : rec->Channels)
            for (float& v : k->Samples)
                v *= 0.6f;
        const std::string p = (benchlog::Folder() / "after1000000.txt").string();
        WriteLogFile(*rec, p);
        return p;
    }();
    return path;
}

TAufzeichnung Load(const std::string& path)
{
    TAufzeichnung rec;
    if (ReadLogFile(rec, path, {}) != LoadOutcome::Loaded)
        throw std::runtime_error("the file did not load: " + path);
    return rec;
}

void BM_LoadBoth(benchmark::State& state)
{
    const std::string& a = benchlog::SampleFile(kLines);
    const std::string& b = AfterFile();
    for (auto _ : state)
    {
        TAufzeichnung ra = Load(a);
        TAufzeichnung rb = Load(b);
        benchmark::DoNotOptimize(ra.Times.data());
        benchmark::DoNotOptimize(rb.Times.data());
    }
    state.SetItemsProcessed(state.iterations() * 2 * kLines);
}
// Wall time: the reader and the comparison may use several threads.
BENCHMARK(BM_LoadBoth)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_CompareBoth(benchmark::State& state)
{
    TAufzeichnung a = Load(benchlog::SampleFile(kLines));
    TAufzeichnung b = Load(AfterFile());
    size_t pairs = 0;
    for (auto _ : state)
    {
        const Comparison c = CompareRecordings(a, b, {});
        pairs = c.WholeFigures.size();
        benchmark::DoNotOptimize(c.CommonFigures.data());
    }
    state.counters["pairs"] = double(pairs);
    state.SetItemsProcessed(state.iterations() * 2 * kLines);
}
BENCHMARK(BM_CompareBoth)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// One channel of ten million samples, a whole view on 1400 columns; levels: in nT, whose guidance
// bands are counted with the statistics, or in Hz, which has none.
void ChannelFigures(benchmark::State& state, bool chosen, bool levels = true)
{
    static TAufzeichnung rec = []
    {
        TAufzeichnung r;
        std::unique_ptr<TAufzeichnung> made = benchlog::MakeRecording(10'000'000);
        r.Times = std::move(made->Times);
        r.Channels.push_back(std::move(made->Channels[0]));
        return r;
    }();
    TKanal& k = rec.Channel(0);
    k.SetUnitCode(levels ? 'B' : 'f');
    k.Params.EdgeCriterion = AbsThreshold;
    k.Params.EdgeThreshold = chosen ? 100 : -1;
    for (auto _ : state)
        benchmark::DoNotOptimize(FiguresOver(k, rec.Times, {0, rec.SampleCount() - 1}, 1400));
    state.SetItemsProcessed(state.iterations() * rec.SampleCount());
}
void BM_FiguresChosenCriterion(benchmark::State& state) { ChannelFigures(state, true); }
void BM_FiguresDefaultCriterion(benchmark::State& state) { ChannelFigures(state, false); }
void BM_FiguresWithoutLevels(benchmark::State& state) { ChannelFigures(state, true, false); }
BENCHMARK(BM_FiguresChosenCriterion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguresDefaultCriterion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguresWithoutLevels)->Unit(benchmark::kMillisecond);

void BM_GuidanceBandShares(benchmark::State& state)
{
    const std::unique_ptr<TAufzeichnung> rec = benchlog::MakeRecording(10'000'000);
    const TKanal& k = rec->Channel(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(GuidanceBandShares(k, 0, k.Count() - 1));
    state.SetItemsProcessed(state.iterations() * k.Count());
}
BENCHMARK(BM_GuidanceBandShares)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return benchlog::RunAndRemoveFiles(argc, argv); }
