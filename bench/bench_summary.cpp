// SPDX-License-Identifier: GPL-3.0-or-later
// What zuvtool summary does for each file: load a recording of 100,000 lines and summarise every
// channel over all of it. threads:1 is one thread for everything, as each of the summary's jobs
// works when there are at least as many files as jobs; threads:0 lets the reader and the
// statistics take a thread per core, as a file has them when it is summarised alone. The
// difference is what one file gains from the second core, which the summary's jobs otherwise
// use for a second file.
#include "BenchLogFile.h"
#include "analysis/RecordingSummary.h"
#include "core/LogReader.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace vurodor;

void BM_SummariseFile(benchmark::State& state)
{
    const std::string& path = benchlog::SampleFile(100000);
    const int threads = static_cast<int>(state.range(0));
    LogReadOptions options;
    options.Threads = threads;
    for (auto _ : state)
    {
        TAufzeichnung rec;
        if (ReadLogFile(rec, path, {}, options) != LoadOutcome::Loaded)
            state.SkipWithError("the file did not load");
        const RecordingSummary s = SummariseRecording(rec, 0, rec.SampleCount() - 1, 1000, threads);
        benchmark::DoNotOptimize(s.Channels.data());
    }
}
BENCHMARK(BM_SummariseFile)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) { return benchlog::RunAndRemoveFiles(argc, argv); }
