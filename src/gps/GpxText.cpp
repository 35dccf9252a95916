// SPDX-License-Identifier: GPL-3.0-or-later
#include "gps/GpxText.h"

#include "core/DateTime.h"
#include "core/VError.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace vurodor
{

namespace
{

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One date or time field: digits only, at most 65535.
int DateField(std::string_view item)
{
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || value > 65535)
        throw VError("'" + std::string(item) + "' is not a valid date or time field");
    return static_cast<int>(value);
}

// The fraction of a second written at `at` ("." or "," and digits) in whole milliseconds, rounded
// to the nearest (ties to even); 1000 when it rounds up to the next second, 0 when there is none.
int FractionMilliseconds(std::string_view text, size_t at)
{
    if (at >= text.size() || (text[at] != '.' && text[at] != ','))
        return 0;
    std::string fraction = "0.";
    for (size_t i = at + 1; i < text.size() && IsDigit(text[i]); ++i)
        fraction += text[i];
    double value = 0;
    std::from_chars(fraction.data(), fraction.data() + fraction.size(), value);
    return static_cast<int>(std::nearbyint(value * 1000));
}

} // namespace

double ParseCoordinate(const std::string& text)
{
    size_t a = 0;
    size_t b = text.size();
    while (a < b && static_cast<unsigned char>(text[a]) <= 32)
        ++a;
    while (b > a && static_cast<unsigned char>(text[b - 1]) <= 32)
        --b;
    // Checked by hand first: from_chars would take a prefix of "8.5-" or "1.2.3" and stop, and
    // it reads neither a leading "+" nor a decimal comma.
    size_t i = a;
    const bool plus = i < b && text[i] == '+';
    if (i < b && (text[i] == '+' || text[i] == '-'))
        ++i;
    int digits = 0;
    size_t comma = std::string::npos;
    bool separator = false;
    for (; i < b; ++i)
    {
        const char c = text[i];
        if (IsDigit(c))
            ++digits;
        else if ((c == '.' || c == ',') && !separator)
        {
            separator = true;
            if (c == ',')
                comma = i;
        }
        else
            break;
    }
    bool valid = digits > 0;
    if (valid && i < b && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < b && (text[i] == '+' || text[i] == '-'))
            ++i;
        int exponentDigits = 0;
        for (; i < b && IsDigit(text[i]); ++i)
            ++exponentDigits;
        valid = exponentDigits > 0;
    }
    double value = 0;
    if (valid && i == b)
    {
        std::string_view number(text.data() + a + (plus ? 1 : 0), b - a - (plus ? 1 : 0));
        std::string copy;
        if (comma != std::string::npos)
        {
            copy.assign(number);
            copy[comma - a - (plus ? 1 : 0)] = '.';
            number = copy;
        }
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        valid = end == number.data() + number.size() && ec == std::errc() && std::isfinite(value);
    }
    if (!valid || i != b)
        throw VError("\"" + text + "\" is not a number");
    return value;
}

namespace
{

// The zone designator written after the seconds (and their fraction) from `at`: "Z" or a sign,
// two digits of hours and two of minutes, with or without a colon. kNoZone for anything else.
int ZoneDesignator(std::string_view text, size_t at)
{
    if (at < text.size() && (text[at] == '.' || text[at] == ','))
        for (++at; at < text.size() && IsDigit(text[at]);)
            ++at;
    if (at >= text.size())
        return kNoZone;
    const std::string_view zone = text.substr(at);
    if (zone == "Z")
        return 0;
    const auto two = [&](size_t i) { return (zone[i] - '0') * 10 + (zone[i + 1] - '0'); };
    const bool colon = zone.size() == 6 && zone[3] == ':';
    if ((zone[0] != '+' && zone[0] != '-') || (zone.size() != 5 && !colon))
        return kNoZone;
    const size_t m = colon ? 4 : 3;
    for (const size_t i : {size_t(1), size_t(2), m, m + 1})
        if (!IsDigit(zone[i]))
            return kNoZone;
    if (two(1) > 14 || two(m) > 59)
        return kNoZone;
    const int seconds = two(1) * 3600 + two(m) * 60;
    return zone[0] == '-' ? -seconds : seconds;
}

double ComposeFields(const int (&f)[6], int ms)
{
    if (ms < 1000)
        return EncodeDateTime(f[0], f[1], f[2], f[3], f[4], f[5], ms);
    // Rounded up to the next second: the fields are checked as written.
    EncodeDateTime(f[0], f[1], f[2], f[3], f[4], f[5]);
    return ComposeDateTime(DaysFromCivil(f[0], f[1], f[2]), f[3], f[4], f[5], ms);
}

// The fields of a time text, each run of digits one field and every other character a
// separator; the reason as a VError when they make no date and time. zone, when given, receives
// the zone designator. Texts written as 2013-06-01T14:22:05 (the form every receiver writes) are
// read without a copy; the result is the same either way.
double TimeOfText(std::string_view text, int* zone)
{
    int f[6];
    size_t after = 0; // where the seconds end
    const auto digits = [&](size_t at, size_t n)
    {
        int v = 0;
        for (size_t i = at; i < at + n; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    bool plain = text.size() >= 19;
    for (size_t i = 0; plain && i < 19; ++i)
        plain = (i == 4 || i == 7 || i == 10 || i == 13 || i == 16) ? !IsDigit(text[i])
                                                                    : IsDigit(text[i]);
    if (plain && (text.size() == 19 || !IsDigit(text[19])))
    {
        f[0] = digits(0, 4);
        f[1] = digits(5, 2);
        f[2] = digits(8, 2);
        f[3] = digits(11, 2);
        f[4] = digits(14, 2);
        f[5] = digits(17, 2);
        after = 19;
    }
    else
    {
        // Items end at every non-digit, so empty ones stay items: "2013-06-01T" has four.
        size_t start = 0;
        for (int i = 0; i < 6; ++i)
        {
            if (start > text.size())
                throw VError("the text holds fewer than six date and time fields");
            size_t end = start;
            while (end < text.size() && IsDigit(text[end]))
                ++end;
            f[i] = DateField(text.substr(start, end - start));
            after = end;
            start = end + 1;
        }
    }
    if (zone)
        *zone = ZoneDesignator(text, after);
    return ComposeFields(f, FractionMilliseconds(text, after));
}

} // namespace

double XMLDateToDateTime(const std::string& text)
{
    if (text.empty())
        return 0;
    try
    {
        return TimeOfText(text, nullptr);
    }
    catch (const VError& e)
    {
        std::string commas = text;
        for (char& c : commas)
            if (!IsDigit(c))
                c = ',';
        throw VError(std::string("XMLDateToDateTime: ") + e.what() + "\r\n" + commas);
    }
}

double ReadGpxTime(std::string_view text, int& zone)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    zone = kNoZone;
    if (text.empty())
        return 0;
    return TimeOfText(text, &zone);
}

} // namespace vurodor
