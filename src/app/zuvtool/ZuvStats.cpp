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

struct StatsOptions
{
    std::string file;
    std::string range = "view";
    int columns = kStatsColumns;
    int language = English;
    std::vector<EdgeSetting> edges;
};

int StatsUsage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "zuvtool stats: %s\n", problem.c_str());
    std::fprintf(stderr, "usage: zuvtool stats FILE [--range view|all|A:B] [--columns N] "
                         "[--lang de|en|fr|es] [--edge I|all:K:T]...\n");
    return kExitUsage;
}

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
    const auto bands = rangeUsed ? GuidanceBandShares(k, k.Params.FromIndex, k.Params.ToIndex)
                                 : std::nullopt;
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
        std::printf("%s{\"sample\": %d, \"file\": %s, \"start\": %s, \"end\": %s, "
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
        std::printf("%s{\"sample\": %d, \"file\": %s, \"start\": %s, \"end\": null, "
                    "\"playable\": false, \"reason\": %s",
                    first ? "" : ", ", a.SampleIndex, JsonString(a.Name).c_str(),
                    timed ? JsonTime(rec.Times[static_cast<size_t>(a.SampleIndex)]).c_str()
                          : "null",
                    JsonString(AudioProblemCode(a.Problem)).c_str());
        if (!a.Detail.empty())
            std::printf(", \"detail\": %s", JsonString(a.Detail).c_str());
        std::printf("}");
    }
    std::printf("],\n  \"channels\": [\n");
    for (int i = 0; i < rec.ChannelCount(); ++i)
        PrintChannel(rec.Channel(i), i, i + 1 == rec.ChannelCount(), rangeUsed);
    std::printf("  ]\n}\n");
}

} // namespace

int ZuvStats(const ZuvArgs& args)
{
    StatsOptions o;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--range" && hasValue)
            o.range = args[++i];
        else if (a == "--columns" && hasValue)
        {
            if (!ParseToolInt(args[++i], o.columns) || o.columns < 1)
                return StatsUsage("--columns takes a whole number of at least 1");
        }
        else if (a == "--edge" && hasValue)
        {
            EdgeSetting e;
            if (!ParseEdgeSetting(args[++i], e))
                return StatsUsage("--edge takes I:K:T: a channel index or all, a criterion 0..3 "
                                  "and a threshold from 0 to 1e99");
            o.edges.push_back(e);
        }
        else if (a == "--lang" && hasValue)
        {
            const std::string& code = args[++i];
            o.language = LanguageOfCode(code);
            if (o.language < 0)
                return StatsUsage("unknown language " + code);
        }
        else if (!a.empty() && a[0] == '-')
            return StatsUsage("unknown option " + a);
        else if (o.file.empty())
            o.file = a;
        else
            return StatsUsage("one file at a time");
    }
    if (o.file.empty())
        return StatsUsage("no file named");
    SetSprache(o.language);

    TAufzeichnung rec;
    if (const int failed = LoadForTool(rec, o.file))
        return failed;
    for (const EdgeSetting& e : o.edges)
    {
        if (!e.all && (e.channel < 0 || e.channel >= rec.ChannelCount()))
        {
            std::fprintf(stderr, "zuvtool stats: --edge: there is no channel %d (%s has %d)\n",
                         e.channel, o.file.c_str(), rec.ChannelCount());
            return kExitFailed;
        }
        ApplyEdgeCriterion(rec, e.channel, e.all, e.criterion, e.threshold);
    }
    int from = 0;
    int to = 0;
    if (!ResolveRange(o.range, rec, from, to))
        return StatsUsage("--range takes view, all or A:B");
    PrintStats(rec, from, to, o.columns);
    return kExitDone;
}
