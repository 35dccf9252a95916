// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// JSON texts of the batch tool's output.

// A number that reads back to the same double; null for NaN and the infinities.
std::string JsonNumber(double v);

// A quoted string. Log texts are bytes: well-formed UTF-8 passes through (no overlong forms, no
// surrogates, as Utf8OrLatin1 takes it), any other byte is taken as Latin-1, so that the output
// stays valid JSON and nothing is dropped.
std::string JsonString(const std::string& s);

// A date-time value as an ISO 8601 text with milliseconds, without a zone (the meter's local
// time).
std::string IsoTime(double t);

// IsoTime as a quoted string.
std::string JsonTime(double t);
