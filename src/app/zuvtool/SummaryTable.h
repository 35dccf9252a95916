// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/RecordingSummary.h"

#include <optional>
#include <string>
#include <vector>

// What zuvtool summary found for one file: the summary of the recording, or why it has none.
struct SummaryEntry
{
    std::string Path;
    std::optional<vurodor::RecordingSummary> Summary;
    std::string Problem; // one line; empty when the file was read
};

// The column names, in order, of both forms of the table.
const std::vector<std::string>& SummaryColumns();

// The table as CSV after RFC 4180: a header row, then one row per recording and channel (one
// with the recording's cells alone when it has no channels, one with the file and the problem for
// a file that could not be read). Lines end in CR LF; a cell holding a comma, a double quote or a
// line break is quoted, its double quotes doubled. Numbers in the shortest form that reads back
// to the same double, with "."; empty cells where there is no value. Texts in UTF-8.
std::string SummaryCsv(const std::vector<SummaryEntry>& entries);

// The same rows as a JSON array of objects with the column names as keys, null where the CSV cell
// is empty.
std::string SummaryJson(const std::vector<SummaryEntry>& entries);
