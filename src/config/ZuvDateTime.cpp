// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ZuvDateTime.h"

#include "core/DateTimeField.h"

namespace vurodor::zuvtime
{

double EncodeDate(int year, int month, int day)
{
    return static_cast<double>(DaysFromCivil(year, month, day));
}

double EncodeDateTime(const DateTimeFields& f)
{
    // The time of day in milliseconds becomes a fraction of a day; fields out of range just add
    // on, so minute 90 adds an hour and a half.
    const double ms = ((f.hour * 60.0 + f.minute) * 60.0 + f.second) * 1000.0 + f.millisecond;
    return EncodeDate(f.year, f.month, f.day) + ms / kMsPerDay;
}

// The 'T' separates date and time, as in the ISO form.
std::string FormatIsoDateTime(double t) { return FormatDateTimeField(t, 'T'); }

std::optional<double> ParseIsoDateTime(const std::string& text)
{
    return TryParseDateTimeField(text);
}

} // namespace vurodor::zuvtime
