#pragma once

#include <string>
#include <vector>

namespace vurodor
{

// Reads pairs of hexadecimal digits as bytes, high half first. Digits other than 0-9 and A-F
// count as 0; an odd last character is dropped; at most 255 characters of input are looked at,
// as a stored comment cannot be longer.
std::string HexDecode(const std::string& s);

// The lines of a comment that this program or the user wrote: for "C" the rest read as comma
// text, for "c" the rest decoded from hexadecimal and split at line breaks (a break at the very
// end starts no further line). Other texts (the logger's own, and deleted, empty ones) have none.
std::vector<std::string> CommentLines(const std::string& text);

} // namespace vurodor
