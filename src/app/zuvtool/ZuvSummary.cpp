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
#include <cctype>
#include <cstdio>
#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace
{

using namespace vurodor;

struct SummaryOptions
{
    std::vector<std::string> paths;
    std::string out; // empty: standard output, as CSV
    bool json = false;
    bool all = false; // --range all; otherwise the view stored in each file
    int jobs = 0;
};

int SummaryUsage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "zuvtool summary: %s\n", problem.c_str());
    std::fprintf(stderr, "usage: zuvtool summary PATH... [-o OUT.csv|OUT.json] [--range all|view] "
                         "[--jobs N]\n");
    return kExitUsage;
}

// Whether name ends in ext, in any case.
bool EndsWith(const std::string& name, const std::string& ext)
{
    if (name.size() < ext.size())
        return false;
    for (size_t i = 0; i < ext.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - ext.size() + i])) != ext[i])
            return false;
    return true;
}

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

} // namespace

int ZuvSummary(const ZuvArgs& args)
{
    SummaryOptions o;
    o.jobs = Cores();
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "-o" && hasValue)
        {
            o.out = args[++i];
            o.json = EndsWith(o.out, ".json");
            if (!o.json && !EndsWith(o.out, ".csv"))
                return SummaryUsage("-o wants a name ending in .csv or .json");
        }
        else if (a == "--range" && hasValue)
        {
            const std::string& range = args[++i];
            if (range != "all" && range != "view")
                return SummaryUsage("--range takes all or view");
            o.all = range == "all";
        }
        else if (a == "--jobs" && hasValue)
        {
            if (!ParseToolInt(args[++i], o.jobs) || o.jobs < 1)
                return SummaryUsage("--jobs takes a whole number of at least 1");
        }
        else if (!a.empty() && a[0] == '-')
            return SummaryUsage("unknown option " + a);
        else
            o.paths.push_back(a);
    }
    if (o.paths.empty())
        return SummaryUsage("no file or folder named");
    if (!o.out.empty())
        if (const int refused = CheckToolOutput("summary", o.out, o.paths))
            return refused;
    SetSprache(English);

    const std::vector<FoundFile> files = FindRecordings(o.paths);
    if (files.empty())
    {
        std::string named;
        for (const std::string& p : o.paths)
            named += (named.empty() ? "" : ", ") + p;
        std::fprintf(stderr, "zuvtool summary: no recording found in %s\n", named.c_str());
        return kExitFailed;
    }
    // A recording found in a folder may carry the output's name.
    if (!o.out.empty())
    {
        std::vector<std::string> found;
        for (const FoundFile& f : files)
            found.push_back(f.Path);
        if (const int refused = CheckToolOutput("summary", o.out, found))
            return refused;
    }
    const std::vector<SummaryEntry> entries = SummariseAll(files, o.all, o.jobs);
    bool allRead = true;
    for (const SummaryEntry& e : entries)
    {
        if (e.Problem.empty())
            continue;
        allRead = false;
        std::fprintf(stderr, "zuvtool summary: %s: %s\n", e.Path.c_str(), e.Problem.c_str());
    }

    const std::string text = o.json ? SummaryJson(entries) : SummaryCsv(entries);
    if (o.out.empty())
        ToolWrite(text);
    else
    {
        try
        {
            WriteOutputFile(o.out, text.data(), text.size(), o.paths);
        }
        catch (const std::exception& e)
        {
            std::fprintf(stderr, "zuvtool summary: %s\n", e.what());
            return kExitFailed;
        }
    }
    return allRead ? kExitDone : kExitRejected;
}
