// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zuvtool/SummaryTable.h"

#include "app/zuvtool/ToolTable.h"
#include "app/zuvtool/ZuvJson.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

using namespace vurodor;

namespace
{

// The columns, in the order of SummaryColumns.
enum Column : size_t
{
    // The order of these columns must match the names in SummaryColumns. The static_assert there
    // checks only the count, not the names.
    File,
    Title,
    FirstTime,
    LastTime,
    Duration,
    Index,
    Channel,
    Unit,
    Min,
    Max,
    Mean,
    StdDev,
    Percentile95,
    EdgesPerHour,
    Band0,
    // Error follows the kGuidanceBandCount band columns. With band_0 to band_3 named, the assert
    // holds only for four bands.
    Error = Band0 + kGuidanceBandCount,
    ColumnCount
};

using Row = ToolRow;

// A failed entry yields one row with only the file and error cells. A recording without channels
// yields one row. Otherwise each channel gets its own row.
void AddRows(const SummaryEntry& e, std::vector<Row>& rows)
{
    Row recording(ColumnCount);
    recording[File] = TextCell(e.Path);
    if (!e.Summary)
    {
        recording[Error] = TextCell(e.Problem);
        rows.push_back(std::move(recording));
        return;
    }
    const RecordingSummary& s = *e.Summary;
    recording[Title] = TextCell(s.Title);
    if (s.HasTimes)
    {
        recording[FirstTime] = TextCell(IsoTime(s.FirstTime));
        recording[LastTime] = TextCell(IsoTime(s.LastTime));
        recording[Duration] = NumberCell(s.DurationSeconds);
    }
    if (s.Channels.empty())
        rows.push_back(recording);
    for (const ChannelSummary& c : s.Channels)
    {
        // Each channel row starts as a copy of the recording cells, so file, title and times
        // repeat on every row.
        Row row = recording;
        row[Index] = NumberCell(c.Index);
        row[Channel] = TextCell(c.Name);
        row[Unit] = TextCell(c.Unit);
        const RangeFigures& f = c.Figures;
        row[Min] = NumberCell(f.Min);
        row[Max] = NumberCell(f.Max);
        row[Mean] = NumberCell(f.Mean);
        row[StdDev] = NumberCell(f.StdDev);
        row[Percentile95] = NumberCell(f.Percentile95);
        row[EdgesPerHour] = NumberCell(f.EdgesPerHour);
        // For a unit without guidance levels, the band cells stay as the row was constructed.
        if (f.Bands)
            for (size_t b = 0; b < f.Bands->size(); ++b)
                row[Band0 + b] = NumberCell((*f.Bands)[b]);
        rows.push_back(std::move(row));
    }
}

std::vector<ToolRow> RowsOf(const std::vector<SummaryEntry>& entries)
{
    std::vector<Row> rows;
    for (const SummaryEntry& e : entries)
        AddRows(e, rows);
    return rows;
}

} // namespace

const std::vector<std::string>& SummaryColumns()
{
    static constexpr auto kNames = std::to_array<const char*>(
        {"file", "title", "first_time", "last_time", "duration_s", "index", "channel", "unit",
         "min", "max", "mean", "stddev", "p95", "edges_per_hour", "band_0", "band_1", "band_2",
         "band_3", "error"});
    static_assert(kNames.size() == ColumnCount);
    // The vector is a function-local static, so it is built once on first use, and later calls
    // return the same object.
    static const std::vector<std::string> columns(kNames.begin(), kNames.end());
    return columns;
}

// The CSV and JSON outputs are built from the same rows, so the two formats always hold the same
// cells.
std::string SummaryCsv(const std::vector<SummaryEntry>& entries)
{
    return ToolTableCsv(SummaryColumns(), RowsOf(entries));
}

std::string SummaryJson(const std::vector<SummaryEntry>& entries)
{
    return ToolTableJson(SummaryColumns(), RowsOf(entries));
}
