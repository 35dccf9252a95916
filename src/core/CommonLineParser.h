// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/LogBlock.h"

#include <cstdint>

namespace vurodor
{

// The data line that the meter and the writer produce, parsed without splitting it into cells:
//
//     dd.mm.yyyy hh:nn:ss,t[digits];value;...;value[;]
//
// one plain number per channel ("-" and digits, at most one "," or "." with digits after it) and
// no comment. Such a line gives exactly what the general rules give for it; any other line
// (comments, quotes, blanks, other number forms, an impossible date or time, markers) is left to
// the general rules.
class CommonLineParser
{
public:
    explicit CommonLineParser(int channels);

    // Parses the line that starts at p (the bytes end at end). For a common data line, sets time
    // and values[0..channels) and returns where the line ends (its CR or LF, or end); otherwise
    // returns nullptr.
    const char* Parse(const char* p, const char* end, double& time, float* values);

    // Parses the lines of block.Bytes[Begin, End) into block.Times, block.Values and
    // block.Others.
    void ParseBlock(LogBlock& block);

private:
    int channels_;
    // The date of the last line: lines of one day share it, and its check and day count.
    char lastDate_[10] = {};
    int64_t lastDays_ = 0;
    bool haveDate_ = false;
    // Date, hour and minute of the last line that had valid ones, and the day count, hour and minute
    // read from them.
    char lastMinute_[16] = {};
    int64_t minuteDays_ = 0;
    int hour_ = 0;
    int minute_ = 0;
    bool haveMinute_ = false;
};

} // namespace vurodor
