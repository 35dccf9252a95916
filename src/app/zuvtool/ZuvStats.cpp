// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool stats: loads a recording as the viewer does, requests the statistics of every channel
// over a range and prints them as one JSON object, so that scripts can check the program.
#include "analysis/EdgeCriteria.h"
#include "analysis/GuidanceBands.h"
#include "analysis/RecordingSummary.h"
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvArgs.h"
#include "app/zuvtool/ZuvJson.h"
#include "app/zuvtool/ZuvLoad.h"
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

// Bands only over a range the statistics were computed for: from < to within the samples.
void PrintChannel(const TKanal& k, int index, bool last, bool rangeUsed)
{
    std::printf("    {\"index\": %d, \"name\": %s, \"display_name\": %s, \"unit_code\": %s, "
                "\"unit_text\": %s, \"stats_valid\": %s,\n",
                index, JsonString(k.Name).c_str(), JsonString(k.DisplayName()).c_str(),
                JsonString(std::string(1, k.UnitCode)).c_str(), JsonString(k.UnitText).c_str(),
                k.StatsValid ? "true" : "false");
    std::printf("     \"min\": %s, \"max\": %s, \"mean\": %s, \"stddev\": %s, \"p95\": %s, "
                "\"bin_width\": %s,\n",
                JsonNumber(k.MinValue).c_str(), JsonNumber(k.MaxValue).c_str(),
                JsonNumber(k.MeanValue).c_str(), JsonNumber(k.StdDev).c_str(),
                JsonNumber(k.Percentile95).c_str(), JsonNumber(k.BinWidth).c_str());
    std::printf("     \"edges_per_hour\": %s, \"mean_peak\": %s, \"edge_criterion\": %d, "
                "\"edge_threshold\": %s,\n",
                JsonNumber(k.EdgesPerHour).c_str(), JsonNumber(k.MeanPeak).c_str(),
                k.Params.EdgeCriterion, JsonNumber(k.Params.EdgeThreshold).c_str());
    const auto bands =
        rangeUsed ? GuidanceBandShares(k, k.Params.FromIndex, k.Params.ToIndex) : std::nullopt;
    if (bands)
    {
        std::printf("     \"bands\": [");
        for (size_t i = 0; i < bands->size(); ++i)
            std::printf("%s%s", i ? ", " : "", JsonNumber((*bands)[i]).c_str());
        std::printf("],\n");
    }
    std::printf("     \"histogram\": [");
    for (size_t i = 0; i < k.Histogram.size(); ++i)
        std::printf("%s%d", i ? ", " : "", k.Histogram[i]);
    std::printf("]}%s\n", last ? "" : ",");
}

void PrintStats(TAufzeichnung& rec, int from, int to, int columns)
{
    const int viewFrom = rec.ViewFrom;
    const int viewTo = rec.ViewTo;
    const bool rangeUsed = StatsOverRange(rec, from, to, columns);

    const bool any = rec.SampleCount() > 0;
    std::printf("{\n  \"samples\": %d,\n  \"view_from\": %d,\n  \"view_to\": %d,\n",
                rec.SampleCount(), viewFrom, viewTo);
    std::printf("  \"title\": %s,\n  \"peak_values\": %s,\n", JsonString(rec.Title).c_str(),
                rec.PeakValues ? "true" : "false");
    std::printf("  \"first_time\": %s,\n  \"last_time\": %s,\n",
                any ? JsonTime(rec.Times.front()).c_str() : "null",
                any ? JsonTime(rec.Times.back()).c_str() : "null");
    std::printf("  \"comments\": [");
    for (size_t i = 0; i < rec.Comments.size(); ++i)
        std::printf("%s{\"sample\": %d, \"text\": %s}", i ? ", " : "", rec.Comments[i].SampleIndex,
                    JsonString(rec.Comments[i].Text).c_str());
    std::printf("],\n  \"audio_comments\": [");
    for (size_t i = 0; i < rec.AudioComments.size(); ++i)
    {
        const TWaveFile& a = *rec.AudioComments[i];
        const std::string file = std::filesystem::path(a.WaveFileName).filename().string();
        std::printf("%s{\"sample\": %d, \"file\": %s, \"start\": %s, \"end\": %s}", i ? ", " : "",
                    a.SampleIndex, JsonString(file).c_str(), JsonTime(a.StartTime).c_str(),
                    JsonTime(a.EndTime).c_str());
    }
    std::printf("],\n  \"channels\": [\n");
    for (int i = 0; i < rec.ChannelCount(); ++i)
        PrintChannel(rec.Channel(i), i, i + 1 == rec.ChannelCount(), rangeUsed);
    std::printf("  ]\n}\n");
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
