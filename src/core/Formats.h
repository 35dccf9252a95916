// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vurodor
{

// Numbers as the screen shows them. The decimal separator is the user's (the windows pass the
// locale's); no digit grouping.

// Fixed point with that many decimals.
std::string FormatFixed(double value, int decimals, char decimalSeparator);

// A statistic of a channel: two decimals, a blank and the unit; three decimals when the unit is
// exactly "mG". unitSuffix follows the unit (the slope criterion shows "/s").
std::string FormatStatValue(double value, const std::string& unitText, char decimalSeparator,
                            const std::string& unitSuffix = {});

// A reading under the cursor: the fewer decimals the larger the number (3, 2, 1, 0 below 1, 10,
// 100 and from 100 on).
std::string FormatReading(double value, char decimalSeparator);

// Fetches the unit texts of durations in the current language; called once the language has
// been chosen. FormatDuration fetches them itself when this has not happened.
void LoadDurationTexts();

// A duration given in days as the two largest sensible units in words ("ein Tag 2 Stunden",
// "eine Minute 30,0 Sekunden"); empty below a hundredth of a second.
std::string FormatDuration(double days, char decimalSeparator);

} // namespace vurodor
