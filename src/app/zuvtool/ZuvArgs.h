// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Reading the batch tool's arguments.

// A decimal integer ("-" and digits, nothing else); false for anything else.
bool ParseToolInt(const std::string& s, int& value);

// A decimal number with "." and an optional exponent, nothing else; false for anything else.
bool ParseToolNumber(const std::string& s, double& value);

// The language of "de", "en", "fr" or "es"; -1 for any other code.
int LanguageOfCode(const std::string& code);
