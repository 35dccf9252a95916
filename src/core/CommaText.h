// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vurodor
{

// A "comma text": items separated by ","; outside double quotes, blanks and control characters
// also end an item and are skipped before one; a quoted item may hold anything, with a doubled
// double quote standing for one.
std::vector<std::string> SplitCommaText(const std::string& s);

// Joins items with ","; an item holding a character of code 32 or less, a "," or a double quote
// is quoted with its inner double quotes doubled.
std::string JoinCommaText(const std::vector<std::string>& items);

// One item as JoinCommaText writes it.
std::string QuoteCommaItem(const std::string& item);

} // namespace vurodor
