#include "app/zuvtool/ZuvRange.h"

#include "app/zuvtool/ZuvArgs.h"

using namespace vurodor;

bool ApplyRange(TAufzeichnung& rec, const std::string& range)
{
    const int32_t last = rec.SampleCount() - 1;
    if (range == "view")
        return true;
    if (range == "all")
    {
        rec.ViewFrom = 0;
        rec.ViewTo = last;
        return true;
    }
    const size_t colon = range.find(':');
    int from = 0;
    int to = 0;
    if (colon == std::string::npos || !ParseToolInt(range.substr(0, colon), from) ||
        !ParseToolInt(range.substr(colon + 1), to) || from < 0 || to <= from || to > last)
        return false;
    rec.ViewFrom = from;
    rec.ViewTo = to;
    return true;
}

std::string RangeHint(int last)
{
    return "--range wants view, all or FROM:TO with 0 <= FROM < TO <= " + std::to_string(last);
}
