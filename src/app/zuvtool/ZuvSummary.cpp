// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool summary: the statistics of every channel of every recording under some files and
// folders, one row per recording and channel, as CSV or JSON. The files are read on several
// threads, each loaded, summarised and let go before the worker takes the next, so that a folder
// of large recordings never lies in memory at once; the rows come out in the order of the paths
// whatever the order the workers finished in.
#include "analysis/RecordingSummary.h"
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/SummaryTable.h"
#include "app/zuvtool/TerminalProgress.h"
#include "app/zuvtool/ZuvArgs.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvOutput.h"
#include "core/FileNames.h"
#include "core/OutputFile.h"
#include "core/RecordingFinder.h"
#include "core/RecordingMagic.h"
#include "text/Texte.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <malloc.h>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace
{

using namespace vurodor;

int Cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// Reads one file and summarises it over the range; the recording is gone when this returns.
SummaryEntry Summarise(const FoundFile& file, bool all, int threads)
{
    SummaryEntry entry{file.Path, std::nullopt, file.Problem};
    if (!file.Problem.empty())
        return entry;
    // A named file is read whatever it is called, but, as in the folders, only a recording: the
    // reader alone takes any text with a ";" in its first line. A multi-point file and one that
    // cannot be opened are left to the reader, which says what they are.
    std::string unreadable;
    if (file.Named && !IsMultiPointPath(file.Path) && !IsRecordingFile(file.Path, &unreadable) &&
        unreadable.empty())
    {
        entry.Problem = Txt(21);
        return entry;
    }
    try
    {
        TAufzeichnung rec;
        LogReadOptions options;
        options.Threads = threads;
        const ToolLoad load = LoadQuietlyForTool(rec, file.Path, options);
        if (load.ExitCode != kExitDone)
        {
            entry.Problem = load.Problem;
            return entry;
        }
        const int32_t from = all ? 0 : rec.ViewFrom;
        const int32_t to = all ? rec.SampleCount() - 1 : rec.ViewTo;
        entry.Summary = SummariseRecording(rec, from, to, kStatsColumns, threads);
    }
    catch (const std::exception& e)
    {
        entry.Problem = OneLine(e.what());
    }
    return entry;
}

// Every file on jobs threads, results in the files' order. The reader and the statistics would
// each take every core for one file; here they get the threads that the jobs leave over (one
// each when there are at least as many files as jobs), so that all threads together are as many
// as the jobs asked for: --jobs 1 is one thread, and jobs never wait for each other's helpers.
std::vector<SummaryEntry> SummariseAll(const std::vector<FoundFile>& files, bool all, int jobs)
{
    std::vector<SummaryEntry> entries(files.size());
    const int workers = static_cast<int>(std::min<size_t>(static_cast<size_t>(jobs), files.size()));
    const int threadsPerFile = std::max(1, jobs / std::max(workers, 1));
    TerminalProgress progress(stderr, static_cast<int>(files.size()));
    std::atomic<size_t> next{0};
    auto work = [&]
    {
        for (size_t i = next++; i < files.size(); i = next++)
        {
            progress.Begin(files[i].Path);
            entries[i] = Summarise(files[i], all, threadsPerFile);
            progress.Done();
        }
    };
    std::vector<std::thread> helpers;
    try
    {
        for (int t = 1; t < workers; ++t)
            helpers.emplace_back(work);
    }
    catch (const std::system_error&)
    {
        // Fewer threads: the ones there are take the rest.
    }
    work();
    for (std::thread& t : helpers)
        t.join();
    progress.Finish();
    return entries;
}

// The files are loaded one after the other into arrays and blocks of much the same sizes. The C
// library hands a freed block of more than 128 KiB back to the system (unmapped, or the heap cut
// back), and the next file has the kernel map and zero the same pages again: on 100 recordings of
// 100 k lines that was three quarters of the summary's time. Kept for the next file instead; the
// peak stays that of the files read at once.
void KeepFreedMemoryForTheNextFile()
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

int ZuvSummary(const ZuvArgs& args)
{
    const std::vector<std::string>& paths = args.Arguments();
    const std::string out = args.Value("-o"); // empty: standard output, as CSV
    const bool json = HasExtension(out, ".json");
    if (args.Has("-o") && !json && !HasExtension(out, ".csv"))
        return args.Fail("-o wants a name ending in .csv or .json");
    const bool all = args.Value("--range") == "all"; // otherwise the view stored in each file
    int jobs = Cores();
    if (args.Has("--jobs") && (!ParseToolInt(args.Value("--jobs"), jobs) || jobs < 1))
        return args.Fail("--jobs takes a whole number of at least 1");
    if (!out.empty())
        if (const int refused = CheckToolOutput("summary", out, paths))
            return refused;
    SetSprache(English);

    const std::vector<FoundFile> files = FindRecordings(paths);
    if (files.empty())
    {
        std::string named;
        for (const std::string& p : paths)
            named += (named.empty() ? "" : ", ") + p;
        std::fprintf(stderr, "zuvtool summary: no recording found in %s\n", named.c_str());
        return kExitFailed;
    }
    // A recording found in a folder may carry the output's name.
    if (!out.empty())
    {
        std::vector<std::string> found;
        for (const FoundFile& f : files)
            found.push_back(f.Path);
        if (const int refused = CheckToolOutput("summary", out, found))
            return refused;
    }
    KeepFreedMemoryForTheNextFile();
    const std::vector<SummaryEntry> entries = SummariseAll(files, all, jobs);
    bool allRead = true;
    for (const SummaryEntry& e : entries)
    {
        if (e.Problem.empty())
            continue;
        allRead = false;
        std::fprintf(stderr, "zuvtool summary: %s: %s\n", e.Path.c_str(), e.Problem.c_str());
    }

    const std::string text = json ? SummaryJson(entries) : SummaryCsv(entries);
    if (out.empty())
        ToolWrite(text);
    else
    {
        try
        {
            WriteOutputFile(out, text.data(), text.size(), paths);
        }
        catch (const std::exception& e)
        {
            std::fprintf(stderr, "zuvtool summary: %s\n", e.what());
            return kExitFailed;
        }
    }
    return allRead ? kExitDone : kExitRejected;
}

} // namespace

extern const ZuvCommand kSummaryCommand{
    .name = "summary",
    .arguments = "PATH...",
    .summary = "The statistics of every recording in folders.",
    .options =
        {
            {"-o", "OUT.csv|OUT.json",
             "the file, CSV or JSON by its name (default: standard output)"},
            {"--range", "all|view",
             "the whole recording, or the range stored in each file (default)"},
            {"--jobs", "N", "how many files are read at a time (default one per core)"},
        },
    .run = ZuvSummary,
    .missing = "no file or folder named",
};
