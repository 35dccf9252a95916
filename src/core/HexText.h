#pragma once

#include <string>

namespace vurodor
{

// The text of a comment that this program wrote: pairs of hexadecimal digits, first the high
// half of each byte. Only "0"-"9" and "A"-"F" count, any other character stands for 0; an odd
// last character is dropped; at most 255 characters are looked at, as a stored comment cannot be
// longer.
std::string HexDecode(const std::string& s);

} // namespace vurodor
