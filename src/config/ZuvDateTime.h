#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vurodor::zuvtime
{

// Date-times of the configuration tool: days since 1899-12-30 00:00, the fraction the time of day,
// local time without zones. The calendar itself is the core's; this adds the fields by name, the
// meter's epoch and the ISO form the batch tool reads and writes.

struct DateTimeFields
{
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

// 1980-01-01 00:00:00, the start of the meter's clock.
constexpr double kDeviceEpoch = 29221.0;

double EncodeDate(int year, int month, int day);
double EncodeDateTime(const DateTimeFields& f);
// Milliseconds are the fraction times 86 400 000, rounded; a round-up to midnight moves the day.
DateTimeFields DecodeDateTime(double t);

// The current local date and time, with milliseconds.
double NowDateTime();

// "YYYY-MM-DDThh:mm:ss" (milliseconds dropped).
std::string FormatIsoDateTime(double t);
// The same form (a blank also separates date and time); nothing for a malformed or impossible
// date-time.
std::optional<double> ParseIsoDateTime(const std::string& text);

} // namespace vurodor::zuvtime
