// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateTimeField.h"

#include "core/DateTime.h"
#include "core/VError.h"

#include <cstdio>

namespace vurodor
{

std::string FormatDateTimeField(double dateTime, char separator)
{
    const DateTimeFields f = DecodeDateTime(dateTime);
    char text[48];
    // DecodeDateTime has already rounded to the millisecond; the milliseconds are then dropped and
    // not rounded, so 12:00:00.999 shows as 12:00:00.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d", f.year, f.month, f.day,
                  separator, f.hour, f.minute, f.second);
    return text;
}

std::optional<double> TryParseDateTimeField(const std::string& text)
{
    // 19 characters. A 'd' needs a digit, the blank also accepts 'T', and every other character
    // must match exactly.
    static const char pattern[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != sizeof pattern - 1)
        return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const char p = pattern[i];
        const bool ok = p == 'd'   ? (c >= '0' && c <= '9')
                        : p == ' ' ? (c == ' ' || c == 'T')
                                   : c == p;
        if (!ok)
            return std::nullopt;
    }
    // Reads len digits starting at position at; the pattern check has already made sure they are
    // all digits.
    auto num = [&](size_t at, size_t len)
    {
        int v = 0;
        for (size_t i = at; i < at + len; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    const int year = num(0, 4);
    const int month = num(5, 2);
    const int day = num(8, 2);
    const int hour = num(11, 2);
    const int minute = num(14, 2);
    const int second = num(17, 2);
    // Checked here so that EncodeDateTime cannot throw. Year 0000, month 13 or a 31 in a 30-day
    // month all give nothing.
    if (!IsValidDate(year, month, day) || !IsValidTime(hour, minute, second, 0))
        return std::nullopt;
    return EncodeDateTime(year, month, day, hour, minute, second);
}

double ParseDateTimeField(const std::string& text)
{
    if (const std::optional<double> t = TryParseDateTimeField(text))
        return *t;
    throw VError("\"" + text + "\" is not a valid date and time");
}

} // namespace vurodor
