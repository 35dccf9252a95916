// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>

namespace vurodor
{

// What reading a date-time "in the system's short formats" needs to know of the user's locale.
// The windows fill it from the locale (see LocaleDateTime); below them nothing asks the system.
struct ShortDateTimeFormat
{
    // The locale's short patterns as the message to the user shows them, e.g. "dd.MM.yy" and
    // "HH:mm"; the date pattern decides the order of day, month and year.
    std::string DatePattern;
    std::string TimePattern;
    // Month names (short and long, January first) for patterns that spell the month, and the
    // texts of the two halves of a 12-hour clock. UTF-8.
    std::array<std::string, 12> ShortMonthNames;
    std::array<std::string, 12> LongMonthNames;
    std::string AmText;
    std::string PmText;
    // Two-digit years are read as the year within 50 of this one.
    int PivotYear = 2000;
};

// Reads "date blank time" as a user types it in the locale's short formats, leniently as a
// platform date reading does: fields of one or two digits, a two- or four-digit year, any
// punctuation between the date's fields, the time as hours and minutes with optional seconds
// (and milliseconds after a "."), and an AM/PM text where the locale uses one. Blanks and line
// breaks around the text are ignored. Nothing when the text holds anything else, lacks the date
// or the time, or names an impossible date or time.
std::optional<double> ReadShortDateTime(const std::string& text, const ShortDateTimeFormat& format);

} // namespace vurodor
