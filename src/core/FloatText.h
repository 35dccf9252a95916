// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace vurodor
{

// The room FormatShortestFixed needs: any text (a denormal's is "-0.", 44 zeros and its digits),
// and what its copies of a fixed size write beyond the end.
constexpr size_t kShortestFixedRoom = 64;

// Writes what std::to_chars(first, first + kShortestFixedRoom, value, std::chars_format::fixed)
// writes, the fixed-point text with the fewest decimals that reads back as the same float, and
// returns the end; the bytes after the end within the room may be overwritten. Values with few
// digits, as a meter gives them, take a short way (the decimals are tried one by one against the
// float's rounding interval in exact double arithmetic), four to five times faster; every other
// value goes to std::to_chars.
char* FormatShortestFixed(char* first, float value);

} // namespace vurodor
