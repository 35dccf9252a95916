// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool stats: loads a recording as the viewer does, requests the statistics of every channel
// over a range and prints them as one JSON object, so that scripts can check the program.
#include "analysis/EdgeCriteria.h"
#include "analysis/GuidanceBands.h"
#include "analysis/RecordingSummary.h"
#include "analysis/compare/RangeFigures.h"
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvArgs.h"
#include "app/zuvtool/ZuvJson.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvOutput.h"
#include "core/UnplayableAudio.h"
#include "text/Texte.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace vurodor;

// One --edge I:K:T: criterion K and threshold T for channel I, or for every channel.
struct EdgeSetting
{
    bool all = false;
    int channel = 0;
    int criterion = 0;
    double threshold = 0;
};

// I:K:T with I a channel index or "all", K a criterion 0..3 and T a threshold from 0 to 1e99, as
// the criteria dialog accepts them.
bool ParseEdgeSetting(const std::string& text, EdgeSetting& e)
{
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        return false;
    const std::string channel = text.substr(0, first);
    e.all = channel == "all";
    return (e.all || ParseToolInt(channel, e.channel)) &&
           ParseToolInt(text.substr(first + 1, second - first - 1), e.criterion) &&
           e.criterion >= AbsIncrement && e.criterion <= AbsThreshold &&
           ParseToolNumber(text.substr(second + 1), e.threshold) && e.threshold >= 0.0 &&
           e.threshold <= kEdgeThresholdMax;
}

// Resolves the range option against the loaded recording; false for a malformed one.
bool ResolveRange(const std::string& range, const TAufzeichnung& rec, int& from, int& to)
{
    if (range == "view")
    {
        from = rec.ViewFrom;
        to = rec.ViewTo;
        return true;
    }
    if (range == "all")
    {
        from = 0;
        to = rec.SampleCount() - 1;
        return true;
    }
    const size_t colon = range.find(':');
    return colon != std::string::npos && ParseToolInt(range.substr(0, colon), from) &&
           ParseToolInt(range.substr(colon + 1), to);
}

// The keys of the figures that the statistics leave undefined over the range, as a JSON array:
// they hold what an earlier computation left (or their start values), as the panel would show
// them. Over a range that was not computed that is every figure; over a flat one all but the
// minimum, maximum and mean; and otherwise those the comparison leaves out.
std::string UndefinedFigures(const TKanal& k, bool rangeUsed)
{
    std::vector<const char*> keys;
    if (!rangeUsed)
        keys = {"min", "max", "mean", "stddev", "p95", "bin_width", "edges_per_hour", "mean_peak"};
    else if (!k.StatsValid)
        keys = {"stddev", "p95", "bin_width", "edges_per_hour", "mean_peak"};
    else
    {
        const RangeFigures f = ComputedFigures(k, {k.Params.FromIndex, k.Params.ToIndex});
        if (!f.Percentile95)
            keys.push_back("p95");
        if (!f.EdgesPerHour)
            keys.push_back("edges_per_hour");
    }
    std::string list = "[";
    for (size_t i = 0; i < keys.size(); ++i)
        list += (i ? ", \"" : "\"") + std::string(keys[i]) + "\"";
    return list + "]";
}

// Bands only over a range the statistics were computed for: from < to within the samples.
void PrintChannel(const TKanal& k, int index, bool last, bool rangeUsed)
{
    ToolPrint("    {\"index\": %d, \"name\": %s, \"display_name\": %s, \"unit_code\": %s, "
              "\"unit_text\": %s, \"stats_valid\": %s, \"undefined\": %s,\n",
              index, JsonString(k.Name).c_str(), JsonString(k.DisplayName()).c_str(),
              JsonString(std::string(1, k.UnitCode)).c_str(), JsonString(k.UnitText).c_str(),
              k.StatsValid ? "true" : "false", UndefinedFigures(k, rangeUsed).c_str());
    ToolPrint("     \"min\": %s, \"max\": %s, \"mean\": %s, \"stddev\": %s, \"p95\": %s, "
              "\"bin_width\": %s,\n",
              JsonNumber(k.MinValue).c_str(), JsonNumber(k.MaxValue).c_str(),
              JsonNumber(k.MeanValue).c_str(), JsonNumber(k.StdDev).c_str(),
              JsonNumber(k.Percentile95).c_str(), JsonNumber(k.BinWidth).c_str());
    ToolPrint("     \"edges_per_hour\": %s, \"mean_peak\": %s, \"edge_criterion\": %d, "
              "\"edge_threshold\": %s,\n",
              JsonNumber(k.EdgesPerHour).c_str(), JsonNumber(k.MeanPeak).c_str(),
              k.Params.EdgeCriterion, JsonNumber(k.Params.EdgeThreshold).c_str());
    const auto bands =
        rangeUsed ? GuidanceBandShares(k, k.Params.FromIndex, k.Params.ToIndex) : std::nullopt;
    if (bands)
    {
        ToolPrint("     \"bands\": [");
        for (size_t i = 0; i < bands->size(); ++i)
            ToolPrint("%s%s", i ? ", " : "", JsonNumber((*bands)[i]).c_str());
        ToolPrint("],\n");
    }
    ToolPrint("     \"histogram\": [");
    for (size_t i = 0; i < k.Histogram.size(); ++i)
        ToolPrint("%s%d", i ? ", " : "", k.Histogram[i]);
    ToolPrint("]}%s\n", last ? "" : ",");
}

