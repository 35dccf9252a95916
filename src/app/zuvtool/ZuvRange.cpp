#include "app/zuvtool/ZuvRange.h"

#include <charconv>

using namespace vurodor;

namespace
{

bool ParseInt(const std::string& s, int32_t& value)
{
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

} // namespace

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
    int32_t from = 0;
    int32_t to = 0;
    if (colon == std::string::npos || !ParseInt(range.substr(0, colon), from) ||
        !ParseInt(range.substr(colon + 1), to) || from < 0 || to <= from || to > last)
        return false;
    rec.ViewFrom = from;
    rec.ViewTo = to;
    return true;
}

std::string RangeHint(int last)
{
    return "--range wants view, all or FROM:TO with 0 <= FROM < TO <= " + std::to_string(last);
}
