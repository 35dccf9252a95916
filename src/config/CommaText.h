#pragma once

#include <string>
#include <vector>

namespace vurodor
{

// The presets file's list format. Reading: blanks and control characters outside double quotes
// end an item as "," does, a quoted item may hold anything, a doubled double quote in it stands
// for one; a "," at the very end gives an empty last item.
std::vector<std::string> SplitCommaText(const std::string& line);

// Writing: an item holding a character of code 32 or less, a "," or a double quote is quoted,
// with its double quotes doubled; others go bare.
std::string QuoteCommaItem(const std::string& item);
std::string JoinCommaText(const std::vector<std::string>& items);

} // namespace vurodor
