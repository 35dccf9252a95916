// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NumberText.h"

#include "core/VError.h"

#include <charconv>
#include <cmath>

namespace vurodor
{

int32_t ParseDecimalInteger(const std::string& s)
{
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // A second leading '-' is refused before parsing.
    if (first != last && *first == '-' && last - first > 1 && first[1] == '-')
        throw VError("'" + s + "' is not a valid integer value");
    int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole string must be digits with at most one leading '-': no '+', no spaces. "12a" or a
    // value outside int32 throws.
    if (s.empty() || ec != std::errc() || ptr != last)
        throw VError("'" + s + "' is not a valid integer value");
    return value;
}

double ParseFloatOrZero(const std::string& s)
{
    size_t a = 0;
    size_t b = s.size();
    // Bytes up to 32 (space and control characters) are trimmed from both ends.
    while (a < b && static_cast<unsigned char>(s[a]) <= 32)
        ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= 32)
        --b;
    // from_chars takes no '+', so one is skipped here: "  +1.5 " gives 1.5.
    if (a < b && s[a] == '+')
        ++a;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(s.data() + a, s.data() + b, value);
    // Empty text, trailing junk, a value out of range, "inf" or "nan" all give 0 instead of an
    // error.
    if (a == b || ec != std::errc() || ptr != s.data() + b || !std::isfinite(value))
        return 0;
    return value;
}

std::string FixedText(double value, int decimals)
{
    char buf[400]; // the largest double has 309 integer digits
    const auto [end, error] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // On failure the result is empty, and FormatFixedMask then writes no digits.
    if (error != std::errc())
        return {};
    return std::string(buf, end);
}

std::string FormatFixedMask(double value, int intDigits, int decimals)
{
    // Round half to even at the last decimal, as the masks do, then print exactly.
    const double scale = std::pow(10.0, decimals);
    double scaled = std::nearbyint(value * scale);
    // -0.0004 at 3 decimals scales to -0.4, which rounds to -0; comparing equal to 0 turns it into
    // +0 so the text is "0.000".
    if (scaled == 0)
        scaled = 0; // no "-0"
    const std::string s = FixedText(scaled / scale, decimals);
    const bool negative = !s.empty() && s[0] == '-';
    std::string digits = negative ? s.substr(1) : s;
    const size_t point = digits.find('.');
    const size_t intLen = point == std::string::npos ? digits.size() : point;
    // Zeros go after the sign: -5.5 with intDigits 2 and 1 decimal gives "-05.5".
    if (static_cast<int>(intLen) < intDigits)
        digits.insert(0, static_cast<size_t>(intDigits) - intLen, '0');
    return negative ? "-" + digits : digits;
}

} // namespace vurodor
