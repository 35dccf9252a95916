// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace vurodor
{

// A number of a KML coordinate: plain decimal with "." whatever the locale, at most 15
// significant digits, no exponent, no trailing zeros ("8.5", "35", "0.0001", "-0.25"). Values
// that are not finite, which no map can place, are written as 0.
std::string FormatKmlNumber(double value);
void AppendKmlNumber(std::string& out, double value);

// A sample as the decimal number it was read from: the shortest text that gives the float back,
// taken as a double. So a height of 20.31 is written as 20.31, not as 20.3099994659424.
double SampleAsDecimal(float sample);

// A colour 0x00BBGGRR as the six upper-case hexadecimal digits BBGGRR, the order KML wants after
// its alpha byte.
std::string KmlColourHex(uint32_t colour);

// Text that an XML 1.0 document can hold: byte sequences that are not UTF-8 (a logger's Latin-1
// name, say) become U+FFFD, and control characters other than tab and line breaks are dropped.
std::string XmlSafeText(const std::string& text);

} // namespace vurodor
