#include "config/ZuvDateTime.h"

#include "core/DateTime.h"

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
    const double ms = ((f.Hour * 60.0 + f.Minute) * 60.0 + f.Second) * 1000.0 + f.Millisecond;
    return EncodeDate(f.Year, f.Month, f.Day) + ms / kMsPerDay;
}

DateTimeFields DecodeDateTime(double t)
{
    const vurodor::DateTimeFields c = vurodor::DecodeDateTime(t);
    return {c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond};
}

double NowDateTime() { return vurodor::NowDateTime(); }

std::string FormatIsoDateTime(double t)
{
    const DateTimeFields f = DecodeDateTime(t);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", f.Year, f.Month, f.Day,
                  f.Hour, f.Minute, f.Second);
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
    f.Year = num(0, 4);
    f.Month = num(5, 2);
    f.Day = num(8, 2);
    f.Hour = num(11, 2);
    f.Minute = num(14, 2);
    f.Second = num(17, 2);
    if (!IsValidDate(f.Year, f.Month, f.Day) || !IsValidTime(f.Hour, f.Minute, f.Second, 0))
        return std::nullopt;
    return EncodeDateTime(f);
}

} // namespace vurodor::zuvtime
