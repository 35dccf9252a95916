// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"

#include <cstdint>
#include <string>

namespace vurodor
{

// The two characters a CSV file of samples is written with.
struct CsvFormat
{
    char Separator = ',';   // ',', ';' or '\t'
    char DecimalMark = '.'; // '.' or ','
};

// Empty when the format can be written; otherwise why not (a separator or decimal mark other
// than those above, or both the same character, which no reader could split).
std::string CsvFormatProblem(const CsvFormat& format);

// A field as RFC 4180 writes it: enclosed in double quotes, with inner double quotes doubled,
// when it holds the separator, a double quote, CR or LF; otherwise as it is.
std::string CsvField(const std::string& text, char separator);

// The heading of a channel's column: its display name, a blank and its unit text in brackets
// ("B-Feld [nT]"); the display name alone when the channel has no unit text.
std::string CsvChannelHeading(const TKanal& k);

// The comment column's text of a stored comment: the lines the graph's label shows ("c" and "C"
// comments), each after the first on a line of its own (LF); a text of the logger itself as it
// stands; nothing for a deleted comment.
std::string CsvCommentText(const std::string& stored);

// Writes samples from..to (inclusive) of the recording as CSV: the heading "time", one column per
// channel and "comment"; then one row per sample with its time stamp as ISO 8601 local time with
// milliseconds (2021-03-12T22:00:00.000), each channel's value in plain decimal notation with the
// fewest decimals that read back as the same 32-bit float (an empty cell for an error mark or a
// value that is not a number), and the comments at that sample. Texts are UTF-8 without a byte
// order mark; rows end in CR LF.
//
// from > to writes the heading alone. Throws VError for a format with a problem, a range outside
// the samples, or a file that cannot be written (OutputError, also for a path that is one of the
// files the recording was read from); an existing file is replaced only by a complete new one.
void WriteSamplesCsv(const TAufzeichnung& rec, int32_t from, int32_t to, const CsvFormat& format,
                     const std::string& path);

} // namespace vurodor
