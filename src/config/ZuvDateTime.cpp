#include "config/ZuvDateTime.h"

#include <cmath>
#include <cstdio>

namespace vurodor::zuvtime
{

double EncodeDate(int year, int month, int day)
{
    return static_cast<double>(DaysFromCivil(year, month, day));
}

double EncodeDateTime(const DateTimeFields& f)
{
    const double ms = ((f.hour * 60.0 + f.minute) * 60.0 + f.second) * 1000.0 + f.millisecond;
    return EncodeDate(f.year, f.month, f.day) + ms / kMsPerDay;
}

std::string FormatIsoDateTime(double t)
{
    const DateTimeFields f = DecodeDateTime(t);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day,
                  f.hour, f.minute, f.second);
    return text;
}

std::optional<double> ParseIsoDateTime(const std::string& text)
{
    // Exactly "YYYY-MM-DDThh:mm:ss": digits where digits belong, the separators where they belong.
    static const char pattern[] = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != sizeof pattern - 1)
        return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const char p = pattern[i];
        const bool ok = p == 'd'   ? (c >= '0' && c <= '9')
                        : p == 'T' ? (c == 'T' || c == ' ')
                                   : c == p;
        if (!ok)
            return std::nullopt;
    }
    auto num = [&](size_t at, size_t len)
    {
        int v = 0;
        for (size_t i = at; i < at + len; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    DateTimeFields f;
    f.year = num(0, 4);
    f.month = num(5, 2);
    f.day = num(8, 2);
    f.hour = num(11, 2);
    f.minute = num(14, 2);
    f.second = num(17, 2);
    if (!IsValidDate(f.year, f.month, f.day) || !IsValidTime(f.hour, f.minute, f.second, 0))
        return std::nullopt;
    return EncodeDateTime(f);
}

} // namespace vurodor::zuvtime
