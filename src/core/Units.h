// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vurodor
{

// The unit code of a channel is one 8-bit character; '_' stands for "no known unit".
constexpr char kNoUnit = '_';

// The unit text of a code; empty for a code not in the table.
std::string UnitTextOf(char code);

// The code whose text equals s exactly (case-sensitive); "V/m" gives 'E'; '_' when none does.
char UnitCodeOf(const std::string& s);

// Guidance level 0, 1 or 2 of a code, in the code's own unit; 0 for codes without levels and for
// any other level number.
double GuidanceLevel(char code, int level);

} // namespace vurodor
