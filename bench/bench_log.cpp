// Reading and writing a log file of a million lines with four channels: the size of a long
// recording at a short interval.
#include "core/DateTime.h"
#include "core/LogReader.h"
#include "core/LogWriter.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

using namespace vurodor;
namespace fs = std::filesystem;

constexpr int kLines = 1000000;

fs::path Folder()
{
    static const fs::path folder = []
    {
        fs::path f = fs::temp_directory_path() / "vurodor_bench_log";
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

// A recording of kLines samples a second apart, with values of every magnitude class and a
// comment now and then.
std::unique_ptr<TAufzeichnung> MakeRecording()
{
    auto rec = std::make_unique<TAufzeichnung>();
    const char codes[] = {'B', 'E', 'U', 'P'};
    for (int k = 0; k < 4; ++k)
    {
        rec->Channels.push_back(std::make_unique<TKanal>("Kanal " + std::to_string(k), codes[k]));
        rec->Channel(k).SetCount(kLines);
    }
    rec->Times.resize(kLines);
    const double start = EncodeDateTime(2021, 3, 12, 22);
    for (int i = 0; i < kLines; ++i)
    {
        rec->Times[size_t(i)] = start + i / kSecondsPerDay;
        rec->Channel(0).Samples[size_t(i)] = float(20 + 100 * std::sin(i / 500.0) + (i % 7));
        rec->Channel(1).Samples[size_t(i)] = float(5 + (i % 300) / 10.0);
        rec->Channel(2).Samples[size_t(i)] = float(70 + (i % 1000));
        rec->Channel(3).Samples[size_t(i)] = float((i % 2000) / 100.0);
        if (i % 1000 == 0)
        {
            TKommentar c;
            c.Text = "Kommentar " + std::to_string(i);
            c.SampleIndex = i;
            rec->Comments.push_back(c);
        }
    }
    rec->ViewFrom = 0;
    rec->ViewTo = kLines - 1;
    return rec;
}

const std::string& SampleFile()
{
    static const std::string path = []
    {
        const std::string p = (Folder() / "million.txt").string();
        WriteLogFile(*MakeRecording(), p);
        return p;
    }();
    return path;
}

void BM_ReadLogFile(benchmark::State& state)
{
    const std::string& path = SampleFile();
    const auto bytes = int64_t(fs::file_size(path));
    for (auto _ : state)
    {
        TAufzeichnung rec;
        if (ReadLogFile(rec, path, {}) != LoadOutcome::Loaded || rec.SampleCount() != kLines)
            state.SkipWithError("the file did not load");
        benchmark::DoNotOptimize(rec.Times.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ReadLogFile)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_WriteLogFile(benchmark::State& state)
{
    const std::unique_ptr<TAufzeichnung> rec = MakeRecording();
    const std::string path = (Folder() / "written.txt").string();
    for (auto _ : state)
        WriteLogFile(*rec, path);
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetBytesProcessed(state.iterations() * int64_t(fs::file_size(path)));
}
BENCHMARK(BM_WriteLogFile)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(Folder(), ignored); // 100 MB of scratch files
    return 0;
}