void PrintStats(TAufzeichnung& rec, int from, int to, int columns)
{
    const int viewFrom = rec.ViewFrom;
    const int viewTo = rec.ViewTo;
    const bool rangeUsed = StatsOverRange(rec, from, to, columns);

    const bool any = rec.SampleCount() > 0;
    ToolPrint("{\n  \"samples\": %d,\n  \"view_from\": %d,\n  \"view_to\": %d,\n",
              rec.SampleCount(), viewFrom, viewTo);
    ToolPrint("  \"title\": %s,\n  \"peak_values\": %s,\n", JsonString(rec.Title).c_str(),
              rec.PeakValues ? "true" : "false");
    ToolPrint("  \"first_time\": %s,\n  \"last_time\": %s,\n",
              any ? JsonTime(rec.Times.front()).c_str() : "null",
              any ? JsonTime(rec.Times.back()).c_str() : "null");
    ToolPrint("  \"comments\": [");
    for (size_t i = 0; i < rec.Comments.size(); ++i)
        ToolPrint("%s{\"sample\": %d, \"text\": %s}", i ? ", " : "", rec.Comments[i].SampleIndex,
                  JsonString(rec.Comments[i].Text).c_str());
    ToolPrint("],\n  \"audio_comments\": [");
    for (size_t i = 0; i < rec.AudioComments.size(); ++i)
    {
        const TWaveFile& a = *rec.AudioComments[i];
        const std::string file = std::filesystem::path(a.WaveFileName).filename().string();
        ToolPrint("%s{\"sample\": %d, \"file\": %s, \"start\": %s, \"end\": %s, "
                  "\"playable\": true}",
                  i ? ", " : "", a.SampleIndex, JsonString(file).c_str(),
                  JsonTime(a.StartTime).c_str(), JsonTime(a.EndTime).c_str());
    }
    // The notes that stay in the recording without a file to play: their start is their sample's
    // time, their length unknown.
    for (size_t i = 0; i < rec.UnplayableAudioComments.size(); ++i)
    {
        const UnplayableAudio& a = rec.UnplayableAudioComments[i];
        const bool first = i == 0 && rec.AudioComments.empty();
        const bool timed = a.SampleIndex >= 0 && a.SampleIndex < rec.SampleCount();
        ToolPrint("%s{\"sample\": %d, \"file\": %s, \"start\": %s, \"end\": null, "
                  "\"playable\": false, \"reason\": %s",
                  first ? "" : ", ", a.SampleIndex, JsonString(a.Name).c_str(),
                  timed ? JsonTime(rec.Times[static_cast<size_t>(a.SampleIndex)]).c_str() : "null",
                  JsonString(AudioProblemCode(a.Problem)).c_str());
        if (!a.Detail.empty())
            ToolPrint(", \"detail\": %s", JsonString(a.Detail).c_str());
        ToolPrint("}");
    }
    ToolPrint("],\n  \"channels\": [\n");
    for (int i = 0; i < rec.ChannelCount(); ++i)
        PrintChannel(rec.Channel(i), i, i + 1 == rec.ChannelCount(), rangeUsed);
    ToolPrint("  ]\n}\n");
}

int ZuvStats(const ZuvArgs& args)
{
    std::vector<EdgeSetting> edges;
    for (const std::string& value : args.Values("--edge"))
        if (!ParseEdgeSetting(value, edges.emplace_back()))
            return args.Fail("--edge takes I:K:T: a channel index or all, a criterion 0..3 and a "
                             "threshold from 0 to 1e99");
    int columns = kStatsColumns;
    if (args.Has("--columns") && (!ParseToolInt(args.Value("--columns"), columns) || columns < 1))
        return args.Fail("--columns takes a whole number of at least 1");
    const std::string& file = args.Arguments()[0];
    SetSprache(LanguageOfCode(args.Value("--lang", "en")));

    TAufzeichnung rec;
    if (const int failed = LoadForTool(rec, file))
        return failed;
    for (const EdgeSetting& e : edges)
    {
        if (!e.all && (e.channel < 0 || e.channel >= rec.ChannelCount()))
        {
            std::fprintf(stderr, "zuvtool stats: --edge: there is no channel %d (%s has %d)\n",
                         e.channel, file.c_str(), rec.ChannelCount());
            return kExitFailed;
        }
        ApplyEdgeCriterion(rec, e.channel, e.all, e.criterion, e.threshold);
    }
    int from = 0;
    int to = 0;
    if (!ResolveRange(args.Value("--range", "view"), rec, from, to))
        return args.Fail("--range takes view, all or A:B");
    PrintStats(rec, from, to, columns);
    return kExitDone;
}

} // namespace

extern const ZuvCommand kStatsCommand{
    .name = "stats",
    .arguments = "FILE",
    .summary = "The statistics of every channel, as JSON.",
    .options =
        {
            {"--range", "view|all|A:B", "the samples counted (default view, as stored)"},
            {"--columns", "N", "the graph's pixel columns, which decide the edges (default 1000)"},
            {"--lang", "de|en|fr|es", "the language of the texts (default en)"},
            {"--edge", "I|all:K:T",
             "edge criterion K (0 absolute increment, 1 relative increment, 2 slope, 3 absolute "
             "threshold) and threshold T of channel I or of all",
             kZuvRepeated},
        },
    .run = ZuvStats,
    .missing = "no file named",
};
