// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The log files that the reader benchmarks load: a recording of LINES samples a second apart with
// four channels ('B', 'E', 'U', 'P'; values of every magnitude class) and a text comment every
// 1000 samples, written by the program's writer into a scratch folder once per run.

#include "core/DateTime.h"
#include "core/LogWriter.h"
#include "core/TAufzeichnung.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace benchlog
{

namespace fs = std::filesystem;

inline fs::path Folder()
{
    static const fs::path folder = []
    {
        fs::path f = fs::temp_directory_path() / "vurodor_bench_log";
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

// The main of a benchmark program whose files live in Folder(): runs the benchmarks asked for, then
// removes the scratch files (up to more than a gigabyte).
inline int RunAndRemoveFiles(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    return 0;
}

inline std::unique_ptr<vurodor::TAufzeichnung> MakeRecording(int lines)
{
    using namespace vurodor;
    auto rec = std::make_unique<TAufzeichnung>();
    const char codes[] = {'B', 'E', 'U', 'P'};
    for (int k = 0; k < 4; ++k)
    {
        rec->Channels.push_back(std::make_unique<TKanal>("Kanal " + std::to_string(k), codes[k]));
        rec->Channel(k).SetCount(lines);
    }
    rec->Times.resize(size_t(lines));
    const double start = EncodeDateTime(2021, 3, 12, 22);
    for (int i = 0; i < lines; ++i)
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
    rec->ViewTo = lines - 1;
    return rec;
}

// The file of that many lines, written on first use.
inline const std::string& SampleFile(int lines)
{
    static std::map<int, std::string> files;
    std::string& path = files[lines];
    if (path.empty())
    {
        path = (Folder() / ("lines" + std::to_string(lines) + ".txt")).string();
        vurodor::WriteLogFile(*MakeRecording(lines), path);
    }
    return path;
}

} // namespace benchlog
