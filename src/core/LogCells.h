// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cfloat>
#include <string>
#include <string_view>
#include <vector>

namespace vurodor
{

// The cells of a header or data line. ";" separates cells, and so does a run of blanks or control
// characters outside double quotes; a quoted cell may hold anything, a doubled double quote
// standing for one. Two ";" with only blanks between them, and a ";" at the end, give empty cells.
std::vector<std::string> SplitLogCells(std::string_view line);

// The same as views into the line, or into scratch for a quoted cell with doubled double quotes;
// valid while both are unchanged (the reader splits every line of a large file this way).
void SplitLogCells(std::string_view line, std::vector<std::string_view>& cells,
                   std::string& scratch);

// "dd.mm.yyyy" and "hh:nn:ss,t" taken at their fixed character positions (further digits after
// the tenth are ignored) to a date-time value; throws VError on bad digits or an impossible date
// or time.
double ParseLogDateTime(std::string_view date, std::string_view time);

// A value cell: "," counts as ".", other characters but digits, "-" and "." are dropped, and what
// remains is read as a decimal number; 0 when no number remains or the cell is longer than 255
// characters.
double ParseLogValue(std::string_view cell);

// A value as a channel stores it: a double that a float cannot hold is kept at the float's limit
// rather than made infinite.
inline float LogSample(double v)
{
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(v);
}

} // namespace vurodor
