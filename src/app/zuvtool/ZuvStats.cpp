// zuvtool stats: what the viewer's statistics panels show for the whole of each recording.
#include "app/zuvtool/Commands.h"
#include "core/DateTime.h"
#include "core/Formats.h"
#include "core/LogReader.h"
#include "core/Statistics.h"
#include "text/Texte.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

using namespace vurodor;

constexpr int kColumns = 1000; // as if drawn on a graph 1000 pixels wide

std::string Stamp(double t)
{
    const DateTimeFields f = DecodeDateTime(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                  f.minute, f.second);
    return buf;
}

// Pads to a width in characters, not bytes: names carry umlauts.
std::string PadRight(const std::string& s, size_t width)
{
    size_t chars = 0;
    for (unsigned char c : s)
        chars += (c & 0xC0) != 0x80;
    return chars >= width ? s : s + std::string(width - chars, ' ');
}

const char* CriterionName(int criterion)
{
    static const char* const kNames[] = {"abs. increment", "rel. increment", "slope",
                                         "abs. threshold"};
    return criterion >= 0 && criterion < 4 ? kNames[criterion] : "none";
}

int PrintStats(const std::string& path)
{
    TAufzeichnung rec;
    const LoadOutcome outcome = ReadLogFile(rec, path, LoadCallbacks{});
    if (outcome == LoadOutcome::InvalidFile)
    {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), Txt(21).c_str());
        return 1;
    }
    if (outcome != LoadOutcome::Loaded)
    {
        std::fprintf(stderr, "%s: not a recording (multi-point or KTL file)\n", path.c_str());
        return 1;
    }
    std::printf("%s\n", path.c_str());
    if (rec.SampleCount() == 0)
    {
        std::printf("  no samples\n");
        return 0;
    }
    std::printf("  %d samples, %s to %s%s, %zu comments, %zu audio comments\n", rec.SampleCount(),
                Stamp(rec.Times.front()).c_str(), Stamp(rec.Times.back()).c_str(),
                rec.PeakValues ? " (peak values)" : "", rec.Comments.size(),
                rec.AudioComments.size());
    for (const std::string& line : rec.TitleLines())
        std::printf("  %s\n", line.c_str());

    rec.ViewFrom = 0;
    rec.ViewTo = rec.SampleCount() - 1;
    makestats(rec, std::vector<bool>(), true, kColumns);
    for (const auto& k : rec.Channels)
    {
        std::printf("  %s", PadRight(k->DisplayName(), 16).c_str());
        if (!k->GetStatsValid())
        {
            std::printf(" min %s  max %s  mean %s  (flat or too short for statistics)\n",
                        FormatStatValue(k->MinValue, k->UnitText, '.').c_str(),
                        FormatStatValue(k->MaxValue, k->UnitText, '.').c_str(),
                        FormatStatValue(k->MeanValue, k->UnitText, '.').c_str());
            continue;
        }
        std::printf(" min %s  max %s  mean %s  sd %s  p95 %s  edges/h %s (%s %s)",
                    FormatStatValue(k->MinValue, k->UnitText, '.').c_str(),
                    FormatStatValue(k->MaxValue, k->UnitText, '.').c_str(),
                    FormatStatValue(k->MeanValue, k->UnitText, '.').c_str(),
                    FormatStatValue(k->StdDev, k->UnitText, '.').c_str(),
                    FormatStatValue(k->Percentile95, k->UnitText, '.').c_str(),
                    FormatFixed(k->EdgesPerHour, 1, '.').c_str(),
                    CriterionName(k->Params.EdgeCriterion),
                    FormatFixed(k->Params.EdgeThreshold, 2, '.').c_str());
        if (k->MeanPeak > 0)
            std::printf("  mean peak %s", FormatStatValue(k->MeanPeak, k->UnitText, '.').c_str());
        std::printf("\n");
    }
    return 0;
}

} // namespace

int ZuvStats(const ZuvArgs& args)
{
    if (args.empty())
    {
        std::fprintf(stderr, "usage: zuvtool stats FILE...\n");
        return 2;
    }
    SetSprache(English);
    int result = 0;
    for (const std::string& path : args)
    {
        try
        {
            result = std::max(result, PrintStats(path));
        }
        catch (const std::exception& e)
        {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
            result = 1;
        }
    }
    return result;
}
