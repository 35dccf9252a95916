// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CommonLineParser.h"

#include "core/DateTime.h"
#include "core/LogBlockReader.h"
#include "core/LogCells.h"
#include "core/TAufzeichnung.h"

#include <cstring>
#include <fast_float/fast_float.h>

namespace vurodor
{

namespace
{

constexpr size_t kLongestCell = 255; // a longer value cell reads as 0: the general rules see it

inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
inline int Digit(char c) { return c - '0'; }
inline int TwoDigits(const char* p) { return Digit(p[0]) * 10 + Digit(p[1]); }

// The plain number "-"? digits ("," or "." digits)? at p, up to end. On success returns the
// first byte after it and sets value exactly as the general rules read the cell: a double
// correctly rounded from the decimal text, then stored as a float.
const char* ParseNumber(const char* p, const char* end, float& value)
{
    const char* const start = p;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    uint64_t mantissa = 0;
    int digits = 0;
    const char* const intStart = p;
    while (p < end && IsDigit(*p))
    {
        mantissa = mantissa * 10 + static_cast<uint64_t>(Digit(*p));
        ++p;
    }
    if (p == intStart)
        return nullptr;
    digits = static_cast<int>(p - intStart);
    int decimals = 0;
    char point = '.';
    if (p < end && (*p == ',' || *p == '.'))
    {
        point = *p;
        ++p;
        const char* const fracStart = p;
        while (p < end && IsDigit(*p))
        {
            mantissa = mantissa * 10 + static_cast<uint64_t>(Digit(*p));
            ++p;
        }
        decimals = static_cast<int>(p - fracStart);
        if (decimals == 0)
            return nullptr;
        digits += decimals;
    }
    if (static_cast<size_t>(p - start) > kLongestCell)
        return nullptr;

    // Both the mantissa and the power of ten are exact doubles, so the one division rounds the
    // decimal value correctly (Clinger's fast path); longer numbers go to fast_float, which is
    // correctly rounded as well.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double v = 0;
    if (digits <= 19 && mantissa <= (uint64_t(1) << 53) && decimals <= 22)
    {
        v = static_cast<double>(mantissa);
        if (decimals > 0)
            v /= kPow10[decimals];
        if (negative)
            v = -v;
    }
    else
    {
        const fast_float::parse_options options(fast_float::chars_format::fixed, point);
        const auto result = fast_float::from_chars_advanced(start, p, v, options);
        if (result.ec != std::errc() || result.ptr != p)
            return nullptr;
    }
    value = LogSample(v);
    return p;
}

// The masks that the writer and the meter use, "0.000", "00.00", "000.0" and "0000": four digits
// with the point after the first, second or third or none, and ";" right after. Taken eight bytes
// at a time; anything else (a sign, more digits, the last bytes of the block) returns nullptr and
// goes to ParseNumber. The digits and decimals are those ParseNumber counts, so the value is the
// same double, from the same division.
const char* ParseMasked(const char* p, const char* end, float& value)
{
    if (end - p < 8)
        return nullptr;
    uint64_t x = 0;
    std::memcpy(&x, p, sizeof x);
    auto isPoint = [x](int i)
    {
        const auto b = static_cast<char>(x >> (8 * i));
        return b == ',' || b == '.';
    };
    const int point = isPoint(1) ? 1 : isPoint(2) ? 2 : isPoint(3) ? 3 : 0;
    uint32_t digits = static_cast<uint32_t>(x);
    int length = 4;
    if (point > 0)
    {
        const uint64_t low = x & ((uint64_t(1) << (8 * point)) - 1);
        const uint64_t high = (x >> (8 * (point + 1))) << (8 * point);
        digits = static_cast<uint32_t>(low | high);
        length = 5;
    }
    // Every byte from '0' to '9': the upper half 3, and still 3 after adding 6.
    if ((digits & 0xF0F0F0F0u) != 0x30303030u || ((digits + 0x06060606u) & 0xF0F0F0F0u) != 0x30303030u)
        return nullptr;
    if (p[length] != ';')
        return nullptr;
    // Four digits at once, the first in the lowest byte: pairs, then the pair of pairs.
    uint32_t d = digits - 0x30303030u;
    d = (d * 10 + (d >> 8)) & 0x00FF00FFu;
    d = (d * 100 + (d >> 16)) & 0xFFFFu;
    static constexpr double kDivisor[] = {1e0, 1e3, 1e2, 1e1};
    double v = static_cast<double>(d);
    if (point > 0)
        v /= kDivisor[point];
    value = static_cast<float>(v); // at most 9999: LogSample's limits never apply
    return p + length;
}

} // namespace

CommonLineParser::CommonLineParser(int channels) : channels_(channels) {}

const char* CommonLineParser::Parse(const char* p, const char* end, double& time, float* values)
{
    // dd.mm.yyyy hh:nn:ss,t
    if (end - p < 21)
        return nullptr;
    // The lines of one minute share "dd.mm.yyyy hh:nn": its checks and fields are those of the
    // last line that had it.
    if (!haveMinute_ || std::memcmp(p, lastMinute_, sizeof lastMinute_) != 0)
    {
        if (!(IsDigit(p[0]) && IsDigit(p[1]) && p[2] == '.' && IsDigit(p[3]) && IsDigit(p[4]) &&
              p[5] == '.' && IsDigit(p[6]) && IsDigit(p[7]) && IsDigit(p[8]) && IsDigit(p[9]) &&
              p[10] == ' ' && IsDigit(p[11]) && IsDigit(p[12]) && p[13] == ':' &&
              IsDigit(p[14]) && IsDigit(p[15])))
            return nullptr;
        if (!haveDate_ || std::memcmp(p, lastDate_, sizeof lastDate_) != 0)
        {
            const int day = TwoDigits(p);
            const int month = TwoDigits(p + 3);
            const int year = TwoDigits(p + 6) * 100 + TwoDigits(p + 8);
            if (!IsValidDate(year, month, day))
                return nullptr;
            std::memcpy(lastDate_, p, sizeof lastDate_);
            lastDays_ = DaysFromCivil(year, month, day);
            haveDate_ = true;
        }
        const int hour = TwoDigits(p + 11);
        const int minute = TwoDigits(p + 14);
        if (!IsValidTime(hour, minute, 0, 0))
            return nullptr;
        std::memcpy(lastMinute_, p, sizeof lastMinute_);
        minuteDays_ = lastDays_; // the date cache may change while this minute is remembered
        hour_ = hour;
        minute_ = minute;
        haveMinute_ = true;
    }
    if (!(p[16] == ':' && IsDigit(p[17]) && IsDigit(p[18]) && p[19] == ',' && IsDigit(p[20])))
        return nullptr;
    const int second = TwoDigits(p + 17);
    const int millisecond = Digit(p[20]) * 100;
    if (second >= 60)
        return nullptr;

    // Further digits of the time cell are not read; the cell ends at ";".
    const char* q = p + 21;
    while (q < end && IsDigit(*q))
        ++q;
    if (q == end || *q != ';')
        return nullptr;
    ++q;
    for (int j = 0; j < channels_; ++j)
    {
        if (const char* const masked = ParseMasked(q, end, values[j]))
        {
            q = masked + 1; // and its ";"
            continue;
        }
        q = ParseNumber(q, end, values[j]);
        if (q == nullptr)
            return nullptr;
        if (q < end && *q == ';')
            ++q;
        else if (j + 1 < channels_)
            return nullptr;
    }
    // Nothing may follow: a comment or anything else goes to the general rules.
    if (q < end && *q != '\r' && *q != '\n')
        return nullptr;
    time = ComposeDateTime(minuteDays_, hour_, minute_, second, millisecond);
    return q;
}

void CommonLineParser::ParseBlock(LogBlock& block)
{
    block.ClearParsed(channels_);
    const char* const base = block.Bytes.data();
    const char* const end = base + block.End;
    // A common line holds at least the time stamp, its ";" and a digit and a ";" per channel.
    const size_t most = (block.End - block.Begin) / (21 + 2 * static_cast<size_t>(channels_)) + 1;
    block.Times.Reserve(most);
    double* const times = block.Times.data();
    float* columns[kMaxChannels];
    for (int j = 0; j < channels_; ++j)
    {
        block.Values[static_cast<size_t>(j)].Reserve(most);
        columns[j] = block.Values[static_cast<size_t>(j)].data();
    }
    float values[kMaxChannels];
    uint32_t common = 0;
    size_t pos = block.Begin;
    while (pos < block.End)
    {
        double time = 0;
        const char* const q = Parse(base + pos, end, time, values);
        if (q != nullptr)
        {
            times[common] = time;
            for (int j = 0; j < channels_; ++j)
                columns[j][common] = values[j];
            ++common;
            pos = static_cast<size_t>(q - base);
            if (q < end)
                pos += (*q == '\r' && q + 1 < end && q[1] == '\n') ? 2 : 1;
        }
        else
        {
            size_t next = 0;
            const size_t lineEnd = LineEnd(base, pos, block.End, next);
            block.Others.push_back({common, pos, lineEnd - pos});
            pos = next;
        }
    }
    block.Times.SetSize(common);
    for (int j = 0; j < channels_; ++j)
        block.Values[static_cast<size_t>(j)].SetSize(common);
}

} // namespace vurodor
