// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/FileNames.h"
#include "multipoint/TMPDataSet.h"

#include <string>
#include <string_view>
#include <vector>

namespace vurodor
{

// The fields of one line of a multi-point file: ";" separates them; outside double quotes a blank
// or control character ends a field too and is skipped before one; a quoted field may hold ";"
// and blanks, with a doubled double quote standing for one; a trailing ";" gives an empty field.
std::vector<std::string> SplitMPFields(std::string_view line);

// Moves the data sets with the unit of the first one to the front, keeping the first one first.
void OrderByFirstUnit(MPDataSets& sets);

// Reads the text of a multi-point file into new data sets appended to sets; extension decides
// the point count of .4PM and .6PM files. A UTF-8 byte order mark before the header and lines of
// nothing but blanks and control characters are no part of the measurement. Throws VError on a bad
// header, on too few or too many point lines, on a point line with too few fields, on a value too
// large for a double and on a header with more columns than unit codes; the message begins with
// fileName and the 1-based line of the file. The data sets made until then stay in sets.
void ReadMPText(const std::string& text, const std::string& extension, MPDataSets& sets,
                const std::string& fileName);

// Reads the multi-point file at path into sets, replacing what they held. Returns false and
// leaves sets alone when path is not a multi-point file. Throws VError as ReadMPText does, and
// when the file cannot be read.
bool LoadFile(const std::string& path, MPDataSets& sets);

} // namespace vurodor
