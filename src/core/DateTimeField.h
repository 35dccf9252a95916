// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace vurodor
{

// The fixed text form of a date-time that the time span fields show and take, whatever the
// locale: "YYYY-MM-DD hh:mm:ss", every number with leading zeros.

// Fractions of a second are dropped. separator goes between the date and the time.
std::string FormatDateTimeField(double dateTime, char separator = ' ');

// The six numbers at their fixed places (a "T" may stand for the blank); nothing when a place
// holds no digit, a separator is wrong, the text is longer or the date or time is impossible.
std::optional<double> TryParseDateTimeField(const std::string& text);

// As TryParseDateTimeField, but an unreadable text is a VError that quotes it.
double ParseDateTimeField(const std::string& text);

} // namespace vurodor
