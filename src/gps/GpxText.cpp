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
int FractionMilliseconds(const std::string& text, size_t at)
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

double XMLDateToDateTime(const std::string& text)
{
    if (text.empty())
        return 0;
    std::string commas = text;
    for (char& c : commas)
        if (!IsDigit(c))
            c = ',';
    try
    {
        // Items end at every comma, so empty ones stay items: "2013-06-01T" has four.
        int f[6];
        size_t start = 0;
        for (int i = 0; i < 6; ++i)
        {
            if (start > commas.size())
                throw VError("the text holds fewer than six date and time fields");
            size_t end = commas.find(',', start);
            if (end == std::string::npos)
                end = commas.size();
            f[i] = DateField(std::string_view(commas).substr(start, end - start));
            start = end + 1;
        }
        const int ms = FractionMilliseconds(text, start - 1);
        if (ms < 1000)
            return EncodeDateTime(f[0], f[1], f[2], f[3], f[4], f[5], ms);
        // Rounded up to the next second: the fields are checked as written.
        EncodeDateTime(f[0], f[1], f[2], f[3], f[4], f[5]);
        return ComposeDateTime(DaysFromCivil(f[0], f[1], f[2]), f[3], f[4], f[5], ms);
    }
    catch (const VError& e)
    {
        throw VError(std::string("XMLDateToDateTime: ") + e.what() + "\r\n" + commas);
    }
}

} // namespace vurodor
