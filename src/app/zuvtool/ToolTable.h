// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The tables the batch tool writes for spreadsheets and scripts, as CSV or JSON.

// A cell: a text, a number or nothing.
struct ToolCell
{
    enum Kind
    {
        Empty,
        Text,
        Number
    } kind = Empty;
    std::string text;
    double number = 0;
    bool single = false; // a float's value: written with a float's shortest digits
};

// A text in UTF-8 (other bytes taken as Latin-1).
ToolCell TextCell(const std::string& s);
// A number; empty for NaN and the infinities.
ToolCell NumberCell(double v);
// A figure that may be undefined: empty where it is.
inline ToolCell NumberCell(std::optional<double> v) { return v ? NumberCell(*v) : ToolCell{}; }
// A sample's value, written as the log's float it is ("30.1", not "30.100000381469727").
ToolCell FloatCell(float v);

using ToolRow = std::vector<ToolCell>;

// CSV after RFC 4180: a header row of the column names, then the rows. Lines end in CR LF; a cell
// holding a comma, a double quote or a line break is quoted, its double quotes doubled. Numbers in
// the shortest form that reads back to the same value, with "."; empty cells where there is no
// value.
std::string ToolTableCsv(const std::vector<std::string>& columns, const std::vector<ToolRow>& rows);

// The same rows as a JSON array of objects with the column names as keys, null where the CSV cell
// is empty.
std::string ToolTableJson(const std::vector<std::string>& columns,
                          const std::vector<ToolRow>& rows);
