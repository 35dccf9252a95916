// SPDX-License-Identifier: GPL-3.0-or-later
// The ways of the log reader on the file of a million lines: line by line (the reference), in
// blocks on one thread, in blocks on two. CPU time is that of the calling thread only, so the
// wall time is the figure for the threaded one.
#include "BenchLogFile.h"
#include "core/LogReader.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace vurodor;
namespace fs = std::filesystem;

void BM_ReadLogFileWay(benchmark::State& state)
{
    const int lines = 1'000'000;
    const std::string& path = benchlog::SampleFile(lines);
    LogReadOptions options;
    options.Plain = state.range(0) == 0;
    options.Threads = int(std::max<int64_t>(state.range(0), 1));
    for (auto _ : state)
    {
        TAufzeichnung rec;
        if (ReadLogFile(rec, path, {}, options) != LoadOutcome::Loaded ||
            rec.SampleCount() != lines)
            state.SkipWithError("the file did not load");
        benchmark::DoNotOptimize(rec.Times.data());
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * int64_t(fs::file_size(path)));
}
// threads 0: line by line.
BENCHMARK(BM_ReadLogFileWay)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

} // namespace

int main(int argc, char** argv) { return benchlog::RunAndRemoveFiles(argc, argv); }
