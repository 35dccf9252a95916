// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateTime.h"

#include "core/VError.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace vurodor
{

namespace
{

// Gregorian leap years: every fourth year, except centuries that 400 does not divide, so 1900 has
// no 29 February and 2000 has one.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must lie in 1..12 or the table is read out of range; IsValidDate checks the month before
    // it calls this.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 (H. Hinnant's civil calendar algorithms).
int64_t DaysFromEpoch(int64_t y, unsigned m, unsigned d)
{
    // January and February count as months 11 and 12 of the year before, so a leap day falls at
    // the end of the counted year. For 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135080,
    // and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Rounds the era down for negative years too, which plain integer division would not.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromEpoch: z counts days from 1970-01-01, and the month again counts from
// March until the end.
void CivilFromDays(int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// 25569 is the day count from 1899-12-30 to 1970-01-01.
constexpr int64_t kEpochOffset = 25569; // 1970-01-01 counted from 1899-12-30

} // namespace

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second, int millisecond)
{
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           millisecond >= 0 && millisecond < 1000;
}

int64_t DaysFromCivil(int year, int month, int day)
{
    // 1970-01-01 gives 0 + 25569 = 25569.
    return DaysFromEpoch(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
           kEpochOffset;
}

double EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                      int millisecond)
{
    if (!IsValidDate(year, month, day))
        throw VError("Invalid date");
    if (!IsValidTime(hour, minute, second, millisecond))
        throw VError("Invalid time");
    return ComposeDateTime(DaysFromCivil(year, month, day), hour, minute, second, millisecond);
}

DateTimeFields DecodeDateTime(double value)
{
    // Rounding the fraction to milliseconds can give a whole day, for example for a value just
    // below midnight. That day is carried over, so the result is 00:00:00.000 of the next day
    // rather than hour 24.
    auto days = static_cast<int64_t>(std::floor(value));
    auto ms = static_cast<int64_t>(std::nearbyint((value - static_cast<double>(days)) * kMsPerDay));
    if (ms >= 86400000)
    {
        ++days;
        ms -= 86400000;
    }
    DateTimeFields f;
    // CivilFromDays counts from 1970-01-01, so the offset is taken off first.
    CivilFromDays(days - kEpochOffset, f.year, f.month, f.day);
    f.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    f.second = static_cast<int>(ms % 60);
    ms /= 60;
    f.minute = static_cast<int>(ms % 60);
    f.hour = static_cast<int>(ms / 60);
    return f;
}

double NowDateTime()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int ms =
        static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // tm_sec can be 60 during a leap second; clamping it to 59 keeps EncodeDateTime from throwing.
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, std::min(local.tm_sec, 59), ms);
}

} // namespace vurodor
