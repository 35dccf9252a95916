// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing a log file of a million lines (and reading one of ten million) with four
// channels: the size of a long recording at a short interval.
#include "BenchLogFile.h"
#include "core/LogReader.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace vurodor;
using benchlog::SampleFile;
namespace fs = std::filesystem;

void BM_ReadLogFile(benchmark::State& state)
{
    const auto lines = int(state.range(0));
    const std::string& path = SampleFile(lines);
    const auto bytes = int64_t(fs::file_size(path));
    for (auto _ : state)
    {
        TAufzeichnung rec;
        if (ReadLogFile(rec, path, {}) != LoadOutcome::Loaded || rec.SampleCount() != lines)
            state.SkipWithError("the file did not load");
        benchmark::DoNotOptimize(rec.Times.data());
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * bytes);
}
// Wall time: the reader may parse on several threads.
BENCHMARK(BM_ReadLogFile)
    ->ArgName("lines")
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

void BM_WriteLogFile(benchmark::State& state)
{
    const std::unique_ptr<TAufzeichnung> rec = benchlog::MakeRecording(1'000'000);
    const std::string path = (benchlog::Folder() / "written.txt").string();
    for (auto _ : state)
        WriteLogFile(*rec, path);
    state.SetItemsProcessed(state.iterations() * 1'000'000);
    state.SetBytesProcessed(state.iterations() * int64_t(fs::file_size(path)));
}
BENCHMARK(BM_WriteLogFile)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char** argv) { return benchlog::RunAndRemoveFiles(argc, argv); }
