// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace vurodor
{

// Date-time values are days since 1899-12-30 00:00 with the time of day as the fraction, in the
// meter's local time; no time zones are involved anywhere.
struct DateTimeFields
{
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

bool IsValidDate(int year, int month, int day);
bool IsValidTime(int hour, int minute, int second, int millisecond);

// Days since 1899-12-30 of a calendar date (proleptic Gregorian); no check.
int64_t DaysFromCivil(int year, int month, int day);

constexpr double kMsPerDay = 86400000.0;
constexpr double kSecondsPerDay = 86400.0;

// A valid date (as days since 1899-12-30) and a valid time composed; no check. The one formula of
// EncodeDateTime, for readers that check the fields themselves.
inline double ComposeDateTime(int64_t days, int hour, int minute, int second, int millisecond)
{
    const double ms = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
    return static_cast<double>(days) + ms / kMsPerDay;
}

// A date and a time composed; throws VError for an impossible date or time.
double EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0);

// The calendar fields of a value, the time of day rounded to the millisecond.
DateTimeFields DecodeDateTime(double value);

// The current local date and time with milliseconds.
double NowDateTime();

} // namespace vurodor
