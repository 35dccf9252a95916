// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/DateTime.h"

#include <optional>
#include <string>

namespace vurodor::zuvtime
{

// Date-times of the configuration tool: days since 1899-12-30 00:00, the fraction the time of day,
// local time without zones. The calendar is the core's; this adds the meter's epoch, composing
// fields without a check, and the ISO form the batch tool reads and writes.

// 1980-01-01 00:00:00, the start of the meter's clock.
constexpr double kDeviceEpoch = 29221.0;

double EncodeDate(int year, int month, int day);
// The fields composed without a check (a field out of range carries over).
double EncodeDateTime(const DateTimeFields& f);

// "YYYY-MM-DDThh:mm:ss" (milliseconds dropped).
std::string FormatIsoDateTime(double t);
// The same form (a blank also separates date and time); nothing for a malformed or impossible
// date-time.
std::optional<double> ParseIsoDateTime(const std::string& text);

} // namespace vurodor::zuvtime
