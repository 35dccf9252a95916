// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zuvtool/SummaryTable.h"

#include "analysis/SamplesCsv.h"
#include "app/zuvtool/ZuvJson.h"
#include "core/Utf8Text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

using namespace vurodor;

namespace
{

// A cell: a text, a number or nothing.
struct Cell
{
    enum Kind
    {
        Empty,
        Text,
        Number
    } kind = Empty;
    std::string text;
    double number = 0;
};

Cell TextCell(const std::string& s) { return {Cell::Text, Utf8OrLatin1(s), 0}; }
Cell NumberCell(double v) { return std::isfinite(v) ? Cell{Cell::Number, {}, v} : Cell{}; }
Cell NumberCell(std::optional<double> v) { return v ? NumberCell(*v) : Cell{}; }

std::string ShortestNumber(double v)
{
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

// The columns, in the order of SummaryColumns.
enum Column : size_t
{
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
    Error = Band0 + kGuidanceBandCount,
    ColumnCount
};

using Row = std::array<Cell, ColumnCount>;

void AddRows(const SummaryEntry& e, std::vector<Row>& rows)
{
    Row recording;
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
        Row row = recording;
        row[Index] = NumberCell(c.Index);
        row[Channel] = TextCell(c.Name);
        row[Unit] = TextCell(c.Unit);
        row[Min] = NumberCell(c.Min);
        row[Max] = NumberCell(c.Max);
        row[Mean] = NumberCell(c.Mean);
        row[StdDev] = NumberCell(c.StdDev);
        row[Percentile95] = NumberCell(c.Percentile95);
        row[EdgesPerHour] = NumberCell(c.EdgesPerHour);
        if (c.Bands)
            for (size_t b = 0; b < c.Bands->size(); ++b)
                row[Band0 + b] = NumberCell((*c.Bands)[b]);
        rows.push_back(std::move(row));
    }
}

std::vector<Row> RowsOf(const std::vector<SummaryEntry>& entries)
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
    static const std::vector<std::string> columns(kNames.begin(), kNames.end());
    return columns;
}

std::string SummaryCsv(const std::vector<SummaryEntry>& entries)
{
    std::string out;
    const std::vector<std::string>& columns = SummaryColumns();
    for (size_t i = 0; i < columns.size(); ++i)
        out += (i ? "," : "") + columns[i];
    out += "\r\n";
    for (const Row& row : RowsOf(entries))
    {
        for (size_t i = 0; i < row.size(); ++i)
        {
            if (i)
                out += ',';
            if (row[i].kind == Cell::Text)
                out += CsvField(row[i].text, ',');
            else if (row[i].kind == Cell::Number)
                out += ShortestNumber(row[i].number);
        }
        out += "\r\n";
    }
    return out;
}

std::string SummaryJson(const std::vector<SummaryEntry>& entries)
{
    const std::vector<std::string>& columns = SummaryColumns();
    const std::vector<Row> rows = RowsOf(entries);
    std::string out = "[";
    for (size_t r = 0; r < rows.size(); ++r)
    {
        out += r ? ",\n  {" : "\n  {";
        for (size_t i = 0; i < columns.size(); ++i)
        {
            out += (i ? ", " : "") + JsonString(columns[i]) + ": ";
            const Cell& c = rows[r][i];
            out += c.kind == Cell::Text     ? JsonString(c.text)
                   : c.kind == Cell::Number ? ShortestNumber(c.number)
                                            : "null";
        }
        out += '}';
    }
    return out + (rows.empty() ? "]\n" : "\n]\n");
}
