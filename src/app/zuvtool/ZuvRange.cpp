// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zuvtool/ZuvRange.h"

#include "app/zuvtool/ZuvArgs.h"

using namespace vurodor;

namespace
{

// A:B with 0 <= A < B.
bool ParseFromTo(const std::string& range, int& from, int& to)
{
    const size_t colon = range.find(':');
    // Text before the first colon is FROM and the rest is TO; "5:5", "7:3" and "-1:3" are
    // rejected.
    return colon != std::string::npos && ParseToolInt(range.substr(0, colon), from) &&
           ParseToolInt(range.substr(colon + 1), to) && from >= 0 && to > from;
}

} // namespace

bool ApplyRange(TAufzeichnung& rec, const std::string& range)
{
    // For a recording with no samples, last is -1, so every A:B is refused.
    const int32_t last = rec.SampleCount() - 1;
    // "view" keeps ViewFrom and ViewTo as they were loaded.
    if (range == "view")
        return true;
    if (range == "all")
    {
        rec.ViewFrom = 0;
        rec.ViewTo = last;
        return true;
    }
    int from = 0;
    int to = 0;
    // The view is assigned only after both checks pass, so a refused range leaves it unchanged.
    if (!ParseFromTo(range, from, to) || to > last)
        return false;
    rec.ViewFrom = from;
    rec.ViewTo = to;
    return true;
}

bool RangeIsWellFormed(const std::string& range)
{
    int from = 0;
    int to = 0;
    // TO is not bounded here; ApplyRange checks it against the recording.
    return range == "view" || range == "all" || ParseFromTo(range, from, to);
}

std::string RangeHint(int last)
{
    return "--range wants view, all or FROM:TO with 0 <= FROM < TO <= " + std::to_string(last);
}
