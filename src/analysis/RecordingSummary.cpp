// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/RecordingSummary.h"

#include "analysis/compare/RangeFigures.h"
#include "core/DateTime.h"
#include "core/Statistics.h"
#include "core/TAufzeichnung.h"

#include <cmath>

namespace vurodor
{

bool StatsOverRange(TAufzeichnung& rec, int32_t from, int32_t to, int columns, int threads)
{
    // The view is set before the statistics are made, so they cover from..to.
    rec.ViewFrom = from;
    rec.ViewTo = to;
    makestats(rec, std::vector<bool>(), true, columns, threads);
    // Checked only after makestats has run; from < to needs at least two samples, so a one-sample
    // range is reported as not computed.
    return from >= 0 && from < to && to < rec.SampleCount();
}

RecordingSummary SummariseRecording(TAufzeichnung& rec, int32_t from, int32_t to, int columns,
                                    int threads)
{
    const bool computed = StatsOverRange(rec, from, to, columns, threads);
    RecordingSummary s;
    // Lines are joined with an en dash, and no separator goes before the first line.
    for (const std::string& line : rec.TitleLines())
        s.Title += (s.Title.empty() ? "" : " \u2013 ") + line;
    // Unlike the computed check this accepts from == to, so a one-sample range has its times and a
    // zero duration but no figures.
    s.HasTimes = from >= 0 && from <= to && to < rec.SampleCount();
    if (s.HasTimes)
    {
        s.FirstTime = rec.Times[static_cast<size_t>(from)];
        s.LastTime = rec.Times[static_cast<size_t>(to)];
        // The times are in days; the difference is rounded to whole milliseconds, e.g. 0.5 days
        // gives 43200000 ms and 43200 s.
        const double ms = std::nearbyint((s.LastTime - s.FirstTime) * kSecondsPerDay * 1000.0);
        s.DurationSeconds = ms / 1000.0;
    }
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        const TKanal& k = rec.Channel(i);
        ChannelSummary c;
        c.Index = i;
        c.Name = k.DisplayName();
        c.Unit = k.UnitText;
        if (computed)
        {
            c.Figures = ComputedFigures(k, {from, to});
            // The band shares are set after ComputedFigures and replace whatever Bands it gave.
            c.Figures.Bands = GuidanceBandShares(k, from, to);
        }
        s.Channels.push_back(std::move(c));
    }
    return s;
}

} // namespace vurodor
