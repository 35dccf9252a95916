// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zuvtool/ZuvJson.h"

#include "core/DateTime.h"
#include "core/Utf8Text.h"

#include <cmath>
#include <cstdio>

using namespace vurodor;

std::string JsonNumber(double v)
{
    // JSON has no literal for NaN or infinity.
    if (!std::isfinite(v))
        return "null";
    char buf[40];
    // Seventeen significant digits are enough for any double, so 0.1 prints as
    // 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", v); // reads back to the same double
    return buf;
}

std::string JsonString(const std::string& s)
{
    std::string out = "\"";
    for (size_t i = 0; i < s.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(s[i]);
        // Quote and backslash are escaped with a backslash; every other printable ASCII byte
        // passes unchanged.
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
            // Only a well-formed sequence passes; any other byte is taken as Latin-1.
            const size_t n = Utf8SequenceLength(s, i);
            if (n > 0)
            {
                out.append(s, i, n);
                // The loop's own increment adds the last byte of the sequence.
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
    // Each field is zero-padded to a fixed width, so the text always has the same length for
    // four-digit years.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", f.year, f.month, f.day,
                  f.hour, f.minute, f.second, f.millisecond);
    return buf;
}

std::string JsonTime(double t) { return '"' + IsoTime(t) + '"'; }
