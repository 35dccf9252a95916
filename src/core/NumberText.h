// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace vurodor
{

// An optional "-" then decimal digits, nothing else; throws VError otherwise.
int32_t ParseDecimalInteger(const std::string& s);

// A decimal number with "." and an optional exponent, blanks around it allowed; 0 when the text
// is not such a number.
double ParseFloatOrZero(const std::string& s);

// Fixed-point text with exactly decimals decimals, correctly rounded, "." as the separator, no
// grouping. Unlike printf it does not follow the C locale, which a Qt application sets from the
// environment (a German desktop would otherwise get ",").
std::string FixedText(double value, int decimals);

// At least intDigits integer digits (zero-padded) and exactly decimals decimals, rounded; "." as
// the separator, no grouping. The shape of the masks "0.000", "00.00", "000.0", "0000".
std::string FormatFixedMask(double value, int intDigits, int decimals);

} // namespace vurodor
