// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zuvtool/ToolTable.h"

#include "analysis/SamplesCsv.h"
#include "app/zuvtool/ZuvJson.h"
#include "core/Utf8Text.h"

#include <charconv>
#include <cmath>

using namespace vurodor;

namespace
{

// to_chars with no format gives the shortest digits that read back to the same value, always with
// "."; a float cell is first turned back into a float, so 30.1f gives "30.1" and not the longer
// digits of the double.
std::string NumberText(const ToolCell& c)
{
    // The longest such form of a double, as -1.7976931348623157e+308, has 24 characters.
    char buf[32];
    const auto end = c.single
                         ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(c.number)).ptr
                         : std::to_chars(buf, buf + sizeof buf, c.number).ptr;
    return std::string(buf, end);
}

} // namespace

ToolCell TextCell(const std::string& s) { return {ToolCell::Text, Utf8OrLatin1(s), 0, false}; }

ToolCell NumberCell(double v)
{
    // NaN and the infinities become an empty cell: nothing in the CSV, null in the JSON, which has
    // no form for them.
    return std::isfinite(v) ? ToolCell{ToolCell::Number, {}, v, false} : ToolCell{};
}

ToolCell FloatCell(float v)
{
    return std::isfinite(v) ? ToolCell{ToolCell::Number, {}, v, true} : ToolCell{};
}

std::string ToolTableCsv(const std::vector<std::string>& columns, const std::vector<ToolRow>& rows)
{
    std::string out;
    // The column names are written as they stand, not passed through CsvField.
    for (size_t i = 0; i < columns.size(); ++i)
        out += (i ? "," : "") + columns[i];
    out += "\r\n";
    for (const ToolRow& row : rows)
    {
        // A row writes as many cells as it has; an empty cell leaves nothing between its commas.
        for (size_t i = 0; i < row.size(); ++i)
        {
            if (i)
                out += ',';
            if (row[i].kind == ToolCell::Text)
                out += CsvField(row[i].text, ',');
            else if (row[i].kind == ToolCell::Number)
                out += NumberText(row[i]);
        }
        out += "\r\n";
    }
    return out;
}

std::string ToolTableJson(const std::vector<std::string>& columns,
                          const std::vector<ToolRow>& rows)
{
    std::string out = "[";
    for (size_t r = 0; r < rows.size(); ++r)
    {
        out += r ? ",\n  {" : "\n  {";
        for (size_t i = 0; i < columns.size(); ++i)
        {
            out += (i ? ", " : "") + JsonString(columns[i]) + ": ";
            // Each row must have at least as many cells as there are columns.
            const ToolCell& c = rows[r][i];
            out += c.kind == ToolCell::Text     ? JsonString(c.text)
                   : c.kind == ToolCell::Number ? NumberText(c)
                                                : "null";
        }
        out += '}';
    }
    // No rows give "[]"; otherwise the closing bracket stands on a line of its own.
    return out + (rows.empty() ? "]\n" : "\n]\n");
}
