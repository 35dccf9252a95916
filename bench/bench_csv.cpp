// SPDX-License-Identifier: GPL-3.0-or-later
// The samples of a long recording written as CSV: ten million lines of four channels must leave
// at 200 MB/s or more, the file counted as written.
#include "BenchLogFile.h"
#include "analysis/SamplesCsv.h"
#include "core/LogReader.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace vurodor;
namespace fs = std::filesystem;

// The recording of that many lines, either as generated (values with all the digits a float
// has) or as the reader gives back its log file (the writer's three or four digits, as a meter's
// recording holds them).
const TAufzeichnung& Recording(int lines, bool loaded)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<TAufzeichnung>> recordings;
    std::unique_ptr<TAufzeichnung>& rec = recordings[{lines, loaded}];
    if (!rec)
    {
        if (loaded)
        {
            rec = std::make_unique<TAufzeichnung>();
            ReadLogFile(*rec, benchlog::SampleFile(lines), {});
        }
        else
            rec = benchlog::MakeRecording(lines);
    }
    return *rec;
}

void BM_WriteSamplesCsv(benchmark::State& state)
{
    const auto lines = int(state.range(0));
    const TAufzeichnung& rec = Recording(lines, state.range(1) != 0);
    if (rec.SampleCount() != lines)
    {
        state.SkipWithError("the recording did not load");
        return;
    }
    const std::string path = (benchlog::Folder() / "samples.csv").string();
    for (auto _ : state)
        WriteSamplesCsv(rec, 0, lines - 1, {}, path);
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * int64_t(fs::file_size(path)));
    fs::remove(path);
}
BENCHMARK(BM_WriteSamplesCsv)
    ->ArgNames({"lines", "loaded"})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Args({10'000'000, 0})
    ->Args({10'000'000, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

} // namespace

int main(int argc, char** argv) { return benchlog::RunAndRemoveFiles(argc, argv); }
