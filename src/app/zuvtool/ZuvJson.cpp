// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zuvtool/ZuvJson.h"

#include "core/DateTime.h"

#include <cmath>
#include <cstdio>

using namespace vurodor;

std::string JsonNumber(double v)
{
    if (!std::isfinite(v))
        return "null";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v); // reads back to the same double
    return buf;
}

namespace
{

// The length of the valid UTF-8 sequence that starts at s[i] with a byte of 0x80 or above; 0 when
// there is none.
size_t Utf8SequenceAt(const std::string& s, size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    bool valid = n > 0 && i + n <= s.size();
    for (size_t k = 1; valid && k < n; ++k)
        valid = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    return valid ? n : 0;
}

} // namespace

std::string JsonString(const std::string& s)
{
    std::string out = "\"";
    for (size_t i = 0; i < s.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += static_cast<char>(c);
        }
        else if (c < 0x20)
        {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        }
        else if (c < 0x80)
            out += static_cast<char>(c);
        else
        {
            const size_t n = Utf8SequenceAt(s, i);
            if (n > 0)
            {
                out.append(s, i, n);
                i += n - 1;
            }
            else
            {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            }
        }
    }
    return out + "\"";
}

std::string IsoTime(double t)
{
    const DateTimeFields f = DecodeDateTime(t);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", f.year, f.month, f.day,
                  f.hour, f.minute, f.second, f.millisecond);
    return buf;
}

std::string JsonTime(double t) { return '"' + IsoTime(t) + '"'; }
