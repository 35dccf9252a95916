// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool events: when, and for how long, each channel stood at or above a guidance level, one
// row per exceedance period, as CSV or JSON.
#include "analysis/ExceedancePeriods.h"
#include "analysis/GuidanceBands.h"
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ToolTable.h"
#include "app/zuvtool/ZuvArgs.h"
#include "app/zuvtool/ZuvJson.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvOutput.h"
#include "app/zuvtool/ZuvRange.h"
#include "core/OutputFile.h"
#include "text/Texte.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

using namespace vurodor;

namespace
{

// Implements zuvtool events. ZuvEvents reads the options into an EventsOptions, refuses an
// unusable output name before loading, loads the recording, narrows it to --range and picks the
// channels. For each chosen channel that has guidance levels it asks FindExceedancePeriods for the
// periods at one level and turns each period into a row with the columns of EventColumns. The rows
// go out as CSV or JSON, either on standard output or through an OutputFile that is committed
// after the whole text is written. A channel without guidance levels, or one reaching no level,
// adds no rows and does not fail the command; an unknown channel index does fail it.
struct EventsOptions
{
    std::string file;
    std::string out; // empty: standard output, as CSV
    bool json = false;
    int level = -1; // -1: the highest level each channel reaches
    std::string channels = "all";
    std::string range = "view";
    // ReadEventsOptions fills MergeSeconds and MinSeconds; ZuvEvents sets Level separately for
    // each channel.
    PeriodSettings settings;
};

// A number of seconds from 0 up to a year.
bool ParseSeconds(const std::string& s, double& seconds)
{
    // The upper bound is 366 × 86400 = 31,622,400 seconds. "3600" passes, while "-5" and "4e7" are
    // refused.
    return ParseToolNumber(s, seconds) && seconds >= 0 && seconds <= 366.0 * 86400;
}

// The problem with the arguments, or an empty text when they are usable.
std::string ReadEventsOptions(const ZuvArgs& args, EventsOptions& o)
{
    o.file = args.Arguments()[0];
    o.out = args.Value("-o");
    o.json = HasExtension(o.out, ".json");
    // Once -o is given, only .csv or .json names pass, so "out.txt" is refused before anything is
    // loaded.
    if (args.Has("-o") && !o.json && !HasExtension(o.out, ".csv"))
        return "-o wants a name ending in .csv or .json";
    if (args.Has("--level"))
        ParseToolInt(args.Value("--level"), o.level); // the parser took only 0, 1 or 2
    o.channels = args.Value("--channels", "all");
    // Only the characters are checked here: "0,x" is refused, but "0,9" passes. Whether 9 is a
    // channel of the recording is known only after loading, in ChosenChannels.
    if (o.channels != "all" && o.channels != "visible" &&
        o.channels.find_first_not_of("0123456789,") != std::string::npos)
        return "--channels is all, visible or channel indices such as 0,2";
    o.range = args.Value("--range", "view");
    // Only the form of the range is checked here. Whether FROM:TO fits the recording is decided by
    // ApplyRange after loading.
    if (!RangeIsWellFormed(o.range))
        return "--range wants view, all or FROM:TO with 0 <= FROM < TO";
    if (args.Has("--merge") && !ParseSeconds(args.Value("--merge"), o.settings.MergeSeconds))
        return "--merge takes seconds from 0 up to a year";
    if (args.Has("--min") && !ParseSeconds(args.Value("--min"), o.settings.MinSeconds))
        return "--min takes seconds from 0 up to a year";
    return {};
}

// The channels of --channels for the loaded recording: all, those a freshly opened viewer shows,
// or indices separated by commas. False, after saying why, for an index the recording lacks.
bool ChosenChannels(const TAufzeichnung& rec, const EventsOptions& o, std::vector<int>& chosen)
{
    if (o.channels == "all" || o.channels == "visible")
    {
        std::array<bool, kMaxChannels> visible{};
        int32_t selected = 0;
        // The flag asks for every channel when it is true and for the viewer's initial choice when
        // it is false. The loop below stops at whichever is smaller, the channel count or
        // kMaxChannels.
        ChannelsShownByTool(rec, o.channels == "all", visible, selected);
        for (int i = 0; i < rec.ChannelCount() && i < kMaxChannels; ++i)
            if (visible[static_cast<size_t>(i)])
                chosen.push_back(i);
        return true;
    }
    size_t at = 0;
    // The list is split on commas. For "0,2": the first piece is "0" and at becomes 2; the next
    // piece runs to the end and is "2"; at then becomes 4, which is past the size 3, so the loop
    // ends.
    while (at <= o.channels.size())
    {
        size_t comma = o.channels.find(',', at);
        if (comma == std::string::npos)
            comma = o.channels.size();
        int index = 0;
        if (!ParseToolInt(o.channels.substr(at, comma - at), index) || index < 0 ||
            index >= rec.ChannelCount())
        {
            std::fprintf(
                stderr, "zuvtool events: --channels: %s is not a channel index of %s (0 to %d)\n",
                o.channels.substr(at, comma - at).c_str(), o.file.c_str(), rec.ChannelCount() - 1);
            return false;
        }
        chosen.push_back(index);
        at = comma + 1;
    }
    return true;
}

const std::vector<std::string>& EventColumns()
{
    // The order of these names must match the order of the cells that AddRows pushes.
    static const std::vector<std::string> columns{
        "index", "channel",    "unit",    "level", "level_value", "start",
        "end",   "duration_s", "samples", "peak",  "peak_time",   "mean"};
    return columns;
}

// Each period gives one row, and the result's level and level value are repeated on every row. The
// peak goes in as a float cell.
void AddRows(const TKanal& k, int index, const ExceedanceResult& r, std::vector<ToolRow>& rows)
{
    for (const ExceedancePeriod& p : r.Periods)
        rows.push_back({NumberCell(index), TextCell(k.DisplayName()), TextCell(k.UnitText),
                        NumberCell(r.Level), NumberCell(r.LevelValue), TextCell(IsoTime(p.Start)),
                        TextCell(IsoTime(p.End)), NumberCell(p.Seconds),
                        NumberCell(static_cast<double>(p.Samples)),
                        FloatCell(static_cast<float>(p.Peak)), TextCell(IsoTime(p.PeakTime)),
                        NumberCell(p.Mean)});
}

int ZuvEvents(const ZuvArgs& args)
{
    EventsOptions o;
    if (const std::string problem = ReadEventsOptions(args, o); !problem.empty())
        return args.Fail(problem);
    // Standard output needs no check; only a named output file is compared against the input.
    if (!o.out.empty())
        if (const int refused = CheckToolOutput("events", o.out, {o.file}))
            return refused;
    // The name of a total channel, as the summary writes it.
    SetSprache(English);

    TAufzeichnung rec;
    if (const int failed = LoadForTool(rec, o.file))
        return failed;
    // After ApplyRange, ViewFrom and ViewTo bound every search below. If it fails, the hint is
    // built from the last sample index, e.g. 999 for 1000 samples.
    if (!ApplyRange(rec, o.range))
        return args.Fail(RangeHint(rec.SampleCount() - 1));
    std::vector<int> chosen;
    if (!ChosenChannels(rec, o, chosen))
        return kExitFailed;

    std::vector<ToolRow> rows;
    for (const int i : chosen)
    {
        const TKanal& k = rec.Channel(i);
        if (!HasGuidanceLevels(k.UnitCode))
        {
            std::fprintf(stderr, "zuvtool events: channel %d (%s, %s) has no guidance levels\n", i,
                         OneLine(k.DisplayName()).c_str(), OneLine(k.UnitText).c_str());
            continue;
        }
        // The channel works on a copy, so one channel's level never carries over to the next.
        // Without --level (-1), each channel uses the highest level it reaches inside the view.
        PeriodSettings settings = o.settings;
        settings.Level = o.level >= 0 ? o.level : HighestLevelReached(k, rec.ViewFrom, rec.ViewTo);
        if (settings.Level < 0)
            continue;
        // An empty result adds no rows for this channel.
        if (const auto r = FindExceedancePeriods(k, rec.Times, rec.ViewFrom, rec.ViewTo, settings))
            AddRows(k, i, *r, rows);
    }

    const std::string text =
        o.json ? ToolTableJson(EventColumns(), rows) : ToolTableCsv(EventColumns(), rows);
    // On standard output only the table is written, without the summary line.
    if (o.out.empty())
    {
        ToolWrite(text);
        return kExitDone;
    }
    try
    {
        // If writing or committing throws, the error is reported, the command fails and no summary
        // is printed.
        OutputFile file(o.out, {o.file});
        file.Write(text.data(), text.size());
        file.Commit();
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "zuvtool events: %s\n", e.what());
        return kExitFailed;
    }
    // rows.size() is the number of periods, since each period gave exactly one row.
    ToolPrint("%s: %zu periods, samples %d..%d of %d\n", o.out.c_str(), rows.size(), rec.ViewFrom,
              rec.ViewTo, rec.SampleCount());
    return kExitDone;
}

} // namespace

extern const ZuvCommand kEventsCommand{
    .name = "events",
    .arguments = "FILE",
    .summary = "The periods at or above a guidance level, one row per period, as CSV or JSON.",
    .options =
        {
            {"--level", "0|1|2", "the level (default: the highest each channel reaches)"},
            {"--channels", "all|visible|I,J",
             "every channel (default), the one a fresh viewer shows, or these indices"},
            {"--range", "view|all|A:B", "the samples looked at (default view, as stored)"},
            {"--merge", "S", "join periods whose gap is at most S seconds (default 0)"},
            {"--min", "S", "drop periods shorter than S seconds, after joining (default 0)"},
            {"-o", "OUT.csv|OUT.json",
             "the file, CSV or JSON by its name (default: CSV on standard output)"},
        },
    .run = ZuvEvents,
    .missing = "no file named",
};
